/*
 * Builds a real folder tree with files, links and a pipe, points the catalog at it and checks
 * which names DataAsset serves. The chosen folder is shared by the whole process, so the fixture
 * sets it before each test and restores the default afterwards. Most checks go through Contents,
 * which turns a null item into a marker text.
 */
#include "Platform/AssetCatalog/AssetCatalogFolder.h"
#include "Platform/AssetCatalog/DataAsset.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// A bundle folder with a catalog folder inside and a secret file beside it that no item may reach.
class DataAssets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With an empty path the folders below would be relative and land in the working
        // directory.
        ASSERT_FALSE(m_Folder.Path().empty());
        m_Bundle = m_Folder.Path();
        m_Catalog = m_Bundle / "AssetCatalog";
        fs::create_directories(m_Catalog / "sounds");
        fs::create_directories(m_Bundle / "outside");
        Write(m_Catalog / "sounds" / "click", "click bytes");
        Write(m_Catalog / "empty", "");
        Write(m_Bundle / "secret", "secret");
        Write(m_Bundle / "outside" / "item", "outside");
        // Both links have existing targets, so a null item shows that the link was refused and not
        // that its target was missing.
        fs::create_symlink(m_Bundle / "secret", m_Catalog / "link");
        fs::create_directory_symlink(m_Bundle / "outside", m_Catalog / "linked");
        // Nothing opens the pipe for writing, so an open that waited for a writer would hang the
        // test.
        mkfifo((m_Catalog / "pipe").c_str(), 0600);
        SetAssetCatalogFolder(m_Catalog.string());
    }
    void TearDown() override { SetAssetCatalogFolder(""); }

    static void Write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string Contents(const char* name)
    {
        DataAsset* item = DataAsset::CreateWithName(name);
        if (item == nullptr)
            return "<none>";
        // Copies the bytes before Release, which drops the only reference and frees them.
        std::string bytes(reinterpret_cast<const char*>(item->Bytes()), item->Length());
        item->Release();
        return bytes;
    }

    TemporaryFolder m_Folder;
    fs::path m_Bundle;
    fs::path m_Catalog;
};
} // namespace

TEST_F(DataAssets, ItemsAreTheFilesBelowTheCatalogFolder)
{
    EXPECT_TRUE(DataAsset::IsAvailable());
    EXPECT_EQ(Contents("sounds/click"), "click bytes");
    EXPECT_EQ(Contents("missing"), "<none>");
    EXPECT_EQ(Contents("sounds"), "<none>") << "a folder is no item";

    DataAsset* empty = DataAsset::CreateWithName("empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Length(), 0u);
    EXPECT_NE(empty->Bytes(), nullptr);
    // The count goes from 1 to 2, back to 1 and then to 0, where the item deletes itself and must
    // not be used again.
    empty->Retain();
    empty->Release();
    empty->Release();
}

TEST_F(DataAssets, NamesThatCouldEscapeAreRefused)
{
    struct Case
    {
        const char* name;
        bool valid;
    };
    // Dots inside a component are fine, as in c..d; only a whole component of one or two dots is
    // refused. The trailing slash in sounds/ fails because it leaves an empty last component.
    const Case cases[] = {
        {"sounds/click", true},
        {"a.b/c..d", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"sounds/../../secret", false},
        {"C:/x", false},
        {"c:x", false},
        {"sounds\\click", false},
        {"./sounds/click", false},
        {"sounds//click", false},
        {"sounds/", false},
        {"..", false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(DataAsset::IsValidName(test.name), test.valid) << test.name;
    EXPECT_FALSE(DataAsset::IsValidName(nullptr));
    EXPECT_EQ(Contents("../secret"), "<none>");
}

TEST_F(DataAssets, SymbolicLinksAndPipesAreNoItems)
{
    EXPECT_EQ(Contents("link"), "<none>");
    EXPECT_EQ(Contents("linked/item"), "<none>");
    EXPECT_EQ(Contents("pipe"), "<none>");
}

TEST_F(DataAssets, LengthsComeFromTheSameItemsWithoutReadingThem)
{
    struct Case
    {
        const char* name;
        bool found;
        uint64_t length;
    };
    const Case cases[] = {
        {"sounds/click", true, 11}, {"empty", true, 0},        {"missing", false, 0}, {"sounds", false, 0},
        {"link", false, 0},         {"linked/item", false, 0}, {"pipe", false, 0},    {"../secret", false, 0},
    };
    for (const Case& test : cases)
    {
        // No item here is 99 bytes long, so finding 99 afterwards proves that a failed lookup left
        // the length alone.
        uint64_t length = 99;
        EXPECT_EQ(DataAsset::LookUpLength(test.name, length), test.found) << test.name;
        EXPECT_EQ(length, test.found ? test.length : 99u) << test.name;
    }
}

TEST_F(DataAssets, WithoutTheFolderNothingIsAvailable)
{
    // This folder is never created, so the catalog has a path but nothing behind it.
    SetAssetCatalogFolder((m_Bundle / "no-catalog").string());
    EXPECT_FALSE(DataAsset::IsAvailable());
    EXPECT_EQ(Contents("sounds/click"), "<none>");
}
