#pragma once
#include "sprite_ui/sprites/SpriteRoot.h"

namespace SpriteUI
{
// A sprite with one fixed frame, its UV rectangle given in texels: an origin texel (its lower-left corner, y
// from the texture's top) and a size. Without a render camera at mesh set-up it takes the UI manager's first
// input camera when it starts.
struct SimpleSprite : SpriteRoot
{
    OxlenEngine::Vector2 originPixel;
    OxlenEngine::Vector2 pixelSize;
    bool useUICamera;

    // The quad's construction.
    void Construct() { SpriteRoot::Construct(); }

    // A new game object of that name at the position (and rotation) carrying a simple sprite.
    static SimpleSprite* Create(ScriptingString* name, OxlenEngine::Vector3 position);
    static SimpleSprite* CreateRotated(ScriptingString* name, OxlenEngine::Vector3 position,
                                       OxlenEngine::Quaternion rotation);

    void Awake() override;
    void SetupMesh() override;
    void Start() override;
    void CopyFrom(SpriteRoot* other) override;
    void RestoreFrameUVs() override;
    void ShowState(int32_t) override {}
    OxlenEngine::Vector2 GetDefaultPixelSize(GUIDToAssetPathDelegate*, LoadTextureAtPathDelegate*) override
    {
        return pixelSize;
    }
    // As the quad's, starting through the quad's start and snapshotting the texel rectangle too.
    void CheckEditorChanges() override;
    // A simple sprite has no states: always -1.
    int32_t GetCurStateIndex() { return -1; }

    // Size, texels and material, then the mesh set-up (the material only for an unmanaged sprite).
    void Setup(float w, float h, OxlenEngine::Vector2 origin, OxlenEngine::Vector2 size,
               OxlenEngine::Material* material);
    void SetupWithCurrentMaterial(float w, float h, OxlenEngine::Vector2 origin, OxlenEngine::Vector2 size);
    void SetOriginPixel(OxlenEngine::Vector2 value);
    void SetOriginPixelInts(int32_t x, int32_t y)
    {
        SetOriginPixel({static_cast<float>(x), static_cast<float>(y)});
    }
    // Moves the far edges only; the mesh's UVs stay until the next UV write.
    void SetPixelSize(OxlenEngine::Vector2 value);
    void SetPixelSizeInts(int32_t x, int32_t y)
    {
        SetPixelSize({static_cast<float>(x), static_cast<float>(y)});
    }

private:
    // The UV rectangle and the frame's UVs from originPixel and pixelSize.
    void UVRectFromTexels();
};

void RegisterSimpleSprite(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
