/*
 * Turns pointer events on a panel into the Normal, Over and Dragging states and plays a transition
 * for each change. OnInput gives the handler the event first, then applies the state rules, then
 * passes the event to the container through the base. Drag moves the transform before
 * SetPanelState records the Dragging state. The state transitions share currentTransition with the
 * base's show transitions, so starting one kind ends the other. The transition list must exist, in
 * the order Construct builds it, before a state can change.
 */
#include "sprite_ui/panels/UIInteractivePanel.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Mathf.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/panels/PanelTexts.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <iterator>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Positions in the list made by Construct: the show transitions take 0 to 3, so the first state
// name lands at 4. These numbers must follow the order of kStateTransitionNames.
constexpr int32_t kOverToNormal = 4;
constexpr int32_t kDraggingToNormal = 5;
constexpr int32_t kNormalToOver = 6;
constexpr int32_t kDraggingToOver = 7;
constexpr int32_t kToDragging = 8;

// The point where the ray meets the plane, at the distance the plane reports even when it misses.
api::Vector3 PointOnPlane(const api::Plane& plane, const api::Ray& ray)
{
    float distance = 0.0f;
    plane.Raycast(ray, distance);
    return {ray.m_Origin.x + ray.m_Direction.x * distance, ray.m_Origin.y + ray.m_Direction.y * distance,
            ray.m_Origin.z + ray.m_Direction.z * distance};
}
} // namespace

// The event is rewritten only on a hit. Whatever is not a MoveOff becomes a Release, so callers
// must pass nothing but the two off events.
bool StillOverOwnCollider(api::Component* panel, POINTER_INFO& ptr, bool& hasCollider)
{
    hasCollider = false;
    api::Collider* collider = ColliderOf(panel->get_gameObject());
    if (collider == nullptr)
        return false;
    hasCollider = true;
    api::RaycastHit hit{};
    if (!collider->Raycast(ptr.ray, hit, ptr.rayDepth))
        return false;
    ptr.evt = ptr.evt == PointerEvent::MoveOff ? PointerEvent::Move : PointerEvent::Release;
    return true;
}

void UIInteractivePanel::Construct()
{
    transitions =
        NewPanelTransitions(PanelTexts::kStateTransitionNames, std::size(PanelTexts::kStateTransitionNames));
    UIPanelBase::Construct();
}

void UIInteractivePanel::OnInput(POINTER_INFO ptr)
{
    if (!inputEnabled)
        return;
    if (inputHandler != nullptr)
        inputHandler->Invoke(ptr);
    switch (ptr.evt)
    {
    case PointerEvent::MoveOff:
    case PointerEvent::ReleaseOff:
    {
        bool hasCollider = false;
        // Only a true miss returns the panel to Normal; without a collider the state stays as it
        // is. On a hit ptr.evt has changed, but the case is already chosen, so the new event just
        // travels on to the container, while the handler above saw the old one.
        if (!StillOverOwnCollider(this, ptr, hasCollider) && hasCollider)
            SetPanelState(PanelState::Normal);
        break;
    }
    case PointerEvent::Drag:
        // A drag that began on a control belongs to that control, and one without movement must
        // not enter Dragging.
        if (draggable && !ptr.fromControl && ptr.delta.get_sqrMagnitude() != 0.0f)
        {
            Drag(ptr);
            SetPanelState(PanelState::Dragging);
        }
        break;
    // This also ends a drag: Release has no case here, so Dragging lasts until the next Move or a
    // miss.
    case PointerEvent::Move:
        if (state != PanelState::Over)
            SetPanelState(PanelState::Over);
        break;
    default:
        break;
    }
    UIPanelBase::OnInput(ptr);
}

// Moves the panel by the distance between the current and previous rays on the plane through its
// position, so the grabbed point stays under the pointer. With x at 2, now.x at 5 and before.x at
// 4.5, the panel goes to 2.5; a dragMax.x of 2.3 then holds it at 2.3.
void UIInteractivePanel::Drag(const POINTER_INFO& ptr)
{
    api::Transform* own = get_transform();
    const api::Vector3 position = own->get_position();
    const api::Vector3 forward = own->get_forward();
    api::Plane plane{};
    plane.SetNormalAndPosition({-forward.x, -forward.y, -forward.z}, position);
    const api::Vector3 now = PointOnPlane(plane, ptr.ray);
    const api::Vector3 before = PointOnPlane(plane, ptr.prevRay);
    api::Vector3 moved{position.x + now.x - before.x, position.y + now.y - before.y,
                       position.z + now.z - before.z};
    if (constrainDrag)
    {
        moved.x = api::Mathf::ClampFloat(moved.x, dragMin.x, dragMax.x);
        moved.y = api::Mathf::ClampFloat(moved.y, dragMin.y, dragMax.y);
        moved.z = api::Mathf::ClampFloat(moved.z, dragMin.z, dragMax.z);
    }
    own->set_position(moved);
}

void UIInteractivePanel::SetPanelState(PanelState newState)
{
    if (newState == state)
        return;
    const PanelState old = state;
    state = newState;
    // Ended before the field is replaced: if a show transition reports its end here,
    // TransitionCompleted clears currentTransition, which would wipe out a newly stored one.
    if (currentTransition != nullptr)
        currentTransition->End();
    // Dragging has one transition whatever came before it; the others depend on the old state.
    // Over to Normal gives 4, Dragging to Normal 5, Normal to Over 6, Dragging to Over 7.
    int32_t transitionIndex = kToDragging;
    if (newState == PanelState::Over)
        transitionIndex = old == PanelState::Normal ? kNormalToOver : kDraggingToOver;
    else if (newState == PanelState::Normal)
        transitionIndex = old == PanelState::Over ? kOverToNormal : kDraggingToNormal;
    currentTransition = GetTransition(transitionIndex);
    if (currentTransition != nullptr)
        currentTransition->Start();
}

UIInteractivePanel* UIInteractivePanel::Create(ScriptingString* name, api::Vector3 position)
{
    return CreateControl<UIInteractivePanel>(name, position);
}

UIInteractivePanel* UIInteractivePanel::CreateRotated(ScriptingString* name, api::Vector3 position,
                                                      api::Quaternion rotation)
{
    return CreateRotatedControl<UIInteractivePanel>(name, position, rotation);
}

// Both creators are registered as "Create" and differ only by signature. The class is finished
// first because the enum is nested in its handle.
void RegisterUIInteractivePanel(script_runtime::ImageBuilder& image)
{
    ScriptingClass* panel = image.Class<UIInteractivePanel, UIPanelBase>("", "UIInteractivePanel")
                                .Field<&UIInteractivePanel::state>("state", kFieldAttributePrivate)
                                .Field<&UIInteractivePanel::transitions>("transitions")
                                .Field<&UIInteractivePanel::draggable>("draggable")
                                .Field<&UIInteractivePanel::constrainDrag>("constrainDrag")
                                .Field<&UIInteractivePanel::dragMin>("dragMin")
                                .Field<&UIInteractivePanel::dragMax>("dragMax")
                                .Constructor<&UIInteractivePanel::Construct>()
                                .Method<&UIInteractivePanel::get_State>("get_State")
                                .VirtualMethod<&UIInteractivePanel::get_Transitions>("get_Transitions")
                                .VirtualMethod<&UIInteractivePanel::OnInput>("OnInput")
                                .Method<&UIInteractivePanel::SetPanelState>("SetPanelState")
                                .Method<&UIInteractivePanel::Create>("Create")
                                .Method<&UIInteractivePanel::CreateRotated>("Create")
                                .Get();
    image.Enum<UIInteractivePanel::PanelState>("UIInteractivePanel", "PanelState").NestedIn(panel);
}
} // namespace SpriteUI
