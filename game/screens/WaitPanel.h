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
struct SpriteControlBase;
struct SpriteText;
struct UISlider;
} // namespace SpriteUI

namespace Morrowcart
{
struct PartyStatusPanel;

// The stop's wait: a slider of 1 to 12 hours, waiting here hour by hour or spending the hours in the activity
// scene. Each hour follows a row of four markers emptying on a timer; it rolls the turn's member updates,
// eats, moves the clock on and saves. The texts an hour produces wait on a stack and show one at a time in
// event popups (this panel their second owner, whose close clears popupOpen), before the next hour's timer
// runs.
struct WaitPanel : OxlenEngine::MonoBehaviour
{
    using TextStack = MessageStack;

    SpriteUI::UISlider* hoursSlider;
    OxlenEngine::GameObject* idleObjectA;
    OxlenEngine::GameObject* idleObjectB;
    OxlenEngine::GameObject* idleObjectC;
    OxlenEngine::GameObject* waitingObject;
    SpriteUI::SpriteText* statusLabel;
    ScriptingString* lastStatusText;
    PartyStatusPanel* statusPanel;
    OxlenEngine::AudioClip* tickClip;
    OxlenEngine::AudioClip* stepClip;
    OxlenEngine::GameObject* popupPrefab;
    SpriteUI::SpriteText* supplyLabel;
    // Either may be absent.
    SpriteUI::SpriteText* clockLabel;
    SpriteUI::SpriteText* timeOfDayLabel;
    SpriteUI::SpriteControlBase* waitButton;
    SpriteUI::SpriteControlBase* activityButton;
    // The slider's value in the last four frames, written at historyIndex.
    ScriptingArrayOf<float>* sliderHistory;
    int32_t historyIndex;
    // Falls by 1.5 a second from 4; the hour passes at 0.
    float stepTimer;
    int32_t hoursLeft;
    bool popupOpen;
    // The last element is the top: the text shown first.
    TextStack* messages;

    void Awake();
    void Start();
    void SliderUp();
    void SliderDown();
    // Starts waiting the slider's hours.
    void BeginWait();
    // Spends the slider's hours in the activity scene.
    void StartActivity();
    // The next message's popup, or the waiting animation; nothing while a popup is open.
    void Update();
    // Once the slider has held still for four frames it snaps to its hour and names it.
    void SnapSlider();
    void RefreshLabels();
    void ShowMessage(ScriptingString* text);
    void AnimateWait();
    // One hour passes.
    void WaitStep();
    void FinishWait();

    // The hours of a slider value: 1 at 0, 12 at 1.
    static int32_t HoursFor(float value);
};

void RegisterWaitPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
