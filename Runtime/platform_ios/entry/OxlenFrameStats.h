#pragma once
#include <cstdint>

// The statistics record the graphics device passes with each present request; the shell passes it on and
// reads none of it.
struct OxlenFrameStats
{
    uint64_t counters[9];
    int32_t values[2];
    uint64_t counter9;
    int32_t moreValues[3];
    uint64_t counter10;
    int32_t lastValues[8];
};
