#pragma once
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/lighting/flares/Flare.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/flares/LensFlareRegistry.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"

#include <gtest/gtest.h>

// The engine's start as far as the lights need it, in the engine's order: serialization, the shaders, the
// lighting library, the recording device as the current device, the object model with the textures, the
// material, the light and the render settings (whose class start makes the built-in textures on the device),
// the lightmap settings and the light probes, and the camera list with its halo manager. The colour space is
// gamma (player settings present on a device without sRGB) until a test asks for linear.
class LightingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        colorSpace.colorSpace = kGammaColorSpace;
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        SetGfxDevice(&device);
        StartSerialization();
        StartShaders();
        StartLighting();
        StartObjectModel(&RegisterLightingClasses, this);
        PostInitializeAllClasses();
        CreateRenderCameraList();
    }
    void TearDown() override
    {
        SetManagerInSlot(kRenderSettingsSlot, nullptr);
        SetManagerInSlot(kLightmapSettingsSlot, nullptr);
        StopObjectModel();
        // The built-in textures went with the objects; the next start makes them again.
        ForgetBuiltinTextures();
        DestroyRenderCameraList();
        LensFlareRegistry::Destroy();
        StopLighting();
        StopShaders();
        StopSerialization();
        SetGfxDevice(nullptr);
        ServiceSlot<const ColorSpaceSources>::Install(nullptr);
    }

    // Classes a test registers beside the lighting classes.
    virtual void RegisterMoreClasses() {}

    static void RegisterLightingClasses(void* fixture)
    {
        RegisterObjectModelClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterCubemapClass();
        RegisterMaterialClass();
        RegisterRenderSettingsClass();
        RegisterLightClass();
        RegisterFlareClass();
        RegisterLightmapSettingsClass();
        RegisterLightProbesClass();
        if (fixture != nullptr)
            static_cast<LightingTest*>(fixture)->RegisterMoreClasses();
    }

    void UseLinearColorSpace()
    {
        colorSpace.colorSpace = kLinearColorSpace;
        colorSpace.supportsSRGB = true;
    }

    // An active game object at the position, its transform turned by the rotation, with a light of the type
    // (not yet enabled on it when `enabled` is false).
    static Light& NewLight(int32_t type, const Vector3f& position = Vector3f(),
                           const Quaternionf& rotation = Quaternionf::Identity(), bool enabled = true)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        Light* light = Produce<Light>();
        light->Reset();
        light->SetType(type);
        if (!enabled)
            light->SetEnabled(false);
        gameObject->AddComponentInternal(light);
        gameObject->Activate();
        return *light;
    }

    // Render settings after Reset in slot 22.
    static RenderSettings& NewRenderSettings()
    {
        RenderSettings* settings = Produce<RenderSettings>();
        settings->Reset();
        SetManagerInSlot(kRenderSettingsSlot, settings);
        return *settings;
    }

    // A 2D texture or cube of the size.
    static Texture2D& NewTexture(int32_t width, int32_t height, bool cube = false)
    {
        Texture2D* texture = cube ? Produce<Cubemap>() : Produce<Texture2D>();
        texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, 1, 0);
        return *texture;
    }

    FakeColorSpaceSources colorSpace;
    RecordingGfxDevice device;
};
