/*
 * Turns the scene clock into a level between 0 and 1. Starting a ramp stores its duration and
 * start time and sets one of two direction flags; Update then works the level out afresh from the
 * elapsed time, so frame lengths do not add up to an error. While neither flag is set, Update
 * leaves the level alone.
 */
#include "game/screens/TimedFade.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"

#include <algorithm>

namespace Morrowcart
{
namespace
{
// The share of the ramp run since its start. A ramp of no duration on an unmoved clock (0 / 0) counts as
// run to its end, as one on a clock that moved does.
float RampShare(float now, float startTime, float duration)
{
    const float elapsed = now - startTime;
    if (duration == 0.0f && elapsed == 0.0f)
        return 1.0f;
    // A ramp of 4 seconds begun at 10 gives 0.25 at 11. The share grows past 1 when time runs
    // over, and becomes infinite for a duration of 0 on a later clock; Update clamps both.
    return elapsed / duration;
}
} // namespace

void TimedFade::Construct()
{
    level = 1.0f;
}

void TimedFade::FadeIn(float seconds)
{
    // Set at once, so a reader sees 0 even before the next Update.
    level = 0.0f;
    FadeInFromCurrent(seconds);
}

void TimedFade::FadeInFromCurrent(float seconds)
{
    duration = seconds;
    startTime = SceneController::GameTime;
    rising = true;
    falling = false;
}

void TimedFade::FadeOut(float seconds)
{
    level = 1.0f;
    FadeOutFromCurrent(seconds);
}

void TimedFade::FadeOutFromCurrent(float seconds)
{
    duration = seconds;
    startTime = SceneController::GameTime;
    rising = false;
    falling = true;
}

void TimedFade::Update()
{
    const float share = RampShare(SceneController::GameTime, startTime, duration);
    if (rising)
    {
        // The clamp makes the level land on exactly 1, which the equality test below depends on.
        level = std::min(1.0f, share);
        if (level == 1.0f)
        {
            // FadeOut has by then turned both flags round for the opposite ramp; clearing rising
            // once more agrees with that and also ends a single ramp.
            if (pingPong)
                FadeOut(duration);
            rising = false;
        }
    }
    else if (falling)
    {
        level = std::max(0.0f, 1.0f - share);
        if (level == 0.0f)
        {
            if (pingPong)
                FadeIn(duration);
            falling = false;
        }
    }
}

void RegisterTimedFade(script_runtime::ImageBuilder& image)
{
    image.Class<TimedFade, OxlenEngine::MonoBehaviour>("", "TimedFade")
        .Field<&TimedFade::level>("level")
        .Field<&TimedFade::duration>("duration")
        .Field<&TimedFade::startTime>("startTime")
        .Field<&TimedFade::rising>("rising")
        .Field<&TimedFade::falling>("falling")
        .Field<&TimedFade::pingPong>("pingPong")
        .Constructor<&TimedFade::Construct>()
        .Method<&TimedFade::FadeIn>("FadeIn")
        .Method<&TimedFade::FadeInFromCurrent>("FadeInFromCurrent")
        .Method<&TimedFade::FadeOut>("FadeOut")
        .Method<&TimedFade::FadeOutFromCurrent>("FadeOutFromCurrent")
        .Method<&TimedFade::Update>("Update");
}
} // namespace Morrowcart
