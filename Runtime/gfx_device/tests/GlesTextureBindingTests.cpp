/*
 * Checks what the device sends to GL when textures and samplers are bound, and what GL holds
 * afterwards. A recorder over the device's entry points lists the calls as text, while glGet
 * queries read back the resulting bindings and parameters. The tests make most GL textures
 * directly and hand them to the device by name or through a texture record. The queries change
 * GL's active unit without telling the device.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"
#include "Runtime/gfx_device/tests/GLCallRecorder.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

class GlesTextureBindingTest : public GlesDeviceTest
{
protected:
    void TearDown() override
    {
        // These deletes need the GL context, so they run before the base fixture is taken down.
        for (GLuint texture : textures)
            glDeleteTextures(1, &texture);
        GlesDeviceTest::TearDown();
    }

    GLuint MakeTexture(GLenum target)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        // glGenTextures only reserves a name; the first bind creates the texture and fixes its
        // target. Binding 0 afterwards leaves the active unit empty at that target.
        glBindTexture(target, texture);
        glBindTexture(target, 0);
        textures.push_back(texture);
        return texture;
    }

    // The texture bound at the unit's target.
    static GLint BoundAt(int32_t unit, GLenum binding)
    {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        // No texture has the name -1, so a query that writes nothing cannot pass for an empty
        // unit, which reads 0.
        GLint name = -1;
        glGetIntegerv(binding, &name);
        return name;
    }

    std::vector<GLuint> textures;
};

TEST_F(GlesTextureBindingTest, ATextureAUnitHoldsIsNotBoundAgainUntilTheStateIsReset)
{
    const GLuint texture = MakeTexture(GL_TEXTURE_2D);
    GLCallRecorder recorder(device->GetCallLayer().GL());
    device->BindTexture(texture, 2, 3, kSamplerKindTexture);
    device->BindTexture(texture, 2, 3, kSamplerKindTexture);
    const std::string bind = "glBindTexture " + std::to_string(GL_TEXTURE_2D) + " " + std::to_string(texture);
    EXPECT_THAT(recorder.Of("glActiveTexture"),
                ElementsAre("glActiveTexture " + std::to_string(GL_TEXTURE3)));
    EXPECT_THAT(recorder.Of("glBindTexture"), ElementsAre(bind));
    // The count is one past the highest unit bound: unit 3 gives 4.
    EXPECT_EQ(device->GetDeviceState().textureUnits.UnitsUsed(), 4);
    EXPECT_EQ(device->GetDeviceState().textureUnits.UnitAt(3).target, static_cast<uint32_t>(GL_TEXTURE_2D));

    // After the reset the tracked state names no unit, so the same call as before has to reach GL
    // again.
    device->InvalidateState();
    EXPECT_EQ(device->GetDeviceState().textureUnits.UnitsUsed(), 0);
    EXPECT_EQ(device->GetDeviceState().textureUnits.ActiveUnit(), -1);
    recorder.Clear();
    device->BindTexture(texture, 2, 3, kSamplerKindTexture);
    EXPECT_THAT(recorder.Of("glBindTexture"), ElementsAre(bind));
    EXPECT_EQ(BoundAt(3, GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
}

TEST_F(GlesTextureBindingTest, SetTexturesBindsEachIdsTextureAndTextureZeroForAnIdWithoutRecord)
{
    const GLuint flat = MakeTexture(GL_TEXTURE_2D);
    const GLuint cube = MakeTexture(GL_TEXTURE_CUBE_MAP);
    const int32_t flatID = device->CreateTextureID();
    const int32_t cubeID = device->CreateTextureID();
    // This ID is handed out but gets no record, and SetTextures must not make one as a side
    // effect.
    const int32_t unknownID = device->CreateTextureID();
    FindOrCreateTextureRecordGLES(flatID).name = flat;
    TextureRecordGLES& cubeRecord = FindOrCreateTextureRecordGLES(cubeID);
    cubeRecord.name = cube;
    cubeRecord.dimension = 4;
    // Unit 1 is filled first, so the 0 read there later proves that SetTextures unbound the
    // texture, not that the unit was empty all along.
    device->BindTexture(flat, 2, 1, kSamplerKindTexture);

    const ProgramTextureBinding entries[] = {{0, 2, flatID}, {1, 2, unknownID}, {2, 4, cubeID}};
    device->SetTextures(2, 3, entries);
    EXPECT_EQ(BoundAt(0, GL_TEXTURE_BINDING_2D), static_cast<GLint>(flat));
    EXPECT_EQ(BoundAt(1, GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(BoundAt(2, GL_TEXTURE_BINDING_CUBE_MAP), static_cast<GLint>(cube));
    EXPECT_EQ(FindTextureRecordGLES(unknownID), nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Unregistering drops the records only; the GL textures stay in the fixture's list and go in
    // TearDown.
    device->UnregisterNativeTexture(flatID);
    device->UnregisterNativeTexture(cubeID);
}

TEST_F(GlesTextureBindingTest, SetTextureParamsMakesTheTextureOnFirstUseAndSetsItsSampling)
{
    struct Case
    {
        int32_t filter;
        int32_t wrap;
        bool mipmaps;
        GLint minFilter;
        GLint magFilter;
        GLint wrapMode;
    };
    // Without mipmaps filter 2 gives GL_LINEAR both ways; with them its minification filter
    // becomes GL_LINEAR_MIPMAP_LINEAR, and filter 1 picks GL_LINEAR_MIPMAP_NEAREST. Wrap 0 repeats
    // and wrap 1 clamps.
    const Case cases[] = {
        {2, 1, false, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE},
        {2, 0, true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT},
        {1, 0, true, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT},
        {0, 1, false, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE},
    };
    const GfxCaps& caps = GetGfxCaps();
    for (const Case& row : cases)
    {
        // The trace packs both inputs into one number: filter 2 with wrap 1 is 21.
        SCOPED_TRACE(row.filter * 10 + row.wrap);
        const int32_t textureID = device->CreateTextureID();
        device->SetTextureParams(textureID, 2, row.filter, row.wrap, 64, row.mipmaps, 0, 0.0f);
        const TextureRecordGLES* record = FindTextureRecordGLES(textureID);
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->name, 0u);
        textures.push_back(record->name);
        EXPECT_EQ(record->dimension, 2);
        // BoundAt leaves unit 0 active, so the parameter queries below read this texture.
        EXPECT_EQ(BoundAt(0, GL_TEXTURE_BINDING_2D), static_cast<GLint>(record->name));
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, row.minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
        EXPECT_EQ(value, row.magFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
        EXPECT_EQ(value, row.wrapMode);
        if (caps.hasAnisoFilter)
        {
            GLfloat anisotropy = 0.0f;
            glGetTexParameterfv(GL_TEXTURE_2D, 0x84FE, &anisotropy);
            // The 64 asked for is cut to the device's limit: a limit of 16 gives 16.
            EXPECT_EQ(anisotropy, static_cast<GLfloat>(std::min(64, caps.maxAnisoLevel)));
        }
        // The GL texture goes with the fixture's list; the record goes here.
        device->UnregisterNativeTexture(textureID);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesTextureBindingTest, ComputeCapableDevicesBindTheSamplerObjectOfTheKind)
{
    // Sampler objects exist from OpenGL ES 3.0 on; the kinds are bound only where compute shaders exist.
    GetGfxCaps().hasComputeShaders = true;
    const GLuint texture = MakeTexture(GL_TEXTURE_2D);
    GLCallRecorder recorder(device->GetCallLayer().GL());
    struct Case
    {
        int32_t kind;
        GLint filter;
        GLint wrap;
    };
    for (const Case& row : {Case{1, GL_LINEAR, GL_CLAMP_TO_EDGE}, Case{2, GL_NEAREST, GL_REPEAT}})
    {
        recorder.Clear();
        device->BindTexture(texture, 2, 5, row.kind);
        GLint sampler = 0;
        glActiveTexture(GL_TEXTURE5);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        ASSERT_NE(sampler, 0);
        EXPECT_THAT(recorder.Of("glBindSampler"), ElementsAre("glBindSampler 5 " + std::to_string(sampler)));
        GLint value = 0;
        glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, row.filter);
        glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_WRAP_S, &value);
        EXPECT_EQ(value, row.wrap);
    }
    recorder.Clear();
    // Going back to the texture's own sampling unbinds the sampler object with a 0. Unit 5 still
    // holds the texture, so no glBindTexture follows.
    device->BindTexture(texture, 2, 5, kSamplerKindTexture);
    EXPECT_THAT(recorder.Of("glBindSampler"), ElementsAre("glBindSampler 5 0"));
    EXPECT_TRUE(recorder.Of("glBindTexture").empty());
}
} // namespace
