#pragma once
#include "Platform/script_runtime/Enumerator.h"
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
struct CategoryEntry;
struct NamedFlagList;
struct PartyStatusPanel;
struct ScreenSwitcher;

// The stop's special offer, a category entry that takes the place of the party's pick of its category: on its
// own, or beside the current pick when there is one; each icon made on first need.
struct SpecialOfferPanel : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* iconPrefab;
    SpriteUI::SpriteControlBase* buyButton;
    ScreenSwitcher* screenSwitcher;
    OxlenEngine::GameObject* leavePanel;
    SpriteUI::SpriteText* moneyLabel;
    OxlenEngine::GameObject* singleGroup;
    SpriteUI::SpriteText* singleNameLabel;
    SpriteUI::SpriteText* singleTextLabel;
    SpriteUI::StateSpriteBase* singleIcon;
    OxlenEngine::GameObject* singleIconAnchor;
    SpriteUI::SpriteText* singlePriceLabel;
    OxlenEngine::GameObject* comparisonGroup;
    SpriteUI::SpriteText* offerNameLabel;
    SpriteUI::SpriteText* offerTextLabel;
    SpriteUI::StateSpriteBase* offerIcon;
    OxlenEngine::GameObject* offerIconAnchor;
    SpriteUI::SpriteText* currentNameLabel;
    SpriteUI::SpriteText* currentTextLabel;
    SpriteUI::StateSpriteBase* currentIcon;
    OxlenEngine::GameObject* currentIconAnchor;
    SpriteUI::SpriteText* comparisonPriceLabel;

    // Also the panel's start.
    void Refresh();
    // Takes the offer into the party's picks and pays for it, then leaves (goal 18). Without the money or an
    // offer (a call by name) nothing changes and the panel shows again.
    void Buy();
    void Leave();
};

// The stop's repair for money: the condition rises by the repair amount toward 100, previewed on the party
// status panel, beside the party's look.
struct RepairPanel : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* moneyLabel;
    SpriteUI::SpriteText* infoLabel;
    ScreenSwitcher* screenSwitcher;
    OxlenEngine::GameObject* leavePanel;
    SpriteUI::SpriteControlBase* buyButton;
    PartyStatusPanel* statusPanel;
    SpriteUI::StateSpriteBase* stageSprite;
    SpriteUI::StateSpriteBase* layerA;
    SpriteUI::StateSpriteBase* layerB;
    SpriteUI::StateSpriteBase* layerC;
    SpriteUI::StateSpriteBase* layerD;

    void Start();
    void Refresh();
    // Without the money, or at condition 100 (a call by name), nothing changes and the panel shows again.
    void Repair();
    void Leave();
    // 30 with the repair bonus pick in category 3, else 20.
    static int32_t GetRepairAmount();
    script_runtime::ScriptIterator MakePartyLookRoutine();
};

// The stop's swap: for 80 money one of the party's set fittings (the named flags) is cleared and the stop's
// offered one set; a free slot clears nothing.
struct SwapServicePanel : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t SwapPrice = 80;

    SpriteUI::SpriteText* titleLabel;
    SpriteUI::SpriteText* moneyLabel;
    SpriteUI::SpriteText* offerNameLabel;
    SpriteUI::SpriteText* offerTextLabel;
    OxlenEngine::GameObject* offerDetails;
    SpriteUI::SpriteControlBase* choiceButtonA;
    SpriteUI::SpriteControlBase* choiceButtonB;
    SpriteUI::SpriteControlBase* choiceButtonC;
    NamedFlagList* flagList;

    void Awake();
    // Also the panel's start.
    void Refresh();
    void RefreshChoices();
    void ChooseFirst();
    void ChooseSecond();
    void ChooseThird();
    // Without the money or an open offer (a call by name) nothing changes and the panel shows again.
    void Swap(ScriptingString* entryName);
    void ClearReferences();
};

void RegisterStopServices(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
