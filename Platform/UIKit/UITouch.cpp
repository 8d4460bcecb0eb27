/*
 * Keeps a touch in window points and converts it to view coordinates at each request, so the
 * answer follows the view's present position.
 */
#include "Platform/UIKit/UITouch.h"

#include "Platform/UIKit/UIView.h"

UITouch::UITouch(UIView* view, CGPoint windowLocation, double timestamp, int32_t tapCount)
    : m_View(view), m_Timestamp(timestamp), m_TapCount(tapCount), m_Location(windowLocation),
      m_PreviousLocation(windowLocation)
{
}

namespace
{
CGPoint InView(const UIView* view, CGPoint windowLocation)
{
    if (view == nullptr)
        return windowLocation;
    const CGPoint origin = view->OriginInWindow();
    // A touch at (110, 60) in a view whose origin is (100, 50) gives (10, 10).
    return {windowLocation.x - origin.x, windowLocation.y - origin.y};
}
} // namespace

CGPoint UITouch::LocationInView(const UIView* view) const
{
    return InView(view, m_Location);
}

CGPoint UITouch::PreviousLocationInView(const UIView* view) const
{
    return InView(view, m_PreviousLocation);
}

void UITouch::Update(int32_t phase, CGPoint windowLocation, double timestamp)
{
    m_Phase = phase;
    // Must precede the next assignment, which overwrites the old location.
    m_PreviousLocation = m_Location;
    m_Location = windowLocation;
    m_Timestamp = timestamp;
}
