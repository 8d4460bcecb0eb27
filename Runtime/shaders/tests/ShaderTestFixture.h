#pragma once
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/textures/Texture.h"

// A texture of a fixed dimension and size.
class SizedTexture : public Texture
{
    OXLEN_CLASS_WITH_ID(SizedTexture, Texture, 315, false)

public:
    SizedTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

    int32_t GetDimension() const override { return dimension; }
    bool ExtractImage(ImageView&, int32_t) const override { return false; }
    int32_t GetDataWidth() const override { return 64; }
    int32_t GetDataHeight() const override { return 32; }
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    int32_t dimension = kTexDim2D;
};

// The object model with the texture classes, the recording device as the current device, gamma colour space,
// and the shaders started.
class ShaderTest : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        ObjectModelStartTest::SetUp();
        StartShaders();
    }
    void TearDown() override
    {
        StopShaders();
        ObjectModelStartTest::TearDown();
        ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        SetGfxDevice(nullptr);
    }
    void RegisterClasses() override
    {
        RegisterTextureClass();
        RegisterClassOf<SizedTexture>();
    }

    SizedTexture* MakeTexture(int32_t dimension = kTexDim2D)
    {
        SizedTexture* texture = Produce<SizedTexture>();
        texture->dimension = dimension;
        return texture;
    }

    RecordingGfxDevice device;
    FakeColorSpaceSources colorSpace = GammaSettings();

private:
    static FakeColorSpaceSources GammaSettings()
    {
        FakeColorSpaceSources gamma;
        gamma.colorSpace = kGammaColorSpace;
        return gamma;
    }
};
