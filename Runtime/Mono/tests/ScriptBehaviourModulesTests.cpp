/*
 * Checks that a script behaviour joins the rendering, camera filter, GUI and audio subsystems when
 * it becomes enabled, leaves them when disabled or destroyed, and can have its enabled state
 * driven by an animation binding. One fake stands behind four subsystem interfaces and writes its
 * calls to a single list, so a test can compare the order across subsystems. The fixture installs
 * the fakes around the engine's own set-up and tear-down. The hook test clears the list between
 * its phases, so each expectation covers one phase alone.
 */
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/modules/AnimationInterface.h"
#include "Runtime/objects/transform/Transform.h"
#include "support/ScriptEngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
using game_scripts::Lifecycle;

// A camera's class ID on a plain component: image filters are registered with it.
class CameraStandIn : public Component
{
    OXLEN_CLASS_WITH_ID(CameraStandIn, Component, ClassID::Camera, false)
    CameraStandIn(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
};

// Records what script behaviours ask of the rendering, GUI and audio subsystems.
class FakeModules final : public RenderObjectBehaviourList,
                          public CameraImageFilters,
                          public ImmediateModeGUIModule,
                          public ScriptAudioFilterModule
{
public:
    std::vector<std::string> calls;
    // A copy of the last filter added; the test calls its callback directly, in place of a camera
    // that renders.
    ScriptImageFilter filter{};
    // Just the address matters: it is handed out as the opaque GUI state and compared when it
    // comes back in DoOnGUI.
    int guiState = 0;
    IntrusiveList<MonoBehaviour> guiBehaviours;
    int audioFilter = 0;

    void AddToFront(MonoBehaviour&) override { calls.push_back("render add"); }
    void Remove(MonoBehaviour&) override { calls.push_back("render remove"); }
    void AddImageFilter(Component& camera, const ScriptImageFilter& added) override
    {
        calls.push_back(std::string("filter add ") + camera.GetClassName());
        filter = added;
    }
    void RemoveImageFilter(Component&, MonoBehaviour&) override { calls.push_back("filter remove"); }
    void* CreateGUIState() override
    {
        calls.push_back("gui state");
        return &guiState;
    }
    void DestroyGUIState(void*) override { calls.push_back("gui state freed"); }
    void AddGUIBehaviour(MonoBehaviour& behaviour) override
    {
        calls.push_back("gui add");
        // Links the node that the behaviour itself holds, which lets the behaviour leave the list
        // without a call to this module.
        guiBehaviours.PushBack(behaviour.GetGUIListNode());
    }
    int32_t DoOnGUI(void* state, int32_t layoutMode, int32_t skinMode, ScriptingMethod method,
                    ScriptingObject* instance, int32_t) override
    {
        // The suffix shows that the state made by CreateGUIState came back: modes 1 and 2 then
        // give "gui run 1 2 with state".
        calls.push_back("gui run " + std::to_string(layoutMode) + " " + std::to_string(skinMode) +
                        (state == &guiState ? " with state" : ""));
        ScriptingObject* exception = nullptr;
        ScriptingMethodInvoke(method, instance, nullptr, &exception);
        // An arbitrary number that the test expects from DoGUI, to show that the module's result
        // is passed through.
        return 7;
    }
    void* CreateCustomFilter(MonoBehaviour&) override
    {
        calls.push_back("audio create");
        return &audioFilter;
    }
    void ReleaseCustomFilter(MonoBehaviour&, void*) override { calls.push_back("audio release"); }
    // The created filter doubles as its own unit, so the caller gets a non-null pointer.
    void* GetFilterUnit(void* created) override { return created; }
    void SetBypass(void*, bool bypass) override { calls.push_back(bypass ? "audio bypass" : "audio on"); }
};

// Keeps the binding class 114 registers; it has no animators.
class FakeAnimation final : public IAnimation
{
public:
    // Not owned. Null until a registration, and null again after UnregisterBinding, whichever
    // class and type that call names.
    IAnimationBinding* binding = nullptr;
    int32_t classID = 0;
    int32_t bindingType = 0;
    JobWaitHandle fence;
    bool GetSkeletonIndices(Component&, const uint32_t*, size_t, uint16_t*) override { return false; }
    void RegisterBinding(int32_t registeredClassID, int32_t type, IAnimationBinding* added) override
    {
        classID = registeredClassID;
        bindingType = type;
        binding = added;
    }
    JobWaitHandle& GetAnimatorJobFence(Component&) override { return fence; }
    void CalculateSkinMatrices(const AnimatorSkinJobData&) override {}
    void UnregisterBinding(int32_t, int32_t) override { binding = nullptr; }
};

class ScriptBehaviourModulesTest : public ScriptEngineTest
{
protected:
    void RegisterFixtureClasses() override
    {
        ScriptEngineTest::RegisterFixtureClasses();
        RegisterClassOf<CameraStandIn>();
    }

    void SetUp() override
    {
        // Set before the base set-up, so that registrations made while the engine starts reach the
        // fake. The binding test relies on finding one already there.
        SetVantorAnimation(&animation);
        ScriptEngineTest::SetUp();
        SetManagerInSlot(kDelayedCallManagerSlot, Produce<DelayedCallManager>());
        ServiceSlot<RenderObjectBehaviourList>::Install(&modules);
        ServiceSlot<CameraImageFilters>::Install(&modules);
        ServiceSlot<ImmediateModeGUIModule>::Install(&modules);
        ServiceSlot<ScriptAudioFilterModule>::Install(&modules);
        // The log is shared by the tests, so lines of an earlier one could still be in it.
        Lifecycle::Log().clear();
    }

    void TearDown() override
    {
        // The base class goes first, while the fakes are still installed, so that calls made
        // during its tear-down find a module. The slots are emptied afterwards because the fakes
        // are members and die with the fixture.
        ScriptEngineTest::TearDown();
        ServiceSlot<RenderObjectBehaviourList>::Install(nullptr);
        ServiceSlot<CameraImageFilters>::Install(nullptr);
        ServiceSlot<ImmediateModeGUIModule>::Install(nullptr);
        ServiceSlot<ScriptAudioFilterModule>::Install(nullptr);
        SetVantorAnimation(nullptr);
    }

    FakeModules modules;
    FakeAnimation animation;
};

TEST_F(ScriptBehaviourModulesTest, HooksJoinTheirSubsystemsAndRunThroughThem)
{
    GameObject* gameObject = Produce<GameObject>();
    gameObject->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    // The camera component and the activation come before the behaviour, so that adding the
    // behaviour is enough to make its hooks register, with a camera there to take the filter.
    gameObject->AddComponentInternal(Produce<CameraStandIn>());
    gameObject->Activate();

    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    behaviour->SetScript(MakeScript("Game", "Hooks")->GetInstanceID());
    gameObject->AddComponentInternal(behaviour);
    EXPECT_THAT(modules.calls,
                ElementsAre("render add", "gui add", "filter add CameraStandIn", "audio create", "audio on"));
    EXPECT_EQ(modules.filter.behaviour, behaviour);
    EXPECT_FALSE(modules.filter.opaque);
    EXPECT_EQ(modules.guiBehaviours.Front().GetOwner(), behaviour);

    // Each hook runs Start first, once.
    modules.calls.clear();
    behaviour->RenderObject();
    EXPECT_EQ(behaviour->DoGUI(1, 2), 7);
    modules.filter.callback(behaviour, nullptr, nullptr);
    EXPECT_THAT(Lifecycle::Log(), ElementsAre("Hooks Start", "OnRenderObject", "OnGUI", "OnRenderImage"));
    // The GUI state is made by the first DoGUI and not on joining the list: "gui state" was absent
    // from the calls above.
    EXPECT_THAT(modules.calls, ElementsAre("gui state", "gui run 1 2 with state"));
    EXPECT_NE(behaviour->GetAudioFilter(), nullptr);

    modules.calls.clear();
    // Disabling only bypasses the audio filter; the filter and the GUI state are kept until the
    // behaviour is destroyed.
    behaviour->SetEnabled(false);
    EXPECT_THAT(modules.calls, ElementsAre("render remove", "filter remove", "audio bypass"));
    // The behaviour left the GUI's list by itself.
    EXPECT_TRUE(modules.guiBehaviours.IsEmpty());

    modules.calls.clear();
    // The behaviour is already disabled, so no hook is removed a second time, and just what
    // outlived the disabling is released.
    DestroyObjectImmediate(behaviour, false);
    EXPECT_THAT(modules.calls, ElementsAre("audio release", "gui state freed"));
}

TEST_F(ScriptBehaviourModulesTest, TheEnabledBindingReadsAndWritesTheEnabledState)
{
    ASSERT_NE(animation.binding, nullptr);
    EXPECT_EQ(animation.classID, MonoBehaviour::kClassID);
    EXPECT_EQ(animation.bindingType, 24);
    CurveBinding generated;
    // The binding filled in here is the one BindTarget takes below. The attribute name alone does
    // not decide: the same name is refused when the flag is true.
    EXPECT_TRUE(animation.binding->GenerateBinding("m_Enabled", false, generated));
    EXPECT_FALSE(animation.binding->GenerateBinding("m_Enabled", true, generated));
    EXPECT_FALSE(animation.binding->GenerateBinding("m_Name", false, generated));

    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    CurveTarget target;
    target.target = behaviour;
    EXPECT_EQ(animation.binding->BindTarget(*behaviour, generated, target), 100001);
    struct Case
    {
        float written;
        bool enabled;
    };
    // The distance from zero decides, not the sign: -1 enables, while 0.0005 and -0.0005 both
    // disable and 0.002 is already enough to enable. The expected states alternate, so each write
    // after the first has to change what the one before it left.
    const Case cases[] = {{0.0005f, false}, {-1.0f, true}, {-0.0005f, false}, {0.002f, true}, {0.0f, false}};
    for (const Case& entry : cases)
    {
        animation.binding->SetFloatValue(target, entry.written);
        EXPECT_EQ(behaviour->GetEnabled(), entry.enabled) << entry.written;
        // Reading gives exactly 1 or 0 and not the number written: after 0.002 it is 1.
        EXPECT_EQ(animation.binding->GetFloatValue(target), entry.enabled ? 1.0f : 0.0f);
    }
}
} // namespace
