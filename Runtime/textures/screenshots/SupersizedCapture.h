#pragma once
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/rendering/camera/CameraMatrixState.h"

#include <cstdint>
#include <vector>

class Camera;
class GfxDevice;
class PixelImage;

// The cameras of a supersized capture: each recorded with its viewport and matrices, given a projection
// shifted by a fraction of a pixel for every pass, and put back afterwards. Cameras destroyed meanwhile are
// skipped.
class SupersizedCameras
{
public:
    void Record(Camera& camera);
    // Pass (column, row) of factor x factor: the projection moves by (column / factor - 0.5) pixels across
    // and (row / factor - 0.5) up; an orthographic camera's translation takes the opposite sign of a
    // perspective camera's third column.
    void Jitter(int32_t column, int32_t row, int32_t factor);
    // The viewports and the matrices as recorded, which drops the shifted projections.
    void Restore();

private:
    struct Recorded
    {
        int32_t instanceID;
        Rectf viewport;
        CameraMatrixState matrices;
    };

    std::vector<Recorded> m_Cameras;
};

// Captured pictures and the writer's job record are freed by the writer thread: they come from the heap,
// never from the capturing thread's temporary allocator.
constexpr MemoryLabel kScreenshotLabel = kMemNewDelete;

// Renders factor x factor passes of the frame, each with the cameras shifted by its sub-pixel offset, the
// frame hooks around camera rendering called and the rectangle read back, and interleaves them: pass
// (column, row) pixel (x, y) lands on (x * factor + column, y * factor + row) of an RGBA32 image factor times
// the rectangle's size. Meanwhile the 2D textures with mip maps sample with their bias lowered by 1 +
// log2(factor) and the anisotropy limits are (16, 16); both are put back afterwards. The caller owns the
// image (OXLEN_DELETE, kScreenshotLabel).
PixelImage* CaptureSupersized(GfxDevice& device, const RectInt& rect, int32_t factor,
                              SupersizedCameras& cameras);
