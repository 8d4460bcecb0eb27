/*
 * Turns drags, the wheel, the scroll bar and requests to show an item into one scroll position,
 * which ApplyScrollPosition turns into the place of the content root. OnInput sorts a pointer
 * record into tap or drag; drag steps move the content at once and leave a velocity, and the
 * release hands over to coasting or to a snap. Update then carries that motion on in real time,
 * with an auto-scroll taking precedence over coasting. Velocities are changes of scroll position
 * per step, so they are fractions of scrollRange. The selection and the disabling of the list are
 * handled here too.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/application/Application.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Mathf.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/ListObjectRef.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/KitAnimation.h"
#include "sprite_ui/tweens/KitAnimationPump.h"

#include <algorithm>
#include <cmath>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The fraction of an overscroll a coasting frame of this length takes back is frameTime / kReboundTime.
constexpr float kReboundTime = 0.166f;
// Coasting stops below this speed; the settled position may lie this far beyond the end.
constexpr float kStopVelocity = 0.0001f;
// The rebound takes back a share of the overshoot each frame, so the position nears 1 without
// having to reach it exactly; this margin lets coasting end.
constexpr float kSettledEnd = 1.001f;

// The direction the content root moves in as the position grows: towards the start side of the list.
api::Vector3 ScrollAxis(ListOrientation orientation, ListItemDirection direction)
{
    const float sign = direction == ListItemDirection::Forward ? 1.0f : -1.0f;
    if (orientation == ListOrientation::Vertical)
        return {0.0f, sign, 0.0f};
    return {-sign, 0.0f, 0.0f};
}

// Where the ray meets the plane: its origin plus its direction times the distance the plane's cast answers.
api::Vector3 PointOnPlane(const api::Plane& plane, const api::Ray& ray)
{
    float enter = 0.0f;
    plane.Raycast(ray, enter);
    return ray.GetPoint(enter);
}
} // namespace

// Leaves velocity, coasting and the auto-scroll as they are, so Coast and Update can call it every
// frame. The position is not clamped: values below 0 or above 1 are how overscroll and centred end
// items are shown.
void UIScrollList::ApplyScrollPosition(float position)
{
    if (!std::isfinite(position) || !Exists(contentRoot))
        return;
    // Content that fits in the view does not scroll: the root stays at zero and the position at 0.
    if (scrollRange <= 0.0f)
        position = 0.0f;
    // For a forward row with a range of 20, position 0.25 puts the root at x = -5.
    contentRoot->get_transform()->set_localPosition(api::Vector3::op_MultiplyVectorScalar(
        ScrollAxis(orientation, itemDirection), std::max(scrollRange, 0.0f) * position));
    scrollPosition = position;
    UpdateVisibility();
    if (Exists(scrollBar) && scrollRange > 0.0f)
        scrollBar->set_Value(scrollPosition);
}

// Leaves pointerUp, dragged and scrollTarget alone; a drag in progress can set the content moving
// again.
void UIScrollList::StopMotion()
{
    smoothedVelocity = 0.0f;
    velocity = 0.0f;
    coasting = false;
    autoScrolling = false;
}

void UIScrollList::ScrollToPosition(float position)
{
    StopMotion();
    ApplyScrollPosition(position);
}

void UIScrollList::ScrollByAmount(float amount)
{
    // Dividing by the range makes a wheel step the same distance for any content length: from 0.5,
    // with amount 1, factor 2 and range 20, a forward list goes to 0.4 and a reverse one to 0.6.
    const float d = itemDirection == ListItemDirection::Reverse ? -amount : amount;
    const float position =
        scrollRange > 0.0f ? api::Mathf::Clamp01(scrollPosition - d * wheelScrollFactor / scrollRange) : 0.0f;
    StopMotion();
    ApplyScrollPosition(position);
}

void UIScrollList::OnListDrag(POINTER_INFO ptr)
{
    if (!dragToScroll || !get_InputEnabled())
        return;
    autoScrolling = false;
    // A pointer held still has no speed; the samples in Update then draw smoothedVelocity towards
    // 0, so a pause before the release weakens the coasting.
    if (api::Mathf::Approximately(api::Vector3::SqrMagnitude(ptr.delta), 0.0f))
    {
        velocity = 0.0f;
        return;
    }
    dragged = true;
    float d = 0.0f;
    if (Exists(contentRoot) && scrollRange > 0.0f)
    {
        api::Transform* root = contentRoot->get_transform();
        api::Plane plane{};
        // Both rays are cast on the plane of the content root and the hits compared in the list's
        // own space, so the content follows the pointer under perspective and in a turned or
        // scaled list.
        plane.SetNormalAndPosition(api::Vector3::op_UnaryNegation(root->get_forward()), root->get_position());
        api::Transform* own = get_transform();
        const api::Vector3 current = own->InverseTransformPoint(PointOnPlane(plane, ptr.ray));
        const api::Vector3 previous = own->InverseTransformPoint(PointOnPlane(plane, ptr.prevRay));
        const api::Vector3 moved = api::Vector3::op_Subtraction(current, previous);
        // In a forward column with a range of 20, a pointer moving up by 2 gives d = 0.1. The root
        // of a reverse list moves the other way as the position grows, hence the change of sign
        // further down.
        d = (orientation == ListOrientation::Vertical ? moved.y : -moved.x) / scrollRange;
        const float next = scrollPosition + d;
        if (next > 1.0f)
            d *= api::Mathf::Clamp01(1.0f - (next - 1.0f) / overscrollLimit);
        else if (next < 0.0f)
            d *= api::Mathf::Clamp01(next / overscrollLimit + 1.0f);
        if (itemDirection == ListItemDirection::Reverse)
            d = -d;
    }
    velocity = d;
    ApplyScrollPosition(scrollPosition + d);
    // Only prepares the coasting: Update does not run Coast until OnPointerUp sets pointerUp.
    coasting = true;
    pointerUp = false;
}

void UIScrollList::OnPointerUp()
{
    pointerUp = true;
    // A release before the first sample has no smoothed value, and the velocity of the last drag
    // step stands.
    if (smoothedVelocity != 0.0f)
        velocity = smoothedVelocity;
    smoothedVelocity = 0.0f;
    // Runs after the velocity is settled, since the snap predicts the resting place from it.
    // Without a preceding drag step, as after a plain tap, nothing snaps.
    if (snapToItems && dragged)
        SnapToNearestItem();
    dragged = false;
}

void UIScrollList::PlacePendingInUpdate()
{
    if (pendingItems->GetCount() == 0)
        return;
    // An item inserted between others shifts those after it, and an eased layout moves existing
    // items, so both need the full pass; PlacePendingItems moves only the pending ones.
    if (insertedMidList || easeThisLayout)
        RemeasureAndLayOutItems();
    else
        PlacePendingItems();
    insertedMidList = false;
    pendingItems->Clear();
}

void UIScrollList::Update()
{
    // Comes first so that the motion below works with the scroll range that includes the new
    // items.
    PlacePendingInUpdate();
    // Real time keeps the list moving when the game's time scale is 0.
    const float now = api::Time::get_realtimeSinceStartup();
    frameTime = now - lastRealTime;
    lastRealTime = now;
    sampleTimer += frameTime;
    WatchTransform();
    // Not sampled after the release, because clearing velocity here would stop the coasting. While
    // the pointer is down, a sample with no new drag step counts as 0.
    if (!pointerUp && sampleTimer >= velocitySampleInterval)
    {
        // With a smoothing of 0.5, a smoothed value of 0.02 and a velocity of 0.06 give 0.04.
        smoothedVelocity = api::Mathf::Lerp(smoothedVelocity, velocity, velocitySmoothing);
        velocity = 0.0f;
        // Keeps the remainder: at an interval of 0.02, a timer of 0.05 goes on from 0.01, having
        // given one sample.
        sampleTimer = std::fmod(sampleTimer, velocitySampleInterval);
    }
    if (coasting && pointerUp && !autoScrolling)
    {
        Coast();
        return;
    }
    if (!autoScrolling)
        return;
    autoScrollElapsed += frameTime;
    // Lands on the target itself rather than on an eased value. A time of 0 also ends here, at the
    // next Update, without calling the interpolator.
    if (autoScrollElapsed >= autoScrollTime)
    {
        autoScrolling = false;
        ApplyScrollPosition(autoScrollTarget);
        return;
    }
    ApplyScrollPosition(
        autoScrollEase->Invoke(autoScrollElapsed, autoScrollStart, autoScrollDelta, autoScrollTime));
}

void UIScrollList::Coast()
{
    // The decay is per frame, while the rebound below scales with the frame's length.
    velocity -= velocity * inertiaDecay;
    float position = scrollPosition;
    if (position < 0.0f)
    {
        position += position * (frameTime / -kReboundTime);
        velocity *= api::Mathf::Clamp01(position / overscrollLimit + 1.0f);
    }
    else if (position > 1.0f)
    {
        // At 1.1, a frame of 0.0166 takes back a tenth of the overshoot, giving 1.09; with an
        // overscrollLimit of 0.25 the velocity is then multiplied by 1 - 0.09 / 0.25 = 0.64.
        position += (position - 1.0f) * (frameTime / -kReboundTime);
        velocity *= api::Mathf::Clamp01(1.0f - (position - 1.0f) / overscrollLimit);
    }
    if (std::fabs(velocity) < kStopVelocity)
    {
        velocity = 0.0f;
        // A tiny negative rest such as -0.00005 becomes 0; otherwise the test for 0 or more below
        // would keep the coasting alive.
        if (position > -kStopVelocity && position < kStopVelocity)
            position = api::Mathf::Clamp01(position);
    }
    ApplyScrollPosition(position + velocity);
    // A list that has lost its speed while overscrolled goes on coasting until the rebound has
    // brought it back.
    if (scrollPosition >= 0.0f && scrollPosition <= kSettledEnd && velocity == 0.0f)
        coasting = false;
}

// The root has to move by the opposite of the item's position: x = 5 in a forward row with a range
// of 20 gives 0.25. An item at x = -2.5 gives -0.125, so the first items of a list can lie below
// 0.
float UIScrollList::ItemTarget(IUIListObject* item)
{
    if (scrollRange <= 0.0f)
        return 0.0f;
    const api::Vector3 position = ListObjectRef(item).LocalPosition();
    const bool forward = itemDirection == ListItemDirection::Forward;
    if (orientation == ListOrientation::Vertical)
        return (forward ? -position.y : position.y) / scrollRange;
    return (forward ? position.x : -position.x) / scrollRange;
}

void UIScrollList::ScrollToItemEased(IUIListObject* item, float time, int32_t easing)
{
    // Before anything is read: a pending item has no place yet, and placing it can change the
    // range and the scroll position and stop an auto-scroll.
    PlacePendingInUpdate();
    if (item == nullptr)
        return;
    scrollTarget = item;
    autoScrollTarget = ItemTarget(item);
    autoScrollEase = KitAnimation::GetInterpolator(static_cast<EasingType>(easing));
    autoScrollTime = time;
    autoScrollStart = scrollPosition;
    autoScrollDelta = autoScrollTarget - autoScrollStart;
    autoScrollElapsed = 0.0f;
    autoScrolling = true;
    // Cleared so that no old coasting resumes when the auto-scroll ends.
    velocity = 0.0f;
    coasting = false;
    // Called once the scroll is fully set up but before it has moved the content.
    if (snapHandler != nullptr)
        snapHandler->Invoke(scrollTarget);
}

void UIScrollList::ScrollToIndexEased(int32_t index, float time, int32_t easing)
{
    if (IUIListObject* item = GetItem(index))
        ScrollToItemEased(item, time, easing);
}

void UIScrollList::SnapToNearestItem()
{
    const int32_t count = get_Count();
    if (count == 0)
        return;
    float predicted = scrollPosition;
    float duration = minSnapTime;
    if (!api::Mathf::Approximately(velocity, 0.0f))
    {
        // The steps v, v(1 - decay), v(1 - decay)^2 and so on add up to v / decay: from 0.3, a
        // velocity of 0.01 and a decay of 0.05 lead to 0.5.
        predicted = scrollPosition + velocity / inertiaDecay;
        const float v = std::fabs(velocity);
        // Counts the steps until the velocity has shrunk to the one whose log10 is
        // stopVelocityLog: for 0.01 and 0.05, with a log of -4, that is -2 / log10(0.95), about
        // 90. A velocity already below it gives a negative count, and minSnapTime applies.
        const float steps = (stopVelocityLog - std::log10(v)) / std::log10((v - v * inertiaDecay) / v);
        duration = std::max(api::Time::get_fixedDeltaTime() * steps, minSnapTime);
    }
    const auto easing = snapEaseType;
    if (predicted >= 1.0f)
    {
        ScrollToItemEased((*items)[count - 1], duration, easing);
        return;
    }
    if (predicted <= 0.0f)
    {
        ScrollToItemEased((*items)[0], duration, easing);
        return;
    }
    const auto distance = [&](int32_t i) { return std::fabs(predicted - ItemTarget((*items)[i])); };
    // A first guess by proportion, rounded down: 0.47 among 11 items gives index 4. As the targets
    // follow the order of the items, walking on while the distance shrinks ends at the nearest
    // one.
    int32_t nearest = static_cast<int32_t>(
        std::clamp(predicted * static_cast<float>(count - 1), 0.0f, static_cast<float>(count - 1)));
    if (nearest + 1 < count && distance(nearest + 1) < distance(nearest))
    {
        ++nearest;
        while (nearest + 1 < count && distance(nearest + 1) < distance(nearest))
            ++nearest;
    }
    else
        while (nearest > 0 && distance(nearest - 1) < distance(nearest))
            --nearest;
    ScrollToItemEased((*items)[nearest], duration, easing);
}

void UIScrollList::OnScrollBarChanged(IUIObject*)
{
    if (!Exists(scrollBar))
        return;
    // ApplyScrollPosition does not write to the slider when the content fits, so it is put back to
    // 0 here.
    if (scrollRange <= 0.0f && scrollBar->get_Value() > 0.0f)
        scrollBar->set_Value(0.0f);
    // Does not stop the motion, unlike ScrollToPosition, so a change of the slider leaves a
    // running auto-scroll going.
    ApplyScrollPosition(scrollBar->get_Value());
}

void UIScrollList::OnScrollBarInput(POINTER_INFO& ptr)
{
    if (snapToItems && (ptr.evt == PointerEvent::Release || ptr.evt == PointerEvent::Tap ||
                        ptr.evt == PointerEvent::ReleaseOff))
        SnapToNearestItem();
}

void UIScrollList::TakeTapOrDrag(UIScrollList* list, POINTER_INFO& ptr)
{
    if (!Exists(list))
    {
        ptr.isTap = true;
        return;
    }
    const float threshold = list->dragThreshold;
    // Judged anew for each record, so a pointer that comes back within the threshold counts as a
    // tap again; a distance equal to the threshold is still a tap.
    if (api::Vector3::SqrMagnitude(api::Vector3::op_Subtraction(ptr.screenPos, ptr.pressPos)) >
        threshold * threshold)
    {
        ptr.isTap = false;
        if (ptr.evt == PointerEvent::Tap)
            ptr.evt = PointerEvent::Release;
    }
    else
        ptr.isTap = true;
}

void UIScrollList::TakeGesture(POINTER_INFO& ptr)
{
    switch (ptr.evt)
    {
    case PointerEvent::None:
        // A pointer that is down without an event still reaches OnListDrag, where a zero delta
        // clears the velocity.
        if (ptr.isDown)
            OnListDrag(ptr);
        break;
    case PointerEvent::Drag:
        if (!ptr.isTap)
            OnListDrag(ptr);
        break;
    case PointerEvent::Release:
    case PointerEvent::Tap:
    case PointerEvent::ReleaseOff:
        OnPointerUp();
        break;
    case PointerEvent::Press:
    case PointerEvent::Move:
    case PointerEvent::MoveOff:
        break;
    }
}

void UIScrollList::TakeWheel(const POINTER_INFO& ptr)
{
    if (ptr.delta.z != 0.0f && ptr.kind != PointerKind::Ray)
        ScrollByAmount(ptr.delta.z);
}

void UIScrollList::OnInput(POINTER_INFO ptr)
{
    if (inputEnabled)
    {
        // Must run first: TakeGesture reads isTap and the event, and the container below gets the
        // record as changed here.
        TakeTapOrDrag(this, ptr);
        if (inputHandler != nullptr)
            inputHandler->Invoke(ptr);
        TakeGesture(ptr);
        // With a factor of 0 the wheel is left out altogether; ScrollByAmount would otherwise stop
        // a running motion without scrolling.
        if (wheelScrollFactor != 0.0f)
            TakeWheel(ptr);
    }
    if (IUIContainer* owner = get_Container())
        ForwardToContainer(owner, ptr);
}

void UIScrollList::OnItemTapped(IUIListObject* item)
{
    if (selectedItem != nullptr)
        ListObjectRef(selectedItem).SetSelected(false);
    selectedItem = item;
    if (item != nullptr)
        ListObjectRef(item).SetSelected(true);
    // Runs for every tap, also on the item already selected, so valueChangedHandler hears of
    // repeated taps, which set_SelectedItem does not report.
    OnItemClicked(script_runtime::ObjectAs<IUIObject>(item));
}

void UIScrollList::OnItemClicked(IUIObject* control)
{
    // Stored before the calls below, so that what they run can read the clicked item.
    lastClickedItem = control;
    if (Exists(invokeTarget))
        invokeTarget->Invoke(invokeMethod, 0.0f);
    if (valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
}

void UIScrollList::set_SelectedItem(IUIListObject* item)
{
    IUIListObject* previous = selectedItem;
    if (previous != nullptr)
        ListObjectRef(previous).SetSelected(false);
    // Clearing the selection this way returns without calling valueChangedHandler, whereas
    // SetSelectedItem reports it.
    if (item == nullptr)
    {
        selectedItem = nullptr;
        return;
    }
    selectedItem = item;
    ListObjectRef(item).SetSelected(true);
    if (item != previous && valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
}

void UIScrollList::SetSelectedItem(int32_t index)
{
    IUIListObject* previous = selectedItem;
    if (previous != nullptr)
        ListObjectRef(previous).SetSelected(false);
    IUIListObject* item = GetItem(index);
    selectedItem = item;
    if (item != nullptr)
        ListObjectRef(item).SetSelected(true);
    // An index outside the list selects nothing, which counts as a change only if something was
    // selected before.
    const bool changed = item != nullptr ? item != previous : previous != nullptr;
    if (changed && valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
}

void UIScrollList::set_InputEnabled(bool value)
{
    inputEnabled = value;
    for (int32_t i = 0; i < items->GetCount(); ++i)
    {
        auto* item = static_cast<ScriptingObject*>((*items)[i]);
        // Items without the UI object calls are passed over; the value reaches only the items in
        // the list at this moment.
        if (const UIObjectCalls* calls = UIObjectCallsOf(item))
            calls->set_InputEnabled(item, value);
    }
}

void UIScrollList::OnDisable()
{
    if (!api::Application::get_isPlaying())
        return;
    if (KitAnimationPump::get_Exists())
    {
        // The resize ease from UpdateContentExtents runs on the list's game object, so stopping
        // that subject stops it.
        KitAnimationPump::StopSubject(get_gameObject());
        KitAnimationPump::StopSubject(this);
    }
    if (releasePointersOnDisable && UIManager::get_Exists())
        UIManager::get_Instance()->DetargetControl(AsUIObject());
}
} // namespace SpriteUI
