/*
 * Builds the planes that bound the space from which a caster can shadow something the camera sees.
 * Camera planes on the side away from the light are kept as they are, since nothing beyond them
 * can throw a shadow back in. Where a kept plane meets one that is not kept, the frustum has a
 * silhouette edge, and a plane through that edge along the light closes the volume. The first pass
 * must classify all six planes before edges are examined, and output stops as soon as the array is
 * full.
 */
#include "Runtime/rendering/shadows/ShadowCasterPlanes.h"

#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"

#include <cmath>

namespace
{
// A point light closer than this to a camera plane makes it unusable for silhouette edges.
constexpr float kLightOnPlaneTolerance = 0.01f;

// The side planes as a ring around the view direction: left, bottom, right, top.
constexpr int kSideRing[4] = {kFrustumPlaneLeft, kFrustumPlaneBottom, kFrustumPlaneRight, kFrustumPlaneTop};

// Indexed by frustum plane, so the order must match the kFrustumPlane values. Adding the
// directions of two adjoining planes gives the middle of their shared edge in clip space.
const Vector3f kClipDirections[6] = {
    Vector3f(-1.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f),  Vector3f(0.0f, -1.0f, 0.0f),
    Vector3f(0.0f, 1.0f, 0.0f),  Vector3f(0.0f, 0.0f, -1.0f), Vector3f(0.0f, 0.0f, 1.0f),
};

struct CasterPlaneBuilder
{
    bool orthographic;
    const Plane* cameraPlanes;
    const Matrix4x4f* clipToWorld;
    Vector3f eye;
    bool directional;
    // The direction the light shines in when directional is set, otherwise the light's position.
    Vector3f lightVector;
    float nearFactor;
    float farFactor;
    // The camera planes after any shift made for a light lying almost on them; edge planes take
    // their orientation from these.
    Plane adjusted[6];
    bool facing[6];
    bool usable[6];
    Plane* out;
    int32_t count;

    // Edge planes are written without a bounds check, so callers have to test this after each
    // plane they add.
    bool Full() const { return count >= kMaxShadowCasterPlanes; }

    Vector3f ClipToWorldCorner(const Vector3f& clip) const
    {
        const Matrix4x4f& m = *clipToWorld;
        const float w = m.Get(3, 0) * clip.x + m.Get(3, 1) * clip.y + m.Get(3, 2) * clip.z + m.Get(3, 3);
        Vector3f world(0.0f, 0.0f, 0.0f);
        if (std::fabs(w) > 1e-7f)
            world = m.MultiplyPoint3(clip) / w;
        // Perspective corners slide along their ray from the eye. With a far plane at 1000 and a
        // far factor of 0.1, a far corner ends up at depth 100. Orthographic corners have no
        // common eye point and stay as they are.
        if (!orthographic)
            world = eye + (world - eye) * (clip.z < 0.0f ? nearFactor : farFactor);
        return world;
    }

    // The plane through the edge shared by planes i and j, whose ends lie on either side of plane k.
    void AddEdgePlane(int i, int j, int k)
    {
        // For left, bottom and far the sum is (-1, -1, 0), and subtracting or adding the far
        // direction gives the corners (-1, -1, -1) and (-1, -1, 1).
        const Vector3f shared = kClipDirections[i] + kClipDirections[j];
        const Vector3f first = ClipToWorldCorner(shared - kClipDirections[k]);
        const Vector3f second = ClipToWorldCorner(shared + kClipDirections[k]);
        Vector3f normal;
        if (directional)
        {
            Vector3f edge = second - first;
            edge = Magnitude(edge) > 1e-5f ? Normalize(edge) : Vector3f(0.0f, 0.0f, 0.0f);
            normal = Cross(edge, lightVector);
            const float length = Magnitude(normal);
            // With both vectors at unit length this is the sine of the angle between them. An edge
            // nearly parallel to the light spans no usable plane, and dividing by so small a
            // length would magnify rounding errors.
            if (length < 0.001f)
                return;
            normal = normal / length;
        }
        else
        {
            // The plane through both corners and the light's position.
            normal = Cross(second - first, lightVector - first);
            const float length = Magnitude(normal);
            normal = length > 0.0f ? normal / length : normal;
        }
        // The cross product's sign depends on the corner order. The sum of the two camera normals
        // points into the frustum, so the new normal is turned to agree with it.
        if (Dot(adjusted[i].normal + adjusted[j].normal, normal) < 0.0f)
            normal = -normal;
        out[count++] = Plane(normal, -Dot(normal, first));
    }
};
} // namespace

int32_t CalculateShadowCasterCullingPlanes(bool orthographic, const Plane cameraPlanes[6],
                                           const uint8_t skip[6], const Matrix4x4f& clipToWorld,
                                           const Vector3f& eye, int32_t lightType,
                                           const Vector3f& lightVector, float nearFactor, float farFactor,
                                           Plane out[kMaxShadowCasterPlanes])
{
    // Aggregate initialization goes by position, so these values must follow the field order of
    // CasterPlaneBuilder.
    CasterPlaneBuilder builder{orthographic,
                               cameraPlanes,
                               &clipToWorld,
                               eye,
                               lightType == kLightDirectional,
                               lightVector,
                               nearFactor,
                               farFactor,
                               {},
                               {},
                               {},
                               out,
                               0};
    for (int i = 0; i < 6; ++i)
    {
        Plane plane = cameraPlanes[i];
        if (builder.directional)
        {
            // The normals point inwards, so a negative dot product means light leaves the frustum
            // through this plane. A caster beyond it sends its shadow further away.
            builder.facing[i] = Dot(plane.normal, lightVector) < 0.0f;
            builder.usable[i] = true;
        }
        else
        {
            const float side = plane.GetDistanceToPoint(lightVector);
            builder.facing[i] = side > -kLightOnPlaneTolerance;
            // A light within 0.01 of the plane has no clear side, so edges of this plane are left
            // out. Fewer planes only make the volume larger, so no caster is lost.
            builder.usable[i] = side >= kLightOnPlaneTolerance || side <= -kLightOnPlaneTolerance;
            // Moves the plane outwards until it passes through the light. A side of -0.005 raises
            // the distance by 0.005 and puts the light at exactly 0.
            if (builder.facing[i] && side < 0.0f)
                plane.distance -= side;
        }
        builder.adjusted[i] = plane;
        if (builder.facing[i] && skip[i] == 0)
        {
            out[builder.count++] = plane;
            if (builder.Full())
                return builder.count;
        }
    }

    for (int r = 0; r < 4; ++r)
    {
        const int i = kSideRing[r];
        const int j = kSideRing[(r + 1) % 4];
        // Two planes that agree on facing share no silhouette edge.
        if (skip[i] != 0 || builder.facing[i] == builder.facing[j] || !builder.usable[i] ||
            !builder.usable[j])
            continue;
        builder.AddEdgePlane(i, j, kFrustumPlaneFar);
        if (builder.Full())
            return builder.count;
    }

    // Relies on the near and far indices being adjacent, as in the clip direction table. The side
    // edges are done by now; these are the four edges around each end.
    for (int cap = kFrustumPlaneNear; cap <= kFrustumPlaneFar; ++cap)
    {
        if (skip[cap] != 0)
            continue;
        for (int r = 0; r < 4; ++r)
        {
            const int j = kSideRing[r];
            if (builder.facing[cap] == builder.facing[j] || !builder.usable[cap] || !builder.usable[j])
                continue;
            // The edge of the cap and side j runs between j's two neighbours in the ring.
            builder.AddEdgePlane(cap, j, kSideRing[(r + 1) % 4]);
            if (builder.Full())
                return builder.count;
        }
    }
    return builder.count;
}

int32_t CalculateShadowCasterCullingPlanes(bool orthographic, const Plane cameraPlanes[6],
                                           const Matrix4x4f& clipToWorld, const Vector3f& eye,
                                           int32_t lightType, const Matrix4x4f& lightToWorld,
                                           float nearFactor, float farFactor,
                                           Plane out[kMaxShadowCasterPlanes])
{
    const uint8_t noSkip[6] = {};
    // This choice must match the builder's directional flag, which decides whether the vector is
    // read as a direction or as a position.
    const Vector3f lightVector =
        lightType == kLightDirectional ? lightToWorld.GetAxisZ() : lightToWorld.GetPosition();
    return CalculateShadowCasterCullingPlanes(orthographic, cameraPlanes, noSkip, clipToWorld, eye, lightType,
                                              lightVector, nearFactor, farFactor, out);
}
