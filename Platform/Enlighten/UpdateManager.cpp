/*
 * Public calls queue commands; the update thread takes them a batch at a time, runs them, then
 * relights and solves on the thread group and appends the results to the committed lists. On the
 * main thread, Update takes those lists, writes probe records, commits textures and systems, and
 * releases what was removed. The object maps need no lock, because commands change them on the
 * update thread and work items only read them between batches. Solving follows a batch, so an
 * empty queue means no new solve. Where both locks are held, m_OutputMutex is taken before
 * m_QueueMutex.
 */
#include "Platform/Enlighten/UpdateManager.h"

#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/KitQueries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace Enlighten
{
namespace
{
constexpr float kRGBMRange = 5.0f;
// Three channels of four floats, which puts a record's constant terms at floats 0, 4 and 8.
constexpr size_t kProbeRecordFloats = 12;
constexpr size_t kProbeChannelFloats = 4;
} // namespace

CpuSystem::CpuSystem(RadSystemCore& core, InputWorkspace* inputWorkspace, void*)
    : m_Guid(GetSystemGuid(core)), m_Core(&core), m_InputWorkspace(inputWorkspace)
{
    // A core without a size leaves 0 x 0, for which AllocateOutput fails and PlaceOutputs discards
    // the system.
    if (!GetOutputSize(&core, m_OutputWidth, m_OutputHeight))
        m_OutputWidth = m_OutputHeight = 0;
}

bool CpuSystem::AllocateOutput(IGpuTextureAllocator*, int32_t index, int32_t)
{
    if (!IsOutputIndex(index) || m_OutputWidth <= 0 || m_OutputHeight <= 0)
        return false;
    // Four bytes a texel, whatever format is asked for: a 64 x 32 output takes 8192 zeroed bytes
    // and has a pitch of 256.
    m_Outputs[index].assign(size_t(m_OutputWidth) * size_t(m_OutputHeight) * 4, 0);
    return true;
}

uint8_t* CpuSystem::GetOutputPointer(int32_t index)
{
    return IsOutputIndex(index) && !m_Outputs[index].empty() ? m_Outputs[index].data() : nullptr;
}

int32_t CpuSystem::GetOutputPitch(int32_t index)
{
    return IsOutputIndex(index) && !m_Outputs[index].empty() ? m_OutputWidth * 4 : 0;
}

void CpuSystem::SetOutputUpdated(int32_t index, bool updated)
{
    if (IsOutputIndex(index))
        m_OutputUpdated[index] = updated ? 1 : 0;
}

void CpuSystem::CommitOutputs()
{
    std::memset(m_OutputUpdated, 0, sizeof(m_OutputUpdated));
}

bool CpuSystem::IsOutputUpdated(int32_t index) const
{
    return IsOutputIndex(index) && m_OutputUpdated[index] != 0;
}

bool MultithreadCpuUpdateManager::GuidLess::operator()(const Geo::GeoGuid& a, const Geo::GeoGuid& b) const
{
    // Comparing bytes gives a strict total order, so equal GUIDs share one map entry and iteration
    // does not depend on the order of insertion.
    return std::memcmp(a.bytes, b.bytes, sizeof(a.bytes)) < 0;
}

void EncodeRGBM(const float colour[3], float exponent, uint8_t texel[4])
{
    // The decoding (5 a)^g x rgb gives the colour raised to g: the linear colour for g = 1, the gamma colour
    // for the gamma colour space's 1/2.2.
    float target[3];
    // pow gives NaN for a negative base with a fractional exponent, so negative channels become 0;
    // a NaN channel fails the test too.
    for (int channel = 0; channel < 3; ++channel)
        target[channel] = colour[channel] > 0.0f ? std::pow(colour[channel], exponent) : 0.0f;
    const float brightest = std::max({target[0], target[1], target[2], 0.0f});
    if (brightest <= 0.0f)
    {
        std::memset(texel, 0, 4);
        return;
    }
    // The smallest multiplier byte whose decoded multiplier (5 a)^g reaches the brightest channel.
    const float alpha = std::min(1.0f, std::pow(brightest, 1.0f / exponent) / kRGBMRange);
    // Rounding up keeps the multiplier at or above the brightest channel, unless that channel
    // exceeds the range and the clamp below cuts it; the minimum of 1 rules out a zero divisor.
    // With exponent 1, (2.5, 1.25, 0) gives alpha 0.5, byte 128 and multiplier 2.51, hence the
    // texel 254, 127, 0, 128.
    const float alphaByte = std::max(1.0f, std::ceil(alpha * 255.0f));
    const float multiplier = std::pow(kRGBMRange * alphaByte / 255.0f, exponent);
    for (int channel = 0; channel < 3; ++channel)
    {
        const float value = std::clamp(target[channel] / multiplier, 0.0f, 1.0f);
        texel[channel] = static_cast<uint8_t>(std::lround(value * 255.0f));
    }
    texel[3] = static_cast<uint8_t>(alphaByte);
}

MultithreadCpuUpdateManager::MultithreadCpuUpdateManager(const UpdateManagerProperties& properties, void*)
    : m_Properties(properties)
{
    // Started in the body, once every member is constructed: the thread uses the maps and the
    // worker, which are declared after m_UpdateThread.
    m_UpdateThread = std::thread([this] { UpdateThreadMain(); });
}

MultithreadCpuUpdateManager::~MultithreadCpuUpdateManager()
{
    // The join comes first, so the maps and lists below have no other user and the group is
    // released only after its StopWorkers call.
    Stop();
    for (auto& [guid, system] : m_Systems)
        system->Release();
    for (CpuSystem* system : m_Removed)
        system->Release();
    for (auto& [guid, cubeMap] : m_CubeMaps)
        cubeMap.texture->Release();
    for (IGpuTexture* texture : m_RemovedCubeMaps)
        texture->Release();
    if (m_Properties.threadGroup != nullptr)
        m_Properties.threadGroup->Release();
}

void MultithreadCpuUpdateManager::Release()
{
    // Pairs with Create, which builds the manager in a Geo::AlignedMalloc block that delete must
    // not free. The destructor is virtual, so derived managers end properly too.
    this->~MultithreadCpuUpdateManager();
    Geo::AlignedFree(this, "update manager");
}

void MultithreadCpuUpdateManager::Enqueue(Command command)
{
    {
        std::lock_guard lock(m_QueueMutex);
        // After Stop has begun, a command is dropped without being counted, so a later Flush does
        // not wait for it.
        if (m_Stopping)
            return;
        m_Queue.push_back(std::move(command));
        ++m_Queued;
    }
    // The update thread and callers in Flush wait on the same condition variable, so notify_one
    // could wake the wrong one.
    m_QueueChanged.notify_all();
}

void MultithreadCpuUpdateManager::Flush()
{
    std::unique_lock lock(m_QueueMutex);
    // The target is fixed on entry, so later commands do not lengthen the wait: with 7 queued and
    // 4 run, it waits for m_Ran to reach 7. m_Ran grows after a batch's update, so the solve has
    // finished too. Neither a command nor a holder of m_OutputMutex may wait here for pending
    // commands, as the update thread could then never finish the batch.
    const uint64_t target = m_Queued;
    m_QueueChanged.wait(lock, [&] { return m_Ran >= target; });
}

void MultithreadCpuUpdateManager::Stop()
{
    {
        std::lock_guard lock(m_QueueMutex);
        m_Stopping = true;
    }
    m_QueueChanged.notify_all();
    if (m_UpdateThread.joinable())
        m_UpdateThread.join();
}

void MultithreadCpuUpdateManager::UpdateThreadMain()
{
    IThreadGroup* group = m_Properties.threadGroup;
    if (group != nullptr)
        group->StartWorkers();
    while (true)
    {
        std::vector<Command> batch;
        {
            std::unique_lock lock(m_QueueMutex);
            m_QueueChanged.wait(lock, [&] { return m_Stopping || !m_Queue.empty(); });
            // The queue is empty here only when stopping, so commands queued before Stop still
            // run, followed by their update.
            if (m_Queue.empty())
                break;
            // Commands run without m_QueueMutex, because some of them lock it themselves and it is
            // not recursive; callers can also go on queueing meanwhile.
            batch.swap(m_Queue);
        }
        for (Command& command : batch)
            command();
        RunUpdate();
        {
            std::lock_guard lock(m_QueueMutex);
            m_Ran += batch.size();
        }
        m_QueueChanged.notify_all();
    }
    if (group != nullptr)
        group->StopWorkers();
}

void MultithreadCpuUpdateManager::RunPhase(std::vector<Worker::WorkItem> items, const char* phaseName)
{
    IThreadGroup* group = m_Properties.threadGroup;
    if (group == nullptr)
    {
        for (Worker::WorkItem& item : items)
            item(0);
        return;
    }
    // The processors point at m_Worker and live in a local vector, which is enough because
    // RunTaskProcessors returns after every processor has finished.
    m_Worker.SetWorkList(std::move(items));
    std::vector<TaskProcessor> processors;
    for (int32_t index = 0; index < group->GetNumThreads(); ++index)
        processors.push_back({&m_Worker, m_Properties.limiter, index});
    group->RunTaskProcessors(processors.data(), phaseName);
}

// Work items call this from several threads at once without a lock. That holds because it only
// reads, and the commands that change environments and lights run between updates.
void MultithreadCpuUpdateManager::LitColour(const Geo::GeoGuid& environment, float colour[3]) const
{
    colour[0] = colour[1] = colour[2] = 0.0f;
    const auto found = m_Environments.find(environment);
    if (found != m_Environments.end() && !found->second.empty())
    {
        const std::vector<float>& texels = found->second;
        // Each texel has equal weight and its fourth float is ignored. UpdateEnvironment stores at
        // least 24 floats, for resolution 1, so the count is 6 or more and never a zero divisor.
        const size_t count = texels.size() / 4;
        double sums[3] = {0, 0, 0};
        for (size_t texel = 0; texel < count; ++texel)
            for (int channel = 0; channel < 3; ++channel)
                sums[channel] += texels[texel * 4 + channel];
        for (int channel = 0; channel < 3; ++channel)
            colour[channel] = static_cast<float>(sums[channel] / double(count));
    }
    // Lights of a negative type add nothing. GUID order fixes the order of the float additions, so
    // the sum does not depend on when each light was added.
    for (const auto& [guid, light] : m_Lights)
        if (light.type >= 0)
            for (int channel = 0; channel < 3; ++channel)
                colour[channel] += light.colour[channel];
}

void MultithreadCpuUpdateManager::MarkSystemsForRelighting()
{
    for (auto& [guid, system] : m_Systems)
        system->needsRelighting = true;
}

bool MultithreadCpuUpdateManager::TakeUpdate(int32_t& counter)
{
    // Zero is used up and a negative counter never runs down: 2 allows two updates, going to 1 and
    // then 0, while -1 stays -1.
    if (counter == 0)
        return false;
    if (counter > 0)
        --counter;
    return true;
}

void MultithreadCpuUpdateManager::RunInputLighting()
{
    std::vector<Worker::WorkItem> items;
    for (auto& [guid, system] : m_Systems)
    {
        if (!system->needsRelighting)
            continue;
        // Cleared before the item runs, yet no mark is lost: commands set it on this same thread,
        // and none runs until the update ends.
        system->needsRelighting = false;
        items.push_back(
            [this, system](int32_t)
            {
                float colour[3];
                LitColour(system->GetEnvironment(), colour);
                const int32_t points = GetNumberOfPointsInInputWorkspace(system->GetInputWorkspace());
                system->inputLighting.assign(size_t(std::max(points, 0)) * 4, 1.0f);
                for (size_t point = 0; point < system->inputLighting.size(); point += 4)
                    std::copy(colour, colour + 3, system->inputLighting.begin() + ptrdiff_t(point));
            });
    }
    RunPhase(std::move(items), "Enlighten Input Lighting");
    // Copying waits for the phase, so a system just relit gives its new values and an unmarked one
    // those of its last lighting. With 10 points and a capacity of 16, the first 16 of 40 floats
    // are copied. Requests that match no system are dropped with the rest.
    for (const auto& [guid, copy] : m_InputLightingCopies)
    {
        const auto system = m_Systems.find(guid);
        if (system == m_Systems.end() || copy.destination == nullptr)
            continue;
        const std::vector<float>& lighting = system->second->inputLighting;
        std::copy_n(lighting.begin(), std::min(lighting.size(), copy.capacity), copy.destination);
    }
    m_InputLightingCopies.clear();
}

std::vector<Worker::WorkItem>
MultithreadCpuUpdateManager::CollectSolves(std::vector<CpuSystem*>& solved,
                                           std::vector<IGpuTexture*>& solvedCubeMaps,
                                           std::deque<SolvedProbeSet>& solvedProbes)
{
    std::vector<Worker::WorkItem> solves;
    for (auto& [guid, system] : m_Systems)
    {
        if (!TakeUpdate(system->updateCounter))
            continue;
        solved.push_back(system);
        solves.push_back(
            [this, system](int32_t)
            {
                float colour[3];
                LitColour(system->GetEnvironment(), colour);
                uint8_t texel[4];
                EncodeRGBM(colour, m_DecodeExponent, texel);
                for (int32_t output = 0; output < CpuSystem::kOutputCount; ++output)
                {
                    uint8_t* texels = system->GetOutputPointer(output);
                    if (texels == nullptr)
                        continue;
                    const int32_t pitch = system->GetOutputPitch(output);
                    for (int32_t y = 0; y < system->GetOutputHeight(); ++y)
                        for (int32_t x = 0; x < system->GetOutputWidth(); ++x)
                            std::memcpy(texels + ptrdiff_t(y) * pitch + ptrdiff_t(x) * 4, texel, 4);
                    system->SetOutputUpdated(output, true);
                }
            });
    }
    for (auto& [guid, probeSet] : m_ProbeSets)
    {
        if (!TakeUpdate(probeSet.updateCounter))
            continue;
        if (probeSet.output == nullptr || probeSet.probeCount <= 0)
            continue;
        // The item keeps a reference to its staged element. push_back on a deque leaves such
        // references valid, whereas a vector could move its elements when the next set is added.
        solvedProbes.push_back({probeSet.guid, probeSet.output, {}});
        SolvedProbeSet& staged = solvedProbes.back();
        staged.records.resize(size_t(probeSet.probeCount) * kProbeRecordFloats);
        const Geo::GeoGuid environment = probeSet.environment;
        solves.push_back(
            [this, &staged, environment](int32_t)
            {
                float colour[3];
                LitColour(environment, colour);
                std::fill(staged.records.begin(), staged.records.end(), 0.0f);
                for (size_t record = 0; record < staged.records.size(); record += kProbeRecordFloats)
                    for (int channel = 0; channel < 3; ++channel)
                        staged.records[record + size_t(channel) * kProbeChannelFloats] = colour[channel];
            });
    }
    for (auto& [guid, cubeMap] : m_CubeMaps)
    {
        if (!TakeUpdate(cubeMap.updateCounter))
            continue;
        solvedCubeMaps.push_back(cubeMap.texture);
        const CubeMap cube = cubeMap;
        solves.push_back(
            [this, cube](int32_t)
            {
                float colour[3];
                LitColour(cube.environment, colour);
                uint8_t texel[4];
                EncodeRGBM(colour, m_DecodeExponent, texel);
                // The updater is used without a null test because AddCubeMap refuses a texture
                // that has none or whose rows are too short.
                IGpuTextureUpdater* updater = cube.texture->GetUpdater();
                const int32_t pitch = updater->GetRowPitch();
                for (int32_t face = 0; face < 6; ++face)
                {
                    uint8_t* texels = updater->GetFaceData(face);
                    for (int32_t y = 0; y < cube.faceSize && texels != nullptr; ++y)
                        for (int32_t x = 0; x < cube.faceSize; ++x)
                            std::memcpy(texels + ptrdiff_t(y) * pitch + ptrdiff_t(x) * 4, texel, 4);
                }
            });
    }
    return solves;
}

void MultithreadCpuUpdateManager::RunUpdate()
{
    RunInputLighting();
    std::vector<CpuSystem*> solved;
    std::vector<IGpuTexture*> solvedCubeMaps;
    std::deque<SolvedProbeSet> solvedProbes;
    {
        // The solve writes the systems' and cube maps' output memory, which the main thread reads only under
        // the same lock.
        std::lock_guard output(m_OutputMutex);
        RunPhase(CollectSolves(solved, solvedCubeMaps, solvedProbes), "Enlighten Solvers");
    }
    // With a thread group, the empty list also replaces the solver items, whose references to
    // solvedProbes would otherwise outlive this function.
    RunPhase({}, "Enlighten Dynamic Object Interpolation");
    std::lock_guard lock(m_QueueMutex);
    m_Committed.insert(m_Committed.end(), solved.begin(), solved.end());
    m_CommittedCubeMaps.insert(m_CommittedCubeMaps.end(), solvedCubeMaps.begin(), solvedCubeMaps.end());
    for (SolvedProbeSet& probes : solvedProbes)
        m_CommittedProbes.push_back(std::move(probes));
}

void MultithreadCpuUpdateManager::Update()
{
    std::lock_guard output(m_OutputMutex);
    std::vector<CpuSystem*> removed;
    std::vector<CpuSystem*> committed;
    std::vector<IGpuTexture*> removedCubeMaps;
    std::vector<IGpuTexture*> committedCubeMaps;
    std::deque<SolvedProbeSet> committedProbes;
    {
        // All lists are taken under one lock, so a removal is seen beside earlier commits of the
        // same object. A solve is appended before a later command can remove its object, so an
        // object released here is not left in a commit list.
        std::lock_guard lock(m_QueueMutex);
        removed.swap(m_Removed);
        committed.swap(m_Committed);
        removedCubeMaps.swap(m_RemovedCubeMaps);
        committedCubeMaps.swap(m_CommittedCubeMaps);
        committedProbes.swap(m_CommittedProbes);
    }
    // Probe records reach their output here, on the main thread, whose renderers read them.
    for (const SolvedProbeSet& probes : committedProbes)
        std::copy(probes.records.begin(), probes.records.end(), probes.output);
    // Several updates may have solved the same texture since the last call; sorting brings
    // duplicates together for unique, so each is committed once. The systems below are treated
    // alike.
    std::sort(committedCubeMaps.begin(), committedCubeMaps.end());
    committedCubeMaps.erase(std::unique(committedCubeMaps.begin(), committedCubeMaps.end()),
                            committedCubeMaps.end());
    for (IGpuTexture* texture : committedCubeMaps)
        if (std::find(removedCubeMaps.begin(), removedCubeMaps.end(), texture) == removedCubeMaps.end())
            texture->GetUpdater()->Commit();
    for (IGpuTexture* texture : removedCubeMaps)
        texture->Release();
    std::sort(committed.begin(), committed.end());
    committed.erase(std::unique(committed.begin(), committed.end()), committed.end());
    for (CpuSystem* system : committed)
        if (std::find(removed.begin(), removed.end(), system) == removed.end())
            system->CommitOutputs();
    for (CpuSystem* system : removed)
        system->Release();
}

CpuSystem* MultithreadCpuUpdateManager::CreateSystem(RadSystemCore& core, InputWorkspace* inputWorkspace,
                                                     void* visibilityData, int32_t)
{
    return PlaceOutputs(new (std::nothrow) CpuSystem(core, inputWorkspace, visibilityData));
}

CpuSystem* MultithreadCpuUpdateManager::PlaceOutputs(CpuSystem* system)
{
    if (system == nullptr)
        return nullptr;
    IGpuTextureAllocator* allocator = m_Properties.textureAllocator;
    // Output 0 is required and output 1 optional: when the second has no storage, its pointer is
    // null and the solve passes over it. Release is used because the destructor is protected and a
    // derived class may free itself differently.
    if (!system->AllocateOutput(allocator, 0, m_Properties.irradianceOutputFormat))
    {
        system->Release();
        return nullptr;
    }
    if (HasDirectionalOutput(&system->GetCore()))
        system->AllocateOutput(allocator, 1, m_Properties.irradianceOutputFormat);
    return system;
}

bool MultithreadCpuUpdateManager::AddSystem(CpuSystem* system)
{
    if (system == nullptr)
        return false;
    Enqueue(
        [this, system]
        {
            // A new GUID starts with a null pointer. A different system under the same GUID goes
            // to m_Removed instead of being released here, since m_Committed may still name it.
            // Adding the same pointer again must not queue it for release.
            CpuSystem*& stored = m_Systems[system->GetGuid()];
            if (stored != nullptr && stored != system)
            {
                std::lock_guard lock(m_QueueMutex);
                m_Removed.push_back(stored);
            }
            stored = system;
        });
    return true;
}

void MultithreadCpuUpdateManager::RemoveSystem(const Geo::GeoGuid& guid, int32_t)
{
    Enqueue(
        [this, guid]
        {
            const auto found = m_Systems.find(guid);
            if (found == m_Systems.end())
                return;
            {
                std::lock_guard lock(m_QueueMutex);
                m_Removed.push_back(found->second);
            }
            m_Systems.erase(found);
        });
}

bool MultithreadCpuUpdateManager::AddProbeSet(const ProbeSet& probeSet)
{
    Enqueue([this, probeSet] { m_ProbeSets[probeSet.guid] = probeSet; });
    return true;
}

void MultithreadCpuUpdateManager::RemoveProbeSet(const Geo::GeoGuid& guid)
{
    Enqueue(
        [this, guid]
        {
            m_ProbeSets.erase(guid);
            // A solve not yet committed must not reach an output the engine may free once it flushed.
            std::lock_guard lock(m_QueueMutex);
            std::erase_if(m_CommittedProbes, [&](const SolvedProbeSet& probes)
                          { return std::memcmp(probes.guid.bytes, guid.bytes, sizeof(guid.bytes)) == 0; });
        });
}

bool MultithreadCpuUpdateManager::SetWorkerProperties(const UpdateManagerWorkerProperties& properties)
{
    // The negated test refuses NaN as well, since NaN fails every such comparison.
    if (!(properties.outputScale > 0.0f))
        return false;
    Enqueue([this, properties] { m_WorkerProperties = properties; });
    return true;
}

void MultithreadCpuUpdateManager::UpdateEnvironment(const Geo::GeoGuid& guid, int32_t resolution,
                                                    const float* texels)
{
    if (resolution <= 0 || texels == nullptr)
        return;
    // Copied before queueing, so the caller may free its texels on return. Resolution 2 takes 6 x
    // 2 x 2 x 4 = 96 floats; widening each factor first avoids int overflow.
    std::vector<float> copy(texels, texels + size_t(6) * size_t(resolution) * size_t(resolution) * 4);
    Enqueue(
        [this, guid, copy = std::move(copy)]
        {
            m_Environments[guid] = copy;
            MarkSystemsForRelighting();
        });
}

void MultithreadCpuUpdateManager::RemoveEnvironment(const Geo::GeoGuid& guid)
{
    Enqueue(
        [this, guid]
        {
            m_Environments.erase(guid);
            MarkSystemsForRelighting();
        });
}

void MultithreadCpuUpdateManager::SetEnvironmentGuid(const Geo::GeoGuid& guid,
                                                     const Geo::GeoGuid& environment)
{
    Enqueue(
        [this, guid, environment]
        {
            const auto system = m_Systems.find(guid);
            if (system != m_Systems.end())
            {
                system->second->SetEnvironment(environment);
                system->second->needsRelighting = true;
            }
            // Cube maps and probe sets need no relighting mark, because they work out their colour
            // afresh at each solve.
            const auto cubeMap = m_CubeMaps.find(guid);
            if (cubeMap != m_CubeMaps.end())
                cubeMap->second.environment = environment;
            const auto probeSet = m_ProbeSets.find(guid);
            if (probeSet != m_ProbeSets.end())
                probeSet->second.environment = environment;
        });
}

void MultithreadCpuUpdateManager::SetAlbedoData(const Geo::GeoGuid& system, const SystemAlbedoData& albedo)
{
    Enqueue(
        [this, system, albedo]
        {
            const auto found = m_Systems.find(system);
            if (found == m_Systems.end())
                return;
            found->second->SetAlbedoData(albedo);
            found->second->needsRelighting = true;
        });
}

void MultithreadCpuUpdateManager::SetOutputDecodeExponent(float exponent)
{
    // No relighting is needed: input lighting does not use the exponent, and the solve after this
    // command encodes with the new one.
    Enqueue([this, exponent] { m_DecodeExponent = exponent; });
}

void MultithreadCpuUpdateManager::SetUpdateCounter(int32_t count)
{
    // Reaches the objects present when the command runs; later ones keep the counter they come
    // with. The update after this batch already uses one, so 3 gives that update and two more, and
    // 0 stops solving but not input lighting.
    Enqueue(
        [this, count]
        {
            for (auto& [guid, system] : m_Systems)
                system->updateCounter = count;
            for (auto& [guid, probeSet] : m_ProbeSets)
                probeSet.updateCounter = count;
            for (auto& [guid, cubeMap] : m_CubeMaps)
                cubeMap.updateCounter = count;
        });
}

void MultithreadCpuUpdateManager::UpdateLight(const Geo::GeoGuid& guid, const InputLight& light)
{
    Enqueue(
        [this, guid, light]
        {
            m_Lights[guid] = light;
            MarkSystemsForRelighting();
        });
}

void MultithreadCpuUpdateManager::RemoveLight(const Geo::GeoGuid& guid)
{
    Enqueue(
        [this, guid]
        {
            if (m_Lights.erase(guid) == 0)
                return;
            MarkSystemsForRelighting();
        });
}

void MultithreadCpuUpdateManager::MarkAllForRelighting()
{
    Enqueue([this] { MarkSystemsForRelighting(); });
}

bool MultithreadCpuUpdateManager::AddCubeMap(const Geo::GeoGuid& guid, int32_t faceSize)
{
    IGpuTextureAllocator* allocator = m_Properties.textureAllocator;
    IGpuTexture* texture = allocator != nullptr && faceSize > 0
                               ? allocator->AllocateCubeMapTexture(faceSize, m_Properties.cubemapOutputFormat)
                               : nullptr;
    if (texture == nullptr)
        return false;
    // The solve writes faceSize x 4 bytes a row, so a face size of 16 needs a pitch of at least
    // 64. Testing here, before anything is queued, lets the caller learn of the failure.
    if (texture->GetUpdater() == nullptr || texture->GetUpdater()->GetRowPitch() < faceSize * 4)
    {
        texture->Release();
        return false;
    }
    Enqueue(
        [this, guid, faceSize, texture]
        {
            // A replaced cube map keeps its environment but returns to unlimited updates. Its old
            // texture waits for Update, because m_CommittedCubeMaps may still name it.
            CubeMap& stored = m_CubeMaps[guid];
            if (stored.texture != nullptr)
            {
                std::lock_guard lock(m_QueueMutex);
                m_RemovedCubeMaps.push_back(stored.texture);
            }
            stored = CubeMap{guid, stored.environment, faceSize, texture};
        });
    return true;
}

void MultithreadCpuUpdateManager::RemoveCubeMap(const Geo::GeoGuid& guid)
{
    Enqueue(
        [this, guid]
        {
            const auto found = m_CubeMaps.find(guid);
            if (found == m_CubeMaps.end())
                return;
            {
                std::lock_guard lock(m_QueueMutex);
                m_RemovedCubeMaps.push_back(found->second.texture);
            }
            m_CubeMaps.erase(found);
        });
}

void MultithreadCpuUpdateManager::CopyInputLighting(const Geo::GeoGuid& system,
                                                    const CopyInputLightingBufferInfo& info)
{
    // The request is copied, but its destination is written later on the update thread, so that
    // buffer must stay alive until a Flush has returned. Each request serves one update.
    Enqueue([this, system, info] { m_InputLightingCopies.emplace_back(system, info); });
}
} // namespace Enlighten
