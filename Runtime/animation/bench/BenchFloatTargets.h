#pragma once
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

// Five float fields for the clips' float curves (its transfer is defined here: one source file of a benchmark
// includes it).
class BenchFloatTargets : public Component
{
    OXLEN_CLASS_WITH_ID(BenchFloatTargets, Component, 317, false)

public:
    BenchFloatTargets(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    OXLEN_DECLARE_TRANSFER

    float values[5] = {};
};

template <typename TransferFunction> void BenchFloatTargets::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(values[0], "v0");
    transfer.Transfer(values[1], "v1");
    transfer.Transfer(values[2], "v2");
    transfer.Transfer(values[3], "v3");
    transfer.Transfer(values[4], "v4");
}

OXLEN_DEFINE_TRANSFER(BenchFloatTargets)
