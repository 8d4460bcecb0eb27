/*
 * Runs a timed hide-and-show cycle for a sprite as a coroutine. Start hands the loop to the
 * scheduler, and the loop reads interval and sprite afresh at each step, so changes made while it
 * runs take effect.
 */
#include "game/field/SpriteBlinker.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "sprite_ui/sprites/SpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
api::WaitForSeconds* BlinkWait(float seconds)
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(seconds);
    return wait;
}
} // namespace

void SpriteBlinker::Construct()
{
    interval = 1.0f;
    blinking = true;
}

void SpriteBlinker::Start()
{
    StartCoroutine_Auto(api::EnumeratorOf(SpriteBlinkLoop()));
}

script_runtime::ScriptIterator SpriteBlinker::SpriteBlinkLoop()
{
    // The flag is tested only here, so clearing it midway still finishes the round and leaves the
    // sprite shown. With interval 1 the sprite hides after about 1 second and shows after about 2.
    // Setting the flag again once the loop has ended does not restart it.
    while (blinking)
    {
        co_yield BlinkWait(interval);
        Required(sprite)->Hide(true);
        co_yield BlinkWait(interval);
        Required(sprite)->Hide(false);
    }
}

void RegisterSpriteBlinker(script_runtime::ImageBuilder& image)
{
    image.Class<SpriteBlinker, api::MonoBehaviour>("", "SpriteBlinker")
        .Constructor<&SpriteBlinker::Construct>()
        .Field<&SpriteBlinker::interval>("interval")
        .Field<&SpriteBlinker::blinking>("blinking")
        .Field<&SpriteBlinker::sprite>("sprite")
        .Method<&SpriteBlinker::Start>("Start")
        .Method<&SpriteBlinker::SpriteBlinkLoop>("SpriteBlinkLoop");
}
} // namespace Morrowcart
