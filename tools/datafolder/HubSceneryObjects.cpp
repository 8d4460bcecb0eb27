/*
 * Builds the hub's scenery as scene objects: a keeper carrying the HubScenery behaviour, a root
 * with a grid of picture squares, and two signs that share one spot. AddHubSceneryObjects makes
 * the squares through AddSquare and stores their handles in the behaviour's fields. The steps lean
 * on the order of the scene vector, because a square just made is found again as its last entry. A
 * failure stops the squares after it and turns the result false.
 */
#include "tools/datafolder/HubSceneryObjects.h"

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "game/MorrowcartImage.h"
#include "game/flow/HubScenery.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SceneParts.h"

#include <string>

// The scenery's builders, in a namespace of their own: the data folder's files are compiled in batches.
namespace hub_scenery_objects
{
namespace api = OxlenEngine;

// The behaviour's fields take script-side objects, so a native object is stored through its
// scripting wrapper, which is created if it has none yet.
api::GameObject* HandleOf(GameObject& gameObject)
{
    return static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(&gameObject));
}

// A square of the kit sheet's area at the local point below the parent, active.
bool AddSquare(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
               const char* name, Vector3f at, float side, KitSheetArea area)
{
    GameObject& square = scene_parts::Piece(&parent, scene, name, at);
    SpriteUI::StateSprite* sprite = scene_parts::SheetSprite(content, square, side, side);
    if (sprite == nullptr)
        return false;
    sprite->playDefaultOnStart = true;
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*sprite->states)[0] = scene_parts::AreaFrame(name, area);
    return true;
}
} // namespace hub_scenery_objects

bool AddHubSceneryObjects(DataFolderContent& content, GameObject& hubRoot, std::vector<GameObject*>& scene)
{
    using hub_scenery_objects::AddSquare;
    using hub_scenery_objects::HandleOf;
    GameObject& keeper = scene_parts::MakeChild(hubRoot, "Hub Scenery Keeper");
    auto* scenery = static_cast<Morrowcart::HubScenery*>(
        AddScriptBehaviour(content, keeper, Morrowcart::kMorrowcartImageName, "HubScenery"));
    GameObject& root = scene_parts::Piece(&hubRoot, scene, "Hub Scenery", {});
    bool made = scenery != nullptr;
    if (made)
        scenery->sceneryObjects = Morrowcart::NewArray<OxlenEngine::GameObject*>(kHubSceneryCount);
    for (int32_t index = 0; index < kHubSceneryCount && made; ++index)
    {
        const std::string name = "Scenery " + std::to_string(index);
        // Object 23 stands in column 7 of row 2, at x -525 + 7 * 150 = 525 and y 10 - 2 * 95 =
        // -180, and shows picture 23 % 5 = 3, the crate.
        made = AddSquare(content, root, scene, name.c_str(), HubSceneryPosition(index), kHubScenerySide,
                         kHubSceneryPictures[index % kHubSceneryPictureCount]);
        (*scenery->sceneryObjects)[static_cast<uint64_t>(index)] = HandleOf(*scene.back());
    }
    // The signs hang below hubRoot, not below the scenery's root, so the root's active state does
    // not reach them.
    made = made &&
           AddSquare(content, hubRoot, scene, "Hub Entry Sign", kHubSignPosition, kHubScenerySide,
                     KitCellArea(KitPropPictureCorner(PropPicture::CourseSign))) &&
           AddSquare(content, hubRoot, scene, "Hub Plain Sign", kHubSignPosition, kHubScenerySide,
                     KitCellArea(KitPropPictureCorner(PropPicture::MapStop)));
    // Only when both signs were made are the last two entries of the scene the signs, in the order
    // entry, plain.
    if (made)
    {
        // Written closed: an arrival shows the one its entry asks for.
        GameObject& entrySign = *scene[scene.size() - 2];
        GameObject& plainSign = *scene.back();
        entrySign.Deactivate(kDeactivateNormal);
        plainSign.Deactivate(kDeactivateNormal);
        scenery->root = HandleOf(root);
        scenery->entryObject = HandleOf(entrySign);
        scenery->plainObject = HandleOf(plainSign);
    }
    // Activated after the fields are filled, so that the behaviour does not wake to empty ones.
    keeper.Activate();
    scene.push_back(&keeper);
    return made;
}
