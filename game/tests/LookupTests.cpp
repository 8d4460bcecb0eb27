#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/LookupTexts.h"
#include "game/state/OutcomeServicesView.h"
#include "game/state/ScriptValues.h"
#include "support/GameFixture.h"

#include <vector>

namespace
{
using namespace Morrowcart;
namespace Texts = Morrowcart::LookupTexts;
using Store = GameStateStore;

using SupplyLookupTest = GameTest;

TEST_F(SupplyLookupTest, SupplyNamesGiveTheirKinds)
{
    const int32_t kinds[16] = {1, 12, 2, 3, 3, 8, 9, 9, 7, 7, 6, 6, 5, 5, 0, 11};
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(Store::SupplyKindFromText(S(std::string(Texts::kSupplyNames[i]))), kinds[i]) << i;
    ReportCapture reports;
    std::string lowered(Texts::kSupplyNames[0]);
    lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
    EXPECT_EQ(Store::SupplyKindFromText(S(lowered)), 11);
    EXPECT_EQ(Store::SupplyKindFromText(nullptr), 11);
    ASSERT_EQ(reports.Reports().size(), 2u);
    EXPECT_EQ(reports.Reports()[0].text, std::string(Texts::kUnknownSupplyError) + lowered);
    EXPECT_EQ(reports.Reports()[1].text, Texts::kUnknownSupplyError);
}

// Records the factory calls as text and makes records of the kind asked for.
class RecordingOutcomeServices : public OutcomeServicesView
{
public:
    std::vector<std::string> calls;

    ValueRecord* Make(int32_t kind, int32_t intC, int32_t intA, int32_t intB, int32_t variant,
                      ScriptingString* text, float floatF, float floatA, float floatB, float floatC,
                      float floatD, float floatE) override
    {
        std::string call = "make";
        for (int32_t value : {kind, intC, intA, intB, variant})
            call += " " + std::to_string(value);
        call += " " + script_runtime::StringToUtf8(text);
        for (float value : {floatF, floatA, floatB, floatC, floatD, floatE})
            call += " " + std::to_string(value);
        calls.push_back(call);
        return Record(kind);
    }
    ValueRecord* MakeByFactory(OutcomeFactory factory) override
    {
        const int32_t kinds[12] = {2, 3, 7, 7, 9, 9, 10, 11, 11, 14, 19, 20};
        calls.push_back("factory " + std::to_string(static_cast<int>(factory)));
        return Record(kinds[static_cast<int>(factory)]);
    }
    void LoadLevelSimple(std::string_view level) override { calls.push_back("level " + std::string(level)); }

private:
    static ValueRecord* Record(int32_t kind)
    {
        ValueRecord* record = script_runtime::New<ValueRecord>();
        record->Construct();
        record->Kind = kind;
        return record;
    }
};

class OutcomeTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        OutcomeServicesView::SetInstance(&m_Services);
    }
    void TearDown() override
    {
        OutcomeServicesView::SetInstance(nullptr);
        GameTest::TearDown();
    }
    std::vector<std::string> Choose(const std::string& name)
    {
        m_Services.calls.clear();
        Store::SetOutcomeByName(S(name));
        return m_Services.calls;
    }
    static std::string General(const std::string& name, std::vector<int> ints, std::vector<float> floats)
    {
        std::string call = "make";
        for (int value : ints)
            call += " " + std::to_string(value);
        call += " " + name;
        for (float value : floats)
            call += " " + std::to_string(value);
        return call;
    }

    RecordingOutcomeServices m_Services;
};

TEST_F(OutcomeTest, EveryOutcomeNameMakesItsRowsRecordAndLoadsItsLevel)
{
    const auto name = [](size_t i) { return std::string(Texts::kOutcomeNames[i]); };
    const std::string l1 = "level " + std::string(Texts::kLevelL1);
    const std::string l3 = "level " + std::string(Texts::kLevelL3);
    const auto factory = [](OutcomeFactory f) { return "factory " + std::to_string(static_cast<int>(f)); };
    using enum OutcomeFactory;
    const std::vector<std::string> expected[28] = {
        {General(name(0), {17, 4, 6, 4, 0}, {60, 0, 1, 5, 60, 1}), l3},
        {General(name(1), {16, 0, 0, 50, 0}, {40, 0, 0, 5, 35, 1}), l3},
        {General(name(2), {18, 0, 6, 12, 0}, {60, 0, 1, 0, 60, 1}), l3},
        {General(name(3), {4, 4, 6, 12, 0}, {60, 0, 1, 5, 35, 1}), l3},
        {General(name(4), {12, 0, 0, 20, 0}, {0, 0, 0, 5, 25, 1}), l3},
        {factory(kKind3), l1},
        {General(name(6), {1, 8, 20, 900, 1}, {0, 0.1f, 0, 0, 0, 2.5f}), l3},
        {General(name(7), {5, 0, 0, 20, 0}, {40, 0, 0, 5, 35, 1}), l3},
        {General(name(8), {9, 0, 0, 15, 0}, {0, 0.2f, 0, 0, 0, 1}), l3},
        {General(name(9), {6, 4, 6, 12, 0}, {60, 0, 1, 5, 35, 1}), l3},
        {General(name(10), {15, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}), l3},
        {factory(kKind9Second), l3},
        {factory(kKind11Second), l3},
        {factory(kKind7Second), l3},
        {factory(kKind14), l1},
        {General(name(15), {13, 100, 0, 50, 0}, {40, 0, 0, 5, 35, 1}), l3},
        {factory(kKind10), l1},
        {factory(kKind20), l3},
        {factory(kKind9First), l3},
        {factory(kKind11First), l3},
        {factory(kKind7First), l3},
        {factory(kKind19), l3},
        {factory(kKind2), l1},
        {General(name(23), {0, 4, 6, 16, 0}, {40, 0.2f, 0.05f, 5, 35, 1}), l3},
        {General(name(24), {11, 0, 0, 4, 0}, {0, 0, 0, 5, 35, 1}), l3},
        {General(name(25), {0, 0, 6, 18, 0}, {40, 0.2f, 0, 5, 35, 1}), l3},
        {General(name(26), {7, 0, 12, 30, 0}, {0, 0.2f, 0, 5, 35, 3}), l3},
        {General(name(27), {8, 0, 0, 12, 0}, {0, 0.2f, 0, 0, 0, 1}), l3},
    };
    for (size_t i = 0; i < 28; ++i)
        EXPECT_EQ(Choose(name(i)), expected[i]) << name(i);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 8);

    ReportCapture reports;
    const std::vector<std::string> unknown = {
        General(name(23), {0, 4, 6, 16, 0}, {40, 0.2f, 0.05f, 5, 35, 1}), l3};
    EXPECT_EQ(Choose("Nowhere"), unknown);
    m_Services.calls.clear();
    Store::SetOutcomeByName(nullptr);
    EXPECT_EQ(m_Services.calls, unknown);
    ASSERT_EQ(reports.Reports().size(), 2u);
    EXPECT_EQ(reports.Reports()[0].text, Texts::kUnknownOutcomeError);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 0);

    OutcomeServicesView::SetInstance(nullptr);
    EXPECT_EQ(RaisedBy([] { Store::SetOutcomeByName(S("x")); }), "System.NullReferenceException");
    EXPECT_EQ(reports.Reports().size(), 3u);
}
} // namespace
