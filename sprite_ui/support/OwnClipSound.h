#pragma once
#include "script_api/audio/Audio.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
// A control's sound: a live audio source plays its own clip once, over what it plays, at its volume; nothing
// for none or a destroyed one.
inline void PlayOwnClip(OxlenEngine::AudioSource* source)
{
    if (Exists(source))
        source->PlayOneShot(source->get_clip());
}
} // namespace SpriteUI
