/*
 * Hands the shared sound player one piece of music at scene start, with a filled clips list taking
 * precedence over the single clip.
 */
#include "game/field/AreaMusic.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "script_api/random/Random.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void AreaMusic::Start()
{
    if (GameStateStore::ScriptedRun)
        return;
    SoundPlayer* player = SoundPlayer::get_Instance();
    if (player == nullptr)
        return;
    if (clips != nullptr && clips->length > 0)
    {
        // The upper bound is exclusive, so three clips give index 0, 1 or 2; the length test above
        // keeps the range from being empty.
        const int32_t index = api::Random::RandomRangeInt(0, static_cast<int32_t>(clips->length));
        player->PlayMusic((*clips)[static_cast<uint64_t>(index)], switchAtOnce, 0);
    }
    else if (api::Object::op_Implicit(clip))
        player->PlayMusic(clip, switchAtOnce, 0);
}

void AreaMusic::OnDestroy()
{
    // Only the references are dropped; music already handed to the player is not stopped here.
    clip = nullptr;
    clips = nullptr;
}

void RegisterAreaMusic(script_runtime::ImageBuilder& image)
{
    image.Class<AreaMusic, api::MonoBehaviour>("", "AreaMusic")
        .Field<&AreaMusic::clip>("clip")
        .Field<&AreaMusic::clips>("clips")
        .Field<&AreaMusic::switchAtOnce>("switchAtOnce")
        .Method<&AreaMusic::Start>("Start")
        .Method<&AreaMusic::OnDestroy>("OnDestroy");
}
} // namespace Morrowcart
