/*
 * Draws a camera's sorted renderables through a cursor that only moves forward, so callers pass
 * rising queue values.
 */
#include "Runtime/rendering/loop/RenderableWalk.h"

#include "Runtime/rendering/loop/RenderLoopContext.h"

RenderableWalk::RenderableWalk(const RenderLoopContext& context) : m_Context(context)
{
    if (const RenderCameraList* cameras = GetRenderCameraList())
    {
        m_Next = cameras->GetRenderables().lower_bound(context.phaseFirstQueue);
        m_End = cameras->GetRenderables().end();
    }
    else
        m_Next = m_End;
}

bool RenderableWalk::DrawUpTo(int32_t queue)
{
    return DrawWhile(queue, true);
}

void RenderableWalk::Finish()
{
    // The limit is exclusive here: a renderable exactly at phaseLastQueue stays undrawn.
    DrawWhile(m_Context.phaseLastQueue, false);
}

bool RenderableWalk::DrawWhile(int32_t limit, bool inclusive)
{
    bool drew = false;
    while (m_Next != m_End && (m_Next->first < limit || (inclusive && m_Next->first == limit)))
    {
        Renderable* renderable = m_Next->second;
        // The cursor has already left the element when its draw runs, so it does not rest on it
        // during the call.
        ++m_Next;
        renderable->RenderRenderable(*m_Context.cullResults);
        drew = true;
    }
    return drew;
}
