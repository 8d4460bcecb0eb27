/*
 * Turns SDL finger and mouse events into contact calls on a single touch dispatcher, with places
 * in points and times in seconds. The key window gives the size that finger places are scaled by;
 * while there is none, events of every type are dropped.
 */
#include "Platform/UIKit/WindowContacts.h"

#include "Platform/UIKit/UIWindow.h"

namespace
{
// Finger ids have their top bit cleared below and so are never negative, which keeps -1 free for
// the mouse.
constexpr int64_t kMouseContact = -1;
} // namespace

void WindowContacts::Handle(const SDL_Event& event)
{
    const UIWindow* window = UIWindow::KeyWindow();
    if (window == nullptr)
        return;
    const CGSize size = window->Bounds().size;
    switch (event.type)
    {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // SDL gives finger places as fractions of the window: x = 0.25 in a window 200 points wide
        // becomes 50. Mouse places need no scaling.
        const CGPoint at{event.tfinger.x * size.width, event.tfinger.y * size.height};
        // SDL counts time in milliseconds: 1500 becomes 1.5.
        const double time = event.tfinger.timestamp / 1000.0;
        const int64_t contact = static_cast<int64_t>(event.tfinger.fingerId & 0x7fffffffffffffff);
        if (event.type == SDL_FINGERDOWN)
            m_Touches.ContactBegan(contact, at, time);
        else if (event.type == SDL_FINGERMOTION)
            m_Touches.ContactMoved(contact, at, time);
        else
            m_Touches.ContactEnded(contact, at, time);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            m_Touches.ContactBegan(kMouseContact, {double(event.button.x), double(event.button.y)},
                                   event.button.timestamp / 1000.0);
        else
            m_Touches.ContactEnded(kMouseContact, {double(event.button.x), double(event.button.y)},
                                   event.button.timestamp / 1000.0);
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held; a hovering mouse has no contact to
        // move.
        if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0)
            m_Touches.ContactMoved(kMouseContact, {double(event.motion.x), double(event.motion.y)},
                                   event.motion.timestamp / 1000.0);
        break;
    default:
        break;
    }
}
