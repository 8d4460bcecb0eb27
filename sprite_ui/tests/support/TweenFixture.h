/*
 * Gives tween tests a controllable clock, a recorder for tween callbacks and game objects that
 * count the transform messages they receive. SetUp installs the clock, empties the shared call
 * list and creates the recorder; Bound then makes delegates that point at this recorder. A test
 * starts a tween with such delegates, steps it with Frame, and checks the text lines from
 * TakeCalls, the counts in Listener and the position of the subject. The recorder and listener
 * classes have to be registered in the script image before any of this works.
 */
#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/KitTransition.h"
#include "sprite_ui/tweens/TweenTexts.h"
#include "support/KitBehaviourFixture.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Records the tween and transition callbacks it is bound to, in order: "start <kind>", "end <kind>" (the
// tween's running flag at the call after a '+' or '-'), "transition start", "transition end".
struct TweenRecorder : ScriptingObject
{
    // One list shared by all recorders, which keeps the callbacks in a single order. It outlives a
    // test, so SetUp has to empty it.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    // Writes the elapsed time in whole milliseconds, cut off and not rounded: a start callback on
    // a running tween at 0.25 seconds gives "start 250+".
    static std::string Label(const char* what, SpriteUI::KitAnimation* animation)
    {
        return std::string(what) + " " + std::to_string(static_cast<int32_t>(animation->elapsed * 1000.0f)) +
               (animation->running ? "+" : "-");
    }
    void OnStart(SpriteUI::KitAnimation* animation) { Calls().push_back(Label("start", animation)); }
    void OnEnd(SpriteUI::KitAnimation* animation) { Calls().push_back(Label("end", animation)); }
    void OnTransitionStart(SpriteUI::KitTransition*) { Calls().push_back("transition start"); }
    void OnTransitionEnd(SpriteUI::KitTransition*) { Calls().push_back("transition end"); }
};

// Counts the position, rotation and scale messages its object receives.
struct ChangeListener : OxlenEngine::MonoBehaviour
{
    // These count messages received, not distances or angles, so two messages for one move count
    // as 2.
    int32_t moved;
    int32_t turned;
    int32_t scaled;
    void OnMoved() { ++moved; }
    void OnTurned() { ++turned; }
    void OnScaled() { ++scaled; }
};

// The recorder's methods are registered under the names that Bound searches for. The listener's
// methods take the kit's message names instead, which is how a message sent to the object reaches
// them.
inline void RegisterTweenTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<TweenRecorder, ScriptingObject>("Tests", "TweenRecorder")
        .Method<&TweenRecorder::OnStart>("OnStart")
        .Method<&TweenRecorder::OnEnd>("OnEnd")
        .Method<&TweenRecorder::OnTransitionStart>("OnTransitionStart")
        .Method<&TweenRecorder::OnTransitionEnd>("OnTransitionEnd");
    image.Class<ChangeListener, OxlenEngine::MonoBehaviour>("Tests", "ChangeListener")
        .Field<&ChangeListener::moved>("moved")
        .Field<&ChangeListener::turned>("turned")
        .Field<&ChangeListener::scaled>("scaled")
        .Method<&ChangeListener::OnMoved>(SpriteUI::TweenTexts::kPositionChangedMessage)
        .Method<&ChangeListener::OnTurned>(SpriteUI::TweenTexts::kRotationChangedMessage)
        .Method<&ChangeListener::OnScaled>(SpriteUI::TweenTexts::kScaleChangedMessage);
}

// Tweens on game objects with the real-time clock under the test's hand (it stands still until the test moves
// it), frames run through the player loop.
class TweenTest : public KitBehaviourTest
{
protected:
    using Vector3 = OxlenEngine::Vector3;
    using KitAnimation = SpriteUI::KitAnimation;
    using KitAnimationPump = SpriteUI::KitAnimationPump;
    using AnimMode = SpriteUI::AnimMode;
    using EasingType = SpriteUI::EasingType;

    // A derived fixture can pass its own registration function. It replaces the default one, so it
    // also has to register TweenRecorder and ChangeListener, which SetUp and Subject use.
    explicit TweenTest(script_runtime::ImageRegistration registerTestImage = &RegisterTweenTestImage)
        : KitBehaviourTest(registerTestImage)
    {
    }

    // The base set-up comes first, because creating the recorder needs the script classes in
    // place.
    void SetUp() override
    {
        KitBehaviourTest::SetUp();
        clock.emplace();
        TweenRecorder::Calls().clear();
        recorder = script_runtime::New<TweenRecorder>();
    }
    void TearDown() override
    {
        // Released before the base fixture is torn down, the reverse of the order in SetUp.
        clock.reset();
        KitBehaviourTest::TearDown();
    }

    // Moves the clock without running a frame, so tweens do not see the new time until a later
    // RunFrame.
    static void Advance(float seconds) { ScopedTestClock::Advance(seconds); }
    // Moves the clock on by the seconds, then runs a frame.
    void Frame(float seconds)
    {
        Advance(seconds);
        RunFrame();
    }

    // A game object handle at the position with a change listener.
    OxlenEngine::GameObject* Subject(const char* name, Vector3f position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        GameObject* gameObject = NewGameObject(name, position);
        AddBehaviour<ChangeListener>(gameObject, "ChangeListener");
        return HandleOf<OxlenEngine::GameObject>(gameObject);
    }
    // Meant for handles from Subject, which adds the listener.
    static ChangeListener* Listener(OxlenEngine::GameObject* subject)
    {
        return subject->GetComponent<ChangeListener>();
    }
    // Reads the local position, which equals the world position as long as the subject has no
    // parent.
    static Vector3 Position(OxlenEngine::GameObject* subject)
    {
        return subject->get_transform()->get_localPosition();
    }

    // Finds the recorder's method by its registered name and wraps it in a new delegate of type D,
    // whose signature has to fit that method. An unknown name gives null. Call it after SetUp,
    // since the delegate is bound to the current recorder.
    template <typename D> D* Bound(const char* method)
    {
        ScriptingClass* recorderClass = script_runtime::ClassOf<TweenRecorder>();
        for (ScriptingMethodInfo* info : recorderClass->methods)
            if (info->name == method)
                return static_cast<D*>(
                    OxlenEngine::Delegate::Create(script_runtime::ClassOf<D>(), recorder, info));
        return nullptr;
    }
    SpriteUI::CompletionDelegate* OnStart() { return Bound<SpriteUI::CompletionDelegate>("OnStart"); }
    SpriteUI::CompletionDelegate* OnEnd() { return Bound<SpriteUI::CompletionDelegate>("OnEnd"); }
    static SpriteUI::Interpolator* Linear() { return KitAnimation::GetInterpolator(EasingType::Linear); }

    // Calls returns a reference, so the list is copied before it is cleared. Each check then sees
    // just the callbacks since the previous take.
    static std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls = TweenRecorder::Calls();
        TweenRecorder::Calls().clear();
        return calls;
    }

    // The tolerance is absolute and applies per component; a failing x does not stop y and z from
    // being checked.
    static void ExpectVector(Vector3 actual, Vector3 expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    // Replaced in each SetUp; the delegates from Bound call into this object.
    TweenRecorder* recorder = nullptr;
    // Optional so that the clock is in force from SetUp to TearDown and not for the fixture's
    // whole lifetime.
    std::optional<ScopedTestClock> clock;
};
