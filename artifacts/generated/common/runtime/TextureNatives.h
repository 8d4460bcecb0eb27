#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstdint>

// The natives of OxlenEngine.Texture and OxlenEngine.RenderTexture. Every handle is required: a null or
// destroyed one raises System.NullReferenceException.
namespace texture_natives
{
int32_t GetWidth(ScriptingObject* texture);
int32_t GetHeight(ScriptingObject* texture);
// The device's native texture of the texture ID (0 without a device).
intptr_t GetNativeTexturePtr(ScriptingObject* self);
// The low 32 bits of the same.
int32_t GetNativeTextureID(ScriptingObject* self);
} // namespace texture_natives

namespace texture2d_natives
{
// A new 2D texture of the size and format with a mip chain or one level, bound to the handle and woken;
// sRGB data unless linear. Parameters the texture refuses raise OxlenException "Failed to create texture
// because of invalid parameters." after the texture's own report, with nothing left behind.
void Create(ScriptingObject* self, int32_t width, int32_t height, int32_t format, bool mipMap, bool linear,
            intptr_t nativeTexture);
// Level 0 sampled bilinearly at (u, v); a texture that is not readable raises OxlenException.
ColorRGBA GetPixelBilinear(ScriptingObject* self, float u, float v);
// The wrapper of the built-in white texture; null while the built-in textures are not made.
ScriptingObject* GetWhiteTexture();
} // namespace texture2d_natives

namespace render_texture_natives
{
// A new render texture, created from script, bound to the handle and woken; its surfaces come later.
void CreateRenderTexture(ScriptingObject* self);
int32_t GetWidth(ScriptingObject* texture);
int32_t GetHeight(ScriptingObject* texture);
void SetWidth(ScriptingObject* texture, int32_t width);
void SetHeight(ScriptingObject* texture, int32_t height);
void SetSRGBReadWrite(ScriptingObject* texture, bool sRGB);
// A bit count as a depth buffer format: 0 or less none, up to 16 the 16-bit one, more the 24-bit one.
void SetDepth(ScriptingObject* self, int32_t bits);
void SetFormat(ScriptingObject* self, int32_t format);
void SetAntiAliasing(ScriptingObject* self, int32_t antiAliasing);
// Whether the surfaces exist after creating them.
bool Create(ScriptingObject* self);
bool IsCreated(ScriptingObject* self);
} // namespace render_texture_natives
