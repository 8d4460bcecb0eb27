/*
 * Feeds audio passing through a kit DSP to a script behaviour's filter method. Each filter joins a
 * global doubly linked list when constructed and tries to create its DSP, with itself as the user
 * data; the read callback uses that pointer to find the behaviour, copies the samples into a
 * script array, invokes the method and copies the result back. The lookups by DSP and by behaviour
 * walk the same list. Since the DSP points at the filter, it has to be released before the
 * filter's memory goes.
 */
#include "Runtime/Audio/filters/AudioCustomFilter.h"
#include "Runtime/Audio/filters/AudioScriptBuffers.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sound/SoundLayerChecks.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kCustomFilterSource = "Runtime/Audio/filters/AudioCustomFilter.cpp";
} // namespace

AudioCustomFilter* AudioCustomFilter::s_First = nullptr;

// New filters go to the front of the list. Construction succeeds even when no DSP can be made yet;
// GetOrCreateDSP tries again later.
AudioCustomFilter::AudioCustomFilter(MonoBehaviour& behaviour) : m_Behaviour(&behaviour)
{
    m_Next = s_First;
    if (s_First != nullptr)
        s_First->m_Previous = this;
    s_First = this;
    CreateDSP();
}

AudioCustomFilter::~AudioCustomFilter()
{
    // Must come first: the kit can call back into this object until the DSP is released.
    Release();
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        s_First = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
}

// Does nothing when a DSP already exists, so it can be called repeatedly. On failure the field
// stays null.
void AudioCustomFilter::CreateDSP()
{
    AudioManager* audio = GetAudioManagerPtr();
    if (audio == nullptr || audio->IsAudioDisabled() || m_DSP != nullptr)
        return;
    FMOD::System* system = audio->GetFMODSystem();
    if (system == nullptr)
        return;
    FMOD_DSP_DESCRIPTION description{};
    description.read = &AudioCustomFilter::ReadCallback;
    description.userdata = this;
    FMOD::DSP* made = nullptr;
    if (ReportKitCall(system->createDSP(&description, &made), kCustomFilterSource, __LINE__,
                      "GetAudioManager().GetFMODSystem()->createDSP(&dspdesc, &m_DSP)") != FMOD_OK)
        return;
    m_DSP = made;
    // Starts bypassed, so the script is not called until the bypass is lifted elsewhere.
    m_DSP->setBypass(true);
}

FMOD::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP == nullptr)
        CreateDSP();
    return m_DSP;
}

void AudioCustomFilter::Release()
{
    if (m_DSP == nullptr)
        return;
    if (m_PlayingSource != nullptr)
    {
        AudioSource* source = m_PlayingSource;
        // Cleared before the stop, so that anything reached from it no longer finds this filter
        // tied to the source. The source is stopped while the DSP still exists.
        m_PlayingSource = nullptr;
        source->Stop(true);
    }
    ReportKitCall(m_DSP->release(), kCustomFilterSource, __LINE__, "m_DSP->release()");
    m_DSP = nullptr;
}

void AudioCustomFilter::DestroyAll()
{
    // The destructor moves the head on to the next filter, which is what ends the loop.
    while (s_First != nullptr)
    {
        AudioCustomFilter* filter = s_First;
        OXLEN_DELETE(filter, kMemAudio);
    }
}

AudioCustomFilter* AudioCustomFilter::FromDSP(FMOD::DSP* dsp)
{
    // Filters without a DSP hold null, so a null argument would otherwise match one of them.
    if (dsp == nullptr)
        return nullptr;
    for (AudioCustomFilter* filter = s_First; filter != nullptr; filter = filter->m_Next)
        if (filter->m_DSP == dsp)
            return filter;
    return nullptr;
}

AudioCustomFilter* AudioCustomFilter::FindFor(const MonoBehaviour& behaviour)
{
    for (AudioCustomFilter* filter = s_First; filter != nullptr; filter = filter->m_Next)
        if (filter->m_Behaviour == &behaviour)
            return filter;
    return nullptr;
}

FMOD_RESULT AudioCustomFilter::ReadCallback(FMOD_DSP_STATE* state, float* in, float* out, unsigned int length,
                                            int inChannels, int outChannels)
{
    void* userData = nullptr;
    static_cast<FMOD::DSP*>(state->instance)->getUserData(&userData);
    auto* filter = static_cast<AudioCustomFilter*>(userData);
    if (filter == nullptr || !filter->m_Behaviour->GetEnabled())
        return FMOD_OK;
    filter->m_InCallback = true;
    AudioScriptBuffers& buffers = GetAudioManager().GetScriptBuffers();
    // Attached before any script object is touched, because the kit may call from a thread the
    // script runtime does not know.
    buffers.AttachCurrentThread();
    {
        // Held from fetching the shared array until the result is copied out, so one filter's
        // samples cannot be overwritten by another's.
        ScopedMutexLock lock(buffers.GetFilterLock());
        // Counts floats, not bytes: 1024 samples in 2 channels give 2048. With a single out
        // channel, only 1024 of them are copied back.
        const uint32_t n = length * static_cast<uint32_t>(std::max(inChannels, 0));
        // The output holds length × out channels floats: never more is written to it.
        const uint32_t written = std::min(n, length * static_cast<uint32_t>(std::max(outChannels, 0)));
        ScriptingArray* samples = buffers.GetFilterArray(n);
        MonoBehaviour* behaviour = filter->m_Behaviour;
        ScriptingObject* instance = behaviour->GetInstance();
        if (samples != nullptr && instance != nullptr)
        {
            auto* elements = static_cast<float*>(ScriptingArrayElementAddress(samples, 0, sizeof(float)));
            std::memcpy(elements, in, n * sizeof(float));
            ScriptingInvocation invocation(behaviour->GetMethod(kSlotOnAudioFilterRead));
            invocation.target = instance;
            invocation.logObjectID = behaviour->GetInstanceID();
            invocation.Arguments().AddArray(samples);
            invocation.Arguments().AddInt(inChannels);
            ScriptingObject* exception = nullptr;
            if (invocation.method != nullptr)
            {
                invocation.Invoke(&exception);
                // After an exception the script's half-finished samples are dropped and the output
                // is left as it was.
                if (exception == nullptr)
                    std::memcpy(out, elements, written * sizeof(float));
            }
        }
    }
    filter->m_InCallback = false;
    return FMOD_OK;
}
