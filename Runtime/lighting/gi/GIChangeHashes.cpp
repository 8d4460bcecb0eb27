/*
 * Condenses the environment, a material or a light into a 128-bit hash, so that a change in the
 * hashed inputs shows as a different value, and gathers the lights that take part. The hashes are
 * built by feeding values one after another into a HashChain, so the order and the byte size of
 * each feed are part of the result. Render settings, colour space and the light list are read from
 * global state at the time of the call. The environment hash builds on the material hash when a
 * skybox is in use.
 */
#include "Runtime/lighting/gi/GIChangeHashes.h"

#include "Runtime/foundation/hash/SpookyHash.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/lights/LightList.h"
#include "Runtime/lighting/probes/Hash128Order.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/materials/SavedProperties.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The running state of a hash chain: each step continues from the last.
class HashChain
{
public:
    HashChain() = default;
    // Resumes from a finished hash. Result stores both state words whole, so this equals feeding
    // on in the first chain.
    explicit HashChain(const Hash128& start)
    {
        std::memcpy(&m_First, start.bytes, sizeof(m_First));
        std::memcpy(&m_Second, start.bytes + sizeof(m_First), sizeof(m_Second));
    }

    void Feed(const void* data, size_t length) { SpookyHash128(data, length, m_First, m_Second); }
    // Hashes the raw bytes of the object, so Value must have no padding or pointers whose bytes
    // could differ between equal values.
    template <typename Value> void FeedValue(const Value& value) { Feed(&value, sizeof(Value)); }

    Hash128 Result() const
    {
        Hash128 hash;
        std::memcpy(hash.bytes, &m_First, sizeof(m_First));
        std::memcpy(hash.bytes + sizeof(m_First), &m_Second, sizeof(m_Second));
        return hash;
    }

private:
    uint64_t m_First = 0;
    uint64_t m_Second = 0;
};

ColorRGBA Scaled(const ColorRGBA& colour, float intensity)
{
    return ColorRGBA(colour.r * intensity, colour.g * intensity, colour.b * intensity, colour.a * intensity);
}

// One of the render settings' ambient colours times the intensity; black without render settings.
ColorRGBA ScaledAmbient(const ColorRGBA& (RenderSettings::*colour)() const)
{
    // The colour is picked through a pointer to member, so the three ambient getters share one
    // null check and one scaling, which covers alpha too.
    const RenderSettings* settings = GetRenderSettings();
    return settings != nullptr ? Scaled((settings->*colour)(), settings->GetAmbientIntensity())
                               : ColorRGBA(0.0f, 0.0f, 0.0f, 0.0f);
}

int32_t LinearSpaceFlag()
{
    return GetActiveColorSpace() == kLinearColorSpace ? 1 : 0;
}

Hash128 SkyboxHash(const RenderSettings& settings, const Material& skybox)
{
    const Light* sun = settings.GetSun();
    // Without a sun a fixed direction stands in, so the hash stays stable. Of the sun only its
    // direction counts here, not its colour or intensity.
    const Vector3f direction = sun != nullptr ? sun->GetBackwardDirection() : Vector3f(0.0f, 0.0f, -1.0f);
    const int32_t quantised[3] = {QuantiseForHash(direction.x), QuantiseForHash(direction.y),
                                  QuantiseForHash(direction.z)};
    HashChain directionHash;
    directionHash.Feed(quantised, sizeof(quantised));
    HashChain chain(ComputeMaterialHash(&skybox));
    chain.FeedValue(directionHash.Result());
    chain.FeedValue(LinearSpaceFlag());
    return chain.Result();
}

template <typename Value> Hash128 PropertyHash(int32_t nameID, const Value& value)
{
    HashChain chain;
    // The name's text is hashed instead of its numeric ID, so the result does not depend on how
    // IDs were handed out.
    const char* name = FastPropertyName{nameID}.GetName();
    chain.Feed(name, std::strlen(name));
    chain.FeedValue(value);
    return chain.Result();
}
} // namespace

// For values from zero up this rounds to the nearest thousandth, so small jitter mostly leaves a
// hash alone: 1.2344 gives 1234 and 1.2346 gives 1235. The scaled value must fit in 32 bits, which
// limits inputs to roughly two million either way.
int32_t QuantiseForHash(float value)
{
    return static_cast<int32_t>(value * 1000.0f + 0.5f);
}

ColorRGBA GetGIAmbientSkyColor()
{
    return ScaledAmbient(&RenderSettings::GetAmbientSkyColor);
}

ColorRGBA GetGIAmbientEquatorColor()
{
    return ScaledAmbient(&RenderSettings::GetAmbientEquatorColor);
}

ColorRGBA GetGIAmbientGroundColor()
{
    return ScaledAmbient(&RenderSettings::GetAmbientGroundColor);
}

Hash128 ComputeEnvironmentLightingHash()
{
    const RenderSettings* settings = GetRenderSettings();
    // Written as a negated comparison so that a NaN intensity also ends here. Missing settings, no
    // intensity and a black flat colour all return the same unfed chain.
    if (settings == nullptr || !(settings->GetAmbientIntensity() > 0.0f))
        return HashChain().Result();
    const float intensity = settings->GetAmbientIntensity();
    const int32_t mode = settings->GetAmbientMode();
    // Skybox mode without a material falls through and is hashed by the sky colour alone, like the
    // modes not named here.
    if (mode == RenderSettings::kAmbientSkybox)
        if (const Material* skybox = settings->GetSkyboxMaterial())
        {
            HashChain chain(SkyboxHash(*settings, *skybox));
            // The skybox hash knows nothing of the intensity, so it is added here; the colour
            // branches below carry it inside their scaled colours.
            chain.FeedValue(intensity);
            return chain.Result();
        }
    HashChain chain;
    if (mode == RenderSettings::kAmbientTrilight)
    {
        chain.FeedValue(GetGIAmbientSkyColor());
        chain.FeedValue(GetGIAmbientEquatorColor());
        chain.FeedValue(GetGIAmbientGroundColor());
        chain.FeedValue(LinearSpaceFlag());
        return chain.Result();
    }
    const ColorRGBA sky = GetGIAmbientSkyColor();
    if (sky.r == 0.0f && sky.g == 0.0f && sky.b == 0.0f)
        return chain.Result();
    chain.FeedValue(sky);
    return chain.Result();
}

Hash128 ComputeMaterialHash(const Material* material)
{
    if (material == nullptr)
        return HashChain().Result();
    const SavedProperties& properties = material->GetSavedProperties();
    // The buffer is sized from these three counts, so a further property group must be added both
    // here and to the loops below.
    const size_t count = properties.m_TexEnvs.entries.size() + properties.m_Floats.entries.size() +
                         properties.m_Colors.entries.size();
    Hash128* hashes = count > 0 ? static_cast<Hash128*>(OXLEN_MALLOC_ALIGNED(
                                      kMemTempAlloc, count * sizeof(Hash128), alignof(Hash128)))
                                : nullptr;
    size_t filled = 0;
    // A texture slot adds its name, scale and offset; the texture assigned to it is not part of
    // the hash.
    for (const auto& [id, texture] : properties.m_TexEnvs.entries)
    {
        HashChain chain;
        const char* name = FastPropertyName{id}.GetName();
        chain.Feed(name, std::strlen(name));
        chain.FeedValue(texture.m_Scale);
        chain.FeedValue(texture.m_Offset);
        hashes[filled++] = chain.Result();
    }
    for (const auto& [id, value] : properties.m_Floats.entries)
        hashes[filled++] = PropertyHash(id, value);
    for (const auto& [id, colour] : properties.m_Colors.entries)
        hashes[filled++] = PropertyHash(id, colour);
    // Sorting makes the result independent of the order in which the properties are stored.
    std::sort(hashes, hashes + filled, Hash128Less);

    HashChain chain;
    chain.Feed(hashes, filled * sizeof(Hash128));
    chain.FeedValue(material->GetLightmapFlags());
    const EngineString& keywords = material->GetShaderKeywords();
    chain.Feed(keywords.c_str(), keywords.size());
    if (hashes != nullptr)
        OXLEN_FREE(kMemTempAlloc, hashes);
    return chain.Result();
}

Hash128 ComputeLightHash(const Light& light)
{
    HashChain chain;
    chain.FeedValue(light.GetType());
    Matrix4x4f worldToLight = light.GetWorldToLocalMatrix();
    // Clearing the translation means that moving a directional light keeps its hash, while turning
    // it still changes the matrix.
    if (light.GetType() == Light::kDirectional)
    {
        worldToLight.Get(0, 3) = 0.0f;
        worldToLight.Get(1, 3) = 0.0f;
        worldToLight.Get(2, 3) = 0.0f;
        worldToLight.Get(3, 3) = 1.0f;
    }
    int32_t quantised[16];
    for (int index = 0; index < 16; ++index)
        quantised[index] = QuantiseForHash(worldToLight.m_Data[index]);
    HashChain matrixHash;
    matrixHash.Feed(quantised, sizeof(quantised));
    chain.FeedValue(matrixHash.Result());
    // From here on the values are fed unrounded, unlike the matrix, so even the smallest change
    // gives another hash.
    chain.FeedValue(light.GetRange());
    chain.FeedValue(light.GetSpotAngle());
    chain.FeedValue(light.GetColor());
    chain.FeedValue(light.GetIntensity());
    chain.FeedValue(light.GetBounceIntensity());
    chain.FeedValue(light.GetShadows().m_Type);
    // These constant feeds still advance the chain; removing them or changing their widths would
    // change every light's hash.
    chain.FeedValue(int32_t(0));
    chain.FeedValue(int32_t(0));
    chain.FeedValue(int64_t(0));
    return chain.Result();
}

// Appends without clearing, and returns only the number added by this call. The vector borrows the
// pointers, so they last no longer than the lights themselves.
size_t CollectGILights(std::vector<Light*>& lights, int32_t bakeModeMask, bool includeAll)
{
    const LightList* list = GetLightList();
    if (list == nullptr)
        return 0;
    size_t added = 0;
    for (Light& light : *list)
    {
        GameObject* gameObject = light.GetGameObject();
        if (gameObject == nullptr || gameObject->IsBeingDestroyed() || !light.GetEnabled() ||
            !gameObject->IsActiveInHierarchy())
            continue;
        const int32_t bakeMode = light.GetBakeMode();
        // Every bit of the light's mode must lie in the mask: with mask 6, mode 4 passes and mode
        // 1 is skipped, while mode 0 always passes.
        if (!includeAll && (bakeMode & bakeModeMask) != bakeMode)
            continue;
        lights.push_back(&light);
        ++added;
    }
    return added;
}

size_t CollectGILightsByMask(std::vector<Light*>& lights, int32_t bakeModeMask)
{
    return CollectGILights(lights, bakeModeMask, false);
}
