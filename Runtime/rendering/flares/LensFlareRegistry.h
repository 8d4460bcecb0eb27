#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>
#include <map>
#include <vector>

class Camera;
struct LensFlare;
struct VertexInputMap;

// One light's flare slot: its colour, its position (for a directional flare the way its light travels), the
// flare asset by instance ID, the layers it lies on and those that never hide it, brightness and fade speed.
struct FlareEntry
{
    ColorRGBA color;
    Vector3f position;
    int32_t flareID = 0;
    uint32_t layer = 0xFFFFFFFFu;
    uint32_t ignoreLayers = 0xFFFFFFFFu;
    float brightness = 0.0f;
    float fadeSpeed = 3.0f;
    bool directional = false;
    bool used = true;
};

// The image rectangle of a flare texture: u and v from their minimum to their maximum.
struct FlareImageRect
{
    float uMin = 0.0f;
    float uMax = 0.0f;
    float vMin = 0.0f;
    float vMax = 0.0f;
};

// The rectangle of image n in a texture of the layout, inset by the half-texel.
FlareImageRect GetFlareImageRect(int32_t layout, int32_t imageIndex, const Vector2f& halfTexel);
// Whether a viewport point lies strictly inside the viewport (the edges are outside).
bool IsInsideViewport(const Vector3f& viewportPoint);
// Visibility moved towards the target: up by the step, down by half the step, within 0..1.
float FadeFlareVisibility(float visibility, float target, float step);

// The lights' flares and the cameras that draw them (cameras with an enabled flare layer): made on first use,
// freed at the rendering library's stop. Slots are reused, never removed; each camera keeps one visibility
// per slot, faded towards what the camera sees.
class LensFlareRegistry
{
public:
    static LensFlareRegistry& Get();
    // Frees the registry; the next Get makes a new one.
    static void Destroy();

    // The first unused slot made used again (its visibilities 0), else a new slot; the handle is its index.
    int32_t AddFlare();
    void UpdateFlare(int32_t handle, int32_t flareID, const Vector3f& position, bool directional,
                     const ColorRGBA& color, uint32_t layer, uint32_t ignoreLayers, float brightness,
                     float fadeSpeed);
    void DeleteFlare(int32_t handle);
    const FlareEntry* GetFlare(int32_t handle) const;

    // A camera's visibilities, made again with a 0 for every slot; erased.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // The camera's visibility of the slot; -1 when the camera or the slot is unknown.
    float GetVisibility(const Camera& camera, int32_t handle) const;

    // For the current camera: fades each slot's visibility by whether the flare is in the viewport and no
    // collider of its layers hides it, then draws the visible flares with "Hidden/Internal-Flare".
    void RenderFlares();
    // Draws one flare's elements at the camera-space point with the brightness, as quads from the dynamic
    // vertex buffer drawn with the channels.
    void DrawFlare(LensFlare& flare, const FlareEntry& entry, const Vector3f& point, float brightness,
                   const VertexInputMap& channels);

private:
    void UpdateVisibility(Camera& camera, std::vector<float>& visibilities);

    std::map<int32_t, std::vector<float>> m_CameraVisibilities;
    std::vector<FlareEntry> m_Flares;
};

// The same registry under its other name.
using FlareManager = LensFlareRegistry;
