#pragma once
#include <string_view>

struct DataFolderContent;

// The fishing scene's name.
inline constexpr std::string_view kFishingSceneName = "Fishing";

// The fishing scene "Fishing": "Species Table" with the pond's 21 species, ids 0 to 20 in the species book's
// order (names, size classes 0 to 2, speeds, pulls, the bottom dwellers, and species 11, the strongbox, which
// does not swim). Needs the script runtime with the game's image and an awake script manager that lists it;
// false, with a report, when the table cannot be made.
bool AddFishingScene(DataFolderContent& content);
