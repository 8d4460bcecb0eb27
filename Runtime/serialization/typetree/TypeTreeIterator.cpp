#include "Runtime/serialization/typetree/TypeTreeIterator.h"

#include "Runtime/serialization/typetree/TypeTree.h"

#include <cstring>

const TypeTreeNode& TypeTreeIterator::GetNode() const
{
    return m_Tree->GetNode(m_Position);
}

const char* TypeTreeIterator::GetName() const
{
    return m_Tree->GetString(GetNode().m_FieldNameOffset);
}

const char* TypeTreeIterator::GetType() const
{
    return m_Tree->GetString(GetNode().m_TypeNameOffset);
}

uint32_t TypeTreeIterator::GetByteOffset() const
{
    return m_Tree->GetByteOffset(m_Position);
}

TypeTreeIterator TypeTreeIterator::Children() const
{
    if (IsEnd() || m_Position + 1 >= m_Tree->NodeCount())
        return {};
    if (m_Tree->GetNode(m_Position + 1).m_Depth != GetNode().m_Depth + 1)
        return {};
    return {m_Tree, m_Position + 1};
}

TypeTreeIterator TypeTreeIterator::Next() const
{
    if (IsEnd())
        return {};
    uint8_t depth = GetNode().m_Depth;
    for (size_t position = m_Position + 1; position < m_Tree->NodeCount(); ++position)
    {
        uint8_t other = m_Tree->GetNode(position).m_Depth;
        if (other <= depth)
            return other == depth ? TypeTreeIterator(m_Tree, position) : TypeTreeIterator();
    }
    return {};
}

TypeTreeIterator TypeTreeIterator::Father() const
{
    if (IsEnd() || GetNode().m_Depth == 0)
        return {};
    uint8_t parentDepth = GetNode().m_Depth - 1;
    for (size_t position = m_Position; position > 0; --position)
    {
        if (m_Tree->GetNode(position - 1).m_Depth == parentDepth)
            return {m_Tree, position - 1};
    }
    return {};
}

TypeTreeIterator TypeTreeIterator::LastChild() const
{
    TypeTreeIterator last = *this;
    for (TypeTreeIterator next = Next(); !next.IsEnd(); next = next.Next())
        last = next;
    return last;
}

size_t NameSegmentLength(const char* path)
{
    const char* dot = std::strchr(path, '.');
    return dot != nullptr ? static_cast<size_t>(dot - path) : std::strlen(path);
}

TypeTreeIterator FindTypeTreeNodeByPath(TypeTreeIterator node, const char* path)
{
    size_t length = NameSegmentLength(path);
    for (TypeTreeIterator child = node.Children(); !child.IsEnd(); child = child.Next())
    {
        const char* name = child.GetName();
        if (std::strncmp(name, path, length) != 0 || name[length] != '\0')
            continue;
        if (path[length] == '\0')
            return child;
        return FindTypeTreeNodeByPath(child, path + length + 1);
    }
    return {};
}
