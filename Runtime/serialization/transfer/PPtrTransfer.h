#pragma once
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/serialization/transfer/MinimumStoredSizeTransfer.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TransferFlags.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Object references in every transfer kind. In memory a PPtr is an instance ID; stored it is the pair
// m_FileID ("int": 0 the file holding the reference, n the n-th external file of it) and m_PathID ("SInt64":
// the object's path ID in that file), 12 bytes without alignment. Only data of a serialized file
// (kTransferSerializedFile) maps instance IDs to pairs and back; any other stream (object copies in memory)
// carries the instance ID in m_FileID and 0 in m_PathID.

// The meta flags of both members of the stored pair.
constexpr TransferMetaFlags kPPtrMemberMetaFlags = 0x1;

// "PPtr<" + the referenced class's name + ">", made at compile time.
template <typename T> struct PPtrTypeName
{
    static constexpr std::string_view kClassName = T::kClassName;
    static constexpr std::string_view kPrefix = "PPtr<";

    static constexpr std::array<char, kPrefix.size() + kClassName.size() + 2> kText = []
    {
        std::array<char, kPrefix.size() + kClassName.size() + 2> text{};
        size_t at = 0;
        for (char c : kPrefix)
            text[at++] = c;
        for (char c : kClassName)
            text[at++] = c;
        text[at] = '>';
        return text;
    }();
};

// The binary kinds (write, plain read, swapped read): the pair in the kind's byte order.
template <typename T, typename TransferFunction>
void TransferPPtr(PPtr<T>& reference, TransferFunction& transfer)
{
    static_assert(TransferFunction::IsReading() || TransferFunction::IsWriting());
    const bool mapsPairs = (transfer.GetOptions() & kTransferSerializedFile) != 0;
    FileAndPathID stored;
    if constexpr (TransferFunction::IsWriting())
    {
        if (mapsPairs)
            stored = InstanceIDToFileAndPathID(reference.GetInstanceID());
        else
            stored.fileIndex = reference.GetInstanceID();
    }
    transfer.Transfer(stored.fileIndex, "m_FileID", kPPtrMemberMetaFlags);
    transfer.Transfer(stored.pathID, "m_PathID", kPPtrMemberMetaFlags);
    if constexpr (TransferFunction::IsReading())
        reference.SetInstanceID(mapsPairs ? FileIDPathIDToInstanceID(stored) : stored.fileIndex);
}

// The tree of any stored object reference: m_FileID at the reference's own address, so that the tree records
// the reference's byte offset; m_PathID has no place in the object.
inline void BuildReferenceTypeTreeNodes(const void* referenceAddress, TypeTreeBuildTransfer& transfer)
{
    transfer.BeginTransfer("m_FileID", CommonString("int"), referenceAddress, kPPtrMemberMetaFlags);
    transfer.SetByteSize(sizeof(int32_t));
    transfer.EndTransfer();
    transfer.BeginTransfer("m_PathID", CommonString("SInt64"), nullptr, kPPtrMemberMetaFlags);
    transfer.SetByteSize(sizeof(int64_t));
    transfer.EndTransfer();
}

template <typename T> void TransferPPtr(PPtr<T>& reference, TypeTreeBuildTransfer& transfer)
{
    BuildReferenceTypeTreeNodes(&reference, transfer);
}

// The guided read: both members by name (absent ones count as 0, other stored types convert), then mapped as
// the binary reads map them.
inline int32_t ReadReferenceInstanceID(TypeTreeReadTransfer& transfer)
{
    FileAndPathID stored;
    transfer.Transfer(stored.fileIndex, "m_FileID", kPPtrMemberMetaFlags);
    transfer.Transfer(stored.pathID, "m_PathID", kPPtrMemberMetaFlags);
    if ((transfer.GetOptions() & kTransferSerializedFile) != 0)
        return FileIDPathIDToInstanceID(stored);
    return stored.fileIndex;
}

template <typename T> void TransferPPtr(PPtr<T>& reference, TypeTreeReadTransfer& transfer)
{
    reference.SetInstanceID(ReadReferenceInstanceID(transfer));
}

// The reference visit: the functor sees the instance ID (the visit decides whether it is replaced).
template <typename T> void TransferPPtr(PPtr<T>& reference, ReferenceRemapTransfer& transfer)
{
    int32_t instanceID = reference.GetInstanceID();
    transfer.VisitReference(instanceID);
    reference.SetInstanceID(instanceID);
}

// The stored pair's 12 bytes.
template <typename T> void TransferPPtr(PPtr<T>&, MinimumStoredSizeTransfer& transfer)
{
    transfer.AddSize(sizeof(int32_t) + sizeof(int64_t));
}

template <typename T> struct SerializeTraits<PPtr<T>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return PPtrTypeName<T>::kText.data(); }
    template <typename TransferFunction> static void Transfer(PPtr<T>& data, TransferFunction& transfer)
    {
        TransferPPtr(data, transfer);
    }
};
