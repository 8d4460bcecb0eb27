#pragma once
#include "Platform/QuartzCore/CGGeometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class UIView;

enum UITouchPhase : int32_t
{
    kUITouchBegan = 0,
    kUITouchMoved = 1,
    kUITouchStationary = 2,
    kUITouchEnded = 3,
    kUITouchCancelled = 4,
};

// One finger on the screen for the life of the contact: the view it began in, its phase (0 began, 1 moved,
// 2 stationary, 3 ended, 4 cancelled), the time of its last change in seconds, its current and previous
// location in window points and its tap count. Shared: whoever keeps a touch holds it.
class UITouch
{
public:
    UITouch(UIView* view, CGPoint windowLocation, double timestamp, int32_t tapCount = 1);

    UIView* View() const { return m_View; }
    int32_t Phase() const { return m_Phase; }
    double Timestamp() const { return m_Timestamp; }
    int32_t TapCount() const { return m_TapCount; }
    // The location in the view's coordinates (window coordinates for none); view transforms are not applied.
    CGPoint LocationInView(const UIView* view) const;
    CGPoint PreviousLocationInView(const UIView* view) const;

    // The event source (window system or tests) moves the touch on: the previous location becomes the
    // current one's predecessor.
    void Update(int32_t phase, CGPoint windowLocation, double timestamp);
    void SetView(UIView* view) { m_View = view; }
    void SetTapCount(int32_t tapCount) { m_TapCount = tapCount; }

private:
    UIView* m_View;
    int32_t m_Phase = 0;
    double m_Timestamp;
    int32_t m_TapCount;
    CGPoint m_Location;
    CGPoint m_PreviousLocation;
};

using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

// The touches of one event: all touches on the screen, changed or not.
struct UIEvent
{
    UITouchSet allTouches;
};
