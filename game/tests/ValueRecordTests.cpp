/*
 * Checks what the ValueRecord factories put into a new record and how the store derives a variant
 * from a route entry. Records are compared as one line of text: Fields prints a record and
 * Expected builds the same line from the wanted values, so a mismatch shows all the fields at
 * once.
 */
#include "game/state/GameStateStore.h"
#include "game/state/ValueRecord.h"
#include "game/state/ValueRecordTexts.h"
#include "support/GameFixture.h"

#include <string>

namespace
{
using Store = Morrowcart::GameStateStore;

using ValueRecordTest = GameTest;

// "<Kind> <IntC> <IntA> <IntB> <Variant> <text> <FloatF> <FloatA> <FloatB> <FloatC> <FloatD> <FloatE>",
// "none" for no text.
std::string Fields(const Morrowcart::ValueRecord* r)
{
    std::string fields;
    // Every number ends in a space, so the text needs no separator before it; Expected has to
    // produce the same spacing.
    for (int32_t value : {r->Kind, r->IntC, r->IntA, r->IntB, r->Variant})
        fields += std::to_string(value) + " ";
    fields += r->Text != nullptr ? script_runtime::StringToUtf8(r->Text) : "none";
    // std::to_string prints six decimals, so a difference beyond the sixth goes unnoticed.
    for (float value : {r->FloatF, r->FloatA, r->FloatB, r->FloatC, r->FloatD, r->FloatE})
        fields += " " + std::to_string(value);
    return fields;
}

std::string Expected(const std::string& ints, const std::string& text, std::initializer_list<float> floats)
{
    std::string fields = ints + " " + text;
    for (float value : floats)
        fields += " " + std::to_string(value);
    return fields;
}

TEST_F(ValueRecordTest, AConstructedRecordHasItsDefaults)
{
    Morrowcart::ValueRecord* record = script_runtime::New<Morrowcart::ValueRecord>();
    record->Construct();
    EXPECT_EQ(Fields(record), Expected("0 0 0 0 0", "none", {40, 0, 0, 0, 0, 1}));
}

TEST_F(ValueRecordTest, MakeKeepsEveryValueAndTakesTheEntrysVariantForZero)
{
    // The arguments come in the order that Fields prints. Variant 3 is not 0, so it is kept as
    // given.
    EXPECT_EQ(Fields(Morrowcart::ValueRecord::Make(12, 0, 0, 20, 3, S("x"), 0, 0, 0, 5, 25, 1)),
              Expected("12 0 0 20 3", "x", {0, 0, 0, 5, 25, 1}));
    // The full factories pass everything through with their kind; without a run controller the current entry
    // is a default one, whose variant is 1.
    EXPECT_EQ(Fields(Morrowcart::ValueRecord::MakeKind17(4, 6, 4, 0, S("y"), 60, 0, 1, 5, 60, 1)),
              Expected("17 4 6 4 1", "y", {60, 0, 1, 5, 60, 1}));
    EXPECT_EQ(Morrowcart::ValueRecord::MakeKind0B(0, 0, 0, 3, nullptr, 0, 0, 0, 0, 0, 1)->Variant, 3);

    Morrowcart::RouteEntry* entry = script_runtime::New<Morrowcart::RouteEntry>();
    // Pairs of terrain index and expected variant. Indexes 1 and 9 share variant 4, and 12 and -1
    // get 2 like index 2, so even a negative index yields a variant.
    const std::pair<int32_t, int32_t> variants[] = {{0, 1}, {1, 4}, {2, 2}, {4, 3}, {9, 4}, {12, 2}, {-1, 2}};
    for (const auto& [terrain, variant] : variants)
    {
        entry->terrainIndex = terrain;
        EXPECT_EQ(Store::EntryVariant(entry), variant) << terrain;
    }
    // A null entry is accepted and gives the same variant as terrain 0.
    EXPECT_EQ(Store::EntryVariant(nullptr), 1);
}

TEST_F(ValueRecordTest, TextFactoriesKeepTheDefaultsAndPresetsOverwriteTheirIntBAndText)
{
    EXPECT_EQ(Fields(Morrowcart::ValueRecord::MakeText(3, S("t"))),
              Expected("3 0 0 0 0", "t", {40, 0, 0, 0, 0, 1}));
    EXPECT_EQ(
        Fields(Morrowcart::ValueRecord::MakeKind2()),
        Expected("2 0 0 0 0", std::string(Morrowcart::ValueRecordTexts::kKind2Text), {40, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Morrowcart::ValueRecord::MakeKind20()->Kind, 20);
    // Unlike the text factories above, a preset does not leave FloatF at the default 40: it comes
    // out as 0.
    EXPECT_EQ(Fields(Morrowcart::ValueRecord::MakePreset7B()),
              Expected("7 0 12 50 1", std::string(Morrowcart::ValueRecordTexts::kPreset7BText),
                       {0, 0.2f, 0, 5, 35, 3}));
    EXPECT_EQ(Fields(Morrowcart::ValueRecord::MakePreset11A()),
              Expected("11 0 0 5 1", std::string(Morrowcart::ValueRecordTexts::kPreset11AText),
                       {0, 0, 0, 5, 35, 1}));
    EXPECT_EQ(Morrowcart::ValueRecord::MakePreset9B()->IntB, 25);
}
} // namespace
