/*
 * Picks one of a control's clips at random and passes it to the shared click hook.
 */
#include "game/flow/RandomClickSound.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/ClickSoundHook.h"
#include "script_api/random/Random.h"

namespace Morrowcart
{
void RandomClickSound::PlayRandomClick()
{
    if (clips == nullptr || clips->length == 0)
        return;
    // The result indexes the array directly, so the length has to be an exclusive bound: three
    // clips allow 0, 1 and 2. The check above keeps the range from being empty.
    const int32_t index = OxlenEngine::Random::RandomRangeInt(0, static_cast<int32_t>(clips->length));
    ClickSoundHook::Play((*clips)[static_cast<size_t>(index)]);
}

void RegisterRandomClickSound(script_runtime::ImageBuilder& image)
{
    image.Class<RandomClickSound, OxlenEngine::MonoBehaviour>("", "RandomClickSound")
        .Field<&RandomClickSound::clips>("clips")
        .Method<&RandomClickSound::PlayRandomClick>("PlayRandomClick");
}
} // namespace Morrowcart
