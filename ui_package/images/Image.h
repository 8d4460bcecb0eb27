#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/math/Vector4.h"
#include "ui_package/masks/MaskableGraphic.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Camera;
struct Sprite;
struct Texture;
} // namespace OxlenEngine

namespace UIPackage
{
struct VertexHelper;

// The sprite graphic: it draws its sprite (the override sprite when one is set) into its rect simply,
// nine-sliced, tiled or partly filled, reports layout sizes from the sprite, sizes itself to the sprite and
// can refuse pointer hits on texels below an alpha threshold.
struct Image : MaskableGraphic
{
    enum class Type : int32_t
    {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
    };
    enum class FillMethod : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };

    OxlenEngine::Sprite* m_Sprite;
    OxlenEngine::Sprite* m_OverrideSprite;
    Type m_Type;
    bool m_PreserveAspect;
    bool m_FillCenter;
    FillMethod m_FillMethod;
    float m_FillAmount;
    bool m_FillClockwise;
    int32_t m_FillOrigin;
    float m_EventAlphaThreshold;

    // The scratch quads of the sliced and filled modes, shared by every image (mesh generation runs on the
    // main thread, one graphic at a time).
    static inline OxlenEngine::Vector2 s_VertScratch[4] = {};
    static inline OxlenEngine::Vector2 s_UVScratch[4] = {};
    static inline OxlenEngine::Vector3 s_Xy[4] = {};
    static inline OxlenEngine::Vector3 s_Uv[4] = {};

    // The defaults, the maskable graphic's construction, then the mesh-based fill.
    void Construct();

    OxlenEngine::Sprite* get_sprite() { return m_Sprite; }
    void set_sprite(OxlenEngine::Sprite* value);
    // The active sprite: the override sprite when it is set, else the sprite.
    OxlenEngine::Sprite* get_overrideSprite();
    void set_overrideSprite(OxlenEngine::Sprite* value);
    Type get_type() { return m_Type; }
    void set_type(Type value);
    bool get_preserveAspect() { return m_PreserveAspect; }
    void set_preserveAspect(bool value);
    bool get_fillCenter() { return m_FillCenter; }
    void set_fillCenter(bool value);
    FillMethod get_fillMethod() { return m_FillMethod; }
    // A new method starts from origin 0.
    void set_fillMethod(FillMethod value);
    float get_fillAmount() { return m_FillAmount; }
    // Clamped to 0..1 before the comparison.
    void set_fillAmount(float value);
    bool get_fillClockwise() { return m_FillClockwise; }
    void set_fillClockwise(bool value);
    int32_t get_fillOrigin() { return m_FillOrigin; }
    void set_fillOrigin(int32_t value);
    float get_eventAlphaThreshold() { return m_EventAlphaThreshold; }
    void set_eventAlphaThreshold(float value) { m_EventAlphaThreshold = value; }

    bool get_hasBorder();
    // The sprite's pixels per unit (100 without a sprite) over the canvas's reference (100 without a canvas).
    float get_pixelsPerUnit();
    OxlenEngine::Texture* get_mainTexture() override;
    void SetNativeSize() override;
    using MaskableGraphic::OnPopulateMesh;
    void OnPopulateMesh(VertexHelper* toFill) override;

    void OnBeforeSerialize() {}
    // Origins the method cannot have go back to 0, the amount into 0..1.
    void OnAfterDeserialize();

    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return 0.0f; }
    float get_preferredWidth();
    float get_flexibleWidth() { return -1.0f; }
    float get_minHeight() { return 0.0f; }
    float get_preferredHeight();
    float get_flexibleHeight() { return -1.0f; }
    int32_t get_layoutPriority() { return 0; }

    // Whether the active sprite's texel under the point is at least as opaque as the threshold; a threshold
    // of 1 or more and a missing sprite accept every point, an unreadable texture is logged and accepts it.
    bool IsRaycastLocationValid(OxlenEngine::Vector2 screenPoint, OxlenEngine::Camera* eventCamera);

    // The drawn rectangle (x min, y min, x max, y max) in local space: the pixel-adjusted rect less the
    // sprite's padding, shrunk about the pivot to the sprite's aspect when asked.
    OxlenEngine::Vector4 GetDrawingDimensions(bool shouldPreserveAspect);
    // Both borders of an axis scaled down together when they exceed the rect's size on that axis (and do not
    // sum to 0).
    static OxlenEngine::Vector4 GetAdjustedBorders(OxlenEngine::Vector4 border, OxlenEngine::Rect rect);
    // Four vertices of the colour and the triangles (s, s + 1, s + 2), (s + 2, s + 3, s) over them.
    static void AddQuad(VertexHelper* vertexHelper, const OxlenEngine::Vector3* quadPositions,
                        OxlenEngine::Color32 color, const OxlenEngine::Vector3* quadUVs);
    static void AddQuad(VertexHelper* vertexHelper, OxlenEngine::Vector2 posMin, OxlenEngine::Vector2 posMax,
                        OxlenEngine::Color32 color, OxlenEngine::Vector2 uvMin, OxlenEngine::Vector2 uvMax);
    // Cuts both quads to a sweep of the fill's share of a quarter turn about the corner; false when
    // nothing is left to draw.
    static bool RadialCut(OxlenEngine::Vector3* xy, OxlenEngine::Vector3* uv, float fill, bool invert,
                          int32_t corner);
    static void RadialCutQuad(OxlenEngine::Vector3* xy, float cos, float sin, bool invert, int32_t corner);

private:
    void GenerateSimpleSprite(VertexHelper* vh, bool lPreserveAspect);
    void GenerateSlicedSprite(VertexHelper* toFill);
    void GenerateTiledSprite(VertexHelper* toFill);
    void GenerateFilledSprite(VertexHelper* toFill, bool preserveAspect);
    // A point of the rect, measured from its lower-left corner, mapped into the active sprite's rect.
    OxlenEngine::Vector2 MapCoordinate(OxlenEngine::Vector2 local, OxlenEngine::Rect rect);
};

void RegisterImage(script_runtime::ImageBuilder& image);
} // namespace UIPackage
