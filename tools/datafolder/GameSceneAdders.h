#pragma once
#include "tools/datafolder/DataFolderBuilder.h"

#include <string_view>

// The game's scenes, each added to the data folder by a file of its own; false, with a report, when a
// behaviour cannot be made.
namespace game_scenes
{
bool AddBootScene(DataFolderContent& content);
bool AddRunScene(DataFolderContent& content);
bool AddEncounterScene(DataFolderContent& content);
bool AddFieldScene(DataFolderContent& content, std::string_view sceneName);
bool AddArcadeScene(DataFolderContent& content);
bool AddLaunchScene(DataFolderContent& content);
bool AddTitleScene(DataFolderContent& content);
bool AddInterludeScene(DataFolderContent& content);
bool AddRunEndScene(DataFolderContent& content);
bool AddCrossingScene(DataFolderContent& content);
bool AddHubScene(DataFolderContent& content);
bool AddCampScene(DataFolderContent& content);
} // namespace game_scenes
