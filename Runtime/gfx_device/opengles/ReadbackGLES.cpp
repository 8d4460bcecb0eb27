// Reading the bound colour target back into an image.
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/math/HalfFloat.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TextureFormatsGLES.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The image formats that can be read back, with their GL format and type and bytes per pixel. ARGB32 is
// RGBA in ARGB order, which GL does not read directly.
struct ReadbackFormat
{
    uint32_t format;
    uint32_t glFormat;
    uint32_t glType;
    // Size of a pixel in the image, used for offsets and steps there; the converting path reads
    // four channels per pixel whatever this says.
    int32_t bytesPerPixel;
    bool isFloat;
};

// The zero GL format and type of ARGB32 match no pair the driver reports, which sends that format
// through the per-pixel conversion.
constexpr ReadbackFormat kReadbackFormats[] = {
    {kTexFormatAlpha8, GL_ALPHA, GL_UNSIGNED_BYTE, 1, false},
    {kTexFormatRGB24, GL_RGB, GL_UNSIGNED_BYTE, 3, false},
    {kTexFormatRGBA32, GL_RGBA, GL_UNSIGNED_BYTE, 4, false},
    {kTexFormatARGB32, 0, 0, 4, false},
    {kTexFormatARGBFloat, GL_RGBA, GL_FLOAT, 16, true},
    {kTexFormatRGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, false},
    {kTexFormatRGBAHalf, GL_RGBA, GL_HALF_FLOAT, 8, true},
    {kTexFormatRGBAFloat, GL_RGBA, GL_FLOAT, 16, true},
};

// Returns a pointer into the constant table, or null for a format that is not listed, which makes
// ReadbackImage fail.
const ReadbackFormat* FindReadbackFormat(uint32_t format)
{
    for (const ReadbackFormat& entry : kReadbackFormats)
        if (entry.format == format)
            return &entry;
    return nullptr;
}

// Stores one 8-bit RGBA pixel in the image's layout. Float formats are not handled here and would
// write nothing; the caller picks the writer by isFloat.
void WriteBytePixel(uint32_t format, const uint8_t* rgba, uint8_t* out)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        out[0] = rgba[3];
        break;
    case kTexFormatRGB24:
        std::memcpy(out, rgba, 3);
        break;
    case kTexFormatRGBA32:
        std::memcpy(out, rgba, 4);
        break;
    case kTexFormatARGB32:
        out[0] = rgba[3];
        out[1] = rgba[0];
        out[2] = rgba[1];
        out[3] = rgba[2];
        break;
    case kTexFormatRGB565:
    {
        // Keeps the top 5, 6 and 5 bits of red, green and blue: 255, 128, 0 gives 31 << 11 plus 32
        // << 5, which is 0xFC00. The copy through memcpy asks no alignment of out.
        const uint16_t packed =
            static_cast<uint16_t>(((rgba[0] >> 3) << 11) | ((rgba[1] >> 2) << 5) | (rgba[2] >> 3));
        std::memcpy(out, &packed, sizeof(packed));
        break;
    }
    default:
        break;
    }
}

void WriteFloatPixel(uint32_t format, const float* rgba, uint8_t* out)
{
    if (format == kTexFormatRGBAHalf)
    {
        uint16_t halves[4];
        for (int32_t channel = 0; channel < 4; ++channel)
            halves[channel] = FloatToHalf(rgba[channel]);
        std::memcpy(out, halves, sizeof(halves));
        return;
    }
    if (format == kTexFormatARGBFloat)
    {
        // Alpha first, as the format lays its floats out.
        const float argb[4] = {rgba[3], rgba[0], rgba[1], rgba[2]};
        std::memcpy(out, argb, sizeof(argb));
        return;
    }
    std::memcpy(out, rgba, 4 * sizeof(float));
}
} // namespace

// Reads a rectangle of the current colour target, resolving it first if multisampled, and either
// lets GL write straight into the image or converts pixel by pixel. It returns false only for an
// unlisted format or an image without data; a rectangle clipped to nothing counts as success. GL
// returns the lowest row first, so row y of the target lands in image row destinationY, with no
// flip.
bool GfxDeviceGLES::ReadbackImage(ImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t destinationX, int32_t destinationY)
{
    m_Framebuffer->Prepare();
    const ReadbackFormat* format = FindReadbackFormat(image.format);
    const uint32_t previousRead = m_CallLayer.GetFramebufferBinding(1);
    // Taken after Prepare, so it is the framebuffer that call leaves bound at index 0. Reading
    // goes through index 1, whose earlier binding is put back at the end.
    const uint32_t source = m_CallLayer.GetFramebufferBinding(0);
    if (format == nullptr || image.data == nullptr)
    {
        m_CallLayer.BindFramebuffer(1, previousRead);
        return false;
    }
    // Only the part of the rectangle that lands inside the image is written.
    width = std::min(width, image.width - destinationX);
    // With an image 100 rows high and destinationY 90, a height of 20 becomes 10; a destination
    // past the edge gives zero or less and ends the call below.
    height = std::min(height, image.height - destinationY);
    if (width <= 0 || height <= 0 || destinationX < 0 || destinationY < 0)
        return true;

    const EntryPointsGLES& gl = m_CallLayer.GL();
    // A multisampled target is resolved into a temporary framebuffer of its size first.
    uint32_t resolvedFramebuffer = 0;
    uint32_t resolvedRenderbuffer = 0;
    const RenderSurfaceBase* active = GetActiveRenderColorSurface(0);
    if (active != nullptr && active->samples > 1)
    {
        // glReadPixels fails on a multisampled framebuffer. The temporary one has the size of the
        // whole surface, not of the rectangle, so x and y apply to it unchanged.
        resolvedRenderbuffer = m_CallLayer.CreateRenderbuffer(1, GL_RGBA8, active->width, active->height);
        gl.glGenFramebuffers(1, &resolvedFramebuffer);
        m_CallLayer.BindFramebuffer(0, resolvedFramebuffer);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                     resolvedRenderbuffer);
        m_CallLayer.BindFramebuffer(0, source);
        m_CallLayer.ResolveFramebuffer(source, 1, resolvedFramebuffer, active->width, active->height);
    }
    m_CallLayer.BindFramebuffer(1, resolvedFramebuffer != 0 ? resolvedFramebuffer : source);

    uint32_t readFormat = GL_RGBA;
    uint32_t readType = GL_UNSIGNED_BYTE;
    if (GetGfxCaps().gles.hasImplementationColorRead)
    {
        // GL answers these two queries for the framebuffer bound for reading, so they have to
        // follow the bind above. Without the capability the RGBA and unsigned byte pair stands.
        readFormat = static_cast<uint32_t>(m_CallLayer.GetInteger(GL_IMPLEMENTATION_COLOR_READ_FORMAT));
        readType = static_cast<uint32_t>(m_CallLayer.GetInteger(GL_IMPLEMENTATION_COLOR_READ_TYPE));
    }
    // For destinationX 3, destinationY 2, rowBytes 64 and RGB565 the offset is 2 * 64 + 3 * 2 =
    // 134 bytes.
    uint8_t* firstRow = image.data + static_cast<size_t>(destinationY) * static_cast<size_t>(image.rowBytes) +
                        static_cast<size_t>(destinationX) * static_cast<size_t>(format->bytesPerPixel);
    // A direct read needs the driver's pair to equal the image's, and image rows that are read in
    // full and carry no padding. As width was clipped to image.width - destinationX, equal widths
    // also mean destinationX is 0.
    if (readFormat == format->glFormat && readType == format->glType && width == image.width &&
        image.rowBytes == width * format->bytesPerPixel)
    {
        gl.glReadPixels(x, y, width, height, readFormat, readType, firstRow);
    }
    else
    {
        // GL reads a float target as float RGBA and any other as 8-bit RGBA; the image takes either.
        const auto* surface = static_cast<const RenderSurfaceGLES*>(active);
        // Without an active surface the target is read as 8-bit.
        const bool sourceIsFloat = surface != nullptr && IsFloatInternalFormat(surface->internalFormat);
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        std::vector<uint8_t> bytes;
        std::vector<float> floats;
        if (sourceIsFloat)
        {
            floats.resize(pixels * 4);
            gl.glReadPixels(x, y, width, height, GL_RGBA, GL_FLOAT, floats.data());
        }
        else
        {
            bytes.resize(pixels * 4);
            gl.glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        }
        for (int32_t row = 0; row < height; ++row)
        {
            uint8_t* out = firstRow + static_cast<size_t>(row) * static_cast<size_t>(image.rowBytes);
            for (int32_t column = 0; column < width; ++column, out += format->bytesPerPixel)
            {
                // The temporary buffer is packed by the clipped width, not by rowBytes: with width
                // 4, row 2 and column 1 start at (2 * 4 + 1) * 4 = 36.
                const size_t index = (static_cast<size_t>(row) * static_cast<size_t>(width) + column) * 4;
                float asFloats[4];
                uint8_t asBytes[4];
                // Both forms of the pixel are filled whatever the source, so either writer can be
                // used below.
                for (int32_t channel = 0; channel < 4; ++channel)
                {
                    if (sourceIsFloat)
                    {
                        asFloats[channel] = floats[index + channel];
                        // Clamping comes before the cast because a byte cannot hold values outside
                        // 0 to 1 once scaled; adding 0.5 rounds to nearest, so 0.5 becomes 128 and
                        // 1.7 becomes 255.
                        asBytes[channel] =
                            static_cast<uint8_t>(std::clamp(asFloats[channel], 0.0f, 1.0f) * 255.0f + 0.5f);
                    }
                    else
                    {
                        asBytes[channel] = bytes[index + channel];
                        asFloats[channel] = static_cast<float>(asBytes[channel]) / 255.0f;
                    }
                }
                if (format->isFloat)
                    WriteFloatPixel(image.format, asFloats, out);
                else
                    WriteBytePixel(image.format, asBytes, out);
            }
        }
    }

    // Nonzero only when a resolve took place. The temporary objects go before the last bind, so
    // previousRead is what index 1 is left with.
    if (resolvedFramebuffer != 0)
    {
        m_CallLayer.DeleteFramebuffer(resolvedFramebuffer);
        m_CallLayer.DeleteRenderbuffer(resolvedRenderbuffer);
    }
    m_CallLayer.BindFramebuffer(1, previousRead);
    return true;
}
