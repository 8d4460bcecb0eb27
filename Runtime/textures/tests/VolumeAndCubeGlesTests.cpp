/*
 * Checks volume and cube textures by their result on a real OpenGL ES device instead of by
 * recorded calls. Each test fills the texels on the CPU, uploads them, and hands the device ID to
 * Sample, which draws one looked-up texel over a small target and reads it back. Colors differ
 * between slices or faces, so data landing in the wrong place shows up as a wrong pixel. Point
 * filtering keeps neighboring texels from blending into the result.
 */
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "Texture2DTestFixture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture3D.h"
#include "Runtime/textures/image/ImageReference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Volume and cube textures uploaded to the OpenGL ES device over Mesa and sampled by a program that draws one
// texel of them, looked up by a coordinate, over the whole target.
class GlesVolumeAndCubeTest : public GlesTextureTest<Texture2DTest>
{
protected:
    void RegisterClasses() override
    {
        Texture2DTest::RegisterClasses();
        RegisterTexture3DClass();
        RegisterCubemapClass();
    }
    void ReleaseDeviceObjects() override
    {
        const TestGfxDeviceLend lend(*made);
        // Nonzero only if Sample was left between creating its program and deleting it; Sample
        // sets the field back to 0 so the program is not deleted twice.
        if (program != 0)
            made->Gles()->GetCallLayer().DeleteProgram(program);
    }

    // Draws the texture through a program sampling `samplerType` at the coordinate and reads pixel (0, 0).
    Pixel Sample(int32_t textureID, const char* samplerType, float x, float y, float z)
    {
        const TestGfxDeviceLend lend(*made);
        CallLayerGLES& layer = made->Gles()->GetCallLayer();
        // The sampler type is spliced into the source, so one function serves both sampler3D and
        // samplerCube, which take the same three-part coordinate.
        const std::string fragment =
            std::string("#version 300 es\nprecision mediump float;\nuniform mediump ") + samplerType +
            " image;\nuniform vec3 coordinate;\nout vec4 color;\n"
            "void main() { color = texture(image, coordinate); }\n";
        // Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3). That one triangle covers the
        // whole target, and no vertex buffer is needed because the positions come from
        // gl_VertexID.
        uint32_t vertexShader = layer.CreateShader(
            kStageVertex,
            "#version 300 es\nvoid main() {\n"
            "    gl_Position = vec4(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1),"
            " 0.0, 1.0);\n}\n");
        uint32_t fragmentShader = layer.CreateShader(kStageFragment, fragment.c_str());
        program = layer.CreateProgram(vertexShader, 0, 0, 0, fragmentShader);
        layer.LinkProgram(program);
        // The linked program keeps its own executable, so the shader objects can go before the
        // draw.
        layer.DeleteShader(vertexShader);
        layer.DeleteShader(fragmentShader);
        EXPECT_TRUE(layer.CheckProgram(program));

        ScopedRenderTarget target(*gles, 4, 4);
        // Cleared to an alpha of 0, while the expected colors have 255, so a draw that covers
        // nothing cannot pass.
        gles->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
        gles->SetRasterState(gles->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        const ProgramTextureBinding unitZero = {0, 0, textureID};
        gles->SetTextures(kShaderStageFragment, 1, &unitZero);
        // The test draws by itself: the device's own preparation of a draw (a client keeps its own).
        made->Gles()->BeforeDrawCall();
        layer.UseProgram(program, false);
        const EntryPointsGLES& gl = layer.GL();
        // glUniform calls write to the program in use, so they must come after UseProgram. The
        // value 0 matches the texture unit bound above.
        gl.glUniform1i(gl.glGetUniformLocation(program, "image"), 0);
        const float coordinate[3] = {x, y, z};
        gl.glUniform3fv(gl.glGetUniformLocation(program, "coordinate"), 1, coordinate);
        gl.glDrawArrays(GL_TRIANGLES, 0, 3);
        // The coordinate is the same for the whole draw, so all pixels have one color and reading
        // the corner is enough.
        const Pixel pixel = At(0, 0);
        layer.DeleteProgram(program);
        program = 0;
        return pixel;
    }

    uint32_t program = 0;
};
} // namespace

TEST_F(GlesVolumeAndCubeTest, AVolumeIsUploadedAndItsSlicesSampled)
{
    Texture3D* volume = Produce<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatRGBA32, false));
    volume->SetFilterMode(GLTextureSettings::kFilterPoint);
    // Each slice holds 2 x 2 texels, so texels 0 to 3 form the first slice and 4 to 7 the second.
    for (int32_t texel = 0; texel < 8; ++texel)
    {
        const uint8_t color[4] = {static_cast<uint8_t>(texel < 4 ? 200 : 0),
                                  static_cast<uint8_t>(texel < 4 ? 0 : 100), 0, 255};
        std::memcpy(volume->GetData() + texel * 4, color, 4);
    }
    volume->Apply(false);
    ASSERT_TRUE(volume->IsUploaded());
    // With edges of 2, the coordinate 0.25 is the center of the first texel and 0.75 that of the
    // second, so the two samples hit opposite corners in different slices.
    EXPECT_EQ(Sample(volume->GetTextureID(), "sampler3D", 0.25f, 0.25f, 0.25f), (Pixel{200, 0, 0, 255}));
    EXPECT_EQ(Sample(volume->GetTextureID(), "sampler3D", 0.75f, 0.75f, 0.75f), (Pixel{0, 100, 0, 255}));
}

TEST_F(GlesVolumeAndCubeTest, ACubeIsUploadedAndEachFaceSampled)
{
    Cubemap* cube = Produce<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, 0, 6, -1, 0));
    cube->SetFilterMode(GLTextureSettings::kFilterPoint);
    for (int32_t face = 0; face < 6; ++face)
    {
        ImageReference image;
        ASSERT_TRUE(cube->GetWritableImage(image, face, 0));
        for (int32_t texel = 0; texel < 16; ++texel)
        {
            // The red value names the face: 0, 40, 80 and so on up to 200, which still fits in a
            // byte.
            const uint8_t color[4] = {static_cast<uint8_t>(40 * face), 7, 0, 255};
            std::memcpy(image.GetImageData() + texel * 4, color, 4);
        }
    }
    cube->UploadTexture(false);
    ASSERT_TRUE(cube->IsUploaded());
    // Faces in the device's order: +x, -x, +y, -y, +z, -z.
    const float directions[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // An axis direction hits the middle of a face, where four of its 4 x 4 texels meet. The face
    // has a single color, so it does not matter which of them is picked.
    for (int32_t face = 0; face < 6; ++face)
    {
        SCOPED_TRACE(face);
        EXPECT_EQ(Sample(cube->GetTextureID(), "samplerCube", directions[face][0], directions[face][1],
                         directions[face][2]),
                  (Pixel{static_cast<uint8_t>(40 * face), 7, 0, 255}));
    }
}
