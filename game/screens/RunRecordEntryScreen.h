#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct IKeyFocusable;
struct SpriteText;
struct UITextField;
} // namespace SpriteUI

namespace Morrowcart
{
// The screen at a run's end on which the player types three texts under the leader's name: they become the
// run's record, stored and saved as the last normal or endless run's, and a link that shares them.
struct RunRecordEntryScreen : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* titleObject;
    SpriteUI::SpriteText* leaderLabel;
    // Shown once the begin delay has passed.
    OxlenEngine::GameObject* beginButton;
    SpriteUI::UITextField* firstField;
    SpriteUI::UITextField* secondField;
    SpriteUI::UITextField* thirdField;
    SpriteUI::SpriteText* recordLabel;
    OxlenEngine::GameObject* entryPanel;
    OxlenEngine::GameObject* donePanel;
    OxlenEngine::GameObject* shareButton;
    OxlenEngine::Vector3 restPosition;
    // Where the screen stands while a field has the keyboard focus.
    OxlenEngine::Vector3 raisedPosition;
    OxlenEngine::GameObject* nextObject;
    OxlenEngine::AudioClip* startSound;
    float beginDelay;
    float startTime;
    // The field a commit moves the focus to, given at the next frames until its keyboard is open.
    SpriteUI::UITextField* pendingFocus;

    // beginDelay 2.0.
    void Construct();
    void Start();
    // The begin button strictly after the begin delay of scene clock, while neither it nor the record shows.
    void Tick();
    void FollowKeyboard();
    void Begin();
    void Next() { ShowNext(); }
    void OnFieldFocused(SpriteUI::UITextField* field);
    void OnFieldCommitted(SpriteUI::IKeyFocusable* control);
    void OnDialogDone(ScriptingString* text, SpriteUI::UITextField* field);
    void OnDialogCancelled(SpriteUI::UITextField* field);
    // The texts shown as typed, the fields cleaned of the saved lists' separator, the record stored (with a
    // random pick's text on a normal run) and saved.
    void Finish();
    void ShowNext();
    void OpenShareLink();
};

void RegisterRunRecordEntryScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
