#pragma once
#include "Platform/UIKit/TouchDispatcher.h"
#include "support/RunViewPoints.h"

// A launch screen's shot by touch: a finger down at the start, pulled 120 world units down in six steps of 20
// and lifted there, a frame running after each contact (the frame and the clock given by the caller's
// fixture).
inline void PullDownAndRelease(TouchDispatcher& fingers, const RunViewPoints& view, CGPoint start,
                               void (*runFrame)(), double (*now)())
{
    fingers.ContactBegan(1, start, now());
    runFrame();
    for (int step = 1; step <= 6; ++step)
    {
        fingers.ContactMoved(1, CGPoint{start.x, start.y + view.Points(20.0f * static_cast<float>(step))},
                             now());
        runFrame();
    }
    fingers.ContactEnded(1, CGPoint{start.x, start.y + view.Points(120.0f)}, now());
    runFrame();
}
