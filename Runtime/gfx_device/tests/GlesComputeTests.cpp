/*
 * Runs compute shaders on the OpenGL ES device and checks both their results, read back from
 * buffers and pixels, and the GL calls made on the way, above all the memory barriers. A test
 * makes programs and buffers through the fixture, binds what a dispatch will write, dispatches,
 * and then reads or draws. Writes and pending barrier bits are tracked in the device state, and a
 * barrier is expected at the later use that needs it. Tests clear the recorder right before the
 * step they look at, so the order of these calls is part of each check. The last test runs on a
 * device without compute support.
 */
#include "GLCallRecorder.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/ComputeTypes.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/TextureRenderFormats.h"
#include "Runtime/gfx_device/opengles/DataBufferGLES.h"
#include "Runtime/gfx_device/opengles/GlslGpuProgramGLES.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/InterningPropertyNames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// Each invocation writes its index x 3 + 1 into the buffer at binding 0.
constexpr const char* kWriteIndices = R"(#version 310 es
layout(local_size_x = 4) in;
layout(std430, binding = 0) buffer Data { uint values[]; };
void main() { values[gl_GlobalInvocationID.x] = gl_GlobalInvocationID.x * 3u + 1u; }
)";

// One atomic increment per invocation of the counter at counter binding 0.
constexpr const char* kCountInvocations = R"(#version 310 es
layout(local_size_x = 1) in;
layout(binding = 0) uniform atomic_uint counter_;
void main() { atomicCounterIncrement(counter_); }
)";

// Arguments of an indirect draw of one triangle.
constexpr const char* kWriteDrawArguments = R"(#version 310 es
layout(local_size_x = 1) in;
layout(std430, binding = 0) buffer Arguments { uint values[4]; };
void main() { values[0] = 3u; values[1] = 1u; values[2] = 0u; values[3] = 0u; }
)";

// A matrix the program reads, so that it stays active.
constexpr const char* kReadMatrix = R"(#version 310 es
layout(local_size_x = 1) in;
uniform mat4 transform;
layout(std430, binding = 0) buffer Data { vec4 values[]; };
void main() { values[0] = transform * vec4(1.0); }
)";

// Compiles, but a compute program without a local size does not link.
constexpr const char* kWithoutLocalSize = "#version 310 es\nvoid main() {}\n";

// Writes opaque blue into the image at unit 0.
constexpr const char* kWriteImage = R"(#version 310 es
layout(local_size_x = 1) in;
layout(rgba8, binding = 0) writeonly uniform highp image2D target;
void main() { imageStore(target, ivec2(gl_GlobalInvocationID.xy), vec4(0.0, 0.0, 1.0, 1.0)); }
)";

// A triangle covering the target (clockwise, the device's front face), its corners from the vertex index
// alone, drawn green.
constexpr const char* kIndexVertex = R"(#version 300 es
void main()
{
    gl_Position = vec4(float((gl_VertexID >> 1) * 4 - 1), float((gl_VertexID & 1) * 4 - 1), 0.0, 1.0);
}
)";
// GLSL ES gives float no default precision in fragment shaders, so this one would not compile
// without the precision line.
constexpr const char* kGreen = R"(#version 300 es
precision mediump float;
out vec4 color;
void main() { color = vec4(0.0, 1.0, 0.0, 1.0); }
)";

// The render texture format of each texture id the test files.
class FixedTextureFormats : public TextureRenderFormats
{
public:
    // For an id not in the map it returns false and leaves the format untouched. The image test
    // uses this to play a texture that nobody knows.
    bool RenderTextureFormatOf(int32_t textureID, int32_t& format) const override
    {
        const auto found = formats.find(textureID);
        if (found == formats.end())
            return false;
        format = found->second;
        return true;
    }
    // Filled by the test itself, texture id to format number.
    std::map<int32_t, int32_t> formats;
};

// Holds what the compute tests share: the recorder, a simple draw program and the list of compute
// programs to destroy at the end.
class GlesComputeTest : public GlesDeviceTest
{
protected:
    // Set in the constructor, so it is in place when SetUp runs. GlesWithoutComputeTest leaves it
    // alone and finds no compute support.
    GlesComputeTest() { apiLevel = 3; }

    void SetUp() override
    {
        GlesDeviceTest::SetUp();
        // Without a ready device there is nothing to build on; the recorder then stays null, which
        // TearDown allows for.
        if (!IsReady())
            return;
        ASSERT_TRUE(GetGfxCaps().hasComputeShaders);
        drawProgram = MakeDrawProgram();
        // Made last, so that the calls that build the draw program are not recorded.
        recorder = std::make_unique<GLCallRecorder>(device->GetCallLayer().GL());
    }
    void TearDown() override
    {
        // The recorder was made over the GL functions of the device's call layer, so it has to go
        // while the device still exists.
        recorder.reset();
        if (device != nullptr)
        {
            // The list can hold nulls, because Program also keeps the result of a source that does
            // not compile.
            for (ComputeProgram*& program : programs)
                device->DestroyComputeProgram(program);
            device->GetCallLayer().DeleteProgram(drawProgram);
        }
        GlesDeviceTest::TearDown();
    }

    // The fixture owns the program and destroys it in TearDown; a test must not do so itself.
    ComputeProgram* Program(const char* source)
    {
        programs.push_back(device->CreateComputeProgram(source));
        return programs.back();
    }
    // The size in bytes is count times stride, so 8 and 4 make 32 bytes. The id is made first and
    // the buffer is then created under it.
    int32_t Buffer(int32_t count, int32_t stride, uint32_t flags)
    {
        const int32_t id = device->CreateComputeBufferID();
        device->CreateComputeBuffer(id, count, stride, flags);
        return id;
    }
    // Binds the buffer as what the next dispatch writes at binding 0, with its counter at counter binding 0.
    void WriteNext(int32_t bufferID)
    {
        // The three values are the id, the binding and the counter binding. The tests repeat this
        // before each dispatch that is to count as a write of the buffer.
        const ComputeRandomWriteBinding target = {bufferID, 0, 0};
        device->UpdateComputeResources({{}, {}, std::span(&target, 1)});
    }
    template <typename Value> std::vector<Value> Read(int32_t bufferID, size_t count)
    {
        // The values start as zeros, so a read that the device refuses comes back as zeros.
        std::vector<Value> values(count);
        device->GetComputeBufferData(bufferID, values.data(), count * sizeof(Value));
        return values;
    }
    // The procedural draw of the vertices with the green triangle program.
    void Draw(PrimitiveKind kind, int32_t vertices)
    {
        // The draw itself names no program, so the program has to be made current first.
        UseProgramCached(drawProgram, false, 0);
        device->DrawProcedural(kind, vertices, 1);
    }
    uint32_t MakeDrawProgram()
    {
        CallLayerGLES& layer = device->GetCallLayer();
        uint32_t vertex = layer.CreateShader(kStageVertex, kIndexVertex);
        uint32_t fragment = layer.CreateShader(kStageFragment, kGreen);
        EXPECT_TRUE(layer.CheckShader(vertex) && layer.CheckShader(fragment));
        // The zeros are the stages between vertex and fragment, which this program does not have.
        uint32_t program = layer.CreateProgram(vertex, 0, 0, 0, fragment);
        layer.LinkProgram(program);
        // Once the program is linked the shader objects are no longer needed, so they can go
        // before the link result is checked.
        layer.DeleteShader(vertex);
        layer.DeleteShader(fragment);
        EXPECT_TRUE(layer.CheckProgram(program));
        return program;
    }
    std::array<uint8_t, 4> PixelOfTarget()
    {
        // A 4 x 4 target with 4 bytes per pixel takes 64 bytes in rows of 16. Byte 20 is 16 + 4,
        // the second pixel of the second row, so the target must be 4 x 4 for the numbers to hold.
        std::vector<uint8_t> pixels(4 * 4 * 4);
        ImageView image;
        image.Init(4, 4, 16, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, 4, 4, 0, 0));
        return {pixels[20], pixels[21], pixels[22], pixels[23]};
    }
    MemoryBarriersGLES& Barriers() { return device->GetDeviceState().barriers; }

    // Declared before the service slot that points to it, so that it is destroyed after the slot
    // has been cleared.
    InterningPropertyNames names;
    ScopedService<PropertyNameIds> installedNames{&names};
    std::unique_ptr<GLCallRecorder> recorder;
    std::vector<ComputeProgram*> programs;
    uint32_t drawProgram = 0;
};

constexpr std::array<uint8_t, 4> kGreenPixel = {0, 255, 0, 255};
constexpr std::array<uint8_t, 4> kBlackPixel = {0, 0, 0, 255};

TEST_F(GlesComputeTest, ADispatchWritesARandomWriteBufferThatReadsBackAfterTheBufferUpdateBarrier)
{
    ComputeProgram* program = Program(kWriteIndices);
    ASSERT_NE(program, nullptr);
    const int32_t buffer = Buffer(8, 4, 0);
    EXPECT_EQ(Read<uint32_t>(buffer, 8), std::vector<uint32_t>(8, 0u));

    WriteNext(buffer);
    // Two groups of four invocations make indices 0 to 7, so the last value is 7 x 3 + 1 = 22.
    device->DispatchComputeProgram(program, 2, 1, 1);
    // Drops the calls of the dispatch, so that the first recorded line belongs to the read. The
    // barrier has to be that first line: read before it, the buffer might not yet show what the
    // shader wrote. 512 is GL's buffer update bit.
    recorder->Clear();
    EXPECT_EQ(Read<uint32_t>(buffer, 8), (std::vector<uint32_t>{1, 4, 7, 10, 13, 16, 19, 22}));
    ASSERT_FALSE(GLCallRecorder::Lines().empty());
    EXPECT_EQ(GLCallRecorder::Lines().front(), "glMemoryBarrier 512");

    // Data written from the CPU replaces the contents; a read asking for more than the buffer holds reads
    // nothing.
    const uint32_t written[2] = {5, 6};
    // Overwrites the first 8 of the 32 bytes.
    device->SetComputeBufferData(buffer, written, sizeof(written));
    EXPECT_EQ(Read<uint32_t>(buffer, 2), (std::vector<uint32_t>{5, 6}));
    // Nine values are 36 bytes and the buffer holds 32. The zeros are those the vector started
    // with, as the buffer now begins with 5 and 6.
    EXPECT_EQ(Read<uint32_t>(buffer, 9), std::vector<uint32_t>(9, 0u));
    device->DestroyComputeBuffer(buffer);
    EXPECT_EQ(device->FindComputeBuffer(buffer), nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesComputeTest, TwoDispatchesWritingABufferAndADrawReadingItIssueOneStorageBarrierAtTheDraw)
{
    ComputeProgram* program = Program(kWriteIndices);
    const int32_t buffer = Buffer(4, 4, 0);
    WriteNext(buffer);
    device->DispatchComputeProgram(program, 1, 1, 1);
    const uint64_t first = device->FindComputeBuffer(buffer)->writeStamp;
    WriteNext(buffer);
    device->DispatchComputeProgram(program, 1, 1, 1);
    // Each write leaves its own stamp in the buffer, the second exactly one higher. Comparing
    // stamps is how a later use can tell whether a write still needs a barrier.
    EXPECT_EQ(device->FindComputeBuffer(buffer)->writeStamp, first + 1);

    MakeRenderTarget(4, 4);
    // Also drops the barrier that the second dispatch sent for the write of the first, so what
    // remains is the one of the draw. 8192 is GL's shader storage bit.
    recorder->Clear();
    device->BindComputeBuffer(buffer, 0, -1, false, true, false);
    Draw(kPrimitivePoints, 1);
    EXPECT_EQ(recorder->Of("glMemoryBarrier"), std::vector<std::string>{"glMemoryBarrier 8192"});
    // Read again without a write since: no barrier.
    recorder->Clear();
    device->BindComputeBuffer(buffer, 0, -1, false, true, false);
    Draw(kPrimitivePoints, 1);
    EXPECT_TRUE(recorder->Of("glMemoryBarrier").empty());
}

// Pending bits pile up until a dispatch or a draw issues them, and each of the two sends only
// those that concern it. The texture update bit is left over throughout, because neither kind of
// issue here takes it.
TEST_F(GlesComputeTest, EachIssueSendsOnlyThePendingBitsItsMaskAllows)
{
    ComputeProgram* program = Program(kWriteIndices);
    const int32_t buffer = Buffer(4, 4, 0);
    MakeRenderTarget(4, 4);
    // A dispatch sends the uniform bit a draw left pending; the texture update bit stays.
    Barriers().AddPending(kBarrierUniform);
    Barriers().AddPending(kBarrierTextureUpdate);
    WriteNext(buffer);
    device->DispatchComputeProgram(program, 1, 1, 1);
    // 4 is GL's uniform bit.
    EXPECT_EQ(recorder->Of("glMemoryBarrier"), std::vector<std::string>{"glMemoryBarrier 4"});
    EXPECT_EQ(Barriers().pending, static_cast<uint32_t>(GL_TEXTURE_UPDATE_BARRIER_BIT));
    // After an issue the mask is back at its starting value, so that what one dispatch allowed
    // does not carry over to the next.
    EXPECT_EQ(Barriers().relevantMask, kBarrierMaskAfterIssue);

    // A dispatch sends the storage bit of the write before it but not the framebuffer bit; the next draw
    // does.
    recorder->Clear();
    Barriers().AddPending(kBarrierFramebuffer);
    // The buffer is written a second time, so this dispatch has to wait for the first write: that
    // is the storage bit, 8192.
    WriteNext(buffer);
    device->DispatchComputeProgram(program, 1, 1, 1);
    EXPECT_EQ(recorder->Of("glMemoryBarrier"), std::vector<std::string>{"glMemoryBarrier 8192"});
    recorder->Clear();
    Draw(kPrimitivePoints, 1);
    // 1024 is GL's framebuffer bit. The draw does not read the buffer, so the write of the second
    // dispatch adds no storage bit here.
    EXPECT_EQ(recorder->Of("glMemoryBarrier"), std::vector<std::string>{"glMemoryBarrier 1024"});
    EXPECT_EQ(Barriers().pending, static_cast<uint32_t>(GL_TEXTURE_UPDATE_BARRIER_BIT));
}

TEST_F(GlesComputeTest, ProceduralAndIndirectDrawsTakeTheirVerticesFromTheIndexAndTheirArgumentsFromADispatch)
{
    MakeRenderTarget(4, 4);
    const ClearColor black = {0, 0, 0, 1};
    device->Clear(kClearColor, black, 1.0f, 0);
    // The triangle covers the whole target, so any pixel can stand for the result. No vertex
    // buffer is bound; the shader makes the corners from the vertex index.
    Draw(kPrimitiveTriangles, 3);
    EXPECT_EQ(PixelOfTarget(), kGreenPixel);
    // Procedural draws are not counted among the frame's draw calls.
    EXPECT_EQ(device->frameStats.drawCalls, 0);

    // Four values of 4 bytes are the arguments of one indirect draw. The shader fills them with 3
    // vertices, 1 instance and two zeros.
    const int32_t arguments = Buffer(4, 4, kComputeBufferDrawArguments);
    WriteNext(arguments);
    device->DispatchComputeProgram(Program(kWriteDrawArguments), 1, 1, 1);
    // Back to black, so that the green checked below can come from the indirect draw alone.
    device->Clear(kClearColor, black, 1.0f, 0);
    EXPECT_EQ(PixelOfTarget(), kBlackPixel);
    recorder->Clear();
    UseProgramCached(drawProgram, false, 0);
    device->DrawProceduralIndirect(kPrimitiveTriangles, arguments, 0);
    EXPECT_EQ(recorder->Of("glMemoryBarrier"),
              std::vector<std::string>{"glMemoryBarrier " + std::to_string(GL_COMMAND_BARRIER_BIT)});
    // 4 is GL's triangle mode and 0 the offset of the arguments in the buffer.
    EXPECT_EQ(recorder->Of("glDrawArraysIndirect"), std::vector<std::string>{"glDrawArraysIndirect 4 0"});
    EXPECT_EQ(PixelOfTarget(), kGreenPixel);

    // An unknown buffer draws nothing.
    recorder->Clear();
    // No buffer was made under this id, and the device has to notice before it makes a single GL
    // call.
    device->DrawProceduralIndirect(kPrimitiveTriangles, arguments + 100, 0);
    EXPECT_TRUE(GLCallRecorder::Lines().empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesComputeTest, ACounterCountsADispatchIsCopiedAndADrawResetsIt)
{
    // The flag 0x2 is what gives this buffer a counter; the next one is made without it and has
    // none.
    const int32_t counted = Buffer(1, 4, 0x2);
    const int32_t copies = Buffer(4, 4, 0);
    ASSERT_NE(device->FindComputeBuffer(counted)->counter, nullptr);
    EXPECT_EQ(device->FindComputeBuffer(copies)->counter, nullptr);

    WriteNext(counted);
    // Five groups of one invocation each raise the counter to 5. The copy to byte 4 puts it into
    // the second element.
    device->DispatchComputeProgram(Program(kCountInvocations), 5, 1, 1);
    device->CopyComputeBufferCount(counted, copies, 4);
    EXPECT_EQ(Read<uint32_t>(copies, 4), (std::vector<uint32_t>{0, 5, 0, 0}));

    // A draw binds its random-write buffers with their counters reset, at the counter binding of the
    // program's buffer list.
    ProgramParameterLayout layout;
    layout.bufferParams.push_back({names.GetPropertyNameId("Data"), 0, 0});
    // The draw takes the counter binding from here. The layout is a local variable, so the pointer
    // has to be taken back before the test ends.
    device->GetDeviceState().activeParameters = &layout;
    device->SetRandomWriteTargetBuffer(0, counted);
    MakeRenderTarget(4, 4);
    Draw(kPrimitivePoints, 1);
    device->GetDeviceState().activeParameters = nullptr;
    device->ClearRandomWriteTargets();
    // The count after the draw goes to byte 8, the third element, and has to be 0.
    device->CopyComputeBufferCount(counted, copies, 8);
    EXPECT_EQ(Read<uint32_t>(copies, 4), (std::vector<uint32_t>{0, 5, 0, 0}));

    // A copy past the destination's end or from a buffer without counter copies nothing.
    device->CopyComputeBufferCount(counted, copies, 13);
    device->CopyComputeBufferCount(copies, counted, 0);
    EXPECT_EQ(Read<uint32_t>(copies, 4), (std::vector<uint32_t>{0, 5, 0, 0}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesComputeTest, RandomWriteSlotsHoldOneKindOfIdAndRefuseIndicesOutsideEight)
{
    DeviceStateGLES& state = device->GetDeviceState();
    device->SetRandomWriteTargetTexture(2, 40);
    device->SetRandomWriteTargetBuffer(5, 7);
    EXPECT_EQ(state.highestRandomWrite, 5);
    // A slot holds either a texture or a buffer. Setting one kind clears the other, here the
    // texture 40, and two lines below the buffer 8.
    device->SetRandomWriteTargetBuffer(2, 8);
    EXPECT_EQ(state.randomWriteTextures[2], 0);
    EXPECT_EQ(state.randomWriteBuffers[2], 8);
    device->SetRandomWriteTargetTexture(2, 41);
    EXPECT_EQ(state.randomWriteBuffers[2], 0);
    EXPECT_EQ(state.randomWriteTextures[2], 41);

    ReportCapture reports;
    // The valid slots are 0 to 7, so these are the nearest indices on either side. Two indices
    // with two calls each make the four reports.
    for (int32_t index : {8, -1})
    {
        device->SetRandomWriteTargetTexture(index, 42);
        device->SetRandomWriteTargetBuffer(index, 9);
    }
    reports.ExpectReports(std::vector<std::string>(4, "Random write target index out of bounds"));
    // The refused calls must not move the highest slot in use; clearing then brings it to -1,
    // which means none.
    EXPECT_EQ(state.highestRandomWrite, 5);

    device->ClearRandomWriteTargets();
    EXPECT_EQ(state.highestRandomWrite, -1);
    EXPECT_EQ(state.randomWriteTextures[2], 0);
    EXPECT_EQ(state.randomWriteBuffers[5], 0);
}

TEST_F(GlesComputeTest, AnImageUnitTakesItsTextureFormatAndItsWriteIsFetchedAfterABarrier)
{
    RenderSurfaceBase* target = MakeRenderTarget(4, 4);
    FixedTextureFormats formats;
    ScopedService<const TextureRenderFormats> installed{&formats};
    // Format 0 has to end up as GL_RGBA8, which is also what the shader declares for its image.
    formats.formats[target->textureID] = 0;
    ComputeProgram* program = Program(kWriteImage);
    // The flag marks the target as an image instead of a buffer, and the low bits give its unit.
    // There is no counter, hence the -1.
    const ComputeRandomWriteBinding image = {target->textureID, kComputeImageBinding | 0u, -1};
    device->UpdateComputeResources({{}, {}, std::span(&image, 1)});
    const auto name = static_cast<uint32_t>(device->GetNativeTexturePointer(target->textureID));
    // The numbers are GL's arguments in order: unit, texture, level 0, layered, layer 0, access
    // and format.
    EXPECT_EQ(recorder->Of("glBindImageTexture"),
              std::vector<std::string>{"glBindImageTexture 0 " + std::to_string(name) + " 0 1 0 " +
                                       std::to_string(GL_READ_WRITE) + " " + std::to_string(GL_RGBA8)});
    // Sixteen groups of one invocation each write one pixel, which covers the 4 x 4 target.
    device->DispatchComputeProgram(program, 4, 4, 1);

    // Sampling the texture it wrote needs the texture fetch barrier at the next draw.
    recorder->Clear();
    const ProgramTextureBinding unitZero = {0, 0, target->textureID};
    device->SetTextures(kShaderStageFragment, 1, &unitZero);
    // Called directly, since the barrier is issued in the preparation of a draw and no draw is
    // needed to see it.
    device->BeforeDrawCall();
    EXPECT_EQ(recorder->Of("glMemoryBarrier"),
              std::vector<std::string>{"glMemoryBarrier " + std::to_string(GL_TEXTURE_FETCH_BARRIER_BIT)});
    // Reading the target as framebuffer needs a barrier of its own, which the read-back does not make.
    glMemoryBarrier(GL_FRAMEBUFFER_BARRIER_BIT);
    EXPECT_EQ(PixelOfTarget(), (std::array<uint8_t, 4>{0, 0, 255, 255}));

    // A format GL cannot use as image format, and a texture the textures do not know, bind nothing.
    ReportCapture reports;
    recorder->Clear();
    formats.formats[target->textureID] = 1;
    device->UpdateComputeResources({{}, {}, std::span(&image, 1)});
    // Uses another unit and an id that is not in the map. Both refusals give the same report, so
    // two are expected.
    const ComputeRandomWriteBinding unknown = {target->textureID + 1000, kComputeImageBinding | 1u, -1};
    device->UpdateComputeResources({{}, {}, std::span(&unknown, 1)});
    reports.ExpectReports(std::vector<std::string>(
        2, "Bad render texture format for random writes: Not supported as GL image unit format."));
    EXPECT_TRUE(recorder->Of("glBindImageTexture").empty());
}

// A matrix of four rows and four columns takes 16 floats. More are cut to 16 with a report; fewer
// are refused and the old value stays.
TEST_F(GlesComputeTest, UniformsTakeTheExpectedElementsAndRefuseTooFew)
{
    ComputeProgram* program = Program(kReadMatrix);
    ComputeProgramResources resources;
    device->ResolveComputeProgramResources(program, resources, false);
    const int32_t transform = names.GetPropertyNameId("transform");
    ASSERT_EQ(resources.uniforms.size(), 1u);
    const ComputeUniformDescription uniform = resources.uniforms[0];
    EXPECT_EQ(uniform.nameId, transform);
    EXPECT_EQ(uniform.rows, 4);
    EXPECT_EQ(uniform.columns, 4);

    float values[20];
    for (int32_t index = 0; index < 20; ++index)
        values[index] = static_cast<float>(index + 1);
    ReportCapture reports;
    // The size is in bytes: 80 bytes are 20 elements, of which the last four are dropped.
    device->SetComputeUniforms(program, uniform, sizeof(values), values);
    reports.ExpectReports({"ComputeShader: Trying to set uniform with 20 elements whereas only 16 were "
                           "expected. The excess data is being discarded."});
    float set[16] = {};
    // Asks GL itself, so the check covers what the program will use and not a copy kept by the
    // device.
    glGetUniformfv(program->name, uniform.location, set);
    EXPECT_EQ(std::memcmp(set, values, sizeof(set)), 0);

    const float zeros[12] = {};
    device->SetComputeUniforms(program, uniform, sizeof(zeros), zeros);
    reports.ExpectReports({"ComputeShader: Trying to set uniform with 12 elements whereas 16 were expected. "
                           "Could not set uniform."});
    // Still the first 16 values: had the short update gone through in part, some of them would now
    // be zero.
    glGetUniformfv(program->name, uniform.location, set);
    EXPECT_EQ(std::memcmp(set, values, sizeof(set)), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesComputeTest, ResolvingAgainWithPreserveKeepsTheTablesAndUpdatesTheirBindings)
{
    ComputeProgram* program = Program(kWriteIndices);
    ComputeProgramResources resources;
    device->ResolveComputeProgramResources(program, resources, false);
    const int32_t data = names.GetPropertyNameId("Data");
    ASSERT_EQ(resources.buffers.size(), 1u);
    EXPECT_EQ(resources.buffers[0].nameId, data);
    EXPECT_EQ(resources.buffers[0].bindIndex, 0);

    // Puts in a wrong binding, 6, and a counter binding, 3. Resolving with preserve has to correct
    // the first to the program's 0 and keep the second.
    resources.buffers[0] = {data, 6, 3};
    // The program has no buffer of this name. The entry stays with its binding 2, so a table can
    // cover more than one program, while the unknown texture entry below goes away.
    resources.buffers.push_back({data + 100, 2, -1});
    resources.textures.push_back({data + 200, 1, 0, 2});
    device->ResolveComputeProgramResources(program, resources, true);
    ASSERT_EQ(resources.buffers.size(), 2u);
    EXPECT_EQ(resources.buffers[0].bindIndex, 0);
    EXPECT_EQ(resources.buffers[0].counterIndex, 3);
    EXPECT_EQ(resources.buffers[1].bindIndex, 2);
    EXPECT_TRUE(resources.textures.empty());

    // Without preserve the table is built afresh and holds only the program's own buffer.
    device->ResolveComputeProgramResources(program, resources, false);
    EXPECT_EQ(resources.buffers.size(), 1u);
}

TEST_F(GlesComputeTest, ConstantBuffersAreUploadedWhenDirtyAndBoundAtTheirBindings)
{
    const uint32_t sizes[2] = {16, 32};
    ComputeConstantBuffer* buffers[2] = {};
    device->CreateComputeConstantBuffers(2, sizes, buffers);
    ASSERT_NE(buffers[0], nullptr);
    ASSERT_NE(buffers[1], nullptr);
    uint8_t data[64];
    for (int32_t index = 0; index < 64; ++index)
        data[index] = static_cast<uint8_t>(index);
    // The contents of both buffers lie in one block: the first takes bytes 0 to 15, the second
    // bytes 16 to 47.
    const uint32_t offsets[2] = {0, 16};
    // The -1 says that the program does not use the second buffer.
    const int32_t bindings[2] = {3, -1};
    recorder->Clear();
    // The mask 0x3 marks both buffers dirty, yet just one upload and one binding are expected, as
    // the second buffer has no binding.
    device->UpdateComputeConstantBuffers(2, buffers, 0x3, data, sizes, offsets, bindings);
    // An upload may be made with either GL call, so the two are counted together.
    EXPECT_EQ(recorder->Of("glBufferSubData").size() + recorder->Of("glBufferData").size(), 1u);
    EXPECT_EQ(recorder->Of("glBindBufferBase"),
              std::vector<std::string>{"glBindBufferBase " + std::to_string(GL_UNIFORM_BUFFER) + " 3 " +
                                       std::to_string(buffers[0]->data->GetName())});
    device->DestroyComputeConstantBuffers(2, buffers);
    EXPECT_EQ(buffers[0], nullptr);
    EXPECT_EQ(buffers[1], nullptr);
}

// Two failures look different to the caller: a program that compiles but does not link is an
// object with the invalid name, which a dispatch has to recognise, while a source that does not
// compile gives null.
TEST_F(GlesComputeTest, AProgramThatDoesNotLinkHoldsTheInvalidNameAndDispatchesNothing)
{
    ReportCapture reports;
    ComputeProgram* program = Program(kWithoutLocalSize);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->name, kInvalidNameGLES);
    reports.ExpectTexts(
        testing::ElementsAre(testing::HasSubstr("GLSL link error"), "ERROR: Unable to link compute shader!"));
    recorder->Clear();
    device->DispatchComputeProgram(program, 1, 1, 1);
    EXPECT_TRUE(GLCallRecorder::Lines().empty());

    // The call layer prints the failed text and the compiler's log.
    reports.Console().IgnoreLevel(5, "the call layer prints the failed text and its log");
    EXPECT_EQ(Program("#version 310 es\nlayout(local_size_x = 1) in;\nvoid main() { undefined(); }\n"),
              nullptr);
}

TEST_F(GlesComputeTest, UploadsGrabsAndResolvesWaitForTheComputeWritesOfTheirTextures)
{
    // A multisampled surface is a renderbuffer without texture.
    auto surface = [this](int32_t samples)
    {
        // Id 0 stands for no texture. The surfaces go into the fixture's list of targets and are
        // not destroyed here.
        const int32_t textureID = samples > 1 ? 0 : device->CreateTextureID();
        targets.push_back(device->CreateRenderColorSurface(textureID, 4, 4, samples, 1, 2, 0, 0));
        return targets.back();
    };
    RenderSurfaceBase* multisampled = surface(4);
    RenderSurfaceBase* written = surface(1);
    // As if a dispatch had written the texture as image: stamped when bound, then the dispatch's issue.
    FindTextureRecordGLES(written->textureID)->imageWriteStamp = Barriers().WriteStamp();
    // The issue has to follow the stamp. After it the write lies before the current point, as that
    // of a finished dispatch would, and later uses have to wait for it.
    Barriers().IssuePending(device->GetCallLayer());
    device->SetRenderTargets(BindingOfPair(multisampled, nullptr));

    // An upload notes the texture update bit for the next draw.
    const uint8_t texel[4] = {};
    // The upload sends no barrier itself; it leaves the bit pending, and the next check confirms
    // that none went out.
    device->UploadTextureSubData2D(written->textureID, texel, sizeof(texel), 0, 0, 0, 1, 1, 4, 0);
    EXPECT_EQ(Barriers().pending, static_cast<uint32_t>(GL_TEXTURE_UPDATE_BARRIER_BIT));
    EXPECT_TRUE(recorder->Of("glMemoryBarrier").empty());

    // A resolve into it and a grab into it wait at once, each once.
    device->ResolveColorSurface(multisampled, written);
    // The first resolve has already waited for the write, so the second must not send the same
    // barrier again.
    device->ResolveColorSurface(multisampled, written);
    EXPECT_EQ(recorder->Of("glMemoryBarrier"),
              std::vector<std::string>{"glMemoryBarrier " + std::to_string(GL_FRAMEBUFFER_BARRIER_BIT)});
    recorder->Clear();
    // This barrier also settles the texture update bit that the upload left pending, which is why
    // only the fetch bit remains at the end.
    device->GrabIntoRenderTexture(written, 0, 0, 2, 2);
    device->GrabIntoRenderTexture(written, 0, 0, 2, 2);
    EXPECT_EQ(recorder->Of("glMemoryBarrier"),
              std::vector<std::string>{"glMemoryBarrier " + std::to_string(GL_TEXTURE_UPDATE_BARRIER_BIT)});
    // The grab's binding of the texture still notes the fetch for the next draw.
    EXPECT_EQ(Barriers().pending, static_cast<uint32_t>(GL_TEXTURE_FETCH_BARRIER_BIT));
}

TEST_F(GlesComputeTest, AProgramsBufferHandlesBindTheirComputeBuffersForItsDraw)
{
    // Makes the device the current one for the program object, which is not handed a device by its
    // caller. It is taken back at the end, before the fixture destroys the device.
    SetGfxDevice(device.get());
    GpuProgramBindings bindings;
    GlslGpuProgramGLES program("#version 310 es\n"
                               "#ifdef VERTEX\n"
                               "layout(std430, binding = 2) readonly buffer Points { vec4 points[]; };\n"
                               "void main() { gl_Position = points[gl_VertexID]; }\n"
                               "#endif\n"
                               "#ifdef FRAGMENT\n"
                               "precision mediump float;\n"
                               "out vec4 color;\n"
                               "void main() { color = vec4(1.0); }\n"
                               "#endif\n",
                               bindings);
    const ProgramParameterLayout& layout = bindings.GetParameters();
    // The shader's one buffer is at binding 2, and the list has an entry for each binding from 0
    // up to it.
    ASSERT_EQ(layout.bufferParams.size(), 3u);
    const int32_t points = Buffer(4, 16, 0);
    WriteNext(points);
    // The write leaves the buffer in need of a storage barrier, which the draw at the end has to
    // send because its vertex shader reads the points.
    device->DispatchComputeProgram(Program(kWriteIndices), 1, 1, 1);

    // One handle per binding point up to the program's; the empty ones bind nothing.
    const int32_t handles[3] = {0, 0, points};
    recorder->Clear();
    // Reads the handles from a stream of bytes and returns the position behind them, here three
    // ids further on.
    const uint8_t* end = program.ApplyGpuProgram(layout, reinterpret_cast<const uint8_t*>(handles));
    EXPECT_EQ(end, reinterpret_cast<const uint8_t*>(handles + 3));
    EXPECT_EQ(recorder->Of("glBindBufferBase"),
              std::vector<std::string>{"glBindBufferBase " + std::to_string(GL_SHADER_STORAGE_BUFFER) +
                                       " 2 " +
                                       std::to_string(device->FindComputeBuffer(points)->data->GetName())});
    MakeRenderTarget(4, 4);
    // ApplyGpuProgram has made the program current, so no UseProgramCached is needed here.
    device->DrawProcedural(kPrimitivePoints, 4, 1);
    EXPECT_EQ(recorder->Of("glMemoryBarrier"), std::vector<std::string>{"glMemoryBarrier 8192"});
    SetGfxDevice(nullptr);
}

TEST_F(GlesComputeTest, DeletingABufferUnbindsItFromEveryIndexedBinding)
{
    CallLayerGLES& layer = device->GetCallLayer();
    uint32_t buffer = layer.CreateBuffer(kBufferCopyWrite, 16, nullptr, GL_DYNAMIC_DRAW);
    recorder->Clear();
    layer.BindShaderStorageBufferBase(3, buffer);
    // The same binding again is recognised and not sent, so four calls give three GL calls.
    layer.BindShaderStorageBufferBase(3, buffer);
    layer.BindAtomicCounterBufferBase(1, buffer);
    layer.BindTransformFeedbackBufferBase(0, buffer);
    EXPECT_EQ(recorder->Of("glBindBufferBase").size(), 3u);
    recorder->Clear();
    // GL may hand the deleted name out again. A binding still remembered for it would then make
    // the new buffer look bound already, so each one is set to 0.
    layer.DeleteBuffer(buffer);
    EXPECT_EQ(recorder->Of("glBindBufferBase"),
              (std::vector<std::string>{
                  "glBindBufferBase " + std::to_string(GL_TRANSFORM_FEEDBACK_BUFFER) + " 0 0",
                  "glBindBufferBase " + std::to_string(GL_SHADER_STORAGE_BUFFER) + " 3 0",
                  "glBindBufferBase " + std::to_string(GL_ATOMIC_COUNTER_BUFFER) + " 1 0",
              }));
}

// Leaves the API level as the base fixture has it, which gives a device without compute shaders.
class GlesWithoutComputeTest : public GlesDeviceTest
{
};

TEST_F(GlesWithoutComputeTest, EveryComputeOperationDoesNothingButTheRandomWriteIdsAreRecorded)
{
    ASSERT_FALSE(GetGfxCaps().hasComputeShaders);
    GLCallRecorder recorder(device->GetCallLayer().GL());
    const int32_t buffer = device->CreateComputeBufferID();
    device->CreateComputeBuffer(buffer, 4, 4, 0x2);
    // The id was handed out all the same, but no buffer stands behind it.
    EXPECT_EQ(device->FindComputeBuffer(buffer), nullptr);
    EXPECT_EQ(device->CreateComputeProgram(kWriteIndices), nullptr);
    const uint32_t sizes[1] = {16};
    ComputeConstantBuffer* constants[1] = {};
    device->CreateComputeConstantBuffers(1, sizes, constants);
    EXPECT_EQ(constants[0], nullptr);
    device->DrawProcedural(kPrimitiveTriangles, 3, 1);
    device->DrawProceduralIndirect(kPrimitiveTriangles, buffer, 0);
    // A null program is what CreateComputeProgram returned above, so callers can pass its result
    // on without a check.
    device->DispatchComputeProgram(nullptr, 1, 1, 1);
    EXPECT_TRUE(GLCallRecorder::Lines().empty());

    // These two calls make no GL call. They store ids in the device state, which works the same
    // without compute support.
    device->SetRandomWriteTargetTexture(1, 30);
    device->SetRandomWriteTargetBuffer(3, buffer);
    EXPECT_EQ(device->GetDeviceState().randomWriteTextures[1], 30);
    EXPECT_EQ(device->GetDeviceState().randomWriteBuffers[3], buffer);
    EXPECT_EQ(device->GetDeviceState().highestRandomWrite, 3);
}
} // namespace
