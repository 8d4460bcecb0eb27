// Every serialization test runs with the object model's transfer records filled, as serialization's start-up
// callback leaves them, and with the record of the tests' own object class.
#include "Runtime/objects/classes/ClassTransferFunctions.h"
#include "Runtime/serialization/startup/ObjectModelTransferRegistration.h"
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
        RegisterObjectModelTransfers();
        RegisterObjectModelTransfer<TestObject>();
    }
    void TearDown() override { ClearClassTransferFunctions(); }
};

const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new ObjectModelTransferEnvironment);
} // namespace
