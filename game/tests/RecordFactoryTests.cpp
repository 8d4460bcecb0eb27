/*
 * Checks the trade: its prices and stocks, the records on offer, the saved text and the picking of
 * unpicked entries. Prices depend on a random factor and on the run's progress along the
 * controller's route, so the set-up builds that controller. Cases about draws seed the global
 * random state, replay the expected draws by hand, seed it again and run the real code, then
 * compare results and the next draw. The trade's state is static and shared with the save and load
 * code, which passes it through one comma-separated text.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/RunController.h"
#include "game/state/LookupTexts.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/TradeTexts.h"
#include "script_api/random/Random.h"
#include "support/OneLegEntry.h"
#include "support/ServicesFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;
using Factory = Morrowcart::RecordFactory;
using OxlenEngine::Random;

// The kinds in the order of the trade's price, factor and stock arrays: index 0 belongs to kind 8,
// index 4 to kind 12, index 7 to kind 6. The first five are the main stocks.
constexpr int32_t kTradeOrder[8] = {8, 2, 1, 3, 12, 5, 7, 6};
// The run controller's route length, by which the trade counts the run's progress (not its default 5700).
constexpr int32_t kRouteLength = 4000;

// The trade in a run scene: a run controller over the route "Start" (id 0, where the party stands) and "Ford"
// (id 1) of the given length.
class RecordFactoryTest : public ServicesTest
{
protected:
    RecordFactoryTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        Morrowcart::RunController::InitializeStatics();
        run = NewComponent<Morrowcart::RunController>("Run");
        // The trade finds the controller through this static field and not through a parameter.
        Morrowcart::RunController::instance = run;
        run->routeLength = kRouteLength;
        run->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
        run->routeEntries->Add(Morrowcart::OneLegEntry("Start", 0, 1, 100));
        run->routeEntries->Add(Morrowcart::OneLegEntry("Ford", 1, 2, 50));
    }

    // The flag of where the party stands: the start entry's on the route, the destination's in the run mode.
    void FlagTheActiveEntry(bool flagged)
    {
        (*run->routeEntries)[0]->showsCategory = flagged;
        // Both places are set, so a case need not know which one its mode reads.
        Store::ScheduledFlag = flagged;
    }

    Morrowcart::RunController* run = nullptr;

    static std::string TypeName(size_t type) { return std::string(Morrowcart::TradeTexts::kTypeNames[type]); }

    // The key ends in the store's current number, so the text is looked up under the same number
    // it was saved with. No value means that nothing has been saved.
    static std::optional<std::string> StoredTradeText()
    {
        return Morrowcart::PersistenceStore::GetString(
            std::string(Morrowcart::TradeTexts::kTradeStatePrefix) + std::to_string(Store::StoreIntD));
    }
    static void StoreTradeText(const std::string& text)
    {
        Morrowcart::PersistenceStore::SetString(
            std::string(Morrowcart::TradeTexts::kTradeStatePrefix) + std::to_string(Store::StoreIntD), text);
    }

    // Prices, base price, extra price and stocks as one list, to compare whole states.
    static std::vector<int32_t> TradeValues()
    {
        // 18 values: the base and extra price, then price and stock in turn for the eight kinds.
        // One comparison then shows whether a call left the trade untouched.
        std::vector<int32_t> values{Factory::BasePrice, Factory::ExtraPrice};
        for (size_t i = 0; i < 8; ++i)
        {
            values.push_back((*Factory::Prices)[i]);
            values.push_back((*Factory::Stocks)[i]);
        }
        return values;
    }

    static Morrowcart::CategoryEntry* Entry(int32_t category, const std::string& text)
    {
        Morrowcart::CategoryEntry* entry = script_runtime::New<Morrowcart::CategoryEntry>();
        entry->category = category;
        entry->text = S(text);
        return entry;
    }
};

TEST_F(RecordFactoryTest, StartsWithItsPriceFactorsAndNothingOnOffer)
{
    // The first two are prices per single unit. Kind 8 is sold by 20 and kind 2 by 10, so their
    // prices come from 0.6 * 20 = 12 and 0.5 * 10 = 5.
    const float factors[8] = {0.6f, 0.5f, 15, 30, 6, 40, 40, 40};
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ((*Factory::PriceFactors)[i], factors[i]) << i;
        EXPECT_EQ((*Factory::Stocks)[i], 0) << i;
        EXPECT_EQ((*Factory::Prices)[i], 0) << i;
    }
    EXPECT_EQ(Factory::BasePriceFactor, 50);
    EXPECT_EQ(Factory::Records, nullptr);
    EXPECT_EQ(Factory::OfferEntry, nullptr);
}

TEST_F(RecordFactoryTest, PricesAtTheStartLieWithinAFifthOfTheirFactors)
{
    // The factors with the lots of 20 and 10 already counted in.
    const int32_t scaledFactors[8] = {12, 5, 15, 30, 6, 40, 40, 40};
    Morrowcart::CategoryEntry* offer = Entry(1, "offer");
    for (uint64_t seed = 0; seed < 40; ++seed)
    {
        SeedGlobalRandomState(seed);
        Factory::Restock(offer, nullptr);
        EXPECT_GE(Factory::BasePrice, 40);
        EXPECT_LE(Factory::BasePrice, 60);
        for (size_t i = 0; i < 8; ++i)
        {
            // The bounds are truncated as the prices are: for 12 they are 9.6 and 14.4, so a price
            // from 9 to 14 passes.
            EXPECT_GE((*Factory::Prices)[i], static_cast<int32_t>(0.8f * scaledFactors[i])) << i;
            EXPECT_LE((*Factory::Prices)[i], static_cast<int32_t>(1.2f * scaledFactors[i])) << i;
        }
        // The extra price has a draw of its own on top of five times kind 12's finished price, so
        // its range follows that price and not the factor.
        EXPECT_GE(Factory::ExtraPrice, static_cast<int32_t>(0.8f * 5 * Factory::GetPrice(12)));
        EXPECT_LE(Factory::ExtraPrice, static_cast<int32_t>(1.2f * 5 * Factory::GetPrice(12)));
        EXPECT_EQ(Factory::OfferEntry, offer);
        EXPECT_EQ(Factory::FlagEntry, nullptr);
    }
}

// A seeded restock replayed draw by draw: each price's own factor, the extra price's, then one factor draw
// per stock in trade order and one per main stock; the draw after the restock is the next one of the replay.
TEST_F(RecordFactoryTest, SeededRestockPinsEveryPriceAndStockByTheRunsProgress)
{
    // One state of the run and the price multiplier m it must give. Twice the route length gives 3
    // in the run mode and 5 outside it. One unit short of a full length still gives 1, because
    // only whole lengths count. The flag leaves the prices alone and changes the stocks.
    struct Case
    {
        const char* what;
        bool runMode;
        int32_t progress;
        float m;
        bool flagged;
    };
    const Case cases[] = {
        {"start", false, 0, 1, false},
        {"run mode, twice the route length", true, 2 * kRouteLength, 3, false},
        {"outside the run mode, twice the route length", false, 2 * kRouteLength, 5, false},
        {"run mode, just below the route length", true, kRouteLength - 1, 1, false},
        {"a flagged route entry", false, 0, 1, true},
        {"a flagged destination of the run mode", true, 2 * kRouteLength, 3, true},
    };
    const float factors[8] = {0.6f * 20, 0.5f * 10, 15, 30, 6, 40, 40, 40};
    for (const Case& c : cases)
    {
        // The same seed for each case, so the draws start out alike and the cases differ only by
        // the run's state.
        SeedGlobalRandomState(7);
        float r[9];
        // The first draw is the base price's, the next eight are the prices' in trade order.
        for (float& draw : r)
            draw = Random::Range(0.8f, 1.2f);
        const float extra = Random::Range(0.8f, 1.2f);
        // The stocks: the roller's amounts (its ranges by trade order) of drawn factors, the main ones less a
        // second amount unless the active entry is flagged, then kinds 8 and 2 cut to multiples of 20 and 10.
        const float ranges[8][2] = {{10, 50}, {10, 100}, {1, 6}, {1, 3}, {1, 8}, {1, 2}, {1, 2}, {1, 2}};
        int32_t stocks[8];
        for (size_t i = 0; i < 8; ++i)
        {
            // The upper bound is left out: a main stock gets a factor from 1 to 5, one of the last
            // three 0 or 1, so those can be missing from the offer.
            const auto n = static_cast<float>(Random::RandomRangeInt(i < 5 ? 1 : 0, i < 5 ? 6 : 2));
            stocks[i] = static_cast<int32_t>(Random::Range(ranges[i][0], ranges[i][1]) * n);
        }
        // At a flagged entry these draws are not made at all, so the draw that follows the restock
        // differs as well.
        for (size_t i = 0; i < 5 && !c.flagged; ++i)
        {
            const auto n = static_cast<float>(Random::RandomRangeInt(1, 9));
            // The second amount can be larger than the first, since its factor goes up to 8; the
            // stock then ends at 0.
            stocks[i] =
                std::max(0, stocks[i] - static_cast<int32_t>(Random::Range(ranges[i][0], ranges[i][1]) * n));
        }
        // The integer division drops the part of a lot: 137 becomes 6 * 20 = 120.
        stocks[0] = stocks[0] / 20 * 20;
        stocks[1] = stocks[1] / 10 * 10;
        // The first draw after the replay. If the restock made one draw more or fewer, its own
        // next draw would not match.
        const int32_t next = Random::RandomRangeInt(0, 1 << 30);

        Store::RunMode = c.runMode;
        Store::StoreIntB = c.progress;
        FlagTheActiveEntry(c.flagged);
        // The replay has used up the draws, so the state is set back to the same start for the
        // real restock.
        SeedGlobalRandomState(7);
        Factory::Restock(Entry(0, "offer"), nullptr);
        // Has to stay directly after the restock, as a draw in between would shift the sequence.
        EXPECT_EQ(Random::RandomRangeInt(0, 1 << 30), next) << c.what;

        EXPECT_EQ(Factory::BasePrice, static_cast<int32_t>(c.m * 50 * r[0])) << c.what;
        // The factors are multiplied in this order on purpose: the product is truncated, and
        // another order can round to the other side of a whole number. Kind 8 and kind 2 have
        // their lot size last.
        EXPECT_EQ(Factory::GetPrice(8), static_cast<int32_t>(c.m * 0.6f * r[1] * 20)) << c.what;
        EXPECT_EQ(Factory::GetPrice(2), static_cast<int32_t>(c.m * 0.5f * r[2] * 10)) << c.what;
        for (size_t i = 2; i < 8; ++i)
        {
            EXPECT_EQ(Factory::GetPrice(kTradeOrder[i]), static_cast<int32_t>(c.m * factors[i] * r[i + 1]))
                << c.what << " kind " << kTradeOrder[i];
        }
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(Factory::GetStock(kTradeOrder[i]), stocks[i]) << c.what << " kind " << kTradeOrder[i];
        // Uses the price of kind 12 after truncation, not its exact product.
        EXPECT_EQ(Factory::ExtraPrice,
                  static_cast<int32_t>(extra * static_cast<float>(5 * Factory::GetPrice(12))))
            << c.what;
        EXPECT_EQ(Factory::GetStock(8) % 20, 0);
        EXPECT_EQ(Factory::GetStock(2) % 10, 0);
    }
}

// Unlike the failures for a missing controller or route length, this one comes late: prices and
// stocks are already new when the missing picker raises.
TEST_F(RecordFactoryTest, RestockWithoutAnEntryNeedsTheCategoryPicker)
{
    Factory::Restock(Entry(0, "offer"), nullptr);
    const std::vector<int32_t> before = TradeValues();
    EXPECT_EQ(RaisedBy([] { Factory::Restock(nullptr, nullptr); }), "System.NullReferenceException");
    EXPECT_NE(TradeValues(), before);
}

TEST_F(RecordFactoryTest, PricesSellValuesAndStocksOfTradedKindsOnly)
{
    // Prices 10 to 17 and stocks 100 to 107, so a value read from the wrong index shows at once.
    for (size_t i = 0; i < 8; ++i)
    {
        (*Factory::Prices)[i] = 10 + static_cast<int32_t>(i);
        (*Factory::Stocks)[i] = 100 + static_cast<int32_t>(i);
    }
    EXPECT_EQ(Factory::GetPrice(8), 10);
    // The price is divided by 3 first and then multiplied: 10 / 3 = 3, times 3 is 9. The other way
    // round would give 10.
    EXPECT_EQ(Factory::GetSellValue(8, 3), 9);
    EXPECT_EQ(Factory::GetSellPrice(8), 3);
    // Kind 6 is the last in trade order, with a price of 17: 17 / 3 = 5, times 2 is 10.
    EXPECT_EQ(Factory::GetSellValue(6, 2), 2 * (17 / 3));
    EXPECT_EQ(Factory::GetStock(6), 107);
    // Kinds missing from the trade order, among them 9 and a negative one, are worth 0 and have no
    // stock, without an exception.
    for (int32_t kind : {0, 4, 9, 10, 11, 13, -1})
    {
        EXPECT_EQ(Factory::GetPrice(kind), 0) << kind;
        EXPECT_EQ(Factory::GetSellValue(kind, 5), 0) << kind;
        EXPECT_EQ(Factory::GetStock(kind), 0) << kind;
    }
}

TEST_F(RecordFactoryTest, RecordsOfNamedTypesTakeTheirTextsAndForcedValues)
{
    // The name and tier asked for, then the type, kind, tier and tier text that must come out. The
    // kind asked for is 2 throughout.
    struct Case
    {
        std::string typeName;
        int32_t tier;
        size_t type;
        int32_t kind, resultTier;
        std::optional<std::string_view> tierText;
    };
    // Tiers 0 and 4 are kept but have no text. Type 3 forces kind 11 and tier 1, type 4 forces
    // tier 2 and keeps the kind. An unknown name gives type 0, and so does a name with its first
    // letter missing, as names have to match in full.
    const Case cases[] = {
        {TypeName(0), 1, 0, 2, 1, Morrowcart::TradeTexts::kTierTexts[0][0]},
        {TypeName(1), 3, 1, 2, 3, Morrowcart::TradeTexts::kTierTexts[1][2]},
        {TypeName(2), 2, 2, 2, 2, Morrowcart::TradeTexts::kTierTexts[2][1]},
        {TypeName(2), 4, 2, 2, 4, std::nullopt},
        {TypeName(0), 0, 0, 2, 0, std::nullopt},
        {TypeName(3), 3, 3, 11, 1, Morrowcart::TradeTexts::kChestTierText},
        {TypeName(4), 3, 4, 2, 2, Morrowcart::TradeTexts::kParcelTierText},
        {"no such type", 2, 0, 2, 2, Morrowcart::TradeTexts::kTierTexts[0][1]},
        {TypeName(3).substr(1), 1, 0, 2, 1, Morrowcart::TradeTexts::kTierTexts[0][0]},
    };
    const std::string_view captions[5] = {
        Morrowcart::TradeTexts::kCaptionCrate, Morrowcart::TradeTexts::kCaptionBarrel,
        Morrowcart::TradeTexts::kTypeNames[2], Morrowcart::TradeTexts::kCaptionChest,
        Morrowcart::TradeTexts::kTypeNames[4]};
    for (const Case& c : cases)
    {
        Morrowcart::FactoryRecord* record = Factory::MakeRecord(S(c.typeName), 2, 7, c.tier);
        EXPECT_EQ(Text(record->TypeName), Morrowcart::TradeTexts::kTypeNames[c.type]) << c.typeName;
        EXPECT_EQ(Text(record->Caption), captions[c.type]) << c.typeName;
        EXPECT_EQ(record->Kind, c.kind) << c.typeName;
        EXPECT_EQ(record->Amount, 7) << c.typeName;
        EXPECT_EQ(record->Tier, c.resultTier) << c.typeName;
        // No expected text means that the record's text is null, which is not the same as an empty
        // one.
        if (c.tierText)
            EXPECT_EQ(Text(record->TierText), *c.tierText) << c.typeName;
        else
            EXPECT_EQ(record->TierText, nullptr) << c.typeName;
    }
}

// A random record draws its tier, the money test, the amount's factor and its type, in this order; a random
// record of type 3 keeps its drawn kind and tier.
TEST_F(RecordFactoryTest, RandomRecordsKeepTheirDraws)
{
    // Guards the claim about type 3: without such a record among the 60 seeds the case would pass
    // without having tested it.
    bool sawType3 = false;
    for (uint64_t seed = 0; seed < 60; ++seed)
    {
        SeedGlobalRandomState(seed);
        const int32_t tier = Random::RandomRangeInt(1, 4);
        // Money below one half, else the roller's random kind; the amount is the tier times the roller's
        // amount of a drawn factor, at least 1.
        const int32_t kind = Random::get_value() < 0.5f ? 9 : Morrowcart::OutcomeRoller::RandomSupplyKind();
        const float factor = Random::Range(0.5f, 1.0f);
        const int32_t amount = std::max(1, tier * Morrowcart::OutcomeRoller::RandomAmount(kind, factor));
        const int32_t type = Random::RandomRangeInt(0, 5);
        const int32_t next = Random::RandomRangeInt(0, 1 << 30);

        SeedGlobalRandomState(seed);
        // Two ways to a random record. Without a type name MakeRecord ignores the kind, amount and
        // tier passed to it and makes the same draws.
        Morrowcart::FactoryRecord* record =
            seed % 2 == 0 ? Factory::MakeRandomRecord() : Factory::MakeRecord(nullptr, 3, 9, 3);
        EXPECT_EQ(Random::RandomRangeInt(0, 1 << 30), next) << seed;
        EXPECT_EQ(Text(record->TypeName), Morrowcart::TradeTexts::kTypeNames[type]) << seed;
        EXPECT_EQ(record->Tier, tier) << seed;
        EXPECT_EQ(record->Kind, kind) << seed;
        EXPECT_EQ(record->Amount, amount) << seed;
        sawType3 = sawType3 || type == 3;
    }
    EXPECT_TRUE(sawType3);
}

TEST_F(RecordFactoryTest, NewRecordsOffersOneRandomRecordAndTwoAtAFlaggedEntry)
{
    for (bool runMode : {false, true})
        for (bool flagged : {false, true})
        {
            Store::RunMode = runMode;
            FlagTheActiveEntry(flagged);
            // Replaces the list and does not add to it: the counts stay at 1 or 2 over the four
            // rounds.
            Factory::NewRecords();
            ASSERT_NE(Factory::Records, nullptr);
            ASSERT_EQ(Factory::Records->GetCount(), flagged ? 2 : 1) << runMode;
            for (int32_t i = 0; i < Factory::Records->GetCount(); ++i)
                EXPECT_GE((*Factory::Records)[i]->Tier, 1);
        }
}

TEST_F(RecordFactoryTest, WithoutTheRunControllerOrItsRouteLengthTheTradeRaisesBeforeItChanges)
{
    Factory::Restock(Entry(0, "offer"), nullptr);
    Factory::NewRecords();
    const std::vector<int32_t> before = TradeValues();
    Morrowcart::FactoryRecord* record = (*Factory::Records)[0];

    // Progress is divided by the route length as whole numbers, so a length of 0 raises instead of
    // giving an endless price.
    run->routeLength = 0;
    EXPECT_EQ(RaisedBy([this] { Factory::Restock(Entry(0, "other"), nullptr); }),
              "System.DivideByZeroException");
    // A controller whose engine object is gone counts as none.
    OxlenEngine::Object::DestroyImmediateNow(run->get_gameObject());
    EXPECT_EQ(RaisedBy([this] { Factory::Restock(Entry(0, "other"), nullptr); }),
              "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Factory::NewRecords(); }), "System.NullReferenceException");
    // The progress is worked out before anything is stored. The earlier offer, its prices and the
    // records are still complete after the three exceptions.
    EXPECT_EQ(TradeValues(), before);
    EXPECT_EQ(Text(Factory::OfferEntry->text), "offer");
    EXPECT_EQ((*Factory::Records)[0], record);
}

TEST_F(RecordFactoryTest, TakeStockHasNoLowerBoundAndSavesWithTheHandOff)
{
    (*Factory::Stocks)[0] = 20;
    // 20 - 30 leaves -10: taking more than there is gives a debt and is not cut off at 0.
    Factory::TakeStock(8, 30);
    EXPECT_EQ(Factory::GetStock(8), -10);
    // Kind 9 has no stock, so this take changes none.
    Factory::TakeStock(9, 5);
    EXPECT_EQ(Factory::GetStock(8), -10);
    const std::optional<std::string> saved = StoredTradeText();
    ASSERT_TRUE(saved.has_value());
    // The commas around it make sure that a whole token is found and not a part of a longer
    // number.
    EXPECT_NE(saved->find(",-10,"), std::string::npos);
}

TEST_F(RecordFactoryTest, FormatTextWritesThirtyTokensWithMissingRecordsEmpty)
{
    (*Factory::Prices)[4] = 6;
    // Each value set here differs from the others, so its place in the text can be told.
    Factory::ExtraPrice = 31;
    Factory::BasePrice = 52;
    Factory::PendingAmount = 4;
    Factory::FormatText(false);
    // The pending kind, 0, is written as its supply text.
    EXPECT_EQ(StoredTradeText(), ",,0,0,,,0,0,,0,0,0,0,0,0,0,0,0,0,0,0,6,0,0,0,31,52," +
                                     std::string(Morrowcart::LookupTexts::kSupplyNames[14]) + ",4,,");
}

TEST_F(RecordFactoryTest, LoadStateRestoresWhatFormatTextWrote)
{
    Factory::Records = script_runtime::New<ScriptingList<Morrowcart::FactoryRecord*>>();
    Factory::Records->Add(Factory::MakeRecord(S(TypeName(1)), 2, 7, 2));
    // Asked for with tier 1, but type 4 forces 2, and that is the tier expected after the load.
    Factory::Records->Add(Factory::MakeRecord(S(TypeName(4)), 12, 3, 1));
    for (size_t i = 0; i < 8; ++i)
    {
        (*Factory::Stocks)[i] = 20 * static_cast<int32_t>(i) - 5;
        (*Factory::Prices)[i] = 3 + static_cast<int32_t>(i);
    }
    Factory::ExtraPrice = 41;
    Factory::BasePrice = 55;
    // 0 is a kind with a text of its own here, so it has to come back as 0 and not as something
    // missing.
    Factory::PendingKind = 0;
    Factory::PendingAmount = 6;
    Factory::FormatText(false);
    const std::vector<int32_t> saved = TradeValues();

    // Wipes the trade, so what is compared below can only come from the saved text.
    Morrowcart::RecordFactory::InitializeStatics();
    // A value other than the saved 0, to show that the load writes the pending kind as well.
    Factory::PendingKind = 3;
    {
        // The kind tokens are the kinds' supply texts, which read back as their kinds.
        ReportCapture reports;
        Factory::LoadState();
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, Morrowcart::TradeTexts::kLoadStateLog);
    }
    EXPECT_EQ(TradeValues(), saved);
    EXPECT_EQ(Factory::PendingAmount, 6);
    EXPECT_EQ(Factory::PendingKind, 0);
    // The entry's token was empty, so no entry is looked up and the picker is not needed.
    EXPECT_EQ(Factory::OfferEntry, nullptr);
    ASSERT_EQ(Factory::Records->GetCount(), 2);
    Morrowcart::FactoryRecord* first = (*Factory::Records)[0];
    EXPECT_EQ(Text(first->TypeName), TypeName(1));
    // The caption and tier text are not in the saved text; they are worked out again from the type
    // and the tier.
    EXPECT_EQ(Text(first->Caption), Morrowcart::TradeTexts::kCaptionBarrel);
    EXPECT_EQ(Text(first->TierText), Morrowcart::TradeTexts::kTierTexts[1][1]);
    EXPECT_EQ(first->Kind, 2);
    EXPECT_EQ(first->Amount, 7);
    EXPECT_EQ(first->Tier, 2);
    Morrowcart::FactoryRecord* second = (*Factory::Records)[1];
    EXPECT_EQ(Text(second->TypeName), TypeName(4));
    EXPECT_EQ(second->Kind, 12);
    EXPECT_EQ(second->Amount, 3);
    EXPECT_EQ(second->Tier, 2);
}

TEST_F(RecordFactoryTest, LoadStateRefusesABadTextAndChangesNothing)
{
    // The texts below are this one with a single fault. Its numbers count up, which makes a token
    // easy to place.
    const std::string good = "Barrel,,7,2,,,0,0,,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,,19,,";
    // A faulty text, the index of the token at which reading must stop, counted from 0, and the
    // tag of the type expected there.
    struct Case
    {
        const char* what;
        std::string text;
        size_t token;
        std::string_view kind;
    };
    const Case cases[] = {
        {"a stock that is no number", "Barrel,,7,2,,,0,0,,1,x,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,,19,,",
         10, Morrowcart::StateTexts::kIntTag},
        {"a tier with a fraction", "Barrel,,7,2.5,,,0,0,,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,,19,,",
         3, Morrowcart::StateTexts::kIntTag},
        {"a broken escape in a type name",
         "Bar^xrel,,7,2,,,0,0,,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,,19,,", 0,
         Morrowcart::StateTexts::kStringTag},
        {"the last token cut off", good.substr(0, good.size() - 1), 29, Morrowcart::StateTexts::kStringTag},
        {"an empty text", "", 0, Morrowcart::StateTexts::kStringTag},
    };
    const std::string key =
        std::string(Morrowcart::TradeTexts::kTradeStatePrefix) + std::to_string(Store::StoreIntD);
    for (const Case& c : cases)
    {
        StoreTradeText(c.text);
        (*Factory::Stocks)[0] = 77;
        Factory::Records = nullptr;
        ReportCapture reports;
        Factory::LoadState();
        // The load's own line comes first and the bad token's second, so the second is the one
        // compared.
        ASSERT_TRUE(reports.ExpectReportCount(2)) << c.what;
        EXPECT_EQ(reports.Reports()[1].text,
                  key + std::string(Morrowcart::StateTexts::kBadTokenLog1) + std::to_string(c.token) +
                      std::string(Morrowcart::StateTexts::kBadTokenLog2) + std::string(c.kind))
            << c.what;
        EXPECT_EQ((*Factory::Stocks)[0], 77) << c.what;
        EXPECT_EQ(Factory::Records, nullptr) << c.what;
    }

    // Without a saved text nothing changes; an offer entry's text needs the category picker, which raises
    // before anything changes.
    Morrowcart::PersistenceStore::DeleteKey(key);
    Factory::LoadState();
    EXPECT_EQ((*Factory::Stocks)[0], 77);
    // A sound text apart from needing the entry named "offer". The lookup comes before the trade's
    // fields are written, so the stock keeps its 77.
    StoreTradeText("Barrel,,7,2,,,0,0,offer,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,,19,,");
    EXPECT_EQ(RaisedBy([] { Factory::LoadState(); }), "System.NullReferenceException");
    EXPECT_EQ((*Factory::Stocks)[0], 77);
}

TEST_F(RecordFactoryTest, RandomUnpickedEntryDrawsOnceAmongTheUnpicked)
{
    auto* entries = Morrowcart::NewArray<Morrowcart::CategoryEntry*>(4);
    for (int32_t i = 0; i < 4; ++i)
        (*entries)[i] = Entry(i % 2, "entry " + std::to_string(i));
    // Entries 0 and 3 are picked, one for each of the two categories. 1 and 2 share those
    // categories but are still open: what counts is the entry, not its category.
    Store::StorePick((*entries)[0]);
    Store::StorePick((*entries)[3]);
    for (uint64_t seed = 0; seed < 20; ++seed)
    {
        SeedGlobalRandomState(seed);
        // Two entries are left, so the draw is among two: 0 stands for entry 1 and 1 for entry 2.
        const int32_t index = Random::RandomRangeInt(0, 2);
        SeedGlobalRandomState(seed);
        EXPECT_EQ(Store::RandomUnpickedEntryOf(entries), (*entries)[index == 0 ? 1 : 2]) << seed;
    }

    // One pick per category: with each entry its category's pick, none is drawn and nothing is drawn.
    auto* picked = Morrowcart::NewArray<Morrowcart::CategoryEntry*>(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        (*picked)[i] = Entry(i + 2, "picked " + std::to_string(i));
        // Categories 2 and 3 have no pick yet, and they differ, so the second pick does not
        // replace the first.
        Store::StorePick((*picked)[i]);
    }
    SeedGlobalRandomState(3);
    const int32_t next = Random::RandomRangeInt(0, 1 << 30);
    SeedGlobalRandomState(3);
    EXPECT_EQ(Store::RandomUnpickedEntryOf(picked), nullptr);
    // The next draw is the first one of the seed, so an empty choice has not used up any
    // randomness.
    EXPECT_EQ(Random::RandomRangeInt(0, 1 << 30), next);
    // Without a given list the entries come from the category picker, which this scene does not
    // have.
    EXPECT_EQ(RaisedBy([] { Store::RandomUnpickedEntry(); }), "System.NullReferenceException");
}
} // namespace
