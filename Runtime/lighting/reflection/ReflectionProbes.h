#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/lighting/reflection/ReflectionProbeRecord.h"
#include "Runtime/rendering/loop/ReflectionProbeBlend.h"

#include <cstdint>
#include <deque>

class Camera;
class RenderTexture;
class Texture;
class Transform;
struct AABB;

// A cube probe's box in world space.
struct ProbeBox
{
    Vector3f center;
    Vector3f extents;
};

// A cube probe's shading data: its cube (device texture ID), decode values at its intensity, world position,
// box projection (1 or 0) and importance.
struct CubeProbeData
{
    int32_t textureID = 0;
    Vector4f decode;
    Vector3f position;
    float boxProjection = 0.0f;
    int32_t importance = 0;
};
static_assert(sizeof(CubeProbeData) == 40);

// A card probe's position and forward axis.
struct ProbeCardFrame
{
    Vector3f position;
    Vector3f forward;
};

// A card probe's shading data: its x and y axes over its scale, its texture and decode values.
struct CardProbeData
{
    Vector3f right;
    Vector3f up;
    int32_t textureID = 0;
    Vector4f decode;
};
static_assert(sizeof(CardProbeData) == 44);

// Capture textures of one key (device, probe type, resolution, HDR, colour space) that probes of equal
// settings share one after the other; the textures by instance ID.
struct ProbeTargetSet
{
    Hash128 key{};
    bool free = false;
    int32_t captureTextureID = 0;
    // Scratch for the filter passes.
    int32_t scratchTextureID = 0;
};

enum ProbeRenderJobKind : int32_t
{
    kProbeJobCaptureFaces = 0,
    kProbeJobFirstFilter = 1,
    kProbeJobSecondFilterAndFinish = 2,
    kProbeJobEverything = 3,
};

// One step of a probe's render: the faces (bit i face i) and what to do.
struct ProbeRenderJob
{
    ReflectionProbeRecord* probe = nullptr;
    uint32_t faceMask = 63;
    int32_t kind = kProbeJobCaptureFaces;
};
static_assert(sizeof(ProbeRenderJob) == 16);

// The one manager of reflection cube maps: the scene's default reflection, the registered probes, the flat
// arrays of their boxes and shading data rebuilt every frame (which the per-renderer choice reads), and the
// realtime probes' renders (captured by a hidden camera, spread over frames, filtered for glossy reflections
// and copied into the probe's own texture). Made and destroyed with the render settings' class.
class ReflectionProbes
{
public:
    static void Create();
    // Frees the pool entries and all arrays; the capture camera and pooled textures go with the objects.
    static void Destroy();

    // The default reflection (a texture instance ID, resolved whenever used) and its intensity; the arrays
    // are rebuilt.
    void SetDefaultReflection(int32_t textureID, float intensity);
    ReflectionProbeBlend GetDefaultRecord() const { return m_DefaultRecord; }
    // The default texture's instance ID when it resolves, else the black cube's (0 without one either).
    int32_t GetDefaultTextureID() const;
    Vector4f GetDefaultDecode() const;

    // The probe's texture by its mode (instance ID): baked, custom, or the realtime texture once valid (the
    // black cube's until then); another mode reports "Unknown probe mode: %d" and answers 0.
    int32_t GetProbeTextureID(const ReflectionProbeRecord& probe) const;
    Vector4f GetProbeDecode(const ReflectionProbeRecord& probe) const;
    static ProbeBox GetProbeBounds(const ReflectionProbeRecord& probe);

    // The hidden "Reflection Probes Camera" (hide flags 61, disabled), made on first use.
    Camera& GetCaptureCamera();

    // Once per frame: the every-frame probes scheduled, the arrays rebuilt, the jobs run.
    void Update();
    void ScheduleEveryFrameProbes();
    void RebuildArrays();
    // Queues the probe's render (slicing 2: at once in the next update; else its jobs one an update) and
    // answers the frame it was scheduled in; a probe still updating keeps its first schedule unless forced.
    int32_t ScheduleRender(ReflectionProbeRecord& probe, int32_t slicing, int32_t targetTextureID,
                           bool force);
    // Runs the immediate jobs and one sliced job while the quality level allows realtime probes (else they
    // wait); true when a render finished.
    bool ProcessJobs();

    // Registration in order; leaving drops the probe's queued jobs and frees its target set.
    void Register(ReflectionProbeRecord& probe);
    void Unregister(ReflectionProbeRecord& probe);
    const dynamic_array<ReflectionProbeRecord*>& GetProbes() const { return m_Probes; }

    // The per-renderer choice (ReflectionProbeBlending.cpp): the two most relevant cube probes for the
    // bounds, or the default reflection.
    void ChooseProbes(const AABB& bounds, const Transform* anchor, int32_t usage,
                      ReflectionProbeBlend& out) const;

    const dynamic_array<ProbeBox>& GetCubeBoxes() const { return m_CubeBoxes; }
    const dynamic_array<CubeProbeData>& GetCubeData() const { return m_CubeData; }
    const dynamic_array<ProbeCardFrame>& GetCardFrames() const { return m_CardFrames; }
    const dynamic_array<CardProbeData>& GetCardData() const { return m_CardData; }
    const std::deque<ProbeRenderJob>& GetSlicedJobs() const { return m_SlicedJobs; }
    const dynamic_array<ProbeRenderJob>& GetImmediateJobs() const { return m_ImmediateJobs; }
    const dynamic_array<ProbeTargetSet*>& GetTargetPool() const { return m_TargetPool; }
    int32_t GetRealtimeSetting() const { return m_RealtimeSetting; }
    bool HasCaptureCamera() const { return m_CaptureCameraID != 0; }

    // Made and destroyed through Create and Destroy only.
    ReflectionProbes() = default;
    ~ReflectionProbes();
    ReflectionProbes(const ReflectionProbes&) = delete;
    ReflectionProbes& operator=(const ReflectionProbes&) = delete;

private:
    ReflectionProbeData DefaultEntry() const;
    void FillArrayElement(const ReflectionProbeRecord& probe);
    // ReflectionProbeJobs.cpp.
    void RunJob(const ProbeRenderJob& job);
    void CaptureFaces(ReflectionProbeRecord& probe, uint32_t faceMask);
    void Filter(ReflectionProbeRecord& probe, bool second);
    void FinishRender(ReflectionProbeRecord& probe);
    void ResetProbeTexturesToDefault();
    ProbeTargetSet& AcquireTargets(const ReflectionProbeRecord& probe);
    void CaptureCube(const ReflectionProbeRecord& probe, int32_t captureTextureID, uint32_t faceMask);
    void CaptureCard(const ReflectionProbeRecord& probe, int32_t captureTextureID);
    bool IsRegistered(const ReflectionProbeRecord& probe) const;

    int32_t m_DefaultTextureID = 0;
    float m_DefaultIntensity = 1.0f;
    int32_t m_CaptureCameraID = 0;
    dynamic_array<ReflectionProbeRecord*> m_Probes{kMemRenderer};
    int32_t m_RealtimeSetting = -1;
    dynamic_array<ProbeTargetSet*> m_TargetPool{kMemRenderer};
    dynamic_array<ProbeRenderJob> m_ImmediateJobs{kMemRenderer};
    std::deque<ProbeRenderJob> m_SlicedJobs;
    dynamic_array<ProbeBox> m_CubeBoxes{kMemRenderer};
    dynamic_array<CubeProbeData> m_CubeData{kMemRenderer};
    dynamic_array<ProbeCardFrame> m_CardFrames{kMemRenderer};
    dynamic_array<CardProbeData> m_CardData{kMemRenderer};
    ReflectionProbeBlend m_DefaultRecord;
};

// The manager; null outside the render settings' class start and clean-up.
ReflectionProbes* GetReflectionProbes();

// The entry points of probes made in code (no reflection probe component exists): registered with the
// manager, or nothing without one.
void RegisterReflectionProbe(ReflectionProbeRecord& probe);
void UnregisterReflectionProbe(ReflectionProbeRecord& probe);

// A card probe's scale on each axis is taken as at least this much, so that a flat card keeps a frame.
inline constexpr float kMinimumCardScale = 0.01f;

// The time manager's frame count; 0 without a time manager.
int32_t CurrentReflectionFrame();

// How many cube captures are under way (the sky leaves the sun out while any is).
int32_t ReflectionProbeRenderCount();

// The texture's decode values at the intensity (its usage mode and, in linear colour space, its colour
// space); the default decode values without a texture.
Vector4f GetTextureDecode(const Texture* texture, float intensity);
