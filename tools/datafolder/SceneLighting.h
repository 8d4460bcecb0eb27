#pragma once
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "tools/datafolder/FileObjects.h"

#include <vector>

class Flare;
class GameObject;
class LightProbes;
class Texture2D;

// The built-in spot cookie "Soft.psd" (a 64 x 64 white disc whose alpha falls from 1 at the centre to 0 at
// the rim), added to the built-in resources under its path ID in the engine's built-in table; false when it
// cannot be made.
bool AddBuiltinSpotCookie(FileObjects& builtinResources);
// Render settings with their defaults for one scene, their spot cookie the built-in one of the resources.
RenderSettings& MakeSceneRenderSettings(const FileObjects& builtinResources);
// The demonstration scene's render settings: the defaults with the flat ambient kShowcaseAmbient
// (DefaultScene.h).
RenderSettings& MakeShowcaseRenderSettings(const FileObjects& builtinResources);
// The demonstration scene's two lights, kSunName and kRedLampName (DefaultScene.h), each a game object with a
// Light.
std::vector<GameObject*> MakeShowcaseLights();
// The demonstration scene's lens flare (DefaultScene.h): its texture, the flare asset drawing it and the lamp
// that names the asset; all null when the texture cannot be made.
struct ShowcaseFlare
{
    Texture2D* texture = nullptr;
    Flare* flare = nullptr;
    GameObject* lamp = nullptr;
};
ShowcaseFlare MakeShowcaseFlare();
// The demonstration scene's lightmap (DefaultScene.h: kShowcaseLightmapSide square, a grey gradient from
// kShowcaseLightmapDark at the left to kShowcaseLightmapBright at the right); null when it cannot be made.
Texture2D* MakeShowcaseLightmap();
// The demonstration scene's light probes around the sphere (DefaultScene.h: kSphereProbeOffsets from the
// probe-lit shape's place, lit by kSphereProbeColors): four probes, one cell whose neighbours are itself.
LightProbes& MakeShowcaseLightProbes();
// The demonstration scene's lightmap settings: reset, with the lightmap as lightmap 0 and the light probes.
LightmapSettings& MakeShowcaseLightmapSettings(const Texture2D& lightmap, const LightProbes& probes);
