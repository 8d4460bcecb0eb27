// The state machine messages reach the behaviours a controller lists for a state or a sub-state-machine:
// the methods' two parameter lists, the behaviours passed by, a throwing method and a sender that turns
// invalid while it sends. Through real Animators: each Animator's own copies of the behaviours, which go
// with the Animator or its controller, and a behaviour that takes the controller away inside a message.
#include "AnimationTestFixture.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/animation/animator/AnimatorFrameUpdate.h"
#include "Runtime/animation/playables/StateMachineBehaviourMessages.h"
#include "Runtime/animation/playables/StateMachineBehaviourSender.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/animation/vantor/controller/StateMachineRecords.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "Runtime/testsupport/script_api/TriggerControllers.h"
#include "script_api/animation/Animator.h"
#include "script_api/animation/AnimatorRecords.h"
#include "script_api/animation/StateMachineBehaviours.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace state_machine_messages
{
namespace api = OxlenEngine;
using ControllerPlayableHandle = api::Experimental::Director::AnimatorControllerPlayable;

// What the behaviours were called with, in order.
inline std::vector<std::string>& Calls()
{
    // Shared by the script methods and the tests. The fixture's SetUp empties it, and tests that
    // check several sendings one by one clear it in between.
    static std::vector<std::string> calls;
    return calls;
}
// The sender validity that the disabling behaviour clears.
inline bool* s_SenderValid = nullptr;

// OnStateEnter with three parameters, OnStateExit with four, OnStateMachineEnter with two.
struct Recorder : api::StateMachineBehaviour
{
    void OnStateEnter(api::Animator*, api::AnimatorStateInfo info, int32_t layer)
    {
        // Records the state's hash and the layer, so state 77 on layer 0 reads "enter 77 0".
        Calls().push_back("enter " + std::to_string(info.fullPathHash) + " " + std::to_string(layer));
    }
    void OnStateExit(api::Animator*, api::AnimatorStateInfo, int32_t layer, ControllerPlayableHandle*)
    {
        // This text can come from the form with four parameters alone, so it shows that the longer
        // parameter list was matched.
        Calls().push_back("exit with the playable " + std::to_string(layer));
    }
    void OnStateMachineEnter(api::Animator*, int32_t stateMachine)
    {
        Calls().push_back("machine " + std::to_string(stateMachine));
    }
};

struct Thrower : api::StateMachineBehaviour
{
    void OnStateEnter(api::Animator*, api::AnimatorStateInfo, int32_t)
    {
        // Noted before the exception is raised, so the test can see that the method was reached.
        Calls().push_back("throw");
        script_runtime::RaiseCoreException("System", "InvalidOperationException", "thrown on enter");
    }
};

// Turns the sender invalid, as a behaviour that disables the Animator's controller does.
struct Disabler : api::StateMachineBehaviour
{
    void OnStateEnter(api::Animator*, api::AnimatorStateInfo, int32_t)
    {
        // The pointer leads to the valid flag of the fixture's sender, whose HasControllerMemory
        // answers false from the next query on.
        Calls().push_back("disable");
        *s_SenderValid = false;
    }
};

// Note who got the enter and update messages: the behaviour's instance ID.
inline void NoteBy(const char* message, api::StateMachineBehaviour* behaviour)
{
    // Copies of one behaviour differ just in their instance ID, so the ID tells which Animator's
    // copy was called. AnimatorBehaviourTest::By builds the same text for the expected side.
    Calls().push_back(std::string(message) + " " + std::to_string(ScriptingObjectGetInstanceID(behaviour)));
}
struct Counter : api::StateMachineBehaviour
{
    void OnStateEnter(api::Animator*, api::AnimatorStateInfo, int32_t) { NoteBy("enter", this); }
    void OnStateUpdate(api::Animator*, api::AnimatorStateInfo, int32_t) { NoteBy("update", this); }
};
// The same, one instance for all Animators.
struct SharedCounter : api::StateMachineBehaviour
{
    void OnStateEnter(api::Animator*, api::AnimatorStateInfo, int32_t) { NoteBy("enter", this); }
    void OnStateUpdate(api::Animator*, api::AnimatorStateInfo, int32_t) { NoteBy("update", this); }
};

// What a behaviour does to its Animator from inside OnStateMachineEnter.
inline std::function<void(::Animator&)> s_Interference;
struct Interferer : api::StateMachineBehaviour
{
    void OnStateEnter(api::Animator* animator, api::AnimatorStateInfo, int32_t layer)
    {
        // Noted before the action runs, as the action may take the controller or the game object
        // away. The action must be set by then: calling an empty std::function throws.
        Calls().push_back("interfere on layer " + std::to_string(layer));
        // The script object is turned into the native Animator through its cached pointer, so the
        // action works on the very Animator that is sending the message.
        s_Interference(*static_cast<::Animator*>(ScriptingObjectGetCachedPtr(animator)));
    }
    void OnStateMachineEnter(api::Animator* animator, int32_t stateMachine)
    {
        Calls().push_back("interfere " + std::to_string(stateMachine));
        s_Interference(*static_cast<::Animator*>(ScriptingObjectGetCachedPtr(animator)));
    }
};

inline void RegisterMessageScripts(script_runtime::ImageBuilder& image)
{
    // A message finds just the methods registered here. Recorder has no OnStateUpdate, and one
    // test relies on that to see a message pass without a call.
    image.Class<Recorder, api::StateMachineBehaviour>("Game", "Recorder")
        .Method<&Recorder::OnStateEnter>("OnStateEnter")
        .Method<&Recorder::OnStateExit>("OnStateExit")
        .Method<&Recorder::OnStateMachineEnter>("OnStateMachineEnter");
    image.Class<Thrower, api::StateMachineBehaviour>("Game", "Thrower")
        .Method<&Thrower::OnStateEnter>("OnStateEnter");
    image.Class<Disabler, api::StateMachineBehaviour>("Game", "Disabler")
        .Method<&Disabler::OnStateEnter>("OnStateEnter");
    image.Class<Counter, api::StateMachineBehaviour>("Game", "Counter")
        .Method<&Counter::OnStateEnter>("OnStateEnter")
        .Method<&Counter::OnStateUpdate>("OnStateUpdate");
    // The attribute is what sets this class apart from Counter: Animators use the listed behaviour
    // itself instead of making a copy.
    image.Class<SharedCounter, api::StateMachineBehaviour>("Game", "SharedCounter")
        .Attribute(script_runtime::ClassOf<api::SharedBetweenAnimatorsAttribute>())
        .Method<&SharedCounter::OnStateEnter>("OnStateEnter")
        .Method<&SharedCounter::OnStateUpdate>("OnStateUpdate");
    image.Class<Interferer, api::StateMachineBehaviour>("Game", "Interferer")
        .Method<&Interferer::OnStateEnter>("OnStateEnter")
        .Method<&Interferer::OnStateMachineEnter>("OnStateMachineEnter");
}
} // namespace state_machine_messages

namespace
{
using state_machine_messages::Calls;

// A controller playable's sender part over a list of behaviours and the indices listed per key and layer.
class ListedBehaviours : public IStateMachineBehaviourSender
{
public:
    bool HasControllerMemory() const override { return valid; }
    bool HasBehaviours() const override { return !ids.empty(); }
    const int32_t* GetBehaviourInstanceIDs(uint32_t& count) const override
    {
        // The pointer leads into the vector, so it holds until the next behaviour is added.
        count = static_cast<uint32_t>(ids.size());
        return ids.data();
    }
    const uint32_t* FindBehaviourIndices(uint32_t id, int32_t layerIndex, uint32_t& count) const override
    {
        // Key and layer have to match together. Without an entry the count is 0 and the pointer
        // null.
        const auto found = listed.find({id, layerIndex});
        count = found != listed.end() ? static_cast<uint32_t>(found->second.size()) : 0;
        return found != listed.end() ? found->second.data() : nullptr;
    }

    bool valid = true;
    std::vector<int32_t> ids;
    // The indices are positions in ids, not instance IDs.
    std::map<std::pair<uint32_t, int32_t>, std::vector<uint32_t>> listed;
};

class StateMachineBehaviourMessageTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"StateMessageTests.dll", &state_machine_messages::RegisterMessageScripts}};
    }
    void RegisterFurtherClasses() override { RegisterScriptBehaviourClasses(); }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        // The script manager loads the test assembly, so it has to be awake before a behaviour's
        // class can be resolved.
        MakeAwakeScriptManager({"StateMessageTests.dll"});
        Calls().clear();
        // The Disabler reaches the sender through this global. TearDown clears it, because the
        // flag is a member and ends with the fixture.
        state_machine_messages::s_SenderValid = &behaviours.valid;
        sender.sender = &behaviours;
    }
    void TearDown() override
    {
        state_machine_messages::s_SenderValid = nullptr;
        ScriptApiTest::TearDown();
    }

    // A behaviour of the script class.
    static MonoBehaviour& MakeBehaviour(const char* className)
    {
        auto* script = Produce<MonoScript>();
        // The script is initialised and awakened before the behaviour gets it, so that its class
        // is already known when the instance is made. The behaviour belongs to no game object.
        script->Init("", className, "Game", "StateMessageTests.dll", false);
        script->AwakeFromLoad(kAwakePlain);
        auto* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        return *behaviour;
    }
    // The same, appended to the list.
    MonoBehaviour& AddBehaviour(const char* className)
    {
        MonoBehaviour& behaviour = MakeBehaviour(className);
        // The order of adding gives the index that List refers to: the first behaviour added is 0.
        behaviours.ids.push_back(behaviour.GetInstanceID());
        return behaviour;
    }
    void List(uint32_t id, int32_t layer, std::vector<uint32_t> indices)
    {
        behaviours.listed[{id, layer}] = std::move(indices);
    }
    static AnimatorStateInfo StateWithPath(int32_t fullPath)
    {
        AnimatorStateInfo info;
        // Just the full path hash is set; it is the key the tests list their behaviours under.
        info.fullPathHash = fullPath;
        return info;
    }

    ListedBehaviours behaviours;
    StateMachineBehaviourSender sender;
};
} // namespace

TEST_F(StateMachineBehaviourMessageTest, EachParameterListIsCalledForItsKeyAndLayerOnly)
{
    ASSERT_NE(AddBehaviour("Recorder").GetInstance(), nullptr);
    // One behaviour listed twice: for state 77 on layer 0 and for sub-state-machine 5 on layer 1.
    List(77, 0, {0});
    List(5, 1, {0});

    // The answer tells whether a method threw, not whether one was called. The separate invoked
    // flag reports the call.
    EXPECT_FALSE(SendStateMessage(sender, StateWithPath(77), 0, vantor::kStateMessageEnter));
    bool invoked = false;
    SendStateMessage(sender, StateWithPath(77), 0, vantor::kStateMessageExit, &invoked);
    EXPECT_TRUE(invoked);
    // The right state on the wrong layer, then the wrong state on the right layer. Neither adds a
    // call.
    SendStateMessage(sender, StateWithPath(77), 1, vantor::kStateMessageEnter);
    SendStateMessage(sender, StateWithPath(78), 0, vantor::kStateMessageEnter);
    // Set back first, so the true left by the exit message cannot pass for a new call.
    invoked = false;
    SendStateMessage(sender, StateWithPath(77), 0, vantor::kStateMessageUpdate, &invoked);
    EXPECT_FALSE(invoked) << "no OnStateUpdate declared";
    SendStateMachineMessage(sender, 5, 1, vantor::kStateMessageMachineEnter);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter 77 0", "exit with the playable 0", "machine 5"}));
}

TEST_F(StateMachineBehaviourMessageTest, ADisabledOneIsPassedByAndAThrowingOneDoesNotStopTheNext)
{
    MonoBehaviour& disabled = AddBehaviour("Recorder");
    AddBehaviour("Thrower");
    AddBehaviour("Recorder");
    // Disabled but still listed, so it is the sender that has to skip it.
    disabled.SetEnabled(false);
    List(9, 0, {0, 1, 2});

    // Has to exist before the message is sent, to catch the exception's log entry.
    ConsoleCapture console;
    EXPECT_TRUE(SendStateMessage(sender, StateWithPath(9), 0, vantor::kStateMessageEnter))
        << "a method threw";
    // Two Recorders are listed but one entry appears: the enabled one at index 2, called after the
    // throw.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"throw", "enter 9 0"}));
    EXPECT_TRUE(console.Contains("InvalidOperationException: thrown on enter")) << "the exception is logged";
}

TEST_F(StateMachineBehaviourMessageTest, ASenderThatTurnsInvalidStopsTheSending)
{
    AddBehaviour("Disabler");
    AddBehaviour("Recorder");
    // The Disabler comes first, so the Recorder after it is reached just if validity is not
    // checked again between two behaviours.
    List(3, 0, {0, 1});
    SendStateMessage(sender, StateWithPath(3), 0, vantor::kStateMessageEnter);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"disable"}));
    Calls().clear();
    // The flag is still false from the first sending, so now not even the Disabler is called.
    SendStateMessage(sender, StateWithPath(3), 0, vantor::kStateMessageEnter);
    EXPECT_TRUE(Calls().empty()) << "an invalid sender sends nothing";
}

namespace
{
namespace cd = controllerdescription;
namespace tc = triggercontrollers;

// Animators on new active game objects over stored controllers that list script behaviours, stepped
// frame by frame through both passes.
class AnimatorBehaviourTest : public StateMachineBehaviourMessageTest
{
protected:
    void RegisterFurtherClasses() override
    {
        StateMachineBehaviourMessageTest::RegisterFurtherClasses();
        tc::RegisterAnimatorClasses();
    }
    void SetUp() override
    {
        StateMachineBehaviourMessageTest::SetUp();
        StartAnimation();
    }
    void TearDown() override
    {
        // The action may refer to a local variable of the finished test, so it is dropped first.
        // Animation is stopped after the base teardown and so is still running while the base
        // fixture is taken down.
        state_machine_messages::s_Interference = nullptr;
        StateMachineBehaviourMessageTest::TearDown();
        StopAnimation();
    }

    AnimatorController* MakeController(const cd::Controller& description,
                                       const std::vector<MonoBehaviour*>& listed,
                                       const std::vector<StateMachineBehaviourKey>& keys)
    {
        auto* controller = Produce<AnimatorController>();
        controller->Reset();
        controller->SetControllerConstant(*cd::BuildControllerConstant(description, chain));
        // The indices in the keys count positions in this list, so both have to be filled in
        // together, and before the controller awakes.
        controller->GetBehaviours().assign(listed.begin(), listed.end());
        controller->GetBehaviourKeys() = keys;
        controller->AwakeFromLoad(kAwakeLoadedFromFile);
        return controller;
    }
    static void RunFrame(Animator& animator)
    {
        // A batch of one Animator goes through both passes in order, evaluating first and writing
        // afterwards, with the same time step of 0.1.
        Animator* const batch[] = {&animator};
        PrepareAndEvaluate(batch, 0.1f, true);
        WriteAndIK(batch, 0.1f, true);
    }
    static std::vector<int32_t> BehaviourIDs(const Animator& animator)
    {
        uint32_t count = 0;
        // The IDs belong to the playable, so they are copied into a vector that outlives changes
        // to the Animator. The Animator needs a controller playable here.
        const int32_t* ids = animator.GetControllerPlayable()->GetBehaviourInstanceIDs(count);
        return {ids, ids + count};
    }
    static std::string By(const char* message, int32_t instanceID)
    {
        return std::string(message) + " " + std::to_string(instanceID);
    }

    // Holds the controller constants. As a member it outlives the test body, and with it the
    // controllers made there.
    vantor::memory::ChainedAllocator chain{4096};
};

// One state, the hash of "Idle" as all three of its IDs.
cd::Controller IdleController()
{
    cd::State idle;
    idle.ids[0] = idle.ids[1] = idle.ids[2] = static_cast<uint32_t>(Animator::StringToHash("Idle"));
    idle.loop = true;
    cd::StateMachine machine;
    machine.states = {idle};
    cd::Controller controller;
    controller.layers = {cd::Layer{}};
    controller.stateMachines = {machine};
    return controller;
}
} // namespace

TEST_F(AnimatorBehaviourTest, EachAnimatorsCopiesGetItsMessagesAndGoWithTheAnimatorOrItsController)
{
    MonoBehaviour& own = MakeBehaviour("Counter");
    MonoBehaviour& shared = MakeBehaviour("SharedCounter");
    const auto idle = static_cast<uint32_t>(Animator::StringToHash("Idle"));
    // One controller for three Animators. Both behaviours are listed for "Idle" on layer 0,
    // Counter as index 0 and SharedCounter as index 1.
    AnimatorController* controller = MakeController(IdleController(), {&own, &shared}, {{idle, 0, {0, 1}}});
    Animator* animators[] = {&tc::AddAnimatorOnNewObject(controller), &tc::AddAnimatorOnNewObject(controller),
                             &tc::AddAnimatorOnNewObject(controller)};

    std::vector<int32_t> copies;
    for (Animator* animator : animators)
    {
        ASSERT_TRUE(animator->EnsureBound());
        // The Animator's list keeps the controller's order: a copy of Counter first, then the
        // shared behaviour itself.
        const std::vector<int32_t> ids = BehaviourIDs(*animator);
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_EQ(ids[1], shared.GetInstanceID()) << "a shared class is not copied";
        auto* copy = DynamicCast<MonoBehaviour>(DereferencePPtr(ids[0]));
        ASSERT_NE(copy, nullptr) << "the copy resolves right after it is made";
        EXPECT_NE(copy, &own);
        EXPECT_NE(copy->GetInstance(), nullptr);
        EXPECT_EQ(copy->GetHideFlags(), 61u);
        copies.push_back(ids[0]);
    }
    EXPECT_NE(copies[0], copies[1]);

    // The first frame enters "Idle". The third Animator is bound but not stepped, so its copy
    // receives nothing.
    RunFrame(*animators[0]);
    RunFrame(*animators[1]);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{By("enter", copies[0]), By("enter", shared.GetInstanceID()),
                                        By("enter", copies[1]), By("enter", shared.GetInstanceID())}));

    // The Animator destroyed, the controller taken from one, the controller itself destroyed: each time
    // that Animator's copy goes, the listed behaviours stay.
    DestroyObjectImmediate(animators[0], false);
    EXPECT_FALSE(IsInstanceIDRegistered(copies[0]));
    Calls().clear();
    // The second frame of this Animator stays in "Idle", so the message is now an update. The
    // destroyed Animator's copy is silent.
    RunFrame(*animators[1]);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{By("update", copies[1]), By("update", shared.GetInstanceID())}));
    // Taking the controller away removes the second Animator's copy; destroying the controller
    // then removes the third's, which still used it.
    animators[1]->SetRuntimeAnimatorController(nullptr);
    DestroyObjectImmediate(controller, false);
    for (int32_t copy : copies)
        EXPECT_FALSE(IsInstanceIDRegistered(copy)) << copy;
    EXPECT_TRUE(IsInstanceIDRegistered(own.GetInstanceID()));
    EXPECT_TRUE(IsInstanceIDRegistered(shared.GetInstanceID()));
    Calls().clear();
    // Both Animators still exist without a controller, and stepping them has to be harmless and
    // silent.
    RunFrame(*animators[1]);
    RunFrame(*animators[2]);
    EXPECT_TRUE(Calls().empty());
}

namespace
{
// Two layers, each with its own state machine: the trigger "Go" leads from "Idle" through the entry
// selector of sub-state-machine 500 (layer 0) or 600 (layer 1) to "Run".
cd::Controller TwoLayersThroughSelectors()
{
    const auto go = static_cast<uint32_t>(Animator::StringToHash("Go"));
    cd::Controller controller;
    for (uint32_t layer = 0; layer < 2; ++layer)
    {
        cd::State idle;
        idle.ids[2] = static_cast<uint32_t>(Animator::StringToHash("Idle"));
        idle.loop = true;
        cd::Transition toSelector;
        // A destination from kSelectorBase on means a selector instead of a state; the base itself
        // is the first selector of the machine.
        toSelector.destination = vantor::kSelectorBase;
        toSelector.conditions = {{vantor::kConditionIf, go, 0.0f}};
        idle.transitions = {toSelector};
        cd::State run;
        run.ids[2] = static_cast<uint32_t>(Animator::StringToHash("Run"));
        run.loop = true;
        cd::Selector entry;
        // The formula gives 500 + 100 * 0 = 500 for the first layer and 500 + 100 * 1 = 600 for
        // the second, so the messages tell the layers apart.
        entry.id = 500 + 100 * layer;
        // Leads to state 1, "Run", with no condition, so the selector is passed within the same
        // step.
        entry.transitions = {{1, {}}};
        cd::StateMachine machine;
        machine.states = {idle, run};
        machine.selectors = {entry};
        controller.stateMachines.push_back(machine);
        cd::Layer record;
        // Layer 0 uses machine 0 and layer 1 machine 1, matching the order they are pushed in.
        record.stateMachine = layer;
        controller.layers.push_back(record);
    }
    // One trigger serves both layers, so setting it once moves both of them in the same frame.
    controller.parameters = {{go, vantor::kValueTypeTrigger, 0.0f}};
    return controller;
}
} // namespace

// What a behaviour does inside a message; whether that takes the controller away, or is refused (destroying
// the Animator at once).
struct Interference
{
    const char* name;
    std::function<void(Animator&)> action;
    bool stops;
    bool refused;
};

// Takes the pointer by reference because the list is built while it is still null. The action that
// destroys the controller then sees the one made in the current round of the caller's loop, whose
// variable has to outlive the list.
std::vector<Interference> Interferences(AnimatorController*& controller)
{
    return {
        {"nothing done", [](Animator&) {}, false, false},
        {"the controller taken away",
         [](Animator& animator) { animator.SetRuntimeAnimatorController(nullptr); }, true, false},
        {"the game object deactivated",
         [](Animator& animator) { animator.GetGameObject()->SetActive(false); }, true, false},
        {"the controller destroyed", [&controller](Animator&) { DestroyObjectImmediate(controller, false); },
         true, false},
        {"the Animator destroyed at once",
         [](Animator& animator) { DestroyObjectImmediate(&animator, false); }, false, true},
    };
}
constexpr const char* kDestroyRefused = "Destroying components immediately is not permitted";

TEST_F(AnimatorBehaviourTest, ABehaviourThatTakesTheControllerAwayInASubStateMachineMessageStopsTheStep)
{
    MonoBehaviour& interferer = MakeBehaviour("Interferer");
    MonoBehaviour& recorder = MakeBehaviour("Recorder");
    AnimatorController* controller = nullptr;
    for (const Interference& test : Interferences(controller))
    {
        SCOPED_TRACE(test.name);
        // On layer 0 the Interferer comes before the Recorder; on layer 1 the Recorder is alone. A
        // missing "machine 500" would mean that the next behaviour was skipped, a missing "machine
        // 600" that the next layer was.
        controller = MakeController(TwoLayersThroughSelectors(), {&interferer, &recorder},
                                    {{500, 0, {0, 1}}, {600, 1, {1}}});
        Animator& animator = tc::AddAnimatorOnNewObject(controller);
        // Bound before the trigger is set, so that the controller's parameters already exist to
        // take it.
        ASSERT_TRUE(animator.EnsureBound());
        animator.SetTrigger("Go");
        state_machine_messages::s_Interference = test.action;
        Calls().clear();
        ConsoleCapture console;
        RunFrame(animator);
        EXPECT_EQ(console.Contains(kDestroyRefused), test.refused);
        if (test.stops)
        {
            // The Interferer's own entry is there because it is written before the action runs.
            EXPECT_EQ(Calls(), std::vector<std::string>{"interfere 500"})
                << "neither the next behaviour nor layer";
            EXPECT_EQ(animator.GetControllerPlayable()->GetControllerMemory(), nullptr);
            continue;
        }
        // Holds for the harmless action and for the refused destruction: after both, the sending
        // and the step go on as usual.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"interfere 500", "machine 500", "machine 600"}));
        AnimatorStateInfo second;
        ASSERT_TRUE(animator.GetControllerPlayable()->GetAnimatorStateInfo(1, 0, second));
        EXPECT_EQ(second.fullPathHash, Animator::StringToHash("Run")) << "the second layer stepped";
    }
}

TEST_F(AnimatorBehaviourTest, ABehaviourThatTakesTheControllerAwayInAStateMessageStopsTheSending)
{
    MonoBehaviour& interferer = MakeBehaviour("Interferer");
    MonoBehaviour& recorder = MakeBehaviour("Recorder");
    const auto idle = static_cast<uint32_t>(Animator::StringToHash("Idle"));
    const std::string secondLayerEntered = "enter " + std::to_string(idle) + " 1";
    AnimatorController* controller = nullptr;
    for (const Interference& test : Interferences(controller))
    {
        SCOPED_TRACE(test.name);
        controller = MakeController(TwoLayersThroughSelectors(), {&interferer, &recorder},
                                    {{idle, 0, {0, 1}}, {idle, 1, {1}}});
        // No trigger is set here: the first frame enters "Idle" on both layers, and that sends the
        // state messages under test.
        Animator& animator = tc::AddAnimatorOnNewObject(controller);
        state_machine_messages::s_Interference = test.action;
        Calls().clear();
        ConsoleCapture console;
        RunFrame(animator);
        EXPECT_EQ(console.Contains(kDestroyRefused), test.refused);
        // The entry before the action is common to all rows. If the controller stays, the Recorder
        // follows on layer 0 and then on layer 1; otherwise nothing may follow.
        std::vector<std::string> expected = {"interfere on layer 0"};
        if (!test.stops)
            expected.insert(expected.end(), {"enter " + std::to_string(idle) + " 0", secondLayerEntered});
        EXPECT_EQ(Calls(), expected);
    }
}
