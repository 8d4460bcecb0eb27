#include "tools/datafolder/FieldCourseObjects.h"

#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "game/field/DropSpawner.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldZones.h"
#include "game/field/HazardZone.h"
#include "game/field/SpriteBlinker.h"
#include "game/field/StageDecor.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/SceneParts.h"

#include <string>
#include <string_view>

namespace field_course_pieces
{
namespace api = OxlenEngine;

// The course's pieces stand behind the goal (its set's origin), between it and the field's start.
constexpr float kCoursePieceSide = 56.0f;
constexpr Vector3f kHazardZonePosition{-260.0f, 210.0f, 0.0f};
constexpr Vector3f kHazardAreaPosition{-430.0f, -190.0f, 0.0f};
constexpr Vector3f kBarrierPosition{-330.0f, 0.0f, 0.0f};
constexpr Vector3f kStartlePosition{-560.0f, 150.0f, 0.0f};
constexpr Vector3f kPitPosition{-620.0f, -250.0f, 0.0f};
constexpr Vector3f kResetTargetPosition{-160.0f, -240.0f, 0.0f};
constexpr Vector3f kStageDecorPosition{-700.0f, 260.0f, 0.0f};
constexpr Vector3f kPennantPosition{0.0f, 48.0f, -1.0f};
// The hazard zone's look runs twelve frames, so that its start may set any frame 0 to 11.
constexpr uint64_t kHazardZoneFrames = 12;
constexpr float kHazardZoneRate = 6.0f;
constexpr float kPitBlinkInterval = 0.5f;
constexpr int32_t kStageLooks = 6;
constexpr uint64_t kResetFrames = 4;
constexpr float kDropperSoonest = 2.0f;
constexpr float kDropperLatest = 4.0f;

// A piece below the set at the point: a sheet sprite of the looks, playing the first on its start, on a box
// trigger of the course's side.
SpriteUI::StateSprite* CoursePiece(DataFolderContent& content, GameObject& set,
                                   std::vector<GameObject*>& scene, GameObject*& piece, const char* name,
                                   Vector3f at, ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    piece = &scene_parts::MakeChild(set, name);
    piece->GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite =
        scene_parts::SheetSprite(content, *piece, kCoursePieceSide, kCoursePieceSide);
    AddComponentsByName(*piece, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(piece->FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(kCoursePieceSide, kCoursePieceSide, kCoursePieceSide));
    box->SetIsTrigger(true);
    scene.push_back(piece);
    if (sprite == nullptr)
        return nullptr;
    sprite->states = looks;
    sprite->playDefaultOnStart = true;
    return sprite;
}

// A look over the sheet's cells from the first, of the frames, at the rate, looping or played once.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* FramesLook(std::string_view name, uint64_t frames,
                                                      int32_t firstCell, float rate, bool loops)
{
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    SpriteUI::FrameAnimDef* look = KitCellFrames(Morrowcart::NewString(name), frames, firstCell);
    look->framesPerSecond = rate;
    look->loopCount = loops ? -1 : 0;
    (*looks)[0] = look;
    return looks;
}

bool AddKind7Course(DataFolderContent& content, GameObject& goalSet, std::vector<GameObject*>& scene)
{
    bool made = true;
    std::vector<GameObject*> pieces;
    const auto behaviour = [&](GameObject& piece, const char* className)
    {
        api::MonoBehaviour* added = scene_parts::GameBehaviour(content, piece, className);
        made = added != nullptr && made;
        if (pieces.empty() || pieces.back() != &piece)
            pieces.push_back(&piece);
        return added;
    };
    GameObject* piece = nullptr;
    made = CoursePiece(content, goalSet, scene, piece, "Hazard Zone", kHazardZonePosition,
                       FramesLook("Smoulder", kHazardZoneFrames, kFieldTrapCell, kHazardZoneRate, true)) !=
               nullptr &&
           made;
    behaviour(*piece, "HazardZone");
    made = CoursePiece(content, goalSet, scene, piece, "Hazard Area", kHazardAreaPosition,
                       scene_parts::CellLooks({{"Area", kFieldTrapCell}})) != nullptr &&
           made;
    behaviour(*piece, "HazardArea");
    made = CoursePiece(content, goalSet, scene, piece, "Barrier", kBarrierPosition,
                       scene_parts::CellLooks({{"Barrier", kFieldSceneryCell}})) != nullptr &&
           made;
    behaviour(*piece, "FieldMarkerA");
    made = CoursePiece(content, goalSet, scene, piece, "Startle Zone", kStartlePosition,
                       scene_parts::CellLooks({{"Startle", kFieldBonusCell}})) != nullptr &&
           made;
    behaviour(*piece, "StartleZone");

    SpriteUI::StateSprite* pitSprite = CoursePiece(content, goalSet, scene, piece, "Pit", kPitPosition,
                                                   scene_parts::CellLooks({{"Pit", kFieldBannerCell}}));
    behaviour(*piece, "DefeatZone");
    auto* blinker = static_cast<Morrowcart::SpriteBlinker*>(behaviour(*piece, "SpriteBlinker"));
    if (blinker != nullptr && pitSprite != nullptr)
    {
        blinker->sprite = pitSprite;
        blinker->interval = kPitBlinkInterval;
    }
    made = pitSprite != nullptr && made;

    // The target's look 0 runs once from the sheet's first cell, so a reset shows as a flicker of cells.
    SpriteUI::StateSprite* targetSprite =
        CoursePiece(content, goalSet, scene, piece, "Reset Target", kResetTargetPosition,
                    FramesLook("Reset", kResetFrames, kFieldWeightedCell, kHazardZoneRate, false));
    auto* target = static_cast<Morrowcart::SpriteResetTarget*>(behaviour(*piece, "SpriteResetTarget"));
    if (target != nullptr && targetSprite != nullptr)
    {
        target->sprite = targetSprite;
        target->sizeFactor = kCoursePieceSide * 0.5f;
    }
    made = targetSprite != nullptr && made;

    std::vector<std::string> stageNames;
    for (int32_t stage = 0; stage < kStageLooks; ++stage)
        stageNames.push_back("Stage " + std::to_string(stage));
    std::vector<std::pair<std::string_view, int32_t>> stageLooks;
    for (int32_t stage = 0; stage < kStageLooks; ++stage)
        stageLooks.emplace_back(stageNames[static_cast<size_t>(stage)], stage % 4);
    made = CoursePiece(content, goalSet, scene, piece, "Stage Decor", kStageDecorPosition,
                       scene_parts::CellLooks(stageLooks)) != nullptr &&
           made;
    GameObject& pennant = scene_parts::MakeChild(*piece, "Pennant");
    pennant.GetTransformComponent()->SetLocalPosition(kPennantPosition);
    SpriteUI::StateSprite* pennantSprite =
        scene_parts::SheetSprite(content, pennant, kCoursePieceSide * 0.5f, kCoursePieceSide * 0.5f);
    made = pennantSprite != nullptr && made;
    if (pennantSprite != nullptr)
    {
        pennantSprite->states = scene_parts::CellLooks({{"Pennant", kFieldBannerCell}});
        pennantSprite->playDefaultOnStart = true;
    }
    scene.push_back(&pennant);
    if (auto* decor = static_cast<Morrowcart::StageDecor*>(behaviour(*piece, "StageDecor")))
        decor->linkedObject = scene_parts::ScriptObject(pennant);
    pieces.push_back(&pennant);
    for (GameObject* placed : pieces)
        placed->Activate();
    return made;
}

api::GameObject* AddRunnerDropper(DataFolderContent& content, GameObject& holder,
                                  std::vector<GameObject*>& scene)
{
    GameObject& dropperObject = scene_parts::MakeChild(holder, "Dropper");
    auto* dropper = static_cast<Morrowcart::DropSpawner*>(
        scene_parts::GameBehaviour(content, dropperObject, "DropSpawner"));
    dropperObject.Activate();
    scene.push_back(&dropperObject);
    if (dropper == nullptr)
        return nullptr;
    dropper->minDelay = kDropperSoonest;
    dropper->maxDelay = kDropperLatest;
    return scene_parts::ScriptObject(dropperObject);
}
} // namespace field_course_pieces
