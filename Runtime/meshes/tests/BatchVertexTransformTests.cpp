/*
 * Checks the batch vertex transforms and the normal calculation, mostly on small inputs whose
 * results can be worked out by hand. The batch tests lay out interleaved source bytes, run
 * TransformVerticesForBatch and compare the output as bytes or floats; an offset of -1 tells it
 * that the normal or tangent is absent. One test instead feeds random data to two code paths and
 * expects identical bytes.
 */
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/meshes/batch/BatchVertexTransforms.h"
#include "Runtime/meshes/batch/CalculateNormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

Matrix4x4f Identity()
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    return matrix;
}

// Only the diagonal changes, so the matrix has no translation and its inverse transpose is simply
// the reciprocals: (2, 1, 1) becomes (0.5, 1, 1).
Matrix4x4f Scale(float x, float y, float z)
{
    Matrix4x4f matrix = Identity();
    matrix.Get(0, 0) = x;
    matrix.Get(1, 1) = y;
    matrix.Get(2, 2) = z;
    return matrix;
}

// Takes the array by reference so that sizeof covers all its elements; a pointer parameter would
// give the size of a pointer.
template <size_t Count> Bytes FloatBytes(const float (&values)[Count])
{
    Bytes bytes(sizeof(values));
    std::memcpy(bytes.data(), values, sizeof(values));
    return bytes;
}

// Both first and count are in floats, not bytes: first = 3 starts at byte 12, which is where a
// normal follows a position.
std::vector<float> Floats(const Bytes& bytes, size_t first, size_t count)
{
    std::vector<float> values(count);
    std::memcpy(values.data(), bytes.data() + first * sizeof(float), count * sizeof(float));
    return values;
}
} // namespace

TEST(BatchVertexTransforms, AVertexWithNormalColourAndUVIsWrittenIn36Bytes)
{
    // Position, normal, colour bytes (as one float's bytes), texture coordinate; two vertices.
    Bytes source(72);
    const float first[6] = {1, 2, 3, 0, 1, 0};
    const float second[6] = {-1, 5, 0.5f, 1, 0, 0};
    const uint8_t colors[2][4] = {{1, 2, 3, 4}, {250, 251, 252, 253}};
    const float uvs[2][2] = {{0.25f, 0.5f}, {1, 2}};
    // Each vertex takes 36 bytes: position and normal in the first 24, the colour at 24 and the
    // texture coordinate at 28.
    for (size_t vertex = 0; vertex < 2; ++vertex)
    {
        std::memcpy(source.data() + vertex * 36, vertex == 0 ? first : second, 24);
        std::memcpy(source.data() + vertex * 36 + 24, colors[vertex], 4);
        std::memcpy(source.data() + vertex * 36 + 28, uvs[vertex], 8);
    }
    Matrix4x4f translate = Identity();
    // Element (0, 3) is the x translation. The 3x3 part stays the identity, as does its inverse
    // transpose, so the normals must come out unchanged with either flag value.
    translate.Get(0, 3) = 10.0f;
    for (uint32_t flags : {0u, kBatchTransformRenormalize})
    {
        SCOPED_TRACE(flags);
        // The four extra bytes keep the fill value 0xEE unless the writer runs past the second
        // vertex.
        Bytes written(72 + 4, 0xEE);
        // The copied block is the colour and texture coordinate together: 12 bytes from offset 24,
        // stepping 36 bytes like the vertices.
        TransformVerticesForBatch(written.data(), translate, 2, source.data(), 12, -1, 36, source.data() + 24,
                                  12, 36, flags);
        Bytes expected = source;
        for (size_t vertex = 0; vertex < 2; ++vertex)
        {
            // A vertex is nine floats, so vertex * 9 indexes its x. Only x differs from the
            // source: 1 becomes 11 and -1 becomes 9.
            const float x = Floats(source, vertex * 9, 1)[0] + 10.0f;
            std::memcpy(expected.data() + vertex * 36, &x, sizeof(x));
        }
        EXPECT_EQ(Bytes(written.begin(), written.begin() + 72), expected);
        EXPECT_EQ(Bytes(written.begin() + 72, written.end()), Bytes(4, 0xEE)) << "nothing past the vertices";
    }
}

TEST(BatchVertexTransforms, TheRenormaliseFlagTakesTheInverseTransposeWithoutRenormalising)
{
    // The normal (1, 1, 0) is not of unit length, so a renormalising step would show in the
    // result.
    const Bytes source = FloatBytes({1, 1, 1, 1, 1, 0});
    Bytes written(24);
    TransformVerticesForBatch(written.data(), Scale(2, 1, 1), 1, source.data(), 12, -1, 24, nullptr, 0, 0,
                              kBatchTransformRenormalize);
    EXPECT_EQ(Floats(written, 0, 3), (std::vector<float>{2, 1, 1}));
    const std::vector<float> normal = Floats(written, 3, 3);
    // The inverse transpose halves x, giving (0.5, 1, 0), whose length is about 1.12; scaled to
    // unit length, x would be about 0.45.
    EXPECT_FLOAT_EQ(normal[0], 0.5f);
    EXPECT_FLOAT_EQ(normal[1], 1.0f);
    EXPECT_FLOAT_EQ(normal[2], 0.0f);

    TransformVerticesForBatch(written.data(), Scale(2, 1, 1), 1, source.data(), 12, -1, 24, nullptr, 0, 0, 0);
    EXPECT_EQ(Floats(written, 3, 3), (std::vector<float>{2, 1, 0})) << "without the flag: the 3x3 part";
}

TEST(BatchVertexTransforms, TheTangentTurnsWithTheMatrixAndKeepsItsW)
{
    // Position, normal, tangent; and position then tangent alone (the generic loop without a normal).
    const Bytes withNormal = FloatBytes({0, 0, 0, 0, 0, 1, 1, 0, 0, -1});
    const Bytes withoutNormal = FloatBytes({0, 0, 0, 0, 1, 0, 0.5f});
    // A quarter turn about z: the x axis goes to +y and the y axis to -x.
    Matrix4x4f turn = Identity();
    turn.Get(0, 0) = 0;
    turn.Get(1, 0) = 1;
    turn.Get(0, 1) = -1;
    turn.Get(1, 1) = 0;
    for (uint32_t flags : {0u, kBatchTransformRenormalize})
    {
        Bytes written(40);
        TransformVerticesForBatch(written.data(), turn, 1, withNormal.data(), 12, 24, 40, nullptr, 0, 0,
                                  flags);
        // The tangent starts at float 6, after position and normal. (1, 0, 0) turns to (0, 1, 0)
        // and w stays -1.
        EXPECT_EQ(Floats(written, 6, 4), (std::vector<float>{0, 1, 0, -1}));
        TransformVerticesForBatch(written.data(), turn, 1, withoutNormal.data(), -1, 12, 28, nullptr, 0, 0,
                                  flags);
        // Without a normal the tangent starts at float 3. (0, 1, 0) turns to (-1, 0, 0) and w
        // stays 0.5.
        EXPECT_EQ(Floats(written, 3, 4), (std::vector<float>{-1, 0, 0, 0.5f}));
    }
}

TEST(BatchVertexTransforms, TheKernelsWriteWhatTheGenericLoopsWrite)
{
    struct Layout
    {
        bool normal, tangent;
        uint32_t copyWords;
    };
    // The fixed seed makes each run draw the same sequence from the generator, so a failure can be
    // repeated.
    std::mt19937 random(86);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    Matrix4x4f matrix;
    for (float& element : matrix.m_Data)
        element = value(random);
    constexpr int32_t kVertices = 7;
    for (const Layout& layout : {Layout{false, false, 0}, Layout{false, false, 3}, Layout{false, false, 5},
                                 Layout{true, false, 0}, Layout{true, false, 1}, Layout{true, false, 4},
                                 Layout{true, true, 0}, Layout{true, true, 2}, Layout{true, true, 5}})
    {
        SCOPED_TRACE(testing::Message() << layout.normal << layout.tangent << layout.copyWords);
        // The copied words sit between the position or normal and the tangent. With a normal, a
        // tangent and 5 words, the copy starts at 24, the tangent at 44 and the stride is 60.
        const uint32_t copyOffset = layout.normal ? 24 : 12;
        const uint32_t tangentOffset = copyOffset + layout.copyWords * 4;
        const uint32_t stride = tangentOffset + (layout.tangent ? 16 : 0);
        std::vector<float> source(kVertices * stride / 4);
        for (float& element : source)
            element = value(random);
        const auto* bytes = reinterpret_cast<const uint8_t*>(source.data());
        const uint8_t* copy = layout.copyWords != 0 ? bytes + copyOffset : nullptr;
        // The 8 spare bytes are compared too, so a write past the end by just one of the two paths
        // fails the test.
        Bytes kernel(kVertices * stride + 8, 0xEE);
        Bytes generic(kVertices * stride + 8, 0xEE);
        TransformVerticesForBatch(kernel.data(), matrix, kVertices, bytes, layout.normal ? 12 : -1,
                                  layout.tangent ? static_cast<int32_t>(tangentOffset) : -1, stride, copy,
                                  layout.copyWords * 4, stride, 0);
        TransformVerticesForBatchGeneric(generic.data(), matrix, kVertices, bytes, layout.normal ? 12 : -1,
                                         layout.tangent ? static_cast<int32_t>(tangentOffset) : -1, stride,
                                         copy, layout.copyWords * 4, stride, 0);
        EXPECT_EQ(kernel, generic);
        // Proves that the first call really took a kernel; had it fallen back to the generic loop,
        // the comparison above would only set that loop against itself.
        EXPECT_STREQ(BatchTransformPathFor(layout.normal ? 12 : -1,
                                           layout.tangent ? static_cast<int32_t>(tangentOffset) : -1, stride,
                                           copy, layout.copyWords * 4, stride, 0),
                     "stream kernel");
    }
    // The renormalise flag and a copy stride of its own leave the kernels.
    EXPECT_STREQ(BatchTransformPathFor(12, -1, 36, nullptr, 0, 0, kBatchTransformRenormalize),
                 "generic loop");
    uint8_t copySource[4] = {};
    // The copied bytes step by 8 while the positions step by 12, so they do not lie in the same
    // interleaved vertex.
    EXPECT_STREQ(BatchTransformPathFor(-1, -1, 12, copySource, 4, 8, 0), "generic loop");
}

TEST(CalculateNormals, AQuadFacingZGetsUnitNormalsAndAnUnusedVertexNone)
{
    // Five vertices of position then normal, interleaved; the last is in no triangle.
    float vertices[5][6] = {
        {0, 0, 0, 9, 9, 9}, {2, 0, 0, 9, 9, 9}, {2, 2, 0, 9, 9, 9}, {0, 2, 0, 9, 9, 9}, {5, 5, 5, 9, 9, 9}};
    // The first two triangles make the quad, both facing +z. The third names vertex 7 of five, so
    // it must add nothing to vertices 0 and 1. The normals start as 9s, which shows that each one
    // is overwritten, the unused vertex's with zero.
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3, 0, 1, 7};
    auto* bytes = reinterpret_cast<uint8_t*>(vertices);
    CalculateNormals(bytes, 24, triangles, 5, 3, bytes + 12, 24);
    for (int vertex = 0; vertex < 4; ++vertex)
        EXPECT_EQ(std::vector<float>(vertices[vertex] + 3, vertices[vertex] + 6),
                  (std::vector<float>{0, 0, 1}))
            << vertex;
    EXPECT_EQ(std::vector<float>(vertices[4] + 3, vertices[4] + 6), (std::vector<float>{0, 0, 0}))
        << "a triangle with an index past the vertices is skipped";
}

TEST(CalculateNormals, LargerTrianglesWeighMore)
{
    // Vertex 0 is shared by a large triangle facing +z and a small one facing +x.
    const float positions[][3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 1, 0}, {0, 0, 1}};
    const uint32_t triangles[] = {0, 1, 2, 0, 3, 4};
    float normals[5][3] = {};
    CalculateNormals(reinterpret_cast<const uint8_t*>(positions), 12, triangles, 5, 2,
                     reinterpret_cast<uint8_t*>(normals), 12);
    // The edge cross products are (0, 0, 16) for the large triangle and (1, 0, 0) for the small
    // one. Their sum (1, 0, 16) is normalised only at the end; with equal weights x and z would
    // both be about 0.71.
    const float length = std::sqrt(16.0f * 16.0f + 1.0f);
    EXPECT_FLOAT_EQ(normals[0][0], 1.0f / length);
    EXPECT_FLOAT_EQ(normals[0][2], 16.0f / length);
}
