// The physics scene queries in the player: a touch over a box collider reaches its script as mouse messages
// through the main camera's ray cast into the physics scene.
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/testsupport/Produce.h"
#include "support/PlayerBundleFixture.h"
#include "support/SceneScripts.h"

#include <gmock/gmock.h>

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
    EXPECT_THAT(messages, ::testing::ElementsAre(::testing::StrEq("OnMouseDown"),
                                                 ::testing::StrEq("OnMouseUpAsButton"),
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
} // namespace
