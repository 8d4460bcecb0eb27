/*
 * Sizes a layout group whose content may be larger than the room it gets. The passes run in the
 * order CalcWidth, SetHorizontal, CalcHeight, SetVertical, each using what the earlier ones left.
 * The Calc passes keep the full content size in the calc fields and may report a smaller need in
 * the group's own limits. Where scrolling is allowed, the Set passes place the content at its
 * minimum size or the room available, whichever is larger. The client fields hold that size, while
 * rect holds the visible one.
 */
#include "script_api/gui/GUIScrollGroup.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/RectOffset.h"

namespace OxlenEngine
{
namespace
{
// The scrollbar styles are read without a check of their own: a missing one raises as a script's member
// call on null does.
GUIStyle* StyleNotNull(GUIStyle* style)
{
    if (style == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return style;
}

// The room the vertical scrollbar takes beside the content.
float VerticalScrollbarWidth(GUIStyle* scrollbar)
{
    // Only the left margin counts, the side facing the content: a fixed width of 15 and a left
    // margin of 1 take 16.
    return StyleNotNull(scrollbar)->get_fixedWidth() +
           static_cast<float>(scrollbar->get_margin()->get_left());
}

// The room the horizontal scrollbar takes below the content.
float HorizontalScrollbarHeight(GUIStyle* scrollbar)
{
    return StyleNotNull(scrollbar)->get_fixedHeight() +
           static_cast<float>(scrollbar->get_margin()->get_top());
}
} // namespace

void GUIScrollGroup::Construct()
{
    calcMinWidth = calcMaxWidth = calcMinHeight = calcMaxHeight = 0.0f;
    clientWidth = clientHeight = 0.0f;
    allowHorizontalScroll = true;
    allowVerticalScroll = true;
    needsHorizontalScrollbar = false;
    needsVerticalScrollbar = false;
    horizontalScrollbar = nullptr;
    verticalScrollbar = nullptr;
    // Runs after the fields above are set, the order in which C# runs field initialisers and the
    // base constructor.
    GUILayoutGroup::Construct();
}

void GUIScrollGroup::CalcWidth()
{
    const float givenMin = minWidth;
    const float givenMax = maxWidth;
    // Zero stands for a limit not given. The limits are cleared so that the base measures the
    // content alone.
    if (allowHorizontalScroll)
    {
        minWidth = 0.0f;
        maxWidth = 0.0f;
    }
    GUILayoutGroup::CalcWidth();
    calcMinWidth = minWidth;
    calcMaxWidth = maxWidth;
    if (!allowHorizontalScroll)
        return;
    // Content that can scroll need not claim its full minimum from the parent. A minimum given
    // explicitly replaces the capped one below.
    if (minWidth > kLargestScrollingMinimum)
        minWidth = kLargestScrollingMinimum;
    if (givenMin != 0.0f)
        minWidth = givenMin;
    // An explicit maximum also ends stretching: content 500 wide with a given maximum of 200
    // reports 200, while calcMaxWidth stays 500.
    if (givenMax != 0.0f)
    {
        maxWidth = givenMax;
        stretchWidth = 0;
    }
}

void GUIScrollGroup::SetHorizontal(float x, float width)
{
    const float available =
        needsVerticalScrollbar ? width - VerticalScrollbarWidth(verticalScrollbar) : width;
    // With 300 available, no vertical scrollbar and a content minimum of 500, the content is laid
    // out across 500, rect.width becomes 300 and clientWidth 500. An exact fit needs no scrollbar.
    if (allowHorizontalScroll && available < calcMinWidth)
    {
        needsHorizontalScrollbar = true;
        // The content's own limits replace those reported to the parent before the base lays the
        // content out.
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
        GUILayoutGroup::SetHorizontal(x, calcMinWidth);
        rect.width = width;
        clientWidth = calcMinWidth;
        return;
    }
    needsHorizontalScrollbar = false;
    if (allowHorizontalScroll)
    {
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
    }
    GUILayoutGroup::SetHorizontal(x, available);
    rect.width = width;
    clientWidth = available;
}

void GUIScrollGroup::CalcHeight()
{
    const float givenMin = minHeight;
    const float givenMax = maxHeight;
    if (allowVerticalScroll)
    {
        minHeight = 0.0f;
        maxHeight = 0.0f;
    }
    GUILayoutGroup::CalcHeight();
    calcMinHeight = minHeight;
    calcMaxHeight = maxHeight;
    // SetHorizontal has decided this, so it must run before. The bar adds to the height asked for,
    // not to calcMinHeight: with vertical scrolling off, content of 120 and a bar of 16 ask for
    // 136.
    if (needsHorizontalScrollbar)
    {
        const float scrollbarHeight = HorizontalScrollbarHeight(horizontalScrollbar);
        minHeight += scrollbarHeight;
        maxHeight += scrollbarHeight;
    }
    if (!allowVerticalScroll)
        return;
    if (minHeight > kLargestScrollingMinimum)
        minHeight = kLargestScrollingMinimum;
    if (givenMin != 0.0f)
        minHeight = givenMin;
    if (givenMax != 0.0f)
    {
        maxHeight = givenMax;
        stretchHeight = 0;
    }
}

void GUIScrollGroup::SetVertical(float y, float height)
{
    const float available =
        needsHorizontalScrollbar ? height - HorizontalScrollbarHeight(horizontalScrollbar) : height;
    if (allowVerticalScroll && available < calcMinHeight)
    {
        // No scrollbar has been taken off the width so far. In a rect 300 wide with a bar of 16,
        // the content is placed again at 284 and its height measured anew, since wrapped text can
        // grow taller when narrower.
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
        {
            clientWidth = rect.width - VerticalScrollbarWidth(verticalScrollbar);
            // Held at the content's minimum so that the repeated SetHorizontal does not itself
            // call for a horizontal scrollbar.
            if (clientWidth < calcMinWidth)
                clientWidth = calcMinWidth;
            const float outerWidth = rect.width;
            SetHorizontal(rect.x, clientWidth);
            CalcHeight();
            // SetHorizontal left the narrowed width in rect, but the group still covers its full
            // width.
            rect.width = outerWidth;
        }
        // The content's limits are lent to the base for this one call and the group's own are then
        // put back, so they keep the values CalcHeight reported.
        const float ownMin = minHeight;
        const float ownMax = maxHeight;
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
        GUILayoutGroup::SetVertical(y, calcMinHeight);
        minHeight = ownMin;
        maxHeight = ownMax;
        rect.height = height;
        clientHeight = calcMinHeight;
        return;
    }
    if (allowVerticalScroll)
    {
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
    }
    GUILayoutGroup::SetVertical(y, available);
    // The rect keeps the full height, scrollbar included; clientHeight is what remains for the
    // content.
    rect.height = height;
    clientHeight = available;
}

void RegisterGUIScrollGroup(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kInternal = 0x3;
    image.Class<GUIScrollGroup, GUILayoutGroup>("OxlenEngine", "GUIScrollGroup", kTypeAttributeSealed)
        .Field<&GUIScrollGroup::calcMinWidth>("calcMinWidth", kInternal)
        .Field<&GUIScrollGroup::calcMaxWidth>("calcMaxWidth", kInternal)
        .Field<&GUIScrollGroup::calcMinHeight>("calcMinHeight", kInternal)
        .Field<&GUIScrollGroup::calcMaxHeight>("calcMaxHeight", kInternal)
        .Field<&GUIScrollGroup::clientWidth>("clientWidth", kInternal)
        .Field<&GUIScrollGroup::clientHeight>("clientHeight", kInternal)
        .Field<&GUIScrollGroup::allowHorizontalScroll>("allowHorizontalScroll", kInternal)
        .Field<&GUIScrollGroup::allowVerticalScroll>("allowVerticalScroll", kInternal)
        .Field<&GUIScrollGroup::needsHorizontalScrollbar>("needsHorizontalScrollbar", kInternal)
        .Field<&GUIScrollGroup::needsVerticalScrollbar>("needsVerticalScrollbar", kInternal)
        .Field<&GUIScrollGroup::horizontalScrollbar>("horizontalScrollbar", kInternal)
        .Field<&GUIScrollGroup::verticalScrollbar>("verticalScrollbar", kInternal)
        .Constructor<&GUIScrollGroup::Construct>()
        .VirtualMethod<&GUIScrollGroup::CalcWidth>("CalcWidth")
        .VirtualMethod<&GUIScrollGroup::SetHorizontal>("SetHorizontal")
        .VirtualMethod<&GUIScrollGroup::CalcHeight>("CalcHeight")
        .VirtualMethod<&GUIScrollGroup::SetVertical>("SetVertical");
}
} // namespace OxlenEngine
