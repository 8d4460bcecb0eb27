#include "Runtime/platform_ios/web/RemainingTime.h"

#include <algorithm>

RemainingTimeEstimate EstimateRemainingTime(uint64_t bytesReceived, uint64_t expectedLength, double startTime,
                                            double now)
{
    const int64_t difference = static_cast<int64_t>(expectedLength) - static_cast<int64_t>(bytesReceived);
    const int64_t bytesLeft = std::max<int64_t>(difference, 0);
    const double rate = static_cast<double>(bytesReceived) / std::max(now - startTime, 0.1);
    // Nothing left is 0 s even before any byte arrived (0 / 0 would be no number); bytes left at rate 0 take
    // forever.
    const double secondsLeft = bytesLeft == 0 ? 0.0 : static_cast<double>(bytesLeft) / rate;
    return RemainingTimeEstimate{secondsLeft, bytesLeft, difference};
}
