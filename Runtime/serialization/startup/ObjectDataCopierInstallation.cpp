#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/serialization/cloning/StreamObjectDataCopier.h"

namespace
{
StreamObjectDataCopier g_StreamObjectDataCopier;

void InstallCopierAtStartup(void*)
{
    SetObjectDataCopier(&g_StreamObjectDataCopier);
}

void RemoveCopierAtShutdown(void*)
{
    SetObjectDataCopier(nullptr);
}

StartupCallbackRegistration g_ObjectDataCopierStartup(&InstallCopierAtStartup, &RemoveCopierAtShutdown, 0);
} // namespace
