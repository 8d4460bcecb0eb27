#pragma once
#include "BuiltinShaderFiles.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

// Shaders drawing with the OpenGL ES device on Mesa: the shader runtime started and the meshes subsystem's
// geometry services stood in by the device's doubles, so that immediate quads are drawn.
class ShaderGlesDrawTest : public GlesTextureTest<ShaderTest>
{
protected:
    void SetUp() override
    {
        GlesTextureTest::SetUp();
        if (gles == nullptr)
            return;
        Prismatica::InitShaderRuntime();
        formats.device = gles;
    }
    void ReleaseDeviceObjects() override { Prismatica::CleanupShaderRuntime(); }

    // A shader of the text, built without a message.
    Shader* Build(const std::string& text)
    {
        ConsoleCapture console;
        Shader* shader = Produce<Shader>();
        EXPECT_TRUE(shader->SetScript(text.c_str(), false));
        EXPECT_EQ(console.All(), "");
        return shader;
    }

    // A quad over the whole viewport at depth z (-1 nearest, 1 farthest) in the colour through the pass of
    // the shader's active sub-shader, its texture coordinates from (0, 0) at the bottom left to (1, 1).
    void DrawQuad(Shader& shader, int32_t pass, const Pixel& color, float z = 0.0f)
    {
        const VertexInputMap* channels = shader.GetRuntimeShader()->GetActiveSubShader().GetPass(pass)->Apply(
            0, nullptr, *GetGlobalShaderState(), &shader);
        ASSERT_NE(channels, nullptr);
        const DeviceMatrixState saved(*gles);
        Matrix4x4f identity;
        identity.SetIdentity();
        gles->SetWorldMatrix(identity);
        gles->SetViewMatrix(identity);
        gles->SetProjectionMatrix(identity);
        gles->ImmediateBegin(kPrimitiveQuads, channels);
        gles->ImmediateColor(color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f);
        for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}})
        {
            gles->ImmediateTexCoordAll(u, v, 0.0f);
            gles->ImmediateVertex(u * 2.0f - 1.0f, v * 2.0f - 1.0f, z);
        }
        gles->ImmediateEnd();
    }

    DeviceVertexFormats formats;
    DeviceQuadIndexBuffers quadIndices;
    ScopedService<VertexFormats> installedFormats{&formats};
    ScopedService<QuadIndexBuffers> installedQuads{&quadIndices};
};
