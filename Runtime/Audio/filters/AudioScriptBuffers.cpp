/*
 * Owns the two managed float arrays and the strong handles that hold them. Allocate sizes them
 * from the kit, Free drops them, and Reallocate does both in turn. The getters lend the kept array
 * when the length fits and otherwise make a new one, which the caller must keep reachable itself.
 */
#include "Runtime/Audio/filters/AudioScriptBuffers.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/foundation/threads/Thread.h"

#include <algorithm>
#include <cstring>

namespace
{
bool AudioEnabled()
{
    const AudioManager* audio = GetAudioManagerPtr();
    return audio != nullptr && !audio->IsAudioDisabled();
}

ScriptingArray* NewFloatArray(uint32_t length)
{
    ScriptingClass* single = script_runtime::ClassOf<float>();
    return single != nullptr ? ScriptingArrayNew(single, sizeof(float), length) : nullptr;
}
} // namespace

AudioScriptBuffers::~AudioScriptBuffers()
{
    Free();
}

void AudioScriptBuffers::Allocate()
{
    if (!AudioEnabled())
        return;
    // Filter lock first, then PCM lock; taking them in the opposite order elsewhere could
    // deadlock.
    ScopedMutexLock filterLock(m_FilterLock);
    ScopedMutexLock pcmLock(m_PCMLock);
    unsigned int blockLength = 0;
    int outputChannels = 0;
    int maxInputChannels = 0;
    if (FMOD::System* system = GetAudioManager().GetFMODSystem())
    {
        int blockCount = 0;
        system->getDSPBufferSize(&blockLength, &blockCount);
        system->getSoftwareFormat(nullptr, nullptr, &outputChannels, &maxInputChannels, nullptr, nullptr);
    }
    m_Domain = ScriptingGetDomain();
    if (m_Domain == nullptr)
        return;
    m_PCMArrayLength = kPCMArrayLength;
    m_PCMArray = NewFloatArray(static_cast<uint32_t>(m_PCMArrayLength));
    m_PCMHandle = m_PCMArray != nullptr ? ScriptingGCHandleNew(m_PCMArray) : 0;
    // The larger channel count is used, so a block fits on either side: 1024 frames with 2 outputs
    // and 8 inputs give 8192 floats.
    m_FilterArrayLength = static_cast<int32_t>(blockLength) * std::max(outputChannels, maxInputChannels);
    m_FilterArray = NewFloatArray(static_cast<uint32_t>(m_FilterArrayLength));
    m_FilterHandle = m_FilterArray != nullptr ? ScriptingGCHandleNew(m_FilterArray) : 0;
}

void AudioScriptBuffers::Free()
{
    if (m_PCMHandle != 0)
        ScriptingGCHandleFree(m_PCMHandle);
    if (m_FilterHandle != 0)
        ScriptingGCHandleFree(m_FilterHandle);
    // Zeroed handles make a second Free, such as the destructor's after an explicit one, do
    // nothing.
    m_PCMHandle = 0;
    m_FilterHandle = 0;
    m_PCMArray = nullptr;
    m_FilterArray = nullptr;
    m_FilterArrayLength = 0;
    m_Domain = nullptr;
}

void AudioScriptBuffers::Reallocate()
{
    Free();
    Allocate();
}

ScriptingArray* AudioScriptBuffers::GetPCMArray(uint32_t n)
{
    // After Free the length still reads 4096, so the null test is what rejects the missing array.
    if (m_PCMArray != nullptr && static_cast<uint32_t>(m_PCMArrayLength) == n)
        return m_PCMArray;
    return NewFloatArray(n);
}

ScriptingArray* AudioScriptBuffers::GetFilterArray(uint32_t n)
{
    if (m_FilterArray != nullptr && static_cast<uint32_t>(m_FilterArrayLength) == n)
        return m_FilterArray;
    ScriptingArray* made = NewFloatArray(n);
    if (made == nullptr || m_FilterArray == nullptr)
        return made;
    // With 2048 floats kept and 1024 asked for, 1024 are copied; with 4096 asked for, 2048 are.
    const uint32_t kept = std::min(n, static_cast<uint32_t>(m_FilterArrayLength));
    if (kept > 0)
        std::memcpy(ScriptingArrayElementAddress(made, 0, sizeof(float)),
                    ScriptingArrayElementAddress(m_FilterArray, 0, sizeof(float)), kept * sizeof(float));
    return made;
}

void AudioScriptBuffers::AttachCurrentThread()
{
    // A thread the script runtime already knows is left as it is, so repeated calls attach once.
    if (Thread::CurrentThreadIsMainThread() || ScriptingThreadCurrent() != nullptr)
        return;
    ScriptingDomain* domain = m_Domain != nullptr ? m_Domain : ScriptingGetDomain();
    if (domain != nullptr)
        m_AttachedThread = AttachCurrentThreadCounted(domain);
}
