#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/input/KeyNames.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "game/field/ArcadeRunManager.h"
#include "game/field/ArcadeTexts.h"
#include "game/field/ArcadeTriggers.h"
#include "game/field/ChaserSpawner.h"
#include "game/field/SteeringBody.h"
#include "game/field/SteeringControls.h"
#include "game/screens/TouchInput.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameSceneFixture.h"
#include "support/TestFont.h"

#include <string>

namespace arcade_test
{
namespace api = OxlenEngine;

inline void RegisterNoArcadeClasses(script_runtime::ImageBuilder&) {}

// The arcade run over the engine's physics, audio and cameras, on a 640 × 480 screen, in frames of 1/8 s with
// one fixed step each. The ground is a static box whose top is y = 0, 1000 units wide. The vehicle starts at
// rest on it (its 2 × 1 box at y = 0.5), a dynamic body with gravity, its ground sensor a trigger reaching
// 0.2 below its box, its roof sensor one reaching 0.2 above; its settings are forceFactor 5 and torqueFactor
// 0.1 (doubled at its start) and maxSpeed 20; its follower is "Rig" at (0, 5, -10); its engine and impact
// sources are on objects of their own, its clips of their own loudness. The run manager (its object inactive
// until StartManager) has five members named "M0" … "M4" at health 100 with portraits, bars and labels, a
// reserve of 50 draining 10 a second, a camera of orthographic size 240, an input manager, a chaser spawner
// (MakeSpawner), and twenty segments of one object each ("Segment 0" …). The chaser removal tag is the first
// user tag.
class ArcadeTest : public GameSceneTest
{
protected:
    // The engine loop is silent, so that the mix holds the one-shots alone.
    static constexpr float kEngineLevel = 0.0f;
    static constexpr float kImpactLevel = 0.5f;
    static constexpr float kRightingLevel = 0.75f;
    static constexpr float kMaxSpeed = 20.0f;
    // The layer of the input layer's name, whose number is the input camera's mask.
    static constexpr int32_t kArcadeLayer = 9;
    static constexpr uint16_t kChaserRemovalTag = TagManager::kFirstUserTag;

    ArcadeTest() : GameSceneTest(&RegisterNoArcadeClasses) {}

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
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        tags->RegisterLayer(kArcadeLayer, Morrowcart::ArcadeTexts::kInputLayerName);
        tags->RegisterTag(kChaserRemovalTag, Morrowcart::ArcadeTexts::kChaserRemovalTag);
        SetManagerInSlot(kTagManagerSlot, tags);
        cameras.Start();
        StartAudio();
        Morrowcart::PlatformServices::InitializeStatics();
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        reports.emplace();
        reports->IgnoreMode(kReportScriptLog,
                            "the segment window logs each move; the kit's manager its start");
        reports->Ignore("SpriteText", "the test font has no texture");
        NewBox("Ground", {0.0f, -0.5f, 0.0f}, {1000.0f, 1.0f, 4.0f});
        MakeVehicle();
        MakeManager();
    }
    void TearDown() override
    {
        GetInputManager().SetKeyState(kFirstMouseButtonKeyCode, false);
        for (int32_t key : {97, 100, 275, 276})
            GetInputManager().SetKeyState(key, false);
        GetInputManager().EndFrame();
        reports.reset();
        SetManagerInSlot(kTagManagerSlot, nullptr);
        GameSceneTest::TearDown();
    }

    // A static box collider, or a trigger, at the place.
    static GameObject* NewBox(const char* name, api::Vector3 at, api::Vector3 size, bool trigger = false,
                              GameObject* parent = nullptr)
    {
        GameObject* boxObject = NewGameObject(name, false);
        if (parent != nullptr)
            Handle<api::GameObject>(boxObject)->get_transform()->set_parent(
                Handle<api::GameObject>(parent)->get_transform());
        boxObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        auto* box = Produce<BoxCollider>();
        box->Reset();
        box->SetSize(Vector3f(size.x, size.y, size.z));
        box->SetIsTrigger(trigger);
        boxObject->AddComponentInternal(box);
        boxObject->Activate();
        return boxObject;
    }
    // A state sprite of the frames (one unless asked) in each of the named animations.
    static SpriteUI::StateSprite*
    NewSprite(GameObject* gameObject, std::initializer_list<std::string_view> animations, uint64_t frames = 1)
    {
        auto* sprite = GameBehaviour<SpriteUI::StateSprite>(gameObject, "StateSprite");
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(animations.size());
        uint64_t index = 0;
        for (std::string_view name : animations)
        {
            auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
            definition->ConstructWithName(Morrowcart::NewString(name));
            definition->framesPerSecond = 10.0f;
            definition->loopCount = -1;
            definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(frames);
            for (uint64_t cell = 0; cell < frames; ++cell)
            {
                auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
                frame->ConstructDefault();
                (*definition->frameObjects)[cell] = frame;
            }
            (*sprite->states)[index++] = definition;
        }
        return sprite;
    }
    void MakeVehicle()
    {
        GameObject* vehicleObject = NewGameObject("Vehicle", false);
        vehicleObject->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.5f, 0.0f));
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetMass(1.0f);
        vehicleObject->AddComponentInternal(rigidbody);
        auto* box = Produce<BoxCollider>();
        box->Reset();
        box->SetSize(Vector3f(2.0f, 1.0f, 1.0f));
        vehicleObject->AddComponentInternal(box);
        wheels = NewSprite(vehicleObject, {"Drive"});
        vehicle = GameBehaviour<Morrowcart::SteeringBody>(vehicleObject, "SteeringBody");
        GameObject* groundObject =
            NewBox("Ground Sensor", {0.0f, -0.5f, 0.0f}, {1.8f, 0.4f, 1.0f}, true, vehicleObject);
        vehicle->groundSensor = GameBehaviour<Morrowcart::GroundSensor>(groundObject, "GroundSensor");
        GameObject* roofObject =
            NewBox("Roof Sensor", {0.0f, 0.5f, 0.0f}, {1.8f, 0.4f, 1.0f}, true, vehicleObject);
        roof = GameBehaviour<Morrowcart::RoofSensor>(roofObject, "RoofSensor");
        roof->body = Handle<api::Rigidbody>(rigidbody);
        roof->source = NewAudioSource("Righting");
        roof->rightingClip = NewClip("Righting", 0.02f, kRightingLevel);
        GameObject* rig = NewGameObject("Rig", false);
        rig->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 5.0f, -10.0f));
        rig->Activate();
        vehicle->follower = Handle<api::GameObject>(rig)->get_transform();
        vehicle->forceFactor = 5.0f;
        vehicle->torqueFactor = 0.1f;
        vehicle->maxSpeed = kMaxSpeed;
        vehicle->engineClip = NewClip("Engine", 100.0f, kEngineLevel);
        vehicle->impactClip = NewClip("Impact", 0.02f, kImpactLevel);
        vehicle->engineSource = NewAudioSource("Engine");
        vehicle->impactSource = NewAudioSource("Impact");
        vehicleObject->Activate();
    }

    void MakeManager()
    {
        font = NewTestFontAsset("Font");
        GameObject* uiObject = NewGameObject("UI", false);
        AddBehaviour<SpriteUI::UIManager>(uiObject, "", "UIManager", SpriteUI::kSpriteUIImageName);
        uiObject->Activate();
        MakeSpawner();

        managerObject = NewGameObject("Arcade", false);
        manager = GameBehaviour<Morrowcart::ArcadeRunManager>(managerObject, "ArcadeRunManager");
        namespace texts = Morrowcart::ArcadeTexts;
        const std::initializer_list<std::string_view> looks = {
            texts::kNormalAnimation, texts::kAfflictedAnimation, texts::kDeadAnimation};
        manager->portraits = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(5);
        manager->healthBars = Morrowcart::NewArray<SpriteUI::SpriteBase*>(5);
        manager->statusLabels = Morrowcart::NewArray<SpriteUI::SpriteText*>(5);
        manager->memberNames = Morrowcart::NewArray<ScriptingString*>(5);
        manager->health = Morrowcart::NewArray<int32_t>(5);
        for (int32_t member = 0; member < 5; ++member)
        {
            const std::string name = "M" + std::to_string(member);
            GameObject* portrait = NewGameObject((name + " Portrait").c_str(), false);
            (*manager->portraits)[member] = NewSprite(portrait, looks);
            portrait->Activate();
            GameObject* bar = NewGameObject((name + " Bar").c_str(), false);
            (*manager->healthBars)[member] = NewSprite(bar, looks);
            bar->Activate();
            (*manager->statusLabels)[member] = NewTestLabel((name + " Label").c_str(), font);
            (*manager->memberNames)[member] = Morrowcart::NewString(name);
            (*manager->health)[member] = 100;
        }
        manager->messageText = NewTestLabel("Message", font);
        manager->reserveDisplay = NewTestLabel("Reserve", font);
        manager->reserve = 50.0f;
        manager->reserveRate = 10.0f;
        const auto object = [](const char* name, bool active)
        { return Handle<api::GameObject>(NewGameObject(name, active)); };
        manager->bonusObject = object("Bonus", false);
        manager->preBonusObject = object("Pre Bonus", true);
        manager->goalObject = object("Goal", false);
        manager->endPanel = object("End Panel", true);
        manager->endPanel2 = object("End Panel 2", false);
        manager->wreckPrefab = object("Wreck", false);
        manager->goodClip = NewClip("Good", 0.02f, 0.3f);
        manager->badClip = NewClip("Bad", 0.02f, 0.6f);
        manager->effectsSource = NewAudioSource("Effects");
        manager->pickupTriggers = Morrowcart::NewArray<Morrowcart::PickupTrigger*>(0);
        manager->camera = cameras.NewCamera("Arcade Camera", Vector3f(-320.0f, -240.0f, -10.0f));
        manager->camera->set_orthographicSize(240.0f);
        ScriptingArrayOf<api::GameObject*>** fields[] = {
            &manager->segment0,  &manager->segment1,  &manager->segment2,  &manager->segment3,
            &manager->segment4,  &manager->segment5,  &manager->segment6,  &manager->segment7,
            &manager->segment8,  &manager->segment9,  &manager->segment10, &manager->segment11,
            &manager->segment12, &manager->segment13, &manager->segment14, &manager->segment15,
            &manager->segment16, &manager->segment17, &manager->segment18, &manager->segment19};
        for (int32_t segment = 0; segment < 20; ++segment)
        {
            *fields[segment] = Morrowcart::NewArray<api::GameObject*>(1);
            (**fields[segment])[0] = object(("Segment " + std::to_string(segment)).c_str(), true);
        }
    }
    // The chaser prefab (inactive): a dynamic body of 1 × 1 with a state sprite of one animation of two
    // frames, runForce 4,
    // uprightFactor 1, maxSpeed 6, and a crash trigger of 1.4 × 1.4 on its child "Crash" that leaves the
    // "Splat" prefab (an active plain object, so that its clones can be found). The spawn areas are
    // triggers of 40 × 2 high above the ground, the normal one around (-100, 12), the bonus one around
    // (100, 12), out of the vehicle's way. The spawner has no chasers (maxActive 0) unless a test sets them
    // before the first frame; its interval is 0.25 s.
    void MakeSpawner()
    {
        chaserPrefab = NewGameObject("Chaser", false);
        auto* chaserBody = Produce<Rigidbody>();
        chaserBody->Reset();
        chaserBody->SetMass(1.0f);
        chaserPrefab->AddComponentInternal(chaserBody);
        auto* chaserBox = Produce<BoxCollider>();
        chaserBox->Reset();
        chaserBox->SetSize(Vector3f(1.0f, 1.0f, 1.0f));
        chaserPrefab->AddComponentInternal(chaserBox);
        NewSprite(chaserPrefab, {"Run"}, 2);
        auto* chaser = GameBehaviour<Morrowcart::Chaser>(chaserPrefab, "Chaser");
        chaser->runForce = 4.0f;
        chaser->uprightFactor = 1.0f;
        chaser->maxSpeed = 6.0f;
        GameObject* crashObject = NewBox("Crash", {0.0f, 0.0f, 0.0f}, {1.4f, 1.4f, 1.0f}, true, chaserPrefab);
        auto* crash = GameBehaviour<Morrowcart::CrashHandler>(crashObject, "CrashHandler");
        crash->chaserObject = Handle<api::GameObject>(chaserPrefab);
        crash->splatPrefab = Handle<api::GameObject>(NewGameObject("Splat"));

        GameObject* spawnerObject = NewGameObject("Chasers", false);
        spawner = GameBehaviour<Morrowcart::ChaserSpawner>(spawnerObject, "ChaserSpawner");
        spawner->chaserPrefab = Handle<api::GameObject>(chaserPrefab);
        const auto area = [](const char* name, float x)
        {
            return Handle<api::GameObject>(NewBox(name, {x, 12.0f, 0.0f}, {40.0f, 2.0f, 4.0f}, true))
                ->GetComponent<api::Collider>();
        };
        spawner->normalArea = area("Normal Area", -100.0f);
        spawner->bonusArea = area("Bonus Area", 100.0f);
        spawner->spawnInterval = 0.25f;
        spawnerObject->Activate();
    }
    // The manager started (its object activated and a frame run).
    void StartManager()
    {
        managerObject->Activate();
        RunFrame();
    }

    static void HoldKey(int32_t key, bool down) { GetInputManager().SetKeyState(key, down); }
    // Frames until the vehicle rests on the ground (its sensor in contact).
    void Settle()
    {
        for (int frame = 0; frame < 8; ++frame)
            RunFrame();
    }
    Rigidbody& EngineBody()
    {
        return *static_cast<Rigidbody*>(vehicle->GetComponent<api::Rigidbody>()->GetCachedPtr());
    }
    api::Vector3 Velocity() { return vehicle->body->get_velocity(); }
    float Heard() { return CaptureAudio::Loudest(audio->Pull(1024)); }
    // Pulls the mix past every one-shot playing: the impact's 0.02 s clip at its lowest pitch, 0.9, lasts
    // 1067 frames, longer than one Heard.
    void Silence() { audio->Pull(2048); }
    bool SegmentOn(int32_t segment) { return (*(*manager->segments)[segment])[0]->get_activeSelf(); }
    std::string Label(int32_t member)
    {
        return Morrowcart::Utf8((*manager->statusLabels)[member]->get_Text());
    }
    int32_t Health(int32_t member) { return (*manager->health)[member]; }

    EngineCameras cameras;
    std::optional<ReportCapture> reports;
    api::TextAsset* font = nullptr;
    Morrowcart::SteeringBody* vehicle = nullptr;
    Morrowcart::RoofSensor* roof = nullptr;
    SpriteUI::StateSprite* wheels = nullptr;
    GameObject* managerObject = nullptr;
    Morrowcart::ArcadeRunManager* manager = nullptr;
    GameObject* chaserPrefab = nullptr;
    Morrowcart::ChaserSpawner* spawner = nullptr;
};
} // namespace arcade_test
