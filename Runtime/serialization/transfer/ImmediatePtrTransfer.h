#pragma once
#include "Runtime/objects/registry/ImmediatePtr.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"

// Object references held as pointers (ImmediatePtr) are stored exactly like a PPtr of the same class. Reading
// resolves the instance ID to the object at once, on the loading thread through the persistent manager's
// thread-safe find-or-load; the reference visit resolves the functor's new ID.

// The binary kinds.
template <typename T, typename TransferFunction>
void TransferImmediatePtr(ImmediatePtr<T>& reference, TransferFunction& transfer)
{
    PPtr<T> stored;
    stored.SetInstanceID(reference.GetInstanceID());
    TransferPPtr(stored, transfer);
    if constexpr (TransferFunction::IsReading())
        reference.SetInstanceID(stored.GetInstanceID(), (transfer.GetOptions() & kTransferLoadingPath) != 0);
}

// The tree, with m_FileID at the reference's own address.
template <typename T> void TransferImmediatePtr(ImmediatePtr<T>& reference, TypeTreeBuildTransfer& transfer)
{
    BuildReferenceTypeTreeNodes(&reference, transfer);
}

// The guided read, resolved as the binary reads resolve it.
template <typename T> void TransferImmediatePtr(ImmediatePtr<T>& reference, TypeTreeReadTransfer& transfer)
{
    reference.SetInstanceID(ReadReferenceInstanceID(transfer),
                            (transfer.GetOptions() & kTransferLoadingPath) != 0);
}

// The reference visit: a replaced ID is resolved to its object.
template <typename T> void TransferImmediatePtr(ImmediatePtr<T>& reference, ReferenceRemapTransfer& transfer)
{
    int32_t instanceID = reference.GetInstanceID();
    transfer.VisitReference(instanceID);
    if (instanceID != reference.GetInstanceID())
        reference.SetInstanceID(instanceID, false);
}

template <typename T> void TransferImmediatePtr(ImmediatePtr<T>&, MinimumStoredSizeTransfer& transfer)
{
    transfer.AddSize(sizeof(int32_t) + sizeof(int64_t));
}

template <typename T> struct SerializeTraits<ImmediatePtr<T>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return PPtrTypeName<T>::kText.data(); }
    template <typename TransferFunction>
    static void Transfer(ImmediatePtr<T>& data, TransferFunction& transfer)
    {
        TransferImmediatePtr(data, transfer);
    }
};
