/*
 * Keeps a light's settings within bounds, turns them into cached values for the renderers and ties
 * its list, halo and flare entries to its time in the scene. Loading and transform messages copy
 * the pose through CacheTransform, where the light's state allows it, then recompute colour, spot
 * and attenuation values in UpdateDerivedValues, which also refreshes halo and flare. AddToManager
 * refreshes only the pose and those two entries, so the other derived values must come from an
 * earlier update.
 */
#include "Runtime/lighting/lights/Light.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/lighting/lights/LightList.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/flares/LensFlareRegistry.h"
#include "Runtime/rendering/halos/HaloManager.h"
#include "Runtime/textures/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kMaximumSpotAngle = 179.0f;
constexpr float kMinimumSpotAngle = 1.0f;
constexpr float kMaximumShadowBias = 10.0f;
constexpr float kMaximumShadowNormalBias = 3.0f;

void InitializeLightClass()
{
    RegisterMessageCallback(Light::kClassID, Messages::OnTransformChanged, &Light::TransformChanged,
                            kMessageParameterNone);
    DeclareFieldRenaming(Light::kClassName, "m_IndirectIntensity", "m_BounceIntensity");
}

// Passes exactly one known bit: 1, 2 and 4 are accepted, while 0 or a combination such as 3 fails
// and CheckConsistency turns it into real time only.
bool IsOneBakeMode(int32_t mode)
{
    return mode == Light::kBakedAndRealtime || mode == Light::kBakedOnlyMode || mode == Light::kRealtimeOnly;
}
} // namespace

Light::Light(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    m_WorldToLocal.SetIdentity();
}

void Light::Reset()
{
    Super::Reset();
    m_Shadows.Reset();
    m_Color = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    // cot and 1 / cos of 15 degrees, half of the 30 above. Reset doesn't run UpdateSpotValues, so
    // a different default angle needs different numbers here.
    m_CotanHalfSpotAngle = 3.7320508f;
    m_InvCosHalfSpotAngle = 1.0352762f;
    m_RenderMode = 0;
    m_Lightmapping = kRealtimeOnly;
    m_Type = kPoint;
    m_DrawHalo = false;
    m_BounceIntensity = 1.0f;
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    if (const Texture* cookie = DereferencePPtr<Texture>(m_Cookie.GetInstanceID()))
    {
        const bool isCube = cookie->GetClassID() == ClassID::Cubemap;
        // Point lights need a cubemap and the other types need a texture that isn't one; a
        // mismatch drops the cookie without a message. A cookie that doesn't resolve skips the
        // whole block and keeps its id.
        if ((m_Type == kPoint) != isCube)
            m_Cookie.SetInstanceID(0);
        else if (m_Type == kSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            ErrorStringObject("Spotlight cookies must be square (width and height must be equal)",
                              GetInstanceID());
            m_Cookie.SetInstanceID(0);
        }
    }
    m_Type = std::clamp<int32_t>(m_Type, kSpot, kBakedOnly);
    if (!IsOneBakeMode(m_Lightmapping))
        m_Lightmapping = kRealtimeOnly;
    if (m_Range < 0.0f)
        m_Range = 0.0f;
    if (m_SpotAngle > kMaximumSpotAngle)
        m_SpotAngle = kMaximumSpotAngle;
    if (m_SpotAngle < kMinimumSpotAngle)
        m_SpotAngle = kMinimumSpotAngle;
    if (m_CookieSize < 0.0f)
        m_CookieSize = 0.0f;
    m_Shadows.m_Bias = std::clamp(m_Shadows.m_Bias, 0.0f, kMaximumShadowBias);
    m_Shadows.m_NormalBias = std::clamp(m_Shadows.m_NormalBias, 0.0f, kMaximumShadowNormalBias);
}

void Light::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A disabled or inactive light keeps its old pose here; AddToManager caches it again on
    // joining.
    if ((mode & 1) == 0 && IsLitInScene())
        CacheTransform();
    m_VertexRecordDirty = true;
    UpdateDerivedValues();
}

Light::~Light()
{
    if (!IsLinked())
        return;
    if (LightList* lights = GetLightList())
        lights->Remove(*this);
}

void Light::CleanupBeforeDestroy()
{
    m_CommandBuffers.ClearAll();
    Super::CleanupBeforeDestroy();
}

void Light::AddToManager()
{
    CacheTransform();
    if (LightList* lights = GetLightList())
        lights->Add(*this);
    UpdateHalo();
    UpdateFlare();
}

void Light::RemoveFromManager()
{
    if (LightList* lights = GetLightList())
        lights->Remove(*this);
    if (m_HaloHandle != kNoHalo)
    {
        if (HaloManager* halos = GetHaloManager())
            halos->DeleteHalo(m_HaloHandle);
        // Cleared even when there is no halo manager, so that a later UpdateHalo asks for a new
        // entry instead of using a dead handle.
        m_HaloHandle = kNoHalo;
    }
    if (m_FlareHandle != kNoFlare)
    {
        LensFlareRegistry::Get().DeleteFlare(m_FlareHandle);
        m_FlareHandle = kNoFlare;
    }
}

void Light::UpdateDerivedValues()
{
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    const float r = m_Intensity * m_Color.r;
    const float g = m_Intensity * m_Color.g;
    const float b = m_Intensity * m_Color.b;
    // Intensity is multiplied in before the conversion, so it acts in gamma space: intensity 2
    // with a channel of 0.5 gives 1.0, which stays 1.0 in linear space. Alpha, set below, is never
    // converted.
    m_FinalColor = linear
                       ? ColorRGBA(GammaToLinearSpace(r), GammaToLinearSpace(g), GammaToLinearSpace(b), 0.0f)
                       : ColorRGBA(r, g, b, 0.0f);
    m_FinalColor.a = m_Intensity * m_Color.a;
    UpdateSpotValues();
    UpdateAttenuationSetup();
    m_VertexRecordDirty = true;
    UpdateHalo();
    UpdateFlare();
}

// An angle of 30 gives a half angle of 0.2618 radians, and so 3.732 and 1.035. CheckConsistency's
// range of 1 to 179 keeps the half angle between 0.5 and 89.5 degrees, where neither sine nor
// cosine reaches zero.
void Light::UpdateSpotValues()
{
    const float halfAngle = m_SpotAngle * 0.5f / 360.0f * 2.0f * std::numbers::pi_v<float>;
    m_CotanHalfSpotAngle = std::cos(halfAngle) / std::sin(halfAngle);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(halfAngle);
}

int32_t Light::GetBakeMode() const
{
    return m_Type == kBakedOnly ? kBakedOnlyMode : m_Lightmapping;
}

int32_t Light::GetBakeKind() const
{
    if (m_Type == kBakedOnly)
        return 2;
    if (m_ActuallyLightmapped)
        return m_Lightmapping == kBakedAndRealtime ? 1 : 2;
    return 0;
}

bool Light::IsRenderable(uint32_t cullingMask) const
{
    if (m_Type == kBakedOnly)
        return false;
    if (m_ActuallyLightmapped && m_Lightmapping != kBakedAndRealtime)
        return false;
    if ((m_CullingMask.m_Bits & cullingMask) == 0 || m_Intensity < 0.001f)
        return false;
    return HasRenderableExtent();
}

bool Light::HasRenderableExtent() const
{
    if (m_Type == kPoint)
        return m_Range >= 1e-8f;
    if (m_Type == kSpot)
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    // Directional lights have no range to test. The baked-only type also gets true here;
    // IsRenderable rejects it before calling.
    return true;
}

int32_t Light::GetShadowResolution() const
{
    if (m_Shadows.m_Resolution != ShadowSettings::kResolutionFromQuality)
        return m_Shadows.m_Resolution;
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr ? quality->GetCurrent().shadowResolution : 0;
}

// The cast relies on the callback being registered for kClassID. Outside the manager only the
// dirty flag is set: AddToManager caches the pose on joining, and the vertex record is then
// rebuilt from it.
void Light::TransformChanged(Component* component, int32_t, MessageData&)
{
    Light& light = static_cast<Light&>(*component);
    if (light.IsAddedToManager())
    {
        light.CacheTransform();
        light.UpdateDerivedValues();
    }
    light.m_VertexRecordDirty = true;
}

bool Light::IsLitInScene() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy() && GetEnabled();
}

// Without a transform the last cached pose stays.
void Light::CacheTransform()
{
    const Transform* transform = FindTransform();
    if (transform == nullptr)
        return;
    m_WorldToLocal = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
}

void RegisterLightClass()
{
    RegisterClassOf<Light>(&InitializeLightClass);
}
