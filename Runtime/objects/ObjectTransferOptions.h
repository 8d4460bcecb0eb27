#pragma once
#include <cstdint>

// Transfer option bits that the object model's transfer routines test.
enum : uint32_t
{
    // Leaves out the links between game objects, components and transforms (a game object's component
    // list, a component's game object, a transform's children and parent).
    kTransferSkipHierarchyLinks = 0x40,
};

// Meta flags of those links in the type tree.
enum : uint32_t
{
    kHierarchyLinkMetaFlags = 0x10041,
    kParentLinkMetaFlags = 0x10001,
};
