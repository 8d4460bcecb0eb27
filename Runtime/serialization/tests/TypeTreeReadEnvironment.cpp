// Every serialization test runs with the field renaming table and the stored value conversions in place, as
// the engine has them once started and its persistent manager exists.
#include "Runtime/foundation/utility/ServiceSlot.h"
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
        ServiceSlot<FieldRenamingFunction>::Install(&RegisterFieldRenaming);
        RegisterAllowedConversions();
    }
    void TearDown() override
    {
        ClearAllowedConversions();
        ServiceSlot<FieldRenamingFunction>::Install(nullptr);
        FieldRenameTable::Destroy();
    }
};

const ::testing::Environment* const g_TypeTreeReadEnvironment =
    ::testing::AddGlobalTestEnvironment(new TypeTreeReadEnvironment);
} // namespace
