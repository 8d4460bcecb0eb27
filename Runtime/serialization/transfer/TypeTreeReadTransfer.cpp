#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/serialization/typetree/TypeTreeNode.h"

#include <algorithm>

namespace
{
constexpr uint32_t kAlignmentFlags = kAlignBytesFlag | kAnyChildUsesAlignBytesFlag;

bool IsOneOf(const char* name, const FieldRenameTable::OldNames* oldNames)
{
    return oldNames != nullptr && name != nullptr && oldNames->count(name) != 0;
}

// A byte size is fixed when it is not negative (-1 marks a variable size; other negative sizes occur only in
// damaged trees and count as variable, so that skipping never moves backwards).
bool HasFixedSize(const TypeTreeNode& node)
{
    return node.m_ByteSize >= 0;
}

// Elements are skipped one by one when their size is variable or alignment lies inside or after them.
bool IsSkippedByMultiplication(const TypeTreeNode& element)
{
    return HasFixedSize(element) && (element.m_MetaFlags & kAlignmentFlags) == 0;
}

// Bounds a minimum size summed over a damaged tree, so that count × size cannot overflow.
constexpr int64_t kLargestMinimumSize = int64_t(1) << 32;
} // namespace

TypeTreeReadTransfer::TypeTreeReadTransfer() : m_Stack(kMemTempAlloc), m_ArrayCursors(kMemTempAlloc)
{
    m_Stack.assign_external(m_StackStorage, m_StackStorage + kInlineStackCapacity);
    m_Stack.resize(0);
    m_ArrayCursors.assign_external(m_ArrayCursorStorage, m_ArrayCursorStorage + kInlineStackCapacity);
    m_ArrayCursors.resize(0);
}

void TypeTreeReadTransfer::Setup(TransferOptions options, TypeTreeIterator storedRoot, size_t objectStart,
                                 size_t objectSize, MemoryLabel label)
{
    m_Options = options;
    m_StoredRoot = storedRoot;
    m_ObjectStart = static_cast<int64_t>(objectStart);
    m_ObjectSize = static_cast<int64_t>(objectSize);
    m_Label = label;
    // Emptied without releasing the storage (clear would drop the inline one).
    m_Stack.resize(0);
    m_ArrayCursors.resize(0);
    m_Closed = false;
}

bool TypeTreeReadTransfer::IsContainerTypeName(const char* typeName)
{
    return EqualStrings(typeName, CommonString("string")) || EqualStrings(typeName, CommonString("vector")) ||
           EqualStrings(typeName, CommonString("map")) || EqualStrings(typeName, CommonString("set")) ||
           EqualStrings(typeName, CommonString("staticvector"));
}

int32_t TypeTreeReadTransfer::BeginTransfer(const char* name, const char* typeName,
                                            TypeConversionFunction* conversion, bool acceptAnyType)
{
    if (conversion != nullptr)
        *conversion = nullptr;
    m_Closed = false;

    if (m_Stack.empty())
    {
        if (m_StoredRoot.IsEnd())
            return kFieldAbsent;
        if (!EqualStrings(m_StoredRoot.GetName(), name))
            ErrorString("name != m_OldBaseType.Name ()");
        m_Stack.push_back({m_StoredRoot, typeName, m_ObjectStart, 1, m_ObjectStart, m_StoredRoot.Children()});
        return kFieldFound;
    }

    // Quick scan: from where the last lookup under this node matched, in stored order.
    NodeEntry& parent = m_Stack.back();
    TypeTreeIterator match;
    int64_t position = parent.searchPosition;
    for (TypeTreeIterator node = parent.searchNode; !node.IsEnd(); node = node.Next())
    {
        if (EqualStrings(node.GetName(), name))
        {
            match = node;
            break;
        }
        position = AdvancePastNode(node, position);
    }

    // Full scan: every child, under the name or an old name registered for it.
    if (match.IsEnd())
    {
        const FieldRenameTable::OldNames* oldNames =
            FieldRenameTable::Find(GetFieldRenameTable(), parent.expectedType, name);
        position = parent.position;
        for (TypeTreeIterator node = parent.node.Children(); !node.IsEnd(); node = node.Next())
        {
            if (EqualStrings(node.GetName(), name) || IsOneOf(node.GetName(), oldNames))
            {
                match = node;
                break;
            }
            position = AdvancePastNode(node, position);
        }
        if (match.IsEnd())
            return kFieldAbsent;
    }

    parent.searchNode = match;
    parent.searchPosition = position;

    // An element of an array: the position of the element the cursor stands at.
    const TypeTreeNode& parentNode = parent.node.GetNode();
    if (parentNode.m_IsArray != 0 && match != parent.node.Children() && !m_ArrayCursors.empty())
    {
        ArrayCursor& cursor = m_ArrayCursors.back();
        int32_t index = cursor.elementIndex;
        const TypeTreeNode& element = match.GetNode();
        if (!IsSkippedByMultiplication(element))
        {
            int32_t at = 0;
            if (index >= cursor.cachedElementIndex)
            {
                at = cursor.cachedElementIndex;
                position = cursor.cachedPosition;
            }
            for (; at < index && position <= ObjectEnd(); ++at)
                position = AdvancePastNode(match, position);
            cursor.cachedElementIndex = index;
            cursor.cachedPosition = position;
        }
        else
            position += static_cast<int64_t>(index) * element.m_ByteSize;
        ++cursor.elementIndex;
    }

    m_Stack.push_back({match, typeName, position, 1, position, match.Children()});

    const TypeTreeNode& stored = match.GetNode();
    if (acceptAnyType || EqualStrings(match.GetType(), typeName))
    {
        if (!HasFixedSize(stored))
            return kFieldFound;
        return (stored.m_MetaFlags & kAlignmentFlags) == 0 ? kFieldBlockReadable : kFieldFound;
    }
    if (conversion != nullptr)
        *conversion = FindConversion(match.GetType(), typeName);
    return kFieldNeedsConversion;
}

void TypeTreeReadTransfer::EndTransfer()
{
    if (!m_Stack.empty())
    {
        if ((m_Stack.back().node.GetNode().m_MetaFlags & kAlignBytesFlag) != 0)
            CheckAlignmentBytes();
        m_Stack.pop_back();
    }
    m_Closed = true;
}

// The alignment bytes behind a node are stored data although no value lies in them: data cut inside them is
// truncated, and is reported so like a read past the end. Only checked, the reader does not move: bytes the
// routine reads next (raw data behind a size) are read where they are. The reader stands inside the node or
// before it, so in whole data the bytes up to the next multiple of 4 are always there.
void TypeTreeReadTransfer::CheckAlignmentBytes()
{
    const size_t position = m_Reader.GetPosition();
    const size_t padding = (4 - position % 4) % 4;
    m_Reader.CheckCountAt(static_cast<int32_t>(padding), 1, position);
}

int64_t TypeTreeReadTransfer::AdvancePastNode(TypeTreeIterator node, int64_t position)
{
    const TypeTreeNode& record = node.GetNode();
    if (HasFixedSize(record) && (record.m_MetaFlags & kAnyChildUsesAlignBytesFlag) == 0)
        position += record.m_ByteSize;
    else if (record.m_IsArray != 0)
    {
        int32_t count = 0;
        if (position <= ObjectEnd())
            ReadValueAt(count, static_cast<size_t>(position));
        position += sizeof(int32_t);
        TypeTreeIterator element = node.Children().IsEnd() ? TypeTreeIterator() : node.Children().Next();
        if (!element.IsEnd() && count > 0)
        {
            const TypeTreeNode& elementRecord = element.GetNode();
            if (IsSkippedByMultiplication(elementRecord))
                position += static_cast<int64_t>(count) * elementRecord.m_ByteSize;
            else
            {
                for (int32_t i = 0; i < count && position <= ObjectEnd(); ++i)
                {
                    int64_t next = AdvancePastNode(element, position);
                    // An element of no bytes leaves every later one at the same place.
                    if (next == position)
                        break;
                    position = next;
                }
            }
        }
    }
    else
    {
        for (TypeTreeIterator child = node.Children(); !child.IsEnd() && position <= ObjectEnd();
             child = child.Next())
            position = AdvancePastNode(child, position);
    }
    if ((record.m_MetaFlags & kAlignBytesFlag) != 0)
        position = (position + 3) & ~int64_t(3);
    return position;
}

bool TypeTreeReadTransfer::BeginArrayTransfer(const char* name, const char* typeName, int32_t& count)
{
    if (BeginTransfer(name, typeName, nullptr, false) == kFieldAbsent)
        return false;

    TypeConversionFunction conversion = nullptr;
    int32_t result = BeginTransfer(CommonString("size"), CommonString("int"), &conversion, false);
    if (result != kFieldAbsent)
    {
        int32_t stored = count;
        int64_t countPosition = m_Stack.back().position;
        if (result == kFieldNeedsConversion)
        {
            if (conversion != nullptr)
                conversion(&stored, *this);
        }
        else
            ReadValueAt(stored, GetFieldPosition());
        EndTransfer();
        TypeTreeIterator arrayNode = m_Stack.back().node;
        TypeTreeIterator element =
            arrayNode.Children().IsEnd() ? TypeTreeIterator() : arrayNode.Children().Next();
        if (!CheckStoredCount(stored, element, countPosition + static_cast<int64_t>(sizeof(int32_t))))
            stored = 0;
        count = stored;
    }
    m_ArrayCursors.push_back({0, -1, 2147483647});
    return true;
}

void TypeTreeReadTransfer::EndArrayTransfer()
{
    if (!m_ArrayCursors.empty())
        m_ArrayCursors.pop_back();
    EndTransfer();
}

int64_t TypeTreeReadTransfer::MinimumStoredNodeSize(TypeTreeIterator node)
{
    const TypeTreeNode& record = node.GetNode();
    if (HasFixedSize(record) && (record.m_MetaFlags & kAnyChildUsesAlignBytesFlag) == 0)
        return record.m_ByteSize;
    if (record.m_IsArray != 0)
        return sizeof(int32_t);
    int64_t size = 0;
    for (TypeTreeIterator child = node.Children(); !child.IsEnd() && size < kLargestMinimumSize;
         child = child.Next())
        size += MinimumStoredNodeSize(child);
    return std::min(size, kLargestMinimumSize);
}

bool TypeTreeReadTransfer::CheckStoredCount(int32_t count, TypeTreeIterator element, int64_t position)
{
    int64_t elementSize = element.IsEnd() ? 1 : std::max<int64_t>(1, MinimumStoredNodeSize(element));
    return m_Reader.CheckCountAt(count, static_cast<size_t>(elementSize), static_cast<size_t>(position));
}

void TypeTreeReadTransfer::TransferString(EngineString& data)
{
    int32_t count = static_cast<int32_t>(data.size());
    if (!BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count))
        return;
    data.resize(static_cast<size_t>(count));
    ReadElements(data.data(), count, false);
    EndArrayTransfer();
}

void TypeTreeReadTransfer::TransferTypelessSize(int32_t& size, const char* name, TransferMetaFlags)
{
    int32_t count = 0;
    m_TypelessBytesAligned = false;
    if (BeginArrayTransfer(name, "TypelessData", count))
    {
        m_TypelessBytesAligned = (m_Stack.back().node.GetNode().m_MetaFlags & kAlignBytesFlag) != 0;
        EndArrayTransfer();
    }
    size = count;
}

// The alignment behind the bytes is checked as a node's is: the bytes lie after the node's count, so its own
// check at its end saw none of them.
void TypeTreeReadTransfer::TransferTypelessBytes(int32_t size, void* destination)
{
    if (size <= 0)
        return;
    const size_t end = m_Reader.GetPosition() + static_cast<size_t>(size);
    if (destination != nullptr)
        m_Reader.Read(destination, static_cast<size_t>(size));
    if (m_TypelessBytesAligned)
        m_Reader.CheckCountAt(static_cast<int32_t>((4 - end % 4) % 4), 1, end);
}

void TypeTreeReadTransfer::SetVersion(uint16_t version)
{
    if (!m_Stack.empty())
        m_Stack.back().expectedVersion = version;
}

bool TypeTreeReadTransfer::IsCurrentVersion() const
{
    return !m_Stack.empty() && m_Stack.back().node.GetNode().m_Version == m_Stack.back().expectedVersion;
}

bool TypeTreeReadTransfer::IsOldVersion(int32_t version) const
{
    return !m_Stack.empty() && m_Stack.back().node.GetNode().m_Version == version;
}

bool TypeTreeReadTransfer::IsVersionSmallerOrEqual(int32_t version) const
{
    return !m_Stack.empty() && m_Stack.back().node.GetNode().m_Version <= version;
}

void TypeTreeReadTransfer::SetCurrentTypeName(const char* typeName)
{
    if (!m_Stack.empty())
        m_Stack.back().expectedType = typeName;
}
