/*
 * Builds the vertex, UV, colour and triangle arrays that draw the display text, and hands them to
 * the engine mesh. RebuildMesh drives it: it makes room, brings the clipping rectangle into local
 * space, splits the lines, lays them out, trims the bounds, uploads, and finally notifies the
 * owning control. Layout places a start point, walks each line glyph by glyph and writes one quad
 * per character. A quad's slot equals its character's display index, newlines included, and the
 * caret code depends on that. Slots without a visible glyph are folded to a point instead of being
 * removed.
 */
#include "sprite_ui/text/SpriteText.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteFont.h"

#include <algorithm>
#include <string>
#include <vector>

// The sprite text's mesh: one quad per display character laid out by anchor and alignment, clipped to the
// local clipping rectangle, uploaded through the kit's mesh service.
namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
float LerpTextMesh(float a, float b, float t)
{
    return a + (b - a) * t;
}

// The display text split at its newlines; none for a single line.
ScriptingArrayOf<ScriptingString*>* SplitLines(ScriptingString* display)
{
    // The breaks are counted first to size the array. Newlines are left out of the pieces, and a
    // trailing one yields an empty last line: "ab\n" becomes "ab" and "".
    const char16_t* units = display->Characters();
    const int32_t length = display->length;
    const auto breaks = static_cast<int32_t>(std::count(units, units + length, u'\n'));
    if (breaks == 0)
        return nullptr;
    ScriptingArrayOf<ScriptingString*>* lines =
        NewKitArray<ScriptingString*>(static_cast<uint64_t>(breaks) + 1);
    int32_t begin = 0;
    int32_t line = 0;
    for (int32_t i = 0; i <= length; ++i)
        if (i == length || units[i] == u'\n')
        {
            (*lines)[line++] = script_runtime::AllocateString(units + begin, i - begin);
            begin = i + 1;
        }
    return lines;
}
} // namespace

// Y grows upwards and the block hangs down from the returned point, so upper anchors need no lift,
// middle ones half the height and lower ones all of it. A block 40 wide and 20 high anchored at
// MiddleCenter starts at (-20, 10).
api::Vector3 SpriteText::GetStartPos(float height, float width)
{
    float x = 0.0f;
    float y = 0.0f;
    switch (anchor)
    {
    case TextAnchorPoint::UpperLeft:
        break;
    case TextAnchorPoint::UpperCenter:
        x = -width / 2.0f;
        break;
    case TextAnchorPoint::UpperRight:
        x = -width;
        break;
    case TextAnchorPoint::MiddleLeft:
        y = height / 2.0f;
        break;
    case TextAnchorPoint::MiddleCenter:
        x = -width / 2.0f;
        y = height / 2.0f;
        break;
    case TextAnchorPoint::MiddleRight:
        x = -width;
        y = height / 2.0f;
        break;
    case TextAnchorPoint::LowerLeft:
        y = height;
        break;
    case TextAnchorPoint::LowerCenter:
        x = -width / 2.0f;
        y = height;
        break;
    case TextAnchorPoint::LowerRight:
        x = -width;
        y = height;
        break;
    }
    return {x, y, depthOffset};
}

void SpriteText::ClearMesh()
{
    // Creates zero-length arrays, so that an empty first text still has something to fill and
    // upload.
    if (vertices == nullptr)
        EnlargeMesh(0);
    std::fill(vertices->Elements(), vertices->Elements() + vertices->length, api::Vector3{0.0f, 0.0f, 0.0f});
    std::fill(vertexColors->Elements(), vertexColors->Elements() + vertexColors->length, color);
    topLeft = bottomRight = unclippedTopLeft = unclippedBottomRight = {0.0f, 0.0f, 0.0f};
}

// Replaces the arrays without copying, so the caller must lay out the whole text afterwards.
// Corners run top left, bottom left, bottom right, top right, which makes slot 1 use the triangles
// 4, 7, 5 and 7, 6, 5. That pattern depends on the slot alone, so triangles are written here and
// nowhere else in the layout.
void SpriteText::EnlargeMesh(int32_t length)
{
    const auto slots = static_cast<uint64_t>(length);
    vertices = NewKitArray<api::Vector3>(slots * 4);
    uvs = NewKitArray<api::Vector2>(slots * 4);
    vertexColors = NewKitArray<api::Color>(slots * 4);
    triangles = NewKitArray<int32_t>(slots * 6);
    for (int32_t k = 0; k < length; ++k)
    {
        int32_t* slot = triangles->Elements() + 6 * k;
        const int32_t v = 4 * k;
        slot[0] = v;
        slot[1] = v + 3;
        slot[2] = v + 1;
        slot[3] = v + 3;
        slot[4] = v + 2;
        slot[5] = v + 1;
    }
    capacity = length;
}

void SpriteText::RebuildMesh()
{
    if (mesh == nullptr)
        CreateMesh();
    // Leaves textChanged set, so the lines are still split once a font is there.
    if (font == nullptr)
        return;
    bool grown = false;
    const int32_t length = displayText->length;
    if (length == 0)
    {
        // Has to be tested before ClearMesh, which creates the arrays.
        grown = vertices == nullptr;
        ClearMesh();
    }
    else
    {
        // Capacity grows but does not shrink here; a shorter text reuses the arrays and the layout
        // collapses the spare slots.
        if (capacity < length)
        {
            EnlargeMesh(length);
            grown = true;
        }
        if (clipped)
        {
            clippingChanged = false;
            // Vertices are in local space, so the clipping rectangle is converted before any quad
            // is cut against it. Moving the transform therefore makes localClipRect stale until
            // the next rebuild.
            const Rect3D local = Rect3D::Multiply(clippingRect, get_transform()->get_worldToLocalMatrix());
            localClipRect = api::Rect::MinMaxRect(local.bottomLeft.x, local.bottomLeft.y, local.topRight.x,
                                                  local.topLeft.y);
        }
        // The split is kept between rebuilds, so code that replaces displayText must set
        // textChanged or the old lines are drawn.
        if (textChanged)
            lines = SplitLines(displayText);
        if (lines != nullptr && lines->length > 1)
            LayoutLines(lines);
        else
            LayoutSingleLine();
        // Saved before the trimming below, which overwrites the corners.
        unclippedTopLeft = topLeft;
        unclippedBottomRight = bottomRight;
        if (clipped)
        {
            topLeft.x = std::max(localClipRect.x, topLeft.x);
            topLeft.y = std::min(localClipRect.get_yMax(), topLeft.y);
            bottomRight.x = std::min(localClipRect.get_xMax(), bottomRight.x);
            bottomRight.y = std::max(localClipRect.y, bottomRight.y);
        }
    }
    textChanged = false;
    lastDisplay = displayText;
    if (api::Mesh* engineMesh = Alive(mesh))
    {
        // The arrays changed size, so the old contents go first; vertices are then set ahead of
        // the triangles that index them.
        if (grown)
            engineMesh->ClearKeepingLayout();
        engineMesh->set_vertices(vertices);
        engineMesh->set_uv(uvs);
        engineMesh->set_colors(vertexColors);
        engineMesh->set_triangles(triangles);
        if (grown)
            engineMesh->RecalculateNormals();
        engineMesh->RecalculateBounds();
    }
    // Comes last, when the corners and the mesh already have their final values.
    if (SpriteControlBase* owner = OwningSpriteControl())
    {
        if (owner->textInCollider)
            owner->FitCollider();
        owner->ComputeOuterEdges();
    }
}

SpriteControlBase* SpriteText::OwningSpriteControl()
{
    return api::AsInstanceOf<SpriteControlBase>(static_cast<ScriptingObject*>(parent));
}

// Alignment plays no part here, because a lone line is exactly as wide as its block.
void SpriteText::LayoutSingleLine()
{
    const float width = font->GetWidth(displayText) * characterScale * characterSpacing;
    totalWidth = width;
    const float height = static_cast<float>(font->fontSize) * characterScale;
    const api::Vector3 start = GetStartPos(height, width);
    topLeft = start;
    bottomRight = {start.x + width, start.y - height, depthOffset};
    PlaceLine(displayText, 0, start);
    for (int32_t k = displayText->length; k < capacity; ++k)
        CollapseCharQuad(k);
}

void SpriteText::LayoutLines(ScriptingArrayOf<ScriptingString*>* textLines)
{
    const auto count = static_cast<int32_t>(textLines->length);
    // Each line's width, measured once.
    static std::vector<float> widths;
    // Scratch storage shared by all texts: each entry is written before it is read, but two
    // layouts must not run at the same time.
    widths.resize(static_cast<size_t>(count));
    float widest = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        widths[static_cast<size_t>(i)] = font->GetWidth((*textLines)[i]) * characterScale * characterSpacing;
        widest = std::max(widest, widths[static_cast<size_t>(i)]);
    }
    totalWidth = widest;
    // One character height per line plus the gaps between lines: 3 lines of size 16 with lineSpan
    // 20 give 48 + 8 = 56.
    const float block = characterSize * static_cast<float>(count) +
                        (lineSpan - characterSize) * static_cast<float>(count - 1);
    const api::Vector3 start = GetStartPos(block, widest);
    topLeft = start;
    bottomRight = {start.x + widest, start.y - block, depthOffset};
    int32_t first = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptingString* line = (*textLines)[i];
        const float width = widths[static_cast<size_t>(i)];
        // Shifts the line inside the widest one: with widths 60 and 100, centre moves it by 20 and
        // right by 40.
        float offset = 0.0f;
        if (alignment == TextAlign::Center)
            offset = (widest - width) / 2.0f;
        else if (alignment == TextAlign::Right)
            offset = widest - width;
        PlaceLine(line, first, {start.x + offset, start.y - static_cast<float>(i) * lineSpan, depthOffset});
        // The slot after a line is its newline, which may still hold a glyph from an earlier text.
        if (first + line->length < capacity)
            CollapseCharQuad(first + line->length);
        // The extra 1 steps over the newline missing from the split line, so in "ab\ncd" the
        // second line begins at slot 3.
        first += line->length + 1;
    }
    for (int32_t k = displayText->length; k < capacity; ++k)
        CollapseCharQuad(k);
}

// Moves a pen along the line, where first is the display index of the line's first character.
// Advance and kerning are scaled by characterSpacing as well, glyph offsets by characterScale
// only, so spacing moves glyphs apart without shifting them within their cells. With advance 10,
// kerning -1, scale 2 and spacing 1, the second glyph's pen position is 20 - 2 = 18.
void SpriteText::PlaceLine(ScriptingString* line, int32_t first, api::Vector3 start)
{
    const int32_t length = line->length;
    if (length == 0)
        return;
    const char16_t* units = line->Characters();
    const float advanceScale = characterScale * characterSpacing;
    float x = start.x;
    if (SpriteChar* glyph = font->GetSpriteChar(units[0]))
        BuildCharQuad(
            first, glyph,
            {x + glyph->xOffset * characterScale, start.y + glyph->yOffset * characterScale, start.z});
    else
        CollapseCharQuad(first);
    for (int32_t j = 1; j < length; ++j)
    {
        const char16_t previous = units[j - 1];
        if (SpriteChar* previousGlyph = font->GetSpriteChar(previous))
            x += previousGlyph->xAdvance * advanceScale;
        SpriteChar* glyph = font->GetSpriteChar(units[j]);
        // A character without a glyph keeps its slot but adds no advance, so the next glyph closes
        // up to it.
        if (glyph == nullptr)
        {
            CollapseCharQuad(first + j);
            continue;
        }
        x += glyph->GetKerning(previous) * advanceScale;
        BuildCharQuad(
            first + j, glyph,
            {x + glyph->xOffset * characterScale, start.y + glyph->yOffset * characterScale, start.z});
    }
}

// The index must be below capacity, as it is not checked here. Size comes from the glyph's UV
// rectangle: a UV width of 0.0625 with a textureWorldSize.x of 256 gives 16 units.
void SpriteText::BuildCharQuad(int32_t index, SpriteChar* glyph, api::Vector3 position)
{
    const api::Rect r = glyph->uv;
    api::Vector3 tl = position;
    api::Vector3 bl{position.x, position.y - r.height * textureWorldSize.y, position.z};
    api::Vector3 br{bl.x + r.width * textureWorldSize.x, bl.y, position.z};
    api::Vector3 tr{br.x, position.y, position.z};
    api::Vector2 uvTL{r.x, r.y + r.height};
    api::Vector2 uvBL{r.x, r.y};
    api::Vector2 uvBR{r.x + r.width, r.y};
    api::Vector2 uvTR{r.x + r.width, r.y + r.height};
    if (clipped)
    {
        const float left = localClipRect.x;
        const float right = localClipRect.x + localClipRect.width;
        const float bottom = localClipRect.y;
        const float top = localClipRect.y + localClipRect.height;
        bool horizontalDone = false;
        if (tl.x < left)
        {
            // Wholly outside: the quad folds onto its nearer edge and, having no width, draws
            // nothing.
            if (br.x < left)
            {
                tl.x = bl.x = br.x;
                horizontalDone = true;
            }
            else
            {
                // Computed before the corners move, since it needs the original width, which
                // cannot be zero as tl.x < left <= br.x. A quad from 10 to 20 cut at 14 gives 0.4,
                // so UVs 0.5 to 0.6 now start at 0.54 and the glyph is cut, not squeezed.
                const float u = LerpTextMesh(uvTL.x, uvBR.x, (left - tl.x) / (br.x - tl.x));
                tl.x = bl.x = left;
                uvTL.x = uvBL.x = u;
            }
        }
        else if (br.x > right)
        {
            if (tl.x > right)
            {
                br.x = tr.x = tl.x;
                horizontalDone = true;
            }
            else
            {
                const float u = LerpTextMesh(uvTL.x, uvBR.x, (right - tl.x) / (br.x - tl.x));
                br.x = tr.x = right;
                uvBR.x = uvTR.x = u;
            }
        }
        if (!horizontalDone)
        {
            if (tl.y > top)
            {
                if (br.y > top)
                    tl.y = tr.y = br.y;
                else
                {
                    // The fraction runs from the top edge down: a quad from 10 to 0 cut at 8 gives
                    // 0.2, so v goes a fifth of the way from the top value to the bottom one.
                    const float v = LerpTextMesh(uvTL.y, uvBL.y, (tl.y - top) / (tl.y - bl.y));
                    tl.y = tr.y = top;
                    uvTL.y = uvTR.y = v;
                }
            }
            else if (br.y < bottom)
            {
                if (tl.y < bottom)
                    bl.y = br.y = tl.y;
                else
                {
                    const float v = LerpTextMesh(uvTL.y, uvBL.y, (tl.y - bottom) / (tl.y - bl.y));
                    bl.y = br.y = bottom;
                    uvBL.y = uvBR.y = v;
                }
            }
        }
    }
    const auto v = static_cast<size_t>(index) * 4;
    (*vertices)[v] = tl;
    (*vertices)[v + 1] = bl;
    (*vertices)[v + 2] = br;
    (*vertices)[v + 3] = tr;
    (*uvs)[v] = uvTL;
    (*uvs)[v + 1] = uvBL;
    (*uvs)[v + 2] = uvBR;
    (*uvs)[v + 3] = uvTR;
    // Characters beyond the end of charColors take the base colour.
    const api::Color c = static_cast<uint64_t>(index) < charColors->length ? (*charColors)[index] : color;
    (*vertexColors)[v] = c;
    (*vertexColors)[v + 1] = c;
    (*vertexColors)[v + 2] = c;
    (*vertexColors)[v + 3] = c;
}

void SpriteText::CollapseCharQuad(int32_t index)
{
    // Lets LayoutLines and PlaceLine pass a slot without the collapse ever writing outside the
    // arrays.
    if (index < 0 || index >= capacity)
        return;
    const auto v = static_cast<size_t>(index) * 4;
    // Four equal corners make triangles without area; UVs and colours can stay as they are because
    // nothing is drawn.
    for (size_t i = 0; i < 4; ++i)
        (*vertices)[v + i] = {0.0f, 0.0f, 0.0f};
}
} // namespace SpriteUI
