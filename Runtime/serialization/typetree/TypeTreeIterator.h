#pragma once
#include "Runtime/serialization/typetree/TypeTreeNode.h"

#include <cstddef>
#include <cstdint>

class TypeTree;

// A node of a tree: (tree, node position). The end iterator, (null, 0), stands for "no such node". Children,
// siblings and parents are found by scanning depths in the flat pre-order array.
class TypeTreeIterator
{
public:
    TypeTreeIterator() = default;
    TypeTreeIterator(const TypeTree* tree, size_t position) : m_Tree(tree), m_Position(position) {}

    bool IsEnd() const { return m_Tree == nullptr; }
    const TypeTree* GetTree() const { return m_Tree; }
    size_t GetPosition() const { return m_Position; }

    const TypeTreeNode& GetNode() const;
    const char* GetName() const;
    const char* GetType() const;
    // The node's byte offset in the native object, 0xFFFFFFFF when none is recorded.
    uint32_t GetByteOffset() const;

    // The first child: the next node when it lies one level deeper.
    TypeTreeIterator Children() const;
    // The next sibling: the first following node not deeper than this one, when it is at the same depth.
    TypeTreeIterator Next() const;
    // The nearest earlier node one level up; the end for the root.
    TypeTreeIterator Father() const;
    // The last of this node and its following siblings.
    TypeTreeIterator LastChild() const;

    bool operator==(const TypeTreeIterator& other) const = default;

private:
    const TypeTree* m_Tree = nullptr;
    size_t m_Position = 0;
};

// The length of a path's first segment: the text up to the first "." or the end.
size_t NameSegmentLength(const char* path);

// Follows a "."-separated path of field names down from a node; the end when a segment names no child.
TypeTreeIterator FindTypeTreeNodeByPath(TypeTreeIterator node, const char* path);
