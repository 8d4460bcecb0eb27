// Loading through the persistent manager beside a raw read(2) of the same file from the page cache:
// - a scene file of 20,000 game objects with their transforms (about 3.7 MB), loaded in scene mode and
//   integrated as a scene load does (its objects moved to a post-load queue, registered and woken), then
//   unloaded again outside the timing;
// - an asset file of 5,000 assets of 4 KB each (about 20.8 MB), every object of the file loaded and
//   integrated, then unloaded outside the timing.
// Before the benchmarks run, each file is loaded twice in a fresh process (load, unload, load) and both times
// are printed: the second load after an unload must be no slower than the first.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/testsupport/ObjectModelClasses.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kSceneGameObjects = 20000;
constexpr int32_t kSceneChildrenPerRoot = 19;
constexpr int32_t kAssetCount = 5000;
constexpr size_t kAssetBytes = 4096;

// An asset of raw bytes, standing for a texture's or a sound's data.
class ByteAsset : public NamedObject
{
    OXLEN_CLASS_WITH_ID(ByteAsset, NamedObject, 309, false)

public:
    ByteAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    dynamic_array<uint8_t> m_Bytes;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Bytes, "m_Bytes");
    }
};

template <typename T> T* Produce()
{
    return static_cast<T*>(ProduceObject(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

std::string g_Folder;

std::string PathOf(const char* name)
{
    return g_Folder + "/" + name;
}

void StartManagers()
{
    CreateAsyncReadManager();
    CreatePersistentManager();
}

// Restarting the managers forgets the IDs the writing run entered, as a later run of the engine has.
void RestartManagers()
{
    DestroyPersistentManager();
    StartManagers();
}

// The registered object of the ID, never loading it.
Object* Registered(int32_t instanceID)
{
    ObjectRegistryLock lock;
    auto found = GetInstanceIDMap().find(instanceID);
    return found != GetInstanceIDMap().end() ? found->second : nullptr;
}

// Unloads without recording the objects as destroyed in their file, so that the file gives them again.
void Unload(const int32_t* ids, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        Object* object = Registered(ids[i]);
        if (object == nullptr)
            continue;
        if (object->GetClassID() == GameObject::kClassID)
        {
            DestroyGameObjectHierarchy(*static_cast<GameObject*>(object));
            continue;
        }
        if (object->GetClassID() == Transform::kClassID)
            continue;
        ObjectRegistryLock lock;
        DestroySingleObject(object);
    }
}

void Write(const char* name, const std::vector<std::pair<int64_t, Object*>>& objects)
{
    SerializedFileWriter writer;
    if (!GetPersistentManager()->WriteFile(PathOf(name).c_str(), objects, writer))
    {
        std::fprintf(stderr, "could not write %s\n", name);
        std::exit(1);
    }
    std::vector<int32_t> ids;
    for (const std::pair<int64_t, Object*>& entry : objects)
        ids.push_back(entry.second->GetInstanceID());
    Unload(ids.data(), ids.size());
}

// Game objects with a transform each: roots with a row of children.
void WriteScene()
{
    std::vector<std::pair<int64_t, Object*>> objects;
    Transform* root = nullptr;
    for (int32_t i = 0; i < kSceneGameObjects; ++i)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(("GameObject " + std::to_string(i)).c_str());
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetLocalPosition(Vector3f(static_cast<float>(i), 1.0f, 2.0f));
        if (i % (kSceneChildrenPerRoot + 1) == 0)
            root = transform;
        else
            transform->SetParent(root, kLocalPositionStays);
        objects.push_back({2 * i + 1, gameObject});
        objects.push_back({2 * i + 2, transform});
    }
    Write("level0", objects);
}

void WriteAssets()
{
    std::vector<std::pair<int64_t, Object*>> objects;
    for (int32_t i = 0; i < kAssetCount; ++i)
    {
        ByteAsset* asset = Produce<ByteAsset>();
        asset->SetName(("asset " + std::to_string(i)).c_str());
        asset->m_Bytes.resize(kAssetBytes, static_cast<uint8_t>(i));
        objects.push_back({i + 1, asset});
    }
    Write("sharedassets0.assets", objects);
}

size_t FileSize(const std::string& path)
{
    struct stat status = {};
    stat(path.c_str(), &status);
    return static_cast<size_t>(status.st_size);
}

// The peer: open, read(2) in one request into a buffer kept between runs, close.
void RawRead(const std::string& path, std::vector<char>& buffer)
{
    const int file = open(path.c_str(), O_RDONLY);
    size_t done = 0;
    while (done < buffer.size())
    {
        const ssize_t got = read(file, buffer.data() + done, buffer.size() - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    close(file);
    benchmark::DoNotOptimize(buffer.data());
}

// A scene load as the loading operation makes it: the scene's objects in scene mode, moved to a post-load
// queue, registered and woken. Answers the objects' IDs.
std::vector<int32_t> LoadScene()
{
    PersistentManager& manager = *GetPersistentManager();
    const std::string path = PathOf("level0");
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    manager.Lock();
    pathIDs = manager.PathIDsOfFile(path.c_str());
    std::vector<int32_t> ids(pathIDs.size(), 0);
    manager.LoadFileObjects(path.c_str(), pathIDs.data(), ids.data(), static_cast<int32_t>(ids.size()), true,
                            nullptr);
    ClassOrderPostLoadQueue queue(kMemTempAlloc);
    queue.Reserve(ids.size());
    manager.MoveToPostLoadQueue(ids.data(), static_cast<int32_t>(ids.size()), queue);
    manager.CloseStream(path.c_str(), true);
    manager.Unlock();
    queue.RegisterAll();
    queue.AwakeAll();
    return ids;
}

void UnloadScene(const std::vector<int32_t>& ids)
{
    Unload(ids.data(), ids.size());
}

// Every asset of the file, loaded and integrated; answers their IDs.
std::vector<int32_t> LoadAssets()
{
    PersistentManager& manager = *GetPersistentManager();
    const std::string path = PathOf("sharedassets0.assets");
    manager.Lock();
    dynamic_array<int64_t> pathIDs = manager.PathIDsOfFile(path.c_str());
    std::vector<int32_t> ids(pathIDs.size(), 0);
    manager.LoadFileObjects(path.c_str(), pathIDs.data(), ids.data(), static_cast<int32_t>(ids.size()), false,
                            nullptr);
    manager.IntegrateAllPending();
    manager.Unlock();
    return ids;
}

void UnloadAssets(const std::vector<int32_t>& ids)
{
    Unload(ids.data(), ids.size());
    GetPersistentManager()->CloseStream(PathOf("sharedassets0.assets").c_str(), true);
}

double MillisecondsOf(void (*step)())
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<int32_t> g_SceneIDs;
std::vector<int32_t> g_AssetIDs;

// The first load of each file in this process and the load after its unload.
void PrintFirstAndSecondLoads()
{
    const double sceneFirst = MillisecondsOf([] { g_SceneIDs = LoadScene(); });
    UnloadScene(g_SceneIDs);
    const double sceneSecond = MillisecondsOf([] { g_SceneIDs = LoadScene(); });
    UnloadScene(g_SceneIDs);
    const double assetsFirst = MillisecondsOf([] { g_AssetIDs = LoadAssets(); });
    UnloadAssets(g_AssetIDs);
    const double assetsSecond = MillisecondsOf([] { g_AssetIDs = LoadAssets(); });
    UnloadAssets(g_AssetIDs);
    std::printf("scene load: first %.2f ms, after an unload %.2f ms (%.2fx)\n", sceneFirst, sceneSecond,
                sceneSecond / sceneFirst);
    std::printf("asset load: first %.2f ms, after an unload %.2f ms (%.2fx)\n", assetsFirst, assetsSecond,
                assetsSecond / assetsFirst);
}

// Items are objects (none for the asset file, which is measured in bytes).
void RawReadFile(benchmark::State& state, const char* name, int64_t items)
{
    const std::string path = PathOf(name);
    std::vector<char> buffer(FileSize(path));
    for (auto _ : state)
        RawRead(path, buffer);
    if (items != 0)
        state.SetItemsProcessed(state.iterations() * items);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size()));
}

// Only the load is timed, the unload after it is not.
template <typename Load, typename Unload>
void LoadFile(benchmark::State& state, const char* name, int64_t items, Load load, Unload unload)
{
    const size_t bytes = FileSize(PathOf(name));
    for (auto _ : state)
    {
        std::vector<int32_t> ids = load();
        state.PauseTiming();
        unload(ids);
        state.ResumeTiming();
    }
    if (items != 0)
        state.SetItemsProcessed(state.iterations() * items);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void RawReadScene(benchmark::State& state)
{
    RawReadFile(state, "level0", 2 * kSceneGameObjects);
}

void LoadAndIntegrateScene(benchmark::State& state)
{
    LoadFile(state, "level0", 2 * kSceneGameObjects, LoadScene, UnloadScene);
}

void RawReadAssets(benchmark::State& state)
{
    RawReadFile(state, "sharedassets0.assets", 0);
}

void LoadAndIntegrateAssets(benchmark::State& state)
{
    LoadFile(state, "sharedassets0.assets", 0, LoadAssets, UnloadAssets);
}
} // namespace

BENCHMARK(RawReadScene)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LoadAndIntegrateScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawReadAssets)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LoadAndIntegrateAssets)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    char folder[] = "/tmp/oxlen_file_load_bench_XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return 1;
    g_Folder = folder;

    StartObjectModel(
        [](void*)
        {
            RegisterObjectModelClasses();
            RegisterClassOf<ByteAsset>();
        });
    StartSerialization();
    RegisterObjectModelTransfer<ByteAsset>();
    CreateFileSystem();
    StartManagers();
    WriteScene();
    WriteAssets();
    RestartManagers();
    std::printf("scene file %zu bytes, asset file %zu bytes\n", FileSize(PathOf("level0")),
                FileSize(PathOf("sharedassets0.assets")));

    PrintFirstAndSecondLoads();
    // Targets: the scene at most 1 us an object, the assets at least 1 GB/s; the raw reads are printed
    // beside them as what the page cache alone costs.
    const double assetBytes = static_cast<double>(FileSize(PathOf("sharedassets0.assets")));
    bench_ratios::RunAndPrintFigures(
        &argc, argv,
        {
            {"LoadAndIntegrateScene/real_time", "RawReadScene/real_time", 0},
            {"LoadAndIntegrateAssets/real_time", "RawReadAssets/real_time", 0},
        },
        [assetBytes](const bench_ratios::CollectingReporter& reporter)
        {
            std::vector<double> microsecondsPerObject;
            for (double nanoseconds : reporter.TimesOf("LoadAndIntegrateScene/real_time"))
                microsecondsPerObject.push_back(nanoseconds / 1000.0);
            std::vector<double> gigabytesPerSecond;
            for (double nanoseconds : reporter.TimesOf("LoadAndIntegrateAssets/real_time"))
                gigabytesPerSecond.push_back(assetBytes / nanoseconds);
            if (!microsecondsPerObject.empty())
                bench_figures::PrintFigure("scene load per object",
                                           bench_figures::SpreadOf(microsecondsPerObject), " us", 1.0,
                                           bench_figures::Bound::kAtMost);
            if (!gigabytesPerSecond.empty())
                bench_figures::PrintFigure("asset load rate", bench_figures::SpreadOf(gigabytesPerSecond),
                                           " GB/s", 1.0, bench_figures::Bound::kAtLeast);
        });

    DestroyPersistentManager();
    DestroyFileSystem();
    StopSerialization();
    StopObjectModel();
    std::remove(PathOf("level0").c_str());
    std::remove(PathOf("sharedassets0.assets").c_str());
    std::remove(folder);
    return 0;
}
