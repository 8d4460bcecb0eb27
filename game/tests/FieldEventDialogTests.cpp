/*
 * Runs the field event dialog by calling Start, ChooseVariant, Press, Update and OnFail by hand,
 * the component itself being disabled so that no frame runs behind the test. Time is moved by
 * adding to the static scene clock, and the variant is picked by seeding the global random state.
 * A press sets a timer, and an Update at its due time resolves it as a miss or a success. Results
 * are read from the dialog's fields, the static store, the achievement counts and the loudness
 * heard.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/FieldEventDialog.h"
#include "game/field/IntroTexts.h"
#include "game/flow/SceneController.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/FieldShotFixture.h"
#include "support/LoaderPrefab.h"

#include <string>
#include <vector>

namespace
{
using field_shot_test::FieldShotTest;
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;

// The three levels lie 0.2 apart and are compared within 0.01, so the loudness heard tells which
// clip played.
constexpr float kEventMissLevel = 0.3f;
constexpr float kEventFailLevel = 0.5f;
constexpr float kEventSuccessLevel = 0.7f;

// The event dialog of a kind-3 record over the shot fixture's life cycle and sounds, switched off so that
// the test runs its frames: its own sprite (variant A's, on the dialog) and variant B's, each of two
// animations of four frames that do not advance by themselves, both variants closed at x 0; the avatar
// of three looks with the store's look 2; a party of five whose leader is at health 50. Its clips play at
// their own loudness.
class FieldEventDialogTest : public FieldShotTest
{
protected:
    void SetUp() override
    {
        FieldShotTest::SetUp();
        Morrowcart::TouchInput::InitializeStatics();
        Morrowcart::DialogScreen::InitializeStatics();
        Store::StoreIntA = 2;
        Store::OutcomeRecord = script_runtime::New<Morrowcart::ValueRecord>();
        Store::OutcomeRecord->Kind = 3;
        Store::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
        for (uint64_t i = 0; i < 5; ++i)
        {
            (*Store::Members)[i] = script_runtime::New<Morrowcart::MemberRecord>();
            (*Store::Members)[i]->Construct();
        }
        leader = (*Store::Members)[0];
        leader->Health = 50;

        GameObject* dialogObject = NewGameObject("Dialog", false);
        dialog = GameBehaviour<Morrowcart::FieldEventDialog>(dialogObject, "FieldEventDialog");
        dialog->sprite = NewSprite(dialogObject, 2, 4);
        GameObject* avatarObject = NewGameObject("Avatar", false);
        dialog->avatar = NewSprite(avatarObject, 3, 1);
        avatarObject->Activate();
        GameObject* variantBObject = NewGameObject("Variant B", false);
        variantBSprite = NewSprite(variantBObject, 2, 4);
        variantBObject->Activate();
        dialog->variantA = Handle<api::GameObject>(NewGameObject("Variant A", false));
        dialog->variantB = Handle<api::GameObject>(variantBObject);
        // The object was activated once so that its sprite has woken, then hidden, because a
        // variant starts closed and ChooseVariant has to open it.
        dialog->variantB->SetActive(false);
        dialog->speed = 40.0f;
        dialog->healthLoss = 15;
        dialog->pressDelay = 0.5f;
        dialog->missClip = NewClip("Miss", kClipSeconds, kEventMissLevel);
        dialog->failClip = NewClip("Fail", kClipSeconds, kEventFailLevel);
        dialog->successClip = NewClip("Success", kClipSeconds, kEventSuccessLevel);
        // Must come before the activation below: an enabled component would get its Start and
        // Update from the engine as well as from the test.
        dialog->set_enabled(false);
        dialogObject->Activate();
        // The result is dropped. The call moves the listening past set-up, so that a test's first
        // Heard() reports its own clip.
        Heard();
        reports.emplace();
        reports->IgnoreMode(kReportScriptLog, "the dialog and the saves log their steps");
        reports->Ignore("Coroutine couldn't be started",
                        "the save hands on through the app object, kept inactive");
    }
    // The seed whose first int draw from [0, 2) is the value.
    static uint64_t SeedDrawing(int32_t value)
    {
        // The loop has no end but a match, so a value other than 0 or 1 would find none. The
        // search leaves the random state one draw on, which is why callers seed again with the
        // result.
        for (uint64_t seed = 1;; ++seed)
        {
            SeedGlobalRandomState(seed);
            if (api::Random::RandomRangeInt(0, 2) == value)
                return seed;
        }
    }
    static float X(api::GameObject* object) { return object->get_transform()->get_position().x; }
    int32_t Achievement(int index) { return (*lifecycle->achievements->counts)[index]; }
    // A press and its result: the timer's due time passed on the scene clock.
    void PressAndResolve()
    {
        // Press sets the timer to the clock plus pressDelay, so moving the clock by the same 0.5
        // makes it due for the one Update. It needs inputArmed true and done false, or Press
        // starts no timer.
        dialog->Press();
        Morrowcart::SceneController::GameTime += dialog->pressDelay;
        dialog->Update();
    }

    std::optional<ReportCapture> reports;
    Morrowcart::FieldEventDialog* dialog = nullptr;
    SpriteUI::StateSprite* variantBSprite = nullptr;
    Morrowcart::MemberRecord* leader = nullptr;
};

TEST_F(FieldEventDialogTest, TheDialogStartsWithTheStoredLookOnlyInKindThree)
{
    dialog->Start();
    EXPECT_TRUE(dialog->get_gameObject()->get_activeSelf());
    EXPECT_EQ(dialog->avatar->get_CurAnimIndex(), 2);
    EXPECT_EQ(dialog->timer, -1.0f);
    EXPECT_TRUE(dialog->inputArmed);
    EXPECT_TRUE(Morrowcart::DialogScreen::InputEnabled);
    // Start hides the dialog for these kinds, so it is shown again before the next call; otherwise
    // the check could pass on the earlier round's state.
    for (const int32_t kind : {5, 14})
    {
        Store::OutcomeRecord->Kind = kind;
        dialog->get_gameObject()->SetActive(true);
        dialog->Start();
        EXPECT_FALSE(dialog->get_gameObject()->get_activeSelf()) << kind;
    }
    // No record at all is treated like a wrong kind: Start must not read Kind through the null
    // pointer.
    Store::OutcomeRecord = nullptr;
    dialog->get_gameObject()->SetActive(true);
    dialog->Start();
    EXPECT_FALSE(dialog->get_gameObject()->get_activeSelf());
}

TEST_F(FieldEventDialogTest, VariantAGlidesBySpeedAndVariantBStepsSixtyThreeOnEachReturnToItsFirstFrame)
{
    // A draw of 1 opens variant A and a draw of 0 variant B. Start runs between the seed and the
    // choice, so this holds only while Start draws nothing from the global state.
    SeedGlobalRandomState(SeedDrawing(1));
    SpriteUI::StateSpriteBase* ownSprite = dialog->sprite;
    dialog->Start();
    dialog->ChooseVariant();
    EXPECT_TRUE(dialog->variantA->get_activeSelf());
    EXPECT_FALSE(dialog->variantB->get_activeSelf());
    EXPECT_FALSE(dialog->usesVariantB);
    EXPECT_EQ(dialog->sprite, ownSprite);
    EXPECT_EQ(ownSprite->get_CurAnimIndex(), 1);
    dialog->Update();
    EXPECT_FLOAT_EQ(X(dialog->variantA), 40.0f * api::Time::get_deltaTime());
    dialog->blocked = true;
    dialog->Update();
    EXPECT_FLOAT_EQ(X(dialog->variantA), 40.0f * api::Time::get_deltaTime());

    dialog->blocked = false;
    dialog->variantA->SetActive(false);
    SeedGlobalRandomState(SeedDrawing(0));
    dialog->ChooseVariant();
    EXPECT_TRUE(dialog->usesVariantB);
    EXPECT_TRUE(dialog->variantB->get_activeSelf());
    // The choice also swaps the dialog's sprite, since the stepping follows the frames of variant
    // B's own animation.
    EXPECT_EQ(dialog->sprite, variantBSprite);
    EXPECT_EQ(variantBSprite->get_CurAnimIndex(), 1);
    // Two full cycles step twice; a return to 0 from another frame, or a skip past 0, does not.
    const struct
    {
        std::vector<int32_t> frames;
        float x;
    } cases[] = {{{0, 1, 2, 3, 0, 1, 2, 3, 0}, 126.0f}, {{0, 1, 2, 0, 3, 1, 0}, 0.0f}};
    for (const auto& c : cases)
    {
        dialog->variantB->get_transform()->set_position({0.0f, 0.0f, 0.0f});
        // A step needs frame 0 right after frame 3. Starting from 0, the first list has that
        // change twice, 2 * 63 = 126, while the second reaches 0 from 2 and from 1 and goes from 3
        // to 1, so it stays at 0.
        dialog->lastFrame = 0;
        for (const int32_t frame : c.frames)
        {
            variantBSprite->SetCurFrame(frame);
            dialog->Update();
        }
        EXPECT_FLOAT_EQ(X(dialog->variantB), c.x) << c.x;
    }
}

// The stretch's end stored its record's text for a restored slot to resume; the event spends it once decided.
std::string ResumeText()
{
    ScriptingString* text = Store::get_ResumeText();
    return text == nullptr ? std::string() : Morrowcart::Utf8(text);
}

TEST_F(FieldEventDialogTest, AMissedPressArmsTheInputAgainAndAPressOnTimeRewardsOnceAndSpendsTheResumeText)
{
    Store::set_ResumeText(Morrowcart::NewString("Back to the hub"));
    dialog->Start();
    // The random state is not seeded here, so either variant may open; the checks below go through
    // dialog->sprite and hold for both.
    dialog->ChooseVariant();
    dialog->SetMissed(true);
    const float start = Morrowcart::SceneController::GameTime;
    // A touch that begins presses.
    Morrowcart::TouchInput::count = 1;
    (*Morrowcart::TouchInput::table)[0].phase = 0;
    dialog->Update();
    Morrowcart::TouchInput::count = 0;
    EXPECT_TRUE(Morrowcart::DialogScreen::PressState);
    EXPECT_FALSE(dialog->inputArmed);
    EXPECT_FLOAT_EQ(dialog->timer, start + 0.5f);
    dialog->Press();
    EXPECT_FLOAT_EQ(dialog->timer, start + 0.5f) << "a second press waits for the first";
    dialog->Update();
    EXPECT_FLOAT_EQ(dialog->timer, start + 0.5f) << "not yet due";
    // The clock lands exactly on the due time, so a timer equal to the clock already counts as
    // due.
    Morrowcart::SceneController::GameTime += 0.5f;
    dialog->Update();
    EXPECT_EQ(dialog->timer, -1.0f);
    EXPECT_TRUE(dialog->inputArmed);
    EXPECT_FALSE(dialog->done);
    EXPECT_NEAR(Heard(), kEventMissLevel, 0.01f);
    EXPECT_EQ(Achievement(1), 0);
    EXPECT_EQ(ResumeText(), "Back to the hub") << "a miss decides nothing";

    dialog->SetMissed(false);
    PressAndResolve();
    EXPECT_TRUE(dialog->done);
    EXPECT_EQ(ResumeText(), "");
    EXPECT_EQ(dialog->sprite->get_CurAnimIndex(), 0);
    EXPECT_NEAR(Heard(), kEventSuccessLevel, 0.01f);
    EXPECT_EQ(Achievement(1), 1);
    EXPECT_EQ(Achievement(13), kStartingStreak + 1);
    // Done: no further press, result or fail.
    dialog->inputArmed = true;
    // inputArmed was forced on so that done alone has to stop the press. A fail that got through
    // would take the leader from 50 to 35.
    dialog->Press();
    dialog->OnFail();
    EXPECT_EQ(leader->Health, 50);
    EXPECT_EQ(Achievement(1), 1);
}

TEST_F(FieldEventDialogTest,
       AFailCostsTheLeaderHealthOnceSpendsTheResumeTextAndSendsARememberedSceneOnToTheRun)
{
    InstallLoaderPrefab();
    for (const bool remembered : {false, true})
    {
        SCOPED_TRACE(remembered);
        // Both rounds use the one dialog, and a fail leaves it hidden, done and its leader at 35,
        // so this state is put back before Start.
        dialog->get_gameObject()->SetActive(true);
        dialog->done = false;
        dialog->followUpText = nullptr;
        leader->Health = 50;
        Morrowcart::SceneController::CurrentLevelName = Morrowcart::NewString("Launch");
        Morrowcart::SceneController::RememberedSceneText =
            remembered ? Morrowcart::NewString("Hub") : nullptr;
        Store::set_ResumeText(Morrowcart::NewString("Back to the hub"));
        dialog->Start();
        dialog->Press();
        // The fail comes while the press is still pending and must end it too. The second call
        // finds the event decided: 50 - 15 = 35, where a second charge would leave 20.
        dialog->OnFail();
        dialog->OnFail();
        EXPECT_EQ(leader->Health, 35);
        EXPECT_EQ(ResumeText(), "");
        EXPECT_FALSE(Morrowcart::DialogScreen::PressState);
        EXPECT_FALSE(Morrowcart::DialogScreen::InputEnabled);
        EXPECT_FALSE(dialog->get_gameObject()->get_activeSelf());
        EXPECT_NEAR(Heard(), kEventFailLevel, 0.01f);
        // Without a remembered scene the level name stays as it was; with one the name changes to
        // the follow-up scene and the remembered text is used up.
        EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
                  remembered ? std::string(Morrowcart::IntroTexts::kFailFollowUpScene) : "Launch");
        ScriptingString* left = Morrowcart::SceneController::RememberedSceneText;
        EXPECT_TRUE(left == nullptr || left->length == 0);
    }
}
} // namespace
