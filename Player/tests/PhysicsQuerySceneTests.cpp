// The physics scene queries in the player: a touch over a box collider reaches its script as mouse messages
// through the main camera's ray cast into the physics scene; a world particle collider bounces particles off
// the default scene's floor collider.
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/rendering/particles/EllipsoidParticleEmitter.h"
#include "Runtime/rendering/particles/WorldParticleCollider.h"
#include "Runtime/testsupport/Produce.h"
#include "support/PlayerBundleFixture.h"
#include "support/SceneScripts.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using PhysicsQuerySceneTest = PlayerBundleTest;

// The scene scripts' class on the game object, its script asset made now.
void AddSceneScript(GameObject& gameObject, const char* className)
{
    MonoScript* script = Produce<MonoScript>();
    script->Init("", className, scene_scripts::kNamespace, scene_scripts::kImageName, false);
    script->AwakeFromLoad(kAwakePlain);
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    gameObject.AddComponentInternal(behaviour);
}

TEST_F(PhysicsQuerySceneTest, ATouchOverABoxColliderGivesItsScriptThePressClickAndRelease)
{
    ASSERT_NE(GetRaycastInterface(), nullptr);
    ASSERT_NE(GetPhysicsModule(), nullptr);
    // A unit box at the origin: the middle of the main camera's view.
    GameObject& target = CreateGameObject("Target", "Transform", "BoxCollider", nullptr);
    AddSceneScript(target, "MouseMessageLog");
    std::vector<const char*>& messages = scene_scripts::MouseMessageLog::Messages();
    messages.clear();

    const CGSize screen = UIScreen::MainScreen()->Bounds().size;
    const CGPoint centre{screen.width / 2.0, screen.height / 2.0};
    TouchDispatcher fingers;
    RunFrame();
    fingers.ContactBegan(1, centre, Now());
    RunFrame();
    EXPECT_THAT(messages, ::testing::ElementsAre(::testing::StrEq("OnMouseDown")));
    fingers.ContactEnded(1, centre, Now());
    RunFrame();
    RunFrame();
    EXPECT_THAT(messages,
                ::testing::ElementsAre(::testing::StrEq("OnMouseDown"), ::testing::StrEq("OnMouseUpAsButton"),
                                       ::testing::StrEq("OnMouseUp")))
        << console->All();
    messages.clear();

    // Away from the box nothing is hit.
    const CGPoint corner{screen.width / 8.0, screen.height / 8.0};
    fingers.ContactBegan(2, corner, Now());
    RunFrame();
    fingers.ContactEnded(2, corner, Now());
    RunFrame();
    EXPECT_TRUE(messages.empty());
}
TEST_F(PhysicsQuerySceneTest, AWorldParticleColliderBouncesAFallingParticleOffTheFloorCollider)
{
    // Beside the falling box, above the floor (its top at y = -2.1); the animator moves the particle.
    GameObject& sparks = CreateGameObject("Sparks", "Transform", "EllipsoidParticleEmitter",
                                          "ParticleAnimator", "WorldParticleCollider", nullptr);
    auto* emitter =
        static_cast<EllipsoidParticleEmitter*>(sparks.FindComponentExact(EllipsoidParticleEmitter::kClassID));
    ASSERT_NE(emitter, nullptr);
    ASSERT_NE(sparks.FindComponentExact(WorldParticleCollider::kClassID), nullptr);
    emitter->GetSettings().emit = false;
    emitter->GetSettings().worldSpace = true;
    // Awoken as a loaded emitter is, so that it joins the emitters the player steps.
    emitter->AwakeFromLoad(kAwakePlain);
    Particle particle{};
    particle.position = Vector3f(3.45f, -1.7f, 0.0f);
    particle.velocity = Vector3f(0.0f, -6.0f, 0.0f);
    particle.size = 0.05f;
    particle.energy = particle.startEnergy = 10.0f;
    emitter->GetParticles().push_back(particle);

    float lowest = particle.position.y;
    bool bounced = false;
    for (int frame = 0; frame < 20 && !bounced; ++frame)
    {
        RunFrame();
        ASSERT_EQ(emitter->GetParticles().size(), 1u);
        const Particle& now = emitter->GetParticles()[0];
        lowest = std::min(lowest, now.position.y);
        bounced = now.velocity.y > 0.0f;
    }
    EXPECT_TRUE(bounced);
    EXPECT_GE(lowest, -2.1f - 1e-3f) << "the particle stays on the floor's top";
}
} // namespace
