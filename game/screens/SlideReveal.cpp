/*
 * Runs a slide in two stages: a coroutine waits out the delay and sets up the state, then Update
 * advances the slide each frame from the scene clock. The two share the flags, the start time and
 * the last fraction, from which Update works out how far to cut the sprite and move the transform.
 * A finished hide leaves the transform displaced by the sprite's size, and skipOffset carries that
 * to the next reveal.
 */
#include "game/screens/SlideReveal.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "game/flow/SceneController.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSprite.h"

#include <algorithm>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
bool Vertical(SlideDirection direction)
{
    return direction == SlideDirection::Up || direction == SlideDirection::Down;
}

// The unit vector a reveal moves the transform along; a hide moves it the other way.
api::Vector3 RevealVector(SlideDirection direction)
{
    switch (direction)
    {
    case SlideDirection::Up:
        return {0.0f, 1.0f, 0.0f};
    case SlideDirection::Down:
        return {0.0f, -1.0f, 0.0f};
    case SlideDirection::Left:
        return {-1.0f, 0.0f, 0.0f};
    case SlideDirection::Right:
        return {1.0f, 0.0f, 0.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

// The direction is a plain integer underneath, so a field can hold a value outside the four named
// ones.
bool Known(SlideDirection direction)
{
    return static_cast<int32_t>(direction) >= 0 && static_cast<int32_t>(direction) <= 3;
}

api::WaitForSeconds* WaitOf(float seconds)
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(seconds);
    return wait;
}
} // namespace

void SlideReveal::Start()
{
    sprite = GetComponent<SpriteUI::StateSprite>();
    if (sprite == nullptr)
        LogErrorLine(std::string(ScreenTexts::kMissingSlideSprite) + Utf8(get_gameObject()->get_name()));
    if (startHidden)
    {
        fraction = 0.0f;
        Truncate(0.0f);
    }
}

void SlideReveal::Update()
{
    const float share = ElapsedShare();
    if (revealing)
    {
        // The clamp yields exactly 1 once the time is up, so the equality test below is reliable
        // and the last step lands on the full size.
        fraction = std::min(1.0f, share);
        Truncate(fraction);
        // Only the change since the last frame is moved, so the steps add up to one full size.
        // With a size of 50 and fractions 0, 0.4 and 1, the moves are 20 and then 30.
        Move(true, fraction - lastFraction);
        lastFraction = fraction;
        if (fraction == 1.0f)
            revealing = false;
    }
    else if (hiding)
    {
        fraction = std::max(0.0f, 1.0f - share);
        Truncate(fraction);
        Move(false, lastFraction - fraction);
        lastFraction = fraction;
        if (fraction == 0.0f)
        {
            hiding = false;
            // The hide has already moved the transform back by the full size, which is where a
            // reveal has to begin.
            skipOffset = true;
        }
    }
}

float SlideReveal::ElapsedShare() const
{
    // This also keeps a zero duration out of the division; a share of 1 makes the next Update
    // finish the slide.
    if (!(duration > 0.0f))
        return 1.0f;
    return (SceneController::get_GameTime() - startTime) / duration;
}

api::Coroutine* SlideReveal::Reveal(float seconds)
{
    return RevealAfter(seconds, 0.0f);
}

api::Coroutine* SlideReveal::RevealAfter(float seconds, float delay)
{
    // The returned coroutine ends when the slide has been set up, not when it is finished; Update
    // does the moving afterwards.
    return StartCoroutine_Auto(api::EnumeratorOf(RevealRoutine(seconds, delay)));
}

api::Coroutine* SlideReveal::Hide(float seconds)
{
    return HideAfter(seconds, 0.0f);
}

api::Coroutine* SlideReveal::HideAfter(float seconds, float delay)
{
    return StartCoroutine_Auto(api::EnumeratorOf(HideRoutine(seconds, delay)));
}

script_runtime::ScriptIterator SlideReveal::RevealRoutine(float seconds, float delay)
{
    // The wait comes before any field is written, so a slide's state stays untouched during its
    // delay.
    co_yield WaitOf(delay);
    revealing = true;
    duration = seconds;
    fraction = 0.0f;
    lastFraction = 0.0f;
    Truncate(0.0f);
    // A reveal must begin one full size back, so that its forward moves end at the resting place.
    // After a finished hide the transform is already there, and a second step back would leave it
    // one size short. A hidden start only cuts the sprite, so its first reveal does take the step.
    if (skipOffset)
        skipOffset = false;
    else
        Move(false, 1.0f);
    // Taken after the delay, so the duration counts the slide alone.
    startTime = SceneController::get_GameTime();
}

script_runtime::ScriptIterator SlideReveal::HideRoutine(float seconds, float delay)
{
    co_yield WaitOf(delay);
    hiding = true;
    duration = seconds;
    // A hide counts down from fully shown, and the transform is not moved here: Update takes it
    // back step by step.
    fraction = 1.0f;
    lastFraction = 1.0f;
    Truncate(1.0f);
    startTime = SceneController::get_GameTime();
}

void SlideReveal::Truncate(float shown)
{
    switch (direction)
    {
    case SlideDirection::Up:
        Required(sprite)->TruncateBottom(shown);
        return;
    case SlideDirection::Down:
        Required(sprite)->TruncateTop(shown);
        return;
    case SlideDirection::Left:
        Required(sprite)->TruncateRight(shown);
        return;
    case SlideDirection::Right:
        Required(sprite)->TruncateLeft(shown);
        return;
    }
}

void SlideReveal::Move(bool reveal, float amount)
{
    // Checked first, so an unknown direction needs neither the sprite nor the transform.
    if (!Known(direction))
        return;
    api::Transform* transform = get_transform();
    const api::Vector3 scale = transform->get_lossyScale();
    // The sprite's own size is scaled to its size in the scene, along the axis of movement only.
    const float size =
        Vertical(direction) ? Required(sprite)->height * scale.y : Required(sprite)->width * scale.x;
    const api::Vector3 unit = RevealVector(direction);
    // For a hide to the Left with width 80, scale 0.5 and amount 0.25, the size is 40 and the
    // length -10; times the unit vector's -1, this moves the transform by +10 in x.
    const float length = (reveal ? size : -size) * amount;
    transform->Translate(api::Vector3{unit.x * length, unit.y * length, unit.z * length});
}

void RegisterSlideReveal(script_runtime::ImageBuilder& image)
{
    image.Enum<SlideDirection>("", "SlideDirection");
    // Scripts see the versions with and without a delay as overloads of one name, and some methods
    // also under a second name.
    image.Class<SlideReveal, api::MonoBehaviour>("", "SlideReveal")
        .Field<&SlideReveal::direction>("direction")
        .Field<&SlideReveal::duration>("duration")
        .Field<&SlideReveal::startHidden>("startHidden")
        .Field<&SlideReveal::fraction>("fraction")
        .Field<&SlideReveal::sprite>("sprite")
        .Field<&SlideReveal::startTime>("startTime")
        .Field<&SlideReveal::lastFraction>("lastFraction")
        .Field<&SlideReveal::revealing>("revealing")
        .Field<&SlideReveal::hiding>("hiding")
        .Field<&SlideReveal::skipOffset>("skipOffset")
        .Method<&SlideReveal::Start>("Start")
        .Method<&SlideReveal::Update>("Update")
        .Method<&SlideReveal::Reveal>("Reveal")
        .Method<&SlideReveal::RevealAfter>("Reveal")
        .Method<&SlideReveal::Hide>("Hide")
        .Method<&SlideReveal::HideAfter>("Hide")
        .Method<&SlideReveal::RevealAfter>("Begin")
        .Method<&SlideReveal::HideAfter>("BeginReverse")
        .Method<&SlideReveal::Reveal>("Play");
}
} // namespace Morrowcart
