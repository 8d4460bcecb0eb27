// The OpenGL ES device's compute buffers, random-write targets, dispatch and procedural draws, with the
// memory barriers their GPU writes call for.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/ComputeTypes.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/TextureRenderFormats.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Keeps compute buffers in a map from ID to record, where a record holds pooled GL buffers and the
// stamp of its last write. Binding a buffer or image checks that stamp and makes the needed
// barriers pending, and the dispatch issues them; read-backs and counter copies issue theirs at
// once. Random-write targets are first only noted in m_State and reach GL when
// BindRandomWriteTargets runs. Resources therefore have to be bound before the dispatch that uses
// them.
constexpr int32_t kCounterBytes = 4;

bool HasCompute()
{
    return GetGfxCaps().hasComputeShaders;
}

// A byte count a GL buffer of this device can hold: 1 byte to 2 GiB - 1.
bool IsBufferSize(int64_t size)
{
    return size > 0 && size <= std::numeric_limits<int32_t>::max();
}
} // namespace

ComputeBufferGLES* GfxDeviceGLES::FindComputeBufferRecord(int32_t bufferID)
{
    const auto found = m_ComputeBuffers.find(bufferID);
    return found != m_ComputeBuffers.end() ? found->second : nullptr;
}

const ComputeBufferGLES* GfxDeviceGLES::FindComputeBuffer(int32_t bufferID) const
{
    const auto found = m_ComputeBuffers.find(bufferID);
    return found != m_ComputeBuffers.end() ? found->second : nullptr;
}

void GfxDeviceGLES::CreateComputeBuffer(int32_t bufferID, int32_t count, int32_t stride, uint32_t flags)
{
    // Widened before multiplying, so a large request cannot wrap into a valid size: 65536 elements
    // of 65536 bytes give 4294967296, which IsBufferSize refuses, where 32 bits would give 0.
    const int64_t size = static_cast<int64_t>(count) * stride;
    if (!HasCompute() || !IsBufferSize(size))
        return;
    // An ID that is already in use gets a new buffer and its old record is freed. A request
    // refused above leaves the old record in place.
    DestroyComputeBuffer(bufferID);
    auto* record = OXLEN_NEW(ComputeBufferGLES, kMemGfxDevice);
    record->count = count;
    record->stride = stride;
    record->flags = flags;
    BufferManagerGLES& pool = BufferManagerGLES::Get();
    record->data = pool.Acquire(static_cast<int32_t>(size), kDataBufferCompute);
    record->data->RecreateStorage(static_cast<int32_t>(size), nullptr);
    // GL leaves storage made without data undefined, so the buffer is cleared through a write
    // mapping.
    if (void* mapped = record->data->Map(0, static_cast<int32_t>(size), GL_MAP_WRITE_BIT))
    {
        std::memset(mapped, 0, static_cast<size_t>(size));
        record->data->Unmap();
    }
    // The counter lives in a 4-byte GL buffer of its own, starting at 0. Without a counter flag
    // the pointer stays null, which the other methods take to mean that there is no counter to
    // bind, copy or release.
    if ((flags & kComputeBufferCounterFlags) != 0)
    {
        const uint32_t zero = 0;
        record->counter = pool.Acquire(kCounterBytes, kDataBufferComputeCounter);
        record->counter->Upload(0, kCounterBytes, &zero);
    }
    m_ComputeBuffers[bufferID] = record;
}

// Frees the record and gives up its buffers but leaves the map alone, so the caller has to erase
// the entry that pointed here.
void GfxDeviceGLES::DestroyComputeBufferRecord(ComputeBufferGLES* record)
{
    record->data->Release();
    if (record->counter != nullptr)
        record->counter->Release();
    OXLEN_DELETE(record, kMemGfxDevice);
}

void GfxDeviceGLES::DestroyComputeBuffer(int32_t bufferID)
{
    const auto found = m_ComputeBuffers.find(bufferID);
    // An unknown ID is ignored, which lets CreateComputeBuffer call this without looking first.
    if (found == m_ComputeBuffers.end())
        return;
    DestroyComputeBufferRecord(found->second);
    m_ComputeBuffers.erase(found);
}

void GfxDeviceGLES::SetComputeBufferData(int32_t bufferID, const void* data, size_t size)
{
    ComputeBufferGLES* record = HasCompute() ? FindComputeBufferRecord(bufferID) : nullptr;
    if (record == nullptr || data == nullptr || !IsBufferSize(static_cast<int64_t>(size)))
        return;
    const auto bytes = static_cast<int32_t>(size);
    MemoryBarriersGLES& barriers = m_State.barriers;
    // Storage still in flight, or too small, is swapped rather than written in place. For 64
    // elements of 16 bytes, a 256-byte upload in flight acquires max(256, 1024) = 1024 bytes, and
    // a 2048-byte upload acquires 2048. Storage that is kept may hold shader writes, so the other
    // branch issues the update barrier before the upload.
    if (record->data->IsInFlight() || record->data->GetSize() < bytes)
    {
        // The new storage keeps at least the buffer's own size, so the shaders never read past it.
        const int32_t own = record->count * record->stride;
        record->data->Release();
        record->data = BufferManagerGLES::Get().Acquire(std::max(bytes, own), kDataBufferCompute);
    }
    else
        barriers.IssueNowIfWritten(m_CallLayer, kBarrierBufferUpdate, record->writeStamp);
    record->data->Upload(0, bytes, data);
    record->writeStamp = barriers.counter;
    if (barriers.WrittenSinceBarrier(kBarrierBufferUpdate, record->writeStamp))
        barriers.AddPending(kBarrierBufferUpdate);
}

void GfxDeviceGLES::GetComputeBufferData(int32_t bufferID, void* destination, size_t size)
{
    ComputeBufferGLES* record = HasCompute() ? FindComputeBufferRecord(bufferID) : nullptr;
    // The size is compared unsigned with the storage's size, so one that passes also fits the
    // int32_t cast below. A refused call leaves the destination untouched.
    if (record == nullptr || destination == nullptr || size == 0 ||
        size > static_cast<size_t>(record->data->GetSize()))
        return;
    // The mapping below happens right away, so the barrier cannot wait as pending for the next
    // dispatch or draw. Without it the CPU could miss what a shader wrote.
    m_State.barriers.IssueNowIfWritten(m_CallLayer, kBarrierBufferUpdate, record->writeStamp);
    const void* mapped = record->data->Map(0, static_cast<int32_t>(size), GL_MAP_READ_BIT);
    if (mapped == nullptr)
        return;
    std::memcpy(destination, mapped, size);
    record->data->Unmap();
}

void GfxDeviceGLES::CopyComputeBufferCount(int32_t sourceID, int32_t destinationID, uint32_t offset)
{
    if (!HasCompute())
        return;
    ComputeBufferGLES* source = FindComputeBufferRecord(sourceID);
    ComputeBufferGLES* destination = FindComputeBufferRecord(destinationID);
    // The 4 counter bytes must fit whole: in a 16-byte destination offset 12 passes (12 + 4 = 16)
    // and 13 is refused. The 64-bit sum keeps an offset near the top of uint32_t from wrapping.
    if (source == nullptr || destination == nullptr || source->counter == nullptr ||
        static_cast<int64_t>(offset) + kCounterBytes > destination->data->GetSize())
        return;
    // One stamp covers a record's data and its counter, so the source's stamp stands for shader
    // increments of the counter. Both ends need checking, as the copy reads one buffer and writes
    // the other.
    m_State.barriers.IssueNowIfWritten(m_CallLayer, kBarrierBufferUpdate, source->writeStamp);
    m_State.barriers.IssueNowIfWritten(m_CallLayer, kBarrierBufferUpdate, destination->writeStamp);
    destination->data->CopyFrom(*source->counter, 0, static_cast<int32_t>(offset), kCounterBytes);
}

void GfxDeviceGLES::BindComputeBuffer(int32_t bufferID, int32_t binding, int32_t counterBinding,
                                      bool resetCounter, bool read, bool written)
{
    ComputeBufferGLES* record = HasCompute() ? FindComputeBufferRecord(bufferID) : nullptr;
    if (record == nullptr)
        return;
    MemoryBarriersGLES& barriers = m_State.barriers;
    m_CallLayer.BindShaderStorageBufferBase(binding, record->data->GetName());
    if (read)
        record->data->MarkRendered();
    // The checks use the stamp of the previous write, so they must run before a written binding
    // takes a new stamp below. In the other order the binding would be tested against its own
    // coming write.
    barriers.AddPendingIfWritten(kBarrierShaderStorage, record->writeStamp);
    if ((record->flags & kComputeBufferDrawArguments) != 0)
        barriers.AddPendingIfWritten(kBarrierCommand, record->writeStamp);
    if (written)
    {
        record->writeStamp = barriers.WriteStamp();
        record->data->MarkUpdated();
    }
    // The data buffer is already bound here; a negative counter binding or a record without a
    // counter only skips the counter part.
    if (counterBinding < 0 || record->counter == nullptr)
        return;
    if (resetCounter)
    {
        const uint32_t zero = 0;
        record->counter->Upload(0, kCounterBytes, &zero);
    }
    m_CallLayer.BindAtomicCounterBufferBase(counterBinding, record->counter->GetName());
}

void GfxDeviceGLES::BindRandomWriteTexture(int32_t unit, int32_t textureID)
{
    const TextureRenderFormats* formats = ServiceSlot<const TextureRenderFormats>::Get();
    int32_t format = -1;
    const bool known = formats != nullptr && formats->RenderTextureFormatOf(textureID, format);
    // The range test comes before the lookup because the format indexes the support table. With no
    // format service, or a texture the service does not know, the call ends in the same warning.
    if (!known || format < 0 || format >= kRenderTextureFormatCount ||
        !GetGfxCaps().randomWriteFormatSupport[format])
    {
        WarningString("Bad render texture format for random writes: Not supported as GL image unit format.");
        return;
    }
    TextureRecordGLES* record = FindTextureRecordGLES(textureID);
    if (record == nullptr || record->name == 0)
        return;
    // As with buffers, the earlier write is checked before this binding's stamp replaces it.
    m_State.barriers.AddPendingIfWritten(kBarrierShaderImageAccess, record->imageWriteStamp);
    record->imageWriteStamp = m_State.barriers.WriteStamp();
    // Binds mip level 0 with layered set to GL_TRUE, so a shader reaches the level's layers or
    // faces together and GL ignores the layer argument of 0.
    m_CallLayer.GL().glBindImageTexture(static_cast<GLuint>(unit), record->name, 0, GL_TRUE, 0, GL_READ_WRITE,
                                        m_CallLayer.Translation().RenderTextureFormat(format));
}

void GfxDeviceGLES::SetRandomWriteTarget(int32_t index, int32_t textureID, int32_t bufferID)
{
    if (index < 0 || index >= kRandomWriteTargetCount)
    {
        WarningString("Random write target index out of bounds");
        return;
    }
    m_State.randomWriteTextures[index] = textureID;
    m_State.randomWriteBuffers[index] = bufferID;
    // Tracks how far the loops over the targets must go; -1 means none. With targets 1 and 4 set
    // they visit 0 to 4 and pass over the slots whose two IDs are 0.
    m_State.highestRandomWrite = std::max(m_State.highestRandomWrite, index);
}

void GfxDeviceGLES::SetRandomWriteTargetTexture(int32_t index, int32_t textureID)
{
    SetRandomWriteTarget(index, textureID, 0);
}

void GfxDeviceGLES::SetRandomWriteTargetBuffer(int32_t index, int32_t bufferID)
{
    SetRandomWriteTarget(index, 0, bufferID);
}

void GfxDeviceGLES::ClearRandomWriteTargets()
{
    for (int32_t index = 0; index <= m_State.highestRandomWrite; ++index)
    {
        m_State.randomWriteTextures[index] = 0;
        m_State.randomWriteBuffers[index] = 0;
    }
    m_State.highestRandomWrite = -1;
}

void GfxDeviceGLES::BindRandomWriteTargets()
{
    const ProgramParameterLayout* parameters = m_State.activeParameters;
    for (int32_t index = 0; index <= m_State.highestRandomWrite; ++index)
    {
        // A texture takes precedence over a buffer in the same slot. The two public setters write
        // 0 for the other kind, so setting one replaces the other.
        if (m_State.randomWriteTextures[index] != 0)
        {
            BindRandomWriteTexture(index, m_State.randomWriteTextures[index]);
            continue;
        }
        if (m_State.randomWriteBuffers[index] == 0)
            continue;
        // The program's buffer list is indexed by binding; its entry names the binding of the counter.
        const int32_t counterBinding =
            parameters != nullptr && static_cast<size_t>(index) < parameters->bufferParams.size()
                ? parameters->bufferParams[static_cast<size_t>(index)].extraValue
                : -1;
        // Bound as written and not read, with the counter reset to 0 each time.
        // UpdateComputeResources passes false for the reset, so counters carry on from one
        // dispatch to the next there.
        BindComputeBuffer(m_State.randomWriteBuffers[index], index, counterBinding, true, false, true);
    }
}

void GfxDeviceGLES::UpdateComputeResources(const ComputeResourceBindings& resources)
{
    if (!HasCompute())
        return;
    // Sampled textures and read buffers go before the random writes. A resource found in both
    // lists is then checked against its earlier write, before the last loop gives it a new stamp.
    for (const ComputeTextureBinding& texture : resources.textures)
    {
        const TextureRecordGLES* record = FindTextureRecordGLES(texture.textureID);
        if (record == nullptr)
            continue;
        m_State.barriers.AddPendingIfWritten(kBarrierTextureFetch, record->imageWriteStamp);
        BindTexture(record->name, texture.dimension, texture.unit, texture.samplerKind);
    }
    for (const ComputeBufferBinding& buffer : resources.buffers)
        BindComputeBuffer(buffer.bufferID, buffer.binding, buffer.counterBinding, false, true, false);
    for (const ComputeRandomWriteBinding& target : resources.randomWrites)
    {
        // The flag in the binding tells an image from a buffer and so decides what resourceID
        // refers to. It is masked off to leave the image unit.
        if ((target.binding & kComputeImageBinding) != 0)
            BindRandomWriteTexture(static_cast<int32_t>(target.binding & ~kComputeImageBinding),
                                   target.resourceID);
        else
            BindComputeBuffer(target.resourceID, static_cast<int32_t>(target.binding), target.counterBinding,
                              false, false, true);
    }
}

void GfxDeviceGLES::DispatchComputeProgram(ComputeProgram* program, uint32_t x, uint32_t y, uint32_t z)
{
    if (!HasCompute() || program == nullptr || program->name == kInvalidNameGLES)
        return;
    UseProgramCached(program->name, false, 0);
    // The mask has to be set before IssuePending, and both must precede the dispatch, so that
    // writes of earlier work are visible to this program's reads.
    m_State.barriers.relevantMask = kBarrierMaskDispatch;
    m_State.barriers.IssuePending(m_CallLayer);
    m_CallLayer.GL().glDispatchCompute(x, y, z);
}

void GfxDeviceGLES::DrawProcedural(PrimitiveKind kind, int32_t vertexCount, int32_t instanceCount)
{
    if (!HasCompute())
        return;
    BeforeDrawCall();
    m_CallLayer.DrawArrays(static_cast<int32_t>(kind), 0, vertexCount, instanceCount);
}

void GfxDeviceGLES::DrawProceduralIndirect(PrimitiveKind kind, int32_t bufferID, uint32_t offset)
{
    const ComputeBufferGLES* record = HasCompute() ? FindComputeBufferRecord(bufferID) : nullptr;
    if (record == nullptr)
        return;
    // The draw reads its arguments: a compute write into them needs the command barrier.
    m_State.barriers.AddPendingIfWritten(kBarrierCommand, record->writeStamp);
    // The pending bit and the mask are both in place before BeforeDrawCall, so its draw
    // preparation sees them.
    m_State.barriers.relevantMask = kBarrierMaskIndirectDraw;
    BeforeDrawCall();
    // With a buffer bound to the indirect target, GL takes the draw's argument as a byte offset
    // into that buffer, not as a memory address.
    m_CallLayer.BindDrawIndirectBuffer(record->data->GetName());
    m_CallLayer.DrawArraysIndirect(static_cast<int32_t>(kind), offset);
}
