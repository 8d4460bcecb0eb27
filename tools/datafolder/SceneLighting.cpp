#include "tools/datafolder/SceneLighting.h"

#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/textures/Texture2D.h"
#include "tools/datafolder/CodeTexture.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kSpotCookieResource = "Soft.psd";
constexpr int32_t kSpotCookieSide = 64;

int64_t SpotCookiePathID()
{
    return GetBuiltinResourcePathID(ClassID::Texture2D, kSpotCookieResource);
}

// White, its alpha 1 at the centre falling linearly to 0 at the inscribed circle.
ColorRGBA32 SoftDisc(int32_t x, int32_t y)
{
    const float half = kSpotCookieSide * 0.5f;
    const float dx = (static_cast<float>(x) + 0.5f - half) / half;
    const float dy = (static_cast<float>(y) + 0.5f - half) / half;
    const float alpha = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    return ColorRGBA32(255, 255, 255, static_cast<uint8_t>(alpha * 255.0f + 0.5f));
}
} // namespace

bool AddBuiltinSpotCookie(FileObjects& builtinResources)
{
    Texture2D* cookie = MakeCodeTexture("Soft", kSpotCookieSide, &SoftDisc);
    if (cookie == nullptr)
        return false;
    builtinResources.emplace_back(SpotCookiePathID(), cookie);
    return true;
}

RenderSettings& MakeSceneRenderSettings(const FileObjects& builtinResources)
{
    auto* settings = static_cast<RenderSettings*>(
        ProduceObject(ClassID::RenderSettings, 0, kMemBaseObject, kCreateObjectDefault));
    settings->Reset();
    const Object* cookie = FindFileObject(builtinResources, SpotCookiePathID());
    settings->SetSpotCookieID(cookie != nullptr ? cookie->GetInstanceID() : 0);
    return *settings;
}
