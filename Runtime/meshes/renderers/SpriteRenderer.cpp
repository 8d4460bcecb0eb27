/*
 * Draws sprites through the device's dynamic vertex data, one at a time in Render or merged by
 * RenderMultiple and DrawSpriteBatch. Loading or SetSprite changes the stored sprite ID, GetSprite
 * turns it into a cached pointer, and UpdateSpriteProperties copies the sprite's textures into the
 * property block that both draw paths send. Both paths ask GetSpriteCounts before drawing, so a
 * sprite without geometry draws nothing. The cached pointer relies on m_SpriteLink being in the
 * sprite's user list, through which the sprite reports its end. Class start-up and clean-up set
 * and undo the shared state, such as the default material ID.
 */
#include "Runtime/meshes/renderers/SpriteRenderer.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/AABBTransforms.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/meshes/renderers/SpriteRendererAnimationBinding.h"
#include "Runtime/meshes/sprites/SpriteVertexWriting.h"
#include "Runtime/meshes/vertex/ChannelLayouts.h"
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"
#include "Runtime/meshes/vertex/VertexFormat.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/SpriteShapeSource.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
// The texture dimension of a 2D texture property.
constexpr int32_t kTextureDimension2D = 2;
// Transform type bits: uniform scale, non-uniform scale, odd negative scale.
constexpr int32_t kScaleTypeBits = 7;
constexpr int32_t kNonUniformScaleType = 2;
// How many nodes ahead the list walk asks for a renderer's memory.
constexpr int32_t kPrefetchDistance = 8;

int32_t s_DefaultSpriteMaterial = 0;

// Without a device (a start without graphics) no shader can be built, so the material is not loaded.
void LoadDefaultSpriteMaterial()
{
    if (!IsGfxDeviceCreated())
        return;
    Object* material =
        GetBuiltinResources().GetResource(ClassID::Material, SpriteRenderer::kDefaultMaterialName);
    // A failed lookup gives 0, the same value as before loading, so ResetOnAdd has just one case
    // without a material to handle.
    s_DefaultSpriteMaterial = material != nullptr ? material->GetInstanceID() : 0;
}

// What a new rect transform reads of its sprite renderer's sprite.
class SpriteRendererShapes final : public SpriteShapeSource
{
public:
    bool GetSpriteShape(Component& spriteRenderer, SpriteShape& shape) override
    {
        // The cast is unchecked: the caller must pass a component that is a SpriteRenderer.
        // Without a sprite the shape is left unwritten, so its fields mean something only after a
        // true result.
        const Sprite* sprite = static_cast<SpriteRenderer&>(spriteRenderer).GetSprite();
        if (sprite == nullptr)
            return false;
        shape.rectWidth = sprite->GetRect().width;
        shape.rectHeight = sprite->GetRect().height;
        shape.pixelsToUnits = sprite->GetPixelsToUnits();
        Vector3f center;
        Vector3f extents;
        sprite->GetBounds(Vector2f(0.0f, 0.0f), center, extents);
        // The lower left corner is the centre less the half size: a centre of (0.5, 0) with
        // extents (1, 2) gives (-0.5, -2).
        shape.boundsMin = Vector2f(center.x - extents.x, center.y - extents.y);
        return true;
    }
};

SpriteRendererShapes s_Shapes;

void InitializeSpriteRendererClass()
{
    GetGlobalCallbacks().Register(kAfterGraphicsInitCallbacks, &LoadDefaultSpriteMaterial);
    ServiceSlot<SpriteShapeSource>::Install(&s_Shapes);
    RegisterSpriteRendererAnimationBinding();
}

// Undoes the start-up steps in reverse order. The slot is emptied and the callback removed so that
// neither reaches into this class once it is gone.
void CleanupSpriteRendererClass()
{
    FreeSpriteRendererAnimationBinding();
    ServiceSlot<SpriteShapeSource>::Install(nullptr);
    GetGlobalCallbacks().Unregister(kAfterGraphicsInitCallbacks, &LoadDefaultSpriteMaterial);
    s_DefaultSpriteMaterial = 0;
}

// The sprite's texture facts for a shader: its device texture ID and (texel width, texel height, data
// width, data height); zeros when it names no texture.
bool FindShaderTexture(int32_t instanceID, int32_t& textureID, Vector4f& texelSize)
{
    TextureSamplingServices* textures = ServiceSlot<TextureSamplingServices>::Get();
    // Both outputs are zeroed before the lookup, so an ID of 0 or an absent service still leaves
    // defined values for callers that ignore the result.
    textureID = 0;
    texelSize = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    return instanceID != 0 && textures != nullptr &&
           textures->FindTextureShaderFacts(instanceID, textureID, texelSize);
}

void SendProperties(const BaseRenderer& renderer)
{
    const MaterialPropertyBlock* properties = renderer.GetCustomProperties();
    PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get();
    if (properties != nullptr && materials != nullptr)
        materials->SetPropertyBlockOnDevice(*properties);
}

// Both draw paths pass the same channel mask here as to CalculateChannelOffsets, so the
// declaration and the stride describe one vertex layout. Changing the mask for one alone would
// make the device read vertices at wrong offsets.
VertexDeclaration* SpriteDeclaration(uint32_t spriteChannels, const VertexInputMap& channels)
{
    return GetMeshVertexFormatManager()
        .GetDefaultVertexFormat(spriteChannels)
        .GetVertexDeclaration(channels.channelMask, nullptr);
}

const SpriteRenderer& SpriteRendererOf(const BatchedDraw& node)
{
    return static_cast<const SpriteRenderer&>(*node.renderer);
}
} // namespace

SpriteRenderer::SpriteRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSprite, label, mode)
{
    // These members belong to the base class, so they are set in the body and not in the
    // initializer list.
    m_CastShadows = 0;
    m_ReceiveShadows = false;
    m_ReflectionProbeUsage = 0;
    m_LightProbeUsage = 0;
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::CleanupBeforeDestroy()
{
    // Once the link has left the user list, no notification can clear the cached pointer any more,
    // so it is dropped here as well.
    m_SpriteLink.Unlink();
    m_ResolvedSprite = nullptr;
    Super::CleanupBeforeDestroy();
}

template <typename TransferFunction> void SpriteRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Reading stores the new ID directly, without SetSprite, so the cached pointer may still name
    // the former sprite. GetSprite notices this by comparing IDs.
    transfer.Transfer(m_Sprite, "m_Sprite");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER(SpriteRenderer)

void SpriteRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The bounds and the property block are derived from the sprite and are not part of this
    // class's stored fields, so they are renewed after each load.
    SetBoundsDirty();
    UpdateSpriteProperties();
}

void SpriteRenderer::ResetOnAdd()
{
    const int32_t material = GetDefaultSpriteMaterial();
    // The slot count is set before the material, because SetMaterial fills slot 0, which must
    // exist by then.
    SetMaterialCount(material != 0 ? 1 : 0);
    if (material != 0)
        SetMaterial(material, 0);
}

int32_t SpriteRenderer::GetDefaultSpriteMaterial()
{
    return s_DefaultSpriteMaterial;
}

void SpriteRenderer::SetSprite(int32_t spriteID)
{
    if (spriteID == m_Sprite.GetInstanceID())
        return;
    // The new ID must be stored before UpdateSpriteProperties runs, since that resolves the sprite
    // from it. Dropping the pointer and the link first ends the tie to the former sprite, whose
    // notifications no longer concern this renderer.
    m_Sprite.SetInstanceID(spriteID);
    m_ResolvedSprite = nullptr;
    m_SpriteLink.Unlink();
    SetBoundsDirty();
    UpdateSpriteProperties();
}

Sprite* SpriteRenderer::GetSprite() const
{
    // The cached pointer is used only while its ID equals the stored one. Reading the ID through
    // it requires a living sprite, which is why OnSpriteNotification clears it. A null result is
    // not remembered: the next call resolves again and so finds a sprite that has become available
    // since.
    if (m_ResolvedSprite != nullptr && m_ResolvedSprite->GetInstanceID() == m_Sprite.GetInstanceID())
        return m_ResolvedSprite;
    return ResolveSprite();
}

Sprite* SpriteRenderer::ResolveSprite() const
{
    // The link can be in one user list at a time, so it leaves the old one before it joins the new
    // one. This also runs on the first resolve, when the link is in no list yet.
    m_SpriteLink.Unlink();
    m_ResolvedSprite = m_Sprite;
    if (m_ResolvedSprite != nullptr)
        m_ResolvedSprite->GetUsers().Append(m_SpriteLink);
    return m_ResolvedSprite;
}

void SpriteRenderer::SpriteLink::OnSpriteNotification(int32_t kind)
{
    // Only kind 0 drops the pointer; other kinds leave it valid. The stored ID stays, so a later
    // GetSprite tries to resolve it again.
    if (kind == 0)
        m_Renderer.m_ResolvedSprite = nullptr;
}

ColorRGBA32 SpriteRenderer::GetVertexColor(ColorSpace activeColorSpace) const
{
    // The conversion works on the float colour, before packing into bytes, so that dark tones lose
    // less precision. With linear colour space a red of 0.5 becomes about 0.2, while an alpha of
    // 0.5 stays 0.5.
    ColorRGBA color = m_Color;
    if (activeColorSpace == kLinearColorSpace)
        color = ColorRGBA(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g),
                          GammaToLinearSpace(color.b), color.a);
    return ColorRGBA32(color);
}

void SpriteRenderer::UpdateSpriteProperties()
{
    const Sprite* sprite = GetSprite();
    PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get();
    if (sprite == nullptr || materials == nullptr)
        return;
    MaterialPropertyBlock* block = GetOrCreatePropertyBlock();
    if (block == nullptr)
        return;
    const SpriteRenderData& data = sprite->GetRenderData();
    int32_t textureID = 0;
    Vector4f texelSize;
    // The result is ignored on purpose: when no texture is found, ID 0 and zero sizes are written
    // below, so the texture of the former sprite does not stay in the block.
    FindShaderTexture(data.texture.GetInstanceID(), textureID, texelSize);
    materials->SetPropertyBlockTexture(*block, PropertyNameIdOf("_MainTex"), kTextureDimension2D, textureID);
    materials->SetPropertyBlockVector(*block, PropertyNameIdOf("_MainTex_TexelSize"), texelSize);
    int32_t alphaID = 0;
    Vector4f alphaTexelSize;
    if (FindShaderTexture(data.alphaTexture.GetInstanceID(), alphaID, alphaTexelSize))
    {
        materials->SetPropertyBlockTexture(*block, PropertyNameIdOf("_AlphaTex"), kTextureDimension2D,
                                           alphaID);
        materials->SetPropertyBlockFloat(*block, PropertyNameIdOf("_AlphaSplitEnabled"), 1.0f);
    }
    // The hash comes last because it has to cover the values written above.
    materials->ComputePropertyBlockHash(*block);
}

bool SpriteRenderer::GetSpriteCounts(int32_t& indexCount, int32_t& vertexCount) const
{
    indexCount = 0;
    vertexCount = 0;
    const Sprite* sprite = GetSprite();
    if (sprite == nullptr)
        return false;
    const SpriteRenderData& data = sprite->GetRenderData();
    // Both arrays must hold something. A true result therefore promises at least one index, which
    // lets RenderMultiple read an index total of 0 as an empty batch.
    if (data.vertices.empty() || data.indices.empty())
        return false;
    indexCount = static_cast<int32_t>(data.indices.size());
    vertexCount = static_cast<int32_t>(data.vertices.size());
    return true;
}

const TransformInfo& SpriteRenderer::UpdateTransformInfo()
{
    // With an unchanged transform the world matrix from the last update is kept. The world box is
    // still computed on every call, as the local bounds may have changed alone.
    if (Transform* transform = GetRenderTransform(); transform != nullptr && m_TransformDirty)
    {
        const auto type = static_cast<int32_t>(transform->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix));
        // The three scale bits are replaced and the higher bits kept: a type of 5 becomes 2, and
        // 12 (8 + 4) becomes 10 (8 + 2).
        m_TransformInfo.transformType = (type & ~kScaleTypeBits) | kNonUniformScaleType;
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    TransformAABBSlow(m_TransformInfo.localAABB, m_TransformInfo.worldMatrix, m_TransformInfo.worldAABB);
    return m_TransformInfo;
}

void SpriteRenderer::UpdateLocalAABB()
{
    AABB& bounds = m_TransformInfo.localAABB;
    if (const Sprite* sprite = GetSprite())
        sprite->GetBounds(Vector2f(0.0f, 0.0f), bounds.m_Center, bounds.m_Extent);
    else
        bounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
}

void SpriteRenderer::Render(int32_t subsetIndex, const VertexInputMap& channels)
{
    const Sprite* sprite = GetSprite();
    if (sprite == nullptr)
        return;
    // This comes after the sprite check, so a renderer without a sprite gives no warning, whatever
    // its slot count.
    if (subsetIndex > 0)
    {
        const GameObject* gameObject = GetGameObject();
        WarningString(Format("%s has more than 1 material attached to its SpriteRenderer. Use Debug "
                             "Inspector to reset the SpriteRenderer's material list.",
                             gameObject != nullptr ? gameObject->GetName() : "")
                          .c_str());
        return;
    }
    int32_t indexCount = 0;
    int32_t vertexCount = 0;
    if (!GetSpriteCounts(indexCount, vertexCount))
        return;
    const uint32_t spriteChannels = GetSpriteChannelMask(channels.channelMask);
    const uint32_t stride = CalculateChannelOffsets(spriteChannels, kDefaultChannelFormats, nullptr);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* buffer = device.GetDynamicVBO();
    DynamicVBOChunk chunk;
    if (buffer == nullptr || !buffer->GetChunk(stride, static_cast<uint32_t>(vertexCount),
                                               static_cast<uint32_t>(indexCount), kPrimitiveTriangles, chunk))
        return;
    const SpriteRenderData& data = sprite->GetRenderData();
    Matrix4x4f identity;
    identity.SetIdentity();
    // The vertices stay in local space because the world matrix is applied at draw time. Normals
    // and tangents are written only if the mask has them, which must match the stride the chunk
    // was requested with.
    WriteSpriteVertices(static_cast<uint8_t*>(chunk.vertices), identity, vertexCount, data.vertices.data(),
                        GetVertexColor(), (spriteChannels & ChannelBit(kShaderChannelNormal)) != 0,
                        (spriteChannels & ChannelBit(kShaderChannelTangent)) != 0);
    std::copy(data.indices.begin(), data.indices.end(), static_cast<uint16_t*>(chunk.indices));
    // The chunk is handed back with the counts actually written before it is drawn; nothing may
    // write to its memory after this.
    buffer->ReleaseChunk(chunk, static_cast<uint32_t>(vertexCount), static_cast<uint32_t>(indexCount));
    SendProperties(*this);
    buffer->DrawChunk(chunk, channels, SpriteDeclaration(spriteChannels, channels),
                      DynamicVBODrawArguments{});
}

void SpriteRenderer::RenderMultiple(const BatchedDrawList& nodes, const VertexInputMap& channels)
{
    int32_t first = 0;
    int32_t indexTotal = 0;
    int32_t vertexTotal = 0;
    for (int32_t index = 0; index < nodes.count;)
    {
        // The renderers lie apart in memory: the walk asks for the ones ahead before it reads them.
        if (index + kPrefetchDistance < nodes.count)
            __builtin_prefetch(&SpriteRendererOf(nodes.items[index + kPrefetchDistance]).m_ResolvedSprite);
        int32_t indices = 0;
        int32_t vertices = 0;
        if (!SpriteRendererOf(nodes.items[index]).GetSpriteCounts(indices, vertices))
        {
            ++index;
            continue;
        }
        // Example with 1000, 900 and 300 indices: the first two add up to 1900, the third would
        // make 2200, over 2048. The first two are drawn, the totals return to 0, and the third is
        // looked at again and opens the next batch.
        if (indexTotal + indices <= kMaxBatchIndices)
        {
            indexTotal += indices;
            vertexTotal += vertices;
            ++index;
            continue;
        }
        if (indexTotal == 0)
        {
            // A sprite of more indices than a batch holds is drawn alone.
            DrawSpriteBatch(nodes.items + index, 1, indices, vertices, channels);
            first = ++index;
            continue;
        }
        // The index is not advanced, so the node that did not fit is tested once more against an
        // empty batch. Nodes without geometry may lie within the range; DrawSpriteBatch passes
        // over them.
        DrawSpriteBatch(nodes.items + first, index - first, indexTotal, vertexTotal, channels);
        first = index;
        indexTotal = 0;
        vertexTotal = 0;
    }
    if (indexTotal != 0)
        DrawSpriteBatch(nodes.items + first, nodes.count - first, indexTotal, vertexTotal, channels);
}

void DrawSpriteBatch(const BatchedDraw* nodes, int32_t count, int32_t indexTotal, int32_t vertexTotal,
                     const VertexInputMap& channels)
{
    if (indexTotal == 0 || vertexTotal == 0 || count <= 0)
        return;
    // Only the first node's block is sent, and it serves the whole batch, so the nodes of a list
    // must agree in their properties, textures included.
    SendProperties(*nodes[0].renderer);
    const uint32_t spriteChannels = GetSpriteChannelMask(channels.channelMask);
    const uint32_t stride = CalculateChannelOffsets(spriteChannels, kDefaultChannelFormats, nullptr);
    GfxDevice& device = GetGfxDevice();
    device.BeginDynamicBatching(channels, spriteChannels, stride, SpriteDeclaration(spriteChannels, channels),
                                vertexTotal, indexTotal, kPrimitiveTriangles);
    // The fence number is taken before the loop and inserted after the batch ends. The device
    // receives pointers into each sprite's arrays, and the mark ties those arrays to the draw that
    // reads them.
    const uint32_t fence = device.GetNextCPUFence();
    const ColorSpace colorSpace = GetActiveColorSpace();
    for (int32_t index = 0; index < count; ++index)
    {
        const SpriteRenderer& renderer = SpriteRendererOf(nodes[index]);
        int32_t indices = 0;
        int32_t vertices = 0;
        // The same test as in RenderMultiple, so the sprites added here match the totals announced
        // to BeginDynamicBatching. It also proves that GetSprite is not null below.
        if (!renderer.GetSpriteCounts(indices, vertices))
            continue;
        Sprite& sprite = *renderer.GetSprite();
        sprite.SetPendingFence(fence);
        const SpriteRenderData& data = sprite.GetRenderData();
        // Each node brings its own world matrix, since the sprites of one batch stand in different
        // places.
        device.DynamicBatchSprite(nodes[index].worldMatrix, data.vertices.data(), vertices,
                                  data.indices.data(), indices, renderer.GetVertexColor(colorSpace));
    }
    device.EndDynamicBatching(0);
    device.InsertCPUFence();
}

void RegisterSpriteRendererClass()
{
    RegisterClassOf<SpriteRenderer>(&InitializeSpriteRendererClass, nullptr, &CleanupSpriteRendererClass);
}
