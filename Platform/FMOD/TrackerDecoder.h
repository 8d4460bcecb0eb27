#pragma once
// Tracker modules (Impulse Tracker, FastTracker 2, Scream Tracker 3, ProTracker and its kin) through libxmp,
// its reads going to a source: the module is rendered as 16-bit stereo at kTrackerRate and handed on as
// floats (s ÷ 32768). The length is libxmp's time of the module's first sequence (30 minutes at most); a seek
// starts the player at the module's row of that time (as near as libxmp seeks). A module libxmp cannot load
// answers FMOD_ERR_UNSUPPORTED_FORMAT.
#include "Platform/FMOD/ByteSource.h"
#include "Platform/FMOD/Decoder.h"

#include <xmp.h>

namespace FMOD
{
inline constexpr int kTrackerRate = 48000;

// The tracker type of a module's first bytes (IT, XM, S3M or MOD; at least 1084 of them to tell a MOD), or
// FMOD_SOUND_TYPE_UNKNOWN.
FMOD_SOUND_TYPE TrackerType(const uint8_t* head, size_t size);

class TrackerDecoder final : public Decoder
{
public:
    // Loads the module of a source that outlives the decoder.
    static FMOD_RESULT Open(ByteSource& source, TrackerDecoder*& decoder);
    ~TrackerDecoder() override;
    FMOD_RESULT Read(float* out, size_t frames, size_t& delivered) override;
    FMOD_RESULT Seek(uint64_t frame) override;

private:
    explicit TrackerDecoder(ByteSource& source) : m_Cursor(source) {}
    FMOD_RESULT Load();
    static unsigned long ReadCallback(void* buffer, unsigned long size, unsigned long count, void* self);
    static int SeekCallback(void* self, long offset, int whence);
    static long TellCallback(void* self);

    SourceCursor m_Cursor;
    xmp_context m_Context = nullptr;
    bool m_Loaded = false;
    bool m_Playing = false;
    // The next frame Read delivers.
    uint64_t m_Next = 0;
    KitBuffer<int16_t> m_Rendered{FMOD_MEMORY_STREAM_DECODE};
};
} // namespace FMOD
