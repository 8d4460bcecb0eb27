/*
 * Turns PNG or JPEG bytes into a texture's pixel data. The first byte picks the decoder, whose
 * header gives the size the texture is prepared for before any pixel is decoded. Uncompressed
 * pictures are decoded straight into level 0, while compressed ones pass through a temporary
 * RGBA32 buffer. Undecodable data ends in the error picture, but a texture or buffer that cannot
 * be set up ends the load without one. Both public entry points run the same load, and only the
 * Texture2D method applies the result afterwards.
 */
#include "Runtime/textures/codecs/ImageLoading.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/codecs/DxtCompression.h"
#include "Runtime/textures/codecs/JpegDecoder.h"
#include "Runtime/textures/codecs/PngDecoder.h"
#include "Runtime/textures/image/ImageReference.h"
#include "Runtime/textures/image/MipMaps.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr uint8_t kJpegFirstByte = 0xFF;
constexpr uint8_t kPngFirstByte = 0x89;
constexpr int32_t kErrorPictureSize = 8;

// The two failures are kept apart because only undecodable data is answered with the error picture
// and a message.
enum class LoadResult
{
    kDecoded,
    kUndecodable,
    kSetUpFailed,
};

// Which pixels of the error picture are red, row 0 (the bottom) first, bit x for column x.
constexpr uint8_t kErrorPictureRedColumns[kErrorPictureSize] = {
    0b00011000, 0b00011000, 0b00000000, 0b00011000, 0b00110000, 0b01100110, 0b01100110, 0b00111100,
};

// Replaces whatever the texture held, including a partly decoded picture, with an 8 x 8 one
// without mip levels.
bool PutErrorPicture(Texture2D& texture)
{
    if (!texture.InitTexture(kErrorPictureSize, kErrorPictureSize, kTexFormatRGB24, 0, 1, -1, 0))
        return false;
    ImageReference image;
    if (!texture.GetWritableImage(image, 0, 0))
        return false;
    for (int32_t y = 0; y < kErrorPictureSize; ++y)
    {
        uint8_t* pixel = image.GetRowPtr(y);
        for (int32_t x = 0; x < kErrorPictureSize; ++x, pixel += 3)
        {
            // Row 5 is 0b01100110, so columns 1, 2, 5 and 6 are red. Red pixels are 255, 0, 0 and
            // the others 255, 255, 255.
            const bool red = (kErrorPictureRedColumns[y] >> x & 1) != 0;
            pixel[0] = 255;
            pixel[1] = red ? 0 : 255;
            pixel[2] = red ? 0 : 255;
        }
    }
    return true;
}

// Sizes the texture for the picture in the format (its mip chain kept), unless it already holds pixel data
// of that size and format.
bool PrepareTexture(Texture2D& texture, int32_t width, int32_t height, int32_t format)
{
    const SharedTextureData* data = texture.GetTextureData();
    if (data != nullptr && texture.GetDataWidth() == width && texture.GetDataHeight() == height &&
        texture.GetTextureFormat() == format)
        return true;
    // HasMipMap is asked before InitTexture sets the texture up anew, so the flag carries the old
    // choice over.
    const int32_t flags = (texture.HasMipMap() ? kTextureCreateMipMaps : 0) | kTextureCreateNoFill;
    return texture.InitTexture(width, height, format, flags, 1, -1, 0);
}

// Compresses the decoded RGBA32 picture, with its mip chain built first when the texture has one, into the
// texture's DXT5 levels.
void CompressInto(Texture2D& texture, uint8_t* rgba, int32_t width, int32_t height)
{
    const int32_t chainLevels = texture.HasMipMap() ? CalculateMipMapCount(width, height, 1) : 1;
    // The smaller levels are written behind level 0 in the same buffer, so rgba must have room for
    // the whole chain; DecodeWith sizes it by the same HasMipMap test.
    if (chainLevels > 1)
        CreateMipMap(rgba, width, height, 1, kTexFormatRGBA32);
    const SharedTextureData& data = *texture.GetTextureData();
    uint8_t* blocks = data.GetImageData(0);
    for (int32_t level = 0; level < data.GetMipCount(); ++level)
    {
        // A texture sized on the device can hold one level past the data's chain: it repeats the last one.
        const int32_t source = std::min(level, chainLevels - 1);
        // The two offsets differ because the source counts RGBA32 bytes and the target DXT5
        // blocks. For a 5 x 3 picture, level 1 is 2 x 1, and max keeps later edges from reaching
        // 0.
        CompressLevelToDXT5(rgba + CalculateMipMapOffset(width, height, kTexFormatRGBA32, source),
                            std::max(width >> source, 1), std::max(height >> source, 1),
                            blocks + CalculateMipMapOffset(width, height, kTexFormatDXT5, level));
    }
}

// Reads the header, prepares the texture, then decodes. A bad header returns before the texture is
// resized, while damage found in the pixels shows only after that.
LoadResult DecodeWith(Texture2D& texture, ImageDecoder& decoder, const uint8_t* data, size_t size,
                      int32_t decodedFormat, bool compress)
{
    decoder.SetMemorySource(data, size);
    if (decoder.HasFailed())
        return LoadResult::kUndecodable;
    const int32_t width = decoder.GetWidth();
    const int32_t height = decoder.GetHeight();
    if (!PrepareTexture(texture, width, height, compress ? kTexFormatDXT5 : decodedFormat))
        return LoadResult::kSetUpFailed;
    texture.UnshareData();
    if (!compress)
    {
        ImageReference level;
        if (!texture.GetWritableImage(level, 0, 0))
            return LoadResult::kSetUpFailed;
        // The flip puts the picture's bottom row in row 0. The row size comes from the image, not
        // from the width.
        decoder.Decode(level.GetImageData(), level.GetRowBytes(), true, decodedFormat);
        return decoder.HasFailed() ? LoadResult::kUndecodable : LoadResult::kDecoded;
    }

    // The step through uint32_t keeps a negative 32-bit size from widening into a huge one.
    // Without mips the width is widened first, so the product is formed in 64 bits.
    const uint64_t bytes = texture.HasMipMap()
                               ? static_cast<uint64_t>(static_cast<uint32_t>(
                                     CalculateImageMipMapSize(width, height, kTexFormatRGBA32)))
                               : static_cast<uint64_t>(width) * height * 4;
    if (bytes == 0 || bytes > std::numeric_limits<uint32_t>::max())
        return LoadResult::kSetUpFailed;
    // Up to 1.4 GB for a 16384 x 16384 picture with its mip chain: a load the memory cannot serve fails.
    auto* rgba =
        static_cast<uint8_t*>(OXLEN_TRY_MALLOC_ALIGNED(kMemTempAlloc, bytes, kDefaultMemoryAlignment));
    if (rgba == nullptr)
        return LoadResult::kSetUpFailed;
    // The compressor takes RGBA32, so this path does not use decodedFormat.
    decoder.Decode(rgba, width * 4, true, kTexFormatRGBA32);
    const bool decoded = !decoder.HasFailed();
    if (decoded)
        CompressInto(texture, rgba, width, height);
    // Reached whether or not the decode succeeded, so the buffer is released on both paths.
    OXLEN_FREE(kMemTempAlloc, rgba);
    return decoded ? LoadResult::kDecoded : LoadResult::kUndecodable;
}

LoadResult DecodeInto(Texture2D& texture, ImageDecoder& decoder, const uint8_t* data, size_t size,
                      int32_t decodedFormat, bool compress, const char*& refusal)
{
    const LoadResult result = DecodeWith(texture, decoder, data, size, decodedFormat, compress);
    // Fetched while the decoder still exists. The text itself is fixed, so the pointer stays good
    // after the decoder is gone.
    refusal = decoder.GetRefusal();
    return result;
}

LoadResult Decode(Texture2D& texture, const uint8_t* data, size_t size, bool compress, const char*& refusal)
{
    refusal = nullptr;
    // Must come before the first-byte tests, which read data[0].
    if (data == nullptr || size == 0)
        return LoadResult::kUndecodable;
    // One byte only chooses the decoder; whether the rest is a real picture is for its header read
    // to find out.
    if (data[0] == kJpegFirstByte)
    {
        JpegDecoder decoder;
        return DecodeInto(texture, decoder, data, size, kTexFormatRGB24, compress, refusal);
    }
    if (data[0] == kPngFirstByte)
    {
        PngDecoder decoder;
        return DecodeInto(texture, decoder, data, size, kTexFormatARGB32, compress, refusal);
    }
    return LoadResult::kUndecodable;
}

// The load as far as the texture is concerned: the picture, the error picture or nothing usable.
enum class LoadOutcome
{
    kPicture,
    kErrorPicture,
    kFailed,
};

LoadOutcome Load(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool makeNonReadable)
{
    texture.UnshareData();
    // Without DXT support a request to compress is dropped, and the picture stays in its decoder's
    // uncompressed format.
    const bool compressed = compress && GetGfxCaps().hasS3TCCompression;
    const char* refusal = nullptr;
    const LoadResult result = Decode(texture, data, size, compressed, refusal);
    // Returns before the error picture, the message and the non-readable step.
    if (result == LoadResult::kSetUpFailed)
        return LoadOutcome::kFailed;
    if (result == LoadResult::kUndecodable)
    {
        if (!PutErrorPicture(texture))
            return LoadOutcome::kFailed;
        if (refusal != nullptr)
            ErrorStringObject(Format("Could not load the image: %s", refusal).c_str(),
                              texture.GetInstanceID());
        else
            ErrorStringObject(
                "Could not load the image: the data is not a PNG or JPEG picture, or it is damaged",
                texture.GetInstanceID());
    }
    // Applies to the error picture as well as to a decoded one.
    if (makeNonReadable)
        texture.MakeNoLongerReadable();
    return result == LoadResult::kDecoded ? LoadOutcome::kPicture : LoadOutcome::kErrorPicture;
}
} // namespace

bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                          bool makeNonReadable)
{
    return Load(texture, data, size, compress, makeNonReadable) == LoadOutcome::kPicture;
}

bool Texture2D::LoadImage(const uint8_t* data, size_t size, bool compress, bool makeNonReadable)
{
    // Load marks the texture non-readable before the upload below, which is the one after which
    // the CPU copy is dropped.
    const LoadOutcome outcome = Load(*this, data, size, compress, makeNonReadable);
    // The error picture is uploaded too, so that a broken picture shows as such.
    if (outcome != LoadOutcome::kFailed)
        ApplyWithOptions(true, false);
    // An uploaded error picture still answers false.
    return outcome == LoadOutcome::kPicture;
}
