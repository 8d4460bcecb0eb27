#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/sprites/SpriteRoot.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteBatchManager;

// The edit-time snapshot of a sprite's settings: what a designer's direct writes are compared against, each
// change replayed through the sprite's proper operation. Inert while playing (SpriteRoot::CheckEditorChanges
// does not run then).
struct SpriteRootMirror : ScriptingObject
{
    bool managed;
    SpriteBatchManager* manager;
    int32_t drawLayer;
    SpritePlane plane;
    SpriteWinding winding;
    float width;
    float height;
    OxlenEngine::Vector2 texelInset;
    AnchorPoint anchor;
    OxlenEngine::Vector3 offset;
    OxlenEngine::Color color;
    bool pixelPerfect;
    bool autoResize;
    OxlenEngine::Component* renderCamera;
    bool startHidden;

    void Construct() {}

    // The virtual operations, in slot order.
    // Copies the sprite's settings.
    virtual void Mirror(SpriteRoot* sprite);
    // A pixel-perfect sprite is also auto-resized; always valid.
    virtual bool Validate(SpriteRoot* sprite);
    // Whether the sprite differs from the snapshot: a managed, manager or draw layer change runs its handler;
    // a startHidden change hides or shows the sprite.
    virtual bool DidChange(SpriteRoot* sprite);
    // Puts the flag back, then switches it through set_Managed.
    virtual void ManagedChanged(SpriteRoot* sprite);
    // Moves a managed sprite's slot from the old manager to the new one; an unmanaged sprite's manager is
    // cleared.
    virtual void ManagerChanged(SpriteRoot* sprite);
    // Re-sorts a managed sprite into its layer; an unmanaged sprite's layer becomes 0.
    virtual void DrawLayerChanged(SpriteRoot* sprite);
};

// The simple sprite's snapshot adds its texel rectangle; a change there makes the UVs be derived again.
struct SimpleSpriteMirror : SpriteRootMirror
{
    OxlenEngine::Vector2 originPixel;
    OxlenEngine::Vector2 pixelSize;

    void Mirror(SpriteRoot* sprite) override;
    bool DidChange(SpriteRoot* sprite) override;
};

// The animated sprite's snapshot adds its static pixel rectangle; a change there makes the UVs be derived
// again.
struct AnimatedSpriteMirror : SpriteRootMirror
{
    OxlenEngine::Vector2 lowerLeftPixel;
    OxlenEngine::Vector2 pixelDimensions;

    void Mirror(SpriteRoot* sprite) override;
    bool DidChange(SpriteRoot* sprite) override;
};

template <typename Mirror> void SpriteRoot::ReplayEditorChanges()
{
    if (mirror == nullptr)
    {
        auto* snapshot = script_runtime::New<Mirror>();
        snapshot->Mirror(this);
        mirror = snapshot;
    }
    auto* snapshot = static_cast<SpriteRootMirror*>(mirror);
    snapshot->Validate(this);
    if (!snapshot->DidChange(this))
        return;
    SetupMesh();
    snapshot->Mirror(this);
}

// Registers the three mirrors (after the sprites and the batch manager).
void RegisterSpriteMirrors(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
