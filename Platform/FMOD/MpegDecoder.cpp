/*
 * Decodes MPEG audio by letting libmpg123 pull its bytes through two static callbacks, which
 * forward to the decoder's source cursor. Opening sets the library up, scans the whole stream and
 * checks the result against the count an encoder may have stated, then rewinds. Read and Seek then
 * work on that one handle, which holds the play position, so each Read goes on where the last call
 * left off.
 */
#include "Platform/FMOD/MpegDecoder.h"

#include "Platform/FMOD/Debug.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

namespace FMOD
{
namespace
{
constexpr int kMaximumMpegChannels = 2;

// libmpg123's own start, once per process (needed by its older releases, harmless in newer ones).
bool LibraryStarted()
{
    static std::once_flag once;
    static bool started = false;
    // The result is kept with the flag, so a failed start is not tried again and later calls get
    // the same answer.
    std::call_once(once, [] { started = mpg123_init() == MPG123_OK; });
    return started;
}
uint32_t BigEndian32(const uint8_t* bytes)
{
    // Each byte is widened to unsigned first: a byte of 0x80 or more shifted by 24 as a plain int
    // would reach the sign bit.
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// The audio frames an encoder's Xing or Info frame (the first frame, after any ID3v2 tag) states; 0 when
// there is none or it states no count.
uint64_t StatedFrames(ByteSource& source)
{
    uint8_t tag[10] = {};
    if (source.ReadExactly(0, tag, sizeof tag) != FMOD_OK)
        return 0;
    uint64_t start = 0;
    // Size bytes 00 00 02 01 give 2 * 128 + 1 = 257, so the first frame starts at 10 + 257 = 267,
    // or at 277 with a footer.
    if (std::memcmp(tag, "ID3", 3) == 0)
    {
        // A syncsafe size (seven bits a byte), then ten bytes more when a footer follows.
        const uint64_t size = static_cast<uint64_t>(tag[6] & 0x7F) << 21 | (tag[7] & 0x7F) << 14 |
                              (tag[8] & 0x7F) << 7 | (tag[9] & 0x7F);
        start = 10 + size + ((tag[5] & 0x10) ? 10 : 0);
    }
    // The tag follows the frame's header and side information: 36 bytes in at most.
    uint8_t frame[64] = {};
    if (source.ReadExactly(start, frame, sizeof frame) != FMOD_OK)
        return 0;
    // The tag's place depends on the MPEG version and channel mode, so it is searched for from
    // just past the 4-byte header. The bound leaves room for the 12 bytes used: name, flags and
    // count. Bit 0 of the flags tells whether the count is there.
    for (size_t at = 4; at + 12 <= sizeof frame; ++at)
        if (std::memcmp(frame + at, "Xing", 4) == 0 || std::memcmp(frame + at, "Info", 4) == 0)
            return (BigEndian32(frame + at + 4) & 0x1) ? BigEndian32(frame + at + 8) : 0;
    return 0;
}
} // namespace

bool LooksLikeMpeg(const uint8_t* head, size_t size)
{
    if (size >= 3 && std::memcmp(head, "ID3", 3) == 0)
        return true;
    // The sync word is eleven set bits: all of the first byte and the top three of the second. For
    // FF FB the version bits are 3 and the layer bits 1, which is layer 3 and accepted.
    if (size < 2 || head[0] != 0xFF || (head[1] & 0xE0) != 0xE0)
        return false;
    // The version bits 01 are reserved; the layer bits 10 are layer 2, 01 layer 3.
    const int version = (head[1] >> 3) & 0x3;
    const int layer = (head[1] >> 1) & 0x3;
    return version != 1 && (layer == 1 || layer == 2);
}

FMOD_RESULT MpegDecoder::Open(ByteSource& source, MpegDecoder*& decoder)
{
    decoder = nullptr;
    if (!LibraryStarted())
        return FMOD_ERR_INTERNAL;
    return HandOverStarted(new (std::nothrow) MpegDecoder(source), &MpegDecoder::Start, decoder);
}

FMOD_RESULT MpegDecoder::Start()
{
    int error = MPG123_OK;
    m_Handle = mpg123_new(nullptr, &error);
    if (!m_Handle)
        return FMOD_ERR_OUT_OF_MEMORY;
    // Float frames at whatever rate and channels the stream has.
    mpg123_format_none(m_Handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    // After the clearing above no output format is allowed, so each rate is allowed again with
    // float as the sole encoding. Read relies on this when it counts a sample as sizeof(float).
    for (size_t index = 0; index < rateCount; ++index)
        mpg123_format(m_Handle, rates[index], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    // The callbacks must be in place before the handle is opened, since opening already reads. The
    // pointer given to the open call comes back as the callbacks' self argument. The gapless flag
    // makes lengths and seek positions leave out the encoder's delay and padding.
    if (mpg123_param(m_Handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0) != MPG123_OK ||
        mpg123_replace_reader_handle(m_Handle, &ReadCallback, &SeekCallback, nullptr) != MPG123_OK ||
        mpg123_open_handle(m_Handle, this) != MPG123_OK)
    {
        KitLog("MPEG refused: libmpg123 cannot open the stream");
        return Failure();
    }
    // Read from the source by absolute offset, not through the cursor the library reads with.
    const uint64_t stated = StatedFrames(m_Cursor.Source());
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(m_Handle, &rate, &channels, &encoding) != MPG123_OK ||
        mpg123_scan(m_Handle) != MPG123_OK)
    {
        KitLog("MPEG refused: no frame decodes (%s)", mpg123_strerror(m_Handle));
        return Failure();
    }
    // This length counts sample frames, the unit of Read and Seek, while the frame length below
    // counts MPEG frames, the unit of the stated count. The two must not be compared with each
    // other.
    const off_t length = mpg123_length(m_Handle);
    if (channels < 1 || channels > kMaximumMpegChannels || rate <= 0 || length <= 0)
    {
        KitLog("MPEG refused: channels, rate or length out of range");
        return FMOD_ERR_UNSUPPORTED_FORMAT;
    }
    const off_t frames = mpg123_framelength(m_Handle);
    // More frames than stated pass, and so does a stated count of 0. A file stating 100 frames of
    // which 98 are found is refused as cut short.
    if (frames < 0 || stated > static_cast<uint64_t>(frames))
    {
        KitLog("MPEG refused: the data ends after %lld of its stated %llu frames",
               static_cast<long long>(frames), static_cast<unsigned long long>(stated));
        return FMOD_ERR_UNSUPPORTED_FORMAT;
    }
    m_Channels = channels;
    m_Rate = static_cast<int>(rate);
    m_Length = static_cast<uint64_t>(length);
    // Rewinds after the checks, so the first Read starts at frame 0.
    return mpg123_seek(m_Handle, 0, SEEK_SET) < 0 ? Failure() : FMOD_OK;
}

bool MpegDecoder::SameFormat()
{
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    return mpg123_getformat(m_Handle, &rate, &channels, &encoding) == MPG123_OK && rate == m_Rate &&
           channels == m_Channels;
}

MpegDecoder::~MpegDecoder()
{
    // The handle is null when the library could not make one. No cleanup callback was given, so
    // closing leaves the source alone.
    if (m_Handle)
    {
        mpg123_close(m_Handle);
        mpg123_delete(m_Handle);
    }
}

// Loops because one library call may give less than asked. With stereo a frame is 8 bytes: after
// 600 of 1000 frames the next call writes at byte 4800 and asks for 3200. At the stream's end it
// answers FMOD_OK with delivered below frames.
FMOD_RESULT MpegDecoder::Read(float* out, size_t frames, size_t& delivered)
{
    delivered = 0;
    const size_t frameBytes = static_cast<size_t>(m_Channels) * sizeof(float);
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    while (delivered < frames)
    {
        size_t done = 0;
        const int result =
            mpg123_read(m_Handle, bytes + delivered * frameBytes, (frames - delivered) * frameBytes, &done);
        // Counted before the result is looked at, since a call that reports the end or a format
        // change can also have delivered bytes.
        delivered += done / frameBytes;
        if (result == MPG123_DONE)
            return FMOD_OK;
        // A change notice alone is no failure: when rate and channels are the same, the loop reads
        // on.
        if (result == MPG123_NEW_FORMAT && !SameFormat())
        {
            KitLog("MPEG refused: the frames change their rate or channels");
            return FMOD_ERR_UNSUPPORTED_FORMAT;
        }
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
        {
            KitLog("MPEG data damaged (%s)", mpg123_strerror(m_Handle));
            return Failure();
        }
    }
    return FMOD_OK;
}

FMOD_RESULT MpegDecoder::Seek(uint64_t frame)
{
    // The length itself is allowed and puts the position at the end, where Read delivers nothing.
    if (frame > m_Length)
        return FMOD_ERR_INVALID_PARAMETER;
    if (mpg123_seek(m_Handle, static_cast<off_t>(frame), SEEK_SET) < 0)
        return Failure();
    return FMOD_OK;
}

mpg123_ssize_t MpegDecoder::ReadCallback(void* self, void* buffer, size_t size)
{
    size_t bytesRead = 0;
    // The library takes -1 as a read error and 0 bytes as the end of the data, so a failure must
    // not come back as 0.
    if (!static_cast<MpegDecoder*>(self)->m_Cursor.Read(buffer, size, bytesRead))
        return -1;
    return static_cast<mpg123_ssize_t>(bytesRead);
}

off_t MpegDecoder::SeekCallback(void* self, off_t offset, int whence)
{
    SourceCursor& cursor = static_cast<MpegDecoder*>(self)->m_Cursor;
    // Answers the new offset from the start, as lseek does, or -1.
    return cursor.Seek(offset, whence) ? static_cast<off_t>(cursor.Position()) : -1;
}
} // namespace FMOD
