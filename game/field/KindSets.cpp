/*
 * Drives the sets of several area kinds: an object that eases in from the right, a set that picks
 * one variant at random, and a text with the time left. Start prepares the slide or the variant
 * once; Update then moves the slide until it latches as arrived, and rewrites the countdown each
 * frame. The countdown needs the field controller's instance to exist by its first Update.
 */
#include "game/field/KindSets.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldController.h"
#include "game/field/FieldSetTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptValues.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The slide starts this far right of the half width and stops this far left of it.
constexpr float kSlideStartBeyond = 750.0f;
constexpr float kSlideStopShort = 250.0f;
constexpr float kSlideArrivedWithin = 5.0f;
// The sprites' drawn speed-up on the way, and their frame rate once arrived.
constexpr float kSlideRateMin = 1.0f;
constexpr float kSlideRateMax = 1.5f;
constexpr float kSlideArrivedRate = 10.0f;

// Calls the action with the first animation of every state sprite in the object and below it.
template <typename Action> void ForEachFirstAnimation(api::GameObject* holder, Action action)
{
    ScriptingArrayOf<SpriteUI::StateSprite*>* sprites =
        Required(holder)->GetComponentsInChildren<SpriteUI::StateSprite>();
    for (uint64_t i = 0; i < sprites->length; ++i)
    {
        ScriptingArrayOf<SpriteUI::UVAnimation*>* animations = Required((*sprites)[i])->animations;
        // A sprite with a null or empty animation array is passed over and keeps its state.
        if (animations != nullptr && animations->length > 0)
            action(*Required((*animations)[0]));
    }
}
} // namespace

void SlideInSet::Start()
{
    const float halfWidth = FieldController::HalfFieldWidth();
    Required(setObject)->get_transform()->set_position(
        api::Vector3{halfWidth + kSlideStartBeyond, 0.0f, 0.0f});
    // With a half width of 1000 the set starts at x 1750 and stops at x 750; the way is 1000 units
    // whatever the width.
    target = api::Vector3{halfWidth - kSlideStopShort, 0.0f, 0.0f};
    // The factor is drawn inside the callback, so each sprite gets its own: 12 frames a second
    // becomes a rate from 12 to 18.
    ForEachFirstAnimation(setObject, [](SpriteUI::UVAnimation& first)
                          { first.framesPerSecond *= api::Random::Range(kSlideRateMin, kSlideRateMax); });
}

void SlideInSet::Update()
{
    if (arrived)
        return;
    api::Transform* moved = Required(setObject)->get_transform();
    // Interpolating from the current position covers a fraction of what is left, so the set slows
    // as it nears and needs a distance threshold to finish. At speed 0.25, shrinking 1000 units to
    // 5 takes about 21 seconds.
    moved->set_position(
        api::Vector3::Lerp(moved->get_position(), target, api::Time::get_deltaTime() * speed));
    if (api::Vector3::Distance(moved->get_position(), target) >= kSlideArrivedWithin)
        return;
    // The latch makes later updates return at once. The set is not snapped to the target, so it
    // rests just under 5 units away.
    arrived = true;
    ForEachFirstAnimation(setObject,
                          [](SpriteUI::UVAnimation& first) { first.framesPerSecond = kSlideArrivedRate; });
}

void VariantSet::Start()
{
    // The length is an exclusive upper bound: three variants give 0, 1 or 2. The same index reads
    // both choice arrays, so they must be at least as long as the variants.
    chosenIndex = api::Random::RandomRangeInt(0, static_cast<int32_t>(Required(variants)->length));
    const auto index = static_cast<uint64_t>(chosenIndex);
    // The other variants are not switched off here, so they must already be inactive for one alone
    // to show.
    Required((*variants)[index])->SetActive(true);
    chosenA = (*Required(aChoices))[index];
    chosenB = (*Required(bChoices))[index];
}

void CountdownText::Update()
{
    const float left = Required(FieldController::get_Instance())->endTime - SceneController::GameTime;
    Required(text)->set_Text(NewString(std::string(FieldSetTexts::kCountdownPrefix) +
                                       api::FormatSingle(left, FieldSetTexts::kCountdownFormat)));
}

void RegisterKindSets(script_runtime::ImageBuilder& image)
{
    // Only this class registers a constructor, which sets its default speed.
    image.Class<SlideInSet, api::MonoBehaviour>("", "SlideInSet")
        .Constructor<&SlideInSet::Construct>()
        .Field<&SlideInSet::setObject>("setObject")
        .Field<&SlideInSet::target>("target")
        .Field<&SlideInSet::speed>("speed")
        .Field<&SlideInSet::arrived>("arrived")
        .Field<&SlideInSet::startPoint>("startPoint")
        .Method<&SlideInSet::Start>("Start")
        .Method<&SlideInSet::Update>("Update");
    image.Class<VariantSet, api::MonoBehaviour>("", "VariantSet")
        .Field<&VariantSet::chosenA>("chosenA")
        .Field<&VariantSet::chosenB>("chosenB")
        .Field<&VariantSet::variants>("variants")
        .Field<&VariantSet::aChoices>("aChoices")
        .Field<&VariantSet::bChoices>("bChoices")
        .Field<&VariantSet::chosenIndex>("chosenIndex")
        .Method<&VariantSet::Start>("Start");
    image.Class<CountdownText, api::MonoBehaviour>("", "CountdownText")
        .Field<&CountdownText::text>("text")
        .Field<&CountdownText::startPoint>("startPoint")
        .Method<&CountdownText::Update>("Update");
    image.Class<RefPairSet, api::MonoBehaviour>("", "RefPairSet")
        .Field<&RefPairSet::playerStart>("playerStart")
        .Field<&RefPairSet::partnerPoint>("partnerPoint");
}
} // namespace Morrowcart
