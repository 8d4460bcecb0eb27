/*
 * Keeps the list of registered probe records, turns it into flat arrays of boxes and shading
 * values, and queues and runs the renders of realtime probes. Update drives this in three steps:
 * it schedules, rebuilds the arrays, then runs jobs. The manager holds bare pointers to records
 * that belong to their callers, so a record must be unregistered before it goes away. Each record
 * in turn carries manager state (its array index, target set and updating flag), which changes
 * together with the lists here. The free functions reach one static instance, which may be null.
 */
#include "Runtime/lighting/reflection/ReflectionProbes.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/TextureDecodeValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
ReflectionProbes* s_ReflectionProbes = nullptr;
constexpr uint32_t kCaptureCameraHideFlags = 61;

// Null for a record without a game object; the callers then use a default position or an identity
// matrix.
Transform* TransformOf(const ReflectionProbeRecord& probe)
{
    return probe.gameObject != nullptr ? probe.gameObject->GetTransformComponent() : nullptr;
}

} // namespace

int32_t CurrentReflectionFrame()
{
    Object* time = FindManagerInTable(kTimeManagerSlot);
    return time != nullptr ? static_cast<TimeManager*>(time)->GetFrameCount() : 0;
}

Vector4f GetTextureDecode(const Texture* texture, float intensity)
{
    // The intensity plays no part here: without a texture the result is the same for 0.5 as for 2.
    if (texture == nullptr)
        return GetTextureDecodeValues(0, false);
    // Both conditions must hold: outside linear colour space the flag stays false whatever the
    // texture stores.
    const bool linear = GetActiveColorSpace() == kLinearColorSpace && texture->GetStoredColorSpace() != 0;
    return GetTextureDecodeValuesWithIntensity(texture->GetUsageMode(), linear, intensity);
}

void ReflectionProbes::Create()
{
    // A second call keeps the existing manager, and with it the registered probes and queued jobs.
    if (s_ReflectionProbes == nullptr)
        s_ReflectionProbes = OXLEN_NEW(ReflectionProbes, kMemRenderer);
}

void ReflectionProbes::Destroy()
{
    if (s_ReflectionProbes != nullptr)
        OXLEN_DELETE(s_ReflectionProbes, kMemRenderer);
    // Cleared so that later registrations do nothing and a new Create can make a fresh manager.
    s_ReflectionProbes = nullptr;
}

ReflectionProbes::~ReflectionProbes()
{
    // The records outlive the manager. Their pointers into the pool are dropped before the sets
    // are deleted, since ScheduleRender on a later manager would otherwise write to a freed set.
    for (ReflectionProbeRecord* probe : m_Probes)
    {
        probe->targetSet = nullptr;
        probe->arrayIndex = -1;
    }
    for (ProbeTargetSet* set : m_TargetPool)
        OXLEN_DELETE(set, kMemRenderer);
}

ReflectionProbes* GetReflectionProbes()
{
    return s_ReflectionProbes;
}

void RegisterReflectionProbe(ReflectionProbeRecord& probe)
{
    if (s_ReflectionProbes != nullptr)
        s_ReflectionProbes->Register(probe);
}

void UnregisterReflectionProbe(ReflectionProbeRecord& probe)
{
    if (s_ReflectionProbes != nullptr)
        s_ReflectionProbes->Unregister(probe);
}

void ReflectionProbes::Register(ReflectionProbeRecord& probe)
{
    // Keeps each record in the list once. A second entry would give the probe two array elements,
    // and Unregister, which erases one, would leave a pointer behind.
    if (!IsRegistered(probe))
        m_Probes.push_back(&probe);
}

void ReflectionProbes::Unregister(ReflectionProbeRecord& probe)
{
    const auto place = std::find(m_Probes.begin(), m_Probes.end(), &probe);
    if (place == m_Probes.end())
        return;
    m_Probes.erase(place);
    // Queued jobs hold the probe by pointer: they leave with it, and its capture textures go back to the
    // pool.
    const auto ofProbe = [&probe](const ProbeRenderJob& job) { return job.probe == &probe; };
    m_ImmediateJobs.erase(std::remove_if(m_ImmediateJobs.begin(), m_ImmediateJobs.end(), ofProbe),
                          m_ImmediateJobs.end());
    m_SlicedJobs.erase(std::remove_if(m_SlicedJobs.begin(), m_SlicedJobs.end(), ofProbe), m_SlicedJobs.end());
    // Marked free, not deleted: the pool owns the set until the manager goes.
    if (probe.targetSet != nullptr)
        probe.targetSet->free = true;
    probe.targetSet = nullptr;
    probe.updating = false;
    // The flat arrays still hold the probe's element until the next rebuild; -1 keeps
    // FillArrayElement from writing through the old place.
    probe.arrayIndex = -1;
}

bool ReflectionProbes::IsRegistered(const ReflectionProbeRecord& probe) const
{
    // Compares addresses, not contents, so two records with equal settings count as two probes.
    return std::find(m_Probes.begin(), m_Probes.end(), &probe) != m_Probes.end();
}

void ReflectionProbes::SetDefaultReflection(int32_t textureID, float intensity)
{
    m_DefaultTextureID = textureID;
    m_DefaultIntensity = intensity;
    // Done at once so that GetDefaultRecord answers the new default before the next Update.
    RebuildArrays();
}

int32_t ReflectionProbes::GetDefaultTextureID() const
{
    // The ID is resolved on each call, so a default texture destroyed in the meantime gives way to
    // the black cube.
    if (DereferencePPtr<Texture>(m_DefaultTextureID) != nullptr)
        return m_DefaultTextureID;
    const Cubemap* black = GetBlackCubeTexture();
    return black != nullptr ? black->GetInstanceID() : 0;
}

Vector4f ReflectionProbes::GetDefaultDecode() const
{
    return GetTextureDecode(DereferencePPtr<Texture>(GetDefaultTextureID()), m_DefaultIntensity);
}

ReflectionProbeData ReflectionProbes::DefaultEntry() const
{
    const float infinity = std::numeric_limits<float>::infinity();
    const Texture* texture = DereferencePPtr<Texture>(m_DefaultTextureID);
    ReflectionProbeData entry;
    // Infinite extents put every finite point inside the default's box, so it has no edge.
    entry.boxExtents = Vector3f(infinity, infinity, infinity);
    // This is the device texture ID, unlike GetDefaultTextureID, which answers an instance ID.
    entry.cubeTextureID = texture != nullptr ? texture->GetTextureID() : GetBlackCubeTextureID();
    entry.decodeValues = GetTextureDecode(texture, m_DefaultIntensity);
    return entry;
}

int32_t ReflectionProbes::GetProbeTextureID(const ReflectionProbeRecord& probe) const
{
    switch (probe.mode)
    {
    case kReflectionProbeBaked:
        return probe.bakedTextureID;
    case kReflectionProbeCustom:
        return probe.customTextureID;
    case kReflectionProbeRealtime:
        // The texture alone is not enough: the flag tells whether its contents may be shown yet.
        if (probe.realtimeTexture != nullptr && probe.realtimeTextureValid)
            return probe.realtimeTexture->GetInstanceID();
        if (const Cubemap* black = GetBlackCubeTexture())
            return black->GetInstanceID();
        return 0;
    default:
        ErrorString(Format("Unknown probe mode: %d", probe.mode).c_str());
        return 0;
    }
}

Vector4f ReflectionProbes::GetProbeDecode(const ReflectionProbeRecord& probe) const
{
    return GetTextureDecode(DereferencePPtr<Texture>(GetProbeTextureID(probe)), probe.intensity);
}

ProbeBox ReflectionProbes::GetProbeBounds(const ReflectionProbeRecord& probe)
{
    const Transform* transform = TransformOf(probe);
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f();
    // A negative size gives the same box as a positive one. With position (0, 1, 0), offset (0, 2,
    // 0) and size (10, -4, 10), the centre is (0, 3, 0) and the extents are (5, 2, 5).
    const Vector3f size(std::fabs(probe.boxSize.x), std::fabs(probe.boxSize.y), std::fabs(probe.boxSize.z));
    return ProbeBox{position + probe.boxOffset, size * 0.5f};
}

Camera& ReflectionProbes::GetCaptureCamera()
{
    // Looked up by instance ID rather than kept as a pointer, so a camera that was destroyed is
    // simply made again.
    if (Camera* camera = DereferencePPtr<Camera>(m_CaptureCameraID))
        return *camera;
    GameObject& gameObject = CreateGameObjectWithHideFlags("Reflection Probes Camera", true,
                                                           kCaptureCameraHideFlags, "Camera", nullptr);
    // The object was just made with a "Camera" component, so the result is used without a null
    // test.
    Camera* camera = static_cast<Camera*>(gameObject.FindComponentExact(ClassID::Camera));
    camera->SetEnabled(false);
    m_CaptureCameraID = camera->GetInstanceID();
    return *camera;
}

void ReflectionProbes::Update()
{
    // Scheduling comes first so that a probe without slicing can render in this same call, and the
    // rebuild comes before the jobs so that they run with current array places.
    ScheduleEveryFrameProbes();
    RebuildArrays();
    ProcessJobs();
}

void ReflectionProbes::ScheduleEveryFrameProbes()
{
    // Scheduling never changes the registered list, so the walk may hold on to it.
    for (ReflectionProbeRecord* probe : m_Probes)
        if (probe->refreshMode == 1 && probe->mode == kReflectionProbeRealtime)
            ScheduleRender(*probe, probe->timeSlicing, 0, false);
}

// Overwrites one existing element from the record. It never grows the arrays: RebuildArrays
// appends the blank element and sets the index first.
void ReflectionProbes::FillArrayElement(const ReflectionProbeRecord& probe)
{
    if (probe.arrayIndex < 0)
        return;
    const auto index = static_cast<size_t>(probe.arrayIndex);
    const Texture* texture = DereferencePPtr<Texture>(GetProbeTextureID(probe));
    const Vector4f decode = GetTextureDecode(texture, probe.intensity);
    const Transform* transform = TransformOf(probe);
    if (probe.type == kReflectionProbeCard)
    {
        // The index counts within the arrays of one type, so it can lie past the end if the
        // record's type changed since the last rebuild.
        if (index >= m_CardData.size())
            return;
        Matrix4x4f matrix;
        matrix.SetIdentity();
        Vector3f scale(1.0f, 1.0f, 1.0f);
        if (transform != nullptr)
        {
            matrix = transform->GetWorldMatrixNoScale();
            scale = transform->GetLossyScale();
        }
        m_CardFrames[index] = ProbeCardFrame{matrix.GetPosition(), matrix.GetAxisZ()};
        CardProbeData& data = m_CardData[index];
        // Dividing the unit axis by the scale makes a dot product with an offset come out in card
        // units: at scale 2 the axis has length 0.5, so a point 2 units along it gives 1. A scale
        // of 0 counts as 0.01 and gives length 100 instead of a division by zero.
        data.right = matrix.GetAxisX() / std::max(scale.x, kMinimumCardScale);
        data.up = matrix.GetAxisY() / std::max(scale.y, kMinimumCardScale);
        data.textureID = texture != nullptr ? texture->GetTextureID() : GetBlackTextureID();
        data.decode = decode;
        return;
    }
    if (index >= m_CubeData.size())
        return;
    m_CubeBoxes[index] = GetProbeBounds(probe);
    CubeProbeData& data = m_CubeData[index];
    data.textureID = texture != nullptr ? texture->GetTextureID() : GetBlackCubeTextureID();
    data.decode = decode;
    // The probe's own position, without the box offset that GetProbeBounds adds to the centre.
    data.position = transform != nullptr ? transform->GetPosition() : Vector3f();
    data.boxProjection = probe.boxProjection ? 1.0f : 0.0f;
    data.importance = probe.importance;
}

void ReflectionProbes::RebuildArrays()
{
    m_CubeBoxes.clear();
    m_CubeData.clear();
    m_CardFrames.clear();
    m_CardData.clear();
    // A probe goes into either the cube or the card arrays, so the probe count is enough room for
    // each of them.
    m_CubeBoxes.reserve(m_Probes.size());
    m_CubeData.reserve(m_Probes.size());
    m_CardFrames.reserve(m_Probes.size());
    m_CardData.reserve(m_Probes.size());
    // Both entries hold the default, so a reader of either one gets the same reflection.
    m_DefaultRecord.probes[0] = m_DefaultRecord.probes[1] = DefaultEntry();
    m_DefaultRecord.blend = 0.0f;
    for (ReflectionProbeRecord* probe : m_Probes)
    {
        if (probe->type == kReflectionProbeCard)
        {
            // Taken before the push, so it equals the new element's place. Cubes and cards count
            // separately: a cube, a card and a cube get 0, 0 and 1.
            probe->arrayIndex = static_cast<int64_t>(m_CardData.size());
            m_CardFrames.push_back(ProbeCardFrame{});
            m_CardData.push_back(CardProbeData{});
        }
        else
        {
            probe->arrayIndex = static_cast<int64_t>(m_CubeData.size());
            m_CubeBoxes.push_back(ProbeBox{});
            m_CubeData.push_back(CubeProbeData{});
        }
        // Must follow the pushes, because FillArrayElement returns without writing when the index
        // is not below the array size.
        FillArrayElement(*probe);
    }
}

int32_t ReflectionProbes::ScheduleRender(ReflectionProbeRecord& probe, int32_t slicing,
                                         int32_t targetTextureID, bool force)
{
    // This keeps an every-frame probe whose render spans several updates from queueing a new set
    // of jobs on each of them.
    if (probe.updating && !force)
        return probe.scheduledFrame;
    probe.updating = false;
    if (probe.targetSet != nullptr)
        probe.targetSet->free = true;
    probe.targetSet = nullptr;
    probe.targetTextureID = targetTextureID;
    const bool registered = IsRegistered(probe);
    if (slicing == kProbeSlicingNone)
    {
        probe.renderRequested = true;
        const bool queued = std::any_of(m_ImmediateJobs.begin(), m_ImmediateJobs.end(),
                                        [&probe](const ProbeRenderJob& job) { return job.probe == &probe; });
        if (probe.mode == kReflectionProbeRealtime && registered && !queued)
        {
            // 63 is 0b111111, the bits of all six faces.
            m_ImmediateJobs.push_back(ProbeRenderJob{&probe, 63, kProbeJobEverything});
            probe.updating = true;
        }
    }
    else if (registered)
    {
        if (slicing == kProbeSlicingIndividualFaces)
            for (uint32_t face = 0; face < 6; ++face)
                m_SlicedJobs.push_back(ProbeRenderJob{&probe, 1u << face, kProbeJobCaptureFaces});
        else
            m_SlicedJobs.push_back(ProbeRenderJob{&probe, 63, kProbeJobCaptureFaces});
        // The queue is first in, first out, so the filters run after the captures they read. All
        // probes share it: when two probes queue three jobs each, the second one finishes in the
        // sixth update.
        m_SlicedJobs.push_back(ProbeRenderJob{&probe, 63, kProbeJobFirstFilter});
        m_SlicedJobs.push_back(ProbeRenderJob{&probe, 63, kProbeJobSecondFilterAndFinish});
        probe.updating = true;
    }
    probe.scheduledFrame = CurrentReflectionFrame();
    return probe.scheduledFrame;
}

bool ReflectionProbes::ProcessJobs()
{
    const QualitySettings* quality = FindQualitySettings();
    const bool realtime = quality != nullptr && quality->GetCurrent().realtimeReflectionProbes;
    // Stays -1 until the first call, then holds 0 or 1.
    m_RealtimeSetting = realtime ? 1 : 0;
    if (!realtime)
        return false;
    bool finished = false;
    // A capture renders scripts' cameras, which may register or leave probes: the list is taken first, and a
    // job whose probe left meanwhile is skipped.
    dynamic_array<ProbeRenderJob> immediate(m_ImmediateJobs);
    // Emptied before the jobs run, so a render scheduled during a capture lands in the list for
    // the next update and is not lost.
    m_ImmediateJobs.clear();
    for (const ProbeRenderJob& job : immediate)
        if (IsRegistered(*job.probe))
            RunJob(job);
    if (!m_SlicedJobs.empty())
    {
        // Copied out because pop_front destroys the element. No registration test is needed:
        // Unregister removes a probe's jobs from this queue, whereas it cannot reach the local
        // copy of the immediate ones.
        const ProbeRenderJob job = m_SlicedJobs.front();
        m_SlicedJobs.pop_front();
        RunJob(job);
        finished = job.kind == kProbeJobSecondFilterAndFinish;
    }
    return finished;
}
