/*
 * Runs short shader texts through the parser and compares the resulting tree, its state values and
 * its messages with exact expected ones. Most tests go through the fixture's Parse, which clears
 * the errors first, so Messages must be checked before the next parse. One test drives the
 * scanner, context and parser directly to see the parser's result codes. Property and tag names
 * are compared as IDs from the same lookup functions, which is why the shaders must be started
 * before a test runs.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/shaders/prismatica/ParseContext.h"
#include "Runtime/shaders/prismatica/ParseTree.h"
#include "Runtime/shaders/prismatica/Scanner.h"
#include "Runtime/shaders/prismatica/ShaderParser.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/tests/PrismaticaParseFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace Prismatica
{
namespace
{

// Gives a normal pass of the tree by index. The at calls throw on a bad index, which fails the
// test instead of reading out of bounds. The cast relies on the kind being kParserPassNormal, so
// use and grab passes need their own casts, as in StateIsInheritedLexically. The reference points
// into the shader, which must outlive it.
const ParserPass& PassAt(const ParserShader& shader, size_t subShader, size_t pass)
{
    const ParserBasePass& base = *shader.subShaders.at(subShader)->passes.at(pass);
    EXPECT_EQ(base.kind, kParserPassNormal);
    return static_cast<const ParserPass&>(base);
}

// Looks a tag up by the ID of its key and gives the ID of its value, or -1 when the key is absent.
// Tests compare the result with GetShaderTagID of the expected text, never with a fixed number.
int32_t Tag(const ParserTags& tags, const char* key)
{
    const auto found = tags.find(GetShaderTagID(key));
    return found == tags.end() ? -1 : found->second;
}

class PrismaticaParserTest : public PrismaticaParseTest
{
};

TEST_F(PrismaticaParserTest, NamedEmptyShaderHasOnlyItsName)
{
    const auto shader = Parse("Shader \"Custom/Empty\" { }");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->name, "Custom/Empty");
    // The name is also kept outside the returned tree, and each parse that reads a name replaces
    // it.
    EXPECT_EQ(CurrentShaderName(), "Custom/Empty");
    EXPECT_THAT(shader->properties, IsEmpty());
    EXPECT_THAT(shader->subShaders, IsEmpty());
    EXPECT_EQ(shader->fallback, "");
    EXPECT_THAT(shader->dependencies, IsEmpty());
    EXPECT_FALSE(shader->fallbackOff);
    EXPECT_THAT(Messages(), IsEmpty());

    // The three bytes are the UTF-8 byte order mark. It must be skipped before the first token, or
    // the shader keyword would not be recognised.
    const std::string marked = "\xEF\xBB\xBF"
                               "Shader \"Marked\" { }";
    ASSERT_NE(Parse(marked), nullptr);
    EXPECT_EQ(CurrentShaderName(), "Marked");
}

// Each text breaks one rule of the grammar. An empty text, with or without a byte order mark, is
// no shader, a sub-shader needs a pass, and its tags must come before the passes. State commands
// may stand in a category but not directly in the shader. A 2D default needs its braces, nothing
// may follow the shader's closing brace, and state commands cannot follow a texture stage.
TEST_F(PrismaticaParserTest, TextsOutsideTheLanguageAreSyntaxErrors)
{
    const char* const texts[] = {
        "",
        "\xEF\xBB\xBF",
        "Shader \"S\" { SubShader { } }",
        "Shader \"S\" { SubShader { Pass { } Tags { \"Queue\" = \"Geometry\" } } }",
        "Shader \"S\" { ZWrite Off }",
        "Shader \"S\" { Properties { _T (\"T\", 2D) = \"white\" _C (\"C\", Color) = (1, 1, 1, 1) } }",
        "Shader \"S\" { SubShader { Pass { Program \"vp\" { SubProgram { SetTexture [a] 2D Bind \"vertex\" "
        "Vertex } } } } }",
        "Shader \"S\" { } }",
        "Shader \"S\" { SubShader { Pass { SetTexture [a] Cull Off } } }",
    };
    for (const char* text : texts)
    {
        EXPECT_EQ(Parse(text), nullptr) << text;
        // ElementsAre with one matcher also demands exactly one message, so a failed parse must
        // not report follow-up errors. The start and the end are matched apart because the line
        // number stands between them.
        EXPECT_THAT(Messages(), ElementsAre(::testing::StartsWith("E "))) << text;
        EXPECT_THAT(Messages(), ElementsAre(::testing::EndsWith("Parse error: syntax error"))) << text;
    }
    // The shader's name stays readable after a failed parse.
    EXPECT_EQ(CurrentShaderName(), "S");
}

TEST_F(PrismaticaParserTest, SyntaxErrorIsReportedAtTheScannersLine)
{
    EXPECT_EQ(Parse("Shader \"S\" {\n\n SubShader {\n }\n}"), nullptr);
    EXPECT_THAT(Messages(), ElementsAre("E 4 Parse error: syntax error"));
}

TEST_F(PrismaticaParserTest, NestingPastTheParserStackIsMemoryExhausted)
{
    // The categories are left open on purpose. If the parser could hold 5000 levels, it would
    // reach the end of the text and report a syntax error instead, so the message tells the two
    // failures apart.
    std::string text = "Shader \"S\" { ";
    for (int32_t i = 0; i < 5000; ++i)
        text += "Category { ";
    EXPECT_EQ(Parse(text), nullptr);
    EXPECT_THAT(Messages(), ElementsAre("E 1 Parse error: memory exhausted"));

    // The parser's own results: 2 for the exhausted stack, 1 for a syntax error, 0 for a shader.
    for (const auto& [body, result] :
         {std::pair<std::string, int32_t>{text, 2}, {"Shader \"S\" {", 1}, {"Shader \"S\" { }", 0}})
    {
        // Every round builds its own allocator, errors, scanner and tree, so nothing left by a
        // failed parse reaches the next one. The root state has to be pushed and the scanner given
        // its text before the parser runs, because the parser takes its tokens from the one and
        // its starting state from the other.
        StackAllocator texts(32768, "ALLOC_TEMP_STRINGS", GetMemoryManager());
        ShaderErrors parseErrors;
        Scanner scanner(texts, parseErrors);
        ParserShader root;
        ParseContext context(root, scanner, texts, parseErrors, kRendererNull);
        context.PushRootState();
        scanner.Begin(body.data(), body.size());
        EXPECT_EQ(RunShaderParser(context), result);
        // Strings taken from the allocator must be given back on the failing paths too, even when
        // the parser stops in the middle of thousands of open categories.
        EXPECT_EQ(texts.UsedBytes(), 0u);
    }

    // Nesting that fits parses.
    std::string nested = "Shader \"S\" { ";
    for (int32_t i = 0; i < 500; ++i)
        nested += "Category { ";
    // The 500 braces close the categories and the last one closes the shader. The sub-shader still
    // lands directly in the shader's list, because categories pass on state but leave no node of
    // their own there.
    nested += "SubShader { Pass { } }" + std::string(500, '}') + " }";
    const auto shader = Parse(nested);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->subShaders.size(), 1u);
}

TEST_F(PrismaticaParserTest, StateIsInheritedLexically)
{
    // The text mixes settings before, inside and after passes to show that a pass takes the state
    // in force where it stands. What a category or pass sets ends with its block.
    const auto shader =
        Parse("Shader \"S\" {\n"
              " Category { ZWrite Off SubShader { Pass { } } }\n"
              " SubShader { Tags { \"Queue\" = \"Geometry\" } LOD 200 Name \"base\"\n"
              "   Pass { Tags { \"Queue\" = \"Transparent\" \"RenderType\" = \"Opaque\" } LOD 300 }\n"
              "   Cull Off\n"
              "   Pass { Name \"second\" }\n"
              "   UsePass \"Other/SHADER/pass\"\n"
              "   GrabPass { Name \"grab\" \"_Grabbed\" Tags { \"LightMode\" = \"Always\" } }\n"
              " }\n"
              "}");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->subShaders.size(), 2u);
    EXPECT_EQ(PassAt(*shader, 0, 0).state.zWrite.value, 0);
    // ZWrite Off ended with the category, so this pass has the root value 1 again.
    EXPECT_EQ(PassAt(*shader, 1, 0).state.zWrite.value, 1);

    const ParserSubShader& second = *shader->subShaders[1];
    ASSERT_EQ(second.passes.size(), 4u);
    const int32_t geometry = GetShaderTagID("Geometry");
    EXPECT_EQ(Tag(second.tags, "Queue"), geometry);
    EXPECT_EQ(Tag(second.tags, "RenderType"), -1);
    EXPECT_EQ(second.lod, 200);

    const ParserPass& first = PassAt(*shader, 1, 0);
    // The pass asks for Transparent, but the sub-shader's Geometry wins. RenderType comes from the
    // pass, as no outer block sets it. The lowercase key finds the same tag because IDs ignore
    // case.
    EXPECT_EQ(Tag(first.tags, "queue"), geometry);
    EXPECT_EQ(Tag(first.tags, "RenderType"), GetShaderTagID("Opaque"));
    // LOD works the other way round from tags: the inner 300 replaces the inherited 200. The next
    // pass is back at 200.
    EXPECT_EQ(first.lod, 300);
    // The pass has no name of its own and inherits the sub-shader's. Pass names are stored in
    // upper case.
    EXPECT_EQ(first.name, "BASE");
    // Cull Off comes after this pass in the text and must not reach back into it. The next pass
    // does get 0.
    EXPECT_EQ(first.state.cull.value, 2);

    const ParserPass& named = PassAt(*shader, 1, 1);
    EXPECT_EQ(named.name, "SECOND");
    EXPECT_EQ(named.state.cull.value, 0);
    EXPECT_EQ(named.lod, 200);

    ASSERT_EQ(second.passes[2]->kind, kParserPassUse);
    // Unlike the name of a pass, the path in UsePass keeps its case, and so does the texture name
    // of a grab pass below.
    EXPECT_EQ(static_cast<const ParserUsePass&>(*second.passes[2]).name, "Other/SHADER/pass");
    ASSERT_EQ(second.passes[3]->kind, kParserPassGrab);
    const auto& grab = static_cast<const ParserGrabPass&>(*second.passes[3]);
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_Grabbed");
    EXPECT_EQ(Tag(grab.tags, "LIGHTMODE"), GetShaderTagID("Always"));
}

// Two rules meet here. Within one list the last entry wins, so A becomes two. When a second list
// is merged, values already present win, so A = three is dropped while B = four is added.
TEST_F(PrismaticaParserTest, TagListsKeepTheLastEntryAndMergingKeepsTheOuterValue)
{
    const auto shader = ParseSubShader("Tags { \"A\" = \"one\" \"A\" = \"two\" } Tags { A = three B = four } "
                                       "Pass { }");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(Tag(shader->subShaders[0]->tags, "a"), GetShaderTagID("TWO"));
    EXPECT_EQ(Tag(shader->subShaders[0]->tags, "B"), GetShaderTagID("four"));
}

TEST_F(PrismaticaParserTest, PropertiesKeepTheirValuesFlagsAndAttributes)
{
    const auto shader =
        Parse("Shader \"S\" { Properties {\n"
              " _Color (\"Tint\", Color) = (1, 0.5, 0)\n"
              " _Range (\"Amount\", Range (0, 2)) = 1\n"
              " _Float (\"F\", Float) = 0.25\n"
              " _FloatVector (\"FV\", Int) = (1, 2, 3, 4)\n"
              " _Vector (\"V\", Vector) = (5, 6, 7, 8)\n"
              " [HDR] [hdr] [MyDrawer(2)] _Tex (\"Texture\", Cube) = \"grey\" { }\n"
              " [NoScaleOffset] [sRGB] [Gamma] [PERRENDERERDATA] [Normal] [HideInInspector] [Toggle] "
              "_Flags (\"Flags\", 2D) = \"bump\" { TexGen CubeReflect Matrix [_M] LightmapMode 3D }\n"
              "} }");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->properties.size(), 7u);
    struct Expected
    {
        const char* name;
        const char* description;
        int32_t type;
        float value[4];
    };
    // The missing fourth colour component becomes 1. A range stores its default first and then its
    // limits, giving 1, 0, 2. _FloatVector is declared Int, but its four numbers make it a vector:
    // the form of the value decides the type.
    const Expected expected[] = {
        {"_Color", "Tint", kPropertyColor, {1, 0.5f, 0, 1}},
        {"_Range", "Amount", kPropertyRange, {1, 0, 2, 0}},
        {"_Float", "F", kPropertyFloat, {0.25f, 0, 0, 0}},
        {"_FloatVector", "FV", kPropertyVector, {1, 2, 3, 4}},
        {"_Vector", "V", kPropertyVector, {5, 6, 7, 8}},
    };
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const ParserProperty& property = shader->properties[i];
        EXPECT_EQ(property.name, expected[i].name);
        EXPECT_EQ(property.description, expected[i].description);
        EXPECT_EQ(property.type, expected[i].type) << expected[i].name;
        EXPECT_THAT(property.value, ::testing::ElementsAreArray(expected[i].value)) << expected[i].name;
        EXPECT_EQ(property.flags, 0u);
    }

    const ParserProperty& texture = shader->properties[5];
    EXPECT_EQ(texture.type, kPropertyTexture);
    // Both spellings of HDR set the same flag and leave no attribute text. An attribute that is
    // not recognised, such as MyDrawer(2), is kept as written, with its argument.
    EXPECT_EQ(texture.flags, kPropertyHDR);
    EXPECT_THAT(texture.attributes, ElementsAre("MyDrawer(2)"));
    EXPECT_EQ(texture.defaultTexture, "grey");
    EXPECT_EQ(texture.dimension, 4);

    const ParserProperty& flagged = shader->properties[6];
    // sRGB and Gamma leave one flag between them, and PERRENDERERDATA is matched despite its case.
    // Toggle sets no flag, so it stays in the attributes.
    EXPECT_EQ(flagged.flags, kPropertyNoScaleOffset | kPropertyGammaSpace | kPropertyPerRendererData |
                                 kPropertyNormal | kPropertyHideInInspector);
    EXPECT_THAT(flagged.attributes, ElementsAre("Toggle"));
    EXPECT_EQ(flagged.dimension, 2);
    // The old texture options produce warnings, not errors, so the shader is still returned.
    // LightmapMode is accepted silently.
    EXPECT_THAT(Messages(),
                ElementsAre("W 8 Fixed function TexGen used; it doesn't do anything now",
                            "W 8 Fixed function texture matrix '_M' used; they don't do anything now"));
}

TEST_F(PrismaticaParserTest, StateCommandsSetTheirFields)
{
    // A literal goes into a field's value and a bracketed name into its property ID. The first
    // pass covers most commands, the second their off and two-part forms, and the third shows
    // later commands replacing earlier ones.
    const auto shader = ParseSubShader(
        "Pass {\n"
        " ZTest Always ZWrite [_ZW] AlphaTest Greater [_Cutoff] Cull Front Offset -1, [_Units]\n"
        " Blend SrcAlpha OneMinusSrcAlpha BlendOp RevSub ColorMask RGB AlphaToMask On\n"
        " Lighting On SeparateSpecular On ColorMaterial AmbientAndDiffuse Color (0.5, [_G], 1) GpuProgramID "
        "7.9\n"
        " Material { Diffuse [_Diffuse] Shininess 0.7 }\n"
        " Fog { Mode Exp2 Density 0.3 Range 1, [_End] Color (1, 2, 3, 4) }\n"
        " Stencil { Ref 3 ReadMask [_RM] Comp Equal PassFront Replace ZFailBack IncrWrap }\n"
        "}\n"
        "Pass { ZTest Off AlphaTest [_Func] [_Ref] Blend One Zero, DstColor Zero BlendOp Max, [_Op] "
        "ColorMask Off }\n"
        "Pass { Blend SrcAlpha OneMinusSrcAlpha Blend Off AlphaTest On 0.5 Cull Off ZTest On }");
    ASSERT_NE(shader, nullptr);
    const ParserRenderState& s = PassAt(*shader, 0, 0).state;
    EXPECT_EQ(s.zTest.value, 8);
    EXPECT_EQ(s.zWrite.property, GetFastPropertyID("_ZW"));
    EXPECT_EQ(s.alphaTestFunc, 5);
    EXPECT_EQ(s.alphaTestRef.value, 0);
    EXPECT_EQ(s.alphaTestRef.property, GetFastPropertyID("_Cutoff"));
    EXPECT_EQ(s.cull.value, 1);
    EXPECT_EQ(s.offsetFactor.value, -1);
    EXPECT_EQ(s.offsetUnits.property, GetFastPropertyID("_Units"));
    EXPECT_EQ(s.srcBlend.value, 5);
    EXPECT_EQ(s.dstBlend.value, 10);
    // A single blend pair, or a single blend operation, applies to alpha as well. The second pass
    // gives the alpha part separately after a comma.
    EXPECT_EQ(s.srcBlendAlpha.value, 5);
    EXPECT_EQ(s.dstBlendAlpha.value, 10);
    EXPECT_EQ(s.blendOp.value, 2);
    EXPECT_EQ(s.blendOpAlpha.value, 2);
    // The full mask is 15, so RGB gives 14 and alpha is the bit worth 1.
    EXPECT_EQ(s.colorMask.value, 14);
    EXPECT_EQ(s.alphaToMask.value, 1);
    EXPECT_TRUE(s.lighting);
    EXPECT_TRUE(s.separateSpecular);
    EXPECT_EQ(s.colorMaterial, 2);
    EXPECT_EQ(s.color.components[0].value, 0.5f);
    EXPECT_EQ(s.color.components[1].property, GetFastPropertyID("_G"));
    EXPECT_EQ(s.color.components[3].value, 1);
    EXPECT_EQ(s.color.property, -1);
    // The fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(s.gpuProgramID, 7);
    EXPECT_EQ(s.diffuse.property, GetFastPropertyID("_Diffuse"));
    // A property for the whole colour is kept in the colour's own ID, and the components get none.
    // A colour written as a list does the reverse, as with the Color command above.
    EXPECT_EQ(s.diffuse.components[0].property, -1);
    EXPECT_EQ(s.ambient.components[3].value, 1);
    EXPECT_EQ(s.shininess.value, 0.7f);
    EXPECT_EQ(s.fogMode, 3);
    EXPECT_EQ(s.fogDensity.value, 0.3f);
    // A literal density must also clear the property that the root state binds to it, leaving -1.
    EXPECT_EQ(s.fogDensity.property, -1);
    EXPECT_EQ(s.fogStart.value, 1);
    EXPECT_EQ(s.fogEnd.property, GetFastPropertyID("_End"));
    EXPECT_EQ(s.fogColor.components[3].value, 4);
    EXPECT_EQ(s.stencilRef.value, 3);
    EXPECT_EQ(s.stencilReadMask.property, GetFastPropertyID("_RM"));
    EXPECT_EQ(s.stencilWriteMask.value, 255);
    EXPECT_EQ(s.stencilComp.value, 3);
    // The plain Comp does not spread to the front face, which keeps its default of 8.
    EXPECT_EQ(s.stencilCompFront.value, 8);
    EXPECT_EQ(s.stencilPassFront.value, 2);
    EXPECT_EQ(s.stencilZFailBack.value, 6);

    const ParserRenderState& t = PassAt(*shader, 0, 1).state;
    EXPECT_EQ(t.zTest.value, 0);
    EXPECT_EQ(t.alphaTestFunc, 0);
    EXPECT_EQ(t.alphaTestRef.property, GetFastPropertyID("_Ref"));
    EXPECT_EQ(t.srcBlend.value, 1);
    EXPECT_EQ(t.dstBlend.value, 0);
    EXPECT_EQ(t.srcBlendAlpha.value, 2);
    EXPECT_EQ(t.dstBlendAlpha.value, 0);
    EXPECT_EQ(t.blendOp.value, 4);
    EXPECT_EQ(t.blendOpAlpha.property, GetFastPropertyID("_Op"));
    EXPECT_EQ(t.colorMask.value, 0);

    const ParserRenderState& u = PassAt(*shader, 0, 2).state;
    // Blend Off does more than skip blending: it puts One and Zero back over the earlier SrcAlpha
    // pair, for colour and for alpha.
    EXPECT_EQ(u.srcBlend.value, 1);
    EXPECT_EQ(u.dstBlend.value, 0);
    EXPECT_EQ(u.srcBlendAlpha.value, 1);
    EXPECT_EQ(u.dstBlendAlpha.value, 0);
    EXPECT_EQ(u.alphaTestFunc, 4);
    EXPECT_EQ(u.alphaTestRef.value, 0.5f);
    EXPECT_EQ(u.cull.value, 0);
    EXPECT_EQ(u.zTest.value, 4);
}

// An empty pass shows the root state unchanged, so a changed default shows up here first. A
// property of -1 means that no property is bound.
TEST_F(PrismaticaParserTest, RootStateHoldsTheDefaults)
{
    const auto shader = ParseSubShader("Pass { }");
    ASSERT_NE(shader, nullptr);
    const ParserPass& pass = PassAt(*shader, 0, 0);
    const ParserRenderState& s = pass.state;
    EXPECT_EQ(pass.name, "");
    EXPECT_EQ(pass.lod, 0);
    EXPECT_THAT(pass.tags, IsEmpty());
    EXPECT_EQ(s.zTest.value, 4);
    EXPECT_EQ(s.zTest.property, -1);
    EXPECT_EQ(s.zWrite.value, 1);
    EXPECT_EQ(s.cull.value, 2);
    EXPECT_EQ(s.colorMask.value, 15);
    EXPECT_EQ(s.srcBlend.value, 1);
    EXPECT_EQ(s.dstBlendAlpha.value, 0);
    EXPECT_EQ(s.color.components[3].value, 1.1f);
    EXPECT_EQ(s.stencilCompBack.value, 8);
    EXPECT_EQ(s.stencilReadMask.value, 255);
    // Fog starts out bound to named properties instead of literals, so a pass without a Fog block
    // still refers to them.
    EXPECT_EQ(s.fogStart.property, GetFastPropertyID("oxlen_FogStart"));
    EXPECT_EQ(s.fogEnd.property, GetFastPropertyID("oxlen_FogEnd"));
    EXPECT_EQ(s.fogDensity.property, GetFastPropertyID("oxlen_FogDensity"));
    EXPECT_EQ(s.fogColor.property, GetFastPropertyID("oxlen_FogColor"));
    EXPECT_EQ(s.fogColor.components[3].value, 0);
    EXPECT_EQ(s.fogMode, -1);
    EXPECT_EQ(s.gpuProgramID, -1);
    EXPECT_EQ(s.channels.inputMask, 0u);
    EXPECT_EQ(s.channels.channels[0], -1);
    for (const auto& slot : pass.programs)
        EXPECT_EQ(slot, nullptr);
}

// The codes can be read by byte. The top byte is the scale: 1, or 2 for DOUBLE and 4 for QUAD. In
// texture + constant, 0x01010202, the next byte is texture, then comes the addition, then
// constant. Without a comma the same code serves colour and alpha.
TEST_F(PrismaticaParserTest, TextureStagesCodeTheirCombiners)
{
    struct Case
    {
        const char* stage;
        uint32_t color;
        uint32_t alpha;
        // Null means that the parse must give no message at all.
        const char* warning;
    };
    const Case cases[] = {
        {"SetTexture [_T]", 0x01010000, 0x01050004, nullptr},
        {"SetTexture [_T] { }", 0x01010000, 0x01050004, nullptr},
        {"SetTexture [_T] { combine texture * primary DOUBLE, texture * primary }", 0x02010103, 0x01050107,
         nullptr},
        {"SetTexture [_T] { combine previous QUAD }", 0x04000000, 0x04000000, nullptr},
        {"SetTexture [_T] { combine texture + constant }", 0x01010202, 0x01010202, nullptr},
        {"SetTexture [_T] { combine texture - previous }", 0x01010400, 0x01010400, nullptr},
        {"SetTexture [_T] { combine texture lerp (texture alpha) previous }", 0x01018500, 0x01018500,
         nullptr},
        {"SetTexture [_T] { combine texture * constant + previous }", 0x0101A200, 0x0101A200, nullptr},
        {"SetTexture [_T] { combine one - texture alpha }", 0x010D0000, 0x010D0000, nullptr},
        {"SetTexture [_T] { combine texture +- previous }", 0x01010200, 0x01010200,
         "Support for SetTexture combiner +- has been removed"},
        {"SetTexture [_T] { combine texture dot3 previous }", 0x01010200, 0x01010200,
         "Support for SetTexture combiner dot3 has been removed"},
        {"SetTexture [_T] { combine texture dot3rgba previous }", 0x01010200, 0x01010200,
         "Support for SetTexture combiner dot3rgba has been removed"},
        {"SetTexture [_T] { combine texture * constant +- previous }", 0x0101A200, 0x0101A200,
         "Support for SetTexture combiner *+- has been removed"},
        {"SetTexture [_T] { combine texture * constant - previous }", 0x0101A200, 0x0101A200,
         "Support for SetTexture combiner *- has been removed"},
    };
    // The removed operators still yield a usable stage. The codes of +- and dot3 carry the same 02
    // as a plain addition, and *+- and *- give the code of texture * constant + previous.
    for (const Case& c : cases)
    {
        const auto shader = ParseSubShader(std::string("Pass { ") + c.stage + " }");
        ASSERT_NE(shader, nullptr) << c.stage;
        const ParserPass& pass = PassAt(*shader, 0, 0);
        ASSERT_EQ(pass.stages.size(), 1u) << c.stage;
        EXPECT_EQ(pass.stages[0].texture, GetFastPropertyID("_T"));
        EXPECT_EQ(pass.stages[0].colorCombiner, c.color) << c.stage;
        EXPECT_EQ(pass.stages[0].alphaCombiner, c.alpha) << c.stage;
        if (c.warning != nullptr)
            EXPECT_THAT(Messages(), ElementsAre(std::string("W 1 ") + c.warning));
        else
            EXPECT_THAT(Messages(), IsEmpty()) << c.stage;
    }
}

TEST_F(PrismaticaParserTest, TextureStagesKeepConstantColourAndLightmapMatrix)
{
    const auto shader =
        ParseSubShader("Pass { SetTexture [_A] { constantColor (1, [_C], 0) "
                       "Matrix [oxlen_LightmapMatrix] }\n"
                       "SetTexture [_B] { constantColor [_Tint] Matrix [oxlen_lightmapmatrix] } }");
    ASSERT_NE(shader, nullptr);
    const ParserPass& pass = PassAt(*shader, 0, 0);
    ASSERT_EQ(pass.stages.size(), 2u);
    const ParserTextureStage& first = pass.stages[0];
    EXPECT_TRUE(first.hasConstantColor);
    EXPECT_EQ(first.constantColor[1].property, GetFastPropertyID("_C"));
    // Three components were given, so the fourth is filled in as 1.
    EXPECT_EQ(first.constantColor[3].value, 1);
    EXPECT_EQ(first.constantColorProperty, -1);
    EXPECT_TRUE(first.usesLightmapMatrix);
    const ParserTextureStage& second = pass.stages[1];
    EXPECT_EQ(second.constantColorProperty, GetFastPropertyID("_Tint"));
    // The lightmap matrix is recognised by its exact spelling. The lowercase name counts as any
    // other matrix and draws the warning.
    EXPECT_FALSE(second.usesLightmapMatrix);
    EXPECT_THAT(Messages(),
                ElementsAre("W 2 Fixed function texture matrix 'oxlen_lightmapmatrix' used; they don't "
                            "do anything now"));
}

// The channels array is indexed by the target and holds the source. TexCoord1 to texcoord3
// therefore stores 4 at index 7, and sets bit 7 of the input mask and bit 4 of the channel mask. A
// refused pair leaves its entry at -1 and sets no bit.
TEST_F(PrismaticaParserTest, ChannelBindingsTakeOnlyValidPairs)
{
    const auto shader = ParseSubShader("Pass { BindChannels {\n Bind \"vertex\", vertex\n"
                                       " Bind \"normal\", color\n Bind \"TexCoord1\", texcoord3\n"
                                       " Bind \"tangent\", ATTR2\n Bind \"unknown\", normal } }");
    ASSERT_NE(shader, nullptr);
    const VertexInputMap& channels = PassAt(*shader, 0, 0).state.channels;
    EXPECT_EQ(channels.channels[0], 0);
    EXPECT_EQ(channels.channels[1], -1);
    EXPECT_EQ(channels.channels[7], 4);
    EXPECT_EQ(channels.channels[14], 7);
    EXPECT_EQ(channels.channels[2], -1);
    EXPECT_EQ(channels.inputMask, (1u << 0) | (1u << 7) | (1u << 14));
    EXPECT_EQ(channels.channelMask, (1u << 0) | (1u << 4) | (1u << 7));
    // These errors do not fail the parse. The pair written last is reported first, and the line is
    // 0, not that of the binding.
    EXPECT_THAT(Messages(),
                ElementsAre("E 0 Invalid channel binding (-1 to 2)", "E 0 Invalid channel binding (1 to 1)"));
}

TEST_F(PrismaticaParserTest, ShaderItemsSetFallbackEditorAndDependencies)
{
    const auto shader = Parse("Shader \"S\" { Fallback \"Diffuse\", 1 Fallback Off CustomEditor \"First\" "
                              "Category { Dependency \"A\" = \"Shader/A\" CustomEditor \"Editor\" }\n"
                              "Dependency \"B\" = \"Shader/B\" }");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->fallback, "Diffuse");
    // Fallback Off sets its flag without erasing the name given earlier, so both have to be looked
    // at.
    EXPECT_TRUE(shader->fallbackOff);
    // The later editor replaces the first, although it stands inside a category. Dependencies are
    // gathered from both levels in the order of the text.
    EXPECT_EQ(shader->customEditor, "Editor");
    ASSERT_EQ(shader->dependencies.size(), 2u);
    EXPECT_EQ(shader->dependencies[0].first, "A");
    EXPECT_EQ(shader->dependencies[0].second, "Shader/A");
    EXPECT_EQ(shader->dependencies[1].second, "Shader/B");
}

} // namespace
} // namespace Prismatica
