#pragma once
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace SpriteUI
{
// The stand-alone state sprite: a static frame of its own and a list of state definitions, optionally
// playing its default animation when it starts.
struct StateSprite : StateSpriteBase
{
    // The static frame's texture, for the editor.
    ScriptingString* staticTexturePath;
    ScriptingString* staticTextureGuid;
    // The static frame as stored, and as used at run time.
    SpriteFrameObject* staticFrame;
    SpriteFrameInfo staticFrameRecord;
    ScriptingArrayOf<FrameAnimDef*>* states;

    // Empty texts and a new static frame object, then the state sprite's construction.
    void Construct();

    // An empty array is made when there is none.
    ScriptingArrayOf<FrameAnimDef*>* get_States() override;
    void set_States(ScriptingArrayOf<FrameAnimDef*>* value) override { states = value; }

    // The static frame record, the animations, then the mesh set-up.
    void Awake() override;
    // Once: SpriteBase's start, then the default animation when asked for, listed and playing.
    void Start() override;
    // The static frame becomes the current frame.
    void RestoreFrameUVs() override;
    void CopyFrom(SpriteRoot* other) override;
    // The atlas members: the static frame is the default frame; the default state is the one at the default
    // animation index (null outside the states); the default size comes from the static texture.
    SpriteFrameObject* DefaultFrame() override { return staticFrame; }
    FrameAnimDef* DefaultState() override;
    OxlenEngine::Vector2 GetDefaultPixelSize(GUIDToAssetPathDelegate* pathHook,
                                             LoadTextureAtPathDelegate* textureHook) override;
    bool HasFreeAnimationList() override { return true; }
    // As the base's on its own states, skipping empty paths; then the static texture's identifier or path
    // completed through the hooks, its texture and the static frame last.
    void Aggregate(GUIDToAssetPathDelegate* pathHook, LoadAssetAtPathDelegate* assetHook,
                   AssetPathToGUIDDelegate* guidHook) override;

    // Appends the animation; its listIndex is not changed.
    void AddAnimation(UVAnimation* anim);

    // A new game object of that name at the position (and rotation) carrying a state sprite.
    static StateSprite* Create(ScriptingString* name, OxlenEngine::Vector3 position);
    static StateSprite* CreateRotated(ScriptingString* name, OxlenEngine::Vector3 position,
                                      OxlenEngine::Quaternion rotation);
};

void RegisterStateSprite(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
