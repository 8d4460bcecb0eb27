/*
 * Looks up images and nibs as files. ImageNamed turns a name into a path in the asset catalog
 * folder for ImageWithContentsOfFile, which records the path and size alone.
 */
#include "Platform/UIKit/UIImage.h"

#include "Platform/AssetCatalog/AssetCatalogFolder.h"
#include "Platform/UIKit/UIScreen.h"

#include <filesystem>
#include <fstream>

std::shared_ptr<UIImage> UIImage::ImageNamed(const std::string& name)
{
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        return nullptr;
    return ImageWithContentsOfFile(GetAssetCatalogFolder() + "/" + name);
}

std::shared_ptr<UIImage> UIImage::ImageWithContentsOfFile(const std::string& path)
{
    // Opening at the end makes tellg give the size; its failure value of -1 is caught together
    // with an empty file below.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return nullptr;
    const std::streamoff size = file.tellg();
    if (size <= 0)
        return nullptr;
    return std::make_shared<UIImage>(path, static_cast<uint64_t>(size));
}

std::unique_ptr<UIView> LoadNibNamed(const std::string& bundlePath, const std::string& name)
{
    // With an error code, a failed lookup returns false and does not throw.
    std::error_code error;
    if (!std::filesystem::is_regular_file(bundlePath + "/" + name + ".nib", error))
        return nullptr;
    return std::make_unique<UIView>(UIScreen::MainScreen()->Bounds());
}
