/*
 * Builds the sheet that dims or hides the screen behind a panel, and the unseen box that catches
 * touches. AddBackdrop hands a full-view area to AddBackdropOver, which puts a child at the area's
 * middle with a tinted sprite and, on request, a trigger box. AddTouchGuard makes the box alone.
 * Either way the child ends up active and in the scene list.
 */
#include "tools/datafolder/PanelBackdrop.h"

#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/SceneParts.h"

namespace
{
// The top-left corner of the kit sheet's bordered frame, white.
constexpr KitPictureRect kSheetWhiteUVs =
    KitSheetUVs({0, kKitSheetCellSide, kKitSheetFrameBorder, kKitSheetFrameBorder});
// The screen below shows through at a seventh of its brightness, in the night blue of the view's clearing.
constexpr float kBackdropColor[] = {0.04f, 0.05f, 0.12f, 0.86f};
} // namespace

namespace
{
// A flat trigger box of the given size on the object, which no control answers.
void AddTouchBox(GameObject& object, float width, float height)
{
    AddComponentsByName(object, "BoxCollider", nullptr);
    // Adding by name and then finding by exact class gives the typed pointer that the two setters
    // need.
    auto* box = static_cast<BoxCollider*>(object.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(width, height, 0.0f));
    box->SetIsTrigger(true);
}
} // namespace

bool AddBackdropOver(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene,
                     float depth, const BackdropArea& area)
{
    GameObject& backdrop = scene_parts::MakeChild(panel, "Backdrop");
    // The child's origin is the area's middle: left -100 and right 300 give x 100 and width 400.
    backdrop.GetTransformComponent()->SetLocalPosition(
        Vector3f((area.left + area.right) * 0.5f, (area.bottom + area.top) * 0.5f, depth));
    const float width = area.right - area.left;
    const float height = area.top - area.bottom;
    SpriteUI::StateSprite* sprite = scene_parts::SheetSprite(content, backdrop, width, height);
    if (sprite != nullptr)
    {
        // Cell 0 is a starting frame; its coordinates are replaced next, so that the tint falls on
        // plain white.
        SpriteUI::FrameAnimDef* white = scene_parts::CellFrame("Backdrop", 0);
        (*white->frameObjects)[0]->uvs = {kSheetWhiteUVs.x, kSheetWhiteUVs.y, kSheetWhiteUVs.width,
                                          kSheetWhiteUVs.height};
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = white;
        sprite->playDefaultOnStart = true;
        sprite->color = {kBackdropColor[0], kBackdropColor[1], kBackdropColor[2],
                         area.opaque ? 1.0f : kBackdropColor[3]};
    }
    // The box does not depend on the sprite: it is added even when the sprite could not be made.
    if (area.takesTouches)
        AddTouchBox(backdrop, width, height);
    backdrop.Activate();
    scene.push_back(&backdrop);
    // On false the child is still active and in the scene.
    return sprite != nullptr;
}

bool AddBackdrop(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene, float depth)
{
    // Spans x -2048 to 2048 and y -1024 to 1024 about the panel's origin, takes no touches and
    // dims.
    return AddBackdropOver(content, panel, scene, depth,
                           {-kBackdropWidth * 0.5f, -kBackdropHeight * 0.5f, kBackdropWidth * 0.5f,
                            kBackdropHeight * 0.5f, false});
}

void AddTouchGuard(GameObject& panel, std::vector<GameObject*>& scene, float depth)
{
    GameObject& guard = scene_parts::MakeChild(panel, "Touch Guard");
    guard.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, depth));
    AddTouchBox(guard, kBackdropWidth, kBackdropHeight);
    guard.Activate();
    scene.push_back(&guard);
}
