/*
 * Creates, refreshes and deletes the halo and flare entries that belong to a light. Both update
 * methods follow one pattern: a light that qualifies gets an entry on first use and has it
 * rewritten on each call, and one that no longer qualifies gives it up. The stored handle is the
 * only link to the entry, so it must return to its "none" value whenever the entry goes.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/lighting/flares/Flare.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/flares/LensFlareRegistry.h"
#include "Runtime/rendering/halos/HaloManager.h"

namespace
{
// The render settings' halo and flare strengths; those of new render settings while the scene has none.
struct HaloAndFlareStrengths
{
    float halo = RenderSettings::kDefaultHaloStrength;
    float flare = RenderSettings::kDefaultFlareStrength;
    float flareFadeSpeed = RenderSettings::kDefaultFlareFadeSpeed;
};

HaloAndFlareStrengths GetHaloAndFlareStrengths()
{
    HaloAndFlareStrengths strengths;
    if (const RenderSettings* settings = GetRenderSettings())
    {
        strengths.halo = settings->GetHaloStrength();
        strengths.flare = settings->GetFlareStrength();
        strengths.flareFadeSpeed = settings->GetFlareFadeSpeed();
    }
    return strengths;
}

ColorRGBA ScaledHalo(const ColorRGBA& color, float factor)
{
    return ColorRGBA(color.r * factor, color.g * factor, color.b * factor, color.a * factor);
}
} // namespace

void Light::UpdateHalo()
{
    HaloManager* halos = GetHaloManager();
    if (m_DrawHalo && IsLitInScene())
    {
        // Without a manager the handle is left as it is, and a later call can still make the
        // entry.
        if (halos == nullptr)
            return;
        const float strength = GetHaloAndFlareStrengths().halo;
        if (m_HaloHandle == kNoHalo)
            m_HaloHandle = halos->AddHalo();
        Halo* halo = halos->GetHalo(m_HaloHandle);
        if (halo == nullptr)
            return;
        // IsLitInScene has already established that the game object exists.
        GameObject& gameObject = *GetGameObject();
        const Transform* transform = gameObject.GetTransformComponent();
        halo->position = transform != nullptr ? transform->GetPosition() : Vector3f();
        // Starts from the stored colour, not m_FinalColor, which may already be linear. The
        // strength is converted to gamma space for the colour but used unconverted for the size:
        // strength 0.5 and range 10 give size 5.
        halo->color = ColorRGBA32(ScaledHalo(m_Color, m_Intensity * LinearToGammaSpace(strength)));
        halo->size = strength * m_Range;
        // A mask with one bit, so layer 4 gives 16.
        halo->layers = 1u << gameObject.GetLayer();
    }
    else if (m_HaloHandle != kNoHalo)
    {
        if (halos != nullptr)
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = kNoHalo;
    }
}

void Light::UpdateFlare()
{
    const bool flareResolves = DereferencePPtr<Flare>(m_Flare.GetInstanceID()) != nullptr;
    if (flareResolves && IsLitInScene())
    {
        GameObject& gameObject = *GetGameObject();
        const Transform* transform = gameObject.GetTransformComponent();
        const bool directional = m_Type == kDirectional;
        // For a directional light this holds the world forward direction instead of a place, and
        // the flag passed to the registry tells the two apart.
        Vector3f position;
        if (transform != nullptr)
            position = directional ? transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f))
                                   : transform->GetPosition();
        LensFlareRegistry& flares = LensFlareRegistry::Get();
        if (m_FlareHandle == kNoFlare)
            m_FlareHandle = flares.AddFlare();
        const HaloAndFlareStrengths strengths = GetHaloAndFlareStrengths();
        flares.UpdateFlare(m_FlareHandle, m_Flare.GetInstanceID(), position, directional,
                           ScaledHalo(m_Color, m_Intensity), 1u << gameObject.GetLayer(),
                           kFlareIgnoredOccluderLayers, strengths.flare, strengths.flareFadeSpeed);
    }
    else if (m_FlareHandle != kNoFlare)
    {
        LensFlareRegistry::Get().DeleteFlare(m_FlareHandle);
        // "None" is -1 for flares but 0 for halos, so the two handles can't share a test.
        m_FlareHandle = kNoFlare;
    }
}
