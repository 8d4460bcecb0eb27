#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

class Material;
class Renderer;
class Texture;
struct VertexInputMap;

// Drawing for inspecting realtime GI: a GI texture in a frame in the screen's lower left corner, the UV
// charts of the renderer under inspection over it as a wireframe, and that renderer's bounds in the scene.
// The three debug materials are made from their built-in shaders on the first request that finds the shader
// and kept for the run (until ForgetGIDebugMaterials); a missing shader gives null, and is looked for again
// next time.

// Which second texture coordinates the chart overlay shows.
enum GIChartMode : int32_t
{
    kGIChartsNone = -1,
    kGIChartsBaked = 0,
    kGIChartsRealtime = 1,
};

// The texture view's material for the texture of the GI texture type, its pass 0 set up (its vertex inputs
// into channels when given); null without the shader or a pass for the device.
Material* SetupGITextureDebugMaterial(const Texture* texture, int32_t type, const Vector4f& scaleOffset,
                                      const VertexInputMap** channels = nullptr);
Material* SetupColorDebugMaterial(const ColorRGBA& colour, const VertexInputMap** channels = nullptr);
// Null for kGIChartsNone or without the shader.
Material* SetupUV1sAsPositionsMaterial(const ColorRGBA& colour, const Vector4f& scaleOffset,
                                       int32_t chartMode, const VertexInputMap** channels = nullptr);

// The size the texture view is drawn at: its own for a scale of 0 or less, else fitted, at its shape, into
// the screen less a 10-pixel border, times the scale.
void GetGITextureDebugViewSize(int32_t textureWidth, int32_t textureHeight, int32_t screenWidth,
                               int32_t screenHeight, float scale, int32_t& width, int32_t& height);
// The texture in a frame at (4, 4) (white with a scale, orange without), itself at (5, 5), then with a scale
// and both materials the mesh renderer's charts over it; the device's viewport and matrices are restored.
void DrawGITextureDebugView(const Texture* texture, int32_t chartMode, Renderer* renderer, int32_t type,
                            float scale);
void DrawRendererChartsWireframe(int32_t chartMode, Renderer& renderer);
// The box 1 % larger than the bounds, as twelve lines in world space.
void DrawGIBoundsWireframe(const AABB& bounds);

// Drops the kept materials (the library's stop; the objects themselves go with the object model).
void ForgetGIDebugMaterials();
