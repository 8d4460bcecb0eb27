/*
 * Renders reflection probes step by step: RunJob captures the scene into a pooled pair of
 * textures, filters the capture in two passes and copies it into the probe's target or its own
 * realtime texture. The probe's targetSet links the steps: CaptureFaces borrows it, Filter works
 * on it and FinishRender gives it back, so a finish has to follow the captures before the set can
 * serve again. Both kinds of capture share one camera, and scope objects put the shadow distance
 * and capture count back afterwards.
 */
#include "Runtime/foundation/hash/SpookyHash.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/reflection/ReflectionProbes.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/cubemaps/CubemapFilters.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TextureDecodeValues.h"

#include <algorithm>
#include <cstring>

namespace
{
// Above zero while a cube capture renders, read through ReflectionProbeRenderCount. A count, not a
// flag, so a nested capture cannot clear it early.
int32_t s_CaptureCount = 0;
constexpr uint32_t kProbeTextureHideFlags = 61;
constexpr int32_t kMipmappedAboveShaderLevel = 20;
constexpr uint32_t kAllFaces = 63;
// The device identity value the pool mixes into its keys: 0 on the OpenGL ES device.
constexpr uint64_t kDeviceIdentity = 0;

// Raises the capture count for a cube capture's duration.
struct CubeCaptureScope
{
    CubeCaptureScope() { ++s_CaptureCount; }
    ~CubeCaptureScope() { --s_CaptureCount; }
    CubeCaptureScope(const CubeCaptureScope&) = delete;
    CubeCaptureScope& operator=(const CubeCaptureScope&) = delete;
};

// The quality level's shadow distance replaced by the probe's while a capture renders.
class ShadowDistanceSwap
{
public:
    explicit ShadowDistanceSwap(float distance)
    {
        if (QualitySettings* quality = FindQualitySettings())
        {
            // Keeps a pointer to the level, not its index, so the destructor restores this level
            // even if the current one changes meanwhile. The level array must not be reallocated
            // while the swap lives.
            m_Level = &quality->GetLevels()[static_cast<size_t>(quality->GetCurrentIndex())];
            m_Saved = m_Level->shadowDistance;
            m_Level->shadowDistance = distance;
        }
    }
    ~ShadowDistanceSwap()
    {
        if (m_Level != nullptr)
            m_Level->shadowDistance = m_Saved;
    }
    ShadowDistanceSwap(const ShadowDistanceSwap&) = delete;
    ShadowDistanceSwap& operator=(const ShadowDistanceSwap&) = delete;

private:
    QualitySetting* m_Level = nullptr;
    float m_Saved = 0.0f;
};

bool IsLinearWithoutHDR(const ReflectionProbeRecord& probe)
{
    return GetActiveColorSpace() == kLinearColorSpace && !probe.hdr;
}

// The background colour as 8 bits a channel, opaque.
ColorRGBA CaptureClearColor(const ColorRGBA& color)
{
    const ColorRGBA32 bytes(color);
    return ColorRGBA(bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, 1.0f);
}

void SetCaptureSettings(Camera& camera, const ReflectionProbeRecord& probe)
{
    camera.SetBackgroundColor(CaptureClearColor(probe.backgroundColor));
    camera.SetNear(probe.nearClip);
    camera.SetFar(probe.farClip);
    camera.SetClearFlags(probe.clearFlags);
    camera.SetCullingMask(probe.cullingMask);
}

int32_t ReflectionBounces()
{
    const RenderSettings* settings = GetRenderSettings();
    return settings != nullptr ? settings->GetReflectionBounces() : 1;
}

// A new probe texture of the probe's size and format, created on the device.
RenderTexture* CreateProbeTexture(const ReflectionProbeRecord& probe, bool mipmapped)
{
    auto* texture = static_cast<RenderTexture*>(
        ProduceObject(ClassID::RenderTexture, 0, kMemTexture, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kProbeTextureHideFlags);
    texture->SetName(probe.gameObject != nullptr ? probe.gameObject->GetName() : "");
    texture->SetWidth(probe.resolution);
    texture->SetHeight(probe.resolution);
    GfxDevice& device = GetGfxDevice();
    texture->SetColorFormat(probe.hdr ? device.GetDefaultHDRRenderTextureFormat()
                                      : device.GetDefaultRenderTextureFormat());
    texture->SetDepthFormat(0);
    texture->SetDimension(probe.type == kReflectionProbeCube ? kTexDimCube : kTexDim2D);
    texture->SetSRGB(IsLinearWithoutHDR(probe));
    texture->SetMipMap(mipmapped);
    texture->SetGenerateMips(false);
    texture->Create();
    texture->AwakeFromLoad(kAwakePlain);
    return texture;
}
} // namespace

int32_t ReflectionProbeRenderCount()
{
    return s_CaptureCount;
}

ProbeTargetSet& ReflectionProbes::AcquireTargets(const ReflectionProbeRecord& probe)
{
    // The key's bytes in turn: device identity, type, resolution, HDR, colour space, linear without HDR.
    uint8_t bytes[22];
    const int32_t colorSpace = GetActiveColorSpace();
    const uint8_t hdr = probe.hdr ? 1 : 0;
    const uint8_t linearWithoutHDR = IsLinearWithoutHDR(probe) ? 1 : 0;
    // The copies pack the fields at offsets 0, 8, 12, 16, 17 and 21 without gaps. Padding in a
    // struct could hold stray bytes and give equal settings different hashes.
    std::memcpy(bytes, &kDeviceIdentity, 8);
    std::memcpy(bytes + 8, &probe.type, 4);
    std::memcpy(bytes + 12, &probe.resolution, 4);
    bytes[16] = hdr;
    std::memcpy(bytes + 17, &colorSpace, 4);
    bytes[21] = linearWithoutHDR;
    uint64_t first = 0;
    uint64_t second = 0;
    SpookyHash128(bytes, sizeof(bytes), first, second);
    Hash128 key;
    std::memcpy(key.bytes, &first, 8);
    std::memcpy(key.bytes + 8, &second, 8);

    // Both tests matter: a set in use by another probe of the same settings is passed over, so two
    // unfinished renders do not share textures.
    for (ProbeTargetSet* set : m_TargetPool)
        if (set->free && std::memcmp(set->key.bytes, key.bytes, sizeof(key.bytes)) == 0)
        {
            set->free = false;
            return *set;
        }
    // On lower shader levels the textures have a single level, which makes Filter return early,
    // and the capture is published unfiltered.
    const bool mipmapped = GetGfxCaps().shaderLevel > kMipmappedAboveShaderLevel;
    auto* set = OXLEN_NEW(ProbeTargetSet, kMemRenderer);
    set->key = key;
    const RenderTexture* capture = CreateProbeTexture(probe, mipmapped);
    const RenderTexture* scratch = CreateProbeTexture(probe, mipmapped);
    set->captureTextureID = capture != nullptr ? capture->GetInstanceID() : 0;
    set->scratchTextureID = scratch != nullptr ? scratch->GetInstanceID() : 0;
    m_TargetPool.push_back(set);
    return *set;
}

void ReflectionProbes::RunJob(const ProbeRenderJob& job)
{
    ReflectionProbeRecord& probe = *job.probe;
    switch (job.kind)
    {
    case kProbeJobCaptureFaces:
        CaptureFaces(probe, job.faceMask);
        break;
    case kProbeJobFirstFilter:
        Filter(probe, false);
        break;
    case kProbeJobSecondFilterAndFinish:
        Filter(probe, true);
        FinishRender(probe);
        break;
    case kProbeJobEverything:
        // Each bounce is a full render: FinishRender publishes the result before the next capture,
        // which can then see it, and gives the targets back, so the next CaptureFaces borrows
        // again. With 0 bounces nothing is rendered.
        for (int32_t bounce = 0; bounce < ReflectionBounces(); ++bounce)
        {
            CaptureFaces(probe, kAllFaces);
            Filter(probe, false);
            Filter(probe, true);
            FinishRender(probe);
        }
        break;
    default:
        break;
    }
}

// Changes only texture and decode values, so the boxes and importance still choose the same probes
// during the capture, but they reflect black.
void ReflectionProbes::ResetProbeTexturesToDefault()
{
    const Vector4f decode = GetTextureDecodeValues(0, false);
    for (CubeProbeData& data : m_CubeData)
    {
        data.textureID = GetBlackCubeTextureID();
        data.decode = decode;
    }
    for (CardProbeData& data : m_CardData)
    {
        data.textureID = GetBlackTextureID();
        data.decode = decode;
    }
}

void ReflectionProbes::CaptureFaces(ReflectionProbeRecord& probe, uint32_t faceMask)
{
    // A capture split over several jobs borrows once: later face masks find the set in place and
    // add their faces to the same texture.
    if (probe.targetSet == nullptr)
        probe.targetSet = &AcquireTargets(probe);
    // With one bounce no probe sees another's reflection.
    if (ReflectionBounces() == 1)
        ResetProbeTexturesToDefault();
    if (probe.type == kReflectionProbeCube)
        CaptureCube(probe, probe.targetSet->captureTextureID, faceMask);
    else
        CaptureCard(probe, probe.targetSet->captureTextureID);
    // Has to wait until the capture is done, because the black textures set above must stay in the
    // arrays while the scene renders.
    RebuildArrays();
}

void ReflectionProbes::CaptureCube(const ReflectionProbeRecord& probe, int32_t captureTextureID,
                                   uint32_t faceMask)
{
    Camera& camera = GetCaptureCamera();
    if (Transform* transform = camera.GetGameObject()->GetTransformComponent())
    {
        transform->SetRotation(Quaternionf::Identity());
        const Transform* probeTransform =
            probe.gameObject != nullptr ? probe.gameObject->GetTransformComponent() : nullptr;
        transform->SetPosition(probeTransform != nullptr ? probeTransform->GetPosition() : Vector3f());
    }
    // The camera is shared and CaptureCard leaves it orthographic, so the projection has to be set
    // back here.
    camera.SetOrthographic(false);
    // Needs a name: an unnamed object would be destroyed at the end of this line and the render
    // would use the old distance. The same holds for the capture count below.
    const ShadowDistanceSwap shadows(probe.shadowDistance);
    SetCaptureSettings(camera, probe);
    camera.SetAspect(1.0f);
    camera.SetHDR(probe.hdrCapture);
    const CubeCaptureScope capturing;
    camera.RenderToCubemap(captureTextureID, faceMask, nullptr, nullptr);
}

void ReflectionProbes::CaptureCard(const ReflectionProbeRecord& probe, int32_t captureTextureID)
{
    Camera& camera = GetCaptureCamera();
    const Transform* probeTransform =
        probe.gameObject != nullptr ? probe.gameObject->GetTransformComponent() : nullptr;
    Matrix4x4f matrix;
    matrix.SetIdentity();
    Vector3f scale(1.0f, 1.0f, 1.0f);
    if (probeTransform != nullptr)
    {
        // Without scale the axes have unit length, so forward * nearClip below is a true distance;
        // the scale goes into the view size instead.
        matrix = probeTransform->GetWorldMatrixNoScale();
        scale = probeTransform->GetLossyScale();
    }
    const Vector3f forward = matrix.GetAxisZ();
    if (Transform* transform = camera.GetGameObject()->GetTransformComponent())
    {
        // The camera stands in front of the card and looks back at it, with its near plane on the
        // card: a near clip of 0.3 puts it 0.3 ahead, and the plane 0.3 back from there.
        transform->SetPosition(matrix.GetPosition() + forward * probe.nearClip);
        Quaternionf rotation = Quaternionf::Identity();
        LookRotationToQuaternion(-forward, -matrix.GetAxisY(), rotation);
        transform->SetRotation(rotation);
    }
    const ShadowDistanceSwap shadows(probe.shadowDistance);
    SetCaptureSettings(camera, probe);
    camera.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    camera.SetOrthographic(true);
    // A card scale of (4, 2) gives size 2 and aspect 4 / 2 = 2. The floor lifts smaller scales,
    // such as 0, which would otherwise be the divisor of the aspect.
    const float height = std::max(scale.y, kMinimumCardScale);
    camera.SetOrthographicSize(height);
    camera.SetAspect(std::max(scale.x, kMinimumCardScale) / height);
    camera.SetHDR(probe.hdrCapture);
    camera.SetTargetTexture(captureTextureID);
    camera.StandaloneRender(kRenderSetTargets, nullptr, "");
    // Detaches the pooled texture, so the shared camera does not go on drawing into it after the
    // set is handed to another probe.
    camera.SetTargetTexture(0);
}

// Quits quietly without a set, a device, a live capture texture or mip levels. RunJob still goes
// on to FinishRender, so the probe gets finished either way.
void ReflectionProbes::Filter(ReflectionProbeRecord& probe, bool second)
{
    if (probe.targetSet == nullptr || !IsGfxDeviceCreated())
        return;
    const RenderTexture* capture = DereferencePPtr<RenderTexture>(probe.targetSet->captureTextureID);
    if (capture == nullptr || capture->GetMipmapCount() <= 1)
        return;
    if (second)
        ConvolveCubemap(GetGfxDevice(), probe.targetSet->captureTextureID, probe.targetSet->scratchTextureID,
                        true, kAllFaces, 2, -1, true);
    else
        ConvolveCubemap(GetGfxDevice(), probe.targetSet->captureTextureID, probe.targetSet->scratchTextureID,
                        true, kAllFaces, 1, 1, false);
}

void ReflectionProbes::FinishRender(ReflectionProbeRecord& probe)
{
    if (probe.targetSet == nullptr)
        return;
    const int32_t capture = probe.targetSet->captureTextureID;
    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    // The branch picks the destination: a live target texture takes the place of the probe's own
    // texture, which is then destroyed.
    if (DereferencePPtr<RenderTexture>(probe.targetTextureID) != nullptr)
    {
        // The capture serves as both sources, so whatever the weight the blend is a copy.
        if (device != nullptr)
            BlendCubemaps(*device, capture, capture, probe.targetTextureID, 1.0f);
        if (probe.realtimeTexture != nullptr)
            DestroySingleObject(probe.realtimeTexture);
        probe.realtimeTexture = nullptr;
        probe.realtimeTextureValid = false;
    }
    else
    {
        if (probe.realtimeTexture == nullptr)
            probe.realtimeTexture =
                CreateProbeTexture(probe, GetGfxCaps().shaderLevel > kMipmappedAboveShaderLevel);
        if (device != nullptr && probe.realtimeTexture != nullptr)
            BlendCubemaps(*device, capture, capture, probe.realtimeTexture->GetInstanceID(), 1.0f);
        probe.realtimeTextureValid = probe.realtimeTexture != nullptr;
        probe.updating = false;
        probe.finishedFrame = CurrentReflectionFrame();
    }
    FillArrayElement(probe);
    probe.renderRequested = false;
    // From here AcquireTargets may hand the set to another probe, so the copy out of the capture
    // has to come first; dropping the pointer makes the next CaptureFaces borrow anew.
    probe.targetSet->free = true;
    probe.targetSet = nullptr;
}
