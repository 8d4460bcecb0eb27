#pragma once
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/delegates/Delegate.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/sprites/UVAnimation.h"

#include <cstdint>

namespace SpriteUI
{
struct SpriteBase;

// What the animation pump steps: AdvanceAnim (elapsed seconds) -> bool, then the getter and setter of
// PrevAnimated and of NextAnimated (object references, the quad's list links). SpriteBase is its
// implementation; the animated sprite derives from it.
struct IAnimatedNode : script_runtime::ScriptInterface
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

    // Invokes the completion callbacks with the sprite when there are any (also the delayed call of a still's
    // start, by name).
    void FireAnimDone();

protected:
    // The pump membership of the playing sprites: joining does nothing while animating, outside play or on an
    // inactive object.
    void EnterPump();
    void ExitPump();
    // frameInterval and frameTimer: the first step of a start is due at once.
    void StartTiming(float interval)
    {
        frameInterval = interval;
        frameTimer = interval;
    }
    // A still's completion: at once, or FireAnimDone by name after the delay.
    void ScheduleAnimDone(bool atOnce, float delay);
    // The look-ahead frame's UV rectangle into the mesh's second UV set, in vertex order. A batched sprite's
    // slot has none (nor has a mesh with fewer than four second UVs): nothing is written.
    void WriteSecondUVs(OxlenEngine::Rect uv);
    // The errors of a lookup: an index beyond the list (naming the object when asked), a name no animation
    // has; a negative index raises System.IndexOutOfRangeException.
    void LogMissingIndex(int32_t index, bool nameObject);
    static void LogMissingName(ScriptingString* animName);
    static void RaiseNegativeIndex();

    // The per-frame step of a playing animation: the timer, the due frames (a late step skips to the last),
    // the crossfade and the frame applied. next(record) steps the animation, lookAhead() writes the next
    // frame's UVs and restores the cursor, end() runs the end action, apply() applies the frame.
    template <typename Next, typename LookAhead, typename End, typename Apply>
    bool StepFrames(float time, Next next, LookAhead lookAhead, End end, Apply apply)
    {
        frameTimer += time > 0.0f ? time : 0.0f;
        frameProgress = frameTimer / frameInterval;
        if (frameProgress < 1.0f)
        {
            if (crossfade)
                SetColor({1.0f, 1.0f, 1.0f, 1.0f - frameProgress});
            return true;
        }
        while (frameProgress >= 1.0f)
        {
            if (!next(frame))
                return end();
            const float before = frameProgress;
            frameProgress -= 1.0f;
            frameTimer -= frameInterval;
            // More frames due than a float can count down (an endless animation after a very long gap, or a
            // zero interval): the catching up ends here instead of never.
            if (frameProgress == before)
            {
                frameProgress = 0.0f;
                frameTimer = 0.0f;
            }
        }
        if (crossfade)
        {
            lookAhead();
            SetColor({1.0f, 1.0f, 1.0f, 1.0f - frameProgress});
        }
        apply();
        return true;
    }

    // The end of an animation that has shown its last frame: the end action, then the common ending (the
    // callbacks; forget() drops the current animation unless the sprite animates again). A PlayDefault end
    // restarts the default animation instead, at most once per step (replayGuardTime holds the step's time
    // while the restart runs); forget() also runs for a ShowStaticFrame end when asked. False always.
    template <typename Forget>
    bool FinishAnimation(FrameAnimEnd action, float time, float& replayGuardTime, bool forgetOnStaticFrame,
                         Forget forget)
    {
        if (crossfade)
            SetColor(OxlenEngine::Color::get_white());
        switch (action)
        {
        case FrameAnimEnd::KeepLastFrame:
            if (animating)
                LeavePump();
            uvRect = frame.uvs;
            ReapplyTexelInset();
            if (pixelPerfect || autoResize)
                CalcSize();
            break;
        case FrameAnimEnd::ShowStaticFrame:
            RevertToStatic();
            if (forgetOnStaticFrame)
                forget();
            break;
        case FrameAnimEnd::PlayDefault:
            FireAnimDone();
            // The guard holds through the whole restart, the restart's own zero-time step included: a default
            // that ends at once is restarted once per step.
            if (replayGuardTime >= 0.0f)
                return false;
            replayGuardTime = time > 0.0f ? time : 0.0f;
            PlayAnimIndex(defaultAnimIndex);
            replayGuardTime = -1.0f;
            return false;
        case FrameAnimEnd::HideSprite:
            Hide(true);
            break;
        case FrameAnimEnd::DeactivateObject:
            get_gameObject()->SetActive(false);
            break;
        case FrameAnimEnd::DestroyObject:
            FireAnimDone();
            ReleaseMesh();
            OxlenEngine::Object::DestroyNow(get_gameObject());
            break;
        }
        FireAnimDone();
        if (!animating)
            forget();
        return false;
    }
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
