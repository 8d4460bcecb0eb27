#pragma once
// MPEG audio layers 2 and 3 through libmpg123, its reads going to a source. The whole file is scanned at
// open, so the length is exact (the delay and padding an encoder's Info frame states removed) and seeks land
// on the frame asked for. A file without a decodable frame, one with fewer frames than its Info frame states,
// or one whose format changes answers FMOD_ERR_UNSUPPORTED_FORMAT.
#include "Platform/FMOD/ByteSource.h"
#include "Platform/FMOD/Decoder.h"

#include <mpg123.h>

namespace FMOD
{
// True when the bytes start with an ID3v2 tag or the sync word of a layer 2 or layer 3 frame.
bool LooksLikeMpeg(const uint8_t* head, size_t size);

class MpegDecoder final : public Decoder
{
public:
    // Opens the stream in a source that outlives the decoder.
    static FMOD_RESULT Open(ByteSource& source, MpegDecoder*& decoder);
    ~MpegDecoder() override;
    FMOD_RESULT Read(float* out, size_t frames, size_t& delivered) override;
    FMOD_RESULT Seek(uint64_t frame) override;

private:
    explicit MpegDecoder(ByteSource& source) : m_Cursor(source) {}
    FMOD_RESULT Start();
    // True when the stream's format after a change notice is still the one it opened with.
    bool SameFormat();
    static mpg123_ssize_t ReadCallback(void* self, void* buffer, size_t size);
    static off_t SeekCallback(void* self, off_t offset, int whence);
    FMOD_RESULT Failure() const { return m_Cursor.Failure(); }

    SourceCursor m_Cursor;
    mpg123_handle* m_Handle = nullptr;
};
} // namespace FMOD
