/*
 * Maps supply kinds to counters in GameStateStore and routes reads, random amounts, nouns and
 * changes through that mapping. RowOf decides which kinds have a counter; GetSupply and
 * ApplySupplyChange ask it before they reach one. A change runs in a fixed order: held unit,
 * achievement, goal progress, counter, save. The class has no fields of its own, so its state is
 * the store's static counters and flags.
 */
#include "game/flow/OutcomeRoller.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/OutcomeTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Mathf.h"
#include "script_api/random/Random.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace Morrowcart
{
namespace
{
namespace api = OxlenEngine;

constexpr int32_t kNoKind = 11;
constexpr int32_t kMoneyKind = 9;
constexpr int32_t kMoneyAchievement = 17;
constexpr float kMoneyAchievementTotal = 1000.0f;
// These are exactly the kinds that have a row in RowOf, so a rolled kind can be passed on to
// RandomAmount or ApplySupplyChange. A kind added here needs a row there as well.
constexpr std::array<int32_t, 9> kRandomKinds = {8, 2, 1, 12, 3, 9, 6, 7, 5};

// A kind with a counter: its random range, its nouns (positions in the store's supply names) and the goal
// set to its new total (0 for none).
struct KindRow
{
    float min;
    float max;
    size_t singular;
    size_t plural;
    int32_t goal;
};

// Doubles as the validity test: kinds 0, 4, 10, 11 and anything outside the table give no row.
// Where both noun positions are equal, as for kind 2, the noun is the same for any amount.
std::optional<KindRow> RowOf(int32_t kind)
{
    switch (kind)
    {
    case 1:
        return KindRow{1, 6, 0, 0, 0};
    case 2:
        return KindRow{10, 100, 2, 2, 37};
    case 3:
        return KindRow{1, 3, 3, 4, 39};
    case 5:
        return KindRow{1, 2, 12, 13, 0};
    case 6:
        return KindRow{1, 2, 10, 11, 0};
    case 7:
        return KindRow{1, 2, 8, 9, 0};
    case 8:
        return KindRow{10, 50, 5, 5, 40};
    case 9:
        return KindRow{5, 30, 6, 7, 38};
    case 12:
        return KindRow{1, 8, 1, 1, 0};
    default:
        return std::nullopt;
    }
}

// The int counter of a kind with a counter other than kind 1.
int32_t& IntCounter(int32_t kind)
{
    // The default case hands out Supply12 for every kind not listed, so a caller must first rule
    // out kind 1 and kinds without a row; otherwise a change would land in the wrong counter.
    switch (kind)
    {
    case 2:
        return GameStateStore::Supply2;
    case 3:
        return GameStateStore::Supply3;
    case 5:
        return GameStateStore::Supply5;
    case 6:
        return GameStateStore::Supply6;
    case 7:
        return GameStateStore::Supply7;
    case 8:
        return GameStateStore::Supply8;
    case 9:
        return GameStateStore::Supply9;
    default:
        return GameStateStore::Supply12;
    }
}

float Counter(int32_t kind)
{
    // Kind 1 is the only counter stored as a float. The others are converted, which is exact up to
    // 16,777,216.
    return kind == 1 ? GameStateStore::Supply1 : static_cast<float>(IntCounter(kind));
}

// The held-unit flag of kinds 5, 6 and 7 and the notice shown when a gain refills it.
struct HeldUnit
{
    bool* flag;
    std::string_view notice;
};

std::optional<HeldUnit> HeldUnitOf(int32_t kind)
{
    switch (kind)
    {
    case 5:
        return HeldUnit{&GameStateStore::Supply5Flag, OutcomeTexts::kHeldUnitNotices[0]};
    case 6:
        return HeldUnit{&GameStateStore::Supply6Flag, OutcomeTexts::kHeldUnitNotices[1]};
    case 7:
        return HeldUnit{&GameStateStore::Supply7Flag, OutcomeTexts::kHeldUnitNotices[2]};
    default:
        return std::nullopt;
    }
}

int32_t Truncate(float value)
{
    return api::TruncateToInt32(static_cast<double>(value));
}
} // namespace

int32_t OutcomeRoller::GetSupply(int32_t kind)
{
    if (kind == kNoKind)
        return 0;
    // Kind 0 has no row either, so it ends here with the error line.
    if (!RowOf(kind))
    {
        LogErrorLine(std::string(OutcomeTexts::kSupplyErrorPrefix) + std::to_string(kind));
        return 0;
    }
    return Truncate(Counter(kind));
}

int32_t OutcomeRoller::RandomAmount(int32_t kind, float factor)
{
    const std::optional<KindRow> row = RowOf(kind);
    if (!row)
    {
        LogErrorLine(OutcomeTexts::kRandomAmountError);
        return 0;
    }
    // The fraction is dropped after the multiplication: for kind 3, a draw of 2.7 with factor 2
    // gives 5.4 and returns 5. With factor 1, kind 5 returns 2 only when the draw hits its maximum
    // exactly.
    return Truncate(api::Random::Range(row->min, row->max) * factor);
}

int32_t OutcomeRoller::RandomSupplyKind()
{
    const int32_t index = api::Random::RandomRangeInt(0, static_cast<int32_t>(kRandomKinds.size()));
    // Keeps the table access below in bounds whatever index was drawn.
    if (index < 0 || index >= static_cast<int32_t>(kRandomKinds.size()))
    {
        LogErrorLine(OutcomeTexts::kRandomKindError);
        return kNoKind;
    }
    return kRandomKinds[static_cast<size_t>(index)];
}

ScriptingString* OutcomeRoller::GetUnitNoun(int32_t kind, float amount)
{
    using LookupTexts::kSupplyNames;
    // Kinds 0 and 11 have nouns but no row, so both must be answered before RowOf is asked.
    if (kind == 0)
        return NewString(kSupplyNames[14]);
    if (kind == kNoKind)
        return NewString(kSupplyNames[15]);
    const std::optional<KindRow> row = RowOf(kind);
    if (!row)
    {
        LogErrorLine(std::string(OutcomeTexts::kNounErrorPrefix) + std::to_string(kind));
        return NewString(OutcomeTexts::kFallbackNoun);
    }
    // A loss of one unit is singular too: kind 3 takes position 3 for 1 and -1, but position 4 for
    // 0, 0.5 or 2.
    return NewString(kSupplyNames[std::fabs(amount) == 1.0f ? row->singular : row->plural]);
}

float OutcomeRoller::ApplySupplyChange(int32_t kind, bool sync, float delta)
{
    if (kind == kNoKind)
    {
        LogLine(OutcomeTexts::kNoKindLog);
        return 0.0f;
    }
    const std::optional<KindRow> row = RowOf(kind);
    if (!row)
    {
        LogErrorLine(OutcomeTexts::kInvalidKindError);
        return 0.0f;
    }

    // The first unit gained while the kind's held unit is used up refills it, with its notice; the counter
    // gets the rest. The notice goes first: without a run controller to show it nothing has changed yet.
    const std::optional<HeldUnit> held = HeldUnitOf(kind);
    // With kind 6, a clear flag, a counter of 2 and a gain of 3, the flag is set and the counter
    // ends at 4. Losses leave the flag alone. Kinds 5 to 7 have no goal, so the reduced delta
    // reaches only the counter.
    if (delta > 0.0f && held && !*held->flag)
    {
        SceneController::ShowNotice(NewString(held->notice));
        *held->flag = true;
        delta -= 1.0f;
    }
    // Without the life-cycle object or a tracker their getters log and the step is left out.
    if (kind == kMoneyKind && delta + Counter(kind) >= kMoneyAchievementTotal)
        if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
            lifecycle->AdvanceAchievement(kMoneyAchievement);
    // Has to run before the counter is written, because the total is the old counter plus delta;
    // afterwards the change would be counted twice.
    if (row->goal != 0)
        if (ProgressTracker* tracker = ProgressTracker::get_Instance())
            tracker->SetCount(row->goal, Truncate(delta + Counter(kind)), sync);

    // Kind 1 keeps its fraction and goes through its setter, while the others are cut to whole
    // numbers: 7 plus 2.8 is stored as 9. The clamp comes first, so 3 minus 5 is stored as 0.
    if (kind == 1)
        GameStateStore::set_Supply1(api::Mathf::MaxFloat(delta + GameStateStore::Supply1, 0.0f));
    else
        IntCounter(kind) = Truncate(api::Mathf::MaxFloat(delta + Counter(kind), 0.0f));
    GameStateStore::Save(sync, true);
    // Read back after the write, so the caller gets the clamped and truncated value that was
    // stored.
    return Counter(kind);
}

void RegisterOutcomeRoller(script_runtime::ImageBuilder& image)
{
    constexpr uint32_t kStaticClass = kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed;
    // Abstract and sealed together mark a static class in the runtime's type metadata. GetUnitNoun
    // is registered under two names, and scripts may use either.
    image.Class<OutcomeRoller, ScriptingObject>("", "OutcomeRoller", kStaticClass)
        .Method<&OutcomeRoller::GetSupply>("GetSupply")
        .Method<&OutcomeRoller::RandomAmount>("RandomAmount")
        .Method<&OutcomeRoller::RandomSupplyKind>("RandomSupplyKind")
        .Method<&OutcomeRoller::GetUnitNoun>("GetUnitNoun")
        .Method<&OutcomeRoller::GetUnitNoun>("FormatSupplyAmount")
        .Method<&OutcomeRoller::ApplySupplyChange>("ApplySupplyChange");
}
} // namespace Morrowcart
