/*
 * Runs a barter screen on a list of offers used as a stack: the last entry is the one shown, and
 * accepting or skipping removes it. RefreshOffers rolls a new list only when the store's key value
 * has changed, so offers already dealt with stay gone when the panel is refreshed. A requested
 * reroll instead waits in a flag until Update finds the event prompt closed. The methods that
 * change the list end by redrawing through ShowCurrentOffer, or leave that to their caller.
 */
#include "game/flow/TradingPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/TradeOffer.h"
#include "game/flow/TradingTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptValues.h"
#include "game/state/StoredValues.h"
#include "script_api/math/Color.h"
#include "script_api/random/Random.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr api::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr api::Color kDisabledGrey{145.0f / 255.0f, 145.0f / 255.0f, 145.0f / 255.0f, 1.0f};
constexpr api::Color kEmptyCounter{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f};
// Also the order in which the counters appear from left to right.
constexpr int32_t kCounterKinds[] = {1, 12, 2, 3, 8, 7, 6, 5, 9};
// The exclusive upper bound of the pose draw, so poses are 0 to 4.
constexpr int32_t kPoseCount = 5;
constexpr int32_t kTradeGoal = 32;
constexpr float kEmptyNoteSize = 40.0f;

SpriteUI::SpriteText* LabelOf(SpriteUI::UIButton* button)
{
    return Required(button)->GetComponentInChildren<SpriteUI::SpriteText>();
}

std::string ColourTag(api::Color colour)
{
    return Utf8(colour.ToString());
}
} // namespace

void TradingPanel::Construct()
{
    noOfferChance = 0.3f;
    oneOfferChance = 0.4f;
    twoOfferChance = 0.2f;
    threeOfferChance = 0.1f;
    // Differs from any key of 0 or more, so the first refresh rolls offers.
    offerKey = -1;
}

float TradingPanel::OfferFloor()
{
    // A floor of 0.2 cuts off the low end of the roll, where no offer lies. With the chances set
    // in Construct, no offer then falls from 30% to 12.5%, one offer rises from 40% to 50%, two
    // from 20% to 25% and three from 10% to 12.5%.
    const CategoryEntry* pick = GameStateStore::get_Pick4();
    return pick != nullptr && pick->name != nullptr && Utf8(pick->name) == TradingTexts::kOfferFloorPick
               ? 0.2f
               : 0.0f;
}

void TradingPanel::RollOffers()
{
    // Remembered at once, so RefreshOffers keeps this list until the store's value changes.
    offerKey = GameStateStore::get_StoreIntB();
    offers = script_runtime::New<ScriptingList<TradeOffer*>>();
    const int32_t count = OfferCount(api::Random::Range(OfferFloor(), 1.0f));
    // This text doubles as a marker: ShowCurrentOffer leaves it in place and so can tell a roll
    // without offers from a list that has been used up.
    if (count == 0)
        Required(offerLabel)->set_Text(NewString(TradingTexts::kNoOffer));
    for (int32_t i = 0; i < count; ++i)
    {
        auto* offer = script_runtime::New<TradeOffer>();
        offer->Construct();
        offers->Add(offer);
    }
}

int32_t TradingPanel::OfferCount(float roll) const
{
    // Summed as doubles, so that a roll of exactly a boundary falls below it.
    const double none = noOfferChance;
    // With 0.3 and 0.4 the boundary is about 0.70000002 as a double, just above the float 0.7, so
    // a roll of 0.7 still gives one offer. Three offers take whatever lies above the last
    // boundary.
    const double one = none + oneOfferChance;
    const double two = one + twoOfferChance;
    return roll <= none ? 0 : roll <= one ? 1 : roll <= two ? 2 : 3;
}

void TradingPanel::DealPoses()
{
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* all = Required(figures);
    // Only five poses exist: figures beyond the fifth keep theirs rather than wait for a free one.
    const uint64_t dealt = std::min<uint64_t>(all->length, kPoseCount);
    // Filled with -1, which is no pose, so entries not yet dealt never count as taken.
    std::vector<int32_t> taken(dealt, -1);
    int32_t pose = api::Random::RandomRangeInt(0, kPoseCount);
    for (uint64_t i = 0; i < dealt; ++i)
    {
        // From the second figure on, pose still holds the previous one's value, so the search
        // finds it and draws again. At most four poses are taken at this point, so a free one is
        // left to be drawn.
        while (std::find(taken.begin(), taken.end(), pose) != taken.end())
            pose = api::Random::RandomRangeInt(0, kPoseCount);
        taken[i] = pose;
        SpriteUI::StateSpriteBase* figure = Required((*all)[i]);
        // Pose 1 has a named animation that replaces it while the store's toggle option is on; it
        // still counts as pose 1 for the others.
        if (pose == 1 && GameStateStore::get_ToggleOption())
            figure->PlayAnimName(NewString(TradingTexts::kPoseAnimation));
        else
            figure->PlayAnimIndex(pose);
    }
}

void TradingPanel::ShowCurrentOffer()
{
    const int32_t count = offers != nullptr ? offers->GetCount() : 0;
    // Without an offer the panel swaps the accept button and the remaining count for a note. It
    // has to return here, since the lookup below would use index -1.
    if (count == 0)
    {
        Required(acceptButton)->Hide(true);
        Required(leaveButton)->set_Text(NewString(TradingTexts::kLeaveCaptions[0]));
        Required(emptyNote)->Hide(false);
        emptyNote->set_Text(NewString(TradingTexts::kEmptyNote));
        Required(emptyNote->textChild)->SetCharacterSize(kEmptyNoteSize);
        Required(remainingLabel)->Hide(true);
        // Any other text is left over from an offer, which means there were offers and they are
        // gone.
        if (Utf8(Required(offerLabel)->get_Text()) != TradingTexts::kNoOffer)
            offerLabel->set_Text(NewString(TradingTexts::kTradedOut));
        return;
    }
    TradeOffer* top = (*offers)[count - 1];
    Required(offerLabel)->set_Text(top->Text);
    Required(acceptButton)->Hide(false);
    // An offer the player cannot pay stays visible, with its button disabled and greyed, and can
    // still be skipped.
    const bool affordable = OutcomeRoller::GetSupply(top->PayKind) >= top->PayAmount;
    acceptButton->set_InputEnabled(affordable);
    Required(LabelOf(acceptButton))->SetColor(affordable ? kWhite : kDisabledGrey);
    Required(leaveButton)->set_Text(NewString(TradingTexts::kLeaveCaptions[1]));
    Required(emptyNote)->Hide(true);
    Required(remainingLabel)->Hide(false);
    // Counts the offers beneath the one shown: a list of 3 gives "2" with the plural suffix, a
    // list of 2 gives "1" with the singular one, and a single offer gives an empty text.
    const std::string further = count == 1 ? std::string()
                                : count == 2
                                    ? "1" + std::string(TradingTexts::kOneMoreSuffix)
                                    : std::to_string(count - 1) + std::string(TradingTexts::kMoreSuffix);
    remainingLabel->set_Text(NewString(further));
}

void TradingPanel::AcceptOffer()
{
    const int32_t count = offers != nullptr ? offers->GetCount() : 0;
    if (count > 0)
    {
        TradeOffer* top = (*offers)[count - 1];
        // Supplies may have changed since the button was last enabled, so the price is checked
        // again; if it is too high, the offer stays and the button is redrawn.
        if (OutcomeRoller::GetSupply(top->PayKind) < top->PayAmount)
        {
            ShowCurrentOffer();
            return;
        }
        GameStateStore::StoreFlagB = false;
        // Without a tracker its getter logs and the goal step is left out.
        if (ProgressTracker* tracker = ProgressTracker::get_Instance())
            tracker->Advance(kTradeGoal, 1, true);
        OutcomeRoller::ApplySupplyChange(top->ReceiveKind, true, static_cast<float>(top->ReceiveAmount));
        // The same call pays and receives; the minus sign makes it a deduction.
        OutcomeRoller::ApplySupplyChange(top->PayKind, true, -static_cast<float>(top->PayAmount));
    }
    // With an empty list no trade takes place, and this call leaves the panel.
    NextOffer();
}

void TradingPanel::NextOffer()
{
    const int32_t count = offers != nullptr ? offers->GetCount() : 0;
    // Removing the last offer shows the empty note first; the switch to the fixed panel takes one
    // more call. Three offers thus need four calls.
    if (count == 0)
    {
        Required(switcher)->ShowFixedPanel();
        return;
    }
    offers->RemoveAt(count - 1);
    ShowCurrentOffer();
}

void TradingPanel::RefreshOffers()
{
    if (Required(offerLabel)->get_RenderCamera() == nullptr)
        offerLabel->set_RenderCamera(SceneController::get_MainObject());
    // The poses below are dealt anew on each refresh, even when the offers are kept.
    if (offerKey != GameStateStore::get_StoreIntB())
        RollOffers();
    DealPoses();
    ShowCurrentOffer();
}

void TradingPanel::RequestReroll()
{
    SceneController::SpawnEventPrompt(1, 3);
    // Kept as a flag because the new offers must not appear while the prompt is open.
    refreshPending = true;
}

void TradingPanel::Update()
{
    // Comes before the early return, so the counters follow the supplies every frame, also while
    // the prompt is open.
    ShowCounters();
    if (!refreshPending || SceneController::EventPromptOpen)
        return;
    // Cleared before rolling, so one request gives one reroll. The roll ignores the key, and the
    // figures keep their poses.
    refreshPending = false;
    RollOffers();
    ShowCurrentOffer();
}

void TradingPanel::ShowCounters()
{
    std::string text;
    for (int32_t kind : kCounterKinds)
    {
        if (!text.empty())
            text += TradingTexts::kCounterSeparator;
        // Kind 1 is read as the store's float, so a fraction such as 0.5 still counts as some left
        // and is shown as it is.
        const bool empty =
            kind == 1 ? GameStateStore::get_Supply1() == 0.0f : OutcomeRoller::GetSupply(kind) == 0;
        text += ColourTag(empty ? kEmptyCounter : kWhite);
        text += kind == 1 ? ValueText(StoredValue(GameStateStore::get_Supply1()))
                          : std::to_string(OutcomeRoller::GetSupply(kind));
    }
    Required(countersLabel)->set_Text(NewString(text));
}

void RegisterTradingPanel(script_runtime::ImageBuilder& image)
{
    // RefreshOffers is registered a second time as OnEnable.
    image.Class<TradingPanel, api::MonoBehaviour>("", "TradingPanel")
        .Field<&TradingPanel::countersLabel>("countersLabel")
        .Field<&TradingPanel::switcher>("switcher")
        .Field<&TradingPanel::acceptButton>("acceptButton")
        .Field<&TradingPanel::leaveButton>("leaveButton")
        .Field<&TradingPanel::emptyNote>("emptyNote")
        .Field<&TradingPanel::offerLabel>("offerLabel")
        .Field<&TradingPanel::remainingLabel>("remainingLabel")
        .Field<&TradingPanel::figures>("figures")
        .Field<&TradingPanel::noOfferChance>("noOfferChance")
        .Field<&TradingPanel::oneOfferChance>("oneOfferChance")
        .Field<&TradingPanel::twoOfferChance>("twoOfferChance")
        .Field<&TradingPanel::threeOfferChance>("threeOfferChance")
        .Field<&TradingPanel::offers>("offers")
        .Field<&TradingPanel::refreshPending>("refreshPending")
        .Field<&TradingPanel::offerKey>("offerKey")
        .Constructor<&TradingPanel::Construct>()
        .Method<&TradingPanel::RefreshOffers>("RefreshOffers")
        .Method<&TradingPanel::RefreshOffers>("OnEnable")
        .Method<&TradingPanel::Update>("Update")
        .Method<&TradingPanel::ShowCounters>("ShowCounters")
        .Method<&TradingPanel::AcceptOffer>("AcceptOffer")
        .Method<&TradingPanel::RequestReroll>("RequestReroll")
        .Method<&TradingPanel::RollOffers>("RollOffers")
        .Method<&TradingPanel::DealPoses>("DealPoses")
        .Method<&TradingPanel::ShowCurrentOffer>("ShowCurrentOffer")
        .Method<&TradingPanel::NextOffer>("NextOffer")
        .Method<&TradingPanel::OfferFloor>("OfferFloor");
}
} // namespace Morrowcart
