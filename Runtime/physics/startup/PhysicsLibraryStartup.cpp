/*
 * Forwards the library's start and stop to the physics module's registration.
 */
#include "Runtime/physics/startup/PhysicsLibraryStartup.h"

#include "Runtime/physics/module/PhysicsModule.h"

void StartPhysics()
{
    RegisterPhysicsModule();
}

void StopPhysics()
{
    UnregisterPhysicsModule();
}
