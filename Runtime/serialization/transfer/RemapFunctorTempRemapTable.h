#pragma once
#include "Runtime/objects/cloning/CloneRemapTable.h"
#include "Runtime/serialization/transfer/GenerateIDFunctor.h"

// Points references to a copied source at its copy during a clone; any other reference stays.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const CloneRemapTable& table) : m_Table(table) {}

    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        return RemapClonedInstanceID(m_Table, instanceID);
    }

private:
    const CloneRemapTable& m_Table;
};
