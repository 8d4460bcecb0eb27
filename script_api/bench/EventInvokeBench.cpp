// Invoking a one-argument event of a reference type with one persistent and ten runtime listeners, against
// calling the eleven listener delegates directly. The first invocation (which builds the persistent call)
// happens before timing. Reports the managed bytes allocated per invocation. Built when
// OXLEN_BUILD_BENCHMARKS is ON, run by hand: build/script_api/oxlen_event_invoke_bench.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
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
#include "script_api/events/SerializableEvents.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{
using namespace OxlenEngine;
using Action = EventAction<ScriptingObject*>;
// One persistent listener plus ten runtime ones. DirectDelegates calls the same number, so one
// iteration of either benchmark runs Take eleven times.
constexpr int kListeners = 11;

struct Counter : MonoBehaviour
{
    int32_t calls;

    // Touches both the argument and the instance, so each listener does a small piece of real work
    // and a null argument would not be counted.
    void Take(ScriptingObject* value) { calls += value != nullptr ? 1 : 0; }
};

// Take is the only method registered here, and TakeMethod depends on that because it picks the
// method by position.
void RegisterBenchImage(script_runtime::ImageBuilder& image)
{
    image.Class<Counter, MonoBehaviour>("Bench", "Counter")
        .Field<&Counter::calls>("calls")
        .Method<&Counter::Take>("Take");
}

// The event, the delegates and their argument, shared by both benchmarks. Of the 13 handles, 0 to
// 10 hold the delegates, 11 the event and 12 the argument; anything else stored here as a raw
// managed pointer needs a handle of its own too.
struct Fixture
{
    SerializableEventStorage<ScriptingObject*>* event = nullptr;
    std::array<Action*, kListeners> delegates{};
    ScriptingObject* argument = nullptr;
    // Kept alive by strong handles: the benchmark's own memory is not scanned.
    std::array<uint32_t, kListeners + 2> handles{};
};

// Returns the last entry of the class's method list. A further method registered on Counter after
// Take could be returned in its place, and the delegates would then be bound to the wrong
// signature.
const ScriptingMethodInfo* TakeMethod()
{
    return ScriptingClassFromName(script_runtime::FindImage("Bench.dll"), "Bench", "Counter")->methods.back();
}

// Gives each listener an engine object of its own and links it with its wrapper in both
// directions. The engine type is written ::Object because the using directive also brings
// OxlenEngine::Object into view.
Counter* NewCounter()
{
    ::Object* object = ProduceObject(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    auto* counter = static_cast<Counter*>(ScriptingObjectNew(
        ScriptingClassFromName(script_runtime::FindImage("Bench.dll"), "Bench", "Counter")));
    ScriptingObjectSetCachedPtr(counter, object);
    ScriptingObjectSetInstanceID(counter, object->GetInstanceID());
    object->SetCachedScriptObject(counter);
    return counter;
}

// Builds everything on the first call; a non-null event marks the fixture as built. Both
// benchmarks call it ahead of their loops, so whichever runs first pays for the setup outside its
// timing.
Fixture& GetFixture()
{
    static Fixture fixture;
    if (fixture.event != nullptr)
        return fixture;
    fixture.event = NewSerializableEvent<ScriptingObject*>();
    fixture.argument = script_runtime::NewStringFromUtf8("argument");
    for (int i = 0; i < kListeners; ++i)
    {
        Counter* counter = NewCounter();
        // Created for listener 0 as well, although the event never receives that delegate:
        // DirectDelegates needs it to make the same eleven calls.
        fixture.delegates[static_cast<size_t>(i)] =
            static_cast<Action*>(Delegate::Create(script_runtime::ClassOf<Action>(), counter, TakeMethod()));
        fixture.handles[static_cast<size_t>(i)] =
            ScriptingGCHandleNew(fixture.delegates[static_cast<size_t>(i)]);
        if (i == 0)
        {
            // The persistent listener is described by its target and method name instead of by a
            // delegate, and the event turns that description into a callable on first use.
            auto* persistent = script_runtime::New<PersistentEventCall>();
            persistent->Construct();
            persistent->m_Target = counter;
            persistent->m_MethodName = script_runtime::NewStringFromUtf8("Take");
            persistent->m_Mode = EventCallMode::EventDefined;
            // Put straight into the persistent list, since AddListener is the route taken by the
            // runtime listeners.
            fixture.event->m_PersistentCalls->m_Calls->Add(persistent);
        }
        else
            fixture.event->AddListener(fixture.delegates[static_cast<size_t>(i)]);
    }
    fixture.handles[kListeners] = ScriptingGCHandleNew(fixture.event);
    fixture.handles[kListeners + 1] = ScriptingGCHandleNew(fixture.argument);
    // Runs once all eleven listeners are in place, so the work done only on a first invocation
    // covers the complete set.
    fixture.event->Invoke(fixture.argument);
    return fixture;
}

void EventInvoke(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    // Read after the fixture is built, so setup allocations are left out. The collector's total
    // only grows, even across a collection, so the difference taken later is the number of bytes
    // handed out during the loop.
    size_t before = GC_get_total_bytes();
    for (auto _ : state)
        fixture.event->Invoke(fixture.argument);
    // Averages over all iterations: 6400 bytes over 100 invocations would be reported as 64.
    state.counters["managed bytes/op"] =
        static_cast<double>(GC_get_total_bytes() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(EventInvoke);

void DirectDelegates(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    size_t before = GC_get_total_bytes();
    // One iteration covers the whole inner loop of eleven calls, which makes its time comparable
    // with a single Invoke of the event.
    for (auto _ : state)
        for (Action* action : fixture.delegates)
            action->Invoke(fixture.argument);
    state.counters["managed bytes/op"] =
        static_cast<double>(GC_get_total_bytes() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(DirectDelegates);
} // namespace

int main(int argc, char** argv)
{
    GC_INIT();
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    StartObjectModel([](void*) { RegisterObjectModelClasses(); });
    PostInitializeAllClasses();
    // Both images must be listed, and the count passed to StartMono must match: Counter is looked
    // up by name in Bench.dll when the fixture is built.
    const script_runtime::ImageDefinition images[] = {
        {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
        {"Bench.dll", &RegisterBenchImage}};
    StartMono({nullptr, images, 2});
    // The event within 2x of its listeners' delegates invoked directly.
    bench_ratios::RunAndPrintRatios(&argc, argv, {{"EventInvoke", "DirectDelegates", 2.0}});
    // Comes after the benchmarks because the fixture's managed pointers and handles are in use
    // until the last of them has finished.
    StopMono();
    return 0;
}
