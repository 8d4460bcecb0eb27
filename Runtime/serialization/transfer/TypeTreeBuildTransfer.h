#pragma once
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TransferFlags.h"
#include "Runtime/serialization/typetree/TypeTree.h"

#include <cstddef>
#include <cstdint>

// Describes every visited field as a node of a type tree: names, byte sizes, versions, meta flags, alignment
// marks, and each field's byte offset in the native object (or in a script behaviour's instance data).
class TypeTreeBuildTransfer
{
public:
    // The tree is the caller's, freshly constructed; the object range gives the fields' byte offsets.
    TypeTreeBuildTransfer(TransferOptions options, TypeTree& tree, const void* objectStart,
                          size_t objectSize);

    // The instance data of a script behaviour: fields inside it get offset | 0x80000000.
    void SetScriptDataRange(const void* start, size_t size);

    TransferOptions GetOptions() const { return m_Options; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsByteSwapped() { return false; }

    // Describes a whole object: the root "Base" of the class's type name around its routine.
    template <typename T> void TransferRoot(T& object, const char* typeName)
    {
        BeginTransfer(CommonString("Base"), typeName, &object, kNoTransferMetaFlags);
        object.Transfer(*this);
        EndTransfer();
    }

    template <typename T>
    void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        BeginTransfer(name, SerializeTraits<T>::GetTypeString(), &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }

    template <typename T> void TransferBasicData(T&) { SetByteSize(sizeof(T)); }

    void TransferString(EngineString& data);

    template <typename Container> void TransferSTLStyleArray(Container& data)
    {
        int32_t count = static_cast<int32_t>(data.size());
        BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count, kNoTransferMetaFlags);
        typename Container::value_type element{};
        Transfer(element, CommonString("data"));
        EndArrayTransfer();
    }

    // A map: an "Array" of "pair" entries.
    template <typename Map> void TransferSTLStyleMap(Map& data)
    {
        int32_t count = static_cast<int32_t>(data.size());
        BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count, kNoTransferMetaFlags);
        MapEntry<Map> entry{};
        Transfer(entry, CommonString("data"));
        EndArrayTransfer();
    }

    // Opens a node: the root when none is open (it takes exactly the meta flags given), else a child of the
    // open node (it takes the given flags and the parent's, without kAnyChildUsesAlignBytesFlag).
    void BeginTransfer(const char* name, const char* typeName, const void* fieldAddress,
                       TransferMetaFlags metaFlags);
    // Closes the open node and adds its byte size to its parent's (-1 when either is variable).
    void EndTransfer();
    // Opens an array node with its "size" child already described; the routine then describes one "data".
    void BeginArrayTransfer(const char* name, const char* typeName, int32_t& count,
                            TransferMetaFlags metaFlags);
    // Closes the array node, which makes it and every ancestor variable-sized.
    void EndArrayTransfer();

    void SetByteSize(int32_t byteSize);
    void SetVersion(uint16_t version);

    // The running layout is the current one.
    static constexpr bool IsCurrentVersion() { return true; }
    static constexpr bool IsOldVersion(int32_t) { return false; }
    static constexpr bool IsVersionSmallerOrEqual(int32_t) { return false; }

    // Marks the last closed child of the open node as followed by alignment.
    void Align();
    // Adds meta flags to the open node (a structure's routine marking its own node); the fields it visits
    // afterwards inherit them.
    void AddMetaFlag(TransferMetaFlags metaFlags);

    // Raw bytes: a "TypelessData" array of "UInt8", followed by alignment.
    void TransferTypelessSize(int32_t& size, const char* name,
                              TransferMetaFlags metaFlags = kNoTransferMetaFlags);
    void TransferTypelessBytes(int32_t, void*) {}

    // The open node; the end before the root is opened and after it is closed.
    TypeTreeIterator GetOpenNode() const;

private:
    static constexpr size_t kNoOpenNode = static_cast<size_t>(-1);

    TransferOptions m_Options;
    TypeTree& m_Tree;
    size_t m_OpenNode = kNoOpenNode;
    const uint8_t* m_ObjectStart;
    size_t m_ObjectSize;
    const uint8_t* m_ScriptDataStart = nullptr;
    size_t m_ScriptDataSize = 0;
    int32_t m_NextIndex = 0;
};
