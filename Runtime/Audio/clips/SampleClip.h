#pragma once
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/objects/NamedObject.h"

// The asset base of playable audio: it holds the clip's loaded sound and its place in the sound manager's
// list of clips whose audio data changed at run time. Stored form: the named object's fields only.
class SampleClip : public NamedObject
{
    OXLEN_CLASS(SampleClip, NamedObject)

public:
    SampleClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    // Leaves the modified-clips list.
    void CleanupBeforeDestroy() override;

    OXLEN_DECLARE_TRANSFER

    // The sound's load state; 0 with audio disabled.
    virtual SoundLoadState GetLoadState() const;

    SoundHandle& GetSoundHandle() { return m_Sound; }
    const SoundHandle& GetSoundHandle() const { return m_Sound; }
    bool IsLoadedOnDemand() const { return m_LoadedOnDemand; }

    // Membership in the sound manager's modified-clips list.
    IntrusiveListNode<SampleClip> m_ModifiedClipsNode{this};

protected:
    SoundHandle m_Sound;
    bool m_LoadedOnDemand = false;
};

// Whether the audio manager exists and runs with audio enabled.
bool IsAudioEnabled();

void RegisterSampleClipClass();
