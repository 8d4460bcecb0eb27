#pragma once

// One clock of the time manager.
struct TimeHolder
{
    // Seconds.
    double currentTime = 0.0;
    double previousTime = 0.0;
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    // Grows towards 1 as frames are counted; weighs the delta into the smoothed delta.
    float smoothingWeight = 0.0f;
    float inverseDeltaTime = 0.0f;
};
