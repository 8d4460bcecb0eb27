// The field scene's sets of the field kinds.

#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/states/WrapTime.h"
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/foundation/math/RotationConversion.h"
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
#include "game/field/CarrierTexts.h"
#include "game/field/ChargingBody.h"
#include "game/field/ClimbRace.h"
#include "game/field/ClimbRaceTexts.h"
#include "game/field/CreatureTexts.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldMarkers.h"
#include "game/field/Kind19Set.h"
#include "game/field/Kind19Texts.h"
#include "game/field/KindSets.h"
#include "game/field/RisingTarget.h"
#include "game/field/RotorCrank.h"
#include "game/field/RunnerTexts.h"
#include "game/field/SideCharger.h"
#include "game/field/ThreeStageTarget.h"
#include "game/field/Thrower.h"
#include "game/field/ThrowerBody.h"
#include "game/flow/ShakeEffect.h"
#include "game/input/FieldAimInput.h"
#include "game/screens/SlideReveal.h"
#include "game/screens/TimedFade.h"
#include "game/screens/YawSpinner.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/FieldCourseObjects.h"
#include "tools/datafolder/FieldKindObjects.h"
#include "tools/datafolder/FieldScene.h"
#include "tools/datafolder/FieldSceneParts.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
// The guided practice's goal is reached by walking: its set's copy holds the aim listener that walks the
// actor by the move keys and the left stick while the practice lasts.
bool AddPracticeKeyWalk(DataFolderContent& content, FieldController& controller, GameObject& set,
                        std::vector<GameObject*>& scene)
{
    GameObject& walk = MakeChild(set, "Key Walk");
    auto* walker = GameBehaviour<FieldAimInput>(content, walk, "FieldAimInput");
    if (walker == nullptr)
        return false;
    walker->Construct();
    walker->fieldController = &controller;
    walker->moveStep = kFieldKeyWalkStep;
    walk.Activate();
    scene.push_back(&walk);
    return true;
}

// Kind 7's prefabs below the inactive "Set Prefabs" (active, so that only their copies run): the set, which
// is its goal ("Kind 7 Set", placed by the field toward its far end, with the course behind it), the
// practice's set of the same parts with its key walk
// ("Kind 7 Practice Set") and the extra object "Kind 7 Extra", a signpost pointing along the course at
// kFieldKind7ExtraPosition in the starting view, which the field hides once its view scrolls on.
bool AddKind7Sets(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                  std::vector<GameObject*>& scene)
{
    bool made = true;
    for (const auto& [name, prefabField] :
         {std::pair{"Kind 7 Set", &controller.kind7SetPrefab},
          std::pair{"Kind 7 Practice Set", &controller.kind7PracticeSetPrefab}})
    {
        GameObject& set = MakeChild(setPrefabs, name);
        made = AddFieldGoalParts(content, set) && made;
        if (prefabField == &controller.kind7SetPrefab)
            made = field_course_pieces::AddKind7Course(content, set, scene) && made;
        else
            made = AddPracticeKeyWalk(content, controller, set, scene) && made;
        set.Activate();
        scene.push_back(&set);
        *prefabField = Handle<api::GameObject>(set);
    }
    controller.kind7ExtraPrefab = Handle<api::GameObject>(
        LookPiece(content, setPrefabs, scene, "Kind 7 Extra", kFieldKind7ExtraPosition, kFieldSetCellSide,
                  PropFrame(NewString("Sign"), PropPicture::CourseSign), true));
    return made;
}

// The kind sets' prefabs below the inactive "Set Prefabs" (active, so that only their copies run), each with
// the start point where the field puts its player (kFieldSetPlayerStart): kind 5's slide-in set (a wagon and
// its ox, green and blue cells, sliding in from the right), the kind-8 and kind-9 pairs (their start and the
// partner's point at kFieldPairSetPlayerStart and kFieldPairSetPartnerPoint, in a field whose origin is the
// view's left edge), kind 13's countdown (a label at kFieldCountdownPosition over the view's top) and
// kind 15's two variants at kFieldKind15Middle (each its own start point and a hidden red reward at
// kFieldSetPartnerPoint, a marker whose touch wins the field; the first one's start is the set's until it
// draws) with its goal "Goal" at kFieldKind15GoalPosition, apart from the reward, a direct child of the set
// so that it stands active beside the variants: a goal that reveals the reward leaves the actor to walk on to
// it. Kind 15's player walks a field whose origin is the view's left edge, so its pieces stand around
// kFieldKind15Middle, in view.
constexpr int32_t kFieldSetVariants = 2;
bool AddFieldKindSets(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                      std::vector<GameObject*>& scene)
{
    bool made = true;
    const auto setPrefab = [&](const char* name, const char* className, api::GameObject*& prefabField)
    {
        GameObject& prefab = MakeChild(setPrefabs, name);
        auto* set = GameBehaviour<api::MonoBehaviour>(content, prefab, className);
        made = set != nullptr && made;
        prefab.Activate();
        scene.push_back(&prefab);
        prefabField = Handle<api::GameObject>(prefab);
        return std::pair<GameObject*, api::MonoBehaviour*>{&prefab, set};
    };
    const auto point = [&](GameObject& parent, const char* name, Vector3f at)
    { return Handle<api::GameObject>(FieldPiece(&parent, scene, name, at)); };

    const auto [slidePrefab, slideBehaviour] =
        setPrefab("Kind 5 Set", "SlideInSet", controller.kind5SetPrefab);
    if (auto* slide = static_cast<SlideInSet*>(slideBehaviour))
    {
        GameObject& slideObject = FieldPiece(slidePrefab, scene, "Slide");
        LookPiece(content, slideObject, scene, "Wagon", {0.0f, 0.0f, 0.0f}, kFieldSetCellSide,
                  PictureFrame(NewString("Cell"), KitPicture::Cart), true);
        LookPiece(content, slideObject, scene, "Ox", {kFieldSetCellSide, 0.0f, 0.0f}, kFieldSetCellSide,
                  PictureFrame(NewString("Cell"), KitPicture::Ox), true);
        slide->setObject = Handle<api::GameObject>(slideObject);
        slide->startPoint = point(*slidePrefab, "Start", kFieldSetPlayerStart);
    }
    for (const auto& [name, prefabField] : {std::pair{"Kind 8 Set", &controller.kind8SetPrefab},
                                            std::pair{"Kind 9 Set", &controller.kind9SetPrefab}})
    {
        const auto [pairPrefab, pairBehaviour] = setPrefab(name, "RefPairSet", *prefabField);
        if (auto* pair = static_cast<RefPairSet*>(pairBehaviour))
        {
            pair->playerStart = point(*pairPrefab, "Start", kFieldPairSetPlayerStart);
            pair->partnerPoint = point(*pairPrefab, "Partner Point", kFieldPairSetPartnerPoint);
        }
    }
    const auto [countdownPrefab, countdownBehaviour] =
        setPrefab("Kind 13 Set", "CountdownText", controller.kind13SetPrefab);
    if (auto* countdown = static_cast<CountdownText*>(countdownBehaviour))
    {
        GameObject& labelObject = MakeChild(*countdownPrefab, "Countdown");
        countdown->text = KitLabel(content, labelObject, kFieldCountdownPosition);
        made = countdown->text != nullptr && made;
        if (countdown->text != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
        scene.push_back(&labelObject);
        countdown->startPoint = point(*countdownPrefab, "Start", kFieldSetPlayerStart);
    }
    const auto [variantPrefab, variantBehaviour] =
        setPrefab("Kind 15 Set", "VariantSet", controller.kind15SetPrefab);
    if (auto* variants = static_cast<VariantSet*>(variantBehaviour))
    {
        variants->variants = NewArray<api::GameObject*>(kFieldSetVariants);
        variants->aChoices = NewArray<api::GameObject*>(kFieldSetVariants);
        variants->bChoices = NewArray<api::GameObject*>(kFieldSetVariants);
        for (uint64_t index = 0; index < kFieldSetVariants; ++index)
        {
            const std::string name = "Variant " + std::to_string(index);
            GameObject& variant = MakeChild(*variantPrefab, name.c_str());
            variant.GetTransformComponent()->SetLocalPosition(kFieldKind15Middle);
            const float side = index == 0 ? 1.0f : -1.0f;
            (*variants->aChoices)[index] =
                point(variant, "Start", {kFieldSetPlayerStart.x * side, kFieldSetPlayerStart.y, 0.0f});
            GameObject& reward = CellPiece(content, variant, scene, "Reward", kFieldSetPartnerPoint,
                                           kFieldSetCellSide, kFieldTrapCell, false);
            field_kind_pieces::AddBoxTrigger(reward, kFieldSetCellSide);
            made = GameBehaviour<FieldMarkerC>(content, reward, "FieldMarkerC") != nullptr && made;
            (*variants->bChoices)[index] = Handle<api::GameObject>(reward);
            (*variants->variants)[index] = Handle<api::GameObject>(variant);
            scene.push_back(&variant);
        }
        variants->chosenA = (*variants->aChoices)[0];
        GameObject& goal = MakeChild(*variantPrefab, "Goal");
        goal.GetTransformComponent()->SetLocalPosition(kFieldKind15GoalPosition);
        made = AddFieldGoalParts(content, goal) && made;
        goal.Activate();
        scene.push_back(&goal);
    }
    return made && AddKind7Sets(content, controller, setPrefabs, scene);
}

// The kind-19 sequence's set below "Set Prefabs" (centred on the view, which the field does not move in the
// player-B kinds): its start and approach points, the two scene pictures (the second hidden until the turn,
// the first with its wipe), the prizes, the attached and final objects, the lift (a lifted cell and its
// cover), three spinners, the rotor, two hidden chargers beside the view, two wiped curtains, the hit target
// (a box), two three-stage targets (hidden until the approacher phase, each stage on a box) and the
// approacher prefab, a rising target below the inactive "Approacher Prefabs"; the controller's special find
// music is a generated tone. Player B gets its child control, a box trigger, off.
// The three targets stand in one row at kKind19TargetRowY, the stage targets kKind19StageTargetX either side
// of the hit target, so that player two's eight-way aim reaches all of them from where its partner rides on
// player B: along the row from the view's left (player B at the start's x) and up the diagonals and straight
// up from below the hit target (player B at the set's middle, where a turn walks it).
constexpr float kKind19PictureWidth = 480.0f;
constexpr float kKind19PictureHeight = 200.0f;
constexpr Vector3f kKind19PicturePosition{0.0f, 140.0f, 5.0f};
constexpr Vector3f kKind19ApproachPoint{-100.0f, -100.0f, 0.0f};
constexpr float kKind19PieceSide = 40.0f;
constexpr float kKind19ApproacherTurnDegrees = -90.0f;
// The shot targets' side: wider than the 75 units a shot flies in a frame of 1/8 s with its radius on both
// sides, so that no shot passes over one between two frames.
constexpr float kKind19TargetSide = 80.0f;
constexpr float kKind19TargetRowY = 200.0f;
constexpr float kKind19StageTargetX = 150.0f;
constexpr float kKind19ChargerX = 380.0f;
constexpr double kKind19Tone = 392.0;
constexpr double kKind19SpecialTone = 494.0;
// The rotor's turn per unit of the control's travel: from player B's start a drag of 340 units up turns it to
// the target of 170 degrees.
constexpr float kKind19CrankRate = 0.5f;
// Looks of the names, each a still frame of its wide picture.
static ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
SceneLooks(const std::vector<std::pair<std::string_view, FieldWidePicture>>& looks)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    for (size_t index = 0; index < looks.size(); ++index)
        (*states)[index] =
            SheetAreaFrame(NewString(looks[index].first), FieldWidePictureArea(looks[index].second));
    return states;
}
bool AddKind19Set(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                  GameObject* pointerObject, std::vector<GameObject*>& scene)
{
    GameObject& setObject = MakeChild(setPrefabs, "Kind 19 Set");
    auto* set = GameBehaviour<Kind19Set>(content, setObject, "Kind19Set");
    if (set == nullptr || pointerObject == nullptr)
        return false;
    bool made = true;
    const auto point = [&](const char* name, Vector3f at)
    { return Handle<api::GameObject>(FieldPiece(&setObject, scene, name, at)); };
    const auto cell =
        [&](GameObject& parent, const char* name, Vector3f at, FieldKindPicture look, bool active = true)
    {
        return Handle<api::GameObject>(
            KindPiece(content, parent, scene, name, at, kKind19PieceSide, look, active));
    };
    const auto picture = [&](GameObject& parent, const char* name, Vector3f at, float width, float height,
                             ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks, bool wipe)
    {
        GameObject& pictureObject = MakeChild(parent, name);
        pictureObject.GetTransformComponent()->SetLocalPosition(at);
        SpriteUI::StateSprite* sprite = SheetSprite(content, pictureObject, width, height);
        if (sprite != nullptr)
        {
            sprite->states = looks;
            sprite->playDefaultOnStart = true;
        }
        made = sprite != nullptr && made;
        if (wipe)
            made = GameBehaviour<SlideReveal>(content, pictureObject, "SlideReveal") != nullptr && made;
        return std::pair<GameObject*, SpriteUI::StateSprite*>{&pictureObject, sprite};
    };
    set->startPoint = point("Start", kFieldSetPlayerStart);
    set->approachPoint = point("Approach", kKind19ApproachPoint);
    const auto [pictureA, spriteA] =
        picture(setObject, "Scene A", kKind19PicturePosition, kKind19PictureWidth, kKind19PictureHeight,
                SceneLooks({{Kind19Texts::kRevealAnim, FieldWidePicture::SceneClosed}}), true);
    const auto [pictureB, spriteB] =
        picture(setObject, "Scene B", kKind19PicturePosition, kKind19PictureWidth, kKind19PictureHeight,
                SceneLooks({{Kind19Texts::kRevealAnim, FieldWidePicture::SceneOpen},
                            {Kind19Texts::kFinalAnim, FieldWidePicture::SceneFinal}}),
                false);
    if (spriteB != nullptr)
        spriteB->startHidden = true;
    for (GameObject* shown : {pictureA, pictureB})
    {
        shown->Activate();
        scene.push_back(shown);
    }
    set->sceneSpriteA = spriteA;
    set->sceneSpriteB = spriteB;
    set->shownObjectA = cell(setObject, "Prize A", {-150.0f, 60.0f, -1.0f}, FieldKindPicture::Nugget);
    set->shownObjectB = cell(setObject, "Prize B", {150.0f, 60.0f, -1.0f}, FieldKindPicture::Nugget);
    set->attachedObject = cell(setObject, "Attached", {0.0f, 200.0f, -1.0f}, FieldKindPicture::Hook);
    set->finalObject = cell(setObject, "Final", {0.0f, 260.0f, -1.0f}, FieldKindPicture::Chest);
    set->liftClip = GeneratedMusic(content, "Kind 19 Lift", kKind19Tone);
    // The special find's music, which the sequence's wait ends with.
    controller.specialClip = GeneratedMusic(content, "Kind 19 Special", kKind19SpecialTone);
    made = set->liftClip != nullptr && controller.specialClip != nullptr && made;
    YawSpinner** spinners[] = {&set->fadeA, &set->fadeB, &set->fadeC};
    for (size_t index = 0; index < std::size(spinners); ++index)
    {
        const std::string name = "Spinner " + std::to_string(index);
        GameObject& spinnerObject = KindPiece(content, setObject, scene, name.c_str(),
                                              {-200.0f + 200.0f * static_cast<float>(index), -260.0f, 0.0f},
                                              kKind19PieceSide, FieldKindPicture::Pinwheel, false);
        made = GameBehaviour<TimedFade>(content, spinnerObject, "TimedFade") != nullptr && made;
        *spinners[index] = GameBehaviour<YawSpinner>(content, spinnerObject, "YawSpinner");
        made = *spinners[index] != nullptr && made;
        spinnerObject.Activate();
    }
    set->popAngle = 60.0f;
    GameObject& rotorObject = KindPiece(content, setObject, scene, "Rotor", {0.0f, -160.0f, 0.0f},
                                        kKind19PieceSide, FieldKindPicture::Crank, false);
    set->rotor = Handle<api::GameObject>(rotorObject);
    set->hiddenItems = NewArray<SideCharger*>(2);
    for (uint64_t index = 0; index < 2; ++index)
    {
        const float side = index == 0 ? -1.0f : 1.0f;
        GameObject& chargerObject =
            KindPiece(content, setObject, scene, "Charger", {side * kKind19ChargerX, -40.0f, 0.0f},
                      kKind19PieceSide, FieldKindPicture::Ram, false);
        AddComponentsByName(chargerObject, "BoxCollider", nullptr);
        auto* box = static_cast<BoxCollider*>(chargerObject.FindComponentExact(ClassID::BoxCollider));
        box->SetSize(Vector3f(kKind19PieceSide, kKind19PieceSide, kKind19PieceSide));
        box->SetIsTrigger(true);
        auto* charger = GameBehaviour<SideCharger>(content, chargerObject, "SideCharger");
        made = charger != nullptr && made;
        if (charger != nullptr)
        {
            charger->damage = 5;
            charger->speed = 160.0f;
            charger->pause1 = 0.5f;
            charger->approach = 60.0f;
            charger->pause2 = 0.5f;
            charger->launchClip = charger->chargeClip = charger->hitClip = set->liftClip;
        }
        chargerObject.Activate();
        (*set->hiddenItems)[index] = charger;
    }
    set->wipeTargets = NewArray<SlideReveal*>(2);
    for (uint64_t index = 0; index < 2; ++index)
    {
        const float side = index == 0 ? -1.0f : 1.0f;
        const auto [curtain, curtainSprite] =
            picture(setObject, "Curtain", {side * 360.0f, 140.0f, 4.0f}, 200.0f, kKind19PictureHeight,
                    KindLooks({{"Curtain", FieldKindPicture::Drape}}), true);
        curtain->Activate();
        scene.push_back(curtain);
        (*set->wipeTargets)[index] = Handle<api::GameObject>(*curtain)->GetComponent<SlideReveal>();
    }

    GameObject& approachers = MakeInactiveObject("Approacher Prefabs");
    scene.push_back(&approachers);
    GameObject& approacher = LookPiece(
        content, approachers, scene, "Approacher", {}, kKind19PieceSide,
        SheetSquareFrame(NewString("Bandit"), KitFieldPictureCorner(FieldPicture::Bandit), kKitSheetCellSide),
        false);
    // A clone rises along its own up and is turned about z by its bearing to player one's actor, measured
    // from the x axis: the prefab stands a quarter turn clockwise, its up along x, so that a clone runs in.
    approacher.GetTransformComponent()->SetLocalRotation(
        EulerToQuaternion(Vector3f(0.0f, 0.0f, kKind19ApproacherTurnDegrees * kDeg2Rad)));
    AddComponentsByName(approacher, "BoxCollider", nullptr);
    auto* approacherBox = static_cast<BoxCollider*>(approacher.FindComponentExact(ClassID::BoxCollider));
    approacherBox->SetSize(Vector3f(kKind19PieceSide, kKind19PieceSide, kKind19PieceSide));
    approacherBox->SetIsTrigger(true);
    auto* rising = GameBehaviour<RisingTarget>(content, approacher, "RisingTarget");
    made = rising != nullptr && made;
    if (rising != nullptr)
    {
        rising->sinkSpeed = 120.0f;
        rising->pushTime = 1.0f;
    }
    approacher.Activate();
    set->approacherPrefab = Handle<api::GameObject>(approacher);

    GameObject& hitObject =
        LookPiece(content, setObject, scene, "Hit Target", {0.0f, kKind19TargetRowY, -2.0f},
                  kKind19TargetSide, PictureFrame(NewString("Target"), KitPicture::Target), false);
    AddComponentsByName(hitObject, "BoxCollider", nullptr);
    auto* hitBox = static_cast<BoxCollider*>(hitObject.FindComponentExact(ClassID::BoxCollider));
    hitBox->SetSize(Vector3f(kKind19TargetSide, kKind19TargetSide, kKind19TargetSide));
    hitBox->SetIsTrigger(true);
    set->hitTarget = GameBehaviour<HitCounter>(content, hitObject, "HitCounter");
    made = set->hitTarget != nullptr && made;
    if (set->hitTarget != nullptr)
        set->hitTarget->sequence = set;
    hitObject.Activate();
    ThreeStageTarget** stageTargets[] = {&set->stageObjectA, &set->stageObjectB};
    for (size_t index = 0; index < std::size(stageTargets); ++index)
    {
        const float side = index == 0 ? -1.0f : 1.0f;
        const auto [stageObject, stageSprite] =
            picture(setObject, "Stage Target", {side * kKind19StageTargetX, kKind19TargetRowY, -1.0f},
                    kKind19TargetSide, kKind19TargetSide,
                    KindLooks({{"Stage 0", FieldKindPicture::Bottle},
                               {"Stage 1", FieldKindPicture::CrackedBottle},
                               {"Stage 2", FieldKindPicture::BrokenBottle}}),
                    true);
        auto* target = GameBehaviour<ThreeStageTarget>(content, *stageObject, "ThreeStageTarget");
        made = target != nullptr && made;
        if (target != nullptr)
        {
            target->stages = NewArray<api::GameObject*>(3);
            // Each stage is hit on a box trigger of the target's size: the shown stage's is the one on.
            for (uint64_t stage = 0; stage < 3; ++stage)
            {
                GameObject& stagePiece = MakeChild(*stageObject, "Stage");
                stagePiece.GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, -1.0f});
                AddComponentsByName(stagePiece, "BoxCollider", nullptr);
                auto* stageBox =
                    static_cast<BoxCollider*>(stagePiece.FindComponentExact(ClassID::BoxCollider));
                stageBox->SetSize(Vector3f(kKind19TargetSide, kKind19TargetSide, kKind19TargetSide));
                stageBox->SetIsTrigger(true);
                stagePiece.Activate();
                scene.push_back(&stagePiece);
                (*target->stages)[stage] = Handle<api::GameObject>(stagePiece);
            }
        }
        *stageTargets[index] = target;
        scene.push_back(stageObject);
    }
    set->popInterval = 2.0f;
    set->approacherSpacing = 120.0f;
    set->approachTime = 2.0f;
    set->liftTime = 1.0f;
    set->revealWait = 1.0f;
    set->liftSpeed = 60.0f;
    set->liftedObject = cell(setObject, "Lifted", {-100.0f, -40.0f, 0.0f}, FieldKindPicture::Boulder);
    set->liftCover = cell(setObject, "Cover", {-100.0f, -40.0f, -1.0f}, FieldKindPicture::Drape);
    setObject.Activate();
    scene.push_back(&setObject);
    controller.kind19SetPrefab = Handle<api::GameObject>(setObject);

    GameObject& control = MakeChild(*pointerObject, "Control");
    AddComponentsByName(control, "BoxCollider", nullptr);
    auto* controlBox = static_cast<BoxCollider*>(control.FindComponentExact(ClassID::BoxCollider));
    controlBox->SetSize(Vector3f(kKind19PieceSide, kKind19PieceSide, kKind19PieceSide));
    controlBox->SetIsTrigger(true);
    controlBox->SetEnabled(false);
    control.Activate();
    scene.push_back(&control);
    // The control turns the rotor as a crank: its travel up or down while its box is on.
    auto* crank = GameBehaviour<RotorCrank>(content, rotorObject, "RotorCrank");
    if (crank != nullptr)
    {
        crank->control = Handle<api::BoxCollider>(*controlBox);
        crank->degreesPerUnit = kKind19CrankRate;
    }
    rotorObject.Activate();
    return made && crank != nullptr;
}

// The climb race's set below "Set Prefabs", its pieces about the set's origin, which the field places in its
// middle (a half view right of its left edge, whatever the view's width): a tall cliff (the stage picture,
// six looks, which the taps shake), the climber (six looks of four frames, a box trigger that a reaching
// pursuer's escape marker is) with its tap control "Climb" beside it invoking "OnTap", the pursuer (a chase
// runner below it reporting to player one's actor, its crouch two frames, the climber its leader), the
// thrower (of the field's shot) high up the cliff, four loss markers, two reveal flags and the finale,
// hidden.
constexpr float kClimbCliffWidth = 320.0f;
constexpr float kClimbCliffHeight = 3600.0f;
constexpr float kClimbFigureSide = 48.0f;
constexpr int32_t kClimbLooks = 6;
constexpr uint64_t kClimbFrames = 4;
constexpr float kClimbStillRate = 0.001f;
// The loss markers' row, below the field's bars at the view's top left.
constexpr float kClimbLossMarkerY = 240.0f;
bool AddKind20Set(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                  api::GameObject* shotPrefab, std::vector<GameObject*>& scene)
{
    GameObject& setObject = MakeChild(setPrefabs, "Kind 20 Set");
    auto* race = GameBehaviour<ClimbRace>(content, setObject, "ClimbRace");
    if (race == nullptr)
        return false;
    bool made = true;
    GameObject& cliff = MakeChild(setObject, "Cliff");
    cliff.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, kClimbCliffHeight * 0.4f, 10.0f));
    race->stageSprite = SheetSprite(content, cliff, kClimbCliffWidth, kClimbCliffHeight);
    if (race->stageSprite != nullptr)
    {
        race->stageSprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kClimbLooks);
        for (int32_t look = 0; look < kClimbLooks; ++look)
            (*race->stageSprite->states)[static_cast<uint64_t>(look)] =
                SheetAreaFrame(NewString("Stage " + std::to_string(look)), kKitCliffArea);
    }
    race->shake = GameBehaviour<ShakeEffect>(content, cliff, "ShakeEffect");
    made = race->stageSprite != nullptr && race->shake != nullptr && made;
    cliff.Activate();
    scene.push_back(&cliff);

    GameObject& climber = MakeChild(setObject, "Climber");
    climber.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, -1.0f));
    race->climberSprite = SheetSprite(content, climber, kClimbFigureSide, kClimbFigureSide);
    if (race->climberSprite != nullptr)
    {
        race->climberSprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kClimbLooks);
        for (int32_t look = 0; look < kClimbLooks; ++look)
        {
            // Look l's frame f shows the climber's hold (f + l) modulo 4.
            SpriteUI::FrameAnimDef* animation =
                KindFrames("Look " + std::to_string(look), FieldKindPicture::Climber0, kClimbFrames + 3,
                           static_cast<int32_t>(kClimbFrames));
            auto* holds = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(kClimbFrames);
            for (uint64_t frame = 0; frame < kClimbFrames; ++frame)
                (*holds)[frame] = (*animation->frameObjects)[frame + static_cast<uint64_t>(look % 4)];
            animation->frameObjects = holds;
            animation->framesPerSecond = kClimbStillRate;
            (*race->climberSprite->states)[static_cast<uint64_t>(look)] = animation;
        }
    }
    made = race->climberSprite != nullptr && made;
    AddComponentsByName(climber, "BoxCollider", nullptr);
    auto* climberBox = static_cast<BoxCollider*>(climber.FindComponentExact(ClassID::BoxCollider));
    climberBox->SetSize(Vector3f(kClimbFigureSide, kClimbFigureSide, kClimbFigureSide));
    climberBox->SetIsTrigger(true);
    made = GameBehaviour<FieldMarkerB>(content, climber, "FieldMarkerB") != nullptr && made;
    made = SizedButton(content, climber, scene, "Climb", {120.0f, 0.0f, -1.0f}, {120.0f, 120.0f}, race,
                       "OnTap") != nullptr &&
           made;
    climber.Activate();
    scene.push_back(&climber);
    race->climber = Handle<api::GameObject>(climber);

    std::vector<std::string_view> pursuerNames;
    for (FacingRole role :
         {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2, FacingRole::BodyA3, FacingRole::BodyA4})
        pursuerNames.push_back(FacingRoleName(role));
    pursuerNames.insert(pursuerNames.end(), {RunnerTexts::kDefeatAnim, ClimbRaceTexts::kPursuerHoldAnim});
    auto* pursuerLooks = FieldPictureLooks(pursuerNames, FieldPicture::Wolf);
    SpriteUI::FrameAnimDef* crouch = (*pursuerLooks)[pursuerNames.size() - 1];
    SpriteUI::SpriteFrameObject* crouchFrame = (*crouch->frameObjects)[0];
    crouch->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(2);
    for (uint64_t frame = 0; frame < 2; ++frame)
        (*crouch->frameObjects)[frame] = crouchFrame;
    auto* pursuer = static_cast<ChaseRunner*>(
        AddWavePrefab(content, setObject, scene, "Pursuer", "ChaseRunner", pursuerLooks));
    made = pursuer != nullptr && made;
    if (pursuer != nullptr)
    {
        static_cast<GameObject*>(pursuer->get_gameObject()->GetCachedPtr())
            ->GetTransformComponent()
            ->SetLocalPosition(Vector3f(0.0f, -250.0f, 0.0f));
        if (controller.playerObjectA != nullptr)
            pursuer->linkedActor = controller.playerObjectA->GetComponent<DirectionalActor>();
        pursuer->leader = Handle<api::Transform>(*climber.GetTransformComponent());
    }
    race->pursuer = pursuer;

    std::vector<std::string_view> throwerNames = RoleNames(
        {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2, FacingRole::BodyA3, FacingRole::BodyA4,
         FacingRole::Up, FacingRole::UpNear, FacingRole::UpDiagonal, FacingRole::UpSide, FacingRole::Side,
         FacingRole::DownSide, FacingRole::DownDiagonal, FacingRole::DownNear, FacingRole::Down});
    throwerNames.insert(throwerNames.end(),
                        {ClimbRaceTexts::kThrowerPoseAnim, ClimbRaceTexts::kThrowerRestAnim});
    auto* thrower =
        static_cast<ThrowerBody*>(AddWavePrefab(content, setObject, scene, "Thrower", "ThrowerBody",
                                                FieldPictureLooks(throwerNames, FieldPicture::Bandit)));
    made = thrower != nullptr && made;
    if (thrower != nullptr)
    {
        static_cast<GameObject*>(thrower->get_gameObject()->GetCachedPtr())
            ->GetTransformComponent()
            ->SetLocalPosition(Vector3f(200.0f, 1450.0f, 0.0f));
        thrower->shotPrefab = shotPrefab;
        // Slow enough that its last step ends within its arrival distance at any frame time up to 1/8 s.
        thrower->speed = 100.0f;
    }
    race->thrower = thrower;

    race->lossMarkers = NewArray<api::GameObject*>(4);
    for (uint64_t index = 0; index < 4; ++index)
        (*race->lossMarkers)[index] = Handle<api::GameObject>(
            LookPiece(content, setObject, scene, "Loss Marker",
                      {-420.0f + 50.0f * static_cast<float>(index), kClimbLossMarkerY, -1.0f}, 32.0f,
                      PropFrame(NewString("Dead"), PropPicture::MemberDead), true));
    race->revealObjects = script_runtime::New<ScriptingList<api::GameObject*>>();
    for (const float height : {800.0f, 1550.0f})
        race->revealObjects->Add(
            Handle<api::GameObject>(KindPiece(content, setObject, scene, "Flag", {-100.0f, height, -1.0f},
                                              32.0f, FieldKindPicture::Pennant, false)));
    race->finaleObject = Handle<api::GameObject>(
        LookPiece(content, setObject, scene, "Finale", {0.0f, 1650.0f, -2.0f}, 96.0f,
                  SheetSquareFrame(NewString("Summit"), KitScenePictureCorner(ScenePicture::GoalFlag),
                                   kKitSheetCellSide),
                  false));
    race->climbStep = 250.0f;
    race->sinkRate = 1.0f;
    setObject.Activate();
    scene.push_back(&setObject);
    controller.kind20SetPrefab = Handle<api::GameObject>(setObject);
    return made;
}
} // namespace game_scenes
