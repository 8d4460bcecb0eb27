/*
 * Skins vertices through SkinMesh and its job forms and checks the results, in places byte for
 * byte against scalar loops. A test creates a SkinMeshInfo record, fills in matrices, weights,
 * vertex pointers, strides, offsets and counts, and runs it directly, on the job queue or through
 * the device's asynchronous jobs. The record points at the caller's vertices and influences, so
 * these must outlive the run. Bones, blend shape weights or the lack of both select what happens
 * to positions, while the flags and the layout decide which other channels are skinned and which
 * are just copied.
 */
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/meshes/skinning/SkinMesh.h"
#include "Runtime/meshes/skinning/SkinMeshInfo.h"
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/testsupport/GuardedBuffer.h"
#include "Runtime/testsupport/ScalarVertexStreams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace
{
// Lets a unique_ptr own a record. The matrices and weights share the record's block, and a job may
// still be filling it, so it must go through DeleteSkinMeshInfo rather than a plain delete.
struct RecordDeleter
{
    void operator()(SkinMeshInfo* info) const { DeleteSkinMeshInfo(info); }
};
using Record = std::unique_ptr<SkinMeshInfo, RecordDeleter>;

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    // Get takes the row and then the column, so the translation fills the top of the last column.
    matrix.Get(0, 3) = x;
    matrix.Get(1, 3) = y;
    matrix.Get(2, 3) = z;
    return matrix;
}

// Bone matrices with every element filled from the generator.
std::vector<Matrix4x4f> RandomBones(std::mt19937& random, size_t count)
{
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::vector<Matrix4x4f> bones(count);
    for (Matrix4x4f& bone : bones)
        for (float& element : bone.m_Data)
            element = value(random);
    return bones;
}

// A vertex of position, normal and tangent (the packed form of the kernels with normals and tangents).
struct PackedVertex
{
    Vector3f position;
    Vector3f normal;
    float tangent[4];
};
// The records below use offsets 12 and 24 and this size as the stride, which holds only without
// padding: 12 + 12 + 16 bytes.
static_assert(sizeof(PackedVertex) == 40);

class SkinMeshTest : public MeshTest
{
protected:
    void SetUp() override
    {
        MeshTest::SetUp();
        CreateJobQueue();
    }
    void TearDown() override
    {
        // Reverse order of the set-up: the queue goes first, while everything the base fixture
        // made is still there.
        DestroyJobQueue();
        MeshTest::TearDown();
    }

    // A record over the vertices (packed position, normal, tangent) with the bones.
    static Record MakeRecord(const std::vector<PackedVertex>& input, void* output, int32_t boneCount,
                             int32_t blendShapeCount)
    {
        // The counts given here size the arrays inside the block. The record's own count fields
        // start at 0 and have to be set separately, as below.
        Record info(CreateSkinMeshInfo(boneCount, blendShapeCount));
        // The record keeps bare pointers, so both the input vector and the output memory must stay
        // in place while it is used.
        info->inVertices = input.data();
        info->outVertices = output;
        info->inStride = info->outStride = sizeof(PackedVertex);
        info->normalOffset = 12;
        info->tangentOffset = 24;
        info->hasNormals = true;
        info->hasTangents = true;
        info->vertexCount = static_cast<int32_t>(input.size());
        info->boneCount = boneCount;
        info->blendShapeWeightCount = blendShapeCount;
        return info;
    }
};
} // namespace

TEST_F(SkinMeshTest, RecordsHoldTheirMatricesAndWeightsInOneAlignedBlock)
{
    struct Row
    {
        int32_t bones, weights, matrices;
    };
    // With neither bones nor weights there is still one matrix; with weights alone there is none.
    // Twenty bones and seven weights take 20 times 64 plus 7 times 4, or 1,308 bytes, after the
    // header.
    for (const Row& row : {Row{0, 0, 1}, Row{3, 0, 3}, Row{0, 5, 0}, Row{20, 7, 20}})
    {
        Record info(CreateSkinMeshInfo(row.bones, row.weights));
        const auto* base = reinterpret_cast<const uint8_t*>(info.get());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(base) % 64, 0u);
        EXPECT_EQ(GetSkinMeshInfoSize(row.bones, row.weights),
                  kSkinMeshInfoHeaderSize + 64u * row.matrices + 4u * row.weights);
        // An array without elements is a null pointer rather than a pointer to the end of the
        // header.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(info->boneMatrices),
                  row.matrices == 0 ? nullptr : base + kSkinMeshInfoHeaderSize)
            << row.bones << " " << row.weights;
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(info->blendShapeWeights),
                  row.weights == 0 ? nullptr : base + kSkinMeshInfoHeaderSize + 64u * row.matrices);
        EXPECT_EQ(info->deferredOutput, nullptr);
        EXPECT_EQ(info->outVertices, nullptr);
        // Creation makes room for the bones but leaves the count at 0, even in the row with
        // twenty.
        EXPECT_EQ(info->boneCount, 0);
        EXPECT_EQ(info->vertexCount, 0);
        EXPECT_FALSE(info->hasNormals);
        EXPECT_TRUE(info->jobFence.IsEmpty());
        EXPECT_EQ(info->sharedMeshData, nullptr);
    }
    // The matrices follow the header directly, so a header that is a multiple of 64 keeps them on
    // the block's 64-byte alignment.
    EXPECT_EQ(kSkinMeshInfoHeaderSize % 64, 0u);
}

TEST_F(SkinMeshTest, DeletingARecordWaitsForTheJobThatFillsIt)
{
    // A plain pointer rather than a Record, because the deletion is the step under test and must
    // happen once, at a chosen point.
    SkinMeshInfo* info = CreateSkinMeshInfo(1, 0);
    std::atomic<bool> finished = false;
    struct Fill
    {
        SkinMeshInfo* info;
        std::atomic<bool>* finished;
    } fill{info, &finished};
    ScheduleSingleJob(
        info->jobFence,
        [](void* data)
        {
            auto& work = *static_cast<Fill*>(data);
            // Gives the deletion time to start while the job is still unfinished, so that a
            // missing wait would show.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            *work.info->boneMatrices = Translation(1, 2, 3);
            // Set last, so that true means the matrix has been written too. Without the wait, the
            // job would write into a block already freed.
            work.finished->store(true);
        },
        &fill);
    DeleteSkinMeshInfo(info);
    EXPECT_TRUE(finished.load());
}

TEST_F(SkinMeshTest, BlendShapeFramesApplyByTheirFullWeights)
{
    // Frames at full weights 50 and 100 move vertex 0 by x and by y; a single frame at 100 moves it by z.
    BlendShapeData shapes(kMemDynamicArray);
    // Each entry holds a position, a normal and a tangent offset and, last, the index of the
    // vertex it moves; here that is vertex 0 throughout.
    shapes.vertices.push_back({Vector3f(1, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 0), 0});
    shapes.vertices.push_back({Vector3f(0, 1, 0), Vector3f(0, 1, 0), Vector3f(0, 1, 0), 0});
    shapes.vertices.push_back({Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1), 0});
    // First entry, number of entries, has normals, has tangents: frame 0 has both, frame 1 normals
    // only and frame 2 neither.
    shapes.shapes.push_back({0, 1, true, true});
    shapes.shapes.push_back({1, 1, true, false});
    shapes.shapes.push_back({2, 1, false, false});
    shapes.fullWeights = {50.0f, 100.0f, 100.0f};
    shapes.channels.resize(2);
    // Channel 0 takes frames 0 and 1, and channel 1 takes frame 2. A record's weights are indexed
    // by channel, not by frame.
    shapes.channels[0].frameIndex = 0;
    shapes.channels[0].frameCount = 2;
    shapes.channels[1].frameIndex = 2;
    shapes.channels[1].frameCount = 1;

    struct Row
    {
        float pair, single;
        Vector3f position;
    };
    // At 75 the pair is halfway between 50 and 100, so each frame counts one half. At 25 only the
    // first counts, by 25 / 50. Weights beyond the last frame, 150 and 200, stop at its full
    // effect, and 0.0001 must come out as no movement.
    const Row rows[] = {
        {75.0f, 0.0f, {0.5f, 0.5f, 0}}, {25.0f, 0.0f, {0.5f, 0, 0}},   {150.0f, 0.0f, {0, 1, 0}},
        {0.0f, 200.0f, {0, 0, 1}},      {0.0001f, 0.0001f, {0, 0, 0}}, {100.0f, 50.0f, {0, 1, 0.5f}},
    };
    const std::vector<PackedVertex> input(2, PackedVertex{});
    for (const Row& row : rows)
    {
        std::vector<PackedVertex> output(2);
        Record info = MakeRecord(input, output.data(), 0, 2);
        info->blendShapes = &shapes;
        info->blendShapeWeights[0] = row.pair;
        info->blendShapeWeights[1] = row.single;
        SkinMesh(*info);
        EXPECT_EQ(output[0].position, row.position) << row.pair << " " << row.single;
        EXPECT_EQ(output[1].position, Vector3f()) << "other vertices keep the input";
    }

    // Normals move only where the frame has them, tangents only where it has both.
    std::vector<PackedVertex> output(2);
    Record info = MakeRecord(input, output.data(), 0, 2);
    info->blendShapes = &shapes;
    info->blendShapeWeights[0] = 75.0f;
    info->blendShapeWeights[1] = 100.0f;
    SkinMesh(*info);
    // The pair at 75 gives one half of each frame's normal, and the sum is not brought to unit
    // length. The third frame has full weight but no normals, so z stays 0.
    EXPECT_EQ(output[0].normal, Vector3f(0.5f, 0.5f, 0));
    // Of the frames in use only the first has tangents, so just its half along x arrives.
    EXPECT_EQ(Vector3f(output[0].tangent[0], output[0].tangent[1], output[0].tangent[2]),
              Vector3f(0.5f, 0, 0));
    info->hasNormals = false;
    // Cleared so that values left by the run above cannot pass for new ones.
    output.assign(2, PackedVertex{});
    SkinMesh(*info);
    EXPECT_EQ(output[0].normal, Vector3f()) << "a record without normals";
    // The tangent needs the normals flag as well: hasTangents is still set, yet the tangent stays
    // as it was in the input.
    EXPECT_EQ(output[0].tangent[0], 0.0f);
}

TEST_F(SkinMeshTest, TwoBonesBlendTheirMatricesByTheStoredWeights)
{
    const std::vector<PackedVertex> input = {{{1, 2, 3}, {0, 1, 0}, {1, 0, 0, -1}}};
    std::vector<PackedVertex> output(1);
    Record info = MakeRecord(input, output.data(), 2, 0);
    info->boneMatrices[0] = Translation(4, 0, 0);
    info->boneMatrices[1] = Translation(0, 8, 0);
    // Bone 1 also doubles x. The translations leave directions alone, so this scale is what shows
    // that the tangent is skinned.
    info->boneMatrices[1].Get(0, 0) = 2.0f;
    // The weights come first and the bone indices second: a quarter of bone 0 and three quarters
    // of bone 1.
    const BoneInfluence2 influence = {{0.25f, 0.75f}, {0, 1}};
    info->bonesPerVertex = 2;
    info->influences = &influence;
    SkinMesh(*info);
    // 0.25 (1 + 4, 2, 3) + 0.75 (2, 2 + 8, 3)
    EXPECT_EQ(output[0].position, Vector3f(2.75f, 8.0f, 3.0f));
    EXPECT_EQ(output[0].normal, Vector3f(0, 1, 0));
    // 0.25 times 1 plus 0.75 times 2; the blended direction is not brought to unit length.
    EXPECT_EQ(output[0].tangent[0], 1.75f);
    EXPECT_EQ(output[0].tangent[3], -1.0f) << "tangent w is kept";
}

TEST_F(SkinMeshTest, WithoutWeightsAndBonesPositionsTurnByTheMatrixWithoutItsTranslation)
{
    const std::vector<PackedVertex> input = {{{1, 2, 3}, {0, 1, 0}, {1, 0, 0, 1}}};
    std::vector<PackedVertex> output(1);
    Record info = MakeRecord(input, output.data(), 0, 0);
    Matrix4x4f matrix = Translation(10, 10, 10);
    // A quarter turn about z, with x' = -y and y' = x, so (1, 2, 3) becomes (-2, 1, 3). Had the
    // translation counted, each coordinate would be 10 higher.
    matrix.Get(0, 0) = 0;
    matrix.Get(1, 0) = 1;
    matrix.Get(0, 1) = -1;
    matrix.Get(1, 1) = 0;
    *info->boneMatrices = matrix;
    SkinMesh(*info);
    EXPECT_EQ(output[0].position, Vector3f(-2, 1, 3));
    // Turned by the matrix, this normal would be (-1, 0, 0).
    EXPECT_EQ(output[0].normal, Vector3f(0, 1, 0)) << "the rest is copied";
}

TEST_F(SkinMeshTest, TangentsWithoutNormalsSkinPositionsOnly)
{
    // Position and tangent: a layout the kernels do not have.
    struct Vertex
    {
        Vector3f position;
        float tangent[4];
    };
    const std::vector<Vertex> input = {{{1, 0, 0}, {1, 0, 0, 1}}, {{0, 1, 0}, {0, 1, 0, -1}}};
    std::vector<Vertex> output(2);
    Record info(CreateSkinMeshInfo(1, 0));
    *info->boneMatrices = Translation(0, 0, 5);
    // Tripling x tells the two channels apart: position (1, 0, 0) goes to (3, 0, 5), while a
    // skinned tangent would have x = 3 instead of 1.
    info->boneMatrices->Get(0, 0) = 3.0f;
    // With one bone a vertex the influence is just the bone's index, without a weight.
    const uint32_t influences[2] = {0, 0};
    info->bonesPerVertex = 1;
    info->influences = influences;
    info->boneCount = 1;
    info->inVertices = input.data();
    info->outVertices = output.data();
    info->inStride = info->outStride = sizeof(Vertex);
    info->tangentOffset = 12;
    // hasNormals keeps the false it was created with, which makes this the combination of tangents
    // without normals.
    info->hasTangents = true;
    info->vertexCount = 2;
    SkinMesh(*info);
    EXPECT_EQ(output[0].position, Vector3f(3, 0, 5));
    EXPECT_EQ(output[1].position, Vector3f(0, 1, 5));
    EXPECT_EQ(output[0].tangent[0], 1.0f) << "the tangent is copied, not skinned";
    EXPECT_EQ(output[1].tangent[3], -1.0f);
}

namespace
{
// Skins the packed vertices through SkinMesh with input and output against guard pages, and compares the
// bytes with the scalar reference loop of the form.
template <typename Influence, bool Normals, bool Tangents>
void ExpectScalarBytes(int32_t bonesPerVertex, const std::vector<Matrix4x4f>& bones,
                       const std::vector<Influence>& influences, const std::vector<float>& vertices,
                       size_t count)
{
    // 12, 24 or 40 bytes. The vertex floats are taken as one plain run and cut at this stride, so
    // the same array serves each form.
    constexpr size_t stride = 12 + (Normals ? 12 : 0) + (Tangents ? 16 : 0);
    GuardedBuffer source(count * stride);
    source.Fill(vertices.data());
    GuardedBuffer output(count * stride);
    // The influences are guarded too and hold exactly count entries, so a load beyond the last one
    // does not go unnoticed.
    GuardedBuffer guardedInfluences(count * sizeof(Influence));
    guardedInfluences.Fill(influences.data());
    std::vector<uint8_t> expected(count * stride);
    // The reference reads the same source and influences as the record below, so both start from
    // identical bytes.
    scalar_streams::SkinVertices<Normals, Tangents>(
        bones.data(), source.Data(), count, reinterpret_cast<const Influence*>(guardedInfluences.Data()),
        expected.data());

    Record info(CreateSkinMeshInfo(static_cast<int32_t>(bones.size()), 0));
    std::memcpy(info->boneMatrices, bones.data(), bones.size() * sizeof(Matrix4x4f));
    info->boneCount = static_cast<int32_t>(bones.size());
    info->bonesPerVertex = bonesPerVertex;
    info->influences = guardedInfluences.Data();
    info->inVertices = source.Data();
    info->outVertices = output.Data();
    info->inStride = info->outStride = static_cast<int32_t>(stride);
    // The offsets are set for each form alike; the two flags say whether the channels are there at
    // all.
    info->normalOffset = 12;
    info->tangentOffset = 24;
    info->hasNormals = Normals;
    info->hasTangents = Tangents;
    info->vertexCount = static_cast<int32_t>(count);
    SkinMesh(*info);
    // Bytes rather than values within a tolerance: the kernels must round just as the scalar loop
    // does, so even a changed order of additions can fail here.
    EXPECT_EQ(std::memcmp(output.Data(), expected.data(), expected.size()), 0)
        << bonesPerVertex << " bones, normals " << Normals << ", tangents " << Tangents << ", " << count;
}

template <typename Influence>
void ExpectEveryFormMatchesTheScalarLoops(int32_t bonesPerVertex, const std::vector<Influence>& influences,
                                          const std::vector<Matrix4x4f>& bones,
                                          const std::vector<float>& vertices)
{
    // The arrays passed in hold 37 vertices, so a count must not be larger than that.
    for (size_t count : {1, 2, 37})
    {
        // Tangents without normals are left out, since the kernels have no such form.
        ExpectScalarBytes<Influence, false, false>(bonesPerVertex, bones, influences, vertices, count);
        ExpectScalarBytes<Influence, true, false>(bonesPerVertex, bones, influences, vertices, count);
        ExpectScalarBytes<Influence, true, true>(bonesPerVertex, bones, influences, vertices, count);
    }
}
} // namespace

TEST_F(SkinMeshTest, EveryFormGivesTheBytesOfTheScalarLoops)
{
    // A fixed seed keeps the inputs the same from run to run, so that a failure can be repeated.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::uniform_real_distribution<float> weight(0.0f, 1.0f);
    // Both ends are included, which matches the six bones made below; a higher index would read
    // past the matrices.
    std::uniform_int_distribution<uint32_t> bone(0, 5);
    const std::vector<Matrix4x4f> bones = RandomBones(random, 6);
    // Ten floats a vertex cover the largest form of 40 bytes; the smaller forms use only the front
    // of the array.
    std::vector<float> vertices(37 * 10);
    for (float& element : vertices)
        element = value(random);
    std::vector<uint32_t> one(37);
    std::vector<BoneInfluence2> two(37);
    std::vector<BoneInfluence4> four(37);
    for (size_t vertex = 0; vertex < 37; ++vertex)
    {
        one[vertex] = bone(random);
        // The weights are not made to add up to 1, so a kernel has to use them as stored to match
        // the reference.
        two[vertex] = {{weight(random), weight(random)}, {bone(random), bone(random)}};
        four[vertex] = {{weight(random), weight(random), weight(random), weight(random)},
                        {bone(random), bone(random), bone(random), bone(random)}};
    }
    ExpectEveryFormMatchesTheScalarLoops(1, one, bones, vertices);
    ExpectEveryFormMatchesTheScalarLoops(2, two, bones, vertices);
    ExpectEveryFormMatchesTheScalarLoops(4, four, bones, vertices);
}

TEST_F(SkinMeshTest, OtherLayoutsSkinTheirChannelsAndCopyTheRest)
{
    // Position, a colour word, normal, tangent: stride 48, normal at 16, tangent at 28.
    std::mt19937 random(5);
    const std::vector<Matrix4x4f> bones = RandomBones(random, 2);
    constexpr size_t count = 70;
    // Twelve floats a vertex: position in 0 to 2, the colour word in 3, normal in 4 to 6, tangent
    // in 7 to 10, and a last one that is not compared.
    std::vector<float> input(count * 12);
    std::vector<float> packed(count * 10);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (size_t vertex = 0; vertex < count; ++vertex)
    {
        float* in = input.data() + vertex * 12;
        for (size_t element = 0; element < 12; ++element)
            in[element] = value(random);
        // Packs the same vertex without its colour word for the reference loop: 12 bytes of
        // position, then 28 bytes of normal and tangent taken from float 4 on.
        std::memcpy(packed.data() + vertex * 10, in, 12);
        std::memcpy(packed.data() + vertex * 10 + 3, in + 4, 28);
    }
    std::vector<BoneInfluence2> influences(count, BoneInfluence2{{0.5f, 0.25f}, {1, 0}});
    std::vector<float> expected(count * 10);
    scalar_streams::SkinVertices<true, true>(bones.data(), packed.data(), count, influences.data(),
                                             expected.data());

    std::vector<float> output(count * 12);
    Record info(CreateSkinMeshInfo(2, 0));
    std::memcpy(info->boneMatrices, bones.data(), sizeof(Matrix4x4f) * 2);
    info->boneCount = 2;
    info->bonesPerVertex = 2;
    info->influences = influences.data();
    info->inVertices = input.data();
    info->outVertices = output.data();
    // Each vertex is 48 bytes in and out, unlike the packed 40, so this record does not have the
    // layout of the forms compared above.
    info->inStride = info->outStride = 48;
    info->normalOffset = 16;
    info->tangentOffset = 28;
    info->hasNormals = info->hasTangents = true;
    info->vertexCount = count;
    SkinMesh(*info);
    for (size_t vertex = 0; vertex < count; ++vertex)
    {
        // The output advances by twelve floats and the reference by ten. Normal and tangent are
        // therefore found at float 4 here and at float 3 there.
        const float* out = output.data() + vertex * 12;
        const float* want = expected.data() + vertex * 10;
        ASSERT_EQ(std::memcmp(out, want, 12), 0) << vertex;
        ASSERT_EQ(std::memcmp(out + 3, input.data() + vertex * 12 + 3, 4), 0) << "the colour word is copied";
        ASSERT_EQ(std::memcmp(out + 4, want + 3, 28), 0) << vertex;
    }
}

TEST_F(SkinMeshTest, JobsOnTheQueueSkinAndEachReleaseItsMeshData)
{
    Mesh* mesh = MakeMesh(64);
    // Each vertex hangs on bone 0 with full weight, so its result is simply its position under the
    // job's one matrix.
    const std::vector<BoneInfluence> skin(64, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    ASSERT_TRUE(mesh->SetBoneWeights(skin.data(), 64));
    // The test's own reference shows whether every job let go of the record.
    SharedMeshData* original = mesh->AcquireSharedMeshData();
    // Refers into the record held through original, which keeps the jobs' input in place once the
    // mesh has moved on to another record.
    const VertexData& vertices = original->m_VertexData;
    const uint32_t* influences = static_cast<const uint32_t*>(mesh->GetSkinForm(1));

    constexpr int32_t kJobs = 16;
    std::vector<std::vector<Vector3f>> outputs(kJobs, std::vector<Vector3f>(64));
    std::vector<JobWaitHandle> fences(kJobs);
    for (int32_t job = 0; job < kJobs; ++job)
    {
        SkinMeshInfo* info = CreateSkinMeshInfo(1, 0);
        // A reference for each job, taken before the edit below, so that the mesh finds its data
        // shared and must not write into it.
        info->sharedMeshData = mesh->AcquireSharedMeshData();
        *info->boneMatrices = Translation(0, static_cast<float>(job), 0);
        info->boneCount = 1;
        info->bonesPerVertex = 1;
        info->influences = influences;
        info->inVertices = vertices.GetChannelData(kShaderChannelVertex);
        info->outVertices = outputs[static_cast<size_t>(job)].data();
        // Positions only and tightly packed, three floats in and out; both channel flags stay
        // false.
        info->inStride = info->outStride = 12;
        info->vertexCount = 64;
        // From here on the record belongs to the job: the test neither touches nor deletes it
        // again.
        ScheduleSingleJob(fences[static_cast<size_t>(job)], &SkinMeshJob, info);
    }
    // The main thread edits the mesh meanwhile: it gets a record of its own.
    const std::vector<Vector3f> moved(64, Vector3f(9, 9, 9));
    // Writing in place would let jobs that are still running read (9, 9, 9) instead of the old
    // positions.
    mesh->SetVertices(moved.data(), 64);
    for (JobWaitHandle& fence : fences)
        WaitForJobGroup(fence);
    // Vertex 63 starts at (63, 0, 0), so job 5, for example, must leave it at (63, 5, 0).
    for (int32_t job = 0; job < kJobs; ++job)
        EXPECT_EQ(outputs[static_cast<size_t>(job)][63], Vector3f(63, static_cast<float>(job), 0)) << job;
    EXPECT_EQ(mesh->GetSharedMeshData().ReferenceCount(), 1);
    EXPECT_NE(&mesh->GetSharedMeshData(), original) << "the edit made a record of the mesh's own";
    // The mesh gave up its reference at the edit and the sixteen jobs gave up theirs, which leaves
    // the test's own.
    EXPECT_EQ(original->ReferenceCount(), 1) << "every job released its reference";
    original->Release();
}

namespace
{
// Maps vertex buffer writes to host memory, as a device maps its buffers.
class MappingDevice : public BufferKeepingDevice
{
public:
    void* BeginVertexBufferWrite(VertexBuffer*, size_t offset, size_t size) override
    {
        // Growing the vector may move its storage, so a pointer handed out by an earlier call must
        // not be used after the next one.
        memory.resize(offset + size);
        return memory.data() + offset;
    }
    // Remembers the size passed when the write ends; it stays 0 if no write was ended.
    void EndVertexBufferWrite(VertexBuffer*, size_t size) override { written = size; }

    std::vector<uint8_t> memory;
    size_t written = 0;
};
} // namespace

TEST_F(SkinMeshTest, TheDevicesAsynchronousJobsSkinIntoTheMappedRange)
{
    MappingDevice mapping;
    // The vertex buffer is to be written through the current device, so the mapping one has to be
    // in place before the job runs.
    SetGfxDevice(&mapping);
    const std::vector<PackedVertex> input = {{{1, 2, 3}, {0, 1, 0}, {1, 0, 0, 1}}};
    SkinMeshInfo* info = CreateSkinMeshInfo(1, 0);
    *info->boneMatrices = Translation(1, 1, 1);
    const uint32_t influence = 0;
    info->boneCount = 1;
    info->bonesPerVertex = 1;
    info->influences = &influence;
    info->inVertices = input.data();
    // outVertices is left unset: the output goes to the range the device maps, and that address is
    // not known before the job runs.
    info->inStride = info->outStride = sizeof(PackedVertex);
    info->normalOffset = 12;
    info->tangentOffset = 24;
    info->hasNormals = info->hasTangents = true;
    info->vertexCount = 1;

    // The record travels with the request, and the test does not delete it separately.
    auto* request = OXLEN_NEW(SkinMeshAsyncRequest, kMemGfxDevice, info);
    VertexBuffer buffer;
    request->handle = mapping.asyncHandles.Allocate();
    request->vertexBuffer = &buffer;
    // The size of the range to write, one vertex of 40 bytes, which must come back as the written
    // size.
    request->vertexBytes = sizeof(PackedVertex);
    AsyncJobRequest* requests[] = {request};
    mapping.ExecuteAsync(&SkinMeshAsyncJob, requests, 1);
    mapping.ReleaseAsyncHandle(request->handle);
    EXPECT_EQ(mapping.written, sizeof(PackedVertex));
    PackedVertex skinned;
    // Copied out rather than cast, since the mapped memory is a vector of plain bytes.
    std::memcpy(&skinned, mapping.memory.data(), sizeof(skinned));
    // The input (1, 2, 3) moved by (1, 1, 1).
    EXPECT_EQ(skinned.position, Vector3f(2, 3, 4));
    EXPECT_EQ(skinned.tangent[3], 1.0f);
    request->Release();
    // The mapping device is a local of this test, so the fixture's own device must be current
    // again before it goes out of scope.
    SetGfxDevice(device);
}
