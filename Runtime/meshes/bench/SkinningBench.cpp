// The per-frame skinning step over ten skinned mesh renderers of 1,000 vertices each (four bones a vertex,
// positions, normals and tangents, CPU path through the device's asynchronous jobs on the job queue's
// workers), with each draw's wait for its job, against the foundation's four-bone kernel called directly over
// the same 10,000 vertices on one thread. Built by the normal build, run by hand:
//   build/Runtime/meshes/oxlen_skinning_bench --benchmark_repetitions=3
//     --benchmark_enable_random_interleaving=true
// Target: the step within 1.3x of the kernel. The step's output is checked once against the kernel's bytes.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/SkinningKernels.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Measures a frame of skinning ten renderers through the job queue against one direct kernel call
// over the same vertices. Scene starts the libraries, builds the renderers on a device whose
// vertex buffers are plain memory, and keeps matching arrays of matrices, vertices and influences
// for the kernel. Frame schedules the work and waits for it; Outputs gathers what the renderers
// wrote, in the order in which the kernel's input was laid out. SkinningStep compares the two
// results before timing, so the layouts have to stay in step.
constexpr int32_t kRenderers = 10;
constexpr int32_t kVerticesPerRenderer = 1000;
constexpr int32_t kBones = 4;
constexpr size_t kStride = 40;

// A device whose vertex buffers are memory blocks, mapped in place.
class MemoryBufferDevice final : public RecordingGfxDevice
{
public:
    // The device keeps ownership; the caller gets a plain pointer, which stays valid as the vector
    // grows because each buffer is its own allocation.
    VertexBuffer* CreateVertexBuffer() override
    {
        buffers.push_back(std::make_unique<VertexBuffer>());
        return buffers.back().get();
    }
    // Replaces the whole content: the block is zeroed at the new size, then filled if data was
    // passed. Pointers handed out earlier by BeginVertexBufferWrite for this buffer must not be
    // used after this.
    void UpdateVertexBuffer(VertexBuffer* buffer, int32_t usage, int32_t, size_t size,
                            const void* data) override
    {
        buffer->usageMode = usage;
        buffer->size = size;
        std::vector<uint8_t>& bytes = contents[buffer];
        bytes.assign(size, 0);
        if (data != nullptr)
            std::memcpy(bytes.data(), data, size);
    }
    // Hands out the stored bytes themselves, so a job's writes land in contents directly and
    // EndVertexBufferWrite has nothing to copy. Map entries do not move when others are added, so
    // a mapping survives the creation of further buffers.
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t) override
    {
        return contents[buffer].data() + offset;
    }
    void EndVertexBufferWrite(VertexBuffer*, size_t) override {}
    // Drops the bytes but leaves the VertexBuffer object in buffers until the device goes, so its
    // address cannot come back as the key of a newer buffer.
    void DeleteVertexBuffer(VertexBuffer* buffer) override { contents.erase(buffer); }

    std::vector<std::unique_ptr<VertexBuffer>> buffers;
    std::map<const VertexBuffer*, std::vector<uint8_t>> contents;
};

Object* Produce(int32_t classID)
{
    return ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
}

// The transform is reset and attached before the object is activated, and the position is set
// last, so Reset cannot undo it.
GameObject& NewGameObject(const Vector3f& position)
{
    auto* gameObject = static_cast<GameObject*>(Produce(ClassID::GameObject));
    gameObject->Reset();
    auto* transform = static_cast<Transform*>(Produce(ClassID::Transform));
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    gameObject->Activate();
    transform->SetPosition(position);
    return *gameObject;
}

// The object model, the meshes and the job queue started, the renderers made visible with their meshes and
// bones, and the same vertices, influences and skin matrices laid out for the kernel.
class Scene
{
public:
    Scene()
    {
        // The queue and the device are in place before the meshes library and the object model
        // start, and the classes are registered before any object is produced. The destructor
        // undoes these steps in reverse.
        CreateJobQueue();
        SetGfxDevice(&device);
        StartMeshes();
        StartObjectModel(
            [](void*)
            {
                RegisterObjectModelClasses();
                RegisterMeshClass();
                RegisterRendererClass();
                RegisterSkinnedMeshRendererClass();
            });
        PostInitializeAllClasses();

        std::mt19937 random(112);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        // The lower bound keeps the sum of four weights at 0.2 or more, so the division that
        // normalises them below never meets zero.
        std::uniform_real_distribution<float> weight(0.05f, 1.0f);
        std::vector<int32_t> boneIDs;
        for (int32_t bone = 0; bone < kBones; ++bone)
        {
            Transform& transform =
                *NewGameObject(Vector3f(value(random), value(random), value(random))).GetTransformComponent();
            boneIDs.push_back(transform.GetInstanceID());
            // The world matrix is taken once for the kernel. The bones never move afterwards, so
            // it stays equal to what the renderers read in each frame.
            Matrix4x4f world;
            transform.GetLocalToWorldMatrix(world);
            matrices.push_back(world);
        }
        // With identity bind poses a bone's world matrix is already its skin matrix, so the kernel
        // can use the matrices collected above without another multiplication.
        Matrix4x4f bindPoses[kBones];
        for (Matrix4x4f& pose : bindPoses)
            pose.SetIdentity();

        for (int32_t index = 0; index < kRenderers; ++index)
        {
            std::vector<Vector3f> positions, normals;
            std::vector<Vector4f> tangents;
            std::vector<BoneInfluence> skin;
            for (int32_t vertex = 0; vertex < kVerticesPerRenderer; ++vertex)
            {
                positions.emplace_back(value(random), value(random), value(random));
                // The fixed z of 1 rules out a zero-length vector, which could not be normalised.
                normals.push_back(Normalize(Vector3f(value(random), value(random), 1.0f)));
                tangents.emplace_back(1.0f, 0.0f, 0.0f, 1.0f);
                BoneInfluence influence = {};
                float sum = 0.0f;
                for (int32_t slot = 0; slot < 4; ++slot)
                {
                    influence.weight[slot] = weight(random);
                    // Slot and bone index coincide, so each vertex is influenced by all four
                    // bones.
                    influence.boneIndex[slot] = slot;
                    sum += influence.weight[slot];
                }
                // Scales the weights to a sum of 1: 0.2, 0.2, 0.4 and 0.8 add up to 1.6 and become
                // 0.125, 0.125, 0.25 and 0.5.
                for (float& share : influence.weight)
                    share /= sum;
                skin.push_back(influence);
            }
            auto* mesh = static_cast<Mesh*>(Produce(ClassID::Mesh));
            mesh->SetVertices(positions.data(), kVerticesPerRenderer);
            mesh->SetNormals(normals.data(), kVerticesPerRenderer);
            mesh->SetTangents(tangents.data(), kVerticesPerRenderer);
            const uint32_t triangle[3] = {0, 1, 2};
            mesh->SetTriangles(0, triangle, 3, kPrimitiveTriangles);
            mesh->SetBoneWeights(skin.data(), kVerticesPerRenderer);
            mesh->SetBindposes(bindPoses, kBones);
            // The kernel's input is copied from the mesh's own vertex block once all channels are
            // set, so both sides start from the same interleaved bytes. This relies on the mesh
            // laying out position, normal and tangent in kStride bytes; each mesh adds 40,000.
            const uint8_t* block = mesh->GetSharedMeshData().m_VertexData.GetData();
            source.insert(source.end(), block, block + kStride * kVerticesPerRenderer);
            influences.insert(influences.end(), skin.begin(), skin.end());

            auto* renderer = static_cast<SkinnedMeshRenderer*>(Produce(ClassID::SkinnedMeshRenderer));
            NewGameObject(Vector3f(0.0f, 0.0f, 0.0f)).AddComponentInternal(renderer);
            renderer->SetMaterialCount(1);
            renderer->SetQuality(4);
            renderer->SetSharedMesh(mesh);
            renderer->AwakeFromLoad(kAwakePlain);
            // All ten renderers share the same four bones, which lets the kernel cover all the
            // vertices in one call with a single matrix array.
            renderer->SetBones(boneIDs.data(), boneIDs.size());
            renderer->RendererBecameVisible();
            renderers.push_back(renderer);
        }
    }
    // The members are destroyed after this body has run, so the device still exists while the
    // object model and the meshes library stop.
    ~Scene()
    {
        StopObjectModel();
        StopMeshes();
        SetGfxDevice(nullptr);
        DestroyJobQueue();
    }

    // First starts the update of all renderers, then waits for each in turn. Waiting only after
    // everything is scheduled lets the jobs overlap on the workers, and finishing the waits here
    // means that Outputs reads completed buffers and no work spills into the next iteration.
    void Frame()
    {
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
        for (SkinnedMeshRenderer* renderer : renderers)
            renderer->ReleasePendingDeformation();
    }
    // One pass over the ten meshes laid end to end: 400,000 bytes, so output needs the same size
    // as source.
    void Kernel(uint8_t* output) const
    {
        SkinVertices4BonesNormalsTangents(matrices.data(), source.data(), source.data() + source.size(),
                                          influences.data(), output);
    }
    // The renderers' output buffers, one after the other.
    std::vector<uint8_t> Outputs()
    {
        std::vector<uint8_t> bytes;
        for (SkinnedMeshRenderer* renderer : renderers)
        {
            // A renderer without stored output adds nothing here, which leaves the result shorter
            // than the kernel's and makes the comparison in SkinningStep fail.
            const std::vector<uint8_t>& output = device.contents[renderer->GetOutputBuffer()];
            bytes.insert(bytes.end(), output.begin(), output.end());
        }
        return bytes;
    }

    MemoryBufferDevice device;
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<Matrix4x4f> matrices;
    std::vector<uint8_t> source;
    std::vector<BoneInfluence> influences;
};

// Built on first use, which comes after main has called StartFoundation, and torn down at process
// exit. Both benchmarks share it, so the libraries start once.
Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void SkinningStep(benchmark::State& state)
{
    Scene& scene = GetScene();
    // One untimed frame fills the output buffers for the comparison and also keeps first-frame
    // work out of the measurement.
    scene.Frame();
    std::vector<uint8_t> expected(scene.source.size());
    scene.Kernel(expected.data());
    if (scene.Outputs() != expected)
    {
        std::fprintf(stderr, "the skinning step and the kernel wrote different bytes\n");
        std::exit(1);
    }
    for (auto _ : state)
        scene.Frame();
    state.SetItemsProcessed(state.iterations() * kRenderers * kVerticesPerRenderer);
}

void DirectKernel(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::vector<uint8_t> output(scene.source.size());
    for (auto _ : state)
    {
        scene.Kernel(output.data());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRenderers * kVerticesPerRenderer);
}
// Wall-clock time is needed because the skinning runs on worker threads, whose CPU time the main
// thread's clock does not include. The kernel is timed in the same way to keep the ratio
// meaningful.
BENCHMARK(SkinningStep)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(DirectKernel)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    // The memory manager's allocators as in the player (the main thread's temporary stack, the job
    // allocator's lanes), not the fallback heap it starts on.
    StartFoundation();
    // UseRealTime appends "/real_time" to a benchmark's name, so the names in this row have to
    // carry it.
    bench_ratios::RunAndPrintRatios(&argc, argv, {{"SkinningStep/real_time", "DirectKernel/real_time", 1.3}});
    return 0;
}
