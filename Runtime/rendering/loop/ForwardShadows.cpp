/*
 * Gives the forward loop its shadow maps, from collecting receivers to setting shader values for
 * each draw. Receivers are added first and their bounds gathered per light, then Prepare takes a
 * cached map or plans a new one, RenderMaps renders the planned ones, and the receiver set-ups
 * bind a light's map before its pass. The light that the first receivers use as main light has its
 * own entry and the others share a list. An entry with a texture is ready to sample, one with just
 * a setup is still to be rendered, and one with neither leaves its light unshadowed.
 */
#include "Runtime/rendering/loop/ForwardShadows.h"

#include "Runtime/foundation/math/PlaneCulling.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/CameraRenderTypes.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"
#include "Runtime/rendering/shadows/ShadowMapJob.h"
#include "Runtime/rendering/shadows/ShadowProjections.h"

namespace
{
// World units added on each side of the receivers' box before a map is fitted to it.
constexpr float kReceiverMargin = 0.01f;
constexpr int32_t kShadowMapFormat = 3;
constexpr int32_t kFlatMapDimension = 2;
constexpr int32_t kCubeMapDimension = 4;

MinMaxAABB BoundsOf(const AABB& box)
{
    return MinMaxAABB(box.m_Center - box.m_Extent, box.m_Center + box.m_Extent);
}

// Two opposite corners are enough to enclose an axis-aligned box.
void Merge(MinMaxAABB& into, const MinMaxAABB& bounds)
{
    into.Encapsulate(bounds.m_Min);
    into.Encapsulate(bounds.m_Max);
}
} // namespace

// Shadows are limited to the opaque phase. The null tests stand before the uses of the quality
// settings, cull results and camera, so their order matters. When the result is false, no object
// counts as a receiver and the later steps have nothing to do.
ForwardShadows::ForwardShadows(RenderLoopContext& context, bool opaque, GlobalShaderStateServices& shaders)
    : m_Context(context), m_Shaders(shaders), m_Device(GetGfxDevice()), m_Caps(GetGfxCaps())
{
    const QualitySettings* quality = FindQualitySettings();
    m_Quality = quality != nullptr ? &quality->GetCurrent() : nullptr;
    const CullResults* results = context.cullResults;
    m_Enabled = opaque && m_Quality != nullptr && results != nullptr && results->hasShadowCullData &&
                context.camera != nullptr && CanUseShadows(m_Caps, *m_Quality, true) &&
                context.camera->HasNonObliqueProjection();
}

// Runs after the loop's last draw, as the receivers sample these textures until then. A mask ID of
// 0 means that none was collected.
ForwardShadows::~ForwardShadows()
{
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    const auto release = [&](ForwardShadowEntry& entry)
    {
        ReleaseShadowMap(entry.setup, m_Device);
        if (entry.maskTextureID != 0 && textures != nullptr)
            textures->ReleaseTemporaryRenderTexture(entry.maskTextureID);
    };
    release(m_Main);
    for (ForwardShadowEntry& entry : m_Extra)
        release(entry);
}

bool ForwardShadows::CastsShadows(const ActiveLight* light)
{
    return light != nullptr && light->shadowType != 0 && light->shadowResult != nullptr;
}

// The enabled flag is tested first because the cull results may be null without it. Both
// AddReceiver and the draw step ask this, so an object gets shadow state by the same test that
// added its bounds.
bool ForwardShadows::IsReceiver(const RenderQueueEntry& entry) const
{
    return m_Enabled && entry.node->renderer->GetReceiveShadows() &&
           IntersectAABBFrustumFull(entry.node->transformInfo.worldAABB,
                                    m_Context.cullResults->shadowCullData.planesShadowDistance);
}

void ForwardShadows::AddReceiver(const RenderQueueEntry& entry, const ForwardLightBlock& block,
                                 const ActiveLight* const* lights, bool additiveShadows)
{
    if (!IsReceiver(entry))
        return;
    const MinMaxAABB bounds = BoundsOf(entry.node->transformInfo.worldAABB);
    // The first casting main light found takes the main entry. If objects A, B and C have main
    // lights L1, L2 and L1, the main entry is L1 with the bounds of A and C, and L2 gets an extra
    // entry with those of B.
    if (CastsShadows(block.mainLight))
    {
        if (m_Main.light == nullptr)
            m_Main.light = block.mainLight;
        if (m_Main.light == block.mainLight)
            Merge(m_Main.receivers, bounds);
        else
            AddShadowReceiverBounds(bounds, *block.mainLight);
    }
    if (!additiveShadows)
        return;
    for (int32_t index = 0; index < block.additiveCount; ++index)
    {
        const ActiveLight* light = lights[index];
        if (CastsShadows(light) && light != m_Main.light && light->shadowsVisible)
            AddShadowReceiverBounds(bounds, *light);
    }
}

void ForwardShadows::AddShadowReceiverBounds(const MinMaxAABB& bounds, const ActiveLight& light)
{
    if (ForwardShadowEntry* entry = Find(&light); entry != nullptr && entry != &m_Main)
    {
        Merge(entry->receivers, bounds);
        return;
    }
    // The camera looks along negative z, so the negated view-space z is the distance in front of
    // it. A light 60 ahead with range 10 reaches no nearer than 50, so with a shadow distance of
    // 40 it gets no entry and draws unshadowed. Directional lights have no position to test.
    if (light.lightType != kLightDirectional)
    {
        const Matrix4x4f& view = m_Context.worldToCamera;
        const float distance = -(view.Get(2, 0) * light.position.x + view.Get(2, 1) * light.position.y +
                                 view.Get(2, 2) * light.position.z + view.Get(2, 3));
        if (distance - light.range > m_Context.cullResults->shadowCullData.shadowDistance)
            return;
    }
    ForwardShadowEntry entry;
    entry.light = &light;
    entry.receivers = bounds;
    m_Extra.push_back(entry);
}

// Lights are matched by address, not by value. The result may point into m_Extra and holds only
// until another entry is added.
ForwardShadowEntry* ForwardShadows::Find(const ActiveLight* light)
{
    if (light == nullptr)
        return nullptr;
    if (m_Main.light == light)
        return &m_Main;
    for (ForwardShadowEntry& entry : m_Extra)
        if (entry.light == light)
            return &entry;
    return nullptr;
}

void ForwardShadows::PrepareEntry(ForwardShadowEntry& entry)
{
    if (TakeCachedMap(entry))
        return;
    // Widening gives flat receivers some volume: a floor of height 0 becomes 0.02 high. The
    // entry's own bounds stay as gathered.
    MinMaxAABB widened = entry.receivers;
    const Vector3f margin(kReceiverMargin, kReceiverMargin, kReceiverMargin);
    widened.m_Min = widened.m_Min - margin;
    widened.m_Max = widened.m_Max + margin;
    const int64_t usedBytes = m_Device.frameStats.renderTextureBytes;
    entry.setup =
        PrepareShadowMap(*m_Context.cullResults, *entry.light, widened, *m_Quality, m_Caps, usedBytes);
}

// Call after the last AddReceiver, since the maps are fitted to the complete bounds. A main entry
// that gets no map is reset; extra ones stay in the list and are passed over by the later checks.
void ForwardShadows::Prepare()
{
    if (!m_Enabled)
        return;
    if (m_Main.light != nullptr)
    {
        PrepareEntry(m_Main);
        if (m_Main.setup == nullptr && m_Main.textureID == 0)
            m_Main = ForwardShadowEntry{};
    }
    for (ForwardShadowEntry& entry : m_Extra)
        PrepareEntry(entry);
}

// Counts maps still to be rendered as well as cached ones, so it gives a useful answer between
// Prepare and RenderMaps.
bool ForwardShadows::HasShadowLight() const
{
    if (m_Main.setup != nullptr || m_Main.textureID != 0)
        return true;
    for (const ForwardShadowEntry& entry : m_Extra)
        if (entry.setup != nullptr || entry.textureID != 0)
            return true;
    return false;
}

void ForwardShadows::ApplyKeywords(ShadowKeywordBits keywords)
{
    m_Keywords = keywords;
    ApplyShadowKeywords(m_Shaders, keywords);
}

void ForwardShadows::ClearKeywords()
{
    ApplyKeywords(SetNoShadowKeywords());
}

void ForwardShadows::RenderEntry(ForwardShadowEntry& entry)
{
    const ActiveLight& light = *entry.light;
    const bool soft = AreSoftShadowsEnabled(*m_Quality);
    ApplyKeywords(SetShadowKeywords(
        m_Keywords, light.lightType, light.shadowType, false, soft, m_Quality->shadowProjection,
        m_Caps.renderTextureFormatSupport[kShadowMapFormat], m_Caps.hasScreenSpaceShadows));
    // Each map starts from the camera's view, not from the one the previous map left.
    m_Device.SetViewMatrix(m_Context.worldToCamera);
    // On failure the texture ID stays 0, which the receiver set-ups take as no shadow.
    if (RenderShadowMap(*entry.setup, m_Device, soft))
    {
        // The header belongs to the setup, which the collection below may give back, so everything
        // receivers need is copied into the entry before that.
        const ShadowMapJobHeader& header = *entry.setup;
        // A point light's receivers read the distances of its cube map, the others compare with the depths.
        entry.cube = header.target.cube;
        entry.textureID = entry.cube ? header.target.colorTextureID : header.target.depthTextureID;
        entry.width = header.target.width;
        entry.height = header.target.height;
        entry.worldToShadow = light.lightType == kLightDirectional ? header.directional.shadowMatrices[0]
                                                                   : header.spotShadowMatrix;
        if (light.lightType == kLightDirectional)
        {
            entry.cascades = GetShadowReceiverCascades(header);
            if (m_Caps.hasScreenSpaceShadows)
                CollectIntoMask(entry);
        }
        // The cache takes the map over, unless the collection has given it back for its mask.
        if (entry.setup != nullptr)
            CacheMap(entry);
    }
    ClearKeywords();
}

// The receiver values first, then the map resolved into the camera's screen-space mask, which the receivers
// sample instead; the map is given back once it is collected.
void ForwardShadows::CollectIntoMask(ForwardShadowEntry& entry)
{
    // No mask is set yet, so this binds the map itself as the collection's source.
    SetReceiverValues(entry);
    ShadowKeywordBits keywords = SetShadowReceiverParams(m_Device, entry.cascades, m_Keywords);
    const ScreenSpaceShadowInputs inputs = ScreenSpaceShadowInputsFor(
        *m_Context.camera, *entry.light, entry.setup, entry.textureID, entry.width, entry.height);
    const int32_t mask = CollectScreenSpaceShadows(inputs, *m_Quality, m_Caps, keywords);
    m_Keywords = keywords;
    if (mask == 0)
        return;
    // From here on receivers bind the mask. The entry's size becomes the mask's, so the half-texel
    // offsets fit the texture that is sampled. Without a mask, the map stays in use.
    entry.maskTextureID = mask;
    if (TextureSamplingServices* textures = ServiceSlot<TextureSamplingServices>::Get())
        textures->FindTextureDeviceSize(mask, entry.width, entry.height);
}

void ForwardShadows::RenderMaps()
{
    ClearKeywords();
    if (!m_Enabled)
        return;
    Vector4f sphere;
    // The distance and range stored here go into every receiver's shadow data, so they are needed
    // before the first entry is rendered and also when all maps come from the cache.
    GetShadowFadeSphere(m_Context.cullResults->shadowCullData, sphere, m_ShadowDistance, m_ShadowRange);
    m_Device.builtinValues.vectors[kBuiltinVectorShadowFadeCenterAndType] = sphere;
    if (!HasShadowLight())
        return;
    if (m_Main.setup != nullptr)
        RenderEntry(m_Main);
    for (ForwardShadowEntry& entry : m_Extra)
        if (entry.setup != nullptr)
            RenderEntry(entry);
    // Rendering maps switches the target, so the camera's own targets are set again before the
    // loop draws.
    m_Context.camera->SetupRenderDefault(kRenderSetTargets);
    ClearKeywords();
}

void ForwardShadows::SetReceiverValues(const ForwardShadowEntry& entry)
{
    const ActiveLight& light = *entry.light;
    Vector4f* vectors = m_Device.builtinValues.vectors;
    m_Device.builtinValues.matrices[kBuiltinMatrixWorldToShadow] = entry.worldToShadow;
    if (entry.maskTextureID != 0)
        m_Shaders.SetGlobalTexture("_ShadowMapTexture", entry.maskTextureID);
    else
        m_Shaders.SetGlobalDeviceTexture("_ShadowMapTexture", entry.textureID,
                                         entry.cube ? kCubeMapDimension : kFlatMapDimension, entry.width,
                                         entry.height);
    if (light.lightType == kLightPoint)
        vectors[kBuiltinVectorLightPositionRange] =
            Vector4f(light.position.x, light.position.y, light.position.z, 1.0f / light.range);
    const Vector4f shadowData =
        CalculateLightShadowData(light.shadowStrength, m_Context.cullResults->shadowCullData.farPlane,
                                 m_ShadowDistance, m_ShadowRange);
    vectors[kBuiltinVectorLightShadowData] = shadowData;
    vectors[kBuiltinVectorLightmapFade] = shadowData;
    // Half a texel in each direction: a width of 1024 gives about 0.00049. The four vectors are
    // the corners around a sample point.
    const float e = 0.5f / static_cast<float>(entry.width);
    const float g = 0.5f / static_cast<float>(entry.height);
    vectors[kBuiltinVectorShadowOffsets0] = Vector4f(-e, -g, 0.0f, 0.0f);
    vectors[kBuiltinVectorShadowOffsets0 + 1] = Vector4f(e, -g, 0.0f, 0.0f);
    vectors[kBuiltinVectorShadowOffsets0 + 2] = Vector4f(-e, g, 0.0f, 0.0f);
    vectors[kBuiltinVectorShadowOffsets0 + 3] = Vector4f(e, g, 0.0f, 0.0f);
}

void ForwardShadows::SetupReceiver(const ForwardShadowEntry& entry, bool screenVariant)
{
    const ActiveLight& light = *entry.light;
    SetReceiverValues(entry);
    // The cascade set-up may change the keywords, so its result is passed on to the final choice
    // instead of being applied on its own.
    ShadowKeywordBits keywords = m_Keywords;
    if (light.lightType == kLightDirectional)
        keywords = SetShadowReceiverParams(m_Device, entry.cascades, keywords);
    ApplyKeywords(SetShadowKeywords(keywords, light.lightType, light.shadowType, screenVariant,
                                    AreSoftShadowsEnabled(*m_Quality), m_Quality->shadowProjection,
                                    m_Caps.renderTextureFormatSupport[kShadowMapFormat],
                                    m_Caps.hasScreenSpaceShadows));
}

// True tells the caller that keywords were set and must be cleared once the pass has been chosen.
// False leaves the state untouched, as for a light without an entry or a map.
bool ForwardShadows::SetupBaseReceiver(const ActiveLight* mainLight)
{
    if (!CastsShadows(mainLight))
        return false;
    const ForwardShadowEntry* entry = Find(mainLight);
    if (entry == nullptr || entry->textureID == 0)
        return false;
    // The main entry asks for the screen variant whatever its light type; other entries do so only
    // for directional lights.
    SetupReceiver(*entry, entry == &m_Main || mainLight->lightType == kLightDirectional);
    return true;
}

// Called once per additive light, as each call replaces the map, matrix and shadow data of the
// light before. Here the screen variant depends on the light type alone.
bool ForwardShadows::SetupAdditiveReceiver(const ActiveLight& light)
{
    if (!CastsShadows(&light))
        return false;
    const ForwardShadowEntry* entry = Find(&light);
    if (entry == nullptr || entry->textureID == 0)
        return false;
    SetupReceiver(*entry, light.lightType == kLightDirectional);
    return true;
}
