#pragma once
#include "script_api/math/Color.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/tweens/KitAnimation.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Material;
}

namespace SpriteUI
{
struct SpriteRoot;
struct SpriteText;

// How a colour tween finds, tests, reads and writes its subject: a sprite, a text, or an engine material.
template <typename Subject> struct ColorAccess;

// The shape of the tweens that ease a subject's colour channel by channel (no clamping). The subject is the
// component or material itself, so stopping a game object's tweens does not reach it. Derived supplies the
// kind and whether only the alpha moves (kAlphaOnly: r, g, b frozen at the start and written back every
// step); the members that have Restart declare it over RestartTween.
template <typename Derived, typename Subject> struct ColorTween : KitAnimation
{
    using Color = OxlenEngine::Color;

    Color start;
    Color change;
    Color end;
    Subject* subject;
    Color current;

    // A new instance of the kind (ping-pong on).
    static Derived* Make();
    // Takes an instance from the pump's pool and starts it from the start, or from the subject's colour.
    static Derived* DoFrom(Subject* subject, AnimMode mode, Color from, Color value, Interpolator* easing,
                           float duration, float delay, CompletionDelegate* startDelegate,
                           CompletionDelegate* completedDelegate);
    static Derived* Do(Subject* subject, AnimMode mode, Color value, Interpolator* easing, float duration,
                       float delay, CompletionDelegate* startDelegate, CompletionDelegate* completedDelegate);
    // The full start and the start from the subject's colour; a missing subject starts nothing.
    void StartFrom(Subject* subject, AnimMode mode, Color from, Color value, Interpolator* easing,
                   float duration, float delay, CompletionDelegate* startDelegate,
                   CompletionDelegate* completedDelegate);
    void StartCurrent(Subject* subject, AnimMode mode, Color value, Interpolator* easing, float duration,
                      float delay, CompletionDelegate* startDelegate, CompletionDelegate* completedDelegate);
    bool Start(OxlenEngine::GameObject* gameObject, KitAnimationParams* parms) override;
    void DoAnim() override;
    void FinishAtEnd() override;
    void LoopReset() override;
    ScriptingObject* GetSubject() override;
    void WaitDone() override;

protected:
    // Runs again with the values held (no ResetTiming); a By tween starts from the subject's colour.
    void RestartTween();

private:
    using Access = ColorAccess<Subject>;
    // From the subject's colour to the end one change further.
    void RestartFromCurrent();
};

// A sprite's colour, written through its virtual SetColor.
struct FadeSprite : ColorTween<FadeSprite, SpriteRoot>
{
    static constexpr AnimType kType = AnimType::FadeSprite;
    void Restart() { RestartTween(); }
    static constexpr bool kAlphaOnly = false;
};

// A sprite's alpha; its r, g, b stay those taken at the start.
struct FadeSpriteAlpha : ColorTween<FadeSpriteAlpha, SpriteRoot>
{
    static constexpr AnimType kType = AnimType::FadeSpriteAlpha;
    void Restart() { RestartTween(); }
    static constexpr bool kAlphaOnly = true;
};

// The main colour of a renderer's own material.
struct FadeMaterial : ColorTween<FadeMaterial, OxlenEngine::Material>
{
    static constexpr AnimType kType = AnimType::FadeMaterial;
    void Restart() { RestartTween(); }
    static constexpr bool kAlphaOnly = false;
};

// A text's base colour; every write rebuilds the text's mesh.
struct FadeText : ColorTween<FadeText, SpriteText>
{
    static constexpr AnimType kType = AnimType::FadeText;
    static constexpr bool kAlphaOnly = false;
};

// A text's alpha; its r, g, b stay those taken at the start.
struct FadeTextAlpha : ColorTween<FadeTextAlpha, SpriteText>
{
    static constexpr AnimType kType = AnimType::FadeTextAlpha;
    static constexpr bool kAlphaOnly = true;
};

// Registers the colour tweens (after KitAnimation).
void RegisterColorTweens(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
