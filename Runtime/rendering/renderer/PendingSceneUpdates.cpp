/*
 * Each list is constructed on first use, so callers need no start-up step.
 */
#include "Runtime/rendering/renderer/PendingSceneUpdates.h"

PendingSceneUpdateList& GetPendingSceneUpdates()
{
    static PendingSceneUpdateList list;
    return list;
}

PendingSceneUpdateList& GetDeferredSceneUpdates()
{
    static PendingSceneUpdateList list;
    return list;
}
