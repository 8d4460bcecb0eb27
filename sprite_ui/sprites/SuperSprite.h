#pragma once
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/sprites/SuperSpriteAnim.h"

namespace SpriteUI
{
struct SuperSprite;

// The end callback of a super sprite, with the super sprite.
struct SuperSpriteDoneDelegate : OxlenEngine::Delegate
{
    void Invoke(SuperSprite* sprite);
};

// Plays one logical animation made of several state sprites: a list of sequences, one playing at a time. It
// has no per-frame work; it reacts to its sequences' end callbacks.
struct SuperSprite : OxlenEngine::MonoBehaviour
{
    bool playDefaultOnStart;
    int32_t defaultAnimIndex;
    ScriptingArrayOf<SuperSpriteAnim*>* anims;
    SuperSpriteAnim* curAnim;
    bool animating;
    SuperSpriteDoneDelegate* animDone;
    bool initialized;

    // An empty sequence list, then the behaviour's construction.
    void Construct();
    // Once: every sequence initialised with its index and OnAnimDone, then the default sequence when asked.
    void Start();
    // Hides the previous sequence's current part, then resets and plays the sequence.
    void PlayAnimation(SuperSpriteAnim* anim);
    // Nothing for an index outside the list or a name no sequence has.
    void PlayAnimIndex(int32_t index);
    void PlayAnimName(ScriptingString* animName);
    // Nothing when that sequence plays already.
    void DoAnimation(SuperSpriteAnim* anim);
    void DoAnimIndex(int32_t index);
    void DoAnimName(ScriptingString* animName);
    void StopAnim();
    void PauseAnim();
    void UnpauseAnim();
    // Hiding an animating super sprite pauses it, showing resumes it.
    void Hide(bool hide);
    bool IsHidden();
    SuperSpriteAnim* get_CurAnim() { return curAnim; }
    StateSpriteBase* get_CurrentSprite();
    bool get_IsAnimating() { return animating; }
    // Null outside the list; the first sequence of exactly that name, or null.
    SuperSpriteAnim* GetAnimAt(int32_t index);
    SuperSpriteAnim* GetAnim(ScriptingString* animName);
    void SetAnimDoneDelegate(SuperSpriteDoneDelegate* callbacks) { animDone = callbacks; }
    // The end of the current sequence: the callbacks, then its end action.
    void OnAnimDone(SuperSpriteAnim* anim);

private:
    int32_t AnimCount();
};

void RegisterSuperSprite(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
