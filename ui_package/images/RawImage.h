#pragma once
#include "script_api/math/Rect.h"
#include "ui_package/masks/MaskableGraphic.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Texture;
}

namespace UIPackage
{
struct VertexHelper;

// A texture, or the part of it a uv rect names, drawn as one quad over the graphic's rect.
struct RawImage : MaskableGraphic
{
    OxlenEngine::Texture* m_Texture;
    OxlenEngine::Rect m_UVRect;

    // The whole texture, the maskable graphic's construction, then the mesh-based fill.
    void Construct();

    // The texture; else the material's main texture; else the white texture.
    OxlenEngine::Texture* get_mainTexture() override;
    OxlenEngine::Texture* get_texture() { return m_Texture; }
    // Another texture marks the vertices, then the material dirty.
    void set_texture(OxlenEngine::Texture* value);
    OxlenEngine::Rect get_uvRect() { return m_UVRect; }
    void set_uvRect(OxlenEngine::Rect value);
    // The size of the shown part of the main texture in pixels, rounded halves to even.
    void SetNativeSize() override;
    using MaskableGraphic::OnPopulateMesh;
    void OnPopulateMesh(VertexHelper* vh) override;
};

void RegisterRawImage(script_runtime::ImageBuilder& image);
} // namespace UIPackage
