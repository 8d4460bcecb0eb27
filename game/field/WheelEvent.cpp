/*
 * Runs a single wheel spin and applies its outcome to the selected member. Start keeps the event
 * only for its area kind; until the spin, Update drives the wheel's animation, and it polls both
 * players' input throughout. Spin sets started, which hands the wheel over to SpinRoutine, and the
 * frame read there decides both the result group and the health change.
 */
#include "game/field/WheelEvent.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "game/field/WheelTexts.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/InputHub.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <cstdlib>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kWheelAreaKind = 14;
constexpr int32_t kSpinAction = 7;
constexpr float kWheelDrop = 27.0f;
constexpr int32_t kWheelAchievement = 12;

api::WaitForSeconds* WheelWait(float seconds)
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    // New makes the object without a duration; Construct has to supply it before the wait is
    // yielded.
    wait->Construct(seconds);
    return wait;
}

void PlayWheelClip(api::AudioClip* clip)
{
    if (api::Object::op_Implicit(SoundPlayer::instance))
        SoundPlayer::instance->PlayOneShot(clip);
}

// The animation shown at the frame and held there.
void HoldFrame(SpriteUI::StateSpriteBase* sprite, int32_t animation, int32_t frame)
{
    // The animation is chosen before the frame, since the frame is set in the animation then
    // playing; the pause comes last to hold it.
    sprite->PlayAnimIndex(animation);
    sprite->SetCurFrame(frame);
    sprite->PauseAnim();
}
} // namespace

int32_t WheelEvent::HealthChange(int32_t stopFrame)
{
    // The amount peaks at remainder 6 and repeats every nine frames: frames 5 and 14 give 34,
    // frame 0 gives 34 - 2 × 5 = 24, and frame 8, with remainder 0, gives the lowest, 22.
    return 34 - 2 * std::abs((stopFrame + 1) % 9 - 6);
}

int32_t WheelEvent::FrameGroup(int32_t stopFrame)
{
    if ((stopFrame >= 0 && stopFrame <= 2) || (stopFrame >= 15 && stopFrame <= 17))
        return 0;
    if (stopFrame >= 6 && stopFrame <= 11)
        return 1;
    // Frames such as 3 to 5 and 12 to 14 end here. The group only indexes the animations and lead
    // texts, so it must stay within 0 to 2; the health change comes from the frame itself.
    return 2;
}

void WheelEvent::Start()
{
    ValueRecord* record = GameStateStore::OutcomeRecord;
    if (record != nullptr && record->Kind == kWheelAreaKind)
        Required(kind14HiddenObject)->SetActive(false);
    else
        get_gameObject()->SetActive(false);
}

void WheelEvent::Update()
{
    const int32_t look = GameStateStore::get_StoreIntA();
    // Left alone once started, because asking for the turning animation again would undo the frame
    // that SpinRoutine holds.
    if (!started)
    {
        Required(wheel)->DoAnimIndex(2 * look);
        Required(companionSprite)->DoAnimIndex(look);
    }
    InputHub* hub = InputHub::get_Instance();
    api::GameObject* prompt = Required(promptSprite)->get_gameObject();
    if (!prompt->get_activeSelf() && hub->AnyButtonPressed(1))
        prompt->SetActive(true);
    if (hub->GetActionDown(0, static_cast<ButtonAction>(kSpinAction)))
        Spin();
    // Tested after the prompt may have been activated above, so one press can both show and play
    // it; while it plays, further presses do not restart it.
    if (prompt->get_activeSelf() && !promptSprite->get_IsAnimating() && hub->AnyButtonPressed(1))
    {
        promptSprite->PlayAnimName(NewString(WheelTexts::kPromptAnimation));
        Required(promptPartnerSprite)->PlayAnimName(NewString(WheelTexts::kPromptPartnerAnimation));
        PlayWheelClip(promptClip);
    }
}

void WheelEvent::Spin()
{
    if (started)
        return;
    // Set before the routine starts, so that a second press cannot begin another spin.
    started = true;
    StartCoroutine_Auto(api::EnumeratorOf(SpinRoutine()));
}

script_runtime::ScriptIterator WheelEvent::SpinRoutine()
{
    const int32_t turning = 2 * GameStateStore::get_StoreIntA();
    SpriteUI::UVAnimation* animation = Required(wheel)->GetCurAnim();
    // Read before HoldFrame replaces the animation; a wheel with no current animation counts as
    // stopped at frame 0.
    const int32_t stopFrame = animation == nullptr ? 0 : animation->get_CurrentFrame();
    HoldFrame(wheel, turning + 1, stopFrame);
    co_yield WheelWait(0.5f);

    PlayWheelClip(stopClip);
    wheel->get_transform()->Translate({0.0f, -kWheelDrop, 0.0f});
    // Back to the turning animation at the same frame: with StoreIntA at 1, animation 3 is held
    // for half a second, then animation 2.
    HoldFrame(wheel, turning, stopFrame);
    const int32_t group = FrameGroup(stopFrame);
    Required(resultSprite)->PlayAnimName(NewString(WheelTexts::kGroupAnimations[group]));
    co_yield WheelWait(1.0f);

    resultSprite->PlayAnimName(NewString(WheelTexts::kFinalAnimation));
    const int32_t change = HealthChange(stopFrame);
    MemberRecord* member = Required(SceneController::get_SelectedMember());
    member->ChangeHealth(change);
    // A stop at frame 7 adds 30 to the health and passes -30 to the second meter.
    member->ChangeSecondMeter(-change);
    Required(resultText)
        ->set_Text(NewString(std::string(WheelTexts::kGroupLeads[group]) + Utf8(member->Name) +
                             std::string(WheelTexts::kChangeLink) + std::to_string(change)));
    Required(resultPanel)->SetActive(true);
    if (AppLifecycle* lifecycle = AppLifecycle::Instance)
        lifecycle->AdvanceAchievement(kWheelAchievement);
}

void WheelEvent::Leave()
{
    GameStateStore::Save(true, true);
    SceneController::LoadLevelSimple(NewString(WheelTexts::kLeaveScene));
}

void RegisterWheelEvent(script_runtime::ImageBuilder& image)
{
    image.Class<WheelEvent, api::MonoBehaviour>("", "WheelEvent")
        .Field<&WheelEvent::wheel>("wheel")
        .Field<&WheelEvent::resultSprite>("resultSprite")
        .Field<&WheelEvent::companionSprite>("companionSprite")
        .Field<&WheelEvent::stopClip>("stopClip")
        .Field<&WheelEvent::resultText>("resultText")
        .Field<&WheelEvent::resultPanel>("resultPanel")
        .Field<&WheelEvent::promptSprite>("promptSprite")
        .Field<&WheelEvent::promptPartnerSprite>("promptPartnerSprite")
        .Field<&WheelEvent::promptClip>("promptClip")
        .Field<&WheelEvent::kind14HiddenObject>("kind14HiddenObject")
        .Field<&WheelEvent::started>("started")
        .Method<&WheelEvent::Start>("Start")
        .Method<&WheelEvent::Update>("Update")
        .Method<&WheelEvent::Spin>("Spin")
        .Method<&WheelEvent::SpinRoutine>("SpinRoutine")
        .Method<&WheelEvent::Leave>("Leave");
}
} // namespace Morrowcart
