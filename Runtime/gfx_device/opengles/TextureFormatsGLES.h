#pragma once
#include <cstddef>
#include <cstdint>

// GfxCapsGLES::bgraSupport: BGRA data are uploaded as RGBA with a swizzle.
constexpr int32_t kBgraThroughSwizzle = 2;

// The small rules around the GL texture format tables: the pixel format and type that go with an internal
// format, what OpenGL ES 2.0 takes as internal format, when immutable storage may hold a format, how small a
// level of a block-compressed format may get, and which texture format is uploaded in place of one the
// device cannot sample. Pure functions of their arguments and of the capability record.

// The GL pixel format for specifying texels of the internal format; 0 for one outside the table.
uint32_t GetGLFormatForInternalFormat(uint32_t internalFormat);
// The GL pixel type for specifying texels of the internal format; 0 for one outside the table. Half-float
// formats take the capability record's half type.
uint32_t GetGLTypeForInternalFormat(uint32_t internalFormat);
// The internal-format argument of glTexImage2D/3D: the sized format itself, except on OpenGL ES 2.0, which
// takes the unsized pixel format (GL_BGRA8_EXT becomes GL_RGBA there without immutable storage).
uint32_t GetGLInternalFormatForUpload(uint32_t internalFormat);
// Whether immutable storage may hold the format (alpha formats need their own extension); callers also need
// the capability record's immutable storage.
bool CanUseTextureStorage(uint32_t internalFormat);
// The smallest edge, in texels, a level of the internal format may have on a texture of the dimension.
int32_t GetMinMipSizeGLES(int32_t dimension, uint32_t internalFormat);
bool IsFloatInternalFormat(uint32_t internalFormat);
bool IsIntegerInternalFormat(uint32_t internalFormat);

// True, after printing a warning (at every call), when the texture format is a compressed one the device
// cannot sample; such a format is decompressed before its upload.
bool WarnUnsupportedCompressedFormat(int32_t textureFormat);
// The texture format whose texels are sent to GL for the texture format; when it differs, the caller converts
// (or decompresses) first.
int32_t GetUploadFormatGLES(int32_t textureFormat);
