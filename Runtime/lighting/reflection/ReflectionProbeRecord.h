#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

class GameObject;
class RenderTexture;
struct ProbeTargetSet;

enum ReflectionProbeType : int32_t
{
    kReflectionProbeCube = 0,
    kReflectionProbeCard = 1,
};

enum ReflectionProbeMode : int32_t
{
    kReflectionProbeBaked = 0,
    kReflectionProbeRealtime = 1,
    kReflectionProbeCustom = 2,
};

enum ReflectionProbeTimeSlicing : int32_t
{
    // All six faces in one job, then the two filter passes: three updates.
    kProbeSlicingAllFacesAtOnce = 0,
    // One face a job, then the two filter passes: eight updates.
    kProbeSlicingIndividualFaces = 1,
    // Everything in the next update.
    kProbeSlicingNone = 2,
};

// One reflection probe as the manager reads and writes it. No reflection probe component exists in this
// engine: code makes the record and registers it (RegisterReflectionProbe), and the record stays the
// caller's.
struct ReflectionProbeRecord
{
    // Its transform gives the world position and matrix, its name names the probe's textures.
    GameObject* gameObject = nullptr;
    int32_t type = kReflectionProbeCube;
    int32_t mode = kReflectionProbeBaked;
    // 1: rendered again every frame.
    int32_t refreshMode = 0;
    int32_t timeSlicing = kProbeSlicingAllFacesAtOnce;
    int32_t resolution = 128;
    int32_t importance = 1;
    // Box centre = world position + offset (not rotated); extents = |size| / 2.
    Vector3f boxSize{10.0f, 10.0f, 10.0f};
    Vector3f boxOffset;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float shadowDistance = 100.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    int32_t clearFlags = 1;
    ColorRGBA backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    int32_t bakedTextureID = 0;
    int32_t customTextureID = 0;
    float intensity = 1.0f;
    bool hdr = true;
    bool boxProjection = false;
    bool hdrCapture = false;

    // The manager's state of the probe.
    bool updating = false;
    int32_t scheduledFrame = 0;
    int32_t finishedFrame = 0;
    // Place in the cube or card arrays, -1 while it has none.
    int64_t arrayIndex = -1;
    bool renderRequested = false;
    RenderTexture* realtimeTexture = nullptr;
    bool realtimeTextureValid = false;
    ProbeTargetSet* targetSet = nullptr;
    // A render texture that receives the result instead of the realtime texture (0 none).
    int32_t targetTextureID = 0;
};
