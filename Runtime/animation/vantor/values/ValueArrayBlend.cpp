/*
 * Combines value arrays slot by slot, with the same masked loops running different arithmetic for
 * vectors, scalars, rotations and ints. A running blend calls ValueArrayBlendAdd once per input to
 * gather weighted sums, then ValueArrayBlendFinish to top up short weights and normalise
 * rotations. The written flags carry the state between those calls and must be false before the
 * first input. ValueArrayLayerBlend instead leaves a usable value after each layer, so its layers
 * must come from lowest to highest. The remaining functions form differences from a reference and
 * add weighted differences.
 */
#include "Runtime/animation/vantor/values/ValueArrayBlend.h"

#include "Runtime/animation/vantor/math/Quaternion.h"

namespace vantor
{
namespace
{
// One value of a running blend reached by an input: reset on the first input, then the weight added.
template <typename Value>
void BeginBlendValue(bool& written, float& weight, Value& result, Value zero, float resetWeight)
{
    // Until its flag is set, a slot may still hold the sum and weight of an earlier blend. Only
    // the flags have to be cleared between blends, because this reset discards the rest.
    if (!written)
    {
        // The starting weight depends on the caller: 0 where weights are summed, -1 where they are
        // compared.
        weight = resetWeight;
        result = zero;
        written = true;
    }
}

// Gathers a weighted sum and the sum of its weights; nothing is averaged here. For a float reached
// by 2 at weight 0.25 and 6 at weight 0.5, the result goes 0.5, then 3.5, and the weight ends at
// 0.75. A slot whose mask is off keeps its flag too, so a later input can still be its first.
template <typename Value, typename Add>
void BlendAddGroup(uint32_t count, const OffsetPtr<Value>& result, const OffsetPtr<float>& weights,
                   const OffsetPtr<bool>& written, const OffsetPtr<Value>& input, const OffsetPtr<bool>& mask,
                   float w, Add add)
{
    Value* r = result.Get();
    float* weight = weights.Get();
    bool* flags = written.Get();
    const Value* in = input.Get();
    const bool* set = mask.Get();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!set[i])
            continue;
        BeginBlendValue(flags[i], weight[i], r[i], Value{}, 0.0f);
        weight[i] = weight[i] + w;
        r[i] = add(r[i], in[i], w);
    }
}

float4 AddWeightedVector(const float4& r, const float4& v, float w)
{
    return r + w * v;
}
float AddWeightedFloat(const float& r, const float& v, float w)
{
    return r + w * v;
}
// A quaternion and its negation are the same rotation, so the input is brought to the sign of the
// sum first. Otherwise half of (0, 0, 0, -1) added to (0, 0, 0, 0.5) would cancel to zero instead
// of giving (0, 0, 0, 1). The sum is not of unit length until ValueArrayBlendFinish normalises it.
float4 AddWeightedRotation(const float4& r, const float4& q, float w)
{
    return r + SignAligned(w * q, r);
}

template <typename Value, typename Add>
void FillMissingWeight(uint32_t count, const OffsetPtr<Value>& result, const OffsetPtr<bool>& written,
                       const OffsetPtr<float>& weights, const OffsetPtr<Value>& defaults, Add add)
{
    Value* r = result.Get();
    const bool* flags = written.Get();
    const float* weight = weights.Get();
    const Value* d = defaults.Get();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (flags[i] && weight[i] < 1.0f)
            r[i] = add(r[i], d[i], 1.0f - weight[i]);
    }
}

// Where the mask is set: the base is the default while the value is not written, else the result.
template <typename Value, typename Blend>
void LayerBlendGroup(uint32_t count, const OffsetPtr<Value>& defaults, const OffsetPtr<Value>& layer,
                     const OffsetPtr<bool>& mask, const OffsetPtr<Value>& result,
                     const OffsetPtr<bool>& notWritten, Blend blend)
{
    const Value* d = defaults.Get();
    const Value* l = layer.Get();
    const bool* set = mask.Get();
    Value* r = result.Get();
    bool* fresh = notWritten.Get();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!set[i])
            continue;
        // While the flag is set, r[i] may be a leftover from earlier use, so it must not be read.
        const Value& base = fresh[i] ? d[i] : r[i];
        r[i] = blend(base, l[i]);
        // Cleared even for a layer of weight 0: the blend has by then stored the base in the
        // result, so higher layers can build on it.
        fresh[i] = false;
    }
}

// Rewrites the masked slots in place. The operation also receives the slot number, which lets it
// read the same slot of other arrays it has captured.
template <typename Value, typename Operation>
void MaskedGroup(uint32_t count, const OffsetPtr<Value>& values, const OffsetPtr<bool>& mask,
                 Operation operation)
{
    Value* v = values.Get();
    const bool* set = mask.Get();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (set[i])
            v[i] = operation(v[i], i);
    }
}
} // namespace

void ValueArrayBlendAdd(ValueArray& result, ValueArrayWeight& weights, ValueArrayMask& written,
                        const ValueArray& input, const ValueArrayMask& inputMask, float w)
{
    BlendAddGroup(result.m_PositionCount, result.m_PositionValues, weights.m_PositionValues,
                  written.m_PositionValues, input.m_PositionValues, inputMask.m_PositionValues, w,
                  AddWeightedVector);
    BlendAddGroup(result.m_QuaternionCount, result.m_QuaternionValues, weights.m_QuaternionValues,
                  written.m_QuaternionValues, input.m_QuaternionValues, inputMask.m_QuaternionValues, w,
                  AddWeightedRotation);
    BlendAddGroup(result.m_ScaleCount, result.m_ScaleValues, weights.m_ScaleValues, written.m_ScaleValues,
                  input.m_ScaleValues, inputMask.m_ScaleValues, w, AddWeightedVector);
    BlendAddGroup(result.m_FloatCount, result.m_FloatValues, weights.m_FloatValues, written.m_FloatValues,
                  input.m_FloatValues, inputMask.m_FloatValues, w, AddWeightedFloat);

    // Ints cannot be averaged, so here the weight slot holds the greatest weight seen so far, not
    // a sum.
    int32_t* r = result.m_IntValues.Get();
    float* weight = weights.m_IntValues.Get();
    bool* flags = written.m_IntValues.Get();
    const int32_t* in = input.m_IntValues.Get();
    const bool* set = inputMask.m_IntValues.Get();
    for (uint32_t i = 0; i < result.m_IntCount; ++i)
    {
        if (!set[i])
            continue;
        // Starting at -1 lets a first input of weight 0 pass the test below; starting at 0 would
        // leave the value at 0 instead of the input's.
        BeginBlendValue(flags[i], weight[i], r[i], 0, -1.0f);
        // With inputs 5, 9 and 7 at weights 0.3, 0.3 and 0.6, the result is 5, stays 5, then
        // becomes 7.
        if (weight[i] < w)
        {
            weight[i] = w;
            r[i] = in[i];
        }
    }
}

void ValueArrayBlendFinish(ValueArray& result, const ValueArrayMask& written, const ValueArrayWeight& weights,
                           const ValueArray* defaults)
{
    // Without defaults a short sum stays short: a position reached only at weight 0.5 remains at
    // half its length. Ints are left out in either case, since they already hold one input's
    // value.
    if (defaults != nullptr)
    {
        FillMissingWeight(result.m_PositionCount, result.m_PositionValues, written.m_PositionValues,
                          weights.m_PositionValues, defaults->m_PositionValues, AddWeightedVector);
        FillMissingWeight(result.m_QuaternionCount, result.m_QuaternionValues, written.m_QuaternionValues,
                          weights.m_QuaternionValues, defaults->m_QuaternionValues, AddWeightedRotation);
        FillMissingWeight(result.m_ScaleCount, result.m_ScaleValues, written.m_ScaleValues,
                          weights.m_ScaleValues, defaults->m_ScaleValues, AddWeightedVector);
        FillMissingWeight(result.m_FloatCount, result.m_FloatValues, written.m_FloatValues,
                          weights.m_FloatValues, defaults->m_FloatValues, AddWeightedFloat);
    }
    // Must follow the filling step, which adds to the quaternion sums and changes their length
    // again.
    MaskedGroup(result.m_QuaternionCount, result.m_QuaternionValues, written.m_QuaternionValues,
                [](const float4& q, uint32_t) { return NormalizeQuaternion(q); });
}

void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layer,
                          const ValueArrayMask& layerMask, bool additive, ValueArray& result,
                          ValueArrayMask& notWritten, float w)
{
    // With base 10, layer 20 and w 0.25, an override gives 12.5 and an additive layer gives 15.
    // Override weights above 1 do not overshoot, because the layer is then taken as it is.
    auto vector = [additive, w](const float4& base, const float4& l)
    {
        if (additive)
            return base + w * l;
        return w < 1.0f ? base + w * (l - base) : l;
    };
    auto scalar = [additive, w](const float& base, const float& l)
    {
        if (additive)
            return l * w + base;
        return w < 1.0f ? l * w + (1.0f - w) * base : l;
    };
    // An additive rotation is multiplied on the right, matching the differences
    // ValueArraySubtractReference makes: reference * (conjugate(reference) * q) gives q back. An
    // override moves in a straight line towards the sign-aligned layer, which takes the shorter
    // way round, and normalises because the line leaves unit length.
    auto rotation = [additive, w](const float4& base, const float4& l)
    {
        if (additive)
            return QuaternionMultiply(base, ScaledQuaternion(l, w));
        if (w >= 1.0f)
            return l;
        return NormalizeQuaternion(base + w * (SignAligned(l, base) - base));
    };
    // The additive flag plays no part for ints: an additive layer also replaces the value once its
    // weight passes 0.5.
    auto integer = [w](const int32_t& base, const int32_t& l) { return w > 0.5f ? l : base; };

    LayerBlendGroup(layer.m_PositionCount, defaults.m_PositionValues, layer.m_PositionValues,
                    layerMask.m_PositionValues, result.m_PositionValues, notWritten.m_PositionValues, vector);
    LayerBlendGroup(layer.m_QuaternionCount, defaults.m_QuaternionValues, layer.m_QuaternionValues,
                    layerMask.m_QuaternionValues, result.m_QuaternionValues, notWritten.m_QuaternionValues,
                    rotation);
    LayerBlendGroup(layer.m_ScaleCount, defaults.m_ScaleValues, layer.m_ScaleValues, layerMask.m_ScaleValues,
                    result.m_ScaleValues, notWritten.m_ScaleValues, vector);
    LayerBlendGroup(layer.m_FloatCount, defaults.m_FloatValues, layer.m_FloatValues, layerMask.m_FloatValues,
                    result.m_FloatValues, notWritten.m_FloatValues, scalar);
    LayerBlendGroup(layer.m_IntCount, defaults.m_IntValues, layer.m_IntValues, layerMask.m_IntValues,
                    result.m_IntValues, notWritten.m_IntValues, integer);
}

// Scales are subtracted, not divided, so a scale of 1.5 against a reference of 1 becomes 0.5,
// which an additive layer can add back. Rotations use the conjugate as the inverse, which requires
// unit reference quaternions. Ints and bools stay as they are.
void ValueArraySubtractReference(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    const float4* positions = reference.m_PositionValues.Get();
    const float4* rotations = reference.m_QuaternionValues.Get();
    const float4* scales = reference.m_ScaleValues.Get();
    const float* floats = reference.m_FloatValues.Get();
    MaskedGroup(values.m_PositionCount, values.m_PositionValues, mask.m_PositionValues,
                [positions](const float4& v, uint32_t i) { return v - positions[i]; });
    MaskedGroup(values.m_QuaternionCount, values.m_QuaternionValues, mask.m_QuaternionValues,
                [rotations](const float4& q, uint32_t i)
                { return NormalizeQuaternion(QuaternionMultiply(Conjugate(rotations[i]), q)); });
    MaskedGroup(values.m_ScaleCount, values.m_ScaleValues, mask.m_ScaleValues,
                [scales](const float4& v, uint32_t i) { return v - scales[i]; });
    MaskedGroup(values.m_FloatCount, values.m_FloatValues, mask.m_FloatValues,
                [floats](const float& v, uint32_t i) { return v - floats[i]; });
}

void ValueArrayAddWeightedDifference(const ValueArray& first, const ValueArray& second, ValueArray& values,
                                     const ValueArrayMask& mask, float w)
{
    const float4* positionsA = first.m_PositionValues.Get();
    const float4* positionsB = second.m_PositionValues.Get();
    const float4* rotationsA = first.m_QuaternionValues.Get();
    const float4* rotationsB = second.m_QuaternionValues.Get();
    const float4* scalesA = first.m_ScaleValues.Get();
    const float4* scalesB = second.m_ScaleValues.Get();
    const float* floatsA = first.m_FloatValues.Get();
    const float* floatsB = second.m_FloatValues.Get();
    MaskedGroup(values.m_PositionCount, values.m_PositionValues, mask.m_PositionValues,
                [=](const float4& v, uint32_t i) { return v + w * (positionsA[i] - positionsB[i]); });
    MaskedGroup(values.m_QuaternionCount, values.m_QuaternionValues, mask.m_QuaternionValues,
                [=](const float4& q, uint32_t i)
                {
                    // The rotation that leads from second to first: second multiplied by it on the
                    // right gives first. It is scaled by w and applied on that same side of the
                    // value.
                    float4 difference = QuaternionMultiply(Conjugate(rotationsB[i]), rotationsA[i]);
                    return NormalizeQuaternion(QuaternionMultiply(q, ScaledQuaternion(difference, w)));
                });
    MaskedGroup(values.m_ScaleCount, values.m_ScaleValues, mask.m_ScaleValues,
                [=](const float4& v, uint32_t i) { return v + w * (scalesA[i] - scalesB[i]); });
    // With first 5, second 2 and w 0.5, the value grows by 1.5.
    MaskedGroup(values.m_FloatCount, values.m_FloatValues, mask.m_FloatValues,
                [=](const float& v, uint32_t i) { return v + (floatsA[i] - floatsB[i]) * w; });
}
} // namespace vantor
