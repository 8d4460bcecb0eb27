#pragma once
#include <cstddef>
#include <cstdint>

class TypeTree;

// Turns an object's stored bytes into the other byte order in place, walking them along the object's type
// tree: every leaf of 2, 4 or 8 bytes is reversed, arrays by their stored count (read before it is swapped),
// and alignment follows the nodes marked for it. False when the bytes do not follow the tree (a leaf or a
// count past the end, a variable-sized leaf, or bytes left over); the bytes are then partly swapped.
bool SwapStoredBytes(const TypeTree& tree, uint8_t* bytes, size_t size);
