#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector2.h"
#include "ui_package/effects/BaseMeshEffect.h"

#include <cstdint>

namespace OxlenEngine
{
struct UIVertex;
}

namespace UIPackage
{
// Draws a recoloured copy of every triangle of the graphic, offset by the effect distance, under it.
struct Shadow : BaseMeshEffect
{
    // The largest offset on either axis.
    static constexpr float kMaxEffectDistance = 600.0f;

    OxlenEngine::Color m_EffectColor;
    OxlenEngine::Vector2 m_EffectDistance;
    bool m_UseGraphicAlpha;

    // Half-transparent black, one unit right and down, over the graphic's alpha.
    void Construct();

    OxlenEngine::Color get_effectColor() { return m_EffectColor; }
    void set_effectColor(OxlenEngine::Color value);
    OxlenEngine::Vector2 get_effectDistance() { return m_EffectDistance; }
    // Each axis kept within the largest offset; a distance equal to the one kept changes nothing.
    void set_effectDistance(OxlenEngine::Vector2 value);
    bool get_useGraphicAlpha() { return m_UseGraphicAlpha; }
    void set_useGraphicAlpha(bool value);

    // Vertices [start, end) become the copies, moved by (x, y) in the colour (its alpha times each vertex's
    // own over 255 when the graphic's alpha is used); their unchanged originals are appended to the list.
    void ApplyShadowZeroAlloc(ScriptingList<OxlenEngine::UIVertex>* verts, OxlenEngine::Color32 color,
                              int32_t start, int32_t end, float x, float y);
    void ApplyShadow(ScriptingList<OxlenEngine::UIVertex>* verts, OxlenEngine::Color32 color, int32_t start,
                     int32_t end, float x, float y);

    using BaseMeshEffect::ModifyMesh;
    // While active: the shadow's triangles first, then the graphic's own.
    void ModifyMesh(VertexHelper* vh) override;
};

// Draws four copies of the graphic under it, offset diagonally in the four directions of the effect
// distance.
struct Outline : Shadow
{
    using BaseMeshEffect::ModifyMesh;
    // While active: the copies moved by (dx, dy), (dx, -dy), (-dx, dy), (-dx, -dy), then the graphic's own.
    void ModifyMesh(VertexHelper* vh) override;
};

// Stores each vertex's position in its second texture coordinate, for shaders that need it.
struct PositionAsUV1 : BaseMeshEffect
{
    using BaseMeshEffect::ModifyMesh;
    // Active or not.
    void ModifyMesh(VertexHelper* vh) override;
};

void RegisterMeshEffects(script_runtime::ImageBuilder& image);
} // namespace UIPackage
