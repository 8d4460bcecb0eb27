/*
 * Paints backgrounds, content and text decorations, using the rect last given to SetGUIClipRect as
 * shared state that cuts the output. Routines that narrow this rect put the visible rect back
 * before they finish, so that later drawing is not cut by it. Content passes from text generation
 * through layout to DrawGUIText, which copies the text mesh into the dynamic vertex buffer and
 * places it with the view matrix. Images and solid quads take the shorter way through
 * DrawGUITexture. Colours are multiplied with those of the GUI state before they reach either
 * path.
 */
#include "Runtime/imgui/GUIDrawing.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/imgui/GUIContent.h"
#include "Runtime/imgui/GUIMaterials.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/GUITexture.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/TextRenderingInterface.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{
ColorRGBA Multiply(const ColorRGBA& a, const ColorRGBA& b)
{
    return ColorRGBA(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

ColorRGBA HalvedWhenDisabled(const GUIState& state, ColorRGBA color)
{
    if (state.enabled == 0)
        color.a *= 0.5f;
    return color;
}

Rectf Intersect(const Rectf& a, const Rectf& b)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not overlap give a size of 0, which DrawGUIContent takes as nothing to draw.
    return Rectf(left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f));
}

Rectf Moved(const Rectf& rect, Vector2f offset)
{
    return Rectf(rect.x + offset.x, rect.y + offset.y, rect.width, rect.height);
}

Vector2f ClipShift(const GUIStyle& style)
{
    return Vector2f(style.m_ContentOffset.x + style.m_ClipOffset.x,
                    style.m_ContentOffset.y + style.m_ClipOffset.y);
}

// A quad of the white texture through the clip material.
void DrawWhiteQuad(const Rectf& rect, const ColorRGBA& color)
{
    DrawGUITexture(rect, GetWhiteTexture(), ColorRGBA32(color), GetGUIClipMaterial());
}

// The cursor position of the index less the style's clip offset.
Vector2f CursorPosition(const GUIStyle& style, const Rectf& rect, const GUIContent& content, int32_t index)
{
    const Vector2f position = style.GetCursorPixelPosition(rect, content, index);
    return Vector2f(position.x - style.m_ClipOffset.x, position.y - style.m_ClipOffset.y);
}

// The content rect the cursor, selection and underline are cut to: with clipping, cut to the visible rect,
// moved by the content and clip offsets and made the clip rect.
Rectf BeginTextDecoration(const GUIStyle& style, const GUIState& state, const Rectf& rect)
{
    // Callers must finish with EndTextDecoration, or the narrowed clip rect would also cut
    // whatever is drawn next.
    const Rectf& visible = state.clip.GetVisibleRect();
    SetGUIClipRect(visible);
    Rectf contentRect = style.m_Padding.Remove(rect);
    if (style.m_TextClipping == kGUITextClip)
    {
        contentRect = Moved(Intersect(contentRect, visible), ClipShift(style));
        SetGUIClipRect(contentRect);
    }
    return contentRect;
}

void EndTextDecoration(const GUIStyle& style, const GUIState& state)
{
    // Without clipping, BeginTextDecoration left the visible rect in place, so there is nothing to
    // restore.
    if (style.m_TextClipping == kGUITextClip)
        SetGUIClipRect(state.clip.GetVisibleRect());
}

// Copies the mesh's positions, colours and first texture coordinates into a chunk of GUI texture vertices
// with its triangles; false when there is nothing to draw or no chunk.
bool WriteTextMesh(const Mesh& mesh, DynamicVBO& buffer, DynamicVBOChunk& chunk)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0 || mesh.GetSubMeshCount() == 0)
        return false;
    dynamic_array<uint32_t> triangles(kMemTempAlloc);
    mesh.AppendTriangles(0, triangles);
    if (triangles.empty())
        return false;
    // The extract calls write through bare pointers, so the arrays must already have their full
    // size: one entry per vertex, and two floats per vertex for the texture coordinates.
    dynamic_array<Vector3f> positions(vertexCount, Vector3f(0.0f, 0.0f, 0.0f), kMemTempAlloc);
    dynamic_array<ColorRGBA32> colors(vertexCount, ColorRGBA32(), kMemTempAlloc);
    dynamic_array<float> uvs(static_cast<size_t>(vertexCount) * 2, 0.0f, kMemTempAlloc);
    mesh.ExtractVertexArray(positions.data());
    mesh.ExtractColorArray(colors.data());
    mesh.ExtractUvArray(0, 2, uvs.data());
    // The chunk is requested after the checks for an empty mesh, so those early returns leave no
    // chunk open that would need a release.
    if (!buffer.GetChunk(sizeof(GUITextureVertex), vertexCount, static_cast<uint32_t>(triangles.size()),
                         kPrimitiveTriangles, chunk))
        return false;
    auto* vertices = static_cast<GUITextureVertex*>(chunk.vertices);
    // Texture coordinates lie in pairs: vertex 3 reads uvs[6] and uvs[7].
    for (uint32_t i = 0; i < vertexCount; ++i)
        vertices[i] = GUITextureVertex{positions[i].x, positions[i].y, positions[i].z,
                                       colors[i],      uvs[i * 2],     uvs[i * 2 + 1]};
    auto* indices = static_cast<uint16_t*>(chunk.indices);
    for (size_t i = 0; i < triangles.size(); ++i)
        indices[i] = static_cast<uint16_t>(triangles[i]);
    // The chunk is released with the counts actually written, before the caller draws it.
    buffer.ReleaseChunk(chunk, vertexCount, static_cast<uint32_t>(triangles.size()));
    return true;
}
} // namespace

ColorRGBA GetGUIBackgroundTint(const GUIState& state)
{
    return HalvedWhenDisabled(state, Multiply(state.color, state.backgroundColor));
}

ColorRGBA GetGUIContentTint(const GUIState& state)
{
    return HalvedWhenDisabled(state, Multiply(state.color, state.contentColor));
}

void DrawGUIImage(const Rectf& rect, Texture* texture, const ColorRGBA& color, int32_t leftBorder,
                  int32_t rightBorder, int32_t topBorder, int32_t bottomBorder)
{
    DrawGUITexture(rect, texture, leftBorder, rightBorder, topBorder, bottomBorder, ColorRGBA32(color),
                   GetGUIClipMaterial());
}

void DrawGUIBackground(const GUIStyle& style, const GUIState& state, const Rectf& rect,
                       const GUIStyleState& styleState)
{
    // The clip rect is set before the test for a background, so a style without one still leaves
    // the visible rect in force.
    SetGUIClipRect(state.clip.GetVisibleRect());
    Texture2D* background = styleState.m_Background;
    if (background == nullptr)
        return;
    const RectOffset& overflow = style.m_Overflow;
    // Position and size change together so that every side moves outwards. With a left overflow of
    // 2 and a right one of 3, a rect at 10 with width 100 becomes one at 8 with width 105.
    const Rectf grown(rect.x - static_cast<float>(overflow.m_Left),
                      rect.y - static_cast<float>(overflow.m_Top),
                      rect.width + static_cast<float>(overflow.GetHorizontal()),
                      rect.height + static_cast<float>(overflow.GetVertical()));
    const RectOffset& border = style.m_Border;
    DrawGUIImage(grown, background, GetGUIBackgroundTint(state), border.m_Left, border.m_Right, border.m_Top,
                 border.m_Bottom);
}

void DrawGUIContent(const GUIStyle& style, const GUIState& state, const Rectf& rect,
                    const GUIContent& content, const GUIStyleState& styleState)
{
    const ColorRGBA contentTint = GetGUIContentTint(state);
    GeneratedTextMesh* generator = nullptr;
    Vector2f textSize(0.0f, 0.0f);
    if (style.m_ImagePosition != kGUIImageOnly && content.text.GetLength() > 0)
    {
        // The tint, with its halved alpha when disabled, goes into the text's colour here, because
        // DrawGUIText itself applies none.
        generator = style.GetTextGenerator(rect, content, Multiply(styleState.m_TextColor, contentTint));
        if (generator != nullptr)
        {
            // The layout below needs the text's size, so the text is generated before its place is
            // known.
            const Rectf extents = GetTextRenderingModule()->GetExtents(*generator);
            textSize = Vector2f(extents.width, extents.height);
        }
    }
    Texture* image =
        style.m_ImagePosition != kGUITextOnly ? DereferencePPtr<Texture>(content.image) : nullptr;
    const Vector2f imageSize = image != nullptr ? Vector2f(static_cast<float>(image->GetDataWidth()),
                                                           static_cast<float>(image->GetDataHeight()))
                                                : Vector2f(0.0f, 0.0f);
    const Rectf contentRect = style.m_Padding.Remove(rect);
    Rectf imageRect;
    Rectf textRect;
    Vector2f contentSize;
    // Fills imageRect, textRect and contentSize; a part with a width of 0 is skipped further down.
    style.LayoutContent(contentRect, imageSize, textSize, imageRect, textRect, contentSize);

    const Rectf& visible = state.clip.GetVisibleRect();
    // The narrower clip rect is used only on a real overflow: in a content rect 80 wide, content
    // 80 wide is not clipped and content 120 wide is.
    const bool clipped = style.m_TextClipping == kGUITextClip &&
                         (contentSize.x > contentRect.width || contentSize.y > contentRect.height);
    if (clipped)
    {
        const Rectf clipRect = Intersect(Moved(contentRect, ClipShift(style)), visible);
        // Returning before SetGUIClipRect leaves the current clip rect as it was.
        if (clipRect.width <= 0.0f || clipRect.height <= 0.0f)
            return;
        SetGUIClipRect(clipRect);
    }
    else
        SetGUIClipRect(visible);

    if (generator != nullptr && textRect.width != 0.0f)
        DrawGUIText(style, textRect, *generator);
    if (image != nullptr && imageRect.width != 0.0f)
        DrawGUIImage(imageRect, image, contentTint, 0, 0, 0, 0);
    // Later drawing expects the visible rect, so the narrowed one must not stay behind.
    if (clipped)
        SetGUIClipRect(visible);
}

void DrawGUIText(const GUIStyle& style, const Rectf& textRect, GeneratedTextMesh& generator)
{
    ITextRendering* text = GetTextRenderingModule();
    Material* material = GetGUITextMaterial();
    if (text == nullptr || material == nullptr || !IsGfxDeviceCreated())
        return;
    // White leaves the colour to the mesh's vertices, which already carry the tint.
    material->SetColor(GetFastPropertyID("_Color"), ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f));
    const int32_t font = style.GetFont();
    // With a font of 0 the material keeps the texture it has.
    if (font != 0)
        material->SetTexture(GetFastPropertyID("_MainTex"),
                             DereferencePPtr<Texture>(text->GetFontTexture(font)));

    const Mesh* mesh = DereferencePPtr<Mesh>(text->GetMesh(generator));
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* buffer = device.GetDynamicVBO();
    DynamicVBOChunk chunk;
    // The mesh is written before the device's matrices are touched, so a failure here needs no
    // restoring.
    if (mesh == nullptr || buffer == nullptr || !WriteTextMesh(*mesh, *buffer, chunk))
        return;

    // Both matrices are copied before the move and put back after the draw, so the text's offset
    // does not shift the quads that follow.
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    const Vector2f offset = text->GetAnchorOffset(generator, textRect);
    Matrix4x4f moved;
    // The mesh is placed by a translation in the view matrix, so its vertices are copied
    // unchanged. GUIClipState puts its whole mapping into the projection and sets an identity
    // view, so replacing the view loses nothing of it.
    moved.SetTranslation(Vector3f(offset.x, offset.y, 0.0f));
    device.SetViewMatrix(moved);
    DrawGUIChunkWithMaterial(*material, chunk);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

void DrawGUITextCursorAndSelection(const GUIStyle& style, const GUIState& state, const Rectf& rect,
                                   const GUIContent& content, int32_t first, int32_t last,
                                   const ColorRGBA& cursorColor, const ColorRGBA& selectionColor)
{
    if (state.enabled == 0)
        return;
    const Rectf contentRect = BeginTextDecoration(style, state, rect);
    const float lineHeight = style.GetLineHeight();
    if (first == last)
    {
        Vector2f position = CursorPosition(style, rect, content, first);
        // A cursor after the last character at the right edge would fall outside.
        if (first == content.text.GetLength() && position.x >= rect.x + rect.width)
            position.x -= 1.0f;
        // No alpha is halved here, since a disabled GUI has already returned.
        DrawWhiteQuad(Rectf(position.x, position.y, 1.0f, lineHeight), Multiply(cursorColor, state.color));
    }
    else
    {
        const ColorRGBA color = Multiply(selectionColor, state.color);
        // Sorting the indices lets a selection made backwards, with last before first, draw the
        // same quads.
        const Vector2f start = CursorPosition(style, rect, content, std::min(first, last));
        const Vector2f end = CursorPosition(style, rect, content, std::max(first, last));
        const float right = contentRect.x + contentRect.width;
        // Equal heights mean that both ends lie on one text line, so a single quad is enough.
        if (start.y == end.y)
            DrawWhiteQuad(Rectf(start.x, start.y, end.x - start.x + 1.0f, lineHeight), color);
        else
        {
            DrawWhiteQuad(Rectf(start.x, start.y, right - start.x, lineHeight), color);
            // One quad covers all the whole lines between. With a line height of 15, a start at y
            // 10 and an end at y 55, it begins at 25 and is 55 - 10 - 15 = 30 high; for two
            // adjoining lines its height is 0.
            DrawWhiteQuad(
                Rectf(contentRect.x, start.y + lineHeight, contentRect.width, end.y - start.y - lineHeight),
                color);
            // An end at the left edge selects nothing on the last line, and without this test the
            // extra unit of width would leave a thin bar there.
            if (end.x != contentRect.x)
                DrawWhiteQuad(Rectf(contentRect.x, end.y, end.x - contentRect.x + 1.0f, lineHeight), color);
        }
    }
    EndTextDecoration(style, state);
}

void DrawGUICompositionUnderline(const GUIStyle& style, const GUIState& state, const Rectf& rect,
                                 const GUIContent& content, int32_t first, int32_t last,
                                 const GUIStyleState& styleState)
{
    if (state.enabled == 0)
        return;
    const Rectf contentRect = BeginTextDecoration(style, state, rect);
    const ColorRGBA color = Multiply(Multiply(styleState.m_TextColor, state.color), state.contentColor);
    const float lineHeight = style.GetLineHeight();
    // The line is at least one unit thick and its lower edge sits at 95% of the line height. A
    // height of 20 gives a thickness of 1 and an offset of 18; a height of 100 gives 3 and 92.
    const float thickness = std::max(0.03f * lineHeight, 1.0f);
    const float below = 0.95f * lineHeight - thickness;
    const Vector2f start = CursorPosition(style, rect, content, std::min(first, last));
    const Vector2f end = CursorPosition(style, rect, content, std::max(first, last));
    float x = start.x;
    float y = start.y;
    // Each turn underlines one line up to the right edge, and the last line is left to the quad
    // after the loop. With a line height of 20, a start at y 0 and an end at y 40, the turns draw
    // at 0 and 20. The tolerance of 0.01 keeps a small rounding difference from adding a line.
    while (y < end.y - 0.01f)
    {
        DrawWhiteQuad(Rectf(x, y + below, contentRect.x + contentRect.width - x + 1.0f, thickness), color);
        y += std::ceil(lineHeight);
        // Only the first line begins at the start position; the following ones begin at the
        // content's left edge.
        x = contentRect.x;
    }
    // When both ends share a line the loop does not run, and this quad is the whole underline.
    DrawWhiteQuad(Rectf(x, y + below, end.x - x + 1.0f, thickness), color);
    EndTextDecoration(style, state);
}
