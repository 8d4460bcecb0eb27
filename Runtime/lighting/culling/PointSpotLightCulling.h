#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Sphere.h"

#include <cstdint>

class Light;
struct ActiveLight;
struct ActiveLights;
struct SceneCullingParameters;

// The spot and point lights a camera culls: the renderable ones of the light list in list order, each with
// its bounding sphere (the position and the range, times the secant of half the angle for a spot) and
// whether it has shadows on, and its world matrix without scale (read on the main thread, so that the jobs
// touch no transform).
struct PointSpotCullingLights
{
    dynamic_array<Matrix4x4f> lightToWorld = dynamic_array<Matrix4x4f>(kMemTempAlloc);
    dynamic_array<const Light*> lights = dynamic_array<const Light*>(kMemTempAlloc);
    dynamic_array<Sphere> spheres = dynamic_array<Sphere>(kMemTempAlloc);
    dynamic_array<uint8_t> shadowed = dynamic_array<uint8_t>(kMemTempAlloc);
};

// What the culling jobs find: the visible lights' indices with their screen rectangles (where one exists),
// and the lights just outside the view (within twice their radius) with their fades. The lists are job
// memory: the combine fills them on whichever thread runs it and the caller's thread grows and frees them,
// where a block of one thread's temporary stack cannot be given back by another.
struct PointSpotCullingOutput
{
    dynamic_array<uint32_t> visible = dynamic_array<uint32_t>(kMemTempJobAlloc);
    dynamic_array<uint32_t> fading = dynamic_array<uint32_t>(kMemTempJobAlloc);
    dynamic_array<float> fades = dynamic_array<float>(kMemTempJobAlloc);
    // By light index.
    dynamic_array<Rectf> screenRects = dynamic_array<Rectf>(kMemTempJobAlloc);
    dynamic_array<uint8_t> hasScreenRect = dynamic_array<uint8_t>(kMemTempJobAlloc);
};

// The fewest lights one culling job takes.
constexpr uint32_t kMinimumLightsPerCullingJob = 16;

// "Unsupported light type" for a light of another type, which is skipped.
void GatherLightsForCulling(uint32_t cullingMask, PointSpotCullingLights& lights);

// The lights' sphere tests and screen rectangles in parallel jobs of at least 16 lights, after the
// dependency, then the combine that packs the jobs' lists; nothing without lights. The parameters, lights
// and output must stay until the fence is waited for.
void ScheduleLightCullingJob(JobWaitHandle& fence, const JobWaitHandle& dependency,
                             const SceneCullingParameters& parameters, const PointSpotCullingLights& lights,
                             PointSpotCullingOutput& output);

// The part of the viewport (0..1) the light's volume covers in front of the near plane; false when it
// covers nothing (or the light is neither spot nor point).
bool ComputeLightScreenRect(const SceneCullingParameters& parameters, const Light& light,
                            const Matrix4x4f& lightToWorld, Rectf& rect);

// The visible spot lights, then the visible point lights, then those outside the view (spots first), as
// active lights appended in their four groups. A visible light whose rectangle is (almost) empty is
// dropped; one without a rectangle joins those outside the view with fade 1.
void CullPointSpotLights(const SceneCullingParameters& parameters, const PointSpotCullingLights& lights,
                         PointSpotCullingOutput& output, ActiveLights& active);

// The whole culling on the calling thread's schedule: gather, jobs, wait, active lights.
void AddPointSpotActiveLights(const SceneCullingParameters& parameters, ActiveLights& active);
