/*
 * Hands each visited instance ID to the functor with the flags gathered from enclosing fields,
 * kept as running unions on a stack.
 */
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"

ReferenceRemapTransfer::ReferenceRemapTransfer(TransferOptions options, GenerateIDFunctor& functor,
                                               bool writeBack)
    : m_Options(options), m_Functor(functor), m_WriteBack(writeBack), m_MetaFlagStack(kMemTempAlloc)
{
    m_MetaFlagStack.reserve(4);
    m_MetaFlagStack.push_back(kNoTransferMetaFlags);
}

void ReferenceRemapTransfer::VisitReference(int32_t& instanceID)
{
    // The functor is called even without write-back, so a visit can just observe references.
    int32_t newInstanceID = m_Functor.GenerateInstanceID(instanceID, m_MetaFlags);
    if (m_WriteBack)
        instanceID = newInstanceID;
}

void ReferenceRemapTransfer::PushMetaFlag(TransferMetaFlags metaFlags)
{
    m_MetaFlags |= metaFlags;
    // Stores the union: pushing 1, then 4 stacks 1, then 5, so one pop restores 1.
    m_MetaFlagStack.push_back(m_MetaFlags);
}

void ReferenceRemapTransfer::PopMetaFlag()
{
    // The bottom entry stays: pushes and pops come in pairs around each visit.
    if (m_MetaFlagStack.size() > 1)
        m_MetaFlagStack.pop_back();
    m_MetaFlags = m_MetaFlagStack.back();
}
