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

// The purchase dialog both shops share, by field order: the dialog and its labels and buttons, then the good
// being bought (a supply kind), the quantity chosen and the step it moves by.
#define MORROWCART_PURCHASE_DIALOG_FIELDS                                                                    \
    OxlenEngine::GameObject* purchaseDialog;                                                                 \
    SpriteUI::SpriteText* titleLabel;                                                                        \
    SpriteUI::SpriteText* unitPriceLabel;                                                                    \
    SpriteUI::SpriteText* quantityLabel;                                                                     \
    SpriteUI::SpriteText* totalLabel;                                                                        \
    SpriteUI::SpriteControlBase* minusButton;                                                                \
    SpriteUI::SpriteControlBase* plusButton;                                                                 \
    SpriteUI::SpriteControlBase* buyButton;                                                                  \
    int32_t kind;                                                                                            \
    int32_t quantity;                                                                                        \
    int32_t step;

// The stop's shop of kinds 6, 5 and 7, bought with money (kind 9) in the purchase dialog; it also shows the
// stop's special offer (its icon made on first need) with its price, the repair price, and links on to two
// further stop panels.
struct ShopPanel : OxlenEngine::MonoBehaviour
{
    MORROWCART_PURCHASE_DIALOG_FIELDS
    SpriteUI::SpriteText* moneyLabel;
    SpriteUI::SpriteControlBase* itemButtonA;
    SpriteUI::SpriteControlBase* itemButtonB;
    SpriteUI::SpriteControlBase* itemButtonC;
    SpriteUI::SpriteText* itemPriceLabelA;
    SpriteUI::SpriteText* itemPriceLabelB;
    SpriteUI::SpriteText* itemPriceLabelC;
    SpriteUI::SpriteControlBase* offerButton;
    SpriteUI::SpriteText* offerPriceLabel;
    SpriteUI::SpriteText* repairPriceLabel;
    OxlenEngine::GameObject* iconPrefab;
    OxlenEngine::GameObject* iconAnchor;
    SpriteUI::StateSpriteBase* offerIcon;
    ScreenSwitcher* screenSwitcher;
    OxlenEngine::GameObject* firstPanel;
    OxlenEngine::GameObject* secondPanel;
    // Set by the start.
    bool started;

    void Start();
    // Shown again after a linked panel, which left its buttons disabled: the start's work once more.
    void OnEnable();
    void Refresh();
    void OpenPurchaseA();
    void OpenPurchaseB();
    void OpenPurchaseC();
    void RefreshDialog();
    void IncreaseQuantity();
    void DecreaseQuantity();
    // Pays the total and takes the goods from the stop's stock (a purchase of kind 5 counts for goal 17).
    // Without the money or the stock (a call by name) nothing changes and the dialog shows again.
    void ConfirmPurchase();
    void CancelPurchase();
    void GoToFirstPanel();
    void GoToSecondPanel();
    void SetItemButtons(bool enabled);

private:
    void OpenPurchase(int32_t goodKind, int32_t goodStep, size_t title);
};

// The stop's supply shop of kinds 8, 2, 1, 3 and 12 in the same purchase dialog, with the good's icon, each
// good's in-stock indicator, and a way back.
struct SupplyShopPanel : OxlenEngine::MonoBehaviour
{
    MORROWCART_PURCHASE_DIALOG_FIELDS
    SpriteUI::SpriteText* moneyLabel;
    SpriteUI::SpriteControlBase* itemButtonA;
    SpriteUI::SpriteControlBase* itemButtonB;
    SpriteUI::SpriteControlBase* itemButtonC;
    SpriteUI::SpriteControlBase* itemButtonD;
    SpriteUI::SpriteControlBase* itemButtonE;
    OxlenEngine::GameObject* stockIndicatorA;
    OxlenEngine::GameObject* stockIndicatorB;
    OxlenEngine::GameObject* stockIndicatorC;
    OxlenEngine::GameObject* stockIndicatorD;
    OxlenEngine::GameObject* stockIndicatorE;
    SpriteUI::SpriteText* itemPriceLabelA;
    SpriteUI::SpriteText* itemPriceLabelB;
    SpriteUI::SpriteText* itemPriceLabelC;
    SpriteUI::SpriteText* itemPriceLabelD;
    SpriteUI::SpriteText* itemPriceLabelE;
    SpriteUI::StateSpriteBase* dialogIcon;
    ScreenSwitcher* screenSwitcher;
    OxlenEngine::GameObject* leavePanel;

    void Start();
    void Refresh();
    void OpenPurchaseA();
    void OpenPurchaseB();
    void OpenPurchaseC();
    void OpenPurchaseD();
    void OpenPurchaseE();
    void RefreshDialog();
    void IncreaseQuantity();
    void DecreaseQuantity();
    // As the shop's, without a goal.
    void ConfirmPurchase();
    void CancelPurchase();
    void Leave();
    void SetItemButtons(bool enabled);

private:
    void OpenPurchase(int32_t goodKind, int32_t goodStep, ScriptingString* icon, size_t title);
};

#undef MORROWCART_PURCHASE_DIALOG_FIELDS

void RegisterShopPanels(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
