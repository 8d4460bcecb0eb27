/*
 * Places the list's items one after another along the scroll axis and works out from their sizes
 * how far the content can scroll. RunLayout is the full pass: it ends running eases, places the
 * items from the view's starting edge, then updates extents and visibility. PlacePendingItems is
 * the short pass: it puts waiting items behind their predecessors and adds up their growth. Both
 * end in UpdateContentExtents, which derives scrollRange and overscrollLimit and carries the
 * scroll position over to the new range. Eased moves are held in runningEases, whose first and
 * last entries take and release the input lock.
 */
#include "script_api/math/Mathf.h"
#include "sprite_ui/controls/ListObjectRef.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/tweens/KitAnimation.h"
#include "sprite_ui/tweens/TransformTweens.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The scroll axis of a layout: which coordinate it runs along and which way the items follow each other.
struct LayoutAxis
{
    bool row;
    // +1 when the items follow each other towards +x (a forward row) or +y (a reverse column), else -1.
    float step;

    static LayoutAxis Of(ListOrientation orientation, ListItemDirection direction)
    {
        const bool row = orientation == ListOrientation::Horizontal;
        const bool forward = direction == ListItemDirection::Forward;
        return {row, (row == forward) ? 1.0f : -1.0f};
    }
    // The bound of the item's edge that leads along the axis, and of the one that trails.
    float Leading(const ListObjectRef& item) const
    {
        // A forward column has step -1, so it leads with an item's top edge and trails with its
        // bottom; a reverse row also has step -1 and leads with the right edge.
        if (row)
            return step > 0.0f ? item.UpperLeft().x : item.LowerRight().x;
        return step > 0.0f ? item.LowerRight().y : item.UpperLeft().y;
    }
    float Trailing(const ListObjectRef& item) const
    {
        if (row)
            return step > 0.0f ? item.LowerRight().x : item.UpperLeft().x;
        return step > 0.0f ? item.UpperLeft().y : item.LowerRight().y;
    }
    float Size(const ListObjectRef& item) const
    {
        return row ? item.LowerRight().x - item.UpperLeft().x : item.UpperLeft().y - item.LowerRight().y;
    }
    float Along(api::Vector3 position) const { return row ? position.x : position.y; }
    api::Vector3 Position(float along, float across) const
    {
        return row ? api::Vector3{along, across, 0.0f} : api::Vector3{across, along, 0.0f};
    }
};
} // namespace

float UIScrollList::ViewLength()
{
    return orientation == ListOrientation::Horizontal ? viewSizeWorld.x : viewSizeWorld.y;
}

// The item's bounds are relative to its origin, so an off-centre origin still aligns: in a view 4
// high, an item whose top is 0.5 above its origin gets 2 - 0.5 = 1.5, which puts that top at the
// view's edge, 2.
float UIScrollList::OffsetToTop(IUIListObject* item)
{
    return viewSizeWorld.y / 2.0f - ListObjectRef(item).UpperLeft().y;
}

float UIScrollList::OffsetToBottom(IUIListObject* item)
{
    return -viewSizeWorld.y / 2.0f - ListObjectRef(item).LowerRight().y;
}

float UIScrollList::OffsetToLeft(IUIListObject* item)
{
    return -viewSizeWorld.x / 2.0f - ListObjectRef(item).UpperLeft().x;
}

float UIScrollList::OffsetToRight(IUIListObject* item)
{
    return viewSizeWorld.x / 2.0f - ListObjectRef(item).LowerRight().x;
}

UIScrollList::OffsetFunction UIScrollList::ChooseOffset()
{
    const bool row = orientation == ListOrientation::Horizontal;
    switch (itemAlignment)
    {
    case ListItemAlignment::LeftOrTop:
        return row ? &UIScrollList::OffsetToTop : &UIScrollList::OffsetToLeft;
    case ListItemAlignment::RightOrBottom:
        return row ? &UIScrollList::OffsetToBottom : &UIScrollList::OffsetToRight;
    case ListItemAlignment::Center:
        break;
    }
    return row ? &UIScrollList::OffsetCenteredInRow : &UIScrollList::OffsetCenteredInColumn;
}

// The pass reads the axis from the orientation field, so this and LayOutColumn do the same work;
// RunLayout picks between them by that same field.
void UIScrollList::LayOutRow(bool remeasure)
{
    LayOutAlongAxis(remeasure);
}

void UIScrollList::LayOutColumn(bool remeasure)
{
    LayOutAlongAxis(remeasure);
}

float UIScrollList::FirstLeadingEdge()
{
    const LayoutAxis axis = LayoutAxis::Of(orientation, itemDirection);
    const float pad = spaceAtEnds ? itemSpacingWorld : 0.0f;
    // A forward row in a view 10 long, with space at the ends, a spacing of 1 and an end padding
    // of 0.5, starts at -(5 - 1 - 0.5) = -3.5; a forward column starts at +3.5 and runs down.
    return -axis.step * (ViewLength() / 2.0f - pad - endPaddingWorld);
}

void UIScrollList::LayOutAlongAxis(bool remeasure)
{
    const LayoutAxis axis = LayoutAxis::Of(orientation, itemDirection);
    const OffsetFunction offset = ChooseOffset();
    const float s = itemSpacingWorld;
    contentExtents = 0.0f;
    float cursor = FirstLeadingEdge();
    const int32_t count = get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        IUIListObject* item = (*items)[i];
        const ListObjectRef entry(item);
        if (remeasure)
        {
            // Measured before the placing below, which reads the bounds for the leading edge and
            // the size.
            entry.MeasureExtents();
            entry.RefitCollider();
        }
        // The cursor is where the leading edge belongs, not the origin: with the cursor at -3.5
        // and a left bound of -1 the item goes to -2.5.
        const api::Vector3 target = axis.Position(cursor - axis.Leading(entry), (this->*offset)(item));
        // Pending items have no earlier place in the list to ease from, so they are put straight
        // at their target even in an eased layout.
        if (!easeThisLayout || IndexIn(pendingItems, item) >= 0)
            entry.Transform()->set_localPosition(target);
        else
            TrackEase(AnimatePosition::Do(
                entry.GameObject(), AnimMode::To, target,
                KitAnimation::GetInterpolator(static_cast<EasingType>(layoutEaseType)), layoutEaseTime,
                layoutEaseDelay, nullptr, NewDelegateTo<CompletionDelegate>(this, "OnItemEaseDone")));
        const float size = axis.Size(entry);
        contentExtents += size + s;
        cursor += axis.step * (size + s);
        // PlacePendingItems finds an item and its predecessor by this index, so it has to match
        // the item's place in the list.
        entry.SetListIndex(i);
    }
    // Without space at the ends the extents stop at the last item's far edge (an empty list has none).
    if (!spaceAtEnds && count > 0)
        contentExtents -= s;
}

void UIScrollList::RunLayout(bool remeasure)
{
    // Must come before the pass: an ease left running would go on moving its item away from the
    // new place.
    EndRunningEases();
    if (orientation == ListOrientation::Horizontal)
        LayOutRow(remeasure);
    else
        LayOutColumn(remeasure);
    // Every item has its place now, the pending ones too.
    pendingItems->Clear();
    insertedMidList = false;
    // The pass has summed contentExtents afresh, so there is no change to add; the call is for the
    // scroll range and position.
    UpdateContentExtents(0.0f);
    UpdateVisibility();
    // Easing holds for one layout only and has to be asked for again.
    easeThisLayout = false;
}

void UIScrollList::EndRunningEases()
{
    if (runningEases->GetCount() == 0)
        return;
    for (int32_t i = 0; i < runningEases->GetCount(); ++i)
    {
        KitAnimation* ease = (*runningEases)[i];
        // Without its delegate the ease cannot call OnItemEaseDone, which would remove entries
        // from runningEases during this loop.
        ease->set_CompletedDelegate(nullptr);
        ease->End();
    }
    runningEases->Clear();
    extentEase = nullptr;
    HoldInputLock(false);
}

void UIScrollList::TrackEase(KitAnimation* ease)
{
    if (ease == nullptr)
        return;
    runningEases->Add(ease);
    // One hold serves all the eases of the list: taken with the first, given back when the last is
    // done or EndRunningEases clears them.
    if (runningEases->GetCount() == 1)
        HoldInputLock(true);
}

void UIScrollList::HoldInputLock(bool hold)
{
    if (!lockInputWhileEasing || !UIManager::get_Exists())
        return;
    if (hold)
        UIManager::get_Instance()->LockInput();
    else
        UIManager::get_Instance()->UnlockInput();
}

void UIScrollList::OnItemEaseDone(KitAnimation* ease)
{
    // A tween ends at its end values without a last evaluation at its full duration: the resize ease lands
    // the position on its target here.
    if (ease != nullptr && ease == extentEase)
    {
        // When EaseScrollAfterResize has already reached its full duration, extentEase is null and
        // this block is skipped.
        extentEase = nullptr;
        if (ease->get_Data() != nullptr)
        {
            const auto from = script_runtime::Unbox<api::Vector2>(ease->get_Data());
            ApplyScrollPosition(from.x + from.y);
        }
    }
    runningEases->Remove(ease);
    if (runningEases->GetCount() == 0)
        HoldInputLock(false);
}

void UIScrollList::PlacePendingItems()
{
    const LayoutAxis axis = LayoutAxis::Of(orientation, itemDirection);
    const OffsetFunction offset = ChooseOffset();
    const float s = itemSpacingWorld;
    const int32_t count = get_Count();
    float growth = 0.0f;
    // Pending items are taken in their stored order; each reads the position of the item before
    // it, so a pending predecessor has to be placed first.
    for (int32_t n = 0; n < pendingItems->GetCount(); ++n)
    {
        IUIListObject* pending = (*pendingItems)[n];
        if (pending == nullptr)
            continue;
        // An index outside the list means the item cannot be found there, and it is passed over.
        const int32_t i = ListObjectRef(pending).ListIndex();
        if (i < 0 || i >= count)
            continue;
        IUIListObject* item = (*items)[i];
        const ListObjectRef entry(item);
        entry.MeasureExtents();
        entry.RefitCollider();
        float leadingEdge = FirstLeadingEdge();
        if (i > 0)
        {
            const ListObjectRef previous((*items)[i - 1]);
            leadingEdge = axis.Along(previous.LocalPosition()) + axis.Trailing(previous) + axis.step * s;
        }
        entry.Transform()->set_localPosition(
            axis.Position(leadingEdge - axis.Leading(entry), (this->*offset)(item)));
        // Matches the sum of the full pass: without space at the ends the first item adds its size
        // alone, and each later one brings the spacing before it.
        growth += axis.Size(entry) + (i > 0 || spaceAtEnds ? s : 0.0f);
    }
    UpdateContentExtents(growth);
    UpdateVisibility();
    pendingItems->Clear();
}

void UIScrollList::UpdateContentExtents(float change)
{
    const float oldRange = scrollRange;
    contentExtents += change;
    const float length = ViewLength();
    scrollRange =
        contentExtents + (spaceAtEnds ? 2.0f * itemSpacingWorld : 0.0f) + 2.0f * endPaddingWorld - length;
    const bool easeChange = easeExtentChange;
    // Cleared before the early return below, so the request never carries over to a later resize.
    easeExtentChange = false;
    // Content that fits in the view has no range to divide by: it stays at the start.
    if (scrollRange <= 0.0f)
    {
        overscrollLimit = 0.0f;
        ScrollToPosition(0.0f);
        return;
    }
    // Half a view length as a fraction of the range: a view of 10 over a range of 20 gives 0.25.
    overscrollLimit = length / scrollRange * 0.5f;
    // Keeps the distance scrolled, not the fraction: at 0.5 of a range of 20 the content is 10 in,
    // which is 0.25 of a new range of 40. A result above 1 means the content shrank to less than
    // that distance.
    const float p = oldRange * scrollPosition / scrollRange;
    if (p > 1.0f && easeChange)
    {
        // The tween moves the list by zero and serves only as a clock; its interpolator,
        // EaseScrollAfterResize, moves the scroll position instead.
        KitAnimation* ease = AnimatePosition::Do(get_gameObject(), AnimMode::By, {0.0f, 0.0f, 0.0f},
                                                 NewDelegateTo<Interpolator>(this, "EaseScrollAfterResize"),
                                                 layoutEaseTime, layoutEaseDelay, nullptr,
                                                 NewDelegateTo<CompletionDelegate>(this, "OnItemEaseDone"));
        if (ease == nullptr)
            return;
        // Start and change of the ease: p = 2 is stored as (2, -1), whose sum is the end position
        // 1.
        ease->set_Data(script_runtime::BoxValue(api::Vector2{p, 1.0f - p}));
        extentEase = ease;
        TrackEase(ease);
        return;
    }
    ScrollToPosition(api::Mathf::Clamp01(p));
}

float UIScrollList::EaseScrollAfterResize(float time, float start, float, float duration)
{
    // Also covers a call made before UpdateContentExtents has stored the ease and its data.
    if (extentEase == nullptr || extentEase->get_Data() == nullptr)
        return start;
    const auto from = script_runtime::Unbox<api::Vector2>(extentEase->get_Data());
    const float position = KitAnimation::EasingFunctionOf(static_cast<EasingType>(layoutEaseType))(
        time, from.x, from.y, duration);
    ApplyScrollPosition(position);
    if (time >= duration)
        extentEase = nullptr;
    // Returning the start value keeps the list object itself in place while its content scrolls.
    return start;
}
} // namespace SpriteUI
