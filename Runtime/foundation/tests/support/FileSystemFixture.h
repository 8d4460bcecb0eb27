#pragma once
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

// Each test gets a fresh file system, an empty current folder and a temporary folder to work in.
class FileSystemFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.Path().empty());
        ResetCurrentFolder();
        CreateFileSystem();
    }
    void TearDown() override
    {
        DestroyFileSystem();
        ResetCurrentFolder();
    }

    FileSystem& Files() { return *GetFileSystem(); }
    std::string Path(const std::string& relative) const { return m_Folder.Join(relative); }
    const std::string& Root() const { return m_Folder.Path(); }

    TemporaryFolder m_Folder;
};
