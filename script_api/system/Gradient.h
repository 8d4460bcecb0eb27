#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Color.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// A colour key: the colour, then its time (0..1).
struct GradientColorKey
{
    Color color;
    float time;

    void Construct(Color col, float t);
};

// An alpha key: the alpha, then its time (0..1).
struct GradientAlphaKey
{
    float alpha;
    float time;

    void Construct(float a, float t);
};

// A colour gradient: the object holds the native gradient, made by the constructor and freed by the
// finaliser.
struct Gradient : ScriptingObject
{
    void* m_Ptr;

    // The root constructor, then Init.
    void Construct();
    // Frees the native gradient; System.Object's finaliser, the base, does nothing, so the release's
    // exception propagates.
    void Finalize();

    // Bindings.
    void Init();
    void Cleanup();
};

void RegisterGradient(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
