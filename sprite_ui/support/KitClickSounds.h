#pragma once

namespace OxlenEngine
{
struct Component;
}

namespace SpriteUI
{
// What the controls ask of the game's click sounds until game flow brings its RandomClickSound: PlayRandom on
// a click-sound behaviour (a component handle). Game flow installs the service when it lands; without one a
// click plays nothing.
class KitClickSounds
{
public:
    virtual ~KitClickSounds() = default;

    virtual void PlayRandom(OxlenEngine::Component* clickSound) = 0;
};

// PlayRandom on the click sound through the installed service, when the sound exists and there is a service.
void PlayClickSound(OxlenEngine::Component* clickSound);
} // namespace SpriteUI
