// Every serialization test runs with the field renaming table and the stored value conversions in place, as
// the engine has them once started and its persistent manager exists.
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"
#include "Runtime/serialization/transfer/TypeConversions.h"

#include <gtest/gtest.h>

namespace
{
class TypeTreeReadEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FieldRenameTable::Create();
        SetFieldRenamingFunction(&RegisterFieldRenaming);
        RegisterAllowedConversions();
    }
    void TearDown() override
    {
        ClearAllowedConversions();
        SetFieldRenamingFunction(nullptr);
        FieldRenameTable::Destroy();
    }
};

const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new TypeTreeReadEnvironment);
} // namespace
