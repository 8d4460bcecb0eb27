/*
 * Drives the panels of the run scene against a prepared static store and checks the labels,
 * buttons, markers and outcomes that result. A base fixture supplies five members, a font and
 * tolerated reports, and the derived fixtures each build one panel on top of it, so the base setup
 * has to run first. The display tests write the store, call Refresh or ShowNames, and read the
 * texts back. The offer and pick tests go the other way: they call the panel's action and look at
 * the outcome record it leaves in the store. Some offer outcomes appear only after frames have
 * run.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/FactoryOfferPanel.h"
#include "game/flow/MemberPickPanel.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/RouteMapPanel.h"
#include "game/flow/RunController.h"
#include "game/flow/RunPanelTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/RoutePath.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LoaderPrefab.h"
#include "support/ServicesFixture.h"
#include "support/SupplyCounters.h"
#include "support/TestFont.h"

#include <optional>
#include <string>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;

// The run scene's panels over a saving store of five members (all well, meters 50) on slot 1, in route mode;
// reports are ignored (saves log).
class RunPanelTest : public ServicesTest
{
protected:
    RunPanelTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        // The capture starts once the base services are up and stays open for the whole test. It
        // is held in an optional so that TearDown can end it at a chosen point.
        reports.emplace(std::source_location::current());
        reports->Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        reports->Ignore("cannot show its text: the scene has no UIManager",
                        "the panel's scene has no kit manager");
        reports->Ignore("has no font texture in its material", "the test labels have no font texture");
        reports->IgnoreMode(kReportScriptLog, "saves log");
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::RunController::InitializeStatics();
        InstallLoaderPrefab();
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = AsPlatformService(stub);
        // Clears what an earlier test may have left in the static counters. The derived fixtures
        // set their own supplies after this.
        ClearSupplyCounters();
        Store::StoreIntD = 1;
        // One stamp for each of the five member slots.
        Store::LossStamps = Morrowcart::NewArray<int32_t>(5);
        // A fresh, empty list stands for a party that has not travelled yet. The route tests
        // append the entries passed.
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        for (int32_t slot = 0; slot < 5; ++slot)
        {
            // Names M0 to M4 carry the slot number, so a wrong order shows up in the label tests.
            // The meter of 50 lies in the middle band.
            Store::SetMemberName(S("M" + std::to_string(slot)), slot);
            (*Store::Members)[static_cast<uint64_t>(slot)]->SecondMeter = 50;
        }
        // Made last here, but before any label: the derived fixtures pass it to each label they
        // create, which is why they call this setup first.
        font = NewTestFontAsset("Font");
    }

    void TearDown() override
    {
        // The capture is closed before the services go down. The static controller pointer is
        // cleared as well, so the next test does not see the run controller of this one.
        reports.reset();
        Morrowcart::RunController::instance = nullptr;
        ServicesTest::TearDown();
    }

    static api::GameObject* NewObject(const char* name)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        return gameObject;
    }
    // Builds one label for each member slot, so the index in the array is the slot number.
    ScriptingArrayOf<SpriteUI::SpriteText*>* Labels()
    {
        auto* labels = Morrowcart::NewArray<SpriteUI::SpriteText*>(5);
        for (uint64_t i = 0; i < 5; ++i)
            (*labels)[i] = NewTestLabel("Label", font);
        return labels;
    }
    static Morrowcart::MemberRecord* Member(int32_t slot)
    {
        return (*Store::Members)[static_cast<uint64_t>(slot)];
    }
    // The label's text, or "<hidden>".
    static std::string Shown(SpriteUI::SpriteText* label)
    {
        // Looks at the active flag of the label's own object first, so a hidden label's leftover
        // text does not count as shown.
        return label->get_gameObject()->get_activeSelf() ? Text(label->get_Text()) : "<hidden>";
    }

    std::optional<ReportCapture> reports;
    api::TextAsset* font = nullptr;
};

// Holds a fully wired status panel and a store without any shortfall: condition 80, supply 10 and
// the three flags set. The run status is therefore empty unless a test takes something away. The
// condition bar stays unset, which matters to the names line.
class PartyStatusPanelTest : public RunPanelTest
{
protected:
    void SetUp() override
    {
        RunPanelTest::SetUp();
        panel = NewComponent<Morrowcart::PartyStatusPanel>("Party");
        panel->namesLabel = NewTestLabel("Names", font);
        panel->statusLabels = Labels();
        panel->statusWordLabels = Labels();
        panel->statusNoteLabels = Labels();
        panel->meterWordLabels = Labels();
        panel->unflaggedMeterWordLabels = Labels();
        panel->runStatusLabel = NewTestLabel("Run", font);
        Store::Condition = 80;
        Store::Supply1 = 10.0f;
        Store::Supply5Flag = Store::Supply6Flag = Store::Supply7Flag = true;
    }
    std::string Meter(int32_t slot) { return Shown((*panel->meterWordLabels)[static_cast<uint64_t>(slot)]); }
    // Reads the second list of meter words, the one that also leaves out members whose RoleFlag is
    // set.
    std::string UnflaggedMeter(int32_t slot)
    {
        return Shown((*panel->unflaggedMeterWordLabels)[static_cast<uint64_t>(slot)]);
    }

    Morrowcart::PartyStatusPanel* panel = nullptr;
};

TEST_F(PartyStatusPanelTest, TheMeterWordFollowsTheSecondMeterAndHidesForTheDeadAndInItsSecondListTheFlagged)
{
    // The values 65 and 66 pin the edge between the middle and the high word, and 100 has a word
    // of its own. At 20 the label is hidden, while 40 already shows the middle word.
    const std::pair<int32_t, std::string_view> meters[] = {{40, Morrowcart::RunPanelTexts::kMeterMiddle},
                                                           {20, "<hidden>"},
                                                           {66, Morrowcart::RunPanelTexts::kMeterHigh},
                                                           {100, Morrowcart::RunPanelTexts::kMeterFull},
                                                           {65, Morrowcart::RunPanelTexts::kMeterMiddle}};
    for (int32_t slot = 0; slot < 5; ++slot)
        Member(slot)->SecondMeter = meters[slot].first;
    panel->Refresh();
    for (int32_t slot = 0; slot < 5; ++slot)
    {
        EXPECT_EQ(Meter(slot), meters[slot].second) << meters[slot].first;
        EXPECT_EQ(UnflaggedMeter(slot), meters[slot].second) << meters[slot].first;
    }
    // Slot 0 gains the flag and slot 3 dies, with their meters left at 40 and 100. The flag hides
    // just the second label, death hides both, even at a full meter.
    Member(0)->RoleFlag = true;
    Member(3)->Status = Morrowcart::MemberRecord::kDead;
    panel->Refresh();
    EXPECT_EQ(Meter(0), Morrowcart::RunPanelTexts::kMeterMiddle);
    EXPECT_EQ(UnflaggedMeter(0), "<hidden>");
    EXPECT_EQ(Meter(3), "<hidden>");
    EXPECT_EQ(UnflaggedMeter(3), "<hidden>");
}

TEST_F(PartyStatusPanelTest, StatusTextsFollowTheStatusAndTheFlag)
{
    struct Case
    {
        int32_t status;
        bool flagged;
        std::string_view label, word, note;
    };
    // Each row goes to the slot of the same number. Death wins over the flag in the first row. For
    // the living, the word index is 2 minus the status: status 2 takes word 0, status 1 word 1 and
    // status 0 word 2, from the flagged or the unflagged list. Notes appear for statuses 3 and 2,
    // and the others get an empty text.
    const Case cases[] = {
        {3, true, Morrowcart::RunPanelTexts::kStatusDead, Morrowcart::RunPanelTexts::kWordDead,
         Morrowcart::RunPanelTexts::kNoteDead},
        {2, true, Morrowcart::RunPanelTexts::kStatusFlagged, Morrowcart::RunPanelTexts::kWordsFlagged[0],
         Morrowcart::RunPanelTexts::kNoteDown},
        {1, false, Morrowcart::RunPanelTexts::kStatusOther, Morrowcart::RunPanelTexts::kWordsUnflagged[1],
         ""},
        {0, false, Morrowcart::RunPanelTexts::kStatusOther, Morrowcart::RunPanelTexts::kWordsUnflagged[2],
         ""},
        {0, true, Morrowcart::RunPanelTexts::kStatusFlagged, Morrowcart::RunPanelTexts::kWordsFlagged[2], ""},
    };
    for (int32_t slot = 0; slot < 5; ++slot)
    {
        Member(slot)->Status = cases[slot].status;
        Member(slot)->RoleFlag = cases[slot].flagged;
    }
    // One refresh covers all the cases, since each member slot holds a different one.
    panel->Refresh();
    for (int32_t slot = 0; slot < 5; ++slot)
    {
        const auto at = static_cast<uint64_t>(slot);
        SCOPED_TRACE(slot);
        EXPECT_EQ(Text((*panel->statusLabels)[at]->get_Text()), cases[slot].label);
        EXPECT_EQ(Text((*panel->statusWordLabels)[at]->get_Text()), cases[slot].word);
        EXPECT_EQ(Text((*panel->statusNoteLabels)[at]->get_Text()), cases[slot].note);
    }
}

TEST_F(PartyStatusPanelTest, TheRunStatusNamesTheFirstShortfallWithTheConditionFirst)
{
    struct Case
    {
        int32_t condition;
        float supply1;
        bool flag7, flag6, flag5;
        std::string_view text;
    };
    // The rows go down the order of precedence: condition, Supply1, then flags 7, 6 and 5. Most
    // rows leave a later item missing too, to show that the first shortfall wins. In the fourth
    // row flags 6 and 5 are both off, and text 3, the one for flag 6, is shown. With nothing
    // missing the text is empty.
    const Case cases[] = {
        {0, 0.0f, false, false, false, Morrowcart::RunPanelTexts::kRunStatus[0]},
        {50, 0.0f, false, true, true, Morrowcart::RunPanelTexts::kRunStatus[1]},
        {50, 1.0f, false, false, true, Morrowcart::RunPanelTexts::kRunStatus[2]},
        {50, 1.0f, true, false, false, Morrowcart::RunPanelTexts::kRunStatus[3]},
        {50, 1.0f, true, true, false, Morrowcart::RunPanelTexts::kRunStatus[4]},
        {50, 1.0f, true, true, true, ""},
    };
    for (const Case& c : cases)
    {
        // Every case writes all five values, so no shortfall carries over from the row before.
        Store::Condition = c.condition;
        Store::Supply1 = c.supply1;
        Store::Supply7Flag = c.flag7;
        Store::Supply6Flag = c.flag6;
        Store::Supply5Flag = c.flag5;
        panel->Refresh();
        EXPECT_EQ(Text(panel->runStatusLabel->get_Text()), c.text);
    }
}

TEST_F(PartyStatusPanelTest, TheNamesLineHasNineElevenOrFiveParts)
{
    const std::string sep(Morrowcart::RunPanelTexts::kNameSeparator);
    // Taken from the same table the panel's line is expected to use, so the test does not depend
    // on the wording of the stage.
    const std::string stage = Text(Morrowcart::StateTextTable::GetStageTextB());
    panel->ShowNames();
    // Five names and four separators make nine parts.
    EXPECT_EQ(Text(panel->namesLabel->get_Text()), "M0" + sep + "M1" + sep + "M2" + sep + "M3" + sep + "M4");
    // Giving the panel a condition bar adds the stage text after the first name, which makes six
    // texts and five separators, eleven parts.
    auto* bar = NewComponent<SpriteUI::UIProgressBar>("Condition");
    panel->conditionBar = bar;
    panel->ShowNames();
    EXPECT_EQ(Text(panel->namesLabel->get_Text()),
              "M0" + sep + stage + sep + "M1" + sep + "M2" + sep + "M3" + sep + "M4");
    // A scripted run shows two members. With the bar still set the line has three texts and two
    // separators, five parts, and the status labels from slot 2 on are hidden while slot 1 keeps
    // its own.
    Store::ScriptedRun = true;
    panel->ShowNames();
    EXPECT_EQ(Text(panel->namesLabel->get_Text()), "M0" + sep + stage + sep + "M1");
    EXPECT_EQ(Shown((*panel->statusLabels)[2]), "<hidden>");
    EXPECT_NE(Shown((*panel->statusLabels)[1]), "<hidden>");
}

// Holds an offer panel, a popup template and an empty offer list. The offers live in the static
// RecordFactory, not in the panel, so the list is replaced for each test.
class FactoryOfferPanelTest : public RunPanelTest
{
protected:
    void SetUp() override
    {
        RunPanelTest::SetUp();
        panel = NewComponent<Morrowcart::FactoryOfferPanel>("Offers");
        api::GameObject* prefab = NewObject("Popup");
        // The text label hangs below the popup's object, as in the offer slots further down, and
        // not on the object itself.
        NewTestLabel("PopupText", font)->get_transform()->set_parent(prefab->get_transform());
        // The template stays inactive, so it does not itself appear as an open popup.
        prefab->SetActive(false);
        panel->popupPrefab = prefab;
        Morrowcart::RecordFactory::Records = script_runtime::New<ScriptingList<Morrowcart::FactoryRecord*>>();
    }
    // Appends an offer. The type name and the tier decide what taking it does, while Kind 3 and
    // Amount 7 are the supply change that later shows up in the pending fields.
    static Morrowcart::FactoryRecord* AddRecord(const char* typeName, int32_t tier)
    {
        auto* record = script_runtime::New<Morrowcart::FactoryRecord>();
        record->TypeName = S(typeName);
        record->Caption = S("Caption");
        record->TierText = S("Tier");
        record->Tier = tier;
        record->Kind = 3;
        record->Amount = 7;
        Morrowcart::RecordFactory::Records->Add(record);
        return record;
    }
    // Gives -1 while no outcome is recorded, which lets the tables use -1 for a run that goes on.
    static int32_t EndKind() { return Store::OutcomeRecord != nullptr ? Store::OutcomeRecord->Kind : -1; }

    Morrowcart::FactoryOfferPanel* panel = nullptr;
};

TEST_F(FactoryOfferPanelTest, TakingAnOfferEndsTheRunByItsKeyAndLeavesItsSupplyChangePending)
{
    struct Case
    {
        const char* typeName;
        int32_t tier;
        int32_t kind; // -1: the run goes on
    };
    // The type name chooses the outcome kind, and for a crate the tier counts as well: tiers 1 and
    // 3 end the run with kind 7, tier 4 does not. An unknown name ends nothing.
    const Case cases[] = {{"Crate", 1, 7},  {"Crate", 3, 7},   {"Crate", 4, -1},
                          {"Chest", 2, 13}, {"Parcel", 1, 15}, {"Unknown", 1, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.typeName) + " " + std::to_string(c.tier));
        // The outcome is static and would otherwise still be there from the previous row, hiding a
        // case in which the run should go on.
        Store::OutcomeRecord = nullptr;
        Morrowcart::RecordFactory::Records = script_runtime::New<ScriptingList<Morrowcart::FactoryRecord*>>();
        AddRecord(c.typeName, c.tier);
        // A popup of an earlier offer is still open.
        panel->popup = NewObject("Open popup");
        // One frame is enough for the outcome here, even with the earlier popup set. The second
        // key's outcome in the next test has to wait for its popup.
        panel->TakeOfferOne();
        RunFrames(1);
        EXPECT_EQ(EndKind(), c.kind);
        // The record is used up in every row, also when the run goes on. Its change is stored as
        // pending and not applied yet; Refresh does that, as a later test shows.
        EXPECT_EQ(Morrowcart::RecordFactory::Records->GetCount(), 0);
        EXPECT_EQ(Morrowcart::RecordFactory::PendingKind, 3);
        EXPECT_EQ(Morrowcart::RecordFactory::PendingAmount, 7);
    }
}

TEST_F(FactoryOfferPanelTest, TheSecondAndThirdKeysGrantSupplyEightAndEndTheRunOnceThePopupIsClosed)
{
    AddRecord("Bundle", 1);
    AddRecord("Barrel", 1);
    // Takes the second record in the list, so the barrel goes and the bundle stays.
    panel->TakeOfferTwo();
    RunFrames(2);
    EXPECT_EQ(Store::Supply8, 20);
    // The supply is granted at once, but the panel stays busy and records no outcome while its
    // popup is open.
    EXPECT_TRUE(panel->busy);
    // Asks the engine whether the object is still alive, which a plain pointer comparison would
    // not tell for a destroyed one.
    ASSERT_TRUE(api::Object::op_Implicit(panel->popup));
    EXPECT_EQ(EndKind(), -1);
    // Destroying the popup closes it. The frames after that let the waiting offer notice and
    // record outcome kind 11.
    api::Object::DestroyNow(panel->popup);
    RunFrames(2);
    EXPECT_EQ(EndKind(), 11);
    ASSERT_EQ(Morrowcart::RecordFactory::Records->GetCount(), 1);
    EXPECT_EQ(Text((*Morrowcart::RecordFactory::Records)[0]->TypeName), "Bundle");
}

TEST_F(FactoryOfferPanelTest, APendingOutcomeIsAppliedInAPopupAndEachOfferGetsASlot)
{
    AddRecord("Chest", 1);
    // Two slots for one offer, so that the test covers both a used and an unused slot.
    auto* slots = Morrowcart::NewArray<api::GameObject*>(2);
    for (uint64_t i = 0; i < 2; ++i)
    {
        (*slots)[i] = NewObject("Slot");
        NewTestLabel("SlotText", font)->get_transform()->set_parent((*slots)[i]->get_transform());
    }
    panel->offerSlots = slots;
    panel->emptyState = NewObject("Empty");
    // A pending change of kind 11 goes to the condition: 50 + 15 = 65. Refresh then sets the kind
    // back to 0, so a second refresh does not find the same change again.
    Morrowcart::RecordFactory::PendingKind = 11;
    Morrowcart::RecordFactory::PendingAmount = 15;
    Store::Condition = 50;
    panel->Refresh();
    EXPECT_EQ(Store::Condition, 65);
    EXPECT_EQ(Morrowcart::RecordFactory::PendingKind, 0);
    ASSERT_TRUE(api::Object::op_Implicit(panel->popup));
    // With an offer in the list the empty-state object is hidden. The first slot shows the offer
    // and the second, having no record, is switched off.
    EXPECT_FALSE(panel->emptyState->get_activeSelf());
    EXPECT_TRUE((*slots)[0]->get_activeSelf());
    EXPECT_FALSE((*slots)[1]->get_activeSelf());
    EXPECT_EQ(Text((*slots)[0]->GetComponentInChildren<SpriteUI::SpriteText>()->get_Text()),
              "Caption" + std::string(Morrowcart::RunPanelTexts::kSlotSeparator) + "Tier");
}

TEST_F(RunPanelTest, PickingAMemberSelectsItAndEndsTheRunAndADeadMembersButtonIsDisabled)
{
    auto* picker = NewComponent<Morrowcart::MemberPickPanel>("Pick");
    picker->nameButtons = Morrowcart::NewArray<SpriteUI::UIButton*>(5);
    for (uint64_t i = 0; i < 5; ++i)
        (*picker->nameButtons)[i] = NewComponent<SpriteUI::UIButton>("Name");
    // The status has to be set before ShowNames, which is the call that disables the button of a
    // dead member.
    Member(3)->Status = Morrowcart::MemberRecord::kDead;
    picker->ShowNames();
    EXPECT_EQ(Text((*picker->nameButtons)[1]->get_Text()), "M1");
    EXPECT_FALSE((*picker->nameButtons)[3]->get_InputEnabled());
    EXPECT_TRUE((*picker->nameButtons)[2]->get_InputEnabled());
    // The slot is a template argument and the call is made on the class, so it works without the
    // picker object. It stores the member in SceneController and ends the run with outcome kind 2.
    Morrowcart::MemberPickPanel::PickMemberAt<2>();
    EXPECT_EQ(Morrowcart::SceneController::SelectedMember, Member(2));
    // Ends the test if no outcome was recorded, because the next line reads through the pointer.
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 2);
}

// Builds a route of three entries in which each leg leads to the next id and is 100 long. The last
// leg points to id 3, for which no entry exists. Markers hang under a group below the map root.
class RouteMapPanelTest : public RunPanelTest
{
protected:
    void SetUp() override
    {
        RunPanelTest::SetUp();
        run = NewComponent<Morrowcart::RunController>("Run");
        run->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
        // Set directly so that the panel can find the route. The base fixture's TearDown clears it
        // again.
        Morrowcart::RunController::instance = run;
        panel = NewComponent<Morrowcart::RouteMapPanel>("Map");
        panel->mapRoot = NewObject("Root");
        group = NewObject("Group");
        group->get_transform()->set_parent(panel->mapRoot->get_transform());
        auto* path = NewComponent<Morrowcart::RoutePath>("Path");
        // The path template is inactive and not placed under the map root, so Paths does not count
        // it.
        path->get_gameObject()->SetActive(false);
        panel->pathPrefab = path->get_gameObject();
        panel->distanceLabel = NewTestLabel("Distance", font);
        for (int32_t id = 0; id < 3; ++id)
        {
            auto* entry = script_runtime::New<Morrowcart::RouteEntry>();
            // The id equals the position in the list, which MarkerShown relies on when it uses an
            // id as an index.
            entry->id = id;
            entry->name = S("Entry" + std::to_string(id));
            entry->legs = Morrowcart::NewArray<Morrowcart::RouteLeg*>(1);
            auto* leg = script_runtime::New<Morrowcart::RouteLeg>();
            leg->targetId = id + 1;
            leg->baseLength = 100;
            (*entry->legs)[0] = leg;
            entry->mapMarker = NewObject("Marker");
            entry->mapMarker->get_transform()->set_parent(group->get_transform());
            run->routeEntries->Add(entry);
        }
        Store::StartOption = 1;
    }
    // Collects the path components on the root's direct children, in child order. The marker group
    // is a child too, but it has no such component and is skipped.
    std::vector<Morrowcart::RoutePath*> Paths()
    {
        std::vector<Morrowcart::RoutePath*> paths;
        api::Transform* root = panel->mapRoot->get_transform();
        for (int32_t i = 0; i < root->get_childCount(); ++i)
            if (auto* path = root->GetChild(i)->GetComponent<Morrowcart::RoutePath>())
                paths.push_back(path);
        return paths;
    }
    bool MarkerShown(int32_t id) { return (*run->routeEntries)[id]->mapMarker->get_activeSelf(); }

    Morrowcart::RunController* run = nullptr;
    Morrowcart::RouteMapPanel* panel = nullptr;
    api::GameObject* group = nullptr;
};

TEST_F(RouteMapPanelTest, WithoutAWayTravelledOnlyTheCurrentMarkerShowsAndNoPathIsDrawn)
{
    // The history is empty, so there is no leg to draw. The marker of entry 1 is shown alone, and
    // the label gives a distance of 0 in its arrived form.
    Store::EntryIndex = 1;
    panel->Refresh();
    EXPECT_TRUE(Paths().empty());
    EXPECT_FALSE(MarkerShown(0));
    EXPECT_TRUE(MarkerShown(1));
    EXPECT_FALSE(MarkerShown(2));
    EXPECT_EQ(Text(panel->distanceLabel->get_Text()),
              std::string(Morrowcart::RunPanelTexts::kArrivedLead) + "0" +
                  std::string(Morrowcart::RunPanelTexts::kTravelledTail));
}

TEST_F(RouteMapPanelTest, TheWayTravelledIsDrawnAtOnceAndTheLegUnderWayAsFarAsTheParty)
{
    // Entries 0 and 1 are behind the party and 2 is the current one. That gives two paths: the
    // finished leg from 0 to 1, and the leg from 1 to 2 still under way.
    Store::EntryHistory->Add(0);
    Store::EntryHistory->Add(1);
    Store::EntryIndex = 2;
    Store::StoreIntB = 125;
    Store::StoreIntE = 25;
    // No frames run after this call, so both paths must already exist when it returns.
    panel->Refresh();
    const std::vector<Morrowcart::RoutePath*> paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(paths[0]->history);
    EXPECT_FALSE(paths[1]->history);
    // The party is 25 into a leg of 100, so a quarter of the path is drawn. The label below shows
    // the remaining 100 - 25 = 75 and then the 125 from StoreIntB.
    EXPECT_FLOAT_EQ(paths[1]->fraction, 0.25f);
    for (int32_t id : {0, 1, 2})
        EXPECT_TRUE(MarkerShown(id)) << id;
    EXPECT_EQ(Text(panel->distanceLabel->get_Text()),
              "75" + std::string(Morrowcart::RunPanelTexts::kToNextMid) + "125" +
                  std::string(Morrowcart::RunPanelTexts::kTravelledTail));
}
} // namespace
