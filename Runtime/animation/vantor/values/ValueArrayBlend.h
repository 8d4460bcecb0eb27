#pragma once
#include "Runtime/animation/vantor/values/ValueArray.h"

// The arithmetic the animation playables combine value arrays with. Every array passed to one call is made
// from the same value array constant. Positions and scales blend as four-component vectors, floats as
// scalars, quaternions as rotations (sign-aligned before adding), ints by picking one input; bools and
// triggers are never blended.
namespace vantor
{
// Adds one input with weight w to a running blend of result, weights and written flags, where the input's
// mask is set; the first input to reach a value resets it. Ints take the input of strictly greater weight,
// so of equal weights the first stays. Loops over the result's counts.
void ValueArrayBlendAdd(ValueArray& result, ValueArrayWeight& weights, ValueArrayMask& written,
                        const ValueArray& input, const ValueArrayMask& inputMask, float w);

// Completes a running blend: a written value whose weight stays below 1 gets the missing weight from the
// defaults (when given); values of weight 1 or more keep what they gathered (nothing is divided). Every
// written quaternion is then normalised.
void ValueArrayBlendFinish(ValueArray& result, const ValueArrayMask& written, const ValueArrayWeight& weights,
                           const ValueArray* defaults);

// Lays one layer of weight w over the result where the layer's mask is set: over the default where no lower
// layer has written the value yet (notWritten set), else over the result, then clears notWritten. An
// additive layer adds even at a weight of 1 or more; an override layer at 1 or more writes its value as it
// is. Ints switch to the layer only above 0.5. Loops over the layer's counts.
void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layer,
                          const ValueArrayMask& layerMask, bool additive, ValueArray& result,
                          ValueArrayMask& notWritten, float w);

// Turns the values into differences from the reference where the mask is set. Loops over the values' counts.
void ValueArraySubtractReference(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);

// Adds w times the difference from second to first to the values where the mask is set. Loops over the
// values' counts.
void ValueArrayAddWeightedDifference(const ValueArray& first, const ValueArray& second, ValueArray& values,
                                     const ValueArrayMask& mask, float w);
} // namespace vantor
