#pragma once
#include <vector>

struct DataFolderContent;
class GameObject;

namespace Morrowcart
{
struct FieldController;
struct WalkerBody;
} // namespace Morrowcart

namespace field_kind_pieces
{
// The pieces of the field kinds that play player two's pointer-steered actor ("Player B"), for the road's
// controller: below the inactive "Set Prefabs" the kind-12 set "Kind 12 Set" (its link the player's start
// point "Start", a walker striding after player B, whose member-loss handler ends the field when a walker
// reaches it, and a lurker that reveals a common runner); below the inactive "Kind Wave Prefabs" the
// kind-12 wave's watched runner, the kind-13 wave's wandering target and the kind-16 waves' pool (a drift
// obstacle, flagged, a catchable creature counting for player B, a tough body and a crossing walker throwing
// at player B). False, with a report, when a behaviour
// cannot be made.
// A walker below the holder, named: a wave body of the walker's class (a chase runner that strides once a
// cycle of its walk, 30 units, at most 100 units a second), its five walking facings four looping frames of
// the sheet and the runner's defeat and stun looks; null when a behaviour cannot be made.
Morrowcart::WalkerBody* AddWalker(DataFolderContent& content, GameObject& holder,
                                  std::vector<GameObject*>& scene, const char* name);
// A box trigger of the side on the object.
void AddBoxTrigger(GameObject& gameObject, float side);
bool AddPointerKindPieces(DataFolderContent& content, Morrowcart::FieldController& controller,
                          GameObject& setPrefabs, GameObject& pointerObject, std::vector<GameObject*>& scene);
} // namespace field_kind_pieces
