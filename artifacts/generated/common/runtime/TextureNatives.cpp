/*
 * Backs the script texture classes by unwrapping a handle to its engine texture and forwarding the
 * call. The two creation natives run the other way: they produce an engine object, reset it, bind
 * it to the script handle and then wake it. A Texture2D gets its size and format during creation,
 * while a RenderTexture starts from its reset state, takes its properties through the setters and
 * gets its surfaces from Create.
 */
#include "artifacts/generated/common/runtime/TextureNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture2D.h"

namespace texture_natives
{
int32_t GetWidth(ScriptingObject* texture)
{
    return ScriptingObjectToObject<Texture>(texture)->GetDataWidth();
}

int32_t GetHeight(ScriptingObject* texture)
{
    return ScriptingObjectToObject<Texture>(texture)->GetDataHeight();
}

intptr_t GetNativeTexturePtr(ScriptingObject* self)
{
    return ScriptingObjectToObject<Texture>(self)->GetNativeTexturePtr();
}

int32_t GetNativeTextureID(ScriptingObject* self)
{
    // Goes through uint32_t to keep the low half: 0x123456789 becomes 0x23456789. Distinct
    // pointers can therefore share an ID.
    return static_cast<int32_t>(static_cast<uint32_t>(GetNativeTexturePtr(self)));
}
} // namespace texture_natives

namespace texture2d_natives
{
void Create(ScriptingObject* self, int32_t width, int32_t height, int32_t format, bool mipMap, bool linear,
            intptr_t nativeTexture)
{
    auto* texture =
        static_cast<Texture2D*>(ProduceObject(ClassID::Texture2D, 0, kMemTexture, kCreateObjectDefault));
    // The code below uses the pointer unchecked, so it relies on the raise not returning.
    if (texture == nullptr)
        RaiseOxlenException("Failed to create texture because of invalid parameters.");
    texture->Reset();
    if (!texture->InitTexture(width, height, format, mipMap ? kTextureCreateMipMaps : 0, 1, -1,
                              nativeTexture))
    {
        // Must come before the raise, which leaves the function; the handle is not bound yet, so
        // nothing refers to the destroyed texture.
        DestroyObjectInternal(texture);
        RaiseOxlenException("Failed to create texture because of invalid parameters.");
    }
    // Stores 0 for linear data and 1 for sRGB, before the texture is bound and woken.
    texture->SetStoredColorSpace(linear ? 0 : 1);
    BindScriptingWrapper(self, texture);
    texture->AwakeFromLoad(kAwakeCloned);
}

ColorRGBA GetPixelBilinear(ScriptingObject* self, float u, float v)
{
    Texture2D* texture = ScriptingObjectToObject<Texture2D>(self);
    // Checked before sampling, since the read needs pixel data that scripts may access.
    if (!texture->IsReadable())
        RaiseOxlenException(
            "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
            "can make the texture readable in the Texture Import Settings.",
            texture->GetName());
    return texture->GetPixelBilinear(0, u, v);
}

ScriptingObject* GetWhiteTexture()
{
    // The leading :: picks the engine's function; without it this native would call itself.
    return GetOrCreateScriptingWrapper(::GetWhiteTexture());
}
} // namespace texture2d_natives

namespace render_texture_natives
{
namespace
{
RenderTexture* Unwrap(ScriptingObject* handle)
{
    return ScriptingObjectToObject<RenderTexture>(handle);
}
} // namespace

void CreateRenderTexture(ScriptingObject* self)
{
    auto* texture = static_cast<RenderTexture*>(
        ProduceObject(ClassID::RenderTexture, 0, kMemTexture, kCreateObjectDefault));
    // Returns without raising, unlike the Texture2D path, and leaves the handle unbound. A later
    // call through that handle then raises in Unwrap.
    if (texture == nullptr)
        return;
    texture->SetCreatedFromScript(true);
    texture->Reset();
    BindScriptingWrapper(self, texture);
    texture->AwakeFromLoad(kAwakeCloned);
}

int32_t GetWidth(ScriptingObject* texture)
{
    // Asks for the render texture's own width, where the general texture native asks for the data
    // width.
    return Unwrap(texture)->GetWidth();
}

int32_t GetHeight(ScriptingObject* texture)
{
    return Unwrap(texture)->GetHeight();
}

void SetWidth(ScriptingObject* texture, int32_t width)
{
    Unwrap(texture)->SetWidth(width);
}

void SetHeight(ScriptingObject* texture, int32_t height)
{
    Unwrap(texture)->SetHeight(height);
}

void SetSRGBReadWrite(ScriptingObject* texture, bool sRGB)
{
    Unwrap(texture)->SetSRGB(sRGB);
}

void SetDepth(ScriptingObject* self, int32_t bits)
{
    // Rounds up to the next format and tops out at 24 bits: 1 and 16 give the 16-bit format, 17
    // and 32 the 24-bit one.
    const int32_t depthFormat = bits <= 0 ? kDepthFormatNone : bits <= 16 ? kDepthFormat16 : kDepthFormat24;
    Unwrap(self)->SetDepthFormat(depthFormat);
}

void SetFormat(ScriptingObject* self, int32_t format)
{
    Unwrap(self)->SetColorFormat(format);
}

void SetAntiAliasing(ScriptingObject* self, int32_t antiAliasing)
{
    Unwrap(self)->SetAntiAliasing(antiAliasing);
}

bool Create(ScriptingObject* self)
{
    // The result must be checked by the caller, as a failure here is returned and not raised.
    return Unwrap(self)->Create();
}

bool IsCreated(ScriptingObject* self)
{
    return Unwrap(self)->IsCreated();
}
} // namespace render_texture_natives
