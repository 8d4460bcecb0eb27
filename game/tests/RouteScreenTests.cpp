/*
 * Exercises the route screen's map: how it starts around the current entry, how a leg gets
 * selected, how a departure moves the party on and redraws, and how saved leg picks are read back.
 * Most tests build a small graph of entries, put the party somewhere in it through the static
 * store, then run the screen and compare its paths, labels and panels with the store. The order
 * matters: entries, history and current index have to be in place before the screen starts or
 * departs, because the map is built from them. Entries refer to each other by id, while paths and
 * picks are indexed by leg position.
 */
#include "game/flow/RunTexts.h"
#include "game/screens/RoutePath.h"
#include "sprite_ui/controls/UIButton.h"
#include "support/RouteScreenFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

class RouteMapTest : public RouteScreenSupport::RouteScreenTest
{
protected:
    // Indexes the screen's live path list, where the current entry's legs come first in leg order
    // and the outer ring's paths are appended after them. Check the count before using an index
    // that depends on the outer ring.
    Morrowcart::RoutePath* PathAt(int32_t index) { return (*screen->paths)[index]; }
    static bool Enabled(Morrowcart::RouteEntry* entry)
    {
        return entry->marker->GetComponent<SpriteUI::UIButton>()->get_InputEnabled();
    }
    // Paths keep their end points rounded to the grid, so a marker's raw position can't be
    // compared with them directly. This applies the path's own rounding to x and y; z plays no
    // part in the comparisons.
    static api::Vector3 Snapped(Morrowcart::RouteEntry* entry)
    {
        const api::Vector3 at = entry->marker->get_transform()->get_position();
        return {Morrowcart::RoutePath::SnapToGrid(at.x), Morrowcart::RoutePath::SnapToGrid(at.y), 0.0f};
    }
    // The history paths under the map: every path clone that is not in the screen's list.
    std::vector<Morrowcart::RoutePath*> HistoryPaths()
    {
        // Goes by the history flag of the paths found on direct children of the map. The result is
        // in child order, and the test of the way travelled relies on that when it matches path i
        // with hop i.
        std::vector<Morrowcart::RoutePath*> found;
        api::Transform* content = mapContent->get_transform();
        for (int32_t i = 0; i < content->get_childCount(); ++i)
            if (auto* path = content->GetChild(i)->GetComponent<Morrowcart::RoutePath>();
                path != nullptr && path->history)
                found.push_back(path);
        return found;
    }
};

struct CentreCase
{
    const char* name;
    // Positions of the entries that Camp's legs lead to. Target i becomes the entry with id i + 1,
    // since Camp itself takes id 0.
    std::vector<api::Vector3> legTargets;
    api::Vector3 expected;
};

TEST_F(RouteMapTest, TheMapIsCentredOnTheCurrentNodeAndItsLegTargets)
{
    // Both rows fit x = -3 * mean x and y = 80 - 3 * mean y, the mean taken over Camp and its
    // targets. Camp alone at (10, 20) gives (-30, 20); with Ford at (30, 40) the mean is (20, 30),
    // which gives (-60, -10).
    const CentreCase cases[] = {
        {"no legs", {}, {-30.0f, 20.0f, 7.0f}},
        {"one leg", {{30.0f, 40.0f, 0.0f}}, {-60.0f, -10.0f, 7.0f}},
    };
    for (const CentreCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh list for each row, otherwise the Camp and Ford of the row before would still be
        // found under the same ids.
        controller->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
        std::vector<int32_t> targets;
        for (size_t i = 0; i < c.legTargets.size(); ++i)
            targets.push_back(static_cast<int32_t>(i) + 1);
        AddEntry("Camp", 0, targets, {10.0f, 20.0f, 0.0f});
        for (size_t i = 0; i < c.legTargets.size(); ++i)
            AddEntry("Ford", static_cast<int32_t>(i) + 1, {}, c.legTargets[i]);
        RouteScreenSupport::Store::EntryIndex = 0;
        // The z of 7 is there to be kept: centring may move the map in x and y only, and the
        // expected vectors carry the same 7.
        mapContent->get_transform()->set_position({0.0f, 0.0f, 7.0f});
        screen = NewComponent<Morrowcart::PlayScreen>("Route");
        FillScreen(screen);
        screen->Start();
        const api::Vector3 at = mapContent->get_transform()->get_position();
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
        EXPECT_FLOAT_EQ(at.z, c.expected.z);
        EXPECT_EQ(screen->paths->GetCount(), static_cast<int32_t>(c.legTargets.size()));
    }
}

TEST_F(RouteMapTest, AnEntryWithoutLegsRollsNothingAndSelectingLegZeroLeavesTheLabels)
{
    AddEntry("Camp", 0, {});
    // Marker texts, so that a write by either the start or the selection shows up. With no legs,
    // index 0 is already out of range and selecting it has to be a no-op.
    nameLabel->set_Text(S("before"));
    infoLabel->set_Text(S("before"));
    EXPECT_TRUE(DrawsNothing([&] { screen->Start(); }));
    EXPECT_EQ(screen->legCategories->GetCount(), 0);
    EXPECT_EQ(screen->paths->GetCount(), 0);
    screen->SelectLegAt(0);
    EXPECT_EQ(Label(nameLabel), "before");
    EXPECT_EQ(Label(infoLabel), "before");
}

TEST_F(RouteMapTest, PicksRolledAtTheFirstStartAreSavedAndASecondStartRestoresThemWithoutDrawing)
{
    AddEntry("Camp", 0, {1, 2});
    AddEntry("Ford", 1, {});
    AddEntry("Mill", 2, {});
    // A fixed seed makes the rolled picks the same on each run of the test.
    SeedGlobalRandomState(3);
    screen->Start();
    const std::vector<std::string> categories = CategoryKeys(screen->legCategories);
    const std::vector<std::string> flagNames = FlagNames(screen->legFlags);
    ASSERT_EQ(categories.size(), 2u);
    ASSERT_EQ(flagNames.size(), 2u);
    // Each leg is saved as its category, a bar, its flag and a bar. Two legs therefore give four
    // fields and four bars, the last bar closing the text.
    EXPECT_EQ(Saved(Morrowcart::RouteScreenTexts::kLegPicksKeyPrefix),
              categories[0] + "|" + flagNames[0] + "|" + categories[1] + "|" + flagNames[1] + "|");

    // The second screen shares only the saved picks and the static store with the first, not its
    // lists. Equal picks without a draw therefore have to come from the saved text.
    auto* again = NewComponent<Morrowcart::PlayScreen>("Route again");
    FillScreen(again);
    EXPECT_TRUE(DrawsNothing([&] { again->Start(); }));
    EXPECT_EQ(CategoryKeys(again->legCategories), categories);
    EXPECT_EQ(FlagNames(again->legFlags), flagNames);
}

TEST_F(RouteMapTest, TheFirstLegIsHighlightedAndTappingAnotherNodeMovesTheHighlight)
{
    // The ids 4 and 9 differ on purpose from the leg positions 0 and 1, so mixing up an entry id
    // with a leg index would fail here.
    AddEntry("Camp", 0, {4, 9});
    AddEntry("Ford", 4, {});
    Morrowcart::RouteEntry* mill = AddEntry("Mill", 9, {});
    // The destination's own settings shape the info text: showsCategory selects the "Wanted there"
    // wording with the leg's category, and marked appends the green note.
    mill->showsCategory = true;
    mill->marked = true;
    screen->Start();
    EXPECT_EQ(PathAt(0)->look, 2);
    EXPECT_TRUE(PathAt(0)->highlighted);
    EXPECT_FALSE(PathAt(1)->highlighted);
    EXPECT_EQ(Label(nameLabel), "Ford");

    screen->OnDestination<9>();
    EXPECT_FALSE(PathAt(0)->highlighted);
    EXPECT_TRUE(PathAt(1)->highlighted);
    EXPECT_EQ(screen->selectedIndex, 1);
    EXPECT_EQ(Label(nameLabel), "Mill");
    EXPECT_EQ(Label(infoLabel), "100 miles\nWanted there: " + Text((*screen->legCategories)[1]->text) +
                                    Morrowcart::GreenNote(Morrowcart::RouteScreenTexts::kHighlightNote));

    // No leg leads to id 30. The highlight is cleared from both paths, yet selectedIndex stays at
    // 1, so the highlight alone doesn't tell which leg is selected.
    screen->SelectDestination(30);
    EXPECT_EQ(screen->selectedIndex, 1);
    EXPECT_FALSE(PathAt(0)->highlighted);
    EXPECT_FALSE(PathAt(1)->highlighted);
}

TEST_F(RouteMapTest, TheWayTravelledShowsDisabledNodesAndHistoryPathsUpToTheCurrentEntry)
{
    Morrowcart::RouteEntry* first = AddEntry("Camp", 0, {3}, {0.0f, 0.0f, 0.0f});
    Morrowcart::RouteEntry* second = AddEntry("Ford", 3, {7}, {30.0f, 0.0f, 0.0f});
    Morrowcart::RouteEntry* current = AddEntry("Mill", 7, {}, {30.0f, 60.0f, 0.0f});
    Morrowcart::RouteEntry* unvisited = AddEntry("Pass", 8, {}, {90.0f, 0.0f, 0.0f});
    // The history holds the entries already left and the current one is kept apart in EntryIndex.
    // History 0, 3 with current 7 gives two hops, 0 to 3 and 3 to 7. Pass is in neither and no leg
    // of Mill leads to it, so its marker stays hidden.
    RouteScreenSupport::Store::EntryHistory->Add(0);
    RouteScreenSupport::Store::EntryHistory->Add(3);
    RouteScreenSupport::Store::EntryIndex = 7;
    // The engine starts the screen in the first frame and runs the paths' drawing in the second.
    RunFrames(2);
    for (Morrowcart::RouteEntry* passed : {first, second, current})
    {
        EXPECT_TRUE(passed->marker->get_activeSelf()) << Text(passed->name);
        EXPECT_FALSE(Enabled(passed)) << Text(passed->name);
    }
    EXPECT_FALSE(unvisited->marker->get_activeSelf());
    const std::vector<Morrowcart::RoutePath*> history = HistoryPaths();
    // Stops the test here on a wrong count, because the loop below indexes the vector without a
    // check.
    ASSERT_EQ(history.size(), 2u);
    const std::pair<Morrowcart::RouteEntry*, Morrowcart::RouteEntry*> expected[] = {{first, second},
                                                                                    {second, current}};
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_FLOAT_EQ(history[i]->startX, Snapped(expected[i].first).x);
        EXPECT_FLOAT_EQ(history[i]->startY, Snapped(expected[i].first).y);
        EXPECT_FLOAT_EQ(history[i]->endX, Snapped(expected[i].second).x);
        EXPECT_FLOAT_EQ(history[i]->endY, Snapped(expected[i].second).y);
    }
}

TEST_F(RouteMapTest, OnceTheFirstRingIsDrawnTheOuterRingFollowsOnce)
{
    AddEntry("Camp", 0, {1}, {0.0f, 0.0f, 0.0f});
    AddEntry("Ford", 1, {2, 3}, {30.0f, 0.0f, 0.0f});
    Morrowcart::RouteEntry* beyond = AddEntry("Mill", 2, {}, {60.0f, 0.0f, 0.0f});
    AddEntry("Pass", 3, {}, {60.0f, 30.0f, 0.0f});
    screen->Start();
    // The flag is set by hand so that the test decides when the first ring counts as finished.
    // While a path is still drawing, an update must not add the outer ring.
    PathAt(0)->drawing = true;
    screen->Update();
    EXPECT_EQ(screen->paths->GetCount(), 1);
    PathAt(0)->drawing = false;
    // The first of these updates adds Ford's two legs, taking the count from 1 to 3. The second
    // must add nothing, or the count would reach 5.
    screen->Update();
    screen->Update();
    ASSERT_EQ(screen->paths->GetCount(), 3);
    for (int32_t i : {1, 2})
    {
        EXPECT_EQ(PathAt(i)->look, 1);
        EXPECT_FALSE(PathAt(i)->highlighted);
    }
    // The outer ring shows only where the road goes on: its paths are drawn with look 1 and no
    // highlight, while the nodes at their far ends stay hidden.
    EXPECT_FALSE(beyond->marker->get_activeSelf());
}

struct LeaveCase
{
    const char* name;
    bool opensScene;
    bool endsRun;
    bool finalWithMarkedName;
    // The turn state expected after the departure.
    int32_t phase;
    bool departureLoaded;
    int32_t recordKind; // -1: the run goes on
};

TEST_F(RouteMapTest, TravelDecidesThePhaseByTheEntryLeftOrTheFinalDestination)
{
    // In the third row the entry left would open a scene, which gives phase 3 in the first row.
    // The final destination with a marked name takes precedence, so the phase is 4, no departure
    // scene is loaded and record 18 is made.
    const LeaveCase cases[] = {
        {"opens a scene, whatever the destination", true, false, false, 3, true, -1},
        {"ends the run", false, true, false, 4, false, 12},
        {"final destination with a marked name", true, false, true, 4, false, 18},
        {"plain entry", false, false, false, 4, false, -1},
    };
    for (const LeaveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        controller->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
        Morrowcart::RouteEntry* left = AddEntry("Camp", 0, {1});
        left->opensSceneOnLeave = c.opensScene;
        left->endsRunOnLeave = c.endsRun;
        Morrowcart::RouteEntry* destination = AddEntry(
            c.finalWithMarkedName ? std::string(Morrowcart::RouteScreenTexts::kFinalDestinationName).c_str()
                                  : "Ford",
            1, {});
        // Set in each row to show that this flag counts on the entry being left, not on the one
        // being approached: the plain row still ends in phase 4 without an outcome record.
        destination->endsRunOnLeave = true;
        // The store is static and carries over from row to row, so it is set up again before this
        // row's values are written. Doing it after them could undo them.
        RouteScreenSupport::Store::InitializeStatics();
        RouteScreenSupport::Store::StoreIntD = 1;
        RouteScreenSupport::Store::StartOption = 1;
        RouteScreenSupport::Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        RouteScreenSupport::Store::EntryIndex = 0;
        // A non-zero start value, so that the 0 expected after the departure proves a reset.
        RouteScreenSupport::Store::StoreIntE = 35;
        RouteScreenSupport::Store::SavedMemberName = S(c.finalWithMarkedName ? "Ada" : "");
        Morrowcart::SceneController::CurrentLevelName = S("Run");
        screen = NewComponent<Morrowcart::PlayScreen>("Route");
        FillScreen(screen);
        screen->Start();
        screen->Travel();
        EXPECT_EQ(RouteScreenSupport::Store::TurnState, c.phase);
        EXPECT_EQ(RouteScreenSupport::Store::EntryIndex, 1);
        EXPECT_EQ(RouteScreenSupport::Store::StoreIntE, 0);
        ASSERT_EQ(RouteScreenSupport::Store::EntryHistory->GetCount(), 1);
        EXPECT_EQ((*RouteScreenSupport::Store::EntryHistory)[0], 0);
        EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName) ==
                      Morrowcart::RunTexts::kDepartureScene,
                  c.departureLoaded);
        EXPECT_EQ(RouteScreenSupport::Store::OutcomeRecord != nullptr
                      ? RouteScreenSupport::Store::OutcomeRecord->Kind
                      : -1,
                  c.recordKind);
        EXPECT_EQ(Saved(Morrowcart::RouteScreenTexts::kLegPicksKeyPrefix), "");
        EXPECT_EQ(firstSwitcher->currentPanel, firstLeavePanel);
        EXPECT_EQ(secondSwitcher->currentPanel, secondLeavePanel);
    }
}

TEST_F(RouteMapTest, APlainDepartureDrawsTheMapAgainAroundTheEntryAhead)
{
    Morrowcart::RouteEntry* camp = AddEntry("Camp", 0, {1}, {0.0f, 0.0f, 0.0f});
    Morrowcart::RouteEntry* ford = AddEntry("Ford", 1, {2, 3}, {30.0f, 0.0f, 0.0f});
    Morrowcart::RouteEntry* hill = AddEntry("Hill", 2, {}, {30.0f, 30.0f, 0.0f});
    Morrowcart::RouteEntry* mill = AddEntry("Mill", 3, {4}, {60.0f, 0.0f, 0.0f});
    Morrowcart::RouteEntry* pass = AddEntry("Pass", 4, {}, {90.0f, 0.0f, 0.0f});
    RouteScreenSupport::Store::EntryHistory->Add(0);
    RouteScreenSupport::Store::EntryIndex = 1;
    // The engine starts the screen in the first frame; the paths draw, then the outer ring follows.
    RunFrames(3);
    // The first leg, to Hill, is selected by default. Without this choice the departure would go
    // to Hill instead of Mill.
    screen->OnDestination<3>();
    screen->Travel();
    ASSERT_EQ(RouteScreenSupport::Store::TurnState, 4);

    // The map stands at Mill: its one leg's path, highlighted and selected, its node and the passed ones
    // shown and taking no touch, the other leg's end hidden.
    ASSERT_EQ(screen->paths->GetCount(), 1);
    EXPECT_EQ(PathAt(0)->look, 2);
    EXPECT_EQ(screen->selectedEntry, pass);
    EXPECT_EQ(Label(nameLabel), "Pass");
    EXPECT_FALSE(hill->marker->get_activeSelf());
    for (Morrowcart::RouteEntry* passed : {camp, ford, mill})
    {
        EXPECT_TRUE(passed->marker->get_activeSelf()) << Text(passed->name);
        EXPECT_FALSE(Enabled(passed)) << Text(passed->name);
    }
    EXPECT_TRUE(pass->marker->get_activeSelf());
    EXPECT_TRUE(Enabled(pass));

    // The paths of the map before go at the end of the frame: the leg's and the two of the way travelled
    // are left.
    RunFrames(1);
    int32_t pathObjects = 0;
    // The implicit conversion yields true for a child that has a path component, so each one adds
    // 1. The expected 3 are Camp to Ford and Ford to Mill as history, and Mill to Pass as the leg
    // ahead.
    for (int32_t i = 0; i < mapContent->get_transform()->get_childCount(); ++i)
        pathObjects += api::Object::op_Implicit(
            mapContent->get_transform()->GetChild(i)->GetComponent<Morrowcart::RoutePath>());
    EXPECT_EQ(pathObjects, 3);
    EXPECT_EQ(HistoryPaths().size(), 2u);

    // The picks of the leg ahead are rolled and kept for the stay; the depart leaves for Pass.
    EXPECT_EQ(screen->legCategories->GetCount(), 1);
    EXPECT_NE(Saved(Morrowcart::RouteScreenTexts::kLegPicksKeyPrefix), "");
    // Departs again without a new start or a tap: the redraw has already selected Mill's only leg,
    // so the party goes to entry 4 and Mill, id 3, becomes the last of the history.
    screen->Travel();
    EXPECT_EQ(RouteScreenSupport::Store::EntryIndex, 4);
    EXPECT_EQ(RouteScreenSupport::Store::LastHistoryEntry(), 3);
}

// On the first leg the party is bound for the entry ahead, which is already the current entry: the map stands
// there and names the leg beyond it with that leg's length, while the distance left (the departure notice's
// number and title) is the first leg's.
TEST_F(RouteMapTest, OnTheFirstLegTheMapNamesTheLegBeyondTheEntryAheadAndTheDistanceLeftIsTheFirstLegs)
{
    Morrowcart::RouteEntry* camp = AddEntry("Camp", 0, {1});
    Morrowcart::RouteEntry* ford = AddEntry("Ford", 1, {2});
    AddEntry("Hill Fort", 2, {});
    (*camp->legs)[0]->baseLength = 120;
    (*ford->legs)[0]->baseLength = 10;
    // Ford is where the map stands, not the destination shown, so its setting must not affect the
    // label. Hill Fort's own setting applies, which gives the "Known for" wording with the leg's
    // flag.
    ford->showsCategory = true;
    RouteScreenSupport::Store::EntryHistory->Add(0);
    RouteScreenSupport::Store::EntryIndex = 1;
    screen->Start();

    EXPECT_EQ(Label(nameLabel), "Hill Fort");
    EXPECT_EQ(Label(infoLabel), "10 miles\nKnown for: " + Text((*screen->legFlags)[0]->name));
    EXPECT_EQ(controller->GetDistanceToNext(), 120);
    EXPECT_EQ(Text(Morrowcart::RunController::GetDestinationTitle()), "Ford");
}

TEST_F(RouteMapTest, ADepartPressedOnTheRoadLeavesNothing)
{
    AddEntry("Camp", 0, {1});
    AddEntry("Ford", 1, {2});
    AddEntry("Mill", 2, {});
    RouteScreenSupport::Store::EntryHistory->Add(0);
    RouteScreenSupport::Store::EntryIndex = 1;
    RouteScreenSupport::Store::StoreIntB = 60;
    // The party is 60 along a leg that it can leave at 100. The refusal has to keep the index, the
    // distance, the history and the turn state as they are.
    RouteScreenSupport::Store::StoreIntE = 60;
    RouteScreenSupport::Store::TurnState = 0;
    screen->Start();
    screen->Travel();
    EXPECT_EQ(RouteScreenSupport::Store::EntryIndex, 1);
    EXPECT_EQ(RouteScreenSupport::Store::StoreIntE, 60);
    EXPECT_EQ(RouteScreenSupport::Store::EntryHistory->GetCount(), 1);
    EXPECT_EQ(RouteScreenSupport::Store::TurnState, 0);

    // At the end of the leg the same depart leaves.
    RouteScreenSupport::Store::StoreIntE = 100;
    // Only the distance on the leg has changed since the refused call; the turn state is still 0.
    // So it is the distance that lets this departure through.
    screen->Travel();
    EXPECT_EQ(RouteScreenSupport::Store::EntryIndex, 2);
    EXPECT_EQ(RouteScreenSupport::Store::TurnState, 4);
}

TEST_F(RouteMapTest, TheAutomaticChoiceTakesTheLastLegTowardsAnEntryUpToTwenty)
{
    // The last leg that qualifies wins: 5 is within the limit, 12 replaces it, and 31 is over the
    // limit and passed over. Taking the first match would end at 5, and taking the last leg
    // regardless would end at 31.
    AddEntry("Camp", 0, {5, 12, 31});
    AddEntry("Ford", 5, {});
    AddEntry("Mill", 12, {31});
    AddEntry("Far", 31, {});
    screen->AutoAdvance();
    EXPECT_EQ(RouteScreenSupport::Store::EntryIndex, 12);
    // The departure drew the map again around Mill: the picks of its one leg.
    EXPECT_EQ(screen->legCategories->GetCount(), 1);
    EXPECT_EQ(RouteScreenSupport::Store::TurnState, 4);
}

TEST_F(RouteMapTest, ADepartureFromAStoreWithoutAPathListStartsOneWithTheEntryLeft)
{
    AddEntry("Camp", 0, {5});
    AddEntry("Ford", 5, {});
    // The departure has to create the list before recording the entry left, so the new list starts
    // with Camp's id 0.
    RouteScreenSupport::Store::EntryHistory = nullptr;
    screen->AutoAdvance();
    ASSERT_NE(RouteScreenSupport::Store::EntryHistory, nullptr);
    ASSERT_EQ(RouteScreenSupport::Store::EntryHistory->GetCount(), 1);
    EXPECT_EQ((*RouteScreenSupport::Store::EntryHistory)[0], 0);
    EXPECT_EQ(RouteScreenSupport::Store::EntryIndex, 5);
}

TEST_F(RouteMapTest, TheSidePanelReturnsToTheRouteScreen)
{
    screen->ShowSidePanel();
    EXPECT_EQ(firstSwitcher->currentPanel, sidePanel);
    // The way back depends on this: the switcher must remember the route screen's object as the
    // panel shown before.
    EXPECT_EQ(firstSwitcher->previousPanel, screen->get_gameObject());
}

struct LegPicksCase
{
    const char* text;
    std::vector<std::string> categories;
    std::vector<std::string> flags;
    // Counts only the reports about an extra field. Rows with unknown names or a missing field
    // expect 0 here.
    size_t errors;
};

TEST_F(RouteMapTest, LegPicksReadBackByFieldWithUnknownNamesMissingAndExtraFieldsLogged)
{
    // Fields alternate between category and flag, and a pair counts once both are closed by a bar,
    // so the trailing Lamp of the second row is dropped. An unknown name leaves an empty place
    // rather than shifting the list, which keeps index i of both lists on the same leg. The fourth
    // row has seven fields: six fill three legs, and Flour is the one reported as extra.
    const LegPicksCase cases[] = {
        {"Salt|Wolves|Lamp|Fairs|", {"Salt", "Lamp"}, {"Wolves", "Fairs"}, 0},
        {"Salt|Wolves|Lamp", {"Salt"}, {"Wolves"}, 0},
        {"Nope|Wolves|Rope|Nobody|", {"<none>", "Rope"}, {"Wolves", "<none>"}, 0},
        {"Salt|Wolves|Rope|Fairs|Lamp|Bridges|Flour|",
         {"Salt", "Rope", "Lamp"},
         {"Wolves", "Fairs", "Bridges"},
         1},
        {"", {}, {}, 0},
    };
    for (const LegPicksCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Created anew for each row, so the count below covers only this row's reports. Ignored
        // reports are still listed, which is why the extra-field one can be both ignored and
        // counted.
        ReportCapture capture;
        capture.Ignore("A saved route choice holds a field too many", "the extra field, counted below");
        capture.Ignore("cannot show its text: the scene has no UIManager",
                       "the controls' scene has no kit manager");
        capture.Ignore("has no font texture in its material", "the test labels have no font texture");
        capture.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        capture.Ignore(std::string(Morrowcart::RouteScreenTexts::kReadLegPicksLog),
                       "the parser logs the text it reads");
        // Both lists are handed over as null and filled in by the parser through the reference.
        // The call is static, so no started screen is needed.
        ScriptingList<Morrowcart::CategoryEntry*>* categories = nullptr;
        ScriptingList<Morrowcart::NamedFlag*>* flagList = nullptr;
        Morrowcart::PlayScreen::ParseLegPicks(S(c.text), categories, flagList);
        EXPECT_EQ(CategoryKeys(categories), c.categories);
        EXPECT_EQ(FlagNames(flagList), c.flags);
        size_t errors = 0;
        for (const ReportCapture::Report& report : capture.Reports())
            errors +=
                report.text.find(Morrowcart::RouteScreenTexts::kExtraFieldLog) != std::string::npos ? 1 : 0;
        EXPECT_EQ(errors, c.errors);
    }
}
} // namespace
