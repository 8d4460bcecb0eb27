#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The run end: the success or failure line; the run record entry's title, leader line, begin button (shown
// kRecordBeginDelay seconds of game time after the scene starts), three fields, record line and the done
// panel's next and share buttons; the tally's text (kTallyLineWidth characters a line), its award count and
// the buttons after it: continue, the score table, the share link (moved to x 0 when it shows) and the feed
// post; in world units from the view's middle.
inline constexpr Vector3f kRunEndTextPosition{-480.0f, 360.0f, -1.0f};
inline constexpr Vector3f kRecordTitlePosition{-200.0f, 330.0f, -1.0f};
inline constexpr Vector3f kRecordLeaderPosition{-200.0f, 270.0f, -1.0f};
inline constexpr float kRecordBeginDelay = 2.0f;
inline constexpr Vector3f kRecordBeginButton{0.0f, -50.0f, -1.0f};
inline constexpr Vector3f kRecordFieldPositions[] = {
    {0.0f, 200.0f, -1.0f}, {0.0f, 140.0f, -1.0f}, {0.0f, 80.0f, -1.0f}};
inline constexpr Vector3f kRecordTextPosition{-200.0f, 20.0f, -1.0f};
inline constexpr Vector3f kRecordNextButton{0.0f, -150.0f, -1.0f};
inline constexpr Vector3f kRecordShareButton{0.0f, -250.0f, -1.0f};
inline constexpr int32_t kTallyLineWidth = 32;
inline constexpr Vector3f kTallyTextPosition{-400.0f, 320.0f, -1.0f};
inline constexpr Vector3f kTallyAwardPosition{-400.0f, -150.0f, -1.0f};
inline constexpr Vector3f kTallyContinueButton{-300.0f, -300.0f, -1.0f};
inline constexpr Vector3f kTallyScoresButton{0.0f, -300.0f, -1.0f};
inline constexpr Vector3f kTallyShareButton{300.0f, -200.0f, -1.0f};
inline constexpr Vector3f kTallyPostButton{300.0f, -300.0f, -1.0f};
