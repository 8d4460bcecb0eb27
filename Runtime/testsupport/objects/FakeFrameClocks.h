#pragma once
#include "Runtime/objects/delayedcalls/FrameClocks.h"

// Clocks a test sets by hand. The active clock follows the fixed-step clock while inFixedStep is set.
class FakeFrameClocks : public FrameClocks
{
public:
    double fixedStepTime = 0.0;
    double frameTime = 0.0;
    bool inFixedStep = false;
    int32_t frameCount = 0;

    double GetFixedStepTime() const override { return fixedStepTime; }
    double GetFrameTime() const override { return frameTime; }
    double GetActiveTime() const override { return inFixedStep ? fixedStepTime : frameTime; }
    int32_t GetFrameCount() const override { return frameCount; }
};
