#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/serialization/typetree/TypeTreeIterator.h"
#include "Runtime/serialization/typetree/TypeTreeNode.h"

#include <cstddef>
#include <cstdint>

// One serialized layout: every field a transfer routine visits, in visiting order (depth-first pre-order,
// root first), with its names, byte size, version and meta flags. Names live in the common buffer or in the
// tree's own NUL-separated string buffer. Trees built by the running code also record each field's byte
// offset in the native object; stored trees never do.
class TypeTree
{
public:
    static constexpr uint32_t kNoByteOffset = 0xFFFFFFFF;

    // Limits of the recursive stored form.
    static constexpr uint32_t kMaximumChildCount = 5000;
    static constexpr int32_t kMaximumDepth = 50;

    // One root node: version 1, depth 0, both names at offset 0, byte size -1, index -1, no meta flags.
    TypeTree();

    // The root; the end when the tree has no nodes (a stored blob of zero nodes).
    TypeTreeIterator Root() const;

    size_t NodeCount() const { return m_Nodes.size(); }
    const TypeTreeNode& GetNode(size_t position) const { return m_Nodes[position]; }
    TypeTreeNode& GetNode(size_t position) { return m_Nodes[position]; }
    const dynamic_array<char>& GetStringBuffer() const { return m_StringBuffer; }

    // The text of a name offset; the empty name for an offset that lies outside its buffer.
    const char* GetString(uint32_t offset) const;

    // The offset of a text: the common buffer's entry (bit 31 set) when the common string pool holds it,
    // else an equal text already in the own buffer, else the text appended to the own buffer.
    uint32_t InternString(const char* text);

    void SetTypeName(size_t position, const char* text);
    void SetFieldName(size_t position, const char* text);

    // Appends a child of the parent at the end of the node array (depth = parent's + 1, other fields as a new
    // root's). Children are only ever added under the most recent open node, which keeps the pre-order.
    TypeTreeIterator AddChildNode(size_t parentPosition);

    // Records a node's byte offset; positions never set read as kNoByteOffset.
    void SetByteOffset(size_t position, uint32_t value);
    uint32_t GetByteOffset(size_t position) const;

    // Whether two subtrees describe the same stored layout: equal byte sizes, versions, names and types, the
    // same kAlignBytesFlag, and pairwise equal children. Depth, is-array, index, byte offsets and other meta
    // flags do not count.
    static bool Equals(TypeTreeIterator a, TypeTreeIterator b);

    // Reads a stored tree into this freshly constructed tree: the blob form for format version 10 and for 12
    // and above, the recursive form otherwise. The cursor advances past what was read. Counts in the data are
    // checked against the bytes that remain; false on failure.
    bool Read(const uint8_t*& cursor, const uint8_t* end, int32_t formatVersion, bool swapped);
    // Appends the stored form of the given format version.
    void Write(dynamic_array<uint8_t>& output, int32_t formatVersion, bool swapped) const;

    static bool UsesBlobForm(int32_t formatVersion) { return formatVersion == 10 || formatVersion >= 12; }

    // The blob form: node count, string buffer size, the node records, the string buffer. Fewer bytes than it
    // announces, a negative count, or a string buffer not ended by NUL leave the tree unchanged.
    bool ReadBlob(const uint8_t*& cursor, const uint8_t* end, bool swapped);
    void WriteBlob(dynamic_array<uint8_t>& output, bool swapped) const;

    // The recursive form: each node followed by its children. A child count above kMaximumChildCount or a
    // node at depth kMaximumDepth or deeper reports "Fatal error while reading file. Header is invalid!";
    // truncated data fails silently. The tree starts from a single root, whatever it held before; the nodes
    // read before a failure stay.
    bool ReadRecursive(const uint8_t*& cursor, const uint8_t* end, int32_t formatVersion, bool swapped);
    void WriteRecursive(dynamic_array<uint8_t>& output, int32_t formatVersion, bool swapped) const;

    // Old trees name 32-bit integers "SInt32" and "UInt32"; the running code says "int" and "unsigned int".
    void NormalizeLegacyTypeName(size_t position);

private:
    dynamic_array<TypeTreeNode> m_Nodes;
    dynamic_array<char> m_StringBuffer;
    dynamic_array<uint32_t> m_ByteOffsets;
};
