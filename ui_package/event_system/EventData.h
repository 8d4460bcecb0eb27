#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Vector2.h"
#include "ui_package/event_system/RaycastResult.h"

#include <cstdint>

namespace OxlenEngine
{
struct Camera;
struct GameObject;
} // namespace OxlenEngine

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
struct EventSystem;

// The direction of a navigation move.
enum class MoveDirection : int32_t
{
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    None = 4,
};

// The mouse button a pointer record stands for.
enum class InputButton : int32_t
{
    Left = 0,
    Right = 1,
    Middle = 2,
};

// What one button did in one frame.
enum class FramePressState : int32_t
{
    Pressed = 0,
    Released = 1,
    PressedAndReleased = 2,
    NotChanged = 3,
};

// The base event record, owned by one event system; a handler that consumes the event marks it used.
struct BaseEventData : ScriptingObject
{
    EventSystem* eventSystem;
    bool used;

    void Construct(EventSystem* owner);
    void Reset() { used = false; }
    void Use() { used = true; }
    bool get_used() { return used; }
    // The owner's SetSelectedGameObject with this record; a record without owner raises
    // System.NullReferenceException.
    void set_selectedObject(OxlenEngine::GameObject* value);
};

// A navigation move: the raw vector and the direction made of it.
struct AxisEventData : BaseEventData
{
    OxlenEngine::Vector2 moveVector;
    MoveDirection moveDir;

    void Construct(EventSystem* owner);
    void set_moveVector(OxlenEngine::Vector2 value) { moveVector = value; }
    MoveDirection get_moveDir() { return moveDir; }
    void set_moveDir(MoveDirection value) { moveDir = value; }
};

// The whole state of one pointer: what it is over, what it pressed and drags, where it is, click counting.
struct PointerEventData : BaseEventData
{
    // Written through set_pointerPress only.
    OxlenEngine::GameObject* m_PointerPress;
    // Objects that got pointer-enter and not yet pointer-exit, in the order entered.
    ScriptingList<OxlenEngine::GameObject*>* hovered;
    OxlenEngine::GameObject* pointerEnter;
    OxlenEngine::GameObject* lastPress;
    OxlenEngine::GameObject* rawPointerPress;
    OxlenEngine::GameObject* pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick;
    // -1, -2, -3: the left, right and middle mouse buttons; a touch's finger id otherwise.
    int32_t pointerId;
    OxlenEngine::Vector2 position;
    OxlenEngine::Vector2 delta;
    OxlenEngine::Vector2 pressPosition;
    float clickTime;
    int32_t clickCount;
    OxlenEngine::Vector2 scrollDelta;
    bool useDragThreshold;
    bool dragging;
    InputButton button;

    // The owner, pointer id -1, drag threshold on, the left button, an empty hovered list.
    void Construct(EventSystem* owner);

    OxlenEngine::GameObject* get_pointerPress() { return m_PointerPress; }
    // A value engine-unequal to the current one moves the current one into lastPress first; the same
    // object changes nothing.
    void set_pointerPress(OxlenEngine::GameObject* value);
    bool IsPointerMoving();
    // The event camera of the current (press) hit's module; null when that module is gone.
    OxlenEngine::Camera* get_enterEventCamera();
    OxlenEngine::Camera* get_pressEventCamera();
    ScriptingString* ToString();
};

void RegisterEventData(script_runtime::ImageBuilder& image);
} // namespace UIPackage
