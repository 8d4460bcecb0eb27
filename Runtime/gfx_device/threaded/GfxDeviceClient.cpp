/*
 * Implements the device the engine calls, which either calls a real device directly or writes
 * commands that a worker thread replays on it. In most methods m_RecordFlag picks the path: it is
 * true while the worker holds the context or a display list is recorded, false otherwise.
 * m_Context selects the stream, the main ring or the recording buffer, along with its shader
 * state. Created objects are proxies whose real member is filled by the side that makes the real
 * object, so commands carry proxy pointers. Calls that need an answer write to the main ring and
 * wait in AwaitReply.
 */
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/threaded/GfxCommand.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/gfx_device/threaded/ThreadedCommandRecords.h"
#include "Runtime/gfx_device/threaded/ThreadedDynamicVBO.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <tuple>
#include <type_traits>

namespace
{
// Takes the first Size bytes of a description as a map key. Two descriptions share a state exactly
// when those bytes are equal, so bytes that differ, even in padding, make a second state. The
// assertion stops a key longer than its description.
template <size_t Size, typename Description> std::array<uint8_t, Size> KeyOf(const Description& description)
{
    static_assert(sizeof(Description) >= Size);
    std::array<uint8_t, Size> key;
    std::memcpy(key.data(), &description, Size);
    return key;
}

Matrix4x4f Identity()
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    return matrix;
}
} // namespace

// The two flags are independent: threaded makes the ring and turns on command writing, withWorker
// makes the worker. A worker made without threading gets a null ring.
GfxDeviceClient::GfxDeviceClient(bool threaded, bool withWorker)
    : m_Threaded(threaded), m_RecordFlag(threaded)
{
    // The engine's pass code prepares the stages' parameter values only for a threadable device; without
    // them every program ran with no textures and no material values.
    isThreadable = true;
    if (threaded)
    {
        m_MainRing = std::make_unique<ThreadedRingBuffer>(ThreadedRingBuffer::kModeRing, kMainRingSize);
        m_MainWriter = std::make_unique<ThreadedStreamWriter>(*m_MainRing);
    }
    // Context 0 is normal rendering and has a null writer when there is no ring. Context 1 is
    // display-list recording and has a writer with or without threads.
    m_Contexts[0].writer = m_MainWriter.get();
    m_Contexts[1].writer = &m_RecordingWriter;
    m_WorldMatrix = Identity();
    m_GivenProjection = Identity();
    m_WorldViewMatrix = Identity();
    m_ViewMatrix = Identity();
    m_ProjectionMatrix = Identity();
    m_ViewProjectionMatrix = Identity();
    if (withWorker)
        m_Worker = std::make_unique<GfxDeviceWorker>(kDisplayListLevels, m_MainRing.get());
    // The back buffer's proxies exist before a real device does, so the engine can hold and bind
    // them at once. AttachRealDevice fills in their real surfaces later.
    m_BackBufferColor = NewSurface(true);
    m_BackBufferDepth = NewSurface(false);
    m_BackBufferColor->backBuffer = 1;
    m_BackBufferDepth->backBuffer = 1;
    backBufferColor = m_BackBufferColor;
    backBufferDepth = m_BackBufferDepth;
    m_BoundColor[0] = m_BackBufferColor;
    m_BoundDepth = m_BackBufferDepth;
}

// The order matters here: base resources go while the writer and the worker still exist, then the
// worker is told to quit, and only then are the objects freed that commands in the ring may still
// point to.
GfxDeviceClient::~GfxDeviceClient()
{
    ReleaseBaseResources();
    // Without an attached device no quit command is sent and no reply is awaited.
    if (m_Threaded && m_RealDevice != nullptr)
    {
        WriteMainCommand(kGfxCmdQuit);
        AwaitReply();
    }
    OXLEN_DELETE(m_BackBufferColor, kMemGfxDevice);
    OXLEN_DELETE(m_BackBufferDepth, kMemGfxDevice);
    m_Declarations.Clear();
    // The context holds a plain pointer to the main writer, so it is cleared before the writer
    // goes. The ring itself is a member and outlives the worker, which was given its address.
    m_Contexts[0].writer = nullptr;
    m_MainWriter.reset();
    m_Worker.reset();
    // State records are shared by everyone who asked for the same description and no set operation
    // frees them, so they live until here.
    for (auto& entry : m_BlendStates)
        OXLEN_DELETE(entry.second, kMemGfxDevice);
    for (auto& entry : m_DepthStates)
        OXLEN_DELETE(entry.second, kMemGfxDevice);
    for (auto& entry : m_StencilStates)
        OXLEN_DELETE(entry.second, kMemGfxDevice);
    for (auto& entry : m_RasterStates)
        OXLEN_DELETE(entry.second, kMemGfxDevice);
}

// Takes over the values the engine reads from the client and connects the back buffer's proxies.
// The real device is borrowed: the destructor does not delete it.
void GfxDeviceClient::AttachRealDevice(GfxDevice* device)
{
    m_RealDevice = device;
    rendererKind = device->rendererKind;
    deviceValue = device->deviceValue;
    deviceValue7 = device->deviceValue7;
    m_FrameKey = device->GetFrameKey();
    m_BackBufferColor->real = device->GetBackBufferColorSurface();
    m_BackBufferDepth->real = device->GetBackBufferDepthSurface();
    // Made now, with the context lent (the worker waits meanwhile): afterwards the worker only uses the
    // buffer, and the client only asks it for chunk handles.
    m_RealDynamicVBO = WithContext([](GfxDevice& real) { return real.GetDynamicVBO(); });
}

// Normally returns what AttachRealDevice looked up. It asks again only if that gave nothing, and
// returns null while no device is attached.
DynamicVBO* GfxDeviceClient::RealDynamicVBO()
{
    if (m_RealDynamicVBO == nullptr && m_RealDevice != nullptr)
        m_RealDynamicVBO = m_RealDevice->GetDynamicVBO();
    return m_RealDynamicVBO;
}

DynamicVBO* GfxDeviceClient::CreateDynamicVBO()
{
    return OXLEN_NEW(ThreadedDynamicVBO, kMemGfxDevice, *this);
}

// Publishes first, because the worker cannot answer a command it has not been shown, and both
// threads would then wait for each other.
void GfxDeviceClient::AwaitReply()
{
    m_MainWriter->Publish();
    m_Worker->WaitForReply();
}

// True in three cases: there is no worker path, the context is lent to this side, or the caller is
// the worker itself, which would otherwise wait for its own reply. A blocking call made while
// recording on a threaded device is still sent, through the main ring and not into the list.
bool GfxDeviceClient::BlockingCallGoesDirect() const
{
    return !m_Threaded || !m_RecordFlag || OnWorkerThread();
}

bool GfxDeviceClient::OnWorkerThread() const
{
    return m_Worker != nullptr && m_Worker->IsCurrentThread();
}

// Setters leave their commands unpublished, so this makes them visible without waiting for them to
// run. Without a ring the normal context has no writer and nothing happens.
void GfxDeviceClient::FlushCommands()
{
    if (m_Context->writer != nullptr)
        m_Context->writer->Publish();
}

// Rendering state: mirrored first, then written (R) or called.

void GfxDeviceClient::InvalidateState()
{
    GfxDevice::InvalidateState();
    m_WorldMatrix = Identity();
    m_ViewMatrix = Identity();
    m_GivenProjection = Identity();
    m_ProjectionMatrix = Identity();
    m_WorldViewMatrix = Identity();
    m_ViewProjectionMatrix = Identity();
    // Marks world (1), view (2) and projection (4) as changed, so the next GetWorldViewMatrix
    // multiplies again.
    m_MatrixDirtyBits = 7;
    if (m_RecordFlag)
        WriteCommand(kGfxCmdInvalidateState);
    else
        m_RealDevice->InvalidateState();
}

void GfxDeviceClient::SetStateValue(int32_t value)
{
    deviceValue = value;
    if (!m_RecordFlag)
        return m_RealDevice->SetStateValue(value);
    // Arguments follow the command word in a fixed order without any tags. The reading side must
    // take the same items in the same order, or it would read the next command from the wrong
    // place.
    WriteCommand(kGfxCmdSetStateValue);
    Writer().WriteS32(value);
}

void GfxDeviceClient::Clear(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil)
{
    if (!m_RecordFlag)
        return m_RealDevice->Clear(clearFlags, color, depth, stencil);
    WriteCommand(kGfxCmdClear);
    Writer().WriteRecord(ClearRecord{clearFlags, {color.r, color.g, color.b, color.a}, depth, stencil});
    // Shows the worker this command together with the unpublished state commands before it, so it
    // can start on them early.
    Writer().Publish();
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool invert)
{
    // Sent only when the flag changes.
    if (invert == invertProjection)
        return;
    GfxDevice::SetInvertProjectionMatrix(invert);
    if (!m_RecordFlag)
        return m_RealDevice->SetInvertProjectionMatrix(invert);
    WriteCommand(kGfxCmdSetInvertProjectionMatrix);
    Writer().WriteBool(invert);
}

void GfxDeviceClient::BlendBarrier()
{
    if (!m_RecordFlag)
        return m_RealDevice->BlendBarrier();
    WriteCommand(kGfxCmdBlendBarrier);
}

// Returns one record per distinct description: a second request finds the first record and writes
// no command. On the recorded path the record is handed out before its real state exists. That
// works because the create command precedes any set command naming the record in the same stream.
template <typename Description, typename State, typename Map>
const State* GfxDeviceClient::CreateState(Map& map, const Description& description, uint32_t command,
                                          const State* (GfxDevice::*create)(const Description&))
{
    using Record = ClientDeviceState<Description, State>;
    // The key's length comes from the map's key type, so each kind of state can compare a
    // different number of leading bytes.
    const auto key = KeyOf<std::tuple_size_v<typename Map::key_type>>(description);
    auto found = map.find(key);
    if (found != map.end())
        return reinterpret_cast<const State*>(found->second);
    auto* record = OXLEN_NEW(Record, kMemGfxDevice);
    record->description = description;
    map.emplace(key, record);
    if (m_RecordFlag)
    {
        WriteCommand(command);
        Writer().WritePointer(record);
        Writer().Publish();
    }
    else
    {
        // The member pointer names the real device's create function, which lets one template
        // serve the four kinds of state.
        record->real = (m_RealDevice->*create)(description);
    }
    // The engine hands the record back to the set operation, which sends it.
    return reinterpret_cast<const State*>(record);
}

const BlendState* GfxDeviceClient::CreateBlendState(const BlendStateDesc& description)
{
    return CreateState(m_BlendStates, description, kGfxCmdCreateBlendState, &GfxDevice::CreateBlendState);
}

const DepthState* GfxDeviceClient::CreateDepthState(const DepthStateDesc& description)
{
    return CreateState(m_DepthStates, description, kGfxCmdCreateDepthState, &GfxDevice::CreateDepthState);
}

const StencilState* GfxDeviceClient::CreateStencilState(const StencilStateDesc& description)
{
    return CreateState(m_StencilStates, description, kGfxCmdCreateStencilState,
                       &GfxDevice::CreateStencilState);
}

const RasterState* GfxDeviceClient::CreateRasterState(const RasterStateDesc& description)
{
    return CreateState(m_RasterStates, description, kGfxCmdCreateRasterState, &GfxDevice::CreateRasterState);
}

// The state must come from CreateBlendState of this client, since the pointer is really a client
// record. The command carries the record and not record->real, which the worker may not have
// filled in yet.
void GfxDeviceClient::SetBlendState(const BlendState* state)
{
    const auto* record = reinterpret_cast<const ClientBlendState*>(state);
    if (!m_RecordFlag)
        return m_RealDevice->SetBlendState(record->real);
    WriteCommand(kGfxCmdSetBlendState);
    Writer().WritePointer(record);
}

// Null is a valid argument here and reaches the real device as null.
void GfxDeviceClient::SetRasterState(const RasterState* state)
{
    const auto* record = reinterpret_cast<const ClientRasterState*>(state);
    if (!m_RecordFlag)
        return m_RealDevice->SetRasterState(record != nullptr ? record->real : nullptr);
    WriteCommand(kGfxCmdSetRasterState);
    Writer().WritePointer(record);
}

void GfxDeviceClient::SetDepthState(const DepthState* state)
{
    const auto* record = reinterpret_cast<const ClientDepthState*>(state);
    if (!m_RecordFlag)
        return m_RealDevice->SetDepthState(record->real);
    WriteCommand(kGfxCmdSetDepthState);
    Writer().WritePointer(record);
}

void GfxDeviceClient::SetStencilState(const StencilState* state, int32_t reference)
{
    const auto* record = reinterpret_cast<const ClientStencilState*>(state);
    if (!m_RecordFlag)
        return m_RealDevice->SetStencilState(record->real, reference);
    WriteCommand(kGfxCmdSetStencilState);
    Writer().WritePointer(record);
    Writer().WriteS32(reference);
}

void GfxDeviceClient::SetSRGBWrite(bool enabled)
{
    m_SRGBWrite = enabled;
    if (!m_RecordFlag)
        return m_RealDevice->SetSRGBWrite(enabled);
    WriteCommand(kGfxCmdSetSRGBWrite);
    Writer().WriteBool(enabled);
}

void GfxDeviceClient::SetUserBackfaceMode(bool enabled)
{
    userBackfaceMode = enabled;
    if (!m_RecordFlag)
        return m_RealDevice->SetUserBackfaceMode(enabled);
    WriteCommand(kGfxCmdSetUserBackfaceMode);
    Writer().WriteBool(enabled);
}

void GfxDeviceClient::SetForceCullMode(int32_t cullMode)
{
    forcedCullMode = cullMode;
    if (!m_RecordFlag)
        return m_RealDevice->SetForceCullMode(cullMode);
    WriteCommand(kGfxCmdSetForceCullMode);
    Writer().WriteS32(cullMode);
}

void GfxDeviceClient::SetWireframe(bool wireframe)
{
    m_Wireframe = wireframe;
    if (!m_RecordFlag)
        return m_RealDevice->SetWireframe(wireframe);
    WriteCommand(kGfxCmdSetWireframe);
    Writer().WriteBool(wireframe);
}

// Only stores the matrix and marks it changed. The product with the view is left to
// GetWorldViewMatrix, so setting many world matrices in a row costs no multiplications.
void GfxDeviceClient::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_WorldMatrix = matrix;
    m_MatrixDirtyBits |= 1;
    if (!m_RecordFlag)
        return m_RealDevice->SetWorldMatrix(matrix);
    WriteCommand(kGfxCmdSetWorldMatrix);
    Writer().WriteRecord(matrix);
}

// Also resets the world matrix to the identity, so the world matrix of an object has to be set
// after the view.
void GfxDeviceClient::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_ViewMatrix = matrix;
    // Uses the device projection stored last, so the projection is set before the view it belongs
    // to.
    MultiplyMatrices4x4(&m_ProjectionMatrix, &m_ViewMatrix, &m_ViewProjectionMatrix);
    m_WorldMatrix = Identity();
    m_MatrixDirtyBits |= 1 | 2;
    if (!m_RecordFlag)
        return m_RealDevice->SetViewMatrix(matrix);
    WriteCommand(kGfxCmdSetViewMatrix);
    Writer().WriteRecord(matrix);
}

// Keeps two copies: the matrix as given, and one converted to the real device's conventions for
// use on this side. Both paths pass on the matrix as given, so the conversion does not travel with
// it.
void GfxDeviceClient::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_GivenProjection = matrix;
    m_ProjectionMatrix = matrix;
    // The conversion depends on the renderer and on the current invert flag. With no device
    // attached the second copy stays equal to the given matrix.
    if (m_RealDevice != nullptr)
        m_RealDevice->CalculateDeviceProjectionMatrix(m_ProjectionMatrix, rendererKind != kRendererMetal,
                                                      invertProjection);
    m_MatrixDirtyBits |= 4;
    if (!m_RecordFlag)
        return m_RealDevice->SetProjectionMatrix(matrix);
    WriteCommand(kGfxCmdSetProjectionMatrix);
    Writer().WriteRecord(matrix);
}

// Multiplies only if the world or the view changed since the last call, and clears just those two
// bits. After InvalidateState the bits are 7; this call leaves 4, the projection's bit.
const Matrix4x4f& GfxDeviceClient::GetWorldViewMatrix()
{
    if ((m_MatrixDirtyBits & 3) != 0)
    {
        MultiplyMatrices4x4(&m_ViewMatrix, &m_WorldMatrix, &m_WorldViewMatrix);
        m_MatrixDirtyBits &= ~3u;
    }
    return m_WorldViewMatrix;
}

void GfxDeviceClient::SetQuantizedFade(float fade)
{
    GfxDevice::SetQuantizedFade(fade);
    if (!m_RecordFlag)
        return m_RealDevice->SetQuantizedFade(fade);
    WriteCommand(kGfxCmdSetQuantizedFade);
    Writer().WriteF32(fade);
}

void GfxDeviceClient::SetInvertFrontFace(bool invert)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetInvertFrontFace(invert);
    WriteCommand(kGfxCmdSetInvertFrontFace);
    Writer().WriteBool(invert);
}

void GfxDeviceClient::SetViewport(const RectInt& rect)
{
    m_Viewport = rect;
    if (!m_RecordFlag)
        return m_RealDevice->SetViewport(rect);
    WriteCommand(kGfxCmdSetViewport);
    Writer().WriteRecord(rect);
}

void GfxDeviceClient::SetScissorRect(const RectInt& rect)
{
    m_ScissorRect = rect;
    // 1 means the scissor is on. DisableScissor sets 0 but leaves the stored rectangle as it was.
    m_ScissorState = 1;
    if (!m_RecordFlag)
        return m_RealDevice->SetScissorRect(rect);
    WriteCommand(kGfxCmdSetScissorRect);
    Writer().WriteRecord(rect);
}

void GfxDeviceClient::DisableScissor()
{
    m_ScissorState = 0;
    if (!m_RecordFlag)
        return m_RealDevice->DisableScissor();
    WriteCommand(kGfxCmdDisableScissor);
}

void GfxDeviceClient::SetGlobalDepthBias(float bias, float slopeBias)
{
    depthBias = bias;
    slopeDepthBias = slopeBias;
    if (!m_RecordFlag)
        return m_RealDevice->SetGlobalDepthBias(bias, slopeBias);
    WriteCommand(kGfxCmdSetGlobalDepthBias);
    Writer().WriteF32(bias);
    Writer().WriteF32(slopeBias);
}

// The stage and the count go ahead of the array, so the reader knows how many bindings follow. The
// count must not be negative: the cast to size_t would turn it into a huge size.
void GfxDeviceClient::SetTextures(int32_t stage, int32_t count, const ProgramTextureBinding* textures)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetTextures(stage, count, textures);
    WriteCommand(kGfxCmdSetTextures);
    Writer().WriteRecord(std::array<int32_t, 2>{stage, count});
    Writer().WriteArray(textures, sizeof(ProgramTextureBinding) * static_cast<size_t>(count));
}

void GfxDeviceClient::SetTextureParams(int32_t textureID, int32_t dimension, int32_t filter, int32_t wrap,
                                       int32_t anisotropy, bool hasMipmaps, int32_t colorSpace, float mipBias)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetTextureParams(textureID, dimension, filter, wrap, anisotropy, hasMipmaps,
                                              colorSpace, mipBias);
    WriteCommand(kGfxCmdSetTextureParams);
    Writer().WriteRecord(TextureParamsRecord{textureID, dimension, filter, wrap, anisotropy, mipBias,
                                             hasMipmaps ? 1u : 0u, colorSpace});
    Writer().Publish();
}

void GfxDeviceClient::SetShaderProperties(const ShaderPropertyList& properties)
{
    if (!m_RecordFlag)
        return m_RealDevice->SetShaderProperties(properties);
    // The list carries no length for its values, so it is derived as the furthest end of any
    // entry. With a matrix at index 4 and a vector at index 20 the ends are 20 and 24, so 24 words
    // or 96 bytes are sent. An empty list gives 0.
    int32_t valueCount = 0;
    for (int32_t index = 0; index < properties.count; ++index)
    {
        const ShaderPropertyEntry& entry = properties.entries[index];
        // Sizes in words: a texture takes 1, a matrix 16 and any other type 4, even where fewer
        // are used. The values must therefore be readable up to that end.
        const int32_t size = entry.textureDimension != 0 ? 1 : entry.type == kShaderPropertyMatrix ? 16 : 4;
        valueCount = std::max(valueCount, entry.valueIndex + size);
    }
    WriteCommand(kGfxCmdSetShaderProperties);
    Writer().WriteRecord(std::array<int32_t, 2>{properties.count, valueCount});
    Writer().WriteArray(properties.entries,
                        sizeof(ShaderPropertyEntry) * static_cast<size_t>(properties.count));
    Writer().WriteArray(properties.values, sizeof(uint32_t) * static_cast<size_t>(valueCount));
}

GpuProgram* GfxDeviceClient::CreateGpuProgram(const char* text, GpuProgramBindings& bindings)
{
    if (BlockingCallGoesDirect())
        return m_RealDevice->CreateGpuProgram(text, bindings);
    // The record below holds this local's address as well as the caller's text and bindings, so
    // the function may not return before the worker has replied.
    GpuProgram* program = nullptr;
    WriteMainCommand(kGfxCmdCreateGpuProgram);
    MainWriter().WriteRecord(ProgramCreationRecord{text, &bindings, &program}, kStreamPointerAlignment);
    AwaitReply();
    return program;
}

// Passes null values for the six stages, so the header gives them value size 0 and no arrays
// follow.
void GfxDeviceClient::SetShadersMainThread(GpuProgram* const* programs,
                                           ProgramParameterLayout* const* parameters)
{
    const uint8_t* const values[6] = {};
    SetShaders(programs, parameters, values);
}

void GfxDeviceClient::SetShadersThreadable(GpuProgram* const* programs,
                                           ProgramParameterLayout* const* parameters,
                                           const uint8_t* const* values)
{
    SetShaders(programs, parameters, values);
}

// Works out which stages will run from the programs alone. The flags belong to the current
// context, so setting shaders in a recording leaves the normal context's flags untouched.
void GfxDeviceClient::SetStageFlags(GpuProgram* const* programs)
{
    bool* flags = m_Context->state.stageFlags;
    std::fill(flags, flags + 6, false);
    for (int32_t stage = 0; stage < 6; ++stage)
    {
        if (programs[stage] == nullptr)
            continue;
        // A program of kind 6 runs both the vertex and the fragment stage.
        const int32_t kind = programs[stage]->programKind;
        // A program counts only in the slot of its own kind: one of kind 2 in slot 2 sets flag 2,
        // while in slot 3 it sets nothing. Kind 6 sets flags 1 and 2 from whichever slot it is in.
        if (kind == 6)
            flags[1] = flags[2] = true;
        else if (kind == stage)
            flags[stage] = true;
    }
    m_Context->state.shadersSet = true;
}

// Takes finished flags where SetStageFlags derives them from programs. The parameter is a
// reference to an array of six, so the compiler rejects any other length.
void GfxDeviceClient::TakeStageFlags(const bool (&flags)[6])
{
    std::copy(std::begin(flags), std::end(flags), m_Context->state.stageFlags);
    m_Context->state.shadersSet = true;
}

// Writes the fixed part of the shader command. The value pointers are tested for null but not
// read, which SetShadersPreparing relies on when it passes pointers that are not value buffers.
void GfxDeviceClient::WriteShaderHeader(GpuProgram* const* programs,
                                        ProgramParameterLayout* const* parameters,
                                        const uint8_t* const* values)
{
    // Zeroed first, so a stage without a program reads as null pointers and size 0.
    ShaderHeaderRecord header = {};
    for (int32_t stage = 0; stage < 6; ++stage)
    {
        if (programs[stage] == nullptr)
            continue;
        header.programs[stage] = programs[stage];
        header.parameters[stage] = parameters[stage];
        // The size tells the reader how many bytes follow for this stage. It stays 0 when either
        // the values or the layout are missing.
        if (values[stage] != nullptr && parameters[stage] != nullptr)
            header.valueSizes[stage] = static_cast<uint32_t>(parameters[stage]->valueSize);
    }
    WriteCommand(kGfxCmdSetShaders);
    Writer().WriteRecord(header, kStreamPointerAlignment);
}

void GfxDeviceClient::SetShaders(GpuProgram* const* programs, ProgramParameterLayout* const* parameters,
                                 const uint8_t* const* values)
{
    SetStageFlags(programs);
    if (!m_RecordFlag)
    {
        // Only a threadable device accepts prepared values, and the flag is also what makes the
        // cast valid. Any other device gets programs and layouts without the values.
        if (m_RealDevice->isThreadable)
            static_cast<GfxThreadableDevice*>(m_RealDevice)
                ->SetShadersThreadable(programs, parameters, values);
        else
            m_RealDevice->SetShadersMainThread(programs, parameters);
        return;
    }
    // The value arrays follow the header in stage order, one for each stage with a nonzero size.
    // The conditions below have to agree with those in WriteShaderHeader: sizes of 0, 64 and 32
    // promise exactly two arrays.
    WriteShaderHeader(programs, parameters, values);
    for (int32_t stage = 0; stage < 6; ++stage)
        if (programs[stage] != nullptr && values[stage] != nullptr && parameters[stage] != nullptr &&
            parameters[stage]->valueSize > 0)
            Writer().WriteArray(values[stage], static_cast<size_t>(parameters[stage]->valueSize));
}

// Fills in the parameter values itself instead of taking them ready-made. On the direct path they
// go into temporary buffers that SetShaders passes on; on the recorded path they are written
// straight into the reserved space of the stream, which saves a copy.
void GfxDeviceClient::SetShadersPreparing(GpuProgram* const* programs,
                                          ProgramParameterLayout* const* parameters,
                                          const ShaderPropertySources& sources)
{
    // While recording, built-in values are left for each call to fetch: they become patches.
    ShaderPropertySources fill = sources;
    if (m_RecordingDepth > 0)
        fill.builtins = nullptr;
    bool missing = false;
    // Recording sets m_RecordFlag, so on this path no recording is open and the built-in values
    // are still among the sources.
    if (!m_RecordFlag)
    {
        dynamic_array<uint8_t> buffers[6] = {
            dynamic_array<uint8_t>(kMemTempAlloc), dynamic_array<uint8_t>(kMemTempAlloc),
            dynamic_array<uint8_t>(kMemTempAlloc), dynamic_array<uint8_t>(kMemTempAlloc),
            dynamic_array<uint8_t>(kMemTempAlloc), dynamic_array<uint8_t>(kMemTempAlloc)};
        const uint8_t* values[6] = {};
        for (int32_t stage = 0; stage < 6; ++stage)
        {
            if (programs[stage] == nullptr || parameters[stage] == nullptr)
                continue;
            // Finalise comes before valueSize is read, here and on the recorded path, so that the
            // buffer is sized from the finished layout.
            parameters[stage]->Finalise();
            // At least four bytes, so a layout without values still has a buffer to point at: a
            // size of 0 gives 4, a size of 112 stays 112.
            buffers[stage].resize(static_cast<size_t>(std::max(parameters[stage]->valueSize, 4)));
            parameters[stage]->PrepareValues(fill, buffers[stage].data(), buffers[stage].data(), nullptr,
                                             missing);
            values[stage] = buffers[stage].data();
        }
        return SetShaders(programs, parameters, values);
    }
    SetStageFlags(programs);
    // Any non-null entry: the header takes each stage's value size.
    const uint8_t* sized[6] = {};
    for (int32_t stage = 0; stage < 6; ++stage)
    {
        if (parameters[stage] == nullptr)
            continue;
        parameters[stage]->Finalise();
        sized[stage] = reinterpret_cast<const uint8_t*>(parameters[stage]);
    }
    WriteShaderHeader(programs, parameters, sized);
    // The context collects the patches while a list is recorded. In normal threaded rendering
    // there is none, because the values are final when written.
    ProgramValueRecorder* recorder = m_RecordingDepth > 0 ? m_Context : nullptr;
    for (int32_t stage = 0; stage < 6; ++stage)
    {
        // Skips exactly the stages whose header size is 0, so the reader finds the arrays it was
        // told of.
        if (programs[stage] == nullptr || parameters[stage] == nullptr || parameters[stage]->valueSize <= 0)
            continue;
        // Reserved and filled one stage at a time, because the next reservation may move a growing
        // buffer and leave an earlier pointer dangling.
        uint8_t* target = Writer().ReserveArray(static_cast<size_t>(parameters[stage]->valueSize));
        // Offsets from the buffer's start as it is now: a recording buffer may move as it grows, the
        // offsets stay.
        parameters[stage]->PrepareValues(fill, target, Writer().Ring().GetBuffer(), recorder, missing);
    }
}

// The framebuffer has to be asked for with the context held, so it is borrowed for the call. The
// result is 0 with no device or with one that is not threadable, for which the cast would be
// invalid.
uint32_t GfxDeviceClient::GetDefaultFramebuffer()
{
    if (m_RealDevice == nullptr || !m_RealDevice->isThreadable)
        return 0;
    return WithContext([](GfxDevice& real)
                       { return static_cast<GfxThreadableDevice&>(real).GetDefaultFramebuffer(); });
}

void GfxDeviceClient::SetCapability9(bool enabled)
{
    if (m_RealDevice == nullptr || !m_RealDevice->isThreadable)
        return;
    WithContext(
        [enabled](GfxDevice& real)
        {
            static_cast<GfxThreadableDevice&>(real).SetCapability9(enabled);
            // WithContext hands back the callback's result; this one only gives it something to
            // return, and it is dropped.
            return true;
        });
}

// Answers for the current context, so during a recording it reflects the shaders set in the list.
// A stage outside 0 to 5 is false and does not reach the array.
bool GfxDeviceClient::IsShaderActive(int32_t stage) const
{
    return stage >= 0 && stage < 6 && m_Context->state.stageFlags[stage];
}

void GfxDeviceClient::DestroySubProgram(Prismatica::SubProgram* program)
{
    // Destroying something cannot be repeated, so a recording that contains this is played once by
    // EndRecording and not kept for replay.
    NoteOneShot();
    if (!m_RecordFlag)
        return m_RealDevice->DestroySubProgram(program);
    WriteCommand(kGfxCmdDestroySubProgram);
    Writer().WritePointer(program);
}

void GfxDeviceClient::RegisterConstantBuffer(int32_t nameId, int32_t size)
{
    if (!m_RecordFlag)
        return m_RealDevice->RegisterConstantBuffer(nameId, size);
    WriteCommand(kGfxCmdRegisterConstantBuffer);
    Writer().WriteS32(nameId);
    Writer().WriteS32(size);
}

// Buffers and declarations: proxies handed out at once, their real objects made by the worker (T) or here.

template <typename Buffer> Buffer* GfxDeviceClient::CreateBuffer(uint32_t command)
{
    // The caller gets the proxy at once and may use it in further commands before the real buffer
    // exists, because the create command runs ahead of them.
    auto* proxy = OXLEN_NEW(ThreadedBuffer<Buffer>, kMemGfxDevice);
    if constexpr (std::is_same_v<Buffer, IndexBuffer>)
        RegisterIndexBuffer(proxy);
    else
        RegisterVertexBuffer(proxy);
    if (m_RecordFlag)
    {
        WriteCommand(command);
        // The stream stores a bare address, so the pointer is first converted to the buffer type
        // the reader will take it as.
        Writer().WritePointer(static_cast<Buffer*>(proxy));
        Writer().Publish();
    }
    else if constexpr (std::is_same_v<Buffer, IndexBuffer>)
        proxy->real = m_RealDevice->CreateIndexBuffer();
    else
        proxy->real = m_RealDevice->CreateVertexBuffer();
    return proxy;
}

template <typename Buffer>
void GfxDeviceClient::UpdateBuffer(uint32_t command, Buffer* buffer, int32_t usage, int32_t value,
                                   size_t size, const void* data)
{
    auto* proxy = static_cast<ThreadedBuffer<Buffer>*>(buffer);
    // Remembered on both paths before anything is sent. BeginBufferWrite later uses lastSize when
    // it is asked for the whole buffer.
    proxy->lastUsageMode = usage;
    proxy->lastUpdateValue = value;
    proxy->lastSize = size;
    proxy->usageMode = usage;
    proxy->updateValue = value;
    proxy->size = size;
    if (!m_RecordFlag)
    {
        if constexpr (std::is_same_v<Buffer, IndexBuffer>)
            m_RealDevice->UpdateIndexBuffer(proxy->real, usage, value, size, data);
        else
            m_RealDevice->UpdateVertexBuffer(proxy->real, usage, value, size, data);
        return;
    }
    WriteCommand(command);
    // The record's last field says whether a data block follows. A null pointer sends the size and
    // usage alone, and the reader must then not look for data.
    Writer().WriteRecord(BufferUpdateRecord<Buffer>{buffer, usage, value, size, 0, data != nullptr ? 1u : 0u},
                         kStreamPointerAlignment);
    if (data != nullptr)
        Writer().WriteData(data, size, false);
}

// On the direct path the caller writes into the real device's memory. On the recorded path it gets
// staging memory that EndBufferWrite sends and frees, so a begin must be matched by its end before
// the next begin on the same buffer.
template <typename Buffer> void* GfxDeviceClient::BeginBufferWrite(Buffer* buffer, size_t offset, size_t size)
{
    auto* proxy = static_cast<ThreadedBuffer<Buffer>*>(buffer);
    if (!m_RecordFlag)
    {
        if constexpr (std::is_same_v<Buffer, IndexBuffer>)
            return m_RealDevice->BeginIndexBufferWrite(proxy->real, offset, size);
        else
            return m_RealDevice->BeginVertexBufferWrite(proxy->real, offset, size);
    }
    // No range stands for the whole buffer of the last update.
    if (offset == 0 && size == 0)
        size = proxy->lastSize;
    // For Begin(0, 0) after an update of 1,024 bytes this allocates 1,024. The offset is kept in
    // the proxy, because EndBufferWrite is not given it.
    proxy->staging = static_cast<uint8_t*>(OXLEN_NEW_BYTES(kMemGfxDevice, size, 32));
    proxy->stagingOffset = offset;
    proxy->stagingSize = size;
    return proxy->staging;
}

// The size is what the caller really wrote and may be less than was asked for. After a begin at
// offset 256 for 1,024 bytes, an end with 100 sends only bytes 256 to 355 of the buffer.
template <typename Buffer> void GfxDeviceClient::EndBufferWrite(uint32_t command, Buffer* buffer, size_t size)
{
    auto* proxy = static_cast<ThreadedBuffer<Buffer>*>(buffer);
    if (!m_RecordFlag)
    {
        if constexpr (std::is_same_v<Buffer, IndexBuffer>)
            m_RealDevice->EndIndexBufferWrite(proxy->real, size);
        else
            m_RealDevice->EndVertexBufferWrite(proxy->real, size);
        return;
    }
    // With nothing written no command is sent, but the staging memory is still freed below.
    if (size > 0)
    {
        WriteCommand(command);
        Writer().WriteRecord(BufferWriteRecord<Buffer>{buffer, proxy->stagingOffset, size},
                             kStreamPointerAlignment);
        // Passing false puts the bytes themselves into the stream. A reference would not do,
        // because the staging memory is freed right after.
        Writer().WriteData(proxy->staging, size, false);
    }
    OXLEN_FREE(kMemGfxDevice, proxy->staging);
    proxy->staging = nullptr;
    proxy->stagingOffset = 0;
    proxy->stagingSize = 0;
}

// Null is ignored. The proxy leaves the client's register at once, while the objects go later on
// the recorded path.
template <typename Buffer> void GfxDeviceClient::DeleteBuffer(uint32_t command, Buffer* buffer)
{
    if (buffer == nullptr)
        return;
    auto* proxy = static_cast<ThreadedBuffer<Buffer>*>(buffer);
    if constexpr (std::is_same_v<Buffer, IndexBuffer>)
        UnregisterIndexBuffer(proxy);
    else
        UnregisterVertexBuffer(proxy);
    // Sent through the stream so that the commands already written, which may name this proxy, run
    // before it is freed. The caller must not use the buffer after this call.
    if (m_RecordFlag)
    {
        // The worker frees the proxy after the real buffer.
        WriteCommand(command);
        Writer().WritePointer(buffer);
        Writer().Publish();
        return;
    }
    // With no commands waiting, the real buffer and then its proxy can go immediately; the proxy
    // goes last because it holds the pointer to the real one.
    if constexpr (std::is_same_v<Buffer, IndexBuffer>)
        m_RealDevice->DeleteIndexBuffer(proxy->real);
    else
        m_RealDevice->DeleteVertexBuffer(proxy->real);
    OXLEN_DELETE(proxy, kMemGfxDevice);
}

IndexBuffer* GfxDeviceClient::CreateIndexBuffer()
{
    return CreateBuffer<IndexBuffer>(kGfxCmdCreateIndexBuffer);
}

void GfxDeviceClient::UpdateIndexBuffer(IndexBuffer* buffer, int32_t usage, int32_t value, size_t size,
                                        const void* data)
{
    UpdateBuffer(kGfxCmdUpdateIndexBuffer, buffer, usage, value, size, data);
}

void* GfxDeviceClient::BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size)
{
    return BeginBufferWrite(buffer, offset, size);
}

void GfxDeviceClient::EndIndexBufferWrite(IndexBuffer* buffer, size_t size)
{
    EndBufferWrite(kGfxCmdWriteIndexBuffer, buffer, size);
}

void GfxDeviceClient::DeleteIndexBuffer(IndexBuffer* buffer)
{
    DeleteBuffer(kGfxCmdDeleteIndexBuffer, buffer);
}

VertexBuffer* GfxDeviceClient::CreateVertexBuffer()
{
    return CreateBuffer<VertexBuffer>(kGfxCmdCreateVertexBuffer);
}

void GfxDeviceClient::UpdateVertexBuffer(VertexBuffer* buffer, int32_t usage, int32_t value, size_t size,
                                         const void* data)
{
    UpdateBuffer(kGfxCmdUpdateVertexBuffer, buffer, usage, value, size, data);
}

void* GfxDeviceClient::BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size)
{
    return BeginBufferWrite(buffer, offset, size);
}

void GfxDeviceClient::EndVertexBufferWrite(VertexBuffer* buffer, size_t size)
{
    EndBufferWrite(kGfxCmdWriteVertexBuffer, buffer, size);
}

void GfxDeviceClient::DeleteVertexBuffer(VertexBuffer* buffer)
{
    DeleteBuffer(kGfxCmdDeleteVertexBuffer, buffer);
}

VertexDeclaration* GfxDeviceClient::CreateVertexDeclaration(const ChannelLayout& layout)
{
    auto* declaration = static_cast<ThreadedVertexDeclaration*>(m_Declarations.GetVertexDeclaration(layout));
    // The real declaration was requested by an earlier call, so asking for the same one again
    // writes no command and makes no second object.
    if (declaration->created)
        return declaration;
    if (m_Threaded)
    {
        WriteCommand(kGfxCmdCreateVertexDeclaration);
        Writer().WritePointer(declaration);
        Writer().WriteRecord(layout);
        Writer().Publish();
    }
    else
    {
        declaration->real = m_RealDevice->CreateVertexDeclaration(layout);
    }
    declaration->created = true;
    return declaration;
}

// Draws with proxies on the threaded path, where they are translated when the command runs, and
// with the real objects otherwise.
void GfxDeviceClient::DrawBuffers(IndexBuffer* indices, const VertexStream* streams, int32_t streamCount,
                                  const DrawRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                                  const VertexInputMap& inputs)
{
    BeforeDrawCall();
    if (!m_Threaded)
    {
        // The direct path translates at most 8 streams into this fixed array: a call with 10
        // passes on the first 8 and a count of 8.
        VertexStream real[8];
        const int32_t count = std::min(streamCount, 8);
        for (int32_t index = 0; index < count; ++index)
            real[index] = {RealBufferOf(streams[index].buffer), streams[index].stride};
        return m_RealDevice->DrawBuffers(RealBufferOf(indices), real, count, ranges, rangeCount,
                                         RealDeclarationOf(declaration), inputs);
    }
    WriteCommand(kGfxCmdDrawBuffers);
    // The counts come first because they tell the reader the length of the stream array and the
    // range array that follow.
    Writer().WriteRecord(DrawHeaderRecord{indices, streamCount, rangeCount, declaration, inputs, 0},
                         kStreamPointerAlignment);
    // Reserves the space and builds the records in it one by one, aligned for the pointers they
    // hold.
    uint8_t* records = Writer().ReserveArray(sizeof(VertexStream) * static_cast<size_t>(streamCount),
                                             kStreamPointerAlignment);
    for (int32_t index = 0; index < streamCount; ++index)
    {
        // The stream records' padding stays zero.
        VertexStream stream = {};
        stream.buffer = streams[index].buffer;
        stream.stride = streams[index].stride;
        std::memcpy(records + sizeof(VertexStream) * static_cast<size_t>(index), &stream, sizeof(stream));
    }
    Writer().WriteArray(ranges, sizeof(DrawRange) * static_cast<size_t>(rangeCount));
    // A draw is real work for the worker, so it is published at once together with the state set
    // before it.
    Writer().Publish();
}

void GfxDeviceClient::AddSetPassCallStat()
{
    GfxDevice::AddSetPassCallStat();
    if (!m_Threaded)
        return m_RealDevice->AddSetPassCallStat();
    WriteCommand(kGfxCmdAddSetPassCallStat);
}

// Render surfaces and targets. Surfaces are made and destroyed by the worker while it holds the context;
// with no thread, or while the context is lent, here (a command written meanwhile would run on the worker
// without the context).

ClientRenderSurface* GfxDeviceClient::NewSurface(bool color)
{
    // The caller owns the result: the back buffer's two proxies are freed by the destructor, the
    // others through DestroyRenderSurface or DeallocRenderSurface.
    auto* surface = OXLEN_NEW(ClientRenderSurface, kMemGfxDevice);
    surface->colorSurface = color ? 1 : 0;
    return surface;
}

// Replaces the proxies in a copy of the binding and keeps its other fields. A null surface stands
// for the real back buffer: two colours, the second null, become the first one's real surface and
// the back buffer's colour.
RenderTargetBinding GfxDeviceClient::RealBinding(const RenderTargetBinding& binding) const
{
    RenderTargetBinding real = binding;
    for (int32_t index = 0; index < binding.colorCount && index < RenderTargetBinding::kMaxColorSurfaces;
         ++index)
        real.colorSurfaces[index] = binding.colorSurfaces[index] != nullptr
                                        ? RealSurfaceOf(binding.colorSurfaces[index])
                                        : m_RealDevice->GetBackBufferColorSurface();
    real.depthSurface = binding.depthSurface != nullptr ? RealSurfaceOf(binding.depthSurface)
                                                        : m_RealDevice->GetBackBufferDepthSurface();
    return real;
}

// Remembers the binding with the client's proxies, so GetActiveRenderColorSurface can answer
// without asking the worker.
void GfxDeviceClient::SetRenderTargets(const RenderTargetBinding& binding)
{
    // Slots past the count are cleared, so surfaces from an earlier, larger binding do not linger:
    // going from three colours to one empties slots 1 and 2.
    for (int32_t index = 0; index < RenderTargetBinding::kMaxColorSurfaces; ++index)
        m_BoundColor[index] = index < binding.colorCount ? binding.colorSurfaces[index] : nullptr;
    m_BoundDepth = binding.depthSurface;
    m_BoundColorCount = binding.colorCount;
    activeCubeFace = binding.cubeFace;
    const RenderSurfaceBase* color = m_BoundColor[0];
    // Compares the first colour surface only, and leaves out the back buffer. A 512 by 512 colour
    // with a 256 by 256 depth logs the error, and the binding is still carried out.
    if (color != nullptr && color->backBuffer == 0 && m_BoundDepth != nullptr &&
        (color->width != m_BoundDepth->width || color->height != m_BoundDepth->height))
        ErrorString("Dimensions of color surface does not match dimensions of depth surface");
    if (!m_RecordFlag)
        return m_RealDevice->SetRenderTargets(RealBinding(binding));
    WriteCommand(kGfxCmdSetRenderTargets);
    Writer().WriteRecord(binding, kStreamPointerAlignment);
    Writer().Publish();
}

// Fills the proxy's description here, so the engine can read sizes and format at once, even though
// the real surface may not exist yet.
RenderSurfaceBase* GfxDeviceClient::CreateRenderColorSurface(int32_t textureID, int32_t width, int32_t height,
                                                             int32_t samples, int32_t depth,
                                                             int32_t dimension, int32_t format,
                                                             uint32_t flags)
{
    ClientRenderSurface* surface = NewSurface(true);
    surface->textureID = textureID;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->depth = depth;
    surface->flags = flags;
    surface->dimension = dimension;
    surface->format = format;
    if (!m_RecordFlag)
    {
        surface->real = m_RealDevice->CreateRenderColorSurface(textureID, width, height, samples, depth,
                                                               dimension, format, flags);
        return surface;
    }
    // The worker gets the proxy to fill in and the create arguments as a record of their own, so
    // it need not read the description back from the proxy.
    WriteCommand(kGfxCmdCreateRenderColorSurface);
    Writer().WritePointer(surface);
    Writer().WriteRecord(
        ColorSurfaceRecord{textureID, width, height, samples, depth, dimension, format, flags});
    return surface;
}

RenderSurfaceBase* GfxDeviceClient::CreateRenderDepthSurface(int32_t textureID, int32_t width, int32_t height,
                                                             int32_t samples, int32_t dimension,
                                                             int32_t depthFormat, uint32_t flags)
{
    ClientRenderSurface* surface = NewSurface(false);
    surface->textureID = textureID;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->flags = flags;
    surface->dimension = dimension;
    // A depth surface keeps its depth format in the same field that holds a colour surface's
    // format.
    surface->format = depthFormat;
    if (!m_RecordFlag)
    {
        surface->real = m_RealDevice->CreateRenderDepthSurface(textureID, width, height, samples, dimension,
                                                               depthFormat, flags);
        return surface;
    }
    WriteCommand(kGfxCmdCreateRenderDepthSurface);
    Writer().WritePointer(surface);
    Writer().WriteRecord(
        DepthSurfaceRecord{textureID, width, height, samples, dimension, depthFormat, flags});
    return surface;
}

// Clears the caller's pointer on both paths, so it cannot be used again while the proxy waits in
// the stream for its turn.
void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    if (surface == nullptr)
        return;
    auto* proxy = static_cast<ClientRenderSurface*>(surface);
    surface = nullptr;
    if (m_RecordFlag)
    {
        // The proxy is not deleted here, since earlier commands may still refer to it. It travels
        // with the command as the way to the real surface.
        WriteCommand(kGfxCmdDestroyRenderSurface);
        Writer().WritePointer(proxy);
        return;
    }
    m_RealDevice->DestroyRenderSurface(proxy->real);
    OXLEN_DELETE(proxy, kMemGfxDevice);
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (!m_RecordFlag)
        return m_RealDevice->ResolveColorSurface(RealSurfaceOf(source), RealSurfaceOf(destination));
    WriteCommand(kGfxCmdResolveColorSurface);
    Writer().WritePointer(source);
    Writer().WritePointer(destination);
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (!m_RecordFlag)
        return m_RealDevice->ResolveDepthIntoTexture(RealSurfaceOf(color), RealSurfaceOf(depth));
    WriteCommand(kGfxCmdResolveDepthIntoTexture);
    Writer().WriteRecord(SurfacePairRecord{color, depth}, kStreamPointerAlignment);
}

// The proxy's usage flags are reset at once on this side, without waiting for the command to run.
void GfxDeviceClient::DiscardContents(RenderSurfaceBase* surface)
{
    ResetSurfaceFlags(surface);
    if (!m_RecordFlag)
        return m_RealDevice->DiscardContents(RealSurfaceOf(surface));
    WriteCommand(kGfxCmdDiscardContents);
    Writer().WritePointer(surface);
}

void GfxDeviceClient::ResetAllSurfaceFlags()
{
    for (RenderSurfaceBase* surface : m_BoundColor)
        ResetSurfaceFlags(surface);
    ResetSurfaceFlags(m_BoundDepth);
}

void GfxDeviceClient::ResetSurfaceFlags(RenderSurfaceBase* surface)
{
    // Null is allowed, because ResetAllSurfaceFlags passes every colour slot, bound or not.
    if (surface != nullptr)
        static_cast<ClientRenderSurface*>(surface)->usageFlags = 0;
}

RenderSurfaceBase* GfxDeviceClient::GetActiveRenderColorSurface(int32_t index)
{
    return index >= 0 && index < RenderTargetBinding::kMaxColorSurfaces ? m_BoundColor[index] : nullptr;
}

// Makes a surface without a description; CopyRenderSurfaceDesc can give it one, and
// DeallocRenderSurface takes it back.
RenderSurfaceBase* GfxDeviceClient::AllocRenderSurface(bool color)
{
    ClientRenderSurface* surface = NewSurface(color);
    if (!m_RecordFlag)
    {
        surface->real = m_RealDevice->AllocRenderSurface(color);
        return surface;
    }
    WriteCommand(kGfxCmdAllocRenderSurface);
    Writer().WritePointer(surface);
    Writer().WriteBool(color);
    return surface;
}

void GfxDeviceClient::CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    // The proxy keeps its own real surface and its create arguments.
    static_cast<RenderSurfaceBase&>(*destination) = *source;
    if (!m_RecordFlag)
        return m_RealDevice->CopyRenderSurfaceDesc(RealSurfaceOf(destination),
                                                   RealSurfaceOf(const_cast<RenderSurfaceBase*>(source)));
    WriteCommand(kGfxCmdCopyRenderSurfaceDesc);
    Writer().WritePointer(destination);
    Writer().WritePointer(source);
}

// As with DestroyRenderSurface, the proxy is deleted here only on the direct path, after its real
// surface. The caller's own pointer is not cleared.
void GfxDeviceClient::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    auto* proxy = static_cast<ClientRenderSurface*>(surface);
    if (m_RecordFlag)
    {
        WriteCommand(kGfxCmdDeallocRenderSurface);
        Writer().WritePointer(proxy);
        return;
    }
    m_RealDevice->DeallocRenderSurface(proxy->real);
    OXLEN_DELETE(proxy, kMemGfxDevice);
}

bool GfxDeviceClient::SupportsRenderTextureSize(int32_t width, int32_t height) const
{
    return m_RealDevice != nullptr ? m_RealDevice->SupportsRenderTextureSize(width, height)
                                   : GfxDevice::SupportsRenderTextureSize(width, height);
}

// Textures (TR: written while the worker holds the context, called directly otherwise).

void GfxDeviceClient::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data,
                                      size_t dataSize, int32_t width, int32_t height, int32_t format,
                                      int32_t mipCount, uint32_t uploadFlags, int32_t colorSpace)
{
    // An upload belongs to one moment, so a recording that contains it is marked to be played once
    // and not kept.
    NoteOneShot();
    if (!m_RecordFlag)
        return m_RealDevice->UploadTexture2D(textureID, dimension, data, dataSize, width, height, format,
                                             mipCount, uploadFlags, colorSpace);
    WriteCommand(kGfxCmdUploadTexture2D);
    // The record holds the size in 32 bits, so one upload must stay below 4 GiB.
    Writer().WriteRecord(Upload2DRecord{textureID, dimension, static_cast<uint32_t>(dataSize), width, height,
                                        format, mipCount, uploadFlags, colorSpace, 0});
    // The last argument follows the upload flags: with kUploadDataByReference the data is passed
    // by reference, otherwise its bytes go into the stream.
    Writer().WriteData(data, dataSize, (uploadFlags & kUploadDataByReference) != 0);
}

void GfxDeviceClient::UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize,
                                             int32_t mipLevel, int32_t x, int32_t y, int32_t width,
                                             int32_t height, int32_t format, int32_t colorSpace)
{
    NoteOneShot();
    if (!m_RecordFlag)
        return m_RealDevice->UploadTextureSubData2D(textureID, data, dataSize, mipLevel, x, y, width, height,
                                                    format, colorSpace);
    WriteCommand(kGfxCmdUploadTextureSubData2D);
    Writer().WriteRecord(UploadSubData2DRecord{textureID, static_cast<uint32_t>(dataSize), mipLevel, x, y,
                                               width, height, format, colorSpace});
    // Takes no upload flags, so the data is not passed by reference and its bytes go into the
    // stream.
    Writer().WriteData(data, dataSize, false);
}

void GfxDeviceClient::UploadTextureCube(int32_t textureID, const uint8_t* data, size_t faceDataSize,
                                        int32_t size, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                                        int32_t colorSpace)
{
    NoteOneShot();
    if (!m_RecordFlag)
        return m_RealDevice->UploadTextureCube(textureID, data, faceDataSize, size, format, mipCount,
                                               uploadFlags, colorSpace);
    // The caller gives the size of one face, with six faces in a row behind the pointer. Faces of
    // 1,024 bytes send 6,144; the direct path passes on the 1,024.
    const size_t dataSize = faceDataSize * 6;
    WriteCommand(kGfxCmdUploadTextureCube);
    Writer().WriteRecord(UploadCubeRecord{textureID, static_cast<uint32_t>(dataSize), size, format, mipCount,
                                          uploadFlags, colorSpace, 0});
    Writer().WriteData(data, dataSize, (uploadFlags & kUploadDataByReference) != 0);
}

void GfxDeviceClient::UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                      int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                      uint32_t uploadFlags, int32_t colorSpace)
{
    NoteOneShot();
    if (!m_RecordFlag)
        return m_RealDevice->UploadTexture3D(textureID, data, dataSize, width, height, depth, format,
                                             mipCount, uploadFlags, colorSpace);
    WriteCommand(kGfxCmdUploadTexture3D);
    Writer().WriteRecord(Upload3DRecord{textureID, static_cast<uint32_t>(dataSize), width, height, depth,
                                        format, mipCount, uploadFlags, colorSpace});
    Writer().WriteData(data, dataSize, (uploadFlags & kUploadDataByReference) != 0);
}

void GfxDeviceClient::DeleteTexture(int32_t textureID)
{
    if (!m_RecordFlag)
        return m_RealDevice->DeleteTexture(textureID);
    WriteCommand(kGfxCmdDeleteTexture);
    Writer().WriteS32(textureID);
}

// Frames, presents and fences.

bool GfxDeviceClient::IsReadyToRender()
{
    // With a worker the answer is true without asking the real device, as it is with no device
    // attached.
    return m_Threaded || m_RealDevice == nullptr || m_RealDevice->IsReadyToRender();
}

void GfxDeviceClient::BeginFrame()
{
    insideFrame = true;
    if (m_RecordFlag)
    {
        // No display device module paces frames here: the client stays at most one presented frame ahead.
        if (m_PresentPending)
        {
            // Waits for the worker's signal from the previous present. The pending flag makes sure
            // there is one to wait for: the first frame has none and goes straight on.
            m_Worker->WaitForSignal(GfxDeviceWorker::kSignalPresented);
            m_PresentPending = false;
        }
        WriteCommand(kGfxCmdBeginFrame);
    }
    else
    {
        m_RealDevice->BeginFrame();
    }
    if (m_RealDevice != nullptr)
        m_FrameKey = m_RealDevice->GetFrameKey();
}

void GfxDeviceClient::EndFrame()
{
    // An end without a begin does nothing, so the real device sees matching pairs.
    if (!insideFrame)
        return;
    insideFrame = false;
    if (!m_RecordFlag)
        return m_RealDevice->EndFrame();
    WriteCommand(kGfxCmdEndFrame);
}

void GfxDeviceClient::Present(bool toScreen)
{
    m_BackBufferColor->usageFlags = 0;
    m_BackBufferDepth->usageFlags = 0;
    if (!m_RecordFlag)
        return toScreen ? m_RealDevice->PresentToScreen() : m_RealDevice->PresentFrame();
    // Counted only on the recorded path; the number travels in the word below.
    ++m_PresentCount;
    WriteCommand(kGfxCmdPresentFrame);
    // The word is 8 bytes at a 4-byte boundary.
    Writer().WriteRecord(MakePresentWord(!m_PresentPending, toScreen, m_PresentCount));
    // Only a present to the screen has this extra record, so the reader must decide from the word
    // whether to take it.
    if (toScreen)
        Writer().WriteRecord(PresentRecord{});
    // Set after the word is built, because the word carries the old value inverted: true for the
    // first present since BeginFrame waited, false for a second one before the next wait.
    m_PresentPending = true;
    Writer().Publish();
}

void GfxDeviceClient::PresentFrame()
{
    Present(false);
}

void GfxDeviceClient::PresentToScreen()
{
    Present(true);
}

bool GfxDeviceClient::IsValidState()
{
    return m_RealDevice == nullptr || m_RealDevice->IsValidState();
}

// The command queues behind what is already in the main ring, so the reply also means that the
// earlier commands have been handled.
void GfxDeviceClient::FinishRendering()
{
    if (BlockingCallGoesDirect())
        return m_RealDevice->FinishRendering();
    WriteMainCommand(kGfxCmdFinishRendering);
    AwaitReply();
}

// Returns the number to pass to WaitOnCPUFence, starting at 1. The command itself carries no
// number, so fences are told apart by their order. Without threading calls run at once and the
// result is 0.
uint32_t GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded)
        return 0;
    WriteCommand(kGfxCmdInsertCPUFence);
    // Published at once, so a later wait does not depend on someone else flushing the stream.
    Writer().Publish();
    return ++m_FenceCount;
}

// The number InsertCPUFence will return next, for callers that need it before the fence is
// inserted. It reserves nothing.
uint32_t GfxDeviceClient::GetNextCPUFence()
{
    return m_Threaded ? m_FenceCount + 1 : 0;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence)
{
    if (!m_Threaded)
        return;
    // The signed difference keeps the test right when the counter wraps. With a count of 5, fence
    // 5 gives 0 and waits, while fence 6 gives 1 and was not inserted yet. With a count of 2 after
    // wrapping, fence 0xFFFFFFFF gives -3 and waits.
    if (static_cast<int32_t>(fence - m_FenceCount) < 1)
        m_Worker->WaitForFence(fence);
    else
        ErrorString("CPU fence is invalid or very old!");
}

// Lending the context: the first bind takes it from the worker, the last unbind gives it back. On the
// worker's own thread (a callback of the real device) the context is already held and nothing is lent.

void GfxDeviceClient::BindContextToThread()
{
    // The tests run in this order so that the count goes up only for a real lend. Nested binds go
    // from 1 to 2 and return, as the context is already here.
    if (!m_Threaded || OnWorkerThread() || m_ContextLends++ > 0)
        return;
    // The worker must have let go of the context before this thread binds it, since it can be
    // current on only one thread at a time. Hence the wait for the reply between the two steps.
    WriteMainCommand(kGfxCmdUnbindContext);
    AwaitReply();
    m_RealDevice->BindContextToThread();
    SetRenderThreadToCurrent();
    // From here on calls go to the real device directly.
    m_RecordFlag = false;
}

void GfxDeviceClient::UnbindContextFromThread()
{
    // An unbind without a bind stops at the zero test, before the count is lowered. With nested
    // binds only the last unbind goes further.
    if (!m_Threaded || OnWorkerThread() || m_ContextLends == 0 || --m_ContextLends > 0)
        return;
    // The reverse order of the bind: this thread lets go first, and only then is the worker told
    // to take the context back. The wait ensures it holds it before this returns.
    m_RealDevice->UnbindContextFromThread();
    m_RecordFlag = true;
    WriteMainCommand(kGfxCmdBindContext);
    AwaitReply();
}

// Blocking operations: written, published and waited for.

bool GfxDeviceClient::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height,
                                        uint8_t* destination)
{
    if (BlockingCallGoesDirect())
        return m_RealDevice->CaptureScreenshot(x, y, width, height, destination);
    bool captured = false;
    WriteMainCommand(kGfxCmdCaptureScreenshot);
    // The record points to the caller's pixels and to the local result, both of which must stay
    // alive until the reply. A command that leaves the result alone reports false.
    MainWriter().WriteRecord(ScreenshotRecord{x, y, width, height, destination, &captured},
                             kStreamPointerAlignment);
    AwaitReply();
    return captured;
}

bool GfxDeviceClient::ReadbackImage(ImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                                    int32_t destinationX, int32_t destinationY)
{
    if (BlockingCallGoesDirect())
        return m_RealDevice->ReadbackImage(image, x, y, width, height, destinationX, destinationY);
    bool readBack = false;
    WriteMainCommand(kGfxCmdReadbackImage);
    // The image is passed by address, so the worker writes into the caller's own view while this
    // thread waits.
    MainWriter().WriteRecord(
        ReadbackRecord{&image, x, y, width, height, destinationX, destinationY, &readBack},
        kStreamPointerAlignment);
    AwaitReply();
    return readBack;
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceBase* surface, int32_t x, int32_t y, int32_t width,
                                            int32_t height)
{
    // Needs no answer, so unlike the two readbacks above it does not wait and can also be part of
    // a recorded list.
    if (!m_RecordFlag)
        return m_RealDevice->GrabIntoRenderTexture(RealSurfaceOf(surface), x, y, width, height);
    WriteCommand(kGfxCmdGrabIntoRenderTexture);
    Writer().WriteRecord(GrabRecord{surface, nullptr, x, y, width, height}, kStreamPointerAlignment);
    Writer().Publish();
}

// Nothing is held back for a draw: the setters have already passed their state on.
void GfxDeviceClient::BeforeDrawCall() {}

// Statistics: the client keeps its own, and takes the worker's snapshot on request.

void GfxDeviceClient::ResetFrameStats()
{
    GfxDevice::ResetFrameStats();
    if (!m_RecordFlag)
        return m_RealDevice->ResetFrameStats();
    WriteCommand(kGfxCmdResetFrameStats);
}

void GfxDeviceClient::BeginFrameStats()
{
    GfxDevice::BeginFrameStats();
    m_BackBufferColor->usageFlags = 0;
    m_BackBufferDepth->usageFlags = 0;
    // The ring keeps a running total of the writer's waiting time, so its value now is the
    // starting point for EndFrameStats.
    if (m_MainRing != nullptr)
        m_WriterWaitAtFrameStart = m_MainRing->WriterWaitSeconds();
    if (!m_RecordFlag)
        return m_RealDevice->BeginFrameStats();
    WriteCommand(kGfxCmdBeginFrameStats);
}

void GfxDeviceClient::EndFrameStats()
{
    // With a total of 2.000 s at the frame's start and 2.003 s now, 0.003 s are taken off the
    // frame time.
    GfxDevice::EndFrameStats();
    // Time spent waiting for room in the ring is the worker's, not this frame's.
    if (m_MainRing != nullptr)
        frameStats.frameTime -=
            static_cast<float>(m_MainRing->WriterWaitSeconds() - m_WriterWaitAtFrameStart);
    if (!m_RecordFlag)
        return m_RealDevice->EndFrameStats();
    WriteCommand(kGfxCmdEndFrameStats);
}

void GfxDeviceClient::SaveStats()
{
    GfxDevice::SaveStats();
    if (!m_RecordFlag)
        return m_RealDevice->SaveStats();
    WriteCommand(kGfxCmdSaveStats);
}

void GfxDeviceClient::RestoreStats()
{
    GfxDevice::RestoreStats();
    if (!m_RecordFlag)
        return m_RealDevice->RestoreStats();
    WriteCommand(kGfxCmdRestoreStats);
}

void GfxDeviceClient::SynchronizeStats()
{
    if (!m_Threaded)
    {
        if (m_RealDevice != nullptr)
            frameStats = m_RealDevice->frameStats;
        return;
    }
    // Takes the snapshot before writing the request for the next one, so the figures cannot
    // include the request made here and lag behind the client's frame.
    m_Worker->GetStatsSnapshot(frameStats);
    WriteCommand(kGfxCmdSynchronizeStats);
}

int32_t GfxDeviceClient::GetDefaultRenderTextureFormat() const
{
    return m_RealDevice != nullptr ? m_RealDevice->GetDefaultRenderTextureFormat()
                                   : GfxDevice::GetDefaultRenderTextureFormat();
}

int32_t GfxDeviceClient::GetDefaultHDRRenderTextureFormat() const
{
    return m_RealDevice != nullptr ? m_RealDevice->GetDefaultHDRRenderTextureFormat()
                                   : GfxDevice::GetDefaultHDRRenderTextureFormat();
}

bool GfxDeviceClient::GetDeviceFlag() const
{
    return m_RealDevice != nullptr ? m_RealDevice->GetDeviceFlag() : GfxDevice::GetDeviceFlag();
}

// Display-list recording.

bool GfxDeviceClient::BeginRecording()
{
    // Recordings do not nest: a second begin returns false and leaves the open one as it is.
    if (m_RecordingDepth > 0)
        return false;
    ++m_RecordingDepth;
    RecordingContext& recording = m_Contexts[1];
    recording.Reset();
    // The list starts with the stage flags of the context it is recorded from, so IsShaderActive
    // gives the same answer just after the switch. They are copied before m_Context changes, while
    // it still points to the source.
    std::copy(std::begin(m_Context->state.stageFlags), std::end(m_Context->state.stageFlags),
              recording.state.stageFlags);
    m_Context = &recording;
    // Set even without threads: calls must be written into the recording buffer and not reach the
    // real device.
    m_RecordFlag = true;
    isRecording = true;
    return true;
}

// Closes the recording, plays it once and hands out the list for replay. The result is false both
// when nothing was being recorded and when the list was good for one use only; in the second case
// the work has still been done.
bool GfxDeviceClient::EndRecording(GfxDisplayList*& list, const ShaderPropertySheetView* sheet)
{
    list = nullptr;
    if (m_RecordingDepth == 0)
        return false;
    RecordingContext& recording = *m_Context;
    // The end mark must go in while the recording context is still current, otherwise it would
    // land in the main ring.
    WriteCommand(kGfxCmdEndDisplayList);
    // Built from the buffer's bytes and the context's notes, so it comes before both are reset.
    auto* recorded = OXLEN_NEW(ThreadedDisplayList, kMemGfxDevice, *this, m_RecordingBuffer.GetBuffer(),
                               static_cast<size_t>(m_RecordingBuffer.GetSize()), recording);
    // Read before Reset, which prepares the context for the next recording.
    const bool oneShot = recording.oneShot;
    recording.Reset();
    // The buffer keeps its capacity for the next recording.
    m_RecordingBuffer.ResetPositions();
    --m_RecordingDepth;
    isRecording = false;
    // Worked out anew instead of restored: it becomes false on a device without threads and also
    // while the context is lent, so the playback below takes the right path.
    m_RecordFlag = m_Threaded && m_ContextLends == 0;
    m_Context = &m_Contexts[0];
    // The recorded work is done now.
    recorded->Call(sheet);
    if (oneShot)
    {
        // Playing uploads or deletions again would repeat them, so the list is given up and the
        // caller's pointer stays null.
        recorded->Release();
        return false;
    }
    list = recorded;
    return true;
}

// Notes a list that is called while another is being recorded, so the outer list knows what it
// depends on. Outside a recording there is nothing to note.
void GfxDeviceClient::NoteRecordedCall(ThreadedDisplayList* list)
{
    if (m_RecordingDepth > 0)
        m_Context->calledLists.push_back(list);
}

void GfxDeviceClient::SetGlobalStencilRefBits(int32_t bits)
{
    GfxDevice::SetGlobalStencilRefBits(bits);
    // Kept per context, so bits set during a recording belong to that list's state and not to
    // normal rendering.
    m_Context->state.stencilBits = bits;
}
