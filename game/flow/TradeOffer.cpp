/*
 * Draws a random barter and words it as a sentence. The received kind leans towards supplies that
 * have run out, and the paid kind is any other one. Whether the player can pay is not considered
 * here; the trading panel checks that when it shows and accepts the offer.
 */
#include "game/flow/TradeOffer.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/TradingTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

#include <string>
#include <string_view>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// None, or a first text other than the given one.
bool PickDiffers(const CategoryEntry* pick, std::string_view name)
{
    return pick == nullptr || pick->name == nullptr || Utf8(pick->name) != name;
}

bool TakeHalf()
{
    return api::Random::get_value() <= 0.5f;
}

// The amount, the joiner and the kind's noun for that amount.
std::string Goods(int32_t amount, std::string_view joiner, int32_t kind)
{
    return std::to_string(amount) + std::string(joiner) +
           Utf8(OutcomeRoller::GetUnitNoun(kind, static_cast<float>(amount)));
}
} // namespace

int32_t TradeOffer::PickReceiveKind()
{
    using Store = GameStateStore;
    // The order of the rows is the priority, whatever the size of the shortage. If just kinds 1
    // and 8 are short, kind 1 comes up with probability 1/2, kind 8 with 1/4, and the remaining
    // 1/4 goes to the random draw, which may name either again.
    const struct
    {
        // Kinds 7, 6 and 5 apply only while the matching pick is absent or has another name; kind
        // 12 already applies with one left.
        bool applies;
        int32_t kind;
    } tests[] = {
        {OutcomeRoller::GetSupply(1) == 0, 1},
        {OutcomeRoller::GetSupply(7) == 0 && PickDiffers(Store::get_Pick2(), TradingTexts::kKind7Pick), 7},
        {OutcomeRoller::GetSupply(6) == 0 && PickDiffers(Store::get_Pick0(), TradingTexts::kKind6Pick), 6},
        {OutcomeRoller::GetSupply(5) == 0 && PickDiffers(Store::get_Pick3(), TradingTexts::kKind5Pick), 5},
        {OutcomeRoller::GetSupply(12) <= 1, 12},
        {OutcomeRoller::GetSupply(8) == 0, 8},
        {OutcomeRoller::GetSupply(2) == 0, 2},
    };
    // A random number is drawn only for a test that applies, because of the short-circuit.
    for (const auto& test : tests)
        if (test.applies && TakeHalf())
            return test.kind;
    return OutcomeRoller::RandomSupplyKind();
}

void TradeOffer::Construct()
{
    ReceiveKind = PickReceiveKind();
    ReceiveAmount = OutcomeRoller::RandomAmount(ReceiveKind, 1.0f);
    // Needs the received kind to be settled first, and ends once the random draw gives a different
    // kind.
    do
        PayKind = OutcomeRoller::RandomSupplyKind();
    while (PayKind == ReceiveKind);
    PayAmount = OutcomeRoller::RandomAmount(PayKind, 1.0f);

    // The joiner belongs to the role, not to the place in the sentence, so each half keeps its
    // wording when the order is swapped.
    const std::string received = Goods(ReceiveAmount, TradingTexts::kReceivedJoiner, ReceiveKind);
    const std::string paid = Goods(PayAmount, TradingTexts::kPaidJoiner, PayKind);
    const int32_t pattern = api::Random::RandomRangeInt(0, 4);
    // Pattern 1 reads opening, paid, shared middle, received, closing; patterns 0, 2 and 3 put the
    // received goods first, and pattern 2 alone has its own middle.
    const bool paidFirst = pattern == 1;
    const std::string_view middle = pattern == 2 ? TradingTexts::kThirdMiddle : TradingTexts::kSharedMiddle;
    Text =
        NewString(std::string(TradingTexts::kOpenings[pattern]) + (paidFirst ? paid : received) +
                  std::string(middle) + (paidFirst ? received : paid) + std::string(TradingTexts::kClosing));
}

void RegisterTradeOffer(script_runtime::ImageBuilder& image)
{
    image.Class<TradeOffer, ScriptingObject>("", "TradeOffer")
        .Field<&TradeOffer::Text>("Text")
        .Field<&TradeOffer::ReceiveKind>("ReceiveKind")
        .Field<&TradeOffer::ReceiveAmount>("ReceiveAmount")
        .Field<&TradeOffer::PayKind>("PayKind")
        .Field<&TradeOffer::PayAmount>("PayAmount")
        .Constructor<&TradeOffer::Construct>()
        .Method<&TradeOffer::PickReceiveKind>("PickReceiveKind");
}
} // namespace Morrowcart
