#include "ui_package/event_system/EventData.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/cameras/Camera.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/BaseRaycaster.h"
#include "ui_package/event_system/EventSystem.h"

#include <string>

namespace UIPackage
{
namespace
{
OxlenEngine::Camera* EventCameraOf(const RaycastResult& result)
{
    return IsEngineNull(result.module) ? nullptr : result.module->get_eventCamera();
}

std::string BoolText(bool value)
{
    return value ? "True" : "False";
}
} // namespace

void BaseEventData::Construct(EventSystem* owner)
{
    eventSystem = owner;
}

void BaseEventData::set_selectedObject(OxlenEngine::GameObject* value)
{
    if (eventSystem == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    eventSystem->SetSelectedGameObject(value, this);
}

void AxisEventData::Construct(EventSystem* owner)
{
    BaseEventData::Construct(owner);
    moveDir = MoveDirection::None;
}

void PointerEventData::Construct(EventSystem* owner)
{
    BaseEventData::Construct(owner);
    hovered = script_runtime::New<ScriptingList<OxlenEngine::GameObject*>>();
    pointerId = -1;
    useDragThreshold = true;
    button = InputButton::Left;
}

void PointerEventData::set_pointerPress(OxlenEngine::GameObject* value)
{
    if (EngineEqual(m_PointerPress, value))
        return;
    lastPress = m_PointerPress;
    m_PointerPress = value;
}

bool PointerEventData::IsPointerMoving()
{
    return delta.x * delta.x + delta.y * delta.y > 0.0f;
}

OxlenEngine::Camera* PointerEventData::get_enterEventCamera()
{
    return EventCameraOf(pointerCurrentRaycast);
}

OxlenEngine::Camera* PointerEventData::get_pressEventCamera()
{
    return EventCameraOf(pointerPressRaycast);
}

ScriptingString* PointerEventData::ToString()
{
    const std::string text =
        std::string(Texts::kPointerPositionLabel) + script_runtime::StringToUtf8(position.ToString()) + "\n" +
        Texts::kPointerDeltaLabel + script_runtime::StringToUtf8(delta.ToString()) + "\n" +
        Texts::kPointerEligibleLabel + BoolText(eligibleForClick) + "\n" + Texts::kPointerEnterLabel +
        TextOf(pointerEnter) + "\n" + Texts::kPointerPressLabel + TextOf(m_PointerPress) + "\n" +
        Texts::kPointerLastPressLabel + TextOf(lastPress) + "\n" + Texts::kPointerDragLabel +
        TextOf(pointerDrag) + "\n" + Texts::kPointerDragThresholdLabel + BoolText(useDragThreshold) + "\n" +
        Texts::kPointerCurrentRaycastHeading + "\n" + pointerCurrentRaycast.Text() + "\n" +
        Texts::kPointerPressRaycastHeading + "\n" + pointerPressRaycast.Text();
    return script_runtime::NewStringFromUtf8(text.c_str());
}

void RegisterEventData(script_runtime::ImageBuilder& image)
{
    image.Enum<MoveDirection>(kEventSystemsNamespace, "MoveDirection");
    image.Enum<InputButton>(kEventSystemsNamespace, "InputButton");
    image.Enum<FramePressState>(kEventSystemsNamespace, "FramePressState");

    using B = BaseEventData;
    image.Class<B, ScriptingObject>(kEventSystemsNamespace, "BaseEventData")
        .Field<&B::eventSystem>("eventSystem", kFieldAttributePrivate)
        .Field<&B::used>("used", kFieldAttributePrivate)
        .Constructor<&B::Construct>()
        .Method<&B::Reset>("Reset", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&B::Use>("Use", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&B::get_used>("get_used", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&B::set_selectedObject>("set_selectedObject");

    using A = AxisEventData;
    image.Class<A, B>(kEventSystemsNamespace, "AxisEventData")
        .Field<&A::moveVector>("moveVector")
        .Field<&A::moveDir>("moveDir")
        .Constructor<&A::Construct>()
        .Method<&A::set_moveVector>("set_moveVector")
        .Method<&A::get_moveDir>("get_moveDir")
        .Method<&A::set_moveDir>("set_moveDir");

    using P = PointerEventData;
    image.Class<P, B>(kEventSystemsNamespace, "PointerEventData")
        .Field<&P::m_PointerPress>("m_PointerPress", kFieldAttributePrivate)
        .Field<&P::hovered>("hovered")
        .Field<&P::pointerEnter>("pointerEnter")
        .Field<&P::lastPress>("lastPress")
        .Field<&P::rawPointerPress>("rawPointerPress")
        .Field<&P::pointerDrag>("pointerDrag")
        .Field<&P::pointerCurrentRaycast>("pointerCurrentRaycast")
        .Field<&P::pointerPressRaycast>("pointerPressRaycast")
        .Field<&P::eligibleForClick>("eligibleForClick")
        .Field<&P::pointerId>("pointerId")
        .Field<&P::position>("position")
        .Field<&P::delta>("delta")
        .Field<&P::pressPosition>("pressPosition")
        .Field<&P::clickTime>("clickTime")
        .Field<&P::clickCount>("clickCount")
        .Field<&P::scrollDelta>("scrollDelta")
        .Field<&P::useDragThreshold>("useDragThreshold")
        .Field<&P::dragging>("dragging")
        .Field<&P::button>("button")
        .Constructor<&P::Construct>()
        .Method<&P::get_pointerPress>("get_pointerPress")
        .Method<&P::set_pointerPress>("set_pointerPress")
        .Method<&P::IsPointerMoving>("IsPointerMoving")
        .Method<&P::get_enterEventCamera>("get_enterEventCamera")
        .Method<&P::get_pressEventCamera>("get_pressEventCamera")
        .Method<&P::ToString>("ToString", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace UIPackage
