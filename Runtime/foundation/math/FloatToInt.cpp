#include "Runtime/foundation/math/FloatToInt.h"

#include <cmath>
#include <limits>

int32_t TruncateFloatToInt(float value)
{
    if (std::isnan(value))
        return 0;
    // 2^31 is the first float above the integer range.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
