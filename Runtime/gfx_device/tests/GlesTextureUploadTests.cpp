/*
 * Uploads small textures through the device and checks the result from three sides: the colours
 * drawn, the GL calls recorded and the console texts. The fixture keeps a 4 x 4 colour surface
 * that DrawnColor blits a texture onto and reads back. Other tests follow level and face layout,
 * storage reuse, deletion against unregistering, refusal of short data, and debug labels. A
 * texture ID stands for the texture throughout, and its GL name is asked for only where GL itself
 * is checked.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/BlitProgramGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"
#include "Runtime/gfx_device/tests/GLCallRecorder.h"
#include "Runtime/player/pvrtc/PVRTCDecompression.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

class GlesTextureUploadTest : public GlesDeviceTest
{
protected:
    void SetUp() override
    {
        GlesDeviceTest::SetUp();
        // Without a device there is nothing to set up; TearDown makes the same check before it
        // destroys the surface.
        if (device == nullptr)
            return;
        color = device->CreateDisplaySurface(nullptr, true, 0, 1, GL_RGBA8, 4, 4, 1);
        device->RegisterFramebuffer(MakeFramebuffer(4, 4), color, nullptr);
    }
    void TearDown() override
    {
        if (device != nullptr)
            device->DestroyDisplaySurface(color);
        GlesDeviceTest::TearDown();
    }

    // The texture copied over the 4 x 4 target, point-sampled; the colour of texel (1, 1).
    std::array<uint8_t, 4> DrawnColor(int32_t textureID)
    {
        // Filter 0 with no mipmaps makes a texture of one level complete and gives the texel's
        // colour unblended.
        device->SetTextureParams(textureID, 2, 0, 1, 0, false, 0, 0.0f);
        device->SetRenderTargets(BindingOfPair(color, nullptr));
        device->SetViewport({0, 0, 4, 4});
        // The blit draws into what GL has bound.
        device->Framebuffer().Prepare();
        // The program has to be prepared before it can blit, and it is released only after the
        // pixels are read.
        BlitProgramGLES blit;
        EXPECT_TRUE(blit.Prepare(*device, 1));
        blit.Blit(*device, textureID);
        std::array<uint8_t, 4 * 4 * 4> pixels{};
        device->CaptureScreenshot(0, 0, 4, 4, pixels.data());
        blit.Release();
        // Texel (1, 1) of a row of 4 RGBA texels starts at byte (1 * 4 + 1) * 4 = 20.
        return {pixels[20], pixels[21], pixels[22], pixels[23]};
    }

    RenderSurfaceGLES* color = nullptr;
};

// Appends the whole unit count times: a 2-byte unit repeated 16 times makes 32 bytes, one unit for
// each texel of a 4 x 4 texture.
std::vector<uint8_t> RepeatedBytes(std::vector<uint8_t> unit, size_t count)
{
    std::vector<uint8_t> bytes;
    for (size_t index = 0; index < count; ++index)
        bytes.insert(bytes.end(), unit.begin(), unit.end());
    return bytes;
}

// Each format class uploaded as a 4 x 4 texture of one colour, drawn and read back.
TEST_F(GlesTextureUploadTest, EachFormatClassIsUploadedAsItIsConvertedOrDecompressed)
{
    // An 8 x 8 PVRTC image at 4 bits a pixel, decoded by the engine's own decoder for the expected colours.
    std::vector<uint8_t> pvrtc(32);
    // Gives the blocks varied content; the cast keeps the low 8 bits, so index 7 gives 270 - 256 =
    // 14.
    for (size_t index = 0; index < pvrtc.size(); ++index)
        pvrtc[index] = static_cast<uint8_t>(index * 37 + 11);
    std::vector<uint8_t> decoded(4 * 4 * 4);
    // The 32 bytes are a full 8 x 8 image, yet only 4 x 4 texels are decoded, 64 bytes of RGBA.
    // The expected colour is taken from bytes 20 to 23, the same texel that DrawnColor returns.
    ASSERT_TRUE(DecompressPVRTC(32, 4, 4, pvrtc.data(), pvrtc.size(), 4, decoded.data(), decoded.size()));

    struct Case
    {
        int32_t format;
        std::vector<uint8_t> data;
        std::array<uint8_t, 4> expected;
        // The beginnings of the console lines the row must cause, in order; an empty list means
        // that no line may appear.
        std::vector<std::string> texts;
    };
    // None of these 8 bytes is zero, so building the string from a literal takes them all. The
    // remaining 8 include zeros, which would end the literal early, and are therefore appended to
    // the vector.
    const std::string kConstantASTC = "\xFC\xFD\xFF\xFF\xFF\xFF\xFF\xFF";
    std::vector<uint8_t> astcGreen(kConstantASTC.begin(), kConstantASTC.end());
    astcGreen.insert(astcGreen.end(), {0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF});
    // The rows give a format number, its raw bytes and the colour to be read back. Format 1
    // returns its byte in alpha alone, format 3 has no alpha and reads 255 there, and format 5
    // swaps the first and third bytes, so 255, 0, 0, 255 is drawn as 0, 0, 255, 255.
    const Case cases[] = {
        {1, RepeatedBytes({128}, 16), {0, 0, 0, 128}, {}},
        {2, RepeatedBytes({0x00, 0xFF}, 16), {255, 0, 0, 255}, {}},
        {3, RepeatedBytes({0, 255, 0}, 16), {0, 255, 0, 255}, {}},
        {4, RepeatedBytes({10, 20, 30, 40}, 16), {10, 20, 30, 40}, {}},
        {5, RepeatedBytes({255, 0, 0, 255}, 16), {0, 0, 255, 255}, {}},
        {7, RepeatedBytes({0xE0, 0x07}, 16), {0, 255, 0, 255}, {}},
        {8, RepeatedBytes({255, 0, 0}, 16), {0, 0, 255, 255}, {}},
        {13, RepeatedBytes({0x0F, 0xF0}, 16), {255, 0, 0, 255}, {}},
        {14, RepeatedBytes({255, 0, 0, 255}, 16), {0, 0, 255, 255}, {}},
        {17, RepeatedBytes({0, 0, 0x00, 0x3C, 0, 0, 0x00, 0x3C}, 16), {0, 255, 0, 255}, {}},
        {20,
         RepeatedBytes({0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}, 16),
         {255, 0, 0, 255},
         {}},
        {10, {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0}, {255, 0, 0, 255}, {}},
        {12, {0xFF, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0}, {255, 0, 0, 255}, {}},
        {45, {0xFF, 0x00, 0x00, 0x00, 0, 0, 0, 0}, {255, 2, 2, 255}, {}},
        {48, astcGreen, {0, 255, 0, 255}, {}},
        {32,
         pvrtc,
         {decoded[20], decoded[21], decoded[22], decoded[23]},
         {"WARNING: PVRTC texture format is not supported, decompressing texture\n",
          "WARNING: PVRTC texture format is not supported, decompressing texture\n"}},
        {35,
         std::vector<uint8_t>(8, 0x5A),
         {0, 0, 0, 0},
         {"WARNING: ATC texture format is not supported, decompressing texture\n",
          "WARNING: ATC texture format is not supported, decompressing texture\n",
          "Texture format 35 cannot be decompressed here; its levels are uploaded as zeros"}},
    };
    ConsoleCapture texts;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        const int32_t textureID = device->CreateTextureID();
        device->UploadTexture2D(textureID, 2, c.data.data(), c.data.size(), 4, 4, c.format, 1, 0, 0);
        const std::array<uint8_t, 4> drawn = DrawnColor(textureID);
        // A channel may be off by 2: for an expected 255, 253 passes and 252 fails.
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(drawn[channel], c.expected[channel], 2) << "channel " << channel;
        const std::vector<ConsoleCapture::Line> lines = texts.Texts();
        // This stops the test on a different count, because the loop below indexes the row's texts
        // by the captured lines.
        ASSERT_EQ(lines.size(), c.texts.size());
        // A find result of 0 means that the line begins with the expected text; whatever follows
        // it is ignored.
        for (size_t index = 0; index < lines.size(); ++index)
            EXPECT_EQ(lines[index].text.find(c.texts[index]), 0u) << lines[index].text;
        // The capture spans all rows, so it is emptied here to let the next row count its own
        // lines only.
        texts.Clear();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        device->DeleteTexture(textureID);
    }
}

TEST_F(GlesTextureUploadTest, LevelsFacesAndStorageFollowTheSizesAndTheFormat)
{
    GLCallRecorder recorder(device->GetCallLayer().GL());

    // A cube of 6 faces and 3 levels: 18 level uploads, each face's data one stride after the last.
    std::vector<uint8_t> faces(6 * 128, 0);
    // The first byte of a face marks it, from 10 for face 0 to 210 for face 5. The three levels
    // need 64 + 16 + 4 = 84 bytes, so the stride of 128 leaves a gap that a tightly packed reader
    // would get wrong.
    for (size_t face = 0; face < 6; ++face)
        faces[face * 128] = static_cast<uint8_t>(40 * face + 10);
    const int32_t cubeID = device->CreateTextureID();
    device->UploadTextureCube(cubeID, faces.data(), 128, 4, 4, 3, 0, 0);
    const std::vector<std::string> uploads = recorder.Of("glTexSubImage2D");
    ASSERT_EQ(uploads.size(), 18u);
    // Uploads run through the levels of one face before the next, so entry face * 3 is that face's
    // level 0. The last argument recorded is the data pointer.
    for (int32_t face = 0; face < 6; ++face)
        EXPECT_THAT(
            uploads[face * 3],
            ::testing::EndsWith(" " + std::to_string(reinterpret_cast<uintptr_t>(&faces[face * 128]))));
    // Entry 17 is 5 * 3 + 2, level 2 of the last face.
    EXPECT_THAT(uploads[17], ::testing::StartsWith("glTexSubImage2D " +
                                                   std::to_string(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z) + " 2 "));
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The six face targets have consecutive values, so adding the index to the positive X one
    // selects the face.
    for (int32_t face = 0; face < 6; ++face)
    {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                               static_cast<GLuint>(device->GetNativeTexturePointer(cubeID)), 0);
        uint8_t pixel[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 40 * face + 10) << face;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    // The framebuffer calls above went straight to GL, so the call layer's state is reset before
    // the device is used again.
    device->GetCallLayer().ResetState(device->GetContextMap());

    // A 4 x 1 texture's level 2 is 1 x 1; a second upload keeps the GL texture.
    recorder.Clear();
    const int32_t flatID = device->CreateTextureID();
    // The levels are 4 x 1, 2 x 1 and 1 x 1, as a side never falls below 1: 7 texels of 4 bytes
    // make 28.
    const std::vector<uint8_t> flat(28, 7);
    device->UploadTexture2D(flatID, 2, flat.data(), flat.size(), 4, 1, 4, 3, 0, 0);
    const intptr_t name = device->GetNativeTexturePointer(flatID);
    EXPECT_NE(name, 0);
    ASSERT_EQ(recorder.Of("glTexSubImage2D").size(), 3u);
    EXPECT_THAT(recorder.Of("glTexSubImage2D")[2],
                ::testing::StartsWith("glTexSubImage2D " + std::to_string(GL_TEXTURE_2D) + " 2 0 0 1 1 "));
    device->UploadTexture2D(flatID, 2, flat.data(), flat.size(), 4, 1, 4, 3, 0, 0);
    EXPECT_EQ(device->GetNativeTexturePointer(flatID), name);
    EXPECT_EQ(recorder.Of("glTexStorage2D").size(), 1u) << "the second upload finds the storage made";

    // 256 x 256 ETC2 with 9 levels: immutable storage holds no level below 4 x 4, so 7 are kept.
    recorder.Clear();
    const int32_t etcID = device->CreateTextureID();
    // More than enough data: at 8 bytes for each 4 x 4 block the nine levels take 43,704 of these
    // 65,536 bytes.
    std::vector<uint8_t> etc(256 * 256, 0);
    device->UploadTexture2D(etcID, 2, etc.data(), etc.size(), 256, 256, 45, 9, 0, 0);
    // The sides 256, 128, 64, 32, 16, 8 and 4 make the 7 levels; those of 2 and 1 are neither
    // stored nor uploaded.
    EXPECT_THAT(recorder.Of("glTexStorage2D"),
                ElementsAre("glTexStorage2D " + std::to_string(GL_TEXTURE_2D) + " 7 " +
                            std::to_string(GL_COMPRESSED_RGB8_ETC2) + " 256 256"));
    EXPECT_EQ(recorder.Of("glCompressedTexSubImage2D").size(), 7u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (int32_t id : {cubeID, flatID, etcID})
        device->DeleteTexture(id);
}

TEST_F(GlesTextureUploadTest, DeletingForgetsTheUnitsAndUnregisteringKeepsTheTexture)
{
    const int32_t textureID = device->CreateTextureID();
    const uint8_t texel[4] = {1, 2, 3, 4};
    device->UploadTexture2D(textureID, 2, texel, sizeof(texel), 1, 1, 4, 1, 0, 0);
    const auto name = static_cast<GLuint>(device->GetNativeTexturePointer(textureID));
    const ProgramTextureBinding binding = {5, 0, textureID};
    device->SetTextures(4, 1, &binding);
    EXPECT_EQ(device->GetDeviceState().textureUnits.UnitAt(5).name, name);
    device->DeleteTexture(textureID);
    // The unit's entry becomes a value other than the old name. GL may hand a deleted name out
    // again, and a stale entry would then make the new texture look bound already.
    EXPECT_EQ(device->GetDeviceState().textureUnits.UnitAt(5).name, 0xFFFFFFFFu);
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(device->GetNativeTexturePointer(textureID), 0);
    // The ID has no texture any more, and deleting it again must pass quietly.
    device->DeleteTexture(textureID);

    GLuint native = 0;
    glGenTextures(1, &native);
    // glIsTexture answers false for a name that was never bound, so the check after unregistering
    // depends on this bind.
    glBindTexture(GL_TEXTURE_2D, native);
    const int32_t nativeID = device->CreateTextureID();
    device->RegisterNativeTexture(nativeID, native, 2);
    EXPECT_EQ(device->GetNativeTexturePointer(nativeID), static_cast<intptr_t>(native));
    device->UnregisterNativeTexture(nativeID);
    EXPECT_EQ(device->GetNativeTexturePointer(nativeID), 0);
    EXPECT_TRUE(glIsTexture(native));
    // Unregistering left the texture with its maker, so the test deletes it.
    glDeleteTextures(1, &native);
}

TEST_F(GlesTextureUploadTest, DataShorterThanTheLevelsIsRefusedAndChangesNothing)
{
    ConsoleCapture texts;
    GLCallRecorder recorder(device->GetCallLayer().GL());
    const int32_t textureID = device->CreateTextureID();
    // One byte short for each call below: 4 x 4 texels of 4 bytes, or 2 x 2 x 4 of them in the 3D
    // case, need 64.
    const std::vector<uint8_t> data(63);
    device->UploadTexture2D(textureID, 2, data.data(), data.size(), 4, 4, 4, 1, 0, 0);
    device->UploadTextureCube(textureID, data.data(), 63, 4, 4, 1, 0, 0);
    device->UploadTexture3D(textureID, data.data(), data.size(), 2, 2, 4, 4, 1, 0, 0);
    device->UploadTextureSubData2D(textureID, data.data(), data.size(), 0, 0, 0, 4, 4, 4, 0);
    const std::vector<ConsoleCapture::Line> lines = texts.Texts();
    ASSERT_EQ(lines.size(), 4u);
    for (const ConsoleCapture::Line& line : lines)
        EXPECT_EQ(line.text.find("Texture upload refused: its levels need 64 bytes but the data holds 63"),
                  0u)
            << line.text;
    // The size is checked before any GL call, so nothing is recorded and the ID still has no GL
    // texture.
    EXPECT_TRUE(recorder.Lines().empty());
    EXPECT_EQ(device->GetNativeTexturePointer(textureID), 0);
}

// Mesa's GL library exports no label entry under its name, so the test puts its own in the table.
std::vector<std::string>& Labels()
{
    // The list lives as long as the program, so a test has to clear it before counting.
    static std::vector<std::string> labels;
    return labels;
}

// A GL entry is a plain function pointer and can carry no state, which is why the labels go to a
// shared list. The length is ignored and the text is read up to its terminating zero.
void RecordLabel(GLenum kind, GLuint name, GLsizei, const GLchar* text)
{
    Labels().push_back(std::to_string(kind) + " " + std::to_string(name) + " " + text);
}

TEST_F(GlesTextureUploadTest, DebugNamesLabelTexturesSurfacesAndBuffersWhereGLHasLabels)
{
    EntryPointsGLES& gl = device->GetCallLayer().GL();
    // The table belongs to the device, so the entry is put back before the cleanup at the end.
    const auto saved = gl.glLabelObjectEXT;
    gl.glLabelObjectEXT = &RecordLabel;
    GetGfxCaps().gles.hasDebugLabel = true;
    Labels().clear();

    const int32_t textureID = device->CreateTextureID();
    const uint8_t texel[4] = {};
    device->UploadTexture2D(textureID, 2, texel, sizeof(texel), 1, 1, 4, 1, 0, 0);
    const auto name = static_cast<uint32_t>(device->GetNativeTexturePointer(textureID));
    device->SetTextureName(textureID, "albedo");
    RenderSurfaceGLES* buffer = device->CreateDisplaySurface(nullptr, true, 0, 9, GL_RGBA8, 4, 4, 1);
    device->SetRenderSurfaceName(buffer, "screen");
    // This surface differs from the one before only in having 0 where that one has 9, the
    // renderbuffer name in the expected label. With 0 there is no object to label.
    RenderSurfaceGLES* placeholder = device->CreateDisplaySurface(nullptr, true, 0, 0, GL_RGBA8, 4, 4, 1);
    device->SetRenderSurfaceName(placeholder, "nothing");
    VertexBuffer* vertices = device->CreateVertexBuffer();
    const float values[4] = {};
    device->UpdateVertexBuffer(vertices, 0, 0, sizeof(values), values);
    device->SetVertexBufferName(vertices, "quad");
    // The list must match exactly, so this also proves that the placeholder surface produced no
    // label.
    EXPECT_THAT(Labels(),
                ElementsAre(std::to_string(GL_TEXTURE) + " " + std::to_string(name) + " albedo",
                            std::to_string(GL_RENDERBUFFER) + " 9 screen", ::testing::EndsWith(" quad")));

    // The entry is still installed here, so it is the capability alone that keeps the fourth label
    // away.
    GetGfxCaps().gles.hasDebugLabel = false;
    device->SetTextureName(textureID, "unseen");
    EXPECT_EQ(Labels().size(), 3u);
    gl.glLabelObjectEXT = saved;
    device->DeleteVertexBuffer(vertices);
    device->DestroyDisplaySurface(buffer);
    device->DestroyDisplaySurface(placeholder);
    device->DeleteTexture(textureID);
}
} // namespace
