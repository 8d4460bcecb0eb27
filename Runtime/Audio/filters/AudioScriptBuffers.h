#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <cstdint>

// The script float arrays the mixing thread fills for script code: one of 4096 floats for the sample reads
// of script-fed clips, one of a block's floats for the custom filters, each kept alive by a strong handle.
// The filter lock is held by a filter's read callback and by allocation, the PCM lock by the clip callbacks
// and by allocation (after the filter lock), so no array is replaced while a callback uses it.
class AudioScriptBuffers
{
public:
    static constexpr int32_t kPCMArrayLength = 4096;

    AudioScriptBuffers() = default;
    ~AudioScriptBuffers();
    AudioScriptBuffers(const AudioScriptBuffers&) = delete;
    AudioScriptBuffers& operator=(const AudioScriptBuffers&) = delete;

    // Makes both arrays from the kit's block length and channel counts in the current script domain (none
    // without a domain); nothing with audio disabled.
    void Allocate();
    void Free();
    void Reallocate();

    // The PCM array when it holds n floats, else a new array of n floats.
    ScriptingArray* GetPCMArray(uint32_t n);
    // The filter array when it holds n floats, else a new array of n floats beginning with as many of the
    // filter array's floats as both hold.
    ScriptingArray* GetFilterArray(uint32_t n);
    // Attaches a thread other than the main one to the script domain once and keeps the attachment.
    void AttachCurrentThread();

    ScriptingArray* GetPCMArrayObject() const { return m_PCMArray; }
    ScriptingArray* GetFilterArrayObject() const { return m_FilterArray; }
    int32_t GetFilterArrayLength() const { return m_FilterArrayLength; }
    Mutex& GetFilterLock() { return m_FilterLock; }
    Mutex& GetPCMLock() { return m_PCMLock; }

private:
    ScriptingArray* m_PCMArray = nullptr;
    ScriptingGCHandle m_PCMHandle = 0;
    int32_t m_PCMArrayLength = kPCMArrayLength;
    ScriptingArray* m_FilterArray = nullptr;
    ScriptingGCHandle m_FilterHandle = 0;
    int32_t m_FilterArrayLength = 0;
    ScriptingDomain* m_Domain = nullptr;
    ScriptingThread* m_AttachedThread = nullptr;
    Mutex m_FilterLock;
    Mutex m_PCMLock;
};
