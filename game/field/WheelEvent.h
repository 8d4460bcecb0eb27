#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
struct StateSpriteBase;
} // namespace SpriteUI

namespace Morrowcart
{
// The chance screen of area kind 14: a wheel turns until player one presses the action key; the frame it
// stops at decides the change to the selected member's health (and the opposite change to the member's
// second meter), shown in a result text.
struct WheelEvent : OxlenEngine::MonoBehaviour
{
    // Turns in animation 2 × StoreIntA; animation 2 × StoreIntA + 1 is its stopping look.
    SpriteUI::StateSpriteBase* wheel;
    SpriteUI::StateSpriteBase* resultSprite;
    // Plays animation StoreIntA.
    SpriteUI::StateSpriteBase* companionSprite;
    OxlenEngine::AudioClip* stopClip;
    SpriteUI::SpriteText* resultText;
    OxlenEngine::GameObject* resultPanel;
    // The second player's prompt.
    SpriteUI::StateSpriteBase* promptSprite;
    SpriteUI::StateSpriteBase* promptPartnerSprite;
    OxlenEngine::AudioClip* promptClip;
    OxlenEngine::GameObject* kind14HiddenObject;
    bool started;

    // Kind 14: the hidden object closed; any other kind, or no area record: the event's own object closed.
    void Start();
    // Until started the wheel and the companion keep their animations; player two's any button shows and
    // plays the prompt; player one's action 7 spins.
    void Update();
    // Once: the spin routine.
    void Spin();
    // Stops the wheel where it stands, shows the group's result, then the change and the result panel.
    script_runtime::ScriptIterator SpinRoutine();
    // The save, then the run scene.
    void Leave();

    // 34 - 2 × |((stop frame + 1) mod 9) - 6|: 22 to 34.
    static int32_t HealthChange(int32_t stopFrame);
    // 0 for frames 0, 1, 2, 15, 16, 17, 1 for frames 6 to 11, else 2.
    static int32_t FrameGroup(int32_t stopFrame);
};

void RegisterWheelEvent(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
