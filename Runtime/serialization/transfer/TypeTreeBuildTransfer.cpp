/*
 * Builds a type tree by walking an object's transfer routine, recording a node for each visited
 * field and reading no field values. BeginTransfer opens a node under the open one and EndTransfer
 * returns to its parent, so calls must nest, and the setters and Align act on whichever node is
 * open at that moment. Sizes and alignment marks travel upwards as nodes close, while meta flags
 * travel downwards as nodes open.
 */
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"

TypeTreeBuildTransfer::TypeTreeBuildTransfer(TransferOptions options, TypeTree& tree, const void* objectStart,
                                             size_t objectSize)
    : m_Options(options), m_Tree(tree), m_ObjectStart(static_cast<const uint8_t*>(objectStart)),
      m_ObjectSize(objectSize)
{
}

void TypeTreeBuildTransfer::SetScriptDataRange(const void* start, size_t size)
{
    // Needed before the fields in this range are visited, since offsets are worked out as each
    // node opens.
    m_ScriptDataStart = static_cast<const uint8_t*>(start);
    m_ScriptDataSize = size;
}

TypeTreeIterator TypeTreeBuildTransfer::GetOpenNode() const
{
    if (m_OpenNode == kNoOpenNode)
        return {};
    return {&m_Tree, m_OpenNode};
}

void TypeTreeBuildTransfer::BeginTransfer(const char* name, const char* typeName, const void* fieldAddress,
                                          TransferMetaFlags metaFlags)
{
    size_t node;
    if (m_OpenNode == kNoOpenNode)
    {
        // Node 0 already exists in the caller's tree and is filled in place, so one tree describes
        // one object.
        node = 0;
        m_Tree.GetNode(node).m_MetaFlags = metaFlags;
    }
    else
    {
        TransferMetaFlags inherited = m_Tree.GetNode(m_OpenNode).m_MetaFlags;
        node = m_Tree.AddChildNode(m_OpenNode).GetPosition();
        m_Tree.GetNode(node).m_MetaFlags =
            (metaFlags | inherited) & ~TransferMetaFlags(kAnyChildUsesAlignBytesFlag);
    }
    m_Tree.SetTypeName(node, typeName);
    m_Tree.SetFieldName(node, name);
    m_Tree.GetNode(node).m_ByteSize = 0;
    // Numbers follow opening order: the root gets 0, its first child 1, and that child's own
    // children come before the next sibling.
    m_Tree.GetNode(node).m_Index = m_NextIndex++;

    if (fieldAddress != nullptr)
    {
        // Compared as integers: the field may lie anywhere relative to either range.
        auto address = reinterpret_cast<uintptr_t>(fieldAddress);
        // Temporaries such as an array's sample element normally lie outside both ranges, and
        // their nodes then get no offset here.
        auto objectStart = reinterpret_cast<uintptr_t>(m_ObjectStart);
        auto scriptStart = reinterpret_cast<uintptr_t>(m_ScriptDataStart);
        if (address >= objectStart && address - objectStart < m_ObjectSize)
            m_Tree.SetByteOffset(node, static_cast<uint32_t>(address - objectStart));
        else if (address >= scriptStart && address - scriptStart < m_ScriptDataSize)
            m_Tree.SetByteOffset(node, static_cast<uint32_t>(address - scriptStart) | 0x80000000u);
    }
    m_OpenNode = node;
}

void TypeTreeBuildTransfer::EndTransfer()
{
    TypeTreeIterator parent = GetOpenNode().Father();
    if (parent.IsEnd())
    {
        m_OpenNode = kNoOpenNode;
        return;
    }
    const TypeTreeNode& child = m_Tree.GetNode(m_OpenNode);
    TypeTreeNode& parentNode = m_Tree.GetNode(parent.GetPosition());
    // Once -1, a size stays -1: children of 4, -1 and 4 bytes give 4, -1, -1.
    if (parentNode.m_ByteSize != -1 && child.m_ByteSize != -1)
        parentNode.m_ByteSize += child.m_ByteSize;
    else
        parentNode.m_ByteSize = -1;
    if ((child.m_MetaFlags & kAnyChildUsesAlignBytesFlag) != 0)
        parentNode.m_MetaFlags |= kAnyChildUsesAlignBytesFlag;
    m_OpenNode = parent.GetPosition();
}

void TypeTreeBuildTransfer::BeginArrayTransfer(const char* name, const char* typeName, int32_t& count,
                                               TransferMetaFlags metaFlags)
{
    BeginTransfer(name, typeName, nullptr, metaFlags);
    m_Tree.GetNode(m_OpenNode).m_IsArray = 1;
    // "size" has to be the first child and the element the second, because the tree-guided read
    // finds them by that order.
    BeginTransfer(CommonString("size"), CommonString("int"), &count, kNoTransferMetaFlags);
    SetByteSize(sizeof(int32_t));
    EndTransfer();
}

void TypeTreeBuildTransfer::EndArrayTransfer()
{
    // By now the children have added up to the count plus a single element, 4 + 1 = 5 for a
    // string. That sum is replaced before closing so that -1 reaches the parent.
    SetByteSize(-1);
    EndTransfer();
}

void TypeTreeBuildTransfer::SetByteSize(int32_t byteSize)
{
    if (m_OpenNode == kNoOpenNode)
        return;
    m_Tree.GetNode(m_OpenNode).m_ByteSize = byteSize;
}

void TypeTreeBuildTransfer::SetVersion(uint16_t version)
{
    if (m_OpenNode == kNoOpenNode)
        return;
    m_Tree.GetNode(m_OpenNode).m_Version = version;
}

void TypeTreeBuildTransfer::Align()
{
    TypeTreeIterator open = GetOpenNode();
    TypeTreeIterator firstChild = open.Children();
    if (firstChild.IsEnd())
        return;
    m_Tree.GetNode(firstChild.LastChild().GetPosition()).m_MetaFlags |= kAlignBytesFlag;
    // A one-byte field followed by alignment still adds just 1 to the size, though from position 0
    // the next field starts at 4. This mark makes the read step through the children instead of
    // trusting the size.
    m_Tree.GetNode(m_OpenNode).m_MetaFlags |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeBuildTransfer::AddMetaFlag(TransferMetaFlags metaFlags)
{
    if (m_OpenNode == kNoOpenNode)
        return;
    m_Tree.GetNode(m_OpenNode).m_MetaFlags |= metaFlags;
}

void TypeTreeBuildTransfer::TransferString(EngineString&)
{
    // A string's "Array" node carries meta flag 1 wherever the string is held.
    constexpr TransferMetaFlags kStringArrayMetaFlags = 0x1;
    int32_t count = 0;
    BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count, kStringArrayMetaFlags);
    char element = 0;
    Transfer(element, CommonString("data"));
    EndArrayTransfer();
}

void TypeTreeBuildTransfer::TransferTypelessSize(int32_t&, const char* name, TransferMetaFlags metaFlags)
{
    int32_t count = 0;
    BeginArrayTransfer(name, CommonString("TypelessData"), count, metaFlags);
    BeginTransfer(CommonString("data"), CommonString("UInt8"), nullptr, metaFlags);
    SetByteSize(1);
    EndTransfer();
    EndArrayTransfer();
    // The array is closed by now, so the mark lands on it as a child of the enclosing node, where
    // TransferTypelessSize of the read looks for it.
    Align();
}
