// The field scene's actors (the aiming actor, the helper, the partner and the pointer), its huds and its
// goal.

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
#include "game/field/ActorTexts.h"
#include "game/field/AimingActor.h"
#include "game/field/EightWayActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldObject.h"
#include "game/field/LivesHud.h"
#include "game/field/MemberLossHandler.h"
#include "game/field/ObstacleClearer.h"
#include "game/field/PointerActor.h"
#include "game/field/SecondAimingActor.h"
#include "game/input/StickIndicator.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/FieldSceneParts.h"
#include "tools/datafolder/FieldWords.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
// The looks of player one's actor: its nine aim facings, each the sheet's hunter aiming that way, and its
// idle aim, which shows A0's (the rifle shouldered, up).
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* AimFacingLooks()
{
    static_assert(std::size(ActorTexts::kAimFacings) == kKitHunterFacingCount);
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(std::size(ActorTexts::kAimFacings) + 1);
    for (size_t index = 0; index <= std::size(ActorTexts::kAimFacings); ++index)
    {
        const bool idle = index == std::size(ActorTexts::kAimFacings);
        (*looks)[index] =
            SheetAreaFrame(NewString(idle ? ActorTexts::kIdleAim : ActorTexts::kAimFacings[index]),
                           KitHunterArea(idle ? 0 : static_cast<int32_t>(index)));
    }
    return looks;
}

// A still sprite of the look, of the side, at the local point below the parent.
GameObject& LookPiece(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
                      const char* name, Vector3f at, float side, SpriteUI::FrameAnimDef* look, bool active)
{
    GameObject& piece = MakeChild(parent, name);
    piece.GetTransformComponent()->SetLocalPosition(at);
    if (SpriteUI::StateSprite* sprite = SheetSprite(content, piece, side, side))
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = look;
        sprite->playDefaultOnStart = true;
    }
    if (active)
        piece.Activate();
    scene.push_back(&piece);
    return piece;
}

// A still sprite of the kit sheet's cell, of the side, at the local point below the parent.
GameObject& CellPiece(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
                      const char* name, Vector3f at, float side, int32_t cell, bool active)
{
    return LookPiece(content, parent, scene, name, at, side, CellFrame(NewString("Cell"), cell), active);
}

SpriteUI::FrameAnimDef* KindFrames(std::string_view name, FieldKindPicture first, uint64_t frames,
                                   int32_t pictures)
{
    SpriteUI::FrameAnimDef* look =
        SheetSquareFrame(NewString(name), FieldKindPictureCorner(first), kKitSheetCellSide);
    look->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(frames);
    for (uint64_t index = 0; index < frames; ++index)
    {
        auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
        frame->ConstructDefault();
        const auto step = static_cast<int32_t>(index % static_cast<uint64_t>(pictures));
        const KitPictureRect uvs =
            KitSheetUVs(KitCellArea(FieldKindPictureCorner(FieldKindPictureAfter(first, step))));
        frame->uvs = {uvs.x, uvs.y, uvs.width, uvs.height};
        (*look->frameObjects)[index] = frame;
    }
    return look;
}

ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
KindLooks(const std::vector<std::pair<std::string_view, FieldKindPicture>>& looks)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    for (size_t index = 0; index < looks.size(); ++index)
        (*states)[index] = KindFrames(looks[index].first, looks[index].second, 1, 1);
    return states;
}

GameObject& KindPiece(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
                      const char* name, Vector3f at, float side, FieldKindPicture picture, bool active)
{
    return LookPiece(content, parent, scene, name, at, side, KindFrames("Picture", picture, 1, 1), active);
}

// Player one's actor "Player A" below "Field": an aiming actor on a sphere (its rigid body comes with
// AddActorBody), which shots pass (a shot marker) and whose member-loss handler loses the field when a walker
// reaches it, drawing the aim facings; its skin template "Skin" (every
// skin's) below "Actor Skins" far below the view, its aim root "Aim Root" with three yellow dots (hidden
// until it aims), its red hit flash (hidden), and the stick indicator "Stick" (a base and its knob) at the
// view's lower left, outside the scrolled field.
constexpr float kFieldActorRadius = 24.0f;
constexpr float kAimDotSide = 12.0f;
constexpr Vector3f kActorSkinsPosition{0.0f, -2000.0f, 0.0f};
constexpr uint64_t kActorSkins = 17;
constexpr Vector3f kStickPosition{-400.0f, -280.0f, -1.0f};
constexpr float kStickRadius = 30.0f;
constexpr double kEmptyShotTone = 110.0;
constexpr double kHazardTone = 880.0;
GameObject* AddAimingActor(DataFolderContent& content, GameObject& fieldObject,
                           std::vector<GameObject*>& scene, bool& made,
                           ScriptingArrayOf<SpriteUI::StateSprite*>*& skinTemplates)
{
    GameObject& actorObject = MakeChild(fieldObject, "Player A");
    actorObject.GetTransformComponent()->SetLocalPosition(kFieldActorStart);
    SpriteUI::StateSprite* sprite = SheetSprite(content, actorObject, kFieldActorWidth, kFieldActorHeight);
    if (sprite != nullptr)
        sprite->states = AimFacingLooks();
    GameObject& skins = FieldPiece(&fieldObject, scene, "Actor Skins", kActorSkinsPosition);
    GameObject& skinObject = MakeChild(skins, "Skin");
    SpriteUI::StateSprite* skin = SheetSprite(content, skinObject, kFieldActorWidth, kFieldActorHeight);
    if (skin != nullptr)
        skin->states = AimFacingLooks();
    skinObject.Activate();
    scene.push_back(&skinObject);

    // The aim root stands on the actor: the dots are laid out from it along the aim.
    GameObject& root = MakeChild(actorObject, "Aim Root");
    root.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, 0.0f));
    auto* actor = GameBehaviour<AimingActor>(content, actorObject, "AimingActor");
    const bool marked =
        GameBehaviour<ShotMarker>(content, actorObject, "ShotMarker") != nullptr &&
        GameBehaviour<MemberLossHandler>(content, actorObject, "MemberLossHandler") != nullptr;
    GameObject& stickObject = MakeInactiveObject("Stick");
    stickObject.GetTransformComponent()->SetLocalPosition(kStickPosition);
    auto* stick = GameBehaviour<StickIndicator>(content, stickObject, "StickIndicator");
    made = sprite != nullptr && skin != nullptr && actor != nullptr && marked && stick != nullptr && made;
    if (!made)
        return nullptr;
    actor->speed = kFieldActorSpeed;
    actor->turnRate = 1.0e6f;
    actor->deadZone = kFieldActorDeadZone;
    actor->hazardInterval = 1.0f;
    // One look for every value the store's StoreIntA takes.
    actor->skinTemplates = NewArray<SpriteUI::StateSprite*>(kActorSkins);
    for (uint64_t index = 0; index < kActorSkins; ++index)
        (*actor->skinTemplates)[index] = skin;
    skinTemplates = actor->skinTemplates;
    actor->aimRoot = Handle<api::GameObject>(root);
    actor->aimDots = NewArray<api::GameObject*>(3);
    for (uint64_t index = 0; index < 3; ++index)
        (*actor->aimDots)[index] = Handle<api::GameObject>(CellPiece(
            content, root, scene, ("Aim Dot " + std::to_string(index)).c_str(), {}, kAimDotSide, 3));
    actor->hitFlash = Handle<api::GameObject>(CellPiece(content, actorObject, scene, "Hit Flash",
                                                        {0.0f, 0.0f, -1.0f}, kFieldActorRadius, 0, false));
    actor->emptyClip = GeneratedMusic(content, "Empty Shot", kEmptyShotTone);
    actor->hazardClip = GeneratedMusic(content, "Hazard", kHazardTone);
    stick->radius = kStickRadius;
    stick->stickBase =
        Handle<api::GameObject>(CellPiece(content, stickObject, scene, "Stick Base", {}, 48.0f, 2));
    stick->knob = Handle<api::GameObject>(
        CellPiece(content, stickObject, scene, "Stick Knob", {0.0f, 0.0f, -1.0f}, 24.0f, 3));
    actor->stickIndicator = stick;
    stickObject.Activate();
    scene.push_back(&stickObject);

    root.Activate();
    scene.push_back(&root);
    AddComponentsByName(actorObject, "SphereCollider", nullptr);
    static_cast<SphereCollider*>(actorObject.FindComponentExact(ClassID::SphereCollider))
        ->SetRadius(kFieldActorRadius);
    actorObject.Activate();
    scene.push_back(&actorObject);
    return &actorObject;
}

// The actor's rigid body without gravity, upright (it never turns under a contact: its facings turn its
// transform) and kActorWeight times as heavy as a creature, its field body's force factor scaled alike, so
// that a fixed step's force still moves it by its step while a creature that runs into it stops against it
// rather than shoving it across the field. Added once its sphere is awake in the active field: the writer has
// no physics manager and makes no body actors, so a body there as the sphere wakes would leave the sphere
// without one (the player makes the body's at its load).
constexpr float kActorWeight = 100.0f;
void AddActorBody(GameObject& actorObject, float forceFactor)
{
    AddComponentsByName(actorObject, "Rigidbody", nullptr);
    auto* rigidbody = static_cast<Rigidbody*>(actorObject.FindComponentExact(ClassID::Rigidbody));
    rigidbody->SetUseGravity(false);
    rigidbody->SetConstraints(kFreezeRotation);
    rigidbody->SetMass(forceFactor * kActorWeight * TimeManager::kDefaultFixedStep *
                       TimeManager::kDefaultFixedStep);
    if (auto* body = scene_parts::ScriptObject(actorObject)->GetComponent<FieldBody>())
        body->forceFactor = FieldBody::kDefaultForceFactor * kActorWeight;
}

// A sheet sprite's looks, one still cell each, by name.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
CellLooks(const std::vector<std::pair<std::string_view, int32_t>>& looks)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    for (size_t index = 0; index < looks.size(); ++index)
        (*states)[index] = CellFrame(NewString(looks[index].first), looks[index].second);
    return states;
}

// Player two's helper "Helper" below "Field" (the field's start hides it): an eight-way actor on a box,
// drawing its walking facings in the sheet's green cell, its carrying ones in the blue, its throws in the
// yellow and its fall in the red; its hand "Hand" (four poses) and the four throw effects (hidden); a
// generated tone for each of its clips. Its rigid body comes with AddActorBody.
constexpr float kHelperSide = 40.0f;
constexpr float kHelperSpeed = 160.0f;
constexpr float kHelperHandSide = 16.0f;
constexpr float kHelperEffectSide = 12.0f;
constexpr double kHelperThrowTone = 523.0;
constexpr double kHelperCarryThrowTone = 587.0;
constexpr double kHelperDownTone = 147.0;
GameObject* AddHelper(DataFolderContent& content, GameObject& fieldObject, std::vector<GameObject*>& scene,
                      bool& made)
{
    GameObject& helperObject = MakeChild(fieldObject, "Helper");
    helperObject.GetTransformComponent()->SetLocalPosition(kFieldActorStart);
    std::vector<std::pair<std::string_view, int32_t>> looks;
    for (size_t index = 0; index < std::size(ActorTexts::kCarryFacings); ++index)
        looks.emplace_back(ActorTexts::kAimFacings[index * 2], 1);
    for (std::string_view name : ActorTexts::kCarryFacings)
        looks.emplace_back(name, 2);
    for (std::string_view name : ActorTexts::kThrowPoses)
        looks.emplace_back(name, 3);
    looks.emplace_back(ActorTexts::kHelperDown, 0);
    SpriteUI::StateSprite* sprite = SheetSprite(content, helperObject, kHelperSide, kHelperSide);
    auto* helper = GameBehaviour<EightWayActor>(content, helperObject, "EightWayActor");
    GameObject& handObject = MakeChild(helperObject, "Hand");
    handObject.GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, -1.0f});
    SpriteUI::StateSprite* hand = SheetSprite(content, handObject, kHelperHandSide, kHelperHandSide);
    made = sprite != nullptr && helper != nullptr && hand != nullptr && made;
    if (!made)
        return nullptr;
    sprite->states = CellLooks(looks);
    sprite->playDefaultOnStart = true;
    std::vector<std::pair<std::string_view, int32_t>> handLooks;
    for (std::string_view name : ActorTexts::kHandPoses)
        handLooks.emplace_back(name, 3);
    hand->states = CellLooks(handLooks);
    handObject.Activate();
    scene.push_back(&handObject);
    helper->hand = hand;
    helper->speed = kHelperSpeed;
    helper->turnRate = 1.0e6f;
    api::GameObject** effects[] = {&helper->effectA, &helper->effectB, &helper->effectC, &helper->effectD};
    for (size_t index = 0; index < std::size(effects); ++index)
        *effects[index] = Handle<api::GameObject>(
            CellPiece(content, helperObject, scene, ("Throw Effect " + std::to_string(index)).c_str(),
                      {0.0f, kHelperSide, -1.0f}, kHelperEffectSide, static_cast<int32_t>(index), false));
    helper->emptyThrowClip = GeneratedMusic(content, "Helper Throw", kHelperThrowTone);
    helper->carryThrowClip = GeneratedMusic(content, "Helper Carrying Throw", kHelperCarryThrowTone);
    helper->downClip = GeneratedMusic(content, "Helper Down", kHelperDownTone);
    AddComponentsByName(helperObject, "BoxCollider", nullptr);
    static_cast<BoxCollider*>(helperObject.FindComponentExact(ClassID::BoxCollider))
        ->SetSize(Vector3f(kHelperSide, kHelperSide, kHelperSide));
    helperObject.Activate();
    scene.push_back(&helperObject);
    return &helperObject;
}

// Player two's partner "Partner" below "Field" (the field's start hides it): player two's actor on a box,
// drawing player one's aim facings and wearing its skins, with a shot marker (its own shots start inside its
// box and pass it, as player one's pass player one's actor). Its rigid body comes with AddActorBody.
constexpr double kPartnerEmptyShotTone = 98.0;
GameObject* AddPartner(DataFolderContent& content, GameObject& fieldObject, std::vector<GameObject*>& scene,
                       bool& made, ScriptingArrayOf<SpriteUI::StateSprite*>* skins)
{
    GameObject& partnerObject = MakeChild(fieldObject, "Partner");
    partnerObject.GetTransformComponent()->SetLocalPosition(kFieldActorStart);
    SpriteUI::StateSprite* sprite = SheetSprite(content, partnerObject, kFieldActorWidth, kFieldActorHeight);
    auto* partner = GameBehaviour<SecondAimingActor>(content, partnerObject, "SecondAimingActor");
    const bool marker = GameBehaviour<ShotMarker>(content, partnerObject, "ShotMarker") != nullptr;
    made = sprite != nullptr && partner != nullptr && marker && skins != nullptr && made;
    if (!made)
        return nullptr;
    sprite->states = AimFacingLooks();
    partner->speed = kFieldActorSpeed;
    partner->turnRate = 1.0e6f;
    partner->deadZone = kFieldActorDeadZone;
    partner->hazardInterval = 1.0f;
    partner->skinTemplates = skins;
    partner->emptyClip = GeneratedMusic(content, "Partner Empty Shot", kPartnerEmptyShotTone);
    AddComponentsByName(partnerObject, "BoxCollider", nullptr);
    static_cast<BoxCollider*>(partnerObject.FindComponentExact(ClassID::BoxCollider))
        ->SetSize(Vector3f(kFieldActorWidth, kFieldActorHeight, kFieldActorWidth));
    partnerObject.Activate();
    scene.push_back(&partnerObject);
    return &partnerObject;
}

// The player of the player-B kinds, "Player B" below "Field": a pointer-steered actor on a sphere whose
// height follows the mouse within the view (no controller: it is not the practice guide), drawing the stage's
// pair of looks in the sheet's cells and the field body's five facings. Its rigid body comes with
// AddActorBody. The sphere is a trigger: player two's partner rides on player B or beside it, and player
// one's actor is held over it in the kind-19 sequence, each a body of its own overlapping the sphere where it
// is put every frame, and a solid sphere would be pushed away by them for as long as they ride; everything
// that meets player B acts on its trigger messages.
constexpr float kPointerSpeed = 150.0f;
constexpr int32_t kPointerLimit = 300;
constexpr int32_t kPointerLooks = 12;
GameObject* AddPointerActor(DataFolderContent& content, GameObject& fieldObject,
                            std::vector<GameObject*>& scene, bool& made)
{
    GameObject& pointerObject = MakeChild(fieldObject, "Player B");
    SpriteUI::StateSprite* sprite = SheetSprite(content, pointerObject, kFieldActorWidth, kFieldActorHeight);
    auto* pointer = GameBehaviour<PointerActor>(content, pointerObject, "PointerActor");
    made = sprite != nullptr && pointer != nullptr && made;
    if (!made)
        return nullptr;
    // The party's covered wagon from the side: the stage looks, which it plays by index, in turn on the
    // wagon's two frames (its wheels half a spoke apart), then the field body's five facings on the first.
    const size_t facings = std::size(ActorTexts::kCarryFacings);
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kPointerLooks + facings);
    for (int32_t index = 0; index < kPointerLooks; ++index)
        (*sprite->states)[static_cast<size_t>(index)] =
            SheetAreaFrame(NewString("Stage Look " + std::to_string(index)),
                           KitArcadeVehicleArea(index % kKitArcadeVehicleFrameCount));
    for (size_t index = 0; index < facings; ++index)
        (*sprite->states)[kPointerLooks + index] = SheetAreaFrame(
            NewString(std::string(ActorTexts::kAimFacings[index * 2])), KitArcadeVehicleArea(0));
    sprite->playDefaultOnStart = true;
    pointer->speed = kPointerSpeed;
    pointer->turnRate = 1.0e6f;
    pointer->topLimit = kPointerLimit;
    pointer->bottomLimit = -kPointerLimit;
    pointer->topLimitMode19 = kPointerLimit;
    pointer->bottomLimitMode19 = -kPointerLimit;
    AddComponentsByName(pointerObject, "SphereCollider", nullptr);
    auto* sphere = static_cast<SphereCollider*>(pointerObject.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kFieldActorRadius);
    sphere->SetIsTrigger(true);
    pointerObject.Activate();
    scene.push_back(&pointerObject);
    return &pointerObject;
}

// The lives display's sprites: seven looks of the kit sheet's cell (the stage indexes and the shot after
// the last), a life icon's second look the gone cell.
constexpr int32_t kHudLooks = 7;
constexpr float kHudIconSide = 32.0f;
constexpr Vector3f kLivesHudPlace{-450.0f, -300.0f, -1.0f};
// The view's fixed point where the field holds the hud's pinned object each frame, and that object's place
// from the post: there on a still field already, so its children show where they stand from the first frame.
constexpr Vector3f kLivesHudFixedPoint{0.0f, 0.0f, -70.0f};
constexpr Vector3f kLivesHudPinnedPlace = kLivesHudFixedPoint - kLivesHudPlace;
constexpr float kLivesHudGuardSide = 120.0f;
// The goal and name texts' left and the goal text's top from the post's middle, and the name text's line
// below it (the kit's labels hang from their tops).
constexpr float kLivesHudTextLeft = 200.0f;
constexpr float kLivesHudGoalTextTop = 12.0f;
constexpr float kLivesHudTextLine = 30.0f;
constexpr double kGuardShotTone = 660.0;
constexpr double kLifeLostTone = 165.0;
SpriteUI::StateSprite* HudSprite(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const std::string& name, Vector3f at,
                                 KitSheetArea shown, KitSheetArea gone)
{
    GameObject& piece = MakeChild(parent, name.c_str());
    piece.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite = SheetSprite(content, piece, kHudIconSide, kHudIconSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kHudLooks);
        for (int32_t look = 0; look < kHudLooks; ++look)
            (*sprite->states)[static_cast<uint64_t>(look)] =
                SheetAreaFrame(NewString("Look " + std::to_string(look)), look == 1 ? gone : shown);
    }
    piece.Activate();
    scene.push_back(&piece);
    return sprite;
}

// The lives display's prefab "Lives Hud", active below the inactive "Lives Hud Prefab" so that only its copy
// runs: the guard post in the view's lower left (a rigid body without gravity and a box trigger the runners
// touch), five life icons, the stage sprite, four member figures and their shot effects, two carried icons,
// the goal and name texts, the pinned and flag objects and the respawn marker at kLivesRespawnPoint. The
// icons and texts hang below the pinned object, placed from the post but counted from the fixed point, so
// that they stay on screen while the field scrolls below them.
bool AddLivesHud(DataFolderContent& content, FieldController& controller, std::vector<GameObject*>& scene)
{
    GameObject& holder = MakeInactiveObject("Lives Hud Prefab");
    scene.push_back(&holder);
    GameObject& hudObject = MakeChild(holder, "Lives Hud");
    hudObject.GetTransformComponent()->SetLocalPosition(kLivesHudPlace);
    AddComponentsByName(hudObject, "Rigidbody", "BoxCollider", nullptr);
    static_cast<Rigidbody*>(hudObject.FindComponentExact(ClassID::Rigidbody))->SetUseGravity(false);
    auto* guard = static_cast<BoxCollider*>(hudObject.FindComponentExact(ClassID::BoxCollider));
    guard->SetSize(Vector3f(kLivesHudGuardSide, kLivesHudGuardSide, kLivesHudGuardSide));
    guard->SetIsTrigger(true);
    auto* hud = GameBehaviour<LivesHud>(content, hudObject, "LivesHud");
    if (hud == nullptr)
        return false;
    bool made = true;
    GameObject& pinned = FieldPiece(&hudObject, scene, "Pinned", kLivesHudPinnedPlace);
    hud->pinnedObject = Handle<api::GameObject>(pinned);
    const auto fromPost = [](Vector3f at) { return at - kLivesHudPinnedPlace; };
    const auto sprites = [&](const char* name, uint64_t count, float y, KitSheetArea shown, KitSheetArea gone)
    {
        auto* row = NewArray<SpriteUI::StateSpriteBase*>(count);
        for (uint64_t index = 0; index < count; ++index)
        {
            const Vector3f at = fromPost({static_cast<float>(index) * kHudIconSide * 1.25f, y, 0.0f});
            SpriteUI::StateSprite* sprite = HudSprite(
                content, pinned, scene, std::string(name) + " " + std::to_string(index), at, shown, gone);
            made = sprite != nullptr && made;
            (*row)[index] = sprite;
        }
        return row;
    };
    // A life a red heart, lost an empty one; a member a traveller, his shot the lead ball, a carried thing a
    // sack of goods, the stage a square of its first season's land.
    const KitSheetArea heart = KitCellArea(KitPropPictureCorner(PropPicture::Heart));
    const KitSheetArea traveller = KitCellArea(KitPictureCorner(KitPicture::Traveller));
    const KitSheetArea shot = KitCellArea(KitFieldPictureCorner(FieldPicture::Shot));
    const KitSheetArea goods = KitCellArea(KitPictureCorner(KitPicture::Goods));
    const KitSheetArea land = KitStageGroundArea(0);
    const KitSheetArea stage{land.x, land.row, land.height, land.height};
    hud->lifeIcons =
        sprites("Life", 5, 0.0f, heart, KitCellArea(KitPropPictureCorner(PropPicture::EmptyHeart)));
    hud->memberFigures = sprites("Figure", 4, 40.0f, traveller, traveller);
    hud->shotSprites = sprites("Shot", 4, 80.0f, shot, shot);
    hud->carriedIcons = sprites("Carried", 2, -40.0f, goods, goods);
    hud->stageSprite =
        HudSprite(content, pinned, scene, "Stage", fromPost({-40.0f, 0.0f, 0.0f}), stage, stage);
    made = hud->stageSprite != nullptr && made;
    const auto text = [&](const char* name, Vector3f at)
    {
        GameObject& textObject = MakeChild(pinned, name);
        SpriteUI::SpriteText* label = KitLabel(content, textObject, fromPost(at));
        if (label != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &textObject;
        scene.push_back(&textObject);
        made = label != nullptr && made;
        return label;
    };
    // The texts stand right of the life icons, their tops level with the row's: below the post they would
    // reach past the view's lower edge.
    hud->goalText = text("Goal Text", {kLivesHudTextLeft, kLivesHudGoalTextTop, 0.0f});
    hud->nameText = text("Name Text", {kLivesHudTextLeft, kLivesHudGoalTextTop - kLivesHudTextLine, 0.0f});
    hud->flagObject = Handle<api::GameObject>(FieldPiece(&hudObject, scene, "Flag"));
    const Vector3f respawn{kLivesRespawnPoint.x - kLivesHudPlace.x, kLivesRespawnPoint.y - kLivesHudPlace.y,
                           kLivesRespawnPoint.z - kLivesHudPlace.z};
    hud->respawnMarker = Handle<api::GameObject>(FieldPiece(&hudObject, scene, "Respawn", respawn));
    hud->shotClip = GeneratedMusic(content, "Guard Shot", kGuardShotTone);
    controller.lifeLostClip = GeneratedMusic(content, "Life Lost", kLifeLostTone);
    controller.livesHudPrefab = Handle<api::GameObject>(hudObject);
    hudObject.Activate();
    scene.push_back(&hudObject);
    return made && hud->shotClip != nullptr && controller.lifeLostClip != nullptr;
}

// The result screen's clips: the success, the failure and the climb's win music.
constexpr double kHudSuccessTone = 523.25;
constexpr double kHudFailureTone = 146.83;
constexpr double kHudWinTone = 392.0;

// The result screen "Field Hud", closed: its panels, each closed below it, each with its text at
// kFieldHudTextPosition (the haul, failed haul and losses panels' filled by their behaviour, the others'
// words from kFieldResultWords), the continue button at kFieldContinueButton (a kit button invoking
// "OnContinue") and its three clips.
FieldHud* AddFieldHud(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& hudObject = MakeInactiveObject("Field Hud");
    auto* hud = GameBehaviour<FieldHud>(content, hudObject, "FieldHud");
    if (hud == nullptr)
        return nullptr;
    bool made = true;
    const auto panel = [&](const char* name)
    {
        GameObject& panelObject = MakeChild(hudObject, name);
        scene.push_back(&panelObject);
        return &panelObject;
    };
    const auto text = [&](GameObject& panelObject)
    {
        GameObject& textObject = MakeChild(panelObject, "Text");
        SpriteUI::SpriteText* label = KitLabel(content, textObject, kFieldHudTextPosition);
        if (label != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &textObject;
        scene.push_back(&textObject);
        made = label != nullptr && made;
        return label;
    };
    const std::pair<api::GameObject**, const char*> panels[] = {{&hud->practicePanel, "Practice Panel"},
                                                                {&hud->kind11WonPanel, "Kind 11 Won Panel"},
                                                                {&hud->kind11LostPanel, "Kind 11 Lost Panel"},
                                                                {&hud->wonPanelA, "Won Panel A"},
                                                                {&hud->lostPanelB, "Lost Panel B"},
                                                                {&hud->kind8LostPanel, "Kind 8 Lost Panel"},
                                                                {&hud->kind5LostPanel, "Kind 5 Lost Panel"},
                                                                {&hud->kind7WonPanel, "Kind 7 Won Panel"},
                                                                {&hud->kind15WonPanel, "Kind 15 Won Panel"},
                                                                {&hud->kind19WonPanel, "Kind 19 Won Panel"},
                                                                {&hud->kind20WonPanel, "Kind 20 Won Panel"},
                                                                {&hud->kind20NextPanel, "Kind 20 Next Panel"},
                                                                {&hud->routeWonPanel, "Route Won Panel"},
                                                                {&hud->kind13Panel, "Kind 13 Panel"},
                                                                {&hud->lostPanelC, "Lost Panel C"}};
    for (const auto& [field, name] : panels)
    {
        GameObject& panelObject = *panel(name);
        *field = Handle<api::GameObject>(panelObject);
        const auto said = std::find_if(std::begin(kFieldResultWords), std::end(kFieldResultWords),
                                       [name](const FieldResultWord& word) { return word.panel == name; });
        // Every panel of the list has its words: one the table lacks is a fault of the table.
        const bool worded = said != std::end(kFieldResultWords);
        made = worded && made;
        SpriteUI::SpriteText* label = text(panelObject);
        if (label == nullptr || !worded)
            continue;
        label->text = NewString(said->words);
        WrapBeforeViewEdge(label, kFieldHudTextPosition.x, kNarrowestViewHalfWidth);
    }
    GameObject* haul = panel("Haul Panel");
    hud->haulPanel = Handle<api::GameObject>(*haul);
    hud->haulText = text(*haul);
    GameObject* failedHaul = panel("Failed Haul Panel");
    hud->failedHaulPanel = Handle<api::GameObject>(*failedHaul);
    hud->failedHaulText = text(*failedHaul);
    GameObject* losses = panel("Losses Panel");
    hud->lossesPanel = Handle<api::GameObject>(*losses);
    hud->lossesText = text(*losses);
    made = PopupButton(content, hudObject, scene, "Continue", kFieldContinueButton, hud, "OnContinue") !=
               nullptr &&
           made;
    hud->successClip = GeneratedMusic(content, "Field Success", kHudSuccessTone);
    hud->failureClip = GeneratedMusic(content, "Field Failure", kHudFailureTone);
    hud->winMusic = GeneratedMusic(content, "Field Win", kHudWinTone);
    scene.push_back(&hudObject);
    return made && hud->successClip != nullptr && hud->failureClip != nullptr && hud->winMusic != nullptr
               ? hud
               : nullptr;
}

// A goal's parts on the object: a sheet sprite of one look per stage of the run, each the goal's flag, which
// its clearer plays at the run's stage as it starts; a box trigger of the goal's side, a field object of half
// that radius and the obstacle clearer the player's actor meets.
constexpr int32_t kFieldGoalStages = 6;
bool AddFieldGoalParts(DataFolderContent& content, GameObject& goal)
{
    SpriteUI::StateSprite* sprite = SheetSprite(content, goal, kFieldGoalSide, kFieldGoalSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kFieldGoalStages);
        for (int32_t stage = 0; stage < kFieldGoalStages; ++stage)
            (*sprite->states)[static_cast<size_t>(stage)] =
                SheetAreaFrame(NewString("Stage " + std::to_string(stage)),
                               KitCellArea(KitScenePictureCorner(ScenePicture::GoalFlag)));
    }
    AddComponentsByName(goal, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(goal.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(kFieldGoalSide, kFieldGoalSide, kFieldGoalSide));
    box->SetIsTrigger(true);
    auto* marker = GameBehaviour<FieldObject>(content, goal, "FieldObject");
    if (marker != nullptr)
        marker->sizeFactor = kFieldGoalSide * 0.5f;
    auto* clearer = GameBehaviour<ObstacleClearer>(content, goal, "ObstacleClearer");
    return sprite != nullptr && marker != nullptr && clearer != nullptr;
}
} // namespace game_scenes
