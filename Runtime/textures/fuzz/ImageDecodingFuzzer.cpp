// Arbitrary bytes loaded as a picture into a 2D texture on the recording device: the first byte picks
// compression on load and whether the texture has a mip chain, the rest is the file. Damaged data must give
// the error picture (or a failed set-up), never a fault. What loaded uncompressed is encoded as PNG and
// loaded again, which must give the same pixels.
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/codecs/ImageLoading.h"
#include "Runtime/textures/codecs/JpegDecoder.h"
#include "Runtime/textures/codecs/PngDecoder.h"
#include "Runtime/textures/codecs/PngEncoder.h"
#include "Runtime/textures/image/ImageHalfFloat.h"
#include "Runtime/textures/image/ImageReference.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
// Pictures larger than this are skipped: a truncated JPEG decodes every row its header names, which for
// the largest headers takes longer than a fuzzing run allows.
constexpr int64_t kMaxPixels = 1 << 20;

void RegisterClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTextureClass();
    RegisterTexture2DClass();
}

struct Engine
{
    Engine()
    {
        InstallQuietConsole();
        SetGfxDevice(&device);
        ImageHalf::BuildImageHalfTables();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
    }

    RecordingGfxDevice device;
};

Texture2D* NewTexture(bool mipMaps)
{
    auto* texture =
        static_cast<Texture2D*>(ProduceObject(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault));
    FuzzCheck(texture->InitTexture(4, 4, kTexFormatARGB32, mipMaps ? kTextureCreateMipMaps : 0, 1, -1, 0));
    return texture;
}

bool IsSmallPicture(const uint8_t* data, size_t size)
{
    PngDecoder png;
    JpegDecoder jpeg;
    ImageDecoder& decoder = data[0] == 0x89 ? static_cast<ImageDecoder&>(png) : jpeg;
    decoder.SetMemorySource(data, size);
    return static_cast<int64_t>(decoder.GetWidth()) * decoder.GetHeight() <= kMaxPixels;
}

// Level 0 of an uncompressed texture encoded as PNG and loaded into a second texture: same size, same
// colours (ARGB32 from either file type).
void CheckRoundTrip(Texture2D& texture)
{
    ImageReference level;
    FuzzCheck(texture.GetWritableImage(level, 0, 0));
    dynamic_array<uint8_t> png(kMemTempAlloc);
    FuzzCheck(EncodeToPNG(level, png));
    Texture2D* again = NewTexture(false);
    FuzzCheck(LoadImageIntoTexture(*again, png.data(), png.size(), false, false));
    ImageReference decoded;
    FuzzCheck(again->GetWritableImage(decoded, 0, 0));
    FuzzCheck(decoded.GetWidth() == level.GetWidth() && decoded.GetHeight() == level.GetHeight());
    const int32_t pixelBytes = GetImagePixelBytes(level.GetFormat());
    for (int32_t y = 0; y < level.GetHeight(); ++y)
        for (int32_t x = 0; x < level.GetWidth(); ++x)
        {
            const uint8_t* first = level.GetRowPtr(y) + x * pixelBytes;
            const uint8_t* second = decoded.GetRowPtr(y) + x * 4;
            // ARGB32 keeps alpha first; RGB24 comes back with alpha 255.
            FuzzCheck(pixelBytes == 4 ? std::memcmp(first, second, 4) == 0
                                      : second[0] == 255 && std::memcmp(first, second + 1, 3) == 0);
        }
    DestroyObjectByInstanceID(again->GetInstanceID());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    if (size < 2)
        return 0;
    const uint8_t options = data[0];
    const uint8_t* picture = data + 1;
    const size_t pictureSize = size - 1;
    if (!IsSmallPicture(picture, pictureSize))
        return 0;
    const bool compress = (options & 1) != 0;
    GetGfxCaps().hasS3TCCompression = (options & 2) != 0;
    Texture2D* texture = NewTexture((options & 4) != 0);
    const bool loaded = LoadImageIntoTexture(*texture, picture, pictureSize, compress, false);
    // Not loaded: the error picture, or the texture as it was when it could not be set up for the picture.
    if (!loaded)
        FuzzCheck((texture->GetDataWidth() == 8 && texture->GetTextureFormat() == kTexFormatRGB24) ||
                  (texture->GetDataWidth() == 4 && texture->GetTextureFormat() == kTexFormatARGB32));
    else if (!IsCompressedTextureFormat(texture->GetTextureFormat()))
        CheckRoundTrip(*texture);
    texture->UploadTexture(false);
    engine.device.calls.clear();
    DestroyObjectByInstanceID(texture->GetInstanceID());
    return 0;
}
