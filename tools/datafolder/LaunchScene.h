#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The launch scene's places and settings: its shot screens, its event dialog and its wheel event.
// The launch scene: the aimer's anchor, the characters (their targets on them), the badge, the
// shot label, the reload meter, the hints, the name panel (the dare's result text), the result panels'
// continue and share buttons, in world units from the view's middle; the aim threshold, launch force and
// the tone of its sounds.
inline constexpr Vector3f kLaunchAnchor{0.0f, -200.0f, 0.0f};
inline constexpr Vector3f kLaunchCharacterPosition{0.0f, 200.0f, 0.0f};
inline constexpr Vector3f kLaunchBadgePosition{-450.0f, -250.0f, 0.0f};
inline constexpr Vector3f kLaunchLabelPosition{-560.0f, 330.0f, -2.0f};
inline constexpr Vector3f kLaunchMeterPosition{-450.0f, -330.0f, -2.0f};
inline constexpr Vector3f kLaunchHintPosition{200.0f, -250.0f, -2.0f};
// The hints' answers: aim again, and leave without a shot.
inline constexpr Vector3f kLaunchAimButton{-450.0f, -250.0f, -5.0f};
inline constexpr Vector3f kLaunchLookAwayButton{-450.0f, -340.0f, -5.0f};
inline constexpr Vector2f kLaunchHintButtonSize{220.0f, 60.0f};
inline constexpr Vector3f kLaunchNamePosition{-300.0f, 300.0f, -2.0f};
inline constexpr Vector3f kLaunchContinueButton{0.0f, -60.0f, -5.0f};
inline constexpr Vector3f kLaunchShareButton{0.0f, -160.0f, -5.0f};
inline constexpr float kLaunchAimThreshold = 1000.0f;
inline constexpr float kLaunchForce = 150.0f;
inline constexpr double kLaunchTone = 440.0;
// The launch scene's event dialog of kind-3 records, in world units from the view's middle: its avatar, the
// place both variants start from and their side; the timeline's two events, in seconds; the press's delay;
// the variants' speed, B's frames and their rate; the health a fail costs; the tones of its clips.
inline constexpr Vector3f kEventAvatarPosition{-300.0f, 150.0f, -2.0f};
inline constexpr Vector3f kEventVariantStart{-300.0f, -50.0f, -2.0f};
inline constexpr float kEventSide = 96.0f;
inline constexpr float kEventChooseTime = 0.25f;
inline constexpr float kEventTimeout = 8.0f;
inline constexpr float kEventCloseTime = 9.0f;
inline constexpr float kEventPressDelay = 0.5f;
inline constexpr float kEventVariantSpeed = 60.0f;
inline constexpr uint64_t kEventVariantBFrames = 4;
inline constexpr float kEventVariantBFrameRate = 8.0f;
inline constexpr int32_t kEventHealthLoss = 10;
inline constexpr double kEventSuccessTone = 523.25;
inline constexpr double kEventFailTone = 196.0;
inline constexpr double kEventMissTone = 246.94;
// The launch scene's wheel event: the wheel, its result sprite and companion, the second player's prompt, the
// result text and the leave button, in world units from the view's middle; the wheel's frames and their rate,
// and the tones of its clips.
inline constexpr Vector3f kWheelPosition{0.0f, 150.0f, -2.0f};
inline constexpr float kWheelSide = 160.0f;
inline constexpr Vector3f kWheelResultPosition{250.0f, 150.0f, -2.0f};
inline constexpr Vector3f kWheelCompanionPosition{-250.0f, 150.0f, -2.0f};
inline constexpr float kWheelResultSide = 96.0f;
inline constexpr Vector3f kWheelPromptPosition{350.0f, -300.0f, -2.0f};
inline constexpr float kWheelPromptSide = 48.0f;
inline constexpr Vector3f kWheelResultTextPosition{-300.0f, -50.0f, -2.0f};
inline constexpr Vector3f kWheelLeaveButton{0.0f, -200.0f, -5.0f};
inline constexpr uint64_t kWheelFrames = 18;
inline constexpr float kWheelFrameRate = 9.0f;
inline constexpr double kWheelStopTone = 587.33;
inline constexpr double kWheelPromptTone = 659.25;
