#pragma once
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/FieldController.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldShot.h"
#include "game/field/ThrownObject.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/services/AchievementRegistry.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/GameSceneFixture.h"

#include <string>

namespace field_shot_test
{
namespace api = OxlenEngine;

inline void RegisterNoFieldShotClasses(script_runtime::ImageBuilder&) {}

// The play field's shots over the engine's physics and audio: a screen of 400 × 300 units, the scene clock at
// 100, an inactive field controller at the origin, the stub platform service (which corrects aim), a scene
// controller in the field scene "Road", an app life cycle (not ready, so no game scene, until a test says
// otherwise) whose achievement registry counts 5 hits of the hit-streak achievement 13, and a sound player
// whose effects source the test hears. A shot pool holds the shot prefab as kind 0: a field shot on a
// rigid body with a trigger sphere of radius 4, flying at 8 units a second (one unit a frame) with
// launch, hit and miss clips of their own loudness, active below the inactive "Prefabs". Its rigid body is
// dynamic (without gravity): the physics pairs no kinematic body with a static collider.
class FieldShotTest : public GameSceneTest
{
protected:
    static constexpr float kLaunchLevel = 0.2f;
    static constexpr float kHitLevel = 0.4f;
    static constexpr float kMissLevel = 0.6f;
    static constexpr int32_t kStartingStreak = 5;
    // Shorter than one pulled block of the mix, so that a clip is over once heard.
    static constexpr float kClipSeconds = 0.02f;

    // The registration of the test's own classes, if it has any.
    explicit FieldShotTest(
        void (*registerTestImage)(script_runtime::ImageBuilder&) = &RegisterNoFieldShotClasses)
        : GameSceneTest(registerTestImage)
    {
    }

    void RegisterFurtherClasses() override
    {
        GameSceneTest::RegisterFurtherClasses();
        RegisterRendererClass();
        RegisterMeshFilterClass();
        RegisterMeshRendererClass();
    }
    void SetUp() override
    {
        GameSceneTest::SetUp();
        CreateSceneRendererList(nullptr);
        StartAudio();
        Morrowcart::PlatformServices::InitializeStatics();
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::SceneController::GameTime = 100.0f;
        Morrowcart::SceneController::ScreenExtent = api::Vector2{400.0f, 300.0f};
        scene = script_runtime::New<Morrowcart::SceneController>();
        scene->Construct();
        scene->loadedLevelName = Morrowcart::NewString("Road");
        Morrowcart::SceneController::Instance = scene;

        Morrowcart::FieldController::InitializeStatics();
        field = GameBehaviour<Morrowcart::FieldController>(NewGameObject("Field", false), "FieldController");
        field->lengthFactor = 1.0f;
        Morrowcart::FieldController::Instance = field;

        lifecycle = GameBehaviour<Morrowcart::AppLifecycle>(NewGameObject("App", false), "AppLifecycle");
        auto* registry = script_runtime::New<Morrowcart::AchievementRegistry>();
        registry->Construct();
        registry->counts = Morrowcart::NewArray<int32_t>(28);
        (*registry->counts)[13] = kStartingStreak;
        lifecycle->achievements = registry;
        Morrowcart::AppLifecycle::Instance = lifecycle;

        GameObject* soundObject = NewGameObject("Sounds", false);
        sounds = GameBehaviour<Morrowcart::SoundPlayer>(soundObject, "SoundPlayer");
        sounds->musicSource = NewAudioSource("Music");
        sounds->effectsSource = NewAudioSource("Effects");
        sounds->interfaceSource = NewAudioSource("Interface");
        soundObject->Activate();

        prefabs = NewGameObject("Prefabs", false);
        shotPrefab = NewShotPrefab();
        GameObject* poolObject = NewGameObject("Shot Pool", false);
        shotPool = GameBehaviour<Morrowcart::ShotPool>(poolObject, "ShotPool");
        shotPool->entries = script_runtime::New<ScriptingList<Morrowcart::ShotPoolEntry*>>();
        auto* entry = script_runtime::New<Morrowcart::ShotPoolEntry>();
        entry->key = 0;
        entry->prefab = shotPrefab;
        shotPool->entries->Add(entry);
        poolObject->Activate();
        RunFrame();
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        DestroySceneRendererList(nullptr);
    }

    // A prefab: an active object below the inactive holder, so that only its copies run.
    GameObject* NewPrefabObject(const char* name)
    {
        GameObject* prefab = NewGameObject(name, false);
        Handle<api::GameObject>(prefab)->get_transform()->set_parent(
            Handle<api::GameObject>(prefabs)->get_transform());
        return prefab;
    }
    // A prefab of a flying object: a body without gravity and a trigger sphere of radius 4.
    GameObject* NewFlyingPrefab(const char* name)
    {
        GameObject* prefab = NewPrefabObject(name);
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetUseGravity(false);
        prefab->AddComponentInternal(rigidbody);
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(4.0f);
        sphere->SetIsTrigger(true);
        prefab->AddComponentInternal(sphere);
        return prefab;
    }
    // The shot pool's kind 1: a flying thrown object at speed factor 1 with the clips given.
    void PoolThrownObjects(api::AudioClip* hitClip = nullptr, api::AudioClip* missClip = nullptr)
    {
        GameObject* thrownPrefab = NewFlyingPrefab("Thrown");
        auto* thrown = GameBehaviour<Morrowcart::ThrownObject>(thrownPrefab, "ThrownObject");
        thrown->speedFactor = 1.0f;
        thrown->hitClip = hitClip;
        thrown->missClip = missClip;
        thrownPrefab->Activate();
        auto* entry = script_runtime::New<Morrowcart::ShotPoolEntry>();
        entry->key = 1;
        entry->prefab = Handle<api::GameObject>(thrownPrefab);
        shotPool->entries->Add(entry);
        shotPool->Setup();
    }
    api::GameObject* NewShotPrefab()
    {
        GameObject* shotObject = NewFlyingPrefab("Shot");
        auto* shot = GameBehaviour<Morrowcart::FieldShot>(shotObject, "FieldShot");
        shot->flightSpeed = 8.0f;
        shot->launchClip = NewClip("Launch", kClipSeconds, kLaunchLevel);
        shot->hitClip = NewClip("Hit", kClipSeconds, kHitLevel);
        shot->missClip = NewClip("Miss", kClipSeconds, kMissLevel);
        shotObject->Activate();
        return Handle<api::GameObject>(shotObject);
    }

    // A shot from the pool at the place, flying along the direction (as launched without correction).
    Morrowcart::FieldShot* SpawnShot(api::Vector3 at, api::Vector3 direction = {1.0f, 0.0f, 0.0f})
    {
        api::GameObject* shotObject = Morrowcart::ShotPool::Spawn(0, at, api::Quaternion::get_identity());
        auto* shot = shotObject->GetComponent<Morrowcart::FieldShot>();
        shot->direction = direction;
        return shot;
    }
    // A static box of the size at the place, on the layer; active unless told otherwise.
    static GameObject* NewBox(const char* name, api::Vector3 at, float side = 2.0f, int32_t layer = 0,
                              bool active = true)
    {
        GameObject* boxObject = NewGameObject(name, false);
        boxObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        boxObject->SetLayer(layer);
        auto* box = Produce<BoxCollider>();
        box->Reset();
        box->SetSize(Vector3f(side, side, side));
        boxObject->AddComponentInternal(box);
        if (active)
            boxObject->Activate();
        return boxObject;
    }
    // A static sphere of the radius at the place.
    static GameObject* NewBall(const char* name, api::Vector3 at, float radius = 1.0f, int32_t layer = 0)
    {
        GameObject* ballObject = NewGameObject(name, false);
        ballObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        ballObject->SetLayer(layer);
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(radius);
        ballObject->AddComponentInternal(sphere);
        ballObject->Activate();
        return ballObject;
    }
    // A state sprite of the animations "A0", "A1", … each of the frames, on the game object.
    static SpriteUI::StateSprite* NewSprite(GameObject* gameObject, int32_t animations, int32_t frames)
    {
        auto* sprite = GameBehaviour<SpriteUI::StateSprite>(gameObject, "StateSprite");
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(static_cast<uint64_t>(animations));
        for (int32_t i = 0; i < animations; ++i)
        {
            auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
            definition->ConstructWithName(Morrowcart::NewString("A" + std::to_string(i)));
            definition->framesPerSecond = 0.001f;
            definition->loopCount = -1;
            definition->frameObjects =
                SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(static_cast<uint64_t>(frames));
            for (int32_t frame = 0; frame < frames; ++frame)
            {
                auto* frameObject = script_runtime::New<SpriteUI::SpriteFrameObject>();
                frameObject->ConstructDefault();
                (*definition->frameObjects)[frame] = frameObject;
            }
            (*sprite->states)[i] = definition;
        }
        return sprite;
    }

    // The pool's list of free shots.
    ScriptingList<api::GameObject*>* FreeShots() { return (*shotPool->pools)[0]; }
    static bool Listed(ScriptingList<api::GameObject*>* list, api::GameObject* item)
    {
        for (int32_t i = 0; i < list->GetCount(); ++i)
            if ((*list)[i] == item)
                return true;
        return false;
    }
    int32_t HitStreak() { return (*lifecycle->achievements->counts)[13]; }
    // The loudness of the next block of the mix: the level of the clip that began since the last block, 0
    // when none did.
    float Heard() { return CaptureAudio::Loudest(audio->Pull(1024)); }

    Morrowcart::SceneController* scene = nullptr;
    Morrowcart::FieldController* field = nullptr;
    Morrowcart::AppLifecycle* lifecycle = nullptr;
    Morrowcart::SoundPlayer* sounds = nullptr;
    Morrowcart::ShotPool* shotPool = nullptr;
    GameObject* prefabs = nullptr;
    api::GameObject* shotPrefab = nullptr;
};
} // namespace field_shot_test
