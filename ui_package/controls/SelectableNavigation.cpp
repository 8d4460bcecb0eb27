/*
 * Moves the UI selection from one control to a neighbour. OnMove turns the event's direction into
 * one of four finders, which return an assigned neighbour, search along the control's own rotated
 * axis, or give null; Navigate then writes the result into the event. The search starts at the
 * edge of this control's rect and scores the controls of a shared list. The finders are virtual,
 * so a derived control can withhold a neighbour without changing OnMove.
 */
#include "Platform/script_runtime/Registration.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Rect.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/controls/Selectable.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/EventData.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The navigation half of Selectable: the neighbour finders, the geometric search and the move handler.
namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// The world direction of the transform's own axis.
api::Vector3 Rotated(api::Transform* transform, api::Vector3 axis)
{
    return api::Quaternion::op_MultiplyVector(transform->get_rotation(), axis);
}
} // namespace

// Explicit mode hands back the assigned neighbour unchecked, even when null or inactive, and
// leaves the filtering to Navigate.
Selectable* Selectable::FindSelectableOnLeft()
{
    if (m_Navigation.get_mode() == Navigation::Mode::Explicit)
        return m_Navigation.get_selectOnLeft();
    if (m_Navigation.SearchesHorizontally())
        return FindSelectable(Rotated(get_transform(), api::Vector3{-1.0f, 0.0f, 0.0f}));
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight()
{
    if (m_Navigation.get_mode() == Navigation::Mode::Explicit)
        return m_Navigation.get_selectOnRight();
    if (m_Navigation.SearchesHorizontally())
        return FindSelectable(Rotated(get_transform(), api::Vector3{1.0f, 0.0f, 0.0f}));
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp()
{
    if (m_Navigation.get_mode() == Navigation::Mode::Explicit)
        return m_Navigation.get_selectOnUp();
    if (m_Navigation.SearchesVertically())
        return FindSelectable(Rotated(get_transform(), api::Vector3{0.0f, 1.0f, 0.0f}));
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown()
{
    if (m_Navigation.get_mode() == Navigation::Mode::Explicit)
        return m_Navigation.get_selectOnDown();
    if (m_Navigation.SearchesVertically())
        return FindSelectable(Rotated(get_transform(), api::Vector3{0.0f, -1.0f, 0.0f}));
    return nullptr;
}

Selectable* Selectable::FindSelectable(api::Vector3 dir)
{
    dir = dir.get_normalized();
    api::Transform* transform = get_transform();
    // The rect edge is found in local space but candidates are scored in world space, so the
    // direction is rotated back here and the edge point brought out again with TransformPoint.
    const api::Vector3 localDir =
        api::Quaternion::op_MultiplyVector(api::Quaternion::Inverse(transform->get_rotation()), dir);
    const api::Vector3 pos = transform->TransformPoint(GetPointOnRectEdge(
        api::AsInstanceOf<api::RectTransform>(transform), api::Vector2{localDir.x, localDir.y}));
    float maxScore = -std::numeric_limits<float>::infinity();
    Selectable* bestPick = nullptr;
    ScriptingList<Selectable*>* selectables = get_allSelectables();
    for (int32_t i = 0; i < selectables->GetCount(); ++i)
    {
        Selectable* sel = (*selectables)[i];
        if (sel == this || IsEngineNull(sel))
            continue;
        if (!sel->IsInteractable() || sel->get_navigation().get_mode() == Navigation::Mode::None)
            continue;
        api::Transform* selTransform = sel->get_transform();
        api::Vector3 selCenter{};
        if (auto* selRect = api::AsInstanceOf<api::RectTransform>(selTransform))
        {
            const api::Vector2 center = selRect->get_rect().get_center();
            selCenter = api::Vector3{center.x, center.y, 0.0f};
        }
        const api::Vector3 myVector =
            api::Vector3::op_Subtraction(selTransform->TransformPoint(selCenter), pos);
        // Drops centres level with or behind the edge point. A centre exactly on the point goes
        // too, which keeps a squared length of 0 out of the division below.
        const float dot = api::Vector3::Dot(dir, myVector);
        if (dot <= 0.0f)
            continue;
        // With a unit direction this is the cosine of the angle over the distance. A centre 100
        // ahead scores 100 / 10000 = 0.01; one 50 ahead and 50 aside scores 50 / 5000 = 0.01 as
        // well, and on a tie the earlier one in the list stays.
        const float score = dot / myVector.get_sqrMagnitude();
        if (score > maxScore)
        {
            maxScore = score;
            bestPick = sel;
        }
    }
    return bestPick;
}

// Scales the direction until its larger component is 1, then goes half the size out from the
// centre. In a 200 by 100 rect centred on 0, (0.3, 0.6) becomes (0.5, 1) and gives (50, 50), on
// the top edge. A zero direction yields the centre, a missing rect the local origin.
api::Vector3 Selectable::GetPointOnRectEdge(api::RectTransform* rect, api::Vector2 dir)
{
    if (IsEngineNull(rect))
        return api::Vector3{};
    if (dir.x != 0.0f || dir.y != 0.0f)
    {
        const float largest = std::max(std::abs(dir.x), std::abs(dir.y));
        dir = api::Vector2{dir.x / largest, dir.y / largest};
    }
    const api::Rect bounds = rect->get_rect();
    const api::Vector2 center = bounds.get_center();
    const api::Vector2 size = bounds.get_size();
    return api::Vector3{center.x + size.x * dir.x * 0.5f, center.y + size.y * dir.y * 0.5f, 0.0f};
}

void Selectable::Navigate(AxisEventData* eventData, Selectable* sel)
{
    if (IsAlive(sel) && sel->IsActive())
        eventData->set_selectedObject(sel->get_gameObject());
}

void Selectable::OnMove(AxisEventData* eventData)
{
    switch (eventData->get_moveDir())
    {
    case MoveDirection::Right:
        Navigate(eventData, FindSelectableOnRight());
        break;
    case MoveDirection::Up:
        Navigate(eventData, FindSelectableOnUp());
        break;
    case MoveDirection::Left:
        Navigate(eventData, FindSelectableOnLeft());
        break;
    case MoveDirection::Down:
        Navigate(eventData, FindSelectableOnDown());
        break;
    default:
        break;
    }
}
} // namespace UIPackage
