#pragma once
#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/GpuTextures.h"
#include "Platform/Enlighten/InputLight.h"
#include "Platform/Enlighten/KitObjects.h"
#include "Platform/Enlighten/ThreadGroup.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace Enlighten
{
// The update manager's properties, as the engine fills them (copied at construction).
struct UpdateManagerProperties
{
    IGpuTextureAllocator* textureAllocator;
    void* reserved0;
    int32_t irradianceOutputFormat;
    int32_t cubemapOutputFormat;
    int32_t outputFormatByteOrder;
    int32_t solveType;
    int32_t dynamicObjectFlags;
    int32_t reserved1;
    int32_t fixedInputLightingWorkspaceSize;
    void* statsProfile;
    IThreadGroup* threadGroup;
    ILimiter* limiter;
    void* threadCreationCommand;
    int64_t workerThreadAffinity;
    int32_t reserved2;
    bool useEntireProbeSetSolver;
};
static_assert(sizeof(UpdateManagerProperties) == 96);

// The solve's settings; refused when the float after 0.2 (`outputScale`) is 0 or less.
struct UpdateManagerWorkerProperties
{
    int32_t mode;
    float indirectOutputScale;
    float bounceScale;
    float reserved0;
    float temporalCoherenceThreshold;
    float fixedPointTwo;
    float outputScale;
    uint8_t flags[6];
};
static_assert(sizeof(UpdateManagerWorkerProperties) == 36);

// The albedo of a system as the engine hands it over: its CPU albedo and emissive buffers (the system's
// albedo size, four bytes a texel), a leading word that is 0 and a value of the kit's own that the engine
// passes as 97.0.
struct SystemAlbedoData
{
    uint64_t reserved;
    const uint8_t* albedo;
    const uint8_t* emission;
    float kitValue;
};

// A system in the kit: its GUID (the core's), its data and up to five output textures (index 0 the
// irradiance, 1 the directional output). The kit asks the system for each output's storage while it creates
// it (AllocateOutput, main thread), writes texels through GetOutputPointer and GetOutputPitch on its update
// thread and marks them with SetOutputUpdated; CommitOutputs runs in the main thread's Update. The plain
// system keeps each output in a buffer of its own of the core's output size.
class CpuSystem
{
public:
    static constexpr int32_t kOutputCount = 5;

    // Output counts of every kind: the number of updates a system, probe set or cube map is still solved for.
    static constexpr int32_t kUnlimitedUpdates = -1;

    CpuSystem(RadSystemCore& core, InputWorkspace* inputWorkspace, void* visibilityData);
    CpuSystem(const CpuSystem&) = delete;
    CpuSystem& operator=(const CpuSystem&) = delete;

    // Destroys the system the way it was made.
    virtual void Release() { delete this; }
    // False when the output has no storage.
    virtual bool AllocateOutput(IGpuTextureAllocator* allocator, int32_t index, int32_t kitFormat);
    // The output's first texel; null for an index that has none.
    virtual uint8_t* GetOutputPointer(int32_t index);
    // The output's row length in bytes; 0 without storage.
    virtual int32_t GetOutputPitch(int32_t index);
    virtual void SetOutputUpdated(int32_t index, bool updated);
    // Clears every output's updated mark.
    virtual void CommitOutputs();

    const Geo::GeoGuid& GetGuid() const { return m_Guid; }
    RadSystemCore& GetCore() const { return *m_Core; }
    int32_t GetOutputWidth() const { return m_OutputWidth; }
    int32_t GetOutputHeight() const { return m_OutputHeight; }
    bool IsOutputUpdated(int32_t index) const;

    const Geo::GeoGuid& GetEnvironment() const { return m_Environment; }
    void SetEnvironment(const Geo::GeoGuid& environment) { m_Environment = environment; }
    InputWorkspace* GetInputWorkspace() const { return m_InputWorkspace; }
    const SystemAlbedoData& GetAlbedoData() const { return m_AlbedoData; }
    void SetAlbedoData(const SystemAlbedoData& albedo) { m_AlbedoData = albedo; }

    // The update thread's state of the system: its input lighting (four floats per input point), whether
    // it is lit again at the next update, and its update counter.
    std::vector<float> inputLighting;
    bool needsRelighting = true;
    int32_t updateCounter = kUnlimitedUpdates;

protected:
    virtual ~CpuSystem() = default;
    static bool IsOutputIndex(int32_t index) { return index >= 0 && index < kOutputCount; }

    uint8_t m_OutputUpdated[kOutputCount] = {};

private:
    Geo::GeoGuid m_Guid;
    RadSystemCore* m_Core;
    InputWorkspace* m_InputWorkspace;
    Geo::GeoGuid m_Environment = {};
    SystemAlbedoData m_AlbedoData = {};
    int32_t m_OutputWidth = 0;
    int32_t m_OutputHeight = 0;
    std::vector<uint8_t> m_Outputs[kOutputCount];
};

// A probe set in the kit: count records of 3 x 4 floats (per channel red, green, blue the constant term, then
// the first-order terms), the engine's realtime probe records, written at its output by the main thread's
// Update after each solve.
struct ProbeSet
{
    Geo::GeoGuid guid;
    Geo::GeoGuid environment;
    int32_t probeCount;
    float* output;
    int32_t updateCounter = CpuSystem::kUnlimitedUpdates;
};

// A dynamic cube map in the kit: six square faces of RGBM texels written through its texture's updater.
struct CubeMap
{
    Geo::GeoGuid guid;
    Geo::GeoGuid environment;
    int32_t faceSize;
    IGpuTexture* texture;
    int32_t updateCounter = CpuSystem::kUnlimitedUpdates;
};

// Where the update thread copies a system's input lighting: up to capacity floats, four per input point.
struct CopyInputLightingBufferInfo
{
    float* destination;
    size_t capacity;
};

// The kit's multithreaded CPU update manager: calls come from the main thread, every change is a command
// queued for the manager's own update thread, which runs them in queue order and then an update in three
// phases through the thread group ("Enlighten Input Lighting", "Enlighten Solvers", "Enlighten Dynamic Object
// Interpolation"). The thread group is the manager's: released with it.
//
// The solve (ours, deterministic): the lit colour of a system, probe set or cube map is its environment's
// average colour plus the colour of every light; every output texel of a system and every cube map texel is
// its RGBM encoding (range 5, the output decode exponent), every probe record has it as its constant term,
// and each input point of a system's input lighting holds it. Only objects whose update counter is not 0
// are solved (a positive counter counts down); input lighting is recomputed for systems marked for it.
class MultithreadCpuUpdateManager
{
public:
    MultithreadCpuUpdateManager(const UpdateManagerProperties& properties, void* reserved);
    virtual ~MultithreadCpuUpdateManager();

    // A manager of the class (this one or a derived one) in a block of the kit's allocator, alignment 8, with
    // the bookkeeping text; null when the memory is not there. Release destroys it.
    template <typename Manager, typename... Extra>
    static Manager* Create(const UpdateManagerProperties& properties, const char* text, Extra&... extra)
    {
        void* storage = Geo::AlignedMalloc(sizeof(Manager), 8, text);
        return storage == nullptr ? nullptr : new (storage) Manager(properties, nullptr, extra...);
    }
    MultithreadCpuUpdateManager(const MultithreadCpuUpdateManager&) = delete;
    MultithreadCpuUpdateManager& operator=(const MultithreadCpuUpdateManager&) = delete;

    // Main thread, per frame: frees the systems removed since the last call and commits every system whose
    // output the solve changed.
    virtual void Update();
    // Returns when every queued command has run.
    void Flush();
    // Ends the update thread (after the queued commands).
    void Stop();
    // Destroys the manager through the kit's allocator.
    void Release();

    // The system factory (the plain CPU system here), placing the system's outputs at once: output 0, and
    // output 1 when the core has directional output. Null when the system cannot be made.
    virtual CpuSystem* CreateSystem(RadSystemCore& core, InputWorkspace* inputWorkspace, void* visibilityData,
                                    int32_t flags);
    bool AddSystem(CpuSystem* system);
    void RemoveSystem(const Geo::GeoGuid& guid, int32_t flags);
    bool AddProbeSet(const ProbeSet& probeSet);
    void RemoveProbeSet(const Geo::GeoGuid& guid);
    // False, and nothing changed, for refused properties.
    bool SetWorkerProperties(const UpdateManagerWorkerProperties& properties);
    // Environment: resolution r, 6 r r float RGBA texels (copied).
    void UpdateEnvironment(const Geo::GeoGuid& guid, int32_t resolution, const float* texels);
    void RemoveEnvironment(const Geo::GeoGuid& guid);
    // Sets the environment of the system or probe set; an unknown GUID does nothing.
    void SetEnvironmentGuid(const Geo::GeoGuid& guid, const Geo::GeoGuid& environment);
    // Gives the system the albedo data (its buffers are read, not copied) and lights it again; an unknown
    // GUID does nothing.
    void SetAlbedoData(const Geo::GeoGuid& system, const SystemAlbedoData& albedo);
    void SetOutputDecodeExponent(float exponent);
    // Sets the update counter of every system, probe set and cube map (kUnlimitedUpdates: no limit).
    void SetUpdateCounter(int32_t count);
    // Lights by GUID (copied); a change marks every system for relighting.
    void UpdateLight(const Geo::GeoGuid& guid, const InputLight& light);
    void RemoveLight(const Geo::GeoGuid& guid);
    void MarkAllForRelighting();
    // A cube map of the face size whose texture the properties' allocator makes now (false, and nothing
    // queued, when it makes none); removal releases the texture in the next Update.
    bool AddCubeMap(const Geo::GeoGuid& guid, int32_t faceSize);
    void RemoveCubeMap(const Geo::GeoGuid& guid);
    // Copies the system's input lighting after the update that follows; an unknown GUID copies nothing.
    void CopyInputLighting(const Geo::GeoGuid& system, const CopyInputLightingBufferInfo& info);

    const UpdateManagerProperties& GetProperties() const { return m_Properties; }
    // Held by the update thread while the solve writes the systems' and cube maps' output memory, and by
    // Update; the engine holds it while it reads or uploads that memory (its atlas textures), so neither side
    // sees the other's half-written texels. Recursive, so that Update may run inside the engine's hold.
    std::recursive_mutex& GetOutputMutex() { return m_OutputMutex; }
    // The worker properties in force once the queued commands ran (after Flush).
    const UpdateManagerWorkerProperties& GetWorkerProperties() const { return m_WorkerProperties; }

protected:
    // Asks the new system for its outputs; releases it and answers null when output 0 gets no storage.
    CpuSystem* PlaceOutputs(CpuSystem* system);

private:
    using Command = std::function<void()>;
    void Enqueue(Command command);
    void UpdateThreadMain();
    void RunUpdate();
    void RunPhase(std::vector<Worker::WorkItem> items, const char* phaseName);
    // The average linear colour of the environment (black for an unknown one) plus every light's colour.
    void LitColour(const Geo::GeoGuid& environment, float colour[3]) const;
    void RunInputLighting();
    void MarkSystemsForRelighting();
    // A probe set's solved records, copied to its output by the main thread's Update.
    struct SolvedProbeSet
    {
        Geo::GeoGuid guid;
        float* output;
        std::vector<float> records;
    };
    std::vector<Worker::WorkItem> CollectSolves(std::vector<CpuSystem*>& solved,
                                                std::vector<IGpuTexture*>& solvedCubeMaps,
                                                std::deque<SolvedProbeSet>& solvedProbes);
    // Counts the update down; false when none is left.
    static bool TakeUpdate(int32_t& counter);

    struct GuidLess
    {
        bool operator()(const Geo::GeoGuid& a, const Geo::GeoGuid& b) const;
    };

    UpdateManagerProperties m_Properties;
    // The manager's only lock: the queue, its counts and the lists handed to the main thread.
    std::mutex m_QueueMutex;
    std::condition_variable m_QueueChanged;
    std::vector<Command> m_Queue;
    uint64_t m_Queued = 0;
    uint64_t m_Ran = 0;
    bool m_Stopping = false;
    std::thread m_UpdateThread;

    // Update thread only (main thread after Flush).
    std::map<Geo::GeoGuid, CpuSystem*, GuidLess> m_Systems;
    std::map<Geo::GeoGuid, ProbeSet, GuidLess> m_ProbeSets;
    std::map<Geo::GeoGuid, std::vector<float>, GuidLess> m_Environments;
    std::map<Geo::GeoGuid, InputLight, GuidLess> m_Lights;
    std::map<Geo::GeoGuid, CubeMap, GuidLess> m_CubeMaps;
    std::vector<std::pair<Geo::GeoGuid, CopyInputLightingBufferInfo>> m_InputLightingCopies;
    UpdateManagerWorkerProperties m_WorkerProperties = {};
    float m_DecodeExponent = 1.0f;
    Worker m_Worker;
    // Under the queue's lock: systems removed (freed by the main thread's Update) and solved since the last
    // Update.
    std::vector<CpuSystem*> m_Removed;
    std::vector<CpuSystem*> m_Committed;
    // Under the queue's lock: cube map textures removed (released by Update) and solved (committed by it).
    std::vector<IGpuTexture*> m_RemovedCubeMaps;
    std::vector<IGpuTexture*> m_CommittedCubeMaps;
    // Under the queue's lock: probe sets solved since the last Update (dropped with their set's removal).
    std::deque<SolvedProbeSet> m_CommittedProbes;
    std::recursive_mutex m_OutputMutex;
};

// The RGBM texel (range 5) whose decoding (5 a)^g x rgb with the exponent g gives the colour raised to g most
// nearly: the linear colour for g = 1, the gamma colour for the gamma colour space's 1/2.2.
void EncodeRGBM(const float colour[3], float exponent, uint8_t texel[4]);
} // namespace Enlighten
