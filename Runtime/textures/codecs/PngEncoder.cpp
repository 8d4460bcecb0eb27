/*
 * Turns pixels into a PNG held in memory or written to a file. The image is first brought to RGB24
 * or RGBA32, then libpng compresses it row by row and hands each finished piece to an append
 * callback, which here grows a byte array. EncodePNGImage owns the libpng structures, while
 * WriteImage holds the jump target, so the structures are destroyed on success and on error alike.
 */
#include "Runtime/textures/codecs/PngEncoder.h"

#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/textures/image/PixelImage.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace
{
constexpr size_t kInitialOutputBytes = 4096;

// Reaches WriteData as libpng's io pointer, so it has to outlive every write call; it sits in the
// frame of EncodePNGImage for that.
struct WriteTarget
{
    void* output;
    PngAppendCallback append;
};

void WriteData(png_structp png, png_bytep data, size_t length)
{
    const auto* target = static_cast<const WriteTarget*>(png_get_io_ptr(png));
    target->append(target->output, data, length);
}

// Passed instead of null, because libpng would then use its default flush, which treats the io
// pointer as a FILE.
void FlushNothing(png_structp) {}

// Grows the array to the larger of what it needs and 1.5 times its capacity, then appends.
void AppendToArray(void* output, const uint8_t* data, size_t size)
{
    auto& bytes = *static_cast<dynamic_array<uint8_t>*>(output);
    // With 4096 bytes full, appending 100 reserves 6144 rather than 4196, and appending 8000
    // reserves the 12096 needed.
    const size_t needed = bytes.size() + size;
    if (needed > bytes.capacity())
        bytes.reserve(std::max(needed, bytes.capacity() + bytes.capacity() / 2));
    bytes.insert(bytes.end(), data, data + size);
}

// Writes the rows inside the library's jump target; false when the library raised an error.
bool WriteImage(png_structp png, png_infop info, const uint8_t* pixels, int32_t width, int32_t height,
                int32_t rowBytes, int32_t format, WriteTarget& target)
{
    // A library error in any call below returns here a second time; nothing is freed, since the
    // caller does that for both results.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &target, &WriteData, &FlushNothing);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 format == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t row = height - 1; row >= 0; --row)
        png_write_row(png, pixels + static_cast<ptrdiff_t>(row) * rowBytes);
    png_write_end(png, info);
    return true;
}
} // namespace

bool EncodePNGImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t rowBytes, int32_t format,
                    void* output, PngAppendCallback append)
{
    // Only the two layouts the file's colour types hold; any other would be read with the wrong pixel size.
    if (pixels == nullptr || (format != kTexFormatRGB24 && format != kTexFormatRGBA32))
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    WriteTarget target{output, append};
    const bool written = WriteImage(png, info, pixels, width, height, rowBytes, format, target);
    png_destroy_write_struct(&png, &info);
    return written;
}

bool EncodeToPNG(const ImageReference& image, dynamic_array<uint8_t>& output)
{
    output.clear();
    const int32_t format = HasAlphaTextureFormat(image.GetFormat()) ? kTexFormatRGBA32 : kTexFormatRGB24;
    PixelImage converted(0, 0, format);
    // Points at the caller's image when no conversion is needed, so an RGB24 or RGBA32 image is
    // encoded without a copy.
    const ImageReference* source = &image;
    if (image.GetFormat() != format)
    {
        converted.SetImageSize(image.GetWidth(), image.GetHeight(), format, true);
        converted.BlitImage(image, kImageBlitCopy);
        source = &converted;
    }
    output.reserve(kInitialOutputBytes);
    // A failure part way leaves the pieces already appended, so they are dropped to make the
    // result empty.
    if (!EncodePNGImage(source->GetImageData(), source->GetWidth(), source->GetHeight(),
                        source->GetRowBytes(), format, &output, &AppendToArray))
        output.clear();
    return !output.empty();
}

bool SaveImageToPNGFile(const ImageReference& image, const EngineString& path)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    if (!EncodeToPNG(image, bytes))
        return false;
    return WriteFileBytes(bytes.data(), bytes.size(), path);
}
