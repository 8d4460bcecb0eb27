#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GLPassBinding.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/shaders/ProgramDeviceDouble.h"
#include "Runtime/textures/Texture2D.h"
#include "script_api/graphics/Graphics.h"
#include "script_api/materials/Materials.h"
#include "script_api/textures/Textures.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace api = OxlenEngine;

// One vertex and one fragment program, used by both passes of the test shader, so the passes
// differ only in their tags.
constexpr char kPrograms[] =
    "Program \"vp\" { SubProgram { \"plain\" } } Program \"fp\" { SubProgram { \"plain\" } }";

// Shaders, materials and the script mapper from scripts, on a device that makes a program of every text,
// with the quality settings in their slot, in gamma colour space.
class MaterialApiTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        programs.rendererKind = kRendererOpenGLES3;
        colorSpace.colorSpace = kGammaColorSpace;
        SetGfxDevice(&programs);
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        EngineObjectTest::SetUp();
        StartShaders();
        MakeAwakeManager();
        mapper = Produce<ScriptMapper>();
        // The mapper must exist before MakeShader runs, which adds the new shader to it.
        SetManagerInSlot(kScriptMapperSlot, mapper);
        quality = Produce<QualitySettings>();
        quality->Reset();
        SetManagerInSlot(kQualitySettingsSlot, quality);
        // Pass 0 has no conditions, while pass 1 asks for SoftVegetation. The tests below rely on
        // there being exactly these two passes, in this order.
        shader = MakeShader("Tinted", "Pass { " + std::string(kPrograms) +
                                          " } Pass { Tags { \"RequireOptions\" = "
                                          "\"SoftVegetation\" } " +
                                          kPrograms + " }");
    }
    // The slots are emptied first and the shader system stops before the base tear-down. The
    // device and colour-space source are uninstalled last, since both are fixture members and the
    // globals would otherwise point at dead objects once the fixture is gone.
    void TearDown() override
    {
        SetManagerInSlot(kScriptMapperSlot, nullptr);
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        StopShaders();
        EngineObjectTest::TearDown();
        ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        SetGfxDevice(nullptr);
    }
    void RegisterFurtherClasses() override
    {
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterTextAssetClass();
        RegisterShaderClass();
        RegisterScriptMapperClass();
        RegisterMaterialClass();
        RegisterQualitySettingsClass();
    }

    // Wraps the given passes in a shader with a white _Color and a white _MainTex. The name goes
    // into both the shader text and the mapper, so the two agree.
    Shader* MakeShader(const std::string& name, const std::string& passes)
    {
        Shader* made = Produce<Shader>();
        const std::string text =
            "Shader \"" + name +
            "\" { Properties { _Color (\"C\", Color) = (1, 1, 1, 1) _MainTex (\"M\", 2D) = "
            "\"white\" {} } SubShader { " +
            passes + " } }";
        made->SetScript(text.c_str(), false);
        mapper->AddShader(made, name.c_str());
        return made;
    }

    api::Material* NewMaterial()
    {
        auto* handle = static_cast<api::Material*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Material")));
        // Relies on SetUp having registered "Tinted"; the handle gets its native material in this
        // call.
        handle->ConstructWithShader(api::Shader::Find(String("Tinted")));
        return handle;
    }
    // Dereferences without a check, so the handle must already have been constructed and its
    // native material must still exist.
    static Material& Engine(api::Material* handle)
    {
        return *static_cast<Material*>(ScriptingObjectGetCachedPtr(handle));
    }
    static ScriptingString* String(const char* text) { return script_runtime::NewStringFromUtf8(text); }

    // Held by value in the fixture, so it outlives SetUp, the test body and TearDown, which hold
    // or clear pointers to it.
    Prismatica::ProgramDevice programs;
    FakeColorSpaceSources colorSpace;
    ScriptMapper* mapper = nullptr;
    QualitySettings* quality = nullptr;
    Shader* shader = nullptr;
};
} // namespace

TEST_F(MaterialApiTest, PropertyIDsAndShadersAreFoundByName)
{
    // A null name gives -1 instead of raising.
    EXPECT_EQ(api::Shader::PropertyToID(nullptr), -1);
    const int32_t id = api::Shader::PropertyToID(String("_ScriptProperty"));
    // Asking again for the same name gives the same ID, so scripts may look it up once and keep
    // it. The next check goes back from the ID to the name.
    EXPECT_EQ(api::Shader::PropertyToID(String("_ScriptProperty")), id);
    EXPECT_STREQ(FastPropertyName{id}.GetName(), "_ScriptProperty");

    api::Shader* found = api::Shader::Find(String("Tinted"));
    ASSERT_NE(found, nullptr);
    // The handle returned by Find leads to the very shader made in SetUp, not to a copy of it.
    EXPECT_EQ(ScriptingObjectGetCachedPtr(found), shader);
    EXPECT_EQ(api::Shader::Find(String("Missing")), nullptr);
}

TEST_F(MaterialApiTest, AMaterialMadeByScriptReadsAndWritesItsProperties)
{
    api::Material* material = NewMaterial();
    ASSERT_NE(ScriptingObjectGetCachedPtr(material), nullptr);
    // A material made from a shader takes its name, which is why later messages speak of material
    // 'Tinted'.
    EXPECT_STREQ(Engine(material).GetName(), "Tinted");
    EXPECT_EQ(Engine(material).GetShaderID(), shader->GetInstanceID());

    material->set_color(api::Color{0.25f, 0.5f, 0.75f, 1.0f});
    const api::Color byName = material->GetColorByName(String("_Color"));
    // These colour components are exact in binary floating point, so they can be compared without
    // a tolerance.
    EXPECT_EQ(byName.g, 0.5f);
    // Reading a property the material lacks gives a colour of zeros rather than an error.
    const api::Color missing = material->GetColor(api::Shader::PropertyToID(String("_Absent")));
    EXPECT_EQ(missing.r + missing.g + missing.b + missing.a, 0.0f);

    material->SetInt(String("_Count"), 3);
    // The integer is stored as a float, so 3 comes back as 3.0. The shader does not declare
    // _Count; setting it is enough for the material to have it.
    EXPECT_EQ(Engine(material).GetFloat(GetFastPropertyID("_Count")), 3.0f);
    EXPECT_TRUE(material->HasPropertyByName(String("_Count")));

    auto* texture = static_cast<api::Texture2D*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Texture2D")));
    texture->ConstructWithSize(4, 4);
    material->set_mainTexture(texture);
    EXPECT_EQ(material->get_mainTexture(), texture);
    material->set_mainTextureOffset(api::Vector2{0.5f, 0.25f});
    // Looks in the saved properties directly, to show that the main texture's offset is kept under
    // _MainTex. The lookup throws if that entry does not exist.
    EXPECT_EQ(
        Engine(material).GetSavedProperties().m_TexEnvs.entries.at(GetFastPropertyID("_MainTex")).m_Offset,
        Vector2f(0.5f, 0.25f));

    auto* copy = static_cast<api::Material*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Material")));
    copy->ConstructWithMaterial(material);
    // The copy has its own native material but starts with the values of the source, as the blue
    // of 0.75 shows.
    EXPECT_NE(&Engine(copy), &Engine(material));
    EXPECT_EQ(copy->get_color().b, 0.75f);
}

TEST_F(MaterialApiTest, SetPassReportsPassesOutOfRangeAndNeedsSoftVegetationWhereAPassAsksForIt)
{
    api::Material* material = NewMaterial();
    {
        // The inner block limits the capture to the two out-of-range calls. With passes 0 and 1
        // valid, -1 and 2 are the nearest ones outside.
        ReportCapture reports;
        EXPECT_FALSE(material->SetPass(-1));
        EXPECT_FALSE(material->SetPass(2));
        ASSERT_TRUE(reports.ExpectReportCount(2));
        EXPECT_EQ(reports.Reports()[0].text,
                  "Trying to access pass -1, but material 'Tinted' subshader (0) has only 2 valid passes.");
        // The report also carries the material's instance ID, which ties the message to the object
        // concerned.
        EXPECT_EQ(reports.Reports()[1].instanceID, Engine(material).GetInstanceID());
    }
    // Starts from no binding, so the null check after the refused pass shows that SetPass(1) bound
    // nothing, not what an earlier call left.
    ClearGLPassBindingOfShader(shader->GetInstanceID());
    // A reference into the settings themselves, so changing softVegetation here changes what the
    // next SetPass sees.
    QualitySetting& level = quality->GetLevels()[quality->GetCurrentIndex()];
    level.softVegetation = false;
    EXPECT_FALSE(material->SetPass(1));
    EXPECT_EQ(GetGLPassBinding(), nullptr);
    EXPECT_TRUE(material->SetPass(0));
    EXPECT_NE(GetGLPassBinding(), nullptr);
    level.softVegetation = true;
    // The same call that was refused above now succeeds, so the quality level alone decides the
    // outcome.
    EXPECT_TRUE(material->SetPass(1));
    // Removes the binding left by the last SetPass before the shader is taken down.
    ClearGLPassBindingOfShader(shader->GetInstanceID());
}

TEST_F(MaterialApiTest, ScriptBlitsReachTheMaterialsPassesAndReportANullMaterial)
{
    api::Material* material = NewMaterial();
    // Renamed so that the expected message can only have taken its name from the material, not
    // from the shader.
    Engine(material).SetName("Blitter");
    ReportCapture reports;
    // Of the three calls, the first reports the null material, the second is valid and silent, and
    // the third asks for pass 2 where only 0 and 1 exist. That makes the two reports expected
    // below, in this order.
    api::Graphics::Blit(nullptr, nullptr, nullptr);
    api::Graphics::Blit(nullptr, nullptr, material);
    api::Graphics::Blit(nullptr, nullptr, material, 2);
    ASSERT_TRUE(reports.ExpectReportCount(2)) << "pass -1 for three arguments draws every pass";
    EXPECT_EQ(reports.Reports()[0].text, "Graphics.Blit: material is null");
    EXPECT_EQ(reports.Reports()[1].text,
              "Invalid pass number (2) for Graphics.Blit. Material=Blitter, npasses=2");
}
