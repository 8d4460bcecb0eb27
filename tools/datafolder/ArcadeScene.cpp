// The arcade scene and its pieces: the vehicles, the track, the run manager, the chasers, the exits and the
// pause menu.

#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/states/WrapTime.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/materials/Material.h"
#include "game/field/ArcadeRunManager.h"
#include "game/field/ArcadeTexts.h"
#include "game/field/ArcadeTriggers.h"
#include "game/field/ChaserSpawner.h"
#include "game/field/RunExits.h"
#include "game/field/SteeringBody.h"
#include "game/field/SteeringControls.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/MemberPickPanel.h"
#include "game/input/PauseMenuInput.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/ArcadeWords.h"
#include "tools/datafolder/ControlWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/ScreenHelperPlacements.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
// The arcade scene's pieces: a static box of the size at the place, a trigger when asked, below the parent
// (or at the scene's root); it is one of the segment's objects.
GameObject& ArcadeBox(std::vector<GameObject*>& scene, GameObject* parent, const char* name, Vector3f at,
                      Vector3f size, bool trigger)
{
    GameObject& box = parent != nullptr ? MakeChild(*parent, name) : MakeInactiveObject(name);
    box.GetTransformComponent()->SetLocalPosition(at);
    AddComponentsByName(box, "BoxCollider", nullptr);
    auto* collider = static_cast<BoxCollider*>(box.FindComponentExact(ClassID::BoxCollider));
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    box.Activate();
    scene.push_back(&box);
    return box;
}

// A still sheet sprite of the area under each of the names, in that order.
SpriteUI::StateSprite* ArcadeLooks(DataFolderContent& content, GameObject& gameObject, float width,
                                   float height,
                                   std::initializer_list<std::pair<std::string_view, KitSheetArea>> looks)
{
    SpriteUI::StateSprite* sprite = SheetSprite(content, gameObject, width, height);
    if (sprite == nullptr)
        return nullptr;
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    uint64_t index = 0;
    for (const auto& [name, area] : looks)
        (*sprite->states)[index++] = SheetAreaFrame(NewString(name), area);
    sprite->playDefaultOnStart = true;
    sprite->defaultAnimIndex = 0;
    return sprite;
}

// The vehicle at kArcadeVehicleStart: a dynamic body with its box, a sheet sprite whose drive animation
// turns its wheels between the two frames of the sheet's wagon, the ground and roof sensors below and above
// its box, its engine, impact and righting sources; the follower is the camera.
SteeringBody* MakeArcadeVehicle(DataFolderContent& content, std::vector<GameObject*>& scene,
                                GameObject& camera);

// The body makes its actor as it wakes, which needs the physics manager; the writer makes its managers only
// as it builds the folder, so the vehicle wakes under a physics manager of its own, gone once it is made.
SteeringBody* AddArcadeVehicle(DataFolderContent& content, std::vector<GameObject*>& scene,
                               GameObject& camera)
{
    if (FindPhysicsManager() != nullptr)
        return MakeArcadeVehicle(content, scene, camera);
    auto* waking = static_cast<PhysicsManager*>(
        ProduceObject(ClassID::PhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
    waking->Reset();
    SetManagerInSlot(kPhysicsManagerSlot, waking);
    SteeringBody* vehicle = MakeArcadeVehicle(content, scene, camera);
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    DestroySingleObject(waking);
    return vehicle;
}

SteeringBody* MakeArcadeVehicle(DataFolderContent& content, std::vector<GameObject*>& scene,
                                GameObject& camera)
{
    // Made active with its body before its box, as the default scene's falling cube is: the box, awoken after
    // the body, finds its actor, and so do the sensors' boxes made below it.
    GameObject& vehicleObject = CreateGameObject("Vehicle", "Transform", "Rigidbody", "BoxCollider", nullptr);
    vehicleObject.GetTransformComponent()->SetPosition(kArcadeVehicleStart);
    auto* rigidbody = static_cast<Rigidbody*>(vehicleObject.FindComponentExact(ClassID::Rigidbody));
    rigidbody->SetMass(1.0f);
    // Turning about z only, as a side-on vehicle does.
    rigidbody->SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
    static_cast<BoxCollider*>(vehicleObject.FindComponentExact(ClassID::BoxCollider))
        ->SetSize(Vector3f(kArcadeVehicleWidth, kArcadeVehicleHeight, kArcadeVehicleWidth));
    SpriteUI::StateSprite* wheels =
        SheetSprite(content, vehicleObject, kArcadeVehicleWidth, kArcadeVehicleHeight);
    auto* vehicle = GameBehaviour<SteeringBody>(content, vehicleObject, "SteeringBody");
    if (wheels == nullptr || vehicle == nullptr)
        return nullptr;
    // The drive look turns the wheels between the vehicle's two frames.
    SpriteUI::FrameAnimDef* drive = SheetAreaFrame(NewString("Drive"), KitArcadeVehicleArea(0));
    drive->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(kKitArcadeVehicleFrameCount);
    for (int32_t frame = 0; frame < kKitArcadeVehicleFrameCount; ++frame)
        (*drive->frameObjects)[static_cast<uint64_t>(frame)] =
            (*SheetAreaFrame(NewString("Drive"), KitArcadeVehicleArea(frame))->frameObjects)[0];
    drive->framesPerSecond = 10.0f;
    drive->loopCount = -1;
    wheels->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*wheels->states)[0] = drive;
    wheels->playDefaultOnStart = true;

    const Vector3f sensorSize(kArcadeVehicleWidth - 8.0f, 12.0f, kArcadeVehicleWidth);
    const float sensorY = kArcadeVehicleHeight * 0.5f;
    GameObject& groundObject =
        ArcadeBox(scene, &vehicleObject, "Ground Sensor", {0.0f, -sensorY, 0.0f}, sensorSize, true);
    GameObject& roofObject =
        ArcadeBox(scene, &vehicleObject, "Roof Sensor", {0.0f, sensorY, 0.0f}, sensorSize, true);
    groundObject.Deactivate(kDeactivateNormal);
    roofObject.Deactivate(kDeactivateNormal);
    vehicle->groundSensor = GameBehaviour<GroundSensor>(content, groundObject, "GroundSensor");
    auto* roof = GameBehaviour<RoofSensor>(content, roofObject, "RoofSensor");
    AudioSource& engine = MakeSourceChild(vehicleObject, "Engine");
    engine.SetLoop(true);
    AudioSource& impact = MakeSourceChild(vehicleObject, "Impact");
    AudioSource& righting = MakeSourceChild(vehicleObject, "Righting");
    if (vehicle->groundSensor == nullptr || roof == nullptr)
        return nullptr;
    roof->body = Handle<api::Rigidbody>(*rigidbody);
    roof->source = Handle<api::AudioSource>(righting);
    roof->rightingClip = GeneratedMusic(content, "Arcade Righting", kArcadeRightingTone);
    vehicle->follower = Handle<api::Transform>(*camera.GetTransformComponent());
    vehicle->forceFactor = kArcadeForceFactor;
    vehicle->torqueFactor = kArcadeTorqueFactor;
    vehicle->maxSpeed = kArcadeMaxSpeed;
    vehicle->engineClip = GeneratedMusic(content, "Arcade Engine", kArcadeEngineTone);
    vehicle->impactClip = GeneratedMusic(content, "Arcade Impact", kArcadeImpactTone);
    vehicle->engineSource = Handle<api::AudioSource>(engine);
    vehicle->impactSource = Handle<api::AudioSource>(impact);
    for (GameObject* child : {&groundObject, &roofObject, engine.GetGameObject(), impact.GetGameObject(),
                              righting.GetGameObject()})
        child->Activate();
    scene.insert(scene.end(),
                 {&vehicleObject, engine.GetGameObject(), impact.GetGameObject(), righting.GetGameObject()});
    return vehicle->engineClip != nullptr && vehicle->impactClip != nullptr && roof->rightingClip != nullptr
               ? vehicle
               : nullptr;
}

// The track: twenty segments of kArcadeSegmentLength toward -x, segment k centred on x = -k ×
// kArcadeSegmentLength, each a ground box whose top is kArcadeGroundTop and a segment mark at its start (its
// +x end, a post in red and white bands); segment 1 holds the bonus pickup and segment 2 a hazard, segment 0
// behind the start the goal pickup and a wreck.
bool AddArcadeTrack(DataFolderContent& content, std::vector<GameObject*>& scene, ArcadeRunManager& manager)
{
    GameObject& track = MakeInactiveObject("Track");
    track.Activate();
    scene.push_back(&track);
    bool made = true;
    std::vector<std::vector<GameObject*>> segments(ArcadeRunManager::kSegments);
    std::vector<PickupTrigger*> pickups;
    for (int32_t k = 0; k < ArcadeRunManager::kSegments; ++k)
    {
        const float centre = -static_cast<float>(k) * kArcadeSegmentLength;
        const std::string ground = "Ground " + std::to_string(k);
        segments[k].push_back(&ArcadeBox(scene, &track, ground.c_str(),
                                         {centre, kArcadeGroundTop - 20.0f, 0.0f},
                                         {kArcadeSegmentLength, 40.0f, 200.0f}, false));
        const std::string markName = "Segment Mark " + std::to_string(k);
        GameObject& mark = ArcadeBox(scene, &track, markName.c_str(),
                                     {ArcadeSegmentStart(k), kArcadeGroundTop + 150.0f, 0.0f},
                                     {kArcadeMarkWidth, 300.0f, 200.0f}, true);
        mark.Deactivate(kDeactivateNormal);
        made =
            ArcadeLooks(content, mark, kArcadeMarkWidth, 300.0f, {{"Post", kKitArcadePostArea}}) != nullptr &&
            made;
        auto* trigger = GameBehaviour<SegmentTrigger>(content, mark, "SegmentTrigger");
        made = trigger != nullptr && made;
        if (trigger != nullptr)
            trigger->index = k;
        mark.Activate();
        segments[k].push_back(&mark);
    }
    const auto pickup = [&](const char* name, int32_t segment, float x)
    {
        GameObject& box = ArcadeBox(scene, &track, name, {x, kArcadeGroundTop + 100.0f, 0.0f},
                                    {40.0f, 200.0f, 200.0f}, true);
        segments[segment].push_back(&box);
        return &box;
    };
    auto* bonus =
        GameBehaviour<PickupTrigger>(content, *pickup("Bonus Pickup", 1, kArcadeBonusX), "PickupTrigger");
    auto* goal =
        GameBehaviour<PickupTrigger>(content, *pickup("Goal Pickup", 0, kArcadeGoalX), "PickupTrigger");
    made = GameBehaviour<HazardTrigger>(content, *pickup("Hazard", 2, kArcadeHazardX), "HazardTrigger") !=
               nullptr &&
           made;
    made =
        GameBehaviour<WreckTrigger>(content, *pickup("Wreck", 0, kArcadeWreckX), "WreckTrigger") != nullptr &&
        made;
    if (bonus == nullptr || goal == nullptr)
        return false;
    bonus->bonus = true;
    goal->goal = true;
    manager.pickupTriggers = NewArray<PickupTrigger*>(2);
    (*manager.pickupTriggers)[0] = bonus;
    (*manager.pickupTriggers)[1] = goal;
    ScriptingArrayOf<api::GameObject*>** fields[] = {
        &manager.segment0,  &manager.segment1,  &manager.segment2,  &manager.segment3,  &manager.segment4,
        &manager.segment5,  &manager.segment6,  &manager.segment7,  &manager.segment8,  &manager.segment9,
        &manager.segment10, &manager.segment11, &manager.segment12, &manager.segment13, &manager.segment14,
        &manager.segment15, &manager.segment16, &manager.segment17, &manager.segment18, &manager.segment19};
    for (int32_t k = 0; k < ArcadeRunManager::kSegments; ++k)
    {
        *fields[k] = NewArray<api::GameObject*>(segments[k].size());
        for (size_t i = 0; i < segments[k].size(); ++i)
            (**fields[k])[i] = Handle<api::GameObject>(*segments[k][i]);
    }
    return made;
}

// The run manager and its display below the camera, so that it stays in view: five members ("Ada", "Ben",
// "Cal", "Dee", "Eli", health 100) each with a portrait, a health bar (green, yellow when afflicted, red when
// dead) and a status label in a row along the top, the message line and the reserve display (200, draining
// 2 a second); the bonus, pre-bonus and goal objects and the two end panels, plain objects; the wreck prefab
// among the shared assets; the good and bad clips on an effects source.
ArcadeRunManager* AddArcadeManager(DataFolderContent& content, std::vector<GameObject*>& scene,
                                   GameObject& camera)
{
    GameObject& managerObject = MakeInactiveObject("Arcade Run");
    auto* manager = GameBehaviour<ArcadeRunManager>(content, managerObject, "ArcadeRunManager");
    if (manager == nullptr)
        return nullptr;
    bool made = true;
    const auto label = [&](const char* name, Vector3f at)
    {
        GameObject& labelObject = MakeChild(camera, name);
        SpriteUI::SpriteText* text = KitLabel(content, labelObject, at);
        if (text != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
        scene.push_back(&labelObject);
        made = text != nullptr && made;
        return text;
    };
    const auto piece = [&](const char* name, bool active)
    {
        GameObject& object = MakeChild(camera, name);
        if (active)
            object.Activate();
        scene.push_back(&object);
        return Handle<api::GameObject>(object);
    };
    const char* names[] = {"Ada", "Ben", "Cal", "Dee", "Eli"};
    manager->portraits = NewArray<SpriteUI::StateSpriteBase*>(ArcadeRunManager::kMembers);
    manager->healthBars = NewArray<SpriteUI::SpriteBase*>(ArcadeRunManager::kMembers);
    manager->statusLabels = NewArray<SpriteUI::SpriteText*>(ArcadeRunManager::kMembers);
    manager->memberNames = NewArray<ScriptingString*>(ArcadeRunManager::kMembers);
    manager->health = NewArray<int32_t>(ArcadeRunManager::kMembers);
    for (int32_t member = 0; member < ArcadeRunManager::kMembers; ++member)
    {
        const float x = -450.0f + 180.0f * static_cast<float>(member);
        const std::string name = names[member];
        GameObject& portrait = MakeChild(camera, (name + " Portrait").c_str());
        portrait.GetTransformComponent()->SetLocalPosition(Vector3f(x, 340.0f, kArcadeHudDepth));
        SpriteUI::StateSprite* face = ArcadeLooks(
            content, portrait, 40.0f, 40.0f,
            {{ArcadeTexts::kNormalAnimation, KitCellArea(KitPictureCorner(KitPicture::Traveller))},
             {ArcadeTexts::kAfflictedAnimation, KitCellArea(KitPropPictureCorner(PropPicture::MemberSick))},
             {ArcadeTexts::kDeadAnimation, KitCellArea(KitPropPictureCorner(PropPicture::MemberDead))}});
        GameObject& bar = MakeChild(camera, (name + " Bar").c_str());
        bar.GetTransformComponent()->SetLocalPosition(Vector3f(x + 70.0f, 340.0f, kArcadeHudDepth));
        SpriteUI::StateSprite* health =
            ArcadeLooks(content, bar, 80.0f, 12.0f,
                        {{ArcadeTexts::kNormalAnimation, KitCellArea(KitPlainCellCorner(1))},
                         {ArcadeTexts::kAfflictedAnimation, KitCellArea(KitPlainCellCorner(3))},
                         {ArcadeTexts::kDeadAnimation, KitCellArea(KitPlainCellCorner(0))}});
        made = face != nullptr && health != nullptr && made;
        (*manager->portraits)[member] = face;
        (*manager->healthBars)[member] = health;
        (*manager->statusLabels)[member] =
            label((name + " Status").c_str(), {x - 20.0f, 310.0f, kArcadeHudDepth});
        (*manager->memberNames)[member] = NewString(name);
        (*manager->health)[member] = 100;
        for (GameObject* object : {&portrait, &bar})
        {
            object->Activate();
            scene.push_back(object);
        }
    }
    manager->messageText = label("Message", {-300.0f, 260.0f, kArcadeHudDepth});
    manager->reserveDisplay = label("Reserve", {300.0f, 260.0f, kArcadeHudDepth});
    manager->reserve = kArcadeReserve;
    manager->reserveRate = kArcadeReserveRate;
    manager->bonusObject = piece("Bonus Mode", false);
    manager->preBonusObject = piece("Before Bonus", true);
    manager->goalObject = piece("Goal Reached", false);
    manager->endPanel = piece("End Panel", true);
    manager->endPanel2 = piece("End Menu", false);
    GameObject& wreck = MakeInactiveObject("Wreck Remains");
    wreck.Activate();
    AddPrefab(content, wreck);
    manager->wreckPrefab = Handle<api::GameObject>(wreck);
    manager->goodClip = GeneratedMusic(content, "Arcade Good", kArcadeGoodTone);
    manager->badClip = GeneratedMusic(content, "Arcade Bad", kArcadeBadTone);
    AudioSource& effects = MakeSourceChild(managerObject, "Effects");
    effects.GetGameObject()->Activate();
    scene.push_back(effects.GetGameObject());
    manager->effectsSource = Handle<api::AudioSource>(effects);
    manager->camera = Handle<api::Camera>(*camera.FindComponentExact(ClassID::Camera));
    managerObject.Activate();
    scene.push_back(&managerObject);
    return made && manager->goodClip != nullptr && manager->badClip != nullptr ? manager : nullptr;
}

// The chaser prefab and the splat, active below the inactive "Arcade Prefabs", so that only their copies
// run: the chaser a dynamic body turning about z only with its kArcadeChaserSide box and still sheet sprite,
// its crash trigger of kArcadeCrashSide on the child "Crash" leaving the splat (a flat sheet sprite, a red
// blot).
GameObject* AddChaserPrefab(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& prefabs = MakeInactiveObject("Arcade Prefabs");
    scene.push_back(&prefabs);
    GameObject& splat = MakeChild(prefabs, "Splat");
    const bool splatLooks = ArcadeLooks(content, splat, kArcadeCrashSide, kArcadeChaserSide * 0.25f,
                                        {{"Splat", kKitArcadeSplatArea}}) != nullptr;
    GameObject& chaserObject = MakeChild(prefabs, "Chaser");
    AddComponentsByName(chaserObject, "Rigidbody", "BoxCollider", nullptr);
    auto* rigidbody = static_cast<Rigidbody*>(chaserObject.FindComponentExact(ClassID::Rigidbody));
    rigidbody->SetMass(1.0f);
    rigidbody->SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
    static_cast<BoxCollider*>(chaserObject.FindComponentExact(ClassID::BoxCollider))
        ->SetSize(Vector3f(kArcadeChaserSide, kArcadeChaserSide, kArcadeChaserSide));
    const bool chaserLooks =
        ArcadeLooks(content, chaserObject, kArcadeChaserSide, kArcadeChaserSide,
                    {{"Run", KitCellArea(KitFieldPictureCorner(FieldPicture::Wolf))}}) != nullptr;
    auto* chaser = GameBehaviour<Chaser>(content, chaserObject, "Chaser");
    GameObject& crashObject = MakeChild(chaserObject, "Crash");
    AddComponentsByName(crashObject, "BoxCollider", nullptr);
    auto* crashBox = static_cast<BoxCollider*>(crashObject.FindComponentExact(ClassID::BoxCollider));
    crashBox->SetSize(Vector3f(kArcadeCrashSide, kArcadeCrashSide, kArcadeCrashSide));
    crashBox->SetIsTrigger(true);
    auto* crash = GameBehaviour<CrashHandler>(content, crashObject, "CrashHandler");
    if (chaser == nullptr || crash == nullptr || !splatLooks || !chaserLooks)
        return nullptr;
    chaser->runForce = kArcadeChaserForce;
    chaser->uprightFactor = kArcadeChaserUpright;
    chaser->maxSpeed = kArcadeChaserMaxSpeed;
    crash->chaserObject = Handle<api::GameObject>(chaserObject);
    crash->splatPrefab = Handle<api::GameObject>(splat);
    for (GameObject* object : {&splat, &crashObject, &chaserObject})
    {
        object->Activate();
        scene.push_back(object);
    }
    return &chaserObject;
}

// The chaser spawner on "Chasers" with its two areas, trigger boxes on children of their own set back in z
// (the spawner reads only their x and y), so that nothing on the track meets them.
bool AddChaserSpawner(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject* prefab = AddChaserPrefab(content, scene);
    GameObject& spawnerObject = MakeInactiveObject("Chasers");
    auto* spawner = GameBehaviour<ChaserSpawner>(content, spawnerObject, "ChaserSpawner");
    if (prefab == nullptr || spawner == nullptr)
        return false;
    const auto area = [&](const char* name, float x)
    {
        GameObject& box = ArcadeBox(scene, &spawnerObject, name, {x, kArcadeSpawnY, kArcadeAreaDepth},
                                    {kArcadeAreaWidth, kArcadeAreaHeight, kArcadeAreaHeight}, true);
        return Handle<api::Collider>(*box.FindComponentExact(ClassID::BoxCollider));
    };
    spawner->chaserPrefab = Handle<api::GameObject>(*prefab);
    spawner->normalArea = area("Normal Area", kArcadeNormalAreaX);
    spawner->bonusArea = area("Bonus Area", kArcadeBonusAreaX);
    spawner->maxActive = kArcadeChasers;
    spawner->spawnInterval = kArcadeSpawnInterval;
    spawnerObject.Activate();
    scene.push_back(&spawnerObject);
    return true;
}

// The end panel's exits: "Restart" and "Leave", kit buttons side by side invoking the run exits on the panel.
bool AddArcadeExits(DataFolderContent& content, std::vector<GameObject*>& scene, ArcadeRunManager& manager)
{
    auto& panel = *static_cast<GameObject*>(manager.endPanel->GetCachedPtr());
    auto* exits = GameBehaviour<RunExitButtons>(content, panel, "RunExitButtons");
    if (exits == nullptr)
        return false;
    return SizedButton(content, panel, scene, "Restart", kArcadeRestartButton, kArcadeExitButtonSize, exits,
                       "Restart") != nullptr &&
           SizedButton(content, panel, scene, "Leave", kArcadeLeaveButton, kArcadeExitButtonSize, exits,
                       "Leave") != nullptr;
}

// The arcade run's pause menu: the run manager's menu object "End Menu" is the listener's first panel and
// holds the end panel, so that a lost run's menu shows its exits at once and focuses "Restart"; its "Pause
// Buttons", the second panel, hold "Resume" and show while the run is paused only; the arcade's control hints
// stand below "Resume" and along the view's bottom. The listener "Pause Input"
// works the menu by the menu key and pushes the vehicle by the horizontal axes while the run goes on,
// blocking the menu navigator meanwhile; its wake subscribes to the player's input hub, so it is active in
// the written scene only.
bool AddArcadePauseMenu(DataFolderContent& content, std::vector<GameObject*>& scene,
                        ArcadeRunManager& manager, SteeringBody& vehicle, GameObject& camera)
{
    auto& menu = *static_cast<GameObject*>(manager.endPanel2->GetCachedPtr());
    auto& endPanel = *static_cast<GameObject*>(manager.endPanel->GetCachedPtr());
    // Silently: the panel's buttons are awake while the folder is made, and the menu object is inactive.
    endPanel.GetTransformComponent()->SetParent(menu.GetTransformComponent(),
                                                kWorldPositionStays | kSilentReparent);
    GameObject& pauseButtons = MakeChild(menu, "Pause Buttons");
    GameObject& listenerObject = MakeInactiveObject("Pause Input");
    auto* listener = GameBehaviour<PauseMenuInput>(content, listenerObject, "PauseMenuInput");
    if (listener == nullptr)
        return false;
    listener->Construct();
    listener->game = &manager;
    listener->body = &vehicle;
    listener->panelA = Handle<api::GameObject>(menu);
    listener->panelB = Handle<api::GameObject>(pauseButtons);
    const bool resume = SizedButton(content, pauseButtons, scene, "Resume", kArcadeResumeButton,
                                    kArcadeExitButtonSize, listener, "Toggle") != nullptr;
    scene_parts::ActivateInWrittenSceneOnly(listenerObject);
    scene.insert(scene.end(), {&pauseButtons, &listenerObject});
    return resume && AddArcadeScreenHelpers(content, scene, camera, pauseButtons);
}

// The arcade scene (see the header): its camera, the input manager, the avatar list the goal's unlock
// announces itself through, the chaser spawner with its prefabs, the vehicle, the run manager with the end
// panel's exits, the track and the two touch zones with their relay.
bool AddArcadeScene(DataFolderContent& content)
{
    DataFolderScene arcade{ScenePath(SceneTexts::kArcadeScene), {}};
    std::vector<GameObject*>& scene = arcade.gameObjects;
    AddRunCamera(scene, "Arcade Camera");
    GameObject& camera = *scene.back();
    // The scenes wake together as they are written: this scene's input manager is the instance while it is
    // made.
    SpriteUI::UIManager::instance = nullptr;
    bool made = AddInputManager(content, scene);
    made = AddAvatarList(content, scene) && made;
    made = AddChaserSpawner(content, scene) && made;
    SteeringBody* vehicle = AddArcadeVehicle(content, scene, camera);
    ArcadeRunManager* manager = AddArcadeManager(content, scene, camera);
    if (vehicle == nullptr || manager == nullptr)
        return false;
    made = AddArcadeExits(content, scene, *manager) && made;
    made = AddArcadePauseMenu(content, scene, *manager, *vehicle, camera) && made;
    made = AddArcadeTrack(content, scene, *manager) && made;

    GameObject& controls = MakeInactiveObject("Touch Zones");
    auto* relay = GameBehaviour<SteeringRelay>(content, controls, "SteeringRelay");
    auto* left = GameBehaviour<LeftTouchZone>(content, controls, "LeftTouchZone");
    auto* right = GameBehaviour<RightTouchZone>(content, controls, "RightTouchZone");
    if (relay == nullptr || left == nullptr || right == nullptr)
        return false;
    relay->target = vehicle->get_gameObject();
    left->relay = relay;
    right->relay = relay;
    controls.Activate();
    scene.push_back(&controls);
    content.layerNames.push_back({kArcadeLayer, std::string(ArcadeTexts::kInputLayerName)});
    made = LabelControls(content, scene, kArcadeWords) && made;
    content.furtherScenes.push_back(arcade);
    SpriteUI::UIManager::instance = nullptr;
    return made;
}
} // namespace game_scenes
