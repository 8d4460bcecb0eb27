#pragma once
#include "Platform/UIKit/UITouch.h"

#include <cstdint>
#include <map>

// Turns contacts of the window system (fingers, or the mouse's left button as one finger) into touches of
// the key window's views: a contact begins on the deepest view under it that takes touches, and its later
// changes go to that same view while it stays in the key window (else they are dropped). A contact that
// begins within 0.35 s and 20 points of the previous one counts one tap more. Main thread only.
class TouchDispatcher
{
public:
    // Window points; time in seconds.
    void ContactBegan(int64_t contact, CGPoint location, double time);
    void ContactMoved(int64_t contact, CGPoint location, double time);
    void ContactEnded(int64_t contact, CGPoint location, double time);
    // Every contact is cancelled (the window lost focus).
    void CancelAll(double time);

    size_t ContactCount() const { return m_Touches.size(); }

private:
    void Send(const std::shared_ptr<UITouch>& touch);

    std::map<int64_t, std::shared_ptr<UITouch>> m_Touches;
    CGPoint m_LastBeganLocation;
    double m_LastBeganTime = -1.0;
    int32_t m_LastTapCount = 0;
};
