// Command buffers, in this order:
//   the reader of a buffer's records, and the helpers executing each kind of record (draws of renderers,
//   meshes and procedural draws; render targets; plug-in events);
//   recording: the buffer's stream, and one append per command (draws, targets, globals, blits, clears,
//   temporary render textures);
//   execution: Execute reads the records in order and runs each; the temporaries it made are released;
//   the per-event lists of buffers a camera or light runs.

#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/helpers/ProceduralDraws.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/MeshesAndSpritesServices.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"

#include <cstring>
#include <limits>

namespace
{
// Shown as the previous command in the unknown-command report when the buffer's first record is
// the unknown one.
constexpr int32_t kNoCommand = 15;
constexpr uint32_t kReportErrorOnce = 0x100;
constexpr uint32_t kReportWarningOnce = 0x200;
// This built-in type is answered by the camera's current target texture, the other types by its
// render loop context.
constexpr int32_t kCurrentTargetType = 2;
// ResolveTexture takes types from 1 to this value as built-in; with any other value it looks at
// the temporary name and the texture ID.
constexpr int32_t kLastBuiltinType = 14;
// A SetRenderTargets record stores this many colour slots whatever its count, so its size is
// fixed: kind, count, 24 slot words, 3 depth words, mip level and face make 31 words or 124 bytes.
constexpr int32_t kMaxRecordedTargets = 8;
// RecordedProperties multiplies the stored entry count by this to find where the values begin, so
// it has to match the layout WritePropertyBlockWords produces.
constexpr int32_t kWordsPerPropertyEntry = 4;
constexpr uint32_t kTransformTypeUniformScale = 1;

void ReportOnce(const EngineString& message, uint32_t mode)
{
    ReportEngineMessageOnce(message, mode, 0);
}

// Looked up while a buffer executes, so built-in textures belong to the camera that is current
// then, not to the one current at recording.
Camera* CurrentCamera()
{
    RenderCameraList* cameras = GetRenderCameraList();
    return cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
}

// Reads a buffer's records in order; a read past the end marks the record truncated.
class StreamReader
{
public:
    // Holds a reference to the stream and copies nothing, so the buffer must outlive the reader.
    explicit StreamReader(const dynamic_array<uint8_t>& stream) : m_Stream(stream) {}

    bool AtEnd() const { return m_Position >= m_Stream.size(); }
    bool Truncated() const { return m_Truncated; }
    // Rounds up from the start of the stream, as AlignStream does: with alignment 4, position 5
    // becomes 8 and 8 stays 8. This may step past the end; the next read then marks the record
    // truncated.
    void Align(size_t alignment) { m_Position = (m_Position + alignment - 1) / alignment * alignment; }
    // A failed read gives 0, which is a valid value too, so callers read the whole record, test
    // Truncated() once and act after that.
    int32_t Word()
    {
        int32_t value = 0;
        Read(&value, sizeof(value));
        return value;
    }
    float Float()
    {
        float value = 0.0f;
        Read(&value, sizeof(value));
        return value;
    }
    std::pair<int16_t, int16_t> ShortPair()
    {
        int16_t values[2] = {};
        Read(values, sizeof(values));
        return {values[0], values[1]};
    }
    Matrix4x4f Matrix()
    {
        Matrix4x4f matrix;
        Read(matrix.m_Data, sizeof(matrix.m_Data));
        return matrix;
    }
    // `count` words; a negative count marks the record damaged.
    void Words(int32_t count, dynamic_array<int32_t>& words)
    {
        // The count is checked before the resize, so a damaged count cannot ask for a huge
        // allocation. Dividing the bytes left by 4 avoids the overflow that multiplying the count
        // could cause.
        if (count < 0 || m_Truncated || static_cast<size_t>(count) > (m_Stream.size() - m_Position) / 4)
        {
            m_Truncated = true;
            return;
        }
        words.resize(static_cast<size_t>(count));
        Read(words.data(), words.size() * sizeof(int32_t));
    }
    // The three words come in the order AppendOperand writes them; change both together.
    RenderTextureOperand Operand()
    {
        RenderTextureOperand operand;
        operand.texture = Word();
        operand.builtinType = Word();
        operand.temporaryName = Word();
        return operand;
    }

    void Bytes(void* out, size_t size) { Read(out, size); }

private:
    void Read(void* out, size_t size)
    {
        // Nothing to read (an empty list has no storage to copy into).
        if (size == 0)
            return;
        // Once a read has failed, the later ones fail as well, even where a smaller one would fit,
        // so no value is taken from a wrong position.
        if (m_Truncated || m_Position + size > m_Stream.size())
        {
            m_Truncated = true;
            return;
        }
        std::memcpy(out, m_Stream.data() + m_Position, size);
        m_Position += size;
    }

    const dynamic_array<uint8_t>& m_Stream;
    size_t m_Position = 0;
    bool m_Truncated = false;
};

// The device's bound targets, put back when a command changed them.
struct SavedTargets
{
    explicit SavedTargets(GfxDevice& device)
    {
        // The arrays have a fixed size, so the count is limited to what they can hold.
        count = std::min(device.GetActiveRenderTargetCount(), RenderTargetBinding::kMaxColorSurfaces);
        for (int32_t index = 0; index < count; ++index)
            colors[index] = device.GetActiveRenderColorSurface(index);
        depth = device.GetActiveRenderDepthSurface();
        // The service names one active texture, which goes with the first colour slot; the other
        // IDs stay 0.
        if (RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get())
            textureIDs[0] = textures->GetActiveRenderTextureID();
        cubeFace = device.activeCubeFace;
    }
    void Restore() const { SetActiveRenderTargets(count, colors, depth, textureIDs, 0, cubeFace, 0); }

    int32_t count = 0;
    RenderSurfaceBase* colors[RenderTargetBinding::kMaxColorSurfaces] = {};
    RenderSurfaceBase* depth = nullptr;
    int32_t textureIDs[RenderTargetBinding::kMaxColorSurfaces] = {};
    int32_t cubeFace = -1;
};

// The material's shader, or null when the material is missing or has none, or the shaders library is not
// installed.
Shader* ShaderOf(int32_t materialID, Material*& material)
{
    // A shader that is not null proves that the shader service exists and the material was found.
    // The draw helpers rely on this: they test the shader alone and then dereference the service
    // and the material.
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    material = materials != nullptr && shaders != nullptr ? materials->FindMaterial(materialID) : nullptr;
    return material != nullptr ? shaders->GetMaterialShader(*material) : nullptr;
}

// Sets up the material's pass (-1: every pass in order) and draws with its channels; a pass outside the
// material's passes is reported once under the command's name.
template <typename Draw>
void DrawPasses(ShaderPassServices& shaders, Material& material, Shader& shader, int32_t pass,
                const char* command, const Draw& draw)
{
    // The valid range comes from the shader's active sub-shader at execution, so a pass index
    // cannot be checked while recording.
    const int32_t passCount = shaders.GetPassCount(shader, shaders.GetActiveSubShader(shader));
    const auto drawPass = [&](int32_t each)
    {
        // A pass that yields no channels is skipped without a report, and the passes after it
        // still run.
        if (const VertexInputMap* channels = shaders.SetPass(material, each))
            draw(*channels);
    };
    // With 3 passes, -1 draws 0, 1 and 2 in turn, 2 draws the last one, and 3 or -2 draws nothing
    // and is reported.
    if (pass == -1)
    {
        for (int32_t each = 0; each < passCount; ++each)
            drawPass(each);
    }
    else if (pass < 0 || pass >= passCount)
    {
        ReportOnce(Format("RenderingCommandBuffer: invalid pass index %i in %s", pass, command),
                   kReportErrorOnce);
    }
    else
    {
        drawPass(pass);
    }
}

void DrawRendererPasses(int32_t rendererID, int32_t materialID, int32_t subMesh, int32_t pass)
{
    // The record holds instance IDs that are looked up now, so a renderer or material that no
    // longer exists makes the command do nothing.
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    Renderer* renderer = DynamicCast<Renderer>(DereferencePPtr(rendererID));
    Material* material = nullptr;
    Shader* shader = ShaderOf(materialID, material);
    if (renderer == nullptr || shader == nullptr)
        return;
    // The matrix is the renderer's transform at execution; a renderer that moved after recording
    // is drawn at its new place.
    const TransformInfo& info = renderer->GetCleanTransformInfo();
    GetGfxDevice().SetWorldMatrixAndType(info.worldMatrix, info.transformType);
    DrawPasses(*shaders, *material, *shader, pass, "DrawRenderer",
               [&](const VertexInputMap& channels)
               { renderer->Render(renderer->GetSubsetIndex(subMesh), channels); });
}

// A draw record's property block, read after its two counts and rebuilt for the draw.
class RecordedProperties
{
public:
    explicit RecordedProperties(StreamReader& reader) : m_Entries(kMemTempAlloc), m_Values(kMemTempAlloc)
    {
        const int32_t entryCount = reader.Word();
        const int32_t valueCount = reader.Word();
        // Rejects counts whose product with 4 would overflow an int32_t: 536870911 entries is the
        // highest count let through.
        if (entryCount < 0 || entryCount > std::numeric_limits<int32_t>::max() / kWordsPerPropertyEntry)
        {
            // A count of -1 reads nothing and marks the record truncated, which makes the caller
            // drop the draw.
            reader.Words(-1, m_Entries);
            return;
        }
        // Three entries take 12 words, and the value words follow directly after them.
        reader.Words(entryCount * kWordsPerPropertyEntry, m_Entries);
        reader.Words(valueCount, m_Values);
    }
    ~RecordedProperties()
    {
        // m_Block is created through m_Blocks, so a block that is not null means the service
        // pointer is set.
        if (m_Block != nullptr)
            m_Blocks->DestroyPropertyBlock(m_Block);
    }
    // A copy would hold the same block and destroy it a second time.
    RecordedProperties(const RecordedProperties&) = delete;
    RecordedProperties& operator=(const RecordedProperties&) = delete;

    // Sends the block to the device for the next draw; nothing for a record without properties.
    void SendToDevice()
    {
        if (m_Entries.empty())
            return;
        // The block is built at the first pass that draws and reused by the later ones. A draw
        // that is skipped builds none, and without the service the draw goes on without
        // properties.
        if (m_Block == nullptr)
        {
            m_Blocks = ServiceSlot<PropertyBlockServices>::Get();
            m_Block = m_Blocks != nullptr ? m_Blocks->CreatePropertyBlock(kMemTempAlloc) : nullptr;
            if (m_Block == nullptr)
                return;
            m_Blocks->ReadPropertyBlockWords(*m_Block, m_Entries.data(),
                                             static_cast<int32_t>(m_Entries.size()) / kWordsPerPropertyEntry,
                                             m_Values.data(), static_cast<int32_t>(m_Values.size()));
        }
        // Sent again for each pass, since the block counts for one draw.
        m_Blocks->SetPropertyBlockOnDevice(*m_Block);
    }

private:
    dynamic_array<int32_t> m_Entries;
    dynamic_array<int32_t> m_Values;
    PropertyBlockServices* m_Blocks = nullptr;
    MaterialPropertyBlock* m_Block = nullptr;
};

// The whole record is read before anything is looked up, so the reader stands at the next record
// even when the draw is skipped for a missing mesh or material.
void ExecuteDrawMesh(StreamReader& reader)
{
    const Matrix4x4f matrix = reader.Matrix();
    const int32_t meshID = reader.Word();
    const int32_t materialID = reader.Word();
    // Named values, not a structured binding: the draw's lambda captures the sub-mesh.
    const std::pair<int16_t, int16_t> subMeshAndPass = reader.ShortPair();
    const int16_t subMesh = subMeshAndPass.first;
    const int16_t pass = subMeshAndPass.second;
    RecordedProperties properties(reader);
    if (reader.Truncated())
        return;
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    MeshesAndSpritesServices* meshes = ServiceSlot<MeshesAndSpritesServices>::Get();
    Material* material = nullptr;
    Shader* shader = ShaderOf(materialID, material);
    Mesh* mesh = meshes != nullptr ? meshes->FindMesh(meshID) : nullptr;
    if (shader == nullptr || mesh == nullptr)
        return;
    GetGfxDevice().SetWorldMatrixAndType(matrix, kTransformTypeUniformScale);
    DrawPasses(*shaders, *material, *shader, pass, "DrawMesh",
               [&](const VertexInputMap& channels)
               {
                   properties.SendToDevice();
                   meshes->DrawMeshSubset(channels, *mesh, subMesh);
               });
}

// Kinds 2 and 3: the draw without a mesh, of a vertex and instance count or of an argument buffer.
void ExecuteProceduralDraw(StreamReader& reader, int32_t kind)
{
    // The fields come in the order DrawProcedural and DrawProceduralIndirect write them. Here the
    // pass takes a full word, while mesh and renderer draws pack it into 16 bits.
    const Matrix4x4f matrix = reader.Matrix();
    const int32_t materialID = reader.Word();
    const int32_t pass = reader.Word();
    const int32_t topology = reader.Word();
    // The kind decides what these two mean: vertex and instance count for a plain draw, argument
    // buffer and byte offset for an indirect one.
    const int32_t first = reader.Word();
    const int32_t second = reader.Word();
    RecordedProperties properties(reader);
    if (reader.Truncated())
        return;
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    Material* material = nullptr;
    Shader* shader = ShaderOf(materialID, material);
    // The topology is a raw word from the stream, so its range is tested before the casts to
    // PrimitiveKind below.
    if (shader == nullptr || topology < kPrimitiveTriangles || topology > kPrimitivePoints)
        return;
    GetGfxDevice().SetWorldMatrixAndType(matrix, kTransformTypeUniformScale);
    const bool indirect = kind == kCommandDrawProceduralIndirect;
    DrawPasses(*shaders, *material, *shader, pass, indirect ? "DrawProceduralIndirect" : "DrawProcedural",
               [&](const VertexInputMap&)
               {
                   properties.SendToDevice();
                   if (indirect)
                       DrawProceduralIndirect(static_cast<PrimitiveKind>(topology), first,
                                              static_cast<uint32_t>(second));
                   else
                       DrawProcedural(static_cast<PrimitiveKind>(topology), first, second);
               });
}

// A resolved render texture's colour or depth surface; the back buffer's for none.
RenderSurfaceBase* SurfaceOf(int32_t texture, bool depth)
{
    GfxDevice& device = GetGfxDevice();
    RenderTextureTarget target;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    // A texture ID that the service does not find ends at the back buffer as well, just like 0.
    if (texture != 0 && textures != nullptr && textures->FindRenderTexture(texture, target))
        return depth ? target.depthSurface : target.colorSurface;
    return depth ? device.GetBackBufferDepthSurface() : device.GetBackBufferColorSurface();
}

// Kind 5: the colour targets and the depth target bound together once every one resolved; true when bound.
bool ExecuteSetRenderTargets(StreamReader& reader, const RenderingCommandBuffer& buffer)
{
    const int32_t count = std::clamp(reader.Word(), 0, kMaxRecordedTargets);
    RenderTextureOperand colors[kMaxRecordedTargets];
    // The slots are stored field by field: eight textures, then eight built-in types, then eight
    // temporary names. All eight are read even when the count is lower, or the depth operand would
    // be read from the wrong place.
    for (RenderTextureOperand& color : colors)
        color.texture = reader.Word();
    for (RenderTextureOperand& color : colors)
        color.builtinType = reader.Word();
    for (RenderTextureOperand& color : colors)
        color.temporaryName = reader.Word();
    const RenderTextureOperand depth = reader.Operand();
    const int32_t mipLevel = reader.Word();
    const int32_t cubeFace = reader.Word();
    // A record with a count of 0 binds nothing, not even its depth target.
    if (reader.Truncated() || count == 0)
        return false;
    RenderSurfaceBase* surfaces[kMaxRecordedTargets] = {};
    int32_t textureIDs[kMaxRecordedTargets] = {};
    for (int32_t index = 0; index < count; ++index)
    {
        if (!buffer.ResolveTexture(colors[index], "SetRenderTarget color buffer", textureIDs[index]))
            return false;
        surfaces[index] = SurfaceOf(textureIDs[index], false);
    }
    int32_t depthTexture = 0;
    if (!buffer.ResolveTexture(depth, "SetRenderTarget depth buffer", depthTexture))
        return false;
    // The depth target follows the same rule as the colours: an operand that resolves to 0 gives
    // the back buffer's depth surface.
    SetActiveRenderTargets(count, surfaces, SurfaceOf(depthTexture, true), textureIDs, mipLevel, cubeFace, 0);
    return true;
}

// The plug-in's callback run while the device's thread is owned.
struct PluginEventCall
{
    PluginEventCallback callback;
    int32_t eventID;

    // CallWithThreadOwnership takes a plain function and a data pointer, so the callback and its
    // event ID travel behind that pointer. Execute has ruled out a null callback before this runs.
    static void Run(void* data)
    {
        const PluginEventCall& call = *static_cast<const PluginEventCall*>(data);
        call.callback(call.eventID);
    }
};
} // namespace

RenderingCommandBuffer::RenderingCommandBuffer(const char* name)
    : m_Stream(kMemRenderer), m_Temporaries(kMemRenderer), m_Name(name)
{
}

void RenderingCommandBuffer::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    // The acquire and release ordering makes what other threads did to the buffer before their own
    // release visible ahead of the deletion. A caller must not use the buffer after giving up its
    // reference.
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        RenderingCommandBuffer* self = this;
        OXLEN_DELETE(self, kMemRenderer);
    }
}

// Pads with zero bytes: a stream of 6 bytes grows to 8 for alignment 4. The reader skips the
// padding unread, so Execute must align at the same points of a record.
void RenderingCommandBuffer::AlignStream(size_t alignment)
{
    while (m_Stream.size() % alignment != 0)
        m_Stream.push_back(0);
}

// The bytes go in one by one in the machine's own order, and the reader copies them back the same
// way.
void RenderingCommandBuffer::AppendWord(int32_t word)
{
    uint8_t bytes[sizeof(word)];
    std::memcpy(bytes, &word, sizeof(word));
    for (uint8_t byte : bytes)
        m_Stream.push_back(byte);
}

void RenderingCommandBuffer::AppendShortPair(int16_t first, int16_t second)
{
    // The casts through uint16_t stop a negative first value from spreading its sign into the
    // upper half: 2 and -1 give 0xFFFF0002. ShortPair reads the first value from the lower
    // address, which is the low half on a little-endian machine.
    const uint32_t word =
        static_cast<uint16_t>(first) | (static_cast<uint32_t>(static_cast<uint16_t>(second)) << 16);
    AppendWord(static_cast<int32_t>(word));
}

void RenderingCommandBuffer::AppendOperand(const RenderTextureOperand& operand)
{
    AppendWord(operand.texture);
    AppendWord(operand.builtinType);
    AppendWord(operand.temporaryName);
}

void RenderingCommandBuffer::DrawRenderer(int32_t renderer, int32_t material, int16_t subMesh, int16_t pass)
{
    // Records start at a multiple of 4, where Execute looks for the next kind. This record is 16
    // bytes: kind, renderer, material and the packed pair.
    AlignStream(4);
    AppendWord(kCommandDrawRenderer);
    AppendWord(renderer);
    AppendWord(material);
    AppendShortPair(subMesh, pass);
}

void RenderingCommandBuffer::AppendFloat(float value)
{
    // The bit pattern is stored, not a converted number, so the value comes back exactly.
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    AppendWord(bits);
}

void RenderingCommandBuffer::AppendMatrix(const Matrix4x4f& matrix)
{
    // Sixteen floats in the order of m_Data, 64 bytes that the reader copies back in one step.
    for (float element : matrix.m_Data)
        AppendFloat(element);
}

void RenderingCommandBuffer::AppendPropertyBlock(const MaterialPropertyBlock* properties)
{
    dynamic_array<int32_t> words(kMemTempAlloc);
    int32_t entryCount = 0;
    int32_t valueCount = 0;
    PropertyBlockServices* blocks = ServiceSlot<PropertyBlockServices>::Get();
    // The block is flattened while recording, so later changes to it do not reach this record.
    if (properties != nullptr && blocks != nullptr)
        blocks->WritePropertyBlockWords(*properties, words, entryCount, valueCount);
    // Both counts are written even without properties, as two zeros, because RecordedProperties
    // reads them for every draw record that may carry a block.
    AppendWord(entryCount);
    AppendWord(valueCount);
    AlignStream(4);
    // The words are split again by the two counts, so they must be four per entry followed by the
    // values.
    for (int32_t word : words)
        AppendWord(word);
}

void RenderingCommandBuffer::DrawMesh(const Matrix4x4f& matrix, int32_t mesh, int32_t material,
                                      int16_t subMesh, int16_t pass, const MaterialPropertyBlock* properties)
{
    // Without properties the record is 88 bytes: kind 4, matrix 64, mesh, material and packed pair
    // 12, and the two counts 8.
    AlignStream(4);
    AppendWord(kCommandDrawMesh);
    AppendMatrix(matrix);
    AppendWord(mesh);
    AppendWord(material);
    AppendShortPair(subMesh, pass);
    AppendPropertyBlock(properties);
}

void RenderingCommandBuffer::DrawProcedural(const Matrix4x4f& matrix, int32_t material, int32_t pass,
                                            int32_t topology, int32_t vertexCount, int32_t instanceCount,
                                            const MaterialPropertyBlock* properties)
{
    AlignStream(4);
    AppendWord(kCommandDrawProcedural);
    AppendMatrix(matrix);
    for (int32_t word : {material, pass, topology, vertexCount, instanceCount})
        AppendWord(word);
    AppendPropertyBlock(properties);
}

void RenderingCommandBuffer::DrawProceduralIndirect(const Matrix4x4f& matrix, int32_t material, int32_t pass,
                                                    int32_t topology, int32_t argumentBuffer,
                                                    int32_t argumentOffset,
                                                    const MaterialPropertyBlock* properties)
{
    AlignStream(4);
    AppendWord(kCommandDrawProceduralIndirect);
    AppendMatrix(matrix);
    // The same layout as DrawProcedural, with the buffer and its offset in place of the two
    // counts; that is why one function can read both kinds.
    for (int32_t word : {material, pass, topology, argumentBuffer, argumentOffset})
        AppendWord(word);
    AppendPropertyBlock(properties);
}

void RenderingCommandBuffer::SetRenderTargets(int32_t colorCount, const RenderTextureOperand* colors,
                                              const RenderTextureOperand& depth, int32_t mipLevel,
                                              int32_t cubeFace)
{
    // More than eight colours are cut to eight, and a negative count becomes 0. The slots past the
    // count are recorded as default operands.
    colorCount = std::clamp(colorCount, 0, kMaxRecordedTargets);
    RenderTextureOperand recorded[kMaxRecordedTargets];
    std::copy(colors, colors + colorCount, recorded);
    AlignStream(4);
    AppendWord(kCommandSetRenderTargets);
    AppendWord(colorCount);
    for (const RenderTextureOperand& color : recorded)
        AppendWord(color.texture);
    for (const RenderTextureOperand& color : recorded)
        AppendWord(color.builtinType);
    for (const RenderTextureOperand& color : recorded)
        AppendWord(color.temporaryName);
    AppendOperand(depth);
    AppendWord(mipLevel);
    AppendWord(cubeFace);
}

// The new value outlasts the buffer: Execute puts the render targets and the pass stencil setting
// back, but not the shader globals.
void RenderingCommandBuffer::SetGlobalFloat(int32_t nameID, float value)
{
    AlignStream(4);
    AppendWord(kCommandSetGlobalFloat);
    AppendWord(nameID);
    AppendFloat(value);
}

void RenderingCommandBuffer::SetGlobalVector(int32_t nameID, const Vector4f& value)
{
    AlignStream(4);
    AppendWord(kCommandSetGlobalVector);
    AppendWord(nameID);
    for (float component : {value.x, value.y, value.z, value.w})
        AppendFloat(component);
}

void RenderingCommandBuffer::SetGlobalMatrix(int32_t nameID, const Matrix4x4f& value)
{
    AlignStream(4);
    AppendWord(kCommandSetGlobalMatrix);
    AppendWord(nameID);
    AppendMatrix(value);
}

// An operand is recorded instead of a plain ID, so the texture may be a temporary that exists only
// once an earlier record has run.
void RenderingCommandBuffer::SetGlobalTexture(int32_t nameID, const RenderTextureOperand& texture)
{
    AlignStream(4);
    AppendWord(kCommandSetGlobalTexture);
    AppendWord(nameID);
    AppendOperand(texture);
}

void RenderingCommandBuffer::IssuePluginEvent(PluginEventCallback callback, int32_t eventID)
{
    AlignStream(4);
    AppendWord(kCommandPluginEvent);
    // The address starts at a multiple of 8. A kind word at offset 0 is followed by four zero
    // bytes, one at offset 4 by none. Execute aligns at the same point; dropping either call would
    // make it read a wrong address.
    AlignStream(8);
    uint8_t bytes[sizeof(uint64_t)];
    // Widened to 64 bits so the record has the same size where pointers are 32 bits. The value is
    // an address in this process and has no meaning outside it.
    const uint64_t address = reinterpret_cast<uintptr_t>(callback);
    std::memcpy(bytes, &address, sizeof(bytes));
    for (uint8_t byte : bytes)
        m_Stream.push_back(byte);
    AppendWord(eventID);
}

void RenderingCommandBuffer::SetRenderTarget(const RenderTextureOperand& target, int32_t mipLevel,
                                             int32_t cubeFace)
{
    AlignStream(4);
    AppendWord(kCommandSetRenderTarget);
    AppendOperand(target);
    AppendWord(mipLevel);
    AppendWord(cubeFace);
}

void RenderingCommandBuffer::Blit(const RenderTextureOperand& source, const RenderTextureOperand& destination,
                                  int32_t material, int16_t pass)
{
    AlignStream(4);
    AppendWord(kCommandBlit);
    AppendOperand(source);
    AppendOperand(destination);
    // Material 0 selects the plain copy in Execute, which then leaves the pass unused.
    AppendWord(material);
    // The pass takes the first half of the word; the 0 fills the second half, which Execute does
    // not use.
    AppendShortPair(pass, 0);
}

void RenderingCommandBuffer::ClearRenderTarget(const ClearColor& color, uint32_t clearFlags, float depth,
                                               int32_t stencil)
{
    AlignStream(4);
    AppendWord(kCommandClear);
    // The colour, depth and stencil are stored whatever the flags say, so the record has one size
    // and Execute can read it without looking at the flags.
    for (float channel : {color.r, color.g, color.b, color.a})
        AppendFloat(channel);
    AppendWord(static_cast<int32_t>(clearFlags));
    AppendFloat(depth);
    AppendWord(stencil);
}

void RenderingCommandBuffer::GetTemporaryRT(int32_t nameID, int32_t width, int32_t height, int32_t format,
                                            int32_t depthBits, int32_t filterMode, int32_t readWrite,
                                            int32_t antiAliasing)
{
    AlignStream(4);
    AppendWord(kCommandGetTemporaryRT);
    // Execute reads these eight words into an array and names them by position, so the order here
    // and there must stay the same.
    for (int32_t word : {nameID, width, height, format, depthBits, filterMode, readWrite, antiAliasing})
        AppendWord(word);
}

void RenderingCommandBuffer::ReleaseTemporaryRT(int32_t nameID)
{
    AlignStream(4);
    AppendWord(kCommandReleaseTemporaryRT);
    AppendWord(nameID);
}

// Writes the words as given, without checking them against the kind. They must be exactly what
// Execute reads for that kind; with more or fewer it would take the following record from the
// wrong position.
void RenderingCommandBuffer::AppendRecord(int32_t kind, const int32_t* words, int32_t count)
{
    AlignStream(4);
    AppendWord(kind);
    for (int32_t index = 0; index < count; ++index)
        AppendWord(words[index]);
}

// A built-in type comes first, then the plain texture ID if no temporary is named, then the
// temporaries. False means that the operand was not found and has been reported once; the caller
// then skips its command.
bool RenderingCommandBuffer::ResolveTexture(const RenderTextureOperand& operand, const char* label,
                                            int32_t& texture) const
{
    if (operand.builtinType >= 1 && operand.builtinType <= kLastBuiltinType)
    {
        Camera* camera = CurrentCamera();
        texture = 0;
        if (camera != nullptr)
            texture = operand.builtinType == kCurrentTargetType
                          ? camera->GetCurrentTargetTextureID()
                          : camera->GetRenderLoopContext().GetBuiltinTexture(operand.builtinType);
        // For types 1 and 2 a texture of 0 is a valid answer, the back buffer, even without a
        // current camera. For types 3 to 14 it means the texture does not exist.
        if (texture != 0 || operand.builtinType <= kCurrentTargetType)
            return true;
        ReportOnce(Format("CommandBuffer: built-in render texture type %i not found while executing %s (%s)",
                          operand.builtinType, m_Name.c_str(), label),
                   kReportWarningOnce);
        return false;
    }
    // A name of -1 marks an operand that is not a temporary. Its ID is passed on unchecked, and 0
    // again stands for the back buffer.
    if (operand.temporaryName == -1)
    {
        texture = operand.texture;
        return true;
    }
    // The list is filled by the GetTemporaryRT records that have already run, so such a record has
    // to come before the first use of its name.
    for (const Temporary& temporary : m_Temporaries)
    {
        if (temporary.nameID == operand.temporaryName && temporary.texture != 0)
        {
            texture = temporary.texture;
            return true;
        }
    }
    GlobalShaderStateServices* globals = ServiceSlot<GlobalShaderStateServices>::Get();
    ReportOnce(Format("CommandBuffer: temporary render texture %s not found while executing %s (%s)",
                      globals != nullptr ? globals->GetPropertyName(operand.temporaryName) : "<noninit>",
                      m_Name.c_str(), label),
               kReportWarningOnce);
    return false;
}

// Walks the stream without changing it, so a buffer can run many times. Each known kind reads its
// full record before it tests for truncation or a missing service, which leaves the reader at the
// next record even when the command itself is skipped.
void RenderingCommandBuffer::Execute()
{
    if (m_Stream.empty() || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    // Both copies are taken before the first record, since the draws replace the world matrix and
    // the target commands the bindings.
    const DeviceMatrixState matrices(device);
    const SavedTargets saved(device);
    GlobalShaderStateServices* globals = ServiceSlot<GlobalShaderStateServices>::Get();
    BlitServices* blits = ServiceSlot<BlitServices>::Get();
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    // The old setting is kept for the end of the function. The fallback value is not used, as the
    // same missing service also skips putting it back.
    const bool passStencil = globals != nullptr ? globals->SetPassStencilAllowed(true) : true;
    bool targetsChanged = false;
    int32_t previous = kNoCommand;
    StreamReader reader(m_Stream);
    while (!reader.AtEnd())
    {
        reader.Align(4);
        const int32_t kind = reader.Word();
        bool stop = false;
        switch (kind)
        {
        case kCommandDrawRenderer:
        {
            const int32_t renderer = reader.Word();
            const int32_t material = reader.Word();
            const auto [subMesh, pass] = reader.ShortPair();
            if (!reader.Truncated())
                DrawRendererPasses(renderer, material, subMesh, pass);
            break;
        }
        case kCommandDrawMesh:
            ExecuteDrawMesh(reader);
            break;
        case kCommandDrawProcedural:
        case kCommandDrawProceduralIndirect:
            ExecuteProceduralDraw(reader, kind);
            break;
        case kCommandSetRenderTargets:
            // Combined with or, so a later record that fails to bind does not hide an earlier
            // change.
            targetsChanged |= ExecuteSetRenderTargets(reader, *this);
            break;
        case kCommandSetGlobalFloat:
        {
            const int32_t nameID = reader.Word();
            const float value = reader.Float();
            if (!reader.Truncated() && globals != nullptr)
                globals->SetGlobalFloatByName(nameID, value);
            break;
        }
        case kCommandSetGlobalVector:
        {
            const int32_t nameID = reader.Word();
            Vector4f value;
            value.x = reader.Float();
            value.y = reader.Float();
            value.z = reader.Float();
            value.w = reader.Float();
            if (!reader.Truncated() && globals != nullptr)
                globals->SetGlobalVectorByName(nameID, value);
            break;
        }
        case kCommandSetGlobalMatrix:
        {
            const int32_t nameID = reader.Word();
            const Matrix4x4f value = reader.Matrix();
            if (!reader.Truncated() && globals != nullptr)
                globals->SetGlobalMatrixByName(nameID, value);
            break;
        }
        case kCommandSetGlobalTexture:
        {
            const int32_t nameID = reader.Word();
            const RenderTextureOperand operand = reader.Operand();
            int32_t texture = 0;
            // Truncation is tested first, so a half-read operand does not cause a report about a
            // texture that was not found.
            if (!reader.Truncated() && ResolveTexture(operand, "SetGlobalTexture", texture) &&
                globals != nullptr)
                globals->SetGlobalTextureByName(nameID, texture);
            break;
        }
        case kCommandPluginEvent:
        {
            // Skips the padding IssuePluginEvent wrote between the kind word and the address.
            reader.Align(8);
            uint64_t address = 0;
            reader.Bytes(&address, sizeof(address));
            PluginEventCall call{reinterpret_cast<PluginEventCallback>(static_cast<uintptr_t>(address)), 0};
            call.eventID = reader.Word();
            if (!reader.Truncated() && call.callback != nullptr)
                device.CallWithThreadOwnership(&PluginEventCall::Run, &call);
            break;
        }
        case kCommandSetRenderTarget:
        {
            const RenderTextureOperand operand = reader.Operand();
            const int32_t mipLevel = reader.Word();
            const int32_t cubeFace = reader.Word();
            int32_t texture = 0;
            if (!reader.Truncated() && ResolveTexture(operand, "SetRenderTarget", texture))
            {
                if (textures != nullptr)
                    textures->SetActiveRenderTexture(texture, mipLevel, cubeFace, 0);
                targetsChanged = true;
            }
            break;
        }
        case kCommandBlit:
        {
            const RenderTextureOperand source = reader.Operand();
            const RenderTextureOperand destination = reader.Operand();
            const int32_t material = reader.Word();
            const int16_t pass = reader.ShortPair().first;
            int32_t sourceTexture = 0;
            int32_t destinationTexture = 0;
            // The source is resolved first, and if it is missing the destination is not looked up,
            // so one failed blit gives one report.
            if (!reader.Truncated() && ResolveTexture(source, "Blit source", sourceTexture) &&
                ResolveTexture(destination, "Blit destination", destinationTexture) && blits != nullptr)
            {
                if (material != 0)
                    blits->Blit(sourceTexture, destinationTexture, material, pass);
                else
                    blits->BlitCopy(sourceTexture, destinationTexture);
                // A blit counts as a change of targets, so what was bound before the buffer ran is
                // bound again at the end.
                targetsChanged = true;
            }
            break;
        }
        case kCommandClear:
        {
            ClearColor color;
            color.r = reader.Float();
            color.g = reader.Float();
            color.b = reader.Float();
            color.a = reader.Float();
            const uint32_t flags = static_cast<uint32_t>(reader.Word());
            const float depth = reader.Float();
            const int32_t stencil = reader.Word();
            if (!reader.Truncated())
                device.Clear(flags, color, depth, stencil);
            break;
        }
        case kCommandGetTemporaryRT:
        {
            int32_t words[8] = {};
            for (int32_t& word : words)
                word = reader.Word();
            // The names follow the order in which GetTemporaryRT wrote the words.
            const auto [nameID, width, height, format, depthBits, filterMode, readWrite, antiAliasing] =
                words;
            if (reader.Truncated() || textures == nullptr)
                break;
            // The service takes depthBits before format, while the record stores format first;
            // both are integers, so the compiler would not notice them swapped.
            const int32_t texture = textures->GetTemporaryRenderTexture(width, height, depthBits, format, 0,
                                                                        readWrite, antiAliasing);
            // Without a texture nothing is added to the list, so later commands that use the name
            // are skipped with a report.
            if (texture == 0)
                break;
            if (TextureSamplingServices* sampling = ServiceSlot<TextureSamplingServices>::Get())
                sampling->SetFilterMode(texture, filterMode);
            // The temporary is also set as the global texture of its name, so shaders can sample
            // it without a SetGlobalTexture record.
            if (globals != nullptr)
                globals->SetGlobalTextureByName(nameID, texture);
            m_Temporaries.push_back({nameID, texture});
            break;
        }
        case kCommandReleaseTemporaryRT:
        {
            const int32_t nameID = reader.Word();
            if (reader.Truncated())
                break;
            for (size_t index = 0; index < m_Temporaries.size(); ++index)
            {
                if (m_Temporaries[index].nameID != nameID)
                    continue;
                if (textures != nullptr)
                    textures->ReleaseTemporaryRenderTexture(m_Temporaries[index].texture);
                // The last entry fills the gap, which is cheap but does not keep the order. The
                // loop ends here, so one record releases one temporary; a name that is not in the
                // list is ignored.
                m_Temporaries[index] = m_Temporaries.back();
                m_Temporaries.pop_back();
                break;
            }
            break;
        }
        default:
            // The length of an unknown record cannot be known, so there is no way to find the next
            // one and the rest of the buffer is dropped.
            ReportOnce(Format("Unknown RenderingCommandBuffer command: %d (previous command: %d) in %s", kind,
                              previous, m_Name.c_str()),
                       kReportErrorOnce);
            stop = true;
            break;
        }
        // Checked once here for all kinds; the cases themselves do nothing with a truncated
        // record.
        if (!stop && reader.Truncated())
        {
            ReportOnce(Format("RenderingCommandBuffer: truncated command %d in %s", kind, m_Name.c_str()),
                       kReportErrorOnce);
            stop = true;
        }
        // A break inside the switch leaves just the switch, so the flag carries the decision out
        // to the loop.
        if (stop)
            break;
        previous = kind;
    }
    // Reached after an early stop too, so a damaged buffer still gives back the targets it
    // changed.
    if (targetsChanged)
        saved.Restore();
    if (globals != nullptr)
        globals->SetPassStencilAllowed(passStencil);
}

// Returns the temporaries that no ReleaseTemporaryRT record has released. Clearing the list makes
// a second call harmless.
void RenderingCommandBuffer::ReleaseTemporaries()
{
    if (RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get())
        for (const Temporary& temporary : m_Temporaries)
            textures->ReleaseTemporaryRenderTexture(temporary.texture);
    m_Temporaries.clear();
}

CommandBufferEventLists::CommandBufferEventLists(int32_t count) : m_Lists(kMemRenderer)
{
    // One list per event, so an event's number is its index.
    m_Lists.resize(static_cast<size_t>(count), dynamic_array<RenderingCommandBuffer*>(kMemDynamicArray));
}

CommandBufferEventLists::~CommandBufferEventLists()
{
    ClearAll();
}

void CommandBufferEventLists::Add(int32_t event, RenderingCommandBuffer& buffer)
{
    if (event < 0 || event >= GetEventCount())
        return;
    // Every entry holds its own reference. A buffer added twice to an event runs twice and is
    // released twice by ClearAll.
    buffer.AddReference();
    m_Lists[event].push_back(&buffer);
}

void CommandBufferEventLists::ClearAll()
{
    for (dynamic_array<RenderingCommandBuffer*>& list : m_Lists)
    {
        // Release may delete the buffer, so the list is cleared right after and no pointer to it
        // is left.
        for (RenderingCommandBuffer* buffer : list)
            buffer->Release();
        list.clear();
    }
}

void CommandBufferEventLists::Execute(int32_t event)
{
    // The event is a plain integer used as an index; one outside the lists is ignored, as in Add.
    if (event < 0 || event >= GetEventCount())
        return;
    // The buffers run in the order they were added, so a later one sees the shader globals an
    // earlier one set.
    for (RenderingCommandBuffer* buffer : m_Lists[event])
        buffer->Execute();
}

// Kept apart from Execute, which leaves unreleased temporaries in place, so a buffer can use them
// again in a later run until this is called. A buffer found in several lists has nothing left to
// release after its first visit.
void CommandBufferEventLists::ReleaseTemporaries()
{
    for (dynamic_array<RenderingCommandBuffer*>& list : m_Lists)
        for (RenderingCommandBuffer* buffer : list)
            buffer->ReleaseTemporaries();
}
