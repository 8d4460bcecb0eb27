/*
 * Finds the spot and point lights that matter to one camera and appends them to its active lights.
 * Gathering fills parallel arrays from the light list, and a light's index there identifies it in
 * every later step. Jobs then test the bounding spheres and compute screen rectangles block by
 * block, and a combine step packs their findings into the output lists. Once the fence has been
 * waited for, CullPointSpotLights turns those lists into entries, visible lights before offscreen
 * ones. AddPointSpotActiveLights runs the whole sequence.
 */
#include "Runtime/lighting/culling/PointSpotLightCulling.h"

#include "Runtime/foundation/jobs/JobRangeSplitting.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/PlaneCulling.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/lights/LightList.h"
#include "Runtime/lighting/lights/MainLight.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/textures/Texture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Rectangle sizes are fractions of the view, so on a view 1920 pixels wide this is about 0.02 of a
// pixel.
constexpr float kMinimumScreenRectSize = 1e-5f;

// One job's block of lights and the ranges of the output it writes.
struct LightCullingBlock
{
    uint32_t start = 0;
    uint32_t count = 0;
    // The job fills the two counts. They tell the combine how many entries at the front of the
    // block's slice are valid; the rest of the slice is unused.
    uint32_t visibleCount = 0;
    uint32_t fadingCount = 0;
};

// Allocated by ScheduleLightCullingJob and deleted by the combine. The three pointers refer to the
// caller's objects, which must outlive the jobs.
struct LightCullingJobData
{
    const SceneCullingParameters* parameters = nullptr;
    const PointSpotCullingLights* lights = nullptr;
    PointSpotCullingOutput* output = nullptr;
    // Written per light index by the jobs, packed by the combine.
    std::vector<uint32_t> visible;
    std::vector<uint32_t> fading;
    std::vector<float> fades;
    std::vector<LightCullingBlock> blocks;
};

// Scale is left out because the volume corners are built from the range as a world distance, and a
// scaled transform would stretch them. Without a transform the matrix merely places the light at
// its world position.
Matrix4x4f LightToWorldNoScale(const Light& light)
{
    const GameObject* gameObject = light.GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (transform != nullptr)
        return transform->GetWorldMatrixNoScale();
    Matrix4x4f matrix;
    matrix.SetTranslation(light.GetWorldPosition());
    return matrix;
}

// Jobs run at the same time without a lock. Each one writes to its own block and to the elements
// of that block's index range, so the ranges must not overlap and no vector may be resized here.
void LightCullingJob(void* userData, uint32_t jobIndex)
{
    LightCullingJobData& data = *static_cast<LightCullingJobData*>(userData);
    LightCullingBlock& block = data.blocks[jobIndex];
    const SceneCullingParameters& parameters = *data.parameters;
    PointSpotCullingOutput& output = *data.output;
    block.visibleCount = 0;
    block.fadingCount = 0;
    for (uint32_t index = block.start; index < block.start + block.count; ++index)
    {
        // Cleared for each light because resize leaves existing elements alone, and a reused
        // output could still hold a 1 from an earlier run.
        output.hasScreenRect[index] = 0;
        const Sphere& sphere = data.lights->spheres[index];
        const float outside =
            DistanceOutsidePlanes(sphere.center, parameters.cullingPlanes, parameters.cullingPlaneCount);
        if (outside < sphere.radius)
        {
            // Entries are packed from the block's start: in a block starting at 64 the third
            // visible light goes to slot 66, whatever its own index.
            data.visible[block.start + block.visibleCount++] = index;
            const Light& light = *data.lights->lights[index];
            Rectf rect;
            if (ComputeLightScreenRect(parameters, light, data.lights->lightToWorld[index], rect))
            {
                output.screenRects[index] = rect;
                output.hasScreenRect[index] = 1;
            }
        }
        else if (outside < 2.0f * sphere.radius)
        {
            data.fading[block.start + block.fadingCount] = index;
            // The fade falls from 1 at one radius outside the planes to 0 at two. With a radius of
            // 5 and a distance of 7 it is 1 - 2 / 5 = 0.6. A radius of 0 cannot get here, since no
            // distance is both at least 0 and below 0, so the division holds.
            data.fades[block.start + block.fadingCount] = 1.0f - (outside - sphere.radius) / sphere.radius;
            ++block.fadingCount;
        }
    }
}

// Joins the slices in block order, not in the order the jobs finished, so the result does not
// depend on thread timing. The lists are cleared first, which lets an output be used again.
void LightCullingJobCombine(void* userData)
{
    LightCullingJobData* data = static_cast<LightCullingJobData*>(userData);
    PointSpotCullingOutput& output = *data->output;
    output.visible.clear();
    output.fading.clear();
    output.fades.clear();
    for (const LightCullingBlock& block : data->blocks)
    {
        for (uint32_t index = 0; index < block.visibleCount; ++index)
            output.visible.push_back(data->visible[block.start + index]);
        for (uint32_t index = 0; index < block.fadingCount; ++index)
        {
            output.fading.push_back(data->fading[block.start + index]);
            output.fades.push_back(data->fades[block.start + index]);
        }
    }
    // The jobs are done and their results copied, so this is the last use of the data.
    delete data;
}

// The convex polygon's part on the positive side of the plane.
std::vector<Vector3f> ClipPolygon(const std::vector<Vector3f>& polygon, const Plane& plane)
{
    std::vector<Vector3f> clipped;
    for (size_t index = 0; index < polygon.size(); ++index)
    {
        const Vector3f& a = polygon[index];
        // The modulo joins the last corner to the first. An empty polygon never enters the loop,
        // so there is no modulo by zero.
        const Vector3f& b = polygon[(index + 1) % polygon.size()];
        const float da = plane.GetDistanceToPoint(a);
        const float db = plane.GetDistanceToPoint(b);
        if (da >= 0.0f)
            clipped.push_back(a);
        // The edge crosses the plane, so the crossing point is added: with da = 3 and db = -1 it
        // lies 3 / 4 of the way from a to b. As one distance is negative and the other is not, da
        // - db cannot be 0.
        if ((da >= 0.0f) != (db >= 0.0f))
            clipped.push_back(a + (b - a) * (da / (da - db)));
    }
    return clipped;
}

std::vector<std::vector<Vector3f>> LightVolumeFaces(const Light& light, const Matrix4x4f& lightToWorld)
{
    const float range = light.GetRange();
    const Vector3f centre = lightToWorld.GetPosition();
    if (light.GetType() == Light::kSpot)
    {
        // Dividing by the cotangent multiplies by the tangent of the half angle: a 90 degree spot
        // with a range of 10 has a half width of 10. The square base encloses the round end of the
        // cone, so the pyramid is a little larger than the light.
        const float half = range / light.GetCotanHalfSpotAngle();
        const Vector3f corners[4] = {lightToWorld.MultiplyPoint3(Vector3f(-half, -half, range)),
                                     lightToWorld.MultiplyPoint3(Vector3f(half, -half, range)),
                                     lightToWorld.MultiplyPoint3(Vector3f(half, half, range)),
                                     lightToWorld.MultiplyPoint3(Vector3f(-half, half, range))};
        return {{corners[0], corners[1], corners[2], corners[3]},
                {centre, corners[0], corners[1]},
                {centre, corners[1], corners[2]},
                {centre, corners[2], corners[3]},
                {centre, corners[3], corners[0]}};
    }
    // Other types give no faces, which makes ComputeLightScreenRect return false.
    if (light.GetType() != Light::kPoint)
        return {};
    std::vector<std::vector<Vector3f>> faces;
    // A point light is enclosed by a cube with sides of twice its range, aligned to the world
    // axes; the light's rotation plays no part.
    for (int32_t axis = 0; axis < 3; ++axis)
        for (const float side : {-1.0f, 1.0f})
        {
            std::vector<Vector3f> face;
            const int32_t u = (axis + 1) % 3;
            const int32_t v = (axis + 2) % 3;
            // The corners go round the face in order. Listed crosswise they would form a
            // self-crossing polygon, which ClipPolygon cannot cut correctly.
            for (const auto& [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            {
                float offset[3];
                offset[axis] = side * range;
                offset[u] = su * range;
                offset[v] = sv * range;
                face.push_back(centre + Vector3f(offset[0], offset[1], offset[2]));
            }
            faces.push_back(face);
        }
    return faces;
}

ActiveLight InitPointSpotActiveLight(const SceneCullingParameters& parameters, const Light& light,
                                     const Matrix4x4f& lightToWorld, const Sphere& sphere, bool shadowed,
                                     bool visible, uint32_t index, const Rectf& rect, float fade)
{
    ActiveLight active = MakeMainLightCandidate(light);
    active.visible = visible;
    active.screenRect = rect;
    active.fade = fade;
    // The position in the gathered arrays, not in the list of active lights.
    active.index = static_cast<int32_t>(index);
    active.position = light.GetWorldPosition();
    active.range = light.GetRange();
    active.spotAngle = light.GetSpotAngle();
    active.outsideView = !visible;
    active.bakeKind = light.GetBakeKind();
    active.lightmappingMode = light.GetLightmapping();
    active.cullingMask = light.GetCullingMask();
    // The cookie is looked up rather than its ID tested, so an ID that leads to no texture counts
    // as no cookie.
    active.hasCookie = DereferencePPtr<Texture>(light.GetCookieID()) != nullptr;
    active.worldToLocal = light.GetWorldToLocalMatrix();

    const Vector3f& forward = parameters.forward;
    // Adding this to a dot product with forward gives the depth in front of the camera. For a
    // camera at z = 10 looking down -z it is 10, so a point at z = 4 has depth -4 + 10 = 6.
    const float planeDistance = -Dot(forward, parameters.position);
    const float depth = Dot(forward, sphere.center) + planeDistance;
    // Both distances are moved slightly into the view, 0.3 to 0.3003 and 100 to 99.9, so a light
    // that just touches a clip plane already counts as crossing it.
    const float nearClip = parameters.nearClip * 1.001f;
    const float farClip = parameters.farClip * 0.999f;
    const float radius = sphere.radius;
    float nearest = depth - radius;
    if (light.GetType() == Light::kPoint)
    {
        active.bounds = AABB(sphere.center, Vector3f(radius, radius, radius));
        // The radius is widened for both tests: a light at depth 10 with radius 8 reaches 10 -
        // 10.16 = -0.16 and crosses the near plane, though its sphere starts at depth 2.
        active.crossesNear = depth - 1.27f * radius <= nearClip;
        active.crossesFar = depth + 1.27f * radius >= farClip;
    }
    else
    {
        const float range = light.GetRange();
        const float half = range / light.GetCotanHalfSpotAngle();
        const Vector3f points[5] = {lightToWorld.GetPosition(),
                                    lightToWorld.MultiplyPoint3(Vector3f(-half, -half, range)),
                                    lightToWorld.MultiplyPoint3(Vector3f(half, -half, range)),
                                    lightToWorld.MultiplyPoint3(Vector3f(half, half, range)),
                                    lightToWorld.MultiplyPoint3(Vector3f(-half, half, range))};
        float minimumDepth = std::numeric_limits<float>::infinity();
        float maximumDepth = -std::numeric_limits<float>::infinity();
        Vector3f low = points[0];
        Vector3f high = points[0];
        for (const Vector3f& point : points)
        {
            const float pointDepth = Dot(forward, point) + planeDistance;
            minimumDepth = std::min(minimumDepth, pointDepth);
            maximumDepth = std::max(maximumDepth, pointDepth);
            low = Vector3f(std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z));
            high = Vector3f(std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z));
        }
        active.crossesNear = minimumDepth <= nearClip;
        active.crossesFar = maximumDepth >= farClip;
        // The light lies inside both the pyramid and the sphere, so the larger of the two nearest
        // depths is the closer estimate.
        nearest = std::max(minimumDepth, depth - radius);
        // A spot that starts beyond the far plane keeps its entry and its place in its group; just
        // the visible flag and the rectangle are reset.
        if (nearest > parameters.farClip)
        {
            active.visible = false;
            active.screenRect = Rectf();
        }
        active.bounds = AABB((low + high) * 0.5f, (high - low) * 0.5f);
    }

    const QualitySettings* quality = FindQualitySettings();
    // Without quality settings the distance is 0, which fails the next test for any near distance
    // of 0 or more, so no shadows are visible.
    const float shadowDistance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    const bool shadowsPossible = shadowDistance > parameters.nearClip;
    active.shadowsVisible = shadowed && nearest < shadowDistance && shadowsPossible;
    // Lights of bake kind 1 count as visible only while their shadows do.
    if (active.bakeKind == 1 && !active.shadowsVisible)
    {
        active.visible = false;
        active.screenRect = Rectf();
    }
    return active;
}
} // namespace

// Appends to the four arrays in step without clearing them, so the caller passes empty ones. They
// keep pointers to the lights, which have to stay alive until the culling is done.
void GatherLightsForCulling(uint32_t cullingMask, PointSpotCullingLights& lights)
{
    const LightList* list = GetLightList();
    if (list == nullptr)
        return;
    for (const Light& light : *list)
    {
        if (!light.IsRenderable(cullingMask))
            continue;
        const int32_t type = light.GetType();
        // A directional light has no bounded volume, so there is no sphere to test.
        if (type == Light::kDirectional)
            continue;
        if (type != Light::kSpot && type != Light::kPoint)
        {
            ErrorStringObject("Unsupported light type", light.GetInstanceID());
            continue;
        }
        // A spot's sphere is centred on its tip and has to reach the rim of the cone's base, which
        // is farther away than the range: 10 / cos 30 = 11.55 for a 60 degree spot with a range of
        // 10.
        const float radius =
            type == Light::kSpot ? light.GetRange() * light.GetInvCosHalfSpotAngle() : light.GetRange();
        lights.lights.push_back(&light);
        lights.lightToWorld.push_back(LightToWorldNoScale(light));
        lights.spheres.push_back(Sphere(light.GetWorldPosition(), radius));
        lights.shadowed.push_back(light.GetShadows().m_Type != 0 ? 1 : 0);
    }
}

void ScheduleLightCullingJob(JobWaitHandle& fence, const JobWaitHandle& dependency,
                             const SceneCullingParameters& parameters, const PointSpotCullingLights& lights,
                             PointSpotCullingOutput& output)
{
    const uint32_t count = static_cast<uint32_t>(lights.spheres.size());
    // With no lights neither the fence nor the output is touched, so an output used before would
    // keep its old lists.
    if (count == 0)
        return;
    // Sized before the jobs start, because growing a vector while they write would move its
    // storage. The parameters, lights and output are kept by address and must live until the fence
    // is done.
    output.screenRects.resize(count, Rectf());
    output.hasScreenRect.resize(count, 0);
    JobRangeBlock ranges[kMaxJobsPerRange];
    const uint32_t jobCount = SplitRangeForJobs(ranges, count, kMinimumLightsPerCullingJob);
    LightCullingJobData* data = new LightCullingJobData();
    data->parameters = &parameters;
    data->lights = &lights;
    data->output = &output;
    data->visible.resize(count);
    data->fading.resize(count);
    data->fades.resize(count);
    for (uint32_t job = 0; job < jobCount; ++job)
        data->blocks.push_back(LightCullingBlock{ranges[job].start, ranges[job].count, 0, 0});
    ScheduleParallelJobAfter(fence, &LightCullingJob, data, jobCount, dependency, &LightCullingJobCombine);
}

bool ComputeLightScreenRect(const SceneCullingParameters& parameters, const Light& light,
                            const Matrix4x4f& lightToWorld, Rectf& rect)
{
    const Vector3f& forward = parameters.forward;
    const float planeDistance = Dot(parameters.position + forward * parameters.nearClip, forward);
    // The plane sits just beyond the near distance. With a near distance of 0.3, a range of 10 and
    // the camera at the origin, it is at depth 0.3 + 0.0001 * 10.3 = 0.30103. Without this cut,
    // corners behind the camera would project mirrored and spoil the rectangle.
    const Plane clipPlane(forward, -planeDistance - 0.0001f * (light.GetRange() + std::fabs(planeDistance)));
    const Matrix4x4f& clip = parameters.worldToClipMatrix;
    float minimumX = std::numeric_limits<float>::infinity();
    float minimumY = std::numeric_limits<float>::infinity();
    float maximumX = -std::numeric_limits<float>::infinity();
    float maximumY = -std::numeric_limits<float>::infinity();
    for (const std::vector<Vector3f>& face : LightVolumeFaces(light, lightToWorld))
        for (const Vector3f& point : ClipPolygon(face, clipPlane))
        {
            const float w = clip.Get(3, 0) * point.x + clip.Get(3, 1) * point.y + clip.Get(3, 2) * point.z +
                            clip.Get(3, 3);
            float x = 0.0f;
            float y = 0.0f;
            // A w this close to 0 cannot be divided by; the point then counts as the centre of the
            // view.
            if (std::fabs(w) > 1e-7f)
            {
                x = (clip.Get(0, 0) * point.x + clip.Get(0, 1) * point.y + clip.Get(0, 2) * point.z +
                     clip.Get(0, 3)) /
                    w;
                y = (clip.Get(1, 0) * point.x + clip.Get(1, 1) * point.y + clip.Get(1, 2) * point.z +
                     clip.Get(1, 3)) /
                    w;
            }
            minimumX = std::min(minimumX, x);
            minimumY = std::min(minimumY, y);
            maximumX = std::max(maximumX, x);
            maximumY = std::max(maximumY, y);
        }
    minimumX = std::max(minimumX, -1.0f);
    minimumY = std::max(minimumY, -1.0f);
    maximumX = std::min(maximumX, 1.0f);
    maximumY = std::min(maximumY, 1.0f);
    // When no point was left after clipping, the limits are still infinite and reversed, so both
    // comparisons fail and no rectangle is given.
    if (!(maximumX > minimumX) && !(maximumY > minimumY))
        return false;
    // Maps -1 to 1 onto 0 to 1: a light from -0.5 to 0.5 starts at 0.25 and is 0.5 wide.
    rect = Rectf((minimumX + 1.0f) * 0.5f, (minimumY + 1.0f) * 0.5f, (maximumX - minimumX) * 0.5f,
                 (maximumY - minimumY) * 0.5f);
    return true;
}

// Entries are appended as visible spots, visible points, offscreen spots, offscreen points, and
// groupSizes counts each run, so the order of the loops must stay. The output's fading list may
// grow here, so one output must not be passed in twice.
void CullPointSpotLights(const SceneCullingParameters& parameters, const PointSpotCullingLights& lights,
                         PointSpotCullingOutput& output, ActiveLights& active)
{
    const auto append = [&](uint32_t index, bool visible, const Rectf& rect, float fade)
    {
        const Light& light = *lights.lights[index];
        active.lights.push_back(InitPointSpotActiveLight(parameters, light, lights.lightToWorld[index],
                                                         lights.spheres[index], lights.shadowed[index] != 0,
                                                         visible, index, rect, fade));
    };
    const ActiveLights::Group visibleGroups[2] = {ActiveLights::kVisibleSpotLights,
                                                  ActiveLights::kVisiblePointLights};
    const ActiveLights::Group offscreenGroups[2] = {ActiveLights::kOffscreenSpotLights,
                                                    ActiveLights::kOffscreenPointLights};
    const int32_t types[2] = {Light::kSpot, Light::kPoint};
    for (int32_t pass = 0; pass < 2; ++pass)
        for (const uint32_t index : output.visible)
        {
            if (lights.lights[index]->GetType() != types[pass])
                continue;
            if (output.hasScreenRect[index] == 0)
            {
                // The sphere touches the view but the volume gave no rectangle. The light joins
                // the offscreen ones at full strength and is picked up by the loops below, which
                // run after both visible passes.
                output.fading.push_back(index);
                output.fades.push_back(1.0f);
                continue;
            }
            const Rectf& rect = output.screenRects[index];
            // A rectangle clamped to nothing along one axis has a width or height of 0 or less and
            // ends here too; such a light gets no entry at all.
            if (rect.width <= kMinimumScreenRectSize || rect.height <= kMinimumScreenRectSize)
                continue;
            append(index, true, rect, 1.0f);
            ++active.groupSizes[visibleGroups[pass]];
        }
    for (int32_t pass = 0; pass < 2; ++pass)
        for (size_t entry = 0; entry < output.fading.size(); ++entry)
        {
            const uint32_t index = output.fading[entry];
            if (lights.lights[index]->GetType() != types[pass])
                continue;
            append(index, false, Rectf(), output.fades[entry]);
            ++active.groupSizes[offscreenGroups[pass]];
        }
}

void AddPointSpotActiveLights(const SceneCullingParameters& parameters, ActiveLights& active)
{
    PointSpotCullingLights lights;
    GatherLightsForCulling(parameters.cullingMask, lights);
    if (lights.lights.empty())
        return;
    PointSpotCullingOutput output;
    JobWaitHandle fence;
    ScheduleLightCullingJob(fence, JobWaitHandle(), parameters, lights, output);
    // The jobs hold the addresses of the local lights and output, so the wait must finish before
    // those are read or go out of scope.
    WaitForJobGroup(fence);
    CullPointSpotLights(parameters, lights, output, active);
}
