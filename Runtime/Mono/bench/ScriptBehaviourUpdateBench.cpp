// One frame of 10,000 script behaviours' Update through the BehaviourManager, against 10,000 native
// behaviours doing the same work (one counter increment) through the same manager. Built with the
// benchmarks, run by hand: build/Runtime/Mono/oxlen_script_behaviour_update_bench.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/behaviours/BehaviourManagers.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "support/GameScripts.h"
#include "support/TestImageGaps.h"

#include <benchmark/benchmark.h>

namespace
{
// Shared by both benchmarks, so that their times can be compared as a ratio.
constexpr int kBehaviourCount = 10000;

// A native behaviour with the script's work: one increment per Update.
class NativeCounter : public Behaviour
{
    OXLEN_CLASS_WITH_ID(NativeCounter, Behaviour, 331, false)

    NativeCounter(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_UpdateNode(this) {}
    // DoNotOptimize keeps the compiler from dropping the increment, whose result is otherwise
    // never read.
    void Update() override { benchmark::DoNotOptimize(++m_Count); }
    // The node is a member that points back to its behaviour, so joining and leaving the manager's
    // list needs no allocation.
    void AddToManager() override { GetBehaviourManager().AddBehaviour(m_UpdateNode, 0); }
    void RemoveFromManager() override { m_UpdateNode.Unlink(); }

private:
    int32_t m_Count = 0;
    UpdateListNode m_UpdateNode;
};

// Builds the game object in steps: reset, a transform as its first component, then activation.
// Both benchmarks add their behaviours to one that is already active.
GameObject* MakeActiveGameObject()
{
    GameObject* gameObject = Produce<GameObject>();
    gameObject->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    gameObject->Activate();
    return gameObject;
}

// The order matters: classes are registered while the object model starts and finished by
// PostInitializeAllClasses, the script runtime starts with its two images, and only then is the
// MonoManager produced and awakened.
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
            RegisterClassOf<NativeCounter>();
        });
    PostInitializeAllClasses();
    const script_runtime::ImageDefinition images[] = {
        {test_engine::kImageName, &test_engine::RegisterTestEngine},
        {game_scripts::kImageName, &game_scripts::RegisterGameScripts},
    };
    // The 2 is the number of entries in images and has to change with them.
    StartMono({nullptr, images, 2});
    // Lives until the end of the function, so it covers the awakening of the manager below.
    ConsoleCapture quiet;
    IgnoreTestImageGaps(quiet);
    MonoManager* manager = Produce<MonoManager>();
    // The assembly names must be set before AwakeFromLoad; "Game.dll" is also the name the
    // benchmark's script is initialized with.
    manager->GetAssemblyNames() = {"OxlenEngine.dll", "Game.dll"};
    manager->AwakeFromLoad(kAwakePlain);
}

void ScriptBehaviourFrame(benchmark::State& state)
{
    MonoScript* script = Produce<MonoScript>();
    // The script is initialized and awakened before any behaviour refers to it by instance ID.
    script->Init("", "Counter", "Game", "Game.dll", false);
    script->AwakeFromLoad(kAwakePlain);
    GameObject* gameObject = MakeActiveGameObject();
    for (int i = 0; i < kBehaviourCount; ++i)
    {
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        // Each behaviour gets its script before it joins the active game object, so that it has a
        // class by the time it is added.
        behaviour->SetScript(script->GetInstanceID());
        gameObject->AddComponentInternal(behaviour);
    }
    // One frame runs outside the timed loop, so work done only on the first Update is not
    // measured.
    GetBehaviourManager().Update();
    for (auto _ : state)
        GetBehaviourManager().Update();
    // Both benchmarks use the same manager: behaviours left active would go on being updated in
    // the other's frames and distort its time.
    gameObject->SetActive(false);
}
BENCHMARK(ScriptBehaviourFrame)->Unit(benchmark::kMicrosecond);

void NativeBehaviourFrame(benchmark::State& state)
{
    GameObject* gameObject = MakeActiveGameObject();
    for (int i = 0; i < kBehaviourCount; ++i)
        gameObject->AddComponentInternal(Produce<NativeCounter>());
    // The same untimed first frame as in the script benchmark, to keep the two comparable.
    GetBehaviourManager().Update();
    for (auto _ : state)
        GetBehaviourManager().Update();
    gameObject->SetActive(false);
}
BENCHMARK(NativeBehaviourFrame)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The collector is initialized before anything else can allocate from it; the main thread is
    // then marked and attached to the memory manager before StartEngine produces the first
    // objects.
    GC_INIT();
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    StartEngine();
    // No target is set for the frame; the ratio is printed as a figure.
    bench_ratios::RunAndPrintRatios(&argc, argv, {{"ScriptBehaviourFrame", "NativeBehaviourFrame", 0}});
    return 0;
}
