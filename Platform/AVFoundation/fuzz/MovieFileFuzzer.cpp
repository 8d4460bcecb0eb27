// Arbitrary bytes as a movie file, opened as the asset reader opens one and its first frames decoded to pixel
// buffers. Whatever the bytes, nothing may be read or written out of bounds (the sanitizers watch); a file
// that opens has a video stream of a positive size among its streams, and each decoded frame has the movie's
// size; a file that does not open says why.
#include "Platform/AVFoundation/MovieFile.h"
#include "Platform/CoreVideo/CoreVideo.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Frames decoded of a file that opens: enough to reach the decoder's and the scaler's paths.
constexpr int kFramesDecoded = 4;

void RequireMovie(bool condition)
{
    if (!condition)
        std::abort();
}

std::string MoviePath()
{
    return (std::filesystem::temp_directory_path() / ("oxlen-fuzz-movie-" + std::to_string(getpid())))
        .string();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = MoviePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string reason;
    const std::unique_ptr<MovieFile> movie = MovieFile::Open(path, &reason);
    if (movie == nullptr)
    {
        RequireMovie(!reason.empty());
        return 0;
    }
    const int video = movie->VideoStreamIndex();
    bool listed = false;
    for (const MovieFile::Stream& stream : movie->Streams())
        listed = listed || (stream.index == video && stream.isVideo);
    RequireMovie(listed && movie->Width() > 0 && movie->Height() > 0);
    movie->Duration();
    for (int frame = 0; frame < kFramesDecoded; ++frame)
    {
        CMTime time;
        CVPixelBuffer* pixels = movie->DecodeNextFrame(&time);
        if (pixels == nullptr)
            break;
        RequireMovie(static_cast<int>(pixels->Width()) == movie->Width() &&
                     static_cast<int>(pixels->Height()) == movie->Height());
        pixels->Release();
    }
    return 0;
}
