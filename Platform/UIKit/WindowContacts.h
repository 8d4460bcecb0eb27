#pragma once
#include "Platform/UIKit/TouchDispatcher.h"

#include <SDL2/SDL_events.h>

// The window system's contact events as touches of the key window: fingers by their ids at their place in
// the window's bounds, and the mouse's left button as one more finger at its place in window points (SDL's
// mouse events made from touches are skipped: the finger events carry them). Other events are ignored.
class WindowContacts
{
public:
    void Handle(const SDL_Event& event);
    // Every contact is cancelled (the window lost focus); time in seconds.
    void CancelAll(double time) { m_Touches.CancelAll(time); }

private:
    TouchDispatcher m_Touches;
};
