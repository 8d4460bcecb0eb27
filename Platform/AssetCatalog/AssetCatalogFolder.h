#pragma once
#include <string>

// The folder of the application bundle that holds the asset catalog's named data items, one file per
// item (an item named sounds/click is the file sounds/click below the folder). By default the folder
// "AssetCatalog" beside the executable; the shell or a test may choose another.
std::string GetAssetCatalogFolder();
// An empty text restores the default.
void SetAssetCatalogFolder(const std::string& folder);
