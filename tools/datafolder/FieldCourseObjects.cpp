/*
 * Builds the trigger pieces that stand below a goal's set, and a separate dropper object. For a
 * piece, CoursePiece makes the child object with its sprite and box, taking its looks from
 * FramesLook or KindLooks, and AddKind7Course then attaches the named behaviours and links them to
 * the sprites they drive. The pieces are activated together at the end, once those links are in
 * place. A failure along the way is remembered in a flag and returned, while the remaining pieces
 * are still built.
 */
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
#include "tools/datafolder/FieldSceneParts.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/SceneParts.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace field_course_pieces
{
namespace api = OxlenEngine;

// The course's pieces stand behind the goal (its set's origin), between it and the field's start.
constexpr float kCoursePieceSide = 56.0f;
// These are local positions below the set, so the course moves with it. The seven pieces are at
// least 60 apart in x (the pit at -620 and the startle zone at -560 are closest), so their boxes
// of side 56 do not overlap. Keep that gap when moving one.
constexpr Vector3f kHazardZonePosition{-260.0f, 210.0f, 0.0f};
constexpr Vector3f kHazardAreaPosition{-430.0f, -190.0f, 0.0f};
constexpr Vector3f kBarrierPosition{-330.0f, 0.0f, 0.0f};
constexpr Vector3f kStartlePosition{-560.0f, 150.0f, 0.0f};
constexpr Vector3f kPitPosition{-620.0f, -250.0f, 0.0f};
constexpr Vector3f kResetTargetPosition{-160.0f, -240.0f, 0.0f};
constexpr Vector3f kStageDecorPosition{-700.0f, 260.0f, 0.0f};
// Measured from the stage decor piece, not from the set: below the set it comes to {-700, 308,
// -1}.
constexpr Vector3f kPennantPosition{0.0f, 48.0f, -1.0f};
// The hazard zone's look runs twelve frames, so that its start may set any frame 0 to 11.
constexpr uint64_t kHazardZoneFrames = 12;
// Twelve frames at 6 a second make a loop of 2 seconds. The reset target's look uses the same
// rate, so its four frames last about 0.67 seconds.
constexpr float kHazardZoneRate = 6.0f;
constexpr float kPitBlinkInterval = 0.5f;
constexpr int32_t kStageLooks = 6;
constexpr int32_t kStakeLooks = 4;
// Twelve frames over four pictures show each picture three times in a loop.
constexpr int32_t kFlickers = 4;
constexpr int32_t kBoardSwings = 4;
constexpr uint64_t kResetFrames = 4;
// The pair becomes the spawner's minDelay and maxDelay, so the soonest has to stay below the
// latest.
constexpr float kDropperSoonest = 2.0f;
constexpr float kDropperLatest = 4.0f;

// A piece below the set at the point: a sheet sprite of the looks, playing the first on its start, on a box
// trigger of the course's side.
SpriteUI::StateSprite* CoursePiece(DataFolderContent& content, GameObject& set,
                                   std::vector<GameObject*>& scene, GameObject*& piece, const char* name,
                                   Vector3f at, ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    // The caller's pointer is set before anything can fail, so it may be dereferenced even when
    // the function returns null.
    piece = &scene_parts::MakeChild(set, name);
    piece->GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite =
        scene_parts::SheetSprite(content, *piece, kCoursePieceSide, kCoursePieceSide);
    AddComponentsByName(*piece, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(piece->FindComponentExact(ClassID::BoxCollider));
    // The box is as deep as it is wide, so it reaches 28 to either side in z as well, and things
    // drawn at slightly different depths still meet it.
    box->SetSize(Vector3f(kCoursePieceSide, kCoursePieceSide, kCoursePieceSide));
    box->SetIsTrigger(true);
    // Listed before the sprite is checked, so a piece without a sprite still belongs to the scene.
    scene.push_back(piece);
    if (sprite == nullptr)
        return nullptr;
    sprite->states = looks;
    sprite->playDefaultOnStart = true;
    return sprite;
}

// A look of the frames over the field kinds' pictures from the first (the count of them, in turn), at the
// rate, looping or played once.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* FramesLook(std::string_view name, uint64_t frames,
                                                      FieldKindPicture first, int32_t pictures, float rate,
                                                      bool loops)
{
    // An array of one look, so that the result can be passed to CoursePiece just as the result of
    // KindLooks is.
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    SpriteUI::FrameAnimDef* look = game_scenes::KindFrames(name, first, frames, pictures);
    look->framesPerSecond = rate;
    // A count of 0 still plays the frames once; -1 repeats them without end.
    look->loopCount = loops ? -1 : 0;
    (*looks)[0] = look;
    return looks;
}

bool AddKind7Course(DataFolderContent& content, GameObject& goalSet, std::vector<GameObject*>& scene)
{
    bool made = true;
    std::vector<GameObject*> pieces;
    // Attaches a behaviour by its class name, clears the flag when that fails, and notes the piece
    // for the activation at the end. The result is the base type, so a caller that casts it must
    // name the class that matches the cast.
    const auto behaviour = [&](GameObject& piece, const char* className)
    {
        api::MonoBehaviour* added = scene_parts::GameBehaviour(content, piece, className);
        made = added != nullptr && made;
        // Compares with the last entry alone, so a piece's behaviours have to be added one after
        // another. The pit gets two in a row and is noted once.
        if (pieces.empty() || pieces.back() != &piece)
            pieces.push_back(&piece);
        return added;
    };
    GameObject* piece = nullptr;
    // The flag stands after the call on purpose: with it in front, an earlier failure would skip
    // the call, and piece would still point to the previous object, or to nothing here at the
    // first.
    made = CoursePiece(content, goalSet, scene, piece, "Hazard Zone", kHazardZonePosition,
                       FramesLook("Smoulder", kHazardZoneFrames, FieldKindPicture::Smoulder0, kFlickers,
                                  kHazardZoneRate, true)) != nullptr &&
           made;
    behaviour(*piece, "HazardZone");
    made = CoursePiece(content, goalSet, scene, piece, "Hazard Area", kHazardAreaPosition,
                       game_scenes::KindLooks({{"Area", FieldKindPicture::Thorns}})) != nullptr &&
           made;
    behaviour(*piece, "HazardArea");
    made = CoursePiece(content, goalSet, scene, piece, "Barrier", kBarrierPosition,
                       game_scenes::KindLooks({{"Barrier", FieldKindPicture::Fence}})) != nullptr &&
           made;
    behaviour(*piece, "FieldMarkerA");
    made = CoursePiece(content, goalSet, scene, piece, "Startle Zone", kStartlePosition,
                       game_scenes::KindLooks({{"Startle", FieldKindPicture::Nest}})) != nullptr &&
           made;
    behaviour(*piece, "StartleZone");

    SpriteUI::StateSprite* pitSprite = CoursePiece(content, goalSet, scene, piece, "Pit", kPitPosition,
                                                   game_scenes::KindLooks({{"Pit", FieldKindPicture::Pit}}));
    behaviour(*piece, "DefeatZone");
    auto* blinker = static_cast<Morrowcart::SpriteBlinker*>(behaviour(*piece, "SpriteBlinker"));
    // A null result stays null through the cast, so the link is made when both the behaviour and
    // the sprite exist.
    if (blinker != nullptr && pitSprite != nullptr)
    {
        blinker->sprite = pitSprite;
        blinker->interval = kPitBlinkInterval;
    }
    made = pitSprite != nullptr && made;

    // The target's look 0 runs once over the board's swing, so a reset shows the board turned round.
    SpriteUI::StateSprite* targetSprite = CoursePiece(
        content, goalSet, scene, piece, "Reset Target", kResetTargetPosition,
        FramesLook("Reset", kResetFrames, FieldKindPicture::Board0, kBoardSwings, kHazardZoneRate, false));
    auto* target = static_cast<Morrowcart::SpriteResetTarget*>(behaviour(*piece, "SpriteResetTarget"));
    if (target != nullptr && targetSprite != nullptr)
    {
        target->sprite = targetSprite;
        // Half of the piece's side, 28.
        target->sizeFactor = kCoursePieceSide * 0.5f;
    }
    made = targetSprite != nullptr && made;

    // The looks below hold views into these strings, so the names are completed before the first
    // view is taken and must live until KindLooks has run. Growing this vector later could move
    // the strings and leave the views dangling.
    std::vector<std::string> stageNames;
    for (int32_t stage = 0; stage < kStageLooks; ++stage)
        stageNames.push_back("Stage " + std::to_string(stage));
    // The stake's ribbons count its stage, from one to four.
    std::vector<std::pair<std::string_view, FieldKindPicture>> stageLooks;
    // There are six stages but four stake pictures, so the last picture is repeated: stages 0 to 5
    // take the offsets 0, 1, 2, 3, 3, 3 from Stake1.
    for (int32_t stage = 0; stage < kStageLooks; ++stage)
        stageLooks.emplace_back(
            stageNames[static_cast<size_t>(stage)],
            FieldKindPictureAfter(FieldKindPicture::Stake1, std::min(stage, kStakeLooks - 1)));
    made = CoursePiece(content, goalSet, scene, piece, "Stage Decor", kStageDecorPosition,
                       game_scenes::KindLooks(stageLooks)) != nullptr &&
           made;
    GameObject& pennant = scene_parts::MakeChild(*piece, "Pennant");
    pennant.GetTransformComponent()->SetLocalPosition(kPennantPosition);
    SpriteUI::StateSprite* pennantSprite =
        scene_parts::SheetSprite(content, pennant, kCoursePieceSide * 0.5f, kCoursePieceSide * 0.5f);
    made = pennantSprite != nullptr && made;
    if (pennantSprite != nullptr)
    {
        pennantSprite->states = game_scenes::KindLooks({{"Pennant", FieldKindPicture::Pennant}});
        pennantSprite->playDefaultOnStart = true;
    }
    scene.push_back(&pennant);
    if (auto* decor = static_cast<Morrowcart::StageDecor*>(behaviour(*piece, "StageDecor")))
        decor->linkedObject = scene_parts::ScriptObject(pennant);
    // The pennant has no behaviour of its own, so the lambda never notes it; without this line it
    // would not be activated.
    pieces.push_back(&pennant);
    // Activation waits until the sprites, looks and linked objects are set, so that what runs on
    // waking finds them. The stage decor comes before its child, the pennant.
    for (GameObject* placed : pieces)
        placed->Activate();
    return made;
}

// Returns the script-side object of the dropper, or null when its behaviour cannot be added. In
// that case the game object has still been activated and listed in the scene, just without a
// spawner.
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
