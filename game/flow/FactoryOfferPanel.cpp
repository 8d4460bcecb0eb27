/*
 * Shows the offers of RecordFactory::Records, one per slot, and lets the first or second be taken.
 * Taking one ends the run with a record chosen by the offer's type and tier, parks its kind and
 * amount in RecordFactory's pending pair and removes it from the list. A later Refresh applies
 * that pair, announces it in a popup and zeroes it before filling the slots. The pair is static
 * state, so it does not depend on the panel that set it.
 */
#include "game/flow/FactoryOfferPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/RunPanelTexts.h"
#include "game/flow/StateTextTable.h"
#include "game/state/GameStateStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptValues.h"
#include "game/state/TradeTexts.h"
#include "game/state/ValueRecord.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// The condition is a pending outcome's kind of its own.
constexpr int32_t kConditionKind = 11;
constexpr int32_t kGrantKind = 8;
// The offer key whose slot shows just the caption and tier text, without tier name, amount or
// unit.
constexpr int32_t kNamedOnlyKey = 4;

// Writes to the first SpriteText found under the holder; a missing holder or label leaves
// everything as it was.
void SetUtf8(api::GameObject* holder, std::string_view text)
{
    if (!api::Object::op_Implicit(holder))
        return;
    if (SpriteUI::SpriteText* label = holder->GetComponentInChildren<SpriteUI::SpriteText>())
        label->set_Text(NewString(text));
}

// The run end an offer's key and tier make; none for a tier without one.
ValueRecord* RecordFor(int32_t key, int32_t tier)
{
    // Keys 1 to 3 go by tier: 1 is built from the numbers here, 2 and 3 come from presets, and
    // another tier gives null. Keys 4 and 5 ignore the tier.
    switch (key)
    {
    case 1:
        if (tier == 1)
            return ValueRecord::MakeKind7B(0, 12, 30, 0, NewString(RunPanelTexts::kKey1RecordText), 0.0f,
                                           0.2f, 0.0f, 5.0f, 35.0f, 3.0f);
        return tier == 2 ? ValueRecord::MakePreset7A() : tier == 3 ? ValueRecord::MakePreset7B() : nullptr;
    case 2:
        if (tier == 1)
            return ValueRecord::MakeKind11(0, 0, 4, 0, NewString(RunPanelTexts::kKey2RecordText), 0.0f, 0.0f,
                                           0.0f, 5.0f, 35.0f, 1.0f);
        return tier == 2 ? ValueRecord::MakePreset11A() : tier == 3 ? ValueRecord::MakePreset11B() : nullptr;
    case 3:
        if (tier == 1)
            return ValueRecord::MakeKind9B(0, 0, 15, 0, NewString(RunPanelTexts::kKey3RecordText), 0.0f, 0.2f,
                                           0.0f, 0.0f, 0.0f, 1.0f);
        return tier == 2 ? ValueRecord::MakePreset9A() : tier == 3 ? ValueRecord::MakePreset9B() : nullptr;
    case 4:
        return ValueRecord::MakeKind13(100, 0, 50, 0, NewString(RunPanelTexts::kKey4RecordText), 40.0f, 0.0f,
                                       0.0f, 5.0f, 35.0f, 1.0f);
    case 5:
        return ValueRecord::MakeKind15(0, 0, 0, 0, NewString(RunPanelTexts::kKey5RecordText), 0.0f, 0.0f,
                                       0.0f, 0.0f, 0.0f, 1.0f);
    default:
        return nullptr;
    }
}
} // namespace

// The one-based position in kTypeNames, or 0 for an unlisted name. The order of that table
// therefore decides which case of RecordFor an offer reaches: the name at index 3 gives 4, which
// is kNamedOnlyKey.
int32_t FactoryOfferPanel::OfferKeyNumber(std::string_view typeName)
{
    for (size_t i = 0; i < std::size(TradeTexts::kTypeNames); ++i)
        if (TradeTexts::kTypeNames[i] == typeName)
            return static_cast<int32_t>(i) + 1;
    return 0;
}

// Keeps the clone in popup, the handle MakeTakeOffer polls to learn that the player is done with
// it.
void FactoryOfferPanel::OpenPopup(std::string_view text)
{
    popup = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(popupPrefab)));
    SetUtf8(popup, text);
}

void FactoryOfferPanel::Refresh()
{
    ScriptingList<FactoryRecord*>* records = RecordFactory::Records;
    // Leaves before the pending pair is looked at, so an outcome stays pending until a Refresh
    // that finds a list.
    if (records == nullptr)
        return;
    // Kind 0 means that nothing is pending.
    if (RecordFactory::PendingKind != 0)
    {
        const int32_t kind = RecordFactory::PendingKind;
        const int32_t amount = RecordFactory::PendingAmount;
        if (kind == kConditionKind)
        {
            // Changed before the popup is built, so that the stage text is fetched with the new
            // condition in place.
            Store::set_Condition(Store::Condition + amount);
            OpenPopup(std::string(RunPanelTexts::kConditionPopupLead) + Utf8(StateTextTable::GetStageText()) +
                      std::string(RunPanelTexts::kConditionPopupTail));
        }
        else
        {
            OutcomeRoller::ApplySupplyChange(kind, true, static_cast<float>(amount));
            OpenPopup(std::string(RunPanelTexts::kSupplyPopupLead) + std::to_string(amount) +
                      std::string(RunPanelTexts::kSupplyPopupMid) +
                      Utf8(OutcomeRoller::GetUnitNoun(kind, static_cast<float>(amount))) +
                      std::string(RunPanelTexts::kSupplyPopupTail));
        }
        // Zeroing the pair makes the outcome count once; otherwise each further Refresh would
        // apply it again.
        RecordFactory::PendingKind = 0;
        RecordFactory::PendingAmount = 0;
        RecordFactory::FormatText(false);
    }
    const int32_t count = records->GetCount();
    if (api::Object::op_Implicit(emptyState))
        emptyState->SetActive(count == 0);
    // A null array counts as no slots. With three slots and one record, slots 1 and 2 are hidden;
    // with two slots and three records, the third record is not shown.
    const uint64_t slots = offerSlots != nullptr ? offerSlots->length : 0;
    for (uint64_t slot = 0; slot < slots; ++slot)
    {
        api::GameObject* holder = (*offerSlots)[slot];
        const bool shown = static_cast<int32_t>(slot) < count;
        if (api::Object::op_Implicit(holder))
            holder->SetActive(shown);
        // Past this point the slot number is a valid index into the records.
        if (!shown)
            continue;
        FactoryRecord* record = Required((*records)[static_cast<int32_t>(slot)]);
        std::string text;
        if (OfferKeyNumber(Utf8(record->TypeName)) == kNamedOnlyKey)
            text =
                Utf8(record->Caption) + std::string(RunPanelTexts::kSlotSeparator) + Utf8(record->TierText);
        else
        {
            const std::string joiner(RunPanelTexts::kSlotJoiner);
            // Tier 2 reads kTierTexts[1]. A tier outside 1 to 3 gives an empty name, with the
            // joiners on both sides kept.
            const std::string tier =
                record->Tier >= 1 && record->Tier <= 3
                    ? std::string(RunPanelTexts::kTierTexts[static_cast<size_t>(record->Tier - 1)])
                    : std::string();
            text = Utf8(record->Caption) + joiner + Utf8(record->TierText) + joiner + tier + joiner +
                   std::to_string(record->Amount) + joiner +
                   Utf8(OutcomeRoller::GetUnitNoun(record->Kind, static_cast<float>(record->Amount)));
        }
        SetUtf8(holder, text);
    }
}

// Runs as a coroutine because taking an offer may wait several frames for a popup.
void FactoryOfferPanel::TakeOfferOne()
{
    StartCoroutine_Auto(api::EnumeratorOf(MakeTakeOffer(0)));
}

void FactoryOfferPanel::TakeOfferTwo()
{
    StartCoroutine_Auto(api::EnumeratorOf(MakeTakeOffer(1)));
}

// Takes the offer at the index; a null list or an index outside it ends the routine with nothing
// changed.
script_runtime::ScriptIterator FactoryOfferPanel::MakeTakeOffer(int32_t index)
{
    ScriptingList<FactoryRecord*>* records = RecordFactory::Records;
    if (records == nullptr || index < 0 || index >= records->GetCount())
        co_return;
    FactoryRecord* record = Required((*records)[index]);
    const int32_t key = OfferKeyNumber(Utf8(record->TypeName));
    // These two keys first grant 20 of supply kind 8, then check once a frame until the popup is
    // gone, so the run does not end while it is still open.
    if (key == 2 || key == 3)
    {
        GrantSupplyEight(20);
        while (api::Object::op_Implicit(popup))
            co_yield nullptr;
    }
    // Without a run end for this key and tier, the offer is still made pending and removed below.
    if (ValueRecord* end = RecordFor(key, record->Tier))
        Store::EndRun(end, 0);
    // Only stored here; Refresh does the applying. Kind 11 with amount 2, for example, later
    // raises Condition by 2.
    RecordFactory::PendingKind = record->Kind;
    RecordFactory::PendingAmount = record->Amount;
    // Looked up by identity, since the list may have changed during the wait and the index could
    // now mean another offer. The loop stops at the first match, as RemoveAt shifts the entries
    // behind it.
    for (int32_t i = 0; i < records->GetCount(); ++i)
        if ((*records)[i] == record)
        {
            records->RemoveAt(i);
            break;
        }
    RecordFactory::FormatText(false);
}

// Applies the grant at once, unlike an offer's own amount, which waits in the pending pair.
void FactoryOfferPanel::GrantSupplyEight(int32_t amount)
{
    busy = true;
    const float grant = static_cast<float>(amount);
    OutcomeRoller::ApplySupplyChange(kGrantKind, true, grant);
    OpenPopup(std::string(RunPanelTexts::kGrantPopupLead) + std::to_string(amount) +
              std::string(RunPanelTexts::kGrantPopupMid) +
              Utf8(OutcomeRoller::GetUnitNoun(kGrantKind, grant)) +
              std::string(RunPanelTexts::kGrantPopupTail));
}

void RegisterFactoryOfferPanel(script_runtime::ImageBuilder& image)
{
    image.Class<FactoryOfferPanel, api::MonoBehaviour>("", "FactoryOfferPanel")
        .Field<&FactoryOfferPanel::popupPrefab>("popupPrefab")
        .Field<&FactoryOfferPanel::popup>("popup")
        .Field<&FactoryOfferPanel::offerSlots>("offerSlots")
        .Field<&FactoryOfferPanel::emptyState>("emptyState")
        .Field<&FactoryOfferPanel::busy>("busy")
        .Method<&FactoryOfferPanel::Refresh>("Refresh")
        .Method<&FactoryOfferPanel::TakeOfferOne>("TakeOfferOne")
        .Method<&FactoryOfferPanel::TakeOfferTwo>("TakeOfferTwo")
        .Method<&FactoryOfferPanel::MakeTakeOffer>("MakeTakeOffer")
        .Method<&FactoryOfferPanel::GrantSupplyEight>("GrantSupplyEight");
}
} // namespace Morrowcart
