// One frame of a scene of 10,000 or 100,000 transforms (100 or 1000 roots, each the top of a chain 100 deep):
// every root moves, which notifies and invalidates its whole chain, then every leaf's world position is read,
// once through the parent walk (GetPosition) and once through the cached world matrix
// (GetLocalToWorldMatrix). The ratio rows compare the cost per transform of the large scene with the small.
// Each benchmark also reports the heap bytes the scene took per transform with its game object.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ObjectModelClasses.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

namespace
{
constexpr int kChainDepth = 100;

// The object model as the engine's start-up leaves it, for the life of one benchmark.
class ObjectModel
{
public:
    ObjectModel()
    {
        StartObjectModel([](void*) { RegisterObjectModelClasses(); });
        PostInitializeAllClasses();
    }
    ~ObjectModel() { StopObjectModel(); }
    ObjectModel(const ObjectModel&) = delete;
    ObjectModel& operator=(const ObjectModel&) = delete;
};

// An active game object with a slightly turned and offset transform below the parent.
Transform* NewNode(Transform* parent, int depth)
{
    GameObject* gameObject = static_cast<GameObject*>(
        ProduceObject(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->Reset();
    Transform* transform =
        static_cast<Transform*>(ProduceObject(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    gameObject->Activate();
    transform->SetLocalPosition(Vector3f(0.1f, 1.0f, 0.05f * static_cast<float>(depth % 7)));
    transform->SetLocalRotation(
        EulerToQuaternion(Vector3f(0.01f, 0.02f * static_cast<float>(depth % 5), 0.0f)));
    if (parent != nullptr)
        transform->SetParent(parent, kLocalPositionStays);
    return transform;
}

struct Scene
{
    std::vector<Transform*> roots;
    std::vector<Transform*> leaves;
};

// Bytes in use on the C heap, mapped blocks included, with the transform node pool counted by the nodes in
// use rather than by its blocks (which it keeps from one scene to the next).
size_t HeapBytesInUse()
{
    struct mallinfo2 info = mallinfo2();
    TransformNodePoolStats pool = GetTransformNodePoolStats();
    return info.uordblks + info.hblkhd - pool.blockCount * pool.bytesPerBlock +
           pool.nodesInUse * pool.bytesPerNode;
}

Scene BuildScene(benchmark::State& state)
{
    int64_t rootCount = state.range(0);
    size_t heapBefore = HeapBytesInUse();
    Scene scene;
    for (int64_t root = 0; root < rootCount; ++root)
    {
        Transform* node = NewNode(nullptr, 0);
        scene.roots.push_back(node);
        for (int depth = 1; depth < kChainDepth; ++depth)
            node = NewNode(node, depth);
        scene.leaves.push_back(node);
    }
    double transforms = static_cast<double>(rootCount * kChainDepth);
    state.counters["heap_bytes_per_transform"] =
        static_cast<double>(HeapBytesInUse() - heapBefore - scene.roots.capacity() * sizeof(Transform*) -
                            scene.leaves.capacity() * sizeof(Transform*)) /
        transforms;
    return scene;
}

void MoveRoots(const Scene& scene, int64_t frame)
{
    float offset = static_cast<float>(frame % 1000) * 0.001f;
    for (size_t i = 0; i < scene.roots.size(); ++i)
        scene.roots[i]->SetLocalPosition(Vector3f(static_cast<float>(i), offset, 0.0f));
}

void FrameReadingPositions(benchmark::State& state)
{
    ObjectModel objectModel;
    Scene scene = BuildScene(state);
    int64_t frame = 0;
    for (auto _ : state)
    {
        MoveRoots(scene, ++frame);
        for (Transform* leaf : scene.leaves)
        {
            Vector3f position = leaf->GetPosition();
            benchmark::DoNotOptimize(position);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kChainDepth);
}

void FrameReadingWorldMatrices(benchmark::State& state)
{
    ObjectModel objectModel;
    Scene scene = BuildScene(state);
    int64_t frame = 0;
    Matrix4x4f world;
    for (auto _ : state)
    {
        MoveRoots(scene, ++frame);
        for (Transform* leaf : scene.leaves)
        {
            leaf->GetLocalToWorldMatrix(world);
            benchmark::DoNotOptimize(world);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kChainDepth);
}
} // namespace

BENCHMARK(FrameReadingPositions)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameReadingWorldMatrices)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // Time per transform at 100,000 against 10,000: the target is at most 1.5x for the parent walk and 1.3x
    // for the matrix cache (and 3 ms per frame, 30 ns per transform, at 100,000).
    bench_ratios::RunAndPrintRatios(
        &argc, argv,
        {
            {"FrameReadingPositions/1000", "FrameReadingPositions/100", 1.5},
            {"FrameReadingWorldMatrices/1000", "FrameReadingWorldMatrices/100", 1.3},
        });
    return 0;
}
