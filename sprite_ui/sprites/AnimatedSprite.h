#pragma once
#include "sprite_ui/sprites/SpriteBase.h"
#include "sprite_ui/sprites/UVAnimationSequence.h"

namespace SpriteUI
{
// A sprite whose animations are sequences of grid-cut clips; its static picture is a rectangle of texture
// pixels (a lower-left pixel, y counted down from the texture's top, and a size).
struct AnimatedSprite : SpriteBase
{
    OxlenEngine::Vector2 lowerLeftPixel;
    OxlenEngine::Vector2 pixelDimensions;
    // Element i has listIndex i after Awake.
    ScriptingArrayOf<UVAnimationSequence*>* animations;
    UVAnimationSequence* curAnim;
    // The step time of a default animation restarted by its own end; -1 outside such a restart.
    float replayGuardTime;

    // replayGuardTime -1, then SpriteBase's construction.
    void Construct();

    // The mesh set-up, then each animation's list index and clips built from this sprite.
    void Awake() override;
    // Once: SpriteBase's start, then the default animation when asked for, listed and playing.
    void Start() override;
    void ResetDefaults() override;
    // Size, pixel rectangle and material (an unmanaged sprite's own mesh), then the mesh set-up.
    void Setup(float w, float h, OxlenEngine::Vector2 lowerLeft, OxlenEngine::Vector2 dimensions,
               OxlenEngine::Material* material);
    void SetupWithMeshMaterial(float w, float h, OxlenEngine::Vector2 lowerLeft,
                               OxlenEngine::Vector2 dimensions);
    void CopyFrom(SpriteRoot* other) override;
    // The UV rectangle and the frame's UVs from the pixel rectangle.
    void RestoreFrameUVs() override;
    void SetLowerLeftPixel(OxlenEngine::Vector2 value);
    void SetLowerLeftPixelInts(int32_t x, int32_t y)
    {
        SetLowerLeftPixel({static_cast<float>(x), static_cast<float>(y)});
    }
    // Moves the far corner only, less twice the texel inset.
    void SetPixelDimensions(OxlenEngine::Vector2 value);
    void SetPixelDimensionsInts(int32_t x, int32_t y)
    {
        SetPixelDimensions({static_cast<float>(x), static_cast<float>(y)});
    }
    // Appends the sequence with the next list index; its clips are not built.
    void AddAnimation(UVAnimationSequence* anim);
    OxlenEngine::Vector2 GetDefaultPixelSize(GUIDToAssetPathDelegate*, LoadTextureAtPathDelegate*) override
    {
        return pixelDimensions;
    }
    // As the quad's, starting through SpriteBase's start and snapshotting the pixel rectangle too.
    void CheckEditorChanges() override;
    void ShowState(int32_t index) override { PlayAnimIndex(index); }

    // A new game object of that name at the position (and rotation) carrying an animated sprite.
    static AnimatedSprite* Create(ScriptingString* name, OxlenEngine::Vector3 position);
    static AnimatedSprite* CreateRotated(ScriptingString* name, OxlenEngine::Vector3 position,
                                         OxlenEngine::Quaternion rotation);

    // Playback.
    void PlayAnimation(UVAnimationSequence* anim);
    void PlayAnimIndex(int32_t index) override;
    void PlayAnimName(ScriptingString* animName) override;
    void PlayAnimationReversed(UVAnimationSequence* anim);
    void PlayAnimReversedIndex(int32_t index) override;
    void PlayAnimReversedName(ScriptingString* animName) override;
    void DoAnimIndex(int32_t index);
    void DoAnimName(ScriptingString* animName);
    void DoAnimation(UVAnimationSequence* anim);
    void StopAnim() override;
    void UnpauseAnim();
    void JoinPump() override { EnterPump(); }
    void LeavePump() override { ExitPump(); }
    bool AdvanceAnim(float time) override;
    UVAnimationSequence* GetCurAnim() { return curAnim; }
    // The first sequence of exactly that name, or null.
    UVAnimationSequence* GetAnim(ScriptingString* animName);
    // The index of the first sequence of that name ignoring case, or -1.
    int32_t IndexOfAnim(ScriptingString* animName) override;

private:
    // The pixel rectangle in UV space.
    OxlenEngine::Rect PixelRectUV();
    // The forward or backward start.
    void Begin(UVAnimationSequence* anim, bool reversed);
    UVAnimationSequence* AnimationAt(int32_t index);
    UVAnimationSequence* AnimationNamed(ScriptingString* animName);
    void LookAhead();
    void ApplyFrame();
};

void RegisterAnimatedSprite(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
