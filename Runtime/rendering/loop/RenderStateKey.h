#pragma once
#include <cstdint>

class Material;
class Shader;
struct RenderQueueEntry;

// LOD fades differ by sign class (negative, zero, positive), two negative ones by more than 1e-6, two others
// by their sixteenth (floor(16 x fade)).
bool LODFadesDiffer(float a, float b);

// The state an object is drawn with, compared between consecutive draws of a loop: when it does not change,
// the pass set up for the previous draw serves the next one.
struct RenderStateKey
{
    // Bit 16 of the state word: the object receives shadows of a shadowed light.
    static constexpr uint32_t kReceivesShadows = 1u << 16;

    // Material, shader, the entry's sub-shader field (index and mirrored bit) as the state word, its lightmap
    // word and its node's LOD fade.
    static RenderStateKey Build(const RenderQueueEntry& entry);
    // Any field differs; LOD fades differ by sign class (negative, zero, positive), two negative ones by more
    // than 1e-6, two others by their sixteenth (floor(16 x fade)).
    static bool Differs(const RenderStateKey& a, const RenderStateKey& b);

    Material* material = nullptr;
    Shader* shader = nullptr;
    uint32_t stateWord = 0;
    uint32_t lightmapWord = 0;
    float lodFade = 0.0f;
};
