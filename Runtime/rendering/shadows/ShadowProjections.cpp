/*
 * Computes the numbers behind shadow maps from plain arguments, with constant tables as the only
 * shared data. One group serves receivers and cascades: the stable sphere, fade terms and split
 * distances. Another picks a square map size from screen coverage and then halves it until a
 * caller-supplied estimate fits the memory budget, so the base size has to be known before the
 * fit. The rest gives point light clip distances, cube face axes and the clip-to-texture matrix.
 */
#include "Runtime/rendering/shadows/ShadowProjections.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kStableSphereFraction = 0.4f;
constexpr float kFadeShare = 0.2f;
constexpr float kUnusedSplitGrowth = 1.01f;
constexpr int32_t kBigGraphicsMemoryMB = 480;
constexpr double kShadowMemoryShare = 0.3;

// Rows look along +X, -X, +Y, -Y, +Z and -Z, the opposite of their third vector. Each row is
// right-handed (x cross y gives z), which an edit must keep.
const Vector3f kCubeFaceAxes[6][3] = {
    {Vector3f(0, 0, -1), Vector3f(0, -1, 0), Vector3f(-1, 0, 0)},
    {Vector3f(0, 0, 1), Vector3f(0, -1, 0), Vector3f(1, 0, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, 0, -1), Vector3f(0, 1, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, -1)},
    {Vector3f(-1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, 1)},
};

// The minimum is tested first, so a light covering no pixels (size 0) still gets the minimum size.
int32_t ClampedSize(int32_t size, int32_t minimum, int32_t cap)
{
    return size < minimum ? minimum : std::min(size, cap);
}
} // namespace

float GetStableShadowSphereFraction(bool orthographic, float fieldOfView)
{
    if (orthographic)
        return kStableSphereFraction;
    const float c = 1.0f - fieldOfView / 180.0f;
    if (c < 0.0f)
        return 0.0f;
    if (c > 1.0f)
        return kStableSphereFraction;
    return kStableSphereFraction * c;
}

void CalculateStableShadowSphere(bool orthographic, float fieldOfView, const Matrix4x4f& cameraToWorld,
                                 float shadowDistance, Vector3f& center, float& radius)
{
    const float f = GetStableShadowSphereFraction(orthographic, fieldOfView);
    // The camera looks along its negative z axis, hence the minus. Center offset and radius add up
    // to the shadow distance, so the sphere ends exactly there straight ahead: a 60 degree view at
    // distance 100 gives f = 0.267, a center 26.7 ahead and a radius of 73.3.
    center = cameraToWorld.MultiplyPoint3(Vector3f(0.0f, 0.0f, -f * shadowDistance));
    radius = (1.0f - f) * shadowDistance;
}

Vector4f CalculateLightShadowData(float strength, float cameraFar, float shadowDistance, float fadeRadius)
{
    if (fadeRadius <= 0.0f)
        return Vector4f(1.0f - strength, std::numeric_limits<float>::infinity(), 0.0f, 1.0f);
    const float fade = kFadeShare * shadowDistance;
    // The last two terms form a ramp, distance x z + w. With shadow distance and fade radius both
    // 100, fade is 20, z is 0.05 and w is -4, so the ramp is 0 at 80 and 1 at 100.
    return Vector4f(1.0f - strength, cameraFar / shadowDistance, 1.0f / fade, -(fadeRadius - fade) / fade);
}

ShadowCascadeSplits CalculateCascadeSplits(int32_t cascades, float nearPlane, float shadowDistance,
                                           float split2, const Vector3f& split4)
{
    ShadowCascadeSplits splits;
    splits.count = cascades == 2 || cascades == 3 || cascades == 4 ? cascades : 1;
    const int32_t count = splits.count;
    splits.distances[0] = nearPlane;
    splits.distances[count] = shadowDistance;
    splits.fractions[0] = 0.0f;
    splits.fractions[count] = 1.0f;
    if (count == 4)
    {
        splits.fractions[1] = split4.x;
        splits.fractions[2] = split4.y;
        splits.fractions[3] = split4.z;
    }
    else if (count == 2)
        splits.fractions[1] = split2;
    for (int32_t i = 1; i < count; ++i)
        splits.distances[i] = nearPlane + (shadowDistance - nearPlane) * splits.fractions[i];
    // Must follow the writes above, as each slot grows from the one before. With one cascade and
    // distance 100 the slots after the end hold 101, 102.01 and about 103.03.
    for (int32_t i = count + 1; i <= kMaxShadowCascades; ++i)
    {
        splits.distances[i] = splits.distances[i - 1] * kUnusedSplitGrowth;
        splits.fractions[i] = splits.fractions[i - 1] * kUnusedSplitGrowth;
    }
    return splits;
}

void GetCascadeAtlasLayout(int32_t cascades, int32_t& columns, int32_t& rows)
{
    columns = cascades == 4 || cascades == 2 ? 2 : 1;
    rows = cascades == 4 ? 2 : 1;
}

int32_t NextPowerOfTwo(int32_t n)
{
    if (n <= 0)
        return 0;
    int32_t power = 1;
    // The second test stops at 2^30, because one more shift would overflow the signed int.
    while (power < n && power < (1 << 30))
        power <<= 1;
    return power;
}

int32_t CalculateShadowMapBaseSize(const ShadowMapSizeInputs& in)
{
    const bool bigMemory = in.graphicsMemoryMB >= kBigGraphicsMemoryMB;
    const float onScreen =
        std::max(in.screenWidth * in.cameraPixelWidth, in.screenHeight * in.cameraPixelHeight);
    switch (in.lightType)
    {
    case 0:
        return ClampedSize(NextPowerOfTwo(static_cast<int32_t>(2.0f * onScreen)) >> in.resolutionShift, 16,
                           std::min(bigMemory ? 2048 : 1024, in.maxTextureSize));
    case 1:
    {
        const float longest =
            static_cast<float>(static_cast<int32_t>(std::max(in.cameraPixelWidth, in.cameraPixelHeight)));
        // The shift comes before the cap, so a lower resolution may not shrink a large view's map:
        // 1920 pixels x 3.8 is 7296, rounded up to 8192, and shifts 0 and 1 both end at 4096 when
        // the cap is 4096.
        return ClampedSize(NextPowerOfTwo(static_cast<int32_t>(longest * 3.8f)) >> in.resolutionShift, 32,
                           std::min(bigMemory ? 4096 : 2048, in.maxTextureSize));
    }
    case 2:
        return ClampedSize(NextPowerOfTwo(static_cast<int32_t>(onScreen)) >> in.resolutionShift, 16,
                           std::min(bigMemory ? 1024 : 512, in.maxCubeMapSize));
    default:
        return 128;
    }
}

void FitShadowMapToMemory(int32_t graphicsMemoryMB, int64_t usedBytes, ShadowMapMemoryEstimate estimate,
                          void* userData, int32_t& width, int32_t& height)
{
    const int64_t usedKB = usedBytes / 1024;
    // With 512 MB and 448 MB used the budget is 19660 KB: a 4096 x 4096 map at 2 bytes a pixel
    // (32768 KB) is halved once to 8192 KB and fits. If usage reaches the total, no estimate fits
    // and halving runs to the stop below.
    const int64_t budgetKB = static_cast<int64_t>(
        static_cast<double>(static_cast<int64_t>(graphicsMemoryMB) * 1024 - usedKB) * kShadowMemoryShare);
    for (;;)
    {
        if (estimate(width, height, userData) / 1024 < budgetKB)
            return;
        const int32_t oldWidth = width;
        const int32_t oldHeight = height;
        width /= 2;
        height /= 2;
        // Tests the sizes from before the halving, so the loop leaves with the smaller size still
        // in place, and without asking the estimate again.
        if (oldHeight < 10 || oldWidth <= 9)
            return;
    }
}

float PointLightShadowNear(float range)
{
    // The near plane shrinks only for ranges below 1: range 0.5 gives 0.005, range 10 stays at
    // 0.01.
    return std::min(0.01f * range, 0.01f);
}

float PointLightShadowFar(float range)
{
    return 1.01f * range;
}

void GetCubeFaceBasis(int32_t face, Vector3f& x, Vector3f& y, Vector3f& z)
{
    x = kCubeFaceAxes[face][0];
    y = kCubeFaceAxes[face][1];
    z = kCubeFaceAxes[face][2];
}

Matrix4x4f ShadowTextureBiasMatrix()
{
    Matrix4x4f bias;
    bias.SetIdentity();
    bias.Get(0, 0) = bias.Get(1, 1) = bias.Get(2, 2) = 0.5f;
    // The offset sits in the fourth column, so it is multiplied by w and still comes out as 0.5
    // after the perspective divide; -1 maps to 0 and 1 to 1.
    bias.Get(0, 3) = bias.Get(1, 3) = bias.Get(2, 3) = 0.5f;
    return bias;
}
