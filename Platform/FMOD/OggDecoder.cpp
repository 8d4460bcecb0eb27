/*
 * Decodes Ogg Vorbis by giving libvorbisfile callbacks that read, seek and tell on the decoder's
 * source cursor. Open checks the stream's format and length before it hands the decoder over. Read
 * then turns the library's separate channel arrays into interleaved frames, and Seek moves the
 * position that the next Read starts from.
 */
#include "Platform/FMOD/OggDecoder.h"

#include "Platform/FMOD/Debug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace FMOD
{
namespace
{
constexpr int kMaximumOggChannels = 8;
} // namespace

bool LooksLikeOgg(const uint8_t* head, size_t size)
{
    return size >= 4 && std::memcmp(head, "OggS", 4) == 0;
}

FMOD_RESULT OggDecoder::Open(ByteSource& source, OggDecoder*& decoder)
{
    decoder = nullptr;
    OggDecoder* opened = new (std::nothrow) OggDecoder(source);
    if (!opened)
        return FMOD_ERR_OUT_OF_MEMORY;
    // The close callback is null, so the library never closes the source, which the decoder does
    // not own.
    const ov_callbacks callbacks{&ReadCallback, &SeekCallback, nullptr, &TellCallback};
    if (ov_open_callbacks(opened, &opened->m_File, nullptr, 0, callbacks) != 0)
    {
        // Taken before the delete, because the failure is kept in the decoder's own cursor.
        const FMOD_RESULT failure = opened->Failure();
        KitLog("Ogg refused: libvorbisfile cannot open the stream");
        delete opened;
        return failure;
    }
    // Set only once the open succeeded: libvorbisfile has already cleaned up after a failed one,
    // and the destructor must then not clear the file.
    opened->m_Opened = true;
    const vorbis_info* info = ov_info(&opened->m_File, -1);
    const ogg_int64_t length = ov_pcm_total(&opened->m_File, -1);
    // The upper bound on the rate keeps the cast to int below exact where long has 64 bits. A
    // negative length is the library's error answer.
    if (!info || info->channels < 1 || info->channels > kMaximumOggChannels || info->rate <= 0 ||
        info->rate > 0x7FFFFFFF || length < 0)
    {
        KitLog("Ogg refused: channels, rate or length out of range");
        delete opened;
        return FMOD_ERR_UNSUPPORTED_FORMAT;
    }
    opened->m_Channels = info->channels;
    opened->m_Rate = static_cast<int>(info->rate);
    opened->m_Length = static_cast<uint64_t>(length);
    decoder = opened;
    return FMOD_OK;
}

OggDecoder::~OggDecoder()
{
    if (m_Opened)
        ov_clear(&m_File);
}

FMOD_RESULT OggDecoder::Read(float* out, size_t frames, size_t& delivered)
{
    delivered = 0;
    while (delivered < frames)
    {
        float** channels = nullptr;
        int link = 0;
        const size_t wanted = frames - delivered;
        // May give fewer frames than asked, hence the loop. The cap of 4096 also keeps the count
        // within an int however large the request.
        const long got =
            ov_read_float(&m_File, &channels, wanted > 4096 ? 4096 : static_cast<int>(wanted), &link);
        // The end of the stream: success, with delivered telling how many frames came.
        if (got == 0)
            return FMOD_OK;
        if (got < 0)
        {
            KitLog("Ogg data damaged (libvorbisfile answered %ld)", got);
            return Failure();
        }
        const vorbis_info* info = ov_info(&m_File, link);
        // Checked before the copy, because the library gives one array per channel of the current
        // link; with fewer channels than at open, the loop below would read past them.
        if (!info || info->channels != m_Channels || info->rate != m_Rate)
        {
            KitLog("Ogg refused: a chained stream changes its channels or rate");
            return FMOD_ERR_UNSUPPORTED_FORMAT;
        }
        // With stereo and 100 frames delivered, writing goes on at float 200, in the order left
        // 100, right 100, left 101.
        float* frame = out + delivered * m_Channels;
        for (long i = 0; i < got; ++i)
            for (int channel = 0; channel < m_Channels; ++channel)
                *frame++ = channels[channel][i];
        delivered += static_cast<size_t>(got);
    }
    return FMOD_OK;
}

FMOD_RESULT OggDecoder::Seek(uint64_t frame)
{
    // The length itself is a valid target; Read then finds the end at once.
    if (frame > m_Length)
        return FMOD_ERR_INVALID_PARAMETER;
    if (ov_pcm_seek(&m_File, static_cast<ogg_int64_t>(frame)) != 0)
        return Failure();
    return FMOD_OK;
}

size_t OggDecoder::ReadCallback(void* buffer, size_t size, size_t count, void* self)
{
    auto* decoder = static_cast<OggDecoder*>(self);
    // Also keeps the division by size below from dividing by zero.
    if (size == 0 || count == 0)
        return 0;
    size_t bytesRead = 0;
    if (!decoder->m_Cursor.Read(buffer, size * count, bytesRead))
    {
        // libvorbisfile tells a failed read from the end of the data by errno, as both answer 0.
        errno = EIO;
        return 0;
    }
    // Counts whole items, not bytes, as fread does.
    return bytesRead / size;
}

int OggDecoder::SeekCallback(void* self, ogg_int64_t offset, int whence)
{
    return static_cast<OggDecoder*>(self)->m_Cursor.Seek(offset, whence) ? 0 : -1;
}

long OggDecoder::TellCallback(void* self)
{
    return static_cast<long>(static_cast<OggDecoder*>(self)->m_Cursor.Position());
}
} // namespace FMOD
