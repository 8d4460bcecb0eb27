/*
 * Drives materials on a test device through the two places that hold their values: the saved maps
 * and the property sheet built for the shader. A set value goes to the sheet, and to the saved
 * maps as well if the shader declares the property; a rebuild lays the sheet out anew and applies
 * the saved values. Many checks therefore look at both places, then rebuild or switch shaders to
 * see what lasts. The rest cover queues, keywords and state keys, and reach materials through
 * instances, copies, shared defaults and the service slots.
 */
#include "MaterialTestFixture.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/services/ShaderServices.h"
#include "Runtime/rendering/services/MaterialValueServices.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/ShaderKeywordRegistry.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "ScopedBuiltinShaders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Declares one colour, one float and one texture, so tests of different kinds of value can share
// it.
constexpr char kTintProperties[] = "_Tint (\"T\", Color) = (1, 1, 1, 1) _Level (\"L\", Float) = 0.5 "
                                   "_MainTex (\"M\", 2D) = \"white\" {}";

TEST_F(MaterialTest, ColoursAreConvertedToLinearSpaceAndBackOnlyInLinearSpace)
{
    Shader* shader = MakeShader("Tinted", kTintProperties);
    // The sRGB curve is written out here, so the expected value does not come from the conversion
    // under test. For 0.5 it gives about 0.214.
    const float stored = std::pow((0.5f + 0.055f) / 1.055f, 2.4f);
    struct Case
    {
        ColorSpace space;
        ColorRGBA set;
        // What the sheet must hold after the set. Alpha is the same as in the colour given, since
        // only red, green and blue are converted.
        ColorRGBA inSheet;
    };
    // Half grey tells the two spaces apart, 0.214 against 0.5, while white is 1 in both and must
    // come through unchanged.
    const Case cases[] = {
        {kLinearColorSpace, {0.5f, 0.5f, 0.5f, 0.5f}, {stored, stored, stored, 0.5f}},
        {kGammaColorSpace, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {kLinearColorSpace, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& test : cases)
    {
        // The space is chosen before the material is made, so its sheet is built and written under
        // the same space.
        colorSpace.colorSpace = test.space;
        Material* material = Material::CreateMaterial(shader, 0);
        // The first set finds the material's state sources; the second takes the setters' quick path.
        material->SetColor(ID("_Tint"), ColorRGBA(0.25f, 0.25f, 0.25f, 0.25f));
        material->SetColor(ID("_Tint"), test.set);
        const Prismatica::PropertySheet& sheet = *material->GetProperties();
        const Vector4f value = sheet.GetVectorAt(sheet.FindVector({ID("_Tint")}));
        EXPECT_EQ(value, Vector4f(test.inSheet.r, test.inSheet.g, test.inSheet.b, test.inSheet.a));
        const ColorRGBA back = material->GetColor(ID("_Tint"));
        // Red may lose a little in the round trip through linear space, hence the tolerance. Alpha
        // is not converted and must match exactly.
        EXPECT_NEAR(back.r, test.set.r, 1e-4f);
        EXPECT_EQ(back.a, test.set.a);
        // The saved map keeps the colour as it was given in either space; the conversion touches
        // only the sheet.
        EXPECT_EQ(material->GetSavedProperties().m_Colors.entries.at(ID("_Tint")), test.set);
    }
}

TEST_F(MaterialTest, AnUndeclaredPropertyLivesInTheSheetUntilTheNextRebuild)
{
    Material* material = Material::CreateMaterial(MakeShader("Plain", kTintProperties), 0);
    const int32_t extra = ID("_Undeclared");
    // Reading a property that does not exist gives zero and does not add it, as the next check
    // shows.
    EXPECT_EQ(material->GetFloat(extra), 0.0f);
    EXPECT_FALSE(material->HasProperty(extra));
    EXPECT_EQ(material->GetColor(ID("_Missing")), ColorRGBA(0, 0, 0, 0));

    material->SetFloat(extra, 3.0f);
    EXPECT_TRUE(material->HasProperty(extra));
    EXPECT_EQ(material->GetFloat(extra), 3.0f);
    EXPECT_FALSE(material->GetSavedProperties().m_Floats.entries.contains(extra))
        << "not saved: not declared";

    // The sheet is laid out again from the shader's declarations and the saved values. The extra
    // float is in neither, so it is gone.
    material->BuildProperties();
    EXPECT_FALSE(material->HasProperty(extra));
    // A texture's derived vectors count as properties.
    EXPECT_TRUE(material->HasProperty(ID("_MainTex_ST")));
}

TEST_F(MaterialTest, SavedValuesSurviveAShaderWithoutThePropertyAndComeBack)
{
    Shader* tinted = MakeShader("Tinted", kTintProperties);
    Shader* bare = MakeShader("Bare", "", "", "Tags { \"Queue\" = \"Overlay\" }");
    Material* material = Material::CreateMaterial(tinted, 0);
    material->SetFloat(ID("_Level"), 0.75f);
    // A custom queue of -1 means that none is set and the shader's queue applies.
    EXPECT_EQ(material->GetCustomRenderQueue(), -1);

    // This shader does not declare the level, so the new sheet lacks it and the read gives 0. The
    // saved map still holds 0.75 for a later shader that declares it.
    material->SetShader(bare);
    EXPECT_EQ(material->GetFloat(ID("_Level")), 0.0f);
    EXPECT_EQ(material->GetCustomRenderQueue(), 4000) << "the shader's queue becomes the custom one";
    EXPECT_EQ(material->GetActualRenderQueue(), 4000);

    material->SetShader(tinted);
    EXPECT_EQ(material->GetFloat(ID("_Level")), 0.75f);
    // Setting the first shader again also replaces the 4000 taken over from the other one. This
    // shader has no Queue tag, which gives 2000.
    EXPECT_EQ(material->GetActualRenderQueue(), 2000);

    // Null forgets the shader only: the sheet keeps the layout it has.
    material->SetShader(nullptr);
    EXPECT_EQ(material->GetShaderID(), 0);
    EXPECT_EQ(material->GetFloat(ID("_Level")), 0.75f);
}

TEST_F(MaterialTest, ASetQueueIsTheShadersAndACustomOneWins)
{
    Shader* transparent = MakeShader("Glass", "", "", "Tags { \"Queue\" = \"Transparent\" }");
    Material* material = Material::CreateMaterial(MakeShader("Opaque", ""), 0);
    EXPECT_EQ(material->GetActualRenderQueue(), 2000);
    material->SetShader(transparent);
    EXPECT_EQ(material->GetCustomRenderQueue(), 3000);
    // The 3000 came from the shader through SetShader; a queue set by hand afterwards replaces it.
    material->SetCustomRenderQueue(1500);
    EXPECT_EQ(material->GetActualRenderQueue(), 1500);
}

TEST_F(MaterialTest, WithoutAShaderTheErrorShadersQueueHoldsUnlessACustomOneIsSet)
{
    Shader* error = MakeShader("Hidden/InternalErrorShader", "", "", "Tags { \"Queue\" = \"Overlay\" }");
    // The error shader has to be registered before the material asks for its shader, and stay so
    // until the last check.
    const ScopedBuiltinShaders builtins({{ScopedBuiltinShaders::kErrorShaderPathID, error}});
    Material* material = Material::CreateMaterial(nullptr, 0);
    EXPECT_EQ(material->GetShader(), error);
    EXPECT_EQ(material->GetActualRenderQueue(), 4000);
    // Zero is a real custom queue, unlike -1, so it wins over the error shader's 4000.
    material->SetCustomRenderQueue(0);
    EXPECT_EQ(material->GetActualRenderQueue(), 0);
}

TEST_F(MaterialTest, TexturesGoToTheSavedEntryAndTheSheetWithTheirPlacement)
{
    Material* material = Material::CreateMaterial(MakeShader("Textured", kTintProperties), 0);
    LoggingTexture* texture = MakeTexture();
    const int32_t mainTex = ID("_MainTex");
    material->SetTexture(mainTex, texture);
    material->SetTextureScale(mainTex, {2.0f, 3.0f});
    material->SetTextureOffset(mainTex, {0.25f, 0.5f});
    // The four components are scale x, scale y, offset x and offset y. Component 3 therefore
    // changes the offset from (0.25, 0.5) to (0.25, 0.75) and leaves the scale alone.
    material->SetTextureScaleOffsetComponent(mainTex, 3, 0.75f);
    EXPECT_EQ(material->GetTexture(mainTex), texture);
    EXPECT_EQ(material->GetTexture(ID("_Other")), nullptr);
    const OxlenTexEnv& saved = material->GetSavedProperties().m_TexEnvs.entries.at(mainTex);
    EXPECT_EQ(saved.m_Scale, Vector2f(2.0f, 3.0f));
    EXPECT_EQ(saved.m_Offset, Vector2f(0.25f, 0.75f));

    // A rebuild applies the saved entry again.
    material->BuildProperties();
    const Prismatica::PropertySheet& sheet = *material->GetProperties();
    // Scale and offset reach the shader as one vector named after the texture with _ST added, in
    // the order scale x, scale y, offset x, offset y.
    EXPECT_EQ(sheet.GetVectorAt(sheet.FindVector({ID("_MainTex_ST")})), Vector4f(2.0f, 3.0f, 0.25f, 0.75f));
    EXPECT_EQ(sheet.GetTextureAt(sheet.FindTexture({mainTex})).texEnv->textureID,
              static_cast<uint32_t>(texture->GetTextureID()));
}

TEST_F(MaterialTest, AMaterialWithoutShaderChangesOnlyItsSavedValues)
{
    Material* material = Material::CreateMaterial(nullptr, 0);
    // Without a shader there is no layout to build a sheet from, so code that reads the sheet
    // directly has to allow for null.
    EXPECT_EQ(material->GetProperties(), nullptr);
    EXPECT_FALSE(material->HasProperty(ID("_MainTex_ST")));
    EXPECT_EQ(material->GetPassCount(), 0);
    EXPECT_EQ(material->SetPass(0, *GetGlobalShaderState(), 0), nullptr);
    // This test registers no error shader, so there is no shader queue to take and the result is
    // 2000.
    EXPECT_EQ(material->GetActualRenderQueue(), 2000);
}

TEST_F(MaterialTest, AnInstanceIsMadeOncePerRendererAndCopiesTheSource)
{
    Material* source = Material::CreateMaterial(MakeShader("Tinted", kTintProperties), 0);
    source->SetName("Paint");
    source->SetFloat(ID("_Level"), 0.25f);
    source->SetTag(GetShaderTagID("RenderType"), GetShaderTagID("Opaque"));
    // Another material serves as the renderer, because the checks need only an object whose
    // instance ID can own the new material.
    Material* renderer = Material::CreateMaterial(nullptr, 0);

    Material* instance = Material::GetInstantiatedMaterial(source, *renderer, false);
    ASSERT_NE(instance, source);
    EXPECT_STREQ(instance->GetName(), "Paint (Instance)");
    EXPECT_EQ(instance->GetOwnerRenderer(), renderer->GetInstanceID());
    EXPECT_EQ(instance->GetShaderID(), source->GetShaderID());
    EXPECT_EQ(instance->GetFloat(ID("_Level")), 0.25f);
    EXPECT_EQ(instance->GetTag(GetShaderTagID("RenderType")), GetShaderTagID("Opaque"));
    EXPECT_NE(instance->GetProperties(), source->GetProperties()) << "a copy of the sheet, not the same one";
    // The name and the owner differ while the checksum is the same, so neither is part of it.
    EXPECT_EQ(instance->ComputeCRC(), source->ComputeCRC());

    // Asking again with the instance and the same renderer returns the instance itself. Otherwise
    // repeated calls would pile up materials and add another suffix to the name each time.
    EXPECT_EQ(Material::GetInstantiatedMaterial(instance, *renderer, false), instance);
    EXPECT_STREQ(instance->GetName(), "Paint (Instance)");
}

TEST_F(MaterialTest, TheCRCFollowsTheSavedValues)
{
    Material* material = Material::CreateMaterial(MakeShader("Tinted", kTintProperties), 0);
    const uint32_t before = material->ComputeCRC();
    // The shader does not declare this name, so the value reaches only the sheet and the checksum
    // stays. The level below is declared and goes from 0.5 to 1, which changes it.
    material->SetFloat(ID("_Undeclared"), 1.0f);
    EXPECT_EQ(material->ComputeCRC(), before) << "a value only the sheet holds is not saved";
    material->SetFloat(ID("_Level"), 1.0f);
    EXPECT_NE(material->ComputeCRC(), before);
}

TEST_F(MaterialTest, ACopyTakesTheSourcesValuesAndSettings)
{
    Material* source = Material::CreateMaterial(MakeShader("Tinted", kTintProperties), 0);
    source->SetColor(ID("_Tint"), {0.25f, 0.5f, 0.75f, 1.0f});
    source->SetCustomRenderQueue(2450);
    source->SetShaderKeywords("RED BLUE");
    // The material is awoken after its keyword text is set and before it is copied, so the copy
    // can be checked for both the text and the keyword set.
    source->AwakeFromLoad(kAwakePlain);
    Material* copy = Material::CreateMaterialCopy(*source, 0);
    // The source was never named by the test, so the name comes from its shader. A copy gets no
    // suffix, unlike an instance.
    EXPECT_STREQ(copy->GetName(), "Tinted");
    EXPECT_EQ(copy->GetColor(ID("_Tint")), ColorRGBA(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(copy->GetCustomRenderQueue(), 2450);
    EXPECT_EQ(copy->GetShaderKeywords(), "RED BLUE");
    EXPECT_TRUE(copy->GetKeywordSet().IsEnabled(GetOrCreateShaderKeyword("BLUE")));
}

TEST_F(MaterialTest, APassSetUpAddsTheMaterialsKeywordsOnlyWhileItRuns)
{
    Material* material = Material::CreateMaterial(MakeShader("Tinted", kTintProperties), 0);
    material->SetShaderKeywords("RED");
    material->AwakeFromLoad(kAwakePlain);
    GlobalShaderState& global = *GetGlobalShaderState();
    // The global keywords are kept for comparison: setting up the pass may add RED while it runs
    // but must take it out again, or it would leak into the variants chosen for later materials.
    const ShaderKeywordSet before = global.keywords;
    const int32_t setPassCalls = programs.frameStats.setPassCalls;
    EXPECT_NE(material->SetPass(0, global, 0), nullptr);
    EXPECT_EQ(global.keywords, before);
    // The counter is read before the second call, so it covers just the pass that was set up.
    EXPECT_EQ(programs.frameStats.setPassCalls, setPassCalls + 1);
    EXPECT_FALSE(material->HasChanged());
    // The shader has a single pass, so index 1 is one too far and gives null.
    EXPECT_EQ(material->SetPass(1, global, 0), nullptr) << "past the pass count";
}

TEST_F(MaterialTest, APropertyTheRenderStateReadsMarksTheStateKeysStale)
{
    // The blend factor is read from the property, which ties the render state to a material value.
    Material* material =
        Material::CreateMaterial(MakeShader("Blended", "_Src (\"S\", Float) = 1", "Blend [_Src] Zero"), 0);
    EXPECT_FALSE(material->IsStateDirty());
    const uint32_t key = material->GetStateKey();
    // The render state does not read this name, so the keys stay valid.
    material->SetFloat(ID("_Other"), 5.0f);
    EXPECT_FALSE(material->IsStateDirty());
    material->SetFloat(ID("_Src"), 5.0f);
    EXPECT_TRUE(material->IsStateDirty());
    // Setting the float only marks the keys stale. Setting up the pass computes them again, and
    // the blend value changed from 1 to 5 gives another key.
    material->SetPass(0, *GetGlobalShaderState(), 0);
    EXPECT_FALSE(material->IsStateDirty());
    EXPECT_NE(material->GetStateKey(), key);
}

TEST_F(MaterialTest, TheDefaultMaterialsAreMadeOnceAndHidden)
{
    // The default material finds its shader by name, so the shader must be in the mapper before
    // the first request.
    Shader* standard = MakeShader("Standard", kTintProperties);
    Material* standardMaterial = GetDefaultStandardMaterial();
    ASSERT_NE(standardMaterial, nullptr);
    EXPECT_EQ(standardMaterial->GetShaderID(), standard->GetInstanceID());
    EXPECT_EQ(standardMaterial->GetHideFlags(), 61u);
    EXPECT_EQ(GetDefaultStandardMaterial(), standardMaterial);
    // A null source falls back on the default standard material. The shader object is passed only
    // as the owner.
    EXPECT_EQ(Material::GetInstantiatedMaterial(nullptr, *standard, false)->GetShaderID(),
              standard->GetInstanceID());

    // This default is separate from the standard one: it has no shader at all, and repeated
    // requests give the same object.
    Material* empty = GetDefaultMaterial();
    EXPECT_EQ(empty->GetShaderID(), 0);
    EXPECT_EQ(GetDefaultMaterial(), empty);

    EXPECT_EQ(GetHiddenShaderMaterial("Hidden/Missing"), nullptr);
    // The material is made at the first request that finds the shader, and kept for later ones.
    MakeShader("Hidden/BlitCopy", "");
    Material* blit = GetHiddenShaderMaterial("Hidden/BlitCopy");
    ASSERT_NE(blit, nullptr);
    EXPECT_EQ(GetHiddenShaderMaterial("Hidden/BlitCopy"), blit);
    EXPECT_EQ(blit->GetHideFlags(), 61u);
}
TEST_F(MaterialTest, ThePlayerAndTheRenderingPipelineReachMaterialsThroughTheirServices)
{
    Shader* tinted = MakeShader("Tinted", kTintProperties);
    const GfxCaps caps = GetGfxCaps();
    // Deferred support is switched on only while the next shader is parsed, then the old caps are
    // put back so that the rest of the test runs with the device's own.
    GetGfxCaps().hasDeferred = true;
    Shader* deferred = MakeShader("Deferred", "", "Tags { \"LightMode\" = \"Deferred\" }");
    GetGfxCaps() = caps;
    ShaderServices& player = *ServiceSlot<ShaderServices>::Get();
    // The player's interface trades in instance IDs, so the test resolves the ID to look at the
    // material itself.
    const int32_t materialID = player.CreateMaterial(tinted->GetInstanceID(), 61);
    Material* material = DereferencePPtr<Material>(materialID);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetHideFlags(), 61u);
    EXPECT_EQ(player.GetMaterialShader(materialID), tinted->GetInstanceID());
    player.SetMaterialShader(materialID, deferred->GetInstanceID());
    EXPECT_EQ(material->GetShaderID(), deferred->GetInstanceID());

    ShaderPassServices& passes = *ServiceSlot<ShaderPassServices>::Get();
    MaterialValueServices& values = *ServiceSlot<MaterialValueServices>::Get();
    RenderQueueMaterialServices& materials = *ServiceSlot<RenderQueueMaterialServices>::Get();
    PropertyBlockServices& blocks = *ServiceSlot<PropertyBlockServices>::Get();
    EXPECT_NE(passes.SetPass(*material, 0), nullptr);
    Material* renderer = Material::CreateMaterial(nullptr, 0);
    // The rule of one instance per renderer holds through the service too, with IDs in place of
    // pointers.
    const int32_t instance = values.GetInstantiatedMaterial(materialID, *renderer);
    EXPECT_NE(instance, materialID);
    EXPECT_EQ(values.GetInstantiatedMaterial(instance, *renderer), instance);

    // A deferred path needs forward lights for a shader without a pass of that path or a transparent queue.
    EXPECT_TRUE(materials.NeedsForwardLighting(Material::CreateMaterial(tinted, 0)->GetInstanceID(), 3));
    EXPECT_FALSE(materials.NeedsForwardLighting(materialID, 3));
    // The shader still has its deferred pass, but 3000 is the transparent queue, and that alone
    // turns the answer from false to true.
    material->SetCustomRenderQueue(3000);
    EXPECT_TRUE(materials.NeedsForwardLighting(materialID, 3));

    MaterialPropertyBlock* block = blocks.CreatePropertyBlock(kMemRenderer);
    block->AddFloat({ID("_Level")}, 2.0f);
    // The calls logged by the earlier pass set-up are dropped, so the comparison sees only what
    // the block sends.
    programs.calls.clear();
    blocks.SetPropertyBlockOnDevice(*block);
    EXPECT_EQ(programs.calls, std::vector<std::string>{"SetShaderProperties 1"});
    // A block made by the service is handed back to it; the pointer is dead afterwards.
    blocks.DestroyPropertyBlock(block);

    // The render loops' material operations; a pass set up with another shader's sub-shader (a replacement).
    EXPECT_EQ(materials.FindMaterial(materialID), material);
    EXPECT_EQ(materials.FindMaterial(0), nullptr);
    EXPECT_EQ(materials.GetDefaultMaterial(), GetDefaultMaterial());
    EXPECT_EQ(passes.GetMaterialShader(*material), deferred);
    EXPECT_EQ(materials.GetCustomRenderQueue(*material), 3000);
    const ShaderPassServices::PassSetup setup = passes.SetPassWithSubshader(*material, *tinted, 0, 0);
    EXPECT_NE(setup.channels, nullptr);
    EXPECT_TRUE(setup.batchable);
    // The shader has one sub-shader with one pass, so an index of 1 in either place is out of
    // range, which shows as null channels.
    EXPECT_EQ(passes.SetPassWithSubshader(*material, *tinted, 0, 1).channels, nullptr);
    EXPECT_EQ(passes.SetPassWithSubshader(*material, *tinted, 1, 0).channels, nullptr);

    // The material survives this call but loses its sheet, which must be built again before its
    // values can be read from there.
    player.ReleaseMaterialSheets();
    EXPECT_EQ(material->GetProperties(), nullptr);
}
} // namespace
