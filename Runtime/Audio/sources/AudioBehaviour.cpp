/*
 * Builds the audio components' base in the enabled state and registers its class with the engine.
 */
#include "Runtime/Audio/sources/AudioBehaviour.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"

AudioBehaviour::AudioBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    SetEnabled(true);
}

void RegisterAudioBehaviourClass()
{
    RegisterClassOf<AudioBehaviour>();
}
