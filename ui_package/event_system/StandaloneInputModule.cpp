/*
 * Turns polled mouse, axis and button state into UI events. UpdateModule keeps the current and the
 * previous mouse position, and ShouldActivateModule compares the two to notice movement. Process
 * first serves the selected object with update-selected, move, then submit and cancel, skipping
 * the later stages once an event was used, and after that handles the mouse buttons whatever
 * happened before. BeginPress, PressPointer and ReleasePointer hold the steps of a press; their
 * state lives in the pointer record, so one press can span many frames and touch input can share
 * them.
 */
#include "ui_package/event_system/StandaloneInputModule.h"

#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/math/Mathf.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/time/Time.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/EventDispatch.h"
#include "ui_package/event_system/EventSystem.h"

namespace UIPackage
{
namespace
{
using OxlenEngine::Input;
using OxlenEngine::Mathf;

// Only x and y are kept; the movement test has no use for z.
OxlenEngine::Vector2 CurrentMousePosition()
{
    const OxlenEngine::Vector3 position = Input::get_mousePosition();
    return OxlenEngine::Vector2{position.x, position.y};
}

// Zero stays 0 instead of counting as positive, so GetRawMoveVector makes up no direction when a
// button goes down while its axis still reads 0.
float Sign(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}
} // namespace

// Has to come before DeselectIfSelectionChanged and PressPointer: both are handed this record,
// which would otherwise still carry the drag flag, press position and hit of an earlier press.
void BeginPress(PointerEventData* pointerEvent)
{
    pointerEvent->eligibleForClick = true;
    pointerEvent->delta = OxlenEngine::Vector2{0.0f, 0.0f};
    pointerEvent->dragging = false;
    pointerEvent->useDragThreshold = true;
    // Position and hit are copied because the current ones are refreshed while the button is held,
    // and a drag needs the point where it began.
    pointerEvent->pressPosition = pointerEvent->position;
    pointerEvent->pointerPressRaycast = pointerEvent->pointerCurrentRaycast;
}

// Settles which object owns the press and which owns a possible drag. The two are looked up
// separately, so a button inside a scrolling list can take the press while the list takes the
// drag.
void PressPointer(PointerEventData* pointerEvent, OxlenEngine::GameObject* currentOverGo)
{
    // The object returned is the one that handled the event, which may be an ancestor of
    // currentOverGo. That object owns the press, not the one that was hit.
    OxlenEngine::GameObject* newPressed = EventDispatch::ExecuteHierarchy<IPointerDownHandler>(
        currentOverGo, pointerEvent, EventDispatch::pointerDownHandler());
    // Without a pointer-down handler the click handler becomes the owner. Otherwise an object that
    // handles only clicks would not match in ReleasePointer and would get no click.
    if (newPressed == nullptr)
        newPressed = EventDispatch::GetEventHandler<IPointerClickHandler>(currentOverGo);

    // Unscaled time keeps double clicks working while the game's time scale is 0.
    const float time = OxlenEngine::Time::get_unscaledTime();
    if (EngineEqual(newPressed, pointerEvent->lastPress))
    {
        // The gap is measured from the previous press, not from the first of the series. Presses
        // on one object at 5.0, 5.2 and 5.4 seconds count 1, 2 and 3, as each gap of 0.2 is under
        // 0.3; a fourth at 6.0 starts again at 1.
        const float diffTime = time - pointerEvent->clickTime;
        pointerEvent->clickCount =
            diffTime < StandaloneInputModule::kDoubleClickTime ? pointerEvent->clickCount + 1 : 1;
        pointerEvent->clickTime = time;
    }
    else
        pointerEvent->clickCount = 1;

    pointerEvent->set_pointerPress(newPressed);
    pointerEvent->rawPointerPress = currentOverGo;
    // Stored for a press on a new object too, so the next press is timed from this one.
    pointerEvent->clickTime = time;

    // The drag handler is fixed at the press. Moving over other objects later does not change who
    // receives the drag, and it gets its initialize event here, while dragging is still false.
    pointerEvent->pointerDrag = EventDispatch::GetEventHandler<IDragHandler>(currentOverGo);
    if (IsAlive(pointerEvent->pointerDrag))
        EventDispatch::Execute<IInitializePotentialDragHandler>(
            pointerEvent->pointerDrag, pointerEvent, EventDispatch::initializePotentialDragHandler());
}

// Handlers run while the record is still being taken apart, so the order matters: pointer up and
// click still see the pressed object, while end drag sees the press cleared but its drag object
// still set.
void ReleasePointer(PointerEventData* pointerEvent, OxlenEngine::GameObject* currentOverGo)
{
    EventDispatch::Execute<IPointerUpHandler>(pointerEvent->get_pointerPress(), pointerEvent,
                                              EventDispatch::pointerUpHandler());
    // Resolved from the object now under the pointer. Pressing a button's label and releasing over
    // its icon still climbs to the same button, so it counts as a click.
    OxlenEngine::GameObject* pointerUpHandler =
        EventDispatch::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // Click and drop exclude each other: the drop is tried only if the click test fails and a live
    // object was being dragged.
    const bool dragging = IsAlive(pointerEvent->pointerDrag) && pointerEvent->dragging;
    if (EngineEqual(pointerEvent->get_pointerPress(), pointerUpHandler) && pointerEvent->eligibleForClick)
        EventDispatch::Execute<IPointerClickHandler>(pointerEvent->get_pointerPress(), pointerEvent,
                                                     EventDispatch::pointerClickHandler());
    else if (dragging)
        EventDispatch::ExecuteHierarchy<IDropHandler>(currentOverGo, pointerEvent,
                                                      EventDispatch::dropHandler());

    // Cleared before end drag goes out, so an end-drag handler finds no press left on the record.
    pointerEvent->eligibleForClick = false;
    pointerEvent->set_pointerPress(nullptr);
    pointerEvent->rawPointerPress = nullptr;
    // Tested again instead of reusing the earlier flag, because click or drop handlers have run
    // since and may have destroyed the dragged object.
    if (IsAlive(pointerEvent->pointerDrag) && pointerEvent->dragging)
        EventDispatch::Execute<IEndDragHandler>(pointerEvent->pointerDrag, pointerEvent,
                                                EventDispatch::endDragHandler());
    // These two go last, since the end-drag event above depends on both.
    pointerEvent->dragging = false;
    pointerEvent->pointerDrag = nullptr;
}

void StandaloneInputModule::Construct()
{
    PointerInputModule::Construct();
    // The four names are looked up through Input each time a module method needs them, so a name
    // set later takes effect at the next poll.
    m_HorizontalAxis = script_runtime::NewStringFromUtf8(Texts::kHorizontalAxis);
    m_VerticalAxis = script_runtime::NewStringFromUtf8(Texts::kVerticalAxis);
    m_SubmitButton = script_runtime::NewStringFromUtf8(Texts::kSubmitButton);
    m_CancelButton = script_runtime::NewStringFromUtf8(Texts::kCancelButton);
    m_InputActionsPerSecond = 10.0f;
    m_RepeatDelay = 0.5f;
}

// The old position must be saved before the new one is read. In the other order both would be
// equal and movement could not wake the module.
void StandaloneInputModule::UpdateModule()
{
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = CurrentMousePosition();
}

// Without a mouse the module reports support only when forced, even if a keyboard or controller
// could drive it.
bool StandaloneInputModule::IsModuleSupported()
{
    return m_ForceModuleActive || Input::get_mousePresent();
}

// The base class can veto even a forced module. After that one sign of use is enough: submit,
// cancel, a non-zero axis, the left button, or any mouse movement, as there is no minimum
// distance.
bool StandaloneInputModule::ShouldActivateModule()
{
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    return m_ForceModuleActive || Input::GetButtonDown(m_SubmitButton) ||
           Input::GetButtonDown(m_CancelButton) ||
           !Mathf::Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0.0f) ||
           !Mathf::Approximately(Input::GetAxisRaw(m_VerticalAxis), 0.0f) ||
           OxlenEngine::Vector2::op_Subtraction(m_MousePosition, m_LastMousePosition).get_sqrMagnitude() >
               0.0f ||
           Input::GetMouseButtonDown(0);
}

void StandaloneInputModule::ActivateModule()
{
    BaseInputModule::ActivateModule();
    // Both positions start out equal, so movement from before the activation is not seen as new.
    m_MousePosition = CurrentMousePosition();
    m_LastMousePosition = m_MousePosition;
    // An existing selection is kept; the event system's first selected object is only the
    // fallback, so navigation has a starting point.
    OxlenEngine::GameObject* toSelect = get_eventSystem()->get_currentSelectedGameObject();
    if (IsEngineNull(toSelect))
        toSelect = get_eventSystem()->get_firstSelectedGameObject();
    get_eventSystem()->SetSelectedGameObject(toSelect, GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule()
{
    BaseInputModule::DeactivateModule();
    ClearSelection();
}

// An update-selected handler that uses its event, such as a text field taking typed keys, holds
// back move, submit and cancel for this frame.
void StandaloneInputModule::Process()
{
    bool usedEvent = SendUpdateEventToSelectedObject();
    if (get_eventSystem()->get_sendNavigationEvents())
    {
        if (!usedEvent)
            usedEvent = SendMoveEventToSelectedObject();
        if (!usedEvent)
            SendSubmitEventToSelectedObject();
    }
    // Outside the navigation test, so the mouse works even when navigation events are switched off
    // or the selected object used the frame.
    ProcessMouseEvent();
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject()
{
    // With nothing selected the result is false, which leaves the later stages free to run.
    OxlenEngine::GameObject* selected = get_eventSystem()->get_currentSelectedGameObject();
    if (IsEngineNull(selected))
        return false;
    BaseEventData* data = GetBaseEventData();
    EventDispatch::Execute<IUpdateSelectedHandler>(selected, data, EventDispatch::updateSelectedHandler());
    return data->used;
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject()
{
    OxlenEngine::GameObject* selected = get_eventSystem()->get_currentSelectedGameObject();
    if (IsEngineNull(selected))
        return false;
    BaseEventData* data = GetBaseEventData();
    // Submit and cancel are tested independently. If both go down in one frame, both events are
    // sent with the same record, and a use by either one shows in the result.
    if (Input::GetButtonDown(m_SubmitButton))
        EventDispatch::Execute<ISubmitHandler>(selected, data, EventDispatch::submitHandler());
    if (Input::GetButtonDown(m_CancelButton))
        EventDispatch::Execute<ICancelHandler>(selected, data, EventDispatch::cancelHandler());
    return data->used;
}

// In the frame a button goes down, its axis is widened to full strength: a smoothed 0.05 becomes 1
// and -0.05 becomes -1. In other frames the raw value passes unchanged.
OxlenEngine::Vector2 StandaloneInputModule::GetRawMoveVector()
{
    OxlenEngine::Vector2 move{Input::GetAxisRaw(m_HorizontalAxis), Input::GetAxisRaw(m_VerticalAxis)};
    if (Input::GetButtonDown(m_HorizontalAxis))
        move.x = Sign(move.x);
    if (Input::GetButtonDown(m_VerticalAxis))
        move.y = Sign(move.y);
    return move;
}

// Sends at most one move per call and returns true only if a handler used it. A move held back by
// the repeat timing returns false, so submit and cancel still get their turn.
bool StandaloneInputModule::SendMoveEventToSelectedObject()
{
    const float time = OxlenEngine::Time::get_unscaledTime();
    const OxlenEngine::Vector2 movement = GetRawMoveVector();
    if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f))
    {
        // Back at neutral the series ends. The last direction is kept, but with the count at 0 the
        // next move gets count 1 whether or not it points the same way.
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    bool allow = Input::GetButtonDown(m_HorizontalAxis) || Input::GetButtonDown(m_VerticalAxis);
    // A positive dot product means less than 90 degrees from the last move sent, so right (1, 0)
    // after up (0, 1) gives 0 and starts a new series.
    const bool similarDir = OxlenEngine::Vector2::Dot(movement, m_LastMoveVector) > 0.0f;
    if (!allow)
    {
        // With the defaults, a direction held from 10.0 seconds moves at once, again after 10.5,
        // then after each further 0.1. The long delay applies only while the count is 1, between
        // the first and second move.
        if (similarDir && m_ConsecutiveMoveCount == 1)
            allow = time > m_PrevActionTime + m_RepeatDelay;
        else
            allow = time > m_PrevActionTime + 1.0f / m_InputActionsPerSecond;
    }
    if (!allow)
        return false;

    AxisEventData* axisEventData = GetAxisEventData(movement.x, movement.y, 0.6f);
    EventDispatch::Execute<IMoveHandler>(get_eventSystem()->get_currentSelectedGameObject(), axisEventData,
                                         EventDispatch::moveHandler());
    // Updated only when a move was sent, so frames held back do not shift the timing.
    m_ConsecutiveMoveCount = similarDir ? m_ConsecutiveMoveCount + 1 : 1;
    m_PrevActionTime = time;
    m_LastMoveVector = movement;
    return axisEventData->used;
}

void StandaloneInputModule::ProcessMouseEventOfId(int32_t id)
{
    MouseState* mouseData = GetMousePointerEventDataOfId(id);
    // The left button's record also drives ProcessMove and the wheel; right and middle only press
    // and drag, so hovering is handled once per frame.
    MouseButtonEventData* leftButtonData = mouseData->GetButtonState(InputButton::Left)->m_EventData;
    ProcessMousePress(leftButtonData);
    ProcessMove(leftButtonData->buttonData);
    ProcessDrag(leftButtonData->buttonData);
    MouseButtonEventData* rightButtonData = mouseData->GetButtonState(InputButton::Right)->m_EventData;
    ProcessMousePress(rightButtonData);
    ProcessDrag(rightButtonData->buttonData);
    MouseButtonEventData* middleButtonData = mouseData->GetButtonState(InputButton::Middle)->m_EventData;
    ProcessMousePress(middleButtonData);
    ProcessDrag(middleButtonData->buttonData);

    PointerEventData* left = leftButtonData->buttonData;
    if (!Mathf::Approximately(left->scrollDelta.get_sqrMagnitude(), 0.0f))
    {
        // The wheel goes to whatever is under the pointer, not to the selection.
        OxlenEngine::GameObject* scrollHandler =
            EventDispatch::GetEventHandler<IScrollHandler>(left->pointerCurrentRaycast.gameObject);
        EventDispatch::ExecuteHierarchy<IScrollHandler>(scrollHandler, left, EventDispatch::scrollHandler());
    }
}

// Press and release are separate tests, so a button that goes down and up within one frame runs
// both, press first.
void StandaloneInputModule::ProcessMousePress(MouseButtonEventData* data)
{
    PointerEventData* pointerEvent = data->buttonData;
    OxlenEngine::GameObject* currentOverGo = pointerEvent->pointerCurrentRaycast.gameObject;
    if (data->PressedThisFrame())
    {
        BeginPress(pointerEvent);
        DeselectIfSelectionChanged(currentOverGo, pointerEvent);
        PressPointer(pointerEvent, currentOverGo);
    }
    if (data->ReleasedThisFrame())
    {
        ReleasePointer(pointerEvent, currentOverGo);
        // Passing null and then the current object leaves the old hover target before entering the
        // new one, which brings the hover state up to date after the release.
        if (!EngineEqual(currentOverGo, pointerEvent->pointerEnter))
        {
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        }
    }
}

// The strings are the names scripts and saved data see. Attribute calls follow the member they
// describe, so moving an entry means moving its attribute lines too.
void RegisterStandaloneInputModule(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName)
                                         ->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<OxlenEngine::ComponentMenuAttribute>();
    menu->ConstructPath(script_runtime::NewStringFromUtf8(Texts::kStandaloneModuleMenu));
    // Attached to m_ForceModuleActive, so values saved under the older field name still load.
    auto* formerName = script_runtime::New<OxlenEngine::FormerlySerializedAsAttribute>();
    formerName->Construct(script_runtime::NewStringFromUtf8("m_AllowActivationOnMobileDevice"));
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kFamily = kMethodAttributeFamily;
    using S = StandaloneInputModule;
    // The timing and mouse position fields carry no SerializeField, as they are running state and
    // not settings. Both ProcessMouseEvent overloads share one script name and differ by the id
    // parameter.
    image.Class<S, PointerInputModule>(kEventSystemsNamespace, "StandaloneInputModule")
        .AttributeObject(menu)
        .Field<&S::m_PrevActionTime>("m_PrevActionTime", kPrivate)
        .Field<&S::m_LastMoveVector>("m_LastMoveVector", kPrivate)
        .Field<&S::m_ConsecutiveMoveCount>("m_ConsecutiveMoveCount", kPrivate)
        .Field<&S::m_LastMousePosition>("m_LastMousePosition", kPrivate)
        .Field<&S::m_MousePosition>("m_MousePosition", kPrivate)
        .Field<&S::m_HorizontalAxis>("m_HorizontalAxis", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&S::m_VerticalAxis>("m_VerticalAxis", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&S::m_SubmitButton>("m_SubmitButton", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&S::m_CancelButton>("m_CancelButton", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&S::m_InputActionsPerSecond>("m_InputActionsPerSecond", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&S::m_RepeatDelay>("m_RepeatDelay", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&S::m_ForceModuleActive>("m_ForceModuleActive", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(formerName)
        .Constructor<&S::Construct>()
        .Method<&S::get_inputMode>("get_inputMode")
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute(Texts::kInputModeObsolete))
        .Method<&S::get_allowActivationOnMobileDevice>("get_allowActivationOnMobileDevice")
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute(Texts::kAllowActivationOnMobileObsolete))
        .Method<&S::set_allowActivationOnMobileDevice>("set_allowActivationOnMobileDevice")
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute(Texts::kAllowActivationOnMobileObsolete))
        .Method<&S::get_forceModuleActive>("get_forceModuleActive")
        .Method<&S::set_forceModuleActive>("set_forceModuleActive")
        .Method<&S::get_inputActionsPerSecond>("get_inputActionsPerSecond")
        .Method<&S::set_inputActionsPerSecond>("set_inputActionsPerSecond")
        .Method<&S::get_repeatDelay>("get_repeatDelay")
        .Method<&S::set_repeatDelay>("set_repeatDelay")
        .Method<&S::get_horizontalAxis>("get_horizontalAxis")
        .Method<&S::set_horizontalAxis>("set_horizontalAxis")
        .Method<&S::get_verticalAxis>("get_verticalAxis")
        .Method<&S::set_verticalAxis>("set_verticalAxis")
        .Method<&S::get_submitButton>("get_submitButton")
        .Method<&S::set_submitButton>("set_submitButton")
        .Method<&S::get_cancelButton>("get_cancelButton")
        .Method<&S::set_cancelButton>("set_cancelButton")
        .Method<&S::UpdateModule>("UpdateModule", kVirtual)
        .Method<&S::IsModuleSupported>("IsModuleSupported", kVirtual)
        .Method<&S::ShouldActivateModule>("ShouldActivateModule", kVirtual)
        .Method<&S::ActivateModule>("ActivateModule", kVirtual)
        .Method<&S::DeactivateModule>("DeactivateModule", kVirtual)
        .Method<&S::Process>("Process", kVirtual)
        .Method<&S::SendUpdateEventToSelectedObject>("SendUpdateEventToSelectedObject", kFamily)
        .Method<&S::SendMoveEventToSelectedObject>("SendMoveEventToSelectedObject", kFamily)
        .Method<&S::SendSubmitEventToSelectedObject>("SendSubmitEventToSelectedObject", kFamily)
        .Method<&S::GetRawMoveVector>("GetRawMoveVector", kMethodAttributePrivate)
        .Method<&S::ProcessMouseEvent>("ProcessMouseEvent", kFamily)
        .Method<&S::ProcessMouseEventOfId>("ProcessMouseEvent", kFamily)
        .Method<&S::ProcessMousePress>("ProcessMousePress", kFamily);
}
} // namespace UIPackage
