/*
 * Checks how a pass state picks one variant per stage, drops those the device refuses and falls
 * back to the error shader, and how parsed programs are built and bound. A device double stands in
 * for the GPU and reacts to short texts such as "bad" instead of compiling them. The fixture makes
 * the double current before it builds the pass; tests fill stages through AddProgram and run the
 * choice through Select. Requested keywords, the two failure queues and the error shader are
 * global, so teardown clears the queues and the error shader.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/prismatica/ProgramBlocks.h"
#include "Runtime/shaders/programs/BuildProgram.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/PassState.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/shaders/runtime/VariantFailures.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/shaders/ProgramDeviceDouble.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Prismatica
{
namespace
{

// Owns one pass, which a test may release and replace as long as `pass` ends up holding a live one
// for TearDown.
class PassProgramTest : public ShaderTest
{
protected:
    void SetUp() override
    {
        ShaderTest::SetUp();
        shader = Produce<Shader>();
        // The double is made current before MakePass, because converting the pass state creates
        // device states on whichever device is current.
        SetGfxDevice(&programs);
        programs.rendererKind = kRendererOpenGLES3;
        pass = MakePass();
    }
    void TearDown() override
    {
        // The pass is released while the double is still current, since its device objects came
        // from there. The base class gets its own device back before its teardown runs.
        pass->Release();
        ShadersToRecheck().clear();
        ShadersToSwitchToError().clear();
        SetErrorRuntimeShader(nullptr);
        SetGfxDevice(&device);
        ShaderTest::TearDown();
    }

    static ShaderKeywordSet Keywords(std::initializer_list<int32_t> indexes)
    {
        ShaderKeywordSet set;
        for (int32_t index : indexes)
            set.Enable(index);
        return set;
    }

    // A stage program of the pass with one variant per text and keyword set.
    static Program* AddProgram(Pass& pass, int32_t stage,
                               std::initializer_list<std::pair<const char*, ShaderKeywordSet>> variants)
    {
        // Stage 1 is the vertex stage and stage 2 the fragment stage. Nothing here attaches a GPU
        // program, so a variant meets the device only when it is selected.
        auto* program = OXLEN_NEW(Program, kMemShader, variants.size(), stage);
        for (const auto& [text, keywords] : variants)
        {
            auto* subProgram = OXLEN_NEW(SubProgram, kMemShader, text, &pass.usedProperties);
            subProgram->keywords = keywords;
            program->AddSubProgram(subProgram);
        }
        pass.state.SetProgram(stage, program);
        // Leaves the pass as sole owner. The returned pointer is borrowed and lasts only while the
        // pass keeps the program.
        program->Release();
        return program;
    }

    static Pass* MakePass()
    {
        Pass* made = OXLEN_NEW(Pass, kMemShader);
        ConvertPassState(made->state, ParserRenderState{}, made->tags, made->usedProperties);
        return made;
    }

    // Fills one entry per stage and returns whether the pass's own variants were usable. On false
    // the entries may belong to the error shader instead, as the tenth rejection shows.
    bool Select(SubProgram* (&chosen)[PassState::kStageCount])
    {
        return pass->state.SelectVariants(shader, chosen, *GetGlobalShaderState());
    }

    ProgramDevice programs;
    Pass* pass = nullptr;
    // Queued by its instance ID when its variants fail.
    Shader* shader = nullptr;
    // Stands for some keyword; the sets here work on indexes directly, without a registered name.
    static constexpr int32_t A = 40;
};

TEST_F(PassProgramTest, ARejectedVariantLeavesEveryStage)
{
    // The request for {A} first finds "bad", which the device refuses. The set {A} is then
    // excluded from both programs, because the stages must agree on their keywords, and the second
    // try finds "plain" in each.
    Program* vertex = AddProgram(*pass, 1, {{"bad", Keywords({A})}, {"plain", Keywords({})}});
    Program* fragment = AddProgram(*pass, 2, {{"good", Keywords({A})}, {"plain", Keywords({})}});
    // The fragment stage answered for {A} before the vertex variant was rejected.
    ShaderKeywordSet used;
    int32_t status = 0;
    // Asks once ahead of time. If this answer were still given after the exclusion, chosen[2]
    // would be the removed variant instead of "plain".
    ASSERT_EQ(fragment->FindSubProgram(Keywords({A}), used, status)->keywords, Keywords({A}));
    GetGlobalShaderState()->keywords = Keywords({A});

    SubProgram* chosen[PassState::kStageCount];
    {
        ReportCapture reports;
        EXPECT_TRUE(Select(chosen));
    }
    ASSERT_NE(chosen[1], nullptr);
    ASSERT_NE(chosen[2], nullptr);
    EXPECT_EQ(chosen[1]->keywords, Keywords({}));
    EXPECT_EQ(chosen[2]->keywords, Keywords({}));
    EXPECT_EQ(vertex->SubPrograms().size(), 1u);
    // The fragment variant for {A} was good on its own and is gone all the same, because its
    // vertex partner failed.
    EXPECT_EQ(fragment->SubPrograms().size(), 1u);
    ASSERT_EQ(pass->state.failedKeywordSets.size(), 1u);
    EXPECT_EQ(pass->state.failedKeywordSets[0], Keywords({A}));
    // A usable variant was found in the end, so there is nothing to recheck.
    EXPECT_TRUE(ShadersToRecheck().empty());
}

TEST_F(PassProgramTest, TheTenthRejectionFallsBackToTheErrorShader)
{
    // Every bad variant matches the empty request better than the plain one.
    AddProgram(*pass, 1,
               {{"bad", Keywords({1})},
                {"bad", Keywords({2})},
                {"bad", Keywords({3})},
                {"bad", Keywords({4})},
                {"bad", Keywords({5})},
                {"bad", Keywords({6})},
                {"bad", Keywords({7})},
                {"bad", Keywords({8})},
                {"bad", Keywords({9})},
                {"bad", Keywords({10})},
                {"plain", Keywords({11, 12})}});
    RuntimeShader errorShader;
    // The sub-shader takes over the creation reference in AddPass, so this pass is not released by
    // the test.
    Pass* errorPass = MakePass();
    AddProgram(*errorPass, 1, {{"error", Keywords({})}});
    AddProgram(*errorPass, 2, {{"error", Keywords({})}});
    errorShader.subShaders.push_back(OXLEN_NEW(SubShader, kMemShader));
    errorShader.subShaders[0]->AddPass(errorPass);
    SetErrorRuntimeShader(&errorShader);

    SubProgram* chosen[PassState::kStageCount];
    {
        ReportCapture reports;
        // The bad variants carry one unrequested keyword each and "plain" carries two, so the bad
        // ones are tried first. Ten refusals use up the tries before "plain" gets its turn.
        EXPECT_FALSE(Select(chosen));
    }
    EXPECT_EQ(chosen[1], errorPass->state.programs[1]->SubPrograms()[0]);
    EXPECT_EQ(chosen[2], errorPass->state.programs[2]->SubPrograms()[0]);
    EXPECT_NE(chosen[1]->gpuProgram, nullptr);
    // With an error shader loaded the shader goes to the recheck queue; the other queue is for the
    // case where none is loaded.
    EXPECT_EQ(ShadersToRecheck(), std::vector<int32_t>{shader->GetInstanceID()});
    EXPECT_TRUE(ShadersToSwitchToError().empty());
    // The one variant left is there for the next selection.
    EXPECT_EQ(pass->state.programs[1]->SubPrograms().size(), 1u);
    // The request is still empty. "plain" is now the only candidate and is taken although it has
    // two keywords nobody asked for.
    EXPECT_TRUE(Select(chosen));
    EXPECT_EQ(chosen[1]->keywords, Keywords({11, 12}));
}

TEST_F(PassProgramTest, ACombinedFragmentProgramNeedsAVertexVariant)
{
    // Both passes have a fragment program and no vertex program. "both" stands for a program that
    // covers the two stages and fails without a vertex variant, while "fragment" works alone.
    for (const auto& [text, selected] : {std::pair{"both", false}, std::pair{"fragment", true}})
    {
        // The member is replaced rather than a local used, so TearDown releases the pass of the
        // last round.
        pass->Release();
        pass = MakePass();
        AddProgram(*pass, 2, {{text, Keywords({})}});
        SubProgram* chosen[PassState::kStageCount];
        EXPECT_EQ(Select(chosen), selected) << text;
    }
    // No error shader is loaded: nothing is drawn, and the shader switches to it once it is.
    EXPECT_EQ(ShadersToSwitchToError(), std::vector<int32_t>{shader->GetInstanceID()});
    EXPECT_TRUE(ShadersToRecheck().empty());
}

TEST_F(PassProgramTest, ProgramsWithoutVariantsMakeTheStateUnusable)
{
    // A program with room for no variants. SetProgram does not keep it: the slot stays null and
    // the state is marked unusable.
    auto* empty = OXLEN_NEW(Program, kMemShader, 0, 3);
    pass->state.SetProgram(3, empty);
    empty->Release();
    EXPECT_TRUE(pass->state.unusable);
    EXPECT_EQ(pass->state.programs[3], nullptr);

    // The old state is already unusable, so the second half needs a new pass to show anything.
    pass->Release();
    pass = MakePass();
    Program* vertex = AddProgram(*pass, 1, {{"plain", Keywords({})}});
    EXPECT_EQ(vertex->ReferenceCount(), 1);
    // Takes away the only variant after the program was accepted. FinishPrograms has to notice
    // that the stage has run empty and mark the state.
    vertex->ExcludeKeywords(Keywords({}));
    pass->state.failedKeywordSets.push_back(Keywords({}));
    pass->state.FinishPrograms();
    EXPECT_TRUE(pass->state.unusable);
}

TEST_F(PassProgramTest, ApplyingBindsTheVariantsWithTheirValues)
{
    Program* vertex = AddProgram(*pass, 1, {{"plain", Keywords({})}});
    SubProgram* variant = vertex->SubPrograms()[0];
    // A four-component vector at offset 0, to be filled from the property "_Tint".
    variant->parameters->AddVectorParam(0, 0, 4, "_Tint", -1, &pass->usedProperties);
    variant->channels.Set(3, 2);
    PropertySheet material(kMemShader);
    material.SetVector({GetFastPropertyID("_Tint")}, Vector4f(1, 2, 3, 4));

    // The first apply takes the ordinary path and gets the GPU program made. The calls recorded up
    // to then are cleared, so the checks below see only the second, threadable apply.
    EXPECT_EQ(pass->state.ApplyNormalPass(0, &material, *GetGlobalShaderState(), shader), &variant->channels);
    programs.isThreadable = true;
    programs.calls.clear();
    EXPECT_EQ(pass->state.ApplyNormalPass(0, &material, *GetGlobalShaderState(), shader), &variant->channels);
    ASSERT_EQ(programs.threadableValues.size(), 1u);
    // Four floats of 4 bytes each. The size is asserted before the copy, which would otherwise
    // read past a shorter block.
    ASSERT_EQ(programs.threadableValues[0].size(), 16u);
    float values[4];
    std::memcpy(values, programs.threadableValues[0].data(), sizeof(values));
    EXPECT_EQ(std::vector<float>(values, values + 4), (std::vector<float>{1, 2, 3, 4}));
    ASSERT_EQ(programs.calls.size(), 5u);
    // Only the beginning is compared; what follows depends on the run. The shaders are bound
    // first, then the four device states from blend to stencil.
    EXPECT_EQ(programs.calls[0].rfind("SetShadersThreadable null ", 0), 0u);
    EXPECT_EQ(programs.calls[1], "SetBlendState null");
    EXPECT_EQ(programs.calls[4], "SetStencilState null 0");
}

TEST_F(PassProgramTest, BuildingKeepsTheVariantsThisDeviceCanUse)
{
    ParserProgramSet parsed;
    const auto add = [&](const char* text, ShaderKeywordSet keywords) -> ParserSubProgram&
    {
        // The set owns each entry through a pointer, so the reference returned stays valid when
        // later additions make the vector grow.
        parsed.subPrograms.push_back(std::make_unique<ParserSubProgram>());
        parsed.subPrograms.back()->text = text;
        parsed.subPrograms.back()->keywords = keywords;
        return *parsed.subPrograms.back();
    };
    ParserSubProgram& first = add("plain", Keywords({}));
    first.valueParams.push_back({"_Color", 0, 0, 4});
    first.matrixParams.push_back({"_Warp", 0, 1, 4});
    first.textureParams.push_back({"_MainTex", 0, 0, 2});
    first.bufferParams.push_back({"_Points", 0});
    first.constantBuffers.push_back({"Lights", {}, {{"_LightColor", 0, 0, 4}}, 20});
    first.constantBufferBindings.push_back({"Lights", 3});
    add("native", Keywords({11}));
    add("!!GLSL", Keywords({5}));
    ParserSubProgram& last = add("later", Keywords({6}));
    last.channels.Set(2, 1);
    // Makes the device unable to use the "native" variant. The "!!GLSL" text is not for this
    // renderer either, so two of the four variants remain.
    GetGfxCaps().hasNativeShadowMaps = false;

    Program* program = BuildProgram(parsed, 2, 7, &pass->usedProperties);
    // Restored straight after the build, because a failing ASSERT below would leave the test early
    // and carry the setting into the next one.
    GetGfxCaps().hasNativeShadowMaps = true;
    ASSERT_EQ(program->SubPrograms().size(), 2u);
    EXPECT_EQ(program->gpuProgramID, 7);
    EXPECT_EQ(program->Stage(), 2);
    SubProgram* built = program->SubPrograms()[0];
    EXPECT_NE(built->gpuProgram, nullptr);
    // Only the first kept variant is made on the device during the build; "later" has no GPU
    // program yet.
    EXPECT_EQ(program->SubPrograms()[1]->gpuProgram, nullptr);
    EXPECT_EQ(programs.created, 1);
    EXPECT_EQ(built->channels.inputMask, 1u);
    // Set(2, 1) turns on bit 1, giving the mask 2. The first variant set no channel and still has
    // bit 0.
    EXPECT_EQ(program->SubPrograms()[1]->channels.inputMask, 2u);
    EXPECT_EQ(program->SubPrograms()[1]->keywords, Keywords({6}));

    const int32_t lights = GetFastPropertyID("Lights");
    // The buffer was declared with 20 bytes and is created with 32, the next multiple of 16.
    EXPECT_EQ(programs.constantBuffers, (std::vector<std::pair<int32_t, int32_t>>{{lights, 32}}));
    ASSERT_EQ(built->parameters->constantBuffers.size(), 1u);
    // The block index comes from the binding with the same name, which is kept apart from the
    // buffer in the parsed data.
    EXPECT_EQ(built->parameters->constantBuffers[0].blockIndex, 3);
    EXPECT_EQ(built->parameters->constantBuffers[0].params.size(), 1u);
    // A vector, a matrix, a texture, a buffer and the buffer's vector, each counted once.
    EXPECT_EQ(pass->usedProperties.ByteSize(), 16 + 68 + 12 + 4 + 16);
    EXPECT_TRUE(pass->usedProperties.Contains(GetFastPropertyID("_MainTex")));
    // The program was never handed to the pass, so the reference from BuildProgram is the one to
    // give up.
    program->Release();
}

} // namespace
} // namespace Prismatica
