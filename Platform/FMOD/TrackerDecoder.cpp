/*
 * Recognises tracker modules by their first bytes and plays them through libxmp as interleaved
 * stereo floats. Opening checks the head, lets libxmp load the module through the static callbacks
 * over m_Cursor, starts the player and takes the length from it. Read then renders through a
 * 16-bit buffer and counts frames in m_Next, which Seek sets after restarting the player. m_Loaded
 * and m_Playing record how far the libxmp context has got, so that the destructor undoes just
 * those stages.
 */
#include "Platform/FMOD/TrackerDecoder.h"

#include "Platform/FMOD/Debug.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace FMOD
{
namespace
{
constexpr int kTrackerChannels = 2;
// Frames rendered by libxmp at a time.
constexpr size_t kRenderFrames = 2048;
constexpr size_t kModTagOffset = 1080;
// A ProTracker module's song length (orders played, 1 to 128) sits before its order table; libxmp takes a
// longer one and then plays orders past the table.
constexpr size_t kModSongLengthOffset = 950;
constexpr uint8_t kModOrders = 128;
// A module is played for at most this long: libxmp's time of a damaged module can run to days.
constexpr int kLongestMilliseconds = 30 * 60 * 1000;

bool IsDigit(uint8_t byte)
{
    return byte >= '0' && byte <= '9';
}

// The four bytes at 1080 of a ProTracker module and of its kin that name their channel counts.
bool IsModTag(const uint8_t* tag)
{
    static const char* const kTags[] = {"M.K.", "M!K!", "M&K!", "FLT4", "FLT8", "CD81", "OKTA", "OCTA"};
    for (const char* known : kTags)
        if (std::memcmp(tag, known, 4) == 0)
            return true;
    // One digit before CHN, as in 6CHN; the test below takes two digits before CH or CN, as in
    // 12CH or 16CN.
    if (IsDigit(tag[0]) && std::memcmp(tag + 1, "CHN", 3) == 0)
        return true;
    return IsDigit(tag[0]) && IsDigit(tag[1]) &&
           (std::memcmp(tag + 2, "CH", 2) == 0 || std::memcmp(tag + 2, "CN", 2) == 0);
}
} // namespace

// Each signature is compared only when size covers it, so a short head is never read past its end.
// The MOD tag fills bytes 1080 to 1083 and therefore needs 1084 bytes.
FMOD_SOUND_TYPE TrackerType(const uint8_t* head, size_t size)
{
    if (size >= 17 && std::memcmp(head, "Extended Module: ", 17) == 0)
        return FMOD_SOUND_TYPE_XM;
    if (size >= 4 && std::memcmp(head, "IMPM", 4) == 0)
        return FMOD_SOUND_TYPE_IT;
    if (size >= 48 && std::memcmp(head + 44, "SCRM", 4) == 0)
        return FMOD_SOUND_TYPE_S3M;
    if (size >= kModTagOffset + 4 && IsModTag(head + kModTagOffset))
        return FMOD_SOUND_TYPE_MOD;
    return FMOD_SOUND_TYPE_UNKNOWN;
}

FMOD_RESULT TrackerDecoder::Open(ByteSource& source, TrackerDecoder*& decoder)
{
    return HandOverStarted(new (std::nothrow) TrackerDecoder(source), &TrackerDecoder::Load, decoder);
}

FMOD_RESULT TrackerDecoder::Load()
{
    // A short module leaves the rest zero, and headBytes keeps those zeros from counting: a MOD
    // answer needs all 1084 bytes, so the song length tested below was really read.
    uint8_t head[kModTagOffset + 4] = {};
    size_t headBytes = 0;
    if (m_Cursor.Source().ReadAt(0, head, sizeof head, headBytes) != FMOD_OK)
        return FMOD_ERR_FILE_READ;
    if (TrackerType(head, headBytes) == FMOD_SOUND_TYPE_MOD &&
        (head[kModSongLengthOffset] == 0 || head[kModSongLengthOffset] > kModOrders))
    {
        KitLog("MOD refused: its song length %d is outside 1 to 128", head[kModSongLengthOffset]);
        return FMOD_ERR_UNSUPPORTED_FORMAT;
    }
    m_Context = xmp_create_context();
    if (!m_Context || !m_Rendered.Reserve(kRenderFrames * kTrackerChannels))
        return FMOD_ERR_OUT_OF_MEMORY;
    // The null entry is the close callback: the source outlives the decoder, so libxmp has nothing
    // to close.
    const xmp_callbacks callbacks{&ReadCallback, &SeekCallback, &TellCallback, nullptr};
    const int loaded = xmp_load_module_from_callbacks(m_Context, this, callbacks);
    if (loaded != 0)
    {
        KitLog("tracker module refused: libxmp cannot load it (%d)", loaded);
        return m_Cursor.Failure();
    }
    m_Loaded = true;
    // libxmp reports total_time only once its player has started, so this comes before the length
    // is known. Frame 0 passes Seek's range check whatever m_Length holds.
    const FMOD_RESULT started = Seek(0);
    if (started != FMOD_OK)
        return started;
    xmp_frame_info info{};
    xmp_get_frame_info(m_Context, &info);
    if (info.total_time <= 0)
    {
        KitLog("tracker module refused: it plays for no time");
        return FMOD_ERR_UNSUPPORTED_FORMAT;
    }
    m_Channels = kTrackerChannels;
    m_Rate = kTrackerRate;
    // Widened to 64 bits before multiplying, since 1800000 ms × 48000 does not fit in 32. That
    // longest time gives 86400000 frames; 2500 ms gives 120000.
    m_Length = static_cast<uint64_t>(std::min(info.total_time, kLongestMilliseconds)) * kTrackerRate / 1000;
    return FMOD_OK;
}

TrackerDecoder::~TrackerDecoder()
{
    // Load can fail at any stage, so each one is undone only if it was reached, in reverse order:
    // player, module, context.
    if (!m_Context)
        return;
    if (m_Playing)
        xmp_end_player(m_Context);
    if (m_Loaded)
        xmp_release_module(m_Context);
    xmp_free_context(m_Context);
}

FMOD_RESULT TrackerDecoder::Read(float* out, size_t frames, size_t& delivered)
{
    delivered = 0;
    while (delivered < frames && m_Next < m_Length)
    {
        // A piece is limited by what the caller still wants, what is left of the length and the
        // render buffer: 5000 frames go as 2048, 2048 and 904.
        const size_t piece = static_cast<size_t>(
            std::min<uint64_t>({static_cast<uint64_t>(frames - delivered), m_Length - m_Next,
                                static_cast<uint64_t>(kRenderFrames)}));
        int16_t* rendered = m_Rendered.Data();
        const size_t samples = piece * kTrackerChannels;
        // Past the module's end libxmp answers XMP_END and renders nothing: the length's last frames are
        // silent.
        if (xmp_play_buffer(m_Context, rendered, static_cast<int>(samples * sizeof(int16_t)), 1) != 0)
            std::fill(rendered, rendered + samples, int16_t{0});
        float* frame = out + delivered * kTrackerChannels;
        for (size_t sample = 0; sample < samples; ++sample)
            frame[sample] = static_cast<float>(rendered[sample]) / 32768.0f;
        delivered += piece;
        m_Next += piece;
    }
    return FMOD_OK;
}

FMOD_RESULT TrackerDecoder::Seek(uint64_t frame)
{
    if (frame > m_Length)
        return FMOD_ERR_INVALID_PARAMETER;
    if (m_Playing)
        xmp_end_player(m_Context);
    // Format 0 asks libxmp for signed 16-bit stereo, which the int16_t buffer and kTrackerChannels
    // rely on.
    m_Playing = xmp_start_player(m_Context, kTrackerRate, 0) == 0;
    if (!m_Playing)
    {
        KitLog("tracker module refused: libxmp's player does not start");
        return FMOD_ERR_UNSUPPORTED_FORMAT;
    }
    // Frames become whole milliseconds, rounded down: frame 72000 gives 1500.
    if (frame > 0)
        xmp_seek_time(m_Context, static_cast<int>(frame * 1000 / kTrackerRate));
    // Counts from the frame asked for, not from the row libxmp landed on, so Read still delivers
    // exactly m_Length - frame more frames.
    m_Next = frame;
    return FMOD_OK;
}

unsigned long TrackerDecoder::ReadCallback(void* buffer, unsigned long size, unsigned long count, void* self)
{
    if (size == 0 || count == 0 || count > SIZE_MAX / size)
        return 0;
    size_t bytesRead = 0;
    static_cast<TrackerDecoder*>(self)->m_Cursor.Read(buffer, size * count, bytesRead);
    // Counts whole items as fread does: 30 bytes read in items of 4 give 7.
    return bytesRead / size;
}

int TrackerDecoder::SeekCallback(void* self, long offset, int whence)
{
    return static_cast<TrackerDecoder*>(self)->m_Cursor.Seek(offset, whence) ? 0 : -1;
}

long TrackerDecoder::TellCallback(void* self)
{
    return static_cast<long>(static_cast<TrackerDecoder*>(self)->m_Cursor.Position());
}
} // namespace FMOD
