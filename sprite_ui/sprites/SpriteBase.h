#pragma once
#include "script_api/delegates/Delegate.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/SpriteRoot.h"

#include <cstdint>

namespace SpriteUI
{
struct SpriteBase;

// What the animation pump steps: AdvanceAnim (elapsed seconds) -> bool, then the getter and setter of
// PrevAnimated and of NextAnimated (object references, the quad's list links). SpriteBase is its
// implementation; the animated sprite derives from it.
struct IAnimatedNode : ScriptingObject
{
};

// The completion callbacks of a sprite's animation, each called with the sprite.
struct AnimDoneDelegate : OxlenEngine::Delegate
{
    void Invoke(SpriteBase* sprite);
};

// The animated quad: the playback state (timer, rate, animating flag, completion callbacks, crossfade), the
// animation operations as virtual operations, and the animation-aware parts of the quad's life cycle. The
// state sprites and the animated sprite implement the playback.
struct SpriteBase : SpriteRoot
{
    bool playDefaultOnStart;
    // Blend each frame into the next: the next frame's UVs in the mesh's second UV set, the alpha falling
    // from 1 to 0 over a frame.
    bool crossfade;
    int32_t defaultAnimIndex;
    // The list index of the animation last started forward.
    int32_t curAnimIndex;
    AnimDoneDelegate* animDone;
    float frameTimer;
    float frameInterval;
    float frameProgress;
    bool animating;
    // Linked into the pump's list.
    bool inPump;
    // The frame after the current one, for crossfading.
    SpriteFrameInfo nextFrameRecord;

    // The frame-record defaults for nextFrameRecord, then the quad's construction.
    void Construct();

    // The virtual operations added here, in slot order; the base does nothing (AdvanceAnim answers false).
    virtual bool AdvanceAnim(float) { return false; }
    virtual void PlayAnimIndex(int32_t) {}
    virtual void PlayAnimName(ScriptingString*) {}
    virtual void PlayAnimReversedIndex(int32_t) {}
    virtual void PlayAnimReversedName(ScriptingString*) {}
    virtual void StopAnim() {}
    virtual void JoinPump() {}
    virtual void LeavePump() {}

    // Tells the sprite mesh whether to keep a second UV set, per crossfade.
    void Start() override;
    // While playing and animating: rejoins the pump.
    void OnEnable() override;
    // Leaves the pump but stays marked animating, so that enabling resumes.
    void OnDisable() override;
    // Hiding an animating sprite pauses it; showing does not resume.
    void Hide(bool tf) override;
    void ReleaseMesh() override;
    void ResetDefaults() override;
    void CopyFrom(SpriteRoot* other) override;

    // Leaves the pump; the cursor and timer stay.
    void PauseAnim();
    // Stops a running animation and shows the static frame.
    void RevertToStatic();
    // Only the interval: the animation's own rate is not changed.
    void SetFramerate(float framesPerSecond) { frameInterval = 1.0f / framesPerSecond; }
    void SetAnimDoneDelegate(AnimDoneDelegate* callbacks) { animDone = callbacks; }
    void AddSpriteResizedDelegate(SpriteResizedDelegate* callback);
    void RemoveSpriteResizedDelegate(SpriteResizedDelegate* callback);
    void SetSpriteResizedDelegate(SpriteResizedDelegate* callback) { resizedDelegate = callback; }
    // With true the animation of curAnimIndex plays again.
    void ReplayCurrent(bool replay);
    bool get_IsAnimating() { return animating; }
    int32_t get_CurAnimIndex() { return curAnimIndex; }
    void set_CurAnimIndex(int32_t value) { curAnimIndex = value; }

protected:
    // Invokes the completion callbacks with the sprite when there are any.
    void InvokeAnimDone();
};

// An object as the pump's list element, and a listed element as its sprite (the pump lists sprites only).
inline IAnimatedNode* AsAnimatedNode(ScriptingObject* object)
{
    return reinterpret_cast<IAnimatedNode*>(object);
}
inline SpriteBase* SpriteOfNode(IAnimatedNode* node)
{
    return static_cast<SpriteBase*>(static_cast<ScriptingObject*>(node));
}

// Registers IAnimatedNode, SpriteBase and its callback type.
void RegisterSpriteBase(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
