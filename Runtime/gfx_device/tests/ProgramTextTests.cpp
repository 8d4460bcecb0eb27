/*
 * Checks how a shader program's text is matched to a renderer by its header and turned into a
 * program, or refused. Some tests pass the renderer kind and capabilities directly to the deciding
 * functions; others install a recording device and go through program creation, where the messages
 * matter too. Those creation tests change the global device and capabilities, which their fixture
 * restores. The rest cover helpers: bindings that make their records on demand, the cutting of
 * #ifdef blocks out of a source, and the recognition of array uniform names.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/ProgramText.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Fields other than the level keep their defaults, so compatibility has to be switched on by the
// test that wants it.
GfxCapsGLES CapsAtLevel(int32_t level)
{
    GfxCapsGLES caps;
    caps.apiLevel = level;
    return caps;
}

// Texts the engine ships, each with the first characters of a body after its header.
struct UnsupportedRow
{
    const char* text;
    // True means the text is refused on that renderer; false also covers texts with no known
    // header.
    bool onGLES3;
    bool onMetal;
};

TEST(ProgramTextTest, UnsupportedTextsOnAnOpenGLES3ContextWithoutCompatibilityAndOnMetal)
{
    // The last four rows are false everywhere: an error marker, an empty or unrecognised text and
    // an "agal" header are not reported as unsupported. Creating a program from them fails all the
    // same, as the creation tests show.
    const UnsupportedRow rows[] = {
        {"!!GLES\nvoid main", false, true},  {"!!GLES3\nvoid main", false, true},
        {"!!GLES31\nvoid main", true, true}, {"!!GLES31AEP\nvoid main", true, true},
        {"!!GLSL\nvoid main", true, true},   {"!!GL3x\nvoid main", true, true},
        {"!!GL4x\nvoid main", true, true},   {"metal_vs\nvertex", true, false},
        {"metal_fs\nfragment", true, false}, {"!!ARBvp1.0\nMOV", true, true},
        {"3.0-!!ARBvp1.0\nMOV", true, true}, {"!!ARBfp1.0\nMOV", true, true},
        {"3.0-!!ARBfp1.0\nMOV", true, true}, {"vs_2_0\ndcl", true, true},
        {"vs_4_0_level_9\ndcl", true, true}, {"ps_5_0\ndcl", true, true},
        {"ds_5_0\ndcl", true, true},         {"agal_vs\n", false, false},
        {"!!error", false, false},           {"", false, false},
        {"unknown program", false, false},
    };
    const GfxCapsGLES caps = CapsAtLevel(2);
    for (const UnsupportedRow& row : rows)
    {
        EXPECT_EQ(IsProgramTextUnsupportedOn(row.text, kRendererOpenGLES3, caps), row.onGLES3) << row.text;
        EXPECT_EQ(IsProgramTextUnsupportedOn(row.text, kRendererMetal, caps), row.onMetal) << row.text;
        // The null renderer refuses none of these texts, whatever their header.
        EXPECT_FALSE(IsProgramTextUnsupportedOn(row.text, kRendererNull, caps)) << row.text;
    }
}

TEST(ProgramTextTest, CompatibilityFlagsAndLevelsOpenTheOpenGLESHeaders)
{
    GfxCapsGLES caps = CapsAtLevel(2);
    // One flag opens both the "!!GLES31" and "!!GLES31AEP" headers at level 2, where the table
    // above has them refused.
    caps.hasES31Compatibility = true;
    EXPECT_FALSE(IsProgramTextUnsupportedOn("!!GLES31\n", kRendererOpenGLES3, caps));
    EXPECT_FALSE(IsProgramTextUnsupportedOn("!!GLES31AEP\n", kRendererOpenGLES3, caps));
    EXPECT_FALSE(IsProgramTextUnsupportedOn("!!GLES3\n", kRendererOpenGLES3, CapsAtLevel(4)));
    EXPECT_TRUE(IsProgramTextUnsupportedOn("!!GLES3\n", kRendererOpenGLES3, CapsAtLevel(1)));
    GfxCapsGLES es2 = CapsAtLevel(1);
    // The flag stands in for the level: "!!GLES3" is refused at level 1 without it, just above.
    es2.hasES3Compatibility = true;
    EXPECT_FALSE(IsProgramTextUnsupportedOn("!!GLES3\n", kRendererOpenGLES2, es2));
    // Desktop levels need the compatibility flags for every OpenGL ES header.
    EXPECT_TRUE(IsProgramTextUnsupportedOn("!!GLES\n", kRendererOpenGLESAny, CapsAtLevel(6)));
    EXPECT_FALSE(IsProgramTextUnsupportedOn("!!GL3x\n", kRendererOpenGLESAny, CapsAtLevel(6)));
    EXPECT_TRUE(IsProgramTextUnsupportedOn("!!GL4x\n", kRendererOpenGLESAny, CapsAtLevel(10)));
    EXPECT_FALSE(IsProgramTextUnsupportedOn("!!GL4x\n", kRendererOpenGLESAny, CapsAtLevel(13)));
    // "!!GL4x" is refused at 10, accepted at 13 and refused again at 14, so a higher level alone
    // does not open this header.
    EXPECT_TRUE(IsProgramTextUnsupportedOn("!!GL4x\n", kRendererOpenGLESAny, CapsAtLevel(14)));
}

TEST(ProgramTextTest, TheDecisionNamesTheProgramAndTheCharacterItIsBuiltFrom)
{
    struct Row
    {
        const char* text;
        int32_t rendererKind;
        int32_t level;
        GpuProgramBuild build;
        // Where the body starts in the text. OpenGL headers are skipped up to their line break
        // ("!!GLES31" has 8 characters, so 8), while Metal text is used from 0 with its header
        // kept.
        size_t bodyOffset;
    };
    const Row rows[] = {
        {"!!GLES\nbody", kRendererOpenGLES3, 2, GpuProgramBuild::kGlsl, 6},
        {"!!GLES3\nbody", kRendererOpenGLES3, 2, GpuProgramBuild::kGlsl, 7},
        {"!!GLES31\nbody", kRendererOpenGLESAny, 3, GpuProgramBuild::kGlsl, 8},
        {"!!GLES31AEP\nbody", kRendererOpenGLESAny, 4, GpuProgramBuild::kGlsl, 11},
        {"!!GL3x\nbody", kRendererOpenGLESAny, 6, GpuProgramBuild::kGlsl, 6},
        {"metal_fs\nbody", kRendererMetal, 0, GpuProgramBuild::kMetal, 0},
        {"!!GLES3\nbody", kRendererMetal, 2, GpuProgramBuild::kNone, 0},
        {"metal_fs\nbody", kRendererOpenGLES3, 2, GpuProgramBuild::kNone, 0},
        {"!!GLES31\nbody", kRendererOpenGLES3, 2, GpuProgramBuild::kNone, 0},
    };
    for (const Row& row : rows)
    {
        const GpuProgramTextDecision decision =
            DecideGpuProgramBuild(row.text, row.rendererKind, CapsAtLevel(row.level));
        EXPECT_EQ(decision.build, row.build) << row.text << " on " << row.rendererKind;
        // A refused text is checked for its build kind alone; the 0 offset in those rows is not
        // compared.
        if (row.build != GpuProgramBuild::kNone)
        {
            EXPECT_EQ(decision.body, row.text + row.bodyOffset) << row.text;
        }
    }
}

// A recording device of the renderer kind is the current device for the test's life.
class ProgramCreationTest : public ::testing::Test
{
protected:
    void UseDevice(int32_t rendererKind)
    {
        m_Device = OXLEN_NEW(RecordingGfxDevice, kMemGfxDevice);
        m_Device->rendererKind = rendererKind;
        SetGfxDevice(m_Device);
    }
    void TearDown() override
    {
        // The global pointer is cleared first, so that it never refers to the deleted device.
        SetGfxDevice(nullptr);
        OXLEN_DELETE(m_Device, kMemGfxDevice);
        // Tests write to the global capabilities, which would otherwise carry over into the next
        // test.
        ResetGfxCaps();
    }

    RecordingGfxDevice* m_Device = nullptr;
};

TEST_F(ProgramCreationTest, TextsTheDeviceCannotBuildGiveTheirMessages)
{
    UseDevice(kRendererOpenGLES3);
    GetGfxCaps().gles.apiLevel = 2;
    // Thirty characters, of which the message quotes the first ten, 'abcdefghij'. Shorter texts
    // such as "abcd" are quoted whole, and "!!ARBfp1.0" is exactly ten, so the cut falls before
    // its line break.
    const std::string oldText = "abcdefghijklmnopqrstuvwxyz0123";
    struct Row
    {
        std::string text;
        const char* message;
    };
    const Row rows[] = {
        {"abcd",
         "Failed to create a shader variant (starts with 'abcd'). You probably have precompiled shader "
         "asset from an old Oxlen version."},
        {oldText,
         "Failed to create a shader variant (starts with 'abcdefghij'). You probably have precompiled "
         "shader asset from an old Oxlen version."},
        {"", "GpuProgram creation error: empty shader string"},
        {"!!ARBfp1.0\nMOV", "Failed to create a shader variant (starts with '!!ARBfp1.0'). You probably have "
                            "precompiled shader asset from an old Oxlen version."},
    };
    for (const Row& row : rows)
    {
        // Created afresh for each row, so the expected count of one belongs to that row's text
        // alone.
        ReportCapture reports;
        GpuProgramBindings bindings;
        EXPECT_EQ(m_Device->CreateGpuProgram(row.text.c_str(), bindings), nullptr);
        // Stops the test on a wrong count, because the lines below read entry 0.
        ASSERT_TRUE(reports.ExpectReportCount(1)) << row.text;
        EXPECT_EQ(reports.Reports()[0].text, row.message);
        EXPECT_EQ(reports.Reports()[0].mode, static_cast<uint32_t>(kReportWarning));
    }

    ConsoleCapture console;
    GpuProgramBindings bindings;
    // A text marked as an error has its own message, which is looked for in the console output
    // instead of the captured reports.
    EXPECT_EQ(CreateGpuProgramFromText("!!error", bindings), nullptr);
    EXPECT_EQ(console.All(), "Shader had programs with errors, disabling subshader\n");
}

// A known header meant for another device is an ordinary case, so creation returns null silently,
// unlike the old or unrecognised texts above that each give a warning.
TEST_F(ProgramCreationTest, HeadersOfAnotherDeviceGiveNoProgramAndNoMessage)
{
    UseDevice(kRendererMetal);
    ReportCapture reports;
    GpuProgramBindings bindings;
    EXPECT_EQ(CreateGpuProgramFromText("!!GLES3\nvoid main(){}", bindings), nullptr);
    EXPECT_EQ(CreateGpuProgramFromText("vs_4_0\ndcl", bindings), nullptr);
    EXPECT_EQ(CreateGpuProgramFromText("agal_ps\n", bindings), nullptr);
    reports.ExpectNoReports();
    // This form takes no renderer kind and answers for the current device, so UseDevice has to
    // come first.
    EXPECT_TRUE(IsProgramTextUnsupported("!!GLES3\nvoid main(){}"));
    EXPECT_FALSE(IsProgramTextUnsupported("metal_vs\nvertex"));
    // Creation can return null, so destroying null must be accepted.
    m_Device->DestroyGpuProgram(nullptr);
}

// Nothing is allocated until a getter is called; afterwards the same record is returned, so
// references held by callers agree.
TEST(GpuProgramBindingsTest, TheOwnedRecordsAreMadeOnceOnFirstRequest)
{
    GpuProgramBindings bindings;
    EXPECT_EQ(bindings.parameters, nullptr);
    ProgramParameterLayout& parameters = bindings.GetParameters();
    EXPECT_EQ(&bindings.GetParameters(), &parameters);
    VertexInputMap& inputs = bindings.GetVertexInputs();
    EXPECT_EQ(&bindings.GetVertexInputs(), &inputs);
    EXPECT_EQ(inputs.channelMask, 0u);
    // -1 marks a channel with no input, matching the empty mask.
    EXPECT_EQ(inputs.channels[0], -1);
}

TEST(ExtractDefineBlockTest, TakesNestedBlocksWholeAndLeavesTheRest)
{
    const std::string source = "A\n#ifdef VERTEX\nB\n#if X\nC\n#endif\nD\n#endif\nE";
    std::string remainder;
    // The inner "#if" raises the nesting depth, so the first "#endif" closes it and the second
    // closes the block. The result starts right after the name, with its line break, and stops
    // before the closing "#endif".
    EXPECT_EQ(ExtractDefineBlock("VERTEX", source, &remainder), "\nB\n#if X\nC\n#endif\nD\n");
    // The closing line's own break is removed as well, which gives "A\nE" and leaves no blank
    // line.
    EXPECT_EQ(remainder, "A\nE");

    const std::string longer = "A\n#ifdef VERTEXLIT\nB\n#endif\nC";
    // "VERTEX" is only the start of "VERTEXLIT", so nothing matches and the remainder is the whole
    // source.
    EXPECT_EQ(ExtractDefineBlock("VERTEX", longer, &remainder), "");
    EXPECT_EQ(remainder, longer);

    // Two blocks, an "#ifdef" nested as a level of its own, and a block ending the text.
    const std::string two = "#ifdef FRAGMENT\tF1\n#ifdef Y\n#endif\n#endif\nmid\n#ifdef FRAGMENT\nF2\n#endif";
    // Both blocks are joined in order, and the tab after the name ends it just as a line break
    // would.
    EXPECT_EQ(ExtractDefineBlock("FRAGMENT", two, &remainder), "\tF1\n#ifdef Y\n#endif\n\nF2\n");
    EXPECT_EQ(remainder, "mid\n");

    // An opening without its "#endif" is no block.
    const std::string open = "A\n#ifdef HULL\nB";
    // The remainder is optional, and null is accepted.
    EXPECT_EQ(ExtractDefineBlock("HULL", open, nullptr), "");
    EXPECT_EQ(ExtractDefineBlock("HULL", open, &remainder), "");
    EXPECT_EQ(remainder, open);
}

TEST(IsArrayUniformNameTest, SuffixAndArraySize)
{
    struct Row
    {
        const char* name;
        int32_t arraySize;
        bool result;
        bool suffix;
    };
    // Either the "[0]" suffix or a size above 1 makes an array name. "[0]" alone fails for want of
    // a name before it, and "foo[1]" fails because only index 0 counts.
    const Row rows[] = {
        {"foo[0]", 1, true, true}, {"foo", 4, true, false},     {"[0]", 1, false, false},
        {"a[0]", 1, true, true},   {"foo[1]", 1, false, false},
    };
    for (const Row& row : rows)
    {
        // Preset to the opposite of the expected answer, so the check fails if the function leaves
        // it unwritten, also when it returns false.
        bool suffix = !row.suffix;
        EXPECT_EQ(IsArrayUniformName(row.name, std::string(row.name).size(), row.arraySize, suffix),
                  row.result)
            << row.name;
        EXPECT_EQ(suffix, row.suffix) << row.name;
    }
}
} // namespace
