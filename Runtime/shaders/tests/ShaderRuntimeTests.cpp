/*
 * Checks how the shader runtime finds property values, starts and cleans up, and computes the
 * built-in time and colour space values. Lookups are given a material sheet and the global state
 * and return the value together with a source code that tells where it was found. Built-in values
 * live in the recording device, so tests write or read them there directly. The runtime's state is
 * global; the fixture starts it before each test and cleans it up after, and some tests repeat
 * these steps to see what survives.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/TexEnv.h"
#include "Runtime/player/services/ShaderServices.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertyLookups.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/properties/TexEnvOperations.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/runtime/ShaderTimeValues.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Prismatica
{
namespace
{

class ShaderRuntimeTest : public ShaderTest
{
protected:
    void SetUp() override
    {
        ShaderTest::SetUp();
        InitShaderRuntime();
    }
    void TearDown() override
    {
        // Goes before the base class, which stops the shaders and takes down the texture fixture
        // the runtime was started on.
        CleanupShaderRuntime();
        ShaderTest::TearDown();
    }

    GlobalShaderState& Global() { return *GetGlobalShaderState(); }
    static int32_t Id(const char* name) { return GetFastPropertyID(name); }
    // A source code holds the kind of source in its upper 32 bits and the index within that source
    // in the lower ones. This keeps the kind alone, for checks where the index does not matter.
    static uint32_t SourceOf(uint64_t code) { return static_cast<uint32_t>(code >> 32); }

    // Gives a reference into the device's values, so a test can set a built-in vector as well as
    // read it. The name must be a built-in one: for another the expectation fails, but the index
    // is used all the same.
    Vector4f& BuiltinVector(const char* name)
    {
        int32_t index = -1;
        EXPECT_TRUE(LookupBuiltinVectorName(name, index)) << name;
        return device.builtinValues.vectors[index];
    }

    PropertySheet material{kMemShader};
};

void ExpectVectorComponents(const Vector4f& value, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(value.x, x);
    EXPECT_FLOAT_EQ(value.y, y);
    EXPECT_FLOAT_EQ(value.z, z);
    EXPECT_FLOAT_EQ(value.w, w);
}

TEST_F(ShaderRuntimeTest, ValueLookupsTakeBuiltinsMaterialGlobalInOrder)
{
    uint64_t source = 0;
    EXPECT_EQ(LookupFloatProperty(&material, Global(), -1, source), 0.0f);
    EXPECT_EQ(SourceOf(source), kSourceNoProperty);

    const int32_t builtin = Id("_Time");
    // A float lookup of a vector property takes its x, here 7, while the vector lookup below
    // returns all four components. The latter also runs with a null material sheet, which is
    // allowed.
    BuiltinVector("_Time") = Vector4f(7, 8, 9, 10);
    EXPECT_EQ(LookupFloatProperty(&material, Global(), builtin, source), 7.0f);
    EXPECT_EQ(source, MakeSourceCode(kSourceBuiltin,
                                     static_cast<uint32_t>(FastPropertyName{builtin}.BuiltinIndex())));
    ExpectVectorComponents(LookupVectorProperty(nullptr, Global(), builtin, source), 7, 8, 9, 10);

    const FastPropertyName tint{Id("_Tint")};
    // The name is valid but set nowhere, which gives 0 like the id -1 above, yet with a different
    // source: kSourceNotFound instead of kSourceNoProperty.
    EXPECT_EQ(LookupFloatProperty(&material, Global(), tint.index, source), 0.0f);
    EXPECT_EQ(SourceOf(source), kSourceNotFound);
    Global().sheet.SetVector(tint, Vector4f(1, 2, 3, 4));
    ExpectVectorComponents(LookupVectorProperty(&material, Global(), tint.index, source), 1, 2, 3, 4);
    EXPECT_EQ(source,
              MakeSourceCode(kSourceGlobalSheet, static_cast<uint32_t>(Global().sheet.FindVector(tint))));
    // Puts another property into the material's sheet before the vector. The index in the source
    // code has to be the one FindVector gives for _Tint.
    material.SetFloat({Id("_Pad")}, 1);
    material.SetVector(tint, Vector4f(5, 6, 7, 8));
    // The global sheet still holds (1, 2, 3, 4) under this name, so the result shows that the
    // material goes first.
    ExpectVectorComponents(LookupVectorProperty(&material, Global(), tint.index, source), 5, 6, 7, 8);
    EXPECT_EQ(source, MakeSourceCode(kSourceMaterialSheet, static_cast<uint32_t>(material.FindVector(tint))));

    // A matrix found nowhere is the identity and not zero, so a shader multiplying by it leaves
    // its vectors as they are.
    const Matrix4x4f identity = LookupMatrixProperty(&material, Global(), Id("_Nothing"), source);
    EXPECT_EQ(SourceOf(source), kSourceNotFound);
    EXPECT_EQ(identity.m_Data[0], 1.0f);
    EXPECT_EQ(identity.m_Data[1], 0.0f);
    EXPECT_EQ(identity.m_Data[15], 1.0f);
    EXPECT_EQ(LookupBufferProperty(&material, Global(), -1, source), 0u);
    EXPECT_EQ(SourceOf(source), kSourceNoProperty);
}

TEST_F(ShaderRuntimeTest, TextureLookupWantsATextureOfTheDimension)
{
    const FastPropertyName volume{Id("_Volume")};
    LoggingTexture* flat = MakeTexture(2);
    // The material holds a 2D texture under this name throughout the test. Whether it is taken
    // depends on the dimension asked for, and a mismatch makes the lookup go on to the global
    // sheet instead of ending it.
    material.SetTexture(volume, flat);
    uint64_t source = 0;

    // A 2D texture asked for as 3D: the default 3D record when the global sheet has none.
    const TexEnv* found = LookupTextureProperty(&material, Global(), volume.index, 3, source);
    EXPECT_EQ(found, &GetDefaultTexEnv(3));
    EXPECT_EQ(found->assignedDimension, 3);
    EXPECT_EQ(found->textureID, 0u);
    EXPECT_EQ(SourceOf(source), kSourceNotFound);

    // A 3D texture of that name in the global sheet is taken.
    LoggingTexture* cube = MakeTexture(3);
    Global().sheet.SetTexture(volume, cube);
    found = LookupTextureProperty(&material, Global(), volume.index, 3, source);
    EXPECT_EQ(found->textureID, static_cast<uint32_t>(cube->GetTextureID()));
    EXPECT_EQ(SourceOf(source), kSourceGlobalSheet);

    // The material's texture for its own dimension and for any.
    for (int32_t dimension : {2, 5})
    {
        // The global sheet has its 3D texture under the same name by now, but the material's fits
        // both requests and wins.
        found = LookupTextureProperty(&material, Global(), volume.index, dimension, source);
        EXPECT_EQ(found->textureID, static_cast<uint32_t>(flat->GetTextureID()));
        EXPECT_EQ(source,
                  MakeSourceCode(kSourceMaterialSheet, static_cast<uint32_t>(material.FindTexture(volume))));
    }

    // A material entry without texture takes the built-in texture its default names.
    const FastPropertyName empty{Id("_Empty")};
    TexEnv& emptyEnv = material.GetOrCreateTextureEntry(empty);
    const FastPropertyName white{Id("oxlen_Lightmap")};
    ASSERT_TRUE(white.IsBuiltinTexture());
    // The entry exists but has no texture, so the lookup follows this index to the built-in
    // texture. The source then names the built-in one and not the material's sheet.
    emptyEnv.defaultTexture = white.index;
    TexEnv& builtin = device.builtinValues.textures[white.BuiltinIndex()];
    builtin.textureID = 77;
    builtin.assignedDimension = 2;
    found = LookupTextureProperty(&material, Global(), empty.index, 2, source);
    EXPECT_EQ(found, &builtin);
    EXPECT_EQ(source, MakeSourceCode(kSourceBuiltin, static_cast<uint32_t>(white.BuiltinIndex())));
    // The built-in texture is 2D: asked for as any (5) it is returned, asked for as 4 it gives way
    // to the default record of 4. With no property at all and the dimension 9, past the last
    // record, the default of 5 is returned.
    EXPECT_EQ(LookupTextureProperty(&material, Global(), white.index, 5, source), &builtin);
    EXPECT_EQ(LookupTextureProperty(&material, Global(), white.index, 4, source), &GetDefaultTexEnv(4));
    EXPECT_EQ(LookupTextureProperty(&material, Global(), -1, 9, source), &GetDefaultTexEnv(5));
}

TEST_F(ShaderRuntimeTest, StartAndCleanUp)
{
    SetGlobalMaximumShaderLOD(100);
    // Starting a running runtime again changes nothing, so the limit of 100 stays. Only after a
    // clean-up does the start set the limit back to the largest int32_t.
    InitShaderRuntime();
    EXPECT_EQ(GetGlobalMaximumShaderLOD(), 100);
    CleanupShaderRuntime();
    InitShaderRuntime();
    EXPECT_EQ(GetGlobalMaximumShaderLOD(), 2147483647);
    for (int32_t dimension = 0; dimension <= 5; ++dimension)
        EXPECT_EQ(GetDefaultTexEnv(dimension).expectedDimension, dimension);

    // A name of 200 characters needs more room than an empty string brings along. Comparing
    // capacities shows that the clean-up gives the memory back, which an emptied string alone
    // would not prove.
    CurrentShaderName() = std::string(200, 'x').c_str();
    CleanupShaderRuntime();
    EXPECT_EQ(CurrentShaderName().capacity(), EngineString().capacity());
}

TEST_F(ShaderRuntimeTest, ThePlayerAndTheRenderingPipelineReachTheRuntimeThroughTheirServices)
{
    // A camera sets the time values up before it renders.
    ServiceSlot<GlobalShaderStateServices>::Get()->SetShaderTimeValues(6);
    // The first component is a twentieth of the time, then come the time itself, its double and
    // its triple: 6 / 20 = 0.3, 6, 12, 18.
    ExpectVectorComponents(BuiltinVector("_Time"), 0.3f, 6, 12, 18);

    ShaderServices* services = ServiceSlot<ShaderServices>::Get();
    ASSERT_NE(services, nullptr);
    CleanupShaderRuntime();
    // A limit other than the default tells whether StartGraphics really starts the runtime: on one
    // still running the 5 would stay. The second round below tests StopGraphics the same way.
    SetGlobalMaximumShaderLOD(5);
    services->StartGraphics();
    EXPECT_EQ(GetGlobalMaximumShaderLOD(), 2147483647);
    services->SetTimeValues(4);
    ExpectVectorComponents(BuiltinVector("_Time"), 0.2f, 4, 8, 12);
    EXPECT_EQ(services->CountActivePasses(1), -1);
    services->StopGraphics();
    SetGlobalMaximumShaderLOD(5);
    services->StartGraphics();
    EXPECT_EQ(GetGlobalMaximumShaderLOD(), 2147483647);
}

TEST_F(ShaderRuntimeTest, TimeValues)
{
    SetShaderTimeValues(10);
    ExpectVectorComponents(BuiltinVector("_Time"), 0.5f, 10, 20, 30);
    // The sines are of an eighth, a quarter, a half and the whole of the time: 10 / 8 = 1.25 up to
    // 10.
    ExpectVectorComponents(BuiltinVector("_SinTime"), std::sin(1.25f), std::sin(2.5f), std::sin(5.0f),
                           std::sin(10.0f));
    // One to four times the time, each wrapped at pi: 10 leaves about 0.575 after three whole
    // turns of 3.1415927.
    ExpectVectorComponents(BuiltinVector("_PiTime"), std::fmod(10.0f, 3.1415927f),
                           std::fmod(20.0f, 3.1415927f), std::fmod(30.0f, 3.1415927f),
                           std::fmod(40.0f, 3.1415927f));
    // No time manager: both deltas are 0, clamped up.
    ExpectVectorComponents(BuiltinVector("oxlen_DeltaTime"), 0.005f, 200, 0.005f, 200);

    struct Case
    {
        int32_t colorSpace;
        bool settingsExist;
        float grey;
        float gammaX;
        float dielectric;
    };
    // In the third row the colour space is linear but there are no player settings. The grey and
    // the dielectric value then are those of the gamma space, while the light correction still
    // follows the linear one.
    const Case cases[] = {
        {kLinearColorSpace, true, 0.21404114f, 0.78539819f, 0.040002052f},
        {kGammaColorSpace, true, 0.5f, 0.57937318f, 0.22092226f},
        {kLinearColorSpace, false, 0.5f, 0.78539819f, 0.22092226f},
    };
    for (const Case& c : cases)
    {
        colorSpace.colorSpace = c.colorSpace;
        colorSpace.playerSettingsExist = c.settingsExist;
        // The colour space values are written by the same call as the time values, so each row
        // needs its own call after the settings are changed.
        SetShaderTimeValues(1);
        EXPECT_FLOAT_EQ(BuiltinVector("oxlen_ColorSpaceGrey").x, c.grey) << c.colorSpace << c.settingsExist;
        EXPECT_FLOAT_EQ(BuiltinVector("oxlen_LightGammaCorrectionConsts").x, c.gammaX) << c.colorSpace;
        ExpectVectorComponents(BuiltinVector("oxlen_ColorSpaceDielectricSpec"), c.dielectric, c.dielectric,
                               c.dielectric, 1 - c.dielectric);
    }
}

} // namespace
} // namespace Prismatica
