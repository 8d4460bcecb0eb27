#include "Runtime/serialization/startup/SerializationStartup.h"

#include "Runtime/objects/classes/ClassTransferFunctions.h"
#include "Runtime/serialization/cloning/StreamObjectDataCopier.h"
#include "Runtime/serialization/startup/ObjectModelTransferRegistration.h"

namespace
{
StreamObjectDataCopier g_StreamObjectDataCopier;
} // namespace

void StartSerialization()
{
    RegisterObjectModelTransfers();
    ServiceSlot<ObjectDataCopier>::Install(&g_StreamObjectDataCopier);
}

void StopSerialization()
{
    ServiceSlot<ObjectDataCopier>::Install(nullptr);
    ClearClassTransferFunctions();
}
