/*
 * Makes the GUI's clip texture and materials on demand and keeps them in file-level references.
 * The material getters share GetOrCreate, which asks for the clip texture first, so that the
 * global texture is set before a GUI material is handed out.
 */
#include "Runtime/imgui/GUIMaterials.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture2D.h"

namespace
{
constexpr uint32_t kGUIHideFlags = 61;
constexpr int32_t kClipTextureSide = 16;

// A reference to a destroyed object reads as null, which is what makes the getters build a new
// one.
PPtr<Texture2D> s_ClipTexture;
PPtr<Material> s_BlitMaterial;
PPtr<Material> s_ClipMaterial;
PPtr<Material> s_TextMaterial;

// Opaque but on the outer ring, so that everything outside the clip rect's texture coordinates is cut away.
void ClipTexel(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // At 16 x 16 a coordinate of 0 or 15 lies on the ring, which leaves 14 x 14 opaque texels.
    const bool ring = x == 0 || y == 0 || x == width - 1 || y == height - 1;
    *texel = ring ? 0 : 255;
}

Material* GetOrCreate(PPtr<Material>& kept, const char* shaderFile)
{
    GetGUIClipTexture();
    Material* material = kept;
    if (material != nullptr)
        return material;
    auto* shader = static_cast<Shader*>(GetBuiltinResources().GetResource(ClassID::Shader, shaderFile));
    material = Material::CreateMaterial(shader, kGUIHideFlags);
    kept = material;
    return material;
}
} // namespace

Texture2D* GetGUIClipTexture()
{
    Texture2D* texture = s_ClipTexture;
    if (texture != nullptr)
        return texture;
    texture = CreateTexture2DWithFill("OxlenGUIClip", kClipTextureSide, kClipTextureSide, kTexFormatAlpha8,
                                      &ClipTexel, 0, false);
    // Nothing is kept on failure, so the next call tries again.
    if (texture == nullptr)
        return nullptr;
    // Clamping makes coordinates beyond the texture read the transparent ring instead of repeating
    // the opaque inside, and point filtering keeps the edge hard.
    texture->SetFilterMode(GLTextureSettings::kFilterPoint);
    texture->SetWrapMode(GLTextureSettings::kWrapClamp);
    SetGlobalTexture(texture, FastPropertyName{GetFastPropertyID("_GUIClipTexture")});
    s_ClipTexture = texture;
    return texture;
}

Material* GetGUIBlitMaterial()
{
    return GetOrCreate(s_BlitMaterial, "Internal-GUITextureBlit.shader");
}

Material* GetGUIClipMaterial()
{
    return GetOrCreate(s_ClipMaterial, "Internal-GUITextureClip.shader");
}

Material* GetGUITextMaterial()
{
    return GetOrCreate(s_TextMaterial, "Internal-GUITextureClipText.shader");
}
