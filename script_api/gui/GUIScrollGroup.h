#pragma once
#include "script_api/gui/GUILayoutGroup.h"

namespace OxlenEngine
{
// A group whose content may be larger than the space it gets: too little space does not squeeze the
// children, who are laid out at their own minimum; the group notes the client size given to the content and
// whether a horizontal scrollbar is needed, taking the scrollbars' sizes out of the client area. Its beginner
// assigns the scrollbar styles (and may ask for the vertical scrollbar) in the layout event.
struct GUIScrollGroup : GUILayoutGroup
{
    // The largest minimum size a scrolling direction reports to its parent without a minimum option.
    static constexpr float kLargestScrollingMinimum = 32.0f;

    float calcMinWidth;
    float calcMaxWidth;
    float calcMinHeight;
    float calcMaxHeight;
    float clientWidth;
    float clientHeight;
    bool allowHorizontalScroll;
    bool allowVerticalScroll;
    bool needsHorizontalScrollbar;
    bool needsVerticalScrollbar;
    GUIStyle* horizontalScrollbar;
    GUIStyle* verticalScrollbar;

    void Construct();

    // The content measured without the group's own limits, which are restored after.
    void CalcWidth() override;
    void SetHorizontal(float x, float width) override;
    void CalcHeight() override;
    // Too tall content takes the vertical scrollbar's width first when no scrollbar was needed yet, so its
    // width is placed and its height measured again before its height is placed.
    void SetVertical(float y, float height) override;
};

void RegisterGUIScrollGroup(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
