/*
 * Ties the DirectorManager's lifetime to the Director's start and stop.
 */
#include "Runtime/director/startup/DirectorStartup.h"

#include "Runtime/director/manager/DirectorManager.h"

void StartDirector()
{
    CreateDirectorManager();
}

void StopDirector()
{
    DestroyDirectorManager();
}
