#pragma once
#include "game/screens/DialogScreen.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The timed event of area kind 3: one of two random variants moves its object to the right while the
// dialog runs, and the player presses at the right moment. A press while not missed rewards the run; a
// missed one arms the input again; a fail costs the leading member health and closes the dialog. An
// animation event of the scene calls OnFail; nothing in play calls SetMissed, so every armed press succeeds.
struct FieldEventDialog : DialogScreen
{
    OxlenEngine::GameObject* variantA;
    OxlenEngine::GameObject* variantB;
    // Variant A's speed to the right, units a second.
    float speed;
    int32_t healthLoss;
    bool missed;
    OxlenEngine::AudioClip* failClip;
    OxlenEngine::AudioClip* missClip;
    bool blocked;
    bool usesVariantB;
    // Variant B's frame index in the previous frame.
    int32_t lastFrame;

    // The dialog's start; outside area kind 3 the dialog's object is hidden.
    void Start();
    // Variant A shows on a non-zero draw from [0, 2) with the dialog's sprite, variant B on zero with its own
    // sprite as the dialog's; the chosen sprite plays animation 1.
    void ChooseVariant();
    // The dialog's frame, then, while neither done nor blocked, the chosen variant's step: A moves by speed
    // times the frame time, B by 63 each time its animation comes back to frame 0 from frame 3.
    void Update();
    // Missed or blocked: the timer idle, the input armed again and the miss clip; otherwise animation 0,
    // the success clip, done, achievements 1 and 13, progress goal 1 and the save.
    void OnSuccess();
    void OnPressResult() override { OnSuccess(); }
    void SetMissed(bool value);
    // Once: the press state cleared, the fail clip, member 0's health less healthLoss, a remembered scene
    // text cleared (the dialog then goes on to the run scene) and the close.
    void OnFail();
};

void RegisterFieldEventDialog(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
