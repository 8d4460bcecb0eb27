#pragma once
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/strings/EngineString.h"

class Object;

// A configuration error a component leaves with the physics manager, reported at the start of the next
// fixed step (with the component's hierarchy path, and a mesh collider's mesh) and then unlinked. The
// component owns the record; destroying it unlinks it.
struct PendingPhysicsReport
{
    explicit PendingPhysicsReport(Object* owner) : context(owner), node(this) {}

    EngineString text;
    Object* context;
    IntrusiveListNode<PendingPhysicsReport> node;
};
