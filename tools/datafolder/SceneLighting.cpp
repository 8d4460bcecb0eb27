/*
 * Makes lights, a lens flare, a lightmap, light probes and the settings objects that tie them to a
 * scene. Objects refer to one another by instance ID, so the one referred to is made first: the
 * cookie before the render settings, the lightmap and probes before the lightmap settings, the
 * flare's texture before the flare and the flare before its lamp. Textures are painted by small
 * functions that turn a texel's column and row into a colour and are handed to MakeCodeTexture.
 */
#include "tools/datafolder/SceneLighting.h"

#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/lighting/flares/Flare.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/probes/ProbeCellMatrix.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/textures/Texture2D.h"
#include "tools/datafolder/CodeTexture.h"
#include "tools/datafolder/DefaultScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr const char* kSpotCookieResource = "Soft.psd";
constexpr int32_t kSpotCookieSide = 64;
constexpr float kLightingDegreesToRadians = 3.14159265358979f / 180.0f;

// AddBuiltinSpotCookie stores under this ID and MakeSceneRenderSettings looks it up, so both must
// get it here to meet at the same entry.
int64_t SpotCookiePathID()
{
    return GetBuiltinResourcePathID(ClassID::Texture2D, kSpotCookieResource);
}

// White, its alpha 1 at the centre falling linearly to 0 at the inscribed circle.
ColorRGBA32 SoftDisc(int32_t x, int32_t y)
{
    const float half = kSpotCookieSide * 0.5f;
    // The half texel measures from the texel's middle, which keeps the disc symmetric. With a side
    // of 64, column 32 gives (32.5 - 32) / 32 = 0.0156, and column 31 gives -0.0156.
    const float dx = (static_cast<float>(x) + 0.5f - half) / half;
    const float dy = (static_cast<float>(y) + 0.5f - half) / half;
    // The clamp matters in the corners: texel (0, 0) lies 1.39 radii out, which would give -0.39
    // and now gives 0. Texel (32, 32) gets 0.978, stored as 249, so no texel reaches 255.
    const float alpha = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    return ColorRGBA32(255, 255, 255, static_cast<uint8_t>(alpha * 255.0f + 0.5f));
}

// White at the centre, falling linearly to black at the inscribed circle; opaque.
ColorRGBA32 FlareGlow(int32_t x, int32_t y)
{
    const float half = kShowcaseFlareTextureSide * 0.5f;
    const float dx = (static_cast<float>(x) + 0.5f - half) / half;
    const float dy = (static_cast<float>(y) + 0.5f - half) / half;
    const float glow = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    // The falloff goes into the colour here, not into the alpha as in SoftDisc, so the corners are
    // opaque black.
    const auto byte = static_cast<uint8_t>(glow * 255.0f + 0.5f);
    return ColorRGBA32(byte, byte, byte, 255);
}

// The lightmap's grey at texel column x.
ColorRGBA32 LightmapGradient(int32_t x, int32_t)
{
    // Sampled at texel middles, so neither end grey is met exactly: a side of 4 would give 0.125,
    // 0.375, 0.625 and 0.875.
    const float along = (static_cast<float>(x) + 0.5f) / static_cast<float>(kShowcaseLightmapSide);
    const float grey = kShowcaseLightmapDark + (kShowcaseLightmapBright - kShowcaseLightmapDark) * along;
    // Nothing clamps the grey, so both end values must lie between 0 and 1 for the result to fit a
    // byte.
    const auto byte = static_cast<uint8_t>(grey * 255.0f + 0.5f);
    return ColorRGBA32(byte, byte, byte, 255);
}
} // namespace

Texture2D* MakeShowcaseLightmap()
{
    return MakeCodeTexture("Showcase Lightmap", kShowcaseLightmapSide, &LightmapGradient);
}

LightProbes& MakeShowcaseLightProbes()
{
    auto* probes = static_cast<LightProbes*>(
        ProduceObject(ClassID::LightProbes, 0, kMemBaseObject, kCreateObjectDefault));
    probes->SetName("Showcase Light Probes");
    Vector3f centre;
    // The place is looked up by name in the scene's shape table, so moving that shape there moves
    // its probes with it.
    for (const DefaultSceneShape& shape : kDefaultSceneShapes)
        if (std::strcmp(shape.name, kProbeLitShapeName) == 0)
            centre = shape.position;
    Tetrahedron cell;
    Vector3f corners[4];
    for (int32_t corner = 0; corner < 4; ++corner)
    {
        corners[corner] = centre + kSphereProbeOffsets[corner];
        probes->GetData().m_Positions.push_back(corners[corner]);
        SphericalHarmonicsL2 lighting;
        lighting.Clear();
        lighting.AddAmbientLight(kSphereProbeColors[corner]);
        // Positions and coefficients are parallel lists: entry i of one belongs to entry i of the
        // other, so both grow in the same pass. The cell's corner i then names probe i.
        probes->GetBakedCoefficients().push_back(lighting);
        cell.indices[corner] = corner;
        // Neighbours are indices into the list of cells, and the single cell pushed below has
        // index 0.
        cell.neighbors[corner] = 0;
    }
    // Needs all four corners, hence after the loop and before the cell is copied into the list.
    cell.matrix = InnerCellMatrix(corners);
    probes->GetData().m_Tetrahedralization.m_Tetrahedra.push_back(cell);
    return *probes;
}

LightmapSettings& MakeShowcaseLightmapSettings(const Texture2D& lightmap, const LightProbes& probes)
{
    auto* settings = static_cast<LightmapSettings*>(
        ProduceObject(ClassID::LightmapSettings, 0, kMemBaseObject, kCreateObjectDefault));
    // Reset puts the defaults in place, so it comes before the values set below, which it could
    // otherwise overwrite.
    settings->Reset();
    settings->SetLightProbesID(probes.GetInstanceID());
    LightmapData data;
    data.m_Lightmap.SetInstanceID(lightmap.GetInstanceID());
    settings->GetLightmaps().push_back(data);
    return *settings;
}

bool AddBuiltinSpotCookie(FileObjects& builtinResources)
{
    Texture2D* cookie = MakeCodeTexture("Soft", kSpotCookieSide, &SoftDisc);
    if (cookie == nullptr)
        return false;
    // The list is touched only once the texture exists, so a failure leaves the resources as they
    // were.
    builtinResources.emplace_back(SpotCookiePathID(), cookie);
    return true;
}

RenderSettings& MakeSceneRenderSettings(const FileObjects& builtinResources)
{
    auto* settings = static_cast<RenderSettings*>(
        ProduceObject(ClassID::RenderSettings, 0, kMemBaseObject, kCreateObjectDefault));
    settings->Reset();
    const Object* cookie = FindFileObject(builtinResources, SpotCookiePathID());
    // Run AddBuiltinSpotCookie on the same resources first. Without its entry the settings get ID
    // 0, which refers to no object.
    settings->SetSpotCookieID(cookie != nullptr ? cookie->GetInstanceID() : 0);
    return *settings;
}

RenderSettings& MakeShowcaseRenderSettings(const FileObjects& builtinResources)
{
    RenderSettings& settings = MakeSceneRenderSettings(builtinResources);
    settings.SetAmbientMode(RenderSettings::kAmbientFlat);
    // In flat mode the sky colour serves as the single ambient colour.
    settings.SetAmbientSkyColor(kShowcaseAmbient);
    settings.SetAmbientIntensity(1.0f);
    return settings;
}

namespace
{
// Sets what the scene's lamps and sun have in common; range, shadows, flare and placement are left
// to the callers, which fetch the Light again from the returned object.
GameObject& MakeLightObject(const char* name, int32_t type, const ColorRGBA& color, float intensity)
{
    GameObject& gameObject = CreateGameObject(name, "Light", nullptr);
    if (auto* light = static_cast<Light*>(gameObject.FindComponentExact(ClassID::Light)))
    {
        light->SetType(type);
        light->SetColor(color);
        light->SetIntensity(intensity);
        // Realtime GI lights the realtime quad with the ambient alone.
        light->SetBounceIntensity(0.0f);
    }
    return gameObject;
}
} // namespace

std::vector<GameObject*> MakeShowcaseLights()
{
    GameObject& sun = MakeLightObject(kSunName, kLightDirectional, kSunColor, 1.0f);
    if (auto* light = static_cast<Light*>(sun.FindComponentExact(ClassID::Light)))
        light->GetShadows().m_Type = kSunShadowType;
    // EulerToQuaternion takes radians while the constant is in degrees; 90 degrees would become
    // about 1.571. Only the pitch about the x axis is set.
    sun.GetTransformComponent()->SetLocalRotation(
        EulerToQuaternion(Vector3f(kSunPitchDegrees * kLightingDegreesToRadians, 0.0f, 0.0f)));
    GameObject& lamp = MakeLightObject(kRedLampName, kLightPoint, kRedLampColor, kRedLampIntensity);
    lamp.GetTransformComponent()->SetPosition(kRedLampPosition);
    if (auto* light = static_cast<Light*>(lamp.FindComponentExact(ClassID::Light)))
        light->SetRange(kRedLampRange);
    return {&sun, &lamp};
}

ShowcaseFlare MakeShowcaseFlare()
{
    ShowcaseFlare made;
    made.texture = MakeCodeTexture(kShowcaseFlareTextureName, kShowcaseFlareTextureSide, &FlareGlow);
    // The texture is made first, so that on failure neither a flare nor a lamp has been created
    // and the result holds three nulls.
    if (made.texture == nullptr)
        return {};
    made.flare = static_cast<Flare*>(ProduceObject(ClassID::Flare, 0, kMemBaseObject, kCreateObjectDefault));
    made.flare->SetName(kShowcaseFlareName);
    made.flare->SetTextureID(made.texture->GetInstanceID());
    made.flare->SetTextureLayout(kShowcaseFlareLayout);
    for (const ShowcaseFlareElement& shown : kShowcaseFlareElements)
    {
        LensFlareElement element;
        element.position = shown.position;
        element.size = shown.size;
        element.color = shown.color;
        element.fade = true;
        made.flare->GetElements().push_back(element);
    }
    GameObject& lamp = MakeLightObject(kFlareLampName, kLightPoint, kFlareLampColor, 1.0f);
    lamp.GetTransformComponent()->SetPosition(kFlareLampPosition);
    if (auto* light = static_cast<Light*>(lamp.FindComponentExact(ClassID::Light)))
    {
        // An empty mask means that the lamp lights no layer: it is there to carry the flare.
        light->SetCullingMask(0);
        light->SetBounceIntensity(0.0f);
        light->SetFlareID(made.flare->GetInstanceID());
    }
    made.lamp = &lamp;
    return made;
}
