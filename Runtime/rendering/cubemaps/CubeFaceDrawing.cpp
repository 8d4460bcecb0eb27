/*
 * Draws one quad over the bound target with cube directions as its texture coordinates, so that
 * the pass samples each texel of a face along the direction that texel looks. The corner table
 * supplies the directions and the quad table pairs them with 0..1 positions. The target is bound
 * first, since both the clear and the draw act on whatever is bound.
 */
#include "Runtime/rendering/cubemaps/CubeFaceDrawing.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/rendering/cubemaps/CubeFilterPass.h"
#include "Runtime/rendering/helpers/OrthoMatrices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"

// In each row one axis stays at 1 or -1 while the other two take the four sign pairs, so
// interpolation stays on the face's plane; the middle of +X comes out as (1, 0, 0).
const Vector3f kCubeFaceCorners[kCubeFaceCount][4] = {
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},     // +X
    {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}}, // -X
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},     // +Y
    {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}, // -Y
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},     // +Z
    {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}}, // -Z
};

namespace
{
constexpr float kPixelNear = -1.0f;
constexpr float kPixelFar = 100.0f;
constexpr uint32_t kClearColorFlag = 1;

struct QuadCorner
{
    float x;
    float y;
    // Index into the face's row of corners.
    int32_t corner;
};
// The quad's vertices (0, 0), (0, 1), (1, 1), (1, 0) take the face's first, fourth, third and second corner.
constexpr QuadCorner kQuad[4] = {{0, 0, 0}, {0, 1, 3}, {1, 1, 2}, {1, 0, 1}};
} // namespace

void DrawCubeFace(GfxDevice& device, const CubeFilterPass& pass, int32_t destinationID, int32_t mipLevel,
                  int32_t face, float depth)
{
    if (RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get())
        textures->SetActiveRenderTexture(destinationID, mipLevel, face, 0);
    if (GetGfxCaps().defaultStoreSurfaces)
        device.Clear(kClearColorFlag, ClearColor{1.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    LoadFullScreenOrthoMatrix(false, device, kPixelNear, kPixelFar);
    pass.SendProperties(device);
    device.ImmediateBegin(kPrimitiveQuads, pass.GetChannels());
    for (const QuadCorner& vertex : kQuad)
    {
        // The face is not range-checked, so it must be 0 to 5. For face 0 the vertex (0, 1) takes
        // corner 3, the direction (1, -1, 1).
        const Vector3f& direction = kCubeFaceCorners[face][vertex.corner];
        device.ImmediateTexCoord(0, direction.x, direction.y, direction.z);
        device.ImmediateVertex(vertex.x, vertex.y, depth);
    }
    device.ImmediateEnd();
}
