#pragma once
// A sound of the kit: a sample (decoded at open into floats), a compressed sample (kept encoded; each
// reader decodes its own copy), a stream (decoded from its file while it is read), an open-user sound fed by
// its PCM callbacks, or a built-clip container whose entries are its sub-sounds. The system makes sounds
// (System::createSound) and releases those left at its close.
#include "Platform/FMOD/ByteSource.h"
#include "Platform/FMOD/CreateSoundInfo.h"
#include "Platform/FMOD/Decoder.h"
#include "Platform/FMOD/FileSource.h"
#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/PcmDecoder.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace FMOD
{
class System;
class SoundReader;

// What createSound hands to the opening: the caller's values, with the system's settings of the moment.
struct SoundRequest
{
    // The name as given (a non-blocking open reads it from nameCopy instead).
    const char* name = nullptr;
    FMOD_MODE mode = 0;
    bool hasInfo = false;
    FMOD_CREATESOUNDEXINFO info{};
    FileHooks systemHooks;
    size_t streamBufferBytes = 0;
};

class Sound : public FMOD_SOUND, public KitObject
{
public:
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Any pointer may be null. A non-blocking sound is loading until its loader has opened it; percent
    // buffered is 100 once ready; starving is set while a play of it found its ring empty at its last block.
    FMOD_RESULT getOpenState(FMOD_OPENSTATE* state, unsigned int* percentBuffered, bool* starving);
    // Entries of a container; 0 for any other sound.
    FMOD_RESULT getNumSubSounds(int* count);
    FMOD_RESULT getSubSound(int index, Sound** subSound);
    FMOD_RESULT setUserData(void* userData);
    FMOD_RESULT getUserData(void** userData);
    FMOD_RESULT getMode(FMOD_MODE* mode);
    // Takes the loop bits (FMOD_LOOP_OFF, FMOD_LOOP_NORMAL) of mode; the others stay as created.
    FMOD_RESULT setMode(FMOD_MODE mode);
    // The loop runs from start to end, both included, in PCM frames or milliseconds.
    FMOD_RESULT setLoopPoints(unsigned int start, FMOD_TIMEUNIT startUnit, unsigned int end,
                              FMOD_TIMEUNIT endUnit);
    // Frees the sound and its sub-sounds; a sub-sound is released with its container
    // (FMOD_ERR_INVALID_PARAMETER).
    FMOD_RESULT release();

    // The kit's side.
    int Channels() const { return m_Channels; }
    int Rate() const { return m_Rate; }
    // Frames, or kEndlessFrames.
    uint64_t Length() const { return m_Length; }
    uint64_t LoopStart() const { return m_LoopStart; }
    uint64_t LoopEnd() const { return m_LoopEnd; }
    bool IsReady() const { return m_OpenState.load(std::memory_order_acquire) == FMOD_OPENSTATE_READY; }
    // The frames of a sample (interleaved): 16-bit PCM stays 16-bit, everything else is decoded to floats.
    // Null for every other sound, and for the form a sample is not kept in.
    const float* DecodedFrames() const
    {
        return m_Data == DataKind::Samples && !m_Pcm16 ? m_Samples.Data() : nullptr;
    }
    const int16_t* Pcm16Frames() const
    {
        return m_Data == DataKind::Samples && m_Pcm16 ? m_Samples16.Data() : nullptr;
    }
    // The open's result: FMOD_ERR_NOT_READY while loading.
    FMOD_RESULT OpenResult() const { return ReadyResult(); }
    // Set by the mixer as a play of the sound takes from its ring.
    void SetStarving(bool starving) { m_Starving.store(starving, std::memory_order_relaxed); }

private:
    friend class System;
    friend class SoundReader;
    friend class SoundLoader;

    enum class DataKind
    {
        None,
        Container,
        Samples,
        Encoded,
        Stream,
        User,
    };
    enum class Codec
    {
        Pcm,
        Ogg,
        Mpeg,
        Tracker,
    };

    Sound(System& system, Sound* parent, FMOD_MODE mode);
    ~Sound();

    // Opens what the request names (SoundOpening.cpp); the sound is loading until then.
    FMOD_RESULT Open(const SoundRequest& request);
    FMOD_RESULT OpenUser(const SoundRequest& request);
    FMOD_RESULT OpenRaw(ByteSource& source, const SoundRequest& request);
    FMOD_RESULT OpenContainer(ByteSource& source, const SoundRequest& request);
    // Opens a sound of a file type told by its bytes (no container): FMOD_ERR_UNSUPPORTED_FORMAT for others.
    FMOD_RESULT OpenOfType(ByteSource& source, FMOD_SOUND_TYPE type, size_t streamBufferBytes);
    FMOD_RESULT OpenLeaf(ByteSource& source, Codec codec, const PcmLayout& layout, size_t streamBufferBytes);
    // Decodes the whole sound into its samples, reserving at first at most reserveLimit frames.
    FMOD_RESULT DecodeAll(Decoder& decoder, uint64_t reserveLimit);
    // Keeps 16-bit PCM data of a source as it is.
    FMOD_RESULT KeepPcm16(ByteSource& source, const PcmLayout& layout);
    // A decoder over source for the codec; scratch bytes in memory of the type.
    static FMOD_RESULT MakeDecoder(ByteSource& source, Codec codec, const PcmLayout& layout,
                                   FMOD_MEMORY_TYPE scratchType, Decoder*& decoder);
    void Publish(FMOD_RESULT result);
    FMOD_RESULT ReadyResult() const;

    System& m_System;
    Sound* m_Parent;
    FMOD_MODE m_Mode;
    void* m_UserData = nullptr;
    std::atomic<int> m_OpenState{FMOD_OPENSTATE_LOADING};
    std::atomic<bool> m_Starving{false};
    FMOD_RESULT m_OpenResult = FMOD_OK;

    DataKind m_Data = DataKind::None;
    int m_Channels = 0;
    int m_Rate = 0;
    uint64_t m_Length = 0;
    uint64_t m_LoopStart = 0;
    uint64_t m_LoopEnd = 0;

    // The file, the window of it a container's sub-sound reads, and a stream's read-ahead over either.
    FileSource* m_File = nullptr;
    ByteSource* m_Window = nullptr;
    ReadAheadSource* m_ReadAhead = nullptr;
    // A stream's or an open-user sound's one decoder; a reader takes it over. Its lock keeps one reader at a
    // time in it (the streaming thread's and any other thread's).
    Decoder* m_Decoder = nullptr;
    std::atomic<uint32_t> m_DecoderTurn{0};
    std::mutex m_DecoderLock;

    KitBuffer<float> m_Samples{FMOD_MEMORY_SAMPLE_DATA};
    KitBuffer<int16_t> m_Samples16{FMOD_MEMORY_SAMPLE_DATA};
    bool m_Pcm16 = false;
    KitBuffer<uint8_t> m_Encoded{FMOD_MEMORY_SAMPLE_DATA};
    Codec m_Codec = Codec::Pcm;
    PcmLayout m_Layout;

    KitBuffer<Sound*> m_SubSounds{FMOD_MEMORY_OTHER};
};
} // namespace FMOD
