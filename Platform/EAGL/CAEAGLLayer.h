#pragma once
#include "Platform/QuartzCore/CALayer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// The layer of an OpenGL ES view. Its drawable storage is a renderbuffer of its pixel size (bounds times
// contents scale) given by EAGLContext::RenderbufferStorageFromDrawable. A present reads that renderbuffer
// back into the layer's presented image only while something reads the pixels (the player's window, a test):
// with nobody reading, a present costs no copy and the presented image is empty. The image stays readable
// until the next present (rows bottom first, RGBA8).
class CAEAGLLayer : public CALayer
{
public:
    struct DrawableProperties
    {
        bool retainedBacking = false;
        std::string colorFormat = "kEAGLColorFormatRGBA8";
    };

    const DrawableProperties& Properties() const { return m_Properties; }
    void SetDrawableProperties(DrawableProperties properties) { m_Properties = std::move(properties); }

    uint32_t PixelWidth() const;
    uint32_t PixelHeight() const;

    bool ReadsBackPresents() const { return m_ReadsBackPresents; }
    void SetReadsBackPresents(bool reads) { m_ReadsBackPresents = reads; }

    std::span<const uint8_t> PresentedImage() const;
    uint32_t PresentedWidth() const { return m_PresentedWidth; }
    uint32_t PresentedHeight() const { return m_PresentedHeight; }
    int PresentCount() const { return m_PresentCount; }

    // A present that reads back: the buffer for an image of the size, reused from the previous present when
    // large enough; its bytes are left as they were, for the read overwrites all of them.
    uint8_t* PresentedImageStorage(uint32_t width, uint32_t height);
    // A present that reads nothing back: the presented image is empty until the next read.
    void PresentWithoutImage();

private:
    DrawableProperties m_Properties;
    bool m_ReadsBackPresents = false;
    std::unique_ptr<uint8_t[]> m_Presented;
    size_t m_PresentedCapacity = 0;
    uint32_t m_PresentedWidth = 0;
    uint32_t m_PresentedHeight = 0;
    int m_PresentCount = 0;
};
