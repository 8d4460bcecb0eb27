#pragma once
#include "Runtime/serialization/typetree/CommonStringPool.h"

#include <gtest/gtest.h>

// Builds the common string pool for a whole test run, as the player has it after start-up; a test
// executable registers it once with ::testing::AddGlobalTestEnvironment.
class CommonStringPoolEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { CommonStringPool::Create(); }
    void TearDown() override { CommonStringPool::Destroy(); }
};
