#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/gfx_device/ShaderPropertySheetView.h"

#include <cstddef>
#include <cstdint>

class GfxDeviceClient;
class ThreadedDisplayList;
class ThreadedStreamWriter;
struct BuiltinShaderValueBlock;

// A recorded piece of device work a device hands out, played again by calling it with the property sheet
// its property-dependent values come from. Shared: each pending call holds a reference.
class GfxDisplayList : public ThreadSharedObject
{
public:
    GfxDisplayList() : ThreadSharedObject(kMemGfxDevice) {}
    virtual void Call(const ShaderPropertySheetView* sheet) = 0;
};

// Where one property-dependent value sits in a recorded list and where each call fetches it from.
struct DisplayListPatch
{
    // The value's offset in the sheet's value buffer; negative: looked up by name.
    int32_t sourceOffset;
    // From 0x40000000 to 0xFFFFFFFE: built-in value number nameId & 0x3FFFFFFF of the device.
    uint32_t nameId;
    // The value's offset in the recorded bytes.
    uint64_t targetOffset;
    // Texture values only: the binding's texture unit and sampler index.
    uint32_t textureArgument1;
    uint32_t textureArgument2;
};
static_assert(sizeof(DisplayListPatch) == 24);

// The five kinds of patched values, in the order their lists and their blocks in the stream follow: 32-bit
// values, vectors, matrices, texture bindings, and 32-bit values only a sheet supplies (buffer ids).
constexpr int32_t kDisplayListPatchKinds = 5;
constexpr uint32_t kDisplayListPatchValueSizes[kDisplayListPatchKinds] = {4, 16, 64, 12, 4};

struct DisplayListPatches
{
    dynamic_array<DisplayListPatch> lists[kDisplayListPatchKinds] = {
        dynamic_array<DisplayListPatch>(kMemDynamicArray), dynamic_array<DisplayListPatch>(kMemDynamicArray),
        dynamic_array<DisplayListPatch>(kMemDynamicArray), dynamic_array<DisplayListPatch>(kMemDynamicArray),
        dynamic_array<DisplayListPatch>(kMemDynamicArray)};

    void Clear();
};

// The state a list leaves behind when it is called: the stage flags of its last shaders and the global
// stencil reference bits.
struct DisplayListState
{
    bool shadersSet = false;
    bool stageFlags[6] = {};
    int32_t stencilBits = 0;
};

// What the client writes into: the writer (the main ring's at level 0, the growable recording buffer's at
// level 1), the patches of the values filled while recording, and the list's state.
struct RecordingContext : ProgramValueRecorder
{
    // Appends a patch to the list of the value's kind.
    void RecordValue(const RecordedProgramValue& value) override;
    // Everything but the writer back to the start.
    void Reset();

    ThreadedStreamWriter* writer = nullptr;
    DisplayListPatches patches;
    DisplayListState state;
    // The lists whose calls were recorded, each holding the reference its call added: the list recorded
    // now keeps them for as long as it lives.
    dynamic_array<ThreadedDisplayList*> calledLists{kMemDynamicArray};
    // A command whose effect cannot be repeated was recorded: the recording makes no list.
    bool oneShot = false;
};

// Writes the value of the patch's kind for the sheet (null: none) and the built-in values at `target`; what
// is found nowhere is 0, a zero vector, the identity matrix or a zero binding.
void ResolveDisplayListPatch(int32_t kind, const DisplayListPatch& patch,
                             const ShaderPropertySheetView* sheet, const BuiltinShaderValueBlock& builtins,
                             uint8_t* target);

// A display list the client recorded: the commands up to and including the end command, and the patches.
// Calling it while the client writes commands sends one call command with the resolved values, which the
// worker stores into the bytes before it plays them; otherwise the values are stored here and the list is
// played at once on the calling thread.
class ThreadedDisplayList final : public GfxDisplayList
{
public:
    ThreadedDisplayList(GfxDeviceClient& client, const uint8_t* bytes, size_t size,
                        const RecordingContext& context);
    // Drops the references of the lists it calls.
    ~ThreadedDisplayList() override;

    void Call(const ShaderPropertySheetView* sheet) override;

    const uint8_t* Bytes() const { return m_Bytes.data(); }
    size_t Size() const { return m_Bytes.size(); }
    const DisplayListPatches& Patches() const { return m_Patches; }
    // Stores a block of values of the kind, one per patch of that kind, at the patches' targets.
    void StoreValues(int32_t kind, const uint8_t* values);

private:
    GfxDeviceClient& m_Client;
    dynamic_array<uint8_t> m_Bytes = dynamic_array<uint8_t>(kMemDynamicArray);
    DisplayListPatches m_Patches;
    DisplayListState m_State;
    dynamic_array<ThreadedDisplayList*> m_CalledLists{kMemDynamicArray};
};
