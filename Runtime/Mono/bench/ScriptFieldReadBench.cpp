// Reading 10,000 script instances with mixed fields (ints, floats, a string, a Vector3, an int[16] and a
// reference) through the cached command list of their class, against the same fields read by a native
// class's Transfer with StreamReadTransfer. Built with the benchmarks, run by hand:
// build/Runtime/Mono/oxlen_script_field_read_bench.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/serialization/ScriptFieldTransfers.h"
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/serialization/cache/MemoryCacherReadBlocks.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "support/FieldScripts.h"
#include "support/TestImageGaps.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int kInstanceCount = 10000;

// The native twin of the script class's fields.
struct NativeMixed
{
    int32_t count = 0;
    int32_t level = 0;
    float speed = 0;
    float weight = 0;
    EngineString title;
    Vector3f position;
    dynamic_array<int32_t> numbers;
    PPtr<Object> target;

    // The stream carries no field names, so the order of these calls decides which bytes go where.
    // It has to stay the order in which MakeRecords appends the values.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(count, "count");
        transfer.Transfer(level, "level");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(weight, "weight");
        transfer.Transfer(title, "title");
        transfer.Transfer(position, "position");
        transfer.Transfer(numbers, "numbers");
        transfer.Transfer(target, "target");
    }
};

// Copies the value's memory as it stands, so the records are in the machine's byte order, as the
// plain read expects. T must be trivially copyable and free of padding.
template <typename T> void Append(std::vector<uint8_t>& bytes, const T& value)
{
    const auto* first = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof(T));
}

// kInstanceCount records of the shared layout, the reference naming the object of the ID.
std::vector<uint8_t> MakeRecords(int32_t targetID)
{
    // One record takes 124 bytes: 16 for the four numbers, 16 for the title with its length and
    // padding, 12 for the vector, 68 for the array with its count and 12 for the reference. As 124
    // is a multiple of 4, each record starts aligned.
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kInstanceCount; ++i)
    {
        Append(bytes, int32_t(i));
        Append(bytes, int32_t(3));
        Append(bytes, 1.5f);
        Append(bytes, 2.5f);
        const char title[] = "player one";
        Append(bytes, int32_t(sizeof(title) - 1));
        bytes.insert(bytes.end(), title, title + sizeof(title) - 1);
        // The reader aligns after a string. In the first record the title ends at byte 30, and (30
        // + 3) & ~3 gives 32; without the two extra bytes the vector would be read from the wrong
        // place.
        bytes.resize((bytes.size() + 3) & ~size_t(3));
        Append(bytes, Vector3f(1, 2, 3));
        Append(bytes, int32_t(16));
        for (int32_t k = 0; k < 16; ++k)
            Append(bytes, k);
        Append(bytes, targetID);
        Append(bytes, int64_t(0));
    }
    // Pads the data with zero bytes to a multiple of 4096: 10,000 records of 124 bytes make
    // 1,240,000, which becomes 1,241,088.
    bytes.resize((bytes.size() + 4095) & ~size_t(4095));
    return bytes;
}

// Native classes are registered and post-initialised before the script runtime starts. The manager
// is produced last, when its class and the images it names are there, and it gets the assembly
// names before AwakeFromLoad.
void StartEngine()
{
    StartObjectModel(
        [](void*)
        {
            RegisterObjectModelClasses();
            RegisterMonoManagerClass();
            RegisterTextAssetClass();
            RegisterMonoScriptClass();
            RegisterMonoBehaviourClass();
        });
    PostInitializeAllClasses();
    const script_runtime::ImageDefinition images[] = {
        {test_engine::kImageName, &field_scripts::RegisterFieldEngine},
        {field_scripts::kImageName, &field_scripts::RegisterFieldScripts},
    };
    StartMono({nullptr, images, 2});
    ConsoleCapture quiet;
    IgnoreTestImageGaps(quiet);
    MonoManager* manager = Produce<MonoManager>();
    manager->GetAssemblyNames() = {"OxlenEngine.dll", "FieldScripts.dll"};
    manager->AwakeFromLoad(kAwakePlain);
}

int32_t MakeTarget()
{
    GameObject* target = Produce<GameObject>();
    // The object gets its wrapper here, so the timed script reads find one when they look up the
    // ID and do not have to create it.
    GetOrCreateScriptingWrapper(target);
    return target->GetInstanceID();
}

void ScriptFieldRead(benchmark::State& state)
{
    std::vector<uint8_t> records = MakeRecords(MakeTarget());
    uint8_t* blocks[] = {records.data()};
    // One pointer is enough because the block is as large as the whole buffer. Strings and arrays
    // therefore lie inside a single block, where the reader can take them in place.
    MemoryCacherReadBlocks provider(blocks, records.size(), records.size());
    ScriptingClass* mixedClass =
        ScriptingClassFromName(script_runtime::FindImage(field_scripts::kImageName), "Game", "Mixed");
    MonoScriptCache* record = MonoScriptCache::Build(mixedClass, false, nullptr);
    // Held in a managed array on the stack, so the collector sees the instances.
    ScriptingArray* instances = ScriptingArrayNew(mixedClass, 8, kInstanceCount);
    // The objects are made once and read into again on each pass. After the first pass they
    // already hold the same title and a 16-element array, which the read keeps, so later passes
    // time reading more than allocation.
    for (int i = 0; i < kInstanceCount; ++i)
        ScriptingArraySetObject(instances, i, ScriptingObjectNew(mixedClass));
    for (auto _ : state)
    {
        // A new transfer set to offset 0 starts each pass at the first record.
        StreamReadTransfer transfer(0, kMemBaseObject);
        transfer.GetCachedReader().Init(&provider, 0, records.size());
        for (int i = 0; i < kInstanceCount; ++i)
            TransferScriptFields(transfer, ScriptingArrayGetObject(instances, i), mixedClass, record);
        benchmark::DoNotOptimize(transfer.GetCachedReader().End());
    }
    // Keeps the array pointer in use until the loop is over; otherwise the compiler could drop it
    // early and the collector could lose sight of the instances.
    benchmark::DoNotOptimize(instances);
    ReleaseMonoScriptCache(record);
}
BENCHMARK(ScriptFieldRead)->Unit(benchmark::kMicrosecond);

void NativeTransferRead(benchmark::State& state)
{
    std::vector<uint8_t> records = MakeRecords(MakeTarget());
    uint8_t* blocks[] = {records.data()};
    MemoryCacherReadBlocks provider(blocks, records.size(), records.size());
    std::vector<NativeMixed> instances(kInstanceCount);
    for (auto _ : state)
    {
        StreamReadTransfer transfer(0, kMemBaseObject);
        transfer.GetCachedReader().Init(&provider, 0, records.size());
        for (NativeMixed& instance : instances)
            instance.Transfer(transfer);
        benchmark::DoNotOptimize(transfer.GetCachedReader().End());
    }
}
BENCHMARK(NativeTransferRead)->Unit(benchmark::kMicrosecond);
} // namespace

// The collector, the main thread mark and the memory manager's attachment to this thread come
// before StartEngine, which already produces objects.
int main(int argc, char** argv)
{
    GC_INIT();
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    StartEngine();
    // The script fields within 2x of the native transfer.
    bench_ratios::RunAndPrintRatios(&argc, argv, {{"ScriptFieldRead", "NativeTransferRead", 2.0}});
    return 0;
}
