// GetComponent<Transform>() and GetComponent<T>() of a script class through the script API, on a game
// object with eight components (its transform, six script behaviours of another class, then the one
// looked for), against the engine's own lookup plus the cached wrapper.
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "bench/HandleBenchEngine.h"
#include "script_api/transforms/TransformHandle.h"

namespace
{
// Shares only the MonoBehaviour base with Target, so a search for Target has to examine a Filler
// and reject it.
struct Filler : OxlenEngine::MonoBehaviour
{
};
struct Target : OxlenEngine::MonoBehaviour
{
};

// Makes the script asset that ties a behaviour to a class of the bench image. The class name and
// the namespace "Bench" must match what RegisterBenchScripts registers. Init comes before
// AwakeFromLoad so that the script wakes with its names already set.
MonoScript* ScriptOf(const char* className)
{
    MonoScript* script = ProduceForBench<MonoScript>();
    script->Init("", className, "Bench", kBenchImageName, false);
    script->AwakeFromLoad(kAwakePlain);
    return script;
}

// Builds the game object once and shares it among the four lookups. NewBenchGameObject adds the
// transform and the loop adds seven behaviours, 1 + 7 = 8, with the Target last, so that a walk
// from the front passes everything else first.
GameObject* EightComponents()
{
    static GameObject* gameObject = nullptr;
    if (gameObject != nullptr)
        return gameObject;
    gameObject = NewBenchGameObject("Eight");
    // Behaviours refer to their script by instance ID, so the six fillers share one script asset.
    const int32_t filler = ScriptOf("Filler")->GetInstanceID();
    const int32_t target = ScriptOf("Target")->GetInstanceID();
    for (int32_t script : {filler, filler, filler, filler, filler, filler, target})
    {
        MonoBehaviour* behaviour = ProduceForBench<MonoBehaviour>();
        behaviour->SetScript(script);
        gameObject->AddComponentInternal(behaviour);
    }
    return gameObject;
}

void ScriptGetTransform(benchmark::State& state)
{
    auto* handle = HandleOf<OxlenEngine::GameObject>(EightComponents());
    // Constructed after the handle exists, so the wrapper's own allocation stays out of the count.
    // Its destructor writes the counter when the function ends, after the loop.
    ManagedAllocationCounter managed(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(handle->GetComponent<OxlenEngine::Transform>());
}
BENCHMARK(ScriptGetTransform);

// The result of the search is dereferenced without a null check, which relies on
// NewBenchGameObject having added a transform.
void EngineGetTransform(benchmark::State& state)
{
    GameObject* gameObject = EightComponents();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            gameObject->FindComponentDerived(ClassID::Transform)->GetCachedScriptObject());
}
BENCHMARK(EngineGetTransform);

void ScriptGetScriptComponent(benchmark::State& state)
{
    auto* handle = HandleOf<OxlenEngine::GameObject>(EightComponents());
    // A failed lookup would otherwise be timed as if it were a valid result. After SkipWithError
    // the loop runs no iterations, and the allocation counter then reports 0 instead of dividing
    // by zero.
    if (handle->GetComponent<Target>() == nullptr)
        state.SkipWithError("the script component was not found");
    ManagedAllocationCounter managed(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(handle->GetComponent<Target>());
}
BENCHMARK(ScriptGetScriptComponent);

// The component walk a native caller writes: the first script behaviour whose class derives from Target.
void EngineGetScriptComponent(benchmark::State& state)
{
    GameObject* gameObject = EightComponents();
    // Looked up once before the loop, so only the component walk is timed.
    ScriptingClass* target = script_runtime::ClassOf<Target>();
    for (auto _ : state)
    {
        // Reset for each pass, since a non-null value ends the walk. With the components in the
        // order they were added, index 0 is the transform and is skipped, 1 to 6 fail the subclass
        // test and 7 matches.
        ScriptingObject* found = nullptr;
        for (size_t index = 0; index < gameObject->GetComponentCount() && found == nullptr; ++index)
        {
            // This test must come before the cast below, which is unchecked and valid only for a
            // MonoBehaviour or a class derived from it.
            if (!IsDerivedFrom(gameObject->GetComponentClassIDAtIndex(index), ClassID::MonoBehaviour))
                continue;
            auto& behaviour = static_cast<MonoBehaviour&>(gameObject->GetComponentAtIndex(index));
            if (ScriptingClassIsSubclassOf(behaviour.GetScriptClass(), target))
                found = behaviour.GetCachedScriptObject();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(EngineGetScriptComponent);
} // namespace

// Sits outside the unnamed namespace because HandleBenchMain.cpp passes it to StartMono through
// the image table. The names given here are the ones ScriptOf looks for.
void RegisterBenchScripts(script_runtime::ImageBuilder& image)
{
    image.Class<Filler, OxlenEngine::MonoBehaviour>("Bench", "Filler");
    image.Class<Target, OxlenEngine::MonoBehaviour>("Bench", "Target");
}
