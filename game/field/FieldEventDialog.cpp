/*
 * Runs a timed press event in a dialog, with an object travelling to the right until a success or
 * a failure decides it. Start hides the dialog when the outcome record is not of the event's kind,
 * ChooseVariant settles which object travels, and Update carries it along. OnSuccess and OnFail
 * both set done, which halts the travel, and save the store after their own changes. A missed or
 * blocked press decides nothing and leaves the event open.
 */
#include "game/field/FieldEventDialog.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/IntroTexts.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kEventAreaKind = 3;
constexpr float kVariantBStep = 63.0f;
constexpr int32_t kVariantBLastFrame = 3;
constexpr int32_t kEventAchievementA = 1;
constexpr int32_t kEventAchievementB = 13;
constexpr int32_t kEventProgressGoal = 1;

void MoveRight(api::GameObject* object, float distance)
{
    api::Transform* transform = Required(object)->get_transform();
    const api::Vector3 position = transform->get_position();
    transform->set_position({position.x + distance, position.y, position.z});
}
// The event is the end of the stretch that stored its record's text for a restored slot to resume: once it
// is decided, the text is spent and saved, so that a slot continued later goes on along the road instead of
// playing the event again (and charging the leader's health again).
void SpendResumeText()
{
    GameStateStore::set_ResumeText(NewString(""));
    GameStateStore::Save(true, true);
}
} // namespace

void FieldEventDialog::Start()
{
    StartDialog();
    // StartDialog has already run even for a dialog that is about to be hidden; a null record
    // counts as the wrong kind.
    ValueRecord* record = GameStateStore::OutcomeRecord;
    if (record == nullptr || record->Kind != kEventAreaKind)
        get_gameObject()->SetActive(false);
}

void FieldEventDialog::ChooseVariant()
{
    if (api::Random::RandomRangeInt(0, 2) != 0)
        Required(variantA)->SetActive(true);
    else
    {
        // Update picks its way of moving from this flag. Variant A leaves it alone and keeps the
        // sprite the dialog already holds.
        usesVariantB = true;
        Required(variantB)->SetActive(true);
        sprite = variantB->GetComponent<SpriteUI::StateSpriteBase>();
    }
    Required(sprite)->PlayAnimIndex(1);
}

void FieldEventDialog::Update()
{
    StepDialog();
    if (done || blocked)
        return;
    if (!usesVariantB)
    {
        MoveRight(variantA, speed * api::Time::get_deltaTime());
        return;
    }
    SpriteUI::UVAnimation* animation = Required(sprite)->GetCurAnim();
    const int32_t frame = animation == nullptr ? 0 : animation->get_CurrentFrame();
    // The step hangs on the change from 3 to 0: readings 2, 3, 3, 0, 0 move the object once by 63,
    // on the first 0, while a jump from 2 to 0 moves nothing. lastFrame has to be stored after
    // this test, or the change could not be seen.
    if (frame == 0 && lastFrame == kVariantBLastFrame)
        MoveRight(variantB, kVariantBStep);
    lastFrame = frame;
}

void FieldEventDialog::OnSuccess()
{
    LogLine(IntroTexts::kSuccessLog);
    if (missed || blocked)
    {
        timer = -1.0f;
        inputArmed = true;
        PlayDialogClip(missClip);
        return;
    }
    Required(sprite)->PlayAnimIndex(0);
    PlayDialogClip(successClip);
    done = true;
    if (AppLifecycle* lifecycle = AppLifecycle::Instance)
    {
        lifecycle->AdvanceAchievement(kEventAchievementA);
        lifecycle->AdvanceAchievement(kEventAchievementB);
    }
    GameStateStore::AdvanceGoal(kEventProgressGoal, 1);
    SpendResumeText();
}

void FieldEventDialog::SetMissed(bool value)
{
    missed = value;
    inputArmed = true;
}

void FieldEventDialog::OnFail()
{
    // A fail that comes after a success, or a second fail, stops here, so the health is charged at
    // most once.
    if (done)
        return;
    done = true;
    LogLine(IntroTexts::kFailLog);
    PressState = false;
    PlayDialogClip(failClip);
    // healthLoss is an amount to take away: 10 changes the health by -10. The change comes before
    // SpendResumeText so that its save follows the loss.
    Required((*Required(GameStateStore::Members))[0])->ChangeHealth(-healthLoss);
    SpendResumeText();
    ScriptingString* remembered = SceneController::RememberedSceneText;
    if (remembered != nullptr && remembered->length > 0)
    {
        // The follow-up text has to be in place before Close runs.
        SceneController::RememberedSceneText = NewString("");
        followUpText = NewString(IntroTexts::kFailFollowUpScene);
    }
    Close();
}

void RegisterFieldEventDialog(script_runtime::ImageBuilder& image)
{
    // The strings are the names the members are registered under, separate from the C++
    // identifiers, so renaming a member here does not rename its string.
    image.Class<FieldEventDialog, DialogScreen>("", "FieldEventDialog")
        .Field<&FieldEventDialog::variantA>("variantA")
        .Field<&FieldEventDialog::variantB>("variantB")
        .Field<&FieldEventDialog::speed>("speed")
        .Field<&FieldEventDialog::healthLoss>("healthLoss")
        .Field<&FieldEventDialog::missed>("missed")
        .Field<&FieldEventDialog::failClip>("failClip")
        .Field<&FieldEventDialog::missClip>("missClip")
        .Field<&FieldEventDialog::blocked>("blocked")
        .Field<&FieldEventDialog::usesVariantB>("usesVariantB")
        .Field<&FieldEventDialog::lastFrame>("lastFrame")
        .Method<&FieldEventDialog::Start>("Start")
        .Method<&FieldEventDialog::ChooseVariant>("ChooseVariant")
        .Method<&FieldEventDialog::Update>("Update")
        .Method<&FieldEventDialog::OnSuccess>("OnSuccess")
        .VirtualMethod<&FieldEventDialog::OnPressResult>("OnPressResult")
        .Method<&FieldEventDialog::SetMissed>("SetMissed")
        .Method<&FieldEventDialog::OnFail>("OnFail");
}
} // namespace Morrowcart
