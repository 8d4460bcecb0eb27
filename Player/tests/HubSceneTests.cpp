// The hub's trading panel in the player, over the hub's real camera and the kit controls' colliders (768
// world units high, centred on the origin).
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/CrossingPanels.h"
#include "game/flow/EventPrompt.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/TradeOffer.h"
#include "game/flow/TradingPanel.h"
#include "game/flow/TradingTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/SceneNames.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/EndlessStop.h"
#include "support/FerryCrossing.h"
#include "support/PropPictureReadBack.h"
#include "support/SceneGameObjects.h"
#include "support/SmallScreenFrames.h"
#include "support/TitlePathFixture.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/HubScene.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/RunPanels.h"

#include <iterator>
#include <string>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

class HubSceneTest : public FerryCrossingPlay<TitlePathTest>
{
protected:
    template <typename T> static T* Behaviour(const char* objectName)
    {
        GameObject* gameObject = FindSceneGameObject(objectName);
        if (gameObject == nullptr)
            return nullptr;
        return static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(gameObject))->GetComponent<T>();
    }
    // How many of the texts written so far contain the fragment.
    size_t TextsContaining(std::string_view fragment) const
    {
        size_t count = 0;
        for (const ConsoleCapture::Line& line : console->Texts())
            count += line.text.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }
    // The crossing, once loaded and started, crossed by the ferry to the hub; the hub's home once it shows,
    // else null.
    api::GameObject* FerryToTheHubsHome()
    {
        if (!RunUntilLoaded(Morrowcart::SceneNames::kCrossing) ||
            !RunFramesUntil([] { return api::Object::FindObjectOfType<Morrowcart::CrossingInfoPanel>(); }))
            return nullptr;
        RunFrames(5);
        api::GameObject* home = CrossByTheFerryToTheHub() ? HubPanel(0) : nullptr;
        if (home == nullptr || !RunFramesUntil([&] { return home->get_activeInHierarchy(); }, 10))
            return nullptr;
        RunFrames(5);
        return home;
    }
    static api::GameObject* HubPanel(uint64_t index)
    {
        auto* switcher = Behaviour<Morrowcart::ScreenSwitcher>("Hub Switcher");
        return switcher != nullptr ? (*switcher->entries)[index]->panelObject : nullptr;
    }
};

TEST_F(HubSceneTest, TheRerollButtonWaitsForTheEventPromptAndRollsNewOffersAndLeaveGoesHome)
{
    Store::StoreIntB = 240;
    Store::Supply8 = 7;
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene), true);
    ASSERT_TRUE(RunUntilLoaded(Morrowcart::SceneTexts::kHubScene, 40)) << console->All();
    auto* switcher = Behaviour<Morrowcart::ScreenSwitcher>("Hub Switcher");
    ASSERT_NE(switcher, nullptr);
    api::GameObject* panelObject = (*switcher->entries)[1]->panelObject;
    auto* panel = panelObject->GetComponent<Morrowcart::TradingPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panelObject->get_activeSelf()) << "the hub's panels are written closed";

    // Shown after the cover: its enabling rolls for the travelled distance, and its frames write the
    // counters.
    Morrowcart::SceneController::ShowPanelAfterTransition(switcher, panelObject);
    ASSERT_TRUE(RunFramesUntil([&] { return panelObject->get_activeInHierarchy(); })) << console->All();
    RunFrame();
    EXPECT_EQ(panel->offerKey, 240);
    ScriptingList<Morrowcart::TradeOffer*>* rolled = panel->offers;
    ASSERT_NE(rolled, nullptr);
    EXPECT_NE(Morrowcart::Utf8(panel->countersLabel->get_Text()).find('7'), std::string::npos);
    // The key under the counters names each supply in the counters' order, in at most two lines of its own.
    auto* key = Behaviour<SpriteUI::SpriteText>("Counter Names");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->get_gameObject()->get_activeInHierarchy());
    EXPECT_EQ(Morrowcart::Utf8(key->get_Text()),
              "Water, tools, food, cloth, shot, axles, oxen, powder, money");
    EXPECT_LE(kHubCounterNamesPosition.y, kHubCountersPosition.y - game_scenes::kLabelLineHeight);
    EXPECT_GE(kHubCounterNamesPosition.y, kHubOfferPosition.y + 2.0f * game_scenes::kLabelLineHeight);

    // Every roll from here on gives at least one offer, so that the new top offer shows.
    panel->noOfferChance = 0.0f;
    Tap(kHubRerollButton);
    ASSERT_TRUE(RunFramesUntil([&] { return panel->refreshPending || panel->offers != rolled; }, 4))
        << console->All();
    EXPECT_TRUE(Morrowcart::SceneController::EventPromptOpen);
    EXPECT_NE(api::Object::FindObjectOfType<Morrowcart::EventPrompt>(), nullptr)
        << "the boot scene controller's prompt prefab is cloned";
    EXPECT_EQ(panel->offers, rolled) << "the offers wait for the prompt";

    ASSERT_TRUE(RunFramesUntil([&] { return !panel->refreshPending; }, 6)) << console->All();
    EXPECT_FALSE(Morrowcart::SceneController::EventPromptOpen);
    EXPECT_EQ(api::Object::FindObjectOfType<Morrowcart::EventPrompt>(), nullptr);
    ASSERT_NE(panel->offers, rolled);
    const int32_t count = panel->offers->GetCount();
    ASSERT_GE(count, 1);
    // The label shows the top offer in the characters its font has.
    SpriteUI::SpriteText* label = panel->offerLabel;
    EXPECT_EQ(Morrowcart::Utf8(label->get_Text()),
              Morrowcart::Utf8(label->font->RemoveUnsupportedCharacters((*panel->offers)[count - 1]->Text)));
    EXPECT_TRUE(panel->acceptButton->get_gameObject()->get_activeSelf());

    // Leaving goes back to the switcher's home.
    Tap(kHubLeaveButton);
    EXPECT_TRUE(RunFramesUntil([&] { return !panelObject->get_activeSelf(); }, 4)) << console->All();
    EXPECT_EQ(switcher->currentPanel, (*switcher->entries)[0]->panelObject);
}

// The tests of HubSceneTest that read the presented frame: the default screen, multisampled.
using HubPixelTest = FullScreenFrames<HubSceneTest>;

TEST_F(HubPixelTest, ARunSavedAsItLeftAStopCrossesToTheHubsHomeWhoseButtonsTradeAndTravelOn)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    // Saved as the party left the stop at entry 1 for the crossing, with the ferry's price: the entry ahead,
    // 2, is the current one.
    SeatWellParty();
    Store::StoreIntB = 100;
    Store::EntryIndex = 2;
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(0);
    Store::EntryHistory->Add(1);
    Store::TurnState = 3;
    Store::Supply9 = 100;
    Store::Supply2 = 1000;
    SaveRunInSlotOne("");
    ASSERT_TRUE(ContinueSlotOneRun()) << console->All();

    // The hub knows the stop it stands at and opens on its home.
    api::GameObject* home = FerryToTheHubsHome();
    ASSERT_NE(home, nullptr) << LoadedLevel() << console->All();
    EXPECT_EQ(TextsContaining(Morrowcart::TradingTexts::kNotAtStopError), 0u);

    // "Trade" shows the trading panel, whose leave comes home again.
    api::GameObject* trading = HubPanel(1);
    Tap(kHubTradeButton);
    ASSERT_TRUE(RunFramesUntil([&] { return trading->get_activeInHierarchy(); }, 10)) << console->All();
    {
        // Each trader stands in the pose the panel dealt him: the trader's picture in that pose.
        auto* panel = trading->GetComponent<Morrowcart::TradingPanel>();
        ASSERT_NE(panel, nullptr);
        constexpr ScreenPropPicture kPoses[] = {
            ScreenPropPicture::TraderStanding,    ScreenPropPicture::TraderHandsOnHips,
            ScreenPropPicture::TraderOffering,    ScreenPropPicture::TraderPointing,
            ScreenPropPicture::TraderArmsCrossed, ScreenPropPicture::TraderWaving};
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        for (uint64_t index = 0; index < panel->figures->length; ++index)
        {
            SpriteUI::StateSpriteBase* figure = (*panel->figures)[index];
            uint64_t played = 0;
            while (played < figure->animations->length &&
                   (*figure->animations)[played] != figure->GetCurAnim())
                ++played;
            ASSERT_LT(played, std::size(kPoses)) << index;
            const api::Vector3 at = figure->get_transform()->get_position();
            EXPECT_EQ(ShownScreenProp(frame, at.x, at.y, kHubFigureSide), ScreenPropIndex(kPoses[played]))
                << index << " in pose " << played;
        }
    }
    Tap(kHubLeaveButton);
    ASSERT_TRUE(
        RunFramesUntil([&] { return home->get_activeInHierarchy() && !trading->get_activeSelf(); }, 10));

    // "Travel on" adds the run scene over the hub, whose root hides; the crossing left nothing behind.
    api::GameObject* hubRoot = Morrowcart::SceneController::HubRoot;
    ASSERT_TRUE(api::Object::op_Implicit(hubRoot));
    Tap(kHubTravelOnButton);
    ASSERT_TRUE(
        RunFramesUntil([] { return api::Object::op_Implicit(Morrowcart::RunController::get_Instance()); }))
        << console->All();
    EXPECT_FALSE(hubRoot->get_activeSelf());
    EXPECT_EQ(api::Object::FindObjectOfType<Morrowcart::CrossingInfoPanel>(), nullptr);
    EXPECT_EQ(Store::TurnState, 4) << "on the road past the crossing";

    // The run's next level replaces it whole: back at the hub no run remains beside it.
    Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene));
    ASSERT_TRUE(RunFramesUntil([&] { return hubRoot->get_activeSelf(); }, 40)) << console->All();
    RunFrame();
    EXPECT_FALSE(api::Object::op_Implicit(Morrowcart::RunController::get_Instance()));
    EXPECT_TRUE(home->get_activeInHierarchy());
}

TEST_F(HubSceneTest, AnEndlessRunsAcceptedOfferThatRollsTheCrossingReachesTheHubAtItsStop)
{
    // An endless run continued at the stop it reached by its first offer, with the ferry's price: its
    // route screen offers the next two destinations.
    SeatWellParty();
    StayAtAnEndlessStop(240);
    Store::Supply1 = 100.0f;
    Store::Supply9 = 100;
    Store::Supply2 = 1000;
    SaveRunInSlotOne("");
    // An endless run has no route to locate the party on.
    Store::LoadedSlot = -1;
    ASSERT_TRUE(ContinueSlotOneRun()) << console->All();
    ASSERT_TRUE(ContinueIntoTheStop()) << console->All();
    GameObject* screenObject = FindSceneGameObject("Route Screen");
    ASSERT_NE(screenObject, nullptr);
    auto* screen = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(screenObject))
                       ->GetComponent<Morrowcart::PlayScreen>();
    ASSERT_TRUE(screen->offersRoot->get_activeInHierarchy());
    EXPECT_EQ(Store::TurnState, Store::kStayingPhase);

    // A draw whose roll departs through the crossing.
    SeedGlobalRandomState(26);
    Tap(kOfferCorners[0] + kOfferAcceptOffset);
    ASSERT_EQ(Store::TurnState, 3) << "departing through the crossing";

    // The hub shows the stop the crossing led to, and its home goes on.
    ASSERT_NE(FerryToTheHubsHome(), nullptr) << LoadedLevel() << console->All();
    EXPECT_EQ(TextsContaining(Morrowcart::TradingTexts::kNotAtStopError), 0u);
    Tap(kHubTravelOnButton);
    EXPECT_TRUE(
        RunFramesUntil([] { return api::Object::op_Implicit(Morrowcart::RunController::get_Instance()); }))
        << console->All();
}
} // namespace
