// The hub's trading panel in the player, over the hub's real camera and the kit controls' colliders (768
// world units high, centred on the origin).
#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "game/flow/EventPrompt.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/TradeOffer.h"
#include "game/flow/TradingPanel.h"
#include "game/flow/TradingTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameScenesFixture.h"
#include "support/RunViewPoints.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/GameScenes.h"

#include <optional>
#include <string>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

class HubSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();
    }

    template <typename T> static T* Behaviour(const char* objectName)
    {
        GameObject* gameObject = FindSceneGameObject(objectName);
        if (gameObject == nullptr)
            return nullptr;
        return static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(gameObject))->GetComponent<T>();
    }
    void Tap(Vector3f at) { TapAt(fingers, view->Over(at.x, at.y)); }

    std::optional<RunViewPoints> view;
    TouchDispatcher fingers;
};

TEST_F(HubSceneTest, TheRerollButtonWaitsForTheEventPromptAndRollsNewOffersAndLeaveGoesHome)
{
    Store::StoreIntB = 240;
    Store::Supply8 = 7;
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene), true);
    ASSERT_TRUE(RunFramesUntil([] { return LoadedLevel() == Morrowcart::SceneTexts::kHubScene; }, 40))
        << console->All();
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
} // namespace
