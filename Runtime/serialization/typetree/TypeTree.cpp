/*
 * Builds and compares type trees kept as one flat array of nodes, where order and depth rather
 * than pointers express parentage. Names are 32-bit offsets: InternString turns text into an
 * offset, GetString turns it back, and bit 31 selects the common buffer over the tree's own. Nodes
 * are addressed by position, because growing the array may move them.
 */
#include "Runtime/serialization/typetree/TypeTree.h"

#include "Runtime/serialization/transfer/TransferFlags.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"

#include <cstring>

namespace
{
// Value-initialization leaves both name offsets 0, a position in the own buffer. That reads as the
// empty name only while the buffer is empty, so both names need setting.
TypeTreeNode NewNode(uint8_t depth)
{
    TypeTreeNode node{};
    node.m_Version = 1;
    node.m_Depth = depth;
    node.m_ByteSize = -1;
    node.m_Index = -1;
    return node;
}
} // namespace

TypeTree::TypeTree() : m_Nodes(kMemTypeTree), m_StringBuffer(kMemTypeTree), m_ByteOffsets(kMemTypeTree)
{
    m_Nodes.push_back(NewNode(0));
}

TypeTreeIterator TypeTree::Root() const
{
    if (m_Nodes.empty())
        return {};
    return {this, 0};
}

// Never returns null. A pointer into the own buffer holds only until InternString next appends,
// which may move the characters.
const char* TypeTree::GetString(uint32_t offset) const
{
    if ((offset & kCommonStringOffsetBit) != 0)
    {
        uint32_t common = offset & ~kCommonStringOffsetBit;
        return common < kCommonStringBufferSize ? kCommonStringBuffer + common : CommonString("");
    }
    // The own buffer always ends with NUL (built trees append NUL, stored ones are checked when read).
    return offset < m_StringBuffer.size() ? m_StringBuffer.data() + offset : CommonString("");
}

uint32_t TypeTree::InternString(const char* text)
{
    if (text == nullptr)
        text = CommonString("");
    const CommonStringPool* pool = GetCommonStringPool();
    // A pointer into the common buffer needs no pool. Without a pool, other text goes to the own
    // buffer even if it equals a common name.
    const char* common = IsInCommonStringBuffer(text) ? text : pool != nullptr ? pool->Lookup(text) : nullptr;
    if (common != nullptr)
        return static_cast<uint32_t>(common - kCommonStringBuffer) | kCommonStringOffsetBit;

    // Steps from entry to entry, relying on the closing NUL. With "foo" and "barbaz" stored, start
    // takes 0 and 4, then reaches the size 11, which becomes the new text's offset.
    size_t start = 0;
    while (start < m_StringBuffer.size())
    {
        const char* entry = m_StringBuffer.data() + start;
        if (std::strcmp(entry, text) == 0)
            return static_cast<uint32_t>(start);
        start += std::strlen(entry) + 1;
    }
    uint32_t offset = static_cast<uint32_t>(m_StringBuffer.size());
    m_StringBuffer.insert(m_StringBuffer.end(), text, text + std::strlen(text) + 1);
    return offset;
}

void TypeTree::SetTypeName(size_t position, const char* text)
{
    uint32_t offset = InternString(text);
    m_Nodes[position].m_TypeNameOffset = offset;
}

void TypeTree::SetFieldName(size_t position, const char* text)
{
    uint32_t offset = InternString(text);
    m_Nodes[position].m_FieldNameOffset = offset;
}

TypeTreeIterator TypeTree::AddChildNode(size_t parentPosition)
{
    // The depth is read into the new node before push_back can move the array, so the parent's old
    // storage is not needed afterwards.
    m_Nodes.push_back(NewNode(static_cast<uint8_t>(m_Nodes[parentPosition].m_Depth + 1)));
    return {this, m_Nodes.size() - 1};
}

void TypeTree::SetByteOffset(size_t position, uint32_t value)
{
    // Grows on demand: setting position 3 first makes four elements, with 0 to 2 holding
    // kNoByteOffset.
    if (m_ByteOffsets.size() <= position)
        m_ByteOffsets.resize(position + 1, kNoByteOffset);
    m_ByteOffsets[position] = value;
}

uint32_t TypeTree::GetByteOffset(size_t position) const
{
    return position < m_ByteOffsets.size() ? m_ByteOffsets[position] : kNoByteOffset;
}

bool TypeTree::Equals(TypeTreeIterator a, TypeTreeIterator b)
{
    // Ends are settled first because an end has no node to read; two ends are equal.
    if (a.IsEnd() || b.IsEnd())
        return a.IsEnd() && b.IsEnd();
    const TypeTreeNode& left = a.GetNode();
    const TypeTreeNode& right = b.GetNode();
    if (left.m_ByteSize != right.m_ByteSize || left.m_Version != right.m_Version ||
        (left.m_MetaFlags & kAlignBytesFlag) != (right.m_MetaFlags & kAlignBytesFlag) ||
        !EqualStrings(a.GetName(), b.GetName()) || !EqualStrings(a.GetType(), b.GetType()))
        return false;

    TypeTreeIterator leftChild = a.Children();
    TypeTreeIterator rightChild = b.Children();
    for (; !leftChild.IsEnd() && !rightChild.IsEnd();
         leftChild = leftChild.Next(), rightChild = rightChild.Next())
    {
        if (!Equals(leftChild, rightChild))
            return false;
    }
    // The loop stops at the shorter list, so two children against three equal ones still differ
    // here.
    return leftChild.IsEnd() && rightChild.IsEnd();
}

void TypeTree::NormalizeLegacyTypeName(size_t position)
{
    TypeTreeNode& node = m_Nodes[position];
    const char* type = GetString(node.m_TypeNameOffset);
    // Only the offset changes, not the string buffer: "SInt32" becomes 222 with bit 31 set,
    // 0x800000DE. Other types stay as they are.
    if (std::strcmp(type, "SInt32") == 0)
        node.m_TypeNameOffset = CommonStringOffset("int") | kCommonStringOffsetBit;
    else if (std::strcmp(type, "UInt32") == 0)
        node.m_TypeNameOffset = CommonStringOffset("unsigned int") | kCommonStringOffsetBit;
}
