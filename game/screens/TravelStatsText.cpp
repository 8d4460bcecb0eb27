/*
 * Builds the travel screen's summary and title strings from the shared state in GameStateStore.
 * Start is bound to RefreshWhenReady, which passes on to Refresh only when the party's first slot
 * is filled; Refresh then gathers the supplies, day period and distances into one string. In the
 * run mode it also appends ComputeScore, which asks GetMemberDistance for each of five slots and
 * applies the toggle percentages. Nothing is cached, so the labels change only when Refresh runs
 * again.
 */
#include "game/screens/TravelStatsText.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/RunController.h"
#include "game/screens/TravelTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Color.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <string>

namespace Morrowcart
{
namespace
{
const OxlenEngine::Color kTravelStockColor{0.0f, 0.0f, 0.0f, 1.0f};
const OxlenEngine::Color kTravelNoStockColor{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f};
constexpr int32_t kPenaltyPoints = 5;

std::string ColorTag(const OxlenEngine::Color& color)
{
    // The colour's text form is placed inline in the label's string and tints what follows it,
    // until the next tag.
    return Utf8(color.ToString());
}

std::string StockColorTag(bool hasStock)
{
    return ColorTag(hasStock ? kTravelStockColor : kTravelNoStockColor);
}

// The share of the base, truncated toward zero, in single precision.
int32_t ShareOf(float base, float percent)
{
    // Truncation works toward zero on both sides: 10 percent of 615 is 61.5 and gives 61, and -10
    // percent gives -61.
    return static_cast<int32_t>(base * (percent / 100.0f));
}
} // namespace

void TravelStatsText::RefreshWhenReady()
{
    ScriptingArrayOf<MemberRecord*>* members = GameStateStore::Members;
    // The tests run left to right, so the first slot is read only after the array is known to
    // exist and to hold something.
    if (members != nullptr && members->length > 0 && (*members)[0] != nullptr)
        Refresh();
}

void TravelStatsText::Refresh()
{
    RunController* run = RunController::get_Instance();
    if (run == nullptr)
        return;
    // Each supply number gets its own tag, and the stock colour is set again right after it so
    // that an empty supply tints its number and not the label. A fractional first supply such as
    // 0.5 is not 0 and keeps the stock colour.
    std::string summary =
        StockColorTag(GameStateStore::Supply1 != 0.0f) + ValueText(StoredValue(GameStateStore::Supply1)) +
        ColorTag(kTravelStockColor) + std::string(TravelTexts::kFirstSupplyLabel) +
        StockColorTag(GameStateStore::Supply2 != 0) + std::to_string(GameStateStore::Supply2) +
        ColorTag(kTravelStockColor) + std::string(TravelTexts::kSecondSupplyLabel) +
        Utf8(GetDayPeriodText()) + std::string(TravelTexts::kLineSeparator) +
        std::to_string(run->GetDistanceToNext()) + std::string(TravelTexts::kDistanceLeftLabel) +
        std::to_string(GameStateStore::StoreIntB) + std::string(TravelTexts::kProgressLabel);
    // The score takes its own line and is computed only in the run mode.
    if (GameStateStore::RunMode)
        summary += std::string(TravelTexts::kLineSeparator) + std::to_string(ComputeScore());
    Required(summaryText)->set_Text(NewString(summary));
    if (OxlenEngine::Object::op_Implicit(titleText))
        titleText->set_Text(
            NewString(std::string(TravelTexts::kTitle) +
                      std::string(GameStateStore::RunMode ? TravelTexts::kTitleRunModeSuffix : "")));
}

ScriptingString* TravelStatsText::GetDayPeriodText()
{
    const int32_t hour = GameStateStore::StoreIntC;
    // The bands are tested from the outside in, so each later test sees only the hours left over:
    // hour 18 is not above 21, falls through here and matches the next test's lower bound of 18.
    if (hour <= 2 || hour > 21)
        return NewString(TravelTexts::kPeriodA);
    if (hour <= 6 || hour >= 18)
        return NewString(TravelTexts::kPeriodB);
    if (hour <= 9 || hour >= 15)
        return NewString(TravelTexts::kPeriodC);
    return NewString(TravelTexts::kPeriodD);
}

int32_t TravelStatsText::GetMemberDistance(int32_t index)
{
    MemberRecord* member = GameStateStore::MemberInSlot(static_cast<uint64_t>(index));
    if (member->Status == MemberRecord::kDead)
    {
        ScriptingArrayOf<int32_t>* recorded = Required(GameStateStore::LossStamps);
        // The index is checked before the read because the array's length is independent of the
        // party's; only a dead member's slot reaches this check.
        if (index < 0 || static_cast<uint64_t>(index) >= recorded->length)
            RaiseIndexOutOfRange();
        return (*recorded)[static_cast<uint64_t>(index)];
    }
    return GameStateStore::StoreIntB;
}

int32_t TravelStatsText::ComputeScore()
{
    int32_t base = 0;
    // Each member is truncated before the sum: five members at 1239 give 5 * 123 = 615, not 619.
    for (int32_t index = 0; index < 5; ++index)
        base += static_cast<int32_t>(static_cast<float>(GetMemberDistance(index)) * 0.1f);
    float positive = 0.0f;
    float negative = 0.0f;
    NamedToggleList* toggles = NamedToggleList::get_Instance();
    // An engine object can be destroyed while its pointer is still set; turning that case into
    // null lets the plain null tests below cover both.
    if (!OxlenEngine::Object::op_Implicit(toggles))
        toggles = nullptr;
    if (toggles != nullptr && toggles->entries != nullptr)
        for (uint64_t i = 0; i < toggles->entries->length; ++i)
        {
            NamedToggleEntry* entry = (*toggles->entries)[i];
            // The bonus entry is left out here because OptionFlagC alone decides below whether it
            // counts.
            if (entry == nullptr || !entry->on || Utf8(entry->name) == TravelTexts::kBonusEntryName)
                continue;
            (entry->value > 0.0f ? positive : negative) += entry->value;
        }
    // All percentages apply to this fixed base, so the bonus does not enlarge the other shares.
    const auto whole = static_cast<float>(base);
    if (GameStateStore::OptionFlagC)
    {
        NamedToggleEntry* bonus = Required(toggles)->Find(TravelTexts::kBonusEntryName);
        base += ShareOf(whole, Required(bonus)->value);
    }
    // Gains and losses are truncated separately. With a base of 615, +35 and -10 percent give 215
    // - 61 = 154, where a joint 25 percent would give 153; two penalties then take off 10, for
    // 759.
    base += ShareOf(whole, positive) + ShareOf(whole, negative) -
            kPenaltyPoints * GameStateStore::SupplyFlagClears;
    return std::max(0, base);
}

void TravelStatsText::ClearReferences()
{
    // Refresh requires summaryText, so it needs a new reference before the next call.
    summaryText = nullptr;
    titleText = nullptr;
}

void RegisterTravelStatsText(script_runtime::ImageBuilder& image)
{
    // RefreshWhenReady is bound twice, so the engine's Start and a call by name run the same
    // guarded path.
    image.Class<TravelStatsText, OxlenEngine::MonoBehaviour>("", "TravelStatsText")
        .Field<&TravelStatsText::summaryText>("summaryText")
        .Field<&TravelStatsText::titleText>("titleText")
        .Method<&TravelStatsText::RefreshWhenReady>("RefreshWhenReady")
        .Method<&TravelStatsText::RefreshWhenReady>("Start")
        .Method<&TravelStatsText::Refresh>("Refresh")
        .Method<&TravelStatsText::GetDayPeriodText>("GetDayPeriodText")
        .Method<&TravelStatsText::ComputeScore>("ComputeScore")
        .Method<&TravelStatsText::GetMemberDistance>("GetMemberDistance")
        .Method<&TravelStatsText::ClearReferences>("ClearReferences");
}
} // namespace Morrowcart
