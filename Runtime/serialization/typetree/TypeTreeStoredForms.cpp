// The two stored forms of a type tree inside a serialized file, in either byte order.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialization/ByteSwap.h"
#include "Runtime/serialization/typetree/TypeTree.h"

#include <cstring>

namespace
{
constexpr size_t kBlobHeaderSize = 8;

template <typename T> T LoadValue(const uint8_t* bytes, bool swapped)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    if (swapped)
        SwapEndianBytes(value);
    return value;
}

template <typename T> void AppendValue(dynamic_array<uint8_t>& output, T value, bool swapped)
{
    if (swapped)
        SwapEndianBytes(value);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
    output.insert(output.end(), bytes, bytes + sizeof(T));
}

void AppendText(dynamic_array<uint8_t>& output, const char* text)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    output.insert(output.end(), bytes, bytes + std::strlen(text) + 1);
}

void SwapNode(TypeTreeNode& node)
{
    SwapEndianBytes(node.m_Version);
    SwapEndianBytes(node.m_TypeNameOffset);
    SwapEndianBytes(node.m_FieldNameOffset);
    SwapEndianBytes(node.m_ByteSize);
    SwapEndianBytes(node.m_Index);
    SwapEndianBytes(node.m_MetaFlags);
}

// Reads the recursive form's fields from a bounded byte range.
class RecursiveFormReader
{
public:
    RecursiveFormReader(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, int32_t formatVersion,
                        bool swapped)
        : m_Tree(tree), m_Cursor(cursor), m_End(end), m_FormatVersion(formatVersion), m_Swapped(swapped)
    {
    }

    bool ReadNode(size_t position, int32_t depth)
    {
        if (depth >= TypeTree::kMaximumDepth)
            return ReportInvalidHeader();

        const char* typeName;
        const char* fieldName;
        int32_t byteSize, index = -1, isArray, version, childCount;
        uint32_t metaFlags = 0;
        if (!ReadText(typeName))
            return false;
        m_Tree.SetTypeName(position, typeName);
        m_Tree.NormalizeLegacyTypeName(position);
        if (!ReadText(fieldName))
            return false;
        m_Tree.SetFieldName(position, fieldName);
        if (!Read(byteSize))
            return false;
        int32_t skipped;
        if (m_FormatVersion == 2 && !Read(skipped))
            return false;
        if (m_FormatVersion != 3 && !Read(index))
            return false;
        if (!Read(isArray) || !Read(version))
            return false;
        if (m_FormatVersion != 3 && !Read(metaFlags))
            return false;
        if (!Read(childCount))
            return false;

        TypeTreeNode& node = m_Tree.GetNode(position);
        node.m_ByteSize = byteSize;
        node.m_Index = index;
        node.m_IsArray = static_cast<uint8_t>(isArray & 0xFF);
        node.m_Version = static_cast<uint16_t>(version);
        node.m_MetaFlags = metaFlags;

        if (static_cast<uint32_t>(childCount) > TypeTree::kMaximumChildCount)
            return ReportInvalidHeader();
        for (int32_t child = 0; child < childCount; ++child)
        {
            size_t childPosition = m_Tree.AddChildNode(position).GetPosition();
            if (!ReadNode(childPosition, depth + 1))
                return false;
        }
        return true;
    }

private:
    static bool ReportInvalidHeader()
    {
        ErrorString("Fatal error while reading file. Header is invalid!");
        return false;
    }

    bool ReadText(const char*& text)
    {
        if (m_Cursor >= m_End)
            return false;
        const void* terminator = std::memchr(m_Cursor, 0, static_cast<size_t>(m_End - m_Cursor));
        if (terminator == nullptr)
            return false;
        text = reinterpret_cast<const char*>(m_Cursor);
        m_Cursor = static_cast<const uint8_t*>(terminator) + 1;
        return true;
    }

    template <typename T> bool Read(T& value)
    {
        if (static_cast<size_t>(m_End - m_Cursor) < sizeof(T))
            return false;
        value = LoadValue<T>(m_Cursor, m_Swapped);
        m_Cursor += sizeof(T);
        return true;
    }

    TypeTree& m_Tree;
    const uint8_t*& m_Cursor;
    const uint8_t* m_End;
    int32_t m_FormatVersion;
    bool m_Swapped;
};

void WriteRecursiveNode(TypeTreeIterator node, dynamic_array<uint8_t>& output, int32_t formatVersion,
                        bool swapped)
{
    const TypeTreeNode& record = node.GetNode();
    AppendText(output, node.GetType());
    AppendText(output, node.GetName());
    AppendValue<int32_t>(output, record.m_ByteSize, swapped);
    if (formatVersion == 2)
        AppendValue<int32_t>(output, 0, swapped);
    if (formatVersion != 3)
        AppendValue<int32_t>(output, record.m_Index, swapped);
    AppendValue<int32_t>(output, record.m_IsArray, swapped);
    AppendValue<int32_t>(output, record.m_Version, swapped);
    if (formatVersion != 3)
        AppendValue<uint32_t>(output, record.m_MetaFlags, swapped);
    int32_t childCount = 0;
    for (TypeTreeIterator child = node.Children(); !child.IsEnd(); child = child.Next())
        ++childCount;
    AppendValue<int32_t>(output, childCount, swapped);
    for (TypeTreeIterator child = node.Children(); !child.IsEnd(); child = child.Next())
        WriteRecursiveNode(child, output, formatVersion, swapped);
}
} // namespace

bool TypeTree::Read(const uint8_t*& cursor, const uint8_t* end, int32_t formatVersion, bool swapped)
{
    if (UsesBlobForm(formatVersion))
        return ReadBlob(cursor, end, swapped);
    return ReadRecursive(cursor, end, formatVersion, swapped);
}

void TypeTree::Write(dynamic_array<uint8_t>& output, int32_t formatVersion, bool swapped) const
{
    if (UsesBlobForm(formatVersion))
        WriteBlob(output, swapped);
    else
        WriteRecursive(output, formatVersion, swapped);
}

bool TypeTree::ReadBlob(const uint8_t*& cursor, const uint8_t* end, bool swapped)
{
    size_t available = static_cast<size_t>(end - cursor);
    if (available < kBlobHeaderSize)
        return false;
    int32_t nodeCount = LoadValue<int32_t>(cursor, swapped);
    int32_t stringSize = LoadValue<int32_t>(cursor + 4, swapped);
    if (nodeCount < 0 || stringSize < 0)
        return false;
    uint64_t nodeBytes = uint64_t(nodeCount) * sizeof(TypeTreeNode);
    if (kBlobHeaderSize + nodeBytes + uint64_t(stringSize) > available)
        return false;
    const uint8_t* nodes = cursor + kBlobHeaderSize;
    const uint8_t* strings = nodes + nodeBytes;
    // Names are read up to their NUL: a buffer that does not end with one would let them run past it.
    if (stringSize > 0 && strings[stringSize - 1] != 0)
        return false;

    m_Nodes.resize(static_cast<size_t>(nodeCount));
    if (nodeCount > 0)
        std::memcpy(m_Nodes.data(), nodes, nodeBytes);
    if (swapped)
    {
        for (TypeTreeNode& node : m_Nodes)
            SwapNode(node);
    }
    m_StringBuffer.assign(strings, strings + stringSize);
    m_ByteOffsets.clear();
    cursor = strings + stringSize;
    return true;
}

void TypeTree::WriteBlob(dynamic_array<uint8_t>& output, bool swapped) const
{
    AppendValue<int32_t>(output, static_cast<int32_t>(m_Nodes.size()), swapped);
    AppendValue<int32_t>(output, static_cast<int32_t>(m_StringBuffer.size()), swapped);
    for (TypeTreeNode node : m_Nodes)
    {
        if (swapped)
            SwapNode(node);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&node);
        output.insert(output.end(), bytes, bytes + sizeof(node));
    }
    output.insert(output.end(), m_StringBuffer.begin(), m_StringBuffer.end());
}

bool TypeTree::ReadRecursive(const uint8_t*& cursor, const uint8_t* end, int32_t formatVersion, bool swapped)
{
    // The stored tree replaces whatever the tree held: nodes read are appended after the root.
    *this = TypeTree();
    RecursiveFormReader reader(*this, cursor, end, formatVersion, swapped);
    return reader.ReadNode(0, 0);
}

void TypeTree::WriteRecursive(dynamic_array<uint8_t>& output, int32_t formatVersion, bool swapped) const
{
    if (!m_Nodes.empty())
        WriteRecursiveNode(Root(), output, formatVersion, swapped);
}
