/*
 * Holds one chosen catalog folder for the whole process behind a mutex, and works out the default
 * on each call while none is chosen.
 */
#include "Platform/AssetCatalog/AssetCatalogFolder.h"

#include "Platform/Device/ApplicationFolders.h"

#include <mutex>

namespace
{
std::mutex g_FolderMutex;
std::string g_ChosenFolder;
} // namespace

std::string GetAssetCatalogFolder()
{
    {
        std::lock_guard<std::mutex> lock(g_FolderMutex);
        if (!g_ChosenFolder.empty())
            return g_ChosenFolder;
    }
    // Without an application folder the result is empty, which DataAsset takes as no catalog.
    const char* application = GetApplicationFolder();
    return application != nullptr ? std::string(application) + "/AssetCatalog" : std::string();
}

void SetAssetCatalogFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_FolderMutex);
    g_ChosenFolder = folder;
}
