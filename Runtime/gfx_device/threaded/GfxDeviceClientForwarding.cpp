/*
 * Turns device calls into commands for the worker, or passes them straight to the real device. A
 * command's code goes first and its arguments follow in the order the worker reads them back, so
 * both sides must change together. Pose buffers, compute programs and constant buffers are proxies
 * made here; when threaded, the worker fills in their real pointers later and deletes them once it
 * reaches the delete command. Calls that bring data back from the worker wait for its reply,
 * because it writes through a pointer into the caller's memory.
 */
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/gfx_device/ComputeTypes.h"
#include "Runtime/gfx_device/GraphicsResourceReloads.h"
#include "Runtime/gfx_device/threaded/GfxCommand.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/gfx_device/threaded/ThreadedCommandRecords.h"

#include <algorithm>
#include <array>
#include <cstring>

// The client's operations that are plain commands: each writes its command with the operation's arguments
// (R: while the record flag is set; T: whenever threaded), or calls the real device.

namespace
{
// A compute constant buffer is its record on the client.
ThreadedComputeConstantBuffer* RecordOf(ComputeConstantBuffer* buffer)
{
    // Casts back a pointer that CreateComputeConstantBuffers made. A buffer that came from the
    // real device itself would be misread here.
    return reinterpret_cast<ThreadedComputeConstantBuffer*>(buffer);
}
} // namespace

void GfxDeviceClient::AddBatchStats(int32_t primitives, int32_t vertices, int32_t subMeshes)
{
    if (!m_Threaded)
        return m_RealDevice->AddBatchStats(primitives, vertices, subMeshes);
    WriteCommand(kGfxCmdAddBatchStats);
    // Three 32-bit values, 12 bytes, which the worker reads as its BatchStatsRecord; nothing but
    // their order ties the two together.
    Writer().WriteRecord(std::array<int32_t, 3>{primitives, vertices, subMeshes});
}

void GfxDeviceClient::AddSecondaryBatchStats(int32_t primitives, int32_t vertices, int32_t objects)
{
    if (!m_Threaded)
        return m_RealDevice->AddSecondaryBatchStats(primitives, vertices, objects);
    WriteCommand(kGfxCmdAddSecondaryBatchStats);
    Writer().WriteRecord(std::array<int32_t, 3>{primitives, vertices, objects});
}

void GfxDeviceClient::ReleaseSharedMeshData(ThreadSharedObject* data)
{
    if (!m_Threaded)
        return m_RealDevice->ReleaseSharedMeshData(data);
    WriteCommand(kGfxCmdReleaseSharedMeshData);
    // The caller's reference goes with the pointer: the worker calls Release on it when it gets
    // here, so the caller must not count on that reference afterwards. A null pointer may be sent,
    // and the worker skips it.
    Writer().WritePointer(data);
}

void GfxDeviceClient::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    if (!m_Threaded)
        return m_RealDevice->ReleaseSharedTextureData(data);
    // This has a command of its own because the worker releases the object under the texture
    // label, not the mesh one.
    WriteCommand(kGfxCmdReleaseSharedTextureData);
    Writer().WritePointer(data);
}

void GfxDeviceClient::ReleaseSharedGeometryData(ThreadSharedObject* data)
{
    if (!m_Threaded)
        return m_RealDevice->ReleaseSharedGeometryData(data);
    WriteCommand(kGfxCmdReleaseSharedGeometryData);
    Writer().WritePointer(data);
}

GPUSkinPoseBuffer* GfxDeviceClient::CreateGPUSkinPoseBuffer()
{
    // The proxy is made in both modes, so callers hold the same kind of object and the other pose
    // buffer methods can cast it without asking which mode is on.
    auto* proxy = OXLEN_NEW(ThreadedGPUSkinPoseBuffer, kMemGfxDevice);
    if (!m_Threaded)
    {
        proxy->real = m_RealDevice->CreateGPUSkinPoseBuffer();
        return proxy;
    }
    WriteCommand(kGfxCmdCreateGPUSkinPoseBuffer);
    Writer().WritePointer(proxy);
    // The caller gets the proxy back before the worker has set its real pointer. That works
    // because later commands on the same stream that name the proxy run after this one; client
    // code must not read the real pointer when threaded.
    Writer().Publish();
    return proxy;
}

void GfxDeviceClient::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    auto* proxy = static_cast<ThreadedGPUSkinPoseBuffer*>(buffer);
    if (m_Threaded)
    {
        // Commands written earlier may still point at the proxy, so it cannot be deleted here. The
        // worker deletes the real buffer and then the proxy when it reaches this command.
        WriteCommand(kGfxCmdDeleteGPUSkinPoseBuffer);
        Writer().WritePointer(proxy);
        Writer().Publish();
        return;
    }
    if (proxy->real != nullptr)
        m_RealDevice->DeleteGPUSkinPoseBuffer(proxy->real);
    OXLEN_DELETE(proxy, kMemGfxDevice);
}

void GfxDeviceClient::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones,
                                           int32_t boneCount)
{
    auto* proxy = static_cast<ThreadedGPUSkinPoseBuffer*>(buffer);
    // The count is set on the client at once, before the worker has seen the matching bones.
    proxy->boneCount = boneCount;
    if (!m_Threaded)
        return m_RealDevice->UpdateSkinPoseBuffer(proxy->real, bones, boneCount);
    WriteCommand(kGfxCmdUpdateSkinPoseBuffer);
    Writer().WritePointer(proxy);
    Writer().WriteS32(boneCount);
    // The worker works out the same byte count from boneCount, so the two expressions must stay
    // equal. The false matches the one in the worker's ReadData call.
    Writer().WriteData(bones, sizeof(Matrix4x4f) * static_cast<size_t>(boneCount), false);
}

void GfxDeviceClient::SkinOnGPU(const VertexStream& source, VertexBuffer* skin, GPUSkinPoseBuffer* pose,
                                VertexBuffer* destination, int32_t vertexCount, int32_t bonesPerVertex,
                                uint32_t channelMask, bool lastThisFrame)
{
    if (!m_Threaded)
    {
        // With no thread the real pointers are already set, so each proxy is resolved here. The
        // pose may be null and is then passed on as null.
        auto* realPose = static_cast<ThreadedGPUSkinPoseBuffer*>(pose);
        return m_RealDevice->SkinOnGPU({RealBufferOf(source.buffer), source.stride}, RealBufferOf(skin),
                                       realPose != nullptr ? realPose->real : nullptr,
                                       RealBufferOf(destination), vertexCount, bonesPerVertex, channelMask,
                                       lastThisFrame);
    }
    // The record holds proxies, not real buffers: their real pointers may still be unset at this
    // moment, and the worker resolves them when it plays the command.
    SkinningRecord record = {};
    record.source.buffer = source.buffer;
    record.source.stride = source.stride;
    record.skinBuffer = skin;
    record.poseBuffer = pose;
    record.destination = destination;
    record.vertexCount = vertexCount;
    record.bonesPerVertex = bonesPerVertex;
    record.channelMask = channelMask;
    record.lastThisFrame = lastThisFrame ? 1 : 0;
    WriteCommand(kGfxCmdSkinOnGPU);
    Writer().WriteRecord(record, kStreamPointerAlignment);
    Writer().Publish();
}

void GfxDeviceClient::RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension)
{
    if (!m_RecordFlag)
        return m_RealDevice->RegisterNativeTexture(textureID, nativeTexture, dimension);
    WriteCommand(kGfxCmdRegisterNativeTexture);
    // The worker uses the texture id, the native texture and the dimension; the zeros fill the
    // record's other fields.
    Writer().WriteRecord(NativeTextureRecord{textureID, 0, nativeTexture, dimension, 0, {}},
                         kStreamPointerAlignment);
    Writer().Publish();
}

void GfxDeviceClient::UnregisterNativeTexture(int32_t textureID)
{
    if (!m_RecordFlag)
        return m_RealDevice->UnregisterNativeTexture(textureID);
    WriteCommand(kGfxCmdUnregisterNativeTexture);
    Writer().WriteS32(textureID);
    Writer().Publish();
}

GfxDevice::TextureExResult GfxDeviceClient::CreateTextureEx(int32_t a, int32_t b, int32_t c, int32_t d,
                                                            int32_t e, int32_t f)
{
    NoteOneShot();
    if (BlockingCallGoesDirect())
        return m_RealDevice->CreateTextureEx(a, b, c, d, e, f);
    TextureExResult result = {};
    WriteMainCommand(kGfxCmdCreateTextureEx);
    // The record carries the address of a local variable, so this method must not return before
    // the worker has written the result. AwaitReply ensures that.
    MainWriter().WriteRecord(TextureExRecord{{a, b, c, d, e, f}, &result}, kStreamPointerAlignment);
    AwaitReply();
    return result;
}

void GfxDeviceClient::UploadTextureEx(int32_t textureID, int32_t a, int32_t b, int32_t c, const void* data,
                                      int32_t last)
{
    NoteOneShot();
    if (!m_RecordFlag)
        return m_RealDevice->UploadTextureEx(textureID, a, b, c, data, last);
    // The extension's data is the caller's; its size is the last argument.
    const uint32_t size = data != nullptr && last > 0 ? static_cast<uint32_t>(last) : 0u;
    WriteCommand(kGfxCmdUploadTextureEx);
    Writer().WriteRecord(UploadTextureExRecord{textureID, {a, b, c}, size, last});
    // Without data the block is left out of the stream, and the worker makes the same test on the
    // size in the record. For example, data with a last of -1 gives size 0: the worker then passes
    // null data but still hands on -1.
    if (size != 0)
        Writer().WriteData(data, size, false);
}

void GfxDeviceClient::EndDynamicVBOFrame()
{
    if (!m_Threaded)
        return m_RealDevice->EndDynamicVBOFrame();
    WriteCommand(kGfxCmdEndDynamicVBOFrame);
    Writer().Publish();
}

bool GfxDeviceClient::HandleInvalidState()
{
    // A valid state ends the call here with no reload and no round trip.
    if (IsValidState())
        return true;
    ReloadGraphicsResources(kReloadRenderTextures);
    // Read before EndFrame is called, since it decides below whether a frame has to be opened
    // again.
    const bool frameWasOpen = insideFrame;
    if (frameWasOpen)
        EndFrame();
    const bool recovered = WithContext([](GfxDevice& real) { return real.HandleInvalidState(); });
    // The frame is opened again only after a recovery that worked. If recovery fails, the frame
    // closed above stays closed and the caller gets false.
    if (recovered && frameWasOpen)
    {
        BeginFrame();
        return true;
    }
    return recovered;
}

void GfxDeviceClient::HandleDeviceEvent()
{
    // Called on the calling thread in both modes, with no command written.
    if (m_RealDevice != nullptr)
        m_RealDevice->HandleDeviceEvent();
}

void GfxDeviceClient::ImmediateVertex(float x, float y, float z)
{
    if (!m_RecordFlag)
        return m_RealDevice->ImmediateVertex(x, y, z);
    WriteCommand(kGfxCmdImmediateVertex);
    Writer().WriteRecord(std::array<float, 3>{x, y, z});
    // Each vertex publishes, while the normal, colour and texture coordinate commands do not.
    // Those are written before the vertex they belong to and reach the worker with it.
    Writer().Publish();
}

void GfxDeviceClient::ImmediateNormal(float x, float y, float z)
{
    if (!m_RecordFlag)
        return m_RealDevice->ImmediateNormal(x, y, z);
    WriteCommand(kGfxCmdImmediateNormal);
    Writer().WriteRecord(std::array<float, 3>{x, y, z});
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a)
{
    if (!m_RecordFlag)
        return m_RealDevice->ImmediateColor(r, g, b, a);
    WriteCommand(kGfxCmdImmediateColor);
    Writer().WriteRecord(std::array<float, 4>{r, g, b, a});
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z)
{
    if (!m_RecordFlag)
        return m_RealDevice->ImmediateTexCoordAll(x, y, z);
    WriteCommand(kGfxCmdImmediateTexCoordAll);
    Writer().WriteRecord(std::array<float, 3>{x, y, z});
}

void GfxDeviceClient::ImmediateTexCoord(int32_t unit, float x, float y, float z)
{
    if (!m_RecordFlag)
        return m_RealDevice->ImmediateTexCoord(unit, x, y, z);
    // The layout must equal the worker's TexCoordRecord: one 32-bit unit, then three floats, 16
    // bytes in all.
    struct
    {
        int32_t unit;
        float x, y, z;
    } coordinate = {unit, x, y, z};
    WriteCommand(kGfxCmdImmediateTexCoord);
    Writer().WriteRecord(coordinate);
}

void GfxDeviceClient::ImmediateBegin(PrimitiveKind kind, const VertexInputMap* inputs)
{
    if (!m_RecordFlag)
        return m_RealDevice->ImmediateBegin(kind, inputs);
    // Low 32 bits the kind, bit 32: the inputs follow; 8 bytes at a 4-byte boundary.
    const uint64_t word = static_cast<uint32_t>(kind) | (inputs != nullptr ? uint64_t{1} << 32 : 0);
    WriteCommand(kGfxCmdImmediateBegin);
    // For a kind with the value 2 the word is 0x100000002 when inputs follow and 2 when they do
    // not.
    Writer().WriteRecord(word);
    // The map is copied into the stream, so the caller's own need not outlive this call. When it
    // is null nothing is written, and the clear bit 32 tells the worker not to read one.
    if (inputs != nullptr)
        Writer().WriteRecord(*inputs);
    Writer().Publish();
}

void GfxDeviceClient::ImmediateEnd()
{
    // Runs in both modes and before the command is written, because ending the vertices is what
    // draws them.
    BeforeDrawCall();
    if (!m_RecordFlag)
        return m_RealDevice->ImmediateEnd();
    WriteCommand(kGfxCmdImmediateEnd);
    Writer().Publish();
}

void GfxDeviceClient::ResetContextState(void* argument)
{
    if (BlockingCallGoesDirect())
        return m_RealDevice->ResetContextState(argument);
    WriteMainCommand(kGfxCmdResetContextState);
    MainWriter().WritePointer(argument);
    // The wait also keeps whatever argument points to in place until the worker has used it.
    AwaitReply();
}

// Writes the command shared by objects that are named through a pointer: a header with the object
// and the name's size, then the name's bytes. The name must not be null, since its length is
// measured here.
void GfxDeviceClient::WriteName(uint32_t command, const void* object, const char* name)
{
    // The terminating zero is counted, so the worker can use the bytes as a C string as they lie.
    // The name "Sky" gives a size of 4.
    const size_t nameSize = std::strlen(name) + 1;
    WriteCommand(command);
    Writer().WriteRecord(NamedObjectRecord{object, static_cast<uint32_t>(nameSize), 0},
                         kStreamPointerAlignment);
    Writer().WriteArray(name, nameSize);
}

void GfxDeviceClient::SetTextureName(int32_t textureID, const char* name)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetTextureName(textureID, name);
    // Textures are named by a 32-bit id and not by a pointer, so this command has a smaller header
    // than WriteName's; the name itself is sent in the same way.
    const size_t nameSize = std::strlen(name) + 1;
    WriteCommand(kGfxCmdSetTextureName);
    // 8 bytes at a 4-byte boundary.
    Writer().WriteRecord(
        std::array<uint32_t, 2>{static_cast<uint32_t>(textureID), static_cast<uint32_t>(nameSize)});
    Writer().WriteArray(name, nameSize);
}

void GfxDeviceClient::SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetRenderSurfaceName(RealSurfaceOf(surface), name);
    // The proxy is sent as it is and the worker looks up the real surface. Resolving it here could
    // read a real pointer that is not set yet.
    WriteName(kGfxCmdSetRenderSurfaceName, surface, name);
}

void GfxDeviceClient::SetIndexBufferName(IndexBuffer* buffer, const char* name)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetIndexBufferName(RealBufferOf(buffer), name);
    WriteName(kGfxCmdSetIndexBufferName, buffer, name);
}

void GfxDeviceClient::SetVertexBufferName(VertexBuffer* buffer, const char* name)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetVertexBufferName(RealBufferOf(buffer), name);
    WriteName(kGfxCmdSetVertexBufferName, buffer, name);
}

void GfxDeviceClient::SetGpuProgramName(GpuProgram* program, const char* name)
{
    // A program is handed to the device unchanged in both modes; unlike surfaces and buffers it
    // has no proxy to resolve.
    if (!m_RecordFlag)
        return m_RealDevice->SetGpuProgramName(program, name);
    WriteName(kGfxCmdSetGpuProgramName, program, name);
}

void* GfxDeviceClient::GetNativeDevicePointer()
{
    if (m_RealDevice == nullptr)
        return nullptr;
    return WithContext([](GfxDevice& real) { return real.GetNativeDevicePointer(); });
}

intptr_t GfxDeviceClient::GetNativeTexturePointer(int32_t textureID)
{
    if (m_RealDevice == nullptr)
        return 0;
    return WithContext([textureID](GfxDevice& real) { return real.GetNativeTexturePointer(textureID); });
}

void GfxDeviceClient::IssuePluginEvent(int32_t eventID)
{
    if (!m_RecordFlag)
        return m_RealDevice->IssuePluginEvent(eventID);
    WriteCommand(kGfxCmdIssuePluginEvent);
    Writer().WriteS32(eventID);
}

void GfxDeviceClient::CallWithThreadOwnership(void (*callback)(void*), void* userData)
{
    if (!m_RecordFlag)
        return m_RealDevice->CallWithThreadOwnership(callback, userData);
    WriteCommand(kGfxCmdCallWithThreadOwnership);
    // Just the two addresses cross, and nothing waits here. The callback may run after this method
    // has returned, so userData must stay alive until then.
    Writer().WritePointer(reinterpret_cast<const void*>(callback));
    Writer().WritePointer(userData);
}

void GfxDeviceClient::SetComputeBufferData(int32_t buffer, const void* data, size_t size)
{
    NoteOneShot();
    if (!m_RecordFlag)
        return m_RealDevice->SetComputeBufferData(buffer, data, size);
    WriteCommand(kGfxCmdSetComputeBufferData);
    Writer().WriteS32(buffer);
    // The size goes ahead of the data because the worker needs it to know how many bytes to gather
    // from the pieces.
    Writer().WriteU64(size);
    Writer().WriteDataInPieces(data, size);
}

void GfxDeviceClient::GetComputeBufferData(int32_t buffer, void* destination, size_t size)
{
    if (BlockingCallGoesDirect())
        return m_RealDevice->GetComputeBufferData(buffer, destination, size);
    WriteMainCommand(kGfxCmdGetComputeBufferData);
    MainWriter().WriteS32(buffer);
    MainWriter().WriteU64(size);
    // The worker has the device fill the caller's memory directly, so the wait below must end
    // before the caller reads it or frees it.
    MainWriter().WritePointer(destination);
    AwaitReply();
}

void GfxDeviceClient::CopyComputeBufferCount(int32_t source, int32_t destination, uint32_t offset)
{
    if (!m_RecordFlag)
        return m_RealDevice->CopyComputeBufferCount(source, destination, offset);
    WriteCommand(kGfxCmdCopyComputeBufferCount);
    Writer().WriteS32(source);
    Writer().WriteS32(destination);
    Writer().WriteU32(offset);
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int32_t index, int32_t textureID)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetRandomWriteTargetTexture(index, textureID);
    WriteCommand(kGfxCmdSetRandomWriteTargetTexture);
    Writer().WriteS32(index);
    Writer().WriteS32(textureID);
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int32_t index, int32_t buffer)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetRandomWriteTargetBuffer(index, buffer);
    WriteCommand(kGfxCmdSetRandomWriteTargetBuffer);
    Writer().WriteS32(index);
    Writer().WriteS32(buffer);
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    if (!m_RecordFlag)
        return m_RealDevice->ClearRandomWriteTargets();
    WriteCommand(kGfxCmdClearRandomWriteTargets);
}

// A compute program is its handle record on the client; the worker fills in the real program.
ComputeProgram* GfxDeviceClient::CreateComputeProgram(const char* code)
{
    NoteOneShot();
    auto* handle = OXLEN_NEW(ThreadedComputeProgram, kMemGfxDevice);
    if (!m_Threaded)
    {
        handle->real = m_RealDevice->CreateComputeProgram(code);
        return reinterpret_cast<ComputeProgram*>(handle);
    }
    // The length leaves out the terminating zero, unlike the names above: a text of 10 characters
    // sends 10 bytes, and the worker adds the zero before it compiles.
    const size_t size = std::strlen(code);
    WriteCommand(kGfxCmdCreateComputeProgram);
    Writer().WritePointer(handle);
    Writer().WriteU64(size);
    Writer().WriteDataInPieces(code, size);
    return reinterpret_cast<ComputeProgram*>(handle);
}

void GfxDeviceClient::DestroyComputeProgram(ComputeProgram*& program)
{
    if (program == nullptr)
        return;
    auto* handle = reinterpret_cast<ThreadedComputeProgram*>(program);
    // The caller's pointer is cleared at once in both modes, as the handle may be gone as soon as
    // the worker reaches the command.
    program = nullptr;
    if (m_Threaded)
    {
        WriteCommand(kGfxCmdDestroyComputeProgram);
        Writer().WritePointer(handle);
        return;
    }
    // The real program is destroyed first, since its pointer is read from the handle that the next
    // line deletes.
    m_RealDevice->DestroyComputeProgram(handle->real);
    OXLEN_DELETE(handle, kMemGfxDevice);
}

void GfxDeviceClient::CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                                   ComputeConstantBuffer** buffers)
{
    for (int32_t index = 0; index < count; ++index)
    {
        auto* record = OXLEN_NEW(ThreadedComputeConstantBuffer, kMemGfxDevice);
        // The size is kept in the record because the create command carries just the pointers; the
        // worker takes the sizes from the records.
        record->size = sizes[index];
        buffers[index] = reinterpret_cast<ComputeConstantBuffer*>(record);
    }
    if (!m_Threaded)
    {
        // The real device writes its own pointers into an array, so it gets a temporary one. Given
        // the caller's array, it would overwrite the records just put there.
        dynamic_array<ComputeConstantBuffer*> real(static_cast<size_t>(count), nullptr, kMemTempAlloc);
        m_RealDevice->CreateComputeConstantBuffers(count, sizes, real.data());
        for (int32_t index = 0; index < count; ++index)
            RecordOf(buffers[index])->real = real[static_cast<size_t>(index)];
        return;
    }
    WriteCommand(kGfxCmdCreateComputeConstantBuffers);
    Writer().WriteS32(count);
    for (int32_t index = 0; index < count; ++index)
        Writer().WritePointer(buffers[index]);
    Writer().Publish();
}

void GfxDeviceClient::DestroyComputeConstantBuffers(int32_t count, ComputeConstantBuffer** buffers)
{
    if (m_Threaded)
    {
        // The records now belong to the worker, which deletes them after taking out the real
        // buffers. Entries in the caller's array keep their old addresses on this path and must
        // not be used again.
        WriteCommand(kGfxCmdDestroyComputeConstantBuffers);
        Writer().WriteS32(count);
        for (int32_t index = 0; index < count; ++index)
            Writer().WritePointer(buffers[index]);
        Writer().Publish();
        return;
    }
    dynamic_array<ComputeConstantBuffer*> real(kMemTempAlloc);
    for (int32_t index = 0; index < count; ++index)
    {
        // The real pointer is taken out before its record is deleted, and the device gets all of
        // them together after the loop.
        real.push_back(RecordOf(buffers[index])->real);
        OXLEN_DELETE(RecordOf(buffers[index]), kMemGfxDevice);
        buffers[index] = nullptr;
    }
    m_RealDevice->DestroyComputeConstantBuffers(count, real.data());
}

void GfxDeviceClient::CreateComputeBuffer(int32_t buffer, int32_t count, int32_t stride, uint32_t flags)
{
    if (!m_RecordFlag)
        return m_RealDevice->CreateComputeBuffer(buffer, count, stride, flags);
    WriteCommand(kGfxCmdCreateComputeBuffer);
    Writer().WriteS32(buffer);
    // Count and stride are widened to 64 bits in the stream, and the worker narrows them back to
    // 32. The width written must match the width read.
    Writer().WriteU64(static_cast<uint64_t>(count));
    Writer().WriteU64(static_cast<uint64_t>(stride));
    Writer().WriteU32(flags);
}

void GfxDeviceClient::DestroyComputeBuffer(int32_t buffer)
{
    // Zero stands for no buffer, so nothing is sent or called for it.
    if (buffer == 0)
        return;
    if (!m_RecordFlag)
        return m_RealDevice->DestroyComputeBuffer(buffer);
    WriteCommand(kGfxCmdDestroyComputeBuffer);
    Writer().WriteS32(buffer);
}

void GfxDeviceClient::UpdateComputeConstantBuffers(int32_t count, ComputeConstantBuffer** buffers,
                                                   uint32_t dirtyMask, const uint8_t* data,
                                                   const uint32_t* sizes, const uint32_t* offsets,
                                                   const int32_t* bindIndices)
{
    // The data is one block that all the buffers index by offset, so its size is the furthest end
    // and not the sum. Offsets 0 and 64 with sizes 64 and 32 end at 64 and 96, so 96 bytes are
    // sent. A count of zero sends none.
    size_t dataSize = 0;
    for (int32_t index = 0; index < count; ++index)
        dataSize = std::max(dataSize, static_cast<size_t>(offsets[index]) + sizes[index]);
    if (!m_RecordFlag)
    {
        dynamic_array<ComputeConstantBuffer*> real(kMemTempAlloc);
        for (int32_t index = 0; index < count; ++index)
            real.push_back(RecordOf(buffers[index])->real);
        return m_RealDevice->UpdateComputeConstantBuffers(count, real.data(), dirtyMask, data, sizes, offsets,
                                                          bindIndices);
    }
    WriteCommand(kGfxCmdUpdateComputeConstantBuffers);
    Writer().WriteS32(count);
    Writer().WriteU32(dirtyMask);
    // The four values of one buffer go together, and the worker sorts them back into separate
    // arrays. The pointers are client records, resolved over there.
    for (int32_t index = 0; index < count; ++index)
    {
        Writer().WritePointer(buffers[index]);
        Writer().WriteU32(sizes[index]);
        Writer().WriteU32(offsets[index]);
        Writer().WriteS32(bindIndices[index]);
    }
    Writer().WriteU64(dataSize);
    Writer().WriteDataInPieces(data, dataSize);
}

void GfxDeviceClient::UpdateComputeResources(const ComputeResourceBindings& bindings)
{
    if (!m_RecordFlag)
        return m_RealDevice->UpdateComputeResources(bindings);
    WriteCommand(kGfxCmdUpdateComputeResources);
    // Three groups, each a count and then its bindings copied whole, so the caller's arrays may go
    // once this returns. An empty group still writes its zero count, because the worker reads
    // three counts every time.
    Writer().WriteU32(static_cast<uint32_t>(bindings.textures.size()));
    Writer().WriteArray(bindings.textures.data(), bindings.textures.size_bytes());
    Writer().WriteU32(static_cast<uint32_t>(bindings.buffers.size()));
    Writer().WriteArray(bindings.buffers.data(), bindings.buffers.size_bytes());
    Writer().WriteU32(static_cast<uint32_t>(bindings.randomWrites.size()));
    Writer().WriteArray(bindings.randomWrites.data(), bindings.randomWrites.size_bytes());
    Writer().Publish();
}

void GfxDeviceClient::ReleaseComputeResources(ComputeResources* resources)
{
    if (resources == nullptr)
        return;
    if (!m_RecordFlag)
        return m_RealDevice->ReleaseComputeResources(resources);
    WriteCommand(kGfxCmdReleaseComputeResources);
    Writer().WritePointer(resources);
}

void GfxDeviceClient::DispatchComputeProgram(ComputeProgram* program, uint32_t x, uint32_t y, uint32_t z)
{
    auto* handle = reinterpret_cast<ThreadedComputeProgram*>(program);
    if (!m_RecordFlag)
        return m_RealDevice->DispatchComputeProgram(handle != nullptr ? handle->real : nullptr, x, y, z);
    WriteCommand(kGfxCmdDispatchComputeProgram);
    // The handle is sent and not the real program, which the worker may not have created yet.
    Writer().WritePointer(handle);
    Writer().WriteU32(x);
    Writer().WriteU32(y);
    Writer().WriteU32(z);
}

void GfxDeviceClient::DrawProcedural(PrimitiveKind kind, int32_t vertexCount, int32_t instanceCount)
{
    if (!m_RecordFlag)
        return m_RealDevice->DrawProcedural(kind, vertexCount, instanceCount);
    WriteCommand(kGfxCmdDrawProcedural);
    Writer().WriteU32(static_cast<uint32_t>(kind));
    Writer().WriteS32(vertexCount);
    Writer().WriteS32(instanceCount);
}

void GfxDeviceClient::DrawProceduralIndirect(PrimitiveKind kind, int32_t buffer, uint32_t offset)
{
    if (!m_RecordFlag)
        return m_RealDevice->DrawProceduralIndirect(kind, buffer, offset);
    WriteCommand(kGfxCmdDrawProceduralIndirect);
    Writer().WriteU32(static_cast<uint32_t>(kind));
    Writer().WriteS32(buffer);
    Writer().WriteU32(offset);
}

// Writes a command whose whole argument is one 32-bit integer. The worker must read exactly one
// for any command sent this way.
void GfxDeviceClient::WriteHook(uint32_t command, int32_t value)
{
    WriteCommand(command);
    Writer().WriteS32(value);
}

void GfxDeviceClient::SetStereoTarget(int32_t eye)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetStereoTarget(eye);
    WriteHook(kGfxCmdSetStereoTarget, eye);
}

void GfxDeviceClient::DisplayModuleEvent1(int32_t value)
{
    if (!m_RecordFlag)
        return m_RealDevice->DisplayModuleEvent1(value);
    WriteHook(kGfxCmdDisplayModuleEvent1, value);
}

void GfxDeviceClient::DisplayModuleEvent2(int32_t value)
{
    if (!m_RecordFlag)
        return m_RealDevice->DisplayModuleEvent2(value);
    WriteHook(kGfxCmdDisplayModuleEvent2, value);
}

void GfxDeviceClient::DisplayModuleEvent3(int32_t value)
{
    if (!m_RecordFlag)
        return m_RealDevice->DisplayModuleEvent3(value);
    WriteHook(kGfxCmdDisplayModuleEvent3, value);
}

int32_t GfxDeviceClient::SetTargetDisplay(int32_t display)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetTargetDisplay(display);
    WriteHook(kGfxCmdSetTargetDisplay, display);
    Writer().Publish();
    // The recorded call does not wait, so the device's own answer is not known here; zero is
    // returned whatever the worker's call gives.
    return 0;
}
