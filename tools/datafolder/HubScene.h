#pragma once
#include "Runtime/foundation/math/Vector3.h"

// The hub's trading panel, in world units from the view's middle: its labels, the first of its trader
// figures (the others follow kHubFigureStep apart), the empty note and the buttons.
inline constexpr Vector3f kHubCountersPosition{-480.0f, 340.0f, -2.0f};
// The key under the counters, one line below them: the supplies' names in the counters' order.
inline constexpr Vector3f kHubCounterNamesPosition{-480.0f, 304.0f, -2.0f};
inline constexpr const char* kHubCounterNames = "Water, tools, food, cloth, shot, axles, oxen, powder, money";
inline constexpr Vector3f kHubOfferPosition{-440.0f, 200.0f, -2.0f};
inline constexpr Vector3f kHubRemainingPosition{-440.0f, 110.0f, -2.0f};
inline constexpr Vector3f kHubFigurePosition{-220.0f, -40.0f, -2.0f};
inline constexpr float kHubFigureStep = 220.0f;
inline constexpr float kHubFigureSide = 96.0f;
inline constexpr Vector3f kHubEmptyNotePosition{0.0f, -160.0f, -5.0f};
inline constexpr Vector3f kHubAcceptButton{-280.0f, -280.0f, -5.0f};
inline constexpr Vector3f kHubRerollButton{0.0f, -280.0f, -5.0f};
inline constexpr Vector3f kHubLeaveButton{280.0f, -280.0f, -5.0f};
// The hub's home panel: its trade and travel buttons, in world units from the view's middle.
inline constexpr Vector3f kHubTradeButton{-160.0f, -280.0f, -5.0f};
inline constexpr Vector3f kHubTravelOnButton{160.0f, -280.0f, -5.0f};
