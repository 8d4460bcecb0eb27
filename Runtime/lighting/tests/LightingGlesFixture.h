#pragma once
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/gfx_device/TestGfxDeviceFixture.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture3D.h"

// The engine's start for the lighting library's pixel tests on Mesa, in the engine's order: the GLES device
// (a threaded client over it under OXLEN_GFX_THREADING=1) as the current device (gamma colour space),
// serialization, the shaders, the meshes, the lighting library and the object model with the texture, shader,
// material, render settings, light, lightmap settings and light probe classes, and those a test adds.
class LightingGlesTest : public TestGfxDeviceTest
{
protected:
    void SetUp() override
    {
        TestGfxDeviceTest::SetUp();
        if (!IsReady())
            return;
        colorSpace.colorSpace = kGammaColorSpace;
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        SetGfxDevice(device);
        StartSerialization();
        StartShaders();
        StartMeshes();
        StartLighting();
        StartObjectModel(&RegisterLightingGlesClasses, this);
        PostInitializeAllClasses();
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            SetManagerInSlot(kRenderSettingsSlot, nullptr);
            SetManagerInSlot(kLightmapSettingsSlot, nullptr);
            StopObjectModel();
            ForgetBuiltinTextures();
            StopLighting();
            StopMeshes();
            StopShaders();
            StopSerialization();
            SetGfxDevice(nullptr);
            ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        }
        TestGfxDeviceTest::TearDown();
    }

    // Classes a test registers beside the lighting ones.
    virtual void RegisterMoreClasses() {}

    static void RegisterLightingGlesClasses(void* fixture)
    {
        RegisterObjectModelClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterCubemapClass();
        RegisterTexture3DClass();
        RegisterTextAssetClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterRenderSettingsClass();
        RegisterLightClass();
        RegisterLightmapSettingsClass();
        RegisterLightProbesClass();
        static_cast<LightingGlesTest*>(fixture)->RegisterMoreClasses();
    }

    FakeColorSpaceSources colorSpace;
};
