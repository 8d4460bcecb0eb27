/*
 * Tests two plain text passes over GLSL source: splitting one combined text into a text per shader
 * stage, and putting a default float precision line into a fragment text. Both tests compare whole
 * strings, so white space and line breaks count as part of the result.
 */
#include "Runtime/gfx_device/opengles/GlslStageTextGLES.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(GlslStageTextTest, CommonTextGoesBeforeVertexAndFragmentAndBeforeLongerOptionalStagesOnly)
{
    const std::string text = "#version 300 es\n"
                             "#ifdef VERTEX\nvoid v();\n#endif\n"
                             "#ifdef FRAGMENT\nvoid f();\n#endif\n"
                             "#ifdef GEOMETRY a#endif\n"
                             "#ifdef HULL\nvoid h();\n#endif\n"
                             "\t \n";
    // A full stage text is the common text, one line break, then the block without its outer line
    // breaks. The geometry block is a space and "a", two characters in all, and comes out trimmed
    // as "a"; the domain stage has no block and stays empty.
    const GlslStageTexts stages = SplitGlslStages(text);
    // The common text is all that lies outside the blocks, the trailing white space included.
    EXPECT_EQ(stages.vertex, "#version 300 es\n\t \n\nvoid v();");
    EXPECT_EQ(stages.fragment, "#version 300 es\n\t \n\nvoid f();");
    EXPECT_EQ(stages.geometry, "a") << "a block of two characters gets no common text";
    EXPECT_EQ(stages.hull, "#version 300 es\n\t \n\nvoid h();");
    EXPECT_EQ(stages.domain, "");
}

TEST(GlslStageTextTest, TheDefaultPrecisionGoesAfterTheLeadingDirectivesOnlyWhenATextNamesOne)
{
    struct Case
    {
        const char* text;
        bool highp;
        const char* patched;
    };
    // In the last row the text ends inside a directive with no line break, so the insertion point
    // is the end of the text and the precision line is joined straight onto the directive.
    const Case cases[] = {
        {"void main() {}", true, "void main() {}"},
        {"#version 100\n#extension GL_OES_standard_derivatives : enable\nprecision mediump float;\nvoid "
         "main() {}",
         true,
         "#version 100\n#extension GL_OES_standard_derivatives : enable\nprecision highp float;\n"
         "precision mediump float;\nvoid main() {}"},
        {"#version 100\nprecision highp float;", false,
         "#version 100\nprecision mediump float;\nprecision highp float;"},
        {"  \r\n#define A 1\r\nuniform float x; precision highp float;", false,
         "  \r\n#define A 1\r\nprecision mediump float;\nuniform float x; precision highp float;"},
        {"#define ONLY precision mediump float", true,
         "#define ONLY precision mediump floatprecision highp float;\n"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(PatchFragmentPrecision(row.text, row.highp), row.patched) << row.text;
}
} // namespace
