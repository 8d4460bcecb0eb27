/*
 * Runs the steering and the timed press that dialogs share, leaving the outcome to virtual
 * methods. A dialog is started, then stepped each frame: a touch or a commit arms the timer, and a
 * later step delivers the result. The two static flags are common to all dialogs, so starting or
 * closing one affects what the input listener sees for the others.
 */
#include "game/screens/DialogScreen.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/DialogReward.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/time/Time.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

bool DialogScreen::IsActive()
{
    return get_gameObject()->get_activeInHierarchy();
}

void DialogScreen::Steer(bool reverse, float x, float y)
{
    const float scale = (reverse ? -1.0f : 1.0f) * api::Time::get_deltaTime();
    aim = {aim.x + x * scale, aim.y + y * scale};
    // The limit is compared with the squared length: at 0.25 the aim is applied once it is longer
    // than 0.5. Nothing here resets the aim, so further steering keeps applying it while it stays
    // past the limit.
    if (aim.get_sqrMagnitude() > aimLimit)
        ApplyAim();
}

void DialogScreen::Commit()
{
    // Only the direction is left when the action runs; the length built up by steering is dropped.
    aim = aim.get_normalized();
    RunAction();
}

void DialogScreen::StartDialog()
{
    if (api::Object::op_Implicit(avatar))
        avatar->DoAnimIndex(GameStateStore::get_StoreIntA());
    timer = -1.0f;
    inputArmed = true;
    InputEnabled = true;
}

void DialogScreen::StepDialog()
{
    if (done)
        return;
    int32_t phase = TouchInput::kCanceled;
    // The armed test comes first, so touches are not even queried while a press waits.
    if (inputArmed && TouchInput::GetPhase(0, phase) && phase == 0)
        Press();
    if (timer >= 0.0f && SceneController::get_GameTime() >= timer)
    {
        // The timer goes idle before the result is delivered, so a result that starts a new press
        // keeps its own timer.
        timer = -1.0f;
        OnPressResult();
    }
}

void DialogScreen::Press()
{
    if (!inputArmed)
        return;
    // Disarming makes further presses return early until the input is armed again, as StartDialog
    // does.
    inputArmed = false;
    PressState = true;
    // A press at 12.0 with a delay of 1.5 falls due at 13.5; with no delay it falls due in the
    // same step.
    timer = SceneController::get_GameTime() + pressDelay;
}

void DialogScreen::Close()
{
    // The flags are static and outlive this object, so they are cleared before it is hidden.
    InputEnabled = false;
    PressState = false;
    get_gameObject()->SetActive(false);
    if (followUpText != nullptr && followUpText->length > 0)
        SceneController::LoadLevelSimple(followUpText);
}

void DialogScreen::PlayDialogClip(api::AudioClip* clip)
{
    if (api::Object::op_Implicit(SoundPlayer::instance))
        SoundPlayer::instance->PlayOneShot(clip);
}

void RegisterDialogScreen(script_runtime::ImageBuilder& image)
{
    image.Class<DialogScreen, api::MonoBehaviour>("", "DialogScreen")
        .Field<&DialogScreen::aim>("aim")
        .Field<&DialogScreen::aimLimit>("aimLimit")
        .Field<&DialogScreen::avatar>("avatar")
        .Field<&DialogScreen::sprite>("sprite")
        .Field<&DialogScreen::timer>("timer")
        .Field<&DialogScreen::pressDelay>("pressDelay")
        .Field<&DialogScreen::inputArmed>("inputArmed")
        .Field<&DialogScreen::successClip>("successClip")
        .Field<&DialogScreen::done>("done")
        .Field<&DialogScreen::followUpText>("followUpText")
        .StaticField("InputEnabled", &DialogScreen::InputEnabled)
        .StaticField("PressState", &DialogScreen::PressState)
        .VirtualMethod<&DialogScreen::IsActive>("IsActive")
        .Method<&DialogScreen::Steer>("Steer")
        .Method<&DialogScreen::Commit>("Commit")
        .Method<&DialogScreen::StartDialog>("StartDialog")
        .Method<&DialogScreen::StepDialog>("StepDialog")
        .Method<&DialogScreen::Press>("Press")
        .VirtualMethod<&DialogScreen::OnPressResult>("OnPressResult")
        .Method<&DialogScreen::Close>("Close")
        .VirtualMethod<&DialogScreen::ApplyAim>("ApplyAim")
        .VirtualMethod<&DialogScreen::RunAction>("RunAction")
        .VirtualMethod<&DialogScreen::Credit>("Credit")
        .VirtualMethod<&DialogScreen::FlaggedCredit>("FlaggedCredit")
        .VirtualMethod<&DialogScreen::SecondReward>("SecondReward");
    image.Class<DialogReward, api::MonoBehaviour>("", "DialogReward")
        .Field<&DialogReward::flag>("flag")
        .Field<&DialogReward::kind>("kind");
    DialogScreen::InitializeStatics();
}
} // namespace Morrowcart
