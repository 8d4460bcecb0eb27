#pragma once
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
} // namespace SpriteUI

namespace Morrowcart
{
struct ScreenSwitcher;

// The panel on which the party sells goods (kinds 8, 2, 1, 3 and 12) for money (kind 9): the money held, the
// stock and unit value of each good, a sell button per good, and a deal sub-panel choosing the amount in
// batches of the good's step.
struct TradePanel : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* moneyText;
    SpriteUI::SpriteControlBase* sellButton8;
    SpriteUI::SpriteControlBase* sellButton2;
    SpriteUI::SpriteControlBase* sellButton1;
    SpriteUI::SpriteControlBase* sellButton3;
    SpriteUI::SpriteControlBase* sellButton12;
    SpriteUI::SpriteText* stockText;
    SpriteUI::SpriteText* valueText;
    OxlenEngine::GameObject* dealPanel;
    SpriteUI::StateSpriteBase* goodsIcon;
    SpriteUI::SpriteText* dealTitleText;
    SpriteUI::SpriteText* dealStockText;
    SpriteUI::SpriteText* amountText;
    SpriteUI::SpriteText* dealValueText;
    int32_t step;
    int32_t kind;
    int32_t amount;
    SpriteUI::SpriteControlBase* plusButton;
    SpriteUI::SpriteControlBase* minusButton;
    SpriteUI::SpriteControlBase* confirmButton;
    ScreenSwitcher* screenSwitcher;
    OxlenEngine::GameObject* leavePanel;

    void Start();
    // The money, stock and unit-value lines; each sell button usable while its good is held and worth
    // something.
    void Refresh();
    void OpenDeal8();
    void OpenDeal2();
    void OpenDeal1();
    void OpenDeal3();
    void OpenDeal12();
    void RefreshDeal();
    void IncreaseAmount();
    void DecreaseAmount();
    // The chosen batches sold: their value paid, the goods taken (kind 2's units count for goal 20). Without
    // the goods held nothing changes and the deal shows again.
    void ConfirmDeal();
    void CancelDeal();
    void Leave();
    void DisableSellButtons();
    void EnableSellButtons();

private:
    void OpenDeal(int32_t dealKind, int32_t dealStep, ScriptingString* icon, ScriptingString* title);
};

void RegisterTradePanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
