#pragma once
#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/shaders/procedural/SubstanceOutputResult.h"

#include <cstdint>

struct ProceduralMaterialData;

// What the main thread and the processing thread of the Substance system ask of each other. The names are
// the kinds' values; each kind says which thread handles it and what its payload holds.
enum SubstanceCommandKind : int32_t
{
    // Processing thread: the material id (block) joins the users of the kit handle.
    kCommandAddHandleUser = 0,
    // Processing thread: the snapshot's package gets its lowered memory budget; the snapshot is destroyed.
    kCommandDropPackageBudget = 1,
    // Main thread: the message (block) is reported for the material with the error code.
    kCommandReportError = 2,
    // Processing thread: the collected link requests are linked in one pass.
    kCommandLinkPending = 3,
    kCommandNothing = 4,
    // Processing thread: generation requests are honoured from now on.
    kCommandAcceptResults = 5,
    // Processing thread: the snapshot's outputs are computed.
    kCommandGenerate = 6,
    // Main thread: the material's package is asked to lower its budget after its generations.
    kCommandPackageGenerated = 7,
    // Processing thread: the snapshot waits for the next link pass.
    kCommandAddLinkRequest = 8,
    // Main thread: the linked snapshot returns to its material, which then asks for a generation.
    kCommandLinkedThenGenerate = 9,
    // Processing thread: the kit handle is released.
    kCommandReleaseHandle = 10,
    // Main thread: the snapshot returns to its material.
    kCommandApplyResult = 11,
    // Main thread: one computed output (block) waits for its upload into the texture.
    kCommandOutputReady = 12,
    // Processing thread: waits until the device has passed the fence.
    kCommandWaitDeviceFence = 13,
    // Main thread: a generation computed nothing; the material has one request fewer in progress.
    kCommandNoOutput = 14,
};

// A kind, then a pointer or two numbers (a material id or fence number, then an error code or texture id),
// then a 16-byte block (a message or a computed output).
struct SubstanceCommand
{
    int32_t kind = kCommandNothing;
    union
    {
        ProceduralMaterialData* snapshot = nullptr;
        SubstanceKit::Handle* handle;
        struct
        {
            int32_t first;
            int32_t second;
        } values;
    } payload;
    union Block
    {
        Block() : message(nullptr) {}
        const char* message;
        int32_t materialID;
        SubstanceOutputResult result;
    } block;

    static SubstanceCommand Snapshot(int32_t kind, ProceduralMaterialData* snapshot)
    {
        SubstanceCommand command;
        command.kind = kind;
        command.payload.snapshot = snapshot;
        return command;
    }
    static SubstanceCommand Material(int32_t kind, int32_t materialID)
    {
        SubstanceCommand command;
        command.kind = kind;
        command.payload.values.first = materialID;
        return command;
    }
};
static_assert(sizeof(SubstanceOutputResult) <= 16);
