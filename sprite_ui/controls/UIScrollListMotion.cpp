#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/support/KitObjects.h"

#include <algorithm>
#include <cmath>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The direction the content root moves in as the position grows: towards the start side of the list.
api::Vector3 ScrollAxis(ListOrientation orientation, ListItemDirection direction)
{
    const float sign = direction == ListItemDirection::Forward ? 1.0f : -1.0f;
    if (orientation == ListOrientation::Vertical)
        return {0.0f, sign, 0.0f};
    return {-sign, 0.0f, 0.0f};
}
} // namespace

void UIScrollList::ApplyScrollPosition(float position)
{
    if (!std::isfinite(position) || !Exists(contentRoot))
        return;
    // Content that fits in the view does not scroll: the root stays at zero and the position at 0.
    if (scrollRange <= 0.0f)
        position = 0.0f;
    contentRoot->get_transform()->set_localPosition(api::Vector3::op_MultiplyVectorScalar(
        ScrollAxis(orientation, itemDirection), std::max(scrollRange, 0.0f) * position));
    scrollPosition = position;
    UpdateVisibility();
    if (Exists(scrollBar) && scrollRange > 0.0f)
        scrollBar->set_Value(scrollPosition);
}

void UIScrollList::ScrollToPosition(float position)
{
    smoothedVelocity = 0.0f;
    velocity = 0.0f;
    coasting = false;
    autoScrolling = false;
    ApplyScrollPosition(position);
}
} // namespace SpriteUI
