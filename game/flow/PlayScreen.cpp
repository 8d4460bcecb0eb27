/*
 * Runs the screen on which the next stop is chosen: it draws the map, keeps the selected leg and
 * the rolled picks matched by leg index, and carries out the departure. Start draws the map unless
 * Store::RunMode is set; BuildMap restores or rolls the picks, and Update adds the outer ring once
 * the first paths have finished drawing. A tap changes selectedIndex and selectedEntry, which
 * ShowDestination reads for the labels and Travel reads for the departure. Travel hands over the
 * leg's picks, sets the new TurnState, empties the saved picks and saves, so the next BuildMap
 * rolls afresh. In run mode offers take the place of the map but use the same pick lists,
 * SaveChoices and leaving helpers.
 */
#include "game/flow/PlayScreen.h"
#include "game/flow/LevelWithoutRun.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/RouteScreenTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/RoutePath.h"
#include "game/screens/ScrollingTileRow.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/math/Color.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>
#include <utility>
#include <vector>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr api::Color kGreen{54.0f / 255.0f, 205.0f / 255.0f, 25.0f / 255.0f, 1.0f};
// Entries up to this id lie on the way the automatic choice takes.
constexpr int32_t kAutoRouteLastId = 20;

RunController* Controller()
{
    return Required(RunController::get_Instance());
}

// A missing entry and an entry without a legs array both count as zero legs, so loops over legs
// need no null check of their own.
int32_t LegCount(RouteEntry* entry)
{
    return entry != nullptr && entry->legs != nullptr ? static_cast<int32_t>(entry->legs->length) : 0;
}

// Inside a loop bounded by LegCount the result can be used directly. With selectedIndex it has to
// be tested: index 0 on an entry without legs already gives null.
RouteLeg* LegAt(RouteEntry* entry, int32_t index)
{
    if (index < 0 || index >= LegCount(entry))
        return nullptr;
    return (*entry->legs)[static_cast<uint64_t>(index)];
}

// A missing entry becomes a missing marker, so a single op_Implicit test at the caller covers both
// cases.
api::GameObject* MarkerOf(RouteEntry* entry)
{
    return entry != nullptr ? entry->marker : nullptr;
}

// Shows the node and, when it is a control, makes it take no input.
void ShowDisabled(api::GameObject* marker)
{
    // DrawHistory passes markers of passed ids without testing them first, so a missing one has to
    // be tolerated here.
    if (!api::Object::op_Implicit(marker))
        return;
    marker->SetActive(true);
    // Used for the current stop and the passed ones, which stay visible but must not be tapped as
    // destinations. Hiding the markers in DrawRouteMap does not change this setting.
    if (SpriteUI::SpriteControlBase* control = marker->GetComponent<SpriteUI::SpriteControlBase>())
        control->set_InputEnabled(false);
}

} // namespace

// The slot number is read at each call, so a key should be built where it is used; one kept across
// a change of StoreIntD would still name the former slot.
ScriptingString* SlotTextKey(std::string_view prefix)
{
    return NewString(SlotKey(prefix, Store::get_StoreIntD()));
}

// Nothing is added after the note to end the colour, so callers append this as the last part of a
// label.
std::string GreenNote(std::string_view note)
{
    return Utf8(kGreen.ToString()) + std::string(note);
}

void PlayScreen::Construct()
{
    firstPathPending = true;
}

// Also gives null before BuildMap, BuildOffers or AutoAdvance has created the list. The label code
// then writes an empty name after the lead.
CategoryEntry* PlayScreen::LegCategory(int32_t index)
{
    if (legCategories == nullptr || index < 0 || index >= legCategories->GetCount())
        return nullptr;
    return (*legCategories)[index];
}

// Both lists must exist already. Each call adds exactly one item to each of them, null where there
// is no flag list, so that one index names the same leg in both.
void PlayScreen::RollLegPicks()
{
    legCategories->Add(Store::RandomUnpickedEntry());
    NamedFlagList* flagList = NamedFlagList::get_Instance();
    legFlags->Add(flagList != nullptr ? flagList->PickRandom() : nullptr);
}

NamedFlag* PlayScreen::LegFlag(int32_t index)
{
    if (legFlags == nullptr || index < 0 || index >= legFlags->GetCount())
        return nullptr;
    return (*legFlags)[index];
}

void PlayScreen::Start()
{
    // When this returns true nothing is set up, since everything below reads the state of a run.
    if (LeaveLevelWithoutRun(this))
        return;
    for (auto [prefix, lead] :
         {std::pair{RouteScreenTexts::kOffersKeyPrefix, RouteScreenTexts::kStoredOffersLog},
          std::pair{RouteScreenTexts::kLegPicksKeyPrefix, RouteScreenTexts::kStoredLegPicksLog}})
    {
        // The text read here is only logged; BuildMap and BuildOffers read it again for use. The
        // last argument of SyncString gives the direction: false fills the string from the save,
        // true writes it there.
        ScriptingString* stored = nullptr;
        Store::SyncString(SlotTextKey(prefix), stored, false);
        LogLine(std::string(lead) + Utf8(stored));
    }
    Required(mapRoot)->SetActive(!Store::RunMode);
    // The offers are a stay's way on: a run continued on the road between two stops shows none (taken there,
    // one would set out from the middle of a leg and count a stop never reached); its next arrival shows
    // them.
    Required(offersRoot)->SetActive(Store::RunMode && Store::StoreIntB == Store::ScheduledAt);
    if (Store::RunMode)
    {
        // The offers are built even while their root is hidden. What is rolled and saved here is
        // then what BuildOffers reads back when the party arrives and the root is shown.
        BuildOffers();
        Required(shareButton)->SetActive(PlatformServices::WebLinksFlag() && Store::OptionFlagA);
        return;
    }
    DrawRouteMap();
}

void PlayScreen::DrawRouteMap()
{
    // BuildMap adds to this list and reads the flag, so both are renewed before it runs. Clearing
    // outerPathsDrawn lets Update draw the ring once more for the new map.
    paths = script_runtime::New<ScriptingList<RoutePath*>>();
    firstPathPending = true;
    outerPathsDrawn = false;
    api::Transform* content = Required(mapContent)->get_transform();
    // Every marker is hidden first because BuildMap only shows markers: those of the current
    // entry, its legs and the history. Without this, the targets of the previous stop would stay
    // on the map.
    for (int32_t group = 0; group < content->get_childCount(); ++group)
    {
        api::Transform* nodes = content->GetChild(group);
        for (int32_t node = 0; node < nodes->get_childCount(); ++node)
            nodes->GetChild(node)->get_gameObject()->SetActive(false);
    }
    BuildMap();
    // Comes after BuildMap because the destination label shows the leg's pick, which BuildMap has
    // just restored or rolled.
    SelectLegAt(selectedIndex);
}

void PlayScreen::RedrawRouteMap()
{
    // The drawing coroutines run on this screen, not on the paths, so they have to be stopped
    // before their paths are destroyed.
    StopAllCoroutines();
    api::Transform* content = Required(mapContent)->get_transform();
    // Walks backwards so that a child leaving the list does not shift those still to be visited:
    // taking out child 5 leaves 0 to 4 in place. The node groups carry no RoutePath and are kept.
    for (int32_t child = content->get_childCount() - 1; child >= 0; --child)
        if (auto* path = content->GetChild(child)->get_gameObject()->GetComponent<RoutePath>())
            path->DestroySelf();
    DrawRouteMap();
}

RoutePath* PlayScreen::NewPath()
{
    auto* clone = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(pathPrefab)));
    api::Transform* transform = Required(clone)->get_transform();
    transform->set_parent(Required(mapContent)->get_transform());
    // A local position is relative to the parent, so it is zeroed after the parent is set. Paths
    // then share the origin of the map content.
    transform->set_localPosition({0.0f, 0.0f, 0.0f});
    return Required(clone->GetComponent<RoutePath>());
}

// Returns at once while the path goes on drawing over later frames; Update watches the path's
// drawing flag to learn when it is done.
void PlayScreen::StartDrawing(RoutePath* path, api::GameObject* from, api::GameObject* to)
{
    StartCoroutine_Auto(api::EnumeratorOf(path->Draw(from, to)));
}

void PlayScreen::BuildMap()
{
    legFlags = script_runtime::New<ScriptingList<NamedFlag*>>();
    legCategories = script_runtime::New<ScriptingList<CategoryEntry*>>();
    std::vector<api::Vector3> points;
    api::Vector3 sum{0.0f, 0.0f, 0.0f};
    // Collects the positions that decide the centre of the view: the current marker and the
    // markers of its legs' targets.
    auto addPoint = [&points, &sum](api::GameObject* marker)
    {
        const api::Vector3 position = marker->get_transform()->get_localPosition();
        points.push_back(position);
        sum = {sum.x + position.x, sum.y + position.y, sum.z + position.z};
    };

    RouteEntry* current = Required(Store::GetCurrentEntry());
    // The current entry must have a marker, while a leg's target may lack one. This marker is the
    // starting point of every first-ring path.
    api::GameObject* currentMarker = Required(current->marker);
    ShowDisabled(currentMarker);
    addPoint(currentMarker);

    ScriptingString* stored = nullptr;
    Store::SyncString(SlotTextKey(RouteScreenTexts::kLegPicksKeyPrefix), stored, false);
    // An empty text means that this stay has no picks yet; Travel leaves the text empty on
    // departure.
    const bool restored = stored != nullptr && stored->length > 0;
    if (restored)
        ParseLegPicks(stored, legCategories, legFlags);

    for (int32_t i = 0; i < LegCount(current); ++i)
    {
        RoutePath* path = NewPath();
        // A path is listed for each leg, even one whose target has no marker to draw to, because
        // SelectDestination takes the path at index i to be that of leg i.
        paths->Add(path);
        if (firstPathPending)
        {
            // Only the first leg's path gets this look. It fits the selection of leg 0, to which
            // Travel resets the screen before a redraw.
            path->look = 2;
            firstPathPending = false;
        }
        else
            path->highlighted = false;
        RouteEntry* target = Controller()->FindEntry(LegAt(current, i)->targetId);
        if (api::GameObject* targetMarker = MarkerOf(target); api::Object::op_Implicit(targetMarker))
        {
            StartDrawing(path, currentMarker, targetMarker);
            addPoint(targetMarker);
            targetMarker->SetActive(true);
        }
        if (!restored)
        {
            // Rolled per leg whether or not its target has a marker, so the pick lists stay as
            // long as the list of legs.
            LogLine(RouteScreenTexts::kRollPicksLog);
            RollLegPicks();
        }
    }

    // The current marker was added without a condition, so the count is at least 1 and the
    // division is sound even for an entry without legs.
    const float count = static_cast<float>(points.size());
    const api::Vector3 centre{sum.x / count, sum.y / count, sum.z / count};
    api::Transform* content = Required(mapContent)->get_transform();
    // Moves the content against the centre and keeps its depth. Markers at (0, 0) and (20, 40)
    // have the centre (10, 20), which puts the content at x = -30 and y = 80 - 60 = 20.
    content->set_position({-3.0f * centre.x, 80.0f - 3.0f * centre.y, content->get_position().z});

    // Drawn after the centring, so passed stops do not pull the view. It also comes after the
    // targets are shown: a leg leading back to a passed stop ends up with a visible marker that
    // takes no input.
    DrawHistory(current);

    LogLine(std::string(RouteScreenTexts::kMapPicksLogBefore) + (restored ? "False" : "True") +
            std::string(RouteScreenTexts::kMapPicksLogAfter) + Utf8(stored));
    // Fresh picks are saved at once, so opening the screen again during the same stay restores
    // them instead of rolling others.
    if (!restored)
        SaveChoices();
}

// Joins each passed stop to the one before it and the last to the current entry: a history of 3,
// 5, 8 with the party at 9 gives the paths 3 to 5, 5 to 8 and 8 to 9. These paths are not put into
// the paths list, so Update does not wait for them and they do not disturb its leg indices.
void PlayScreen::DrawHistory(RouteEntry* current)
{
    ScriptingList<int32_t>* passed = Store::EntryHistory;
    const int32_t passedCount = passed != nullptr ? passed->GetCount() : 0;
    for (int32_t u = 0; u < passedCount; ++u)
    {
        api::GameObject* marker = MarkerOf(Controller()->GetEntryById((*passed)[u]));
        ShowDisabled(marker);
        // The first stop has no earlier one to be joined to; only its marker is shown.
        if (u == 0)
            continue;
        api::GameObject* earlier = MarkerOf(Controller()->GetEntryById((*passed)[u - 1]));
        // A gap in the markers drops only the paths that touch it; the rest of the way is still
        // drawn.
        if (!api::Object::op_Implicit(marker) || !api::Object::op_Implicit(earlier))
            continue;
        RoutePath* path = NewPath();
        StartDrawing(path, earlier, marker);
        path->history = true;
    }
    if (passedCount == 0)
        return;
    api::GameObject* last = MarkerOf(Controller()->GetEntryById((*passed)[passedCount - 1]));
    if (!api::Object::op_Implicit(last))
        return;
    RoutePath* path = NewPath();
    StartDrawing(path, last, current->marker);
    path->history = true;
}

void PlayScreen::Update()
{
    if (Store::RunMode)
    {
        KeepOffersToTheStay();
        return;
    }
    // The flag makes this check end for good once the ring is drawn, until DrawRouteMap clears it.
    if (paths == nullptr || outerPathsDrawn)
        return;
    // Assumes the drawing is done and takes that back for any path still at work. An entry without
    // legs passes at once, and its ring is then empty. The flag is already set when the ring's own
    // paths join the list, so they start no second ring.
    outerPathsDrawn = true;
    for (int32_t i = 0; i < paths->GetCount(); ++i)
        if ((*paths)[i]->drawing)
            outerPathsDrawn = false;
    if (outerPathsDrawn)
        DrawOuterRing();
}

// Ring paths go behind the first ring in the list, which keeps the leg indices valid: three legs
// whose targets have two legs each fill 0 to 2 with the first ring and 3 to 8 with the outer one.
void PlayScreen::DrawOuterRing()
{
    RouteEntry* current = Required(Store::GetCurrentEntry());
    for (int32_t i = 0; i < LegCount(current); ++i)
    {
        RouteEntry* near = Controller()->FindEntry(LegAt(current, i)->targetId);
        // An unknown target has a leg count of zero, so near is never null inside this loop.
        for (int32_t j = 0; j < LegCount(near); ++j)
        {
            api::GameObject* far = MarkerOf(Controller()->FindEntry(LegAt(near, j)->targetId));
            RoutePath* path = NewPath();
            // The path is made and listed even when one of its ends has no marker; only the
            // drawing is left out.
            paths->Add(path);
            if (api::Object::op_Implicit(near->marker) && api::Object::op_Implicit(far))
                StartDrawing(path, near->marker, far);
            path->highlighted = false;
            path->look = 1;
        }
    }
}

void PlayScreen::SelectDestination(int32_t id)
{
    RouteEntry* current = Required(Store::GetCurrentEntry());
    for (int32_t i = 0; i < LegCount(current); ++i)
    {
        // Guards against a tap before the map exists or a list shorter than the legs; the
        // selection then still changes, without a highlight.
        RoutePath* path = paths != nullptr && i < paths->GetCount() ? (*paths)[i] : nullptr;
        const bool chosen = LegAt(current, i)->targetId == id;
        // If two legs lead to the same id, both are highlighted and the later index is kept, so
        // the later leg's picks apply.
        if (chosen)
            selectedIndex = i;
        if (path == nullptr)
            continue;
        if (chosen)
            path->Highlight();
        else
            path->Unhighlight();
    }
    // The entry is looked up again from the index, so that index and entry describe the same leg.
    RouteLeg* leg = LegAt(current, selectedIndex);
    selectedEntry = leg != nullptr ? Controller()->FindEntry(leg->targetId) : nullptr;
    ShowDestination();
}

// Unlike SelectDestination it leaves the path highlights alone. An index without a leg clears
// selectedEntry, after which the labels keep their text and Travel refuses to depart.
void PlayScreen::SelectLegAt(int32_t index)
{
    selectedIndex = index;
    RouteLeg* leg = LegAt(Store::GetCurrentEntry(), index);
    selectedEntry = leg != nullptr ? Controller()->FindEntry(leg->targetId) : nullptr;
    ShowDestination();
}

// Builds the line as distance, unit, the leg's pick and at most one note. The final destination,
// recognised by its name, shows the distance alone.
void PlayScreen::ShowDestination()
{
    if (selectedEntry == nullptr)
        return;
    RouteEntry* current = Required(Store::GetCurrentEntry());
    Required(destinationNameLabel)->set_Text(selectedEntry->name);
    std::string info = std::to_string(current->GetLegDistance(selectedEntry->id)) +
                       std::string(RouteScreenTexts::kDistanceUnit);
    if (Utf8(selectedEntry->name) != RouteScreenTexts::kFinalDestinationName)
    {
        // Chooses only which of the leg's two picks is shown; Travel passes both of them to
        // Restock.
        if (selectedEntry->showsCategory)
        {
            CategoryEntry* pick = LegCategory(selectedIndex);
            info += std::string(RouteScreenTexts::kCategoryLead) +
                    (pick != nullptr ? Utf8(pick->text) : std::string());
        }
        else
        {
            NamedFlag* pick = LegFlag(selectedIndex);
            info += std::string(RouteScreenTexts::kFlagLead) +
                    (pick != nullptr ? Utf8(pick->name) : std::string());
        }
        // The destination's mark goes before that of the current entry: with both marked only the
        // highlight note appears, and the origin note needs an unmarked destination.
        if (selectedEntry->marked)
            info += GreenNote(RouteScreenTexts::kHighlightNote);
        else if (current->marked)
            info += GreenNote(RouteScreenTexts::kOriginNote);
    }
    Required(destinationInfoLabel)->set_Text(NewString(info));
}

void PlayScreen::Travel()
{
    // The map and its depart stay in view on the road: a departure is from the entry the party stands at.
    if (!Controller()->HasArrived())
    {
        LogLine(RouteScreenTexts::kDepartOnTheRoadLog);
        return;
    }
    // An endless run has no map, so no entry of it is chosen (whatever the screen's selection holds): its way
    // on is an offer's Accept. Nothing of the run changes without a destination, so a press here leaves the
    // stay as it was.
    if (Store::RunMode || selectedEntry == nullptr)
    {
        LogLine(RouteScreenTexts::kDepartWithoutDestinationLog);
        return;
    }
    Store::set_StoreIntE(0);
    // The stop being left is recorded before EntryIndex is overwritten with the destination's id.
    RunController::PathList()->Add(Store::EntryIndex);
    RouteEntry* destination = selectedEntry;
    Store::EntryIndex = destination->id;
    LogLine(std::string(RouteScreenTexts::kLeavingLog) + Utf8(destination->name));
    // Reads the picks by selectedIndex, so it must come before the reset to 0 below; otherwise a
    // departure along leg 2 would take the picks of leg 0.
    RecordFactory::Restock(LegCategory(selectedIndex), LegFlag(selectedIndex));
    RecordFactory::NewRecords();
    RecordFactory::FormatText(false);
    selectedIndex = 0;
    ShowLeaving();

    // Phase 4 keeps the run scene, and phase 3 goes with the loading of the departure scene. Only
    // phase 4 with the run still going redraws the map at the end.
    int32_t phase = 4;
    bool runEnded = false;
    // Without a saved member name the final destination does not end the run here, and the flags
    // of the left entry are checked as for other destinations.
    if (Utf8(destination->name) == RouteScreenTexts::kFinalDestinationName &&
        !Utf8(Store::SavedMemberName).empty())
    {
        runEnded = true;
        Store::EndRun(ValueRecord::Make(18, 0, 6, 12, 0, NewString(RouteScreenTexts::kArrivalResultText),
                                        60.0f, 0.0f, 1.0f, 0.0f, 60.0f, 1.0f),
                      0);
    }
    else if (RouteEntry* left = Controller()->GetEntryById(Store::LastHistoryEntry()))
    {
        // Tested before endsRunOnLeave, so an entry with both flags loads the departure scene and
        // does not end the run.
        if (left->opensSceneOnLeave)
        {
            LoadDepartureScene();
            phase = 3;
        }
        else if (left->endsRunOnLeave)
        {
            runEnded = true;
            Store::EndRun(ValueRecord::Make(12, 0, 0, 20, 0, NewString(RouteScreenTexts::kLeaveResultText),
                                            0.0f, 0.0f, 0.0f, 5.0f, 25.0f, 1.0f),
                          0);
        }
    }
    // Set before Store::Save below, so that the new phase is in place when the state is saved.
    Store::TurnState = phase;

    // Emptying the text marks the picks as used. It has to happen before the redraw, whose
    // BuildMap would otherwise restore them for the legs of the new entry.
    ScriptingString* spent = NewString("");
    Store::SyncString(SlotTextKey(RouteScreenTexts::kLegPicksKeyPrefix), spent, true);
    Store::Save(true, true);
    Controller()->PlayRouteMusic();
    RefreshStrips();
    // The run scene stays: the map is drawn again around the entry now ahead, as the next start would.
    if (phase == 4 && !runEnded)
        RedrawRouteMap();
}

void PlayScreen::LoadDepartureScene()
{
    // The party stands at the stop it leaves, as the run controller's resume of a departure has it: the hub
    // the departure scene leads to shows that stop. The flag is not saved, so a run continued on a stop's
    // route screen has it clear until here.
    SceneController::ArrivalFlag = true;
    SceneController::LoadLevelSimple(NewString(RunTexts::kDepartureScene));
}

void PlayScreen::ShowLeaving()
{
    Required(firstSwitcher)->ShowPanel(firstLeavePanel);
    Required(secondSwitcher)->ShowPanel(secondLeavePanel);
}

void PlayScreen::RefreshStrips()
{
    // A strip may be absent from the scene, unlike the switchers and panels above it in the flow,
    // so each is tested.
    for (TerrainTileStrip* strip : {stripA, stripB})
        if (api::Object::op_Implicit(strip))
            strip->UpdateLook();
}

void PlayScreen::AutoAdvance()
{
    if (Store::RunMode)
    {
        // Fills the offer arrays and the name labels first, because AcceptOffer takes the
        // destination's name from the label.
        BuildOffers();
        AcceptFirstOffer();
        return;
    }
    legFlags = script_runtime::New<ScriptingList<NamedFlag*>>();
    legCategories = script_runtime::New<ScriptingList<CategoryEntry*>>();
    RouteEntry* current = Required(Store::GetCurrentEntry());
    for (int32_t i = 0; i < LegCount(current); ++i)
    {
        // Rolled for each leg, not only the chosen one, so that selectedIndex finds its own picks
        // in the new lists. Picks saved earlier for the stay are not read here.
        RollLegPicks();
        const int32_t target = LegAt(current, i)->targetId;
        // Later matches replace earlier ones: targets 12, 25 and 18 select leg 0 and then leg 2,
        // so the party leaves for 18. If all targets lie above 20, the selection stays as it was.
        if (target <= kAutoRouteLastId)
        {
            selectedIndex = i;
            selectedEntry = Controller()->FindEntry(target);
        }
    }
    Travel();
}

void PlayScreen::ShowSidePanel()
{
    Required(firstSwitcher)->ShowPanel(sidePanel);
    // Written after ShowPanel, so this screen stands as the previous panel whatever the switch
    // itself recorded.
    firstSwitcher->previousPanel = get_gameObject();
}

void PlayScreen::SaveChoices()
{
    std::string picks;
    const std::string separator(RouteScreenTexts::kListSeparator);
    const int32_t legs = legCategories != nullptr ? legCategories->GetCount() : 0;
    for (int32_t i = 0; i < legs; ++i)
    {
        CategoryEntry* category = LegCategory(i);
        NamedFlag* flag = LegFlag(i);
        // Each leg writes two fields, each followed by the separator. A missing pick writes an
        // empty field, so the fields after it keep their places: picks A and x, then B and none,
        // give A, x, B and an empty field.
        picks += (category != nullptr ? Utf8(category->text) : std::string()) + separator +
                 (flag != nullptr ? Utf8(flag->name) : std::string()) + separator;
    }
    ScriptingString* picksText = NewString(picks);
    Store::SyncString(SlotTextKey(RouteScreenTexts::kLegPicksKeyPrefix), picksText, true);
    LogLine(std::string(RouteScreenTexts::kSavedLegPicksLog) + picks);
    if (Store::RunMode)
    {
        // Copied into plain values for the formatter; a missing array counts as false, 0 or an
        // empty name.
        OfferFields offers;
        for (uint64_t i = 0; i < 2; ++i)
        {
            offers.usesCategory[i] = offerUsesCategory != nullptr && (*offerUsesCategory)[i];
            offers.distance[i] = offerDistance != nullptr ? (*offerDistance)[i] : 0;
            offers.shortened[i] = offerShortened != nullptr && (*offerShortened)[i];
            offers.name[i] = offerName != nullptr ? Utf8((*offerName)[i]) : std::string();
        }
        const std::string text = FormatOfferFields(offers, RouteScreenTexts::kFieldSeparator);
        ScriptingString* offersText = NewString(text);
        Store::SyncString(SlotTextKey(RouteScreenTexts::kOffersKeyPrefix), offersText, true);
        LogLine(std::string(RouteScreenTexts::kSavedOffersLog) + text);
    }
    // Comes last so that the picks and, in run mode, the offers are both written before the save
    // is handed over.
    PersistenceStore::SyncRemote(true);
}

// Reads back what SaveChoices writes, so categories are looked up by their text and flags by their
// name. Both lists passed in are replaced, not added to.
void PlayScreen::ParseLegPicks(ScriptingString* text, ScriptingList<CategoryEntry*>*& categories,
                               ScriptingList<NamedFlag*>*& flags)
{
    categories = script_runtime::New<ScriptingList<CategoryEntry*>>();
    flags = script_runtime::New<ScriptingList<NamedFlag*>>();
    const std::string source = Utf8(text);
    LogLine(std::string(RouteScreenTexts::kReadLegPicksLog) + source);
    const LegPickNames names = ReadLegPickNames(source, RouteScreenTexts::kListSeparator);
    for (const std::string& key : names.categoryKeys)
        categories->Add(Store::FindCategoryEntry(NewString(key)));
    NamedFlagList* flagList = NamedFlagList::get_Instance();
    // Without a flag list a null is added per name, which keeps the flags in step with the
    // categories.
    for (const std::string& name : names.flagNames)
        flags->Add(flagList != nullptr ? flagList->Find(NewString(name)) : nullptr);
    // Surplus fields are reported one by one, and the picks already read are kept.
    for (int32_t i = 0; i < names.extraFields; ++i)
        LogErrorLine(RouteScreenTexts::kExtraFieldLog);
}

namespace
{
// Registers one handler without parameters per id, each with its number in the name, so the entry
// id is fixed by the handler that is called: OnDestination7 selects entry 7.
template <int32_t... Ids>
void RegisterDestinationHandlers(script_runtime::ClassBuilder<PlayScreen>& builder,
                                 std::integer_sequence<int32_t, Ids...>)
{
    (builder.Method<&PlayScreen::OnDestination<Ids>>(("OnDestination" + std::to_string(Ids)).c_str()), ...);
}
} // namespace

void RegisterPlayScreen(script_runtime::ImageBuilder& image)
{
    auto builder = image.Class<PlayScreen, api::MonoBehaviour>("", "PlayScreen");
    builder.Field<&PlayScreen::secondSwitcher>("secondSwitcher")
        .Field<&PlayScreen::secondLeavePanel>("secondLeavePanel")
        .Field<&PlayScreen::firstSwitcher>("firstSwitcher")
        .Field<&PlayScreen::firstLeavePanel>("firstLeavePanel")
        .Field<&PlayScreen::sidePanel>("sidePanel")
        .Field<&PlayScreen::stripA>("stripA")
        .Field<&PlayScreen::stripB>("stripB")
        .Field<&PlayScreen::mapRoot>("mapRoot")
        .Field<&PlayScreen::offersRoot>("offersRoot")
        .Field<&PlayScreen::mapContent>("mapContent")
        .Field<&PlayScreen::destinationNameLabel>("destinationNameLabel")
        .Field<&PlayScreen::destinationInfoLabel>("destinationInfoLabel")
        .Field<&PlayScreen::offerNameLabel0>("offerNameLabel0")
        .Field<&PlayScreen::offerNameLabel1>("offerNameLabel1")
        .Field<&PlayScreen::offerInfoLabel0>("offerInfoLabel0")
        .Field<&PlayScreen::offerInfoLabel1>("offerInfoLabel1")
        .Field<&PlayScreen::offerUsesCategory>("offerUsesCategory")
        .Field<&PlayScreen::offerDistance>("offerDistance")
        .Field<&PlayScreen::offerShortened>("offerShortened")
        .Field<&PlayScreen::offerName>("offerName")
        .Field<&PlayScreen::selectedIndex>("selectedIndex")
        .Field<&PlayScreen::selectedEntry>("selectedEntry")
        .Field<&PlayScreen::pathPrefab>("pathPrefab")
        .Field<&PlayScreen::paths>("paths")
        .Field<&PlayScreen::firstPathPending>("firstPathPending")
        .Field<&PlayScreen::outerPathsDrawn>("outerPathsDrawn")
        .Field<&PlayScreen::legCategories>("legCategories")
        .Field<&PlayScreen::legFlags>("legFlags")
        .Field<&PlayScreen::shareButton>("shareButton")
        .Constructor<&PlayScreen::Construct>()
        .Method<&PlayScreen::Start>("Start")
        .Method<&PlayScreen::Update>("Update")
        .Method<&PlayScreen::BuildMap>("BuildMap")
        .Method<&PlayScreen::SelectDestination>("SelectDestination")
        .Method<&PlayScreen::SelectLegAt>("SelectLegAt")
        .Method<&PlayScreen::ShowDestination>("ShowDestination")
        .Method<&PlayScreen::Travel>("Travel")
        .Method<&PlayScreen::AutoAdvance>("AutoAdvance")
        .Method<&PlayScreen::ShowSidePanel>("ShowSidePanel")
        .Method<&PlayScreen::SaveChoices>("SaveChoices")
        .Method<&PlayScreen::ParseLegPicks>("ParseLegPicks")
        .Method<&PlayScreen::BuildOffers>("BuildOffers")
        .Method<&PlayScreen::ParseOffers>("ParseOffers")
        .Method<&PlayScreen::AcceptOffer>("AcceptOffer")
        .Method<&PlayScreen::AcceptFirstOffer>("AcceptFirstOffer")
        .Method<&PlayScreen::AcceptSecondOffer>("AcceptSecondOffer")
        .Method<&PlayScreen::ShareOffers>("ShareOffers");
    // The sequence runs from 0 to one below kDestinationHandlers, so 42 handlers cover the ids 0
    // to 41; an entry with a higher id needs a larger constant to be tapped.
    RegisterDestinationHandlers(builder,
                                std::make_integer_sequence<int32_t, PlayScreen::kDestinationHandlers>());
}
} // namespace Morrowcart
