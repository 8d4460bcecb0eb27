/*
 * Runs the per-frame and fixed-step passes of the audio system over intrusive lists of mixers,
 * listeners, sources and scheduled sources. Update takes mixers first, then starts scheduled
 * sources, then updates listeners and sources, and calls the FMOD system's own update after all of
 * them. Pauses are measured in DSP clocks, and the scheduling code adds that total to absolute
 * start times. The device callback only leaves flags behind; the end of Update acts on them by
 * reloading sounds and calling into script.
 */
#include "Platform/FMOD/ErrorText.h"
#include "Runtime/Audio/listener/AudioListener.h"
#include "Runtime/Audio/manager/AudioClock.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/mixer/AudioMixer.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/threads/ThreadOwnerCheck.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/loop/PauseAndFocus.h"
#include "Runtime/player/time/TimeManager.h"

namespace
{
constexpr const char* kRuntimeSource = "Runtime/Audio/manager/AudioManagerRuntime.cpp";
// Nested configuration-changed calls beyond this depth are refused.
constexpr int32_t kConfigurationCallbackDepthLimit = 2;
// Bits of the shared clock's flags field: Update sets the first on each full pass and rewrites the
// second from the player's pause state.
constexpr uint32_t kClockUpdatedFlag = 1u << 0;
constexpr uint32_t kClockPlayerPausedFlag = 1u << 1;
constexpr int32_t kVelocityUpdateFixedStep = 1;
constexpr int32_t kVelocityUpdatePerFrame = 2;

FMOD_VECTOR KitVector(const Vector3f& vector)
{
    return FMOD_VECTOR{vector.x, vector.y, vector.z};
}

// Logs a failure with the caller's line and answers whether the call succeeded. The callers here
// ignore the answer, so a failed kit call does not stop the frame.
bool CheckRuntimeCall(FMOD_RESULT result, int line, const char* call)
{
    if (result == FMOD_OK)
        return true;
    ErrorString(
        Format("%s(%d) : Error executing %s (%s)", kRuntimeSource, line, call, FMOD_ErrorString(result))
            .c_str());
    return false;
}
} // namespace

// Without an FMOD system this returns at once, and a pending reset or configuration change waits
// for a later call that has one.
void AudioManager::Update()
{
    if (m_FMODSystem == nullptr)
        return;
    const auto* time = static_cast<const TimeManager*>(FindManagerInTable(kTimeManagerSlot));
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (IntrusiveListNode<AudioMixer>* node = m_Mixers.Begin(); node != m_Mixers.End();)
    {
        AudioMixer* mixer = node->GetOwner();
        // The next node is fetched before the call, so a mixer may unlink itself during its update
        // without ending the walk.
        node = node->GetNext();
        mixer->Update(delta);
    }
    AudioClock& clock = GetAudioClock();
    int sampleRate = 0;
    m_FMODSystem->getSoftwareFormat(&sampleRate, nullptr, nullptr, nullptr, nullptr, nullptr);
    WriteClockField(clock.sampleRate, static_cast<uint32_t>(sampleRate));
    // Comes before the source walk because it links the started sources into m_Sources, so they
    // are updated in this same frame.
    ProcessScheduledSources();
    for (IntrusiveListNode<AudioListener>* node = m_Listeners.Begin(); node != m_Listeners.End();)
    {
        AudioListener* listener = node->GetOwner();
        node = node->GetNext();
        listener->Update();
    }
    // Refreshed between the two walks, so anything reading the position during the source pass
    // gets the one the listeners have just settled.
    KeepActiveListenerPosition();
    for (IntrusiveListNode<AudioSource>* node = m_Sources.Begin(); node != m_Sources.End();)
    {
        AudioSource* source = node->GetOwner();
        node = node->GetNext();
        source->Update();
    }
    const bool playerPaused = GetPlayerPauseState() != 0;
    // Other bits are kept while the paused bit is cleared and decided anew: flags 2 with the
    // player running become 1, and flags 1 with it paused become 3.
    WriteClockField(clock.flags, (ReadClockField(clock.flags) & ~kClockPlayerPausedFlag) | kClockUpdatedFlag |
                                     (playerPaused ? kClockPlayerPausedFlag : 0u));
    CheckRuntimeCall(m_FMODSystem->update(), __LINE__, "m_FMODSystem->update()");
    if (m_ResetRequested)
    {
        // Cleared before the reload, so a reset requested while reloading is kept for the next
        // frame.
        m_ResetRequested = false;
        ReloadFMODSounds();
    }
    // Last in the frame, so script hears of the change after any requested reload has finished.
    InvokeOnAudioConfigurationChanged();
}

// Follows the order of Update for listeners, the position copy and sources, but leaves mixers,
// scheduled starts and the kit's update to the frame.
void AudioManager::FixedUpdate()
{
    if (m_FMODSystem == nullptr)
        return;
    for (IntrusiveListNode<AudioListener>* node = m_Listeners.Begin(); node != m_Listeners.End();)
    {
        AudioListener* listener = node->GetOwner();
        node = node->GetNext();
        listener->FixedUpdate();
    }
    KeepActiveListenerPosition();
    for (IntrusiveListNode<AudioSource>* node = m_Sources.Begin(); node != m_Sources.End();)
    {
        AudioSource* source = node->GetOwner();
        node = node->GetNext();
        source->FixedUpdate();
    }
}

// The next node is read after each call, so the calls must not unlink their own node. RouteOutput
// can create a mixer's runtime, which leads through ApplyMuteSolo back into this function; the
// nested walk finds that runtime already made, so the recursion ends.
void AudioManager::UpdateAllOutputRouting()
{
    for (IntrusiveListNode<AudioSource>* node = m_Sources.Begin(); node != m_Sources.End();
         node = node->GetNext())
        node->GetOwner()->AssignOutputGroups();
    for (IntrusiveListNode<AudioMixer>* node = m_Mixers.Begin(); node != m_Mixers.End();
         node = node->GetNext())
        node->GetOwner()->RouteOutput();
}

// Unlinking first means that adding a mixer twice moves it to the end instead of linking it twice.
void AudioManager::AddMixer(AudioMixer& mixer)
{
    mixer.m_MixerNode.Unlink();
    m_Mixers.PushBack(mixer.m_MixerNode);
}

void AudioManager::RemoveMixer(AudioMixer& mixer)
{
    mixer.m_MixerNode.Unlink();
}

// Climbs from the object to the root and stops at the first Rigidbody, so a child without one
// under a parent that has one gets the fixed step. A null object gets the per-frame mode.
int32_t AudioManager::GetAutomaticUpdateMode(GameObject* gameObject)
{
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    for (; transform != nullptr; transform = transform->GetParent())
    {
        const GameObject* owner = transform->GetGameObject();
        for (size_t index = 0; owner != nullptr && index < owner->GetComponentCount(); ++index)
            if (owner->GetComponentClassIDAtIndex(index) == ClassID::Rigidbody)
                return kVelocityUpdateFixedStep;
    }
    return kVelocityUpdatePerFrame;
}

// The last listener in the list is the active one, so a newly added listener takes over, and
// adding one again promotes it.
void AudioManager::AddListener(AudioListener& listener)
{
    listener.m_ListenerNode.Unlink();
    m_Listeners.PushBack(listener.m_ListenerNode);
    KeepActiveListenerPosition();
}

// Removing the active listener hands the role to the one linked before it, or leaves none.
void AudioManager::RemoveListener(AudioListener& listener)
{
    listener.m_ListenerNode.Unlink();
    KeepActiveListenerPosition();
}

// Stores a copy so that the position can be read without touching the listener. It must run after
// any change to the list or to a listener's position.
void AudioManager::KeepActiveListenerPosition()
{
    const AudioListener* listener = GetActiveListener();
    m_ActiveListenerPosition = listener != nullptr ? listener->GetWorldPosition() : Vector3f();
    m_HasActiveListener = listener != nullptr;
}

// The position is written even when the answer is false; it is then a default Vector3f.
bool AudioManager::GetActiveListenerPosition(Vector3f& position) const
{
    CheckNotOnMixingThread("AudioManager::GetActiveListenerPosition");
    position = m_ActiveListenerPosition;
    return m_HasActiveListener;
}

AudioListener* AudioManager::GetActiveListener()
{
    AudioListener* last = nullptr;
    for (IntrusiveListNode<AudioListener>* node = m_Listeners.Begin(); node != m_Listeners.End();
         node = node->GetNext())
        last = node->GetOwner();
    return last;
}

// A source that is already linked keeps its place, which matters because ProcessScheduledSources
// adds sources that may be in the list already.
void AudioManager::AddSource(AudioSource& source)
{
    if (!source.m_SourceNode.IsLinked())
        m_Sources.PushBack(source.m_SourceNode);
}

// Leaves both lists, since a node left in the schedule would still be started by the next
// ProcessScheduledSources.
void AudioManager::RemoveSource(AudioSource& source)
{
    source.m_SourceNode.Unlink();
    source.m_ScheduleNode.Unlink();
}

// Scheduling again moves the source to the back of the queue; its start is worked out when Update
// next drains the list.
void AudioManager::ScheduleSource(AudioSource& source)
{
    source.m_ScheduleNode.Unlink();
    m_ScheduledSources.PushBack(source.m_ScheduleNode);
}

void AudioManager::UnscheduleSource(AudioSource& source)
{
    source.m_ScheduleNode.Unlink();
}

bool AudioManager::IsScheduled(const AudioSource& source) const
{
    return source.m_ScheduleNode.IsLinked();
}

// Each source is unlinked before it is handled, and the loop runs until the list is empty, so one
// scheduled again meanwhile is taken in this same pass.
void AudioManager::ProcessScheduledSources()
{
    const uint64_t now = GetDSPClock();
    int sampleRate = 0;
    if (m_FMODSystem != nullptr)
        m_FMODSystem->getSoftwareFormat(&sampleRate, nullptr, nullptr, nullptr, nullptr, nullptr);
    while (!m_ScheduledSources.IsEmpty())
    {
        AudioSource* source = m_ScheduledSources.Front().GetOwner();
        source->m_ScheduleNode.Unlink();
        const double time = source->GetScheduledTime();
        if (time != 0.0)
        {
            // A positive time is absolute and excludes paused time, so the paused clocks are
            // added; a negative one is a delay from now. At 48000 Hz, 2.0 with 24000 paused clocks
            // gives 120000, and -0.5 at clock 100000 gives 124000. Zero sets no delay.
            const uint64_t start = time > 0.0 ? static_cast<uint64_t>(time * sampleRate) + m_PausedDSPClocks
                                              : static_cast<uint64_t>(-time * sampleRate) + now;
            if (SoundChannelInstance* channel = source->GetMainChannel().Get())
                channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, static_cast<unsigned int>(start >> 32),
                                  static_cast<unsigned int>(start & 0xFFFFFFFFu));
            source->SetHasScheduledStart(true);
        }
        AddSource(*source);
        source->UpdateChannels3D();
        source->UpdatePauseState();
    }
}

// Either pause alone holds the audio paused; an unchanged value returns before the sources are
// walked.
void AudioManager::SetListenerPause(bool pause)
{
    if (m_ListenerPause == pause)
        return;
    m_ListenerPause = pause;
    UpdatePauseState();
}

void AudioManager::SetApplicationPause(bool pause)
{
    if (m_ApplicationPause == pause)
        return;
    m_ApplicationPause = pause;
    UpdatePauseState();
}

// A start clock of 0 means that no pause is being timed. If the listener pauses at clock 1000, the
// application at 1500 and the last of the two resumes at 4000, the overlap counts once and 3000
// clocks are added.
void AudioManager::UpdatePauseState()
{
    const bool paused = m_ListenerPause || m_ApplicationPause;
    if (paused && m_PauseStartClock == 0)
        m_PauseStartClock = GetDSPClock();
    else if (!paused && m_PauseStartClock != 0)
    {
        m_PausedDSPClocks += GetDSPClock() - m_PauseStartClock;
        m_PauseStartClock = 0;
    }
    for (IntrusiveListNode<AudioSource>* node = m_Sources.Begin(); node != m_Sources.End();)
    {
        AudioSource* source = node->GetOwner();
        node = node->GetNext();
        source->UpdatePauseState();
    }
}

// Joins the kit's two 32-bit halves: high 1 and low 5 give 4294967301. Without a system the clock
// reads 0.
uint64_t AudioManager::GetDSPClock() const
{
    if (m_FMODSystem == nullptr)
        return 0;
    unsigned int high = 0;
    unsigned int low = 0;
    m_FMODSystem->getDSPClock(&high, &low);
    return (static_cast<uint64_t>(high) << 32) | low;
}

void AudioManager::SetListenerAttributes(const Vector3f& position, const Vector3f& velocity,
                                         const Vector3f& up, const Vector3f& forward)
{
    if (m_FMODSystem == nullptr)
        return;
    const FMOD_VECTOR kitPosition = KitVector(position);
    const FMOD_VECTOR kitVelocity = KitVector(velocity);
    const FMOD_VECTOR kitForward = KitVector(forward);
    const FMOD_VECTOR kitUp = KitVector(up);
    // The kit takes forward before up, the reverse of this method's parameters, and listener 0 is
    // the one set.
    CheckRuntimeCall(
        m_FMODSystem->set3DListenerAttributes(0, &kitPosition, &kitVelocity, &kitForward, &kitUp), __LINE__,
        "m_FMODSystem->set3DListenerAttributes(0, &pos, &vel, &forward, &up)");
}

FMOD_RESULT AudioManager::DeviceChangeCallback(FMOD_SYSTEM* system, FMOD_SYSTEM_CALLBACKTYPE type, void*,
                                               void*)
{
    if (type != FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED || system == nullptr)
        return FMOD_OK;
    auto* kit = static_cast<FMOD::System*>(system);
    AudioManager* manager = GetAudioManagerPtr();
    int driverCount = 0;
    FMOD_RESULT result = kit->getNumDrivers(&driverCount);
    // With no drivers there is nothing to select, and the successful count still leads to the
    // change being reported.
    if (result == FMOD_OK && driverCount >= 1)
        result = kit->setDriver(0);
    if (result == FMOD_OK)
    {
        if (manager != nullptr)
        {
            // Only recorded here; InvokeOnAudioConfigurationChanged consumes both flags during
            // Update and passes the second to script.
            manager->m_ConfigurationChangePending = true;
            manager->m_DeviceWasChanged = true;
        }
        return result;
    }
    WarningString(
        Format("Default audio device was changed, but the audio system failed to initialize it (%s). "
               "Attempting to reset sound system.",
               FMOD_ErrorString(result))
            .c_str());
    if (manager != nullptr)
        manager->m_ResetRequested = true;
    return result;
}

// The distance argument is ignored, and a null channel or a failed query gives full gain.
float AudioManager::RolloffCallback(FMOD_CHANNEL* channel, float)
{
    // The main thread may be changing or freeing the sources, their transforms and curves meanwhile: the gain
    // the kit channel holds is all this reads.
    ScopedMixingCallback mixing;
    float gain = 1.0f;
    if (channel == nullptr || static_cast<FMOD::Channel*>(channel)->get3DDistanceGain(&gain) != FMOD_OK)
        return 1.0f;
    return gain;
}

void AudioManager::InvokeOnAudioConfigurationChanged()
{
    if (!m_ConfigurationChangePending)
        return;
    // Both flags are cleared before script runs, so a change raised during the callback counts as
    // a new one and is not lost.
    m_ConfigurationChangePending = false;
    const bool deviceWasChanged = m_DeviceWasChanged;
    m_DeviceWasChanged = false;
    // The depth rises even when the call is refused, so the decrement at the end serves both
    // branches. Depths 0 and 1 reach script; a third nested call finds 2 and logs the error.
    if (m_CallbackDepth++ >= kConfigurationCallbackDepthLimit)
        ErrorString(
            "It appears that OnAudioConfigurationChanged is being called recursively and therefore the calls "
            "have been aborted after two recursions. Use the deviceWasChanged argument to only call "
            "AudioSettings.SetConfiguration in response to device changes.");
    else
    {
        ScriptingInvocation invocation("OxlenEngine.dll", "OxlenEngine", "AudioSettings",
                                       "InvokeOnAudioConfigurationChanged");
        invocation.Arguments().AddBoolean(deviceWasChanged);
        ScriptingInvocation::InvokeChecked(invocation);
    }
    --m_CallbackDepth;
}
