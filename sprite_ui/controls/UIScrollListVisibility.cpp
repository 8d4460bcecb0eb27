/*
 * Works out which items of a scroll list lie in the view and keeps only those shown, clipping the
 * ones at the edges. WatchTransform notices that the list has moved, rebuilds the world-space clip
 * rectangle and, like OnEnable, leads into UpdateVisibility. That walks the items in order,
 * collects the visible run in a scratch list, has HideLeftItems hide what dropped out of the last
 * run, and then swaps the two lists. The walk relies on far edges that grow with the index.
 */
#include "script_api/math/Mathf.h"
#include "sprite_ui/controls/ListObjectRef.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteText.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The view and the items along the scroll axis, measured so that the list continues towards larger values:
// the view's near edge is where the list starts, its far edge where it continues, and an item's far edge is
// its edge on the far side.
struct VisibilityAxis
{
    bool row;
    // -1 where the list continues towards smaller coordinates (a reverse row, a forward column).
    float sign;
    float nearEdge;
    float farEdge;

    // With sign -1 the coordinates are mirrored: in a forward column, an item at y -30 whose lower
    // edge is at -5 gives 35.
    float ItemFarEdge(const ListObjectRef& item) const
    {
        const api::Vector3 position = item.LocalPosition();
        if (row)
            return sign * (position.x + (sign > 0.0f ? item.LowerRight().x : item.UpperLeft().x));
        return sign * (position.y + (sign > 0.0f ? item.UpperLeft().y : item.LowerRight().y));
    }
    bool ReachesIntoView(const ListObjectRef& item) const { return ItemFarEdge(item) >= nearEdge; }
};
} // namespace

// The rectangle is centred on the list's origin and then taken to world space, so it is out of
// date once the transform changes. Texts of all items get it, not only those of the visible ones.
void UIScrollList::BuildClipRect()
{
    const float w = viewSizeWorld.x;
    const float h = viewSizeWorld.y;
    Rect3D rect{};
    rect.Construct({-w / 2.0f, h / 2.0f, 0.0f}, {w / 2.0f, h / 2.0f, 0.0f}, {-w / 2.0f, -h / 2.0f, 0.0f});
    rect.MultFast(get_transform()->get_localToWorldMatrix());
    clipRect = rect;
    for (int32_t i = 0; i < items->GetCount(); ++i)
        if (SpriteText* text = ListObjectRef((*items)[i]).ItemTextObject(); Exists(text))
            text->set_ClippingRect(clipRect);
}

void UIScrollList::UpdateVisibility()
{
    const int32_t count = get_Count();
    if (!Exists(contentRoot) || count == 0 || !clipItems || !get_gameObject()->get_activeInHierarchy())
        return;
    const api::Vector3 m = contentRoot->get_transform()->get_localPosition();
    VisibilityAxis axis{};
    axis.row = orientation == ListOrientation::Horizontal;
    const bool forward = itemDirection == ListItemDirection::Forward;
    axis.sign = axis.row == forward ? 1.0f : -1.0f;
    const float half = (axis.row ? viewSizeWorld.x : viewSizeWorld.y) / 2.0f;
    // Content moved by the shift sees the view move the other way. In a forward row with half 5
    // and shift -20, the view covers 15 to 25 in content coordinates.
    const float shift = axis.row ? m.x : m.y;
    // Start and end of the view along the axis, then turned so that the list continues towards +.
    const float low = -half - shift;
    const float high = half - shift;
    axis.nearEdge = axis.sign > 0.0f ? low : -high;
    axis.farEdge = axis.sign > 0.0f ? high : -low;

    auto reaches = [&](int32_t i) { return axis.ReachesIntoView(ListObjectRef((*items)[i])); };
    // The scroll position gives only a starting guess, so that the walk is short: 11 items at 0.5
    // start from index 5. The loops below then find the first item that reaches into the view.
    int32_t first = static_cast<int32_t>(static_cast<float>(count - 1) * api::Mathf::Clamp01(scrollPosition));
    if (reaches(first))
    {
        while (first > 0 && reaches(first - 1))
            --first;
    }
    else
    {
        while (first < count && !reaches(first))
            ++first;
        // Nothing reaches the view: the scratch list is still empty here, and the previous run
        // stays as it is.
        if (first == count)
            return;
    }

    const ListObjectRef firstEntry((*items)[first]);
    visibleScratch->Add((*items)[first]);
    firstEntry.ShowAgain();
    firstEntry.SetClippingRect(clipRect);
    int32_t last = first;
    if (axis.ItemFarEdge(firstEntry) < axis.farEdge)
        for (int32_t i = first + 1; i < count; ++i)
        {
            const ListObjectRef entry((*items)[i]);
            entry.ShowAgain();
            visibleScratch->Add((*items)[i]);
            last = i;
            if (axis.ItemFarEdge(entry) >= axis.farEdge)
            {
                entry.SetClippingRect(clipRect);
                break;
            }
            entry.SetClipped(false);
        }

    // Must run before the swap, because it reads the previous run from visibleItems. Clearing the
    // scratch list afterwards leaves it empty for the next pass.
    HideLeftItems(first, last);
    ScriptingList<IUIListObject*>* previous = visibleItems;
    visibleItems = visibleScratch;
    visibleScratch = previous;
    visibleScratch->Clear();
}

void UIScrollList::HideLeftItems(int32_t first, int32_t last)
{
    ScriptingList<IUIListObject*>* previous = visibleItems;
    const int32_t count = previous->GetCount();
    if (count == 0)
        return;
    const auto indexAt = [previous](int32_t n) { return ListObjectRef((*previous)[n]).ListIndex(); };
    // Runs that don't overlap are hidden whole. Otherwise only the ends go: with 3 to 7 before and
    // 5 to 9 now, items 3 and 4 are hidden.
    if (last < indexAt(0) || indexAt(count - 1) < first)
    {
        for (int32_t n = 0; n < count; ++n)
            ListObjectRef((*previous)[n]).HideAway();
        return;
    }
    int32_t front = 0;
    for (; front < count && indexAt(front) < first; ++front)
        ListObjectRef((*previous)[front]).HideAway();
    for (int32_t back = count - 1; back >= front && indexAt(back) > last; --back)
        ListObjectRef((*previous)[back]).HideAway();
}

void UIScrollList::WatchTransform()
{
    api::Transform* own = get_transform();
    const api::Vector3 position = own->get_position();
    const api::Quaternion rotation = own->get_rotation();
    const api::Vector3 scale = own->get_lossyScale();
    if (api::Vector3::op_Inequality(position, lastPosition) ||
        api::Quaternion::op_Inequality(rotation, lastRotation) ||
        api::Vector3::op_Inequality(scale, lastScale))
    {
        lastPosition = position;
        lastRotation = rotation;
        lastScale = scale;
        // Comes before UpdateVisibility, which hands clipRect to the items at the edges.
        BuildClipRect();
        if (reclipWhenMoved)
            UpdateVisibility();
    }
    // While eases run the items can move although the list's own transform stands still.
    if (runningEases->GetCount() > 0)
        UpdateVisibility();
}

void UIScrollList::OnEnable()
{
    // UpdateVisibility returns at once on an inactive object, and it measures item positions, so
    // activation and layout come first.
    get_gameObject()->SetActive(true);
    if (layoutOnEnable)
        RemeasureAndLayOutItems();
    UpdateVisibility();
}
} // namespace SpriteUI
