/*
 * Keeps one process-wide factory pointer without owning it; it is null until a factory is set.
 */
#include "Runtime/objects/loading/PostLoadQueue.h"

namespace
{
PostLoadQueueFactory* g_PostLoadQueueFactory = nullptr;
}

void SetPostLoadQueueFactory(PostLoadQueueFactory* factory)
{
    g_PostLoadQueueFactory = factory;
}

PostLoadQueueFactory* GetPostLoadQueueFactory()
{
    return g_PostLoadQueueFactory;
}
