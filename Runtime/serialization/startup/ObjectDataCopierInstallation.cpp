/*
 * Puts one stream copier into the ObjectDataCopier service slot at startup and empties the slot at
 * shutdown, through a callback pair registered during static initialisation.
 */
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/serialization/cloning/StreamObjectDataCopier.h"

namespace
{
StreamObjectDataCopier g_StreamObjectDataCopier;

void InstallCopierAtStartup(void*)
{
    ServiceSlot<ObjectDataCopier>::Install(&g_StreamObjectDataCopier);
}

void RemoveCopierAtShutdown(void*)
{
    ServiceSlot<ObjectDataCopier>::Install(nullptr);
}

StartupCallbackRegistration g_ObjectDataCopierStartup(&InstallCopierAtStartup, &RemoveCopierAtShutdown, 0);
} // namespace
