#pragma once
// Ogg Vorbis through libvorbisfile, its reads going to a source. Streams of 1 to 8 channels; a chained
// stream whose channels or rate change, a damaged page or a failed check answers FMOD_ERR_UNSUPPORTED_FORMAT.
#include "Platform/FMOD/ByteSource.h"
#include "Platform/FMOD/Decoder.h"

#include <vorbis/vorbisfile.h>

namespace FMOD
{
// True when the bytes start with an Ogg page.
bool LooksLikeOgg(const uint8_t* head, size_t size);

class OggDecoder final : public Decoder
{
public:
    // Opens the stream in a source that outlives the decoder.
    static FMOD_RESULT Open(ByteSource& source, OggDecoder*& decoder);
    ~OggDecoder() override;
    FMOD_RESULT Read(float* out, size_t frames, size_t& delivered) override;
    FMOD_RESULT Seek(uint64_t frame) override;

private:
    explicit OggDecoder(ByteSource& source) : m_Cursor(source) {}
    static size_t ReadCallback(void* buffer, size_t size, size_t count, void* self);
    static int SeekCallback(void* self, ogg_int64_t offset, int whence);
    static long TellCallback(void* self);
    FMOD_RESULT Failure() const { return m_Cursor.Failure(); }

    SourceCursor m_Cursor;
    bool m_Opened = false;
    OggVorbis_File m_File{};
};
} // namespace FMOD
