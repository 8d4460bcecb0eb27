#pragma once
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>

// Keeps a test run away from the real home folder: HOME points at a temporary folder for the whole run and
// the XDG variables are cleared, so that the user's folders (preferences, library, caches) follow it. A test
// executable registers it once with ::testing::AddGlobalTestEnvironment.
class TemporaryHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<TemporaryFolder> m_Home;
};
