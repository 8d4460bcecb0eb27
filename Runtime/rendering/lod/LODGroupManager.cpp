/*
 * Keeps one record per camera with a level mask and a fade for each LOD group, and refreshes it on
 * request. A request finds or adds the camera's record, grows its arrays to the group count and,
 * when the last computation is old enough, runs the level selection over the groups, which updates
 * masks and fades in place. Cameras are told apart by pointer alone, so a destroyed camera's
 * record has to be removed or left to the idle sweep. The manager also holds an index of the
 * shared handle pool for its whole life.
 */
#include "Runtime/rendering/lod/LODGroupManager.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/SecondsSinceStartup.h"
#include "Runtime/rendering/lod/LODSelection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kPi = 3.14159265358979323846f;

LODGroupManager* g_LODGroupManager = nullptr;
} // namespace

HandlePool& GetLODGroupHandlePool()
{
    // Made on first use, which the manager's constructor brings about at the latest.
    static HandlePool pool(kMemCulling);
    return pool;
}

LODGroupManager* GetLODGroupManager()
{
    return g_LODGroupManager;
}

void CreateLODGroupManager(void*)
{
    g_LODGroupManager = OXLEN_NEW(LODGroupManager, kMemCulling);
}

void DestroyLODGroupManager(void*)
{
    OXLEN_DELETE(g_LODGroupManager, kMemCulling);
    g_LODGroupManager = nullptr;
}

// The index is stored one lower than the pool gave it, and the destructor adds the 1 back before
// freeing it.
LODGroupManager::LODGroupManager()
    : m_ReservedIndex(static_cast<int32_t>(GetLODGroupHandlePool().AllocateIndex()) - 1),
      m_Groups(kMemCulling), m_LODBias(1.0f), m_MaximumLODLevel(0), m_FadeDuration(kDefaultFadeDuration),
      m_Cameras(kMemCulling), m_Clock(&SecondsSinceStartup)
{
    // Fills entry 0, the record for no group, so that real groups start at index 1.
    m_Groups.push_back(LODGroupRecord());
}

LODGroupManager::~LODGroupManager()
{
    for (CameraRecord* record : m_Cameras)
        OXLEN_DELETE(record, kMemCulling);
    GetLODGroupHandlePool().FreeIndex(static_cast<uint32_t>(m_ReservedIndex + 1));
}

LODGroupManager::CameraRecord& LODGroupManager::FindOrAddCamera(const Camera* camera)
{
    for (CameraRecord* record : m_Cameras)
    {
        if (record->camera == camera)
            return *record;
    }
    // The list holds pointers, so a record stays at its address when the list grows or another
    // camera is removed.
    CameraRecord* record = OXLEN_NEW(CameraRecord, kMemCulling);
    record->camera = camera;
    // Never computed: the first request computes.
    record->lastComputationTime = -std::numeric_limits<double>::infinity();
    m_Cameras.push_back(record);
    return *record;
}

CameraLODData LODGroupManager::GetCameraLODData(const LODCameraParameters& parameters, const Camera* camera,
                                                float timeStep)
{
    CameraRecord& record = FindOrAddCamera(camera);
    // Groups added since the record was made get entries too (nothing visible until computed), so that the
    // computation below never writes past the arrays.
    const size_t groupCount = m_Groups.size();
    if (record.masks.size() < groupCount)
    {
        record.masks.resize(groupCount, 0);
        record.fades.resize(groupCount, 0.0f);
    }

    const double now = m_Clock();
    // A new record's minus infinity makes the difference infinite, so it passes at once.
    if (now - record.lastComputationTime > kRecomputeInterval)
    {
        record.lastComputationTime = now;

        LODSelectionContext context;
        context.orthographic = parameters.orthographic;
        context.cameraPosition = parameters.position;
        // Dividing by 360 converts degrees to radians and halves the angle: a field of view of 60
        // gives 2 * tan(30 degrees), about 1.155. A bias of 2 then halves the scale.
        context.scale = parameters.orthographic ? 2.0f * parameters.orthographicSize
                                                : 2.0f * std::tan(parameters.fieldOfView * kPi / 360.0f);
        context.scale /= m_LODBias;
        context.startLevel = m_MaximumLODLevel;
        // The share of a whole fade that this frame covers: 0.1 seconds of a 0.5 second fade is
        // 0.2.
        context.step = timeStep / m_FadeDuration;

        record.fades[0] = 0.0f;
        // Starts at 1, as entry 0 has no group to select for; its mask keeps the 0 it was created
        // with.
        for (size_t group = 1; group < groupCount; ++group)
            SelectLODLevels(m_Groups[group], context, record.masks[group], record.fades[group]);
    }
    // The pointers lead into the record, so they last until it is removed or a later request grows
    // its arrays. The arrays never shrink here, so the count can be below their size.
    return CameraLODData{record.masks.data(), record.fades.data(), groupCount};
}

void LODGroupManager::RemoveCameraAt(size_t index)
{
    OXLEN_DELETE(m_Cameras[index], kMemCulling);
    m_Cameras[index] = m_Cameras.back();
    m_Cameras.pop_back();
}

void LODGroupManager::RemoveCamera(const Camera* camera)
{
    for (size_t index = 0; index < m_Cameras.size(); ++index)
    {
        if (m_Cameras[index]->camera == camera)
        {
            RemoveCameraAt(index);
            return;
        }
    }
}

void LODGroupManager::RemoveIdleCameras()
{
    const double now = m_Clock();
    // The index stays put after a removal, because the former last record now sits there and has
    // yet to be tested.
    for (size_t index = 0; index < m_Cameras.size();)
    {
        // A camera dropped here and requested again starts with empty masks and zero fades.
        if (static_cast<float>(now - m_Cameras[index]->lastComputationTime) > m_FadeDuration)
            RemoveCameraAt(index);
        else
            ++index;
    }
}

void LODGroupManager::PrepareCulling(const Camera& camera, dynamic_array<LODGroupManager*>& systems,
                                     bool skipOtherSystems)
{
    systems.resize(GetLODGroupHandlePool().GetEntryCount(), nullptr);
    // Also clears pointers left in the array from an earlier call.
    std::fill(systems.begin(), systems.end(), nullptr);
    systems[0] = this;
    if (skipOtherSystems)
        return;
    if (OtherLODSystems* others = ServiceSlot<OtherLODSystems>::Get())
        others->FillLODSystems(camera, systems);
}
