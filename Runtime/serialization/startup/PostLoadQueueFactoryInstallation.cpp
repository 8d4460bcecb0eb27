/*
 * Offers the class-ordered post-load queue factory through its service slot between startup and
 * shutdown; the slot points at a file-level object, and the callback pair is registered during
 * static initialisation.
 */
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"

namespace
{
ClassOrderPostLoadQueueFactory g_PostLoadQueueFactory;

void InstallPostLoadQueueFactoryAtStartup(void*)
{
    ServiceSlot<PostLoadQueueFactory>::Install(&g_PostLoadQueueFactory);
}

void RemovePostLoadQueueFactoryAtShutdown(void*)
{
    ServiceSlot<PostLoadQueueFactory>::Install(nullptr);
}

StartupCallbackRegistration g_PostLoadQueueFactoryStartup(&InstallPostLoadQueueFactoryAtStartup,
                                                          &RemovePostLoadQueueFactoryAtShutdown, 0);
} // namespace
