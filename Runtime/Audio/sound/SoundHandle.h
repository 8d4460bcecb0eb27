#pragma once
#include "Platform/FMOD/Sound.h"
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/containers/WeakPtr.h"
#include "Runtime/foundation/files/StreamedResource.h"

#include <cstdint>

class SampleClip;
class SoundChannel;
class SoundChannelInstance;
class SoundHandle;

// Where a loaded sound stands.
enum SoundLoadState : int32_t
{
    kSoundNoInstance = 0,
    // The resource's sound (perhaps a container) is opening.
    kSoundOpeningResource = 1,
    // The container is open; the wanted sub-sound is opening.
    kSoundOpeningSubSound = 2,
    kSoundLoaded = 3,
    kSoundFailed = 4,
};

// Flags of a loaded sound: later requests for the same resource may share it; one kit sound per
// concurrent play (streams, trackers loaded compressed).
inline constexpr uint32_t kSoundShareable = 1u << 0;
inline constexpr uint32_t kSoundOnePerPlay = 1u << 1;

// What a handle reaches of its sound (SoundHandle::operator->): the load state and channel creation. Only
// a SoundHandle is one.
class SoundHandleAPI
{
public:
    using LoadState = SoundLoadState;

    // 0 for an empty handle.
    LoadState GetLoadState() const;
    // Same as SoundHandle::CreateChannel.
    SoundChannel CreateChannel(bool paused);

protected:
    SoundHandleAPI() = default;
};

// A counted, weak handle of one loaded sound: empty once the sound was unloaded or failed. Handles count on
// the sound's shared record; when only the sound's own count is left and it has loaded (or failed), the sound
// is queued for disposal.
class SoundHandle : public SoundHandleAPI
{
public:
    class Instance;
    using SharedData = WeakPtr<Instance>::SharedData;

    SoundHandle() = default;
    explicit SoundHandle(Instance* instance);
    SoundHandle(const SoundHandle& other);
    ~SoundHandle();
    SoundHandle& operator=(const SoundHandle& other);

    // Main thread only.
    SoundHandleAPI* operator->();
    // Makes the handle empty.
    void Release();
    // An empty channel for an empty handle or a failed sound; else the sound's channel (which may move this
    // handle to another sound of a one-per-play clip).
    SoundChannel CreateChannel(bool paused);

    Instance* GetInstance() const;
    bool IsNull() const { return GetInstance() == nullptr; }
    // References on the shared record (the sound's own included); 0 for an empty handle.
    int32_t GetReferenceCount() const;

private:
    void Assign(SharedData* data);

    SharedData* m_Data = nullptr;
};

// One loaded kit sound, in exactly one of the sound manager's loading, loaded or disposal lists.
class SoundHandle::Instance
{
public:
    Instance();
    // Ends or destroys its channels, empties every handle, leaves its sibling ring, releases the kit sound.
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Starts a channel on the sound (paused as asked), or queues it until the sound has loaded.
    SoundChannel CreateChannel(SoundHandle& handle, bool paused);
    // Follows a non-blocking open: states 1 and 2 only.
    void UpdateLoadState();
    // Stops every channel, empties every handle, leaves the sibling ring and queues the sound for disposal.
    void Dispose();
    // Queues the sound for disposal when no handle refers to it and it has loaded or failed.
    void ReleaseIfNotReferenced();

    // Joins the other's sibling ring.
    void JoinSiblings(Instance& other);
    Instance* GetNextSibling() const { return m_NextSibling; }

    IntrusiveListNode<Instance> m_ListNode{this};
    SoundUserDataGeneric m_UserData;
    int32_t m_SubsoundIndex = -1;
    IntrusiveList<SoundChannelInstance> m_Channels;
    FMOD::Sound* m_FSB = nullptr;
    FMOD::Sound* m_Sound = nullptr;
    SoundLoadState m_LoadState = kSoundOpeningResource;
    FMOD_MODE m_Mode = 0;
    int32_t m_ClipInstanceID = 0;
    SampleClip* m_Clip = nullptr;
    uint32_t m_Flags = 0;
    StreamedResource m_Resource;
    IntrusiveList<SoundChannelInstance> m_PendingPlays;
    Instance* m_PreviousSibling = this;
    Instance* m_NextSibling = this;
    int32_t m_UpdateCount = 0;
    bool m_Disposed = false;
    SharedData* m_SharedData;

private:
    void LeaveSiblings();
    // Forgets every handle: the shared record loses its target and the sound's own reference.
    void DropSharedData();
};
