/*
 * Turns a sprite into UI mesh quads and answers layout, texture and pointer-hit queries from the
 * same sprite. A changed sprite or drawing setting only marks the graphic dirty; the mesh is built
 * in OnPopulateMesh, which picks a generator by the image's type. Lengths in sprite pixels are
 * divided by get_pixelsPerUnit before they meet the rect, and borders go through
 * GetAdjustedBorders. Tiled drawing and MapCoordinate both take their tile size from LayOutTiles,
 * so a pointer hit is tested against the tiles that were drawn. The sliced generator fills static
 * scratch arrays shared by all images, so it must not run on two threads or re-enter.
 * RegisterImage publishes the class to the script runtime.
 */
#include "ui_package/images/Image.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/cameras/Camera.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/debug/Debug.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Mathf.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/sprites/Sprites.h"
#include "script_api/textures/Textures.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/SetPropertyUtility.h"
#include "ui_package/core/VertexHelper.h"
#include "ui_package/layout/LayoutInterfaces.h"

#include <cmath>
#include <optional>
#include <string>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;
using api::Mathf;

// The sprite's queries, each a zero vector without a sprite.
api::Vector4 OuterUV(api::Sprite* sprite)
{
    return IsAlive(sprite) ? api::Sprites::DataUtility::GetOuterUV(sprite) : api::Vector4{};
}
api::Vector4 InnerUV(api::Sprite* sprite)
{
    return IsAlive(sprite) ? api::Sprites::DataUtility::GetInnerUV(sprite) : api::Vector4{};
}
api::Vector4 Padding(api::Sprite* sprite)
{
    return IsAlive(sprite) ? api::Sprites::DataUtility::GetPadding(sprite) : api::Vector4{};
}
api::Vector4 Border(api::Sprite* sprite)
{
    return IsAlive(sprite) ? sprite->get_border() : api::Vector4{};
}
api::Vector2 SpriteSize(api::Sprite* sprite)
{
    if (!IsAlive(sprite))
        return {};
    const api::Rect rect = sprite->get_rect();
    return {rect.width, rect.height};
}

// Converts the four sides from sprite pixels to local units: a border of 20 pixels at a divisor of
// 2 becomes 10.
api::Vector4 Scaled(api::Vector4 v, float divisor)
{
    return {v.x / divisor, v.y / divisor, v.z / divisor, v.w / divisor};
}

// Returns a reference, so that one loop over axis 0 and 1 can change x and y in place.
float& Axis(api::Vector2& v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}
// Borders and paddings hold left, bottom, right, top in x, y, z, w. The two sides of an axis are
// therefore at axis and axis + 2: left and right for 0, bottom and top for 1.
float Axis(const api::Vector4& v, int32_t axis)
{
    switch (axis)
    {
    case 0:
        return v.x;
    case 1:
        return v.y;
    case 2:
        return v.z;
    default:
        return v.w;
    }
}
float& Axis(api::Vector4& v, int32_t axis)
{
    switch (axis)
    {
    case 0:
        return v.x;
    case 1:
        return v.y;
    case 2:
        return v.z;
    default:
        return v.w;
    }
}

// The most quads a UI mesh takes: four vertices each, below the mesh builder's limit of 65,000 vertices.
constexpr double kMaxQuads = 64999 / 4;

// The quads a tiling of the spans makes at most: the tiles of a span counted one higher than its division
// gives, so that the rounding of the drawing loops never adds one more.
double TiledQuads(double spanX, double spanY, double tileWidth, double tileHeight, bool centre, bool edges)
{
    // A span of 100 with tiles of 30 draws 4 columns, the last one cut, and counts here as 5.
    const double columns = std::ceil(spanX / tileWidth) + 1.0;
    const double rows = std::ceil(spanY / tileHeight) + 1.0;
    // The edges take two quads per row (left and right), two per column (bottom and top) and four
    // corners. With 5 columns, 3 rows, centre and edges that is 15 + 16 + 4 = 35.
    return (centre ? columns * rows : 0.0) + (edges ? 2.0 * (columns + rows) + 4.0 : 0.0);
}

// The size the tiles of the inner part are drawn at. A tile of no size (an inner sprite of width 0, or
// borders larger than the sprite) spans the whole inner part. Too many tiles for one mesh: the tiles grow
// alike until the mesh fits, and spans beyond any tiling (an infinite rect) are one tile each.
struct TileLayout
{
    // The tile size in local units, after any enlargement.
    float width;
    float height;
    // True when the tiles are larger than the sprite asks for. Drawing then logs a warning, and
    // hit mapping goes through the share of the drawn tile.
    bool grown;
};

// Works from spans and flags alone and keeps no state, so the same arguments give drawing and hit
// testing the same tiles. The counting is done in double, since a huge span over a tiny tile gives
// counts a float holds poorly.
TileLayout LayOutTiles(float tileWidth, float tileHeight, float innerWidth, float innerHeight, bool centre,
                       bool edges)
{
    // The negated comparison also catches NaN, which a plain "<= 0" would let through.
    if (!(tileWidth > 0.0f))
        tileWidth = innerWidth;
    if (!(tileHeight > 0.0f))
        tileHeight = innerHeight;
    // Borders can use up the whole rect; a span that is negative or NaN then counts as 0.
    const double spanX = innerWidth > 0.0f ? static_cast<double>(innerWidth) : 0.0;
    const double spanY = innerHeight > 0.0f ? static_cast<double>(innerHeight) : 0.0;
    const double quads = TiledQuads(spanX, spanY, tileWidth, tileHeight, centre, edges);
    // Negated so that a NaN count returns here too: an inner part of width 0 with a tile of no
    // size divides 0 by 0. The tiling loops then find an empty span and draw nothing across it.
    if (!(quads > kMaxQuads))
        return {tileWidth, tileHeight, false};
    // The number of centre tiles falls with the square of the tile size, hence the root: 64,996
    // quads are four times the limit of 16,249, so the tiles double in width and height.
    const double growth = std::sqrt(quads / kMaxQuads);
    double width = tileWidth * growth;
    double height = tileHeight * growth;
    // The root is only a first estimate. Edge quads fall in step with the tile size, not with its
    // square, and the rounding up adds tiles, so the count can still be too high. Steps of 5
    // percent close the gap; the bound of 100 steps (about 131 times the size) ends the search for
    // extreme spans.
    for (int32_t step = 0; step < 100 && TiledQuads(spanX, spanY, width, height, centre, edges) > kMaxQuads;
         ++step)
    {
        width *= 1.05;
        height *= 1.05;
    }
    // Reached with a count still too high, or with NaN from an infinite span divided by an
    // infinite tile. One tile per span keeps the drawing loops finite.
    if (!(TiledQuads(spanX, spanY, width, height, centre, edges) <= kMaxQuads))
    {
        width = spanX;
        height = spanY;
    }
    return {static_cast<float>(width), static_cast<float>(height), true};
}

// The far edge of the tile that starts at the edge, cut at the end of the span; the share of the tile that
// is drawn goes into the uv's coordinate between its minimum and maximum.
float TileEnd(float start, float tileSize, float end, float uvMin, float uvMax, float& clippedUv)
{
    // The uv argument is written only when the tile is cut, so callers set it to the maximum
    // beforehand.
    float tileEnd = start + tileSize;
    if (tileEnd > end)
    {
        // Must be computed before the edge is cut, as it needs the full tile length. A tile from
        // 90 to 120 with the span ending at 100 and uvs from 0.2 to 0.8 shows a third of itself:
        // 0.2 + 0.6 * 10 / 30 = 0.4.
        clippedUv = uvMin + (uvMax - uvMin) * (end - start) / (tileEnd - start);
        tileEnd = end;
    }
    return tileEnd;
}

// Whether a tiling loop goes on from the edge: inside the span, and the last tile moved it on (a tile too
// small to change the edge's float would run forever).
bool TileGoesOn(float start, float previous, float end)
{
    // Callers pass minus infinity as the first previous edge, so the first tile depends only on
    // the span being non-empty.
    return start < end && start > previous;
}

// Looked up by name at the time of the call; the hit test uses it to tell engine errors from other
// script exceptions.
ScriptingClass* OxlenExceptionClass()
{
    return script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "OxlenException");
}
} // namespace

void Image::Construct()
{
    m_Type = Type::Simple;
    m_PreserveAspect = false;
    m_FillCenter = true;
    m_FillMethod = FillMethod::Radial360;
    m_FillAmount = 1.0f;
    m_FillClockwise = true;
    m_FillOrigin = 0;
    // A threshold of 1 switches the alpha test off, so a new image takes hits on its whole rect
    // and never reads its texture.
    m_EventAlphaThreshold = 1.0f;
    MaskableGraphic::Construct();
    // Comes after the base construction so that this value is the one that stays.
    useLegacyMeshGeneration = false;
}

void Image::set_sprite(api::Sprite* value)
{
    // The sprite decides the texture and the preferred size as well as the vertices, so everything
    // is marked dirty. Assigning the sprite already held does nothing.
    if (SetPropertyUtility::SetClass(m_Sprite, value))
        SetAllDirty();
}

api::Sprite* Image::get_overrideSprite()
{
    return IsEngineNull(m_OverrideSprite) ? m_Sprite : m_OverrideSprite;
}

void Image::set_overrideSprite(api::Sprite* value)
{
    if (SetPropertyUtility::SetClass(m_OverrideSprite, value))
        SetAllDirty();
}

void Image::set_type(Type value)
{
    if (SetPropertyUtility::SetStruct(m_Type, value))
        SetVerticesDirty();
}

void Image::set_preserveAspect(bool value)
{
    if (SetPropertyUtility::SetStruct(m_PreserveAspect, value))
        SetVerticesDirty();
}

void Image::set_fillCenter(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillCenter, value))
        SetVerticesDirty();
}

void Image::set_fillMethod(FillMethod value)
{
    if (!SetPropertyUtility::SetStruct(m_FillMethod, value))
        return;
    SetVerticesDirty();
    // The same origin number means a different side or corner under another method. Code that sets
    // both must set the method first, or its origin is lost here; setting the method already in
    // use keeps the origin.
    m_FillOrigin = 0;
}

void Image::set_fillAmount(float value)
{
    // Because clamping comes first, setting 1.5 on an image already at 1 counts as no change and
    // rebuilds nothing.
    if (SetPropertyUtility::SetStruct(m_FillAmount, Mathf::Clamp01(value)))
        SetVerticesDirty();
}

void Image::set_fillClockwise(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillClockwise, value))
        SetVerticesDirty();
}

void Image::set_fillOrigin(int32_t value)
{
    if (SetPropertyUtility::SetStruct(m_FillOrigin, value))
        SetVerticesDirty();
}

bool Image::get_hasBorder()
{
    api::Sprite* sprite = get_overrideSprite();
    if (IsEngineNull(sprite))
        return false;
    const api::Vector4 border = sprite->get_border();
    // The sum of squares is positive as soon as one side is set, so a sprite with a border on a
    // single side is still sliced.
    return border.x * border.x + border.y * border.y + border.z * border.z + border.w * border.w > 0.0f;
}

float Image::get_pixelsPerUnit()
{
    const float spritePixelsPerUnit = IsAlive(m_Sprite) ? m_Sprite->get_pixelsPerUnit() : 100.0f;
    api::Canvas* graphicCanvas = get_canvas();
    const float referencePixelsPerUnit =
        IsAlive(graphicCanvas) ? graphicCanvas->get_referencePixelsPerUnit() : 100.0f;
    // The divisor from sprite pixels to local units: 200 over a canvas reference of 100 gives 2,
    // so a 64 pixel sprite measures 32 units.
    return spritePixelsPerUnit / referencePixelsPerUnit;
}

api::Texture* Image::get_mainTexture()
{
    api::Sprite* sprite = get_overrideSprite();
    if (IsAlive(sprite))
        return sprite->get_texture();
    // Without a sprite the material's own texture is preferred. The white texture comes last: a
    // shader that multiplies texel and vertex colour then shows the plain colour.
    api::Material* graphicMaterial = get_material();
    if (IsAlive(graphicMaterial) && IsAlive(graphicMaterial->get_mainTexture()))
        return graphicMaterial->get_mainTexture();
    return s_WhiteTexture;
}

void Image::SetNativeSize()
{
    api::Sprite* sprite = get_overrideSprite();
    if (IsEngineNull(sprite))
        return;
    const api::Rect rect = sprite->get_rect();
    const float ppu = get_pixelsPerUnit();
    api::RectTransform* transform = get_rectTransform();
    // The size delta is measured against the anchor rectangle. Only with both anchors at one point
    // is it the size itself, so the anchors have to meet for the next line to give the native
    // size: 200 by 100 pixels at 2 pixels per unit become 100 by 50.
    transform->set_anchorMax(transform->get_anchorMin());
    transform->set_sizeDelta(api::Vector2{rect.width / ppu, rect.height / ppu});
    SetAllDirty();
}

void Image::OnAfterDeserialize()
{
    // Horizontal and vertical fills have two origins, 0 and 1, the radial ones four, 0 to 3. A
    // loaded origin of 3 is reset for Horizontal but kept for Radial360. The fields are written
    // directly, so nothing is marked dirty from here.
    const bool linear = m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical;
    if (m_FillOrigin < 0 || (linear && m_FillOrigin > 1) || m_FillOrigin > 3)
        m_FillOrigin = 0;
    m_FillAmount = Mathf::Clamp01(m_FillAmount);
}

float Image::get_preferredWidth()
{
    api::Sprite* sprite = get_overrideSprite();
    if (IsEngineNull(sprite))
        return 0.0f;
    // Sliced and tiled sprites can give up their middle, so they ask only for the sprite's minimum
    // size; the other types ask for the full rect. A simple sprite 300 pixels wide at 2 pixels per
    // unit prefers 150.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return api::Sprites::DataUtility::GetMinSize(sprite).x / get_pixelsPerUnit();
    return sprite->get_rect().width / get_pixelsPerUnit();
}

float Image::get_preferredHeight()
{
    api::Sprite* sprite = get_overrideSprite();
    if (IsEngineNull(sprite))
        return 0.0f;
    // The same choice as for the width, taken from the minimum size's y.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return api::Sprites::DataUtility::GetMinSize(sprite).y / get_pixelsPerUnit();
    return sprite->get_rect().height / get_pixelsPerUnit();
}

api::Vector4 Image::GetDrawingDimensions(bool shouldPreserveAspect)
{
    api::Sprite* sprite = get_overrideSprite();
    const api::Vector4 padding = Padding(sprite);
    const api::Vector2 size = SpriteSize(sprite);
    api::Rect r = GetPixelAdjustedRect();
    const int32_t spriteW = Mathf::RoundToInt(size.x);
    const int32_t spriteH = Mathf::RoundToInt(size.y);
    // The padding as shares of the sprite, so that it scales with whatever rect is drawn into. A
    // sprite 100 wide with 10 pixels of padding on the left and 20 on the right gives 0.1 and 0.8;
    // in a rect from 0 to 200 it is drawn from 20 to 160.
    const api::Vector4 v{padding.x / spriteW, padding.y / spriteH, (spriteW - padding.z) / spriteW,
                         (spriteH - padding.w) / spriteH};
    // The size test keeps a missing sprite, whose size is zero, out of the ratio's division.
    if (shouldPreserveAspect && size.x * size.x + size.y * size.y > 0.0f)
    {
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.width / r.height;
        const api::Vector2 pivot = get_rectTransform()->get_pivot();
        // The sprite is relatively wider than the rect, so the width stays and the height shrinks;
        // otherwise the reverse. The freed space is split by the pivot: a 200 by 200 rect with a
        // 2:1 sprite becomes 100 high, and a pivot of 0.5 moves its bottom up by 50.
        if (spriteRatio > rectRatio)
        {
            const float oldHeight = r.height;
            r.height = r.width * (1.0f / spriteRatio);
            r.y += (oldHeight - r.height) * pivot.y;
        }
        else
        {
            const float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    return {r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z, r.y + r.height * v.w};
}

// Used by the sliced and tiled meshes and by MapCoordinate, so drawing and hit testing agree on
// where the borders end. The border is taken by value; the caller's copy stays as it was.
api::Vector4 Image::GetAdjustedBorders(api::Vector4 border, api::Rect rect)
{
    const api::Vector2 size{rect.width, rect.height};
    for (int32_t axis = 0; axis <= 1; ++axis)
    {
        const float combined = Axis(border, axis) + Axis(border, axis + 2);
        const float available = axis == 0 ? size.x : size.y;
        // Without the scaling, opposite borders would overlap in a small rect. Borders of 30 and
        // 10 in a width of 20 are halved to 15 and 5, keeping their proportion. The test for 0
        // avoids a division by zero when the rect's size is negative and there are no borders.
        if (available < combined && combined != 0.0f)
        {
            const float borderScaleRatio = available / combined;
            Axis(border, axis) *= borderScaleRatio;
            Axis(border, axis + 2) *= borderScaleRatio;
        }
    }
    return border;
}

void Image::AddQuad(VertexHelper* vertexHelper, const api::Vector3* quadPositions, api::Color32 color,
                    const api::Vector3* quadUVs)
{
    // Read before the vertices are added: the triangles index from this base, which lets many
    // quads share one mesh.
    const int32_t startIndex = vertexHelper->get_currentVertCount();
    for (int32_t i = 0; i < 4; ++i)
        vertexHelper->AddVert(quadPositions[i], color, api::Vector2{quadUVs[i].x, quadUVs[i].y});
    vertexHelper->AddTriangle(startIndex, startIndex + 1, startIndex + 2);
    vertexHelper->AddTriangle(startIndex + 2, startIndex + 3, startIndex);
}

void Image::AddQuad(VertexHelper* vertexHelper, api::Vector2 posMin, api::Vector2 posMax, api::Color32 color,
                    api::Vector2 uvMin, api::Vector2 uvMax)
{
    // The corners go lower left, upper left, upper right, lower right. The two triangles share the
    // diagonal from the first to the third, so changing this order would twist the quad or turn it
    // over.
    const int32_t startIndex = vertexHelper->get_currentVertCount();
    vertexHelper->AddVert(api::Vector3{posMin.x, posMin.y, 0.0f}, color, api::Vector2{uvMin.x, uvMin.y});
    vertexHelper->AddVert(api::Vector3{posMin.x, posMax.y, 0.0f}, color, api::Vector2{uvMin.x, uvMax.y});
    vertexHelper->AddVert(api::Vector3{posMax.x, posMax.y, 0.0f}, color, api::Vector2{uvMax.x, uvMax.y});
    vertexHelper->AddVert(api::Vector3{posMax.x, posMin.y, 0.0f}, color, api::Vector2{uvMax.x, uvMin.y});
    vertexHelper->AddTriangle(startIndex, startIndex + 1, startIndex + 2);
    vertexHelper->AddTriangle(startIndex + 2, startIndex + 3, startIndex);
}

void Image::OnPopulateMesh(VertexHelper* toFill)
{
    if (IsEngineNull(get_overrideSprite()))
    {
        // With no sprite there are no uvs or borders to work from, so the base class fills the
        // mesh.
        MaskableGraphic::OnPopulateMesh(toFill);
        return;
    }
    // The aspect setting reaches only the simple and filled types; sliced and tiled images cover
    // the whole rect.
    switch (m_Type)
    {
    case Type::Simple:
        GenerateSimpleSprite(toFill, m_PreserveAspect);
        break;
    case Type::Sliced:
        GenerateSlicedSprite(toFill);
        break;
    case Type::Tiled:
        GenerateTiledSprite(toFill);
        break;
    case Type::Filled:
        GenerateFilledSprite(toFill, m_PreserveAspect);
        break;
    }
}

void Image::GenerateSimpleSprite(VertexHelper* vh, bool lPreserveAspect)
{
    const api::Vector4 v = GetDrawingDimensions(lPreserveAspect);
    const api::Vector4 uv = OuterUV(get_overrideSprite());
    const api::Color32 color32 = api::Color32::op_ImplicitFromColor(get_color());
    // The triangles below use the fixed indices 0 to 3, which are right only in an emptied mesh.
    vh->Clear();
    vh->AddVert(api::Vector3{v.x, v.y, 0.0f}, color32, api::Vector2{uv.x, uv.y});
    vh->AddVert(api::Vector3{v.x, v.w, 0.0f}, color32, api::Vector2{uv.x, uv.w});
    vh->AddVert(api::Vector3{v.z, v.w, 0.0f}, color32, api::Vector2{uv.z, uv.w});
    vh->AddVert(api::Vector3{v.z, v.y, 0.0f}, color32, api::Vector2{uv.z, uv.y});
    vh->AddTriangle(0, 1, 2);
    vh->AddTriangle(2, 3, 0);
}

void Image::GenerateSlicedSprite(VertexHelper* toFill)
{
    // Without borders there is nothing to slice, and one quad stretched over the rect is enough.
    // The aspect setting is deliberately passed as false, as it does not apply to this type.
    if (!get_hasBorder())
    {
        GenerateSimpleSprite(toFill, false);
        return;
    }
    api::Sprite* sprite = get_overrideSprite();
    const api::Vector4 outer = OuterUV(sprite);
    const api::Vector4 inner = InnerUV(sprite);
    const float ppu = get_pixelsPerUnit();
    const api::Vector4 padding = Scaled(Padding(sprite), ppu);
    const api::Rect rect = GetPixelAdjustedRect();
    const api::Vector4 border = GetAdjustedBorders(Scaled(Border(sprite), ppu), rect);

    // Four cut positions per axis, measured from the rect's lower-left corner: entries 0 and 3 are
    // the outer edges inside the padding, 1 and 2 the inner ends of the borders. A width of 100
    // with borders of 10 and no padding is cut at 0, 10, 90 and 100.
    s_VertScratch[0] = {padding.x, padding.y};
    s_VertScratch[3] = {rect.width - padding.z, rect.height - padding.w};
    s_VertScratch[1] = {border.x, border.y};
    s_VertScratch[2] = {rect.width - border.z, rect.height - border.w};
    // Moves the cuts into local space, once the four of them are set.
    for (api::Vector2& corner : s_VertScratch)
        corner = {corner.x + rect.x, corner.y + rect.y};
    s_UVScratch[0] = {outer.x, outer.y};
    s_UVScratch[1] = {inner.x, inner.y};
    s_UVScratch[2] = {inner.z, inner.w};
    s_UVScratch[3] = {outer.z, outer.w};

    const api::Color32 color32 = api::Color32::op_ImplicitFromColor(get_color());
    toFill->Clear();
    // Each cell takes its x from the column's entry and its y from the row's, so four points
    // describe the whole three by three grid. Positions and uvs use the same indices, which keeps
    // the corners unstretched while the middle gives way.
    for (int32_t x = 0; x < 3; ++x)
    {
        const int32_t x2 = x + 1;
        for (int32_t y = 0; y < 3; ++y)
        {
            // The cell in the middle is the centre; leaving it out gives a frame of eight quads.
            if (!m_FillCenter && x == 1 && y == 1)
                continue;
            const int32_t y2 = y + 1;
            AddQuad(toFill, api::Vector2{s_VertScratch[x].x, s_VertScratch[y].y},
                    api::Vector2{s_VertScratch[x2].x, s_VertScratch[y2].y}, color32,
                    api::Vector2{s_UVScratch[x].x, s_UVScratch[y].y},
                    api::Vector2{s_UVScratch[x2].x, s_UVScratch[y2].y});
        }
    }
}

void Image::GenerateTiledSprite(VertexHelper* toFill)
{
    api::Sprite* sprite = get_overrideSprite();
    const api::Vector4 outer = OuterUV(sprite);
    const api::Vector4 inner = InnerUV(sprite);
    api::Vector4 border = Border(sprite);
    const api::Vector2 spriteSize = SpriteSize(sprite);
    const api::Rect rect = GetPixelAdjustedRect();
    const float ppu = get_pixelsPerUnit();
    // Uses the border still in sprite pixels, so it has to come before the border is scaled and
    // adjusted below. A 64 pixel sprite with borders of 8 on both sides at 2 pixels per unit has
    // tiles of 24.
    const float tileWidth = (spriteSize.x - border.x - border.z) / ppu;
    const float tileHeight = (spriteSize.y - border.y - border.w) / ppu;
    border = GetAdjustedBorders(Scaled(border, ppu), rect);

    const api::Vector2 uvMin{inner.x, inner.y};
    const api::Vector2 uvMax{inner.z, inner.w};
    const float xMin = border.x;
    const float xMax = rect.width - border.z;
    const float yMin = border.y;
    const float yMax = rect.height - border.w;
    toFill->Clear();

    const bool edges = get_hasBorder();
    const TileLayout tiles =
        LayOutTiles(tileWidth, tileHeight, xMax - xMin, yMax - yMin, m_FillCenter, edges);
    // Logged on each mesh build that needs enlarged tiles, with this image as the context.
    if (tiles.grown)
        api::Debug::LogWarningWithContext(script_runtime::NewStringFromUtf8(Texts::kImageTilesCut), this);

    const api::Vector2 offset{rect.x, rect.y};
    const api::Color32 color32 = api::Color32::op_ImplicitFromColor(get_color());
    // The tiling is worked out from 0 at the rect's lower-left corner; the rect's own position is
    // added only here.
    auto quad = [&](float x0, float y0, float x1, float y1, api::Vector2 uv0, api::Vector2 uv1) {
        AddQuad(toFill, {x0 + offset.x, y0 + offset.y}, {x1 + offset.x, y1 + offset.y}, color32, uv0, uv1);
    };

    if (m_FillCenter)
    {
        // The upper uv of the current tile. It stays at the maximum until TileEnd cuts the last
        // tile of a row or column.
        api::Vector2 clipped = uvMax;
        for (float y1 = yMin, previousY = -INFINITY; TileGoesOn(y1, previousY, yMax);)
        {
            const float y2 = TileEnd(y1, tiles.height, yMax, uvMin.y, uvMax.y, clipped.y);
            // The last tile of the row before may have cut the x coordinate; without this reset
            // the next row would start with cut tiles.
            clipped.x = uvMax.x;
            for (float x1 = xMin, previousX = -INFINITY; TileGoesOn(x1, previousX, xMax);)
            {
                const float x2 = TileEnd(x1, tiles.width, xMax, uvMin.x, uvMax.x, clipped.x);
                quad(x1, y1, x2, y2, uvMin, clipped);
                // The old edge is kept before moving on, so that TileGoesOn can see whether the
                // edge really advanced.
                previousX = x1;
                x1 = x2;
            }
            previousY = y1;
            y1 = y2;
        }
    }
    if (!edges)
        return;

    api::Vector2 clipped = uvMax;
    // The left and right borders: their width is fixed, and they repeat upwards with the same tile
    // height as the centre, so their seams line up with its rows.
    for (float y1 = yMin, previousY = -INFINITY; TileGoesOn(y1, previousY, yMax);)
    {
        const float y2 = TileEnd(y1, tiles.height, yMax, uvMin.y, uvMax.y, clipped.y);
        quad(0.0f, y1, xMin, y2, {outer.x, uvMin.y}, {uvMin.x, clipped.y});
        quad(xMax, y1, rect.width, y2, {uvMax.x, uvMin.y}, {outer.z, clipped.y});
        previousY = y1;
        y1 = y2;
    }
    clipped = uvMax;
    // The bottom and top borders, repeated sideways with the centre's tile width.
    for (float x1 = xMin, previousX = -INFINITY; TileGoesOn(x1, previousX, xMax);)
    {
        const float x2 = TileEnd(x1, tiles.width, xMax, uvMin.x, uvMax.x, clipped.x);
        quad(x1, 0.0f, x2, yMin, {uvMin.x, outer.y}, {clipped.x, uvMin.y});
        quad(x1, yMax, x2, rect.height, {uvMin.x, uvMax.y}, {clipped.x, outer.w});
        previousX = x1;
        x1 = x2;
    }
    // The four corners are drawn once and not tiled, with uvs between the sprite's outer and inner
    // edges.
    quad(0.0f, 0.0f, xMin, yMin, {outer.x, outer.y}, {uvMin.x, uvMin.y});
    quad(xMax, 0.0f, rect.width, yMin, {uvMax.x, outer.y}, {outer.z, uvMin.y});
    quad(0.0f, yMax, xMin, rect.height, {outer.x, uvMax.y}, {uvMin.x, outer.w});
    quad(xMax, yMax, rect.width, rect.height, {uvMax.x, uvMax.y}, {outer.z, outer.w});
}

bool Image::IsRaycastLocationValid(api::Vector2 screenPoint, api::Camera* eventCamera)
{
    if (m_EventAlphaThreshold >= 1.0f)
        return true;
    api::Sprite* sprite = get_overrideSprite();
    if (IsEngineNull(sprite))
        return true;

    api::Vector2 local{};
    api::RectTransformUtility::ScreenPointToLocalInRect(get_rectTransform(), screenPoint, eventCamera, local);
    const api::Rect rect = GetPixelAdjustedRect();
    const api::Vector2 pivot = get_rectTransform()->get_pivot();
    // The local point is measured from the pivot, while MapCoordinate expects it from the
    // lower-left corner. With a pivot of 0.5 and a width of 100, a point at -50 becomes 0.
    local.x += pivot.x * rect.width;
    local.y += pivot.y * rect.height;
    local = MapCoordinate(local, rect);

    const api::Rect spriteRect = sprite->get_textureRect();
    api::Texture2D* texture = sprite->get_texture();
    // Raised as a script exception, and outside the try below, so it reaches the caller and is not
    // taken for an unreadable texture.
    if (texture == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // From a point in the sprite to a share of the whole texture, since the sprite may be only a
    // part of it. With a texture rect from 128, 64 wide, in a texture 256 wide, a local x of 32 is
    // a share of 0.5, then pixel 160, then 0.625.
    const api::Vector2 normalized{local.x / spriteRect.width, local.y / spriteRect.height};
    const float x = Mathf::Lerp(spriteRect.x, spriteRect.x + spriteRect.width, normalized.x) /
                    static_cast<float>(texture->get_width());
    const float y = Mathf::Lerp(spriteRect.y, spriteRect.y + spriteRect.height, normalized.y) /
                    static_cast<float>(texture->get_height());
    try
    {
        return texture->GetPixelBilinear(x, y).a >= m_EventAlphaThreshold;
    }
    catch (const script_runtime::ScriptExceptionCarrier& carrier)
    {
        // Only engine exceptions count as an unreadable texture. Others are rethrown unchanged, so
        // that unrelated errors are not hidden behind an accepted hit.
        auto* exception = static_cast<ScriptingException*>(carrier.GetException());
        if (!script_runtime::IsSubclassOf(exception->GetClass(), OxlenExceptionClass()))
            throw;
        std::string text = Texts::kImageUnreadablePrefix;
        // An exception may carry no message; the text is then just the prefix and suffix.
        if (exception->GetMessage() != nullptr)
            text += script_runtime::StringToUtf8(exception->GetMessage());
        text += Texts::kImageUnreadableSuffix;
        api::Debug::LogErrorWithContext(script_runtime::NewStringFromUtf8(text.c_str()), this);
        return true;
    }
}

api::Vector2 Image::MapCoordinate(api::Vector2 local, api::Rect rect)
{
    api::Sprite* sprite = get_overrideSprite();
    const api::Rect spriteRect = sprite->get_rect();
    // These types stretch the sprite evenly, so the point scales with it: 50 in a rect 200 wide is
    // 25 in a sprite 100 wide.
    if (m_Type == Type::Simple || m_Type == Type::Filled)
        return {local.x * spriteRect.width / rect.width, local.y * spriteRect.height / rect.height};

    const api::Vector4 border = sprite->get_border();
    // Two versions of the border are needed from here on: the adjusted one says where the point
    // lies in the rect, the one in pixels where it lands in the sprite.
    const api::Vector4 adjustedBorder = GetAdjustedBorders(Scaled(border, get_pixelsPerUnit()), rect);
    api::Vector2 rectSize{rect.width, rect.height};
    api::Vector2 spriteSize{spriteRect.width, spriteRect.height};
    // Tiles grown to fit one mesh are drawn larger than the sprite's inner part: a point maps through the
    // share of its drawn tile.
    std::optional<TileLayout> grownTiles;
    if (m_Type == Type::Tiled)
    {
        const float ppu = get_pixelsPerUnit();
        // Must get the same values as the call in GenerateTiledSprite, or points would be mapped
        // through tiles other than those drawn.
        const TileLayout tiles = LayOutTiles(
            (spriteSize.x - border.x - border.z) / ppu, (spriteSize.y - border.y - border.w) / ppu,
            rect.width - adjustedBorder.x - adjustedBorder.z,
            rect.height - adjustedBorder.y - adjustedBorder.w, m_FillCenter, get_hasBorder());
        if (tiles.grown)
            grownTiles = tiles;
    }
    for (int32_t i = 0; i < 2; ++i)
    {
        // A reference into the point, so the axes are mapped in place and independently: x may
        // fall in a border while y falls in the middle.
        float& value = Axis(local, i);
        if (value <= Axis(adjustedBorder, i))
            continue;
        // In the far border the point keeps its distance from the far edge: 195 in a rect of 200
        // becomes 59 in a sprite of 64, both 5 from the end.
        if (Axis(rectSize, i) - value <= Axis(adjustedBorder, i + 2))
        {
            value -= Axis(rectSize, i) - Axis(spriteSize, i);
            continue;
        }
        // A tile of no size is drawn as one tile over the whole span, so the point maps as a sliced one.
        const float tileSize = Axis(spriteSize, i) - Axis(border, i) - Axis(border, i + 2);
        if (m_Type == Type::Sliced || !(tileSize > 0.0f))
        {
            // The share of the drawn middle is carried over to the sprite's middle. With borders
            // of 10 in a rect of 200 and a sprite of 64, the point 100 lies halfway between 10 and
            // 190, so it maps halfway between 10 and 54, to 32.
            const float lerp = Mathf::InverseLerp(Axis(adjustedBorder, i),
                                                  Axis(rectSize, i) - Axis(adjustedBorder, i + 2), value);
            value = Mathf::Lerp(Axis(border, i), Axis(spriteSize, i) - Axis(border, i + 2), lerp);
        }
        else if (grownTiles)
        {
            // The position within the drawn tile becomes a share, then a distance in the sprite's
            // own tile. At 50 past the border, with tiles drawn at 40, a tile size of 10 and a
            // border of 5, that is 10 / 40 * 10 + 5 = 7.5.
            const float drawnTile = i == 0 ? grownTiles->width : grownTiles->height;
            value = Mathf::Repeat(value - Axis(adjustedBorder, i), drawnTile) / drawnTile * tileSize +
                    Axis(border, i);
        }
        else
            value = Mathf::Repeat(value - Axis(adjustedBorder, i), tileSize) + Axis(border, i);
    }
    return local;
}

// Describes the class to the script runtime. The strings are the names scripts and saved data
// refer to, so renaming a C++ member must not change them.
void RegisterImage(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<api::ComponentMenuAttribute>();
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8(Texts::kImageMenu), 11);
    // Lets data saved with the sprite under this former field name still load into m_Sprite.
    auto* formerSprite = script_runtime::New<api::FormerlySerializedAsAttribute>();
    formerSprite->Construct(script_runtime::NewStringFromUtf8("m_Frame"));

    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    // For state that is not saved: the override sprite and the alpha threshold have to be set
    // again at run time.
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    using I = Image;
    using BuilderFill = void (I::*)(VertexHelper*);
    // A field attribute belongs to the field named just before it, so the order within this chain
    // matters. The cast on OnPopulateMesh picks one overload, as the class also brings in those of
    // its base.
    auto builder =
        image.Class<I, MaskableGraphic>(kUINamespace, "Image")
            .AttributeObject(menu)
            .Field<&I::m_Sprite>("m_Sprite", kSerialized)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(formerSprite)
            .Field<&I::m_OverrideSprite>("m_OverrideSprite", kRuntime)
            .Field<&I::m_Type>("m_Type", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&I::m_PreserveAspect>("m_PreserveAspect", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&I::m_FillCenter>("m_FillCenter", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&I::m_FillMethod>("m_FillMethod", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&I::m_FillAmount>("m_FillAmount", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&I::m_FillClockwise>("m_FillClockwise", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&I::m_FillOrigin>("m_FillOrigin", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&I::m_EventAlphaThreshold>("m_EventAlphaThreshold", kRuntime)
            .Constructor<&I::Construct>()
            .Method<&I::get_sprite>("get_sprite")
            .Method<&I::set_sprite>("set_sprite")
            .Method<&I::get_overrideSprite>("get_overrideSprite")
            .Method<&I::set_overrideSprite>("set_overrideSprite")
            .Method<&I::get_type>("get_type")
            .Method<&I::set_type>("set_type")
            .Method<&I::get_preserveAspect>("get_preserveAspect")
            .Method<&I::set_preserveAspect>("set_preserveAspect")
            .Method<&I::get_fillCenter>("get_fillCenter")
            .Method<&I::set_fillCenter>("set_fillCenter")
            .Method<&I::get_fillMethod>("get_fillMethod")
            .Method<&I::set_fillMethod>("set_fillMethod")
            .Method<&I::get_fillAmount>("get_fillAmount")
            .Method<&I::set_fillAmount>("set_fillAmount")
            .Method<&I::get_fillClockwise>("get_fillClockwise")
            .Method<&I::set_fillClockwise>("set_fillClockwise")
            .Method<&I::get_fillOrigin>("get_fillOrigin")
            .Method<&I::set_fillOrigin>("set_fillOrigin")
            .Method<&I::get_eventAlphaThreshold>("get_eventAlphaThreshold")
            .Method<&I::set_eventAlphaThreshold>("set_eventAlphaThreshold")
            .Method<&I::get_hasBorder>("get_hasBorder")
            .Method<&I::get_pixelsPerUnit>("get_pixelsPerUnit")
            .Method<&I::get_mainTexture>("get_mainTexture", kVirtual)
            .Method<&I::SetNativeSize>("SetNativeSize", kVirtual)
            .Method<static_cast<BuilderFill>(&I::OnPopulateMesh)>("OnPopulateMesh", kProtectedVirtual)
            .Implements(script_runtime::ClassOf<api::SerializationCallbackReceiverInterface>())
            .Method<&I::OnBeforeSerialize>("OnBeforeSerialize", kVirtual)
            .Method<&I::OnAfterDeserialize>("OnAfterDeserialize", kVirtual);
    // Add the layout and raycast filter interfaces, through which the preferred sizes and the
    // alpha hit test are reached.
    ImplementLayoutElement(builder);
    ImplementCanvasRaycastFilter(builder);
    ScriptingClass* imageClass = builder.Get();
    // The enums are nested in the image class, so they can be registered only once the builder has
    // handed it out.
    image.Enum<I::Type>("", "Type").NestedIn(imageClass);
    image.Enum<I::FillMethod>("", "FillMethod").NestedIn(imageClass);
}
} // namespace UIPackage
