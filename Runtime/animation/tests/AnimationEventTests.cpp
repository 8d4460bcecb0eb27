// Animation events reaching script behaviours, and the components advancing in the player loop's own frames.
#include "AnimationTestFixture.h"
#include "AnimatorClipSupport.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/animator/AnimatorFrameUpdate.h"
#include "Runtime/animation/events/AnimationEventFiring.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "script_api/animation/AnimationEvent.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animation_scripts
{
// One function-local log shared by the handlers and the tests. The handlers run on a behaviour
// that the script runtime calls, so they have no way to the fixture and write here instead. SetUp
// clears it and TakeLog empties it.
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// What the handlers of the tests do to the state or component that fired them.
struct EventActions
{
    // Turn sets this state's speed to -1 when the pointer is set, and just logs when it is null.
    // The pointer is not owned.
    AnimationState* reverse = nullptr;
    ::Behaviour* disable = nullptr;
};
// Static like the log, so a pointer set by one test would survive into the next. SetUp assigns an
// empty value to prevent a handler from reaching a state or component of an earlier test.
inline EventActions& Actions()
{
    static EventActions actions;
    return actions;
}

// A behaviour whose handlers log what they receive.
struct EventRecorder : OxlenEngine::MonoBehaviour
{
    void Hit(ScriptingString* text) { Log().push_back(script_runtime::StringToUtf8(text)); }
    void Count(int32_t value) { Log().push_back("int " + std::to_string(value)); }
    // std::to_string prints a float with six decimals, so 0.5 is logged as "float 0.500000"; the
    // expected strings have to be written that way.
    void Amount(float value) { Log().push_back("float " + std::to_string(value)); }
    void Plain()
    {
        // The flag is read while the handler runs, since the caller can't observe it from outside:
        // the test sees it false again after the call.
        Log().push_back(std::string("plain forbidden=") + (IsDestroyImmediateForbidden() ? "1" : "0"));
    }
    void Turn(ScriptingString* text)
    {
        // Logged before the speed changes, so a second firing caused by the reversal would show up
        // as a second entry.
        Log().push_back(script_runtime::StringToUtf8(text));
        if (Actions().reverse != nullptr)
            Actions().reverse->SetSpeed(-1.0f);
    }
    void Leave()
    {
        Log().push_back("leave");
        if (Actions().disable != nullptr)
            Actions().disable->SetEnabled(false);
    }
    // Takes one parameter more than an event can supply. Its "two" must not appear in a log, as
    // the call is expected to be refused with a report.
    void TwoArgs(ScriptingString*, int32_t) { Log().push_back("two"); }
    void Take(OxlenEngine::Object* object) { Log().push_back(object == nullptr ? "null" : "object"); }
    void TakeEvent(OxlenEngine::AnimationEvent* event)
    {
        // The order of the parts is time, handler name, string, float, int, send options, then the
        // two flags. The expected line in the object and event parameter test depends on it.
        Log().push_back(std::to_string(event->time) + " " + script_runtime::StringToUtf8(event->handlerName) +
                        " " + script_runtime::StringToUtf8(event->stringParameter) + " " +
                        std::to_string(event->floatParameter) + " " + std::to_string(event->intParameter) +
                        " " + std::to_string(event->sendOptions) +
                        " legacy=" + (event->get_firedByLegacy() ? "1" : "0") +
                        " object=" + (event->objectParameter != nullptr ? "1" : "0"));
    }
    void Throw()
    {
        script_runtime::RaiseCoreException("System", "InvalidOperationException", "handler failed");
    }
    void Step()
    {
        // Tells from inside the handler which part of the player loop updated the component: 1 in
        // the fixed step, 0 in the frame's own update.
        Log().push_back(std::string("step fixed=") + (GetTimeManager().IsInFixedStep() ? "1" : "0"));
    }
};

// Events name their handler by text, so the strings given here are the ones the tests put into
// their events. A handler added to EventRecorder needs its line here too.
inline void RegisterAnimationTestScripts(script_runtime::ImageBuilder& image)
{
    image.Class<EventRecorder, OxlenEngine::MonoBehaviour>("Game", "EventRecorder")
        .Method<&EventRecorder::Hit>("Hit")
        .Method<&EventRecorder::Count>("Count")
        .Method<&EventRecorder::Amount>("Amount")
        .Method<&EventRecorder::Plain>("Plain")
        .Method<&EventRecorder::Turn>("Turn")
        .Method<&EventRecorder::Leave>("Leave")
        .Method<&EventRecorder::TwoArgs>("TwoArgs")
        .Method<&EventRecorder::Take>("Take")
        .Method<&EventRecorder::TakeEvent>("TakeEvent")
        .Method<&EventRecorder::Throw>("Throw")
        .Method<&EventRecorder::Step>("Step");
}
} // namespace animation_scripts

namespace
{
// Fixture for events that travel from a clip or a direct call to the handlers of an EventRecorder.
// A test builds an object with MakeScriptedObject, gives it an Animation or Animator, advances
// that by hand or through the player loop frames, and compares what TakeLog returns with the
// handlers expected to run, in order.
class AnimationEventTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        // The image name must agree with the one passed to MakeAwakeScriptManager in SetUp and to
        // MonoScript::Init in MakeScriptedObject; the script is found by that name together with
        // its class and namespace.
        return {{"AnimationTests.dll", &animation_scripts::RegisterAnimationTestScripts}};
    }
    void RegisterFurtherClasses() override
    {
        RegisterScriptBehaviourClasses();
        RegisterAnimationClipClass();
        RegisterAnimationClass();
        RegisterAnimatorControllerTestClasses();
        RegisterAvatarClass();
        RegisterDirectorPlayerClass();
        RegisterAnimatorClass();
    }
    void SetUp() override
    {
        // The base comes first, then the animation start, and the script manager and the frames
        // come last, on top of both. The log and the actions are reset before a test can fire
        // anything.
        ScriptApiTest::SetUp();
        StartAnimation();
        animation_scripts::Log().clear();
        animation_scripts::Actions() = {};
        MakeAwakeScriptManager({"AnimationTests.dll"});
        frames.emplace();
    }
    void TearDown() override
    {
        // The frames were made last and go first. StopAnimation follows the base's teardown, so
        // the animation side is still up while the base takes down what the test made.
        frames.reset();
        ScriptApiTest::TearDown();
        StopAnimation();
    }

    // An active game object with a transform and an event recorder behaviour.
    GameObject& MakeScriptedObject(const char* name)
    {
        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        MonoScript* script = Produce<MonoScript>();
        script->Init("", "EventRecorder", "Game", "AnimationTests.dll", false);
        // The script is initialised and awakened before the behaviour gets its instance ID, so the
        // behaviour refers to a script that is ready.
        script->AwakeFromLoad(kAwakePlain);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        gameObject->AddComponentInternal(behaviour);
        // Activated last, with the transform and the behaviour already attached. An event sent to
        // an inactive object reaches no handler, as the parameter test shows after Deactivate.
        gameObject->Activate();
        return *gameObject;
    }
    // The object is already active when the component is added, so automatic play is switched off
    // beforehand: a state starts just when the test calls Play, and time counts from there.
    Animation& MakeAnimation(GameObject& gameObject, AnimationClip* clip)
    {
        auto* animation = Produce<Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(clip);
        gameObject.AddComponentInternal(animation);
        return *animation;
    }
    // Fills the string parameter as well, which is the one Hit and Turn receive. Tests that need a
    // number, an object or send options set those fields on the returned event.
    static AnimationEvent Event(float time, const char* function, const char* text = "")
    {
        AnimationEvent event = MakeEvent(time, function);
        event.stringParameter = text;
        return event;
    }
    // Swapping with an empty vector hands the entries over and leaves the shared log empty, so
    // each expectation covers just what was fired since the previous call.
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(animation_scripts::Log());
        return log;
    }
    // UpdateLegacyAnimation takes a point in time, not a step. The tests therefore keep this value
    // as a start and add offsets: start + 0.8 followed by start + 2.0 advances by 0.8 and then by
    // 1.2.
    double Now() const { return GetTimeManager().GetCurTime(); }

    // Optional, so that the object is made at the end of SetUp and destroyed at the beginning of
    // TearDown rather than living as long as the fixture.
    std::optional<PlayerLoopFrames> frames;
};

using Log = std::vector<std::string>;

TEST_F(AnimationEventTest, ALoopJumpingItsEndFiresTheRestThenFromTheStartInOrder)
{
    GameObject& gameObject = MakeScriptedObject("Looper");
    AnimationClip* clip =
        MakeLegacyClip("loop", 1.0f, kWrapModeLoop,
                       {Event(0.2f, "Hit", "a"), Event(0.5f, "Hit", "b"), Event(0.8f, "Hit", "c")});
    Animation& animation = MakeAnimation(gameObject, clip);
    animation.Play("loop", Animation::kPlayStopSameLayer);
    AnimationState& state = *animation.FindStateByName("loop");
    state.SetTime(0.6);
    const double start = Now();
    // From 0.6 the state moves 0.8 to 1.4, which wraps to 0.4. It passes c at 0.8 and, in the
    // second round, a at 0.2; b at 0.5 lies outside both stretches.
    animation.UpdateLegacyAnimation(start + 0.8);
    EXPECT_EQ(TakeLog(), (Log{"c", "a"}));
    EXPECT_NEAR(state.GetWrappedTime(), 0.4f, 1e-5f);
    // Another 1.2 leads from 1.4 to 2.6: b at 1.5, c at 1.8, then a at 2.2 and b at 2.5. One
    // update can thus fire the same event twice.
    animation.UpdateLegacyAnimation(start + 2.0);
    EXPECT_EQ(TakeLog(), (Log{"b", "c", "a", "b"}));
}

TEST_F(AnimationEventTest, AHandlerReversingTheSpeedTurnsTheStateWithoutFiringTheEventAgain)
{
    GameObject& gameObject = MakeScriptedObject("Turner");
    AnimationClip* clip =
        MakeLegacyClip("turn", 1.0f, kWrapModeClampForever,
                       {Event(0.2f, "Hit", "a"), Event(0.5f, "Turn", "turn"), Event(0.8f, "Hit", "c")});
    Animation& animation = MakeAnimation(gameObject, clip);
    animation.Play("turn", Animation::kPlayStopSameLayer);
    AnimationState& state = *animation.FindStateByName("turn");
    animation_scripts::Actions().reverse = &state;
    const double start = Now();
    // The step would end at 0.7, but Turn reverses the speed at 0.5. The state stops exactly at
    // that event and the remaining 0.2 is not travelled in either direction, so neither c nor a
    // second a is logged.
    animation.UpdateLegacyAnimation(start + 0.7);
    EXPECT_EQ(TakeLog(), (Log{"a", "turn"}));
    EXPECT_EQ(state.GetWrappedTime(), 0.5f);
    EXPECT_NEAR(state.GetTime(), 0.5, 1e-6);
    animation_scripts::Actions().reverse = nullptr;
    // The next 0.4 runs backwards from 0.5 to 0.1 and passes a at 0.2. The event at 0.5, where the
    // state now starts, must not fire again, or the log would begin with a second "turn".
    animation.UpdateLegacyAnimation(start + 1.1);
    EXPECT_EQ(TakeLog(), (Log{"a"}));
    EXPECT_NEAR(state.GetWrappedTime(), 0.1f, 1e-5f);
}

TEST_F(AnimationEventTest, APingPongStateFiresEachEventOnTheWayThereAndBack)
{
    GameObject& gameObject = MakeScriptedObject("Swinger");
    AnimationClip* clip = MakeLegacyClip("swing", 1.0f, kWrapModePingPong,
                                         {Event(0.0f, "Hit", "start"), Event(0.25f, "Hit", "a"),
                                          Event(0.75f, "Hit", "b"), Event(1.0f, "Hit", "end")});
    Animation& animation = MakeAnimation(gameObject, clip);
    animation.Play("swing", Animation::kPlayStopSameLayer);
    const double start = Now();
    // The first update starts at 0, and the event lying exactly there fires too, before a at 0.25.
    animation.UpdateLegacyAnimation(start + 0.5);
    EXPECT_EQ(TakeLog(), (Log{"start", "a"}));
    // Over the end and back: the event at the end fires once.
    animation.UpdateLegacyAnimation(start + 1.5);
    // Unwrapped, the state goes from 0.5 to 1.5: b at 0.75, the end at 1.0, and b again at 1.25,
    // which is 0.75 on the way back. It finishes at 2 - 1.5 = 0.5.
    EXPECT_EQ(TakeLog(), (Log{"b", "end", "b"}));
    EXPECT_NEAR(animation.FindStateByName("swing")->GetWrappedTime(), 0.5f, 1e-5f);
    // Over the start and forward again: the event at the start fires once.
    animation.UpdateLegacyAnimation(start + 2.5);
    // From 1.5 to 2.5 the state passes a at 1.75, the start at 2.0 and a again at 2.25.
    EXPECT_EQ(TakeLog(), (Log{"a", "start", "a"}));
}

TEST_F(AnimationEventTest, ParametersFollowTheHandlersTypeAndOtherSignaturesAreRefused)
{
    GameObject& gameObject = MakeScriptedObject("Caller");
    AnimationEvent count = Event(0.0f, "Count");
    // The handler's parameter type selects the field that is passed on: Count takes an int and
    // gets intParameter, Amount takes a float and gets floatParameter, and Plain takes nothing.
    count.intParameter = 5;
    AnimationEvent amount = Event(0.0f, "Amount");
    amount.floatParameter = 0.5f;
    AnimationEvent two = Event(0.0f, "TwoArgs", "x");
    AnimationEvent missing = Event(0.0f, "NoSuchMethod");
    AnimationEvent plain = Event(0.0f, "Plain");
    EXPECT_EQ(FireAnimationEvent(count, gameObject, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(FireAnimationEvent(amount, gameObject, nullptr, nullptr, nullptr), 1);
    // The result is 1 even though no method has this name and nothing is logged, so a result of 1
    // does not prove that a handler ran.
    EXPECT_EQ(FireAnimationEvent(missing, gameObject, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(FireAnimationEvent(plain, gameObject, nullptr, nullptr, nullptr), 1);
    // Immediate destruction is forbidden only while the handler runs.
    EXPECT_FALSE(IsDestroyImmediateForbidden());
    ReportCapture reports;
    FireAnimationEvent(two, gameObject, nullptr, nullptr, nullptr);
    reports.ExpectReports(
        {"Failed to call AnimationEvent TwoArgs of class EventRecorder.\nThe function must have "
         "either 0 or 1 parameters and the parameter can only be: string, float, int, enum, "
         "Object and AnimationEvent."});
    // Neither the missing method nor the refused one with two parameters leaves an entry. Plain
    // saw the flag set during its call.
    EXPECT_EQ(TakeLog(), (Log{"int 5", "float 0.500000", "plain forbidden=1"}));

    AnimationEvent thrower = Event(0.0f, "Throw");
    ConsoleCapture console;
    FireAnimationEvent(thrower, gameObject, nullptr, nullptr, nullptr);
    // The handler's exception ends up in the console and does not leave FireAnimationEvent. The
    // check after it matters because the flag against immediate destruction has to be lifted on
    // this path as well.
    EXPECT_TRUE(console.Contains("InvalidOperationException: handler failed"));
    EXPECT_FALSE(IsDestroyImmediateForbidden());

    gameObject.Deactivate(kDeactivateNormal);
    // An inactive object gives 0, and the same event that logged "int 5" before now reaches
    // nobody.
    EXPECT_EQ(FireAnimationEvent(count, gameObject, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(AnimationEventTest, ObjectAndEventParametersArriveFilledAndADestroyedObjectAsNull)
{
    GameObject& gameObject = MakeScriptedObject("Receiver");
    AnimationClip* target = MakeLegacyClip("target", 1.0f);
    AnimationEvent take = Event(0.0f, "Take");
    take.objectReferenceParameter = target;
    FireAnimationEvent(take, gameObject, nullptr, nullptr, nullptr);
    // The event still holds its reference to the clip, but the clip is gone. The second firing
    // must call the handler with null instead of skipping it or passing a dead object.
    DestroyObjectImmediate(target, false);
    FireAnimationEvent(take, gameObject, nullptr, nullptr, nullptr);
    EXPECT_EQ(TakeLog(), (Log{"object", "null"}));

    AnimationClip* clip = MakeLegacyClip("events", 1.0f);
    AnimationEvent full = Event(0.25f, "TakeEvent", "text");
    full.floatParameter = 1.5f;
    full.intParameter = 3;
    full.messageOptions = 1;
    full.objectReferenceParameter = clip;
    clip->SetEvents({full});
    Animation& animation = MakeAnimation(gameObject, clip);
    animation.Play("events", Animation::kPlayStopSameLayer);
    // Played through the component rather than fired directly, so that the event arrives with its
    // legacy source set. The update from 0 to 0.5 passes the event at 0.25.
    animation.UpdateLegacyAnimation(Now() + 0.5);
    EXPECT_EQ(TakeLog(), (Log{"0.250000 TakeEvent text 1.500000 3 1 legacy=1 object=1"}));
}

TEST_F(AnimationEventTest, TheScriptEventsAccessorsOfTheOtherSourceLogAndStillAnswer)
{
    auto* event = static_cast<OxlenEngine::AnimationEvent*>(
        ScriptingObjectNew(script_runtime::ClassOf<OxlenEngine::AnimationEvent>()));
    event->Construct();
    EXPECT_EQ(Text(event->get_handlerName()), "");
    EXPECT_FALSE(event->get_firedByLegacy());
    // Set directly on the field, so the getter's answer can be told from a default value: it
    // reports an error because of the event's source, yet still returns 42.
    event->stateInfo.fullPathHash = 42;
    ReportCapture reports;
    EXPECT_EQ(event->get_stateInfo().fullPathHash, 42);
    EXPECT_EQ(event->get_legacyState(), nullptr);
    reports.ExpectReports(
        {OxlenEngine::AnimationEvent::kStateInfoError, OxlenEngine::AnimationEvent::kLegacyStateError});
    // With this source get_clipInfo is a valid question and must stay silent, unlike the two
    // getters above.
    event->eventSource = 2;
    event->get_clipInfo();
    reports.ExpectNoReports();
    // The hash: the name's hash times 33 plus the time's bits.
    event->set_handlerName(script_runtime::NewStringFromUtf8("ab"));
    event->set_time(1.0f);
    // 'a' is 97 and 'b' is 98, so the name gives 97 * 31 + 98 = 3105, and times 33 that is 102465.
    // 0x3F800000 is the bit pattern of 1.0f. The sum is formed unsigned, where overflow wraps, and
    // then cast.
    EXPECT_EQ(event->GetHash(), static_cast<int32_t>((97u * 31u + 98u) * 33u + 0x3F800000u));
    event->set_handlerName(nullptr);
    // The hash reads the name, so a null name raises the script exception instead of counting as
    // empty.
    EXPECT_EQ(RaisedBy([&] { event->GetHash(); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

// One stretch of travel and the events it should fire, in firing order. When from and to lie
// against the direction of travel, the stretch runs over the clip's end or start.
struct ClipEventCase
{
    bool backwards;
    float from;
    float to;
    std::vector<std::string> fired;
};

TEST_F(AnimationEventTest, AnAnimatorsClipEventsFireBetweenTwoTimesInTheDirectionOfTravel)
{
    GameObject& gameObject = MakeScriptedObject("Animator");
    std::vector<AnimationEvent> events = {Event(0.2f, "Hit", "a"), Event(0.5f, "Hit", "b"),
                                          Event(0.8f, "Hit", "c")};
    const AnimatorStateInfo stateInfo;
    const AnimatorClipInfo clipInfo;
    // The starting time is excluded and the final one included: 0.2 to 0.5 fires just b, and equal
    // times fire nothing. Forwards from 0.6 to 0.3 passes c, wraps at the end and passes a.
    // Backwards from 0.3 to 0.7 passes a, wraps at the start and comes down past c.
    const ClipEventCase cases[] = {
        {false, 0.5f, 0.5f, {}},        {false, 0.2f, 0.5f, {"b"}},     {false, 0.6f, 0.3f, {"c", "a"}},
        {true, 0.9f, 0.5f, {"c", "b"}}, {true, 0.3f, 0.7f, {"a", "c"}},
    };
    for (const ClipEventCase& c : cases)
    {
        FireClipEvents(events, gameObject, stateInfo, clipInfo, c.backwards, c.from, c.to);
        EXPECT_EQ(TakeLog(), c.fired)
            << (c.backwards ? "backwards " : "forwards ") << c.from << " to " << c.to;
    }
}

TEST_F(AnimationEventTest, AnAnimatorsFirstPassFiresItsClipsEventsInTheStatesDirection)
{
    vantor::memory::ChainedAllocator chain(4096);
    struct DirectionCase
    {
        float stateSpeed;
        Log fired;
    };
    // After steps of 0, 0.3 and 0.3, speed 1 has gone from 0 to 0.6 past a and b. Speed -1 leaves
    // the start backwards, wraps to 0.7 past c at 0.8, and then reaches 0.4 past b at 0.5.
    const DirectionCase cases[] = {
        {1.0f, {"a", "b"}},
        {-1.0f, {"c", "b"}},
    };
    for (const DirectionCase& c : cases)
    {
        SCOPED_TRACE(c.stateSpeed);
        GameObject& gameObject = MakeScriptedObject("Animator");
        AnimationClip* clip = MakeDenseClip({0, 0, 0}, {1, 1, 1}, {TransformChannel(PathHash("Arm"), 1)});
        clip->SetEvents({Event(0.2f, "Hit", "a"), Event(0.5f, "Hit", "b"), Event(0.8f, "Hit", "c")});
        controllerdescription::Controller description = OneClipController(1);
        // The speed has to be in the description before the controller is built from it; the
        // passes below use the same positive steps in both cases.
        description.stateMachines[0].states[0].speed = c.stateSpeed;
        auto* animator = Produce<Animator>();
        animator->Reset();
        gameObject.AddComponentInternal(animator);
        animator->SetRuntimeAnimatorController(MakeStoredController(clip, description, chain));
        Animator* const batch[] = {animator};
        for (const float delta : {0.0f, 0.3f, 0.3f})
            PrepareAndEvaluate(batch, delta, true);
        EXPECT_EQ(TakeLog(), c.fired);

        // The silent step still moves the state past an event: c between 0.6 and 0.9, or a between
        // 0.4 and 0.1. The pass of length 0 after switching back on gives a late firing its chance
        // to show.
        animator->SetFireEvents(false);
        PrepareAndEvaluate(batch, 0.3f, true);
        animator->SetFireEvents(true);
        PrepareAndEvaluate(batch, 0.0f, true);
        EXPECT_EQ(TakeLog(), Log{}) << "events left unfired are not fired later";
    }
}

// The pass looks for events only while a clip of the controller has some: events given to a playing clip
// fire from the next pass on.
TEST_F(AnimationEventTest, EventsGivenToAPlayingClipFireFromTheNextPass)
{
    vantor::memory::ChainedAllocator chain(4096);
    GameObject& gameObject = MakeScriptedObject("Animator");
    AnimationClip* clip = MakeDenseClip({0, 0, 0}, {1, 1, 1}, {TransformChannel(PathHash("Arm"), 1)});
    auto* animator = Produce<Animator>();
    animator->Reset();
    gameObject.AddComponentInternal(animator);
    animator->SetRuntimeAnimatorController(MakeStoredController(clip, OneClipController(1), chain));
    Animator* const batch[] = {animator};
    for (const float delta : {0.0f, 0.3f})
        PrepareAndEvaluate(batch, delta, true);
    EXPECT_EQ(TakeLog(), Log{});
    clip->SetEvents({Event(0.2f, "Hit", "a"), Event(0.5f, "Hit", "b"), Event(0.8f, "Hit", "c")});
    PrepareAndEvaluate(batch, 0.3f, true);
    // The state was already at 0.3 when the events arrived, so a at 0.2 is not made up for. The
    // pass from 0.3 to 0.6 fires just b.
    EXPECT_EQ(TakeLog(), Log{"b"});
}

TEST_F(AnimationEventTest, AComponentLeavingTheListsDuringTheTickDoesNotDisturbIt)
{
    GameObject& first = MakeScriptedObject("First");
    GameObject& second = MakeScriptedObject("Second");
    Animation& leaving =
        MakeAnimation(second, MakeLegacyClip("idle", 1.0f, kWrapModeLoop, {Event(0.0f, "Hit", "b")}));
    Animation& trigger =
        MakeAnimation(first, MakeLegacyClip("act", 1.0f, kWrapModeLoop, {Event(0.0f, "Leave")}));
    // Both events lie at time 0, so each component would fire in its first update. A "b" in the
    // log would mean that the second one was updated in spite of being disabled.
    leaving.Play("idle", Animation::kPlayStopSameLayer);
    trigger.Play("act", Animation::kPlayStopSameLayer);
    // Moved behind the trigger, the second component would be updated after it; it leaves first.
    leaving.AddToManager();
    animation_scripts::Actions().disable = &leaving;
    frames->Run();
    EXPECT_EQ(TakeLog(), (Log{"leave"}));
    // Still at its starting time: the component was dropped from the running tick, not merely kept
    // from firing.
    EXPECT_EQ(leaving.FindStateByName("idle")->GetTime(), 0.0);
    frames->Run();
    // The trigger goes on playing, but its event at 0 is not due again until the clip of one
    // second wraps.
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_FALSE(leaving.GetListNode().IsLinked());
    EXPECT_TRUE(trigger.GetListNode().IsLinked());
}

TEST_F(AnimationEventTest, InTheLoopOnlyComponentsAnimatingPhysicsAdvanceInTheFixedStep)
{
    GameObject& frameObject = MakeScriptedObject("Frame");
    GameObject& physicsObject = MakeScriptedObject("Physics");
    Animation& perFrame =
        MakeAnimation(frameObject, MakeLegacyClip("f", 4.0f, kWrapModeLoop, {Event(0.1f, "Step")}));
    Animation& physics =
        MakeAnimation(physicsObject, MakeLegacyClip("p", 4.0f, kWrapModeLoop, {Event(0.1f, "Step")}));
    // Set before the first frame runs, and the sole difference between the two components. Clips
    // of four seconds keep both from wrapping within the two frames, so their times can be
    // compared directly.
    physics.SetAnimatePhysics(true);
    perFrame.Play("f", Animation::kPlayStopSameLayer);
    physics.Play("p", Animation::kPlayStopSameLayer);
    frames->Run();
    // Both pass 0.1 in the first frame and log once each. The order of the two entries is left
    // open.
    EXPECT_THAT(TakeLog(), ::testing::UnorderedElementsAre("step fixed=1", "step fixed=0"));
    // Each advances once a frame: the one by the frame's time, the other by the fixed step's.
    const double frameTime = PlayerLoopFrames::kFrameTime;
    const double frameBefore = perFrame.FindStateByName("f")->GetTime();
    const double physicsBefore = physics.FindStateByName("p")->GetTime();
    EXPECT_NEAR(frameBefore, frameTime, 1e-6);
    // The physics state was last stepped at the fixed step's time, which lies behind the frame's: it was not
    // stepped again with the frame.
    EXPECT_LT(physicsBefore, frameBefore - 0.001);
    frames->Run();
    EXPECT_NEAR(perFrame.FindStateByName("f")->GetTime() - frameBefore, frameTime, 1e-6);
    // In the second frame both advance by the same amount, so the physics state keeps its distance
    // behind the other instead of falling further back.
    EXPECT_NEAR(physics.FindStateByName("p")->GetTime() - physicsBefore, frameTime, 1e-6);
}
} // namespace
