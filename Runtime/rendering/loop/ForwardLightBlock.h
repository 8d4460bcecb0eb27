#pragma once
#include <cstddef>
#include <cstdint>

struct ActiveLight;

// What the forward light selection is told of an object: flags (bit 0 lightmapped, bit 1 vertex-lit
// sub-shader, bit 2 no "FORWARDADD" pass, bit 3 light probe tetrahedra exist, bit 4 light probe positions
// exist), the quality level's pixel light count and the render settings' ambient probe.
struct ForwardLightConfig
{
    static constexpr uint8_t kLightmapped = 1u << 0;
    static constexpr uint8_t kVertexLitSubShader = 1u << 1;
    static constexpr uint8_t kNoForwardAdd = 1u << 2;
    static constexpr uint8_t kProbeTetrahedra = 1u << 3;
    static constexpr uint8_t kProbePositions = 1u << 4;

    uint8_t flags = 0;
    int32_t pixelLightCount = 0;
    const float* ambientProbe = nullptr;
};

// One object's lights in the forward loop: its spherical harmonics, main light, and its additive (per-pixel)
// lights followed by its vertex lights (at most 4), kept in the loop's light list from firstLight on, with
// the fades of the last additive and the last vertex light. Empty (no light, zero coefficients) without the
// lighting library.
struct ForwardLightBlock
{
    float sh[27] = {};
    const ActiveLight* mainLight = nullptr;
    int32_t additiveCount = 0;
    int32_t vertexCount = 0;
    float additiveFade = 1.0f;
    float vertexFade = 1.0f;
    size_t firstLight = 0;
};
