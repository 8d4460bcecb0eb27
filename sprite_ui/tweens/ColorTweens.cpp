/*
 * Eases the colour of a sprite, a text or a material, whole or alpha only, and registers these
 * tweens for scripts. A tween holds start, change and end; each step asks the interpolator for the
 * eased channels and writes the result through ColorAccess. The static Do and DoFrom fetch a tween
 * from the pump, and Start reads a parameter object; all lead to StartFrom, which fills the tween
 * and adds it to the pump. Later hooks may move start and end but leave change alone, so end stays
 * start plus change.
 */
#include "sprite_ui/tweens/ColorTweens.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/materials/Materials.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/meshes/SkinnedMeshRenderer.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/TweenClassSupport.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

// ColorTween finds, tests, reads and writes its subject through these four functions. A new kind
// of subject needs a specialisation with the same four, placed before the instantiations at the
// end.
template <> struct ColorAccess<SpriteRoot>
{
    static SpriteRoot* Find(api::GameObject* gameObject) { return gameObject->GetComponent<SpriteRoot>(); }
    static bool Exists(SpriteRoot* sprite) { return SpriteUI::Exists(sprite); }
    static api::Color Read(SpriteRoot* sprite) { return sprite->color; }
    static void Write(SpriteRoot* sprite, api::Color color) { sprite->SetColor(color); }
};

template <> struct ColorAccess<SpriteText>
{
    static SpriteText* Find(api::GameObject* gameObject) { return gameObject->GetComponent<SpriteText>(); }
    static bool Exists(SpriteText* text) { return SpriteUI::Exists(text); }
    static api::Color Read(SpriteText* text) { return text->color; }
    static void Write(SpriteText* text, api::Color color) { text->SetColor(color); }
};

template <> struct ColorAccess<api::Material>
{
    // The own material of the object's renderer (mesh, else skinned); null without either or without a
    // material on it (the engine would give a renderer without one a copy of its standard material).
    static api::Material* Find(api::GameObject* gameObject)
    {
        api::Renderer* renderer = gameObject->GetComponent<api::MeshRenderer>();
        if (!SpriteUI::Exists(renderer))
            renderer = gameObject->GetComponent<api::SkinnedMeshRenderer>();
        if (!SpriteUI::Exists(renderer) || !SpriteUI::Exists(renderer->get_sharedMaterial()))
            return nullptr;
        return renderer->get_material();
    }
    static bool Exists(api::Material* material) { return SpriteUI::Exists(material); }
    static api::Color Read(api::Material* material) { return material->get_color(); }
    static void Write(api::Material* material, api::Color color) { material->set_color(color); }
};

namespace
{
api::Color Subtract(api::Color a, api::Color b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
} // namespace

template <typename Derived, typename Subject> Derived* ColorTween<Derived, Subject>::Make()
{
    return NewTween<Derived>(Derived::kType);
}

template <typename Derived, typename Subject>
Derived* ColorTween<Derived, Subject>::DoFrom(Subject* target, AnimMode startMode, Color from, Color value,
                                              Interpolator* easing, float startDuration, float startDelay,
                                              CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    // The cast is unchecked, so the pump has to hand out a Derived for this kType.
    auto* tween = static_cast<Derived*>(KitAnimationPump::GetAnimation(Derived::kType));
    tween->StartFrom(target, startMode, from, value, easing, startDuration, startDelay, onStart, onCompleted);
    return tween;
}

template <typename Derived, typename Subject>
Derived* ColorTween<Derived, Subject>::Do(Subject* target, AnimMode startMode, Color value,
                                          Interpolator* easing, float startDuration, float startDelay,
                                          CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    auto* tween = static_cast<Derived*>(KitAnimationPump::GetAnimation(Derived::kType));
    tween->StartCurrent(target, startMode, value, easing, startDuration, startDelay, onStart, onCompleted);
    return tween;
}

template <typename Derived, typename Subject>
void ColorTween<Derived, Subject>::StartFrom(Subject* target, AnimMode startMode, Color from, Color value,
                                             Interpolator* easing, float startDuration, float startDelay,
                                             CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    if (!Access::Exists(target))
        return;
    subject = target;
    mode = startMode;
    if constexpr (Derived::kAlphaOnly)
    {
        // Only the alphas of from and value count here; r, g and b come from the subject and do
        // not change. From alpha 1, a value of 0.25 gives a change of -0.75, or in By mode a
        // change of 0.25 and an end of 1.25.
        const Color held = Access::Read(subject);
        start = {held.r, held.g, held.b, from.a};
        change = {0.0f, 0.0f, 0.0f, mode == AnimMode::By ? value.a : value.a - start.a};
        end = Color::op_Addition(start, change);
        // DoAnim computes only the alpha for these kinds, so r, g and b have to be in current
        // before the first step.
        current = start;
    }
    else
    {
        start = from;
        // By takes value as an offset, the other modes as the goal. From red 0.2, a value of 0.5
        // ends at 0.7 in By mode and at 0.5 otherwise.
        change = mode == AnimMode::By ? value : Subtract(value, from);
        end = Color::op_Addition(start, change);
    }
    BeginTiming(easing, startDuration, startDelay, onStart, onCompleted);
    // An undelayed FromTo tween shows its start colour at once instead of at its first step. With
    // a delay, nothing is written here.
    if (mode == AnimMode::FromTo && delay == 0.0f)
        Access::Write(subject, start);
    KitAnimationPump::get_Instance()->AddAnimation(this);
}

template <typename Derived, typename Subject>
void ColorTween<Derived, Subject>::StartCurrent(Subject* target, AnimMode startMode, Color value,
                                                Interpolator* easing, float startDuration, float startDelay,
                                                CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    // The read below happens before StartFrom can test the target, so the test is needed here too.
    if (!Access::Exists(target))
        return;
    StartFrom(target, startMode, Access::Read(target), value, easing, startDuration, startDelay, onStart,
              onCompleted);
}

template <typename Derived, typename Subject> void ColorTween<Derived, Subject>::RestartTween()
{
    if (!Access::Exists(subject))
        return;
    direction = 1.0f;
    elapsed = 0.0f;
    waitLeft = delay;
    // A By tween adds its change to the colour it finds: after running from 0.2 to 0.45, a restart
    // goes from 0.45 to 0.7.
    if (mode == AnimMode::By)
        RestartFromCurrent();
    KitAnimationPump::get_Instance()->AddAnimation(this);
}

// Starts from a parameter object, which must not be null. False means that the game object is null
// or has no subject of this kind; the tween is then left as it was.
template <typename Derived, typename Subject>
bool ColorTween<Derived, Subject>::Start(api::GameObject* gameObject, KitAnimationParams* parms)
{
    Subject* target = gameObject != nullptr ? Access::Find(gameObject) : nullptr;
    if (!Access::Exists(target))
        return false;
    TakeRepeatSettings(parms);
    const bool fromTo = parms->mode == AnimMode::FromTo;
    // In FromTo mode color is the start and color2 the goal. Otherwise the start is read from the
    // subject, and color is the goal or, for By, the offset.
    StartFrom(target, parms->mode, fromTo ? parms->color : Access::Read(target),
              fromTo ? parms->color2 : parms->color, GetInterpolator(parms->easing), parms->duration,
              parms->delay, nullptr, TransitionEndOf(parms));
    return true;
}

template <typename Derived, typename Subject> void ColorTween<Derived, Subject>::DoAnim()
{
    // The subject can disappear while the tween runs; the tween then ends without a write.
    if (!Access::Exists(subject))
    {
        Finish();
        return;
    }
    if constexpr (!Derived::kAlphaOnly)
    {
        current.r = interpolator->Invoke(elapsed, start.r, change.r, absDuration);
        current.g = interpolator->Invoke(elapsed, start.g, change.g, absDuration);
        current.b = interpolator->Invoke(elapsed, start.b, change.b, absDuration);
    }
    current.a = interpolator->Invoke(elapsed, start.a, change.a, absDuration);
    Access::Write(subject, current);
}

// Writes the stored end itself, so the final colour does not depend on where the last step fell.
template <typename Derived, typename Subject> void ColorTween<Derived, Subject>::FinishAtEnd()
{
    if (Access::Exists(subject))
        Access::Write(subject, end);
    Finish();
}

// Lets a By tween carry on from where its pass ended: 0.2 to 0.45 is followed by 0.45 to 0.7. With
// restartOnRepeat, or in another mode, the same range is kept.
template <typename Derived, typename Subject> void ColorTween<Derived, Subject>::LoopReset()
{
    if (mode != AnimMode::By || restartOnRepeat)
        return;
    start = end;
    end = Color::op_Addition(start, change);
}

template <typename Derived, typename Subject> ScriptingObject* ColorTween<Derived, Subject>::GetSubject()
{
    return subject;
}

template <typename Derived, typename Subject> void ColorTween<Derived, Subject>::WaitDone()
{
    // Colour changes made to the subject since the start are picked up here, except in FromTo
    // mode, which keeps its given start.
    if (mode != AnimMode::FromTo && Access::Exists(subject))
        RestartFromCurrent();
    if constexpr (Derived::kAlphaOnly)
        current = start;
}

// Reads the subject without a test, so callers check that it exists first.
template <typename Derived, typename Subject> void ColorTween<Derived, Subject>::RestartFromCurrent()
{
    start = Access::Read(subject);
    end = Color::op_Addition(start, change);
}

namespace
{
// Two methods share each of the names Do and Start, told apart by their parameters, with or
// without from. Their C++ names differ, so each member pointer names one function.
template <typename T> void RegisterColorTween(script_runtime::ImageBuilder& image, const char* name)
{
    auto builder = image.Class<T, KitAnimation>("", name);
    builder.template Field<&T::start>("start")
        .template Field<&T::change>("change")
        .template Field<&T::end>("end")
        .template Field<&T::subject>("subject")
        .template Field<&T::current>("current")
        .template Constructor<&T::Construct>()
        .template Method<&T::DoFrom>("Do")
        .template Method<&T::Do>("Do")
        .template Method<&T::StartFrom>("Start")
        .template Method<&T::StartCurrent>("Start");
    // Holds for the kinds that declare Restart: FadeSprite, FadeSpriteAlpha and FadeMaterial.
    if constexpr (requires { &T::Restart; })
        builder.template Method<&T::Restart>("Restart");
    RegisterInterpolatingOverrides<T>(builder);
}
} // namespace

void RegisterColorTweens(script_runtime::ImageBuilder& image)
{
    RegisterColorTween<FadeSprite>(image, "FadeSprite");
    RegisterColorTween<FadeMaterial>(image, "FadeMaterial");
    RegisterColorTween<FadeText>(image, "FadeText");
    RegisterColorTween<FadeSpriteAlpha>(image, "FadeSpriteAlpha");
    RegisterColorTween<FadeTextAlpha>(image, "FadeTextAlpha");
}

// The member templates are defined in this source file, so other sources link to the
// instantiations made here, and a new kind needs its own line. They come last because an explicit
// instantiation covers only members already defined at that point.
template struct ColorTween<FadeSprite, SpriteRoot>;
template struct ColorTween<FadeSpriteAlpha, SpriteRoot>;
template struct ColorTween<FadeMaterial, api::Material>;
template struct ColorTween<FadeText, SpriteText>;
template struct ColorTween<FadeTextAlpha, SpriteText>;
} // namespace SpriteUI
