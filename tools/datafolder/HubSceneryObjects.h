#pragma once
#include "Runtime/foundation/math/Vector3.h"
#include "tools/datafolder/KitSheetPictures.h"

#include <cstdint>
#include <vector>

struct DataFolderContent;
class GameObject;

// The hub's scenery below its root object, in world units from the view's middle: "Hub Scenery Keeper" with
// the hub scenery over "Hub Scenery", whose 24 objects "Scenery 0" to "Scenery 23" stand in three rows of
// eight from kHubSceneryFirst, kHubScenerySide squares of the kit sheet's pictures in kHubSceneryPictures's
// turn, and the route entry's sign "Hub Entry Sign" (the signpost) and the plain stop's "Hub Plain Sign" (the
// map's stop) beside them. The rows lie between the sign and the home panel's "Trade" and "Travel on" (80
// units high at y -280): the bottom row ends 30 units above their tops.
inline constexpr int32_t kHubSceneryCount = 24;
inline constexpr int32_t kHubSceneryColumns = 8;
inline constexpr Vector3f kHubSceneryFirst{-525.0f, 10.0f, 1.0f};
inline constexpr float kHubSceneryStepX = 150.0f;
inline constexpr float kHubSceneryStepY = -95.0f;
inline constexpr float kHubScenerySide = 60.0f;
// The scenery's pictures, object i showing picture i modulo their count: a bush, a rock, a stump, a crate and
// a sack of goods.
inline constexpr KitSheetArea kHubSceneryPictures[] = {
    KitCellArea(KitFieldPictureCorner(FieldPicture::Bush)),
    KitCellArea(KitFieldPictureCorner(FieldPicture::Rock)),
    KitCellArea(KitFieldPictureCorner(FieldPicture::Stump)),
    KitCellArea(KitFieldPictureCorner(FieldPicture::Crate)),
    KitCellArea(KitPictureCorner(KitPicture::Goods))};
inline constexpr int32_t kHubSceneryPictureCount = 5;
inline constexpr Vector3f kHubSignPosition{0.0f, 100.0f, 1.0f};

// Where scenery object i stands.
constexpr Vector3f HubSceneryPosition(int32_t index)
{
    return kHubSceneryFirst + Vector3f{kHubSceneryStepX * static_cast<float>(index % kHubSceneryColumns),
                                       kHubSceneryStepY * static_cast<float>(index / kHubSceneryColumns),
                                       0.0f};
}

// The scenery above below the hub's root, appended to the scene's objects; false when a behaviour cannot be
// made.
bool AddHubSceneryObjects(DataFolderContent& content, GameObject& hubRoot, std::vector<GameObject*>& scene);
