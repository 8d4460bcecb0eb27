/*
 * Tests two lookups in the game state store that turn a name into data: a supply name into its
 * kind, and an outcome name into a value record and a level. Expected values are listed in the
 * order of the name tables, so a row's position ties it to its name. An unknown name or null falls
 * back to a default and logs an error instead of raising one. Records are compared as one line of
 * text, so a mismatch shows all the compared fields together.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/SceneController.h"
#include "game/screens/SceneLoader.h"
#include "game/state/LookupTexts.h"
#include "game/state/ScriptValues.h"
#include "support/ServicesFixture.h"

#include <string>
#include <string_view>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;

using SupplyLookupTest = GameTest;

TEST_F(SupplyLookupTest, SupplyNamesGiveTheirKinds)
{
    // Names can share a kind, as 3 and 4 both give 3. The last name gives 11, which is also the
    // answer for an unknown name, so 11 alone does not tell the two apart.
    const int32_t kinds[16] = {1, 12, 2, 3, 3, 8, 9, 9, 7, 7, 6, 6, 5, 5, 0, 11};
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(Store::SupplyKindFromText(S(std::string(Morrowcart::LookupTexts::kSupplyNames[i]))),
                  kinds[i])
            << i;
    ReportCapture reports;
    std::string lowered(Morrowcart::LookupTexts::kSupplyNames[0]);
    // Changing just the first letter's case makes the name unknown, so matching is case-sensitive.
    // The sum is right for a capital A to Z there.
    lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
    EXPECT_EQ(Store::SupplyKindFromText(S(lowered)), 11);
    EXPECT_EQ(Store::SupplyKindFromText(nullptr), 11);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::LookupTexts::kUnknownSupplyError) + lowered);
    EXPECT_EQ(reports.Reports()[1].text, Morrowcart::LookupTexts::kUnknownSupplyError);
}

// Outcomes chosen by name: the record the store keeps and the level it asks for (the loader prefab is
// inactive, so its clone only records the request).
class OutcomeTest : public ServicesTest
{
protected:
    OutcomeTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Morrowcart::SceneController::InitializeStatics();
        auto* loader = NewComponent<Morrowcart::SceneLoader>("Loader");
        loader->get_gameObject()->SetActive(false);
        Morrowcart::SceneController::LoaderPrefab = loader->get_gameObject();
    }
    // The record's fields and the level requested: "<kind> <IntC> <IntA> <IntB> <Variant> <text> <FloatF>
    // <FloatA> ... <FloatE> -> <level>".
    static std::string Choose(const std::string& name)
    {
        // Cleared so that the level read afterwards was asked for by this call and is not left
        // from the row before.
        Morrowcart::SceneController::CurrentLevelName = nullptr;
        Store::SetOutcomeByName(name.empty() ? nullptr : S(name));
        return Fields(Store::OutcomeRecord) + " -> " + Text(Morrowcart::SceneController::CurrentLevelName);
    }
    static std::string Fields(const Morrowcart::ValueRecord* r)
    {
        std::string fields;
        for (int32_t value : {r->Kind, r->IntC, r->IntA, r->IntB, r->Variant})
            fields += std::to_string(value) + " ";
        fields += Text(r->Text);
        // Floats are written with six decimals, 0.2f as 0.200000; General writes them the same
        // way, so both sides round alike.
        for (float value : {r->FloatF, r->FloatA, r->FloatB, r->FloatC, r->FloatD, r->FloatE})
            fields += " " + std::to_string(value);
        return fields;
    }
    // A general row's record: the ints, the variant of the current entry (1 without a run controller) for 0,
    // the name as text.
    static std::string General(const std::string& name, std::vector<int> ints, std::vector<float> floats,
                               std::string_view level)
    {
        std::string fields;
        // A 0 in the fifth place is replaced by the expected variant 1: {9, 0, 0, 15, 0} becomes 9
        // 0 0 15 1. Other places keep their zeros, and row 6 gives its 1 outright.
        for (size_t i = 0; i < ints.size(); ++i)
            fields += std::to_string(i == 4 && ints[i] == 0 ? 1 : ints[i]) + " ";
        fields += name;
        for (float value : floats)
            fields += " " + std::to_string(value);
        return fields + " -> " + std::string(level);
    }
    // Calls the factory itself for the expected fields, so these rows check which factory a name
    // picks, not what it fills in.
    static std::string Factory(Morrowcart::ValueRecord* (*factory)(), std::string_view level)
    {
        return Fields(factory()) + " -> " + std::string(level);
    }
};

TEST_F(OutcomeTest, EveryOutcomeNameMakesItsRowsRecordAndLoadsItsLevel)
{
    const auto name = [](size_t i) { return std::string(Morrowcart::LookupTexts::kOutcomeNames[i]); };
    const std::string_view l1 = Morrowcart::LookupTexts::kLevelL1;
    const std::string_view l3 = Morrowcart::LookupTexts::kLevelL3;
    using R = Morrowcart::ValueRecord;
    // Four rows, all made by factories, load the first level named above; the rest load the other.
    const std::string expected[28] = {
        General(name(0), {17, 4, 6, 4, 0}, {60, 0, 1, 5, 60, 1}, l3),
        General(name(1), {16, 0, 0, 50, 0}, {40, 0, 0, 5, 35, 1}, l3),
        General(name(2), {18, 0, 6, 12, 0}, {60, 0, 1, 0, 60, 1}, l3),
        General(name(3), {4, 4, 6, 12, 0}, {60, 0, 1, 5, 35, 1}, l3),
        General(name(4), {12, 0, 0, 20, 0}, {0, 0, 0, 5, 25, 1}, l3),
        Factory(R::MakeKind3, l1),
        General(name(6), {1, 8, 20, 900, 1}, {0, 0.1f, 0, 0, 0, 2.5f}, l3),
        General(name(7), {5, 0, 0, 20, 0}, {40, 0, 0, 5, 35, 1}, l3),
        General(name(8), {9, 0, 0, 15, 0}, {0, 0.2f, 0, 0, 0, 1}, l3),
        General(name(9), {6, 4, 6, 12, 0}, {60, 0, 1, 5, 35, 1}, l3),
        General(name(10), {15, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, l3),
        Factory(R::MakePreset9B, l3),
        Factory(R::MakePreset11B, l3),
        Factory(R::MakePreset7B, l3),
        Factory(R::MakeKind14, l1),
        General(name(15), {13, 100, 0, 50, 0}, {40, 0, 0, 5, 35, 1}, l3),
        Factory(R::MakeKind10, l1),
        Factory(R::MakeKind20, l3),
        Factory(R::MakePreset9A, l3),
        Factory(R::MakePreset11A, l3),
        Factory(R::MakePreset7A, l3),
        Factory(R::MakeKind19, l3),
        Factory(R::MakeKind2, l1),
        General(name(23), {0, 4, 6, 16, 0}, {40, 0.2f, 0.05f, 5, 35, 1}, l3),
        General(name(24), {11, 0, 0, 4, 0}, {0, 0, 0, 5, 35, 1}, l3),
        General(name(25), {0, 0, 6, 18, 0}, {40, 0.2f, 0, 5, 35, 1}, l3),
        General(name(26), {7, 0, 12, 30, 0}, {0, 0.2f, 0, 5, 35, 3}, l3),
        General(name(27), {8, 0, 0, 12, 0}, {0, 0.2f, 0, 0, 0, 1}, l3),
    };
    for (size_t i = 0; i < 28; ++i)
        EXPECT_EQ(Choose(name(i)), expected[i]) << name(i);

    ReportCapture reports;
    // An unknown name and null both give the whole record of name 23, its text included, not the
    // text asked for.
    const std::string unknown = General(name(23), {0, 4, 6, 16, 0}, {40, 0.2f, 0.05f, 5, 35, 1}, l3);
    EXPECT_EQ(Choose("Nowhere"), unknown);
    EXPECT_EQ(Choose(""), unknown);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    // This message carries no name, where the supply error appends it.
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::LookupTexts::kUnknownOutcomeError);
    EXPECT_EQ(reports.Reports()[1].text, Morrowcart::LookupTexts::kUnknownOutcomeError);
}
} // namespace
