#pragma once
#include "Platform/CoreMedia/CoreMedia.h"

#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// The local path of a "file:" URL (percent escapes decoded), empty for any other URL.
std::string FilePathOfURL(const std::string& url);

// One movie file read through FFmpeg: its streams, its duration and its video frames decoded in order to
// BGRA pixel buffers. Sound is never decoded. One thread at a time.
class MovieFile
{
public:
    struct Stream
    {
        int index = 0;
        bool isVideo = false;
        int width = 0;
        int height = 0;
    };

    // None, with the reason, when the file cannot be read or holds no decodable video stream.
    static std::unique_ptr<MovieFile> Open(const std::string& path, std::string* reason);
    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    const std::vector<Stream>& Streams() const { return m_Streams; }
    int VideoStreamIndex() const { return m_VideoStream; }
    int Width() const;
    int Height() const;
    // Invalid when the container tells none.
    CMTime Duration() const;

    // The next frame (the caller owns one reference) with its presentation time from the movie's start;
    // none at the end, or on a failure (then Failed() is true and FailureReason() tells why).
    CVPixelBuffer* DecodeNextFrame(CMTime* presentationTime);
    bool Failed() const { return !m_Failure.empty(); }
    const std::string& FailureReason() const { return m_Failure; }

private:
    MovieFile() = default;
    bool ReceiveFrame();
    CVPixelBuffer* ConvertFrame(CMTime* presentationTime);

    AVFormatContext* m_Format = nullptr;
    AVCodecContext* m_Codec = nullptr;
    AVFrame* m_Frame = nullptr;
    // The frame in BGRA, before it is copied into a pixel buffer.
    AVFrame* m_Converted = nullptr;
    AVPacket* m_Packet = nullptr;
    SwsContext* m_Scaler = nullptr;
    std::vector<Stream> m_Streams;
    int m_VideoStream = -1;
    bool m_DecoderDrained = false;
    bool m_InputEnded = false;
    int64_t m_FramesDecoded = 0;
    std::string m_Failure;
};
