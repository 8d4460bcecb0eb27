#pragma once
#include "Platform/FMOD/CreateSoundInfo.h"
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/foundation/containers/IntrusiveList.h"

#include <cstdint>

namespace FMOD
{
class System;
}

class SampleClip;
class SoundChannelInstance;

// Owns every loaded kit sound of the engine: opens them from streamed resources, creates them from memory
// or callbacks, adopts sounds made elsewhere, follows their non-blocking loading, starts their channels and
// disposes of the sounds nobody refers to. One exists while the audio manager's kit runs. Main thread only.
class SoundManager
{
public:
    // The counts of the last update.
    struct Statistics
    {
        int32_t loadingVisited = 0;
        int32_t loaded = 0;
        int32_t disposalVisited = 0;
        int32_t disposalStillLoading = 0;
    };

    explicit SoundManager(FMOD::System& system);
    // Waits for the loading sounds, disposes of every loaded one and flushes the disposal list.
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // A shareable loaded sound of the same resource, sub-sound and mode unless forceNew; else a new one
    // opened from the resource (empty when it fails to open).
    SoundHandle GetHandle(const StreamedResource& resource, int32_t subsoundIndex, FMOD_MODE mode,
                          uint32_t flags, SampleClip* clip, bool forceNew = false);
    // A sound from memory or callbacks (named for the kit), into handle; the kit's result, 23 when a
    // blocking sound did not load.
    FMOD_RESULT createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                            SoundHandle& handle, uint32_t flags, SampleClip* clip);
    // The loaded sound holding the kit sound, or a new loaded one; empty for no sound.
    SoundHandle GetHandleFromFMODSound(FMOD::Sound* sound, uint32_t flags, SampleClip* clip);
    // At most two polls of the loading state; true unless the sound failed.
    bool AwaitLoading(SoundHandle::Instance* instance);

    // Each frame: the channels, the loading sounds (and their waiting plays), the disposal list.
    void Update();
    void UpdateChannels();
    // Updates until the disposal list is empty.
    void FlushDisposedSounds();

    void DisposeSound(SoundHandle::Instance* instance);
    // Disposes the sound and every sibling of its ring.
    void DynamicUnload(SoundHandle::Instance* instance);
    void UnloadDynamicClip(SampleClip& clip);
    void RegisterModifiedClip(SampleClip& clip);
    // At the end of play: clips changed at run time are read again or unloaded.
    void OnExitPlayMode();
    static void OnExitPlayModeStatic();

    FMOD::System& GetSystem() const { return m_System; }
    const Statistics& GetStatistics() const { return m_Statistics; }
    IntrusiveList<SoundChannelInstance>& GetChannels() { return m_Channels; }
    // The sounds of each list (tests and statistics).
    int32_t CountLoading() { return Count(m_Loading); }
    int32_t CountLoaded() { return Count(m_Loaded); }
    int32_t CountDisposal() { return Count(m_Disposal); }
    bool IsModified(const SampleClip& clip) const;

    // The sound manager's lists, reached by the instances.
    IntrusiveList<SoundHandle::Instance>& LoadingList() { return m_Loading; }
    IntrusiveList<SoundHandle::Instance>& LoadedList() { return m_Loaded; }

private:
    static int32_t Count(IntrusiveList<SoundHandle::Instance>& list);
    // Starts the waiting plays of a loaded sound; false when every one of them had been stopped.
    bool StartPendingPlays(SoundHandle::Instance& instance);
    void UpdateDisposal(Statistics& statistics);

    FMOD::System& m_System;
    IntrusiveList<SoundChannelInstance> m_Channels;
    IntrusiveList<SoundHandle::Instance> m_Loading;
    IntrusiveList<SoundHandle::Instance> m_Loaded;
    IntrusiveList<SoundHandle::Instance> m_Disposal;
    Statistics m_Statistics;
    IntrusiveList<SampleClip> m_ModifiedClips;
};

// The audio manager's sound manager; null before its kit started.
SoundManager* GetSoundManager();
