// Blending value arrays: the mixer's weighted sums, the layers' override and additive blends, and the
// clip's differences.
#include "VantorTestSupport.h"

#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/values/ValueArrayBlend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using vantor::float4;

// Runs small value arrays through the mixer, layer and difference functions and compares the
// results with sums worked out by hand. The fixture makes arrays, masks and one weight record from
// a single constant and frees them in TearDown. Mix adds each input in turn and then fills from
// the defaults, while the layer and difference tests call their functions directly. Flags and
// weights carry over between calls, so a test must reset or replace them before a second mix.
// ExpectNear allows 1e-5 per component and treats q and -q as different.
void ExpectNear(const float4& actual, const float4& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_NEAR(actual.w, expected.w, 1e-5f);
}

// Arrays of one float, one int, one position and one quaternion, with masks and a weight record.
class VantorValueBlendTest : public ::testing::Test
{
protected:
    // There are no bools or scales, and each of the four groups used has one entry, so 0 is the
    // only valid index in them.
    void SetUp() override { m_Constant = MakeValueConstant({1, 3, 6, 7}, m_Heap); }
    void TearDown() override
    {
        for (vantor::ValueArray* values : m_Arrays)
            vantor::DestroyValueArray(values, m_Heap);
        for (vantor::ValueArrayMask* mask : m_Masks)
            vantor::DestroyValueArrayMask(mask, m_Heap);
        // In tests that never call Weights() this passes null. The heap counts only frees of
        // non-null pointers, so the balance below still holds.
        vantor::DestroyValueArrayWeight(m_Weights, m_Heap);
        vantor::DestroyValueArrayConstant(m_Constant, m_Heap);
        EXPECT_EQ(m_Heap.deallocations, m_Heap.allocations);
    }

    // The default rotation is the identity, so tests about floats or ints still feed a unit
    // quaternion into the blend.
    vantor::ValueArray& Values(float f, int32_t i, float4 position = {}, float4 rotation = {0, 0, 0, 1})
    {
        // The reference is to the array on the heap, not to the vector's element, so it stays
        // valid when later calls make m_Arrays grow.
        vantor::ValueArray& values = *m_Arrays.emplace_back(vantor::CreateValueArray(*m_Constant, m_Heap));
        values.m_FloatValues[0] = f;
        values.m_IntValues[0] = i;
        values.m_PositionValues[0] = position;
        values.m_QuaternionValues[0] = rotation;
        return values;
    }
    vantor::ValueArrayMask& Mask(bool value)
    {
        vantor::ValueArrayMask& mask =
            *m_Masks.emplace_back(vantor::CreateValueArrayMask(*m_Constant, m_Heap));
        vantor::SetValueArrayMask(mask, value);
        return mask;
    }
    vantor::ValueArrayWeight& Weights()
    {
        // Created on first use and then shared by the whole test, so the weight summed up by one
        // mix is still there when the next begins.
        if (m_Weights == nullptr)
            m_Weights = vantor::CreateValueArrayWeight(*m_Constant, m_Heap);
        return *m_Weights;
    }

    // The mixer's sequence: cleared flags, weights 0, each input added, the defaults filling the rest.
    vantor::ValueArray& Mix(const std::vector<std::pair<vantor::ValueArray*, float>>& inputs,
                            vantor::ValueArrayMask& written, const vantor::ValueArray& defaults)
    {
        // The -1 marks values that were never written. It must not leak into a sum, so the first
        // input has to replace it instead of adding to it.
        vantor::ValueArray& result = Values(-1.0f, -1);
        vantor::ValueArrayMask& all = Mask(true);
        for (const auto& [input, weight] : inputs)
            vantor::ValueArrayBlendAdd(result, Weights(), written, *input, all, weight);
        // This has to follow the last input, because only then is it known how much weight is
        // missing for each value.
        vantor::ValueArrayBlendFinish(result, written, Weights(), &defaults);
        return result;
    }

    CountingVantorAllocator m_Heap;
    vantor::ValueArrayConstant* m_Constant = nullptr;
    vantor::ValueArrayWeight* m_Weights = nullptr;
    std::vector<vantor::ValueArray*> m_Arrays;
    std::vector<vantor::ValueArrayMask*> m_Masks;
};

TEST_F(VantorValueBlendTest, AMixerFillsMissingWeightFromTheDefaultAndNeverDividesAnOverweightSum)
{
    vantor::ValueArray& a = Values(2.0f, 0, {4, 0, 0, 0});
    vantor::ValueArray& b = Values(10.0f, 0, {0, 8, 0, 0});
    vantor::ValueArray& defaults = Values(100.0f, 0, {0, 0, 40, 0});
    vantor::ValueArrayMask& written = Mask(false);
    // The weights sum to 0.75, so the default supplies the missing 0.25: the float is 0.5 + 5 + 25
    // = 30.5. Each input has its position on its own axis, so 4 * 0.25, 8 * 0.5 and 40 * 0.25 can
    // be read off separately.
    vantor::ValueArray& under = Mix({{&a, 0.25f}, {&b, 0.5f}}, written, defaults);
    EXPECT_FLOAT_EQ(under.m_FloatValues[0], 0.25f * 2 + 0.5f * 10 + 0.25f * 100);
    ExpectNear(under.m_PositionValues[0], {1, 4, 10, 0});
    EXPECT_TRUE(written.m_FloatValues[0]);

    // Weights() and written still hold the first mix. Without both resets the second would begin
    // with a weight of 0.75 and with values already marked as written.
    vantor::SetValueArrayWeight(Weights(), 0.0f);
    vantor::ClearValueArrayMask(written);
    // The weights sum to 1.5. The result is 1.5 + 7.5 = 9; dividing by the sum would give 6, and
    // the default adds nothing.
    vantor::ValueArray& over = Mix({{&a, 0.75f}, {&b, 0.75f}}, written, defaults);
    EXPECT_FLOAT_EQ(over.m_FloatValues[0], 0.75f * 2 + 0.75f * 10);
}

TEST_F(VantorValueBlendTest, AValueNoInputDefinesKeepsItsFlagFalseAndItsValue)
{
    vantor::ValueArray& input = Values(2.0f, 5);
    vantor::ValueArray& defaults = Values(100.0f, 9);
    vantor::ValueArrayMask& inputMask = Mask(true);
    // Only the float is withheld, so the int of the same input shows that the flags act value by
    // value.
    inputMask.m_FloatValues[0] = false;
    vantor::ValueArrayMask& written = Mask(false);
    vantor::ValueArray& result = Values(-1.0f, -1);
    vantor::ValueArrayBlendAdd(result, Weights(), written, input, inputMask, 0.5f);
    vantor::ValueArrayBlendFinish(result, written, Weights(), &defaults);
    EXPECT_FALSE(written.m_FloatValues[0]);
    // The default of 100 is not used either: a value that no input wrote is left out of the fill
    // and keeps its -1.
    EXPECT_EQ(result.m_FloatValues[0], -1.0f);
    // The input's weight is only 0.5, yet its 5 stays and the default's 9 does not replace it.
    EXPECT_EQ(result.m_IntValues[0], 5);
}

TEST_F(VantorValueBlendTest, OppositeQuaternionsBlendToTheSameRotationAndAreNormalised)
{
    float4 q = vantor::NormalizeQuaternion({0.1f, 0.2f, 0.3f, 0.9f});
    vantor::ValueArray& first = Values(0, 0, {}, q);
    vantor::ValueArray& second = Values(0, 0, {}, -q);
    vantor::ValueArrayMask& written = Mask(false);
    // A plain sum of 0.5 * q and 0.5 * -q would be zero, so one of the two has to change sign
    // before it is added. The check expects q itself, not -q.
    vantor::ValueArray& result = Mix({{&first, 0.5f}, {&second, 0.5f}}, written, Values(0, 0));
    ExpectNear(result.m_QuaternionValues[0], q);

    // A blend that sums to zero has no direction: it becomes the identity.
    vantor::ValueArrayMask& zeroWritten = Mask(false);
    // The first mix left a full weight of 1 in the shared record, which would otherwise count
    // towards this one.
    vantor::SetValueArrayWeight(Weights(), 0.0f);
    vantor::ValueArray& zero = Values(0, 0, {}, {0, 0, 0, 0});
    vantor::ValueArray& none = Mix({{&zero, 1.0f}}, zeroWritten, Values(0, 0));
    EXPECT_EQ(none.m_QuaternionValues[0], float4(0, 0, 0, 1));
}

TEST_F(VantorValueBlendTest, IntsTakeTheStrictlyHeavierInputSoATieKeepsTheFirst)
{
    struct Case
    {
        float firstWeight;
        float secondWeight;
        int32_t expected;
    } cases[] = {{0.4f, 0.6f, 2}, {0.4f, 0.4f, 1}, {0.6f, 0.4f, 1}};
    vantor::ValueArray& first = Values(0, 1);
    vantor::ValueArray& second = Values(0, 2);
    // The weights are compared, not added up: 0.6 against 0.4 lets the second input take over,
    // while 0.4 against 0.4 does not. The ints differ only in being 1 or 2, so the result names
    // the winning input.
    for (const Case& c : cases)
    {
        vantor::ValueArrayMask& written = Mask(false);
        vantor::SetValueArrayWeight(Weights(), 0.0f);
        vantor::ValueArray& result =
            Mix({{&first, c.firstWeight}, {&second, c.secondWeight}}, written, first);
        EXPECT_EQ(result.m_IntValues[0], c.expected) << c.firstWeight << " " << c.secondWeight;
    }
}

TEST_F(VantorValueBlendTest, LayersOverrideOrAddOverTheDefaultOrTheLowerLayers)
{
    float4 turn = vantor::NormalizeQuaternion({0, 0.6f, 0, 0.8f});
    vantor::ValueArray& defaults = Values(1.0f, 10, {2, 0, 0, 0});
    vantor::ValueArray& layer = Values(5.0f, 20, {4, 4, 0, 0}, turn);
    vantor::ValueArrayMask& all = Mask(true);

    // An override layer at 1 writes the layer's values unchanged.
    vantor::ValueArray& full = Values(0, 0);
    // A true flag means that no layer has written the value yet, so the blend starts from the
    // default. Writing the value clears the flag.
    vantor::ValueArrayMask& fullFresh = Mask(true);
    vantor::ValueArrayLayerBlend(defaults, layer, all, false, full, fullFresh, 1.0f);
    EXPECT_EQ(full.m_FloatValues[0], 5.0f);
    // Compared exactly, since at weight 1 the rotation must come through without rounding from a
    // blend or a normalisation.
    EXPECT_EQ(full.m_QuaternionValues[0], turn);
    EXPECT_EQ(full.m_IntValues[0], 20);
    EXPECT_FALSE(fullFresh.m_FloatValues[0]);

    // At 0.5 over nothing written: a lerp from the default; the int keeps the base at 0.5, switches above.
    vantor::ValueArray& half = Values(-7.0f, -7);
    vantor::ValueArrayMask& halfFresh = Mask(true);
    // The float is 1 + 0.5 * (5 - 1) = 3 and the position halfway between (2, 0) and (4, 4). The
    // -7 that half starts with plays no part while its flags are true.
    vantor::ValueArrayLayerBlend(defaults, layer, all, false, half, halfFresh, 0.5f);
    EXPECT_FLOAT_EQ(half.m_FloatValues[0], 3.0f);
    ExpectNear(half.m_PositionValues[0], {3, 2, 0, 0});
    EXPECT_EQ(half.m_IntValues[0], 10);
    // The flags were cleared by the call before, so this one takes the float 3 as its base and
    // gives 2.55 + 1.47 = 4.02. Starting from the default 1 would give 3.04.
    vantor::ValueArrayLayerBlend(defaults, layer, all, false, half, halfFresh, 0.51f);
    EXPECT_EQ(half.m_IntValues[0], 20);
    // The second layer blended over the first one's result, not the default.
    EXPECT_FLOAT_EQ(half.m_FloatValues[0], 5.0f * 0.51f + (1.0f - 0.51f) * 3.0f);

    // Additive layers add even at weight 1 and above; an identity rotation leaves the base.
    vantor::ValueArray& added = Values(0, 0, {}, turn);
    // With the flags false the array's own values are the base: float 0 and the rotation turn, not
    // the defaults.
    vantor::ValueArrayMask& addedFresh = Mask(false);
    vantor::ValueArray& identityLayer = Values(5.0f, 20, {4, 4, 0, 0});
    // Nothing is reset between the rounds, so the weights add up to 3.3: the float ends at 5 * 3.3
    // = 16.5 and the position at 4 * 3.3 = 13.2 in x and y.
    for (float w : {0.3f, 1.0f, 2.0f})
    {
        vantor::ValueArrayLayerBlend(defaults, identityLayer, all, true, added, addedFresh, w);
        EXPECT_EQ(added.m_QuaternionValues[0], turn) << w;
    }
    EXPECT_FLOAT_EQ(added.m_FloatValues[0], 5.0f * 3.3f);
    ExpectNear(added.m_PositionValues[0], {13.2f, 13.2f, 0, 0});

    // A masked-out value is neither written nor marked written.
    vantor::ValueArrayMask& floatsOut = Mask(true);
    floatsOut.m_FloatValues[0] = false;
    vantor::ValueArray& masked = Values(-3.0f, 0);
    vantor::ValueArrayMask& maskedFresh = Mask(true);
    vantor::ValueArrayLayerBlend(defaults, layer, floatsOut, false, masked, maskedFresh, 1.0f);
    EXPECT_EQ(masked.m_FloatValues[0], -3.0f);
    // The flag has to stay true, so that a later layer still blends this float over the default
    // and not over the -3 that was never written by a layer.
    EXPECT_TRUE(maskedFresh.m_FloatValues[0]);
}

TEST_F(VantorValueBlendTest, DifferencesFromAReferenceAndWeightedDifferencesOfTwoPoses)
{
    float4 turn = vantor::NormalizeQuaternion({0.2f, 0.6f, 0, 0.8f});
    vantor::ValueArray& reference = Values(3.0f, 4, {1, 2, 3, 0}, turn);
    vantor::ValueArray& same = Values(3.0f, 4, {1, 2, 3, 0}, turn);
    vantor::ValueArrayMask& all = Mask(true);
    // Works in place: same holds its differences from the reference afterwards.
    vantor::ValueArraySubtractReference(reference, same, all);
    EXPECT_EQ(same.m_FloatValues[0], 0.0f);
    EXPECT_EQ(same.m_PositionValues[0], float4(0, 0, 0, 0));
    float4 rotation = same.m_QuaternionValues[0];
    // The rotation may come out as the identity or its negative, which are the same rotation, so
    // the sign is settled before the comparison by component.
    ExpectNear(rotation.w < 0 ? -rotation : rotation, {0, 0, 0, 1});
    // Ints are not subtracted; a difference would be 0 here.
    EXPECT_EQ(same.m_IntValues[0], 4);

    // R + w (A - B); for the rotation R (B^-1 A) weakened by w: at w 1 from B to A.
    vantor::ValueArray& start = Values(2.0f, 0, {1, 0, 0, 0}, turn);
    vantor::ValueArray& stop = Values(1.0f, 0, {0, 0, 0, 0});
    vantor::ValueArray& values = Values(10.0f, 0, {5, 5, 5, 0});
    // The float becomes 10 + 0.5 * (2 - 1) = 10.5, and x of the position 5 + 0.5 * (1 - 0) = 5.5.
    // Values is both the base and the result.
    vantor::ValueArrayAddWeightedDifference(start, stop, values, all, 0.5f);
    EXPECT_FLOAT_EQ(values.m_FloatValues[0], 10.5f);
    ExpectNear(values.m_PositionValues[0], {5.5f, 5, 5, 0});
    vantor::ValueArray& rotated = Values(0, 0);
    // The base and stop are both the identity, so at full weight the whole turn of start must
    // arrive.
    vantor::ValueArrayAddWeightedDifference(start, stop, rotated, all, 1.0f);
    ExpectNear(rotated.m_QuaternionValues[0], turn);
}
} // namespace
