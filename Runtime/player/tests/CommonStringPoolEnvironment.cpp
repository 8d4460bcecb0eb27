// Every player test runs with the common string pool built, as the player has it after start-up.
#include "Runtime/serialization/typetree/CommonStringPool.h"

#include <gtest/gtest.h>

namespace
{
class CommonStringPoolEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { CommonStringPool::Create(); }
    void TearDown() override { CommonStringPool::Destroy(); }
};

const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);
} // namespace
