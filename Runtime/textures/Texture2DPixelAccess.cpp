// Texture2D's pixel reads and writes: samples and rectangles of the CPU copy, colours written into a level
// and rectangles read back from the bound render target.
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/TextureEdges.h"
#include "Runtime/textures/image/PixelReads.h"

#include <cstdio>

namespace
{
const ColorRGBA kWhite(1.0f, 1.0f, 1.0f, 1.0f);

bool ReadsBackFormat(int32_t format)
{
    switch (format)
    {
    case kTexFormatRGB24:
    case kTexFormatARGB32:
    case kTexFormatARGBFloat:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat:
        return true;
    case kTexFormatAlpha8:
    {
        const int32_t kind = GetGfxDevice().rendererKind;
        return kind == kRendererOpenGLES2 || kind == kRendererOpenGLES3 || kind == kRendererMetal;
    }
    default:
        return false;
    }
}
} // namespace

void Texture2D::ReportOnce(const char* text) const
{
    ReportEngineMessageOnce(EngineString(text), kReportError, GetInstanceID());
}

bool Texture2D::CheckPixelAccess()
{
    char text[512];
    if (m_TexData != nullptr)
    {
        if (m_DataWidth != 0 && m_DataHeight != 0)
            return true;
        std::snprintf(text, sizeof(text), "Texture '%s' is degenerate (dimensions %dx%d)", GetName(),
                      m_DataWidth, m_DataHeight);
    }
    else if (m_IsReadable)
        std::snprintf(text, sizeof(text), "Texture '%s' has no data", GetName());
    else
        std::snprintf(
            text, sizeof(text),
            "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can "
            "make the texture readable in the Texture Import Settings.",
            GetName());
    ReportOnce(text);
    return false;
}

ColorRGBA Texture2D::GetPixelBilinear(int32_t imageIndex, float u, float v)
{
    if (!CheckPixelAccess())
        return kWhite;
    const int32_t imageCount = m_TexData->GetImageCount();
    if (imageIndex < 0 || imageIndex >= imageCount)
    {
        char text[128];
        std::snprintf(text, sizeof(text),
                      "GetPixelBilinear called on an undefined image (valid values are 0 - %d",
                      imageCount - 1);
        ErrorStringObject(text, GetInstanceID());
        return kWhite;
    }
    return GetImagePixelBilinear(m_TexData->GetImageData(imageIndex), m_DataWidth, m_DataHeight, m_Format,
                                 GetWrapMode() == GLTextureSettings::kWrapClamp, u, v);
}

bool Texture2D::GetPixels(int32_t x, int32_t y, int32_t width, int32_t height, int32_t level,
                          ColorRGBA* colors, int32_t imageIndex)
{
    if (width == 0 || height == 0)
        return true;
    if (!CheckPixelAccess())
        return false;
    if (level < 0 || level >= m_TexData->GetMipCount())
    {
        ErrorStringObject("Invalid mip level", GetInstanceID());
        return false;
    }
    const int32_t imageCount = m_TexData->GetImageCount();
    if (imageIndex < 0 || imageIndex >= imageCount)
    {
        char text[128];
        std::snprintf(text, sizeof(text), "GetPixels called on an undefined image (valid values are 0 - %d",
                      imageCount - 1);
        ErrorStringObject(text, GetInstanceID());
        return false;
    }
    const uint8_t* pixels = m_TexData->GetImageData(imageIndex) +
                            CalculateMipMapOffset(m_DataWidth, m_DataHeight, m_Format, level);
    return GetImagePixels(pixels, GetMipLevelEdge(m_DataWidth, level), GetMipLevelEdge(m_DataHeight, level),
                          m_Format, x, y, width, height, colors);
}

void Texture2D::SetPixels32(int32_t level, const ColorRGBA32* colors, int32_t count)
{
    ImageReference image;
    if (!GetWritableImage(image, 0, level) || count != image.GetWidth() * image.GetHeight())
        return;
    const ImageReference source(image.GetWidth(), image.GetHeight(), image.GetWidth() * 4, kTexFormatRGBA32,
                                const_cast<ColorRGBA32*>(colors));
    image.BlitImage(source, kImageBlitCopy);
}

void Texture2D::ReadPixels(int32_t imageIndex, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t destinationX, int32_t destinationY, int32_t flags)
{
    if (destinationX < 0 || destinationY < 0 || destinationX >= m_DataWidth || destinationY >= m_DataHeight)
    {
        ErrorStringObject("Trying to read pixels out of bounds", GetInstanceID());
        return;
    }
    if (width < 0 || height < 0)
    {
        ErrorStringObject("Negative read pixels rectangle width|height", GetInstanceID());
        return;
    }
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if (device.activeRenderTextures[0] == nullptr && !device.IsInsideFrame())
        ErrorStringObject(
            "ReadPixels was called to read pixels from system frame buffer, while not inside drawing "
            "frame.",
            GetInstanceID());
    const int32_t imageCount = m_TexData != nullptr ? m_TexData->GetImageCount() : 0;
    if (imageIndex < 0 || imageIndex >= imageCount)
    {
        char text[128];
        std::snprintf(text, sizeof(text), "ReadPixels called on undefined image %d (valid values are 0 - %d",
                      imageIndex, imageCount - 1);
        ErrorStringObject(text, GetInstanceID());
        return;
    }
    if (!ReadsBackFormat(GetTextureFormat()))
    {
        ErrorStringObject(
            "Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, RGBAFloat or "
            "RGBAHalf",
            GetInstanceID());
        return;
    }
    ImageReference image;
    if (!GetWritableImage(image, imageIndex, 0))
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return;
    }
    ClipNegativeOrigin(x, y, width, height);
    if (destinationX + width > m_DataWidth)
        width = m_DataWidth - destinationX;
    if (destinationY + height > m_DataHeight)
        height = m_DataHeight - destinationY;
    if (width <= 0 || height <= 0)
        return;
    ImageView view{image.GetWidth(), image.GetHeight(), image.GetRowBytes(),
                   static_cast<uint32_t>(image.GetFormat()), image.GetImageData()};
    device.ReadbackImage(view, x, y, width, height, destinationX, destinationY);
    if ((flags & 0xFF) != 0)
        image.ClipImage(destinationX, destinationY, width, height).FlipImageY();
    if ((flags & 0xFF00) != 0 && HasMipMap())
        RebuildMipMap();
}
