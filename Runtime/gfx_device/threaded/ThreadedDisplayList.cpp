/*
 * Plays a recorded command stream again and again with fresh shader values. While recording, a
 * RecordingContext notes where each value sits in the bytes, and a ThreadedDisplayList then takes
 * copies of the bytes and these patches. Each Call resolves the patches against the given sheet
 * and the client's built-in values. When the client writes commands, the values travel in the
 * stream behind the call command for StoreValues to put in place; otherwise Call writes them
 * straight into the list's bytes and has the worker play them at once. Both routes depend on the
 * same order: kinds ascending, and patches within a kind as recorded.
 */
#include "Runtime/gfx_device/threaded/ThreadedDisplayList.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/threaded/GfxCommand.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/gfx_device/threaded/ThreadedStream.h"

#include <cstring>

namespace
{
constexpr int32_t kFloatKind = static_cast<int32_t>(ShaderPropertyKind::kFloat);
constexpr int32_t kVectorKind = static_cast<int32_t>(ShaderPropertyKind::kVector);
constexpr int32_t kMatrixKind = static_cast<int32_t>(ShaderPropertyKind::kMatrix);
constexpr int32_t kTextureKind = static_cast<int32_t>(ShaderPropertyKind::kTexture);
constexpr int32_t kBufferKind = static_cast<int32_t>(ShaderPropertyKind::kBuffer);

// Any dimension: a list's texture binding takes whatever texture the sheet holds there.
constexpr int32_t kAnyTextureDimension = 5;

// Ids from 0x40000000 up name built-in values, with the table index in the low 30 bits: 0x40000003
// is index 3. An id of -1 becomes 0xFFFFFFFF as unsigned and is excluded, so it takes the sheet
// route instead.
bool IsBuiltinPatchId(uint32_t nameId)
{
    return nameId >= 0x40000000u && nameId != 0xFFFFFFFFu;
}

// The built-in value of the kind; false when the index lies outside its table.
bool ResolveBuiltin(int32_t kind, uint32_t index, const BuiltinShaderValueBlock& builtins, uint8_t* target,
                    const DisplayListPatch& patch)
{
    // Floats and vectors share one table. The copy starts at x and its length comes from the kind.
    if (kind == kFloatKind || kind == kVectorKind)
    {
        if (index >= static_cast<uint32_t>(kBuiltinVectorCount))
            return false;
        std::memcpy(target, &builtins.vectors[index].x, kDisplayListPatchValueSizes[kind]);
        return true;
    }
    if (kind == kMatrixKind)
    {
        if (index >= static_cast<uint32_t>(kBuiltinFrameMatrixCount))
            return false;
        std::memcpy(target, builtins.matrices[index].m_Data, 16 * sizeof(float));
        return true;
    }
    // Whatever kind is left is treated as a texture, so the caller must keep buffers away from
    // this function.
    if (index >= static_cast<uint32_t>(kBuiltinTextureCount))
        return false;
    const ProgramTextureBinding binding = {static_cast<int32_t>(patch.textureArgument1),
                                           static_cast<int32_t>(patch.textureArgument2),
                                           static_cast<int32_t>(builtins.textures[index].effectiveTextureID)};
    std::memcpy(target, &binding, sizeof(binding));
    return true;
}

// The value from the sheet; false when the sheet has none. The recorded offset is read only where this sheet
// holds the property: a sheet without it, or laid out otherwise, is searched by name, never read outside its
// values.
bool ResolveFromSheet(int32_t kind, const DisplayListPatch& patch, const ShaderPropertySheetView& sheet,
                      uint8_t* target)
{
    // A texture is fetched only when it was found in a sheet at recording.
    if (kind == kTextureKind && patch.sourceOffset < 0)
        return false;
    // The offset is looked up again for this sheet; the recorded one serves above only as a sign
    // that a texture was found.
    const int32_t offset =
        sheet.FindPropertyOffset(static_cast<ShaderPropertyKind>(kind), static_cast<int32_t>(patch.nameId));
    if (offset < 0)
        return false;
    if (kind != kTextureKind)
    {
        std::memcpy(target, sheet.GetValueBuffer() + offset, kDisplayListPatchValueSizes[kind]);
        return true;
    }
    ProgramTextureBinding binding;
    if (!sheet.PrepareTextureBinding(offset, kAnyTextureDimension,
                                     static_cast<int32_t>(patch.textureArgument1),
                                     static_cast<int32_t>(patch.textureArgument2), binding))
        return false;
    // The target may be any byte position inside a list, so the binding is built in a local and
    // copied bytewise, which needs no alignment.
    std::memcpy(target, &binding, sizeof(binding));
    return true;
}
} // namespace

void DisplayListPatches::Clear()
{
    for (dynamic_array<DisplayListPatch>& list : lists)
        list.clear();
}

void RecordingContext::RecordValue(const RecordedProgramValue& value)
{
    const auto kind = static_cast<int32_t>(value.kind);
    // A kind without a patch list is dropped, and the bytes recorded for it stay as they are in
    // every play.
    if (kind < 0 || kind >= kDisplayListPatchKinds)
        return;
    patches.lists[kind].push_back(
        {value.sheetOffset, static_cast<uint32_t>(value.nameId), static_cast<uint64_t>(value.offset),
         static_cast<uint32_t>(value.textureUnit), static_cast<uint32_t>(value.samplerIndex)});
}

void RecordingContext::Reset()
{
    patches.Clear();
    // The pointers are forgotten without a release, because the list built from this context
    // releases them in its destructor.
    calledLists.clear();
    state = {};
    oneShot = false;
}

void ResolveDisplayListPatch(int32_t kind, const DisplayListPatch& patch,
                             const ShaderPropertySheetView* sheet, const BuiltinShaderValueBlock& builtins,
                             uint8_t* target)
{
    // A built-in id never falls back to the sheet: if its index is out of range, the default below
    // is stored.
    if (kind != kBufferKind && IsBuiltinPatchId(patch.nameId))
    {
        if (ResolveBuiltin(kind, patch.nameId & 0x3FFFFFFFu, builtins, target, patch))
            return;
    }
    else if (sheet != nullptr && ResolveFromSheet(kind, patch, *sheet, target))
    {
        return;
    }
    // Every path without a value still fills the whole slot, so nothing from an earlier play or
    // from reserved stream memory is left in it. The default is zero, except for matrices, which
    // become the identity.
    std::memset(target, 0, kDisplayListPatchValueSizes[kind]);
    if (kind == kMatrixKind)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        std::memcpy(target, identity.m_Data, 16 * sizeof(float));
    }
}

ThreadedDisplayList::ThreadedDisplayList(GfxDeviceClient& client, const uint8_t* bytes, size_t size,
                                         const RecordingContext& context)
    : m_Client(client), m_State(context.state)
{
    m_Bytes.assign(bytes, bytes + size);
    for (int32_t kind = 0; kind < kDisplayListPatchKinds; ++kind)
        m_Patches.lists[kind] = context.patches.lists[kind];
    // No reference is added here: the list takes over those that came with the recorded calls, one
    // for each entry, so a list called twice is entered and released twice.
    m_CalledLists = context.calledLists;
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    for (ThreadedDisplayList* called : m_CalledLists)
        called->Release();
}

// Expects the values tightly packed in patch order, as Call writes them: with a value size of s,
// the third patch reads from byte 2s. The caller must supply one value for each patch of the kind.
void ThreadedDisplayList::StoreValues(int32_t kind, const uint8_t* values)
{
    const uint32_t size = kDisplayListPatchValueSizes[kind];
    for (const DisplayListPatch& patch : m_Patches.lists[kind])
    {
        std::memcpy(m_Bytes.data() + patch.targetOffset, values, size);
        values += size;
    }
}

void ThreadedDisplayList::Call(const ShaderPropertySheetView* sheet)
{
    const BuiltinShaderValueBlock& builtins = m_Client.builtinValues;
    if (m_Client.WritesCommands())
    {
        // The worker drops this reference at the list's end command; a call recorded into another list keeps
        // it with that list, and the worker adds one each time it plays the call.
        AddReference();
        m_Client.NoteRecordedCall(this);
        ThreadedStreamWriter& writer = m_Client.CommandWriter();
        writer.WriteU32(kGfxCmdCallDisplayList);
        writer.WritePointer(this);
        for (int32_t kind = 0; kind < kDisplayListPatchKinds; ++kind)
        {
            const dynamic_array<DisplayListPatch>& patches = m_Patches.lists[kind];
            // An empty kind adds nothing to the stream, not even a count; the patch lists
            // themselves tell how many values follow.
            if (patches.empty())
                continue;
            const uint32_t size = kDisplayListPatchValueSizes[kind];
            uint8_t* block = writer.ReserveArray(size * patches.size());
            for (const DisplayListPatch& patch : patches)
            {
                ResolveDisplayListPatch(kind, patch, sheet, builtins, block);
                block += size;
            }
        }
        // Publishing comes after the last value is resolved, so that the worker cannot read a
        // half-filled block.
        writer.Publish();
    }
    else
    {
        // No command stream lies between here and the play, so the list's own bytes can be patched
        // in place. This must happen before CallDisplayList, which expects the values already
        // stored.
        for (int32_t kind = 0; kind < kDisplayListPatchKinds; ++kind)
            for (const DisplayListPatch& patch : m_Patches.lists[kind])
                ResolveDisplayListPatch(kind, patch, sheet, builtins, m_Bytes.data() + patch.targetOffset);
        if (GfxDeviceWorker* worker = m_Client.GetWorker())
            worker->CallDisplayList(this);
        else
            ErrorString("A display list cannot be played: the device client has no worker to play it on");
    }
    // The list's commands do not pass through the client's own methods when played, so the client
    // is told the state they leave. Stage flags are taken only if the recording set shaders;
    // otherwise the client's current ones still hold.
    if (m_State.shadersSet)
        m_Client.TakeStageFlags(m_State.stageFlags);
    m_Client.SetGlobalStencilRefBits(m_State.stencilBits);
}
