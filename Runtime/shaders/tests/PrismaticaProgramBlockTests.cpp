/*
 * Parses small shader texts and checks how Program and SubProgram blocks end up in a pass's
 * program slots. The helpers wrap a fragment in a Pass, parse it through the base fixture and hand
 * back references into the parsed tree, which the fixture keeps alive until the next parse. Two
 * pieces of shared state steer the results: the device's accepted program names, which decide what
 * some renderer kinds keep, and the keyword registry, whose numbers reveal which keyword lists
 * were really processed. The accepted names must be set before the text is parsed.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/shaders/prismatica/ParseTree.h"
#include "Runtime/shaders/prismatica/ProgramBlocks.h"
#include "Runtime/shaders/properties/ShaderKeywordRegistry.h"
#include "Runtime/shaders/tests/PrismaticaParseFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace Prismatica
{
namespace
{

class PrismaticaProgramBlockTest : public PrismaticaParseTest
{
protected:
    void TearDown() override
    {
        // The accepted names live in global device caps, so without the reset a list set by one
        // test would still filter sub-programs in the next.
        ResetGfxCaps();
        PrismaticaParseTest::TearDown();
    }

    // The device's accepted program names.
    static void AcceptProgramNames(std::vector<const char*> names)
    {
        GfxCapsGLES& gles = GetGfxCaps().gles;
        // The count bounds the list: a shorter list leaves older names in the array behind it, and
        // an empty one sets 0, so that no name is accepted.
        gles.shaderPlatformTagCount = static_cast<int32_t>(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            gles.shaderPlatformTags[i] = names[i];
    }

    // The program sets of the only pass of a shader whose pass holds the text.
    const ParserProgramSlots& ProgramsOf(const std::string& passBody, int32_t rendererKind = kRendererNull)
    {
        // The member owns the tree that the returned reference points into. Another call replaces
        // it, so a reference from an earlier call must not be used after that.
        shader = ParseSubShader("Pass { " + passBody + " }", rendererKind);
        // A fatal ASSERT needs a function returning void, so the failure is recorded here and the
        // empty slots are returned for the caller to go on with.
        EXPECT_NE(shader, nullptr) << passBody;
        if (shader == nullptr)
            return empty;
        return static_cast<const ParserPass&>(*shader->subShaders[0]->passes[0]).programs;
    }

    // The only sub-program of the pass's vertex program.
    const ParserSubProgram& VertexSubProgram(const std::string& items)
    {
        // The items go into an unnamed sub-program, which no renderer kind in these tests filters
        // out.
        const ParserProgramSlots& programs = ProgramsOf("Program \"vp\" { SubProgram { " + items + " } }");
        // Static because a reference to it is returned and has to outlive the call.
        static const ParserSubProgram none;
        // The null test comes first, since an empty slot has no sub-program list to count.
        if (programs[kProgramVertex] == nullptr || programs[kProgramVertex]->subPrograms.size() != 1)
        {
            ADD_FAILURE() << items;
            return none;
        }
        return *programs[kProgramVertex]->subPrograms[0];
    }

    // Owner of the last tree parsed by ProgramsOf.
    std::unique_ptr<ParserShader> shader;
    // Stands in for the slots when parsing gives no shader.
    ParserProgramSlots empty;
};

// The texts keep the order of the set, so an ElementsAre on them checks both which sub-programs
// survived and their order.
std::vector<std::string> TextsOf(const ParserProgramSet& set)
{
    std::vector<std::string> texts;
    for (const auto& subProgram : set.subPrograms)
        texts.push_back(subProgram->text.c_str());
    return texts;
}

TEST_F(PrismaticaProgramBlockTest, ProgramBlocksFillTheirTypesSlot)
{
    const ParserProgramSlots& programs =
        ProgramsOf("Program \"vp\" { SubProgram { \"first\" } }\n"
                   "Program \"fp\" { SubProgram { \"fragment\" } }\n"
                   "Program \"zz\" { SubProgram { \"lost\" } }\n"
                   "Program \"vp\" { SubProgram { \"second\" } }\n"
                   "Program \"gp\" { } Program \"hp\" { } Program \"dp\" { }");
    // None of the program types used here maps to slot 0, so even the unknown "zz" must leave it
    // null.
    EXPECT_EQ(programs[0], nullptr);
    ASSERT_NE(programs[kProgramVertex], nullptr);
    EXPECT_THAT(TextsOf(*programs[kProgramVertex]), ElementsAre("second"));
    ASSERT_NE(programs[kProgramFragment], nullptr);
    EXPECT_THAT(TextsOf(*programs[kProgramFragment]), ElementsAre("fragment"));
    // A block without sub-programs still creates its set, so an empty set and a missing program
    // can be told apart.
    for (int32_t type : {kProgramGeometry, kProgramHull, kProgramDomain})
    {
        ASSERT_NE(programs[type], nullptr) << type;
        EXPECT_THAT(programs[type]->subPrograms, IsEmpty());
    }
    EXPECT_THAT(Messages(), ElementsAre("E 3 Shader program had errors",
                                        "E 4 Shader program of type 'vp' already exists"));
}

// Programs gathered outside a pass must not leak into the pass that follows. One "vp" stands
// before the first pass and another between the second and third, yet no pass gets a vertex
// program.
TEST_F(PrismaticaProgramBlockTest, ProgramsOutsideAPassAreDroppedWhenThePassBegins)
{
    const auto parsed = ParseSubShader("Program \"vp\" { SubProgram { \"early\" } } Pass { }\n"
                                       "Pass { Program \"fp\" { } } Program \"vp\" { } Pass { }");
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(parsed->subShaders[0]->passes.size(), 3u);
    for (const auto& pass : parsed->subShaders[0]->passes)
        EXPECT_EQ(static_cast<const ParserPass&>(*pass).programs[kProgramVertex], nullptr);
    EXPECT_NE(static_cast<const ParserPass&>(*parsed->subShaders[0]->passes[1]).programs[kProgramFragment],
              nullptr);
    // The third pass starts with clean slots and does not inherit the "fp" of the second.
    EXPECT_EQ(static_cast<const ParserPass&>(*parsed->subShaders[0]->passes[2]).programs[kProgramFragment],
              nullptr);
}

// One block is parsed under several renderer kinds. The OpenGL ES kinds consult the device's
// accepted names, while the others here give their result with that list empty. A sub-program
// without a name is kept in every case, and dropping one reports no message.
TEST_F(PrismaticaProgramBlockTest, SubProgramsAreKeptByTheRendererKind)
{
    const std::string block =
        "Program \"vp\" { SubProgram \"gles \" { \"gles\" } SubProgram \"gles3 \" { "
        "\"gles3\" } SubProgram \"glcore d3d11 \" { \"glcore\" } SubProgram { \"unnamed\" } "
        "SubProgram \"opengl \" { \"opengl\" } }";
    // The name must occur in the sub-program's tag text: "gles3 " is not found in "gles ", so that
    // one is dropped.
    AcceptProgramNames({"gles3 "});
    EXPECT_THAT(TextsOf(*ProgramsOf(block, kRendererOpenGLES3)[kProgramVertex]),
                ElementsAre("gles3", "unnamed"));
    // The trailing space is part of the name and keeps "gles " from matching "gles3 ". One
    // matching name is enough for "glcore d3d11 ".
    AcceptProgramNames({"glcore ", "gles "});
    EXPECT_THAT(TextsOf(*ProgramsOf(block, kRendererOpenGLESAny)[kProgramVertex]),
                ElementsAre("gles", "glcore", "unnamed"));
    AcceptProgramNames({});
    EXPECT_THAT(TextsOf(*ProgramsOf(block, kRendererOpenGLES2)[kProgramVertex]), ElementsAre("unnamed"));
    // Kind 2 keeps "glcore d3d11 " for its second name, although the device list is empty.
    EXPECT_THAT(TextsOf(*ProgramsOf(block, 2)[kProgramVertex]), ElementsAre("glcore", "unnamed"));
    EXPECT_THAT(TextsOf(*ProgramsOf(block, 0)[kProgramVertex]), ElementsAre("unnamed", "opengl"));
    // Metal keeps the whole block, even though none of the tags names it.
    EXPECT_THAT(TextsOf(*ProgramsOf(block, kRendererMetal)[kProgramVertex]),
                ElementsAre("gles", "gles3", "glcore", "unnamed", "opengl"));
    EXPECT_THAT(Messages(), IsEmpty());
}

// The third column tells whether the sub-program is skipped. With "gles3 " accepted, kind 11 skips
// "gles3" because the trailing space is missing, while kind 17 finds the name inside "d3d9 gles3
// ". A null text means no name and is not skipped.
TEST_F(PrismaticaProgramBlockTest, SkipSubProgramMatchesPlatformNamesAsSubstrings)
{
    struct Case
    {
        int32_t rendererKind;
        const char* text;
        bool skip;
    };
    AcceptProgramNames({"gles3 "});
    const Case cases[] = {
        {0, "opengl ", false},   {0, "d3d9 ", true},         {1, "d3d9 ", false},    {2, "d3d11_9x ", false},
        {3, "ps3 ", false},      {6, "xbox360 ", false},     {12, "psp2 ", false},   {13, "ps4 ", false},
        {14, "xboxone ", false}, {14, "xbox360 ", true},     {8, "gles3 ", false},   {11, "gles ", true},
        {11, "gles3", true},     {17, "d3d9 gles3 ", false}, {4, "anything", false}, {16, "metal ", false},
        {5, "gles ", false},     {11, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkipSubProgram(c.rendererKind, c.text), c.skip)
            << c.rendererKind << " " << (c.text != nullptr ? c.text : "null");
}

// One sub-program holds every item form, so defaults, replaced values and the switch to a constant
// buffer are checked together.
TEST_F(PrismaticaProgramBlockTest, SubProgramItemsFillTheirRecords)
{
    const ParserSubProgram& sub =
        VertexSubProgram("\"first text\" Bind \"vertex\" Vertex Bind \"normal\" Color "
                         "Keywords { \"A_KEY\" } Keywords { \"SPOT\" \"B_KEY\" } "
                         "Float 1.9 [_F] Vector 2 [_V] Vector 3 [_V3] 3 ScalarInt 4 [_SI] ScalarBool 5 [_SB] "
                         "ScalarHalf 6 [_SH] "
                         "ScalarShort 7 [_SS] VectorInt 8 [_VI] 2 VectorBool 9 [_VB] 3 VectorHalf 10 [_VH] 4 "
                         "VectorShort 11 [_VS] 1 "
                         "Matrix 12 [_M] Matrix 13 [_M3] 3 MatrixHalf 14 [_MH] MatrixHalf 15 [_MH2] 2 "
                         "SetBuffer 3 [_Buffer] BindCB \"cb\" 2 "
                         "ConstBuffer \"cb\" 64 Float 0 [_InBuffer] Matrix 16 [_MatrixInBuffer] "
                         "\"second text\" "
                         "SetTexture 0 [_A] 2D 5 SetTexture 1 [_B] Cube SetTexture [_C] 3D");
    // A later text replaces the earlier one.
    EXPECT_EQ(sub.text, "second text");
    EXPECT_EQ(sub.channels.channels[0], 0);
    EXPECT_EQ(sub.channels.channels[1], 1);
    // The two binds fill entries 0 and 1, and the mask has their bits set: 1 + 2 = 3.
    EXPECT_EQ(sub.channels.inputMask, 3u);
    ShaderKeywordSet keywords;
    // The second Keywords list replaces the first, so A_KEY is absent. SPOT is the built-in
    // keyword 0.
    keywords.Enable(0);
    keywords.Enable(GetOrCreateShaderKeyword("B_KEY"));
    EXPECT_TRUE(sub.keywords == keywords);
    // A_KEY was registered during parsing although its list was replaced. Had it not been, B_KEY
    // would have taken 31 and this call would create 32.
    EXPECT_EQ(GetOrCreateShaderKeyword("A_KEY"), 31);

    struct Value
    {
        std::string name;
        int32_t type, index, dimension;
        bool operator==(const Value&) const = default;
    };
    std::vector<Value> values;
    for (const ParserValueParam& p : sub.valueParams)
        values.push_back({p.name.c_str(), p.type, p.index, p.dimension});
    // Float and Vector are type 0, Int 1, Bool 2, Half 3 and Short 4. A vector without a trailing
    // count has 4 components, and the index 1.9 is cut to 1.
    EXPECT_THAT(values, ElementsAre(Value{"_F", 0, 1, 1}, Value{"_V", 0, 2, 4}, Value{"_V3", 0, 3, 3},
                                    Value{"_SI", 1, 4, 1}, Value{"_SB", 2, 5, 1}, Value{"_SH", 3, 6, 1},
                                    Value{"_SS", 4, 7, 1}, Value{"_VI", 1, 8, 2}, Value{"_VB", 2, 9, 3},
                                    Value{"_VH", 3, 10, 4}, Value{"_VS", 4, 11, 1}));
    std::vector<Value> matrices;
    for (const ParserMatrixParam& p : sub.matrixParams)
        matrices.push_back({p.name.c_str(), p.type, p.index, p.rows});
    // A matrix without a trailing count has 4 rows.
    EXPECT_THAT(matrices, ElementsAre(Value{"_M", 0, 12, 4}, Value{"_M3", 0, 13, 3}, Value{"_MH", 3, 14, 4},
                                      Value{"_MH2", 3, 15, 2}));

    // Value and matrix parameters after ConstBuffer belong to that buffer, which is why _InBuffer
    // and _MatrixInBuffer are missing from the lists above. The textures after it still go to the
    // sub-program.
    ASSERT_EQ(sub.constantBuffers.size(), 1u);
    const ParserConstantBuffer& buffer = sub.constantBuffers[0];
    EXPECT_EQ(buffer.name, "cb");
    EXPECT_EQ(buffer.size, 64);
    ASSERT_EQ(buffer.valueParams.size(), 1u);
    EXPECT_EQ(buffer.valueParams[0].name, "_InBuffer");
    ASSERT_EQ(buffer.matrixParams.size(), 1u);
    EXPECT_EQ(buffer.matrixParams[0].index, 16);
    ASSERT_EQ(sub.constantBufferBindings.size(), 1u);
    EXPECT_EQ(sub.constantBufferBindings[0].index, 2);
    ASSERT_EQ(sub.bufferParams.size(), 1u);
    EXPECT_EQ(sub.bufferParams[0].name, "_Buffer");
    EXPECT_EQ(sub.bufferParams[0].index, 3);

    std::vector<Value> textures; // the sampler index in place of the type
    for (const ParserTextureParam& p : sub.textureParams)
        textures.push_back({p.name.c_str(), p.samplerIndex, p.index, p.dimension});
    // The number after the dimension is the sampler, 5 for _A. Without one the sampler equals the
    // texture index, as for _B, and _C has no index either, so it takes 2, the count of textures
    // before it.
    EXPECT_THAT(textures, ElementsAre(Value{"_A", 5, 0, 2}, Value{"_B", 1, 1, 4}, Value{"_C", 2, 2, 3}));
}

TEST_F(PrismaticaProgramBlockTest, UnnumberedTexturesCountThoseBefore)
{
    const ParserSubProgram& sub = VertexSubProgram("SetTexture [a] 2D SetTexture [b] 2D");
    ASSERT_EQ(sub.textureParams.size(), 2u);
    EXPECT_EQ(sub.textureParams[0].index, 0);
    EXPECT_EQ(sub.textureParams[0].samplerIndex, 0);
    EXPECT_EQ(sub.textureParams[1].index, 1);
    EXPECT_EQ(sub.textureParams[1].samplerIndex, 1);
}

// The keywords of a skipped sub-program must not use up registry numbers, which are limited by the
// order of first use.
TEST_F(PrismaticaProgramBlockTest, DroppedSubProgramsLeaveNoTrace)
{
    AcceptProgramNames({"gles3 "});
    const ParserProgramSlots& programs =
        ProgramsOf("Program \"vp\" { SubProgram \"d3d11 \" { Keywords { \"DROPPED_KEYWORD\" } \"d3d\" } "
                   "SubProgram \"gles3 \" { Keywords { \"KEPT_KEYWORD\" } \"gles\" } }",
                   kRendererOpenGLES3);
    ASSERT_NE(programs[kProgramVertex], nullptr);
    EXPECT_THAT(TextsOf(*programs[kProgramVertex]), ElementsAre("gles"));
    // The order of these two calls matters. The dropped keyword comes first in the text, so
    // registering it while parsing would have given it 31 and this one 32. It gets 32 only because
    // the next line creates it.
    EXPECT_EQ(GetOrCreateShaderKeyword("KEPT_KEYWORD"), 31);
    EXPECT_EQ(GetOrCreateShaderKeyword("DROPPED_KEYWORD"), 32);
}

TEST_F(PrismaticaProgramBlockTest, NumbersStandingForIntegersAreTruncated)
{
    const ParserSubProgram& sub =
        VertexSubProgram("Float -2.7 [_N] Float 99999999999 [_Big] Float -99999999999 [_Small]");
    ASSERT_EQ(sub.valueParams.size(), 3u);
    // The cut is towards zero, so -2.7 gives -2 and not -3.
    EXPECT_EQ(sub.valueParams[0].index, -2);
    // Values outside the range of a 32-bit integer stop at its limits instead of wrapping.
    EXPECT_EQ(sub.valueParams[1].index, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(sub.valueParams[2].index, -2147483647 - 1);
}

} // namespace
} // namespace Prismatica
