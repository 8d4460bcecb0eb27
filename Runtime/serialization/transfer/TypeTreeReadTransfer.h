#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/ByteSwap.h"
#include "Runtime/serialization/cache/CacheCursorReader.h"
#include "Runtime/serialization/transfer/ResizeExactly.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TransferFlags.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"
#include "Runtime/serialization/typetree/TypeTreeIterator.h"

#include <cstdint>
#include <type_traits>
#include <vector>

class TypeTreeReadTransfer;

// Reads a value stored with another type than the running one into the destination (returns true).
using TypeConversionFunction = bool (*)(void* destination, TypeTreeReadTransfer& transfer);

// The read guided by the stored type tree of the data: each field the routine visits is looked up by name in
// the stored tree (or under an old name registered for it) and read from its stored position, converted when
// its stored type differs. A field the data lacks keeps the value it had.
//
// Every position is absolute in the reader's data. Counts read from the data are checked against the bytes
// that remain before a container is resized, skipping a node stops once its position passes the object's
// range, and the alignment bytes behind a closed node must be in the range, so damaged data ends in the
// reader's corrupted-data report and zeros.
class TypeTreeReadTransfer
{
public:
    // Results of BeginTransfer.
    enum : int32_t
    {
        kFieldNeedsConversion = -1, // found with another type: convert, or leave the destination unchanged
        kFieldAbsent = 0,           // not in the data: leave the destination unchanged, do not close
        kFieldFound = 1,            // read it, then close it
        kFieldBlockReadable = 2,    // as found, and its stored bytes may be read as one block
    };

    TypeTreeReadTransfer();

    // Not copyable: the stacks may point into the transfer itself.
    TypeTreeReadTransfer(const TypeTreeReadTransfer&) = delete;
    TypeTreeReadTransfer& operator=(const TypeTreeReadTransfer&) = delete;

    // Binds the read to an object's stored bytes [objectStart, objectStart + objectSize) and the stored
    // tree's root; the reader is bound separately (GetCachedReader().Init) to the same range.
    void Setup(TransferOptions options, TypeTreeIterator storedRoot, size_t objectStart, size_t objectSize,
               MemoryLabel label);

    CacheCursorReader& GetCachedReader() { return m_Reader; }
    TransferOptions GetOptions() const { return m_Options; }
    MemoryLabel GetMemoryLabel() const { return m_Label; }

    static constexpr bool IsReading() { return true; }
    static constexpr bool IsWriting() { return false; }
    // Every value read from data of the other byte order has been swapped.
    bool IsByteSwapped() const { return (m_Options & kTransferSwapEndianess) != 0; }

    // Reads a whole object: opens the stored root "Base" accepting any stored type, runs the conversion when
    // the root must be converted and one exists, else the object's routine, and closes the root.
    template <typename T> void TransferRoot(T& object, const char* typeName)
    {
        TypeConversionFunction conversion = nullptr;
        int32_t result = BeginTransfer(CommonString("Base"), typeName, &conversion, true);
        if (result == kFieldAbsent)
            return;
        if (result == kFieldNeedsConversion && conversion != nullptr)
            conversion(&object, *this);
        else if (result != kFieldNeedsConversion)
            object.Transfer(*this);
        EndTransfer();
    }

    // A field: looked up under the open node; a stored value of another type is converted when a
    // conversion exists, an absent one leaves the field unchanged.
    template <typename T> void Transfer(T& data, const char* name, TransferMetaFlags = kNoTransferMetaFlags)
    {
        TypeConversionFunction conversion = nullptr;
        const char* typeName = SerializeTraits<T>::GetTypeString();
        int32_t result = BeginTransfer(name, typeName, &conversion, AcceptsAnyStoredType<T>(typeName));
        if (result == kFieldAbsent)
            return;
        if (result == kFieldNeedsConversion)
        {
            if (conversion != nullptr)
                conversion(&data, *this);
        }
        else
            SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }

    // A scalar of the open field, at its stored position.
    template <typename T> void TransferBasicData(T& data) { ReadValueAt(data, GetFieldPosition()); }

    // The body of a string field: an "Array" of "char".
    void TransferString(EngineString& data);

    // The body of a container field: an "Array" of elements.
    template <typename Container> void TransferSTLStyleArray(Container& data);
    // The body of a map field: an "Array" of "pair" entries, read as a list (the map's entries up to the
    // count kept, new ones default) from which the map is rebuilt; a key stored twice keeps its first value.
    template <typename Map> void TransferSTLStyleMap(Map& data);

    // Raw bytes: the size of the "TypelessData" array (0 when absent), after which the reader stands at its
    // bytes; TransferTypelessBytes copies them (nothing for size 0 or no destination).
    void TransferTypelessSize(int32_t& size, const char* name, TransferMetaFlags = kNoTransferMetaFlags);
    void TransferTypelessBytes(int32_t size, void* destination);

    // Positions come from the stored tree, which records the alignment.
    void Align() {}
    // Meta flags only describe fields in a type tree.
    void AddMetaFlag(TransferMetaFlags) {}

    // Looks the field up under the open node; with a conversion pointer the conversion found for a different
    // stored type is stored in it (null when there is none).
    int32_t BeginTransfer(const char* name, const char* typeName, TypeConversionFunction* conversion,
                          bool acceptAnyType);
    void EndTransfer();
    // Whether the field visited last was in the data (set when its node is closed): a routine asks it
    // right after a field that it takes only when stored.
    bool WasLastFieldRead() const { return m_Closed; }

    // Opens a container's "Array": false when absent (the count is unchanged). The count becomes the stored
    // "size" (converted when stored with another type) and is kept when "size" is absent; a stored count that
    // the remaining bytes cannot hold reads as 0 with the corrupted-data report.
    bool BeginArrayTransfer(const char* name, const char* typeName, int32_t& count);
    void EndArrayTransfer();

    // The version the routine expects of the open node (1 unless set).
    void SetVersion(uint16_t version);
    // Compared with the version stored in the open node.
    bool IsCurrentVersion() const;
    bool IsOldVersion(int32_t version) const;
    bool IsVersionSmallerOrEqual(int32_t version) const;

    // Replaces the expected type name of the open node: renames registered under that type apply to its
    // fields (a script behaviour names its script class).
    void SetCurrentTypeName(const char* typeName);

    // The stored position of the open field.
    size_t GetFieldPosition() const { return static_cast<size_t>(m_Stack.back().position); }

    // Reads a value at an absolute position, swapped under kTransferSwapEndianess; a stored bool is
    // byte != 0.
    template <typename T> void ReadValueAt(T& data, size_t position)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            uint8_t byte;
            m_Reader.ReadAt(byte, position);
            data = byte != 0;
        }
        else
        {
            m_Reader.ReadAt(data, position);
            if (IsByteSwapped())
                SwapEndianBytes(data);
        }
    }

    // The stored bytes a node occupies from a position (array counts read from the data; alignment after a
    // node with kAlignBytesFlag raises the end to a multiple of 4). Stops once past the object's range.
    int64_t AdvancePastNode(TypeTreeIterator node, int64_t position);

private:
    struct NodeEntry
    {
        TypeTreeIterator node;
        const char* expectedType;
        int64_t position;
        int32_t expectedVersion;
        int64_t searchPosition;
        TypeTreeIterator searchNode;
    };

    struct ArrayCursor
    {
        int32_t elementIndex;
        int64_t cachedPosition;
        int32_t cachedElementIndex;
    };

    // Structures and object references are read from whatever type their node is stored under; scalars,
    // strings and containers must match (or convert).
    template <typename T> static bool AcceptsAnyStoredType(const char* typeName)
    {
        if constexpr (SerializeTraits<T>::kIsBasicType)
            return false;
        else
            return !IsContainerTypeName(typeName);
    }
    static bool IsContainerTypeName(const char* typeName);

    void CheckAlignmentBytes();
    template <typename Element> void ReadElements(Element* elements, int32_t count, bool acceptAnyType);
    // The bytes of count stored elements of the node at least take.
    static int64_t MinimumStoredNodeSize(TypeTreeIterator node);
    bool CheckStoredCount(int32_t count, TypeTreeIterator element, int64_t position);
    int64_t ObjectEnd() const { return m_ObjectStart + m_ObjectSize; }

    template <typename Element> void AdoptMemoryLabel(dynamic_array<Element>& data)
    {
        if (data.data() == nullptr)
            data.set_memory_label(m_Label);
    }
    template <typename Container> void AdoptMemoryLabel(Container&) {}

    TransferOptions m_Options = kNoTransferOptions;
    MemoryLabel m_Label = kMemTempAlloc;
    CacheCursorReader m_Reader;
    int64_t m_ObjectStart = 0;
    int64_t m_ObjectSize = 0;
    TypeTreeIterator m_StoredRoot;
    // The first kInlineStackCapacity entries of both stacks live in the transfer itself (a read of ordinary
    // nesting allocates nothing); deeper nesting moves them into TempAlloc storage that grows by doubling.
    static constexpr size_t kInlineStackCapacity = 64;
    NodeEntry m_StackStorage[kInlineStackCapacity];
    ArrayCursor m_ArrayCursorStorage[kInlineStackCapacity];
    dynamic_array<NodeEntry> m_Stack;
    dynamic_array<ArrayCursor> m_ArrayCursors;
    bool m_Closed = false;
    // Whether the stored raw bytes of the last size read are followed by alignment.
    bool m_TypelessBytesAligned = false;
};

template <typename Container> void TypeTreeReadTransfer::TransferSTLStyleArray(Container& data)
{
    using Element = typename Container::value_type;
    int32_t count = static_cast<int32_t>(data.size());
    if (!BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count))
        return;
    AdoptMemoryLabel(data);
    ResizeExactly(data, static_cast<size_t>(count));
    const char* elementType = SerializeTraits<Element>::GetTypeString();
    ReadElements(data.data(), count, AcceptsAnyStoredType<Element>(elementType));
    EndArrayTransfer();
}

template <typename Map> void TypeTreeReadTransfer::TransferSTLStyleMap(Map& data)
{
    using Entry = MapEntry<Map>;
    int32_t count = static_cast<int32_t>(data.size());
    if (!BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count))
        return;
    std::vector<Entry> entries(data.begin(), data.end());
    ResizeExactly(entries, static_cast<size_t>(count));
    ReadElements(entries.data(), count, AcceptsAnyStoredType<Entry>(SerializeTraits<Entry>::GetTypeString()));
    EndArrayTransfer();
    data.clear();
    for (Entry& entry : entries)
        data.insert(std::move(entry));
}

template <typename Element>
void TypeTreeReadTransfer::ReadElements(Element* elements, int32_t count, bool acceptAnyType)
{
    if (count <= 0)
        return;
    const char* elementType = SerializeTraits<Element>::GetTypeString();
    int32_t result = BeginTransfer(CommonString("data"), elementType, nullptr, acceptAnyType);
    if (result == kFieldAbsent)
        return;
    NodeEntry& element = m_Stack.back();
    int64_t elementSize = element.node.GetNode().m_ByteSize;
    m_ArrayCursors.back().elementIndex = 0;

    if (result == kFieldBlockReadable)
    {
        int64_t first = element.position;
        if constexpr (SerializeTraits<Element>::kIsBasicType && !std::is_same_v<Element, bool>)
        {
            if (elementSize == static_cast<int64_t>(sizeof(Element)))
            {
                // One bulk read of the whole run, swapped afterwards when needed.
                m_Reader.Seek(static_cast<size_t>(first));
                m_Reader.Read(elements, static_cast<size_t>(count) * sizeof(Element));
                if (IsByteSwapped())
                {
                    for (int32_t i = 0; i < count; ++i)
                        SwapEndianBytes(elements[i]);
                }
                m_ArrayCursors.back().elementIndex = count;
                EndTransfer();
                return;
            }
        }
        for (int32_t i = 0; i < count; ++i)
        {
            NodeEntry& top = m_Stack.back();
            top.position = top.searchPosition = first + static_cast<int64_t>(i) * elementSize;
            top.searchNode = top.node.Children();
            ++m_ArrayCursors.back().elementIndex;
            SerializeTraits<Element>::Transfer(elements[i], *this);
        }
        EndTransfer();
        return;
    }

    EndTransfer();
    for (int32_t i = 0; i < count; ++i)
    {
        TypeConversionFunction conversion = nullptr;
        int32_t found = BeginTransfer(CommonString("data"), elementType, &conversion, acceptAnyType);
        if (found == kFieldAbsent)
            continue;
        if (found == kFieldNeedsConversion)
        {
            if (conversion != nullptr)
                conversion(&elements[i], *this);
        }
        else
            SerializeTraits<Element>::Transfer(elements[i], *this);
        EndTransfer();
    }
}
