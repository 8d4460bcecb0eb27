#pragma once
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

// What drawing reads of a texture that lives in the textures library above rendering, by instance ID: its
// device texture, its size and its mip levels, and its filter mode; installed by that library when it starts
// (ServiceSlot<TextureSamplingServices>). While none is installed no texture resolves.
// Every function is pure; the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives
// the answers the comments name for a missing library.
class TextureSamplingServices
{
public:
    // The device texture ID and data width of a texture; false when the ID names no texture.
    virtual bool FindTexture(int32_t instanceID, int32_t& textureID, int32_t& width) = 0;
    // The mip levels a texture has (Texture::GetMipmapCount); 0 when the ID names no texture.
    virtual int32_t GetTextureMipCount(int32_t instanceID) = 0;
    // The device size of a texture (Texture::GetGLWidth, Texture::GetGLHeight); false when the ID names no
    // texture.
    virtual bool FindTextureDeviceSize(int32_t instanceID, int32_t& width, int32_t& height) = 0;
    // What a shader reads of a texture: its device texture ID and (texel width, texel height, data width,
    // data height); false when the ID names no texture.
    virtual bool FindTextureShaderFacts(int32_t instanceID, int32_t& textureID, Vector4f& texelSize) = 0;
    // Texture::SetFilterMode: 0 point, 1 bilinear, 2 trilinear.
    virtual void SetFilterMode(int32_t instanceID, int32_t mode) = 0;

protected:
    ~TextureSamplingServices() = default;
};
