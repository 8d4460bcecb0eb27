#include "Runtime/serialization/startup/ObjectModelTransferRegistration.h"

#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"

namespace
{
using ObjectModelTransferRegistration = void (*)();

// One row per class of the object model with fields, in ascending class ID order.
constexpr ObjectModelTransferRegistration kObjectModelTransfers[] = {
    &RegisterObjectModelTransfer<NamedObject>, // 130
};

void RegisterTransfersAtStartup(void*)
{
    RegisterObjectModelTransfers();
}

void RemoveTransfersAtShutdown(void*)
{
    ClearClassTransferFunctions();
}

StartupCallbackRegistration g_ObjectModelTransferStartup(&RegisterTransfersAtStartup,
                                                         &RemoveTransfersAtShutdown, 0);
} // namespace

void RegisterObjectModelTransfers()
{
    for (ObjectModelTransferRegistration registerTransfer : kObjectModelTransfers)
        registerTransfer();
}
