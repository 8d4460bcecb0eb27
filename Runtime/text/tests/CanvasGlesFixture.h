#pragma once
#include "FontTestFixture.h"

#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

constexpr Pixel kCanvasTargetBackground = {0, 0, 255, 255};

// The object model with the shaders, meshes, cameras, canvases and canvas renderers.
class CanvasShaderTest : public FontTest
{
protected:
    void SetUp() override
    {
        StartSerialization();
        StartMeshes();
        FontTest::SetUp();
        StartShaders();
    }
    // The shader goes with the objects while the shaders still run, so that its programs are destroyed too.
    void TearDown() override
    {
        FontTest::TearDown();
        StopShaders();
        StopMeshes();
        StopSerialization();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        FontTest::RegisterClasses();
        RegisterTextAssetClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterScriptMapperClass();
        RegisterMeshClass();
        RegisterCameraClass();
        RegisterCanvasClass();
        RegisterCanvasRendererClass();
    }
};

// The built-in "UI/Default" read from its file and listed by the script mapper, drawn on Mesa into a target
// of the test screen's size (4 x 2 unless a test asks for another) cleared to blue.
class CanvasGlesTest : public GlesTextureTest<CanvasShaderTest>
{
protected:
    void SetUp() override
    {
        GlesTextureTest::SetUp();
        if (gles == nullptr)
            return;
        Prismatica::InitShaderRuntime();
        formats.device = gles;
        UseTarget(4, 2);
        ScriptMapper* mapper = Produce<ScriptMapper>();
        mapper->Reset();
        SetManagerInSlot(kScriptMapperSlot, mapper);
        std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/UI-Default.shader",
                             std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        ConsoleCapture console;
        shader = Produce<Shader>();
        EXPECT_TRUE(shader->SetScript(EngineString(text.c_str()), false));
        EXPECT_EQ(console.All(), "");
        mapper->AddShader(shader, "UI/Default");
    }
    void ReleaseDeviceObjects() override
    {
        target.reset();
        Prismatica::CleanupShaderRuntime();
    }

    // A target of the size, cleared to blue, over the whole of a test screen of that size.
    void UseTarget(int32_t width, int32_t height)
    {
        target.reset();
        target.emplace(*gles, width, height);
        screen.Get().width = width;
        screen.Get().height = height;
        gles->SetViewport({0, 0, width, height});
        gles->Clear(kClearColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    }

    // A 2 x 1 texture of the format with the texels' bytes, sampled by point.
    Texture2D* MakeTexture(int32_t format, std::initializer_list<uint8_t> texels)
    {
        Texture2D* texture = Produce<Texture2D>();
        EXPECT_TRUE(texture->InitTexture(2, 1, format, 0, 1, -1, 0));
        texture->SetFilterMode(GLTextureSettings::kFilterPoint);
        std::copy(texels.begin(), texels.end(), texture->GetWritableImageData(0));
        texture->UploadTexture(true);
        return texture;
    }

    ScopedTestScreen screen;
    Shader* shader = nullptr;
    std::optional<ScopedRenderTarget> target;
    DeviceVertexFormats formats;
    DeviceQuadIndexBuffers quadIndices;
    ScopedService<VertexFormats> installedFormats{&formats};
    ScopedService<QuadIndexBuffers> installedQuads{&quadIndices};
};
