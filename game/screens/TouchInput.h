#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Collider;
struct GUIElement;
struct Rigidbody;
} // namespace OxlenEngine

namespace Morrowcart
{
// One touch point: its screen position in pixels, its movement since the previous frame and its phase (0
// began, 1 moved, 2 stationary, 3 ended, 4 canceled).
struct TouchPoint
{
    OxlenEngine::Vector2 position;
    OxlenEngine::Vector2 delta;
    int32_t phase;
};

// The game's touches in one static table of five slots: the engine's touches on the phone player, elsewhere
// one touch emulated by mouse button 0. A poll refreshes the table (the component's Update polls every frame,
// and any caller may poll again); the queries read it by index, valid below the poll's count and the five
// slots. A touch's ray through the main camera can be tested against a collider, a GUI element tested for
// the touch, and a drag turned into a spin that a rigid body takes as torque.
struct TouchInput : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kSlots = 5;
    static constexpr int32_t kPhonePlatform = 8;
    static constexpr int32_t kCanceled = 4;

    static inline ScriptingArrayOf<TouchPoint>* table;
    static inline int32_t count;
    static inline bool mouseHeld;
    static inline TouchPoint scratch;

    // The static initialisation: the five empty slots, no touch, the mouse up.
    static void InitializeStatics();

    void Update() { Poll(); }
    // The touches on the phone player outside the editor, else the mouse; the count.
    static int32_t Poll();
    static int32_t PollTouches();
    static int32_t PollMouse();
    // The mouse's place into the work record, its movement since the record's place the delta.
    static void TrackMouse();

    static int32_t get_Count() { return count; }
    static bool IsValid(int32_t index);
    // Valid: the slot's value and true; else zero (phase 4) and false.
    static bool GetPosition(int32_t index, OxlenEngine::Vector2& position);
    static bool GetDelta(int32_t index, OxlenEngine::Vector2& delta);
    static bool GetPhase(int32_t index, int32_t& phase);

    // The touch's ray through the main camera meets the collider before anything else on the layers a cast
    // tests by default (all but the ignore-ray-cast layer), within the distance.
    static bool HitsColliderAt(int32_t index, OxlenEngine::Collider* collider,
                               OxlenEngine::Vector2& screenPosition, OxlenEngine::Vector3& hitPoint,
                               float maxDistance);
    static bool HitsCollider(int32_t index, OxlenEngine::Collider* collider);
    static bool HitsColliderWithin(int32_t index, OxlenEngine::Collider* collider, float maxDistance);
    static bool HitsColliderFrom(int32_t index, OxlenEngine::Collider* collider,
                                 OxlenEngine::Vector2& screenPosition, float maxDistance);
    static bool HitsColliderPoint(int32_t index, OxlenEngine::Collider* collider,
                                  OxlenEngine::Vector3& hitPoint, float maxDistance);
    // The element contains the touch (the engine's first camera).
    static bool HitsGuiElementAt(int32_t index, OxlenEngine::GUIElement* element,
                                 OxlenEngine::Vector2& screenPosition);
    static bool HitsGuiElement(int32_t index, OxlenEngine::GUIElement* element);

    // The spin of a drag: the axis is the cross product of the rays through the touch's place now and one
    // frame earlier, the amount the drag's length times the scale.
    static bool GetSpinScaled(int32_t index, OxlenEngine::Vector3& axis, float& amount, float scale);
    static bool GetSpin(int32_t index, OxlenEngine::Vector3& axis, float& amount);
    // The spin's torque (axis × amount) added to the body; false without a spin.
    static bool ApplySpinScaled(int32_t index, OxlenEngine::Rigidbody* body, float scale);
    static bool ApplySpin(int32_t index, OxlenEngine::Rigidbody* body);
};

void RegisterTouchInput(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
