// A binding that unwraps its handle and reads a field of the engine object, called through its binding
// slot as a managed wrapper calls it, against the same body called directly. Built when
// OXLEN_BUILD_BENCHMARKS is ON, run by hand: build/script_api/oxlen_script_api_bench.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <benchmark/benchmark.h>

namespace
{
// Kept out of line so that the loop in DirectCall still makes a real call; inlined there, it would
// leave the slot version competing with a bare field read instead of with a call to the same body.
[[gnu::noinline]] int32_t NativeGetInstanceID(ScriptingObject* self)
{
    return ScriptingObjectToObject<Object>(self)->GetInstanceID();
}

// The slot's name carries the parameter list, "()", while main registers the function under the
// same name without it. The slot starts out empty and is resolved by name on first use, so the
// registration must come before the first benchmark runs.
OxlenEngine::NamedBindingSlot g_Slot = {"Bench.Handle::GetInstanceID()", {}};

// Builds one engine object and one managed handle on the first call and returns the same handle
// afterwards, so both benchmarks read the same object. It needs the object model and the script
// runtime running, and is therefore called from the benchmark bodies and not from a static
// initializer.
OxlenEngine::Object* BoundHandle()
{
    static OxlenEngine::Object* handle = nullptr;
    if (handle != nullptr)
        return handle;
    Object* object = ProduceObject(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    handle = static_cast<OxlenEngine::Object*>(ScriptingObjectNew(ScriptingClassFromName(
        script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName), "OxlenEngine", "Object")));
    // Links the pair in both directions: the handle gets the engine pointer and instance ID, and
    // the object gets the handle back as its cached script object. NativeGetInstanceID has an
    // object to unwrap only because of the first of these.
    ScriptingObjectSetCachedPtr(handle, object);
    ScriptingObjectSetInstanceID(handle, object->GetInstanceID());
    object->SetCachedScriptObject(handle);
    return handle;
}

void ThroughBindingSlot(benchmark::State& state)
{
    ScriptingObject* handle = BoundHandle();
    // Get stays inside the loop because going through the slot on each call is the cost being
    // measured.
    for (auto _ : state)
        benchmark::DoNotOptimize(g_Slot.Get<int32_t (*)(ScriptingObject*)>()(handle));
}
BENCHMARK(ThroughBindingSlot);

void DirectCall(benchmark::State& state)
{
    ScriptingObject* handle = BoundHandle();
    for (auto _ : state)
        benchmark::DoNotOptimize(NativeGetInstanceID(handle));
}
BENCHMARK(DirectCall);
} // namespace

int main(int argc, char** argv)
{
    GC_INIT();
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    StartObjectModel([](void*) { RegisterObjectModelClasses(); });
    PostInitializeAllClasses();
    // Takes the address of the very function DirectCall runs, so the two benchmarks differ only in
    // how they reach it.
    RegisterBinding("Bench.Handle::GetInstanceID", reinterpret_cast<const void*>(&NativeGetInstanceID));
    const script_runtime::ImageDefinition images[] = {
        {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage}};
    StartMono({nullptr, images, 1});
    // Through the binding slot within 2x of the direct call.
    bench_ratios::RunAndPrintRatios(&argc, argv, {{"ThroughBindingSlot", "DirectCall", 2.0}});
    StopMono();
    return 0;
}
