/*
 * Turns touches on either half of the screen into steering requests for the run's vehicle. Each
 * zone's Update asks Held about its half, keeps the answer in pressed and, while it is true, calls
 * the relay, which passes the call on to the steering body it looked up in Start.
 */
#include "game/field/SteeringControls.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/SteeringBody.h"
#include "game/screens/TouchInput.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Rect.h"
#include "script_api/screen/Screen.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The touches a zone reads, and the phases that hold it down: began, moved and stationary.
constexpr int32_t kZoneTouches = 3;
constexpr int32_t kLastHeldPhase = 2;

// The zone in screen pixels: the left half or the right half of the screen, x and y from their minimum
// (inclusive) to their maximum (exclusive).
api::Rect ZoneRect(bool rightHalf)
{
    const float width = static_cast<float>(api::Screen::get_width());
    const float height = static_cast<float>(api::Screen::get_height());
    // On a screen 1280 wide the left zone covers x from 0 up to but not including 640 and the
    // right zone begins at 640, so no touch lies in both.
    return {rightHalf ? width * 0.5f : 0.0f, 0.0f, width * 0.5f, height};
}

bool Held(bool rightHalf)
{
    const api::Rect zone = ZoneRect(rightHalf);
    for (int32_t index = 0; index < kZoneTouches; ++index)
    {
        int32_t phase = 0;
        TouchInput::GetPhase(index, phase);
        if (phase < 0 || phase > kLastHeldPhase)
            continue;
        api::Vector2 at{};
        TouchInput::GetPosition(index, at);
        // The left rectangle includes its edges at 0, so a position still at zero would count as a
        // press there. The right one begins at half the width and cannot contain x = 0.
        if (!rightHalf && (at.x == 0.0f || at.y == 0.0f))
            continue;
        if (zone.ContainsVector2(at))
            return true;
    }
    return false;
}
} // namespace

void SteeringRelay::Start()
{
    // Both press methods go through this pointer, so Start must run before a zone's first call.
    vehicle = Required(target)->GetComponent<SteeringBody>();
}

void SteeringRelay::PressLeft()
{
    Required(vehicle)->PressLeft();
}

void SteeringRelay::PressRight()
{
    Required(vehicle)->PressRight();
}

void LeftTouchZone::Update()
{
    pressed = Held(false);
    if (pressed)
        Required(relay)->PressLeft();
}

void RightTouchZone::Update()
{
    TouchInput::Poll();
    pressed = Held(true);
    if (pressed)
        Required(relay)->PressRight();
}

void RegisterSteeringControls(script_runtime::ImageBuilder& image)
{
    image.Class<SteeringRelay, api::MonoBehaviour>("", "SteeringRelay")
        .Field<&SteeringRelay::target>("target")
        .Field<&SteeringRelay::vehicle>("vehicle")
        .Method<&SteeringRelay::Start>("Start")
        .Method<&SteeringRelay::PressLeft>("PressLeft")
        .Method<&SteeringRelay::PressRight>("PressRight");
    image.Class<LeftTouchZone, api::MonoBehaviour>("", "LeftTouchZone")
        .Field<&LeftTouchZone::relay>("relay")
        .Field<&LeftTouchZone::pressed>("pressed")
        .Method<&LeftTouchZone::Update>("Update");
    image.Class<RightTouchZone, api::MonoBehaviour>("", "RightTouchZone")
        .Field<&RightTouchZone::relay>("relay")
        .Field<&RightTouchZone::pressed>("pressed")
        .Method<&RightTouchZone::Update>("Update");
}
} // namespace Morrowcart
