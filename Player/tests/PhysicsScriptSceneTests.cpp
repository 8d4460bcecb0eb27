// Physics reaching the scene's scripts in the player: the falling "Drop" and the "Floor" each hear the
// collision with their own view of it, a trigger on the way hears the drop enter, stay and leave, and a
// script's ray casts from the main camera hit a box.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/testsupport/Produce.h"
#include "support/PlayerBundleFixture.h"
#include "support/SceneGameObjects.h"
#include "support/SceneScripts.h"
#include "tools/datafolder/DefaultScene.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using PhysicsScriptSceneTest = PlayerBundleTest;

// The scene scripts' class as a behaviour of the game object, its script asset made now.
void AddScriptBehaviour(GameObject& gameObject, const char* className)
{
    MonoScript* script = Produce<MonoScript>();
    script->Init("", className, scene_scripts::kNamespace, scene_scripts::kImageName, false);
    script->AwakeFromLoad(kAwakePlain);
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    gameObject.AddComponentInternal(behaviour);
}

int32_t ColliderIDOf(GameObject& gameObject)
{
    Component* collider = gameObject.FindComponentExact(BoxCollider::kClassID);
    return collider != nullptr ? collider->GetInstanceID() : 0;
}

TEST_F(PhysicsScriptSceneTest, TheDropAndTheFloorHearTheirCollisionAndATriggerHearsTheDropPass)
{
    GameObject* drop = FindSceneGameObject(kDefaultScenePhysicsShapes[1].name);
    GameObject* floor = FindSceneGameObject(kDefaultScenePhysicsShapes[0].name);
    ASSERT_NE(drop, nullptr);
    ASSERT_NE(floor, nullptr);
    AddScriptBehaviour(*drop, "CollisionLog");
    AddScriptBehaviour(*floor, "CollisionLog");
    // A trigger plate across the drop's fall, halfway down.
    GameObject& gate = CreateGameObject("Gate", "Transform", "BoxCollider", nullptr);
    gate.GetTransformComponent()->SetPosition(Vector3f(3.0f, -0.5f, 0.0f));
    gate.GetTransformComponent()->SetLocalScale(Vector3f(1.0f, 0.2f, 1.0f));
    static_cast<BoxCollider*>(gate.FindComponentExact(BoxCollider::kClassID))->SetIsTrigger(true);
    AddScriptBehaviour(gate, "TriggerLog");
    std::vector<scene_scripts::CollisionLog::Entry>& collisions = scene_scripts::CollisionLog::Entries();
    std::vector<std::string>& triggers = scene_scripts::TriggerLog::Messages();
    collisions.clear();
    triggers.clear();

    for (int frame = 0; frame < 40 && collisions.size() < 2; ++frame)
        RunFrame();

    ASSERT_EQ(collisions.size(), 2u) << console->All();
    const auto toDrop =
        std::find_if(collisions.begin(), collisions.end(),
                     [](const scene_scripts::CollisionLog::Entry& e) { return e.receiver == "Drop"; });
    const auto toFloor =
        std::find_if(collisions.begin(), collisions.end(),
                     [](const scene_scripts::CollisionLog::Entry& e) { return e.receiver == "Floor"; });
    ASSERT_NE(toDrop, collisions.end());
    ASSERT_NE(toFloor, collisions.end());
    EXPECT_EQ(toDrop->other, "Floor");
    EXPECT_EQ(toFloor->other, "Drop");
    // Each side sees the same contacts, the normals of one the negation of the other's, its own collider as
    // this collider.
    ASSERT_FALSE(toDrop->normals.empty());
    ASSERT_EQ(toDrop->normals.size(), toFloor->normals.size());
    for (size_t index = 0; index < toDrop->normals.size(); ++index)
    {
        EXPECT_NEAR(std::abs(toDrop->normals[index].y), 1.0f, 1e-3f) << "the floor's face is level";
        EXPECT_EQ(toDrop->normals[index].y, -toFloor->normals[index].y);
        EXPECT_EQ(toDrop->thisColliders[index], ColliderIDOf(*drop));
        EXPECT_EQ(toFloor->thisColliders[index], ColliderIDOf(*floor));
    }

    ASSERT_GE(triggers.size(), 3u) << console->All();
    EXPECT_EQ(triggers.front(), "OnTriggerEnter Drop");
    EXPECT_EQ(triggers.back(), "OnTriggerExit Drop");
    EXPECT_THAT(std::vector<std::string>(triggers.begin() + 1, triggers.end() - 1),
                ::testing::Each(::testing::StrEq("OnTriggerStay Drop")));
}

TEST_F(PhysicsScriptSceneTest, AnOtherSideChangedByAnEarlierMessageOfTheDispatchStillReachesItsReceiver)
{
    using Remover = scene_scripts::CollisionRemover;
    struct Case
    {
        const char* name;
        Remover::Action action;
    };
    const Case cases[] = {{"destroyed", Remover::kDestroyObject},
                          {"deactivated", Remover::kDeactivateObject},
                          {"collider disabled", Remover::kDisableCollider},
                          {"body destroyed", Remover::kDestroyBody}};
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        const Case& test = cases[index];
        // A ground and two boxes that land on it in the same step, far from the scene's own shapes; the
        // ground's record with the first box is sent before its record with the second.
        const float x = 20.0f + 30.0f * static_cast<float>(index);
        GameObject& ground = CreateGameObject("Ground", "Transform", "BoxCollider", nullptr);
        ground.GetTransformComponent()->SetPosition(Vector3f(x, -10.0f, 0.0f));
        ground.GetTransformComponent()->SetLocalScale(Vector3f(12.0f, 1.0f, 4.0f));
        GameObject& first = CreateGameObject("First", "Transform", "BoxCollider", "Rigidbody", nullptr);
        first.GetTransformComponent()->SetPosition(Vector3f(x - 2.0f, -9.2f, 0.0f));
        GameObject& second = CreateGameObject("Second", "Transform", "BoxCollider", "Rigidbody", nullptr);
        second.GetTransformComponent()->SetPosition(Vector3f(x + 2.0f, -9.2f, 0.0f));
        AddScriptBehaviour(ground, "CollisionLog");
        AddScriptBehaviour(first, "CollisionRemover");
        Remover::Target() = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(&second));
        Remover::Chosen() = test.action;
        std::vector<scene_scripts::CollisionLog::Entry>& collisions = scene_scripts::CollisionLog::Entries();
        collisions.clear();
        for (int frame = 0; frame < 40 && Remover::Target() != nullptr; ++frame)
            RunFrame();
        RunFrame();
        EXPECT_EQ(Remover::Target(), nullptr) << test.name << ": the first box landed";
        std::vector<std::string> others;
        for (const scene_scripts::CollisionLog::Entry& entry : collisions)
            others.push_back(entry.other);
        EXPECT_THAT(others, ::testing::ElementsAre("First", "Second")) << test.name;
        EXPECT_FALSE(console->Contains("Exception")) << test.name << console->All();
        DestroyObjectImmediate(&ground, false);
        DestroyObjectImmediate(&first, false);
        if (test.action != Remover::kDestroyObject)
            DestroyObjectImmediate(&second, false);
    }
}

TEST_F(PhysicsScriptSceneTest, AScriptsRayCastsFromTheMainCameraHitTheBox)
{
    // A unit box at the origin, where the main camera looks; the script casts towards its own position.
    CreateGameObject("Target", "Transform", "BoxCollider", nullptr);
    GameObject& caster = CreateGameObject("Caster", "Transform", nullptr);
    AddScriptBehaviour(caster, "CameraRaycaster");
    scene_scripts::CameraRaycaster::hit = false;
    RunFrame();
    RunFrame();
    ASSERT_TRUE(scene_scripts::CameraRaycaster::hit) << console->All();
    EXPECT_EQ(scene_scripts::CameraRaycaster::colliderName, "Target");
    EXPECT_NEAR(std::max({std::abs(scene_scripts::CameraRaycaster::point.x),
                          std::abs(scene_scripts::CameraRaycaster::point.y),
                          std::abs(scene_scripts::CameraRaycaster::point.z)}),
                0.5f, 1e-3f)
        << "on the box's surface";
    EXPECT_EQ(scene_scripts::CameraRaycaster::allHits, 1u);
}
} // namespace

namespace
{
// A script walks a character controller from the floor's left half towards a wall standing on its right half:
// the controller lands and stands on the floor, its moves report the floor and then the wall to the script,
// and the wall stops it short of its face.
TEST_F(PhysicsScriptSceneTest, AScriptsCharacterControllerLandsOnTheFloorAndReportsTheWallItWalksInto)
{
    const DefaultScenePhysicsShape& floorShape = kDefaultScenePhysicsShapes[0];
    const float floorTop = floorShape.position.y + floorShape.scale.y / 2.0f;
    // The falling cube would land in the walker's way.
    GameObject* drop = FindSceneGameObject(kDefaultScenePhysicsShapes[1].name);
    ASSERT_NE(drop, nullptr);
    drop->Deactivate(kDeactivateNormal);
    GameObject& wall = CreateGameObject("Wall", "Transform", nullptr);
    wall.GetTransformComponent()->SetPosition(Vector3f(floorShape.position.x + 0.5f, floorTop + 1.0f, 0.0f));
    wall.GetTransformComponent()->SetLocalScale(Vector3f(0.2f, 2.0f, 1.2f));
    AddComponentsByName(wall, "BoxCollider", nullptr);
    // Standing 0.2 above the floor: the controller's capsule is 2 high about its centre.
    GameObject& walker = CreateGameObject("Walker", "Transform", "CharacterController", nullptr);
    walker.GetTransformComponent()->SetPosition(
        Vector3f(floorShape.position.x - 0.4f, floorTop + 1.2f, 0.0f));
    AddScriptBehaviour(walker, "ControllerWalker");
    scene_scripts::ControllerWalker::hits.clear();
    scene_scripts::ControllerWalker::grounded = false;

    for (int frame = 0; frame < 30; ++frame)
        RunFrame();

    EXPECT_TRUE(scene_scripts::ControllerWalker::grounded) << console->All();
    const std::vector<std::string>& hits = scene_scripts::ControllerWalker::hits;
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), floorShape.name);
    EXPECT_NE(std::find(hits.begin(), hits.end(), "Wall"), hits.end());
    // Stopped by the wall: short of its left face (0.1 left of its centre) by at least the capsule's radius
    // of 0.3, and well short of the 1.5 its thirty steps would cover on open ground.
    const float wallFace = floorShape.position.x + 0.5f - 0.1f;
    const float reached = walker.GetTransformComponent()->GetPosition().x;
    EXPECT_LE(reached, wallFace - 0.3f);
    EXPECT_LT(reached, floorShape.position.x - 0.4f + 1.0f);
}
} // namespace
