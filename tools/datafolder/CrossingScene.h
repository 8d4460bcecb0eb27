#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "game/state/SceneNames.h"

#include <string_view>

// The crossing scene "Crossing": the info panel's labels (from the view's middle, a line apart) and its four
// buttons in a row; the raft's start and target (10 s apart), its box and the party's figures beside each
// other on it, their reactions above them; the drifting things along its way, their box and wandering speed;
// the result popup's text and its "OK" below it.
inline constexpr std::string_view kCrossingSceneName = Morrowcart::SceneNames::kCrossing;
inline constexpr Vector3f kCrossingLabelsPosition{-450.0f, 320.0f, -2.0f};
inline constexpr float kCrossingLabelStep = 40.0f;
inline constexpr Vector3f kCrossingButtons[] = {
    {-375.0f, 40.0f, -2.0f}, {-125.0f, 40.0f, -2.0f}, {125.0f, 40.0f, -2.0f}, {375.0f, 40.0f, -2.0f}};
inline constexpr Vector2f kCrossingButtonSize{220.0f, 80.0f};
inline constexpr Vector3f kCrossingStart{-450.0f, -200.0f, 0.0f};
inline constexpr Vector3f kCrossingTarget{450.0f, -200.0f, 0.0f};
inline constexpr float kCrossingRaftWidth = 160.0f;
inline constexpr float kCrossingRaftHeight = 60.0f;
inline constexpr float kCrossingFigureSide = 24.0f;
inline constexpr float kCrossingFieldObjectXs[] = {-300.0f, -180.0f, -60.0f, 60.0f, 180.0f, 300.0f};
inline constexpr float kCrossingFieldObjectSide = 40.0f;
inline constexpr float kCrossingWanderSpeed = 5.0f;
inline constexpr float kCrossingReactionInterval = 1.0f;
inline constexpr Vector3f kCrossingResultButton{0.0f, 100.0f, -5.0f};
inline constexpr Vector2f kCrossingResultSize{700.0f, 240.0f};
inline constexpr Vector3f kCrossingResultOkButton{0.0f, -70.0f, -5.0f};
