#pragma once
#include <cstdint>

struct RemainingTimeEstimate
{
    double secondsLeft;
    int64_t bytesLeft;
    // Expected minus received, negative when more arrived than announced.
    int64_t expectedMinusReceived;
};

// The time a download still needs at the rate seen since it started: bytes left (never below 0) divided
// by bytes received per second, the elapsed time counted as at least 0.1 s.
RemainingTimeEstimate EstimateRemainingTime(uint64_t bytesReceived, uint64_t expectedLength, double startTime,
                                            double now);
