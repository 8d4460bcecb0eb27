#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/HandlePool.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/rendering/lod/LODGroupRecord.h"

#include <cstddef>
#include <cstdint>

class Camera;

// The culling parameters of a camera that the LOD selection reads.
struct LODCameraParameters
{
    bool orthographic = false;
    Vector3f position;
    // Degrees.
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
};

// A camera's level masks (bit i = level i visible) and fades, one per group; entry 0 stands for no group.
struct CameraLODData
{
    const uint8_t* masks = nullptr;
    const float* fades = nullptr;
    size_t count = 0;
};

// Decides for every camera which levels of every LOD group are visible and how far their cross-fades have
// gone, at most once a millisecond per camera. One manager for the process, made and destroyed by the
// rendering library's start and stop; the LOD group components fill its group records and the quality
// settings its bias and maximum level.
class LODGroupManager
{
public:
    using Clock = double (*)();

    static constexpr float kDefaultFadeDuration = 0.5f;
    // Requests closer together than this (seconds) get the arrays unchanged.
    static constexpr double kRecomputeInterval = 0.001;

    LODGroupManager();
    ~LODGroupManager();
    LODGroupManager(const LODGroupManager&) = delete;
    LODGroupManager& operator=(const LODGroupManager&) = delete;

    // Finds or makes the camera's record, recomputes it when due and answers its arrays. The time step is
    // the frame's, from the time manager.
    CameraLODData GetCameraLODData(const LODCameraParameters& parameters, const Camera* camera,
                                   float timeStep);
    // Drops the camera's record; the last record takes its place.
    void RemoveCamera(const Camera* camera);
    // Drops every record not computed for longer than the fade duration.
    void RemoveIdleCameras();
    // Sizes the camera's array of LOD systems to the handle pool's entry count, all null, puts this manager
    // into slot 0 and, unless skipped, lets the other LOD systems fill theirs.
    void PrepareCulling(const Camera& camera, dynamic_array<LODGroupManager*>& systems,
                        bool skipOtherSystems);

    // The group records; entry 0 stands for no group.
    dynamic_array<LODGroupRecord>& GetGroups() { return m_Groups; }
    size_t GetCameraCount() const { return m_Cameras.size(); }

    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int32_t GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int32_t level) { m_MaximumLODLevel = level; }
    float GetFadeDuration() const { return m_FadeDuration; }
    int32_t GetReservedIndex() const { return m_ReservedIndex; }

    // The time source, seconds since start-up (SecondsSinceStartup unless tests drive it).
    void SetClock(Clock clock) { m_Clock = clock; }

private:
    struct CameraRecord
    {
        const Camera* camera = nullptr;
        double lastComputationTime = 0.0;
        dynamic_array<uint8_t> masks = dynamic_array<uint8_t>(kMemCulling);
        dynamic_array<float> fades = dynamic_array<float>(kMemCulling);
    };

    CameraRecord& FindOrAddCamera(const Camera* camera);
    void RemoveCameraAt(size_t index);

    int32_t m_ReservedIndex;
    dynamic_array<LODGroupRecord> m_Groups;
    float m_LODBias;
    int32_t m_MaximumLODLevel;
    float m_FadeDuration;
    dynamic_array<CameraRecord*> m_Cameras;
    Clock m_Clock;
};

// Another level-of-detail system that fills its own entries of a camera's array of LOD systems.
class OtherLODSystems
{
public:
    virtual ~OtherLODSystems() = default;
    virtual void FillLODSystems(const Camera& camera, dynamic_array<LODGroupManager*>& systems) = 0;
};

// The manager; null before the rendering start (StartRendering) made it and after its stop.
LODGroupManager* GetLODGroupManager();
void CreateLODGroupManager(void* userData);
void DestroyLODGroupManager(void* userData);

// The pool of LOD system indices; its entry count is the length of a camera's array of LOD systems.
HandlePool& GetLODGroupHandlePool();
