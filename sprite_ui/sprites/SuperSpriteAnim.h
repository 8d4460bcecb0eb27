#pragma once
#include "script_api/delegates/Delegate.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <cstdint>

namespace SpriteUI
{
struct SuperSpriteAnim;

// What a super sprite does when a sequence ends.
enum class SuperAnimEnd : int32_t
{
    KeepLastFrame = 0,
    PlayDefault = 1,
    DeactivateObject = 2,
    DestroyObject = 3,
};

// The end callback of a super sprite sequence, with the sequence.
struct SuperSpriteAnimDoneDelegate : OxlenEngine::Delegate
{
    void Invoke(SuperSpriteAnim* anim);
};

// One part of a super sprite sequence: a state sprite and the name of its animation (resolved by Init).
struct SuperSpriteAnimPart : ScriptingObject
{
    StateSpriteBase* sprite;
    ScriptingString* animName;
    UVAnimation* anim;

    // Resolves the animation, activating an inactive object for the lookup and deactivating it again; a
    // missing animation is logged.
    void Init();
    void Play();
    void PlayReversed();
};

// A sequence of parts played as one animation: each part's sprite plays its animation, is hidden when it
// ends and the next part is shown and started; the sequence loops, runs back and forth across its parts and
// calls back at its end. Every transition runs inside a part sprite's completion callback.
struct SuperSpriteAnim : ScriptingObject
{
    int32_t index;
    ScriptingString* name;
    ScriptingArrayOf<SuperSpriteAnimPart*>* parts;
    int32_t loopCount;
    bool pingPong;
    SuperAnimEnd endAction;
    // Hidden parts are deactivated objects instead of hidden sprites.
    bool deactivateHidden;
    int32_t curPart;
    int32_t direction;
    int32_t loopsDone;
    bool running;
    SuperSpriteAnimDoneDelegate* doneCallback;

    void Construct();
    // Drops the parts without a sprite, resolves and hides the others.
    void Init(int32_t listIndex, SuperSpriteAnimDoneDelegate* callback);
    // Stopped, at the first part, the others hidden.
    void Reset();
    // The current part shown and playing, with OnPartDone as its sprite's only completion callback.
    void Play();
    void Stop();
    void Pause();
    void Unpause();
    bool get_IsRunning() { return running; }
    // Null when curPart is outside the parts.
    StateSpriteBase* get_CurrentSprite();
    void Hide(bool hide);
    bool IsHidden();
    void HidePart(SpriteBase* sprite, bool hide);
    // Releases and destroys every part's sprite.
    void Delete();
    // The completion callback of the part sprites: the next part, a turn, a loop or the end.
    void OnPartDone(SpriteBase* finished);

private:
    // The part at the index; outside the parts System.IndexOutOfRangeException.
    SuperSpriteAnimPart* PartAt(int32_t partIndex);
    int32_t PartCount();
    // OnPartDone as the sprite's only completion callback.
    void TakeCallbacks(SpriteBase* sprite);
};

void RegisterSuperSpriteAnim(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
