// Every serialization test runs with serialization started, as the engine's start leaves it, and with the
// transfer record of the tests' own object class.
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

namespace
{
class ObjectModelTransferEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartSerialization();
        RegisterObjectModelTransfer<TestObject>();
    }
    void TearDown() override { StopSerialization(); }
};

const ::testing::Environment* const g_ObjectModelTransferEnvironment =
    ::testing::AddGlobalTestEnvironment(new ObjectModelTransferEnvironment);
} // namespace
