#pragma once
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/TextureRegistry.h"

#include <string>
#include <vector>

// A concrete texture (2D unless a test sets its dimension) that notes its device work in a log and files
// itself in the texture ID map on upload.
class LoggingTexture : public Texture
{
    OXLEN_CLASS_WITH_ID(LoggingTexture, Texture, 315, false)

public:
    LoggingTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

    int32_t GetDimension() const override { return dimension; }
    bool ExtractImage(ImageView&, int32_t) const override { return false; }
    int32_t GetDataWidth() const override { return 4; }
    int32_t GetDataHeight() const override { return 4; }
    void UnloadFromGfxDevice(bool forced) override { log.push_back(forced ? "unload forced" : "unload"); }
    void UploadToGfxDevice() override
    {
        log.push_back("upload");
        TextureRegistry::Update(GetTextureID(), this);
    }

    GLTextureSettings& Settings() { return m_TextureSettings; }
    void SetMipCount(int32_t count) { m_MipCount = count; }

    std::vector<std::string> log;
    int32_t dimension = kTexDim2D;
};

// Procedural textures (class 186) reload through their material, never with the other textures.
class ProceduralLoggingTexture : public LoggingTexture
{
    OXLEN_CLASS_WITH_ID(ProceduralLoggingTexture, LoggingTexture, ClassID::ProceduralTexture, false)

public:
    using LoggingTexture::LoggingTexture;
};

// The object model with Texture and the logging textures, the recording device as the current device, and
// the engine-wide texture state put back afterwards.
class TextureTest : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        ObjectModelStartTest::SetUp();
    }
    void TearDown() override
    {
        Texture::SetAnisotropicFiltering(1);
        Texture::SetAnisoLimits(1, 16);
        Texture::SetMasterTextureLimit(0, false);
        ObjectModelStartTest::TearDown();
        ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        SetGfxDevice(nullptr);
    }
    void RegisterClasses() override
    {
        RegisterTextureClass();
        RegisterClassOf<LoggingTexture>();
        RegisterClassOf<ProceduralLoggingTexture>();
    }

    LoggingTexture* MakeTexture() { return Produce<LoggingTexture>(); }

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
