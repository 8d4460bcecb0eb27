#pragma once
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/meshes/mesh/MeshUsers.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <vector>

// The texture class a sprite's references name; the texture lives in the textures library above, reached
// through rendering's texture seam.
struct SpriteTextureReference
{
    static constexpr const char* kClassName = "Texture2D";
};

// An object told about a sprite it uses: the sprite goes away (kind 0) or changed (kind 1).
class SpriteUser : public MeshUserLink
{
public:
    virtual void OnSpriteNotification(int32_t kind) = 0;

protected:
    ~SpriteUser() = default;
};

// The geometry a sprite draws: its texture (and an optional alpha texture), the polygon's vertices (the
// positions stored, the texture coordinates made at load), its 16-bit triangle list, the area of the texture
// holding its pixels and the packing settings: bit 0 packed, bit 1 rectangle packing, bits 2-5 the packing
// rotation (0 none, 1 u mirrored, 2 v mirrored, 3 both, 4 transposed, 5-15 no coordinates), the upper bits
// kept as stored.
struct SpriteRenderData
{
    PPtr<SpriteTextureReference> texture;
    PPtr<SpriteTextureReference> alphaTexture;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    Rectf textureRect;
    Vector2f textureRectOffset;
    uint32_t settingsRaw = 0;
    // u scale, u offset, v scale, v offset in texture pixels.
    Vector4f uvTransform{1.0f, 0.0f, 1.0f, 0.0f};
    bool uvDirty = true;

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);

    bool IsPacked() const { return (settingsRaw & 1u) != 0; }
    bool IsRectanglePacked() const { return (settingsRaw & 2u) != 0; }
    uint32_t GetPackingRotation() const { return (settingsRaw >> 2) & 0xFu; }

    // The vertices' texture coordinates from their positions, the UV transform and the packing rotation, the
    // pivot (normalised) and the sprite's rectangle placing the mirrored ones; only while they are dirty and
    // the texture exists (without it they stay dirty). A rotation above 4 clears the flag and writes none.
    void GenerateUVs(const Vector2f& pivot, const Rectf& rect);
};

// A rectangle of a texture drawn as a flat, pivoted polygon (class 213): its rectangle in source pixels, the
// pivot's offset from the rectangle's centre, its nine-slice border (left, bottom, right, top), pixels per
// world unit and its render data.
//
// Stored form, after the name: "m_Rect", "m_Offset", "m_Border", "m_PixelsToUnits", "m_Extrude", "m_RD"
// ("SpriteRenderData": "texture", "alphaTexture", "vertices" (version 2, positions only; version 1 also held
// "uv"), "indices", align, "textureRect", "textureRectOffset", "settingsRaw", "uvTransform"). Stored indices
// must lie within the stored vertices and make whole triangles: a sprite whose indices do not is refused at
// load with an error naming it and keeps no geometry.
class Sprite final : public NamedObject
{
    OXLEN_CLASS(Sprite, NamedObject)

public:
    Sprite(MemoryLabel label, ObjectCreationMode mode);
    ~Sprite() override;

    OXLEN_DECLARE_TRANSFER

    // The pivot from the texture rectangle and the offset, then the texture coordinates made.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Waits for the device batch that read the geometry, then tells the users the sprite goes away and
    // unlinks them.
    void CleanupBeforeDestroy() override;

    SpriteRenderData& GetRenderData() { return m_RD; }
    const SpriteRenderData& GetRenderData() const { return m_RD; }
    const Rectf& GetRect() const { return m_Rect; }
    void SetRect(const Rectf& rect) { m_Rect = rect; }
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetOffset(const Vector2f& offset) { m_Offset = offset; }
    const Vector4f& GetBorder() const { return m_Border; }
    void SetBorder(const Vector4f& border) { m_Border = border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    void SetPixelsToUnits(float pixelsToUnits) { m_PixelsToUnits = pixelsToUnits; }
    uint32_t GetExtrude() const { return m_Extrude; }

    // The box (centre, extents) of the sprite placed at the origin: z extent 0.1, extents never negative.
    void GetBounds(const Vector2f& origin, Vector3f& center, Vector3f& extents) const;
    // (x0, y0, x1, y1) of the texture rectangle in texture space; (0, 0, 1, 1) without a texture.
    Vector4f GetOuterUV() const;
    // The outer coordinates moved in by the border; (0, 0, 1, 1) without a texture.
    Vector4f GetInnerUV() const;
    // The left, bottom, right and top margins between the rectangle and the texture rectangle.
    Vector4f GetPadding() const;
    // The border's width and height: (left + right, bottom + top).
    Vector2f GetMinSize() const { return Vector2f(m_Border.x + m_Border.z, m_Border.y + m_Border.w); }

    // The fence of the device batch that last read the geometry, waited on before the sprite goes.
    void SetPendingFence(uint32_t fence);
    MeshUserList<SpriteUser>& GetUsers() { return m_Users; }

    // Marks the texture coordinates of every live sprite dirty (the texture system calls it after it
    // uploaded every texture again); each sprite makes them anew at its next AwakeFromLoad.
    static void MarkAllUVsDirty();

private:
    // The device size of the texture; false without one.
    bool GetTextureSize(float& width, float& height) const;
    // Refuses geometry whose indices reach past the vertices or do not make whole triangles.
    void CheckStoredIndices();

    Rectf m_Rect;
    Vector2f m_Offset;
    Vector4f m_Border;
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;
    uint32_t m_CpuFence = 0;
    bool m_CpuFencePending = false;
    MeshUserList<SpriteUser> m_Users;
};

// The channel mask sprite geometry gives a pass reading the mask's channels: position, colour and uv0, plus
// the normal and tangent when the pass reads them.
constexpr uint32_t GetSpriteChannelMask(uint32_t passChannels)
{
    return (passChannels & 0x82u) | 0x0Du;
}

// Registers class 213.
void RegisterSpriteClass();
