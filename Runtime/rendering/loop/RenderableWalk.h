#pragma once
#include "Runtime/rendering/camera/RenderCameraList.h"

#include <cstdint>

struct RenderLoopContext;

// The camera list's renderables a loop draws as its walk over the queue rises: those of the phase's range,
// in queue order, each once.
class RenderableWalk
{
public:
    explicit RenderableWalk(const RenderLoopContext& context);

    // Draws the renderables from the phase's first queue value up to the value, inclusive, not drawn yet;
    // false when there were none.
    bool DrawUpTo(int32_t queue);
    // Draws the rest below the phase's last queue value.
    void Finish();

private:
    bool DrawWhile(int32_t limit, bool inclusive);

    const RenderLoopContext& m_Context;
    RenderCameraList::Renderables::const_iterator m_Next;
    RenderCameraList::Renderables::const_iterator m_End;
};
