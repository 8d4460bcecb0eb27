#pragma once
#include "Runtime/foundation/math/Vector3.h"
#include "game/state/SceneNames.h"

#include <string_view>

struct DataFolderContent;

// The fishing scene's name, and where its cast button stands, in world units from the view's middle.
inline constexpr std::string_view kFishingSceneName = Morrowcart::SceneNames::kFishing;
inline constexpr Vector3f kFishingCastButton{0.0f, 230.0f, -20.0f};

// The fishing scene "Fishing": its camera, the kit's input manager, a sound player, "Touches", the pond's
// "Water" and "Shore", the prefabs below the inactive "Fishing Prefabs" (the rods' segment, a fish of each
// size class with its look of every species and variant, its motion ramp and its lure, bite and escape
// sensors, and the decoration of 12 frames), the partner's board "Partner Board" written closed with its
// pieces below it, player 1's pieces below "Main Board Parts" (the ramps, the hook with its body, sphere and
// tag, the tension panel with its bar and marker, the miss flash, the splash and the rod line), the badge,
// the closed barren sign, the start hints (the cast button, which begins the charge, and the second player's
// join hint), the message label, the closed "Species Book" with its caption and 21 entries, "Main Board"
// itself (which wakes only in the player, spawning the fish and decorations) and "Species Table" with the
// pond's 21 species, ids 0 to 20 in the species book's order (names, size classes 0 to 2, speeds, pulls, the
// bottom dwellers, and species 11, the strongbox, which does not swim). The hour's time skip opens the boot
// scene's kept time-skip panel prefab. Needs the script runtime with the game's image and an awake script
// manager that lists it; false, with a report, when a behaviour cannot be made.
bool AddFishingScene(DataFolderContent& content);
