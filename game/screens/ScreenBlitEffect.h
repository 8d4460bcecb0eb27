#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Material;
struct RenderTexture;
struct Texture;
} // namespace OxlenEngine

namespace Morrowcart
{
// A handler of the second post effect's callback: no parameters, no result.
struct EffectCallback : OxlenEngine::Delegate
{
    void Invoke();
};

// A camera's post effect: every rendered frame it writes its settings to the material's properties (two
// textures with a fresh random offset each) and copies the camera image through every pass of the material.
struct ScreenBlitEffect : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Material* material;
    float value1;
    OxlenEngine::Texture* texture2;
    float value3;
    OxlenEngine::Texture* texture4;
    float value5;
    OxlenEngine::Texture* texture6;
    OxlenEngine::Texture* texture7;
    float value8;

    // value3 0.015, value5 0.1, value8 0.015.
    void Construct();
    void OnRenderImage(OxlenEngine::RenderTexture* source, OxlenEngine::RenderTexture* destination);
};

// The second post effect: half of a line count (the screen height when told so) among its properties, and a
// callback its owner may raise.
struct ScreenBlitEffectB : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Material* material;
    OxlenEngine::Texture* textureA;
    bool useScreenHeight;
    int32_t lineCount;
    float valueC;
    float valueD;
    OxlenEngine::Texture* textureE;
    OxlenEngine::Texture* textureF;
    float valueG;
    float valueH;
    EffectCallback* Callback;

    // lineCount 320, valueC 0.75, valueD 1, valueG 0.5, valueH 0.2.
    void Construct();
    void OnRenderImage(OxlenEngine::RenderTexture* source, OxlenEngine::RenderTexture* destination);
    void add_Callback(EffectCallback* handler);
    void remove_Callback(EffectCallback* handler);
    // The handlers in the order they were added; nothing without one.
    void RaiseCallback();
};

// A behaviour without state whose one method does nothing.
struct PlainBehaviour : OxlenEngine::MonoBehaviour
{
    void DoNothing() {}
};

// 0 while the screen lies in either landscape orientation, otherwise 1.
float OrientationFlag();

void RegisterScreenBlitEffects(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
