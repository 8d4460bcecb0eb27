// The handle benchmarks (transform positions, component lookups) through the script API against the
// engine's own calls. Built when OXLEN_BUILD_BENCHMARKS is ON, run by hand:
// build/script_api/oxlen_script_api_handle_bench.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "artifacts/generated/common/runtime/RegisterAllBindings.h"
#include "bench/HandleBenchEngine.h"
#include "script_api/OxlenEngineImage.h"

// Brings up the collector, main thread, memory manager, object model, bindings and script runtime
// in that order, then runs benchmarks defined in the other bench sources. The ratio pairs refer to
// them by function name, so renaming a benchmark means changing its pair as well. With a limit of
// 4.0, a script lookup of 200 ns meets an engine lookup of 50 ns exactly at the bound.
int main(int argc, char** argv)
{
    GC_INIT();
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // The benchmarks produce MonoManager, MonoScript and MonoBehaviour objects, so these classes
    // are registered along with the common ones, all before PostInitializeAllClasses runs.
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
    // Wrappers resolve their binding slots by name on first call, so the names have to be
    // registered before any benchmark touches a handle.
    RegisterAllBindings();
    const script_runtime::ImageDefinition images[] = {
        {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
        {kBenchImageName, &RegisterBenchScripts}};
    StartMono({nullptr, images, 2});
    MonoManager* manager = ProduceForBench<MonoManager>();
    // Lists the same two image names that StartMono was given, and is filled before AwakeFromLoad
    // so that the manager wakes with the complete list.
    manager->GetAssemblyNames() = {EngineString(OxlenEngine::kOxlenEngineImageName),
                                   EngineString(kBenchImageName)};
    manager->AwakeFromLoad(kAwakePlain);

    // Positions within 1.5x of the engine's calls, the transform lookup within 2x, the script class's within
    // 4x.
    bench_ratios::RunAndPrintRatios(&argc, argv,
                                    {{"ScriptGetPosition", "DirectGetPosition", 1.5},
                                     {"ScriptSetPosition", "DirectSetPosition", 1.5},
                                     {"ScriptGetTransform", "EngineGetTransform", 2.0},
                                     {"ScriptGetScriptComponent", "EngineGetScriptComponent", 4.0}});
    StopMono();
    return 0;
}
