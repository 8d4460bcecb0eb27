/*
 * Loads sprites, derives their texture coordinates and answers questions about their bounds,
 * texture rectangles and borders. After loading, the indices are checked first and the coordinates
 * are then generated from the positions, the stored transform and the texture's size on the
 * device. Generation does nothing unless the render data is marked dirty, and it stays dirty while
 * the texture size is unknown. On destruction the sprite waits for its pending fence and notifies
 * its users before unlinking them.
 */
#include "Runtime/meshes/sprites/Sprite.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>

// A sprite vertex is stored by its position (version 2); version 1 also stored its texture coordinate.
template <> struct SerializeTraits<SpriteVertex>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return "SpriteVertex"; }
    template <typename TransferFunction>
    static void Transfer(SpriteVertex& vertex, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(vertex.position, "pos");
        // Read only from version 1 data; for version 2 the coordinate comes from GenerateUVs.
        if (transfer.IsOldVersion(1))
            transfer.Transfer(vertex.uv, "uv");
    }
};

namespace
{
bool FindDeviceSize(int32_t textureID, float& width, float& height)
{
    TextureSamplingServices* textures = ServiceSlot<TextureSamplingServices>::Get();
    int32_t w = 0;
    int32_t h = 0;
    // On failure the caller's width and height are left untouched.
    if (textureID == 0 || textures == nullptr || !textures->FindTextureDeviceSize(textureID, w, h))
        return false;
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    return true;
}
} // namespace

template <typename TransferFunction> void SpriteRenderData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(texture, "texture");
    transfer.Transfer(alphaTexture, "alphaTexture");
    transfer.Transfer(vertices, "vertices");
    transfer.Transfer(indices, "indices");
    // Indices are 16-bit, so an odd number of them ends off a 4-byte boundary; the padding
    // realigns the fields that follow.
    transfer.Align();
    transfer.Transfer(textureRect, "textureRect");
    transfer.Transfer(textureRectOffset, "textureRectOffset");
    transfer.Transfer(settingsRaw, "settingsRaw");
    transfer.Transfer(uvTransform, "uvTransform");
}

void SpriteRenderData::GenerateUVs(const Vector2f& pivot, const Rectf& rect)
{
    if (!uvDirty)
        return;
    float width = 0.0f;
    float height = 0.0f;
    // Leaves uvDirty set, so a later call can try again once the size is known.
    if (!FindDeviceSize(texture.GetInstanceID(), width, height))
        return;
    const uint32_t rotation = GetPackingRotation();
    // For values above 4 the existing coordinates are kept and marked as done.
    if (rotation > 4)
    {
        uvDirty = false;
        return;
    }
    // The transform holds scale and offset for x, then scale and offset for y, in texels. With sx
    // = 100, ox = 64 and a 256-texel width, x = 0.5 gives u = (50 + 64) / 256, about 0.445.
    const float sx = uvTransform.x;
    const float ox = uvTransform.y;
    const float sy = uvTransform.z;
    const float oy = uvTransform.w;
    // a and m are the left and right edges, in texels, that mirroring swaps; b and n are the same
    // for y. With ox = 64, a rect width of 100 and a pivot of 0.5, a is 14, and a texture rect
    // width of 100 makes m 114.
    const float a = ox - rect.width * pivot.x;
    const float m = textureRect.width + a;
    const float b = oy - rect.height * pivot.y;
    const float n = textureRect.height + b;
    for (SpriteVertex& vertex : vertices)
    {
        const Vector3f& p = vertex.position;
        const float u = (p.x * sx + ox) / width;
        const float v = (p.y * sy + oy) / height;
        // Works out to (a + m) / width - u, a reflection about the middle of the two edges. With a
        // = 14 and m = 114, a u of 14 / 256 becomes 114 / 256 and the reverse.
        const float mirroredU = (m - textureRect.width) / width + (m / width - u);
        const float mirroredV = (n - textureRect.height) / height + (n / height - v);
        switch (rotation)
        {
        case 0:
            vertex.uv = Vector2f(u, v);
            break;
        case 1:
            vertex.uv = Vector2f(mirroredU, v);
            break;
        case 2:
            vertex.uv = Vector2f(u, mirroredV);
            break;
        case 3:
            vertex.uv = Vector2f(mirroredU, mirroredV);
            break;
        // Only 4 gets here, since larger values returned earlier. It swaps the position's x and y
        // before applying the transform.
        default:
            vertex.uv = Vector2f((p.y * sx + ox) / width, (p.x * sy + oy) / height);
            break;
        }
    }
    uvDirty = false;
}

Sprite::Sprite(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Sprite::~Sprite() = default;

template <typename TransferFunction> void Sprite::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset");
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_RD, "m_RD");
}

OXLEN_DEFINE_TRANSFER(Sprite)

void Sprite::CheckStoredIndices()
{
    const size_t vertexCount = m_RD.vertices.size();
    const bool beyond = std::any_of(m_RD.indices.begin(), m_RD.indices.end(),
                                    [vertexCount](uint16_t index) { return index >= vertexCount; });
    // Empty indices pass this test, so a sprite with vertices and no indices is kept.
    if (!beyond && m_RD.indices.size() % 3 == 0)
        return;
    ErrorStringObject(Format("The sprite %s has indices that do not make triangles of its %d vertices; its "
                             "geometry is dropped",
                             GetName(), static_cast<int32_t>(vertexCount))
                          .c_str(),
                      GetInstanceID());
    // Both arrays are emptied together, so no index is left pointing at a missing vertex.
    m_RD.vertices.clear();
    m_RD.indices.clear();
}

void Sprite::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Runs before the coordinates are generated, so dropped geometry costs no work there.
    CheckStoredIndices();
    const Rectf& r = m_RD.textureRect;
    // Each component reduces to 0.5 + offset / size: an offset of 10 on a 100-wide rect gives a
    // pivot of 0.6.
    const Vector2f pivot(((r.x + r.width * 0.5f + m_Offset.x) - r.x) / r.width,
                         ((r.y + r.height * 0.5f + m_Offset.y) - r.y) / r.height);
    m_RD.GenerateUVs(pivot, m_Rect);
}

void Sprite::CleanupBeforeDestroy()
{
    // The device may still be using the sprite's data until this fence passes, so teardown waits
    // for it.
    if (m_CpuFencePending)
    {
        GetGfxDevice().WaitOnCPUFence(m_CpuFence);
        m_CpuFencePending = false;
    }
    // Users are told while they are still linked; after UnlinkAll the list could no longer reach
    // them.
    m_Users.ForEach([](SpriteUser& user) { user.OnSpriteNotification(0); });
    m_Users.UnlinkAll();
    Super::CleanupBeforeDestroy();
}

void Sprite::SetPendingFence(uint32_t fence)
{
    // A later call replaces the earlier fence, so only the newest is waited on.
    m_CpuFence = fence;
    m_CpuFencePending = true;
}

void Sprite::GetBounds(const Vector2f& origin, Vector3f& center, Vector3f& extents) const
{
    const float w = m_Rect.width;
    const float h = m_Rect.height;
    const float ppu = m_PixelsToUnits;
    // Pixels are converted to units and the offset shifts the box the opposite way. For a width of
    // 200, 100 pixels per unit and an offset of 20, x runs from -1.2 to 0.8 around the origin.
    const float x0 = origin.x + (-0.5f * (w / ppu) - m_Offset.x / ppu);
    const float x1 = origin.x + (0.5f * (w / ppu) - m_Offset.x / ppu);
    const float y0 = origin.y + (-0.5f * (h / ppu) - m_Offset.y / ppu);
    const float y1 = origin.y + (0.5f * (h / ppu) - m_Offset.y / ppu);
    // Ordering the corners keeps the extents from going negative when a size or scale is negative.
    // The fixed z range gives the flat sprite a half-depth of 0.1.
    const Vector3f low(std::min(x0, x1), std::min(y0, y1), -0.1f);
    const Vector3f high(std::max(x0, x1), std::max(y0, y1), 0.1f);
    center = (low + high) * 0.5f;
    extents = (high - low) * 0.5f;
}

bool Sprite::GetTextureSize(float& width, float& height) const
{
    return FindDeviceSize(m_RD.texture.GetInstanceID(), width, height);
}

Vector4f Sprite::GetOuterUV() const
{
    float width = 0.0f;
    float height = 0.0f;
    // With no known texture size the whole texture is reported.
    if (!GetTextureSize(width, height))
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const Rectf& r = m_RD.textureRect;
    const float inverseWidth = 1.0f / width;
    const float inverseHeight = 1.0f / height;
    return Vector4f(r.x * inverseWidth, r.y * inverseHeight, (r.x + r.width) * inverseWidth,
                    (r.y + r.height) * inverseHeight);
}

Vector4f Sprite::GetPadding() const
{
    const Rectf& r = m_RD.textureRect;
    const Vector2f& t = m_RD.textureRectOffset;
    // The gap between the full rect and the stored texture rect on each side, left and bottom
    // first. A 100-wide rect with an offset of 10 and a texture rect width of 80 has 10 on the
    // left and 10 on the right.
    return Vector4f(t.x, t.y, m_Rect.width - (t.x + r.width), m_Rect.height - (t.y + r.height));
}

Vector4f Sprite::GetInnerUV() const
{
    float width = 0.0f;
    float height = 0.0f;
    if (!GetTextureSize(width, height))
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const Rectf& r = m_RD.textureRect;
    const Vector2f& t = m_RD.textureRectOffset;
    const Vector4f padding = GetPadding();
    // Borders are measured from the full rect but the texture holds only the smaller one, so the
    // padding is taken off first. A left border of 15 with 10 of padding lies 5 texels inside the
    // texture rect.
    return Vector4f((r.x + m_Border.x - t.x) / width, (r.y + m_Border.y - t.y) / height,
                    ((r.x + r.width) - (m_Border.z - padding.z)) / width,
                    ((r.y + r.height) - (m_Border.w - padding.w)) / height);
}

void Sprite::MarkAllUVsDirty()
{
    dynamic_array<Object*> sprites(kMemTempAlloc);
    FindObjectsOfClass(kClassID, sprites, false);
    // Only sets the flag; the coordinates change when GenerateUVs next runs for each sprite.
    for (Object* sprite : sprites)
        static_cast<Sprite*>(sprite)->m_RD.uvDirty = true;
}

void RegisterSpriteClass()
{
    RegisterClassOf<Sprite>();
}
