/*
 * Checks how passes and sub-shaders are read, filtered and chosen, on objects built in memory
 * instead of from shader text. The fixture's helpers make passes, hand them to sub-shaders and
 * push those into a RuntimeShader, whose choices then follow from tags, LOD limits and missing
 * programs. Where a test looks at render path facts by light mode, it calls ReadLightMode on the
 * passes before ComputeInfo or ChooseSubShaders. The device capabilities, the current shader name
 * and the global LOD limit are shared state, so they are put back after use.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/runtime/LightModes.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Prismatica
{
namespace
{

// Names match whatever their case, and an offset is added to the base value of the name:
// transparent+5 is 3000 + 5 = 3005 and Geometry-10 is 2000 - 10 = 1990.
TEST(ParseQueueNameTest, NamesAndOffsets)
{
    struct Case
    {
        const char* text;
        bool parsed;
        int32_t queue;
    };
    // Text left over after the name (GeometryX) or a sign without digits (Geometry+) makes the
    // whole text fail, while an offset too large for int32_t is clamped to 2147483647 and still
    // counts as parsed.
    const Case cases[] = {
        {"transparent+5", true, 3005}, {"Geometry-10", true, 1990}, {"GeometryX", false, 0},
        {"Overlay", true, 4000},       {"AlphaTest", true, 2450},   {"Background", true, 1000},
        {"Geometry+", false, 0},       {"Opaque", false, 0},        {"Overlay+99999999999", true, 2147483647},
    };
    for (const Case& c : cases)
    {
        int32_t queue = 0;
        EXPECT_EQ(ParseQueueName(c.text, queue), c.parsed) << c.text;
        if (c.parsed)
        {
            EXPECT_EQ(queue, c.queue) << c.text;
        }
    }
}

TEST(LightModeTest, TextsPathsAndMask)
{
    EXPECT_EQ(FindLightMode("forwardAdd"), kLightModeForwardAdd);
    EXPECT_EQ(FindLightMode("VertexLMRGBM"), kLightModeVertexLMRGBM);
    EXPECT_EQ(FindLightMode("Forward"), -1);
    // A light mode maps to one render path index, or to kRenderPathNone for one such as
    // ShadowCaster that belongs to no path.
    EXPECT_EQ(RenderPathOfLightMode(kLightModeVertexLMRGBM), 1);
    EXPECT_EQ(RenderPathOfLightMode(kLightModeShadowCaster), kRenderPathNone);
    EXPECT_EQ(RenderPathOfLightMode(kLightModeDeferred), 4);
    EXPECT_TRUE(LightModeCountsTowardMask(kLightModePrepassFinal));
    EXPECT_FALSE(LightModeCountsTowardMask(kLightModeMeta));
}

class RuntimeShaderTest : public ShaderTest
{
protected:
    // The tests change the capabilities and the shader name through references to shared state;
    // without the reset the next test would start with them.
    void TearDown() override
    {
        ResetGfxCaps();
        CurrentShaderName().clear();
        ShaderTest::TearDown();
    }

    // A normal pass with the light mode (none when null); a supported one has a vertex and a fragment program
    // and the default render state.
    static Pass* MakePass(const char* lightMode, bool supported = true, const char* name = "P")
    {
        // A new pass starts with one reference. AddPass takes that one over, so a pass handed to a
        // sub-shader goes with it, while a test that keeps a pass to itself has to call Release.
        Pass* pass = OXLEN_NEW(Pass, kMemShader);
        pass->name = name;
        if (lightMode != nullptr)
            pass->tags[GetShaderTagID("LIGHTMODE")] = GetShaderTagID(lightMode);
        ConvertPassState(pass->state, ParserRenderState{}, pass->tags, pass->usedProperties);
        if (supported)
        {
            pass->state.programs[PassState::kVertexStage] = OXLEN_NEW(Program, kMemShader, 1, 1);
            pass->state.programs[PassState::kFragmentStage] = OXLEN_NEW(Program, kMemShader, 1, 2);
        }
        return pass;
    }

    static SubShader* MakeSubShader(const std::vector<Pass*>& passes, int32_t lod = 0)
    {
        SubShader* subShader = OXLEN_NEW(SubShader, kMemShader);
        for (Pass* pass : passes)
            subShader->AddPass(pass);
        subShader->lod = lod;
        return subShader;
    }

    static std::vector<std::string> PassNames(const SubShader& subShader)
    {
        std::vector<std::string> names;
        for (const Pass* pass : subShader.passes)
            names.emplace_back(pass->name.c_str());
        return names;
    }

    static void SetTag(SubShader& subShader, const char* tag, const char* value)
    {
        subShader.tags[GetShaderTagID(tag)] = GetShaderTagID(value);
    }
};

TEST_F(RuntimeShaderTest, EligibilityFollowsPassCountAndLOD)
{
    // With a limit of 200 the first sub-shader is out by its LOD of 300 and the second by having
    // no passes, although its LOD of 100 would fit; the third, at 150, is chosen.
    RuntimeShader shader;
    shader.maximumLOD = 200;
    shader.subShaders.push_back(MakeSubShader({MakePass("ForwardBase")}, 300));
    shader.subShaders.push_back(MakeSubShader({}, 100));
    shader.subShaders.push_back(MakeSubShader({MakePass("ForwardBase")}, 150));
    shader.ChooseSubShaders();
    EXPECT_EQ(shader.activeSubShaderIndex, 2);
    EXPECT_EQ(shader.subShaderPerRenderPath[2], 2);

    // None eligible: the first is active all the same.
    shader.maximumLOD = 50;
    shader.ChooseSubShaders();
    EXPECT_EQ(shader.activeSubShaderIndex, 0);
    // The fallback to index 0 holds for the active sub-shader alone; the render path entry is -1,
    // for no sub-shader.
    EXPECT_EQ(shader.subShaderPerRenderPath[2], -1);

    // -1 takes the global maximum.
    shader.maximumLOD = -1;
    SetGlobalMaximumShaderLOD(200);
    shader.ChooseSubShaders();
    // The global limit outlives this shader, so it goes back to the largest int32_t, which
    // excludes no LOD.
    SetGlobalMaximumShaderLOD(2147483647);
    EXPECT_EQ(shader.activeSubShaderIndex, 2);
}

TEST_F(RuntimeShaderTest, AnEarlierSubShaderOfALowerPathTakesTheHigherPaths)
{
    RuntimeShader shader;
    shader.subShaders.push_back(MakeSubShader({MakePass("VERTEX")}));
    shader.subShaders.push_back(MakeSubShader({MakePass("FORWARDBASE"), MakePass("PrepassBase")}));
    shader.subShaders.push_back(MakeSubShader({MakePass("VertexLM"), MakePass("Deferred")}));
    for (SubShader* subShader : shader.subShaders)
        for (Pass* pass : subShader->passes)
            pass->ReadLightMode();
    shader.ChooseSubShaders();
    // The sub-shaders serve path 0, then 2 and 3, then 1 and 4. Because sub-shader 0 serves the
    // lowest path, paths 2 to 4 get -1, but path 1 still finds sub-shader 2.
    EXPECT_EQ(shader.subShaderPerRenderPath[0], 0);
    EXPECT_EQ(shader.subShaderPerRenderPath[1], 2);
    EXPECT_EQ(shader.subShaderPerRenderPath[2], -1);
    EXPECT_EQ(shader.subShaderPerRenderPath[3], -1);
    EXPECT_EQ(shader.subShaderPerRenderPath[4], -1);
    EXPECT_TRUE(shader.needsLighting);

    // Without the vertex-lit sub-shader, the forward one serves forward and legacy deferred; the deferred
    // path stays with the later sub-shader only when no earlier one serves a lower path.
    OXLEN_DELETE(shader.subShaders[0], kMemShader);
    // The list holds plain pointers, so erasing an entry frees nothing; hence the delete before
    // it. The other sub-shaders move down one index: 2 becomes 1.
    shader.subShaders.erase(shader.subShaders.begin());
    shader.ChooseSubShaders();
    EXPECT_EQ(shader.subShaderPerRenderPath[1], 1);
    EXPECT_EQ(shader.subShaderPerRenderPath[2], 0);
    EXPECT_EQ(shader.subShaderPerRenderPath[3], 0);
    EXPECT_EQ(shader.subShaderPerRenderPath[4], -1);
}

TEST_F(RuntimeShaderTest, ActiveSubShaderTagsGiveQueueProjectorAndBatching)
{
    RuntimeShader shader;
    SubShader* first = MakeSubShader({MakePass(nullptr)});
    SetTag(*first, "Queue", "Transparent+1");
    SetTag(*first, "IgnoreProjector", "True");
    SetTag(*first, "DisableBatching", "LodFading");
    SubShader* second = MakeSubShader({MakePass(nullptr)});
    SetTag(*second, "Queue", "Geometry");
    SetTag(*second, "RenderType", "Opaque");
    shader.subShaders.push_back(first);
    shader.subShaders.push_back(second);
    shader.ChooseSubShaders();
    EXPECT_EQ(shader.queue, 3001);
    EXPECT_TRUE(shader.ignoreProjector);
    EXPECT_EQ(shader.disableBatchingMode, 2);
    EXPECT_EQ(shader.GetSubShaderQueue(1), 2000);
    // With true the search stays in the active sub-shader, which has no RenderType, and gives -1;
    // with false it goes on to the second one and finds Opaque.
    EXPECT_EQ(shader.GetTag(GetShaderTagID("RenderType"), true), -1);
    EXPECT_EQ(shader.GetTag(GetShaderTagID("RenderType"), false), GetShaderTagID("Opaque"));

    SetTag(*first, "Queue", "Later");
    SetTag(*first, "DisableBatching", "true");
    {
        ReportCapture reports;
        shader.ChooseSubShaders();
        ASSERT_TRUE(reports.ExpectReportCount(2));
        EXPECT_EQ(reports.Reports()[0].text, "Undefined Queue: 'Later'");
        EXPECT_EQ(reports.Reports()[1].text, "Undefined Queue: 'Later'");
    }
    EXPECT_EQ(shader.queue, 2000);
    // The sub-shader keeps -1 for a queue name that could not be parsed, and the shader's queue
    // and GetSubShaderQueue turn that into 2000.
    EXPECT_EQ(first->queue, -1);
    EXPECT_EQ(shader.GetSubShaderQueue(0), 2000);
    EXPECT_EQ(shader.disableBatchingMode, 1);
}

TEST_F(RuntimeShaderTest, ComputeInfoFacts)
{
    // Only Always passes: vertex-lit and forward, without lighting.
    SubShader* always = MakeSubShader({MakePass(nullptr), MakePass("Always")});
    for (Pass* pass : always->passes)
        pass->ReadLightMode();
    always->ComputeInfo();
    // Bit n of the mask stands for render path n: 5 is paths 0 and 2, and the 4 further down is
    // path 2 alone.
    EXPECT_EQ(always->renderPathMask, 5);
    EXPECT_FALSE(always->needsLighting);
    OXLEN_DELETE(always, kMemShader);

    Pass* forwardAdd = MakePass("ForwardAdd");
    forwardAdd->tags[GetShaderTagID("ShadowSupport")] = GetShaderTagID("anything");
    SubShader* lit = MakeSubShader({MakePass("ForwardBase"), MakePass("ShadowCaster"), forwardAdd});
    SetTag(*lit, "ForceNoShadowCasting", "TRUE");
    for (Pass* pass : lit->passes)
        pass->ReadLightMode();
    lit->ComputeInfo();
    EXPECT_EQ(lit->renderPathMask, 4);
    EXPECT_TRUE(lit->needsLighting);
    EXPECT_TRUE(lit->hasForwardAddPass);
    EXPECT_TRUE(lit->forwardAddSupportsShadows);
    // ForceNoShadowCasting turns castsShadows off, yet the caster pass keeps its index 1, so a
    // valid index alone does not mean that the sub-shader casts shadows.
    EXPECT_FALSE(lit->castsShadows);
    EXPECT_EQ(lit->shadowCasterPassIndex, 1);

    // A forward-add pass's shadow variants count as shadow support too.
    forwardAdd->tags.erase(GetShaderTagID("ShadowSupport"));
    lit->ComputeInfo();
    EXPECT_FALSE(lit->forwardAddSupportsShadows);
    Program* vertex = forwardAdd->state.programs[PassState::kVertexStage];
    auto* subProgram = OXLEN_NEW(SubProgram, kMemShader, "text", nullptr);
    subProgram->keywords.Enable(7); // SHADOWS_SCREEN
    vertex->AddSubProgram(subProgram);
    // The program's shadow keyword state is refreshed after the variant is added and before
    // ComputeInfo derives the sub-shader's fact from the pass.
    vertex->UpdateUsesShadowKeywords();
    lit->ComputeInfo();
    EXPECT_TRUE(lit->forwardAddSupportsShadows);
    // The removed variant's sub program goes to the device, which ends it.
    dynamic_array<ShaderKeywordSet> removed;
    removed.push_back(subProgram->keywords);
    vertex->RemoveVariants(removed);
    OXLEN_DELETE(lit, kMemShader);
}

TEST_F(RuntimeShaderTest, ReadLightModeReportsUnknownTextsAndReadsOptions)
{
    Pass* pass = MakePass("ForwardBasic");
    // Options form a list separated by spaces. SoftVegetation is picked out, and the unknown Other
    // adds no report, so the light mode's is the only one.
    pass->tags[GetShaderTagID("RequireOptions")] = GetShaderTagID("SoftVegetation Other");
    {
        ReportCapture reports;
        pass->ReadLightMode();
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, "Invalid lightMode: ForwardBasic");
    }
    EXPECT_EQ(pass->lightMode, kLightModeAlways);
    EXPECT_TRUE(pass->requiresSoftVegetation);
    pass->Release();
}

TEST_F(RuntimeShaderTest, AFailingPassTakesItsRenderPathAlong)
{
    CurrentShaderName() = "Lit";
    SubShader* subShader =
        MakeSubShader({MakePass("ShadowCaster", true, "CASTER"), MakePass("ForwardBase", true, "BASE"),
                       MakePass("Always", true, "ALWAYS"), MakePass("ForwardAdd", false, "ADD")});
    subShader->shadowCasterPassIndex = 0;
    {
        ConsoleCapture console;
        // ADD has no programs, so the forward path is lost and the supported BASE goes with it.
        // CASTER and ALWAYS belong to no path and stay, which makes the result true.
        EXPECT_TRUE(subShader->RemoveUnsupportedPasses());
        EXPECT_EQ(console.All(), "WARNING: Shader Unsupported: 'Lit' - Pass 'ADD' has no vertex shader\n");
    }
    EXPECT_EQ(PassNames(*subShader), (std::vector<std::string>{"CASTER", "ALWAYS"}));
    EXPECT_EQ(subShader->shadowCasterPassIndex, 0);

    // A failing pass without a path takes the other pathless passes; none left makes the sub-shader fail.
    Pass* caster = subShader->passes[0];
    caster->state.programs[PassState::kFragmentStage]->Release();
    // The reference was given up just before, so the slot is cleared to keep the pass from using
    // or releasing that program again.
    caster->state.programs[PassState::kFragmentStage] = nullptr;
    {
        ConsoleCapture console;
        EXPECT_FALSE(subShader->RemoveUnsupportedPasses());
        EXPECT_EQ(console.All(), "WARNING: Shader Unsupported: 'Lit' - Pass 'CASTER' has no fragment shader\n"
                                 "WARNING: Shader Unsupported: 'Lit' - All passes removed\n");
    }
    EXPECT_EQ(subShader->PassCount(), 0);
    EXPECT_EQ(subShader->shadowCasterPassIndex, -1);
    OXLEN_DELETE(subShader, kMemShader);
}

TEST_F(RuntimeShaderTest, PassesThatCannotBeLostRemoveTheSubShader)
{
    CurrentShaderName() = "Old";
    RuntimeShader shader;
    // A failing Vertex pass, or a failing pass without a light mode, drops its whole sub-shader: V
    // takes the supported ForwardBase pass with it.
    shader.subShaders.push_back(MakeSubShader({MakePass("ForwardBase"), MakePass("Vertex", false, "V")}));
    shader.subShaders.push_back(MakeSubShader({MakePass(nullptr, false, "PLAIN")}));
    shader.subShaders.push_back(MakeSubShader({MakePass("ForwardBase", true, "KEPT")}));
    {
        ConsoleCapture console;
        shader.RemoveUnsupportedSubShaders();
        // PLAIN of sub-shader 1 is named before V of sub-shader 0: the list is walked from its
        // end, so erasing an entry does not shift those still to be visited.
        EXPECT_EQ(console.All(), "WARNING: Shader Unsupported: 'Old' - Pass 'PLAIN' has no vertex shader\n"
                                 "WARNING: Shader Unsupported: 'Old' - Pass 'V' has no vertex shader\n");
    }
    ASSERT_EQ(shader.subShaders.size(), 1u);
    EXPECT_EQ(PassNames(*shader.subShaders[0]), (std::vector<std::string>{"KEPT"}));
}

TEST_F(RuntimeShaderTest, SubShaderCopiesShareTheirPasses)
{
    Pass* pass = MakePass("ForwardBase");
    SubShader* original = MakeSubShader({pass});
    // Copying a sub-shader adds a reference to the pass instead of copying it, so the count goes
    // from 1 to 2, and deleting either sub-shader takes one away.
    SubShader* copy = OXLEN_NEW(SubShader, kMemShader, *original);
    EXPECT_EQ(copy->passes[0], pass);
    EXPECT_EQ(pass->referenceCount, 2);
    OXLEN_DELETE(original, kMemShader);
    EXPECT_EQ(pass->referenceCount, 1);
    OXLEN_DELETE(copy, kMemShader);
}

TEST_F(RuntimeShaderTest, GrabPassNeedsRenderTexturesAndTheGrabCapability)
{
    Pass* pass = OXLEN_NEW(Pass, kMemShader);
    pass->kind = kPassGrab;
    EXPECT_FALSE(pass->IsSupported());
    GfxCaps& caps = GetGfxCaps();
    caps.hasRenderTextures = true;
    caps.hasGrabPass = true;
    EXPECT_TRUE(pass->IsSupported());
    // A color attachment count of 0 rules the pass out even with both flags set. It goes back to 1
    // before hasGrabPass is cleared, so that the last check depends on that flag alone.
    caps.maxColorAttachments = 0;
    EXPECT_FALSE(pass->IsSupported());
    caps.maxColorAttachments = 1;
    caps.hasGrabPass = false;
    EXPECT_FALSE(pass->IsSupported());
    pass->Release();
}

} // namespace
} // namespace Prismatica
