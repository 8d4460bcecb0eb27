/*
 * Skins vertices on the GPU by drawing them as points and capturing the vertex shader's outputs.
 * UpdateBones picks a TFMethod for the pose and fills it; Skin finds or builds the program for
 * that method and capacity and queues a job; Flush draws the queue. Programs and jobs live in two
 * function-local statics shared by the whole process, and ReleasePrograms empties both. A pose
 * needs UpdateBones before Skin. The shader text, captured varyings, stream layout and output size
 * depend on the channel mask or influence count and have to change together.
 */
#include "Runtime/gfx_device/opengles/TransformFeedbackSkinningGLES.h"

#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"

#include <map>
#include <string>

namespace
{
constexpr int32_t kFeedbackFloatsPerBone = 12;
constexpr int32_t kChannelVertex = 0;
constexpr int32_t kChannelNormal = 1;
constexpr int32_t kChannelBoneIndices = 4;
constexpr int32_t kChannelBoneWeights = 5;
constexpr int32_t kChannelTangent = 7;
constexpr uint8_t kFormatFloat = 0;
constexpr uint8_t kFormatUInt32 = 4;

using ProgramEntry = TransformFeedbackSkinning::ProgramEntry;

// A queued skinning draw.
struct SkinJob
{
    ProgramEntry entry;
    VertexStream source;
    // Plain pointers: the buffers and the pose have to outlive the job. ForgetJobsOf drops jobs by
    // pose or output.
    VertexBuffer* boneData = nullptr;
    VertexBufferGLES* output = nullptr;
    TransformFeedbackSkinPoseBuffer* pose = nullptr;
    int32_t vertexCount = 0;
    int32_t influences = 0;
    uint32_t channelMask = 0;
};

template <typename Key, typename Value>
using LabelledMap = std::map<Key, Value, std::less<Key>, LabelledAllocator<std::pair<const Key, Value>>>;
template <typename Key, typename Value>
using LabelledMultimap =
    std::multimap<Key, Value, std::less<Key>, LabelledAllocator<std::pair<const Key, Value>>>;

// The process's skinning programs by key, with the fragment shader they share (0 until first needed).
struct ProgramCache
{
    LabelledMap<uint64_t, ProgramEntry> programs{
        LabelledAllocator<std::pair<const uint64_t, ProgramEntry>>(kMemGfxDevice)};
    uint32_t fragmentShader = 0;
};

ProgramCache& Cache()
{
    static ProgramCache cache;
    return cache;
}

// Pending jobs by GL program; a multimap keeps the queueing order within one program.
LabelledMultimap<uint32_t, SkinJob>& Queue()
{
    static LabelledMultimap<uint32_t, SkinJob> queue{
        LabelledAllocator<std::pair<const uint32_t, SkinJob>>(kMemGfxDevice)};
    return queue;
}

// Packs the parts into separate bit ranges: mask below bit 16, influences (up to 4) in bits 16 to
// 18, method kind from bit 19, capacity from bit 25. Mask 131, 4 influences, kind 1 and capacity
// 32 give 131 + 262,144 + 524,288 + 1,073,741,824 = 1,074,528,387. A mask of 65,536 or more would
// run into the influences and could make two programs share a key.
uint64_t ProgramKey(uint32_t channelMask, int32_t influences, int32_t methodKind, int32_t capacity)
{
    return static_cast<uint64_t>(channelMask) + (static_cast<uint64_t>(influences) << 16) +
           (static_cast<uint64_t>(methodKind) << 19) + (static_cast<uint64_t>(capacity) << 25);
}

constexpr const char* kFragmentShaderText = "#version 300 es\n"
                                            "precision lowp float;\n"
                                            "out vec4 outcol;\n"
                                            "void main() { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";

// The variants all define GET_MATRIX, so the rest of the shader does not depend on the method. A
// bone's three rows become the first three columns of the mat4, with a constant fourth, which is
// why main puts the vector on the left of the product.
const char* BonesDeclaration(int32_t methodKind)
{
    switch (methodKind)
    {
    case kTFMethodUniformBuffer:
        return "layout(std140) uniform MtxBlock { vec4 bones[max_bone_count * 3]; } Matrices;\n"
               "#define GET_MATRIX(idx) mat4(Matrices.bones[(idx) * 3 + 0], Matrices.bones[(idx) * 3 + 1], "
               "Matrices.bones[(idx) * 3 + 2], vec4(0.0, 0.0, 0.0, 1.0))\n";
    // The u values are the centres of three texels (1/6, 3/6, 5/6). In a texture 16 rows high,
    // bone 3 samples v = 3/16 + 1/32 = 0.21875, the centre of its row, so no neighbouring bone is
    // blended in.
    case kTFMethodTexture:
        return "uniform highp sampler2D bones;\n"
               "#define GET_ROW(idx, u) textureLod(bones, vec2(u, float(idx) * max_bone_count_inv + "
               "half_texel), "
               "0.0)\n"
               "#define GET_MATRIX(idx) mat4(GET_ROW(idx, 0.166), GET_ROW(idx, 0.5), GET_ROW(idx, 0.833), "
               "vec4(0.0, 0.0, 0.0, 1.0))\n";
    default:
        return "uniform vec4 bones[max_bone_count * 3];\n"
               "#define GET_MATRIX(idx) mat4(bones[(idx) * 3 + 0], bones[(idx) * 3 + 1], bones[(idx) * 3 + "
               "2], "
               "vec4(0.0, 0.0, 0.0, 1.0))\n";
    }
}

// Compiles the shared fragment shader on first need; false (and the line printed) when it does not compile.
bool EnsureFragmentShader(CallLayerGLES& callLayer)
{
    ProgramCache& cache = Cache();
    if (cache.fragmentShader != 0)
        return true;
    // The cache takes the shader after the check, so a failed compile leaves 0 there and the next
    // call tries again.
    uint32_t shader = callLayer.CreateShader(kStageFragment, kFragmentShaderText);
    if (!callLayer.CheckShader(shader))
    {
        PrintToConsole("ERROR: Unable to compile Transform Feedback fragment shader!\n");
        return false;
    }
    cache.fragmentShader = shader;
    return true;
}

// Builds and caches the program of the key; null (and the line printed) when it cannot be built.
const ProgramEntry* BuildProgram(uint64_t key, uint32_t channelMask, int32_t influences, int32_t methodKind,
                                 int32_t capacity)
{
    CallLayerGLES& callLayer = *GetActiveCallLayerGLES();
    if (!EnsureFragmentShader(callLayer))
        return nullptr;
    const std::string text =
        TransformFeedbackSkinning::VertexShaderText(channelMask, influences, methodKind, capacity);
    uint32_t vertexShader = callLayer.CreateShader(kStageVertex, text.c_str());
    if (!callLayer.CheckShader(vertexShader))
    {
        PrintToConsole("ERROR: Unable to compile Transform Feedback vertex shader!\n");
        return nullptr;
    }
    uint32_t program = callLayer.CreateProgram(vertexShader, 0, 0, 0, Cache().fragmentShader);
    const char* varyings[3] = {};
    GLsizei varyingCount = 0;
    // Interleaved capture writes in this order, which fixes the output vertex: position at byte 0,
    // normal at 12, tangent at 24, or at 12 without normals.
    varyings[varyingCount++] = "out_pos";
    if ((channelMask & kSkinChannelNormal) != 0)
        varyings[varyingCount++] = "out_normal";
    if ((channelMask & kSkinChannelTangent) != 0)
        varyings[varyingCount++] = "out_tangent";
    const EntryPointsGLES& gl = callLayer.GL();
    // Varyings take effect at the next link, so they have to be named before LinkProgram.
    gl.glTransformFeedbackVaryings(program, varyingCount, varyings, GL_INTERLEAVED_ATTRIBS);
    callLayer.LinkProgram(program);
    if (!callLayer.CheckProgram(program))
    {
        PrintToConsole("ERROR: Unable to link Transform Feedback shader!\n");
        callLayer.DeleteShader(vertexShader);
        return nullptr;
    }
    ProgramEntry entry{program, vertexShader, -1};
    // For a buffer the stored location is the block index; the block is tied to binding 0, where
    // UniformBufferTFMethod binds its buffer.
    if (methodKind == kTFMethodUniformBuffer)
    {
        const GLuint block = gl.glGetUniformBlockIndex(program, "MtxBlock");
        gl.glUniformBlockBinding(program, block, 0);
        entry.boneLocation = static_cast<int32_t>(block);
    }
    else
    {
        entry.boneLocation = gl.glGetUniformLocation(program, "bones");
        if (methodKind == kTFMethodTexture)
        {
            // glUniform1i writes to the program in use, so this one is made current first. The
            // sampler then stays on unit 0, where TextureTFMethod binds.
            UseProgramCached(program, false, 0);
            gl.glUniform1i(entry.boneLocation, 0);
        }
    }
    // A std::map does not move its nodes, so the pointer stays good as programs are added, until
    // ReleasePrograms clears the map.
    return &Cache().programs.emplace(key, entry).first->second;
}

// Turns column-major matrices into rows and drops the fourth: row 0 takes elements 0, 4, 8 and 12.
// An x translation of 5 in element 12 lands in out[3], and the shader's dot product with (x, y, z,
// 1) adds it to x.
void WriteBones(float* rows, const Matrix4x4f* matrices, int32_t boneCount)
{
    for (int32_t bone = 0; bone < boneCount; ++bone)
    {
        const float* m = matrices[bone].m_Data;
        float* out = rows + static_cast<size_t>(bone) * kFeedbackFloatsPerBone;
        for (int32_t row = 0; row < 3; ++row)
        {
            out[row * 4 + 0] = m[row];
            out[row * 4 + 1] = m[row + 4];
            out[row * 4 + 2] = m[row + 8];
            out[row * 4 + 3] = m[row + 12];
        }
    }
}

TFMethod* NewMethod(GfxDeviceGLES& device, int32_t capacity)
{
    if (UniformTFMethod::Handles(capacity))
        return OXLEN_NEW(UniformTFMethod, kMemGfxDevice);
    if (UniformBufferTFMethod::Handles(capacity))
        return OXLEN_NEW(UniformBufferTFMethod, kMemGfxDevice);
    return OXLEN_NEW(TextureTFMethod, kMemGfxDevice, device);
}

// The streams of a job as the vertex set-up reads them: positions, normals and tangents in stream 0, bone
// weights then indices in stream 1.
void DescribeStreams(const SkinJob& job, VertexInputMap& inputs, ChannelLayout& layout, uint32_t& boneStride)
{
    const bool normals = (job.channelMask & kSkinChannelNormal) != 0;
    inputs.Set(kChannelVertex, 0);
    layout[kChannelVertex] = {0, 0, kFormatFloat, 3};
    if (normals)
    {
        inputs.Set(kChannelNormal, 2);
        layout[kChannelNormal] = {0, 12, kFormatFloat, 3};
    }
    if ((job.channelMask & kSkinChannelTangent) != 0)
    {
        inputs.Set(kChannelTangent, 4);
        layout[kChannelTangent] = {0, static_cast<uint8_t>(normals ? 24 : 12), kFormatFloat, 4};
    }
    inputs.Set(kChannelBoneIndices, 5);
    // A single influence has an implied weight of 1, so its stream is one 4-byte index and no
    // weight channel is set.
    if (job.influences == 1)
    {
        layout[kChannelBoneIndices] = {1, 0, kFormatUInt32, 1};
        boneStride = 4;
        return;
    }
    // 2 or 4 weights, then as many indices.
    const auto influences = static_cast<uint8_t>(job.influences);
    inputs.Set(kChannelBoneWeights, 6);
    layout[kChannelBoneWeights] = {1, 0, kFormatFloat, influences};
    // Weights come first, so the indices start at 4 x influences: with 4 influences at byte 16 of
    // a 32-byte stride, with 2 at byte 8 of 16.
    layout[kChannelBoneIndices] = {1, static_cast<uint8_t>(4 * influences), kFormatUInt32, influences};
    boneStride = 8u * influences;
}
} // namespace

namespace TransformFeedbackSkinning
{
// Depends on nothing but its parameters, which are the parts of ProgramKey. Another input that
// changes the text has to enter the key too, or the cache would hand out the wrong program.
std::string VertexShaderText(uint32_t channelMask, int32_t influences, int32_t methodKind, int32_t capacity)
{
    const bool normals = (channelMask & kSkinChannelNormal) != 0;
    const bool tangents = (channelMask & kSkinChannelTangent) != 0;
    std::string text = "#version 300 es\n";
    text += "const int max_bone_count = " + std::to_string(capacity) + ";\n";
    text += "const highp float max_bone_count_inv = 1.0 / float(max_bone_count);\n";
    text += "const highp float half_texel = 0.5 * max_bone_count_inv;\n";
    text += "layout(location = 0) in vec3 in_vertex;\n";
    if (normals)
        text += "layout(location = 2) in vec3 in_normal;\n";
    if (tangents)
        text += "layout(location = 3) in vec4 in_tangent;\n";
    if (influences == 4)
        text +=
            "layout(location = 4) in ivec4 in_boneIndices;\nlayout(location = 5) in vec4 in_boneWeights;\n";
    else if (influences == 2)
        text +=
            "layout(location = 4) in ivec2 in_boneIndices;\nlayout(location = 5) in vec2 in_boneWeights;\n";
    else
        text += "layout(location = 4) in int in_boneIndices;\n";
    text += "out vec3 out_pos;\n";
    if (normals)
        text += "out vec3 out_normal;\n";
    if (tangents)
        text += "out vec4 out_tangent;\n";
    text += BonesDeclaration(methodKind);
    text += "void main()\n{\n    vec4 position = vec4(in_vertex, 1.0);\n";
    if (influences == 1)
        text += "    mat4 skin = GET_MATRIX(in_boneIndices);\n";
    else
    {
        // The first weight is applied untested, the later ones when above zero, which spares the
        // bone fetches of unused slots.
        text += "    mat4 skin = GET_MATRIX(in_boneIndices.x) * in_boneWeights.x;\n";
        text += "    if (in_boneWeights.y > 0.0)\n        skin += GET_MATRIX(in_boneIndices.y) * "
                "in_boneWeights.y;\n";
        if (influences == 4)
        {
            text += "    if (in_boneWeights.z > 0.0)\n        skin += GET_MATRIX(in_boneIndices.z) * "
                    "in_boneWeights.z;\n";
            text += "    if (in_boneWeights.w > 0.0)\n        skin += GET_MATRIX(in_boneIndices.w) * "
                    "in_boneWeights.w;\n";
        }
    }
    text += "    out_pos = (position * skin).xyz;\n    gl_Position = vec4(out_pos, 1.0);\n";
    // A w of 0 keeps the translation out of directions. The product's w is 0 as well, so
    // normalising four components equals normalising three.
    if (normals)
        text += "    out_normal = normalize(vec4(in_normal, 0.0) * skin).xyz;\n";
    if (tangents)
        text += "    out_tangent = vec4(normalize(vec4(in_tangent.xyz, 0.0) * skin).xyz, in_tangent.w);\n";
    text += "}\n";
    return text;
}

const ProgramEntry* FindProgram(uint32_t channelMask, int32_t influences, int32_t methodKind,
                                int32_t capacity)
{
    const auto found = Cache().programs.find(ProgramKey(channelMask, influences, methodKind, capacity));
    return found != Cache().programs.end() ? &found->second : nullptr;
}

size_t QueuedJobCount()
{
    return Queue().size();
}

void UpdateBones(GfxDeviceGLES& device, TransformFeedbackSkinPoseBuffer& pose, const Matrix4x4f* matrices,
                 int32_t boneCount)
{
    if (matrices == nullptr || boneCount < 1)
        return;
    // Capacity is part of the program key, so rounding lets 9 to 16 bones share a program: 13
    // gives 20 / 8 = 2, times 8 = 16.
    const int32_t capacity = (boneCount + 7) / 8 * 8;
    // A method that still fits is kept even where NewMethod would now choose another, so a pose
    // that shrinks stays on its buffer or texture.
    if (capacity != pose.boneCount && pose.method != nullptr && !pose.method->CanHandle(capacity))
    {
        OXLEN_DELETE(pose.method, kMemGfxDevice);
        pose.method = nullptr;
    }
    pose.boneCount = capacity;
    if (pose.method == nullptr)
        pose.method = NewMethod(device, capacity);
    float* rows = pose.method->Lock(capacity * kFeedbackFloatsPerBone);
    // A null from Lock skips the writing, but Unlock still runs. Of the capacity's rows the first
    // boneCount are written, so vertex indices have to stay below boneCount.
    if (rows != nullptr)
        WriteBones(rows, matrices, boneCount);
    pose.method->Unlock();
}

void Skin(GfxDeviceGLES& device, const VertexStream& source, VertexBuffer* boneData,
          TransformFeedbackSkinPoseBuffer& pose, VertexBuffer* output, int32_t vertexCount,
          int32_t influences, uint32_t channelMask, bool flush)
{
    // The output holds the captured position, normal and tangent of every vertex.
    const size_t outputStride = 12 + ((channelMask & kSkinChannelNormal) != 0 ? 12 : 0) +
                                ((channelMask & kSkinChannelTangent) != 0 ? 16 : 0);
    // The capture writes vertexCount whole vertices, so the output is measured first: 100 with
    // normal and tangent need 100 x 40 = 4,000 bytes. A job refused here is dropped silently, yet
    // a requested flush still runs the earlier ones.
    if (pose.method != nullptr && source.buffer != nullptr && boneData != nullptr && output != nullptr &&
        vertexCount > 0 && output->size >= static_cast<size_t>(vertexCount) * outputStride &&
        (influences == 1 || influences == 2 || influences == 4))
    {
        const int32_t kind = pose.method->Kind();
        const uint64_t key = ProgramKey(channelMask, influences, kind, pose.boneCount);
        const auto found = Cache().programs.find(key);
        const ProgramEntry* entry = found != Cache().programs.end()
                                        ? &found->second
                                        : BuildProgram(key, channelMask, influences, kind, pose.boneCount);
        if (entry != nullptr)
            Queue().emplace(entry->program,
                            SkinJob{*entry, source, boneData, static_cast<VertexBufferGLES*>(output), &pose,
                                    vertexCount, influences, channelMask});
    }
    if (flush)
        Flush(device);
}

void Flush(GfxDeviceGLES& device)
{
    auto& queue = Queue();
    if (queue.empty())
        return;
    CallLayerGLES& callLayer = device.GetCallLayer();
    callLayer.Enable(kGLRasterizerDiscard);
    for (const auto& [program, job] : queue)
    {
        job.output->EnsureDataBuffer(job.output->size);
        DataBufferGLES* data = job.output->GetDataBuffer();
        callLayer.BindTransformFeedbackBufferBase(0, data->GetName());
        UseProgramCached(program, false, 0);
        // Needs the job's program in use: the uniform array method sends its bones with
        // glUniform4fv, which writes to the current program.
        job.pose->method->Bind(job.entry.boneLocation);
        VertexInputMap inputs;
        ChannelLayout layout = {};
        uint32_t boneStride = 0;
        DescribeStreams(job, inputs, layout, boneStride);
        const VertexStream streams[2] = {job.source, {job.boneData, boneStride}};
        device.SetupVertexAttributes(inputs, layout, streams, 2, 0, 0);
        // Points make one primitive per vertex, so the captured vertices keep the source's count
        // and order.
        callLayer.DrawTransformFeedback(kPrimitivePoints, job.vertexCount);
        job.pose->method->AfterDraw();
        data->MarkUpdated();
    }
    queue.clear();
    callLayer.Disable(kGLRasterizerDiscard);
    // Clears the binding points the jobs used, so no bone buffer or output stays attached once the
    // flush is over.
    if (GetGfxCaps().gles.maxUniformBufferBindings >= 1)
        callLayer.BindUniformBufferBase(0, 0);
    callLayer.BindTransformFeedbackBufferBase(0, 0);
}

void ForgetJobsOf(const void* buffer)
{
    std::erase_if(Queue(), [buffer](const auto& queued)
                  { return queued.second.pose == buffer || queued.second.output == buffer; });
}

void ReleasePrograms(CallLayerGLES& callLayer)
{
    ProgramCache& cache = Cache();
    for (auto& [key, entry] : cache.programs)
    {
        callLayer.DeleteProgram(entry.program);
        callLayer.DeleteShader(entry.vertexShader);
    }
    cache.programs.clear();
    callLayer.DeleteShader(cache.fragmentShader);
    cache.fragmentShader = 0;
    // Jobs are keyed by the GL names just deleted, and GL may give those names to new programs.
    Queue().clear();
}
} // namespace TransformFeedbackSkinning
