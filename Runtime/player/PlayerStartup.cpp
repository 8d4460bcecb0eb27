#include "Runtime/player/PlayerStartup.h"

#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/player/RegisterAllClasses.h"
#include "Runtime/serialization/startup/SerializationStartup.h"

void StartPlayer()
{
    StartSerialization();
    StartObjectModel([](void*) { RegisterAllClasses(); });
}

void StopPlayer()
{
    StopObjectModel();
    StopSerialization();
}
