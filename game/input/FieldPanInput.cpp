/*
 * Moves the pan target's point from the move axes while the field's player input is locked. OnAxis
 * does the work as events arrive, so there is no per-frame step: it finds the target, adds the
 * input to the pending point, and limits the result first to the target's surroundings and then to
 * the field.
 */
#include "game/input/FieldPanInput.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldController.h"
#include "game/field/PanTarget.h"
#include "game/input/ListenerSubscription.h"
#include "script_api/math/Mathf.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kLeftmostX = -86.0f;
constexpr float kRightmostX = 1300.0f;
constexpr float kLowestY = -280.0f;
constexpr float kHighestY = 200.0f;
} // namespace

void FieldPanInput::Construct()
{
    step = 1.0f;
    speed = 1.0f;
    deadZone = 0.05f;
}

void FieldPanInput::OnEnable()
{
    SubscribeIfDriving(this, fieldController);
}

void FieldPanInput::OnDisable()
{
    UnsubscribeListener(this);
}

PanTarget* FieldPanInput::Target()
{
    // Looked up again once the cached target is gone; a missing controller or pan object leaves it
    // empty and OnAxis does nothing.
    if (!api::Object::op_Implicit(target) && api::Object::op_Implicit(fieldController) &&
        api::Object::op_Implicit(fieldController->panObject))
        target = fieldController->panObject->GetComponent<PanTarget>();
    return api::Object::op_Implicit(target) ? target : nullptr;
}

void FieldPanInput::OnAxis(AxisAction action, ScriptingString*, int32_t, float value)
{
    // The reverse of the test in FieldAimInput, so with the same controller the move axes either
    // drive the actor or pan the view.
    if (Target() == nullptr || !InputSourceRegistry::IsFieldControlLocked(fieldController) ||
        std::fabs(value) <= deadZone)
        return;
    // Starts from the pending point, not the target's position, so small inputs add up: from 100
    // with step 1, two events of 0.4 give 100.8, and a third is held at 101.
    api::Vector2 point = target->point;
    if (IsHorizontal(action))
        point.x += step * value;
    else if (IsVertical(action))
        point.y -= step * value;
    else
        return;
    const api::Vector2 position = target->GetPosition();
    point.x = api::Mathf::ClampFloat(point.x, position.x - step, position.x + step);
    point.y = api::Mathf::ClampFloat(point.y, position.y - step, position.y + step);
    // The field's bounds come last and so win over the step: at 1300 a push to the right stays at
    // 1300.
    target->point = {api::Mathf::ClampFloat(point.x, kLeftmostX, kRightmostX),
                     api::Mathf::ClampFloat(point.y, kLowestY, kHighestY)};
}

void RegisterFieldPanInput(script_runtime::ImageBuilder& image)
{
    image.Class<FieldPanInput, api::MonoBehaviour>("", "FieldPanInput")
        .Field<&FieldPanInput::step>("step")
        .Field<&FieldPanInput::speed>("speed")
        .Field<&FieldPanInput::deadZone>("deadZone")
        .Field<&FieldPanInput::fieldController>("fieldController")
        .Field<&FieldPanInput::target>("target")
        .Constructor<&FieldPanInput::Construct>()
        .Method<&FieldPanInput::OnEnable>("OnEnable")
        .Method<&FieldPanInput::OnDisable>("OnDisable")
        .Method<&FieldPanInput::OnButton>("OnButton")
        .Method<&FieldPanInput::OnAxis>("OnAxis");
}
} // namespace Morrowcart
