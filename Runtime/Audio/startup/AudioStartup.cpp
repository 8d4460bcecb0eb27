/*
 * Starts and stops audio by registering and unregistering its module.
 */
#include "Runtime/Audio/startup/AudioStartup.h"

#include "Runtime/Audio/module/AudioModule.h"

void StartAudio()
{
    RegisterAudioModule();
}

void StopAudio()
{
    UnregisterAudioModule();
}
