// The run scene's panels and the hub's scenery in the player on the default data folder, reached from the
// title by taps on the real colliders of the kit's controls (768 world units high, centred on the origin).
#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "game/field/FishingGameBase.h"
#include "game/field/FishingMainBoard.h"
#include "game/field/LurkingSpawner.h"
#include "game/field/MemberLossHandler.h"
#include "game/field/WalkerBody.h"
#include "game/flow/ConditionTileRow.h"
#include "game/flow/DestinationMarker.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/HubScenery.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RouteMapPanel.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/TradingTexts.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/AvatarList.h"
#include "game/screens/EquipmentPanel.h"
#include "game/screens/EventPopup.h"
#include "game/screens/SmallPanels.h"
#include "game/screens/StopTexts.h"
#include "game/screens/TitleMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/screens/TravelPanels.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RouteEntry.h"
#include "game/state/SceneNames.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIRadioButton.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/EndlessStop.h"
#include "support/GameScenesFixture.h"
#include "support/KitSceneLookups.h"
#include "support/LabelFaults.h"
#include "support/PondFishing.h"
#include "support/PresentedFrame.h"
#include "support/PropPictureReadBack.h"
#include "support/RunPopups.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "support/SceneGameObjects.h"
#include "support/SheetPictureReadBack.h"
#include "support/TestProcess.h"
#include "support/TitlePathFixture.h"
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/FishingScene.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/HubSceneryObjects.h"
#include "tools/datafolder/RunPanels.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using Morrowcart::Utf8;

constexpr int32_t kPanelRunSlot = 2;
// Where the saved endless run stays: the stop its first offer led to.
constexpr int32_t kEndlessStopDistance = 240;

// Which of the hub scenery's pictures, or past them a plain cell, the frame shows over scenery object i.
int32_t ShownHubScenery(const PresentedFrame& frame, int32_t index)
{
    const Vector3f at = HubSceneryPosition(index);
    return ShownOverRunView(frame,
                            WithPlainCells({std::begin(kHubSceneryPictures), std::end(kHubSceneryPictures)}),
                            at.x, at.y, kHubScenerySide, kHubScenerySide);
}

class RunPanelSceneTest : public FullScreenFrames<TitlePathTest>
{
protected:
    static bool RunUntil(const std::function<bool()>& done, int frames = 80)
    {
        for (int frame = 0; frame < frames && !done(); ++frame)
            RunFrame();
        return done();
    }
    // A run of five well members past its set-up saved in the slot (emptied first), 30 units along the road
    // from the start entry, leaving it.
    static void SaveRun(bool endless)
    {
        // The save file outlives the test process: the slot starts empty.
        Store::DeleteSlotKeys(kPanelRunSlot);
        Store::set_StoreIntD(kPanelRunSlot);
        SeatWellParty();
        Store::StartOption = 1;
        Store::ScriptedRun = false;
        Store::RunMode = endless;
        Store::set_ResumeText(Morrowcart::NewString(""));
        Store::TravelLevel = 0;
        Store::Supply1 = 100.0f;
        Store::Supply2 = 500;
        Store::StoreIntB = 30;
        Store::TurnState = 4;
        // An endless run offers the player its destinations at a stop.
        if (endless)
            StayAtAnEndlessStop(kEndlessStopDistance);
        Store::Save(false, false);
        // A route run's start locates the party on its route again; an endless run has no route to locate
        // it on.
        Store::LoadedSlot = endless ? -1 : kPanelRunSlot;
    }
    // The saved slot tapped on the title; the run controller once the run scene has started it.
    Morrowcart::RunController* ContinueFromTheTitle()
    {
        if (ShownTitle() == nullptr)
            return nullptr;
        Tap(kSlotButtonPositions[kPanelRunSlot]);
        RunUntil([] { return api::Object::op_Implicit(Morrowcart::RunController::get_Instance()); });
        Morrowcart::RunController* run = Morrowcart::RunController::get_Instance();
        return api::Object::op_Implicit(run) ? run : nullptr;
    }
    // The run's popups under its controller closed, as their close buttons close them.
    static void CloseOpenPopups(Morrowcart::RunController* run)
    {
        api::Transform* children = run->get_transform();
        for (int32_t i = 0; i < children->get_childCount(); ++i)
        {
            api::GameObject* child = children->GetChild(i)->get_gameObject();
            if (!child->get_activeSelf())
                continue;
            if (auto* choice = child->GetComponent<Morrowcart::EndingPopup>())
                choice->CloseAndResume();
            else if (auto* message = child->GetComponent<Morrowcart::EventPopup>())
                message->Close();
        }
    }
    // A tap on the "Close" button of each open popup below the parent (every scene's event popups for none);
    // whether there was one.
    bool TapOpenPopupsClose(api::Transform* parent)
    {
        std::vector<api::Vector3> closes;
        if (parent != nullptr)
        {
            for (int32_t i = 0; i < parent->get_childCount(); ++i)
                if (parent->GetChild(i)->get_gameObject()->get_activeSelf() &&
                    parent->GetChild(i)->GetComponent<Morrowcart::EventPopup>() != nullptr)
                    if (api::Transform* close = parent->GetChild(i)->Find(Morrowcart::NewString("Close")))
                        closes.push_back(close->get_position());
        }
        else if (auto* popup = api::Object::FindObjectOfType<Morrowcart::EventPopup>())
        {
            closes.push_back(FirstPopupButtonPlace(popup));
        }
        for (const api::Vector3& at : closes)
            Tap(Vector3f{at.x, at.y, 0.0f});
        return !closes.empty();
    }
    static std::string RunText()
    {
        return Morrowcart::PersistenceStore::GetString(std::string(Morrowcart::StateTexts::kRunTextPrefix) +
                                                       std::to_string(kPanelRunSlot))
            .value_or("");
    }
    static std::string AnimationOf(SpriteUI::StateSpriteBase* sprite)
    {
        return sprite->GetCurAnim() != nullptr ? Utf8(sprite->GetCurAnim()->name) : "<none>";
    }
};

TEST_F(RunPanelSceneTest, AContinuedRunsTravelPacedMedkitPortraitAndEquipmentPanelsAnswerTheirButtons)
{
    SaveRun(false);
    (*Store::Members)[1]->Health = 50;
    (*Store::Members)[2]->Status = Morrowcart::MemberRecord::kDead;
    (*Store::Members)[3]->Status = Morrowcart::MemberRecord::kDown;
    Store::Supply3 = 2;
    Store::Save(false, false);
    // The stop is offered as the travel panel opens.
    Morrowcart::SceneController::StopEntered = true;
    Morrowcart::RunController* run = ContinueFromTheTitle();
    ASSERT_NE(run, nullptr) << console->All();
    RunFrame();

    // The portraits show the companions by their status one frame after the start.
    auto* portraits = SceneBehaviour<Morrowcart::PartyPortraits>("Party Portraits");
    ASSERT_NE(portraits, nullptr);
    EXPECT_EQ(AnimationOf(portraits->leaderSprite), Morrowcart::RunTexts::kRunScene);
    const std::string_view looks[] = {
        Morrowcart::StopTexts::kMemberWalkAnimation, Morrowcart::StopTexts::kMemberDeadAnimation,
        Morrowcart::StopTexts::kMemberLostAnimation, Morrowcart::StopTexts::kMemberWalkAnimation};
    for (uint64_t member = 0; member < 4; ++member)
        EXPECT_EQ(AnimationOf((*portraits->memberSprites)[member]), looks[member]) << member;
    {
        // Each look shows its picture: a traveller walking, the dead member's cross on a grave, the lost
        // member faded under a question mark.
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        std::vector<KitSheetArea> candidates = PropPicturesAndPlainCells();
        candidates.push_back(KitCellArea(KitPictureCorner(KitPicture::Traveller)));
        const KitSheetArea shown[] = {KitCellArea(KitPictureCorner(KitPicture::Traveller)),
                                      KitCellArea(KitPropPictureCorner(PropPicture::MemberDead)),
                                      KitCellArea(KitPropPictureCorner(PropPicture::MemberLost)),
                                      KitCellArea(KitPictureCorner(KitPicture::Traveller))};
        for (uint64_t member = 0; member < 4; ++member)
        {
            SpriteUI::StateSpriteBase* sprite = (*portraits->memberSprites)[member];
            const api::Vector3 at = sprite->get_transform()->get_position();
            const int32_t closest =
                ShownOverRunView(frame, candidates, at.x, at.y, sprite->width, sprite->height);
            ASSERT_GE(closest, 0) << member;
            EXPECT_EQ(candidates[static_cast<size_t>(closest)].x, shown[member].x) << member;
            EXPECT_EQ(candidates[static_cast<size_t>(closest)].row, shown[member].row) << member;
        }
    }

    // Go with the stop offered asks first; going on closes the question and shows the travel view.
    auto* controls = SceneBehaviour<Morrowcart::TravelControls>("Travel Controls");
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->stopButton->get_activeSelf());
    EXPECT_EQ(Utf8(controls->stopLabel->get_Text()), Morrowcart::StopTexts::kStopLabel);
    Tap(kTravelGoPanelButton);
    ASSERT_TRUE(controls->confirmPopup->get_activeSelf());
    Tap(Vector3f{-90.0f, 150.0f, 0.0f});
    EXPECT_FALSE(controls->confirmPopup->get_activeSelf());
    EXPECT_FALSE(Morrowcart::SceneController::ArrivalFlag);
    EXPECT_TRUE(RunUntil([&] { return controls->switcher->currentPanel == controls->returnPanel; }, 20));
    Morrowcart::SceneController::ArrivalFlag = true;
    Tap(Vector3f{kTravelGoPanelButton.x, kTravelGoPanelButton.y - kPanelButtonStep, 0.0f});
    EXPECT_FALSE(Morrowcart::SceneController::ArrivalFlag) << "the stop button stops as going on does";

    // The second pace's radio button stores pace 1 and saves it.
    auto* pace = SceneBehaviour<Morrowcart::PacePanel>("Pace Panel");
    ASSERT_NE(pace, nullptr);
    EXPECT_TRUE((*pace->paceButtons)[0]->get_Value());
    const std::string before = RunText();
    Tap(Vector3f{kPaceFirstButton.x, kPaceFirstButton.y - kPanelButtonStep, 0.0f});
    EXPECT_EQ(Store::TravelLevel, 1);
    EXPECT_TRUE((*pace->paceButtons)[1]->get_Value());
    EXPECT_FALSE((*pace->paceButtons)[0]->get_Value());
    EXPECT_NE(RunText(), before);

    // A medkit heals the hurt companion by 30; the leader at full health has a disabled button.
    auto* medkit = SceneBehaviour<Morrowcart::MedkitPanel>("Medkit Panel");
    ASSERT_NE(medkit, nullptr);
    const auto memberButton = [](int32_t slot) {
        return kMedkitFirstButton - Vector3f{0.0f, kMedkitButtonStep * static_cast<float>(slot), 0.0f};
    };
    EXPECT_FALSE((*medkit->memberButtons)[0]->get_InputEnabled());
    EXPECT_TRUE((*medkit->memberButtons)[1]->get_InputEnabled());
    EXPECT_EQ(Utf8((*medkit->memberButtons)[1]->get_Text()), "Bo");
    Tap(memberButton(1));
    EXPECT_EQ((*Store::Members)[1]->Health, 80);
    EXPECT_EQ(Store::Supply3, 1);
    Tap(memberButton(0));
    EXPECT_EQ(Store::Supply3, 1);
    EXPECT_EQ((*Store::Members)[0]->Health, 100);

    // A set fitting fills the equipment panel's first button, whose tap opens its detail.
    auto* equipment = SceneBehaviour<Morrowcart::EquipmentPanel>("Equipment Panel");
    ASSERT_NE(equipment, nullptr);
    EXPECT_FALSE(equipment->detailPopup->get_activeSelf());
    Morrowcart::NamedFlag* fitting = (*equipment->flagList->entries)[0];
    fitting->isSet = true;
    equipment->RefreshButtons();
    Tap(kEquipmentFirstButton);
    ASSERT_TRUE(equipment->detailPopup->get_activeSelf());
    EXPECT_EQ(Utf8(equipment->detailNameLabel->get_Text()), Utf8(fitting->name));
    // Every vehicle the option screen may choose has its look on the panel's cart (the ninth raised "out of
    // bounds" as the run scene started), with the set fitting's overlay over it.
    for (int32_t vehicle = 0; vehicle < Store::kStoreIntACount; ++vehicle)
    {
        Store::StoreIntA = vehicle;
        equipment->RefreshLook();
    }
    {
        // The overlay is the fitting's golden badge, read back made six times larger for the frame.
        constexpr float kLarger = 6.0f;
        api::Transform* badge = (*equipment->overlays)[0]->get_transform();
        ASSERT_TRUE(badge->get_gameObject()->get_activeInHierarchy());
        badge->set_localScale({kLarger, kLarger, 1.0f});
        const PresentedFrame frame(&RunFrame);
        badge->set_localScale({1.0f, 1.0f, 1.0f});
        ASSERT_TRUE(frame.decoded);
        const api::Vector3 at = badge->get_position();
        EXPECT_EQ(ShownScreenProp(frame, at.x, at.y, (*equipment->overlays)[0]->width * kLarger),
                  ScreenPropIndex(ScreenPropPicture::FittingBadge));
    }

    // The map button draws the mini map: the way to the next entry and the way travelled, the current
    // entry's marker shown as a stop on the map.
    auto* map = SceneBehaviour<Morrowcart::RouteMapPanel>("Route Map Panel");
    ASSERT_NE(map, nullptr);
    Tap(kMiniMapButton);
    const std::string distance = Utf8(map->distanceLabel->get_Text());
    EXPECT_EQ(distance.find("90"), 0u) << distance;
    EXPECT_NE(distance.find("30"), std::string::npos) << distance;
    api::GameObject* marker = Store::GetCurrentEntry()->mapMarker;
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->get_activeInHierarchy());
    // Read back over the marker made six times larger for the frame.
    constexpr float kLarger = 6.0f;
    marker->get_transform()->set_localScale({kLarger, kLarger, 1.0f});
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    const api::Vector3 at = marker->get_transform()->get_position();
    EXPECT_EQ(ShownProp(frame, at.x, at.y, kMiniMapMarkerSide * kLarger), PropIndex(PropPicture::MapStop))
        << at.x << " " << at.y;
}

TEST_F(RunPanelSceneTest, TheDestinationMarkerMovesTowardTheNextEntryWhileTheRunTravels)
{
    SaveRun(false);
    Morrowcart::RunController* run = ContinueFromTheTitle();
    ASSERT_NE(run, nullptr) << console->All();
    RunFrame();
    auto* marker = SceneBehaviour<Morrowcart::DestinationMarker>("Destination Marker");
    ASSERT_NE(marker, nullptr);
    // The condition row along the view's bottom shows the look of no condition across it: nothing over the
    // view's background.
    auto* row = SceneBehaviour<Morrowcart::ConditionTileRow>("Condition Row");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Tiles, nullptr);
    EXPECT_GE(row->Tiles->GetCount(), 2);
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const Rgb background{static_cast<int32_t>(kDefaultBackgroundColor.r * 255.0f + 0.5f),
                             static_cast<int32_t>(kDefaultBackgroundColor.g * 255.0f + 0.5f),
                             static_cast<int32_t>(kDefaultBackgroundColor.b * 255.0f + 0.5f)};
        EXPECT_TRUE(Near(PixelOverRunView(frame, 0.0f, kConditionRowY), background));
    }
    // Placed 30 units past the start entry, nearer to it than to the next one: -(-30 x 150 x 3) / 30.
    const float placedX = marker->get_transform()->get_localPosition().x;
    EXPECT_FLOAT_EQ(placedX, 450.0f);
    {
        // The marker is the destination's pennant over its cairn, over the horizon strip on its track.
        EXPECT_FLOAT_EQ(marker->get_transform()->get_position().y, kMarkerTrackOrigin.y);
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const api::Vector3 at = marker->get_transform()->get_position();
        auto* sprite = marker->GetComponent<SpriteUI::StateSpriteBase>();
        EXPECT_EQ(ShownScreenProp(frame, at.x, at.y, sprite->width),
                  ScreenPropIndex(ScreenPropPicture::DestinationFlag))
            << at.x << " " << at.y;
    }

    SeedGlobalRandomState(1);
    Tap(kTravelGoButton);
    ASSERT_TRUE(run->moving);
    bool movedOnTheRoad = false;
    for (int frame = 0; frame < 300 && !movedOnTheRoad; ++frame)
    {
        Morrowcart::SceneController::GameTime += 1.0f;
        const float before = marker->get_transform()->get_localPosition().x;
        const bool onTheRoad = run->state == 2;
        RunFrame();
        movedOnTheRoad =
            onTheRoad && run->state == 2 && marker->get_transform()->get_localPosition().x > before;
        CloseOpenPopups(run);
    }
    EXPECT_TRUE(movedOnTheRoad);
    EXPECT_GT(marker->get_transform()->get_localPosition().x, placedX);
}

TEST_F(RunPanelSceneTest, AContinuedEndlessRunOffersTwoDestinationsAndTheSecondTappedIsTheOneItTravelsTo)
{
    SaveRun(true);
    Morrowcart::RunController* run = ContinueFromTheTitle();
    ASSERT_NE(run, nullptr) << console->All();
    ASSERT_TRUE(ContinueIntoTheStop()) << console->All();
    auto* screen = SceneBehaviour<Morrowcart::PlayScreen>("Route Screen");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->offersRoot->get_activeInHierarchy());
    SpriteUI::SpriteText* names[] = {screen->offerNameLabel0, screen->offerNameLabel1};
    SpriteUI::SpriteText* infos[] = {screen->offerInfoLabel0, screen->offerInfoLabel1};
    for (size_t offer = 0; offer < 2; ++offer)
    {
        EXPECT_NE(infos[offer]->font, nullptr) << offer;
        EXPECT_FALSE(Utf8(names[offer]->get_Text()).empty()) << offer;
        const std::string distance = std::to_string((*screen->offerDistance)[offer]);
        EXPECT_NE(Utf8(infos[offer]->get_Text()).find(distance), std::string::npos)
            << Utf8(infos[offer]->get_Text());
    }

    const std::string second = Utf8(names[1]->get_Text());
    const int32_t distance = (*screen->offerDistance)[1];
    SeedGlobalRandomState(1);
    Tap(kOfferCorners[1] + kOfferAcceptOffset);
    EXPECT_EQ(Utf8(static_cast<ScriptingString*>(Store::ScheduledObject)), second);
    EXPECT_EQ(Store::ScheduledAt, kEndlessStopDistance + distance);

    RunFrames(2);
    Tap(kTravelGoButton);
    EXPECT_TRUE(run->moving);
    for (int frame = 0; frame < 300 && Store::StoreIntB == kEndlessStopDistance; ++frame)
    {
        Morrowcart::SceneController::GameTime += 1.0f;
        RunFrame();
        CloseOpenPopups(run);
    }
    EXPECT_GT(Store::StoreIntB, kEndlessStopDistance);
}

TEST_F(RunPanelSceneTest, AContinuedEndlessRunKeepsTheLegsItHasPassed)
{
    SaveRun(true);
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(0);
    Store::EntryHistory->Add(1);
    Store::Save(false, false);
    // The slot's save is all the continue has.
    Store::EntryHistory = nullptr;
    Morrowcart::RunController* run = ContinueFromTheTitle();
    ASSERT_NE(run, nullptr) << console->All();
    RunFrame();
    ASSERT_NE(Store::EntryHistory, nullptr);
    ASSERT_EQ(Store::EntryHistory->GetCount(), 2);
    EXPECT_EQ((*Store::EntryHistory)[1], 1);
}

// An endless run past its first leg, continued from its slot by a tap: the offer taken rolls its departure
// (the seeded draws give the kind-12 area), and the field starts by play with its set and pieces awake. The
// field, played on untouched, ends on its result panel, and the panel's continue returns to the run scene,
// whose controller goes on with the run.
TEST_F(RunPanelSceneTest,
       AContinuedEndlessRunsLegThatRollsTheKind12AreaPlaysItsFieldAndItsContinueReturnsToTheRun)
{
    SaveRun(true);
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(0);
    Store::Save(false, false);
    Morrowcart::RunController* run = ContinueFromTheTitle();
    ASSERT_NE(run, nullptr) << console->All();
    ASSERT_TRUE(ContinueIntoTheStop()) << console->All();
    // From this seed the leg's departure roll is 1 (of 0 to 5), the kind-12 area.
    SeedGlobalRandomState(14);
    Tap(kOfferCorners[0] + kOfferAcceptOffset);
    Morrowcart::FieldController* field = nullptr;
    RunUntil(
        [&]
        {
            field = Morrowcart::FieldController::get_Instance();
            return api::Object::op_Implicit(field) && field->areaKind == 12 && field->startTime != 0.0f;
        },
        200);
    ASSERT_TRUE(api::Object::op_Implicit(field))
        << "no field after the departure roll, in " << LoadedLevel() << console->All();
    ASSERT_EQ(field->areaKind, 12) << LoadedLevel();
    ASSERT_NE(field->kind12Set, nullptr);
    for (api::MonoBehaviour* piece : std::initializer_list<api::MonoBehaviour*>{
             field->kind12Set, field->GetComponentInChildren<Morrowcart::WalkerBody>(),
             field->GetComponentInChildren<Morrowcart::LurkingSpawner>(),
             field->GetComponentInChildren<Morrowcart::MemberLossHandler>()})
    {
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->get_isActiveAndEnabled()) << Utf8(piece->get_gameObject()->get_name());
    }

    ASSERT_TRUE(RunUntil([&] { return !field->get_gameObject()->get_activeSelf(); }, 2000)) << console->All();
    ASSERT_NE(field->hud, nullptr);
    EXPECT_TRUE(field->hud->get_gameObject()->get_activeSelf());
    Tap(kFieldContinueButton);
    ASSERT_TRUE(RunUntilLoaded(Morrowcart::RunTexts::kRunScene)) << LoadedLevel() << console->All();
    RunFrames(2);
    EXPECT_TRUE(api::Object::op_Implicit(Morrowcart::RunController::get_Instance()));
    EXPECT_TRUE(Store::RunMode);
}

// An endless run that took an offer at a stop, continued from its slot by the player started again on the
// same home (a child process): the saved destination and schedule read back, and the run travels on towards
// it.
TEST_F(RunPanelSceneTest, AnEndlessRunThatTookAnOfferIsContinuedAndTravelsAfterThePlayerStartsAgain)
{
    ASSERT_NE(ShownTitle(), nullptr);
    Store::NewRun(false);
    SaveRun(true);
    Morrowcart::RunController* run = ContinueFromTheTitle();
    ASSERT_NE(run, nullptr) << console->All();
    ASSERT_TRUE(ContinueIntoTheStop()) << console->All();
    auto* screen = SceneBehaviour<Morrowcart::PlayScreen>("Route Screen");
    ASSERT_NE(screen, nullptr);
    const std::string first = Utf8(screen->offerNameLabel0->get_Text());
    Tap(kOfferCorners[0] + kOfferAcceptOffset);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(Utf8(static_cast<ScriptingString*>(Store::ScheduledObject)), first);
    ASSERT_EQ(Store::ScheduledAt, kEndlessStopDistance + (*screen->offerDistance)[0]);
    ASSERT_EQ(Store::TurnState, 4);

    ShutDown();
    EXPECT_EQ(player_test_process::RunTestOnThisHome(
                  "RunPanelSceneTest.DISABLED_TheRestartedPlayerContinuesTheEndlessRunAndTravels"),
              0);
}

// Run only by the test above, in a player started again on its home.
TEST_F(RunPanelSceneTest, DISABLED_TheRestartedPlayerContinuesTheEndlessRunAndTravels)
{
    Morrowcart::RunController* run = ContinueFromTheTitle();
    ASSERT_NE(run, nullptr) << console->All();
    EXPECT_TRUE(Store::RunMode);
    EXPECT_FALSE(Utf8(static_cast<ScriptingString*>(Store::ScheduledObject)).empty());
    EXPECT_GT(Store::ScheduledAt, kEndlessStopDistance);
    const int32_t continuedAt = Store::StoreIntB;
    RunFrame();
    // On the road between two stops the route screen offers nothing to take.
    auto* screen = SceneBehaviour<Morrowcart::PlayScreen>("Route Screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->offersRoot->get_activeInHierarchy());
    RunFrames(2);
    Tap(kTravelGoButton);
    for (int frame = 0; frame < 300 && Store::StoreIntB == continuedAt; ++frame)
    {
        Morrowcart::SceneController::GameTime += 1.0f;
        RunFrame();
        CloseOpenPopups(run);
    }
    EXPECT_GT(Store::StoreIntB, continuedAt) << console->All();
}

TEST_F(RunPanelSceneTest, TheHubReachedFromARunShowsItsSceneryAndRollsItAgainOnceTheRouteAdvanced)
{
    SeatWellParty();
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene), true);
    ASSERT_TRUE(RunUntil([] { return LoadedLevel() == Morrowcart::SceneTexts::kHubScene; }, 40))
        << console->All();
    auto* scenery = SceneBehaviour<Morrowcart::HubScenery>("Hub Scenery Keeper");
    ASSERT_NE(scenery, nullptr);
    // The run goes out from the hub, which hides itself under the run's scene.
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::RunTexts::kRunScene), true);
    ASSERT_TRUE(RunUntil([] { return api::Object::op_Implicit(Morrowcart::RunController::get_Instance()); }))
        << console->All();
    api::GameObject* hubRoot = Morrowcart::SceneController::HubRoot;
    ASSERT_NE(hubRoot, nullptr);
    EXPECT_FALSE(hubRoot->get_activeSelf());

    // Back at the hub on arriving at a stop: the scenery is rolled for the route's path and shown.
    Morrowcart::SceneController::ArrivalFlag = true;
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(0);
    SeedGlobalRandomState(5);
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene), true);
    ASSERT_TRUE(RunUntil([&] { return hubRoot->get_activeSelf(); }, 40));
    // Each later arrival shows the hub again over the run.
    bool arrived = false;
    const auto arrive = [&]
    {
        if (arrived)
        {
            hubRoot->SetActive(false);
            hubRoot->SetActive(true);
        }
        arrived = true;
        EXPECT_TRUE(RunUntil([&] { return !scenery->refreshPending; }, 4));
        std::vector<bool> shown;
        for (uint64_t index = 0; index < kHubSceneryCount; ++index)
            shown.push_back((*scenery->sceneryObjects)[index]->get_activeInHierarchy());
        return shown;
    };
    const std::vector<bool> first = arrive();
    // Objects 3 to 5 stand at every stop, each showing its own picture over the hub's view.
    for (const int32_t index : {3, 4, 5})
        ASSERT_TRUE(first[static_cast<size_t>(index)]) << index;
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    for (const int32_t index : {3, 4, 5})
        EXPECT_EQ(ShownHubScenery(frame, index), index % kHubSceneryPictureCount) << index;

    // Shown again on the same path: the same choice; after the route advanced, another.
    EXPECT_EQ(arrive(), first);
    Store::EntryHistory->Add(1);
    EXPECT_NE(arrive(), first);
}

// The achievements panel opened from the title's menu panel: its detail button shows the first entry in one
// copy of the detail, its close removes it, and a second show makes one again.
TEST_F(RunPanelSceneTest, TheAchievementDetailOpensFromItsButtonClosesAndOpensAgainAsOneDetail)
{
    Morrowcart::TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr) << console->All();
    Tap(kTitleButtonHomes[1]);
    ASSERT_TRUE(RunUntil([&] { return title->menuPanelB->get_activeInHierarchy(); }, 40));
    Tap(kMenuAchievementsButton);
    api::GameObject* panel = Morrowcart::SceneController::Instance->menuPanel4;
    ASSERT_TRUE(panel->get_activeSelf());
    RunFrames(2);
    auto* detail = panel->GetComponentInChildren<Morrowcart::AchievementDetail>();
    ASSERT_NE(detail, nullptr);
    // The copies of the detail prefab that run, each of which must stand below the popup.
    const auto shownDetails = [&]
    {
        auto* views = static_cast<ScriptingArrayOf<Morrowcart::AchievementDetailView*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::AchievementDetailView>()));
        std::vector<Morrowcart::AchievementDetailView*> shown;
        for (uint64_t i = 0; i < views->length; ++i)
            if ((*views)[i]->get_gameObject()->get_activeInHierarchy())
                shown.push_back((*views)[i]);
        return shown;
    };
    EXPECT_TRUE(shownDetails().empty());
    EXPECT_FALSE(detail->popupObject->get_activeSelf());

    Tap(kAchievementDetailButton);
    std::vector<Morrowcart::AchievementDetailView*> shown = shownDetails();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(detail->popupObject->get_activeSelf());
    EXPECT_EQ(shown[0]->get_transform()->get_parent(), detail->popupObject->get_transform());
    Morrowcart::AvatarEntry* entry =
        (*Morrowcart::AvatarList::get_Instance()->entries)[static_cast<uint64_t>(kAchievementDetailEntry)];
    EXPECT_EQ(Utf8(shown[0]->titleLabel->get_Text()), Utf8(entry->title));
    // Its buttons have their words, and its labels read as they should.
    EXPECT_EQ(LabelFaultsShownNow(), "");
    {
        // Its icon, in front of the grid's cells, shows the entry's frame: the sheet's icon of the frame's
        // achievement.
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const auto shownAt = [&](float u, float v)
        {
            return PixelOverRunView(frame, kAchievementDetailIcon.x + (u - 0.5f) * kAchievementIconSide,
                                    kAchievementDetailIcon.y + (0.5f - v) * kAchievementIconSide);
        };
        EXPECT_EQ(
            ClosestSheetPicture(SheetCells(kKitAchievementIconCount, &KitAchievementIconCorner), shownAt),
            entry->iconFrame);
    }

    Tap(kAchievementDetailClose);
    EXPECT_FALSE(detail->popupObject->get_activeSelf());
    EXPECT_TRUE(shownDetails().empty());
    Tap(kAchievementDetailButton);
    EXPECT_EQ(shownDetails().size(), 1u);
    EXPECT_TRUE(detail->popupObject->get_activeSelf());
}

// Played from the title: a continued run travels to "Ford", its arrival's continue opens the stop, and the
// wait panel's activity fishes an hour at the pond, whose boards hand on to the hub. The hub has no run
// loaded below it, and its stop still shows the scenery, drawn over its view.
TEST_F(RunPanelSceneTest, TheHubReachedByPlayFromTheTitleThroughARunShowsItsScenery)
{
    SaveRun(false);
    Morrowcart::RunController* run = ContinueFromTheTitle();
    ASSERT_NE(run, nullptr) << console->All();
    RunFrame();
    SeedGlobalRandomState(11);
    Tap(kTravelGoButton);
    ASSERT_TRUE(run->moving);
    for (int frame = 0; frame < 2000 && Store::TurnState != 2; ++frame)
    {
        Morrowcart::SceneController::GameTime += 1.0f;
        RunFrame();
        TapOpenPopupsClose(run->get_transform());
    }
    ASSERT_EQ(Store::TurnState, 2) << console->All();
    Morrowcart::ArrivalPresenter* presenter = run->arrivalPresenter;
    ASSERT_TRUE(RunUntil([&] { return presenter->get_gameObject()->get_activeInHierarchy(); }, 40));
    Tap(kArrivalContinueButton);
    ASSERT_TRUE(RunUntil([&] { return presenter->stopPanel->get_activeInHierarchy(); }, 120));

    Tap(kWaitActionButtons[1]);
    ASSERT_GE(Morrowcart::SceneController::ActivityHours, 1);
    Morrowcart::FishingMainBoard* board = nullptr;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            board = api::Object::FindObjectOfType<Morrowcart::FishingMainBoard>();
            return board != nullptr && board->state == Morrowcart::FishingMainBoard::kReady &&
                   !Morrowcart::SceneController::IsTransitionActive();
        },
        160))
        << LoadedLevel();
    // Each hour: a cast close to the shore (the fish held at the far side) reeled in empty, the result, and
    // the hour's time skip with its popups closed by touches.
    const Vector3f pond{0.0f, -100.0f, 0.0f};
    for (int hour = 0; hour < 4 && LoadedLevel() == Morrowcart::SceneNames::kFishing; ++hour)
    {
        HoldPondFishAtTheFarSide(board);
        Tap(kFishingCastButton);
        Tap(pond);
        ReelInUntilTheResult(
            board, [&] { Tap(pond); }, &RunFrame);
        ASSERT_EQ(board->state, Morrowcart::FishingGameBase::kResults) << hour;
        RunUntil(
            [&] {
                return Morrowcart::SceneController::get_GameTime() > board->lastStateTime + board->inputDelay;
            });
        Tap(pond);
        for (int frame = 0; frame < 400 && api::Object::op_Implicit(board->timeSkipPanel); ++frame)
            if (!TapOpenPopupsClose(nullptr))
                RunFrame();
        RunUntil(
            [&]
            {
                return LoadedLevel() != Morrowcart::SceneNames::kFishing ||
                       board->state == Morrowcart::FishingMainBoard::kReady;
            });
    }
    ASSERT_TRUE(RunUntil([] { return LoadedLevel() == Morrowcart::SceneTexts::kHubScene; }, 160))
        << LoadedLevel() << console->All();
    EXPECT_FALSE(api::Object::op_Implicit(Morrowcart::RunController::get_Instance()));

    auto* scenery = SceneBehaviour<Morrowcart::HubScenery>("Hub Scenery Keeper");
    ASSERT_NE(scenery, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !scenery->refreshPending; }, 10));
    EXPECT_TRUE(scenery->root->get_activeInHierarchy());
    EXPECT_TRUE(scenery->plainObject->get_activeSelf());
    for (const uint64_t index : {3u, 4u, 5u})
        EXPECT_TRUE((*scenery->sceneryObjects)[index]->get_activeInHierarchy()) << index;
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    EXPECT_EQ(ShownHubScenery(frame, 4), 4 % kHubSceneryPictureCount);

    // The hub shows its home, whose "Travel on" goes back to the run.
    auto* switcher = SceneBehaviour<Morrowcart::ScreenSwitcher>("Hub Switcher");
    ASSERT_NE(switcher, nullptr);
    EXPECT_TRUE((*switcher->entries)[0]->panelObject->get_activeInHierarchy());
    Tap(kHubTravelOnButton);
    EXPECT_TRUE(RunUntil([] { return api::Object::op_Implicit(Morrowcart::RunController::get_Instance()); }))
        << console->All();
}

// The data folder as written, its run and hub scenes' behaviours listed by class as the builder made them.
class RunPanelFolderTest : public GameScenesWrittenTest
{
protected:
    bool AddToDataFolder(DataFolderContent& content) override
    {
        if (!AddGameScenes(content))
            return false;
        const auto note = [](const std::string& where, Object* object)
        {
            if (auto* behaviour = dynamic_cast<MonoBehaviour*>(object))
                behaviours[where].insert(std::string(behaviour->GetScriptClassName()));
        };
        for (const DataFolderScene& scene : content.furtherScenes)
            for (const std::string_view level :
                 {Morrowcart::RunTexts::kRunScene, Morrowcart::SceneTexts::kHubScene})
                if (scene.path.ends_with("/" + std::string(level) + ".scene"))
                    for (GameObject* gameObject : scene.gameObjects)
                        for (size_t index = 0; index < gameObject->GetComponentCount(); ++index)
                            note(std::string(level), &gameObject->GetComponentAtIndex(index));
        for (GameObject* gameObject : content.sceneGameObjects)
            for (size_t index = 0; index < gameObject->GetComponentCount(); ++index)
                note(kBootObjects, &gameObject->GetComponentAtIndex(index));
        for (Object* asset : content.sharedAssets)
            note(kPrefabs, asset);
        return true;
    }
    static constexpr const char* kBootObjects = "boot scene";
    static constexpr const char* kPrefabs = "prefabs";

    static inline std::map<std::string, std::set<std::string>> behaviours;
};

TEST_F(RunPanelFolderTest, TheRunAndHubScenesHoldTheirPanelsBehaviours)
{
    const std::set<std::string>& run = behaviours[std::string(Morrowcart::RunTexts::kRunScene)];
    for (const char* name : {"TravelControls", "PacePanel", "MedkitPanel", "PartyPortraits", "EquipmentPanel",
                             "SettingTwoPicker", "MidpointLabel", "DestinationMarker", "RouteMapPanel",
                             "FactoryOfferPanel", "ConditionTileRow", "PartyStatusPanel", "PlayScreen"})
        EXPECT_TRUE(run.contains(name)) << name;
    EXPECT_TRUE(behaviours[std::string(Morrowcart::SceneTexts::kHubScene)].contains("HubScenery"));
    // The goals' remark box and the achievement detail with its prefab's view are the kept menus'; each
    // scene's progress tracker clones the goal banner.
    for (const char* name : {"RemarkBox", "AchievementDetail", "AchievementDetailView"})
        EXPECT_TRUE(behaviours[kBootObjects].contains(name)) << name;
    EXPECT_TRUE(behaviours[kPrefabs].contains("GoalBanner"));
}
} // namespace
