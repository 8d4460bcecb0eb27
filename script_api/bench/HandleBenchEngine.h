#pragma once
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

// The benchmarks' own script classes ("Bench.dll", ComponentLookupBench.cpp).
inline constexpr const char* kBenchImageName = "Bench.dll";
void RegisterBenchScripts(script_runtime::ImageBuilder& image);

// What the handle benchmarks share: the engine and the script runtime started with the generated binding
// list and the script API's image (HandleBenchMain.cpp), and the objects they are measured on.
template <typename T> T* ProduceForBench()
{
    return static_cast<T*>(ProduceObject(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// An active game object with its transform, under the parent when one is given.
inline GameObject* NewBenchGameObject(const char* name, GameObject* parent = nullptr)
{
    GameObject* gameObject = ProduceForBench<GameObject>();
    gameObject->SetName(name);
    Transform* transform = ProduceForBench<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent->GetTransformComponent(), kLocalPositionStays);
    gameObject->SetActive(true);
    return gameObject;
}

template <typename Handle> Handle* HandleOf(Object* object)
{
    return static_cast<Handle*>(GetOrCreateScriptingWrapper(object));
}

// Counts the bytes the script heap hands out while the benchmark loop runs, as "managed bytes/call".
class ManagedAllocationCounter
{
public:
    explicit ManagedAllocationCounter(benchmark::State& state) : m_State(state), m_Start(GC_get_total_bytes())
    {
    }
    ~ManagedAllocationCounter()
    {
        const double bytes = static_cast<double>(GC_get_total_bytes() - m_Start);
        const double calls = static_cast<double>(m_State.iterations());
        m_State.counters["managed bytes/call"] = calls > 0 ? bytes / calls : 0.0;
    }
    ManagedAllocationCounter(const ManagedAllocationCounter&) = delete;
    ManagedAllocationCounter& operator=(const ManagedAllocationCounter&) = delete;

private:
    benchmark::State& m_State;
    size_t m_Start;
};
