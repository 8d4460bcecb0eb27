#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/tweens/KitAnimation.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// The shape of the tweens that ease one float of an audio source. The source is the subject, so stopping a
// game object's tweens does not reach it. Derived supplies the kind and how the value is read and written. No
// Restart; ping-pong off when made.
template <typename Derived> struct SoundTween : KitAnimation
{
    float start;
    OxlenEngine::AudioSource* subject;
    float change;
    float end;

    // A new instance of the kind (ping-pong off).
    static Derived* Make();
    void Construct();
    // Takes an instance from the pump's pool and starts it from the start, or from the source's value.
    static Derived* DoFrom(OxlenEngine::AudioSource* source, AnimMode mode, float from, float value,
                           Interpolator* easing, float duration, float delay,
                           CompletionDelegate* startDelegate, CompletionDelegate* completedDelegate);
    static Derived* Do(OxlenEngine::AudioSource* source, AnimMode mode, float value, Interpolator* easing,
                       float duration, float delay, CompletionDelegate* startDelegate,
                       CompletionDelegate* completedDelegate);
    // The full start and the start from the source's value; a missing source starts nothing.
    void StartFrom(OxlenEngine::AudioSource* source, AnimMode mode, float from, float value,
                   Interpolator* easing, float duration, float delay, CompletionDelegate* startDelegate,
                   CompletionDelegate* completedDelegate);
    void StartCurrent(OxlenEngine::AudioSource* source, AnimMode mode, float value, Interpolator* easing,
                      float duration, float delay, CompletionDelegate* startDelegate,
                      CompletionDelegate* completedDelegate);

    bool Start(OxlenEngine::GameObject* gameObject, KitAnimationParams* parms) override;
    void DoAnim() override;
    void FinishAtEnd() override;
    void LoopReset() override;
    ScriptingObject* GetSubject() override { return subject; }
    void WaitDone() override;
};

// An audio source's volume.
struct FadeAudio : SoundTween<FadeAudio>
{
    static constexpr AnimType kType = AnimType::FadeAudio;
    static float Read(OxlenEngine::AudioSource* source);
    static void Write(OxlenEngine::AudioSource* source, float value);
};

// An audio source's pitch.
struct AnimatePitch : SoundTween<AnimatePitch>
{
    static constexpr AnimType kType = AnimType::AnimatePitch;
    static float Read(OxlenEngine::AudioSource* source);
    static void Write(OxlenEngine::AudioSource* source, float value);
};

// Registers the audio tweens (after KitAnimation).
void RegisterSoundTweens(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
