#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "game/screens/MessageStack.h"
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
}

namespace Morrowcart
{
struct PartyStatusPanel;

// Lets game hours pass while the party waits: each hour follows a dotted countdown that ticks as its dots
// change, rolls the store's turn event, recomputes food, advances the clock and saves. The messages of an
// hour wait on a stack and show one at a time in event popups, the countdown holding while one is open. The
// last hour passes as the closing delay starts; then the scene's time-skip flag is cleared and the panel
// goes. Its opener sets hoursLeft and turnEventKind.
struct TimeSkipPanel : OxlenEngine::MonoBehaviour
{
    using TextStack = MessageStack;

    SpriteUI::SpriteText* dotsText;
    SpriteUI::SpriteText* clockText;
    ScriptingString* lastDotsText;
    SpriteUI::SpriteText* foodText;
    PartyStatusPanel* statusDisplay;
    OxlenEngine::GameObject* popupPrefab;
    OxlenEngine::AudioClip* startClip;
    OxlenEngine::AudioClip* tickClip;
    OxlenEngine::AudioClip* hourClip;
    int32_t hoursLeft;
    int32_t turnEventKind;
    // Falls by 1.5 a second; the next hour passes at 0.
    float countdown;
    float endDelay;
    bool popupOpen;
    // The last element is the top: the message shown first.
    TextStack* pendingMessages;

    // countdown 3, endDelay 1.
    void Construct();
    void Start();
    void Update();
    // The hour as a 12-hour number (0 shown as 12) with the morning or afternoon text.
    void ShowClock();
    void PassHour();
    // An event popup from the prefab, owned by the panel, with the message on its first kit control.
    void OpenEventPopup(ScriptingString* message);

private:
    // The food label, white or the empty-stock colour, and the food counter.
    void ShowFood();
    // The base text and one dot for each started unit of the countdown.
    static ScriptingString* DotsFor(float countdown);
    static void Play(OxlenEngine::AudioClip* clip);
};

void RegisterTimeSkipPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
