#pragma once
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/serialization/typetree/TypeTreeIterator.h"

#include <cstdio>
#include <string>
#include <vector>

// One line per node of the whole tree, root first, each as DescribeChildren writes it, indented two spaces a
// level of depth.
inline std::vector<std::string> DescribeTree(const TypeTree& tree)
{
    std::vector<std::string> lines;
    for (size_t position = 0; position < tree.NodeCount(); ++position)
    {
        TypeTreeIterator node(&tree, position);
        const TypeTreeNode& record = node.GetNode();
        std::string line(2 * record.m_Depth, ' ');
        line += std::string(node.GetName()) + " " + node.GetType();
        if (record.m_Version != 1)
            line += " v" + std::to_string(record.m_Version);
        char flags[32];
        std::snprintf(flags, sizeof(flags), " 0x%X %d", record.m_MetaFlags, record.m_ByteSize);
        lines.push_back(line + flags);
    }
    return lines;
}

// One line per direct child of the node: "name type", then " v<n>" for a version other than 1, the meta flags
// in hex and the byte size.
inline std::vector<std::string> DescribeChildren(TypeTreeIterator node)
{
    std::vector<std::string> lines;
    for (TypeTreeIterator child = node.Children(); !child.IsEnd(); child = child.Next())
    {
        const TypeTreeNode& record = child.GetNode();
        std::string line = std::string(child.GetName()) + " " + child.GetType();
        if (record.m_Version != 1)
            line += " v" + std::to_string(record.m_Version);
        char flags[32];
        std::snprintf(flags, sizeof(flags), " 0x%X %d", record.m_MetaFlags, record.m_ByteSize);
        lines.push_back(line + flags);
    }
    return lines;
}
