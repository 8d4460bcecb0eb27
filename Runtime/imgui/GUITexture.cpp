/*
 * Turns a screen rectangle and a texture into indexed triangles in the device's dynamic vertex
 * buffer and draws them with a material's passes. The two short overloads forward to the full one,
 * which fills a chunk as one quad or a 4 x 4 vertex grid, releases it, binds the texture to the
 * material and hands the chunk to DrawGUIChunkWithMaterial. The order matters: the release comes
 * before the draw, and the texture is bound before the passes are set up.
 */
#include "Runtime/imgui/GUITexture.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/VertexDeclarationCache.h"
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"
#include "Runtime/meshes/vertex/ShaderChannels.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/textures/Texture.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kGUITextureHideFlags = 61;
constexpr int32_t kNineSliceVertexCount = 16;
// Nine cells of two triangles with three indices each: 9 x 2 x 3 = 54.
constexpr int32_t kNineSliceIndexCount = 54;
constexpr int32_t kQuadVertexCount = 4;
constexpr int32_t kQuadIndexCount = 6;
// Textures the device samples whole whatever their size.
constexpr int32_t kUnpaddedUsageMode = 6;

// Two triangles a cell over a 4 x 4 grid whose vertex (row j, column i) has index 4j + i.
constexpr uint16_t kNineSliceIndices[kNineSliceIndexCount] = {
    0, 4, 1,  1, 4,  5, 1, 5,  2,  2, 5,  6, 2, 6,  3,  3, 6,  7,  4,  8,  5,  5,  8,  9,  5,  9,  6,
    6, 9, 10, 6, 10, 7, 7, 10, 11, 8, 12, 9, 9, 12, 13, 9, 13, 10, 10, 13, 14, 10, 14, 11, 11, 14, 15};
// Vertices 0 and 1 are the bottom corners, 2 and 3 the top ones. The triangles share the edge 1-2
// and wind the same way as the nine-slice cells.
constexpr uint16_t kQuadIndices[kQuadIndexCount] = {0, 2, 1, 1, 2, 3};

// The GUI vertex as stream-0 channels: position (three floats), colour (four bytes), uv (two floats).
constexpr ChannelLayout kGUITextureVertexLayout = []
{
    // The second number of an entry is the byte offset in GUITextureVertex: three floats end at
    // 12, the colour bytes at 16 and the two uv floats at 24, the size of the struct. Reordering
    // its fields means changing these as well.
    ChannelLayout layout = {};
    layout[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    layout[kShaderChannelColor] = {0, 12, kChannelFormatColor, 4};
    layout[kShaderChannelTexCoord0] = {0, 16, kChannelFormatFloat, 2};
    return layout;
}();

PPtr<Material> s_GUITextureMaterial;

float SnapToPixel(float value)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would
    // give -3.
    return std::floor(value + 0.5f);
}

// The share of the device's texture the data covers, for a 2D texture the device pads to a power of two.
Vector2f DataScale(const Texture& texture)
{
    const int32_t width = texture.GetDataWidth();
    const int32_t height = texture.GetDataHeight();
    const bool powerOfTwo = std::has_single_bit(static_cast<uint32_t>(width)) &&
                            std::has_single_bit(static_cast<uint32_t>(height));
    if (texture.GetDimension() != kTexDim2D || powerOfTwo || texture.CanUseNPOTSize() ||
        texture.GetUsageMode() == kUnpaddedUsageMode)
        return Vector2f(1.0f, 1.0f);
    // Both sizes are shifted down by the mip limit before the division: data 100 wide in a device
    // texture 128 wide gives 100 / 128 = 0.78125, and with a limit of 1 it is 50 / 64, the same
    // share.
    const int32_t reduction = texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
    auto scale = [reduction](int32_t data, int32_t device)
    {
        const int32_t divisor = device >> reduction;
        // A device size shifted down to zero, such as 4 >> 3, would divide by zero, so the scale
        // falls back to 1.
        return divisor < 1 ? 1.0f : static_cast<float>(data >> reduction) / static_cast<float>(divisor);
    };
    return Vector2f(scale(width, texture.GetGLWidth()), scale(height, texture.GetGLHeight()));
}

void WriteVertex(GUITextureVertex* vertex, float x, float y, float u, float v, ColorRGBA32 color)
{
    *vertex = GUITextureVertex{x, y, 0.0f, color, u, v};
}
} // namespace

Material* GetGUITextureMaterial()
{
    Material* material = s_GUITextureMaterial;
    if (material == nullptr)
    {
        auto* shader = static_cast<Shader*>(
            GetBuiltinResources().GetResource(ClassID::Shader, "Internal-GUITexture.shader"));
        material = Material::CreateMaterial(shader, kGUITextureHideFlags);
        s_GUITextureMaterial = material;
    }
    return material;
}

void DrawGUIChunkWithMaterial(Material& material, const DynamicVBOChunk& chunk)
{
    GlobalShaderState* global = GetGlobalShaderState();
    const Shader* shader = material.GetShader();
    if (global == nullptr || shader == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const int32_t subShader = shader->GetActiveSubShaderIndex();
    const int32_t passCount = material.GetPassCount();
    for (int32_t pass = 0; pass < passCount; ++pass)
    {
        const VertexInputMap* channels = material.SetPass(pass, *global, subShader);
        if (channels == nullptr)
            continue;
        // The declaration is looked up for each pass because passes may read different channels of
        // the same vertex.
        VertexDeclaration* declaration =
            GetLayoutVertexDeclaration(kGUITextureVertexLayout, channels->channelMask);
        device.GetDynamicVBO()->DrawChunk(chunk, *channels, declaration, DynamicVBODrawArguments{});
    }
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t leftBorder,
                    int32_t rightBorder, int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color,
                    Material* material)
{
    Material* guiMaterial = GetGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    const float width = static_cast<float>(texture->GetDataWidth());
    const float height = static_cast<float>(texture->GetDataHeight());
    // The border coordinates divide by the data size.
    if (width == 0.0f || height == 0.0f || !IsGfxDeviceCreated())
        return;
    // The edges are rounded, not the size, so rectangles that share an edge still meet afterwards.
    // An x of 10.4 with a width of 5.3 gives the edges 10 and 16, a width of 6.
    const float left = SnapToPixel(screenRect.x);
    const float right = SnapToPixel(screenRect.x + screenRect.width);
    const float top = SnapToPixel(screenRect.y);
    const float bottom = SnapToPixel(screenRect.y + screenRect.height);
    const float uLeft = sourceRect.x;
    const float uRight = sourceRect.x + sourceRect.width;
    const float vBottom = sourceRect.y;
    const float vTop = sourceRect.y + sourceRect.height;

    // One nonzero border is enough for the grid; a side left at 0 then gives cells without width
    // or height, which cover no pixels.
    const bool nineSlice = leftBorder != 0 || rightBorder != 0 || topBorder != 0 || bottomBorder != 0;
    const int32_t vertexCount = nineSlice ? kNineSliceVertexCount : kQuadVertexCount;
    const int32_t indexCount = nineSlice ? kNineSliceIndexCount : kQuadIndexCount;
    DynamicVBO* buffer = GetGfxDevice().GetDynamicVBO();
    DynamicVBOChunk chunk;
    if (buffer == nullptr ||
        !buffer->GetChunk(sizeof(GUITextureVertex), vertexCount, indexCount, kPrimitiveTriangles, chunk))
        return;
    auto* vertices = static_cast<GUITextureVertex*>(chunk.vertices);
    if (nineSlice)
    {
        // With edges 10 and 110, borders of 12 and a texture 64 wide, xs is 10, 22, 98, 110 and us
        // is 0, 0.1875, 0.8125, 1 for the full source. A border counts texture pixels in us and
        // the same number of screen units in xs, so the corners keep their size while the middle
        // stretches.
        const float xs[4] = {left, left + static_cast<float>(leftBorder),
                             right - static_cast<float>(rightBorder), right};
        const float us[4] = {uLeft, uLeft + static_cast<float>(leftBorder) / width,
                             uRight - static_cast<float>(rightBorder) / width, uRight};
        // Rows run from the bottom edge up, so ys falls while vs rises; reversing one array alone
        // would flip the picture.
        const float ys[4] = {bottom, bottom - static_cast<float>(bottomBorder),
                             top + static_cast<float>(topBorder), top};
        const float vs[4] = {vBottom, vBottom + static_cast<float>(bottomBorder) / height,
                             vTop - static_cast<float>(topBorder) / height, vTop};
        for (int32_t row = 0; row < 4; ++row)
            for (int32_t column = 0; column < 4; ++column)
                WriteVertex(vertices + row * 4 + column, xs[column], ys[row], us[column], vs[row], color);
        std::memcpy(chunk.indices, kNineSliceIndices, sizeof(kNineSliceIndices));
    }
    else
    {
        WriteVertex(vertices + 0, left, bottom, uLeft, vBottom, color);
        WriteVertex(vertices + 1, right, bottom, uRight, vBottom, color);
        WriteVertex(vertices + 2, left, top, uLeft, vTop, color);
        WriteVertex(vertices + 3, right, top, uRight, vTop, color);
        std::memcpy(chunk.indices, kQuadIndices, sizeof(kQuadIndices));
    }
    buffer->ReleaseChunk(chunk, static_cast<uint32_t>(vertexCount), static_cast<uint32_t>(indexCount));

    Material* drawing = material != nullptr ? material : guiMaterial;
    if (drawing == nullptr)
        return;
    Prismatica::PropertySheet* sheet = drawing->GetOrBuildProperties();
    drawing->SetPropertiesChanged();
    if (sheet != nullptr)
    {
        // The texture goes into the drawing material's own sheet and stays there after the draw,
        // also in a caller's material. A texture coordinate of 1 has to land on the end of the
        // data, not of the padding, hence the scale.
        const Vector2f scale = DataScale(*texture);
        sheet->SetTextureWithPlacement(FastPropertyName{GetFastPropertyID("_MainTex")}, texture, scale.x,
                                       scale.y, 0.0f, 0.0f);
    }
    DrawGUIChunkWithMaterial(*drawing, chunk);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 0, 0, 0, 0, color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int32_t leftBorder, int32_t rightBorder,
                    int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), leftBorder, rightBorder, topBorder,
                   bottomBorder, color, material);
}
