#pragma once
#include <cstdint>

// The textures subsystem's answer to which render texture format the texture registered under an id has
// (seam: that subsystem installs it when it starts); the device chooses the image format of a random-write
// texture by it. False when the id holds no render texture.
class TextureRenderFormats
{
public:
    virtual ~TextureRenderFormats() = default;
    virtual bool RenderTextureFormatOf(int32_t textureID, int32_t& format) const = 0;
};
