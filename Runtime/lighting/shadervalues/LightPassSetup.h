#pragma once
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/lighting/lights/LightAttenuation.h"

#include <cstdint>

class GfxDevice;
class Light;
struct ActiveLight;
struct ForwardLightBlock;

// The light of an active light record; null when its instance ID names no light.
Light* FindActiveLightComponent(const ActiveLight& light);

// One per-pixel light of a forward additive pass: its position (or for a directional light its backward
// direction), light matrix, keyword, colour times the fade and texture.
void SetupForwardAddLight(const Light& light, float fade);

// A forward base pass's values from the object's block (its per-pixel lights first in `lights`, then its
// vertex lights): up to four vertex lights ("VERTEXLIGHT_ON" set, the first faded by 1 - the per-pixel fade
// when that fade is not 1, the last by the vertex fade), the free slots black with attenuation 1; then the
// main light, or "_LightColor0" black without one.
void SetupForwardBaseLights(const ForwardLightBlock& block, const ActiveLight* const* lights);

// The vertex-lit passes: the records of the first min(count, 8) lights, colours times their fades (alpha 1),
// uploaded by SetVertexLightParams.
void SetupVertexLights(int32_t count, const ActiveLight* const* lights);

// Up to eight vertex light records in the view space of "oxlen_MatrixV", the slots after them black at
// (0, 0, 1, 0), "oxlen_VertexLightParams" (n, 0, 1, 0) and the light keyword: "SPOT" with any spot light,
// else "POINT" with any light that has a position, else none.
void SetVertexLightParams(int32_t count, const VertexLightRecord* records);

// Drawing clipped to the light's screen rectangle (viewport units) scaled into the viewport (offset by its
// origin unless `keepOrigin`); RestoreLightScissor sets the saved rectangle again when scissoring was on,
// else turns it off.
void SetLightScissorRect(const Rectf& rect, const Rectf& viewport, bool keepOrigin, GfxDevice& device);
void RestoreLightScissor(bool hadScissor, const RectInt& saved, GfxDevice& device);
