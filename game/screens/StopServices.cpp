/*
 * Runs three paid services of a stop: taking the special offer, raising the condition, and setting
 * an offered flag, in exchange for a set one where the player picks one. Each panel reads money,
 * prices and offers from the static store and record factory whenever it refreshes, so what it
 * shows is only as fresh as its last refresh. An action checks its terms again, pays through
 * OutcomeRoller, changes the state, and then leaves or refreshes. The registration at the end
 * binds fields and methods to the names they are reached by.
 */
#include "game/screens/StopServices.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/PartyLook.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/StopControls.h"
#include "game/screens/StopTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/math/Quaternion.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// The kind handed to ApplySupplyChange for every payment here. It must stay the kind of Supply9,
// the counter that the price checks and money labels read.
constexpr int32_t kServiceMoneyKind = 9;
constexpr int32_t kOfferBoughtGoal = 18;
constexpr int32_t kSwapGoal = 19;
// A swap that clears a flag advances this goal and the swap goal; a swap into a free slot advances
// the swap goal alone.
constexpr int32_t kFlagClearedGoal = 23;
constexpr int32_t kRepairBonusCategory = 3;
constexpr int32_t kPlainRepairAmount = 20;
constexpr int32_t kBonusRepairGain = 30;
constexpr int32_t kFullCondition = 100;

std::string ServiceMoneyText()
{
    return std::string(ShopTexts::kMoneyPrefix) + std::to_string(Store::Supply9);
}

void AdvanceServiceGoal(int32_t goal)
{
    // Without a tracker the goal is skipped and the service itself still stands.
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->AdvanceByOne(goal, false);
}

// The entry's icon, made from the prefab at the anchor below the group on first need, showing the entry's
// frame.
void ShowOfferIcon(SpriteUI::StateSpriteBase*& icon, api::GameObject* prefab, api::GameObject* anchor,
                   api::GameObject* group, const CategoryEntry* entry)
{
    // The icon is a reference to the panel's own field, so the copy made here is kept and later
    // refreshes reuse it. Prefab, anchor and group matter only on that first call; afterwards only
    // the frame follows the entry.
    if (!api::Object::op_Implicit(icon))
    {
        auto* copy = api::CastTo<api::GameObject>(api::Object::InstantiatePlaced(
            Required(prefab), Required(anchor)->get_transform()->get_position(),
            api::Quaternion::get_identity()));
        Required(copy)->get_transform()->set_parent(Required(group)->get_transform());
        icon = copy->GetComponent<SpriteUI::StateSpriteBase>();
    }
    // The frame is set after the animation is selected, so the entry's frame is the last word on
    // what the icon shows.
    Required(icon)->PlayAnimIndex(0);
    icon->SetCurFrame(entry->frame);
}

// The stop's swap offer is open while it is offered and not set.
bool SwapOfferOpen()
{
    // A true result also promises that FlagEntry is not null, which Refresh and Swap rely on when
    // they use it without a check of their own.
    return RecordFactory::FlagEntry != nullptr && !RecordFactory::FlagEntry->isSet;
}
} // namespace

void SpecialOfferPanel::Refresh()
{
    SetLabel(moneyLabel, ServiceMoneyText());
    CategoryEntry* offer = RecordFactory::OfferEntry;
    // With no offer only the money label is brought up to date; the groups, texts and button stay
    // as they were.
    if (offer == nullptr)
        return;
    // Money equal to the price is enough: at a price of 40, 40 leaves the button usable and 39
    // greys it.
    SetUsable(buyButton, Store::Supply9 >= RecordFactory::BasePrice);
    CategoryEntry* current = Store::GetPick(offer->category);
    const std::string price = std::string(ShopTexts::kPriceLead) + std::to_string(RecordFactory::BasePrice);
    // Exactly one group is active, chosen by whether the party already has a pick in the offer's
    // category. Both are set on each refresh, so a changed pick switches the layout.
    Required(singleGroup)->SetActive(current == nullptr);
    Required(comparisonGroup)->SetActive(current != nullptr);
    if (current != nullptr)
    {
        SetLabel(comparisonPriceLabel, price + std::string(ShopTexts::kComparisonPriceSuffix));
        Required(offerNameLabel)->set_Text(offer->text);
        Required(offerTextLabel)->set_Text(offer->name);
        ShowOfferIcon(offerIcon, iconPrefab, offerIconAnchor, comparisonGroup, offer);
        Required(currentNameLabel)->set_Text(current->text);
        Required(currentTextLabel)->set_Text(current->name);
        ShowOfferIcon(currentIcon, iconPrefab, currentIconAnchor, comparisonGroup, current);
        return;
    }
    SetLabel(singlePriceLabel, price + std::string(ShopTexts::kSinglePriceSuffix));
    Required(singleNameLabel)->set_Text(offer->text);
    Required(singleTextLabel)->set_Text(offer->name);
    ShowOfferIcon(singleIcon, iconPrefab, singleIconAnchor, singleGroup, offer);
}

void SpecialOfferPanel::Buy()
{
    CategoryEntry* offer = RecordFactory::OfferEntry;
    // The same terms as the button's, tested again because Buy can be reached without it.
    if (offer == nullptr || Store::Supply9 < RecordFactory::BasePrice)
    {
        Refresh();
        return;
    }
    Store::StorePick(offer);
    OutcomeRoller::ApplySupplyChange(kServiceMoneyKind, true, static_cast<float>(-RecordFactory::BasePrice));
    // Clearing the offer closes the sale: a second call stops at the guard above and pays nothing.
    // FormatText runs after this, with the offer already gone.
    RecordFactory::OfferEntry = nullptr;
    RecordFactory::FormatText(false);
    Required(screenSwitcher)->ShowPanel(leavePanel);
    AdvanceServiceGoal(kOfferBoughtGoal);
}

void SpecialOfferPanel::Leave()
{
    Required(screenSwitcher)->ShowPanel(leavePanel);
}

void RepairPanel::Start()
{
    Refresh();
    // The price and stage text are put together once here; Refresh leaves this label alone.
    SetLabel(infoLabel, std::string(ShopTexts::kPriceLead) + std::to_string(RecordFactory::ExtraPrice) +
                            std::string(ShopTexts::kRepairJoinerA) + Utf8(StateTextTable::GetStageText()) +
                            std::string(ShopTexts::kRepairJoinerB));
    // Started here and not in Refresh, which runs again after each repair and would start another
    // routine each time.
    StartCoroutine_Auto(api::EnumeratorOf(MakePartyLookRoutine()));
}

void RepairPanel::Refresh()
{
    SetLabel(moneyLabel, ServiceMoneyText());
    const bool damaged = Store::Condition < kFullCondition;
    SetUsable(buyButton, Store::Supply9 >= RecordFactory::ExtraPrice && damaged);
    // At full condition there is nothing to gain, so the preview is switched off; otherwise it
    // shows the same amount that Repair would add.
    if (damaged)
        Required(statusPanel)->ShowConditionPreview(GetRepairAmount());
    else
        Required(statusPanel)->previewShown = false;
}

void RepairPanel::Repair()
{
    if (Store::Supply9 < RecordFactory::ExtraPrice || Store::Condition >= kFullCondition)
    {
        Refresh();
        return;
    }
    // The sum is capped at 100: condition 85 with the bonus gives 115 and is stored as 100, while
    // 60 without it becomes 80.
    Store::set_Condition(std::min(kFullCondition, Store::Condition + GetRepairAmount()));
    OutcomeRoller::ApplySupplyChange(kServiceMoneyKind, true, static_cast<float>(-RecordFactory::ExtraPrice));
    // The status panel takes up the new condition first; the panel's own Refresh then decides the
    // preview and the button from it, so a repair that reaches 100 ends with both off.
    Required(statusPanel)->Refresh();
    Refresh();
}

void RepairPanel::Leave()
{
    Required(screenSwitcher)->ShowPanel(leavePanel);
}

int32_t RepairPanel::GetRepairAmount()
{
    // The bonus pick is recognised by this text, which makes it a lookup key: if it no longer
    // matches the pick's key, the gain falls to 20.
    return Store::PickHasKey(kRepairBonusCategory, StopTexts::kRepairBonusText) ? kBonusRepairGain
                                                                                : kPlainRepairAmount;
}

script_runtime::ScriptIterator RepairPanel::MakePartyLookRoutine()
{
    return PartyLookRoutine(stageSprite, layerA, layerB, layerC, layerD);
}

void SwapServicePanel::Awake()
{
    // Fetched in Awake so that it is there for the first Refresh, which runs as Start. A null list
    // is tolerated: the buttons show the placeholder and a swap clears nothing.
    flagList = NamedFlagList::get_Instance();
}

void SwapServicePanel::Refresh()
{
    // Read once, so the title, the details and the tint below agree within one refresh.
    const bool open = SwapOfferOpen();
    Required(offerDetails)->SetActive(open);
    SetLabel(titleLabel, std::string(open ? ShopTexts::kSwapOpenTitle : ShopTexts::kSwapTakenTitle));
    if (open)
    {
        Required(offerNameLabel)->set_Text(RecordFactory::FlagEntry->name);
        Required(offerTextLabel)->set_Text(RecordFactory::FlagEntry->displayText);
    }
    RefreshChoices();
    std::string lead(ShopTexts::kSwapMoneyLead);
    // The tint's text goes in ahead of the amount only while an open offer cannot be paid for: 79
    // is tinted, 80 is not.
    if (Store::Supply9 < SwapPrice && open)
        lead += Utf8(kShortfallTint.ToString());
    SetLabel(moneyLabel, lead + std::string(ShopTexts::kPricePrefix) + std::to_string(Store::Supply9));
}

void SwapServicePanel::RefreshChoices()
{
    // Placeholder and named buttons share one state, since a free slot is as valid a choice as a
    // set flag and costs the same.
    const bool usable = Store::Supply9 >= SwapPrice && SwapOfferOpen();
    ShowSetFlags(flagList, {choiceButtonA, choiceButtonB, choiceButtonC}, usable, usable);
}

void SwapServicePanel::ChooseFirst()
{
    // The button's text is the key that Swap looks up, so it must stay exactly what ShowSetFlags
    // wrote: an entry's name or the placeholder.
    Swap(Required(choiceButtonA)->get_Text());
}

void SwapServicePanel::ChooseSecond()
{
    Swap(Required(choiceButtonB)->get_Text());
}

void SwapServicePanel::ChooseThird()
{
    Swap(Required(choiceButtonC)->get_Text());
}

void SwapServicePanel::Swap(ScriptingString* entryName)
{
    if (Store::Supply9 < SwapPrice || !SwapOfferOpen())
    {
        Refresh();
        return;
    }
    OutcomeRoller::ApplySupplyChange(kServiceMoneyKind, true, static_cast<float>(-SwapPrice));
    // The placeholder of a free slot is meant to match no entry, so nothing is cleared and only
    // the payment and the new flag remain.
    if (NamedFlag* entry = flagList != nullptr ? flagList->Find(entryName) : nullptr)
    {
        entry->isSet = false;
        AdvanceServiceGoal(kFlagClearedGoal);
    }
    AdvanceServiceGoal(kSwapGoal);
    // Setting the flag closes the offer, so a repeated call ends at the guard. FlagEntry is known
    // to be non-null from that same guard.
    RecordFactory::FlagEntry->isSet = true;
    // Saved after the payment and both flag changes, so the save holds the whole swap and not a
    // part of it.
    Store::Save(true, true);
    Refresh();
}

void SwapServicePanel::ClearReferences()
{
    titleLabel = nullptr;
    moneyLabel = nullptr;
    offerNameLabel = nullptr;
    offerTextLabel = nullptr;
    offerDetails = nullptr;
    choiceButtonA = nullptr;
    choiceButtonB = nullptr;
    choiceButtonC = nullptr;
    flagList = nullptr;
}

void RegisterStopServices(script_runtime::ImageBuilder& image)
{
    // Refresh is bound under two names, so the panel fills itself in when it starts and can also
    // be refreshed by name. The strings are the lookup names: renaming a C++ member does not
    // change them.
    image.Class<SpecialOfferPanel, api::MonoBehaviour>("", "SpecialOfferPanel")
        .Field<&SpecialOfferPanel::iconPrefab>("iconPrefab")
        .Field<&SpecialOfferPanel::buyButton>("buyButton")
        .Field<&SpecialOfferPanel::screenSwitcher>("screenSwitcher")
        .Field<&SpecialOfferPanel::leavePanel>("leavePanel")
        .Field<&SpecialOfferPanel::moneyLabel>("moneyLabel")
        .Field<&SpecialOfferPanel::singleGroup>("singleGroup")
        .Field<&SpecialOfferPanel::singleNameLabel>("singleNameLabel")
        .Field<&SpecialOfferPanel::singleTextLabel>("singleTextLabel")
        .Field<&SpecialOfferPanel::singleIcon>("singleIcon")
        .Field<&SpecialOfferPanel::singleIconAnchor>("singleIconAnchor")
        .Field<&SpecialOfferPanel::singlePriceLabel>("singlePriceLabel")
        .Field<&SpecialOfferPanel::comparisonGroup>("comparisonGroup")
        .Field<&SpecialOfferPanel::offerNameLabel>("offerNameLabel")
        .Field<&SpecialOfferPanel::offerTextLabel>("offerTextLabel")
        .Field<&SpecialOfferPanel::offerIcon>("offerIcon")
        .Field<&SpecialOfferPanel::offerIconAnchor>("offerIconAnchor")
        .Field<&SpecialOfferPanel::currentNameLabel>("currentNameLabel")
        .Field<&SpecialOfferPanel::currentTextLabel>("currentTextLabel")
        .Field<&SpecialOfferPanel::currentIcon>("currentIcon")
        .Field<&SpecialOfferPanel::currentIconAnchor>("currentIconAnchor")
        .Field<&SpecialOfferPanel::comparisonPriceLabel>("comparisonPriceLabel")
        .Method<&SpecialOfferPanel::Refresh>("Refresh")
        .Method<&SpecialOfferPanel::Refresh>("Start")
        .Method<&SpecialOfferPanel::Buy>("Buy")
        .Method<&SpecialOfferPanel::Leave>("Leave");
    image.Class<RepairPanel, api::MonoBehaviour>("", "RepairPanel")
        .Field<&RepairPanel::moneyLabel>("moneyLabel")
        .Field<&RepairPanel::infoLabel>("infoLabel")
        .Field<&RepairPanel::screenSwitcher>("screenSwitcher")
        .Field<&RepairPanel::leavePanel>("leavePanel")
        .Field<&RepairPanel::buyButton>("buyButton")
        .Field<&RepairPanel::statusPanel>("statusPanel")
        .Field<&RepairPanel::stageSprite>("stageSprite")
        .Field<&RepairPanel::layerA>("layerA")
        .Field<&RepairPanel::layerB>("layerB")
        .Field<&RepairPanel::layerC>("layerC")
        .Field<&RepairPanel::layerD>("layerD")
        .Method<&RepairPanel::Start>("Start")
        .Method<&RepairPanel::Refresh>("Refresh")
        .Method<&RepairPanel::Repair>("Repair")
        .Method<&RepairPanel::Leave>("Leave")
        .Method<&RepairPanel::GetRepairAmount>("GetRepairAmount")
        .Method<&RepairPanel::MakePartyLookRoutine>("MakePartyLookRoutine");
    // ClearReferences doubles as OnDestroy, which drops the panel's references when it is
    // destroyed.
    image.Class<SwapServicePanel, api::MonoBehaviour>("", "SwapServicePanel")
        .Field<&SwapServicePanel::titleLabel>("titleLabel")
        .Field<&SwapServicePanel::moneyLabel>("moneyLabel")
        .Field<&SwapServicePanel::offerNameLabel>("offerNameLabel")
        .Field<&SwapServicePanel::offerTextLabel>("offerTextLabel")
        .Field<&SwapServicePanel::offerDetails>("offerDetails")
        .Field<&SwapServicePanel::choiceButtonA>("choiceButtonA")
        .Field<&SwapServicePanel::choiceButtonB>("choiceButtonB")
        .Field<&SwapServicePanel::choiceButtonC>("choiceButtonC")
        .Field<&SwapServicePanel::flagList>("flagList")
        .Method<&SwapServicePanel::Awake>("Awake")
        .Method<&SwapServicePanel::Refresh>("Refresh")
        .Method<&SwapServicePanel::Refresh>("Start")
        .Method<&SwapServicePanel::RefreshChoices>("RefreshChoices")
        .Method<&SwapServicePanel::ChooseFirst>("ChooseFirst")
        .Method<&SwapServicePanel::ChooseSecond>("ChooseSecond")
        .Method<&SwapServicePanel::ChooseThird>("ChooseThird")
        .Method<&SwapServicePanel::Swap>("Swap")
        .Method<&SwapServicePanel::ClearReferences>("ClearReferences")
        .Method<&SwapServicePanel::ClearReferences>("OnDestroy");
}
} // namespace Morrowcart
