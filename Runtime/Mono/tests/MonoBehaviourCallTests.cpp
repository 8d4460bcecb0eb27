/*
 * Checks how native code calls methods of a script behaviour: directly with one argument, by name,
 * and through engine messages. The Receiver script logs what reaches it, SetupCoroutine logs the
 * calls handed over to the script side, and ReportCapture collects the errors. Together they show
 * which of three ways a call took: run natively, passed on, or refused with a report. Both logs
 * are static and are cleared before a test.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ScriptEngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using game_scripts::Receiver;

// The behaviour here is bound to its script but joins no game object, so calls and messages are
// given to it directly.
class MonoBehaviourCallTest : public ScriptEngineTest
{
protected:
    void SetUp() override
    {
        ScriptEngineTest::SetUp();
        Receiver::Calls().clear();
        test_engine::SetupCoroutine::Calls().clear();
        m_Behaviour = Produce<MonoBehaviour>();
        m_Behaviour->SetScript(MakeScript("Game", "Receiver")->GetInstanceID());
    }

    // Runs the method with the argument and expects that no exception comes back. An argument that
    // does not match raises none here; it shows up in the logs instead.
    void Call(const char* name, ScriptingObject* argument)
    {
        ScriptingObject* exception = nullptr;
        m_Behaviour->CallMethodWithArgument(m_Behaviour->FindMethod(name), argument, &exception);
        EXPECT_EQ(exception, nullptr);
    }

    // Callers spell out T because the boxed type, not the value, decides which conversion is
    // tried: Boxed<int32_t>(3) and Boxed<float>(3) take different paths.
    template <typename T> static ScriptingObject* Boxed(T value) { return script_runtime::BoxValue(value); }

    // Finds a message by its name in the engine's table, comparing text and not pointers. An
    // unknown name gives -1, which is no valid index, so callers pass names that the table has.
    static int32_t MessageIndex(const char* name)
    {
        for (int32_t index = 0; index < GetMessageCount(); ++index)
            if (std::string(GetMessageName(index)) == name)
                return index;
        return -1;
    }

    MonoBehaviour* m_Behaviour = nullptr;
};

TEST_F(MonoBehaviourCallTest, ArgumentsAreMatchedToTheParameter)
{
    Call("TakeFloat", Boxed<int32_t>(3));
    Call("TakeDouble", Boxed<int32_t>(3));
    Call("TakeDouble", Boxed<float>(1.5f));
    Call("TakeFloat", Boxed<double>(0.25));
    // Fractions are cut off towards zero: 2.9 becomes 2 and -2.9 becomes -2, where rounding down
    // would give -3.
    Call("TakeInt", Boxed<float>(2.9f));
    Call("TakeInt", Boxed<double>(-2.9));
    Call("TakeInt", Boxed<int32_t>(7));
    Call("TakeString", reinterpret_cast<ScriptingObject*>(script_runtime::NewStringFromUtf8("text")));
    Call("NoParameters", Boxed<int32_t>(1));
    EXPECT_THAT(Receiver::Calls(),
                ElementsAre("float 3.000000", "double 3.000000", "double 1.500000", "float 0.250000", "int 2",
                            "int -2", "int 7", "string", "none"));

    // What the engine cannot match goes to the script side.
    Call("TakeString", Boxed<int32_t>(3));
    Call("TakeCollision", Boxed<int32_t>(3));
    // A bool is not treated as a number, so it is not converted to an int natively and takes the
    // same way as a wrong object type.
    Call("TakeInt", Boxed<bool>(true));
    EXPECT_THAT(test_engine::SetupCoroutine::Calls(),
                ElementsAre("InvokeMember TakeString", "InvokeMember TakeCollision", "InvokeMember TakeInt"));
}

TEST_F(MonoBehaviourCallTest, ParameterCountsTheArgumentCannotFillAreReported)
{
    ReportCapture capture;
    ScriptingObject* exception = nullptr;
    m_Behaviour->CallMethodWithArgument(m_Behaviour->FindMethod("TwoParameters"), Boxed<int32_t>(1),
                                        &exception);
    // A null argument counts as no argument at all, so a method with one parameter is refused with
    // "no parameters" rather than called with zero.
    m_Behaviour->CallMethodWithArgument(m_Behaviour->FindMethod("TakeInt"), nullptr, &exception);
    EXPECT_THAT(Receiver::Calls(), IsEmpty());
    ASSERT_TRUE(capture.ExpectReportCount(2));
    EXPECT_EQ(capture.Reports()[0].text,
              "Failed to call function TwoParameters of class Receiver\nCalling function "
              "TwoParameters with 1 parameter but the function requires 2.");
    EXPECT_EQ(capture.Reports()[1].text,
              "Failed to call function TakeInt of class Receiver\nCalling function "
              "TakeInt with no parameters but the function requires 1.");
    EXPECT_EQ(capture.Reports()[0].mode, 1u);
    // The report carries the behaviour's ID, which ties the message to the object it concerns.
    EXPECT_EQ(capture.Reports()[0].instanceID, m_Behaviour->GetInstanceID());
}

TEST_F(MonoBehaviourCallTest, CallsByNameTakeParameterlessMethodsStaticOrNot)
{
    EXPECT_TRUE(m_Behaviour->CallMethodByName("NoParameters"));
    EXPECT_TRUE(m_Behaviour->CallMethodByName("StaticAction"));
    // A method that needs a parameter is refused just like one that does not exist: the result is
    // false and nothing is run.
    EXPECT_FALSE(m_Behaviour->CallMethodByName("TakeInt"));
    EXPECT_FALSE(m_Behaviour->CallMethodByName("Missing"));
    EXPECT_THAT(Receiver::Calls(), ElementsAre("none", "static"));
    EXPECT_EQ(m_Behaviour->GetScriptClassName(), "Receiver");
    // Without a script the name is empty, so callers need no check for a missing class.
    EXPECT_EQ(Produce<MonoBehaviour>()->GetScriptClassName(), "");
}

TEST_F(MonoBehaviourCallTest, EngineMessagesReachTheirMethodsWithTheirArgument)
{
    MessageData none;
    MessageData level(int32_t{3}, kMessageParameterInt);
    // A behaviour can handle a message when its script class has the method; Receiver has
    // OnLevelWasLoaded but not OnBecameVisible.
    ASSERT_TRUE(m_Behaviour->CanHandleEngineMessage(MessageIndex("OnLevelWasLoaded")));
    EXPECT_FALSE(m_Behaviour->CanHandleEngineMessage(MessageIndex("OnBecameVisible")));
    m_Behaviour->HandleEngineMessage(MessageIndex("OnLevelWasLoaded"), level);

    // A disabled behaviour still gets messages that do not ask for enabled scripts.
    m_Behaviour->SetEnabled(false);
    m_Behaviour->HandleEngineMessage(MessageIndex("OnCollisionEnter"), none);
    // The counterpart to the collision: this message leaves no line in the log while the behaviour
    // is disabled.
    m_Behaviour->HandleEngineMessage(MessageIndex("OnAnimatorMove"), none);
    EXPECT_THAT(Receiver::Calls(), ElementsAre("OnLevelWasLoaded 3", "OnCollisionEnter"));
}

// The 3D physics module's collision objects: the one object given, noting the message's data.
class MadeCollisions final : public ScriptCollisionObjects
{
public:
    // The object is held by plain pointer and handed out again for each request, so the test
    // decides what the script method receives.
    explicit MadeCollisions(ScriptingObject* object) : made(object) {}
    ScriptingObject* MakeCollision(void* collisionData) override
    {
        // Just the address is noted, so the test can check that the message's data arrives
        // unchanged.
        data.push_back(collisionData);
        return made;
    }
    ScriptingObject* made;
    std::vector<void*> data;
};

// The 2D module's, counting what it is asked.
class CountedCollisions2D final : public ScriptCollision2DObjects
{
public:
    // Giving null is enough here, since the test expects that this is never asked.
    ScriptingObject* MakeCollision2D(void*) override
    {
        ++calls;
        return nullptr;
    }
    int calls = 0;
};

TEST_F(MonoBehaviourCallTest, ACollisionMessageGetsItsObjectFromThe3DModulesSeamOnly)
{
    // Its address is what matters: the message carries it untyped, and the test compares the
    // pointer, not the number.
    int32_t record = 7;
    MessageData collision(static_cast<void*>(&record), kMessageParameterCollision);
    CountedCollisions2D objects2D;
    ScopedService<ScriptCollision2DObjects> installed2D(&objects2D);
    // With just the 2D service installed, nobody can make the 3D object. The method is still
    // called, with null, and the 2D service is not asked in its place.
    m_Behaviour->HandleEngineMessage(MessageIndex("OnCollisionExit"), collision);
    {
        // Declared before the ScopedService that points to it, so it is destroyed after the
        // service is uninstalled. The inner block limits the 3D service to this one message.
        MadeCollisions objects(ScriptingObjectNew(EngineClass("OxlenEngine", "Collision")));
        ScopedService<ScriptCollisionObjects> installed(&objects);
        m_Behaviour->HandleEngineMessage(MessageIndex("OnCollisionExit"), collision);
        EXPECT_THAT(objects.data, ElementsAre(&record));
    }
    EXPECT_EQ(objects2D.calls, 0);
    EXPECT_THAT(Receiver::Calls(),
                ElementsAre("OnCollisionExit with null", "OnCollisionExit with a collision"));
}

TEST_F(MonoBehaviourCallTest, AnObjectOfAnotherClassIsReportedAndNotPassed)
{
    ReportCapture capture;
    MessageData unrelated;
    unrelated.parameterKind = kMessageParameterScriptObject;
    // A Receiver instance where the method takes a Collision. The class is checked before the
    // call, so the method is not run, and the report names both classes.
    unrelated.scriptObject = m_Behaviour->GetInstance();
    m_Behaviour->HandleEngineMessage(MessageIndex("OnControllerColliderHit"), unrelated);
    EXPECT_THAT(Receiver::Calls(), IsEmpty());
    ASSERT_TRUE(capture.ExpectReportCount(1));
    EXPECT_EQ(
        capture.Reports()[0].text,
        "OnControllerColliderHit couldn't be called because the expected parameter Collision doesn't match "
        "Receiver.");

    MessageData collision;
    collision.parameterKind = kMessageParameterScriptObject;
    // The same message with an object of the expected class goes through, which shows that the
    // class alone made the difference.
    collision.scriptObject = ScriptingObjectNew(EngineClass("OxlenEngine", "Collision"));
    m_Behaviour->HandleEngineMessage(MessageIndex("OnControllerColliderHit"), collision);
    EXPECT_THAT(Receiver::Calls(), ElementsAre("OnControllerColliderHit"));
}

TEST_F(MonoBehaviourCallTest, MessagesSentToAGameObjectReachItsScriptBehaviours)
{
    GameObject* gameObject = Produce<GameObject>();
    gameObject->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    gameObject->Activate();
    // A second behaviour, because the fixture's own is on no game object. Both would write to the
    // same log, so the single line expected below also shows that the message reached just the
    // attached one.
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    behaviour->SetScript(MakeScript("Game", "Receiver")->GetInstanceID());
    gameObject->AddComponentInternal(behaviour);
    MessageData level(int32_t{5}, kMessageParameterInt);
    gameObject->SendMessage(Messages::OnLevelWasLoaded, level);
    EXPECT_THAT(Receiver::Calls(), ElementsAre("OnLevelWasLoaded 5"));
}
} // namespace
