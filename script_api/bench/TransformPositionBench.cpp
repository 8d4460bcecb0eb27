// The world position of a transform four levels deep (three ancestors), read and written through the
// script API against Transform::GetPosition and SetPosition called directly.
#include "bench/HandleBenchEngine.h"
#include "script_api/transforms/TransformHandle.h"

namespace
{
// Builds the chain once and returns the deepest transform to all four benchmarks. The two that
// write move this same transform, so its position on entry depends on what ran earlier.
Transform* DeepTransform()
{
    static Transform* deepest = nullptr;
    if (deepest != nullptr)
        return deepest;
    // Null for the first pass, which makes Level1 a root; each later pass parents the new object
    // under the one before it.
    GameObject* level = nullptr;
    for (const char* name : {"Level1", "Level2", "Level3", "Level4"})
    {
        level = NewBenchGameObject(name, level);
        level->GetTransformComponent()->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
        // The sine and cosine of 22.5 degrees, a unit quaternion for a 45 degree turn. Every level
        // has a rotation and an offset, so none of the ancestors is an identity step in the world
        // position.
        level->GetTransformComponent()->SetLocalRotation(Quaternionf(0.0f, 0.38268343f, 0.0f, 0.92387953f));
    }
    deepest = level->GetTransformComponent();
    return deepest;
}

void ScriptGetPosition(benchmark::State& state)
{
    auto* handle = HandleOf<OxlenEngine::Transform>(DeepTransform());
    ManagedAllocationCounter managed(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(handle->get_position());
}
BENCHMARK(ScriptGetPosition);

void DirectGetPosition(benchmark::State& state)
{
    Transform* transform = DeepTransform();
    for (auto _ : state)
        benchmark::DoNotOptimize(transform->GetPosition());
}
BENCHMARK(DirectGetPosition);

// Alternates between two positions, so that every write changes the transform.
void ScriptSetPosition(benchmark::State& state)
{
    auto* handle = HandleOf<OxlenEngine::Transform>(DeepTransform());
    const OxlenEngine::Vector3 positions[] = {{4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f}};
    size_t next = 0;
    ManagedAllocationCounter managed(state);
    for (auto _ : state)
    {
        handle->set_position(positions[next]);
        // Flips the index between 0 and 1 without a branch, keeping the loop's own cost small
        // beside the write.
        next ^= 1;
    }
}
BENCHMARK(ScriptSetPosition);

void DirectSetPosition(benchmark::State& state)
{
    Transform* transform = DeepTransform();
    // The same two positions as in ScriptSetPosition, so both benchmarks perform the same sequence
    // of writes.
    const Vector3f positions[] = {{4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f}};
    size_t next = 0;
    for (auto _ : state)
    {
        transform->SetPosition(positions[next]);
        next ^= 1;
    }
}
BENCHMARK(DirectSetPosition);
} // namespace
