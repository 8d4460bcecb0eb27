/*
 * Follows each contact from its beginning to its end or cancellation as one UITouch kept in a map.
 * ContactBegan hit-tests the key window and creates the touch; the later calls look it up, update
 * it and pass it to Send. Send calls the view method that fits the phase, provided the view is
 * still in the key window.
 */
#include "Platform/UIKit/TouchDispatcher.h"

#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIWindow.h"

#include <cmath>

namespace
{
constexpr double kMultiTapSeconds = 0.35;
constexpr double kMultiTapPoints = 20.0;

// Whether the view is still in the hierarchy under root (compares pointers only: a view that went is never
// touched).
bool Contains(const UIView* root, const UIView* view)
{
    if (root == view)
        return true;
    for (const UIView* subview : root->Subviews())
        if (Contains(subview, view))
            return true;
    return false;
}
} // namespace

void TouchDispatcher::ContactBegan(int64_t contact, CGPoint location, double time)
{
    UIWindow* window = UIWindow::KeyWindow();
    UIView* view = window != nullptr ? window->HitTest(location) : nullptr;
    // Nothing is recorded, so the contact's later moves and its end find no entry, and the tap
    // count stays as it was.
    if (view == nullptr)
        return;
    // Both limits are inclusive and measured from the previous beginning. After a tap at 1.0 s on
    // (100, 100), one at 1.3 s on (112, 116) is 0.3 s and exactly 20 points away, so it counts as
    // tap 2. A negative time means there was no earlier tap.
    const bool again =
        m_LastBeganTime >= 0.0 && time - m_LastBeganTime <= kMultiTapSeconds &&
        std::hypot(location.x - m_LastBeganLocation.x, location.y - m_LastBeganLocation.y) <= kMultiTapPoints;
    m_LastTapCount = again ? m_LastTapCount + 1 : 1;
    m_LastBeganTime = time;
    m_LastBeganLocation = location;

    auto touch = std::make_shared<UITouch>(view, location, time, m_LastTapCount);
    // Stored before Send, so the event's allTouches includes the new touch.
    m_Touches[contact] = touch;
    Send(touch);
}

void TouchDispatcher::ContactMoved(int64_t contact, CGPoint location, double time)
{
    const auto found = m_Touches.find(contact);
    if (found == m_Touches.end())
        return;
    found->second->Update(kUITouchMoved, location, time);
    Send(found->second);
}

void TouchDispatcher::ContactEnded(int64_t contact, CGPoint location, double time)
{
    const auto found = m_Touches.find(contact);
    if (found == m_Touches.end())
        return;
    const std::shared_ptr<UITouch> touch = found->second;
    touch->Update(kUITouchEnded, location, time);
    Send(touch);
    // Erased after Send, so the ended touch is still listed in its own event. Erasing by key does
    // not rely on the iterator, which a view's handler could have invalidated.
    m_Touches.erase(contact);
}

void TouchDispatcher::CancelAll(double time)
{
    while (!m_Touches.empty())
    {
        // Cancelled touches leave the map one at a time: with three held, the events list three,
        // two and then one.
        const std::shared_ptr<UITouch> touch = m_Touches.begin()->second;
        touch->Update(kUITouchCancelled, touch->LocationInView(nullptr), time);
        Send(touch);
        m_Touches.erase(m_Touches.begin());
    }
}

void TouchDispatcher::Send(const std::shared_ptr<UITouch>& touch)
{
    const UIWindow* window = UIWindow::KeyWindow();
    // The touch keeps its view as a plain pointer, so membership is checked before the view is
    // used.
    if (window == nullptr || !Contains(window, touch->View()))
        return;
    UIEvent event;
    for (const auto& [contact, live] : m_Touches)
        event.allTouches.push_back(live);
    UIView* view = touch->View();
    const UITouchSet changed{touch};
    switch (touch->Phase())
    {
    case kUITouchBegan:
        view->TouchesBegan(changed, event);
        break;
    case kUITouchMoved:
        view->TouchesMoved(changed, event);
        break;
    case kUITouchEnded:
        view->TouchesEnded(changed, event);
        break;
    // Cancellation is the phase that arrives here from this class.
    default:
        view->TouchesCancelled(changed, event);
        break;
    }
}
