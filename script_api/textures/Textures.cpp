#include "script_api/textures/Textures.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"
#include "script_api/system/QualitySettings.h"

namespace OxlenEngine
{
namespace
{
enum TextureBinding
{
    kTextureGetWidth,
    kTextureGetHeight,
    kGetNativeTexturePtr,
    kGetNativeTextureID,
    kCreateRenderTexture,
    kRenderTextureGetWidth,
    kRenderTextureGetHeight,
    kRenderTextureSetWidth,
    kRenderTextureSetHeight,
    kSetSRGBReadWrite,
    kSetDepth,
    kSetFormat,
    kSetAntiAliasing,
    kCreate,
    kIsCreated,
    kCreateTexture2D,
    kGetPixelBilinear,
    kGetWhiteTexture,
};

NamedBindingSlot g_TextureBindings[] = {
    {"OxlenEngine.Texture::Internal_GetWidth(OxlenEngine.Texture)", {}},
    {"OxlenEngine.Texture::Internal_GetHeight(OxlenEngine.Texture)", {}},
    {"OxlenEngine.Texture::GetNativeTexturePtr()", {}},
    {"OxlenEngine.Texture::GetNativeTextureID()", {}},
    {"OxlenEngine.RenderTexture::Internal_CreateRenderTexture(OxlenEngine.RenderTexture)", {}},
    {"OxlenEngine.RenderTexture::Internal_GetWidth(OxlenEngine.RenderTexture)", {}},
    {"OxlenEngine.RenderTexture::Internal_GetHeight(OxlenEngine.RenderTexture)", {}},
    {"OxlenEngine.RenderTexture::Internal_SetWidth(OxlenEngine.RenderTexture,System.Int32)", {}},
    {"OxlenEngine.RenderTexture::Internal_SetHeight(OxlenEngine.RenderTexture,System.Int32)", {}},
    {"OxlenEngine.RenderTexture::Internal_SetSRGBReadWrite(OxlenEngine.RenderTexture,System.Boolean)", {}},
    {"OxlenEngine.RenderTexture::set_depth(System.Int32)", {}},
    {"OxlenEngine.RenderTexture::set_format(OxlenEngine.RenderTextureFormat)", {}},
    {"OxlenEngine.RenderTexture::set_antiAliasing(System.Int32)", {}},
    {"OxlenEngine.RenderTexture::INTERNAL_CALL_Create(OxlenEngine.RenderTexture)", {}},
    {"OxlenEngine.RenderTexture::INTERNAL_CALL_IsCreated(OxlenEngine.RenderTexture)", {}},
    {"OxlenEngine.Texture2D::Internal_Create(OxlenEngine.Texture2D,System.Int32,System.Int32,"
     "OxlenEngine.TextureFormat,System.Boolean,System.Boolean,System.IntPtr)",
     {}},
    {"OxlenEngine.Texture2D::GetPixelBilinear(System.Single,System.Single)", {}},
    {"OxlenEngine.Texture2D::get_whiteTexture()", {}},
};

using SizeGetter = int32_t (*)(ScriptingObject*);
using SizeSetter = void (*)(ScriptingObject*, int32_t);
using TextureFlagQuery = bool (*)(ScriptingObject*);
} // namespace

std::span<NamedBindingSlot> TextureBindingSlots()
{
    return g_TextureBindings;
}

int32_t Texture::get_width()
{
    return Internal_GetWidth(this);
}

void Texture::set_width(int32_t)
{
    script_runtime::RaiseCoreException("System", "Exception", kSizeSetterMessage);
}

int32_t Texture::get_height()
{
    return Internal_GetHeight(this);
}

void Texture::set_height(int32_t)
{
    script_runtime::RaiseCoreException("System", "Exception", kSizeSetterMessage);
}

int32_t Texture::Internal_GetWidth(Texture* t)
{
    return g_TextureBindings[kTextureGetWidth].Get<SizeGetter>()(t);
}

int32_t Texture::Internal_GetHeight(Texture* t)
{
    return g_TextureBindings[kTextureGetHeight].Get<SizeGetter>()(t);
}

void* Texture::GetNativeTexturePtr()
{
    return reinterpret_cast<void*>(
        g_TextureBindings[kGetNativeTexturePtr].Get<intptr_t (*)(ScriptingObject*)>()(this));
}

int32_t Texture::GetNativeTextureID()
{
    return g_TextureBindings[kGetNativeTextureID].Get<SizeGetter>()(this);
}

void Texture2D::ConstructWithSize(int32_t width, int32_t height)
{
    Texture::Construct();
    Internal_Create(this, width, height, static_cast<TextureFormat>(kCreatedFormat), true, false, nullptr);
}

void Texture2D::Internal_Create(Texture2D* mono, int32_t width, int32_t height, TextureFormat format,
                                bool mipmap, bool linear, void* nativeTex)
{
    g_TextureBindings[kCreateTexture2D]
        .Get<void (*)(ScriptingObject*, int32_t, int32_t, int32_t, bool, bool, intptr_t)>()(
            mono, width, height, static_cast<int32_t>(format), mipmap, linear,
            reinterpret_cast<intptr_t>(nativeTex));
}

Color Texture2D::GetPixelBilinear(float u, float v)
{
    return CopyAs<Color>(
        g_TextureBindings[kGetPixelBilinear].Get<ColorRGBA (*)(ScriptingObject*, float, float)>()(this, u,
                                                                                                  v));
}

Texture2D* Texture2D::get_whiteTexture()
{
    return static_cast<Texture2D*>(g_TextureBindings[kGetWhiteTexture].Get<ScriptingObject* (*)()>()());
}

void RenderTexture::ConstructWithSize(int32_t width, int32_t height, int32_t depth,
                                      RenderTextureFormat format)
{
    Texture::Construct();
    Internal_CreateRenderTexture(this);
    Internal_SetWidth(this, width);
    Internal_SetHeight(this, height);
    set_depth(depth);
    set_format(format);
    Internal_SetSRGBReadWrite(this, QualitySettings::get_activeColorSpace() == ColorSpace::Linear);
}

int32_t RenderTexture::get_width()
{
    return Internal_GetWidth(this);
}

void RenderTexture::set_width(int32_t value)
{
    Internal_SetWidth(this, value);
}

int32_t RenderTexture::get_height()
{
    return Internal_GetHeight(this);
}

void RenderTexture::set_height(int32_t value)
{
    Internal_SetHeight(this, value);
}

bool RenderTexture::Create()
{
    return INTERNAL_CALL_Create(this);
}

bool RenderTexture::IsCreated()
{
    return INTERNAL_CALL_IsCreated(this);
}

void RenderTexture::Internal_CreateRenderTexture(RenderTexture* rt)
{
    g_TextureBindings[kCreateRenderTexture].Get<void (*)(ScriptingObject*)>()(rt);
}

int32_t RenderTexture::Internal_GetWidth(RenderTexture* mono)
{
    return g_TextureBindings[kRenderTextureGetWidth].Get<SizeGetter>()(mono);
}

int32_t RenderTexture::Internal_GetHeight(RenderTexture* mono)
{
    return g_TextureBindings[kRenderTextureGetHeight].Get<SizeGetter>()(mono);
}

void RenderTexture::Internal_SetWidth(RenderTexture* mono, int32_t width)
{
    g_TextureBindings[kRenderTextureSetWidth].Get<SizeSetter>()(mono, width);
}

void RenderTexture::Internal_SetHeight(RenderTexture* mono, int32_t height)
{
    g_TextureBindings[kRenderTextureSetHeight].Get<SizeSetter>()(mono, height);
}

void RenderTexture::Internal_SetSRGBReadWrite(RenderTexture* mono, bool sRGB)
{
    g_TextureBindings[kSetSRGBReadWrite].Get<void (*)(ScriptingObject*, bool)>()(mono, sRGB);
}

void RenderTexture::set_depth(int32_t value)
{
    g_TextureBindings[kSetDepth].Get<SizeSetter>()(this, value);
}

void RenderTexture::set_format(RenderTextureFormat value)
{
    g_TextureBindings[kSetFormat].Get<SizeSetter>()(this, static_cast<int32_t>(value));
}

void RenderTexture::set_antiAliasing(int32_t value)
{
    g_TextureBindings[kSetAntiAliasing].Get<SizeSetter>()(this, value);
}

bool RenderTexture::INTERNAL_CALL_Create(RenderTexture* self)
{
    return g_TextureBindings[kCreate].Get<TextureFlagQuery>()(self);
}

bool RenderTexture::INTERNAL_CALL_IsCreated(RenderTexture* self)
{
    return g_TextureBindings[kIsCreated].Get<TextureFlagQuery>()(self);
}

void RegisterTextures(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    image.Enum<RenderTextureFormat>("OxlenEngine", "RenderTextureFormat");
    image.Class<Texture, Object>("OxlenEngine", "Texture")
        .Constructor<&Texture::Construct>()
        .Method<&Texture::get_width>("get_width")
        .Method<&Texture::set_width>("set_width")
        .Method<&Texture::get_height>("get_height")
        .Method<&Texture::set_height>("set_height")
        .Method<&Texture::Internal_GetWidth>("Internal_GetWidth", kPrivate)
        .Method<&Texture::Internal_GetHeight>("Internal_GetHeight", kPrivate)
        .Method<&Texture::GetNativeTexturePtr>("GetNativeTexturePtr")
        .Method<&Texture::GetNativeTextureID>("GetNativeTextureID");
    image.Enum<TextureFormat>("OxlenEngine", "TextureFormat");
    image.Class<Texture2D, Texture>("OxlenEngine", "Texture2D", kTypeAttributePublic | kTypeAttributeSealed)
        .Constructor<&Texture2D::ConstructWithSize>()
        .Method<&Texture2D::Internal_Create>("Internal_Create", kPrivate)
        .Method<&Texture2D::GetPixelBilinear>("GetPixelBilinear")
        .Method<&Texture2D::get_whiteTexture>("get_whiteTexture");
    image
        .Class<RenderTexture, Texture>("OxlenEngine", "RenderTexture",
                                       kTypeAttributePublic | kTypeAttributeSealed)
        .Constructor<&RenderTexture::ConstructWithSize>()
        .Method<&RenderTexture::get_width>("get_width")
        .Method<&RenderTexture::set_width>("set_width")
        .Method<&RenderTexture::get_height>("get_height")
        .Method<&RenderTexture::set_height>("set_height")
        .Method<&RenderTexture::Create>("Create")
        .Method<&RenderTexture::IsCreated>("IsCreated")
        .Method<&RenderTexture::Internal_CreateRenderTexture>("Internal_CreateRenderTexture", kPrivate)
        .Method<&RenderTexture::Internal_GetWidth>("Internal_GetWidth", kPrivate)
        .Method<&RenderTexture::Internal_GetHeight>("Internal_GetHeight", kPrivate)
        .Method<&RenderTexture::Internal_SetWidth>("Internal_SetWidth", kPrivate)
        .Method<&RenderTexture::Internal_SetHeight>("Internal_SetHeight", kPrivate)
        .Method<&RenderTexture::Internal_SetSRGBReadWrite>("Internal_SetSRGBReadWrite", kPrivate)
        .Method<&RenderTexture::set_depth>("set_depth")
        .Method<&RenderTexture::set_format>("set_format")
        .Method<&RenderTexture::set_antiAliasing>("set_antiAliasing")
        .Method<&RenderTexture::INTERNAL_CALL_Create>("INTERNAL_CALL_Create", kPrivate)
        .Method<&RenderTexture::INTERNAL_CALL_IsCreated>("INTERNAL_CALL_IsCreated", kPrivate);
}
} // namespace OxlenEngine
