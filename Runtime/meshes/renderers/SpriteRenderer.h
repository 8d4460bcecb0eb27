#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/renderer/Renderer.h"

#include <cstdint>

// Draws one sprite as a flat polygon tinted by the renderer's colour (class 212). It has no mesh: a single
// draw writes the sprite's polygon into a chunk of the device's dynamic vertex buffer, and a list of sprite
// renderers is merged into dynamic batches. The sprite's texture goes into the renderer's own property block,
// so one material (the built-in "Sprites-Default.mat" by default) serves every sprite.
//
// Stored form, after the renderer's: "m_Sprite", "m_Color" (gamma space), align.
class SpriteRenderer final : public Renderer
{
    OXLEN_CLASS(SpriteRenderer, Renderer)

public:
    // A batch of sprites holds at most this many indices; a sprite of more is drawn alone.
    static constexpr int32_t kMaxBatchIndices = 2048;
    // The name of the built-in material a new sprite renderer draws with.
    static constexpr const char* kDefaultMaterialName = "Sprites-Default.mat";

    SpriteRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~SpriteRenderer() override;

    OXLEN_DECLARE_TRANSFER

    // Leaves the sprite's user list on the main thread (the destructor may run on the batch-delete thread
    // while the sprite walks its users), then the renderer's step.
    void CleanupBeforeDestroy() override;
    // The renderer's step, then the bounds marked changed and the sprite's properties written.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // One material slot holding the default sprite material (none while it is not loaded).
    void ResetOnAdd() override;
    // The world matrix as a non-uniform scale, the local bounds when dirty and the box around the eight
    // corners of the local bounds in world space.
    const TransformInfo& UpdateTransformInfo() override;
    // The sprite's bounds around the origin; zero without a sprite.
    void UpdateLocalAABB() override;

    // Draws the sprite with the identity world matrix set by the render loop; a slot above 0 is refused
    // with a warning.
    void Render(int32_t subsetIndex, const VertexInputMap& channels) override;
    bool SupportsRenderMultiple() const override { return true; }
    // The nodes drawn in dynamic batches of at most kMaxBatchIndices indices, in list order.
    void RenderMultiple(const BatchedDrawList& nodes, const VertexInputMap& channels) override;

    // A different sprite is stored, the bounds marked changed and its properties written.
    void SetSprite(int32_t spriteID);
    // The sprite resolved; none for ID 0 or a sprite that is gone. Kept while the renderer is among the
    // sprite's users, which the sprite's destruction tells.
    Sprite* GetSprite() const;
    int32_t GetSpriteID() const { return m_Sprite.GetInstanceID(); }
    const ColorRGBA& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBA& color) { m_Color = color; }
    // The colour the vertices carry: converted to linear space when the active colour space is linear
    // (alpha kept), packed into bytes.
    ColorRGBA32 GetVertexColor() const { return GetVertexColor(GetActiveColorSpace()); }
    ColorRGBA32 GetVertexColor(ColorSpace activeColorSpace) const;

    // Writes "_MainTex" (with "_MainTex_TexelSize") and, with an alpha texture, "_AlphaTex" and
    // "_AlphaSplitEnabled" into the property block, then its hash; nothing without a sprite.
    void UpdateSpriteProperties();
    // True when the sprite resolves and has vertices and indices; otherwise both counts 0.
    bool GetSpriteCounts(int32_t& indexCount, int32_t& vertexCount) const;

    // The default sprite material's instance ID; 0 while it is not loaded.
    static int32_t GetDefaultSpriteMaterial();

private:
    // The renderer's place among its sprite's users: the sprite going away makes it forget the sprite.
    class SpriteLink final : public SpriteUser
    {
    public:
        explicit SpriteLink(const SpriteRenderer& renderer) : m_Renderer(renderer) {}
        void OnSpriteNotification(int32_t kind) override;

    private:
        const SpriteRenderer& m_Renderer;
    };

    // Resolves the stored sprite and joins its users.
    Sprite* ResolveSprite() const;

    PPtr<Sprite> m_Sprite;
    ColorRGBA m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    mutable Sprite* m_ResolvedSprite = nullptr;
    mutable SpriteLink m_SpriteLink{*this};
};

// Draws the nodes as one dynamic batch of the totals, marking each sprite with the device's next fence.
void DrawSpriteBatch(const BatchedDraw* nodes, int32_t count, int32_t indexTotal, int32_t vertexTotal,
                     const VertexInputMap& channels);

// Registers class 212: its default material loaded at the end of the graphics start, the rect transforms'
// sprite shape source installed and, with an animation module, its sprite's animation binding registered
// while the class exists.
void RegisterSpriteRendererClass();
