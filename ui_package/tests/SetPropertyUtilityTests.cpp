/*
 * Pins down when a property setter's helper reports a change: it returns true and stores the new
 * value, or returns false and leaves the field alone. Plain values, colours and object references
 * each have their own idea of equality, and NaN and destroyed objects are where they differ.
 */
#include "support/RebuildFixture.h"
#include "ui_package/core/SetPropertyUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace api = OxlenEngine;
using UIPackage::SetPropertyUtility;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(SetPropertyUtilityValues, FloatsChangeUnlessEqualOrBothNaN)
{
    const struct
    {
        float current;
        float next;
        bool changed;
    } cases[] = {{1.0f, 1.0f, false}, {1.0f, 1.5f, true},   {kNaN, kNaN, false},
                 {kNaN, 1.0f, true},  {0.0f, -0.0f, false}, {1.0f, kNaN, true}};
    // 0 and -0 compare equal, so the field keeps the sign it had.
    for (const auto& c : cases)
    {
        float field = c.current;
        EXPECT_EQ(SetPropertyUtility::SetStruct(field, c.next), c.changed) << c.current << " -> " << c.next;
        // NaN never equals itself, so a stored NaN has to be recognised by isnan.
        const bool holdsNext = std::isnan(c.next) ? std::isnan(field) : field == c.next;
        EXPECT_TRUE(holdsNext || !c.changed) << "a change stores the new value";
    }
    int32_t count = 3;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(count, 3));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(count, 4));
    EXPECT_EQ(count, 4);
}

TEST(SetPropertyUtilityValues, AColourChangesOnAnyChannelAndAlwaysWithANaN)
{
    api::Color color{1, 0.5f, 0, 1};
    EXPECT_FALSE(SetPropertyUtility::SetColor(color, {1, 0.5f, 0, 1}));
    EXPECT_TRUE(SetPropertyUtility::SetColor(color, {1, 0.5f, 0, 0.5f}));
    EXPECT_EQ(color.a, 0.5f);
    EXPECT_TRUE(SetPropertyUtility::SetColor(color, {kNaN, 0.5f, 0, 0.5f}));
    // The same NaN colour counts as a change again, unlike a lone float, so a setter built on this
    // would act on every call.
    EXPECT_TRUE(SetPropertyUtility::SetColor(color, {kNaN, 0.5f, 0, 0.5f}));
}

class SetPropertyUtilityTest : public RebuildTest
{
};

TEST_F(SetPropertyUtilityTest, ReferencesChangeUnlessBothNullOrEqual)
{
    api::GameObject* first = NewRect("first");
    api::GameObject* second = NewRect("second");
    api::GameObject* field = nullptr;
    // A bare nullptr gives the template no type to deduce, hence the explicit argument.
    EXPECT_FALSE(SetPropertyUtility::SetClass<api::GameObject>(field, nullptr));
    EXPECT_TRUE(SetPropertyUtility::SetClass(field, first));
    EXPECT_FALSE(SetPropertyUtility::SetClass(field, first));
    EXPECT_TRUE(SetPropertyUtility::SetClass(field, second));
    EXPECT_TRUE(SetPropertyUtility::SetClass<api::GameObject>(field, nullptr));
    EXPECT_EQ(field, nullptr);

    // A destroyed object equals null by the engine's equality.
    field = first;
    api::Object::DestroyImmediateNow(first);
    EXPECT_FALSE(SetPropertyUtility::SetClass<api::GameObject>(field, nullptr));
    // Both sides count as null, so nothing is written and the field keeps the old address.
    EXPECT_EQ(field, first);
}
} // namespace
