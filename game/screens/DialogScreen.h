#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/math/Vector2.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct StateSpriteBase;
}

namespace Morrowcart
{
// The base of the dialog screens that mapped input steers: steering adds to the dialog's aim vector, which
// the dialog applies once it grows past its limit; committing runs the dialog's action along the aim.
// A timed dialog takes one press at a time: while its input is armed, a touch that begins (or a commit)
// disarms it, raises the press state and sets the timer, at whose end the dialog's result comes; the
// subclass decides what the result is and when the dialog closes.
struct DialogScreen : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Vector2 aim;
    // The squared length past which the aim is applied.
    float aimLimit;
    // Shows the look the store holds (its StoreIntA-th animation); a dialog may have none.
    SpriteUI::StateSpriteBase* avatar;
    // The sprite of the dialog's event.
    SpriteUI::StateSpriteBase* sprite;
    // The clock time at which a press's result comes; -1 when no press waits.
    float timer;
    // Seconds from a press to its result.
    float pressDelay;
    bool inputArmed;
    OxlenEngine::AudioClip* successClip;
    bool done;
    // The scene the close loads; empty or none: the close only hides the dialog.
    ScriptingString* followUpText;

    // The dialog input listener acts only while it is set.
    static inline bool InputEnabled;
    // A press of the dialog is being resolved.
    static inline bool PressState;

    static void InitializeStatics()
    {
        InputEnabled = false;
        PressState = false;
    }
    // The dialog's start: the avatar's look shown, the timer idle, the input armed, the listener's flag set.
    void StartDialog();
    // The dialog's frame: nothing once done; a touch beginning while the input is armed presses, and a timer
    // that has fallen due goes idle and brings the result.
    void StepDialog();
    // While the input is armed: the input disarmed, the press state raised, the timer set.
    void Press();
    // What a press's timer brings; the base dialog has no result.
    virtual void OnPressResult() {}
    // The listener's flag and the press state cleared, the dialog's object hidden and the follow-up scene
    // loaded when there is one.
    void Close();
    // The clip through the sound player, when there is one.
    static void PlayDialogClip(OxlenEngine::AudioClip* clip);
    // Whether the dialog takes input: while its object is active in the hierarchy.
    virtual bool IsActive();
    // Adds the direction (negated when reversed) times the frame time to the aim, and applies the aim once
    // its squared length is past the limit.
    void Steer(bool reverse, float x, float y);
    // Normalises the aim and runs the dialog's action.
    void Commit();
    // What the aim does once applied; the base dialog has no aim to show.
    virtual void ApplyAim() {}
    // The dialog's action: a press.
    virtual void RunAction() { Press(); }
    // What a caught reward books: a plain one by its value, a flagged one by its value and flag, the second
    // kind with no value. The base dialog books nothing.
    virtual void Credit(int32_t) {}
    virtual void FlaggedCredit(int32_t, bool) {}
    virtual void SecondReward() {}
};

// The dialog screen and its reward objects.
void RegisterDialogScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
