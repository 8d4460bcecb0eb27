/*
 * Holds the vertex stream, sprite, skinning and matrix kernels to bit equality with plain scalar
 * forms: both run on the same seeded random input and their output bytes are compared. For the
 * stream, sprite and skin kernels the buffers end at an inaccessible page, so a step past the end
 * faults, and the comparison repeats at every kernel level. Small inputs with results worked out
 * by hand pin down what the formulas mean, which a comparison of two implementations alone would
 * not show.
 */
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/SkinningKernels.h"
#include "Runtime/foundation/math/SpriteVertexTransforms.h"
#include "Runtime/foundation/math/StreamKernelLevel.h"
#include "Runtime/foundation/math/VertexStreamTransforms.h"
#include "Runtime/foundation/tests/KernelLevels.h"
#include "Runtime/testsupport/GuardedBuffer.h"
#include "Runtime/testsupport/ScalarVertexStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <vector>

namespace
{
// Values with full mantissas and mixed signs and magnitudes, so that any change in the order of the
// operations shows in the low bits.
std::vector<float> RandomFloats(size_t count, uint32_t seed)
{
    // A fixed seed makes a failure repeatable, and the same seed yields the same values wherever
    // it is used again.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-100.0f, 100.0f);
    std::vector<float> floats(count);
    for (float& f : floats)
        f = value(random);
    return floats;
}

// All 16 elements are random, so the matrix is in general neither a rotation nor affine. The
// comparisons need only that both sides use the same elements in the same order.
Matrix4x4f RandomMatrix(uint32_t seed)
{
    std::vector<float> values = RandomFloats(16, seed);
    return Matrix4x4f(values.data());
}

// Odd on purpose for kernels that work in pairs: 37 is 18 pairs and a single vertex, and
// kVertexCount - 1 ends on a full pair.
constexpr size_t kVertexCount = 37;

// The interleaved input of one vertex stream call: position, normal, then up to 20 bytes to copy, then
// the tangent, so that all three streams share the stride.
struct InterleavedStream
{
    // All three are in bytes, the offsets counted from the start of a vertex.
    size_t stride;
    size_t copyOffset;
    size_t tangentOffset;
};

// With normals, tangents and 8 copied bytes the copy starts at 24, the tangent at 32 and the
// stride is 48. For kinds without a tangent, tangentOffset equals the stride and marks no data of
// the vertex.
InterleavedStream LayoutFor(int kind, size_t copyBytes)
{
    size_t copyOffset = kind == kStreamPositions ? 12 : 24;
    size_t tangentOffset = copyOffset + copyBytes;
    size_t stride = tangentOffset + (kind == kStreamPositionsNormalsTangents ? 16 : 0);
    return {stride, copyOffset, tangentOffset};
}

using ScalarStream = void (*)(const void*, size_t, const void*, const Matrix4x4f&, void*, size_t,
                              const void*);

// The kind and the copied size are template arguments of the scalar form, so a size known only at
// run time has to pick one of these instantiations. Entry n copies n * 4 bytes.
template <int Kind>
constexpr ScalarStream kScalarKind[6] = {
    &scalar_streams::TransformVertexStream<Kind, 0>,  &scalar_streams::TransformVertexStream<Kind, 4>,
    &scalar_streams::TransformVertexStream<Kind, 8>,  &scalar_streams::TransformVertexStream<Kind, 12>,
    &scalar_streams::TransformVertexStream<Kind, 16>, &scalar_streams::TransformVertexStream<Kind, 20>,
};

// Needs kind in 0 to 2 and copyBytes a multiple of 4 up to 20; nothing is checked before the
// lookup.
ScalarStream ScalarStreamFor(int kind, size_t copyBytes)
{
    const ScalarStream* kinds[3] = {kScalarKind<0>, kScalarKind<1>, kScalarKind<2>};
    return kinds[kind][copyBytes / 4];
}

// The output is packed without gaps, so this gives the same number as the input stride from
// LayoutFor: with normals and 8 copied bytes, 12 + 12 + 8 = 32.
size_t OutputStride(int kind, size_t copyBytes)
{
    return 12 + (kind >= kStreamPositionsNormals ? 12 : 0) + copyBytes +
           (kind == kStreamPositionsNormalsTangents ? 16 : 0);
}
} // namespace

TEST(MathVectorStreams, EveryTransformKernelEqualsTheScalarFormulaExactly)
{
    const Matrix4x4f matrix = RandomMatrix(1);
    for (int kind = 0; kind < 3; ++kind)
    {
        for (size_t copyBytes = 0; copyBytes <= 20; copyBytes += 4)
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", copied bytes " << copyBytes);
            InterleavedStream layout = LayoutFor(kind, copyBytes);
            std::vector<float> input =
                RandomFloats(kVertexCount * layout.stride / 4, 100 + kind * 10 + copyBytes);
            // The input ends at an inaccessible page, and so does the output: a kernel that touches a byte
            // past either stream faults.
            GuardedBuffer source(input.size() * 4);
            source.Fill(input.data());
            size_t outputSize = kVertexCount * OutputStride(kind, copyBytes);
            GuardedBuffer output(outputSize);
            std::vector<unsigned char> expected(outputSize);

            const unsigned char* start = source.Data();
            // The scalar form takes a vertex count where the kernels take an end pointer. It runs
            // once, outside the loop over levels, since the expected bytes are the same for each
            // level.
            ScalarStreamFor(kind, copyBytes)(start, kVertexCount, start + layout.copyOffset, matrix,
                                             expected.data(), layout.stride, start + layout.tangentOffset);
            AtEveryKernelLevel(
                [&]
                {
                    // Clears the previous level's result, which would otherwise pass for this
                    // level's if a kernel wrote too little.
                    std::memset(output.Data(), 0, outputSize);
                    // The table is laid out as six copy sizes per kind: kind 2 with 12 copied
                    // bytes is entry 2 * 6 + 3 = 15.
                    kTransformVertexStreamKernels[kind * 6 + copyBytes / 4](
                        start, source.End(), start + layout.copyOffset, matrix, output.Data(), layout.stride,
                        start + layout.tangentOffset);
                    EXPECT_EQ(std::memcmp(output.Data(), expected.data(), outputSize), 0);
                });
        }
    }
}

TEST(MathVectorStreams, InterleavedLayoutKeepsUvAndIgnoresTranslationForDirections)
{
    // Stride 32: position, normal, uv; kind 1 with the 8 uv bytes copied reproduces the layout.
    Matrix4x4f matrix;
    // Scale comes before translation: (1, 2, 3) becomes (2 + 10, 4 + 20, 6 + 30) = (12, 24, 36).
    // The normal (0, 1, 0) becomes (0, 2, 0), scaled but neither moved nor normalised.
    matrix.SetTranslationRotationScale(Vector3f(10.0f, 20.0f, 30.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f),
                                       Vector3f(2.0f, 2.0f, 2.0f));
    const float vertices[2][8] = {{1, 2, 3, 0, 1, 0, 0.25f, 0.75f}, {-1, 0, 0.5f, 1, 0, 0, 1.5f, -2}};
    float out[2][8];
    // The + 2 selects 8 copied bytes, and the uv to copy starts at float 6 of the vertex. This
    // kind has no tangent, so its pointer is null.
    kTransformVertexStreamKernels[kStreamPositionsNormals * 6 + 2](vertices, vertices + 2, &vertices[0][6],
                                                                   matrix, out, 32, nullptr);
    const float expected[2][8] = {{12, 24, 36, 0, 2, 0, 0.25f, 0.75f}, {8, 20, 31, 2, 0, 0, 1.5f, -2}};
    for (int v = 0; v < 2; ++v)
    {
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(out[v][i], expected[v][i]) << v << " " << i;
    }

    // Tangents: the translation leaves the direction alone and w keeps its sign.
    const float withTangents[2][10] = {{0, 0, 0, 0, 0, 1, 1, 0, 0, -1}, {0, 0, 0, 0, 0, 1, 0, 1, 0, 1}};
    float tangentOut[2][10];
    // Nothing is copied here, so the copy pointer may be null. The stride of 40 bytes is ten
    // floats: position, normal and a four-float tangent from float 6.
    kTransformVertexStreamKernels[kStreamPositionsNormalsTangents * 6](
        withTangents, withTangents + 2, nullptr, matrix, tangentOut, 40, &withTangents[0][6]);
    // The tangent's x goes from 1 to 2 by the scale alone; with the translation it would be 12.
    EXPECT_EQ(tangentOut[0][6], 2.0f);
    EXPECT_EQ(tangentOut[0][9], -1.0f);
    EXPECT_EQ(tangentOut[1][7], 2.0f);
    EXPECT_EQ(tangentOut[1][9], 1.0f);
    // The second vertex's normal has z = 1, which the scale makes 2 without adding the
    // translation's 30.
    EXPECT_EQ(tangentOut[1][5], 2.0f);
}

TEST(MathVectorStreams, SpriteKernelsEqualTheScalarFormulaExactly)
{
    using SpriteKernel = void (*)(const void*, const void*, const Matrix4x4f&, void*, uint32_t);
    using ScalarSprite = void (*)(const void*, size_t, const Matrix4x4f&, void*, uint32_t);
    // Pairs a kernel with its scalar form. They need separate pointer types because one is given
    // the end of the input and the other a vertex count.
    struct Case
    {
        SpriteKernel kernel;
        ScalarSprite scalar;
        size_t outputStride;
    };
    // The strides add up as position 12, colour 4 and uv 8 for 24 bytes, then 12 more for a normal
    // and 16 more for a tangent.
    const Case cases[] = {
        {&TransformSpriteVertices, &scalar_streams::TransformSpriteVertices<false, false>, 24},
        {&TransformSpriteVerticesWithNormal, &scalar_streams::TransformSpriteVertices<true, false>, 36},
        {&TransformSpriteVerticesWithNormalAndTangent, &scalar_streams::TransformSpriteVertices<true, true>,
         52},
    };
    const Matrix4x4f matrix = RandomMatrix(2);
    // Counts that end on a pair of vertices and on a single one (the wide form writes vertices in pairs).
    for (size_t vertexCount : {size_t{1}, size_t{2}, kVertexCount - 1, kVertexCount})
    {
        SCOPED_TRACE(vertexCount);
        // A sprite vertex is five floats, position and uv. The colour is passed once for the whole
        // call.
        std::vector<float> input = RandomFloats(vertexCount * 5, 3);
        GuardedBuffer source(input.size() * 4);
        source.Fill(input.data());
        AtEveryKernelLevel(
            [&]
            {
                for (const Case& c : cases)
                {
                    // Sized exactly to the output, so the last byte a kernel may write is the last
                    // one before the guard page. The colour has four different bytes, so a swapped
                    // byte order would show.
                    GuardedBuffer output(vertexCount * c.outputStride);
                    std::vector<unsigned char> expected(output.Size());
                    c.kernel(source.Data(), source.End(), matrix, output.Data(), 0xA0B0C0D0u);
                    c.scalar(source.Data(), vertexCount, matrix, expected.data(), 0xA0B0C0D0u);
                    EXPECT_EQ(std::memcmp(output.Data(), expected.data(), output.Size()), 0)
                        << c.outputStride;
                }
            });
    }
}

TEST(MathVectorStreams, SpriteWithIdentityMatrixGetsFixedNormalAndTangent)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    const float vertex[5] = {1.0f, 2.0f, 3.0f, 0.5f, 0.25f};
    // Thirteen floats: position 0 to 2, normal 3 to 5, colour 6, uv 7 and 8, tangent 9 to 12.
    // Element 6 holds the bits of an integer colour and is not compared as a float.
    float out[13];
    TransformSpriteVerticesWithNormalAndTangent(vertex, vertex + 5, identity, out, 0xFFFFFFFFu);
    const float expectedNormal[3] = {0.0f, 0.0f, -1.0f};
    const float expectedTangent[4] = {1.0f, 0.0f, 0.0f, -1.0f};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out[3 + i], expectedNormal[i]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[9 + i], expectedTangent[i]);
    EXPECT_EQ(out[7], 0.5f);
    EXPECT_EQ(out[8], 0.25f);
}

namespace
{
constexpr uint32_t kBoneCount = 5;

// Each bone has its own seed, so picking the wrong bone changes the result.
std::vector<Matrix4x4f> RandomBones()
{
    std::vector<Matrix4x4f> bones;
    for (uint32_t i = 0; i < kBoneCount; ++i)
        bones.push_back(RandomMatrix(50 + i));
    return bones;
}

// Random weights in [0, 1] and bone indices, for the 2- and 4-bone influences alike.
template <class Influence> std::vector<Influence> RandomInfluences(uint32_t seed, size_t count)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> weight(0.0f, 1.0f);
    std::vector<Influence> influences(count);
    for (Influence& influence : influences)
    {
        // The bound comes from the influence type's own array, which lets one body fill two or
        // four pairs. The weights are independent and need not sum to 1; the kernels and the
        // scalar form must agree on that as well.
        for (size_t k = 0; k < std::size(influence.weight); ++k)
        {
            influence.weight[k] = weight(random);
            influence.boneIndex[k] = random() % kBoneCount;
        }
    }
    return influences;
}

// One bone index per vertex.
template <> std::vector<uint32_t> RandomInfluences<uint32_t>(uint32_t seed, size_t count)
{
    // A plain index has no weight member, so the general template would not compile for it.
    std::mt19937 random(seed);
    std::vector<uint32_t> influences(count);
    for (uint32_t& index : influences)
        index = random() % kBoneCount;
    return influences;
}

template <class Influence>
using SkinKernel = void (*)(const Matrix4x4f*, const void*, const void*, const Influence*, void*);
template <class Influence>
using ScalarSkin = void (*)(const Matrix4x4f*, const void*, size_t, const Influence*, void*);

// The kernels must come in the order positions, with normals, with normals and tangents, because
// the index also selects the scalar form and the stride. Passing one of the named arrays lets the
// compiler deduce Influence.
template <class Influence>
void ExpectSkinKernelsMatchScalar(const SkinKernel<Influence> (&kernels)[3], size_t vertexCount)
{
    const ScalarSkin<Influence> scalar[3] = {&scalar_streams::SkinVertices<false, false, Influence>,
                                             &scalar_streams::SkinVertices<true, false, Influence>,
                                             &scalar_streams::SkinVertices<true, true, Influence>};
    std::vector<Matrix4x4f> bones = RandomBones();
    std::vector<Influence> influences = RandomInfluences<Influence>(7, vertexCount);
    // The influences get a guard page too: the kernels receive an end only for the vertices, so
    // reading one influence too many would go unnoticed in an ordinary vector.
    GuardedBuffer guardedInfluences(influences.size() * sizeof(Influence));
    guardedInfluences.Fill(influences.data());
    const Influence* influenceStream = reinterpret_cast<const Influence*>(guardedInfluences.Data());
    for (int channels = 0; channels < 3; ++channels)
    {
        // Gives 12, 24 and 40 bytes for the three channel sets. Skinning keeps the layout, so the
        // output is as large as the input.
        size_t stride = 12 + (channels >= 1 ? 12 : 0) + (channels == 2 ? 16 : 0);
        std::vector<float> input = RandomFloats(vertexCount * stride / 4, 11 + channels);
        GuardedBuffer source(input.size() * 4);
        source.Fill(input.data());
        GuardedBuffer output(source.Size());
        std::vector<unsigned char> expected(source.Size());
        kernels[channels](bones.data(), source.Data(), source.End(), influenceStream, output.Data());
        scalar[channels](bones.data(), source.Data(), vertexCount, influenceStream, expected.data());
        EXPECT_EQ(std::memcmp(output.Data(), expected.data(), output.Size()), 0) << "channels " << channels;
    }
}
} // namespace

TEST(MathVectorStreams, SkinKernelsEqualTheScalarFormulaExactly)
{
    const SkinKernel<uint32_t> oneBone[3] = {&SkinVertices1Bone, &SkinVertices1BoneNormals,
                                             &SkinVertices1BoneNormalsTangents};
    const SkinKernel<BoneInfluence2> twoBones[3] = {&SkinVertices2Bones, &SkinVertices2BonesNormals,
                                                    &SkinVertices2BonesNormalsTangents};
    const SkinKernel<BoneInfluence4> fourBones[3] = {&SkinVertices4Bones, &SkinVertices4BonesNormals,
                                                     &SkinVertices4BonesNormalsTangents};
    // Counts that end on a pair of vertices and on a single one (the wide form skins vertices in pairs).
    for (size_t vertexCount : {size_t{1}, size_t{2}, kVertexCount - 1, kVertexCount})
    {
        SCOPED_TRACE(vertexCount);
        AtEveryKernelLevel(
            [&]
            {
                ExpectSkinKernelsMatchScalar(oneBone, vertexCount);
                ExpectSkinKernelsMatchScalar(twoBones, vertexCount);
                ExpectSkinKernelsMatchScalar(fourBones, vertexCount);
            });
    }
}

TEST(MathVectorStreams, SkinWeightsBlendWithoutRenormalising)
{
    std::vector<Matrix4x4f> bones = RandomBones();
    std::vector<float> input = RandomFloats(kVertexCount * 10, 21);
    const void* end = input.data() + input.size();
    std::vector<uint32_t> single(kVertexCount, 3);
    // Both influences name bone 3, the same bone as the single-bone stream, so the weights alone
    // make the difference between the runs.
    std::vector<BoneInfluence2> halves(kVertexCount, BoneInfluence2{{0.5f, 0.5f}, {3, 3}});
    std::vector<BoneInfluence2> quarters(kVertexCount, BoneInfluence2{{0.25f, 0.25f}, {3, 3}});

    std::vector<float> oneBone(input.size());
    std::vector<float> twoHalves(input.size());
    std::vector<float> twoQuarters(input.size());
    SkinVertices1BoneNormalsTangents(bones.data(), input.data(), end, single.data(), oneBone.data());
    SkinVertices2BonesNormalsTangents(bones.data(), input.data(), end, halves.data(), twoHalves.data());
    SkinVertices2BonesNormalsTangents(bones.data(), input.data(), end, quarters.data(), twoQuarters.data());

    // Two halves of one bone are that bone; weights summing to 0.5 halve the position, translation included.
    EXPECT_EQ(std::memcmp(oneBone.data(), twoHalves.data(), oneBone.size() * 4), 0);
    for (size_t v = 0; v < kVertexCount; ++v)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(twoQuarters[v * 10 + i], oneBone[v * 10 + i] * 0.5f);
        // The tangent's w is carried over from the input, not multiplied by the weights.
        EXPECT_EQ(twoQuarters[v * 10 + 9], input[v * 10 + 9]);
    }
}

TEST(MathVectorStreams, MatrixKernelsEqualTheScalarProductAndAllowAliasing)
{
    std::vector<Matrix4x4f> a;
    std::vector<Matrix4x4f> b;
    for (uint32_t i = 0; i < 4; ++i)
    {
        a.push_back(RandomMatrix(60 + i));
        b.push_back(RandomMatrix(70 + i));
    }
    const Matrix4x4f base = RandomMatrix(80);

    Matrix4x4f expected;
    scalar_streams::MultiplyMatrices(a[0].m_Data, b[0].m_Data, expected.m_Data);
    Matrix4x4f product;
    MultiplyMatrices4x4(&a[0], &b[0], &product);
    // 64 bytes are the 16 floats of a matrix, so this compares bits and would tell 0 from -0.
    EXPECT_EQ(std::memcmp(&product, &expected, 64), 0);

    // The output is first the left factor and then the right one. A kernel that stored a result
    // before it had read all it needs from that factor would differ in one of the two cases.
    Matrix4x4f aliased = a[0];
    MultiplyMatrices4x4(&aliased, &b[0], &aliased);
    EXPECT_EQ(std::memcmp(&aliased, &expected, 64), 0);
    aliased = b[0];
    MultiplyMatrices4x4(&a[0], &aliased, &aliased);
    EXPECT_EQ(std::memcmp(&aliased, &expected, 64), 0);
    Matrix4x4f byOperator = a[0];
    byOperator *= b[0];
    EXPECT_EQ(std::memcmp(&byOperator, &expected, 64), 0);

    std::vector<Matrix4x4f> products(4);
    MultiplyMatrixArray4x4(a.data(), b.data(), products.data(), 4);
    // The left factors and the products share one array, while a keeps the original values for the
    // expected results.
    std::vector<Matrix4x4f> inPlace = a;
    MultiplyMatrixArrayWithBase4x4(&base, inPlace.data(), b.data(), inPlace.data(), 4);
    for (size_t i = 0; i < 4; ++i)
    {
        scalar_streams::MultiplyMatrices(a[i].m_Data, b[i].m_Data, expected.m_Data);
        EXPECT_EQ(std::memcmp(&products[i], &expected, 64), 0) << i;
        // The expected order is (base * a) * b. Floating-point products are not associative, so
        // base * (a * b) could differ in the low bits and fail the byte comparison.
        Matrix4x4f baseTimesA;
        scalar_streams::MultiplyMatrices(base.m_Data, a[i].m_Data, baseTimesA.m_Data);
        scalar_streams::MultiplyMatrices(baseTimesA.m_Data, b[i].m_Data, expected.m_Data);
        EXPECT_EQ(std::memcmp(&inPlace[i], &expected, 64), 0) << i;
    }

    Matrix4x4f copy;
    CopyMatrix4x4(base.m_Data, copy.m_Data);
    EXPECT_EQ(std::memcmp(&copy, &base, 64), 0);
}
