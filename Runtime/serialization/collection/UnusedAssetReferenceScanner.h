#pragma once
#include "Runtime/objects/deletion/ObjectReferenceScanner.h"

// The references the unused-asset collection follows from an object: a persistent game object marks each of
// its components; a transform marks its game object when persistent, then each child, then its parent;
// every other class marks each reference its transfer routine visits (a reference visit with options
// 0x2002000, nothing written back). Installed by serialization's start.
//
// Rules of classes not built yet (materials, mesh renderers and filters, colliders, script behaviours) come
// with those classes; until then their objects take the transfer visit.
class UnusedAssetReferenceScanner final : public ObjectReferenceScanner
{
public:
    void VisitReferences(Object& object, ReachableCallback reachable, void* context) override;
};
