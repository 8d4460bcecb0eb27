#include "tools/datafolder/FieldKindObjects.h"

#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "game/field/CatchableCreature.h"
#include "game/field/CreatureTexts.h"
#include "game/field/CrossingWalker.h"
#include "game/field/DriftObstacle.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldSetTexts.h"
#include "game/field/LurkingSpawner.h"
#include "game/field/PointerActor.h"
#include "game/field/RunnerTexts.h"
#include "game/field/ToughBody.h"
#include "game/field/WalkerBody.h"
#include "game/field/WanderingTarget.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "tools/datafolder/FieldSceneParts.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/SceneParts.h"

#include <iterator>
#include <string_view>
#include <utility>

namespace field_kind_pieces
{
namespace api = OxlenEngine;
using Morrowcart::FacingRole;

// The pointer kinds' pieces: the lurker's reach and wait, the wandering target's and the drift obstacle's
// side, the catchable creature's stun and the frames of the looks that play once.
constexpr Vector3f kKind12LurkerPosition{200.0f, 150.0f, 0.0f};
constexpr float kKind12LurkerSide = 48.0f;
constexpr float kLurkerNearest = 120.0f;
constexpr float kLurkerFarthest = 200.0f;
constexpr float kLurkerSoonest = 4.0f;
constexpr float kLurkerLatest = 10.0f;
constexpr float kKindTargetSide = 40.0f;
constexpr float kDriftSpeed = 60.0f;
constexpr int32_t kDriftDamage = 5;
constexpr float kCatchableStun = 2.0f;
constexpr uint64_t kOnceFrames = 4;
constexpr int32_t kOncePictures = 4;
constexpr float kToughCloudSide = 96.0f;
constexpr float kToughEffectWait = 4.0f;
constexpr float kToughEffectTime = 1.5f;
constexpr Vector3f kWalkerRiserPosition{0.0f, 40.0f, -1.0f};
// The kind-12 walker: where it stands in the set, its stride (a stride per cycle of its four-frame walk at
// six frames a second, about 45 units a second) and its top speed.
constexpr Vector3f kKind12WalkerPosition{-420.0f, 220.0f, 0.0f};
constexpr uint64_t kStrideFrames = 4;
constexpr int32_t kStridePictures = 4;
constexpr float kStrideRate = 6.0f;
constexpr float kWalkerStride = 30.0f;
constexpr float kWalkerTopSpeed = 100.0f;
// Player B's catch zone is as wide as its body.
constexpr float kCatchZoneRadius = 24.0f;

// A look that shows the field kind's picture for the frames of a look played once, at the kit's rate.
SpriteUI::FrameAnimDef* OnceLook(std::string_view name, FieldKindPicture picture)
{
    return game_scenes::KindFrames(name, picture, kOnceFrames, 1);
}

// The looks of a field body's five walking facings, all the field kind's picture, then the further looks.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
WalkingKindLooks(FieldKindPicture picture,
                 std::initializer_list<std::pair<std::string_view, FieldKindPicture>> further)
{
    std::vector<std::pair<std::string_view, FieldKindPicture>> looks;
    for (const FacingRole role :
         {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2, FacingRole::BodyA3, FacingRole::BodyA4})
        looks.emplace_back(Morrowcart::FacingRoleName(role), picture);
    looks.insert(looks.end(), further);
    return game_scenes::KindLooks(looks);
}

// The watched runner's looks, all the wolf: both sets of its facing by direction, the field body's five, the
// runner's defeat and its two stuns.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* WatchedLooks()
{
    std::vector<std::string_view> looks;
    for (const FacingRole role :
         {FacingRole::Up, FacingRole::UpDiagonal, FacingRole::Side, FacingRole::DownDiagonal,
          FacingRole::Down, FacingRole::AltUp, FacingRole::AltUpDiagonal, FacingRole::AltSide,
          FacingRole::AltDownDiagonal, FacingRole::AltDown, FacingRole::BodyA0, FacingRole::BodyA1,
          FacingRole::BodyA2, FacingRole::BodyA3, FacingRole::BodyA4})
        looks.push_back(Morrowcart::FacingRoleName(role));
    looks.insert(looks.end(), {Morrowcart::RunnerTexts::kDefeatAnim, Morrowcart::RunnerTexts::kStunAnim,
                               Morrowcart::RunnerTexts::kStunLowAnim});
    return game_scenes::FieldPictureLooks(looks, FieldPicture::Wolf);
}

// The walker's five walking facings over the raider's four strides, looping, so that each cycle passes from
// frame 1 to frame 2 where it strides; then the runner's defeat and stun looks, still frames of the raider
// knocked down, which a shot walker plays.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* StridingLooks()
{
    constexpr FacingRole roles[] = {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2,
                                    FacingRole::BodyA3, FacingRole::BodyA4};
    constexpr std::string_view stills[] = {Morrowcart::RunnerTexts::kDefeatAnim,
                                           Morrowcart::RunnerTexts::kStunAnim,
                                           Morrowcart::RunnerTexts::kStunLowAnim};
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(std::size(roles) + std::size(stills));
    for (size_t index = 0; index < std::size(roles); ++index)
    {
        SpriteUI::FrameAnimDef* look =
            game_scenes::KindFrames(Morrowcart::FacingRoleName(roles[index]), FieldKindPicture::Raider0,
                                    kStrideFrames, kStridePictures);
        look->framesPerSecond = kStrideRate;
        look->loopCount = -1;
        (*looks)[index] = look;
    }
    for (size_t index = 0; index < std::size(stills); ++index)
        (*looks)[std::size(roles) + index] =
            game_scenes::KindFrames(stills[index], FieldKindPicture::BanditDown, 1, 1);
    return looks;
}

// A sheet sprite of the side on the object, playing its first look on its start.
SpriteUI::StateSprite* LookSprite(DataFolderContent& content, GameObject& gameObject, float side,
                                  ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    SpriteUI::StateSprite* sprite = scene_parts::SheetSprite(content, gameObject, side, side);
    if (sprite == nullptr)
        return nullptr;
    sprite->states = looks;
    sprite->playDefaultOnStart = true;
    return sprite;
}

// A box trigger of the side on the object.
void AddBoxTrigger(GameObject& gameObject, float side)
{
    AddComponentsByName(gameObject, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(gameObject.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(side, side, side));
    box->SetIsTrigger(true);
}

Morrowcart::WalkerBody* AddWalker(DataFolderContent& content, GameObject& holder,
                                  std::vector<GameObject*>& scene, const char* name)
{
    auto* walker = static_cast<Morrowcart::WalkerBody*>(
        scene_parts::FieldWavePrefab(content, holder, scene, name, "WalkerBody", StridingLooks()));
    if (walker == nullptr)
        return nullptr;
    walker->speed = kWalkerStride;
    walker->maxSpeed = kWalkerTopSpeed;
    return walker;
}

// The kind-12 set: its start point, a walker that strides after player B (reporting to it), and a lurker,
// awake by time or by player one's nearness, that plays its reveal once and leaves a common runner where it
// lurked.
api::GameObject* AddKind12Set(DataFolderContent& content, GameObject& setPrefabs, GameObject& pointerObject,
                              std::vector<GameObject*>& scene)
{
    GameObject& setObject = scene_parts::MakeChild(setPrefabs, "Kind 12 Set");
    auto* link = static_cast<Morrowcart::ClearableLink*>(
        scene_parts::GameBehaviour(content, setObject, "ClearableLink"));
    GameObject& start = scene_parts::MakeChild(setObject, "Start");
    start.GetTransformComponent()->SetLocalPosition(kFieldSetPlayerStart);
    Morrowcart::WalkerBody* walker = AddWalker(content, setObject, scene, "Walker");
    if (walker != nullptr)
    {
        static_cast<GameObject*>(walker->get_gameObject()->GetCachedPtr())
            ->GetTransformComponent()
            ->SetLocalPosition(kKind12WalkerPosition);
        walker->linkedActor =
            scene_parts::ScriptObject(pointerObject)->GetComponent<Morrowcart::PointerActor>();
    }
    GameObject& lurkerObject = scene_parts::MakeChild(setObject, "Lurker");
    lurkerObject.GetTransformComponent()->SetLocalPosition(kKind12LurkerPosition);
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2);
    (*looks)[0] = game_scenes::KindFrames(Morrowcart::FieldSetTexts::kLurkAnim, FieldKindPicture::Rustle0,
                                          kOnceFrames, kOncePictures);
    (*looks)[1] = game_scenes::KindFrames(Morrowcart::FieldSetTexts::kRevealAnim, FieldKindPicture::Spring0,
                                          kOnceFrames, kOncePictures);
    SpriteUI::StateSprite* sprite =
        scene_parts::SheetSprite(content, lurkerObject, kKind12LurkerSide, kKind12LurkerSide);
    auto* lurker = static_cast<Morrowcart::LurkingSpawner*>(
        scene_parts::GameBehaviour(content, lurkerObject, "LurkingSpawner"));
    for (GameObject* piece : {&start, &lurkerObject, &setObject})
    {
        piece->Activate();
        scene.push_back(piece);
    }
    if (link == nullptr || sprite == nullptr || lurker == nullptr || walker == nullptr)
        return nullptr;
    sprite->states = looks;
    link->link = scene_parts::ScriptObject(start);
    lurker->sprite = sprite;
    lurker->distanceMin = kLurkerNearest;
    lurker->distanceMax = kLurkerFarthest;
    lurker->delayMin = kLurkerSoonest;
    lurker->delayMax = kLurkerLatest;
    return scene_parts::ScriptObject(setObject);
}

// The kind-13 wave's target: a wandering target on a box trigger that drifts across and scores when shot or
// met by player B.
api::GameObject* AddKind13Target(DataFolderContent& content, GameObject& holder,
                                 std::vector<GameObject*>& scene)
{
    GameObject& targetObject = scene_parts::MakeChild(holder, "Kind 13 Target");
    SpriteUI::StateSprite* sprite =
        LookSprite(content, targetObject, kKindTargetSide,
                   WalkingKindLooks(FieldKindPicture::Hare,
                                    {{Morrowcart::CreatureTexts::kDownAnim, FieldKindPicture::HareDown}}));
    AddBoxTrigger(targetObject, kKindTargetSide);
    auto* target = static_cast<Morrowcart::WanderingTarget*>(
        scene_parts::GameBehaviour(content, targetObject, "WanderingTarget"));
    targetObject.Activate();
    scene.push_back(&targetObject);
    if (sprite == nullptr || target == nullptr)
        return nullptr;
    target->targetSprite = sprite;
    target->sizeFactor = kKindTargetSide * 0.5f;
    target->turnRate = 1.0e6f;
    return scene_parts::ScriptObject(targetObject);
}

// The kind-16 pool's drift obstacle, flagged: its whole look and its broken one (which plays once, then it
// goes) on children, on a box trigger; it pushes and hurts player B.
api::GameObject* AddDriftObstacle(DataFolderContent& content, GameObject& holder,
                                  std::vector<GameObject*>& scene)
{
    GameObject& obstacleObject = scene_parts::MakeChild(holder, "Drift Obstacle");
    AddBoxTrigger(obstacleObject, kKindTargetSide);
    auto* obstacle = static_cast<Morrowcart::DriftObstacle*>(
        scene_parts::GameBehaviour(content, obstacleObject, "DriftObstacle"));
    GameObject& wholeObject = scene_parts::MakeChild(obstacleObject, "Whole");
    SpriteUI::StateSprite* whole = LookSprite(content, wholeObject, kKindTargetSide,
                                              game_scenes::KindLooks({{"Whole", FieldKindPicture::Log}}));
    GameObject& brokenObject = scene_parts::MakeChild(obstacleObject, "Broken");
    auto* brokenLooks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*brokenLooks)[0] = OnceLook("Broken", FieldKindPicture::SplitLog);
    SpriteUI::StateSprite* broken = LookSprite(content, brokenObject, kKindTargetSide, brokenLooks);
    wholeObject.Activate();
    for (GameObject* piece : {&wholeObject, &brokenObject, &obstacleObject})
        scene.push_back(piece);
    obstacleObject.Activate();
    if (obstacle == nullptr || whole == nullptr || broken == nullptr)
        return nullptr;
    obstacle->whole = whole;
    obstacle->broken = broken;
    obstacle->drift = kDriftSpeed;
    obstacle->damage = kDriftDamage;
    obstacle->flagged = true;
    obstacle->sizeFactor = kKindTargetSide * 0.5f;
    return scene_parts::ScriptObject(obstacleObject);
}

// The kind-16 pool's tough body: its puff (a still look, then one played once) and its cloud on children,
// the cloud hidden; three hits of the field's shots defeat it, counting for the player.
Morrowcart::ToughBody* AddToughBody(DataFolderContent& content, GameObject& holder,
                                    std::vector<GameObject*>& scene)
{
    auto* tough = static_cast<Morrowcart::ToughBody*>(scene_parts::FieldWavePrefab(
        content, holder, scene, "Tough Body", "ToughBody",
        WalkingKindLooks(FieldKindPicture::Boar,
                         {{Morrowcart::CreatureTexts::kDefeatAnim, FieldKindPicture::BoarDown}})));
    if (tough == nullptr)
        return nullptr;
    GameObject& toughObject = *static_cast<GameObject*>(tough->get_gameObject()->GetCachedPtr());
    GameObject& puffObject = scene_parts::MakeChild(toughObject, "Puff");
    auto* puffLooks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2);
    // Between its puffs the puff shows the sheet's transparent cell: nothing over the boar.
    (*puffLooks)[0] =
        game_scenes::SheetAreaFrame(Morrowcart::NewString("Still"), KitCellArea(kKitEmptyCorner));
    (*puffLooks)[1] = OnceLook("Puff", FieldKindPicture::DustPuff);
    SpriteUI::StateSprite* puff = LookSprite(content, puffObject, kKindTargetSide, puffLooks);
    GameObject& cloudObject = scene_parts::MakeChild(toughObject, "Cloud");
    SpriteUI::StateSprite* cloud =
        LookSprite(content, cloudObject, kToughCloudSide,
                   game_scenes::KindLooks({{"Cloud", FieldKindPicture::DustCloud}}));
    puffObject.Activate();
    scene.push_back(&puffObject);
    scene.push_back(&cloudObject);
    if (puff == nullptr || cloud == nullptr)
        return nullptr;
    tough->effectSprite = puff;
    tough->effectObject = scene_parts::ScriptObject(cloudObject);
    tough->effectWait = kToughEffectWait;
    tough->effectTime = kToughEffectTime;
    return tough;
}

// The kind-16 pool's crossing walker: it crosses the field leftwards and, passed player B, throws at it; met
// by player B it is hit, and its riser (a child) shows as it rises to walk home.
Morrowcart::CrossingWalker* AddCrossingWalker(DataFolderContent& content, GameObject& holder,
                                              std::vector<GameObject*>& scene, GameObject& pointerObject)
{
    auto* walker = static_cast<Morrowcart::CrossingWalker*>(scene_parts::FieldWavePrefab(
        content, holder, scene, "Crossing Walker", "CrossingWalker",
        WalkingKindLooks(FieldKindPicture::Raider0,
                         {{Morrowcart::CreatureTexts::kWalkerWalkAnim, FieldKindPicture::Raider0},
                          {Morrowcart::CreatureTexts::kWalkerHitAnim, FieldKindPicture::BanditDown},
                          {Morrowcart::CreatureTexts::kWalkerRiseAnim, FieldKindPicture::Raider1},
                          {Morrowcart::CreatureTexts::kWalkerPassedAboveAnim, FieldKindPicture::Raider0},
                          {Morrowcart::CreatureTexts::kWalkerPassedBelowAnim, FieldKindPicture::Raider0}})));
    if (walker == nullptr)
        return nullptr;
    GameObject& walkerObject = *static_cast<GameObject*>(walker->get_gameObject()->GetCachedPtr());
    GameObject& riserObject = scene_parts::MakeChild(walkerObject, "Riser");
    riserObject.GetTransformComponent()->SetLocalPosition(kWalkerRiserPosition);
    SpriteUI::StateSprite* riser = LookSprite(content, riserObject, kKindTargetSide,
                                              game_scenes::KindLooks({{"Riser", FieldKindPicture::Raider2}}));
    riserObject.Activate();
    scene.push_back(&riserObject);
    if (riser == nullptr)
        return nullptr;
    walker->child = riser;
    walker->targetActor = scene_parts::ScriptObject(pointerObject)->GetComponent<Morrowcart::PointerActor>();
    return walker;
}

// Player B's catch zone, where a walker's chase ends: a sphere trigger of its size (so that the kind-19
// control stays its first child with a box) whose member-loss handler loses the field when a walker reaches
// it; a shot marker lets shots pass it, as they pass player B (the partner riding on player B shoots from
// inside it).
bool AddCatchZone(DataFolderContent& content, GameObject& pointerObject, std::vector<GameObject*>& scene)
{
    GameObject& zone = scene_parts::MakeChild(pointerObject, "Catch Zone");
    AddComponentsByName(zone, "SphereCollider", nullptr);
    auto* sphere = static_cast<SphereCollider*>(zone.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kCatchZoneRadius);
    sphere->SetIsTrigger(true);
    const bool handled = scene_parts::GameBehaviour(content, zone, "MemberLossHandler") != nullptr &&
                         scene_parts::GameBehaviour(content, zone, "ShotMarker") != nullptr;
    zone.Activate();
    scene.push_back(&zone);
    return handled;
}

bool AddPointerKindPieces(DataFolderContent& content, Morrowcart::FieldController& controller,
                          GameObject& setPrefabs, GameObject& pointerObject, std::vector<GameObject*>& scene)
{
    controller.kind12SetPrefab = AddKind12Set(content, setPrefabs, pointerObject, scene);
    const bool guarded = AddCatchZone(content, pointerObject, scene);
    GameObject& holder = scene_parts::MakeInactiveObject("Kind Wave Prefabs");
    scene.push_back(&holder);
    Morrowcart::FieldBody* watched = scene_parts::FieldWavePrefab(content, holder, scene, "Kind 12 Runner",
                                                                  "WatchedRunner", WatchedLooks());
    controller.kind12Prefab = watched != nullptr ? watched->get_gameObject() : nullptr;
    controller.kind13Prefab = AddKind13Target(content, holder, scene);
    api::GameObject* drift = AddDriftObstacle(content, holder, scene);
    auto* catchable = static_cast<Morrowcart::CatchableCreature*>(scene_parts::FieldWavePrefab(
        content, holder, scene, "Catchable Creature", "CatchableCreature",
        WalkingKindLooks(FieldKindPicture::Goose,
                         {{Morrowcart::CreatureTexts::kDownAnim, FieldKindPicture::GooseCaught}})));
    if (catchable != nullptr)
    {
        catchable->linkedActor =
            scene_parts::ScriptObject(pointerObject)->GetComponent<Morrowcart::PointerActor>();
        catchable->stunTime = kCatchableStun;
    }
    Morrowcart::ToughBody* tough = AddToughBody(content, holder, scene);
    Morrowcart::CrossingWalker* walker = AddCrossingWalker(content, holder, scene, pointerObject);
    controller.poolPrefabs = script_runtime::New<ScriptingList<api::GameObject*>>();
    for (api::GameObject* pooled : {drift, catchable != nullptr ? catchable->get_gameObject() : nullptr,
                                    tough != nullptr ? tough->get_gameObject() : nullptr,
                                    walker != nullptr ? walker->get_gameObject() : nullptr})
        if (pooled != nullptr)
            controller.poolPrefabs->Add(pooled);
    return controller.kind12SetPrefab != nullptr && guarded && watched != nullptr &&
           controller.kind13Prefab != nullptr && drift != nullptr && catchable != nullptr &&
           tough != nullptr && walker != nullptr;
}
} // namespace field_kind_pieces
