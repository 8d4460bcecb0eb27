/*
 * Carries sound instances through three lists: loading, loaded and disposal. Non-blocking sounds
 * enter the first, blocking and adopted ones the second. Update polls the loading sounds, starts
 * the plays waiting on them, then deletes disposed sounds whose load has ended. An instance has a
 * single list node, so pushing it into another list moves it. Disposing only queues;
 * FlushDisposedSounds repeats Update and the kit's own update until the queue is empty. Clips
 * changed at run time wait in a separate list until play ends.
 */
#include "Runtime/Audio/sound/SoundManager.h"
#include "Platform/FMOD/ErrorText.h"
#include "Platform/FMOD/System.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundLayerChecks.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/serialization/persistent/PersistentManager.h"

#include <cstdint>
#include <limits>

namespace
{
constexpr const char* kSoundManagerSource = "Runtime/Audio/sound/SoundManager.cpp";
// Pause between two rounds of the disposal flush; at 0.01 seconds, at most about 1500 rounds fit
// into the loop guard's 15 seconds.
constexpr double kFlushSleepSeconds = 0.01;

// The extra information of a sound opened from a resource range; false when the range does not fit the
// kit's 32-bit offsets.
bool ResourceInfo(const StreamedResource& resource, SoundHandle::Instance& instance, bool typeHint,
                  FMOD_CREATESOUNDEXINFO& info)
{
    // Cleared first because the kit reads a zero field as not given; cbsize tells it the size of
    // the structure it receives.
    info = FMOD_CREATESOUNDEXINFO{};
    info.cbsize = kCreateSoundInfoSize;
    // The kit keeps this pointer, so the record is a member of the instance and lives as long as
    // it does.
    info.userdata = &instance.m_UserData;
    info.suggestedsoundtype = typeHint ? FMOD_SOUND_TYPE_CONTAINER : FMOD_SOUND_TYPE_UNKNOWN;
    constexpr uint64_t kLargest = std::numeric_limits<unsigned int>::max();
    // An offset of 4294967295 still passes, while 4294967296 would turn into 0 in the cast below
    // and open the wrong range.
    if (resource.m_Offset > kLargest || resource.m_Size > kLargest)
        return false;
    info.fileoffset = static_cast<unsigned int>(resource.m_Offset);
    info.length = static_cast<unsigned int>(resource.m_Size);
    return true;
}

// Makes an instance that is in no list yet; the caller links it. The clip may be null, which gives
// the ID 0. The ID is stored beside the pointer so that messages can name the clip without reading
// it.
SoundHandle::Instance* NewInstance(uint32_t flags, SampleClip* clip)
{
    auto* instance = OXLEN_NEW(SoundHandle::Instance, kMemAudio);
    instance->m_Flags = flags;
    instance->m_Clip = clip;
    instance->m_ClipInstanceID = clip != nullptr ? clip->GetInstanceID() : 0;
    return instance;
}

// Starts one waiting channel; false while it must wait on.
bool StartPendingPlay(FMOD::System& system, SoundHandle::Instance& instance, SoundChannelInstance& channel)
{
    FMOD::Channel* kitChannel = nullptr;
    // Started paused, so nothing is heard before the channel object has taken over the kit
    // channel.
    const FMOD_RESULT result = system.playSound(FMOD_CHANNEL_FREE, instance.m_Sound, true, &kitChannel);
    if (result == FMOD_OK)
    {
        channel.SetFMODChannel(kitChannel);
        // Only a started play leaves the waiting list. After any error below the node stays
        // linked, and a later Update tries the play again.
        channel.m_PendingNode.Unlink();
        return true;
    }
    if (result == FMOD_ERR_OUT_OF_CHANNELS)
        WarningStringObject("Ran out of virtual channels. Sound will not be played.",
                            instance.m_ClipInstanceID);
    else if (result == FMOD_ERR_NOT_READY)
        WarningStringObject(Format("Streaming system overload -- deferring playback. FMOD Error: %s",
                                   FMOD_ErrorString(result))
                                .c_str(),
                            instance.m_ClipInstanceID);
    else
        ErrorStringObject(
            Format("Sound could not be played. FMOD Error: %s", FMOD_ErrorString(result)).c_str(),
            instance.m_ClipInstanceID);
    return false;
}
} // namespace

SoundManager::SoundManager(FMOD::System& system) : m_System(system)
{
    // The callback carries no object, so a static function is registered that finds the manager
    // through GetSoundManager. The destructor has to unregister the same function.
    GetGlobalCallbacks().Register(kEndOfPlayCallbacks, &SoundManager::OnExitPlayModeStatic);
}

SoundManager::~SoundManager()
{
    GetGlobalCallbacks().Unregister(kEndOfPlayCallbacks, &SoundManager::OnExitPlayModeStatic);
    {
        const SoundLoopGuard guard(kSoundManagerSource, __LINE__);
        // Loads are brought to an end before anything is disposed. Update moves finished sounds
        // out of the loading list and the kit's update does its side of the work; if the list is
        // not empty after 15 seconds, the guard stops the program.
        while (!m_Loading.IsEmpty())
        {
            guard.Check();
            Update();
            m_System.update();
        }
    }
    for (IntrusiveListNode<SoundHandle::Instance>* node = m_Loaded.Begin(); node != m_Loaded.End();)
    {
        SoundHandle::Instance* instance = node->GetOwner();
        // The next node is read first because DisposeSound moves this one into the disposal list,
        // where the walk would otherwise go on.
        node = node->GetNext();
        DisposeSound(instance);
    }
    FlushDisposedSounds();
    // Channels whose end the kit will no longer report (the system closes after this).
    while (!m_Channels.IsEmpty())
        OXLEN_DELETE(m_Channels.Front().GetOwner(), kMemAudio);
    // The clips can outlive the manager, so their nodes are taken out before the list head goes
    // away.
    while (!m_ModifiedClips.IsEmpty())
        m_ModifiedClips.Front().Unlink();
}

SoundHandle SoundManager::GetHandle(const StreamedResource& resource, int32_t subsoundIndex, FMOD_MODE mode,
                                    uint32_t flags, SampleClip* clip, bool forceNew)
{
    CheckSoundMainThread(
        "SoundHandle SoundManager::GetHandle(const StreamedResource &, int, FMOD_MODE, unsigned "
        "int, SampleClip *, bool)");
    if (!forceNew)
    {
        // Only the loaded list is searched: a second request for a resource that is still loading
        // opens a second sound. The shareable flag tested is that of the found sound, not the one
        // in the requested flags.
        for (IntrusiveListNode<SoundHandle::Instance>* node = m_Loaded.Begin(); node != m_Loaded.End();
             node = node->GetNext())
        {
            SoundHandle::Instance* loaded = node->GetOwner();
            if (loaded->m_Resource == resource && loaded->m_SubsoundIndex == subsoundIndex &&
                loaded->m_Mode == mode && (loaded->m_Flags & kSoundShareable) != 0)
                return SoundHandle(loaded);
        }
    }

    SoundHandle::Instance* instance = NewInstance(flags, clip);
    instance->m_SubsoundIndex = subsoundIndex;
    instance->m_LoadState = kSoundOpeningResource;
    instance->m_Mode = mode;
    instance->m_Resource = resource;
    const bool nonBlocking = (mode & FMOD_MODE_NONBLOCKING) != 0;
    (nonBlocking ? m_Loading : m_Loaded).PushBack(instance->m_ListNode);

    FMOD_CREATESOUNDEXINFO info;
    // This value stands when ResourceInfo refuses the range, so that case takes the same error
    // path as a failed open.
    FMOD_RESULT result = FMOD_ERR_INVALID_PARAMETER;
    if (ResourceInfo(resource, *instance, !nonBlocking, info))
    {
        result = m_System.createSound(resource.m_Source.c_str(), mode, &info, &instance->m_FSB);
        // The container hint spares the kit from probing formats, but fails for other files, so a
        // second open lets the kit find the type itself. A non-blocking open would report a wrong
        // type only after this call has returned, so it goes without the hint from the start.
        if (result == FMOD_ERR_UNSUPPORTED_FORMAT && info.suggestedsoundtype != FMOD_SOUND_TYPE_UNKNOWN)
        {
            info.suggestedsoundtype = FMOD_SOUND_TYPE_UNKNOWN;
            result = m_System.createSound(resource.m_Source.c_str(), mode, &info, &instance->m_FSB);
        }
    }
    if (result != FMOD_OK)
    {
        ErrorStringObject(Format("Error: Cannot create FMOD::Sound instance for resource %s, (%s)",
                                 resource.m_Source.c_str(), FMOD_ErrorString(result))
                              .c_str(),
                          instance->m_ClipInstanceID);
        OXLEN_DELETE(instance, kMemAudio);
        return SoundHandle();
    }
    // A non-blocking sound is handed out while it still loads; Update follows it from here on.
    if (nonBlocking || AwaitLoading(instance))
        return SoundHandle(instance);
    OXLEN_DELETE(instance, kMemAudio);
    return SoundHandle();
}

FMOD_RESULT SoundManager::createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                      SoundHandle& handle, uint32_t flags, SampleClip* clip)
{
    CheckSoundMainThread(
        "FMOD_RESULT SoundManager::createSound(const char *, FMOD_MODE, FMOD_CREATESOUNDEXINFO "
        "*, SoundHandle &, unsigned int, SampleClip *)");
    SoundHandle::Instance* instance = NewInstance(flags, clip);
    // The kit sound goes straight into m_Sound rather than m_FSB, and a blocking one is complete
    // when the kit call returns, so AwaitLoading passes it without a poll.
    instance->m_LoadState = kSoundLoaded;
    instance->m_Mode = mode;
    const bool nonBlocking = (mode & FMOD_MODE_NONBLOCKING) != 0;
    (nonBlocking ? m_Loading : m_Loaded).PushBack(instance->m_ListNode);
    // This writes into the caller's structure: afterwards it points into the new instance.
    if (exinfo != nullptr)
        exinfo->userdata = &instance->m_UserData;
    const FMOD_RESULT result = m_System.createSound(name, mode, exinfo, &instance->m_Sound);
    if (result != FMOD_OK)
    {
        OXLEN_DELETE(instance, kMemAudio);
        // On failure the caller's handle is emptied too, so it does not keep a sound it held
        // before the call.
        handle.Release();
        return result;
    }
    if (nonBlocking || AwaitLoading(instance))
    {
        AudioClip::ApplyLoopPoints(clip, instance->m_Sound);
        handle = SoundHandle(instance);
        return FMOD_OK;
    }
    OXLEN_DELETE(instance, kMemAudio);
    handle.Release();
    return FMOD_ERR_FILE_NOT_FOUND;
}

SoundHandle SoundManager::GetHandleFromFMODSound(FMOD::Sound* sound, uint32_t flags, SampleClip* clip)
{
    CheckSoundMainThread("SoundHandle SoundManager::GetHandleFromFMODSound(FMOD::Sound *, unsigned int, "
                         "SampleClip *)");
    if (sound == nullptr)
        return SoundHandle();
    // Adopting the same kit sound twice gives the same instance, and the flags and clip of the
    // second call are then ignored. The state is tested as well because GetHandle links a blocking
    // sound into this list before its load has ended.
    for (IntrusiveListNode<SoundHandle::Instance>* node = m_Loaded.Begin(); node != m_Loaded.End();
         node = node->GetNext())
        if (node->GetOwner()->m_LoadState == kSoundLoaded && node->GetOwner()->m_Sound == sound)
            return SoundHandle(node->GetOwner());
    SoundHandle::Instance* instance = NewInstance(flags, clip);
    instance->m_Sound = sound;
    // A failure here is only reported; the sound is adopted all the same.
    ReportKitCall(sound->getMode(&instance->m_Mode), kSoundManagerSource, __LINE__,
                  "sound->getMode(&instance->m_Mode)", instance->m_ClipInstanceID);
    instance->m_LoadState = kSoundLoaded;
    m_Loaded.PushBack(instance->m_ListNode);
    return SoundHandle(instance);
}

bool SoundManager::AwaitLoading(SoundHandle::Instance* instance)
{
    CheckSoundMainThread("bool SoundManager::AwaitLoading(SoundHandle::Instance *)");
    if (instance == nullptr)
        return true;
    // A sound that is neither loaded nor failed after both polls also counts as success, so true
    // does not prove that it is ready. No instance at all gives true as well.
    for (int poll = 0; poll < 2; ++poll)
    {
        if (instance->m_LoadState == kSoundLoaded || instance->m_LoadState == kSoundFailed)
            break;
        instance->UpdateLoadState();
    }
    return instance->m_LoadState != kSoundFailed;
}

void SoundManager::UpdateChannels()
{
    CheckSoundMainThread("void SoundManager::UpdateChannels()");
    for (IntrusiveListNode<SoundChannelInstance>* node = m_Channels.Begin(); node != m_Channels.End();
         node = node->GetNext())
        node->GetOwner()->Update();
}

bool SoundManager::StartPendingPlays(SoundHandle::Instance& instance)
{
    // Becomes true for any play not stopped beforehand, even one the kit refuses this time, so the
    // caller does not dispose of a sound that is still wanted.
    bool anyLive = false;
    const SoundLoopGuard guard(kSoundManagerSource, __LINE__);
    for (IntrusiveListNode<SoundChannelInstance>* node = instance.m_PendingPlays.Begin();
         node != instance.m_PendingPlays.End();)
    {
        guard.Check();
        SoundChannelInstance* channel = node->GetOwner();
        // Read before the channel is deleted or its node unlinked, either of which would break the
        // walk.
        node = node->GetNext();
        if (channel->WasStoppedBeforeStart())
        {
            // Nothing will end a channel that never got a kit channel.
            OXLEN_DELETE(channel, kMemAudio);
            continue;
        }
        anyLive = true;
        StartPendingPlay(m_System, instance, *channel);
    }
    return anyLive;
}

void SoundManager::Update()
{
    CheckSoundMainThread("void SoundManager::Update()");
    // The order matters: a sound that fails in the loading pass is queued there and deleted by
    // UpdateDisposal in this same call.
    UpdateChannels();

    Statistics statistics;
    {
        const SoundLoopGuard guard(kSoundManagerSource, __LINE__);
        for (IntrusiveListNode<SoundHandle::Instance>* node = m_Loading.Begin(); node != m_Loading.End();)
        {
            guard.Check();
            SoundHandle::Instance* instance = node->GetOwner();
            node = node->GetNext();
            ++statistics.loadingVisited;
            ++instance->m_UpdateCount;
            instance->UpdateLoadState();
            if (instance->m_LoadState == kSoundLoaded)
            {
                if (!instance->m_PendingPlays.IsEmpty())
                {
                    // False means that every waiting play was stopped before it could start, so
                    // the sound is disposed of instead of joining the loaded list.
                    if (!StartPendingPlays(*instance))
                    {
                        DisposeSound(instance);
                        continue;
                    }
                    // A refused play keeps the sound in the loading list, since only sounds in
                    // that list have their plays retried. With three plays, one stopped, one
                    // started and one refused, one is left and the next Update tries it again.
                    if (!instance->m_PendingPlays.IsEmpty())
                        continue;
                }
                m_Loaded.PushBack(instance->m_ListNode);
            }
            else if (instance->m_LoadState == kSoundFailed)
                DisposeSound(instance);
        }
    }
    UpdateDisposal(statistics);
    // Counted after the disposal pass and published in one assignment, so GetStatistics shows the
    // figures of the last finished update.
    statistics.loaded = Count(m_Loaded);
    m_Statistics = statistics;
}

void SoundManager::UpdateDisposal(Statistics& statistics)
{
    const SoundLoopGuard guard(kSoundManagerSource, __LINE__);
    for (IntrusiveListNode<SoundHandle::Instance>* node = m_Disposal.Begin(); node != m_Disposal.End();)
    {
        guard.Check();
        SoundHandle::Instance* instance = node->GetOwner();
        // Read first because the instance, and the node inside it, may be deleted below.
        node = node->GetNext();
        ++statistics.disposalVisited;
        // A sound disposed while it loads stays queued and is polled until its load ends.
        if (instance->m_LoadState != kSoundLoaded && instance->m_LoadState != kSoundFailed)
            instance->UpdateLoadState();
        if (instance->m_LoadState == kSoundLoaded || instance->m_LoadState == kSoundFailed)
            OXLEN_DELETE(instance, kMemAudio);
        else
            ++statistics.disposalStillLoading;
    }
}

void SoundManager::FlushDisposedSounds()
{
    CheckSoundMainThread("void SoundManager::FlushDisposedSounds()");
    const SoundLoopGuard guard(kSoundManagerSource, __LINE__);
    while (!m_Disposal.IsEmpty())
    {
        guard.Check();
        // Update also runs the channels and the loading sounds, so a flush can start waiting plays
        // and queue further sounds, which it then waits for too.
        Update();
        m_System.update();
        // Sleeps only while something is still loading; a queue emptied in the first round costs
        // no wait.
        if (!m_Disposal.IsEmpty())
            Thread::Sleep(kFlushSleepSeconds);
    }
}

void SoundManager::DisposeSound(SoundHandle::Instance* instance)
{
    CheckSoundMainThread("void SoundManager::DisposeSound(SoundHandle::Instance *)");
    // The flag makes a second disposal harmless: the instance is queued once and deleted once.
    if (instance == nullptr || instance->m_Disposed)
        return;
    // Takes the sound out of the loading or loaded list at once, so GetHandle can no longer share
    // it; the deletion itself waits for UpdateDisposal.
    m_Disposal.PushBack(instance->m_ListNode);
    instance->m_Disposed = true;
}

void SoundManager::DynamicUnload(SoundHandle::Instance* instance)
{
    CheckSoundMainThread("void SoundManager::DynamicUnload(SoundHandle::Instance *)");
    if (instance == nullptr)
        return;
    // Each sibling leaves the ring when it is disposed, so the ring is walked by taking the next one first.
    const SoundLoopGuard guard(kSoundManagerSource, __LINE__);
    // An instance that is its own next sibling is alone in the ring. In a ring of A, B and C, a
    // call with A disposes of B, then C, and A last.
    while (instance->GetNextSibling() != instance)
    {
        guard.Check();
        instance->GetNextSibling()->Dispose();
    }
    instance->Dispose();
}

void SoundManager::UnloadDynamicClip(SampleClip& clip)
{
    CheckSoundMainThread("void SoundManager::UnloadDynamicClip(SampleClip *)");
    if (SoundHandle::Instance* instance = clip.GetSoundHandle().GetInstance())
        DynamicUnload(instance);
    // Unlinked even when the clip has no sound, so the end of play does not handle the clip again.
    clip.m_ModifiedClipsNode.Unlink();
}

void SoundManager::RegisterModifiedClip(SampleClip& clip)
{
    CheckSoundMainThread("void SoundManager::RegisterModifiedClip(SampleClip *)");
    // A clip changed several times is listed once and keeps its first place.
    if (!clip.m_ModifiedClipsNode.IsLinked())
        m_ModifiedClips.PushBack(clip.m_ModifiedClipsNode);
}

bool SoundManager::IsModified(const SampleClip& clip) const
{
    return clip.m_ModifiedClipsNode.IsLinked();
}

void SoundManager::OnExitPlayMode()
{
    CheckSoundMainThread("void SoundManager::OnExitPlayMode()");
    const SoundLoopGuard guard(kSoundManagerSource, __LINE__);
    while (!m_ModifiedClips.IsEmpty())
    {
        guard.Check();
        SampleClip* clip = m_ModifiedClips.Front().GetOwner();
        // Unlinked before the clip is handled, so each pass shortens the list whatever the reload
        // or unload does.
        m_ModifiedClips.Front().Unlink();
        auto* audioClip = DynamicCast<AudioClip>(clip);
        // Only an audio clip that is loaded on demand and not preloaded is simply unloaded. Any
        // other clip is read from disk again, or just leaves the list when there is no persistent
        // manager.
        if (audioClip == nullptr || audioClip->GetPreloadAudioData() || !audioClip->IsLoadedOnDemand())
        {
            if (PersistentManager* persistent = GetPersistentManager())
                persistent->ReloadFromDisk(*clip);
        }
        else
            audioClip->UnloadAudioData();
    }
}

void SoundManager::OnExitPlayModeStatic()
{
    // The callback can arrive while no sound manager exists, and then does nothing.
    if (SoundManager* manager = GetSoundManager())
        manager->OnExitPlayMode();
}

// Walks the whole list, so the cost grows with the number of sounds; Update pays it for the loaded
// list on each call.
int32_t SoundManager::Count(IntrusiveList<SoundHandle::Instance>& list)
{
    int32_t count = 0;
    for (IntrusiveListNode<SoundHandle::Instance>* node = list.Begin(); node != list.End();
         node = node->GetNext())
        ++count;
    return count;
}

SoundManager* GetSoundManager()
{
    AudioManager* audio = GetAudioManagerPtr();
    return audio != nullptr ? audio->GetSoundManager() : nullptr;
}
