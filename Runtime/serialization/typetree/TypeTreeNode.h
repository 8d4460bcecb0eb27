#pragma once
#include <cstddef>
#include <cstdint>

// One field of a serialized layout. The record is the same in memory and in the stored blob form.
struct TypeTreeNode
{
    uint16_t m_Version;         // layout version of the field (1 unless the class sets another)
    uint8_t m_Depth;            // 0 for the root, the parent's depth + 1 for a child
    uint8_t m_IsArray;          // 1 for a node whose children are the count "size" and the element "data"
    uint32_t m_TypeNameOffset;  // bit 31 set: offset into the common buffer; else into the tree's own
    uint32_t m_FieldNameOffset; // the same for the field name
    int32_t m_ByteSize;         // bytes of the stored field; -1 when variable
    int32_t m_Index;            // running number given when the tree was built; -1 when none
    uint32_t m_MetaFlags;       // TransferMetaFlags
};

static_assert(sizeof(TypeTreeNode) == 24 && offsetof(TypeTreeNode, m_Depth) == 2 &&
                  offsetof(TypeTreeNode, m_IsArray) == 3 && offsetof(TypeTreeNode, m_TypeNameOffset) == 4 &&
                  offsetof(TypeTreeNode, m_FieldNameOffset) == 8 &&
                  offsetof(TypeTreeNode, m_ByteSize) == 12 && offsetof(TypeTreeNode, m_Index) == 16 &&
                  offsetof(TypeTreeNode, m_MetaFlags) == 20,
              "the node record is the stored blob's record");
