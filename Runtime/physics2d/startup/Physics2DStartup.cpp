/*
 * Forwards the 2D physics start and stop to registering and unregistering its module.
 */
#include "Runtime/physics2d/startup/Physics2DStartup.h"

#include "Runtime/physics2d/manager/Physics2DManager.h"

void StartPhysics2D()
{
    RegisterPhysics2DModule();
}

void StopPhysics2D()
{
    UnregisterPhysics2DModule();
}
