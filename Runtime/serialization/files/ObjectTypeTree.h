#pragma once
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstddef>

class Object;
class TypeTree;

// The script instance data of a script behaviour (class 114): the fields its script adds live there, outside
// the native object.
struct ScriptDataRange
{
    const void* start = nullptr;
    size_t size = 0;
};

// What the tree builder asks of the script runtime: the instance data of a behaviour's script object and the
// instance size of its script class. The script runtime integration installs it
// (ServiceSlot<ScriptDataRangeSource>); without one a behaviour has no script data.
class ScriptDataRangeSource
{
public:
    virtual ~ScriptDataRangeSource() = default;
    // The empty range when the behaviour has no script instance.
    virtual ScriptDataRange GetScriptDataRange(Object& behaviour) = 0;
};

// Replaces the tree with the object's current layout, built by its routine with the class's registered
// object size (and, for a script behaviour, its script data range).
void GenerateObjectTypeTree(Object& object, TypeTree& tree, TransferOptions options);
