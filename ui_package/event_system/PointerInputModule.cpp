/*
 * Keeps one record per pointer id and refreshes it from touch or mouse input. A refresh updates
 * position and delta, then raycasts through the event system, so the record holds the current hit
 * before movement and drag processing read it. The three mouse buttons have separate records but
 * share one position and one raycast, and their press states go into a MouseState that is reused.
 * ProcessMove and ProcessDrag then turn a refreshed record into enter, exit and drag events.
 * Records stay in the list until RemovePointerData or ClearSelection takes them out.
 */
#include "ui_package/event_system/PointerInputModule.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Platform/script_runtime/TypeNames.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/EventDispatch.h"
#include "ui_package/event_system/EventSystem.h"

#include <string>

namespace UIPackage
{
namespace
{
// Does not add the record to a list; GetPointerData does that, which keeps ids unique there.
PointerEventData* NewPointerRecord(EventSystem* owner, int32_t pointerId)
{
    auto* data = script_runtime::New<PointerEventData>();
    data->Construct(owner);
    data->pointerId = pointerId;
    return data;
}

OxlenEngine::Vector2 MousePosition()
{
    const OxlenEngine::Vector3 position = OxlenEngine::Input::get_mousePosition();
    return OxlenEngine::Vector2{position.x, position.y};
}
} // namespace

bool MouseButtonEventData::PressedThisFrame()
{
    // A button that went down and up within one frame counts as pressed here and as released in
    // ReleasedThisFrame, so a caller should test both rather than treat them as alternatives.
    return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
}

bool MouseButtonEventData::ReleasedThisFrame()
{
    return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
}

void MouseState::Construct()
{
    // Must run before the first GetButtonState, which reads the list without a null check.
    m_TrackedButtons = script_runtime::New<ScriptingList<ButtonState*>>();
}

ButtonState* MouseState::GetButtonState(InputButton button)
{
    for (int32_t i = 0; i < m_TrackedButtons->GetCount(); ++i)
        if ((*m_TrackedButtons)[i]->m_Button == button)
            return (*m_TrackedButtons)[i];
    // The event data is made together with the entry, so SetButtonState can write through the
    // result without checking it.
    auto* tracked = script_runtime::New<ButtonState>();
    tracked->m_Button = button;
    tracked->m_EventData = script_runtime::New<MouseButtonEventData>();
    m_TrackedButtons->Add(tracked);
    return tracked;
}

void MouseState::SetButtonState(InputButton button, FramePressState stateForMouseButton,
                                PointerEventData* data)
{
    MouseButtonEventData* eventData = GetButtonState(button)->m_EventData;
    eventData->buttonState = stateForMouseButton;
    // Stores the pointer, not a copy: later changes to the record show through the button state.
    eventData->buttonData = data;
}

void PointerInputModule::Construct()
{
    BaseInputModule::Construct();
    m_PointerData = script_runtime::New<ScriptingList<PointerEventData*>>();
    m_MouseState = script_runtime::New<MouseState>();
    // The state object needs its own Construct call, since that is what makes its button list.
    m_MouseState->Construct();
}

PointerEventData* PointerInputModule::GetLastPointerEventData(int32_t id)
{
    for (int32_t i = 0; i < m_PointerData->GetCount(); ++i)
        if ((*m_PointerData)[i]->pointerId == id)
            return (*m_PointerData)[i];
    // Reading with an unknown id has no side effect, so queries such as IsPointerOverGameObject
    // don't create records.
    return nullptr;
}

bool PointerInputModule::GetPointerData(int32_t id, PointerEventData*& data, bool create)
{
    data = GetLastPointerEventData(id);
    // False covers both an existing record and a missing one that was not to be created; the
    // caller tells them apart by whether data is null.
    if (data != nullptr || !create)
        return false;
    data = NewPointerRecord(get_eventSystem(), id);
    m_PointerData->Add(data);
    return true;
}

void PointerInputModule::RemovePointerData(PointerEventData* data)
{
    // Matches by id rather than by address, so another record with the same id removes the stored
    // one. Returning right after RemoveAt ends the loop before the shifted indexes matter; an
    // unknown id changes nothing.
    for (int32_t i = 0; i < m_PointerData->GetCount(); ++i)
        if ((*m_PointerData)[i]->pointerId == data->pointerId)
        {
            m_PointerData->RemoveAt(i);
            return;
        }
}

void PointerInputModule::RaycastPointer(PointerEventData* pointerData)
{
    get_eventSystem()->RaycastAll(pointerData, m_RaycastResultCache);
    // The chosen hit is kept in the record as a value, so it outlives the clearing of the cache
    // below. The cache is shared by all pointers of the module and must be empty before the next
    // raycast, or old hits would mix with new ones.
    pointerData->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache->Clear();
}

PointerEventData* PointerInputModule::GetTouchPointerEventData(OxlenEngine::Touch input, bool& pressed,
                                                               bool& released)
{
    PointerEventData* pointerData = nullptr;
    const bool created = GetPointerData(input.get_fingerId(), pointerData, true);
    pointerData->Reset();
    // A new record counts as pressed whatever its phase, so a touch first seen in the middle of
    // its movement still starts with a press.
    pressed = created || input.get_phase() == 0;
    released = input.get_phase() == 4 || input.get_phase() == 3;
    const OxlenEngine::Vector2 position = input.get_position();
    if (created)
        pointerData->position = position;
    // Has to come before the position is overwritten, as it needs the previous one: a touch going
    // from (100, 50) to (104, 47) gets (4, -3). A press gets zero, so the jump from where the
    // finger last was is not taken for movement.
    pointerData->delta = pressed ? OxlenEngine::Vector2{0.0f, 0.0f}
                                 : OxlenEngine::Vector2::op_Subtraction(position, pointerData->position);
    pointerData->position = position;
    pointerData->button = InputButton::Left;
    RaycastPointer(pointerData);
    return pointerData;
}

void PointerInputModule::CopyFromTo(PointerEventData* from, PointerEventData* to)
{
    // Copies what the buttons share as one physical pointer. Id, button, press and drag fields
    // stay as they are in the target, so each button keeps its own press and drag.
    to->position = from->position;
    to->delta = from->delta;
    to->scrollDelta = from->scrollDelta;
    to->pointerCurrentRaycast = from->pointerCurrentRaycast;
    to->pointerEnter = from->pointerEnter;
}

FramePressState PointerInputModule::StateForMouseButton(int32_t buttonId)
{
    const bool pressed = OxlenEngine::Input::GetMouseButtonDown(buttonId);
    const bool released = OxlenEngine::Input::GetMouseButtonUp(buttonId);
    // The combined case is tested first; otherwise a click within one frame would be reported as a
    // press and its release lost. A button merely held down gives NotChanged.
    if (pressed && released)
        return FramePressState::PressedAndReleased;
    if (pressed)
        return FramePressState::Pressed;
    if (released)
        return FramePressState::Released;
    return FramePressState::NotChanged;
}

MouseState* PointerInputModule::GetMousePointerEventDataOfId(int32_t)
{
    PointerEventData* leftData = nullptr;
    const bool created = GetPointerData(kMouseLeftId, leftData, true);
    leftData->Reset();
    const OxlenEngine::Vector2 position = MousePosition();
    // Starting a new record at the current position makes its first delta zero instead of the
    // distance from its initial position.
    if (created)
        leftData->position = position;
    leftData->delta = OxlenEngine::Vector2::op_Subtraction(position, leftData->position);
    leftData->position = position;
    leftData->scrollDelta = OxlenEngine::Input::get_mouseScrollDelta();
    leftData->button = InputButton::Left;
    // The only raycast for the mouse. It has to precede the copies below, which hand its hit to
    // the right and middle records.
    RaycastPointer(leftData);

    PointerEventData* rightData = nullptr;
    GetPointerData(kMouseRightId, rightData, true);
    CopyFromTo(leftData, rightData);
    rightData->button = InputButton::Right;
    PointerEventData* middleData = nullptr;
    GetPointerData(kMouseMiddleId, middleData, true);
    CopyFromTo(leftData, middleData);
    middleData->button = InputButton::Middle;

    // The numbers 0, 1 and 2 are the engine's button indexes, unlike the negative ids under which
    // the records are kept.
    m_MouseState->SetButtonState(InputButton::Left, StateForMouseButton(0), leftData);
    m_MouseState->SetButtonState(InputButton::Right, StateForMouseButton(1), rightData);
    m_MouseState->SetButtonState(InputButton::Middle, StateForMouseButton(2), middleData);
    return m_MouseState;
}

bool PointerInputModule::ShouldStartDrag(OxlenEngine::Vector2 pressPos, OxlenEngine::Vector2 currentPos,
                                         float threshold, bool useDragThreshold)
{
    if (!useDragThreshold)
        return true;
    // Squaring both sides avoids a square root. With a threshold of 5, a move of (3, 4) gives 25
    // >= 25 and starts the drag, while (3, 3) gives 18 and does not.
    return OxlenEngine::Vector2::op_Subtraction(pressPos, currentPos).get_sqrMagnitude() >=
           threshold * threshold;
}

void PointerInputModule::ProcessMove(PointerEventData* pointerEvent)
{
    // A hit on nothing passes null, which makes the pointer leave what it was over.
    HandlePointerExitAndEnter(pointerEvent, pointerEvent->pointerCurrentRaycast.gameObject);
}

void PointerInputModule::ProcessDrag(PointerEventData* pointerEvent)
{
    // A pointer at rest sends neither begin nor drag events, even in the middle of a drag.
    if (!pointerEvent->IsPointerMoving())
        return;
    if (IsAlive(pointerEvent->pointerDrag) && !pointerEvent->dragging &&
        ShouldStartDrag(pointerEvent->pressPosition, pointerEvent->position,
                        static_cast<float>(get_eventSystem()->get_pixelDragThreshold()),
                        pointerEvent->useDragThreshold))
    {
        EventDispatch::Execute<IBeginDragHandler>(pointerEvent->pointerDrag, pointerEvent,
                                                  EventDispatch::beginDragHandler());
        // Set after the begin handler has run, so that handler still sees dragging as false. From
        // then on the flag keeps the begin event from being sent again.
        pointerEvent->dragging = true;
    }
    // The target is checked again because the begin handler may have destroyed it. On the frame a
    // drag begins, both begin and drag are sent.
    if (pointerEvent->dragging && IsAlive(pointerEvent->pointerDrag))
    {
        // When the pressed object is not the dragged one, such as a button inside a scrolling
        // list, the drag takes over: the pressed object gets its pointer up and the click is
        // called off. The up event goes out before the press fields are cleared, so its handler
        // can still read them.
        if (!EngineEqual(pointerEvent->get_pointerPress(), pointerEvent->pointerDrag))
        {
            EventDispatch::Execute<IPointerUpHandler>(pointerEvent->get_pointerPress(), pointerEvent,
                                                      EventDispatch::pointerUpHandler());
            pointerEvent->eligibleForClick = false;
            pointerEvent->set_pointerPress(nullptr);
            pointerEvent->rawPointerPress = nullptr;
        }
        EventDispatch::Execute<IDragHandler>(pointerEvent->pointerDrag, pointerEvent,
                                             EventDispatch::dragHandler());
    }
}

bool PointerInputModule::IsPointerOverGameObject(int32_t pointerId)
{
    PointerEventData* lastPointer = GetLastPointerEventData(pointerId);
    // Answers from the last processed state without a new raycast; an id with no record gives
    // false.
    return lastPointer != nullptr && IsAlive(lastPointer->pointerEnter);
}

void PointerInputModule::ClearSelection()
{
    BaseEventData* baseEventData = GetBaseEventData();
    // The exits must be sent before the list is cleared, since the records hold what each pointer
    // is over. The selection is dropped last, with event data obtained at the start.
    for (int32_t i = 0; i < m_PointerData->GetCount(); ++i)
        HandlePointerExitAndEnter((*m_PointerData)[i], nullptr);
    m_PointerData->Clear();
    get_eventSystem()->SetSelectedGameObject(nullptr, baseEventData);
}

void PointerInputModule::DeselectIfSelectionChanged(OxlenEngine::GameObject* currentOverGo,
                                                    BaseEventData* pointerEvent)
{
    // Compares the object that handles selection for the one under the pointer, not that object
    // itself, so pressing a part of the selected control keeps the selection.
    OxlenEngine::GameObject* selectHandler = EventDispatch::GetEventHandler<ISelectHandler>(currentOverGo);
    if (!EngineEqual(selectHandler, get_eventSystem()->get_currentSelectedGameObject()))
        get_eventSystem()->SetSelectedGameObject(nullptr, pointerEvent);
}

std::string PointerInputModule::RecordsText()
{
    std::string text;
    for (int32_t i = 0; i < m_PointerData->GetCount(); ++i)
    {
        PointerEventData* record = (*m_PointerData)[i];
        // Each record brings its own leading line break, so an empty list adds nothing to the
        // module's text.
        text += "\n" + std::string(Texts::kPointerLabel) + std::to_string(record->pointerId) + "\n" +
                script_runtime::StringToUtf8(record->ToString());
    }
    return text;
}

ScriptingString* PointerInputModule::ToString()
{
    const std::string text =
        std::string(Texts::kPointerModuleLabel) + script_runtime::FullNameOf(GetClass()) + RecordsText();
    return script_runtime::NewStringFromUtf8(text.c_str());
}

void RegisterPointerInputModule(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    constexpr uint16_t kFamily = kMethodAttributeFamily;
    constexpr uint16_t kFamilyVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    image.Class<MouseButtonEventData, ScriptingObject>(kEventSystemsNamespace, "MouseButtonEventData")
        .Field<&MouseButtonEventData::buttonState>("buttonState")
        .Field<&MouseButtonEventData::buttonData>("buttonData")
        .Method<&MouseButtonEventData::PressedThisFrame>("PressedThisFrame")
        .Method<&MouseButtonEventData::ReleasedThisFrame>("ReleasedThisFrame");
    image.Class<ButtonState, ScriptingObject>(kEventSystemsNamespace, "ButtonState")
        .Field<&ButtonState::m_Button>("m_Button", kPrivate)
        .Field<&ButtonState::m_EventData>("m_EventData", kPrivate)
        .Method<&ButtonState::get_button>("get_button")
        .Method<&ButtonState::set_button>("set_button")
        .Method<&ButtonState::get_eventData>("get_eventData")
        .Method<&ButtonState::set_eventData>("set_eventData");
    image.Class<MouseState, ScriptingObject>(kEventSystemsNamespace, "MouseState")
        .Field<&MouseState::m_TrackedButtons>("m_TrackedButtons", kPrivate)
        .Constructor<&MouseState::Construct>()
        .Method<&MouseState::GetButtonState>("GetButtonState")
        .Method<&MouseState::SetButtonState>("SetButtonState");

    using P = PointerInputModule;
    // Registered as abstract, so scripts use it through derived modules. Both mouse data methods
    // share one script name and differ by their parameter. RaycastPointer and RecordsText are
    // native helpers and are not registered.
    image
        .Class<P, BaseInputModule>(kEventSystemsNamespace, "PointerInputModule",
                                   kTypeAttributePublic | kTypeAttributeAbstract)
        .Field<&P::m_PointerData>("m_PointerData", kFieldAttributeFamily)
        .Field<&P::m_MouseState>("m_MouseState", kPrivate)
        .Constructor<&P::Construct>()
        .Method<&P::GetPointerData>("GetPointerData", kFamily)
        .Method<&P::RemovePointerData>("RemovePointerData", kFamily)
        .Method<&P::GetTouchPointerEventData>("GetTouchPointerEventData", kFamily)
        .Method<&P::CopyFromTo>("CopyFromTo", kFamily)
        .Method<&P::StateForMouseButton>("StateForMouseButton", kFamily)
        .Method<&P::GetMousePointerEventData>("GetMousePointerEventData", kFamilyVirtual)
        .Method<&P::GetMousePointerEventDataOfId>("GetMousePointerEventData", kFamilyVirtual)
        .Method<&P::GetLastPointerEventData>("GetLastPointerEventData", kFamily)
        .Method<&P::ShouldStartDrag>("ShouldStartDrag", kMethodAttributePrivate)
        .Method<&P::ProcessMove>("ProcessMove", kFamilyVirtual)
        .Method<&P::ProcessDrag>("ProcessDrag", kFamilyVirtual)
        .Method<&P::IsPointerOverGameObject>("IsPointerOverGameObject",
                                             kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&P::ClearSelection>("ClearSelection", kFamily)
        .Method<&P::DeselectIfSelectionChanged>("DeselectIfSelectionChanged", kFamily)
        .Method<&P::ToString>("ToString", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace UIPackage
