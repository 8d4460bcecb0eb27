/*
 * Keeps the state of a trade in static fields, fills it with random prices, stocks and records,
 * and saves and restores it as one text under a slot's key. Stocks, Prices and PriceFactors are
 * parallel arrays, and TradeIndex turns a supply kind into their common index. FormatText writes
 * the tokens in the order in which ReadTradeState reads them, so the two have to change together.
 * LoadState parses into a local TradeState, then does its lookups, and assigns the static fields
 * last. InitializeStatics has to run before the rest, because the arrays are used without a null
 * check.
 */
#include "game/state/RecordFactory.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/RunController.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/TokenText.h"
#include "game/state/TradeTexts.h"
#include "script_api/random/Random.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Morrowcart
{
namespace
{
using OxlenEngine::Random;

// A kind's place here is its index in Stocks, Prices and PriceFactors; kind 12, for example, is at
// index 4. The saved text holds stocks and prices by place, without their kinds, so a new order
// would assign the values of existing saves to other kinds.
constexpr int32_t kTradeOrder[8] = {8, 2, 1, 3, 12, 5, 7, 6};
// The first five kinds of the trade order are its main stocks.
constexpr size_t kMainStocks = 5;
// In trade order: 0.6 belongs to kind 8, 0.5 to kind 2, 15 to kind 1. Restock multiplies the first
// two by a further 20 and 10.
constexpr float kInitialPriceFactors[8] = {0.6f, 0.5f, 15, 30, 6, 40, 40, 40};
// Neither this kind nor kMoney is in the trade order, so GetPrice and GetStock return 0 for both.
constexpr int32_t kFactoryNoSupply = 11;
constexpr int32_t kMoney = 9;
// Two records of 4 tokens, the offer text, 8 stocks, 8 prices, and then extra price, base price,
// pending kind, pending amount and flag name: 8 + 1 + 16 + 5 = 30.
constexpr size_t kTradeTokens = 30;

std::optional<size_t> TradeIndex(int32_t kind)
{
    const auto* found = std::find(std::begin(kTradeOrder), std::end(kTradeOrder), kind);
    return found == std::end(kTradeOrder) ? std::nullopt
                                          : std::optional<size_t>(static_cast<size_t>(found - kTradeOrder));
}

// Drops the fraction toward zero, so 59.9 becomes 59. The value has to fit an int32_t, since the
// cast is undefined beyond that range.
int32_t TruncateRecordValue(float value)
{
    return static_cast<int32_t>(value);
}

// The texts of the type; for types 0 to 2 a tier outside 1 to 3 leaves the tier text unset.
void SetTypeTexts(FactoryRecord* record, size_t type)
{
    // The type has to be 0 to 4, as it indexes the arrays unchecked, and the record's tier has to
    // be set before the call because the tier text may depend on it.
    record->TypeName = NewString(TradeTexts::kTypeNames[type]);
    const std::string_view captions[5] = {TradeTexts::kCaptionCrate, TradeTexts::kCaptionBarrel,
                                          TradeTexts::kTypeNames[2], TradeTexts::kCaptionChest,
                                          TradeTexts::kTypeNames[4]};
    record->Caption = NewString(captions[type]);
    // Types 3 and 4 have a fixed tier text whatever the tier. The table is reached only for types
    // 0 to 2, with tiers counted from 1: type 1 with tier 3 reads kTierTexts[1][2].
    if (type == 3)
        record->TierText = NewString(TradeTexts::kChestTierText);
    else if (type == 4)
        record->TierText = NewString(TradeTexts::kParcelTierText);
    else if (record->Tier >= 1 && record->Tier <= 3)
        record->TierText = NewString(TradeTexts::kTierTexts[type][record->Tier - 1]);
}

// A kind as its supply text, escaped as the text tokens are.
std::string SupplyToken(int32_t kind)
{
    return EscapeToken(Utf8(GameStateStore::SupplyText(kind)));
}

std::string TradeStateKey()
{
    // The key depends on StoreIntD at the moment of the call, so a saved trade is found again only
    // while that has the same value as when it was written.
    return SlotKey(TradeTexts::kTradeStatePrefix, GameStateStore::StoreIntD);
}

// A record's four tokens: type name, kind, amount, tier. The kind is written as its supply text.
void AppendRecord(std::string& text, FactoryRecord* record)
{
    // A missing record still writes its four tokens, two empty and two 0, to keep the later tokens
    // in their places. LoadState recognises it by the empty type name.
    AppendListPiece(text, record != nullptr ? EscapeToken(Utf8(record->TypeName)) : std::string());
    AppendListPiece(text, record != nullptr ? SupplyToken(record->Kind) : std::string());
    AppendListPiece(text, std::to_string(record != nullptr ? record->Amount : 0));
    AppendListPiece(text, std::to_string(record != nullptr ? record->Tier : 0));
}

// The trade-state text's values, parsed whole before anything changes.
struct TradeState
{
    std::array<std::string, 2> typeNames;
    // Kept as texts while parsing; LoadState looks the kinds up only once the whole text has
    // proved readable.
    std::array<std::string, 2> kindTexts;
    std::array<int32_t, 2> amounts{};
    std::array<int32_t, 2> tiers{};
    std::string offerText;
    std::array<int32_t, 8> stocks{};
    std::array<int32_t, 8> prices{};
    int32_t extraPrice = 0;
    int32_t basePrice = 0;
    // When empty, LoadState leaves PendingKind as it was.
    std::string pendingKindText;
    int32_t pendingAmount = 0;
    std::string flagName;
};

// Parses the tokens in order; the number of the first token that is missing or not of its kind, with the
// kind's name, when one is.
class TradeStateReader
{
public:
    // Only a reference is kept, so the token list, and the text its views point into, must outlive
    // the reader.
    explicit TradeStateReader(const std::vector<std::string_view>& tokens) : m_Tokens(tokens) {}

    // On a missing token nothing is written to the value; a token that can't be unescaped counts
    // as a failure, just like a number that doesn't parse.
    void Text(std::string& value)
    {
        const std::optional<std::string_view> token = Next(StateTexts::kStringTag);
        if (token && !UnescapeToken(*token, value))
            Fail(StateTexts::kStringTag);
    }
    void Int(int32_t& value)
    {
        const std::optional<std::string_view> token = Next(StateTexts::kIntTag);
        if (!token)
            return;
        const std::optional<int32_t> parsed = ParseIntText(*token);
        if (parsed)
            value = *parsed;
        else
            Fail(StateTexts::kIntTag);
    }

    bool Failed() const { return m_FailedToken.has_value(); }
    // The number counts from 0 and is meaningful only after a failure.
    std::string Problem() const
    {
        return std::string(StateTexts::kBadTokenLog1) + std::to_string(m_FailedToken.value_or(0)) +
               std::string(StateTexts::kBadTokenLog2) + std::string(m_FailedKind);
    }

private:
    std::optional<std::string_view> Next(std::string_view kind)
    {
        const size_t index = m_Index++;
        // Once a token has failed, later reads end here without calling Fail, so the first problem
        // is the one reported.
        if (Failed())
            return std::nullopt;
        if (index >= m_Tokens.size())
        {
            Fail(kind);
            return std::nullopt;
        }
        return m_Tokens[index];
    }
    void Fail(std::string_view kind)
    {
        // Next has already moved the index past the token, hence the - 1: if the first record's
        // amount, token 2, is bad, the index stands at 3.
        m_FailedToken = m_Index - 1;
        m_FailedKind = kind;
    }

    const std::vector<std::string_view>& m_Tokens;
    size_t m_Index = 0;
    std::optional<size_t> m_FailedToken;
    std::string_view m_FailedKind;
};

// The order of these calls is the format: records in tokens 0 to 7, the offer in 8, stocks in 9 to
// 16, prices in 17 to 24, and the five single values in 25 to 29. No check is needed between them,
// since the reader ignores further reads after a failure; the caller asks Failed once at the end.
void ReadTradeState(TradeStateReader& reader, TradeState& state)
{
    for (size_t r = 0; r < 2; ++r)
    {
        reader.Text(state.typeNames[r]);
        reader.Text(state.kindTexts[r]);
        reader.Int(state.amounts[r]);
        reader.Int(state.tiers[r]);
    }
    reader.Text(state.offerText);
    for (int32_t& stock : state.stocks)
        reader.Int(stock);
    for (int32_t& price : state.prices)
        reader.Int(price);
    reader.Int(state.extraPrice);
    reader.Int(state.basePrice);
    reader.Text(state.pendingKindText);
    reader.Int(state.pendingAmount);
    reader.Text(state.flagName);
}
// The run scene's controller, whose route the trade follows; the null-reference error without one.
RunController* SceneRunController()
{
    RunController* run = RunController::get_Instance();
    if (!OxlenEngine::Object::op_Implicit(run))
        RaiseNullReference();
    return run;
}

// The run's progress level: the travelled distance, twice it outside the run mode, in whole route lengths
// of the controller. A route length of 0 raises the division error.
int32_t ProgressLevel(RunController* run)
{
    // The arithmetic is in 64 bits so that doubling a large distance can't overflow. With a
    // distance of 250 and a route length of 100 the level is 2 in the run mode and 500 / 100 = 5
    // outside it.
    const int64_t divisor = run->routeLength;
    if (divisor == 0)
        RaiseDivideByZero();
    const int64_t travelled = GameStateStore::StoreIntB;
    return static_cast<int32_t>((GameStateStore::RunMode ? travelled : 2 * travelled) / divisor);
}
} // namespace

void RecordFactory::InitializeStatics()
{
    Records = nullptr;
    OfferEntry = nullptr;
    // This factor and PriceFactors are not part of the saved text, so LoadState leaves them
    // untouched.
    BasePriceFactor = 50;
    BasePrice = 0;
    FlagEntry = nullptr;
    Stocks = NewArray<int32_t>(8);
    PriceFactors = NewArray<float>(8);
    for (size_t i = 0; i < 8; ++i)
        (*PriceFactors)[i] = kInitialPriceFactors[i];
    Prices = NewArray<int32_t>(8);
    ExtraPrice = 0;
    PendingKind = 0;
    PendingAmount = 0;
}

void RecordFactory::Restock(CategoryEntry* entry, NamedFlag* flag)
{
    LogLine(TradeTexts::kRestockLog);
    RunController* run = SceneRunController();
    // One is added so that prices aren't 0 at level 0. At level 1, m is 2, and a draw of 1.0 gives
    // a base price of 2 * 50 = 100.
    const float m = static_cast<float>(ProgressLevel(run) + 1);

    // Each price has its own draw between 0.8 and 1.2. Kinds 8 and 2 are priced with the same 20
    // and 10 to which their stocks are cut below: with m = 2 and a draw of 1.0 they cost 24 and
    // 10.
    BasePrice = TruncateRecordValue(m * BasePriceFactor * Random::Range(0.8f, 1.2f));
    (*Prices)[0] = TruncateRecordValue(m * (*PriceFactors)[0] * Random::Range(0.8f, 1.2f) * 20);
    (*Prices)[1] = TruncateRecordValue(m * (*PriceFactors)[1] * Random::Range(0.8f, 1.2f) * 10);
    for (size_t i = 2; i < 8; ++i)
        (*Prices)[i] = TruncateRecordValue(m * (*PriceFactors)[i] * Random::Range(0.8f, 1.2f));
    const float extraFactor = Random::Range(0.8f, 1.2f);
    // Reads the price of kind 12 that the loop has just set, so it has to come after it. If that
    // price is 12, the extra price is 60 times the draw.
    ExtraPrice = TruncateRecordValue(extraFactor * static_cast<float>(5 * GetPrice(12)));

    OfferEntry = entry != nullptr ? entry : GameStateStore::RandomUnpickedEntry();
    NamedFlagList* flags = NamedFlagList::get_Instance();
    FlagEntry = flag != nullptr || flags == nullptr ? flag : flags->PickRandom();

    // Each stock is the outcome roller's amount of its kind and a drawn factor, the factor drawn first; then,
    // unless the run's active route entry is flagged, the roller's amounts of new factors are taken from the
    // main stocks, and the stocks of kinds 8 and 2 are cut to multiples of 20 and 10.
    for (size_t i = 0; i < 8; ++i)
    {
        const int32_t factor = Random::RandomRangeInt(i < kMainStocks ? 1 : 0, i < kMainStocks ? 6 : 2);
        (*Stocks)[i] = OutcomeRoller::RandomAmount(kTradeOrder[i], static_cast<float>(factor));
    }
    // Asked once for all five main stocks. When it is true, the loop's condition fails at once and
    // nothing is taken.
    const bool flagged = run->IsActiveEntryFlagged();
    for (size_t i = 0; i < kMainStocks && !flagged; ++i)
    {
        // The amount taken can exceed the stock, which then stays at 0 instead of going negative.
        // The cut after the loop applies to a flagged entry too: a stock of 57 becomes 40 for kind
        // 8 and 50 for kind 2.
        const int32_t factor = Random::RandomRangeInt(1, 9);
        (*Stocks)[i] = std::max(
            0, (*Stocks)[i] - OutcomeRoller::RandomAmount(kTradeOrder[i], static_cast<float>(factor)));
    }
    (*Stocks)[0] = (*Stocks)[0] / 20 * 20;
    (*Stocks)[1] = (*Stocks)[1] / 10 * 10;
}

void RecordFactory::NewRecords()
{
    LogLine(TradeTexts::kNewRecordsLog);
    // Read before the list is replaced, so that the old records survive if there is no controller
    // and the call raises.
    const bool flagged = SceneRunController()->IsActiveEntryFlagged();
    Records = script_runtime::New<ScriptingList<FactoryRecord*>>();
    Records->Add(MakeRandomRecord());
    if (flagged)
        Records->Add(MakeRandomRecord());
}

FactoryRecord* RecordFactory::MakeRandomRecord()
{
    return MakeRecord(NewString(""), kFactoryNoSupply, 0, 1);
}

FactoryRecord* RecordFactory::MakeRecord(ScriptingString* typeName, int32_t kind, int32_t amount,
                                         int32_t tier)
{
    FactoryRecord* record = script_runtime::New<FactoryRecord>();
    record->Construct();
    // In this branch the given kind, amount and tier are ignored; the record's values are drawn.
    if (typeName == nullptr || typeName->length == 0)
    {
        // Drawn first because both the amount and the tier text are derived from it.
        record->Tier = Random::RandomRangeInt(1, 4);
        // Below one half the kind is money; above it the outcome roller's random kind.
        record->Kind = Random::get_value() < 0.5f ? kMoney : OutcomeRoller::RandomSupplyKind();
        // The amount is the tier times the roller's amount of the kind and this factor, at least 1.
        const float factor = Random::Range(0.5f, 1.0f);
        // Tier 3 and a rolled amount of 7 make 21; a rolled 0 is raised to 1, so a drawn record is
        // never empty.
        record->Amount = std::max(1, record->Tier * OutcomeRoller::RandomAmount(record->Kind, factor));
        SetTypeTexts(record, static_cast<size_t>(Random::RandomRangeInt(0, 5)));
        return record;
    }
    record->Kind = kind;
    record->Amount = amount;
    record->Tier = tier;
    const std::string name = Utf8(typeName);
    // Type 0 is the fallback for a name that matches none of the others, which is why the search
    // starts at 1.
    size_t type = 0;
    for (size_t t = 1; t < 5; ++t)
        if (name == TradeTexts::kTypeNames[t])
            type = t;
    // Type 3 overrides the given kind and tier, type 4 only the tier; the given amount is kept in
    // both cases.
    if (type == 3)
    {
        record->Kind = kFactoryNoSupply;
        record->Tier = 1;
    }
    else if (type == 4)
        record->Tier = 2;
    SetTypeTexts(record, type);
    return record;
}

int32_t RecordFactory::GetPrice(int32_t kind)
{
    const std::optional<size_t> index = TradeIndex(kind);
    return index ? (*Prices)[*index] : 0;
}

int32_t RecordFactory::GetSellValue(int32_t kind, int32_t count)
{
    // The price is divided before it is multiplied, so the rounding loss grows with the count: 4
    // pieces at a price of 100 bring 4 * 33 = 132, not 133. A price below 3 sells for 0.
    return count * (GetPrice(kind) / 3);
}

int32_t RecordFactory::GetStock(int32_t kind)
{
    const std::optional<size_t> index = TradeIndex(kind);
    return index ? (*Stocks)[*index] : 0;
}

void RecordFactory::TakeStock(int32_t kind, int32_t amount)
{
    // A kind that isn't traded takes nothing, but the save and the goal check below still run.
    if (const std::optional<size_t> index = TradeIndex(kind))
        (*Stocks)[*index] -= amount;
    FormatText(true);
    // Only the first five places count; kinds 5, 7 and 6 may still be in stock when the goal
    // advances.
    if (std::all_of(Stocks->Elements(), Stocks->Elements() + kMainStocks,
                    [](int32_t stock) { return stock == 0; }))
        GameStateStore::AdvanceGoal(22, 1);
}

void RecordFactory::FormatText(bool flush)
{
    std::string text;
    // Always two records, the missing ones as blanks, because the reader expects fixed token
    // positions.
    for (int32_t r = 0; r < 2; ++r)
        AppendRecord(text, Records != nullptr && r < Records->GetCount() ? (*Records)[r] : nullptr);
    AppendListPiece(text, OfferEntry != nullptr ? EscapeToken(Utf8(OfferEntry->text)) : std::string());
    for (size_t i = 0; i < 8; ++i)
        AppendListPiece(text, std::to_string((*Stocks)[i]));
    for (size_t i = 0; i < 8; ++i)
        AppendListPiece(text, std::to_string((*Prices)[i]));
    AppendListPiece(text, std::to_string(ExtraPrice));
    AppendListPiece(text, std::to_string(BasePrice));
    AppendListPiece(text, SupplyToken(PendingKind));
    AppendListPiece(text, std::to_string(PendingAmount));
    // A flag without a name is written like no flag at all, and LoadState reads it back as none.
    AppendListPiece(text, FlagEntry != nullptr && FlagEntry->name != nullptr
                              ? EscapeToken(Utf8(FlagEntry->name))
                              : std::string());

    ScriptingString* value = NewString(text);
    // The same call serves both directions: with true it stores the value, with false, as in
    // LoadState, it fills the variable passed. That is why the text goes in through a named
    // variable.
    GameStateStore::SyncString(NewString(TradeStateKey()), value, true);
    // Without flush the text is only set under its key; with it, SyncRemote uploads the store if
    // it is dirty.
    if (flush)
        PersistenceStore::SyncRemote(true);
}

void RecordFactory::LoadState()
{
    LogLine(TradeTexts::kLoadStateLog);
    const std::string key = TradeStateKey();
    ScriptingString* stored = nullptr;
    GameStateStore::SyncString(NewString(key), stored, false);
    // With nothing stored for the slot, the trade stays as it is rather than being reset.
    if (stored == nullptr)
        return;
    // The tokens are views into this string, so it has to stay alive and unchanged until the
    // reader is done.
    const std::string text = Utf8(stored);
    std::vector<std::string_view> tokens = SplitList(text);
    // Surplus tokens are dropped, whereas too few are refused by the reader.
    if (tokens.size() > kTradeTokens)
        tokens.resize(kTradeTokens);
    TradeState state;
    TradeStateReader reader(tokens);
    ReadTradeState(reader, state);
    if (reader.Failed())
    {
        LogErrorLine(key + reader.Problem());
        return;
    }

    // The lookups come before any change, so that one that raises leaves the trade as it was. An empty offer
    // text is no entry.
    CategoryEntry* offer =
        state.offerText.empty() ? nullptr : GameStateStore::FindCategoryEntry(NewString(state.offerText));
    std::array<int32_t, 2> kinds{};
    // A blank record has no kind to look up, so its text is skipped and its kind stays an unused
    // 0.
    for (size_t r = 0; r < 2; ++r)
        if (!state.typeNames[r].empty())
            kinds[r] = GameStateStore::SupplyKindFromText(NewString(state.kindTexts[r]));
    const bool hasPendingKind = !state.pendingKindText.empty();
    const int32_t pendingKind =
        hasPendingKind ? GameStateStore::SupplyKindFromText(NewString(state.pendingKindText)) : 0;
    NamedFlagList* flags = NamedFlagList::get_Instance();
    NamedFlag* flag =
        flags != nullptr && !state.flagName.empty() ? flags->Find(NewString(state.flagName)) : nullptr;

    for (size_t i = 0; i < 8; ++i)
    {
        (*Stocks)[i] = state.stocks[i];
        (*Prices)[i] = state.prices[i];
    }
    ExtraPrice = state.extraPrice;
    BasePrice = state.basePrice;
    PendingAmount = state.pendingAmount;
    FlagEntry = flag;
    Records = script_runtime::New<ScriptingList<FactoryRecord*>>();
    // Records go through MakeRecord again, which rebuilds the captions and tier texts, as these
    // are not saved, and applies the forced values of types 3 and 4. Blank records are left out,
    // so the list can hold none, one or two.
    for (size_t r = 0; r < 2; ++r)
        if (!state.typeNames[r].empty())
            Records->Add(
                MakeRecord(NewString(state.typeNames[r]), kinds[r], state.amounts[r], state.tiers[r]));
    OfferEntry = offer;
    if (hasPendingKind)
        PendingKind = pendingKind;
}

void RegisterRecordFactory(script_runtime::ImageBuilder& image)
{
    image.Class<RecordFactory, OxlenEngine::MonoBehaviour>("", "RecordFactory")
        .StaticField("Records", &RecordFactory::Records)
        .StaticField("OfferEntry", &RecordFactory::OfferEntry)
        .StaticField("BasePriceFactor", &RecordFactory::BasePriceFactor)
        .StaticField("BasePrice", &RecordFactory::BasePrice)
        .StaticField("FlagEntry", &RecordFactory::FlagEntry)
        .StaticField("Stocks", &RecordFactory::Stocks)
        .StaticField("PriceFactors", &RecordFactory::PriceFactors)
        .StaticField("Prices", &RecordFactory::Prices)
        .StaticField("ExtraPrice", &RecordFactory::ExtraPrice)
        .StaticField("PendingKind", &RecordFactory::PendingKind)
        .StaticField("PendingAmount", &RecordFactory::PendingAmount)
        .Method<&RecordFactory::Restock>("Restock")
        .Method<&RecordFactory::NewRecords>("NewRecords")
        .Method<&RecordFactory::MakeRandomRecord>("MakeRandomRecord")
        .Method<&RecordFactory::MakeRecord>("MakeRecord")
        .Method<&RecordFactory::GetPrice>("GetPrice")
        .Method<&RecordFactory::GetSellValue>("GetSellValue")
        .Method<&RecordFactory::GetSellPrice>("GetSellPrice")
        .Method<&RecordFactory::GetStock>("GetStock")
        .Method<&RecordFactory::TakeStock>("TakeStock")
        .Method<&RecordFactory::FormatText>("FormatText")
        .Method<&RecordFactory::LoadState>("LoadState");
    // The state holds its initial values from the runtime's start, before any script code runs.
    RecordFactory::InitializeStatics();
}
} // namespace Morrowcart
