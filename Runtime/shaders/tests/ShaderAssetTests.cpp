/*
 * Tests Shader objects from their text or stored bytes up to what the render loops, the player and
 * the device get through their services. The fixture installs a device that makes a program of
 * every text, and builds an error shader whose runtime shader is shared by shaders that do not
 * build. Fallback names go through the script mapper in its manager slot, or through a shader's
 * own dependencies once it is baked. The recheck and switch lists, the mapper slot, the global LOD
 * limit and the graphics device are shared state, which the fixture or the test itself puts back.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GLPassBinding.h"
#include "Runtime/gfx_device/GraphicsResourceReloads.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/services/ShaderServices.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/LightAndShadowPassServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/shaders/assets/RenamedShaderTable.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/shaders/runtime/VariantFailures.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/shaders/ProgramDeviceDouble.h"
#include "ScopedBuiltinShaders.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Prismatica::ProgramDevice;

// One vertex and one fragment program with a single variant each, enough for a pass to count as
// supported. The fixture's device takes any text, so the word plain will do.
constexpr char kPrograms[] =
    "Program \"vp\" { SubProgram { \"plain\" } } Program \"fp\" { SubProgram { \"plain\" } }";

std::string ShaderText(const std::string& name, const std::string& body)
{
    return "Shader \"" + name + "\" { " + body + " }";
}
std::string Drawable(const std::string& passBody = "")
{
    return std::string("SubShader { Pass { ") + passBody + " " + kPrograms + " } }";
}

// Shaders and the script mapper on a device that makes a program of every text; an error shader whose
// runtime shader the others share.
class ShaderAssetTest : public ShaderTest
{
protected:
    void SetUp() override
    {
        ShaderTest::SetUp();
        // The device has to be in place before the error shader is built, since its programs are
        // made on it, and the error shader before the others, which fall back on its runtime
        // shader.
        SetGfxDevice(&programs);
        programs.rendererKind = kRendererOpenGLES3;
        error = Make("Hidden/Error", Drawable());
        Prismatica::SetErrorRuntimeShader(error->GetRuntimeShader());
    }
    void TearDown() override
    {
        Prismatica::ShadersToRecheck().clear();
        Prismatica::ShadersToSwitchToError().clear();
        SetManagerInSlot(kScriptMapperSlot, nullptr);
        DestroyDefaultRuntimeShader();
        ShaderTest::TearDown();
        // The device double is a member of this fixture, so it stays in use through the base
        // teardown and is replaced before it is destroyed.
        SetGfxDevice(&device);
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        ShaderTest::RegisterClasses();
        RegisterScriptMapperClass();
    }

    // The result of SetScript is dropped: a text that does not build still gives a Shader, one
    // that sits on the error shader's runtime shader.
    Shader* Make(const std::string& name, const std::string& body)
    {
        Shader* shader = Produce<Shader>();
        shader->SetScript(ShaderText(name, body).c_str(), false);
        return shader;
    }

    ProgramDevice programs;
    Shader* error = nullptr;
};

TEST_F(ShaderAssetTest, AShaderThatDoesNotBuildKeepsItsObjectAndSharesTheErrorShader)
{
    Shader* shader = Produce<Shader>();
    EXPECT_EQ(shader->GetRuntimeShader(), error->GetRuntimeShader());
    ConsoleCapture console;
    EXPECT_FALSE(shader->SetScript("Shader \"Broken\" { SubShader { Pass { ", false));
    EXPECT_EQ(console.All(), "WARNING: Shader Unsupported: 'Broken' - Setting to default shader.\n");
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetRuntimeShader(), error->GetRuntimeShader());

    // Its name is the declared one, whatever the object's own name.
    shader->SetName("asset");
    // A failed script is not final: the next one that builds takes the same object off the error
    // runtime shader.
    EXPECT_TRUE(shader->SetScript(ShaderText("Fine/Name", Drawable()).c_str(), false));
    EXPECT_STREQ(shader->GetName(), "Fine/Name");
    EXPECT_TRUE(shader->IsSupported());
}

TEST_F(ShaderAssetTest, TheShadowCasterPassIsTheFirstOverTheSubShaders)
{
    Shader* shader = Make("Caster", std::string("SubShader { Pass { ") + kPrograms +
                                        " } Pass { Tags { \"LightMode\" = "
                                        "\"shadowcaster\" } " +
                                        kPrograms + " } } " + Drawable());
    ASSERT_NE(shader->GetShadowCasterPass(), nullptr);
    // The caster is pass 1 of sub-shader 0, as its light mode is matched whatever the case; the
    // index counts within that sub-shader.
    EXPECT_EQ(shader->GetShadowCasterPass(), shader->GetRuntimeShader()->subShaders[0]->GetPass(1));
    EXPECT_EQ(shader->GetShadowCasterPassIndex(), 1);
}

TEST_F(ShaderAssetTest, ASubShaderDrawsCastersWithItsOwnPassTheShaderWideOneOrNone)
{
    const std::string caster =
        std::string("Pass { Tags { \"LightMode\" = \"ShadowCaster\" } ") + kPrograms + " }";
    const std::string plain = std::string("Pass { ") + kPrograms + " }";
    Shader* shader =
        Make("Casters", "SubShader { " + plain + " " + caster + " } SubShader { " + plain +
                            " } SubShader { " + caster +
                            " } SubShader { Tags { \"ForceNoShadowCasting\" = \"True\" } " + caster + " }");
    const Prismatica::RuntimeShader& runtime = *shader->GetRuntimeShader();
    ASSERT_EQ(runtime.subShaders.size(), 4u);
    // Pass 1 of sub-shader 0 is the first caster in the shader, and so the one given to sub-shader
    // 1, which has none, and to index 7, which does not exist.
    Prismatica::Pass* const shaderWide = runtime.subShaders[0]->GetPass(1);
    struct Case
    {
        int32_t subShader;
        Prismatica::Pass* pass;
        int32_t index;
    };
    // None of its own: the shader's; its own; casting no shadow: none; no such sub-shader: the shader's.
    for (const Case& c : {Case{1, shaderWide, 1}, Case{2, runtime.subShaders[2]->GetPass(0), 0},
                          Case{3, nullptr, 0}, Case{7, shaderWide, 1}})
    {
        // Starts at -1, which no case expects, so an index left unwritten shows up; sub-shader 3
        // gets a null pass and still has 0 written.
        int32_t index = -1;
        EXPECT_EQ(shader->GetShadowCasterPassForSubShader(c.subShader, index), c.pass) << c.subShader;
        EXPECT_EQ(index, c.index) << c.subShader;
    }
    LightAndShadowPassServices& lightPasses = *ServiceSlot<LightAndShadowPassServices>::Get();
    EXPECT_TRUE(lightPasses.HasShadowCasterPass(*shader, 1));
    EXPECT_FALSE(lightPasses.HasShadowCasterPass(*shader, 3));
}

TEST_F(ShaderAssetTest, TheRenderLoopsReadQueuesTagsAndPassesThroughTheRenderingSeam)
{
    Shader* shader =
        Make("Tagged", "SubShader { Tags { \"Queue\" = \"Transparent\" \"RenderType\" = \"Opaque\" } "
                       "Pass { " +
                           std::string(kPrograms) +
                           " } } SubShader { Tags { \"Queue\" = \"Geometry+10\" \"RenderType\" = "
                           "\"Cutout\" } Pass { " +
                           kPrograms + " } Pass { Tags { \"RequireOptions\" = \"SoftVegetation\" } " +
                           kPrograms + " } }");
    ShaderPassServices& passes = *ServiceSlot<ShaderPassServices>::Get();
    RenderQueueMaterialServices& materials = *ServiceSlot<RenderQueueMaterialServices>::Get();
    LightAndShadowPassServices& lightPasses = *ServiceSlot<LightAndShadowPassServices>::Get();
    GlobalShaderStateServices& globals = *ServiceSlot<GlobalShaderStateServices>::Get();
    const int32_t renderType = passes.GetShaderTagID("RenderType");

    EXPECT_EQ(materials.GetShaderQueue(*shader), 3000);
    EXPECT_EQ(passes.GetActiveSubShader(*shader), 0);
    EXPECT_EQ(materials.GetSubShaderQueue(*shader, 1), 2010);
    EXPECT_EQ(passes.GetSubShaderTagValue(*shader, 1, renderType), passes.GetShaderTagID("Cutout"));
    // Index 2 is past the two sub-shaders and gives -1, just as a tag search without a hit does
    // below.
    EXPECT_EQ(passes.GetSubShaderTagValue(*shader, 2, renderType), -1);
    EXPECT_EQ(passes.FindSubShaderByTag(*shader, renderType, passes.GetShaderTagID("Cutout")), 1);
    EXPECT_EQ(passes.FindSubShaderByTag(*shader, renderType, passes.GetShaderTagID("Other")), -1);
    EXPECT_EQ(passes.GetPassCount(*shader, 1), 2);
    EXPECT_EQ(lightPasses.GetPassRequiredOptions(*shader, 1, 0), 0u);
    // SoftVegetation sets the lowest bit of the options; the pass before it requires nothing and
    // gets 0.
    EXPECT_EQ(lightPasses.GetPassRequiredOptions(*shader, 1, 1), 1u);

    globals.SetGlobalKeyword(29, true);
    EXPECT_TRUE(GetGlobalShaderState()->keywords.IsEnabled(29));
    globals.SetGlobalKeyword(29, false);
    EXPECT_FALSE(GetGlobalShaderState()->keywords.IsEnabled(29));
}

TEST_F(ShaderAssetTest, TheRenderLoopsBreakABatchWhereTheShadersDisableBatchingTagFadesLOD)
{
    LightAndShadowPassServices& lightPasses = *ServiceSlot<LightAndShadowPassServices>::Get();
    const struct
    {
        const char* tags;
        bool atFadeZero;
        bool atFadeHalf;
    } cases[] = {
        {"", false, false},
        {"Tags { \"DisableBatching\" = \"False\" } ", false, false},
        {"Tags { \"DisableBatching\" = \"true\" } ", true, true},
        {"Tags { \"DisableBatching\" = \"LodFading\" } ", false, true},
    };
    // The fade value matters only for LodFading, where 0 leaves the batch whole and the other
    // values break it. The value true breaks it at each tested fade, False or no tag at none.
    for (const auto& testCase : cases)
    {
        Shader* shader =
            Make("Fading", std::string("SubShader { ") + testCase.tags + "Pass { " + kPrograms + " } }");
        EXPECT_EQ(lightPasses.UsesLODFade(*shader, 0.0f), testCase.atFadeZero) << testCase.tags;
        EXPECT_EQ(lightPasses.UsesLODFade(*shader, 0.5f), testCase.atFadeHalf) << testCase.tags;
        // A negative fade counts like a positive one, so -0.25 shares the expectation of 0.5; a
        // check for greater than 0 would miss it.
        EXPECT_EQ(lightPasses.UsesLODFade(*shader, -0.25f), testCase.atFadeHalf) << testCase.tags;
    }
}

TEST_F(ShaderAssetTest, AWrittenShaderReadsBackBakedWithItsDependencies)
{
    Shader* shader = Make("Base", Drawable());
    shader->GetDependencies().push_back(PPtr<Shader>(error));
    EXPECT_FALSE(shader->IsBaked());
    const std::vector<uint8_t> bytes = WriteToBytes(*shader);
    Shader* copy = Produce<Shader>();
    ReadFromBytes<StreamReadTransfer>(*copy, bytes);
    // The baked state is not carried over from the written shader, which was not baked; reading a
    // stored shader is what sets it.
    EXPECT_TRUE(copy->IsBaked());
    ASSERT_EQ(copy->GetDependencies().size(), 1u);
    EXPECT_EQ(copy->GetDependencies()[0].GetInstanceID(), error->GetInstanceID());
}

TEST_F(ShaderAssetTest, NamesResolveThroughTheMapperOrAmongABakedShadersDependencies)
{
    auto* mapper = Produce<ScriptMapper>();
    // Fallback names are looked up while SetScript runs, so the mapper has to be in its slot and
    // know the target before the shader that names it is made.
    SetManagerInSlot(kScriptMapperSlot, mapper);
    Shader* diffuse = Make("Legacy Shaders/Diffuse", Drawable());
    mapper->AddShader(diffuse, "Legacy Shaders/Diffuse");

    // Not baked: the mapper finds the current name of an old one, and the shader is recorded.
    ConsoleCapture console;
    Shader* user = Make("User", Drawable() + " Fallback \"Diffuse\"");
    ASSERT_EQ(user->GetRuntimeShader()->subShaders.size(), 2u);
    ASSERT_EQ(user->GetDependencies().size(), 1u);
    EXPECT_EQ(user->GetDependencies()[0].GetInstanceID(), diffuse->GetInstanceID());
    EXPECT_EQ(console.All(), "");

    // Baked without the fallback among its dependencies: not found, though the mapper has it.
    Shader* baked = Produce<Shader>();
    // Has to come before SetScript, which resolves the fallback; set later, the name would already
    // have gone to the mapper.
    baked->SetBaked(true);
    baked->SetScript(ShaderText("Baked", Drawable() + " Fallback \"Diffuse\"").c_str(), false);
    EXPECT_EQ(console.All(), "Shader 'Baked': fallback shader 'Diffuse' not found\n");
    EXPECT_EQ(baked->GetRuntimeShader()->subShaders.size(), 1u);
    EXPECT_TRUE(baked->GetDependencies().empty());

    // A fallback to a shader on the error shader gets the error shader's sub-shaders.
    console.Clear();
    Shader* broken = Produce<Shader>();
    // The UsePass text has no slash to part the shader name from the pass name, so the shader does
    // not build and ends on the error shader.
    broken->SetScript("Shader \"Broken\" { SubShader { UsePass \"NoSlash\" } }", false);
    mapper->AddShader(broken, "Broken");
    Shader* onBroken = Make("OnBroken", Drawable() + " Fallback \"Broken\"");
    ASSERT_EQ(onBroken->GetRuntimeShader()->subShaders.size(), 2u);
    // The same Pass object is in both shaders: the sub-shaders taken over share their passes
    // instead of being built again. OnBroken itself prints no warning.
    EXPECT_EQ(onBroken->GetRuntimeShader()->subShaders[1]->GetPass(0),
              error->GetRuntimeShader()->subShaders[0]->GetPass(0));
    EXPECT_EQ(console.All(), "WARNING: Shader Unsupported: 'Broken' - Setting to default shader.\n");
}

TEST_F(ShaderAssetTest, TheMapperPrefersTheLastShaderThatIsNotHideAndDontSave)
{
    auto* mapper = Produce<ScriptMapper>();
    Shader* first = Make("Same", Drawable());
    Shader* second = Make("Same", Drawable());
    mapper->AddShader(first, "Same");
    mapper->AddShader(second, "Same");
    // Two shaders may carry one name; the one added later wins until its hide flags are set, after
    // which the lookup goes back to the earlier one.
    EXPECT_EQ(mapper->FindShader("Same"), second);
    second->SetHideFlags(61);
    EXPECT_EQ(mapper->FindShader("Same"), first);
    EXPECT_EQ(mapper->FindShader("Other"), nullptr);

    Shader* specular = Make("Legacy Shaders/Specular", Drawable());
    mapper->AddShader(specular, "Legacy Shaders/Specular");
    // The old name begins with a space and is matched exactly, so Glossy without the space finds
    // nothing.
    EXPECT_EQ(mapper->FindShader(" Glossy"), specular);
    EXPECT_EQ(mapper->FindShader("Glossy"), nullptr);
    EXPECT_STREQ(LookupRenamedShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"),
                 "Hidden/TerrainEngine/Splatmap/Diffuse-AddPass");

    // Under the preload option the shaders are stored only when preloaded.
    const size_t full = WriteToBytes(*mapper).size();
    // The size tells whether the shaders were written: the option leaves them out until
    // SetPreloadShaders, after which the output is as long as without the option.
    EXPECT_LT(WriteToBytes(*mapper, ScriptMapper::kTransferPreloadShadersOnly).size(), full);
    mapper->SetPreloadShaders(true);
    EXPECT_EQ(WriteToBytes(*mapper, ScriptMapper::kTransferPreloadShadersOnly).size(), full);
    // Read back, the name index is rebuilt.
    auto* read = Produce<ScriptMapper>();
    ReadFromBytes<StreamReadTransfer>(*read, WriteToBytes(*mapper));
    EXPECT_EQ(read->FindShader("Legacy Shaders/Specular"), specular);
}

TEST_F(ShaderAssetTest, QueuedShadersAreRecheckedOrSwitchedToTheErrorShader)
{
    Shader* switched = Make("Switched", Drawable());
    Shader* kept = Make("Kept", Drawable());
    // The lists take instance IDs, not pointers, so an entry whose shader is gone can be passed
    // over when the lists are processed.
    Prismatica::ShadersToSwitchToError().push_back(switched->GetInstanceID());
    Prismatica::ShadersToRecheck().push_back(kept->GetInstanceID());
    // A destroyed shader's ID resolves to nothing.
    Prismatica::ShadersToRecheck().push_back(123456);
    ProcessQueuedShaders();
    EXPECT_FALSE(switched->IsSupported());
    EXPECT_TRUE(kept->IsSupported());
    EXPECT_TRUE(Prismatica::ShadersToRecheck().empty());
    EXPECT_TRUE(Prismatica::ShadersToSwitchToError().empty());
}

TEST_F(ShaderAssetTest, ReleasingARuntimeShaderClearsTheSavedGLPassBindingOfItsShaderOnly)
{
    Shader* drawn = Make("Drawn", Drawable());
    Shader* other = Make("Other", Drawable());
    // The binding is saved under the instance ID of drawn. A new script releases the shader's old
    // runtime shader, and that clears the binding only when the IDs match, as the two scripts
    // below show.
    SaveGLPassBinding(VertexInputMap{}, drawn->GetInstanceID());
    other->SetScript(ShaderText("Other", Drawable()).c_str(), false);
    EXPECT_NE(GetGLPassBinding(), nullptr);
    drawn->SetScript(ShaderText("Drawn", Drawable()).c_str(), false);
    EXPECT_EQ(GetGLPassBinding(), nullptr);
}

TEST_F(ShaderAssetTest, ARecheckThatRemovesSubShadersChoosesTheActiveOneAgain)
{
    Shader* shader = Make("Two", std::string("SubShader { LOD 500 Pass { ") + kPrograms + " } } " +
                                     "SubShader { LOD 100 Pass { Tags { \"LightMode\" = \"ShadowCaster\" } " +
                                     kPrograms + " } }");
    Prismatica::SetGlobalMaximumShaderLOD(200);
    shader->FindShadowCasterPass();
    ASSERT_EQ(shader->GetActiveSubShaderIndex(), 1);
    Prismatica::RuntimeShader& runtime = *shader->GetRuntimeShader();
    // Makes the recheck remove sub-shader 0. The remaining sub-shader then moves from index 1 to
    // 0, and an active index left at 1 would point past the end of the list.
    runtime.subShaders[0]->GetPass(0)->state.unusable = true;
    Prismatica::ShadersToRecheck().push_back(shader->GetInstanceID());
    ConsoleCapture console;
    ProcessQueuedShaders();
    ASSERT_EQ(runtime.subShaders.size(), 1u);
    EXPECT_EQ(shader->GetActiveSubShaderIndex(), 0);
    EXPECT_EQ(shader->GetShadowCasterPass(), runtime.subShaders[0]->GetPass(0));
    Prismatica::SetGlobalMaximumShaderLOD(2147483647);
}

TEST_F(ShaderAssetTest, ThePlayerAndTheDeviceReachTheShadersThroughTheirServices)
{
    ShaderServices& player = *ServiceSlot<ShaderServices>::Get();
    Shader* shader =
        Make("Two", std::string("SubShader { Pass { ") + kPrograms + " } Pass { " + kPrograms + " } }");
    EXPECT_EQ(player.CountActivePasses(shader->GetInstanceID()), 2);
    // The ID of another kind of object gives -1, which a caller can tell apart from a shader with
    // 0 passes.
    EXPECT_EQ(player.CountActivePasses(MakeTexture()->GetInstanceID()), -1);

    // A device reset builds the shaders and their programs again.
    const int32_t made = programs.created;
    ServiceSlot<ShaderProgramReloads>::Get()->RecreateShaderPrograms();
    EXPECT_GT(programs.created, made);
    EXPECT_TRUE(shader->IsSupported());

    Prismatica::ShadersToSwitchToError().push_back(shader->GetInstanceID());
    // The switch list is worked off at the end of the frame, so queuing a shader alone does not
    // change it.
    player.EndOfFrame();
    EXPECT_FALSE(shader->IsSupported());

    // Once the built-in resources are ready the error shader loads, and its runtime shader is the shared one.
    Prismatica::SetErrorRuntimeShader(nullptr);
    // The shared runtime shader was cleared just before, so the last expectation holds only if
    // LoadErrorShader sets it again. The scoped resources have to live through that call, as they
    // file the error shader under its path ID.
    const ScopedBuiltinShaders builtins({{ScopedBuiltinShaders::kErrorShaderPathID, error}});
    player.LoadErrorShader();
    EXPECT_EQ(GetErrorShader(), error);
    EXPECT_EQ(Prismatica::GetErrorRuntimeShader(), error->GetRuntimeShader());
}

} // namespace
