#pragma once
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"

namespace SpriteUI
{
// The abstract state sprite: one frame animation per state definition (States, supplied by each subclass),
// built when the sprite awakes, so that showing state i plays animation i. It implements the whole playback:
// starts at a frame or backward, the per-frame step with crossfading, the end actions, single frames,
// stopping, pausing and resuming (StateSpritePlayback.cpp).
struct StateSpriteBase : SpriteBase
{
    // Filled by the edit-time atlas support only.
    ScriptingArrayOf<OxlenEngine::Texture*>* sourceTextures;
    ScriptingArrayOf<SpriteFrameObject*>* frameObjects;
    bool packOption;
    // One per state definition; index = state index.
    ScriptingArrayOf<UVAnimation*>* animations;
    // The animation playing or last played.
    UVAnimation* curAnim;
    // The step time of a default animation restarted by its own end; -1 outside such a restart.
    float replayGuardTime;

    // replayGuardTime -1, then SpriteBase's construction.
    void Construct();

    // The state definitions, virtual in slot order after SpriteBase's.
    virtual ScriptingArrayOf<FrameAnimDef*>* get_States() = 0;
    virtual void set_States(ScriptingArrayOf<FrameAnimDef*>* value) = 0;

    // The quad's Awake, then one animation per state definition (States must not be null).
    void Awake() override;
    // Stores the size, gives an unbatched sprite's own mesh the material, then SetupMesh.
    void Setup(float w, float h, OxlenEngine::Material* material);
    void SetupWithMeshMaterial(float w, float h);
    // SpriteBase's copy; from a state sprite also its animations: clones of an awoken one's, else fresh
    // builds from its definitions.
    void CopyFrom(SpriteRoot* other) override;
    // SpriteBase's copy, then deep copies of the other's definitions and animations built from them.
    void CopyAll(SpriteRoot* other);
    void ShowState(int32_t index) override { PlayAnimIndex(index); }
    void ResetDefaults() override;

    // Playback (StateSpritePlayback.cpp).
    void PlayAnimFrom(UVAnimation* anim, int32_t frame) { Begin(anim, frame, false); }
    void PlayAnimation(UVAnimation* anim) { Begin(anim, 0, false); }
    void PlayAnimIndexFrom(int32_t index, int32_t frame);
    void PlayAnimIndex(int32_t index) override;
    void PlayAnimNameFrom(ScriptingString* animName, int32_t frame);
    void PlayAnimName(ScriptingString* animName) override { PlayAnimNameFrom(animName, 0); }
    void PlayAnimationReversed(UVAnimation* anim) { Begin(anim, 0, true); }
    void PlayAnimReversedFrom(UVAnimation* anim, int32_t frame);
    void PlayAnimReversedIndex(int32_t index) override;
    void PlayAnimReversedIndexFrom(int32_t index, int32_t frame);
    void PlayAnimReversedName(ScriptingString* animName) override;
    void PlayAnimReversedNameFrom(ScriptingString* animName, int32_t frame);
    void DoAnimIndex(int32_t index);
    void DoAnimName(ScriptingString* animName);
    void DoAnimation(UVAnimation* anim);
    // Shows one frame of curAnim: a running animation continues from it, a paused one stays on it.
    void SetCurFrame(int32_t frame);
    // Plays the animation from frame 0, leaves the pump, then shows the frame.
    void ShowAnimFrame(UVAnimation* anim, int32_t frame);
    void ShowAnimFrameName(ScriptingString* animName, int32_t frame);
    void ShowAnimFrameIndex(int32_t index, int32_t frame);
    void StopAnim() override;
    void UnpauseAnim();
    void JoinPump() override;
    void LeavePump() override;
    bool AdvanceAnim(float time) override;
    UVAnimation* GetCurAnim() { return curAnim; }
    // The first animation of exactly that name, or null.
    UVAnimation* GetAnim(ScriptingString* animName);
    // The index of the first animation of that name ignoring case, or -1.
    int32_t IndexOfAnim(ScriptingString* animName) override;

    // The edit-time atlas members (StateSpriteAtlas.cpp); the asset hooks are the caller's, and a hook not
    // given is not called.
    // The first frame object of the first state, null when it has none; a sprite without states raises
    // System.IndexOutOfRangeException.
    virtual SpriteFrameObject* DefaultFrame();
    // The first state, null without states.
    virtual FrameAnimDef* DefaultState();
    // The default frame's size from the texture of the default state's first identifier, or from the sprite
    // mesh's texture and the frame's UV size; (0, 0) without identifiers, and with a warning without a
    // default frame.
    OxlenEngine::Vector2 GetDefaultPixelSize(GUIDToAssetPathDelegate* pathHook,
                                             LoadTextureAtPathDelegate* textureHook) override;
    virtual bool HasFreeAnimationList() { return false; }
    // The material to pack into: an unmanaged sprite's mesh or renderer material, a managed one's manager's;
    // null with the error text for a managed sprite without a manager.
    OxlenEngine::Material* GetPackedMaterial(ScriptingString*& errorText);
    bool get_PackOption() { return packOption; }
    void set_PackOption(bool value) { packOption = value; }
    // Collects each state's textures (loaded through the hooks) and frame objects into sourceTextures and
    // frameObjects: by identifier when a state has as many identifiers as paths or more (its paths then
    // emptied), else by path (identifiers from the hook, new frame objects).
    virtual void Aggregate(GUIDToAssetPathDelegate* pathHook, LoadAssetAtPathDelegate* assetHook,
                           AssetPathToGUIDDelegate* guidHook);
    ScriptingArrayOf<OxlenEngine::Texture*>* get_SourceTextures() { return sourceTextures; }
    ScriptingArrayOf<SpriteFrameObject*>* get_FrameObjects() { return frameObjects; }

protected:
    // The textures and frames an aggregation collects, room for `extra` more after the states'.
    struct AtlasParts
    {
        ScriptingArrayOf<OxlenEngine::Texture*>* textures;
        ScriptingArrayOf<SpriteFrameObject*>* frames;
        uint64_t count;
    };
    static AtlasParts AggregateStates(ScriptingArrayOf<FrameAnimDef*>* states,
                                      GUIDToAssetPathDelegate* pathHook, LoadAssetAtPathDelegate* assetHook,
                                      AssetPathToGUIDDelegate* guidHook, bool skipEmptyPaths, uint64_t extra);
    // sourceTextures and frameObjects become the collected parts.
    void KeepAtlasParts(const AtlasParts& parts);
    // The size the texture gives a frame of that scale factor: its pixels over twice the factor.
    static OxlenEngine::Vector2 ScaledTextureSize(OxlenEngine::Texture* texture,
                                                  OxlenEngine::Vector2 scaleFactor);
    // The texture of an asset identifier through the two hooks; null when either is missing or the asset is
    // no live texture.
    static OxlenEngine::Texture* TextureOfGuid(ScriptingString* guid, GUIDToAssetPathDelegate* pathHook,
                                               LoadTextureAtPathDelegate* textureHook);

    // Animations built from the definitions, each with its index.
    static ScriptingArrayOf<UVAnimation*>* BuildAnimations(ScriptingArrayOf<FrameAnimDef*>* definitions);

private:
    // The forward start at a frame, or the backward start from the last frame.
    void Begin(UVAnimation* anim, int32_t frame, bool reversed);
    // Step 6 of a start: runs when the animation moves (more than one frame or an end action, a rate).
    static bool Moves(UVAnimation* anim);
    // Writes the next frame's UVs into the second UV set and puts the cursor and direction back.
    void LookAhead();
    // uvRect from the frame, the texel inset, and the size per the sizing flags.
    void ApplyFrame();
    // The animation of the index, or null after logging (an index beyond the list) or raising (a negative
    // one).
    UVAnimation* AnimationAt(int32_t index, bool nameObject);
    UVAnimation* AnimationNamed(ScriptingString* animName);
};

void RegisterStateSpriteBase(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
