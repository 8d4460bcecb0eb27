#pragma once
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/textures/TextureTestFixture.h"

// The texture fixture (object model, recording device, gamma colour space) with the shaders started.
class ShaderTest : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        StartShaders();
    }
    // The objects go before the shaders stop: a shader's sub programs are ended through the shaders' service.
    void TearDown() override
    {
        DestroyRemainingObjects();
        StopShaders();
        TextureTest::TearDown();
    }

    void RegisterClasses() override
    {
        TextureTest::RegisterClasses();
        RegisterTextAssetClass();
        RegisterShaderClass();
    }

    LoggingTexture* MakeTexture(int32_t dimension = kTexDim2D)
    {
        LoggingTexture* texture = TextureTest::MakeTexture();
        texture->dimension = dimension;
        return texture;
    }
};
