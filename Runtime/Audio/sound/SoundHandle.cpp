/*
 * Counted weak handles lead to a loaded sound, and the sound turns play requests into channels. A
 * handle holds a shared record rather than the sound itself, so disposing of the sound empties the
 * handles that remain. UpdateLoadState polls a non-blocking open until the sound is loaded or
 * failed; plays requested before that wait in a pending list. CreateChannel starts a loaded sound
 * at the kit, or moves the caller's handle to a sibling sound when a one-per-play sound is already
 * in use. Dropping the last handle of a loaded or failed sound passes it to the manager for
 * disposal.
 */
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Platform/FMOD/ErrorText.h"
#include "Platform/FMOD/System.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundLayerChecks.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

namespace
{
constexpr const char* kSoundHandleSource = "Runtime/Audio/sound/SoundHandle.cpp";

// The clip a sound was opened for, when it is still alive; nothing is loaded.
SampleClip* LiveClipOf(const SoundHandle::Instance& instance)
{
    // The registry is asked before the ID is dereferenced, which keeps a clip that is gone from
    // being brought back just to answer this question.
    if (instance.m_ClipInstanceID == 0 || !IsInstanceIDRegistered(instance.m_ClipInstanceID))
        return nullptr;
    return DynamicCast<SampleClip>(DereferencePPtr(instance.m_ClipInstanceID));
}

// A channel that waits for its sound: in the sound's pending plays and its channel list.
SoundChannel QueuePendingPlay(SoundHandle::Instance& instance, SoundHandle& handle, bool paused)
{
    SoundChannel channel = SoundChannel::Create(handle, paused);
    instance.m_PendingPlays.PushBack(channel.Get()->m_PendingNode);
    // Listing the waiting channel here lets Dispose and the destructor reach it, and makes a
    // one-per-play sound count as taken before anything is audible.
    instance.m_Channels.PushBack(channel.Get()->m_SoundNode);
    return channel;
}
} // namespace

SoundHandleAPI::LoadState SoundHandleAPI::GetLoadState() const
{
    const SoundHandle::Instance* instance = static_cast<const SoundHandle*>(this)->GetInstance();
    return instance != nullptr ? instance->m_LoadState : kSoundNoInstance;
}

SoundChannel SoundHandleAPI::CreateChannel(bool paused)
{
    // The cast selects the handle's own CreateChannel; without it this method would call itself.
    return static_cast<SoundHandle*>(this)->CreateChannel(paused);
}

SoundHandle::SoundHandle(Instance* instance)
{
    // A disposed sound has a null record, so a handle made from one is simply empty.
    if (instance != nullptr)
        Assign(instance->m_SharedData);
}

SoundHandle::SoundHandle(const SoundHandle& other)
{
    Assign(other.m_Data);
}

SoundHandle::~SoundHandle()
{
    Assign(nullptr);
}

SoundHandle& SoundHandle::operator=(const SoundHandle& other)
{
    if (this != &other)
        Assign(other.m_Data);
    return *this;
}

void SoundHandle::Assign(SharedData* data)
{
    // The new record is retained before the old one is released, so assigning the same record
    // cannot drop its count to zero in between.
    if (data != nullptr)
        data->Retain();
    SharedData* old = m_Data;
    m_Data = data;
    if (old == nullptr)
        return;
    // The target has to be read first, because Release may free the record.
    Instance* oldInstance = old->GetTarget();
    old->Release();
    // With one handle left the count is 2, the sound's own reference included; the release above
    // makes it 1, and this call then queues a loaded sound for disposal. A record whose target was
    // cleared gives null and needs nothing more.
    if (oldInstance != nullptr)
        oldInstance->ReleaseIfNotReferenced();
}

SoundHandleAPI* SoundHandle::operator->()
{
    CheckSoundMainThread("SoundHandleAPI *SoundHandle::operator->()");
    return this;
}

void SoundHandle::Release()
{
    Assign(nullptr);
}

SoundChannel SoundHandle::CreateChannel(bool paused)
{
    CheckSoundMainThread("SoundChannel SoundHandle::CreateChannel(bool)");
    Instance* instance = GetInstance();
    if (instance == nullptr || instance->m_LoadState == kSoundFailed)
        return SoundChannel();
    return instance->CreateChannel(*this, paused);
}

SoundHandle::Instance* SoundHandle::GetInstance() const
{
    return m_Data != nullptr ? m_Data->GetTarget() : nullptr;
}

int32_t SoundHandle::GetReferenceCount() const
{
    return m_Data != nullptr ? m_Data->GetReferenceCount() : 0;
}

SoundHandle::Instance::Instance()
    : m_UserData{SoundInstanceUserDataTag(), this, kSoundInstanceUserDataText},
      m_SharedData(WeakPtr<Instance>::CreateSharedData(this, kMemAudio))
{
}

SoundHandle::Instance::~Instance()
{
    // The handles are emptied first, so that the channels' handles let go of nothing here.
    DropSharedData();
    for (IntrusiveListNode<SoundChannelInstance>* node = m_Channels.Begin(); node != m_Channels.End();)
    {
        SoundChannelInstance* channel = node->GetOwner();
        // The next node is read before Stop, which can end in the channel's destruction and take
        // its node out of the list.
        node = node->GetNext();
        if (!channel->WasStoppedBeforeStart())
            channel->Stop();
        // A bound channel ends through the kit's end callback; one that never started has no kit channel
        // to end it.
        if (channel->GetFMODChannel() == nullptr)
            OXLEN_DELETE(channel, kMemAudio);
    }
    LeaveSiblings();
    // A sub-sound belongs to its container, so releasing the container covers both. m_Sound is
    // released by itself only when no container is held.
    if (m_FSB != nullptr)
        ReportKitCall(m_FSB->release(), kSoundHandleSource, __LINE__, "m_FSB->release()", m_ClipInstanceID);
    else if (m_Sound != nullptr)
        ReportKitCall(m_Sound->release(), kSoundHandleSource, __LINE__, "m_Sound->release()",
                      m_ClipInstanceID);
}

void SoundHandle::Instance::DropSharedData()
{
    if (m_SharedData == nullptr)
        return;
    // Outstanding handles keep the record alive after this, but find a null target in it.
    m_SharedData->ClearTarget();
    m_SharedData->Release();
    m_SharedData = nullptr;
}

// Inserts this sound directly after the other: with a ring of A and B, C joining A gives A, C, B.
// The other's next pointer is overwritten last because the lines before it still need the old
// neighbour.
void SoundHandle::Instance::JoinSiblings(Instance& other)
{
    LeaveSiblings();
    m_NextSibling = other.m_NextSibling;
    m_PreviousSibling = &other;
    other.m_NextSibling->m_PreviousSibling = this;
    other.m_NextSibling = this;
}

void SoundHandle::Instance::LeaveSiblings()
{
    m_PreviousSibling->m_NextSibling = m_NextSibling;
    m_NextSibling->m_PreviousSibling = m_PreviousSibling;
    // Pointing back at itself makes a ring of one, so leaving twice, as Dispose followed by the
    // destructor does, changes nothing.
    m_PreviousSibling = this;
    m_NextSibling = this;
}

SoundChannel SoundHandle::Instance::CreateChannel(SoundHandle& handle, bool paused)
{
    CheckSoundMainThread("SoundChannel SoundHandle::Instance::CreateChannel(SoundHandle &, bool)");
    if (m_LoadState == kSoundFailed)
        return SoundChannel();
    if (m_Disposed)
    {
        ErrorStringObject("Error: Trying to play disposed sound!\n", m_ClipInstanceID);
        return SoundChannel();
    }
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return SoundChannel();

    // The first play finds the channel list empty and uses this sound. A second play while that
    // channel is still listed gets a sound of its own, linked into this one's ring.
    if ((m_Flags & kSoundOnePerPlay) != 0 && !m_Channels.IsEmpty())
    {
        SoundHandle sibling =
            manager->GetHandle(m_Resource, m_SubsoundIndex, m_Mode, m_Flags, LiveClipOf(*this), true);
        Instance* opened = sibling.GetInstance();
        if (opened == nullptr)
            return SoundChannel();
        opened->JoinSiblings(*this);
        if (opened->m_LoadState == kSoundFailed)
        {
            manager->DisposeSound(opened);
            return SoundChannel();
        }
        // The handle has to move before the channel is made, since the channel is created from it
        // and must count on the sound that will really play.
        handle = sibling;
        if (opened->m_LoadState == kSoundLoaded)
            return opened->CreateChannel(handle, paused);
        return QueuePendingPlay(*opened, handle, paused);
    }

    if (m_LoadState != kSoundLoaded)
        return QueuePendingPlay(*this, handle, paused);

    SoundChannel channel = SoundChannel::Create(handle, paused);
    FMOD::Channel* kitChannel = nullptr;
    // The kit channel starts paused whatever the caller asked, so that SetFMODChannel can apply
    // the buffered settings before anything is heard; the wanted pause state is applied last.
    const FMOD_RESULT result = manager->GetSystem().playSound(FMOD_CHANNEL_FREE, m_Sound, true, &kitChannel);
    if (result == FMOD_OK)
    {
        channel.Get()->SetFMODChannel(kitChannel);
        m_Channels.PushBack(channel.Get()->m_SoundNode);
        return channel;
    }
    if (result == FMOD_ERR_NOT_READY)
    {
        WarningStringObject(Format("Streaming system overload -- deferring playback. FMOD Error: %s",
                                   FMOD_ErrorString(result))
                                .c_str(),
                            m_ClipInstanceID);
        // The caller still gets a valid channel, unbound and listed exactly like one that waits
        // for loading.
        m_PendingPlays.PushBack(channel.Get()->m_PendingNode);
        m_Channels.PushBack(channel.Get()->m_SoundNode);
        return channel;
    }
    if (result == FMOD_ERR_OUT_OF_CHANNELS)
        WarningStringObject("Ran out of virtual channels. Sound will not be played.", m_ClipInstanceID);
    else
        ErrorStringObject(
            Format("Sound could not be played. FMOD Error: %s", FMOD_ErrorString(result)).c_str(),
            m_ClipInstanceID);
    // The channel is in no list and has no kit channel whose end callback could destroy it, so it
    // is deleted here.
    OXLEN_DELETE(channel.Get(), kMemAudio);
    return SoundChannel();
}

void SoundHandle::Instance::UpdateLoadState()
{
    CheckSoundMainThread("void SoundHandle::Instance::UpdateLoadState()");
    FMOD_OPENSTATE openState = FMOD_OPENSTATE_LOADING;
    if (m_LoadState == kSoundOpeningResource && m_FSB != nullptr)
    {
        if (m_FSB->getOpenState(&openState, nullptr, nullptr) != FMOD_OK)
            return;
        if (openState == FMOD_OPENSTATE_ERROR)
        {
            m_LoadState = kSoundFailed;
            return;
        }
        if (openState != FMOD_OPENSTATE_READY)
            return;
        ReportKitCall(m_FSB->setUserData(&m_UserData), kSoundHandleSource, __LINE__,
                      "m_FSB->setUserData(&m_UserData)", m_ClipInstanceID);
        int numSubSounds = 0;
        ReportKitCall(m_FSB->getNumSubSounds(&numSubSounds), kSoundHandleSource, __LINE__,
                      "m_FSB->getNumSubSounds(&numSubSounds)", m_ClipInstanceID);
        if (numSubSounds < 1)
        {
            // Without sub-sounds the opened resource is itself the playable sound, and the state
            // goes from 1 straight to 3. Ownership moves to m_Sound, and m_FSB is cleared so that
            // the destructor releases the sound once.
            m_Sound = m_FSB;
            m_FSB = nullptr;
            m_LoadState = kSoundLoaded;
            AudioClip::ApplyLoopPoints(LiveClipOf(*this), m_Sound);
            return;
        }
        FMOD::Sound* subSound = nullptr;
        if (ReportKitCall(m_FSB->getSubSound(m_SubsoundIndex, &subSound), kSoundHandleSource, __LINE__,
                          "m_FSB->getSubSound(m_SubsoundIndex, &m_Sound)", m_ClipInstanceID) != FMOD_OK)
            return;
        m_Sound = subSound;
        // The sub-sound opens on its own schedule, so its state is first polled on a later call.
        m_LoadState = kSoundOpeningSubSound;
        return;
    }
    if (m_LoadState == kSoundOpeningSubSound && m_Sound != nullptr)
    {
        if (m_Sound->getOpenState(&openState, nullptr, nullptr) != FMOD_OK)
            return;
        if (openState == FMOD_OPENSTATE_READY)
        {
            ReportKitCall(m_Sound->setUserData(&m_UserData), kSoundHandleSource, __LINE__,
                          "m_Sound->setUserData(&m_UserData)", m_ClipInstanceID);
            m_LoadState = kSoundLoaded;
            AudioClip::ApplyLoopPoints(LiveClipOf(*this), m_Sound);
        }
        else if (openState == FMOD_OPENSTATE_ERROR)
            m_LoadState = kSoundFailed;
    }
}

void SoundHandle::Instance::Dispose()
{
    CheckSoundMainThread("void SoundHandle::Instance::Dispose()");
    for (IntrusiveListNode<SoundChannelInstance>* node = m_Channels.Begin(); node != m_Channels.End();)
    {
        SoundChannelInstance* channel = node->GetOwner();
        node = node->GetNext();
        channel->Stop();
    }
    // From here on, a handle being released finds no target and cannot queue this sound a second
    // time.
    DropSharedData();
    LeaveSiblings();
    if (SoundManager* manager = GetSoundManager())
        manager->DisposeSound(this);
}

void SoundHandle::Instance::ReleaseIfNotReferenced()
{
    CheckSoundMainThread("void SoundHandle::Instance::ReleaseIfNotReferenced()");
    // A count of 1 is the sound's own reference, so no handle is left. Channels hold handles too,
    // which keeps a sound with a live channel from passing this test.
    if (m_SharedData == nullptr || m_SharedData->GetReferenceCount() != 1)
        return;
    // A sound still opening is left alone even without handles.
    if (m_LoadState != kSoundLoaded && m_LoadState != kSoundFailed)
        return;
    if (SoundManager* manager = GetSoundManager())
        manager->DisposeSound(this);
}
