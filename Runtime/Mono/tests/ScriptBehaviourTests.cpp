/*
 * Follows a script instance through its life beside a component: attached, woken, updated by the
 * frame loop, and collected after the component is destroyed. A behaviour made for the test holds
 * the instance and forwards the engine's calls to script methods found by name. The script's log
 * shows the order of those calls, and its count of finalized instances shows whether the collector
 * took the instance too early or not at all.
 */
#include "Platform/script_runtime/Heap.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/behaviours/BehaviourManagers.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
// A behaviour of the tests that runs a script instance it owns: Awake when woken, Start before its
// first Update, Update every frame; exceptions are logged against the behaviour.
class ScriptRunner : public Behaviour
{
    OXLEN_CLASS_WITH_ID(ScriptRunner, Behaviour, 319, false)

    ScriptRunner(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_UpdateNode(this) {}

    // Has to run before the runner is added to an active game object, because Awake is looked up
    // in m_ScriptClass. The instance ID and cached pointer lead from the script object to the
    // runner, and SetCachedScriptObject leads back.
    void AttachScript(ScriptingClass* scriptClass)
    {
        m_ScriptClass = scriptClass;
        ScriptingObject* instance = ScriptingObjectNew(scriptClass);
        ScriptingObjectSetInstanceID(instance, GetInstanceID());
        ScriptingObjectSetCachedPtr(instance, this);
        SetCachedScriptObject(instance);
    }

    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        CallScript("Awake");
        Behaviour::AwakeFromLoad(mode);
    }

    void Update() override
    {
        if (!m_Started)
        {
            // Set before the call, so that an Update nested inside Start would not run Start
            // again.
            m_Started = true;
            CallScript("Start");
        }
        CallScript("Update");
    }

    void AddToManager() override { GetBehaviourManager().AddBehaviour(m_UpdateNode, 0); }
    // The node is a member of the runner, so it must be out of the manager's list before the
    // runner's memory goes.
    void RemoveFromManager() override { m_UpdateNode.Unlink(); }

private:
    void CallScript(const char* name)
    {
        // Methods are looked up on each call and must take no parameters. A class without the
        // method, or a runner without an instance, is passed over silently.
        ScriptingMethod method = ScriptingClassFindMethod(m_ScriptClass, name, 0);
        if (method == nullptr || GetCachedScriptObject() == nullptr)
            return;
        ScriptingObject* exception = nullptr;
        ScriptingMethodInvoke(method, GetCachedScriptObject(), nullptr, &exception);
        // The exception goes no further than the log, so the frame carries on and later frames
        // call the script again.
        if (exception != nullptr)
            LogScriptingException(exception, GetInstanceID(), "");
    }

    ScriptingClass* m_ScriptClass = nullptr;
    bool m_Started = false;
    UpdateListNode m_UpdateNode;
};

class ScriptBehaviourTest : public EngineScriptTest
{
protected:
    void RegisterFixtureClasses() override { RegisterClassOf<ScriptRunner>(); }
};

// Makes the runner in a frame of its own, so that no pointer to the script instance stays on the test's
// stack.
[[gnu::noinline]] ScriptRunner* AddRunner(ScriptBehaviourTest& test, GameObject& gameObject,
                                          ScriptingClass* scriptClass)
{
    ScriptRunner* runner = static_cast<ScriptRunner*>(
        ProduceObject(ScriptRunner::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    runner->AttachScript(scriptClass);
    gameObject.AddComponentInternal(runner);
    (void)test;
    return runner;
}

// Overwrites the stack below the caller, where earlier calls may have left pointers to the instance that
// the collector would take for references.
[[gnu::noinline]] void ClearStack()
{
    // Volatile keeps the compiler from dropping writes to a buffer that nothing reads.
    volatile char buffer[64 * 1024];
    for (size_t i = 0; i < sizeof(buffer); ++i)
        buffer[i] = 0;
}

TEST_F(ScriptBehaviourTest, AScriptInstanceRunsFromTheFrameLoopAndIsCollectedWithItsComponent)
{
    test_engine::Spinner::Log().clear();
    test_engine::Spinner::FinalizedCount() = 0;
    GameObject* gameObject = Produce<GameObject>();
    gameObject->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    gameObject->Activate();

    ConsoleCapture console;
    ScriptRunner* runner = AddRunner(*this, *gameObject, EngineClass("Game", "Spinner"));
    // The test keeps a handle and not a pointer, since a pointer on the stack could itself keep
    // the instance alive.
    ScriptingGCHandle handle = runner->GetScriptHandle();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(ScriptingGCHandleGetTarget(handle)), runner);

    for (int frame = 0; frame < 3; ++frame)
    {
        GetBehaviourManager().Update();
        // Collecting after each frame puts the instance to the test while the runner is meant to
        // keep it alive; the count of 0 below shows that it survived.
        ScriptingCollectGarbage();
    }
    EXPECT_THAT(test_engine::Spinner::Log(),
                ElementsAre("Awake", "Start", "Update 1", "Update 2", "Update 3"));
    EXPECT_TRUE(console.Contains("InvalidCastException: spun too far")) << console.All();
    EXPECT_EQ(test_engine::Spinner::FinalizedCount(), 0);

    DestroyObjectImmediate(runner, false);
    // The handle loses its target as soon as the component is destroyed, before any collection;
    // the finalizer has to wait for the collector.
    EXPECT_EQ(ScriptingGCHandleGetTarget(handle), nullptr);
    ClearStack();
    for (int i = 0; i < 3; ++i)
        ScriptingCollectGarbage();
    EXPECT_EQ(test_engine::Spinner::FinalizedCount(), 1);
}
} // namespace
