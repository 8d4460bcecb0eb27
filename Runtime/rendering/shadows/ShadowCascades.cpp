/*
 * Fits one orthographic light camera to each cascade of a directional light and packs the
 * resulting world-to-texture matrices into one atlas. The camera frustum's corners are built once,
 * in view space for the stable fit and in world space otherwise, and FitCascade then cuts out each
 * cascade's slice, measures it along the light's axes and snaps the camera to whole texels. A
 * first pass stores one matrix per tile. A second pass needs all of those finished, because it
 * moves the valid ones into their atlas tiles and gives the remaining slots a copy of one of them.
 */
#include "Runtime/rendering/shadows/ShadowCascades.h"

#include "Runtime/foundation/math/BoundingSphere.h"
#include "Runtime/foundation/math/BoxClippedHull.h"
#include "Runtime/foundation/math/Frustum.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/rendering/shadows/ShadowCullData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float kInvalidSliceShare = 1e-5f;
constexpr float kLightBackOff = 1.2f;
constexpr float kCascadeBorderTexels = 10.0f;

bool IsEmptyBox(const MinMaxAABB& box)
{
    // Written as a negated "min <= max", so a NaN bound counts as empty too, while a flat box or a
    // single point does not.
    return !(box.m_Min.x <= box.m_Max.x && box.m_Min.y <= box.m_Max.y && box.m_Min.z <= box.m_Max.z);
}

void MarkInvalid(ShadowCascadeInfo& cascade)
{
    // The placeholder camera keeps the matrices well formed. The shadow matrix and sphere are left
    // as the caller preset them.
    cascade.lightMatrix.SetIdentity();
    cascade.projection.SetOrthographic(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
    cascade.valid = false;
}

Vector3f ClipToView(const Matrix4x4f& clipToView, const Vector3f& clip)
{
    const float w = clipToView.Get(3, 0) * clip.x + clipToView.Get(3, 1) * clip.y +
                    clipToView.Get(3, 2) * clip.z + clipToView.Get(3, 3);
    // The divide by w is done here because a projection inverse yields homogeneous points; a w
    // near zero gives the origin instead of huge or infinite coordinates.
    return std::fabs(w) > 1e-7f ? clipToView.MultiplyPoint3(clip) / w : Vector3f(0.0f, 0.0f, 0.0f);
}

// Starts inverted at infinity, so the first Add sets all four bounds without a special case.
struct Extent
{
    float minX = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    float minY = std::numeric_limits<float>::infinity();
    float maxY = -std::numeric_limits<float>::infinity();

    void Add(float x, float y)
    {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

void FitCascade(const DirectionalShadowInputs& in, int32_t k, const Vector3f corners[8], float scale,
                bool cornersInView, ShadowCascadeInfo& cascade, int32_t cascadeWidth, int32_t cascadeHeight)
{
    const ShadowCullData& cull = *in.cullData;
    const float nearPlane = cull.nearPlane;
    const float farPlane = cull.farPlane;
    // The share of the near-to-far depth that shadows cover. With near 1, far 101, shadow distance
    // 51 and scale 1 this is 50 / 100 = 0.5, so a cascade over the fractions 0 to 0.25 spans
    // depths 1 to 13.5.
    const float t = (cull.shadowDistance * scale - nearPlane) / (farPlane - nearPlane);
    if (t <= kInvalidSliceShare)
        return;
    cascade.splitNear = nearPlane + (farPlane - nearPlane) * t * in.splits.fractions[k];
    cascade.splitFar = nearPlane + (farPlane - nearPlane) * t * in.splits.fractions[k + 1];
    Vector3f slice[8];
    GetFrustumSliceCorners(corners, t * in.splits.fractions[k], t * in.splits.fractions[k + 1], slice);

    std::vector<Vector3f> clipped;
    if (in.projection == 0)
    {
        CalculateBoxClippedHull(slice, in.lightZ, in.receiverBounds, clipped);
        // No receiver lies in this slice. Going on would leave the extent inverted and make the
        // width minus infinity.
        if (clipped.empty())
        {
            MarkInvalid(cascade);
            return;
        }
    }

    const Vector3f& x = in.lightX;
    const Vector3f& y = in.lightY;
    const Vector3f& z = in.lightZ;
    const Vector3f casterCenter = (in.casterBounds.m_Min + in.casterBounds.m_Max) * 0.5f;
    const float halfDiagonal = Magnitude(in.casterBounds.m_Max - in.casterBounds.m_Min) * 0.5f;
    // Only a reference point: offsets are measured from it and added back when the center is
    // built, so moving it changes nothing but rounding.
    const Vector3f provisional = casterCenter - z * (halfDiagonal * kLightBackOff);

    // Receivers are included in the depth range, though the empty-box check looks at casters
    // alone, so that the far side of the map reaches the surfaces that are shadowed.
    MinMaxAABB depthBox = in.casterBounds;
    depthBox.Encapsulate(in.receiverBounds.m_Min);
    depthBox.Encapsulate(in.receiverBounds.m_Max);
    Vector3f boxCorners[8];
    GetMinMaxAABBCorners(depthBox, boxCorners);
    float zMin = std::numeric_limits<float>::infinity();
    float zMax = -std::numeric_limits<float>::infinity();
    for (const Vector3f& corner : boxCorners)
    {
        const float depth = Dot(corner - provisional, z);
        zMin = std::min(zMin, depth);
        zMax = std::max(zMax, depth);
    }
    const float mid = (zMin + zMax) * 0.5f;
    const float halfDepth = (zMax - zMin) * 0.5f;

    Extent extent;
    if (in.projection == 0)
    {
        for (const Vector3f& p : clipped)
            extent.Add(Dot(p - provisional, x), Dot(p - provisional, y));
    }
    else if (in.projection == 1)
    {
        Vector3f center;
        float radius = 0.0f;
        GetFrustumSliceBoundingSphere(slice, center, radius);
        // The center is in view space here, so |z| is its depth. The sphere reaches beyond the
        // slice's far end, hence the split is replaced by the sphere's reach, capped at the shadow
        // distance.
        cascade.splitFar = std::min(std::fabs(center.z) + radius, cull.shadowDistance);
        const Vector3f worldCenter = cornersInView ? in.cameraToWorld.MultiplyPoint3(center) : center;
        cascade.sphereCenter = worldCenter;
        cascade.sphereRadius = radius;
        const float cx = Dot(worldCenter - provisional, x);
        const float cy = Dot(worldCenter - provisional, y);
        // A square of twice the radius has the same size however the camera turns, which keeps the
        // texel size steady and lets the snapping below work.
        extent.Add(cx - radius, cy - radius);
        extent.Add(cx + radius, cy + radius);
    }
    else
    {
        for (const Vector3f& p : slice)
        {
            const Vector3f world = cornersInView ? in.cameraToWorld.MultiplyPoint3(p) : p;
            extent.Add(Dot(world - provisional, x), Dot(world - provisional, y));
        }
    }

    float width = extent.maxX - extent.minX;
    float height = extent.maxY - extent.minY;
    if (in.splits.count > 1)
    {
        // Adds ten texels' worth in total, about five per side, between the fitted content and the
        // neighbouring tile. A width of 100 over 1024 texels grows to about 100.98.
        width += width / static_cast<float>(cascadeWidth) * kCascadeBorderTexels;
        height += height / static_cast<float>(cascadeHeight) * kCascadeBorderTexels;
    }
    // Must follow the border step, since snapping needs the texel size of the final projection.
    cascade.texelWidth = width / static_cast<float>(cascadeWidth);
    cascade.texelHeight = height / static_cast<float>(cascadeHeight);
    const Vector3f center = provisional + x * ((extent.minX + extent.maxX) * 0.5f) +
                            y * ((extent.minY + extent.maxY) * 0.5f) + z * mid;
    // The remainder past a whole texel is subtracted below, so a map of unchanged size moves in
    // whole-texel steps and its edges do not shimmer. With a texel of 0.25, a coordinate of 10.3
    // leaves 0.05 and snaps to 10.25. Doubles limit the rounding error far from the origin.
    const double u = std::fmod(static_cast<double>(Dot(center, x)), static_cast<double>(cascade.texelWidth));
    const double v = std::fmod(static_cast<double>(Dot(center, y)), static_cast<double>(cascade.texelHeight));
    const Vector3f position =
        center - x * static_cast<float>(u) - y * static_cast<float>(v) - z * (halfDepth * 1.1f);
    cascade.lightMatrix.SetPositionAndAxes(position, x, y, z);

    // The camera sits 1.1 half depths before the middle, so the near plane falls exactly on the
    // nearest depth and the far plane a little past the farthest. For a half depth of 50 the
    // planes lie at 5 and 110, which is 50 before and 55 behind the middle. A positive offset
    // pulls the near plane back towards the light; a negative one is ignored.
    cascade.projectionNear = halfDepth * 0.1f - std::max(in.nearPlaneOffset, 0.0f);
    cascade.projectionFar = halfDepth * 2.2f;
    cascade.projection.SetOrthographic(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f,
                                       cascade.projectionNear, cascade.projectionFar);
    // The view matrix needs z reversed so that points ahead of the light get negative view depths.
    // lightMatrix keeps the light's own z.
    Matrix4x4f lookingAlongMinusZ;
    lookingAlongMinusZ.SetPositionAndAxes(position, x, y, -z);
    InvertMatrixGeneral(lookingAlongMinusZ, cascade.viewMatrix);
    cascade.viewProjection = cascade.projection;
    cascade.viewProjection *= cascade.viewMatrix;
    cascade.shadowMatrix = ShadowTextureBiasMatrix();
    cascade.shadowMatrix *= cascade.viewProjection;
    cascade.valid = true;
}
} // namespace

void CalculateDirectionalShadowCascades(const DirectionalShadowInputs& in, DirectionalShadowResult& out)
{
    const ShadowCullData& cull = *in.cullData;
    const int32_t count = in.splits.count;
    GetCascadeAtlasLayout(count, out.columns, out.rows);
    out.cascadeWidth = in.mapWidth / out.columns;
    out.cascadeHeight = in.mapHeight / out.rows;
    out.cascadesProcessed = 0;
    // Slots beyond the layout's tiles are not written by the first pass. With no valid cascade,
    // slot 3 is the fallback, and it holds these zeros unless it had a tile.
    for (Matrix4x4f& matrix : out.shadowMatrices)
        std::fill(&matrix.Get(0, 0), &matrix.Get(0, 0) + 16, 0.0f);

    Vector3f corners[8];
    float scale = 1.0f;
    bool cornersInView = false;
    if (in.projection == 1)
    {
        Matrix4x4f clipToView;
        InvertMatrixGeneral(in.cameraProjection, clipToView);
        // The length of the ray to a far corner per unit of depth, at least 1 in a perspective
        // view.
        const float r = Magnitude(ClipToView(clipToView, Vector3f(1.0f, 1.0f, 1.0f))) / cull.farPlane;
        const float f = GetStableShadowSphereFraction(cull.orthographic, cull.fieldOfView);
        // Solves for the depth s, as a share of the shadow distance, at which the frustum's
        // corners lie on a sphere centered at depth f with radius 1 - f: r²s² - 2fs + f² = (1 -
        // f)². That sphere just touches the shadow distance on the view axis. For f = 0.5 and r² =
        // 2 the result is 0.5.
        scale = (f + std::sqrt(f * f + (1.0f - f) * (1.0f - f) * r * r - f * f * r * r)) / (r * r);
        GetFrustumCorners(clipToView, corners);
        cornersInView = true;
    }
    else
        GetFrustumCorners(cull.clipToWorld, corners);

    for (int32_t row = 0; row < out.rows; ++row)
    {
        for (int32_t column = 0; column < out.columns; ++column)
        {
            const int32_t k = row * out.columns + column;
            ShadowCascadeInfo& cascade = out.cascades[k];
            cascade = ShadowCascadeInfo();
            cascade.shadowMatrix.SetIdentity();
            // Only the stable fit replaces this radius. Otherwise the split sphere's w becomes its
            // square, 1e18.
            cascade.sphereRadius = -1e9f;
            if (IsEmptyBox(in.casterBounds))
                MarkInvalid(cascade);
            else
                FitCascade(in, k, corners, scale, cornersInView, cascade, out.cascadeWidth,
                           out.cascadeHeight);
            out.shadowMatrices[k] = cascade.shadowMatrix;
            out.splitSpheres[k] =
                Vector4f(cascade.sphereCenter.x, cascade.sphereCenter.y, cascade.sphereCenter.z,
                         cascade.sphereRadius * cascade.sphereRadius);
            ++out.cascadesProcessed;
        }
    }

    int32_t lowestValid = -1;
    for (int32_t k = 0; k < count && k < kMaxShadowCascades; ++k)
    {
        if (!out.cascades[k].valid)
            continue;
        const int32_t column = k % out.columns;
        const int32_t row = k / out.columns;
        Matrix4x4f atlas;
        atlas.SetIdentity();
        // Scales and shifts the cascade's 0 to 1 texture range into its tile. In a 2 by 2 layout,
        // k = 3 is column 1, row 1, so both coordinates become 0.5 * value + 0.5.
        atlas.Get(0, 0) = 1.0f / static_cast<float>(out.columns);
        atlas.Get(1, 1) = 1.0f / static_cast<float>(out.rows);
        atlas.Get(0, 3) = static_cast<float>(column) / static_cast<float>(out.columns);
        atlas.Get(1, 3) = static_cast<float>(row) / static_cast<float>(out.rows);
        atlas *= out.cascades[k].shadowMatrix;
        out.shadowMatrices[k] = atlas;
        if (lowestValid < 0)
            lowestValid = k;
    }
    const Matrix4x4f fallback = out.shadowMatrices[lowestValid >= 0 ? lowestValid : kMaxShadowCascades - 1];
    for (int32_t k = 0; k < kMaxShadowCascades; ++k)
        if (k >= count || !out.cascades[k].valid)
            out.shadowMatrices[k] = fallback;
}
