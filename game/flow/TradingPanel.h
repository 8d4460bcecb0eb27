#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
struct SpriteText;
struct StateSpriteBase;
struct UIButton;
} // namespace SpriteUI

namespace Morrowcart
{
struct ScreenSwitcher;
struct TradeOffer;

// The hub's trading panel: the nine supply counters in one label, zero to three trades rolled whenever the
// travelled distance has changed since the last roll (or on a requested reroll), the top trade with an accept
// button that is enabled only while the player can pay, and the trader figures in distinct random poses.
struct TradingPanel : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* countersLabel;
    ScreenSwitcher* switcher;
    SpriteUI::UIButton* acceptButton;
    SpriteUI::SpriteControlBase* leaveButton;
    SpriteUI::SpriteControlBase* emptyNote;
    SpriteUI::SpriteText* offerLabel;
    SpriteUI::SpriteText* remainingLabel;
    // At most five figures, so that each gets a pose of its own.
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* figures;
    // The roll's chances of no, one, two and three offers; the last is what remains and is not read.
    float noOfferChance;
    float oneOfferChance;
    float twoOfferChance;
    float threeOfferChance;
    // The offers, the last one the top (shown) offer.
    ScriptingList<TradeOffer*>* offers;
    bool refreshPending;
    // The travelled distance the offers were rolled for; -1 before the first roll.
    int32_t offerKey;

    // The chances 0.3, 0.4, 0.2 and 0.1; the key -1.
    void Construct();
    // The panel's enabling: the offer label's camera, a roll when the distance changed, poses, the top offer.
    void RefreshOffers();
    // The counters every frame while the panel is shown; a requested reroll once the scene's sequence ended.
    void Update();
    void ShowCounters();
    // The accept button's handler: nothing changes when the player cannot pay the top offer, which is shown
    // again with its button disabled.
    void AcceptOffer();
    // The reroll button's handler: the scene's sequence starts (SceneController::SpawnEventPrompt) and new
    // offers are rolled once it has ended.
    void RequestReroll();
    void RollOffers();
    void DealPoses();
    void ShowCurrentOffer();
    void NextOffer();
    // The number of offers a roll between the floor and 1 gives: up to the chance of none none, then one, two
    // and three by the chances' running sums.
    int32_t OfferCount(float roll) const;
    // 0.2 when the category-4 pick is the trader's friend, else 0.
    static float OfferFloor();
};

void RegisterTradingPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
