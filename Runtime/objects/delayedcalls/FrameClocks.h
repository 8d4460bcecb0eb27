#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include <cstdint>

// The clocks and the frame count of the time manager, as the delayed call manager reads them. The time
// manager installs itself at start-up; without it every clock reads 0 and the frame count is 0.
class FrameClocks
{
public:
    virtual ~FrameClocks() = default;

    // The fixed-step clock's current time, in seconds.
    virtual double GetFixedStepTime() const = 0;
    // The frame clock's current time, in seconds.
    virtual double GetFrameTime() const = 0;
    // The clock the current stage reads: the fixed-step clock during a fixed step, else the frame clock.
    virtual double GetActiveTime() const = 0;
    virtual int32_t GetFrameCount() const = 0;
};
