/*
 * Runs skinning on the GPU through transform feedback and compares the captured floats with the
 * same skinning computed on the CPU. SkinnedMesh supplies both the vertex data and the expected
 * output; the fixture turns them into device buffers, queues the job and maps the result. Bone
 * matrices are held in a pose buffer whose method (uniform array, uniform buffer or texture) is
 * chosen when bones are uploaded, so capability limits must be set before that. The remaining
 * tests cover method and program reuse, queue order, a failed compile and the lifetime of pose
 * buffers.
 */
#include "GLCallRecorder.h"
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/gfx_device/opengles/TransformFeedbackSkinningGLES.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Position is part of each set; the four masks cover each way of adding normals and tangents.
constexpr uint32_t kPositionOnly = kSkinChannelPosition;
constexpr uint32_t kWithNormals = kSkinChannelPosition | kSkinChannelNormal;
constexpr uint32_t kWithTangents = kSkinChannelPosition | kSkinChannelTangent;
constexpr uint32_t kWithBoth = kSkinChannelPosition | kSkinChannelNormal | kSkinChannelTangent;

struct Vector3
{
    float x, y, z;
};

// Bone b: a rotation about an axis of its own, a scale and a translation, column-major.
Matrix4x4f BoneMatrix(int32_t bone)
{
    // Angle, scale and translation vary with the bone, so reading a wrong matrix shows in the
    // result. Bone 3, for example, turns by 0.81 radians, scales by 1.15 and moves by (0, -0.75,
    // 0.3).
    const float angle = 0.3f + 0.17f * static_cast<float>(bone);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float scale = 1.0f + 0.05f * static_cast<float>(bone % 5);
    Matrix4x4f matrix;
    // The branches below write only the elements their rotation changes; the identity supplies the
    // zeros and the 1 in the last element.
    matrix.SetIdentity();
    float* m = matrix.m_Data;
    // Even bones turn about z and odd ones about x, so a blend of both kinds does not reduce to a
    // single axis.
    if (bone % 2 == 0)
    {
        m[0] = c * scale, m[1] = s * scale, m[4] = -s * scale, m[5] = c * scale, m[10] = scale;
    }
    else
    {
        m[0] = scale, m[5] = c * scale, m[6] = s * scale, m[9] = -s * scale, m[10] = c * scale;
    }
    m[12] = 0.5f * static_cast<float>(bone % 3), m[13] = -0.25f * static_cast<float>(bone % 4);
    m[14] = 0.1f * static_cast<float>(bone);
    return matrix;
}

// A mesh of a few vertices with its positions, normals and tangents (as the mask has them, interleaved) and
// its bone indices and weights for the influence count.
struct SkinnedMesh
{
    static constexpr int32_t kVertexCount = 6;

    // The bone count must be above zero, since the indices are taken modulo it.
    SkinnedMesh(uint32_t channelMask, int32_t influences, int32_t boneCount)
        : mask(channelMask), influences(influences)
    {
        for (int32_t vertex = 0; vertex < kVertexCount; ++vertex)
        {
            const float v = static_cast<float>(vertex);
            positions.push_back({0.5f + v, -1.0f + 0.3f * v, 2.0f - 0.7f * v});
            normals.push_back({0.2f * v, 1.0f, -0.5f});
            // The fourth component alternates in sign, which shows whether it passes through the
            // skinning unchanged.
            tangents.push_back({1.0f, 0.1f * v, 0.3f, vertex % 2 == 0 ? 1.0f : -1.0f});
            // Four indices are stored whatever the influence count, so vertex * 4 finds a vertex's
            // first one. Vertex 2, influence 3 gives 14 + 39 = 53, which is bone 53 of 88 but bone
            // 5 of 8.
            for (int32_t influence = 0; influence < 4; ++influence)
                indices.push_back(static_cast<uint32_t>((vertex * 7 + influence * 13) % boneCount));
        }
        // Weights with zeros in the later places of some vertices.
        weights = {0.5f, 0.3f, 0.2f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.25f, 0.25f, 0.25f,
                   0.7f, 0.0f, 0.3f, 0.0f, 0.6f, 0.4f, 0.0f, 0.0f, 0.1f,  0.2f,  0.3f,  0.4f};
        // Two influences keep the first weight and give the rest to the second, so the sum stays
        // 1: vertex 5 goes from 0.1, 0.2, 0.3, 0.4 to 0.1, 0.9, 0, 0.
        if (influences == 2)
            for (int32_t vertex = 0; vertex < kVertexCount; ++vertex)
            {
                weights[vertex * 4 + 1] = 1.0f - weights[vertex * 4];
                weights[vertex * 4 + 2] = weights[vertex * 4 + 3] = 0.0f;
            }
    }

    bool HasNormals() const { return (mask & kSkinChannelNormal) != 0; }
    bool HasTangents() const { return (mask & kSkinChannelTangent) != 0; }
    // In bytes: 12 for positions alone, 24 with normals, 28 with tangents and 40 with both.
    uint32_t SourceStride() const { return 12 + (HasNormals() ? 12 : 0) + (HasTangents() ? 16 : 0); }
    // The output holds as many floats as the source.
    size_t OutputFloats() const { return kVertexCount * SourceStride() / 4; }

    // Each vertex is written as position, normal, tangent, leaving out what the mask lacks; the
    // stride and the order of the expected output rely on this.
    std::vector<float> SourceVertices() const
    {
        std::vector<float> data;
        for (int32_t vertex = 0; vertex < kVertexCount; ++vertex)
        {
            data.insert(data.end(), {positions[vertex].x, positions[vertex].y, positions[vertex].z});
            if (HasNormals())
                data.insert(data.end(), {normals[vertex].x, normals[vertex].y, normals[vertex].z});
            if (HasTangents())
                data.insert(data.end(), tangents[vertex].begin(), tangents[vertex].end());
        }
        return data;
    }
    // Weights then indices: 4 and 4 (32 bytes), 2 and 2 (16 bytes), or one index (4 bytes).
    std::vector<uint32_t> BoneData() const
    {
        std::vector<uint32_t> data;
        for (int32_t vertex = 0; vertex < kVertexCount; ++vertex)
        {
            // A single influence has an implied weight of 1, so only its index is sent.
            if (influences == 1)
            {
                data.push_back(indices[vertex * 4]);
                continue;
            }
            for (int32_t influence = 0; influence < influences; ++influence)
            {
                uint32_t bits = 0;
                // Copies the float's bits so that weights and indices can share one integer
                // buffer; a conversion would turn 0.5 into 0.
                std::memcpy(&bits, &weights[vertex * 4 + influence], sizeof(bits));
                data.push_back(bits);
            }
            for (int32_t influence = 0; influence < influences; ++influence)
                data.push_back(indices[vertex * 4 + influence]);
        }
        return data;
    }
    // What the skinning captures, computed on the CPU: the weighted bone matrix (a later term only for a
    // weight above zero; one influence unweighted) applied to the position, normal and tangent.
    std::vector<float> Expected(const std::vector<Matrix4x4f>& bones) const
    {
        std::vector<float> out;
        for (int32_t vertex = 0; vertex < kVertexCount; ++vertex)
        {
            float skin[16] = {};
            for (int32_t influence = 0; influence < influences; ++influence)
            {
                // The stored first weight may be below 1, as the 0.5 of vertex 0, but with one
                // influence it is never sent and must not count here either.
                const float weight = influences == 1 ? 1.0f : weights[vertex * 4 + influence];
                // A zero weight skips only its own term: vertex 3 has 0.7, 0, 0.3, 0, and its
                // third influence still counts.
                if (influence > 0 && weight <= 0.0f)
                    continue;
                const float* m = bones[indices[vertex * 4 + influence]].m_Data;
                for (int32_t element = 0; element < 16; ++element)
                    skin[element] += m[element] * weight;
            }
            // The matrix is column-major with its translation in elements 12 to 14. A w of 1 moves
            // positions; a w of 0 leaves the translation out for normals and tangents.
            auto transform = [&skin](float x, float y, float z, float w)
            {
                return Vector3{skin[0] * x + skin[4] * y + skin[8] * z + skin[12] * w,
                               skin[1] * x + skin[5] * y + skin[9] * z + skin[13] * w,
                               skin[2] * x + skin[6] * y + skin[10] * z + skin[14] * w};
            };
            // The bones scale by up to 1.2, so directions have to be brought back to unit length
            // after the blend.
            auto normalized = [](Vector3 v)
            {
                const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
                return Vector3{v.x / length, v.y / length, v.z / length};
            };
            const Vector3 p = transform(positions[vertex].x, positions[vertex].y, positions[vertex].z, 1.0f);
            out.insert(out.end(), {p.x, p.y, p.z});
            if (HasNormals())
            {
                // Normals go through the same blended matrix as positions, not through an inverse
                // transpose.
                const Vector3 n =
                    normalized(transform(normals[vertex].x, normals[vertex].y, normals[vertex].z, 0));
                out.insert(out.end(), {n.x, n.y, n.z});
            }
            if (HasTangents())
            {
                const std::array<float, 4>& t = tangents[vertex];
                const Vector3 n = normalized(transform(t[0], t[1], t[2], 0));
                // The tangent's fourth component is copied from the source, untouched by the
                // bones.
                out.insert(out.end(), {n.x, n.y, n.z, t[3]});
            }
        }
        return out;
    }

    uint32_t mask;
    int32_t influences;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::array<float, 4>> tangents;
    // Indices and weights both hold four entries a vertex, even when fewer influences are used.
    std::vector<uint32_t> indices;
    std::vector<float> weights;
};

class GlesSkinningTest : public GlesDeviceTest
{
protected:
    void SetUp() override
    {
        GlesDeviceTest::SetUp();
        // Without a usable device the set-up ends here, before the capability check that would
        // otherwise fail.
        if (!IsReady())
            return;
        ASSERT_TRUE(GetGfxCaps().hasTransformFeedback);
        // Draws need a complete framebuffer bound, even with rasterisation off; the surfaceless context's own
        // is not.
        framebuffer = MakeFramebuffer(4, 4);
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            // Pose buffers go first: deleting one also drops its queued jobs, and those use the
            // vertex buffers deleted next.
            for (GPUSkinPoseBuffer* pose : poses)
                device->DeleteGPUSkinPoseBuffer(pose);
            for (VertexBuffer* buffer : buffers)
                device->DeleteVertexBuffer(buffer);
            device->GetCallLayer().DeleteFramebuffer(framebuffer);
        }
        GlesDeviceTest::TearDown();
    }

    // Chooses the method by the capability record: the uniform array takes every capacity below 82 with 1,024
    // vertex uniform components, the uniform buffer the others when it is allowed.
    void LimitVertexUniforms(bool uniformBuffersAllowed)
    {
        // Call this before a pose is updated, because the method is chosen then. Counts are
        // rounded up to eights, so 80 bones still fit the uniform array and 88 are the first that
        // do not.
        GetGfxCaps().gles.maxVertexUniformComponents = 1024;
        GetGfxCaps().gles.useUniformBufferSkinning = uniformBuffersAllowed;
    }
    TransformFeedbackSkinPoseBuffer* Pose(const std::vector<Matrix4x4f>& bones)
    {
        GPUSkinPoseBuffer* pose = device->CreateGPUSkinPoseBuffer();
        // Stored before the upload, so TearDown deletes the pose even if the test stops early.
        poses.push_back(pose);
        device->UpdateSkinPoseBuffer(pose, bones.data(), static_cast<int32_t>(bones.size()));
        // The device answers the base type; the tests need the derived one to look at the chosen
        // method.
        return static_cast<TransformFeedbackSkinPoseBuffer*>(pose);
    }
    template <typename Value> VertexBuffer* Buffer(int32_t mode, const std::vector<Value>& data)
    {
        VertexBuffer* buffer = device->CreateVertexBuffer();
        buffers.push_back(buffer);
        device->UpdateVertexBuffer(buffer, mode, 0, data.size() * sizeof(Value), data.data());
        return buffer;
    }
    VertexBuffer* Output(size_t floats)
    {
        VertexBuffer* buffer = device->CreateVertexBuffer();
        buffers.push_back(buffer);
        // Null data gives the buffer its size without content; the capture fills it.
        device->UpdateVertexBuffer(buffer, 3, 0, floats * sizeof(float), nullptr);
        return buffer;
    }
    // Queues the mesh's skinning into a new output buffer (run at once with flush) and answers the buffer.
    VertexBuffer* Skin(const SkinnedMesh& mesh, TransformFeedbackSkinPoseBuffer* pose, bool flush)
    {
        // Each call makes buffers of its own, and they live until TearDown, so a job queued
        // without a flush can still be drawn later.
        VertexBuffer* source = Buffer(0, mesh.SourceVertices());
        VertexBuffer* boneData = Buffer(0, mesh.BoneData());
        VertexBuffer* output = Output(mesh.OutputFloats());
        device->SkinOnGPU({source, mesh.SourceStride()}, boneData, pose, output, SkinnedMesh::kVertexCount,
                          mesh.influences, mesh.mask, flush);
        return output;
    }
    std::vector<float> Captured(VertexBuffer* output, size_t floats)
    {
        DataBufferGLES* data = static_cast<VertexBufferGLES*>(output)->GetDataBuffer();
        std::vector<float> values(floats);
        // Mapping for reading waits until GL has finished writing the capture, so no separate wait
        // is needed after the flush.
        const void* mapped = data->Map(0, static_cast<int32_t>(floats * sizeof(float)), GL_MAP_READ_BIT);
        EXPECT_NE(mapped, nullptr);
        if (mapped != nullptr)
            std::memcpy(values.data(), mapped, floats * sizeof(float));
        // The mapped pointer is invalid from here on, hence the copy above.
        data->Unmap();
        return values;
    }

    // The fixture deletes what these two lists hold, so a test that deletes an entry itself must
    // also take it out.
    std::vector<GPUSkinPoseBuffer*> poses;
    std::vector<VertexBuffer*> buffers;
    uint32_t framebuffer = 0;
};

// A bone's matrix depends on its index alone, so a longer list begins with the same matrices as a
// shorter one.
std::vector<Matrix4x4f> Bones(int32_t count)
{
    std::vector<Matrix4x4f> bones;
    for (int32_t bone = 0; bone < count; ++bone)
        bones.push_back(BoneMatrix(bone));
    return bones;
}

TEST_F(GlesSkinningTest, EveryMethodInfluenceCountAndChannelSetMatchesTheCpuReference)
{
    // 88 is a multiple of eight, so it is stored without padding, and it is too many for the
    // uniform array once the limit is lowered.
    const std::vector<Matrix4x4f> bones = Bones(88);
    struct MethodCase
    {
        int32_t kind;
        bool limited;
        bool uniformBuffers;
    };
    for (const MethodCase method :
         {MethodCase{kTFMethodUniformArray, false, false}, MethodCase{kTFMethodUniformBuffer, true, true},
          MethodCase{kTFMethodTexture, true, false}})
    {
        // Raised anew for each method, because a limited round lowers it. At 16,384 components
        // even 88 bones fit the uniform array.
        GetGfxCaps().gles.maxVertexUniformComponents = 16384;
        if (method.limited)
            LimitVertexUniforms(method.uniformBuffers);
        // The pose is made after the limits are set, as the upload picks the method from them.
        TransformFeedbackSkinPoseBuffer* pose = Pose(bones);
        ASSERT_EQ(pose->method->Kind(), method.kind);
        for (int32_t influences : {1, 2, 4})
            for (uint32_t mask : {kPositionOnly, kWithNormals, kWithTangents, kWithBoth})
            {
                SCOPED_TRACE("method " + std::to_string(method.kind) + ", " + std::to_string(influences) +
                             " influences, mask " + std::to_string(mask));
                const SkinnedMesh mesh(mask, influences, 88);
                const std::vector<float> expected = mesh.Expected(bones);
                // The flush draws at once, so the output can be read on the next line.
                VertexBuffer* output = Skin(mesh, pose, true);
                const std::vector<float> captured = Captured(output, expected.size());
                // The tolerance is 1e-5 up to a magnitude of 1 and grows with the value beyond it:
                // an expected 5 may be off by 5e-5.
                for (size_t index = 0; index < expected.size(); ++index)
                    ASSERT_NEAR(captured[index], expected[index],
                                1e-5 * std::max(1.0f, std::fabs(expected[index])))
                        << "float " << index;
            }
    }
    EXPECT_EQ(TransformFeedbackSkinning::QueuedJobCount(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesSkinningTest, BoneCountsRoundUpToEightAndChooseTheirMethodByTheLimits)
{
    LimitVertexUniforms(true);
    // The stored count is the next multiple of eight: 16 stays as it is, while 17 becomes 24.
    for (const auto& [count, stored] : {std::pair{1, 8}, {16, 16}, {17, 24}, {37, 40}})
        EXPECT_EQ(Pose(Bones(count))->BoneCount(), stored) << count << " bones";
    EXPECT_EQ(Pose(Bones(80))->method->Kind(), kTFMethodUniformArray);
    EXPECT_EQ(Pose(Bones(88))->method->Kind(), kTFMethodUniformBuffer);
    LimitVertexUniforms(false);
    EXPECT_EQ(Pose(Bones(88))->method->Kind(), kTFMethodTexture);

    // 37 bones and then 40 keep the method and the program.
    TransformFeedbackSkinPoseBuffer* pose = Pose(Bones(37));
    const TFMethod* method = pose->method;
    Skin(SkinnedMesh(kWithBoth, 4, 37), pose, true);
    // Programs are found by the rounded capacity, so 37 bones are looked up as 40. That is also
    // why the later update to 40 bones needs no new program.
    const TransformFeedbackSkinning::ProgramEntry* program =
        TransformFeedbackSkinning::FindProgram(kWithBoth, 4, kTFMethodUniformArray, 40);
    ASSERT_NE(program, nullptr);
    // The GL name is copied for the comparison after the next draw, where the entry is looked up
    // afresh.
    const uint32_t name = program->program;
    const std::vector<Matrix4x4f> forty = Bones(40);
    device->UpdateSkinPoseBuffer(pose, forty.data(), 40);
    EXPECT_EQ(pose->method, method);
    Skin(SkinnedMesh(kWithBoth, 4, 40), pose, true);
    EXPECT_EQ(TransformFeedbackSkinning::FindProgram(kWithBoth, 4, kTFMethodUniformArray, 40)->program, name);

    // A capacity the uniform array cannot hold replaces it.
    const std::vector<Matrix4x4f> many = Bones(100);
    // 100 bones round up to 104, beyond the uniform array. Uniform buffers were disallowed above,
    // which leaves the texture method.
    device->UpdateSkinPoseBuffer(pose, many.data(), 100);
    EXPECT_EQ(pose->method->Kind(), kTFMethodTexture);
    EXPECT_EQ(pose->BoneCount(), 104);

    // The texture method writes the next of its textures only once a draw read the current one.
    const auto* textures = static_cast<const TextureTFMethod*>(pose->method);
    const uint32_t current = textures->CurrentTexture();
    // Nothing has been drawn since the last update, so this one writes the same texture again.
    device->UpdateSkinPoseBuffer(pose, many.data(), 100);
    EXPECT_EQ(textures->CurrentTexture(), current);
    // This draw reads the current texture, and the update after it must therefore move on to
    // another.
    Skin(SkinnedMesh(kPositionOnly, 4, 100), pose, true);
    device->UpdateSkinPoseBuffer(pose, many.data(), 100);
    EXPECT_NE(textures->CurrentTexture(), current);
}

TEST_F(GlesSkinningTest, ProgramsCaptureOnlyTheChannelsTheMeshHasAndOneInfluenceReadsNoWeights)
{
    TransformFeedbackSkinPoseBuffer* pose = Pose(Bones(8));
    // The text is built without a draw: position only, one influence, method 0 and a capacity of
    // 8.
    const std::string text = TransformFeedbackSkinning::VertexShaderText(kPositionOnly, 1, 0, 8);
    EXPECT_EQ(text.find("in_normal"), std::string::npos);
    EXPECT_EQ(text.find("in_tangent"), std::string::npos);
    EXPECT_EQ(text.find("in_boneWeights"), std::string::npos);
    EXPECT_NE(text.find("layout(location = 4) in int in_boneIndices;"), std::string::npos);

    GLCallRecorder recorder(device->GetCallLayer().GL());
    Skin(SkinnedMesh(kPositionOnly, 1, 8), pose, true);
    const TransformFeedbackSkinning::ProgramEntry* entry =
        TransformFeedbackSkinning::FindProgram(kPositionOnly, 1, kTFMethodUniformArray, 8);
    ASSERT_NE(entry, nullptr);
    GLint varyings = 0;
    // Asks the linked program itself, which shows that the capture list shrinks along with the
    // shader text.
    glGetProgramiv(entry->program, GL_TRANSFORM_FEEDBACK_VARYINGS, &varyings);
    ASSERT_EQ(varyings, 1);
    char name[32] = {};
    GLsizei size = 0;
    GLenum type = 0;
    glGetTransformFeedbackVarying(entry->program, 0, sizeof(name), nullptr, &size, &type, name);
    EXPECT_STREQ(name, "out_pos");
    // The index alone at location 4, 4 bytes apart; no weights at location 5.
    EXPECT_EQ(
        recorder.Of("glVertexAttribIPointer"),
        std::vector<std::string>{"glVertexAttribIPointer 4 1 " + std::to_string(GL_UNSIGNED_INT) + " 4 0"});
    // rfind with position 0 matches only at the start of the line, and the space after the 5 keeps
    // other locations beginning with that digit out.
    for (const std::string& line : recorder.Of("glVertexAttribPointer"))
        EXPECT_NE(line.rfind("glVertexAttribPointer 5 ", 0), 0u) << line;
}

TEST_F(GlesSkinningTest, AFlushDrawsByAscendingProgramAndInQueueingOrderWithinOne)
{
    TransformFeedbackSkinPoseBuffer* pose = Pose(Bones(8));
    // Build both programs; the second made has the higher name.
    Skin(SkinnedMesh(kPositionOnly, 4, 8), pose, false);
    // The flush draws the job queued before as well, so the recorder made later sees neither
    // program being built.
    Skin(SkinnedMesh(kWithBoth, 4, 8), pose, true);
    const uint32_t lower = TransformFeedbackSkinning::FindProgram(kPositionOnly, 4, 0, 8)->program;
    const uint32_t higher = TransformFeedbackSkinning::FindProgram(kWithBoth, 4, 0, 8)->program;
    // GL does not promise rising names, so the order the rest of the test depends on is checked
    // first.
    ASSERT_LT(lower, higher);

    GLCallRecorder recorder(device->GetCallLayer().GL());
    // Queued as higher, lower, higher program. The flush must draw the second job first and then
    // the first and third in the order they came.
    VertexBuffer* first = Skin(SkinnedMesh(kWithBoth, 4, 8), pose, false);
    VertexBuffer* second = Skin(SkinnedMesh(kPositionOnly, 4, 8), pose, false);
    VertexBuffer* third = Skin(SkinnedMesh(kWithBoth, 4, 8), pose, false);
    EXPECT_EQ(TransformFeedbackSkinning::QueuedJobCount(), 3u);
    EXPECT_TRUE(recorder.Of("glDrawArrays").empty());
    // With no mesh and no pose given, the call queues nothing and only draws what is waiting.
    device->SkinOnGPU({}, nullptr, nullptr, nullptr, 0, 0, 0, true);
    EXPECT_EQ(TransformFeedbackSkinning::QueuedJobCount(), 0u);

    std::vector<std::string> bound;
    for (VertexBuffer* output : {second, first, third})
        bound.push_back("glBindBufferBase " + std::to_string(GL_TRANSFORM_FEEDBACK_BUFFER) + " 0 " +
                        std::to_string(static_cast<VertexBufferGLES*>(output)->GetDataBuffer()->GetName()));
    // After the last draw the capture buffer is unbound by binding 0.
    bound.push_back("glBindBufferBase " + std::to_string(GL_TRANSFORM_FEEDBACK_BUFFER) + " 0 0");
    std::vector<std::string> feedbackBindings;
    // Uniform buffers are bound through the same entry, so only lines for the transform feedback
    // target are kept.
    for (const std::string& line : recorder.Of("glBindBufferBase"))
        if (line.rfind("glBindBufferBase " + std::to_string(GL_TRANSFORM_FEEDBACK_BUFFER), 0) == 0)
            feedbackBindings.push_back(line);
    EXPECT_EQ(feedbackBindings, bound);
    EXPECT_EQ(recorder.Of("glDrawArrays").size(), 3u);
    // Rasterisation is off around the draws only.
    EXPECT_EQ(recorder.Of("glEnable"),
              std::vector<std::string>{"glEnable " + std::to_string(GL_RASTERIZER_DISCARD)});
    // One enable and one disable for three draws: the switch is made once around the whole flush,
    // not for each job.
    EXPECT_EQ(recorder.Of("glDisable"),
              std::vector<std::string>{"glDisable " + std::to_string(GL_RASTERIZER_DISCARD)});
}

// Fails the compile status of vertex shaders while installed.
struct FailVertexCompiles
{
    // This has to hold the real entry before Query is installed, since Query calls it first. It is
    // static because a GL entry can carry no state of its own.
    static inline PFNGLGETSHADERIVPROC original = nullptr;
    static void Query(GLuint shader, GLenum name, GLint* value)
    {
        original(shader, name, value);
        GLint type = 0;
        original(shader, GL_SHADER_TYPE, &type);
        // Only vertex shaders are affected. A status of 0 reads as a failed compile, and a log
        // length of 0 leads to the report that no infolog was provided.
        if (type == GL_VERTEX_SHADER && (name == GL_COMPILE_STATUS || name == GL_INFO_LOG_LENGTH))
            *value = 0;
    }
};

TEST_F(GlesSkinningTest, AProgramThatDoesNotCompileQueuesNothingAndIsTriedAgain)
{
    TransformFeedbackSkinPoseBuffer* pose = Pose(Bones(16));
    EntryPointsGLES& entries = device->GetCallLayer().GL();
    FailVertexCompiles::original = entries.glGetShaderiv;
    entries.glGetShaderiv = &FailVertexCompiles::Query;
    {
        ReportCapture reports;
        // The program is built when the job is queued, so the failure shows without a flush.
        Skin(SkinnedMesh(kWithNormals, 2, 16), pose, false);
        // Stops the test if the count differs, as the next line reads the first report.
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, "GLSL compilation failed, no infolog provided");
        EXPECT_TRUE(
            reports.Console().Contains("ERROR: Unable to compile Transform Feedback vertex shader!\n"));
    }
    entries.glGetShaderiv = FailVertexCompiles::original;
    EXPECT_EQ(TransformFeedbackSkinning::QueuedJobCount(), 0u);
    // The failed program leaves no entry behind; a kept one would stop the next call from
    // compiling again.
    EXPECT_EQ(TransformFeedbackSkinning::FindProgram(kWithNormals, 2, 0, 16), nullptr);

    // The same mesh and pose now succeed, with nothing changed but the restored entry.
    Skin(SkinnedMesh(kWithNormals, 2, 16), pose, false);
    EXPECT_EQ(TransformFeedbackSkinning::QueuedJobCount(), 1u);
    EXPECT_NE(TransformFeedbackSkinning::FindProgram(kWithNormals, 2, 0, 16), nullptr);
    // Draws the waiting job, so the test leaves an empty queue.
    device->SkinOnGPU({}, nullptr, pose, nullptr, 0, 0, 0, true);
    EXPECT_EQ(TransformFeedbackSkinning::QueuedJobCount(), 0u);
}

TEST_F(GlesSkinningTest, PoseBuffersNeedTransformFeedbackAndGoWithOrWithoutAMethod)
{
    // This pose never receives bones, so no method is chosen for it. It is not in the fixture's
    // list and is deleted here.
    GPUSkinPoseBuffer* never = device->CreateGPUSkinPoseBuffer();
    ASSERT_NE(never, nullptr);
    EXPECT_EQ(static_cast<TransformFeedbackSkinPoseBuffer*>(never)->method, nullptr);
    EXPECT_EQ(never->BoneCount(), 0);
    device->DeleteGPUSkinPoseBuffer(never);
    device->DeleteGPUSkinPoseBuffer(nullptr);

    // A queued job goes with its pose buffer.
    TransformFeedbackSkinPoseBuffer* pose = Pose(Bones(8));
    Skin(SkinnedMesh(kPositionOnly, 1, 8), pose, false);
    EXPECT_EQ(TransformFeedbackSkinning::QueuedJobCount(), 1u);
    device->DeleteGPUSkinPoseBuffer(pose);
    // The pose is already deleted, and TearDown would otherwise delete it a second time.
    poses.clear();
    EXPECT_EQ(TransformFeedbackSkinning::QueuedJobCount(), 0u);

    // Comes last, because without the capability the device answers null and no further pose can
    // be made.
    GetGfxCaps().hasTransformFeedback = false;
    EXPECT_EQ(device->CreateGPUSkinPoseBuffer(), nullptr);
}
} // namespace
