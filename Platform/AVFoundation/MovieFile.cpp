/*
 * Opens a local movie through FFmpeg, picks one video stream and hands out its pictures one by one
 * as BGRA pixel buffers with times on a common timescale. Open builds the demuxer, decoder and
 * work frames in order, and the destructor releases whatever was built, even after a partial Open.
 * DecodeNextFrame drives the rest: ReceiveFrame feeds packets to the decoder until a picture comes
 * out, and ConvertFrame scales, copies and times it. Both report trouble through m_Failure, which
 * stays set and ends decoding for good.
 */
#include "Platform/AVFoundation/MovieFile.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <strings.h>

namespace
{
// Larger pictures are refused rather than allocated from a damaged header.
constexpr int kMaxFrameSide = 16384;
// Ticks per second of the CMTime values made here, so half a second is 45000.
constexpr int32_t kTimescale = 90000;

std::string ErrorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof(text));
    return text;
}

// Returns -1 for a character that is no hex digit, which keeps it apart from the digit 0.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string FilePathOfURL(const std::string& url)
{
    if (url.size() < 5 || strncasecmp(url.c_str(), "file:", 5) != 0)
        return {};
    std::string rest = url.substr(5);
    if (rest.rfind("//", 0) == 0)
    {
        // "file://host/path": only the local host names a file here.
        const size_t slash = rest.find('/', 2);
        const std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        if (!host.empty() && strcasecmp(host.c_str(), "localhost") != 0)
            return {};
        // The slash stays part of the path. A URL with a host but no slash leaves nothing, and so
        // ends in the empty result below.
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i)
    {
        // Both digits must lie within the string; otherwise the percent sign is kept as it stands.
        // Decoded output is not scanned again, so "%2541" gives "%41" and not "A".
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0)
        {
            path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            i += 2;
        }
        else
            path += rest[i];
    }
    // A path with a NUL in it would name another file than the URL.
    if (path.empty() || path.find('\0') != std::string::npos)
        return {};
    return path;
}

std::unique_ptr<MovieFile> MovieFile::Open(const std::string& path, std::string* reason)
{
    // FFmpeg's own messages stay off standard error; failures reach the caller as the reason.
    av_log_set_level(AV_LOG_QUIET);
    std::unique_ptr<MovieFile> movie(new MovieFile());
    // Returning null from Open also destroys the half-built movie, whose destructor frees what
    // exists so far. The caller may pass no reason string.
    auto fail = [&](std::string text)
    {
        if (reason != nullptr)
            *reason = std::move(text);
        return nullptr;
    };
    // Only local files: the "file" protocol keeps a path from being read as a network address (FFmpeg keeps
    // what the file itself refers to, such as a playlist's entries, to the same protocols).
    const std::string address = "file:" + path;
    int result = avformat_open_input(&movie->m_Format, address.c_str(), nullptr, nullptr);
    if (result < 0)
    {
        // FFmpeg frees the context itself when opening fails, so the destructor must find null
        // here.
        movie->m_Format = nullptr;
        return fail(ErrorText(result));
    }
    result = avformat_find_stream_info(movie->m_Format, nullptr);
    if (result < 0)
        return fail(ErrorText(result));

    for (unsigned i = 0; i < movie->m_Format->nb_streams; ++i)
    {
        const AVCodecParameters* parameters = movie->m_Format->streams[i]->codecpar;
        if (parameters->codec_type != AVMEDIA_TYPE_VIDEO && parameters->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        Stream stream;
        // This is the container's index, not the place in m_Streams: with subtitles at 0, video at
        // 1 and audio at 2, the list holds indexes 1 and 2. It can therefore be compared with
        // m_VideoStream.
        stream.index = static_cast<int>(i);
        stream.isVideo = parameters->codec_type == AVMEDIA_TYPE_VIDEO;
        stream.width = stream.isVideo ? parameters->width : 0;
        stream.height = stream.isVideo ? parameters->height : 0;
        movie->m_Streams.push_back(stream);
    }

    const AVCodec* decoder = nullptr;
    result = av_find_best_stream(movie->m_Format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (result < 0 || decoder == nullptr)
        return fail("The file holds no video the platform can decode.");
    movie->m_VideoStream = result;
    const AVStream* video = movie->m_Format->streams[result];
    // The size is checked before any decoder is set up. ConvertFrame checks again, because a
    // decoded picture may differ from what the container declares.
    if (video->codecpar->width <= 0 || video->codecpar->height <= 0 ||
        video->codecpar->width > kMaxFrameSide || video->codecpar->height > kMaxFrameSide)
        return fail("The video has no usable picture size.");

    movie->m_Codec = avcodec_alloc_context3(decoder);
    movie->m_Frame = av_frame_alloc();
    movie->m_Converted = av_frame_alloc();
    movie->m_Packet = av_packet_alloc();
    if (movie->m_Codec == nullptr || movie->m_Frame == nullptr || movie->m_Converted == nullptr ||
        movie->m_Packet == nullptr)
        return fail("Out of memory.");
    // The decoder needs the stream's parameters, such as its size and setup data, before it is
    // opened.
    result = avcodec_parameters_to_context(movie->m_Codec, video->codecpar);
    if (result >= 0)
        result = avcodec_open2(movie->m_Codec, decoder, nullptr);
    if (result < 0)
        return fail(ErrorText(result));
    return movie;
}

// Each of these calls accepts null, so a movie that failed anywhere in Open can be destroyed the
// same way.
MovieFile::~MovieFile()
{
    sws_freeContext(m_Scaler);
    av_packet_free(&m_Packet);
    av_frame_free(&m_Converted);
    av_frame_free(&m_Frame);
    avcodec_free_context(&m_Codec);
    avformat_close_input(&m_Format);
}

int MovieFile::Width() const
{
    return m_Codec->width;
}

int MovieFile::Height() const
{
    return m_Codec->height;
}

CMTime MovieFile::Duration() const
{
    // The container's duration counts in units of AV_TIME_BASE, a million per second: 2500000
    // becomes 225000 ticks, or 2.5 seconds. The video stream's own duration, in its own time base,
    // serves only when this one is missing.
    if (m_Format->duration != AV_NOPTS_VALUE && m_Format->duration > 0)
        return CMTimeMake(av_rescale(m_Format->duration, kTimescale, AV_TIME_BASE), kTimescale);
    const AVStream* video = m_Format->streams[m_VideoStream];
    if (video->duration != AV_NOPTS_VALUE && video->duration > 0)
        return CMTimeMake(av_rescale_q(video->duration, video->time_base, AVRational{1, kTimescale}),
                          kTimescale);
    return CMTime{};
}

// Leaves the next picture in m_Frame and returns true. The decoder is asked before a packet is
// read, since one packet may yield several pictures or none; EAGAIN means it wants more input.
// False means the end, or an error if m_Failure is set.
bool MovieFile::ReceiveFrame()
{
    while (!m_DecoderDrained)
    {
        const int received = avcodec_receive_frame(m_Codec, m_Frame);
        if (received >= 0)
            return true;
        if (received == AVERROR_EOF)
        {
            m_DecoderDrained = true;
            return false;
        }
        if (received != AVERROR(EAGAIN))
        {
            m_Failure = ErrorText(received);
            return false;
        }
        if (m_InputEnded)
        {
            m_DecoderDrained = true;
            return false;
        }
        const int read = av_read_frame(m_Format, m_Packet);
        if (read < 0)
        {
            if (read != AVERROR_EOF)
            {
                m_Failure = ErrorText(read);
                return false;
            }
            m_InputEnded = true;
            // The null packet tells the decoder that no input follows, so it gives out the
            // pictures it still holds back for reordering. The loop goes on to collect them until
            // AVERROR_EOF.
            avcodec_send_packet(m_Codec, nullptr);
            continue;
        }
        if (m_Packet->stream_index == m_VideoStream)
        {
            // A damaged packet is skipped: the pictures after it may still decode.
            avcodec_send_packet(m_Codec, m_Packet);
        }
        // Packets of other streams hold a reference too, so this runs for every packet read.
        av_packet_unref(m_Packet);
    }
    return false;
}

// Null without a failure from ConvertFrame means a picture of unusable size, which is passed over
// in favour of the next. The frame is released only after conversion, which reads its data.
CVPixelBuffer* MovieFile::DecodeNextFrame(CMTime* presentationTime)
{
    while (!Failed() && ReceiveFrame())
    {
        CVPixelBuffer* pixels = ConvertFrame(presentationTime);
        av_frame_unref(m_Frame);
        if (pixels != nullptr || Failed())
            return pixels;
    }
    return nullptr;
}

CVPixelBuffer* MovieFile::ConvertFrame(CMTime* presentationTime)
{
    const int width = m_Frame->width;
    const int height = m_Frame->height;
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide)
        return nullptr;
    // The scaler is reused while size and format stay the same and replaced when they change in
    // mid-stream.
    m_Scaler = sws_getCachedContext(m_Scaler, width, height, static_cast<AVPixelFormat>(m_Frame->format),
                                    width, height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (m_Scaler == nullptr)
    {
        m_Failure = "The video's pixel format cannot be converted.";
        return nullptr;
    }
    CVPixelBufferAttributes attributes;
    attributes.openGLESCompatible = true;
    attributes.metalCompatible = true;
    CVPixelBuffer* pixels = nullptr;
    if (CVPixelBufferCreate(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                            kCVPixelFormatType_32BGRA, attributes, &pixels) != kCVReturnSuccess)
    {
        m_Failure = "Out of memory.";
        return nullptr;
    }
    // The scaler may write past a row's end, so it fills FFmpeg's padded picture; the rows are copied after.
    if (m_Converted->width != width || m_Converted->height != height)
    {
        // The old buffer must go before a new one is allocated for the changed size. Unreferencing
        // also resets the fields, so format and size are set afterwards.
        av_frame_unref(m_Converted);
        m_Converted->format = AV_PIX_FMT_BGRA;
        m_Converted->width = width;
        m_Converted->height = height;
        if (av_frame_get_buffer(m_Converted, 0) < 0)
        {
            av_frame_unref(m_Converted);
            pixels->Release();
            m_Failure = "Out of memory.";
            return nullptr;
        }
    }
    sws_scale(m_Scaler, m_Frame->data, m_Frame->linesize, 0, height, m_Converted->data,
              m_Converted->linesize);
    // The two pictures may pad their rows differently, so each row starts from its own stride
    // instead of one copy of the whole block.
    for (int row = 0; row < height; ++row)
        std::memcpy(pixels->BaseAddress() + size_t(row) * pixels->BytesPerRow(),
                    m_Converted->data[0] + size_t(row) * size_t(m_Converted->linesize[0]),
                    pixels->BytesPerRow());

    const AVStream* video = m_Format->streams[m_VideoStream];
    int64_t timestamp = m_Frame->best_effort_timestamp;
    if (timestamp == AV_NOPTS_VALUE)
    {
        // No timestamp: the frame's place at the stream's frame rate.
        const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : AVRational{30, 1};
        // Counted from zero, so the start time is not subtracted on this path. At 30 frames a
        // second and a time base of 1/600, frame 45 gets 900, or 1.5 seconds.
        timestamp = av_rescale_q(m_FramesDecoded, av_inv_q(rate), video->time_base);
    }
    else if (video->start_time != AV_NOPTS_VALUE)
        timestamp -= video->start_time;
    // Frames with a timestamp count too, so a later one without still gets its right place.
    ++m_FramesDecoded;
    if (presentationTime != nullptr)
        *presentationTime =
            CMTimeMake(av_rescale_q(timestamp, video->time_base, AVRational{1, kTimescale}), kTimescale);
    return pixels;
}
