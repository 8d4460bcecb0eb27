// Engine-to-script calls, handle reads, handle creation and binding calls against their plain C++
// counterparts. Built by the normal build, run by hand: build/Runtime/Mono/oxlen_script_call_bench. Ends
// with the ratio rows (an invocation at most 1.3 times the indirect call of the same body).
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptRuntimeServices.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/bench/BenchmarkRatios.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// The script methods and the C++ bodies add to this one counter, so both sides do the same work
// and only the way of calling differs.
int32_t g_Counter = 0;

struct CountingScript : ScriptingObject
{
    // Handing the new value to DoNotOptimize makes it observable on each call; otherwise a loop of
    // increments could be folded into one addition.
    void Tick() { benchmark::DoNotOptimize(++g_Counter); }
    void Add(int32_t amount) { benchmark::DoNotOptimize(g_Counter += amount); }
};

struct Body
{
    virtual ~Body() = default;
    virtual void Tick() = 0;
    virtual void Add(int32_t amount) = 0;
};

struct CountingBody : Body
{
    void Tick() override { benchmark::DoNotOptimize(++g_Counter); }
    void Add(int32_t amount) override { benchmark::DoNotOptimize(g_Counter += amount); }
};

// Handed to the runtime through the image table in main. ScriptCall and ScriptCallWithInt look the
// methods up by the strings given here, so a rename has to be made in both places.
void RegisterBenchImage(script_runtime::ImageBuilder& image)
{
    image.Class<CountingScript, ScriptingObject>("Bench", "CountingScript")
        .Method<&CountingScript::Tick>("Tick")
        .Method<&CountingScript::Add>("Add");
}

int32_t NativeAdd(int32_t a, int32_t b)
{
    // Hides the value of a, so an inlined copy cannot reduce the call with 1 and 2 to the constant
    // 3.
    benchmark::DoNotOptimize(a);
    return a + b;
}

Body* MakeBody()
{
    static CountingBody body;
    Body* result = &body;
    benchmark::DoNotOptimize(result);
    return result;
}

void VirtualCall(benchmark::State& state)
{
    Body* body = MakeBody();
    for (auto _ : state)
        body->Tick();
}
BENCHMARK(VirtualCall);

void VirtualCallWithInt(benchmark::State& state)
{
    Body* body = MakeBody();
    for (auto _ : state)
        body->Add(3);
}
BENCHMARK(VirtualCallWithInt);

// The peer of an invocation: one indirect call of the same body, through a pointer the compiler cannot see
// through (the virtual calls above are devirtualised and inlined: CountingBody is the only body).
void CallTick(CountingScript* target)
{
    target->Tick();
}

void CallAdd(CountingScript* target, int32_t amount)
{
    target->Add(amount);
}

void IndirectCall(benchmark::State& state)
{
    CountingScript* target =
        static_cast<CountingScript*>(ScriptingObjectNew(script_runtime::ClassOf<CountingScript>()));
    void (*tick)(CountingScript*) = &CallTick;
    // After this the compiler can no longer assume which function the pointer names, so the call
    // stays indirect. If CallTick were inlined, the base of the ratio would shrink and ScriptCall
    // would look slower than it is.
    benchmark::DoNotOptimize(tick);
    for (auto _ : state)
        tick(target);
}
BENCHMARK(IndirectCall);

void IndirectCallWithInt(benchmark::State& state)
{
    CountingScript* target =
        static_cast<CountingScript*>(ScriptingObjectNew(script_runtime::ClassOf<CountingScript>()));
    void (*add)(CountingScript*, int32_t) = &CallAdd;
    benchmark::DoNotOptimize(add);
    for (auto _ : state)
        add(target, 3);
}
BENCHMARK(IndirectCallWithInt);

void ScriptCall(benchmark::State& state)
{
    ScriptingClass* scriptClass = script_runtime::ClassOf<CountingScript>();
    ScriptingObject* target = ScriptingObjectNew(scriptClass);
    // The lookup takes the name and the parameter count, 0 here and 1 for Add. It runs before the
    // loop, so only the invocation is timed.
    ScriptingMethod method = ScriptingClassFindMethod(scriptClass, "Tick", 0);
    ScriptingObject* exception = nullptr;
    for (auto _ : state)
        ScriptingMethodInvoke(method, target, nullptr, &exception);
}
BENCHMARK(ScriptCall);

void ScriptCallWithInt(benchmark::State& state)
{
    ScriptingClass* scriptClass = script_runtime::ClassOf<CountingScript>();
    ScriptingObject* target = ScriptingObjectNew(scriptClass);
    ScriptingMethod method = ScriptingClassFindMethod(scriptClass, "Add", 1);
    ScriptingObject* exception = nullptr;
    int32_t amount = 3;
    // The invocation takes the address of each argument, not its value, so amount has to stay
    // alive for the whole loop.
    void* arguments[] = {&amount};
    for (auto _ : state)
        ScriptingMethodInvoke(method, target, arguments, &exception);
}
BENCHMARK(ScriptCallWithInt);

void VectorLoad(benchmark::State& state)
{
    std::vector<ScriptingObject*> objects(4096, nullptr);
    uint32_t index = 1234;
    // Hiding the index keeps the load from being resolved in advance. The same element is read on
    // each pass, so this times a load that hits the cache.
    benchmark::DoNotOptimize(index);
    for (auto _ : state)
        benchmark::DoNotOptimize(objects[index]);
}
BENCHMARK(VectorLoad);

void HandleGetTarget(benchmark::State& state)
{
    ScriptingObject* target = ScriptingObjectNew(script_runtime::ClassOf<CountingScript>());
    ScriptingGCHandle handle = ScriptingGCHandleNew(target);
    benchmark::DoNotOptimize(handle);
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptingGCHandleGetTarget(handle));
    ScriptingGCHandleFree(handle);
}
BENCHMARK(HandleGetTarget);

void HandleNewAndFree(benchmark::State& state)
{
    ScriptingObject* target = ScriptingObjectNew(script_runtime::ClassOf<CountingScript>());
    // Each pass frees the handle it made, so the number of live handles does not grow with the
    // iteration count.
    for (auto _ : state)
        ScriptingGCHandleFree(ScriptingGCHandleNew(target));
}
BENCHMARK(HandleNewAndFree);

void FunctionPointerCall(benchmark::State& state)
{
    int32_t (*function)(int32_t, int32_t) = &NativeAdd;
    benchmark::DoNotOptimize(function);
    for (auto _ : state)
        benchmark::DoNotOptimize(function(1, 2));
}
BENCHMARK(FunctionPointerCall);

void BindingSlotCall(benchmark::State& state)
{
    // Static, so the slot keeps its state when the benchmark library calls this function again
    // with another iteration count.
    static BindingSlot<int32_t (*)(int32_t, int32_t)> slot;
    for (auto _ : state)
        benchmark::DoNotOptimize(slot.Get("Bench.Natives::Add(System.Int32,System.Int32)")(1, 2));
}
BENCHMARK(BindingSlotCall);
} // namespace

// The order matters: the collector is initialised before script objects are allocated, and the
// binding and the images are in place before the benchmarks look them up. The runtime stops only
// after the last benchmark.
int main(int argc, char** argv)
{
    GC_INIT();
    RegisterBinding("Bench.Natives::Add", reinterpret_cast<const void*>(&NativeAdd));
    const script_runtime::ImageDefinition images[] = {{"Bench.dll", &RegisterBenchImage}};
    StartScriptRuntimeServices("Bench Domain", images, 1);
    // The names must equal the function names given to BENCHMARK. With the limit of 1.3, an
    // indirect call of 2 ns leaves 2.6 ns for the invocation.
    bench_ratios::RunAndPrintRatios(&argc, argv,
                                    {{"ScriptCall", "IndirectCall", 1.3},
                                     {"ScriptCallWithInt", "IndirectCallWithInt", 1.3},
                                     {"HandleGetTarget", "VectorLoad", 0},
                                     {"BindingSlotCall", "FunctionPointerCall", 0}});
    StopScriptRuntimeServices();
    return 0;
}
