#pragma once
#include "Runtime/objects/behaviours/Behaviour.h"

// The base of the audio components. Abstract; a new one is enabled.
class AudioBehaviour : public Behaviour
{
    OXLEN_ABSTRACT_CLASS(AudioBehaviour, Behaviour)

public:
    AudioBehaviour(MemoryLabel label, ObjectCreationMode mode);
};

void RegisterAudioBehaviourClass();
