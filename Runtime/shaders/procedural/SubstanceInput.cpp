/*
 * Describes the kit's value types and brings input values into the form an input accepts. Scalars
 * are kept as floats even for integer types, so CheckInputValue rounds them to whole floats and
 * TruncateInputValue makes the real integers. Type codes with no component count are left
 * unrounded and unclamped.
 */
#include "Runtime/shaders/procedural/SubstanceInput.h"

#include <algorithm>
#include <cmath>

namespace
{
// Truncation toward zero as a float, so that no value is out of an integer's range.
float Truncate(float value)
{
    return std::trunc(value);
}
} // namespace

int32_t GetInputComponentCount(int32_t internalType)
{
    switch (internalType)
    {
    case 0:
    case 4:
        return 1;
    case 1:
    case 8:
        return 2;
    case 2:
    case 9:
        return 3;
    case 3:
    case 10:
        return 4;
    default:
        return 0;
    }
}

bool IsIntegerInputType(int32_t internalType)
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}

bool IsFixedSizeOrSeedInput(const SubstanceInput& input)
{
    return input.name == "$outputsize" || input.name == "$randomseed";
}

void TruncateInputValue(const SubstanceValue& value, int32_t integers[4])
{
    for (int i = 0; i < 4; ++i)
    {
        const float scalar = value.scalar[i];
        // Casting a float outside the int range is undefined, so the range is tested first; NaN
        // fails both comparisons and also gives 0. A scalar of -2.9 becomes -2.
        integers[i] = scalar > -2147483648.0f && scalar < 2147483648.0f ? int32_t(scalar) : 0;
    }
}

SubstanceValue CheckInputValue(const SubstanceInput& input, const SubstanceValue& value)
{
    SubstanceValue checked = value;
    // Enumerations return before rounding and clamping: 2.7 selects item 2 if it exists, otherwise
    // the first item's value.
    if (input.type == kInputTypeEnumeration && !input.enumValues.empty())
    {
        const float item = Truncate(checked.scalar[0]);
        const bool known =
            std::any_of(input.enumValues.begin(), input.enumValues.end(),
                        [item](const SubstanceEnumItem& entry) { return float(entry.value) == item; });
        if (!known)
            checked.scalar[0] = float(input.enumValues.front().value);
        return checked;
    }
    const int32_t count = GetInputComponentCount(input.internalType);
    const bool integer = IsIntegerInputType(input.internalType);
    for (int32_t i = 0; i < count; ++i)
    {
        float& scalar = checked.scalar[i];
        // 2.6 becomes 3.1 and then 3, while -2.6 becomes -2.1 and then -2.
        if (integer)
            scalar = Truncate(scalar + 0.5f);
        if ((input.flags & kInputClamp) == 0)
            continue;
        // Integer bounds are truncated as well, so clamping keeps the value whole: with a maximum
        // of 7.5, 9 becomes 7.
        const float low = integer ? Truncate(input.minimum) : input.minimum;
        const float high = integer ? Truncate(input.maximum) : input.maximum;
        scalar = scalar < low ? low : std::min(scalar, high);
    }
    return checked;
}
