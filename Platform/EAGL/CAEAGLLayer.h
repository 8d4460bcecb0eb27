#pragma once
#include "Platform/QuartzCore/CALayer.h"

#include <cstdint>
#include <string>
#include <vector>

// The layer of an OpenGL ES view. Its drawable storage is a renderbuffer of its pixel size (bounds times
// contents scale) given by EAGLContext::RenderbufferStorageFromDrawable; presenting copies that renderbuffer
// into the layer's presented image, which stays readable until the next present (rows bottom first, RGBA).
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

    const std::vector<uint8_t>& PresentedImage() const { return m_Presented; }
    uint32_t PresentedWidth() const { return m_PresentedWidth; }
    uint32_t PresentedHeight() const { return m_PresentedHeight; }
    int PresentCount() const { return m_PresentCount; }
    void StorePresentedImage(std::vector<uint8_t> pixels, uint32_t width, uint32_t height);

private:
    DrawableProperties m_Properties;
    std::vector<uint8_t> m_Presented;
    uint32_t m_PresentedWidth = 0;
    uint32_t m_PresentedHeight = 0;
    int m_PresentCount = 0;
};
