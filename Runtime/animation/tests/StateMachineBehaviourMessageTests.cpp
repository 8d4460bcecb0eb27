// The state machine messages reach the behaviours a controller lists for a state or a sub-state-machine:
// the methods' two parameter lists, the behaviours passed by, a throwing method and a sender that turns
// invalid while it sends.
#include "AnimationTestFixture.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/animation/playables/StateMachineBehaviourMessages.h"
#include "Runtime/animation/playables/StateMachineBehaviourSender.h"
#include "Runtime/animation/vantor/controller/StateMachineRecords.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "script_api/animation/Animator.h"
#include "script_api/animation/AnimatorRecords.h"
#include "script_api/animation/StateMachineBehaviours.h"

#include <gtest/gtest.h>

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
        Calls().push_back("enter " + std::to_string(info.fullPathHash) + " " + std::to_string(layer));
    }
    void OnStateExit(api::Animator*, api::AnimatorStateInfo, int32_t layer, ControllerPlayableHandle*)
    {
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
        Calls().push_back("throw");
        script_runtime::RaiseCoreException("System", "InvalidOperationException", "thrown on enter");
    }
};

// Turns the sender invalid, as a behaviour that disables the Animator's controller does.
struct Disabler : api::StateMachineBehaviour
{
    void OnStateEnter(api::Animator*, api::AnimatorStateInfo, int32_t)
    {
        Calls().push_back("disable");
        *s_SenderValid = false;
    }
};

inline void RegisterMessageScripts(script_runtime::ImageBuilder& image)
{
    image.Class<Recorder, api::StateMachineBehaviour>("Game", "Recorder")
        .Method<&Recorder::OnStateEnter>("OnStateEnter")
        .Method<&Recorder::OnStateExit>("OnStateExit")
        .Method<&Recorder::OnStateMachineEnter>("OnStateMachineEnter");
    image.Class<Thrower, api::StateMachineBehaviour>("Game", "Thrower")
        .Method<&Thrower::OnStateEnter>("OnStateEnter");
    image.Class<Disabler, api::StateMachineBehaviour>("Game", "Disabler")
        .Method<&Disabler::OnStateEnter>("OnStateEnter");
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
        count = static_cast<uint32_t>(ids.size());
        return ids.data();
    }
    const uint32_t* FindBehaviourIndices(uint32_t id, int32_t layerIndex, uint32_t& count) const override
    {
        const auto found = listed.find({id, layerIndex});
        count = found != listed.end() ? static_cast<uint32_t>(found->second.size()) : 0;
        return found != listed.end() ? found->second.data() : nullptr;
    }

    bool valid = true;
    std::vector<int32_t> ids;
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
        MakeAwakeScriptManager({"StateMessageTests.dll"});
        Calls().clear();
        state_machine_messages::s_SenderValid = &behaviours.valid;
        sender.sender = &behaviours;
    }
    void TearDown() override
    {
        state_machine_messages::s_SenderValid = nullptr;
        ScriptApiTest::TearDown();
    }

    // A behaviour of the script class, appended to the list; answers its index.
    MonoBehaviour& AddBehaviour(const char* className)
    {
        auto* script = Produce<MonoScript>();
        script->Init("", className, "Game", "StateMessageTests.dll", false);
        script->AwakeFromLoad(kAwakePlain);
        auto* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        behaviours.ids.push_back(behaviour->GetInstanceID());
        return *behaviour;
    }
    void List(uint32_t id, int32_t layer, std::vector<uint32_t> indices)
    {
        behaviours.listed[{id, layer}] = std::move(indices);
    }
    static AnimatorStateInfo StateWithPath(int32_t fullPath)
    {
        AnimatorStateInfo info;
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
    List(77, 0, {0});
    List(5, 1, {0});

    EXPECT_FALSE(SendStateMessage(sender, StateWithPath(77), 0, vantor::kStateMessageEnter));
    bool invoked = false;
    SendStateMessage(sender, StateWithPath(77), 0, vantor::kStateMessageExit, &invoked);
    EXPECT_TRUE(invoked);
    SendStateMessage(sender, StateWithPath(77), 1, vantor::kStateMessageEnter);
    SendStateMessage(sender, StateWithPath(78), 0, vantor::kStateMessageEnter);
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
    disabled.SetEnabled(false);
    List(9, 0, {0, 1, 2});

    ConsoleCapture console;
    EXPECT_TRUE(SendStateMessage(sender, StateWithPath(9), 0, vantor::kStateMessageEnter))
        << "a method threw";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"throw", "enter 9 0"}));
    EXPECT_TRUE(console.Contains("InvalidOperationException: thrown on enter")) << "the exception is logged";
}

TEST_F(StateMachineBehaviourMessageTest, ASenderThatTurnsInvalidStopsTheSending)
{
    AddBehaviour("Disabler");
    AddBehaviour("Recorder");
    List(3, 0, {0, 1});
    SendStateMessage(sender, StateWithPath(3), 0, vantor::kStateMessageEnter);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"disable"}));
    Calls().clear();
    SendStateMessage(sender, StateWithPath(3), 0, vantor::kStateMessageEnter);
    EXPECT_TRUE(Calls().empty()) << "an invalid sender sends nothing";
}
