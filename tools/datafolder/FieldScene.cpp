// The field scene and its pieces: the flags, bars and pools, the wave runners, the items and the boss, the
// traps and the pause, the supply pickup, the delivery point and the intro panels.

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
#include "game/field/BossBody.h"
#include "game/field/BossTexts.h"
#include "game/field/CarrierBody.h"
#include "game/field/CarrierTexts.h"
#include "game/field/ChargingBody.h"
#include "game/field/ChaseRunner.h"
#include "game/field/CreatureTexts.h"
#include "game/field/DeliveryPoint.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldIntroPanels.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldShot.h"
#include "game/field/FieldTexts.h"
#include "game/field/NamedToggleList.h"
#include "game/field/RunnerTexts.h"
#include "game/field/SkittishBody.h"
#include "game/field/SlideInMover.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/field/SupplyPickup.h"
#include "game/field/Thrower.h"
#include "game/field/ThrowerBody.h"
#include "game/field/ThrownObject.h"
#include "game/field/WalkerBody.h"
#include "game/flow/NamedFlagList.h"
#include "game/screens/TouchInput.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/ControlWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/FieldCourseObjects.h"
#include "tools/datafolder/FieldKindObjects.h"
#include "tools/datafolder/FieldSceneParts.h"
#include "tools/datafolder/FieldWords.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/PanelBackdrop.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
// The field's start music, A3, and its event music, E4; its drop table's length.
constexpr double kFieldMusicTone = 220.0;
constexpr double kFieldEventTone = 329.63;
constexpr int32_t kFieldDropEntries = 12;

// The field scene's named flags (all clear): the four the field controller's wake reads and the aiming
// actor's two; and the runners' toggle and the waves' bucket-A toggle (both off).
bool AddFieldFlags(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& flagsObject = MakeInactiveObject("Field Flags");
    auto* flags = GameBehaviour<NamedFlagList>(content, flagsObject, "NamedFlagList");
    auto* toggles = GameBehaviour<NamedToggleList>(content, flagsObject, "NamedToggleList");
    if (flags != nullptr && toggles != nullptr)
    {
        const std::string_view names[] = {FieldTexts::kMildFlag,      FieldTexts::kPlentyFlag,
                                          FieldTexts::kScarceFlag,    FieldTexts::kQuickBarsFlag,
                                          ActorTexts::kQuickStepFlag, ActorTexts::kSaverFlag};
        flags->entries = NewArray<NamedFlag*>(std::size(names));
        for (size_t index = 0; index < std::size(names); ++index)
        {
            auto* flag = script_runtime::New<NamedFlag>();
            flag->name = NewString(names[index]);
            flag->displayText = NewString(names[index]);
            (*flags->entries)[index] = flag;
        }
        toggles->entries = NewArray<NamedToggleEntry*>(2);
        auto* slow = script_runtime::New<NamedToggleEntry>();
        slow->name = NewString(FieldTexts::kSlowRunnersToggle);
        slow->label = NewString("Slow runners");
        (*toggles->entries)[0] = slow;
        auto* onlyA = script_runtime::New<NamedToggleEntry>();
        onlyA->name = NewString(FieldTexts::kOnlyBucketAToggle);
        onlyA->label = NewString("Only bucket A");
        (*toggles->entries)[1] = onlyA;
    }
    flagsObject.Activate();
    scene.push_back(&flagsObject);
    return flags != nullptr && toggles != nullptr;
}

// The reload bars fill in half a second: two shots a second. A kind-19 round needs nine hits before its
// approachers, running in from the view's edges at 40 to 70 units a second (half speed within 400 of the
// shooter), reach the shooter, the nearest in about 10 seconds; in the slowest play mode (the rate divided by
// 2.5) nine shots take 10 seconds. The doubled rate of the fourth named flag, four shots a second, is the
// most that a body's hit cooldown of 0.25 seconds takes.
constexpr float kFieldBarFillRate = 2.0f;

// A kit slider of the field's bars below the holder, at the place.
constexpr float kFieldBarWidth = 200.0f;
constexpr float kFieldBarHeight = 20.0f;
SpriteUI::UISlider* FieldBar(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                             const char* name, Vector3f at)
{
    GameObject& barObject = MakeChild(holder, name);
    barObject.GetTransformComponent()->SetLocalPosition(at);
    DrawWithKitSheet(content, barObject);
    auto* bar = KitBehaviour<SpriteUI::UISlider>(content, barObject, "UISlider");
    if (bar != nullptr)
    {
        bar->width = kFieldBarWidth;
        bar->height = kFieldBarHeight;
        ShowSliderCells(*bar);
        // A bar shows a value: the menu navigator never focuses it.
        bar->navSelectable = false;
    }
    barObject.Activate();
    scene.push_back(&barObject);
    return bar;
}

// A plain object of the field scene, active, below the parent when one is given.
GameObject& FieldPiece(GameObject* parent, std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& piece = parent != nullptr ? MakeChild(*parent, name) : MakeInactiveObject(name);
    piece.GetTransformComponent()->SetLocalPosition(at);
    piece.Activate();
    scene.push_back(&piece);
    return piece;
}
constexpr float kShotSpeed = 600.0f;
// The shot's rigid body detects continuously against static and moving colliders alike: at a low frame rate
// a shot's step is longer than a runner's hit box is wide, and it meets what it crossed on the way.
constexpr int32_t kShotCollisionDetection = 2;

// A still sheet sprite of the side on the object showing the field's picture; false when it cannot be made.
bool ShowFieldPicture(DataFolderContent& content, GameObject& gameObject, float side, FieldPicture picture)
{
    SpriteUI::StateSprite* sprite = SheetSprite(content, gameObject, side, side);
    if (sprite == nullptr)
        return false;
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*sprite->states)[0] =
        SheetSquareFrame(NewString("Still"), KitFieldPictureCorner(picture), kKitSheetCellSide);
    sprite->playDefaultOnStart = true;
    return true;
}

// The shot's and the thrown object's pictures, a little larger than their spheres.
constexpr float kShotSide = 20.0f;
constexpr float kThrownSide = 24.0f;

// The field's pools: "Shot Pool" with the shot (its picture a lead ball) as kind 0 (a field shot with its
// trigger sphere, on a rigid body without gravity that detects continuously: dynamic, as the physics pairs no
// kinematic body with a static collider) and "Drop Pool" with the dropped object; the thrown object's picture
// is a stone. The prefabs are active below the inactive "Field Prefabs", so that only their copies run; the
// shot's prefab is handed out for the field's throwers.
bool AddFieldPools(DataFolderContent& content, std::vector<GameObject*>& scene, api::GameObject*& shotPrefab)
{
    GameObject& prefabs = MakeInactiveObject("Field Prefabs");
    scene.push_back(&prefabs);
    GameObject& shotObject = MakeChild(prefabs, "Shot");
    AddComponentsByName(shotObject, "Rigidbody", "SphereCollider", nullptr);
    auto* shotBody = static_cast<Rigidbody*>(shotObject.FindComponentExact(ClassID::Rigidbody));
    shotBody->SetUseGravity(false);
    shotBody->SetCollisionDetectionMode(kShotCollisionDetection);
    auto* sphere = static_cast<SphereCollider*>(shotObject.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kShotRadius);
    sphere->SetIsTrigger(true);
    auto* shot = GameBehaviour<FieldShot>(content, shotObject, "FieldShot");
    if (shot != nullptr)
        shot->flightSpeed = kShotSpeed;
    const bool shotShown = ShowFieldPicture(content, shotObject, kShotSide, FieldPicture::Shot);
    shotPrefab = Handle<api::GameObject>(shotObject);
    GameObject& dropObject = MakeChild(prefabs, "Drop");
    GameObject& thrownObject = MakeChild(prefabs, "Thrown");
    AddComponentsByName(thrownObject, "Rigidbody", "SphereCollider", nullptr);
    static_cast<Rigidbody*>(thrownObject.FindComponentExact(ClassID::Rigidbody))->SetUseGravity(false);
    auto* thrownSphere =
        static_cast<SphereCollider*>(thrownObject.FindComponentExact(ClassID::SphereCollider));
    thrownSphere->SetRadius(kThrownRadius);
    thrownSphere->SetIsTrigger(true);
    auto* thrown = GameBehaviour<ThrownObject>(content, thrownObject, "ThrownObject");
    if (thrown != nullptr)
        thrown->speedFactor = kThrownSpeed;
    const bool thrownShown = ShowFieldPicture(content, thrownObject, kThrownSide, FieldPicture::Stone);
    for (GameObject* prefab : {&shotObject, &dropObject, &thrownObject})
    {
        prefab->Activate();
        scene.push_back(prefab);
    }

    GameObject& shotPoolObject = MakeInactiveObject("Shot Pool");
    auto* shotPool = GameBehaviour<ShotPool>(content, shotPoolObject, "ShotPool");
    if (shotPool != nullptr)
    {
        auto* entry = script_runtime::New<ShotPoolEntry>();
        entry->key = 0;
        entry->prefab = Handle<api::GameObject>(shotObject);
        shotPool->entries = script_runtime::New<ScriptingList<ShotPoolEntry*>>();
        shotPool->entries->Add(entry);
        auto* thrownEntry = script_runtime::New<ShotPoolEntry>();
        thrownEntry->key = 1;
        thrownEntry->prefab = Handle<api::GameObject>(thrownObject);
        shotPool->entries->Add(thrownEntry);
    }
    GameObject& dropPoolObject = MakeInactiveObject("Drop Pool");
    auto* dropPool = GameBehaviour<DropPool>(content, dropPoolObject, "DropPool");
    if (dropPool != nullptr)
        dropPool->prefab = Handle<api::GameObject>(dropObject);
    for (GameObject* pool : {&shotPoolObject, &dropPoolObject})
    {
        pool->Activate();
        scene.push_back(pool);
    }
    return shot != nullptr && thrown != nullptr && shotPool != nullptr && dropPool != nullptr && shotShown &&
           thrownShown;
}

// The names of a wave runner's looks: the field body's five facings, the defeat and the two stuns.
std::vector<std::string_view> RunnerLookNames()
{
    std::vector<std::string_view> names;
    for (FacingRole role :
         {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2, FacingRole::BodyA3, FacingRole::BodyA4})
        names.push_back(FacingRoleName(role));
    names.insert(names.end(), {RunnerTexts::kDefeatAnim, RunnerTexts::kStunAnim, RunnerTexts::kStunLowAnim});
    return names;
}

// Looks of the names, all the field's picture.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* FieldPictureLooks(const std::vector<std::string_view>& names,
                                                             FieldPicture picture)
{
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(names.size());
    for (size_t index = 0; index < names.size(); ++index)
        (*looks)[index] =
            SheetSquareFrame(NewString(names[index]), KitFieldPictureCorner(picture), kKitSheetCellSide);
    return looks;
}

// A wolf runner's looks: the wolf on its feet for every look but the defeat, which shows it downed.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* WolfLooks()
{
    const std::vector<std::string_view> names = RunnerLookNames();
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks = FieldPictureLooks(names, FieldPicture::Wolf);
    for (size_t index = 0; index < names.size(); ++index)
        if (names[index] == RunnerTexts::kDefeatAnim)
            (*looks)[index] = SheetSquareFrame(
                NewString(names[index]), KitFieldPictureCorner(FieldPicture::WolfDown), kKitSheetCellSide);
    return looks;
}

// A creature's looks: each a still frame of its cell under its name.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
CreatureLooks(const std::vector<std::pair<std::string_view, int32_t>>& looks)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    for (size_t index = 0; index < looks.size(); ++index)
        (*states)[index] = CellFrame(NewString(looks[index].first), looks[index].second);
    return states;
}

// Looks of the names, all the cell.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* CellLooks(const std::vector<std::string_view>& names, int32_t cell)
{
    std::vector<std::pair<std::string_view, int32_t>> looks;
    for (const std::string_view name : names)
        looks.emplace_back(name, cell);
    return CreatureLooks(looks);
}

// The names of the roles' animations.
std::vector<std::string_view> RoleNames(std::initializer_list<FacingRole> roles)
{
    std::vector<std::string_view> names;
    for (const FacingRole role : roles)
        names.push_back(FacingRoleName(role));
    return names;
}

// The names of the carrier's looks: both sets of its eight-way facing, its grab and its defeat.
std::vector<std::string_view> CarrierLookNames()
{
    std::vector<std::string_view> names =
        RoleNames({FacingRole::Up, FacingRole::UpDiagonal, FacingRole::Side, FacingRole::DownDiagonal,
                   FacingRole::Down, FacingRole::AltUp, FacingRole::AltUpDiagonal, FacingRole::AltSide,
                   FacingRole::AltDownDiagonal, FacingRole::AltDown});
    names.insert(names.end(), {CarrierTexts::kGrabAnim, CarrierTexts::kDefeatAnim});
    return names;
}

// The names of the boss's looks: its three roaming facings, its attack and attack end, its three stunned
// looks.
std::vector<std::string_view> BossLookNames()
{
    std::vector<std::string_view> names = RoleNames({FacingRole::Up, FacingRole::Side, FacingRole::Down});
    names.insert(names.end(), {BossTexts::kAttackAnim, BossTexts::kAttackEndAnim, BossTexts::kStunnedUpAnim,
                               BossTexts::kStunnedDownAnim, BossTexts::kStunnedSideAnim});
    return names;
}

// The names of the thrower's looks: the field body's five walking facings and the nine standing ones.
std::vector<std::string_view> ThrowerLookNames()
{
    return RoleNames({FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2, FacingRole::BodyA3,
                      FacingRole::BodyA4, FacingRole::Up, FacingRole::UpNear, FacingRole::UpDiagonal,
                      FacingRole::UpSide, FacingRole::Side, FacingRole::DownSide, FacingRole::DownDiagonal,
                      FacingRole::DownNear, FacingRole::Down});
}

// A wave prefab below the holder: a body of the class showing the looks, on an upright rigid body without
// gravity whose mass makes a fixed step's force move it by its step, with its sphere (the field object's
// radius) and a hit box child carrying a box trigger; null when a behaviour cannot be made.
FieldBody* AddWavePrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                         const char* name, const char* className,
                         ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    GameObject& prefab = MakeChild(holder, name);
    SpriteUI::StateSprite* sprite = SheetSprite(content, prefab, kFieldRunnerSide, kFieldRunnerSide);
    if (sprite != nullptr)
    {
        sprite->states = looks;
        sprite->playDefaultOnStart = true;
    }
    AddComponentsByName(prefab, "Rigidbody", "SphereCollider", nullptr);
    auto* rigidbody = static_cast<Rigidbody*>(prefab.FindComponentExact(ClassID::Rigidbody));
    rigidbody->SetUseGravity(false);
    rigidbody->SetConstraints(kFreezeRotation);
    rigidbody->SetMass(FieldBody::kDefaultForceFactor * TimeManager::kDefaultFixedStep *
                       TimeManager::kDefaultFixedStep);
    static_cast<SphereCollider*>(prefab.FindComponentExact(ClassID::SphereCollider))
        ->SetRadius(kFieldRunnerRadius);
    auto* body = GameBehaviour<FieldBody>(content, prefab, className);
    GameObject& hitBox = MakeChild(prefab, "Hit Box");
    AddComponentsByName(hitBox, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(hitBox.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(kFieldRunnerHitBoxSide, kFieldRunnerHitBoxSide, kFieldRunnerHitBoxSide));
    box->SetIsTrigger(true);
    const bool marked = GameBehaviour<CreatureHitBox>(content, hitBox, "CreatureHitBox") != nullptr;
    for (GameObject* piece : {&hitBox, &prefab})
    {
        piece->Activate();
        scene.push_back(piece);
    }
    if (sprite == nullptr || body == nullptr || !marked)
        return nullptr;
    body->speed = kFieldRunnerSpeed;
    body->turnRate = 1.0e6f;
    body->sizeFactor = kFieldRunnerRadius;
    return body;
}

// A hidden flash child of the body: a red cell shown while the body is hurt.
GameObject& FlashChild(DataFolderContent& content, GameObject& body, std::vector<GameObject*>& scene)
{
    GameObject& flash = MakeChild(body, "Flash");
    flash.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, -1.0f));
    if (SpriteUI::StateSprite* sprite = SheetSprite(content, flash, kFieldFlashSide, kFieldFlashSide))
    {
        sprite->states = CellLooks({"Flash"}, kFieldTrapCell);
        sprite->playDefaultOnStart = true;
    }
    scene.push_back(&flash);
    return flash;
}

// The field's wave table: its runner prefabs below the inactive "Runner Prefabs" (active, so that only their
// copies run) with the dropper that a runner touching a hazard area takes, the special prefab (a carrier),
// the common bucket's weight and the timed waves' cap.
bool AddWaveTable(DataFolderContent& content, FieldController& controller, std::vector<GameObject*>& scene)
{
    GameObject& holder = MakeInactiveObject("Runner Prefabs");
    scene.push_back(&holder);
    api::GameObject* dropper = field_course_pieces::AddRunnerDropper(content, holder, scene);
    bool made = dropper != nullptr;
    const auto runner = [&](const char* name)
    {
        auto* body = static_cast<ChaseRunner*>(
            AddWavePrefab(content, holder, scene, name, "ChaseRunner", WolfLooks()));
        made = body != nullptr && made;
        if (body == nullptr)
            return static_cast<api::GameObject*>(nullptr);
        body->dropperPrefab = dropper;
        return body->get_gameObject();
    };
    controller.commonPrefab = runner("Common Runner");
    controller.prefabA = runner("Runner A");
    controller.prefabAAlt = runner("Runner A Alt");
    controller.prefabB = runner("Runner B");
    // Bucket C's runner, which the lives field sends once six of its items are taken, is a walker whose
    // sphere is a trigger: it walks into player one's actor (whose member-loss handler then costs the field,
    // in the lives field a life) rather than stopping against it.
    Morrowcart::WalkerBody* walker = field_kind_pieces::AddWalker(content, holder, scene, "Runner C");
    made = walker != nullptr && made;
    if (walker != nullptr)
    {
        walker->dropperPrefab = dropper;
        static_cast<SphereCollider*>(static_cast<GameObject*>(walker->get_gameObject()->GetCachedPtr())
                                         ->FindComponentExact(ClassID::SphereCollider))
            ->SetIsTrigger(true);
        controller.prefabC = walker->get_gameObject();
    }
    controller.prefabD = runner("Runner D");
    controller.rareCommonPrefab = runner("Rare Runner");
    controller.kind18Prefab = runner("Kind 18 Runner");
    auto* carrier =
        static_cast<CarrierBody*>(AddWavePrefab(content, holder, scene, "Special", "CarrierBody",
                                                FieldPictureLooks(CarrierLookNames(), FieldPicture::Fox)));
    made = carrier != nullptr && made;
    if (carrier != nullptr)
    {
        controller.specialPrefab = carrier->get_gameObject();
        carrier->hurtInterval = kFieldHurtInterval;
        carrier->hurtFlash = Handle<api::GameObject>(
            FlashChild(content, *static_cast<GameObject*>(carrier->get_gameObject()->GetCachedPtr()), scene));
    }
    controller.commonWeight = kFieldCommonWeight;
    controller.maxActive = kFieldMaxRunners;
    return made;
}

// The field's placed things below the inactive "Field Item Prefabs" (active, so that only their copies run):
// a scenery piece of each terrain (a bush, a rock, a stump or a cactus on a box trigger, its field object's
// radius half its side), the guided practice's two obstacles (the green and the yellow cell), the drop, the
// bonus and the weighted drop (a sack of goods, a trophy and a crate on sphere triggers, items the actor
// takes), and the runners of events A to C (B's a chase runner until its own class is part of the game).
FieldObject* AddItemPrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                           const char* name, const char* className, SpriteUI::FrameAnimDef* look, float side)
{
    GameObject& prefab = MakeChild(holder, name);
    SpriteUI::StateSprite* sprite = SheetSprite(content, prefab, side, side);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = look;
        sprite->playDefaultOnStart = true;
    }
    const bool obstacle = std::string_view(className) == "FieldObstacle";
    AddComponentsByName(prefab, obstacle ? "BoxCollider" : "SphereCollider", nullptr);
    if (obstacle)
    {
        auto* box = static_cast<BoxCollider*>(prefab.FindComponentExact(ClassID::BoxCollider));
        box->SetSize(Vector3f(side, side, side));
        box->SetIsTrigger(true);
    }
    else
    {
        auto* sphere = static_cast<SphereCollider*>(prefab.FindComponentExact(ClassID::SphereCollider));
        sphere->SetRadius(side * 0.5f);
        sphere->SetIsTrigger(true);
    }
    auto* item = GameBehaviour<FieldObject>(content, prefab, className);
    prefab.Activate();
    scene.push_back(&prefab);
    if (sprite == nullptr || item == nullptr)
        return nullptr;
    item->sizeFactor = side * 0.5f;
    return item;
}

// The boss's projectile below the holder: a trap (its red cell once armed) that arms after its delay and
// knocks down what it meets.
api::GameObject* AddBossProjectile(DataFolderContent& content, GameObject& holder,
                                   std::vector<GameObject*>& scene)
{
    GameObject& projectile = MakeChild(holder, "Boss Projectile");
    SpriteUI::StateSprite* sprite = SheetSprite(content, projectile, kFieldItemSide, kFieldItemSide);
    if (sprite != nullptr)
    {
        sprite->states = CellLooks({"Falling", "Armed"}, kFieldWeightedCell);
        (*sprite->states)[1] = CellFrame(NewString("Armed"), kFieldTrapCell);
    }
    AddComponentsByName(projectile, "SphereCollider", nullptr);
    auto* sphere = static_cast<SphereCollider*>(projectile.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kFieldItemSide * 0.5f + 10.0f);
    sphere->SetIsTrigger(true);
    sphere->SetEnabled(false);
    auto* trap = GameBehaviour<TimedTrap>(content, projectile, "TimedTrap");
    projectile.Activate();
    scene.push_back(&projectile);
    if (sprite == nullptr || trap == nullptr)
        return nullptr;
    trap->delay = kBossProjectileDelay;
    trap->linger = kFieldTrapLinger;
    return Handle<api::GameObject>(projectile);
}

// Event D's boss below the holder: its looks, its wave sprite and hit flash as children, its projectile, and
// the roam, attack and recover times of the data folder's field.
bool AddBoss(DataFolderContent& content, FieldController& controller, GameObject& holder,
             std::vector<GameObject*>& scene)
{
    auto* boss = static_cast<BossBody*>(AddWavePrefab(
        content, holder, scene, "Boss", "BossBody", FieldPictureLooks(BossLookNames(), FieldPicture::Bear)));
    api::GameObject* projectile = AddBossProjectile(content, holder, scene);
    if (boss == nullptr || projectile == nullptr)
        return false;
    GameObject& bossObject = *static_cast<GameObject*>(boss->get_gameObject()->GetCachedPtr());
    GameObject& wave = MakeChild(bossObject, "Wave");
    wave.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, kFieldRunnerSide, -1.0f));
    SpriteUI::StateSprite* waveSprite = SheetSprite(content, wave, kFieldFlashSide, kFieldFlashSide);
    wave.Activate();
    scene.push_back(&wave);
    if (waveSprite == nullptr)
        return false;
    waveSprite->states = CellLooks({"Wave"}, kFieldBonusCell);
    boss->waveSprite = waveSprite;
    boss->hitFlash = Handle<api::GameObject>(FlashChild(content, bossObject, scene));
    boss->projectilePrefab = projectile;
    boss->projectiles = script_runtime::New<ScriptingList<api::GameObject*>>();
    boss->hitPoints = kBossHitPoints;
    boss->roamTime = kBossRoamTime;
    boss->attackTime = kBossAttackTime;
    boss->recoverTime = kBossRecoverTime;
    boss->speed = kBossSpeed;
    controller.eventDPrefab = boss->get_gameObject();
    return true;
}

// The practice's finish below the holder: a thrower of the field's shot, its sphere off until the kind-7
// practice switches it on.
bool AddPracticeFinish(DataFolderContent& content, FieldController& controller, GameObject& holder,
                       std::vector<GameObject*>& scene, api::GameObject* shotPrefab)
{
    auto* thrower =
        static_cast<ThrowerBody*>(AddWavePrefab(content, holder, scene, "Practice Finish", "ThrowerBody",
                                                FieldPictureLooks(ThrowerLookNames(), FieldPicture::Bandit)));
    if (thrower == nullptr)
        return false;
    static_cast<SphereCollider*>(static_cast<GameObject*>(thrower->get_gameObject()->GetCachedPtr())
                                     ->FindComponentExact(ClassID::SphereCollider))
        ->SetEnabled(false);
    thrower->shotPrefab = shotPrefab;
    controller.finishPrefab = thrower->get_gameObject();
    return true;
}

bool AddFieldItems(DataFolderContent& content, FieldController& controller, std::vector<GameObject*>& scene,
                   api::GameObject* shotPrefab)
{
    GameObject& holder = MakeInactiveObject("Field Item Prefabs");
    scene.push_back(&holder);
    bool made = true;
    controller.sceneryPrefabs = script_runtime::New<ScriptingList<api::GameObject*>>();
    controller.sceneryAltPrefabs = script_runtime::New<ScriptingList<api::GameObject*>>();
    for (int32_t terrain = 0; terrain < kFieldTerrains; ++terrain)
    {
        const std::string name = "Scenery " + std::to_string(terrain);
        auto* piece = static_cast<FieldObstacle*>(AddItemPrefab(
            content, holder, scene, name.c_str(), "FieldObstacle",
            SheetSquareFrame(NewString("Cell"), KitFieldPictureCorner(kFieldSceneryPictures[terrain]),
                             kKitSheetCellSide),
            kFieldScenerySide));
        made = piece != nullptr && made;
        if (piece == nullptr)
            continue;
        piece->terrainTagA = piece->terrainTagB = terrain;
        controller.sceneryPrefabs->Add(piece->get_gameObject());
        controller.sceneryAltPrefabs->Add(piece->get_gameObject());
    }
    controller.primaryTerrainChance = 1.0f;
    // The guided practice's obstacles: five rocks and a stump stand in its kind-7 field.
    const auto practiceObstacle = [&](const char* name, FieldPicture picture)
    {
        FieldObject* placed = AddItemPrefab(
            content, holder, scene, name, "FieldObstacle",
            SheetSquareFrame(NewString("Cell"), KitFieldPictureCorner(picture), kKitSheetCellSide),
            kFieldScenerySide);
        made = placed != nullptr && made;
        return placed != nullptr ? placed->get_gameObject() : nullptr;
    };
    controller.practicePrefabA = practiceObstacle("Practice Obstacle A", FieldPicture::Rock);
    controller.practicePrefabB = practiceObstacle("Practice Obstacle B", FieldPicture::Stump);
    const auto item = [&](const char* name, KitSheetTexel picture)
    {
        FieldObject* placed =
            AddItemPrefab(content, holder, scene, name, "FieldTarget",
                          SheetSquareFrame(NewString("Cell"), picture, kKitSheetCellSide), kFieldItemSide);
        made = placed != nullptr && made;
        return placed != nullptr ? placed->get_gameObject() : nullptr;
    };
    controller.dropPrefab = item("Field Drop", KitPictureCorner(KitPicture::Goods));
    controller.bonusPrefab = item("Field Bonus", KitPictureCorner(KitPicture::Trophy));
    api::GameObject* weighted = item("Weighted Drop", KitFieldPictureCorner(FieldPicture::Crate));
    for (int32_t index = 0; index < controller.weightedPrefabs->GetCount(); ++index)
        (*controller.weightedPrefabs)[index]->prefab = weighted;
    const auto runner = [&](const char* name, const char* className)
    {
        FieldBody* body = AddWavePrefab(content, holder, scene, name, className,
                                        CellLooks(RunnerLookNames(), kFieldSpecialCell));
        made = body != nullptr && made;
        return body != nullptr ? body->get_gameObject() : nullptr;
    };
    controller.eventAPrefab = controller.eventAPrefabAlt = runner("Event A Runner", "FreezingRunner");
    controller.eventBPrefab = runner("Event B Runner", "ChargingBody");
    controller.eventCPrefab = runner("Event C Runner", "ChaseRunner");
    // The events spawn their A and C runners unlinked: each reports its defeat to player one's actor, the
    // field's player in the kinds of those events.
    for (api::GameObject* unlinked : {controller.eventAPrefab, controller.eventCPrefab})
        if (unlinked != nullptr && controller.playerObjectA != nullptr)
            unlinked->GetComponent<ChaseRunner>()->linkedActor =
                controller.playerObjectA->GetComponent<DirectionalActor>();
    made = AddBoss(content, controller, holder, scene) && made;
    made = AddPracticeFinish(content, controller, holder, scene, shotPrefab) && made;
    controller.kind5Prefab = runner("Kind 5 Runner", "SkittishBody");
    if (controller.eventBPrefab != nullptr)
    {
        // The charge runs five frames of its cell, looping, so that a charge ends once the look has run once.
        auto* looks = CreatureLooks({{FacingRoleName(FacingRole::Walk), kFieldSpecialCell},
                                     {FacingRoleName(FacingRole::Charge), kFieldBonusCell},
                                     {CreatureTexts::kDefeatAnim, kFieldSpecialCell}});
        SpriteUI::FrameAnimDef* charge = (*looks)[1];
        SpriteUI::SpriteFrameObject* chargeFrame = (*charge->frameObjects)[0];
        charge->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(kChargeFrames);
        for (uint64_t frame = 0; frame < kChargeFrames; ++frame)
            (*charge->frameObjects)[frame] = chargeFrame;
        charge->framesPerSecond = kChargeFramesPerSecond;
        charge->loopCount = -1;
        if (auto* sprite = controller.eventBPrefab->GetComponent<SpriteUI::StateSprite>(); sprite != nullptr)
            sprite->states = looks;
    }
    if (controller.kind5Prefab != nullptr)
        if (auto* sprite = controller.kind5Prefab->GetComponent<SpriteUI::StateSprite>(); sprite != nullptr)
            sprite->states = CreatureLooks({{CreatureTexts::kLookAnim, kFieldSpecialCell},
                                            {CreatureTexts::kAltLookAnim, kFieldSpecialCell}});
    return made;
}

// The kind-11 set below the holder: "Kind 11 Set" with its slot helper over its row of slots, its player and
// partner starts, its picture (five looks of the slot strip's ridges) and its thrower prefab below the
// inactive "Thrower Prefabs" (a thrower of the nine facings, the idle and the hit look on a box trigger).
// Null when a behaviour cannot be made.
GameObject* AddKind11Set(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene)
{
    GameObject& throwers = MakeInactiveObject("Thrower Prefabs");
    scene.push_back(&throwers);
    GameObject& throwerObject = MakeChild(throwers, "Thrower");
    SpriteUI::StateSprite* throwerSprite =
        SheetSprite(content, throwerObject, kFieldRunnerSide, kFieldRunnerSide);
    // The bandit, standing in every facing and idle, knocked down once hit.
    std::vector<std::string_view> standing;
    for (int32_t role = 0; role <= static_cast<int32_t>(FacingRole::Down); ++role)
        standing.push_back(FacingRoleName(static_cast<FacingRole>(role)));
    standing.push_back(CreatureTexts::kThrowerIdleAnim);
    if (throwerSprite != nullptr)
    {
        auto* bandit = FieldPictureLooks(standing, FieldPicture::Bandit);
        throwerSprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(bandit->length + 1);
        for (uint64_t index = 0; index < bandit->length; ++index)
            (*throwerSprite->states)[index] = (*bandit)[index];
        (*throwerSprite->states)[bandit->length] =
            KindFrames(CreatureTexts::kThrowerHitAnim, FieldKindPicture::BanditDown, 1, 1);
    }
    AddComponentsByName(throwerObject, "BoxCollider", nullptr);
    auto* throwerBox = static_cast<BoxCollider*>(throwerObject.FindComponentExact(ClassID::BoxCollider));
    throwerBox->SetSize(Vector3f(kFieldRunnerSide, kFieldRunnerSide, kFieldRunnerSide));
    throwerBox->SetIsTrigger(true);
    auto* thrower = GameBehaviour<Thrower>(content, throwerObject, "Thrower");
    throwerObject.Activate();
    scene.push_back(&throwerObject);

    GameObject& setObject = MakeChild(holder, "Kind 11 Set");
    auto* set = GameBehaviour<SpawnSlotHelper>(content, setObject, "SpawnSlotHelper");
    GameObject& picture = FieldPiece(&setObject, scene, "Picture", kKind11PicturePosition);
    SpriteUI::StateSprite* pictureSprite =
        SheetSprite(content, picture, kKind11PictureWidth, kKind11PictureHeight);
    if (pictureSprite != nullptr)
    {
        // The four ridges, the fifth look the first again.
        pictureSprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kSlotStripPictureCount + 1);
        for (int32_t look = 0; look <= kSlotStripPictureCount; ++look)
            (*pictureSprite->states)[look] = SheetAreaFrame(NewString("Picture " + std::to_string(look)),
                                                            SlotStripArea(look % kSlotStripPictureCount));
    }
    GameObject& playerStart = FieldPiece(&setObject, scene, "Player Start", kKind11PlayerStart);
    GameObject& partnerStart = FieldPiece(&setObject, scene, "Partner Start", kKind11PartnerStart);
    if (set != nullptr)
    {
        set->slotSprite = pictureSprite;
        set->playerStart = Handle<api::GameObject>(playerStart);
        set->partnerStart = Handle<api::GameObject>(partnerStart);
        set->throwerPrefab = Handle<api::GameObject>(throwerObject);
        set->spawnSlots = NewArray<api::GameObject*>(kKind11Slots);
    }
    for (int32_t slot = 0; slot < kKind11Slots; ++slot)
    {
        const std::string name = "Slot " + std::to_string(slot);
        GameObject& slotObject =
            FieldPiece(&setObject, scene, name.c_str(),
                       {kKind11FirstSlotX + kKind11SlotStep * static_cast<float>(slot), kKind11SlotY, 0.0f});
        if (set != nullptr)
            (*set->spawnSlots)[slot] = Handle<api::GameObject>(slotObject);
    }
    setObject.Activate();
    scene.push_back(&setObject);
    if (set == nullptr || thrower == nullptr || throwerSprite == nullptr || pictureSprite == nullptr)
        return nullptr;
    return &setObject;
}

// A banner of the field over its bars: a yellow strip at kFieldBannerPosition, the event's sign while it
// blinks.
api::Transform* FieldBanner(DataFolderContent& content, GameObject& bars, std::vector<GameObject*>& scene,
                            const char* name)
{
    GameObject& bannerObject = MakeChild(bars, name);
    bannerObject.GetTransformComponent()->SetLocalPosition(kFieldBannerPosition);
    SpriteUI::StateSprite* sprite = SheetSprite(content, bannerObject, kFieldBannerWidth, kFieldBannerHeight);
    bannerObject.Activate();
    scene.push_back(&bannerObject);
    if (sprite == nullptr)
        return nullptr;
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*sprite->states)[0] = CellFrame(NewString("Banner"), kFieldBannerCell);
    sprite->playDefaultOnStart = true;
    return Handle<api::Transform>(*bannerObject.GetTransformComponent());
}

// A trap of the field at its place below "Field": a steel trap whose jaws glow red once it arms after its
// delay (a sphere trigger reaching the field from 10 units toward the viewer), and the pause hook over the
// field's bars.
bool AddFieldTrapAndPause(DataFolderContent& content, GameObject& fieldObject, GameObject& bars,
                          std::vector<GameObject*>& scene)
{
    GameObject& trapObject = MakeChild(fieldObject, "Trap");
    trapObject.GetTransformComponent()->SetLocalPosition(kFieldTrapPosition);
    SpriteUI::StateSprite* sprite = SheetSprite(content, trapObject, kFieldItemSide, kFieldItemSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2);
        (*sprite->states)[0] = PropFrame(NewString("Waiting"), PropPicture::Trap);
        (*sprite->states)[1] = PropFrame(NewString("Armed"), PropPicture::ArmedTrap);
        sprite->playDefaultOnStart = true;
    }
    AddComponentsByName(trapObject, "SphereCollider", nullptr);
    auto* sphere = static_cast<SphereCollider*>(trapObject.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kFieldItemSide * 0.5f + 10.0f);
    sphere->SetIsTrigger(true);
    sphere->SetEnabled(false);
    auto* trap = GameBehaviour<TimedTrap>(content, trapObject, "TimedTrap");
    trapObject.Activate();
    scene.push_back(&trapObject);
    GameObject& hookObject = MakeInactiveObject("Field Pause Hook");
    auto* hook = GameBehaviour<FieldPauseHook>(content, hookObject, "FieldPauseHook");
    hookObject.Activate();
    scene.push_back(&hookObject);
    if (sprite == nullptr || trap == nullptr || hook == nullptr)
        return false;
    trap->delay = kFieldTrapDelay;
    trap->linger = kFieldTrapLinger;
    hook->fieldUi = Handle<api::GameObject>(bars);
    return true;
}

// The field's supply pickup "Supply Pickup" below "Field" at kFieldPickupPosition: the kit sheet's sack of
// goods on a sphere trigger, which player one's actor collects for kFieldPickupAmount of ammunition with a
// generated tone (B4).
constexpr double kFieldPickupTone = 493.88;
bool AddSupplyPickup(DataFolderContent& content, GameObject& fieldObject, std::vector<GameObject*>& scene)
{
    GameObject& pickupObject = MakeChild(fieldObject, "Supply Pickup");
    pickupObject.GetTransformComponent()->SetLocalPosition(kFieldPickupPosition);
    SpriteUI::StateSprite* sprite = SheetSprite(content, pickupObject, kFieldItemSide, kFieldItemSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = PictureFrame(NewString("Supply"), KitPicture::Goods);
        sprite->playDefaultOnStart = true;
    }
    AddComponentsByName(pickupObject, "SphereCollider", nullptr);
    auto* sphere = static_cast<SphereCollider*>(pickupObject.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kFieldItemSide * 0.5f);
    sphere->SetIsTrigger(true);
    auto* pickup = GameBehaviour<SupplyPickup>(content, pickupObject, "SupplyPickup");
    pickupObject.Activate();
    scene.push_back(&pickupObject);
    if (sprite == nullptr || pickup == nullptr)
        return false;
    pickup->amount = kFieldPickupAmount;
    pickup->clip = GeneratedMusic(content, "Supply Pickup", kFieldPickupTone);
    return pickup->clip != nullptr;
}
// The helper's body a thousandth heavier than a step's force moves by exactly its step: the physics' rounding
// then leaves the step a hair short, never long. Once its keys are up its target is where it stood before its
// last step landed, and a step that landed long would put it a step's length and a hair away, which it would
// walk back, and so on, back and forth, every frame.
constexpr float kHelperRestingMass = 1.001f;

// The field's delivery point below "Field" at kFieldDeliveryPosition: a trading post on a box trigger, its
// clip a generated tone; its rigid body comes with AddActorBody once the field is awake.
constexpr double kDeliveryTone = 523.25;
GameObject* AddDeliveryPoint(DataFolderContent& content, GameObject& fieldObject,
                             std::vector<GameObject*>& scene)
{
    GameObject& pointObject =
        LookPiece(content, fieldObject, scene, "Delivery Point", kFieldDeliveryPosition, kFieldSetCellSide,
                  PropFrame(NewString("Post"), PropPicture::DeliveryPost), false);
    AddComponentsByName(pointObject, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(pointObject.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(kFieldSetCellSide, kFieldSetCellSide, kFieldSetCellSide));
    box->SetIsTrigger(true);
    auto* point = GameBehaviour<DeliveryPoint>(content, pointObject, "DeliveryPoint");
    pointObject.Activate();
    if (point == nullptr)
        return nullptr;
    point->sizeFactor = kFieldSetCellSide * 0.5f;
    point->deliverClip = GeneratedMusic(content, "Delivery", kDeliveryTone);
    return point->deliverClip != nullptr ? &pointObject : nullptr;
}

// The kind-16 set's mover closes a tenth of its way in each frame.
constexpr float kKind16SlideShare = 0.1f;

// The field scene under its name: its camera, the flags, a sound player, the pools, and "Field" with the
// field controller in kind-0 settings (a drop table of twelve entries of weight 1, a start clip of its own),
// its two players (each a directional actor), helper, partner, the closed result panels' object "Field Hud",
// the bars, banners, texts, hints and marker.
// The field's intro panels "Intro Panels", active, before the field in the scene so that their start runs
// first: a closed object per panel and page, of which only panel 8 ("Panel 8") shows anything: its card of
// the sheet's red cell at kIntroCardPosition and its buttons "One Shot" (StartWithMode0) and "Spread"
// (StartWithMode2); the closed supply panel with its label, and the closed "Field Start" that the start
// shows.
bool AddFieldIntroPanels(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& introObject = MakeInactiveObject("Intro Panels");
    auto* intro = GameBehaviour<FieldIntroPanels>(content, introObject, "FieldIntroPanels");
    if (intro == nullptr)
        return false;
    const auto closed = [&](const char* name)
    {
        GameObject& panel = MakeChild(introObject, name);
        scene.push_back(&panel);
        return Handle<api::GameObject>(panel);
    };
    GameObject& startObject = MakeInactiveObject("Field Start");
    scene.push_back(&startObject);
    intro->startObject = Handle<api::GameObject>(startObject);
    const std::pair<const char*, api::GameObject**> panels[] = {{"Default Panel", &intro->defaultPanel},
                                                                {"Panel 11", &intro->panel11},
                                                                {"Panel 7", &intro->panel7},
                                                                {"Panel 9", &intro->panel9},
                                                                {"Panel 5", &intro->panel5},
                                                                {"Panel 1", &intro->panel1},
                                                                {"Panel 1 Page 2", &intro->panel1Page2},
                                                                {"Panel 12", &intro->panel12},
                                                                {"Panel 12 Page 2", &intro->panel12Page2},
                                                                {"Panel 13", &intro->panel13},
                                                                {"Panel 16", &intro->panel16},
                                                                {"Panel 18", &intro->panel18},
                                                                {"Panel 18 Page 2", &intro->panel18Page2},
                                                                {"Panel 20", &intro->panel20},
                                                                {"Panel 19", &intro->panel19}};
    for (const auto& [name, field] : panels)
        *field = closed(name);

    GameObject& panel8 = MakeChild(introObject, "Panel 8");
    GameObject& card = MakeChild(panel8, "Card");
    card.GetTransformComponent()->SetLocalPosition(kIntroCardPosition);
    SpriteUI::StateSprite* cardLook = SheetSprite(content, card, kIntroCardSize.x, kIntroCardSize.y);
    if (cardLook != nullptr)
    {
        cardLook->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*cardLook->states)[0] =
            SheetAreaFrame(NewString("Card"), FieldWidePictureArea(FieldWidePicture::Card));
        cardLook->playDefaultOnStart = true;
    }
    card.Activate();
    scene.push_back(&card);
    const bool buttons = SizedButton(content, panel8, scene, "One Shot", kIntroOneShotButton,
                                     kIntroButtonSize, intro, "StartWithMode0") != nullptr &&
                         SizedButton(content, panel8, scene, "Spread", kIntroSpreadButton, kIntroButtonSize,
                                     intro, "StartWithMode2") != nullptr;
    scene.push_back(&panel8);
    intro->panel8 = Handle<api::GameObject>(panel8);

    GameObject& supplyPanel = MakeChild(introObject, "Supply Panel");
    GameObject& supplyLabel = MakeChild(supplyPanel, "Supply Label");
    intro->supplyText = KitLabel(content, supplyLabel, kIntroCardPosition);
    if (intro->supplyText != nullptr)
        content.kitAssetUsers.labels.back().activateWithFont = &supplyLabel;
    scene.push_back(&supplyLabel);
    scene.push_back(&supplyPanel);
    intro->supplyPanel = Handle<api::GameObject>(supplyPanel);
    introObject.Activate();
    scene.push_back(&introObject);
    return cardLook != nullptr && buttons && intro->supplyText != nullptr;
}

bool AddFieldScene(DataFolderContent& content, std::string_view sceneName)
{
    DataFolderScene field{ScenePath(sceneName), {}};
    std::vector<GameObject*>& scene = field.gameObjects;
    AddRunCamera(scene, "Field Camera");
    SpriteUI::UIManager::instance = nullptr;
    bool made = AddInputManager(content, scene);
    // The haul's achievement shows its popup and its progress reaches the scene's tracker.
    made = AddAvatarList(content, scene) && made;
    made = AddFieldFlags(content, scene) && made;
    made = AddSoundPlayer(content, scene) && made;
    api::GameObject* shotPrefab = nullptr;
    made = AddFieldPools(content, scene, shotPrefab) && made;
    made = AddFieldIntroPanels(content, scene) && made;

    GameObject& fieldObject = MakeInactiveObject("Field");
    auto* controller = GameBehaviour<FieldController>(content, fieldObject, "FieldController");
    if (controller == nullptr)
        return false;
    const auto mark = [&](const char* name, Vector3f at)
    { return Handle<api::Transform>(*FieldPiece(&fieldObject, scene, name, at).GetTransformComponent()); };
    // The touch table is polled before the actors read it: its object comes first, so its frame's update runs
    // before theirs and a drag's moves count in the frame they come.
    GameObject& touches = MakeInactiveObject("Touches");
    made = GameBehaviour<TouchInput>(content, touches, "TouchInput") != nullptr && made;
    touches.Activate();
    scene.push_back(&touches);
    ScriptingArrayOf<SpriteUI::StateSprite*>* skins = nullptr;
    GameObject* actorObject = AddAimingActor(content, fieldObject, scene, made, skins);
    if (actorObject != nullptr)
        controller->playerObjectA = Handle<api::GameObject>(*actorObject);
    GameObject* helperObject = AddHelper(content, fieldObject, scene, made);
    GameObject* partnerObject = AddPartner(content, fieldObject, scene, made, skins);
    GameObject* pointerObject = AddPointerActor(content, fieldObject, scene, made);
    if (pointerObject != nullptr)
        controller->playerObjectB = Handle<api::GameObject>(*pointerObject);
    if (helperObject != nullptr)
        controller->helperObject = Handle<api::GameObject>(*helperObject);
    if (partnerObject != nullptr)
        controller->partnerObject = Handle<api::GameObject>(*partnerObject);
    controller->spawnParent = Handle<api::GameObject>(FieldPiece(&fieldObject, scene, "Spawns"));
    // The kind-16 set's prefab below the inactive "Set Prefabs": a slide-in mover whose empty "Mover" comes
    // in from beyond the view's right edge, and the player's start point "Start" where player B stands.
    GameObject& setPrefabs = MakeInactiveObject("Set Prefabs");
    scene.push_back(&setPrefabs);
    GameObject& kind16Set = MakeChild(setPrefabs, "Kind 16 Set");
    auto* slideIn = GameBehaviour<SlideInMover>(content, kind16Set, "SlideInMover");
    kind16Set.Activate();
    scene.push_back(&kind16Set);
    made = slideIn != nullptr && made;
    if (slideIn != nullptr)
    {
        slideIn->mover = Handle<api::GameObject>(FieldPiece(&kind16Set, scene, "Mover"));
        slideIn->lerpFactor = kKind16SlideShare;
        slideIn->startPoint = Handle<api::GameObject>(FieldPiece(&kind16Set, scene, "Start"));
    }
    controller->kind16SetPrefab = Handle<api::GameObject>(kind16Set);
    GameObject* kind11Set = AddKind11Set(content, setPrefabs, scene);
    made = kind11Set != nullptr && made;
    if (kind11Set != nullptr)
        controller->kind11SetPrefab = Handle<api::GameObject>(*kind11Set);
    made = AddFieldKindSets(content, *controller, setPrefabs, scene) && made;
    made = AddKind19Set(content, *controller, setPrefabs, pointerObject, scene) && made;
    made = AddKind20Set(content, *controller, setPrefabs, shotPrefab, scene) && made;
    made = pointerObject != nullptr &&
           field_kind_pieces::AddPointerKindPieces(content, *controller, setPrefabs, *pointerObject, scene) &&
           made;
    GameObject* deliveryObject = AddDeliveryPoint(content, fieldObject, scene);
    made = deliveryObject != nullptr && made;
    controller->marker = Handle<api::GameObject>(FieldPiece(nullptr, scene, "Marker"));
    controller->hud = AddFieldHud(content, scene);
    made = controller->hud != nullptr && made;
    controller->practiceGuide = mark("Practice Guide", {});

    GameObject& bars = FieldPiece(nullptr, scene, "Field Bars");
    controller->barA = FieldBar(content, bars, scene, "Bar A", {-450.0f, 340.0f, -1.0f});
    controller->barB = FieldBar(content, bars, scene, "Bar B", {-450.0f, 310.0f, -1.0f});
    controller->conditionBar = FieldBar(content, bars, scene, "Condition Bar", {-450.0f, 280.0f, -1.0f});
    controller->bannerA = FieldBanner(content, bars, scene, "Banner A");
    controller->bannerB = FieldBanner(content, bars, scene, "Banner B");
    made = controller->bannerA != nullptr && controller->bannerB != nullptr && made;
    // The texts wake once they have the kit's font.
    const auto text = [&](const char* name, Vector3f at)
    {
        GameObject& textObject = MakeInactiveObject(name);
        SpriteUI::SpriteText* label = KitLabel(content, textObject, at);
        if (label != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &textObject;
        scene.push_back(&textObject);
        return label;
    };
    controller->supplyText = text("Supply Text", {250.0f, 370.0f, -1.0f});
    controller->statusText = text("Status Text", {250.0f, 340.0f, -1.0f});
    // The practice's hints tell a new player what its steps ask for. Each reads on a card of its own, in
    // front of the field, whose scenery, runners and traveller pass below it.
    const auto hint = [&](const char* name, std::string_view words)
    {
        SpriteUI::SpriteText* label = text(name, kFieldPracticeHintPosition);
        if (label == nullptr)
            return label;
        label->text = NewString(words);
        label->anchor = SpriteUI::TextAnchorPoint::MiddleCenter;
        label->alignment = SpriteUI::TextAlign::Center;
        const float halfWidth = static_cast<float>(words.size()) * kHintLetterWidth * 0.5f + kHintCardMargin;
        const float halfHeight = kLabelLineHeight * 0.5f + kHintCardMargin;
        made = AddBackdropOver(content, *static_cast<GameObject*>(label->get_gameObject()->GetCachedPtr()),
                               scene, kHintCardDepth,
                               {-halfWidth, -halfHeight, halfWidth, halfHeight, false, true}) &&
               made;
        return label;
    };
    controller->practiceHintA = hint("Practice Hint A", kPracticeShootHint);
    controller->practiceHintC = hint("Practice Hint C", kPracticeWalkHint);
    made = controller->practiceHintA != nullptr && controller->practiceHintC != nullptr && made;

    controller->fieldObjects = script_runtime::New<ScriptingList<FieldObject*>>();
    controller->weightedPrefabs = script_runtime::New<ScriptingList<WeightedPrefab*>>();
    for (int32_t index = 0; index < kFieldDropEntries; ++index)
    {
        auto* entry = script_runtime::New<WeightedPrefab>();
        entry->weight = 1.0f;
        controller->weightedPrefabs->Add(entry);
    }
    made = AddWaveTable(content, *controller, scene) && made;
    made = AddFieldItems(content, *controller, scene, shotPrefab) && made;
    made = AddFieldTrapAndPause(content, fieldObject, bars, scene) && made;
    made = AddSupplyPickup(content, fieldObject, scene) && made;
    made = AddLivesHud(content, *controller, scene) && made;
    controller->areaKind = 0;
    controller->sceneryCount = 2;
    controller->level = 2;
    controller->duration = 40.0f;
    controller->lengthFactor = 2.0f;
    controller->scrollMargin = 0.3f;
    controller->barFillRate = kFieldBarFillRate;
    controller->healthChange = -5;
    api::AudioClip* music = GeneratedMusic(content, std::string(sceneName) + " Music", kFieldMusicTone);
    controller->startClips = NewArray<api::AudioClip*>(1);
    (*controller->startClips)[0] = music;
    controller->eventClip = GeneratedMusic(content, std::string(sceneName) + " Event Music", kFieldEventTone);
    fieldObject.Activate();
    for (GameObject* bodyActor : {actorObject, helperObject, partnerObject, pointerObject, deliveryObject})
        if (bodyActor != nullptr)
            AddActorBody(*bodyActor, FieldBody::kDefaultForceFactor *
                                         (bodyActor == helperObject ? kHelperRestingMass : 1.0f));
    scene.push_back(&fieldObject);
    made = LabelControls(content, scene, kFieldWords) && made;
    content.furtherScenes.push_back(field);
    return made && music != nullptr && controller->eventClip != nullptr && controller->barA != nullptr &&
           controller->barB != nullptr && controller->conditionBar != nullptr &&
           controller->supplyText != nullptr && controller->statusText != nullptr;
}
} // namespace game_scenes
