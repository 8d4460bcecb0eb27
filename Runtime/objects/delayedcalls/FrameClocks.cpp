/*
 * Holds the installed FrameClocks pointer, null until set, and never deletes it.
 */
#include "Runtime/objects/delayedcalls/FrameClocks.h"

namespace
{
FrameClocks* g_FrameClocks = nullptr;
}

void SetFrameClocks(FrameClocks* clocks)
{
    g_FrameClocks = clocks;
}

FrameClocks* GetFrameClocks()
{
    return g_FrameClocks;
}
