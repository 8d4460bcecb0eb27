// Frames of 20 meshes of 2,000 vertices (positions, normals and tangents) with 4 bone influences and 40
// bones: each frame every pose is updated and every mesh skinned, with one flush, through the device's pose
// buffers and SkinOnGPU; against the same feedback draws and bone uploads issued by hand with the same
// program. The ratio row compares the two.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/gfx_device/opengles/TransformFeedbackSkinningGLES.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int32_t kMeshes = 20;
constexpr int32_t kVertices = 2000;
constexpr int32_t kBones = 40;
// EndFrame waits for the GPU in the frame that reaches this count, and both benchmarks are
// registered with it as their fixed iteration count. It is also spelled out in the names main
// passes for the ratio, so they must change together.
constexpr int32_t kFrames = 300;
constexpr uint32_t kChannels = kSkinChannelPosition | kSkinChannelNormal | kSkinChannelTangent;
// Ten floats a vertex: position at byte 0, normal at 12 and a four-component tangent at 24. The
// skinned output is sized with the same stride, so a mesh's output buffer holds 2,000 x 40 =
// 80,000 bytes.
constexpr uint32_t kSourceStride = 40;
constexpr uint32_t kBoneStride = 32;
constexpr size_t kOutputBytes = static_cast<size_t>(kVertices) * kSourceStride;

std::vector<float> SourceVertices(int32_t mesh)
{
    std::vector<float> data;
    for (int32_t vertex = 0; vertex < kVertices; ++vertex)
    {
        const float v = static_cast<float>(vertex + mesh);
        data.insert(data.end(),
                    {std::sin(v), std::cos(v), 0.01f * v, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f});
    }
    return data;
}

// Weights then indices, 32 bytes a vertex.
std::vector<uint32_t> BoneData()
{
    // The buffer is built as 32-bit words because it mixes float weights with integer indices; the
    // weights go in as their bit patterns and sum to 1.
    std::vector<uint32_t> data;
    const float weights[4] = {0.4f, 0.3f, 0.2f, 0.1f};
    for (int32_t vertex = 0; vertex < kVertices; ++vertex)
    {
        for (float weight : weights)
        {
            uint32_t bits = 0;
            std::memcpy(&bits, &weight, sizeof(bits));
            data.push_back(bits);
        }
        // The step of 11 gives each vertex four different bones, wrapped at 40: vertex 0 uses 0,
        // 11, 22 and 33, vertex 39 uses 39, 10, 21 and 32.
        for (int32_t influence = 0; influence < 4; ++influence)
            data.push_back(static_cast<uint32_t>((vertex + influence * 11) % kBones));
    }
    return data;
}

// The pose of a mesh in a frame.
void FillPose(Matrix4x4f* bones, int32_t mesh, int64_t frame)
{
    for (int32_t bone = 0; bone < kBones; ++bone)
    {
        // The angle moves on with the frame, so each frame has new matrices to upload. Frame 0,
        // mesh 2, bone 3 turns by 0.5 radians about z.
        const float angle = 0.01f * static_cast<float>(frame) + 0.1f * static_cast<float>(bone + mesh);
        bones[bone].SetIdentity();
        float* m = bones[bone].m_Data;
        // The matrix is column-major: elements 0 and 1 start the first column, 4 and 5 the second,
        // and 12 is the x translation.
        m[0] = std::cos(angle), m[1] = std::sin(angle), m[4] = -std::sin(angle), m[5] = std::cos(angle);
        m[12] = 0.1f * static_cast<float>(bone);
    }
}

// The frame ends: its commands go to GL, as the present does, and the pool's frame advances.
void EndFrame(int64_t& frame)
{
    BufferManagerGLES::Get().AdvanceFrame();
    glFlush();
    // Waiting in the last frame puts the GPU work still queued inside the timed loop, for both
    // benchmarks alike. The frame counter starts at 0 in each run, so the wait comes once, after
    // frame 299.
    if (++frame == kFrames)
        glFinish();
}

void DeviceSkinning(benchmark::State& state)
{
    GlesBenchDevice setup;
    GfxDeviceGLES& device = *setup.device;
    // Draws need the render target bound.
    device.Clear(kClearColor, ClearColor{}, 1.0f, 0);
    const std::vector<uint32_t> boneData = BoneData();
    std::vector<VertexBuffer*> sources, bones, outputs;
    std::vector<GPUSkinPoseBuffer*> poses;
    for (int32_t mesh = 0; mesh < kMeshes; ++mesh)
    {
        const std::vector<float> vertices = SourceVertices(mesh);
        sources.push_back(device.CreateVertexBuffer());
        device.UpdateVertexBuffer(sources.back(), 0, 0, vertices.size() * sizeof(float), vertices.data());
        bones.push_back(device.CreateVertexBuffer());
        device.UpdateVertexBuffer(bones.back(), 0, 0, boneData.size() * sizeof(uint32_t), boneData.data());
        outputs.push_back(device.CreateVertexBuffer());
        // No data is passed, since the skinning itself fills this buffer.
        device.UpdateVertexBuffer(outputs.back(), 3, 0, kOutputBytes, nullptr);
        poses.push_back(device.CreateGPUSkinPoseBuffer());
    }
    Matrix4x4f pose[kBones];
    int64_t frame = 0;
    for (auto _ : state)
    {
        for (int32_t mesh = 0; mesh < kMeshes; ++mesh)
        {
            FillPose(pose, mesh, frame);
            device.UpdateSkinPoseBuffer(poses[mesh], pose, kBones);
            // The last argument is true for mesh 19 alone, which gives the frame its single flush.
            device.SkinOnGPU({sources[mesh], kSourceStride}, bones[mesh], poses[mesh], outputs[mesh],
                             kVertices, 4, kChannels, mesh == kMeshes - 1);
        }
        EndFrame(frame);
    }
    for (int32_t mesh = 0; mesh < kMeshes; ++mesh)
    {
        device.DeleteGPUSkinPoseBuffer(poses[mesh]);
        for (VertexBuffer* buffer : {sources[mesh], bones[mesh], outputs[mesh]})
            device.DeleteVertexBuffer(buffer);
    }
}

// The new buffer stays bound to the target on return, which the attribute setup below relies on:
// glVertexAttribPointer records whatever buffer GL_ARRAY_BUFFER then holds. Null data allocates
// storage with undefined contents.
GLuint MakeBuffer(GLenum target, size_t size, const void* data, GLenum usage)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(size), data, usage);
    return buffer;
}

void HandWrittenSkinning(benchmark::State& state)
{
    GlesBenchDevice setup;
    setup.device->Clear(kClearColor, ClearColor{}, 1.0f, 0);
    // The same program the device generates for these meshes.
    const std::string text =
        TransformFeedbackSkinning::VertexShaderText(kChannels, 4, kTFMethodUniformArray, kBones);
    const char* vertexText = text.c_str();
    // OpenGL ES 3.0 links a program only with a fragment shader present; with rasterization
    // discarded in the loop it never runs.
    const char* fragmentText = "#version 300 es\nprecision lowp float;\nout vec4 outcol;\n"
                               "void main() { outcol = vec4(1.0); }\n";
    const GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(vertexShader, 1, &vertexText, nullptr);
    glCompileShader(vertexShader);
    const GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(fragmentShader, 1, &fragmentText, nullptr);
    glCompileShader(fragmentShader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    const char* varyings[3] = {"out_pos", "out_normal", "out_tangent"};
    // Varyings take effect at the next link, so they are named before glLinkProgram. Their order
    // here is their order in the output buffer.
    glTransformFeedbackVaryings(program, 3, varyings, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program);
    const GLint bonesLocation = glGetUniformLocation(program, "bones");

    const std::vector<uint32_t> boneData = BoneData();
    std::vector<GLuint> arrays(kMeshes), sources, bones, outputs;
    glGenVertexArrays(kMeshes, arrays.data());
    for (int32_t mesh = 0; mesh < kMeshes; ++mesh)
    {
        const std::vector<float> vertices = SourceVertices(mesh);
        // The vertex array has to be bound first, as it stores the attribute setup that follows;
        // the loop then restores it with one call.
        glBindVertexArray(arrays[mesh]);
        sources.push_back(
            MakeBuffer(GL_ARRAY_BUFFER, vertices.size() * sizeof(float), vertices.data(), GL_STATIC_DRAW));
        for (GLuint location : {0u, 2u, 3u})
            glEnableVertexAttribArray(location);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kSourceStride, nullptr);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, kSourceStride, reinterpret_cast<const void*>(12));
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kSourceStride, reinterpret_cast<const void*>(24));
        // Making the bone buffer changes the GL_ARRAY_BUFFER binding, so the pointers from here on
        // read bones while attributes 0, 2 and 3 keep the source buffer.
        bones.push_back(
            MakeBuffer(GL_ARRAY_BUFFER, boneData.size() * sizeof(uint32_t), boneData.data(), GL_STATIC_DRAW));
        glEnableVertexAttribArray(4);
        glEnableVertexAttribArray(5);
        // The integer form keeps the indices as unsigned integers for the shader; they start at
        // byte 16, after the four weights.
        glVertexAttribIPointer(4, 4, GL_UNSIGNED_INT, kBoneStride, reinterpret_cast<const void*>(16));
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, kBoneStride, nullptr);
        outputs.push_back(MakeBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, kOutputBytes, nullptr, GL_STATIC_COPY));
    }
    glBindVertexArray(0);

    Matrix4x4f pose[kBones];
    std::vector<float> rows(static_cast<size_t>(kBones) * 12);
    int64_t frame = 0;
    for (auto _ : state)
    {
        glUseProgram(program);
        glEnable(GL_RASTERIZER_DISCARD);
        for (int32_t mesh = 0; mesh < kMeshes; ++mesh)
        {
            FillPose(pose, mesh, frame);
            // The shader takes three vec4 rows a bone, so the column-major matrix is transposed
            // and its last row dropped. Bone 2, row 0, column 3 puts m_Data[12], the x
            // translation, in rows[27]; the upload is 40 x 3 = 120 vectors.
            for (int32_t bone = 0; bone < kBones; ++bone)
                for (int32_t row = 0; row < 3; ++row)
                    for (int32_t column = 0; column < 4; ++column)
                        rows[static_cast<size_t>(bone) * 12 + row * 4 + column] =
                            pose[bone].m_Data[row + column * 4];
            glUniform4fv(bonesLocation, kBones * 3, rows.data());
            glBindVertexArray(arrays[mesh]);
            // The binding cannot change while feedback is active, so each output is bound before
            // its begin. A point draw captures one output vertex for each input vertex.
            glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, outputs[mesh]);
            glBeginTransformFeedback(GL_POINTS);
            glDrawArrays(GL_POINTS, 0, kVertices);
            glEndTransformFeedback();
        }
        glDisable(GL_RASTERIZER_DISCARD);
        glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
        EndFrame(frame);
    }
    glBindVertexArray(0);
    glDeleteVertexArrays(kMeshes, arrays.data());
    for (const std::vector<GLuint>* names : {&sources, &bones, &outputs})
        glDeleteBuffers(kMeshes, names->data());
    glDeleteProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    // The device's caches learn of the hand-made bindings.
    setup.device->InvalidateState();
}

BENCHMARK(DeviceSkinning)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenSkinning)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // The device's skinning against the same GL work by hand: the target is at most 1.2x.
    bench_ratios::RunAndPrintRatios(
        &argc, argv, {{"DeviceSkinning/iterations:300", "HandWrittenSkinning/iterations:300", 1.2}});
    return 0;
}
