#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/physics2d/tests/TestBoxCollider2D.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "support/GameScenesFixture.h"
#include "support/KitSceneLookups.h"
#include "support/SceneScripts.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "ui_package/event_system/Physics2DRaycaster.h"

#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;

// The player on the demonstration scene with a 2D part added as the scene runs: its kit camera (orthographic)
// with a 2D raycaster, and on the kit's layer a sprite renderer with a 2D box collider (the 2D physics tests'
// collider, registered for this test) and a pointer-click counter, right of the scene's centre where no
// control lies. Fingers reach it through the shell's touch intake, the scene's touch input module and the
// event system.
class Tap2DSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        s_FurtherClasses = [](void*) { RegisterClassOf<TestBoxCollider2D>(); };
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadShowcase();
        if (HasFatalFailure())
            return;

        GameObject* cameraObject = FindSceneGameObject("Kit Camera");
        ASSERT_NE(cameraObject, nullptr);
        auto* cameraHandle = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(cameraObject));
        camera = cameraHandle->GetComponent<api::Camera>();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(cameraHandle->AddComponent<UIPackage::Physics2DRaycaster>(), nullptr);

        // Three tenths of the screen's width right of its centre, a fifth of its height below it.
        const api::Vector3 spot = camera->ScreenToWorldPoint(
            {static_cast<float>(IPhoneGetCurrentResolution().width) * 0.8f,
             static_cast<float>(IPhoneGetCurrentResolution().height) * 0.3f, 10.0f});
        target = Vector3f(spot.x, spot.y, spot.z);
        GameObject& sprite = CreateGameObject("Tap Sprite", "Transform", "SpriteRenderer", nullptr);
        sprite.SetLayer(kKitLayer);
        sprite.GetTransformComponent()->SetPosition(target);
        AddComponentByName(sprite, "TestBoxCollider2D", nullptr);
        ASSERT_EQ(static_cast<Collider2D*>(sprite.FindComponentExact(TestBoxCollider2D::kClassID))
                      ->GetFixtures()
                      .size(),
                  1u);
        counter = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(&sprite))
                      ->AddComponent<scene_scripts::PointerClickCounter>();
        ASSERT_NE(counter, nullptr);
        RunFrame();
    }

    void Tap(const Vector3f& world)
    {
        TapAt(fingers, ViewPointOver(camera, world));
        RunFrame();
    }

    api::Camera* camera = nullptr;
    Vector3f target;
    scene_scripts::PointerClickCounter* counter = nullptr;
    TouchDispatcher fingers;
};

TEST_F(Tap2DSceneTest, ATapOnTheSpriteClicksItOnceAndATapBesideItDoesNot)
{
    Tap(target);
    EXPECT_EQ(counter->clicks, 1) << console->All();
    // Two units beside the unit box.
    Tap(target + Vector3f(2.0f, 0.0f, 0.0f));
    Tap(target - Vector3f(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(counter->clicks, 1);
}
} // namespace
