// The observed kinds whose state other libraries hold: a Rigidbody's through the real physics module and an
// Animation's through the real animation state provider, packed by one view and applied by another.
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/animation/states/AnimationState.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/NetworkView.h"
#include "Runtime/networking/tests/NetworkTestPeers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/physics/module/PhysicsModule.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/Produce.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Holds both views of a test under one manager and carries state between them by hand, so no
// connection or clock takes part.
class NetworkViewObservedTest : public NetworkManagerStartTest
{
protected:
    void RegisterClasses() override
    {
        NetworkManagerStartTest::RegisterClasses();
        RegisterTimeManagerClass();
        RegisterPhysicMaterialClass();
        RegisterPhysicsManagerClass();
        RegisterRigidbodyClass();
        RegisterAnimationClipClass();
        RegisterAnimationClass();
        RegisterNetworkViewClass();
    }
    // Serialization starts before the base fixture and stops last. The physics manager is in its
    // slot before the physics module is created.
    void SetUp() override
    {
        StartSerialization();
        NetworkManagerStartTest::SetUp();
        StartAnimation();
        SetManagerInSlot(kPhysicsManagerSlot, Produce<PhysicsManager>());
        CreatePhysicsModule();
    }
    // The physics module goes first, while the managers and objects still stand. This fixture
    // leaves the physics manager in its slot until the base teardown has run.
    void TearDown() override
    {
        DestroyPhysicsModule();
        NetworkManagerStartTest::TearDown();
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        StopAnimation();
        StopSerialization();
    }

    // An active game object with a transform and the component, made by the caller's function.
    template <typename Make> static auto& MakeObserved(Make make)
    {
        GameObject* object = Produce<GameObject>();
        object->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        object->AddComponentInternal(transform);
        // The function must return a reference to a component that outlives the call; a component
        // returned by value would not bind here.
        auto& observed = make();
        object->AddComponentInternal(&observed);
        object->Activate();
        return observed;
    }

    // A view of the reliable delta-compressed mode beside the observed component.
    static NetworkView& ViewOf(Component& observed, uint32_t sceneID)
    {
        // No mode is set here, so the view keeps the one Reset gives it.
        auto* view = Produce<NetworkView>();
        view->Reset();
        view->SetObserved(&observed);
        observed.GetGameObject()->AddComponentInternal(view);
        // Both views of a test sit in the same manager, so the callers pass different scene IDs.
        view->AssignViewID(NetworkViewID::Scene(sceneID, 0));
        return *view;
    }

    // The sender's state message (delta against its last one for an update) applied by the receiver.
    void Travel(NetworkView& sender, NetworkView& receiver, uint8_t identifier)
    {
        RakNet::BitStream message;
        std::vector<uint8_t> state;
        // An initial state is packed against an empty vector and so goes out whole. An update is
        // packed against what the last call sent, and the sender fills state with the values that
        // the next delta starts from.
        sender.PackState(message, &state, identifier == kNetworkInitialState ? std::vector<uint8_t>() : sent,
                         identifier);
        sent = state;
        StateMessageHeader header;
        // Reading the header moves the stream on to the state itself, which is where ReceiveState
        // begins. The header holds the sender's ID, but the receiver is passed in directly, so the
        // two IDs need not match. A failure here leaves only Travel, not the test that called it.
        ASSERT_TRUE(ReadStateMessageHeader(message, header));
        receiver.ReceiveState(message, NetworkMessageInfoValue(), identifier);
    }

    // The state last packed by Travel. There is one per test, so a test can follow only one sender
    // with it.
    std::vector<uint8_t> sent;
};

Rigidbody& MakeBody()
{
    auto* body = Produce<Rigidbody>();
    body->Reset();
    // Without gravity, the velocities compared below are just those the test sets.
    body->SetUseGravity(false);
    return *body;
}

// The constraints act on the receiver's velocities, not on its position. Freezing position Y turns
// velocity (4, 5, 6) into (4, 0, 6), and freezing rotation X turns angular velocity (0.5, 0.25,
// 0.125) into (0, 0.25, 0.125), while position (1, 2, 3) arrives whole, Y included.
TEST_F(NetworkViewObservedTest, ARigidbodysStateArrivesThroughThePhysicsModuleUnderTheReceiversConstraints)
{
    IPhysics& physics = *GetPhysicsModule();
    Rigidbody& moving = MakeObserved(MakeBody);
    Rigidbody& follower = MakeObserved(MakeBody);
    follower.SetConstraints(kFreezePositionY | kFreezeRotationX);
    NetworkView& sender = ViewOf(moving, 1);
    NetworkView& receiver = ViewOf(follower, 2);
    RigidbodyState state;
    state.position = Vector3f(1.0f, 2.0f, 3.0f);
    // A unit quaternion, as 0.36 + 0.64 = 1. Neither 0.6 nor 0.8 is exact in a float, so the
    // rotation is compared with a tolerance; the other values are exact and compared as equal.
    state.rotation = Quaternionf(0.0f, 0.6f, 0.0f, 0.8f);
    state.velocity = Vector3f(4.0f, 5.0f, 6.0f);
    state.angularVelocity = Vector3f(0.5f, 0.25f, 0.125f);
    physics.SetRigidbodyState(moving, state);

    Travel(sender, receiver, kNetworkInitialState);
    RigidbodyState arrived = physics.GetRigidbodyState(follower);
    EXPECT_EQ(arrived.position, state.position);
    EXPECT_NEAR(arrived.rotation.y, 0.6f, 1e-6f);
    EXPECT_NEAR(arrived.rotation.w, 0.8f, 1e-6f);
    EXPECT_EQ(arrived.velocity, Vector3f(4.0f, 0.0f, 6.0f));
    EXPECT_EQ(arrived.angularVelocity, Vector3f(0.0f, 0.25f, 0.125f));

    // An update carries only what moved: the new velocity, the position as it was.
    state.velocity = Vector3f(-1.0f, 0.0f, 0.0f);
    // The variable still holds the first position, rotation and angular velocity, so the velocity
    // is all that differs from the state sent before.
    physics.SetRigidbodyState(moving, state);
    Travel(sender, receiver, kNetworkStateUpdate);
    arrived = physics.GetRigidbodyState(follower);
    EXPECT_EQ(arrived.velocity, Vector3f(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(arrived.position, state.position);
}

// The keys lie at 0 and 2 seconds, so the times 1.5 and 0.5 used by the test fall inside the clip.
AnimationClip* MakeClip(const char* name)
{
    auto* clip = Produce<AnimationClip>();
    clip->SetName(name);
    clip->SetLegacy(true);
    FloatCurve curve;
    curve.attribute = "m_Value";
    curve.curve.AddKey(Keyframe(0.0f, 0.0f));
    curve.curve.AddKey(Keyframe(2.0f, 1.0f));
    clip->GetFloatCurves().push_back(curve);
    // The curve went straight into the clip's own list, so the clip has to be told that its
    // contents changed.
    clip->ClipWasModified();
    return clip;
}

TEST_F(NetworkViewObservedTest, AnAnimationsStatesArriveThroughTheAnimationStateProvider)
{
    // Checked first, so that a missing provider shows here and not as wrong values further down.
    ASSERT_NE(GetAnimationStateNetworkProvider(), nullptr);
    AnimationClip* walk = MakeClip("Walk");
    AnimationClip* run = MakeClip("Run");
    // Both animations get the same clips in the same order, so index 0 is Walk and index 1 is Run
    // on either side. The return type is spelled out because a lambda would otherwise return a
    // copy, which MakeObserved cannot bind.
    const auto makeAnimation = [&]() -> Animation&
    {
        auto* animation = Produce<Animation>();
        // Keeps activation from starting a clip, so the states hold only what the test sets.
        animation->SetPlayAutomatically(false);
        animation->AddClip(walk);
        animation->AddClip(run);
        return *animation;
    };
    Animation& dancer = MakeObserved(makeAnimation);
    Animation& mirror = MakeObserved(makeAnimation);
    NetworkView& sender = ViewOf(dancer, 1);
    NetworkView& receiver = ViewOf(mirror, 2);
    // States are built on demand, so this must come before GetStates is indexed.
    dancer.EnsureStatesBuilt();
    AnimationState& walking = *dancer.GetStates()[0];
    walking.SetEnabled(true);
    walking.SetWeight(false, 0.25f);
    walking.SetTime(1.5);
    // Run gets a weight and a time but is not enabled, which shows that the values of a disabled
    // state travel too.
    AnimationState& running = *dancer.GetStates()[1];
    running.SetWeight(false, 0.75f);
    running.SetTime(0.5);

    Travel(sender, receiver, kNetworkInitialState);
    mirror.EnsureStatesBuilt();
    ASSERT_EQ(mirror.GetStates().size(), 2u);
    // These references are used again after the second Travel, so the receiver has to update its
    // state objects in place and not rebuild them.
    const AnimationState& walked = *mirror.GetStates()[0];
    const AnimationState& ran = *mirror.GetStates()[1];
    EXPECT_TRUE(walked.IsEnabled());
    EXPECT_EQ(walked.GetWeight(), 0.25f);
    EXPECT_EQ(walked.GetTime(), 1.5);
    EXPECT_FALSE(ran.IsEnabled());
    EXPECT_EQ(ran.GetWeight(), 0.75f);
    EXPECT_EQ(ran.GetTime(), 0.5);

    // An update: the walk stops; the run's values stay.
    walking.SetEnabled(false);
    Travel(sender, receiver, kNetworkStateUpdate);
    EXPECT_FALSE(walked.IsEnabled());
    EXPECT_EQ(ran.GetWeight(), 0.75f);
}
} // namespace
