#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The arcade scene: the layer of its input camera's mask; the vehicle's start, size, sheet cell and settings;
// the track (segment k centred on x = -k × kArcadeSegmentLength, its ground's top at kArcadeGroundTop, its
// mark at the segment's +x end), the pickups', hazard's and wreck's x; the reserve; the generated tones.
inline constexpr int32_t kArcadeLayer = 9;
inline constexpr Vector3f kArcadeVehicleStart{-100.0f, -184.0f, 0.0f};
inline constexpr float kArcadeVehicleWidth = 64.0f;
inline constexpr float kArcadeVehicleHeight = 32.0f;
inline constexpr float kArcadeForceFactor = 600.0f;
inline constexpr float kArcadeTorqueFactor = 10.0f;
inline constexpr float kArcadeMaxSpeed = 300.0f;
inline constexpr float kArcadeSegmentLength = 1000.0f;
inline constexpr float kArcadeGroundTop = -200.0f;
inline constexpr float kArcadeMarkWidth = 16.0f;
inline constexpr float ArcadeSegmentStart(int32_t segment)
{
    return (0.5f - static_cast<float>(segment)) * kArcadeSegmentLength;
}
inline constexpr float kArcadeBonusX = -800.0f;
inline constexpr float kArcadeHazardX = -1700.0f;
inline constexpr float kArcadeGoalX = 250.0f;
inline constexpr float kArcadeWreckX = 420.0f;
inline constexpr float kArcadeHudDepth = 10.0f;
inline constexpr float kArcadeReserve = 200.0f;
inline constexpr float kArcadeReserveRate = 2.0f;
inline constexpr double kArcadeEngineTone = 110.0;
inline constexpr double kArcadeImpactTone = 880.0;
inline constexpr double kArcadeRightingTone = 660.0;
inline constexpr double kArcadeGoodTone = 523.25;
inline constexpr double kArcadeBadTone = 146.83;
// The chasers: their box and crash trigger sides and settings, the pool and its interval, and the two spawn
// areas, kArcadeAreaWidth wide around their x, their strip just above the ground, set back in z: the normal
// one on segment 1 beyond the bonus pickup, the bonus one on the way back to the goal.
inline constexpr float kArcadeChaserSide = 24.0f;
inline constexpr float kArcadeCrashSide = 32.0f;
inline constexpr float kArcadeChaserForce = 400.0f;
inline constexpr float kArcadeChaserUpright = 40.0f;
inline constexpr float kArcadeChaserMaxSpeed = 150.0f;
inline constexpr int32_t kArcadeChasers = 4;
inline constexpr float kArcadeSpawnInterval = 0.5f;
inline constexpr float kArcadeAreaWidth = 400.0f;
inline constexpr float kArcadeAreaHeight = 4.0f;
inline constexpr float kArcadeSpawnY = kArcadeGroundTop + kArcadeChaserSide * 0.5f + 4.0f;
inline constexpr float kArcadeAreaDepth = 500.0f;
inline constexpr float kArcadeNormalAreaX = -1300.0f;
inline constexpr float kArcadeBonusAreaX = -300.0f;
// The end panel's exit buttons, below the camera.
inline constexpr Vector2f kArcadeExitButtonSize{200.0f, 80.0f};
inline constexpr Vector3f kArcadeRestartButton{-150.0f, 0.0f, 0.0f};
inline constexpr Vector3f kArcadeLeaveButton{150.0f, 0.0f, 0.0f};
// The pause menu's resume button, below the camera.
inline constexpr Vector3f kArcadeResumeButton{0.0f, 120.0f, 0.0f};
