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
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/services/MaterialsAndShadersServices.h"
#include "Runtime/rendering/services/TexturesAndImagesServices.h"

#include <cstring>

namespace
{
constexpr int32_t kNoCommand = 15;
constexpr uint32_t kReportErrorOnce = 0x100;
constexpr uint32_t kReportWarningOnce = 0x200;
constexpr int32_t kCurrentTargetType = 2;
constexpr int32_t kLastBuiltinType = 14;

void ReportOnce(const EngineString& message, uint32_t mode)
{
    ReportEngineMessageOnce(message, mode, 0);
}

Camera* CurrentCamera()
{
    RenderCameraList* cameras = GetRenderCameraList();
    return cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
}

// Reads a buffer's records in order; a read past the end marks the record truncated.
class StreamReader
{
public:
    explicit StreamReader(const dynamic_array<uint8_t>& stream) : m_Stream(stream) {}

    bool AtEnd() const { return m_Position >= m_Stream.size(); }
    bool Truncated() const { return m_Truncated; }
    void Align(size_t alignment) { m_Position = (m_Position + alignment - 1) / alignment * alignment; }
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
    RenderTextureOperand Operand()
    {
        RenderTextureOperand operand;
        operand.texture = Word();
        operand.builtinType = Word();
        operand.temporaryName = Word();
        return operand;
    }

private:
    void Read(void* out, size_t size)
    {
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
        count = std::min(device.GetActiveRenderTargetCount(), RenderTargetBinding::kMaxColorSurfaces);
        for (int32_t index = 0; index < count; ++index)
            colors[index] = device.GetActiveRenderColorSurface(index);
        depth = device.GetActiveRenderDepthSurface();
        if (TexturesAndImagesServices* textures = ServiceSlot<TexturesAndImagesServices>::Get())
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

void DrawRendererPasses(int32_t rendererID, int32_t materialID, int32_t subMesh, int32_t pass)
{
    MaterialsAndShadersServices* shaders = ServiceSlot<MaterialsAndShadersServices>::Get();
    Renderer* renderer = DynamicCast<Renderer>(DereferencePPtr(rendererID));
    Material* material = shaders != nullptr ? shaders->FindMaterial(materialID) : nullptr;
    Shader* shader = material != nullptr ? shaders->GetMaterialShader(*material) : nullptr;
    if (renderer == nullptr || shader == nullptr)
        return;
    const TransformInfo& info = renderer->GetCleanTransformInfo();
    GetGfxDevice().SetWorldMatrixAndType(info.worldMatrix, info.transformType);
    const int32_t passCount = shaders->GetPassCount(*shader, shaders->GetActiveSubShader(*shader));
    const auto draw = [&](int32_t each)
    {
        if (const VertexInputMap* channels = shaders->SetPass(*material, each))
            renderer->Render(renderer->GetSubsetIndex(subMesh), *channels);
    };
    if (pass == -1)
    {
        for (int32_t each = 0; each < passCount; ++each)
            draw(each);
    }
    else if (pass < 0 || pass >= passCount)
    {
        ReportOnce(Format("RenderingCommandBuffer: invalid pass index %i in DrawRenderer", pass),
                   kReportErrorOnce);
    }
    else
    {
        draw(pass);
    }
}
} // namespace

RenderingCommandBuffer::RenderingCommandBuffer(const char* name)
    : m_Stream(kMemRenderer), m_Temporaries(kMemRenderer), m_Name(name)
{
}

void RenderingCommandBuffer::Release()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        RenderingCommandBuffer* self = this;
        OXLEN_DELETE(self, kMemRenderer);
    }
}

void RenderingCommandBuffer::AlignStream(size_t alignment)
{
    while (m_Stream.size() % alignment != 0)
        m_Stream.push_back(0);
}

void RenderingCommandBuffer::AppendWord(int32_t word)
{
    uint8_t bytes[sizeof(word)];
    std::memcpy(bytes, &word, sizeof(word));
    for (uint8_t byte : bytes)
        m_Stream.push_back(byte);
}

void RenderingCommandBuffer::AppendShortPair(int16_t first, int16_t second)
{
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
    AlignStream(4);
    AppendWord(kCommandDrawRenderer);
    AppendWord(renderer);
    AppendWord(material);
    AppendShortPair(subMesh, pass);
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
    AppendWord(material);
    AppendShortPair(pass, 0);
}

void RenderingCommandBuffer::ClearRenderTarget(const ClearColor& color, uint32_t clearFlags, float depth,
                                               int32_t stencil)
{
    AlignStream(4);
    AppendWord(kCommandClear);
    for (float channel : {color.r, color.g, color.b, color.a})
    {
        int32_t bits = 0;
        std::memcpy(&bits, &channel, sizeof(bits));
        AppendWord(bits);
    }
    AppendWord(static_cast<int32_t>(clearFlags));
    int32_t depthBits = 0;
    std::memcpy(&depthBits, &depth, sizeof(depthBits));
    AppendWord(depthBits);
    AppendWord(stencil);
}

void RenderingCommandBuffer::GetTemporaryRT(int32_t nameID, int32_t width, int32_t height, int32_t format,
                                            int32_t depthBits, int32_t filterMode, int32_t readWrite,
                                            int32_t antiAliasing)
{
    AlignStream(4);
    AppendWord(kCommandGetTemporaryRT);
    for (int32_t word : {nameID, width, height, format, depthBits, filterMode, readWrite, antiAliasing})
        AppendWord(word);
}

void RenderingCommandBuffer::ReleaseTemporaryRT(int32_t nameID)
{
    AlignStream(4);
    AppendWord(kCommandReleaseTemporaryRT);
    AppendWord(nameID);
}

void RenderingCommandBuffer::AppendRecord(int32_t kind, const int32_t* words, int32_t count)
{
    AlignStream(4);
    AppendWord(kind);
    for (int32_t index = 0; index < count; ++index)
        AppendWord(words[index]);
}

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
        if (texture != 0 || operand.builtinType <= kCurrentTargetType)
            return true;
        ReportOnce(Format("CommandBuffer: built-in render texture type %i not found while executing %s (%s)",
                          operand.builtinType, m_Name.c_str(), label),
                   kReportWarningOnce);
        return false;
    }
    if (operand.temporaryName == -1)
    {
        texture = operand.texture;
        return true;
    }
    for (const Temporary& temporary : m_Temporaries)
    {
        if (temporary.nameID == operand.temporaryName && temporary.texture != 0)
        {
            texture = temporary.texture;
            return true;
        }
    }
    MaterialsAndShadersServices* shaders = ServiceSlot<MaterialsAndShadersServices>::Get();
    ReportOnce(Format("CommandBuffer: temporary render texture %s not found while executing %s (%s)",
                      shaders != nullptr ? shaders->GetPropertyName(operand.temporaryName) : "<noninit>",
                      m_Name.c_str(), label),
               kReportWarningOnce);
    return false;
}

void RenderingCommandBuffer::Execute()
{
    if (m_Stream.empty() || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    const DeviceMatrixState matrices(device);
    const SavedTargets saved(device);
    MaterialsAndShadersServices* shaders = ServiceSlot<MaterialsAndShadersServices>::Get();
    TexturesAndImagesServices* textures = ServiceSlot<TexturesAndImagesServices>::Get();
    const bool passStencil = shaders != nullptr ? shaders->SetPassStencilAllowed(true) : true;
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
            if (!reader.Truncated() && ResolveTexture(source, "Blit source", sourceTexture) &&
                ResolveTexture(destination, "Blit destination", destinationTexture) && shaders != nullptr)
            {
                if (material != 0)
                    shaders->Blit(sourceTexture, destinationTexture, material, pass);
                else
                    shaders->BlitCopy(sourceTexture, destinationTexture);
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
            const auto [nameID, width, height, format, depthBits, filterMode, readWrite, antiAliasing] =
                words;
            if (reader.Truncated() || textures == nullptr)
                break;
            const int32_t texture = textures->GetTemporaryRenderTexture(width, height, depthBits, format, 0,
                                                                        readWrite, antiAliasing);
            if (texture == 0)
                break;
            textures->SetFilterMode(texture, filterMode);
            if (shaders != nullptr)
                shaders->SetGlobalTextureByName(nameID, texture);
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
                m_Temporaries[index] = m_Temporaries.back();
                m_Temporaries.pop_back();
                break;
            }
            break;
        }
        default:
            ReportOnce(Format("Unknown RenderingCommandBuffer command: %d (previous command: %d) in %s", kind,
                              previous, m_Name.c_str()),
                       kReportErrorOnce);
            stop = true;
            break;
        }
        if (!stop && reader.Truncated())
        {
            ReportOnce(Format("RenderingCommandBuffer: truncated command %d in %s", kind, m_Name.c_str()),
                       kReportErrorOnce);
            stop = true;
        }
        if (stop)
            break;
        previous = kind;
    }
    if (targetsChanged)
        saved.Restore();
    if (shaders != nullptr)
        shaders->SetPassStencilAllowed(passStencil);
}

void RenderingCommandBuffer::ReleaseTemporaries()
{
    if (TexturesAndImagesServices* textures = ServiceSlot<TexturesAndImagesServices>::Get())
        for (const Temporary& temporary : m_Temporaries)
            textures->ReleaseTemporaryRenderTexture(temporary.texture);
    m_Temporaries.clear();
}

CommandBufferEventLists::CommandBufferEventLists(int32_t count) : m_Lists(kMemRenderer)
{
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
    buffer.AddReference();
    m_Lists[event].push_back(&buffer);
}

void CommandBufferEventLists::ClearAll()
{
    for (dynamic_array<RenderingCommandBuffer*>& list : m_Lists)
    {
        for (RenderingCommandBuffer* buffer : list)
            buffer->Release();
        list.clear();
    }
}

void CommandBufferEventLists::Execute(int32_t event)
{
    if (event < 0 || event >= GetEventCount())
        return;
    for (RenderingCommandBuffer* buffer : m_Lists[event])
        buffer->Execute();
}

void CommandBufferEventLists::ReleaseTemporaries()
{
    for (dynamic_array<RenderingCommandBuffer*>& list : m_Lists)
        for (RenderingCommandBuffer* buffer : list)
            buffer->ReleaseTemporaries();
}
