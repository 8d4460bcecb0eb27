/*
 * Cuts one GLSL program text into stage texts and can put a default precision line into a fragment
 * text. The split works by elimination: each extraction runs on what the one before left, so what
 * remains after the last is the common text, which is then put in front of the stages. No state is
 * kept between calls.
 */
#include "Runtime/gfx_device/opengles/GlslStageTextGLES.h"

#include "Runtime/gfx_device/ProgramText.h"

namespace
{
// Stage blocks whose text is this short get no common text.
constexpr size_t kShortStageText = 2;

void Trim(std::string& text)
{
    constexpr const char* kTrimmed = " \n\t";
    const size_t first = text.find_first_not_of(kTrimmed);
    if (first == std::string::npos)
    {
        text.clear();
        return;
    }
    // A character outside the set exists here, so find_last_not_of cannot return npos, and cutting
    // the tail leaves first valid.
    text.erase(text.find_last_not_of(kTrimmed) + 1);
    text.erase(0, first);
}

bool IsWhiteSpace(char character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

// The length of the text's leading white space and whole "#" lines.
size_t HeadLength(const std::string& text)
{
    size_t position = 0;
    for (;;)
    {
        while (position < text.size() && IsWhiteSpace(text[position]))
            ++position;
        if (position >= text.size() || text[position] != '#')
            return position;
        const size_t lineEnd = text.find_first_of("\n\r", position);
        if (lineEnd == std::string::npos)
            return text.size();
        // Stops on the line end itself, which the white space loop then skips: in "#version
        // 100\nvoid" position becomes 12, then 13, where the 'v' ends the head.
        position = lineEnd;
    }
}
} // namespace

GlslStageTexts SplitGlslStages(const std::string& text)
{
    GlslStageTexts stages;
    std::string rest = text;
    std::string remainder;
    std::string* const targets[] = {&stages.vertex, &stages.fragment, &stages.geometry, &stages.domain,
                                    &stages.hull};
    const char* const keywords[] = {"VERTEX", "FRAGMENT", "GEOMETRY", "DOMAIN", "HULL"};
    for (size_t stage = 0; stage < 5; ++stage)
    {
        *targets[stage] = ExtractDefineBlock(keywords[stage], rest, &remainder);
        rest.swap(remainder);
    }
    stages.vertex.insert(0, rest);
    stages.fragment.insert(0, rest);
    // A block too short to hold code is left alone, so that stage does not come out as the common
    // text by itself.
    for (std::string* optional : {&stages.geometry, &stages.domain, &stages.hull})
        if (optional->size() > kShortStageText)
            optional->insert(0, rest);
    // Trimming waits until the texts are joined, so white space between the common text and a
    // block survives.
    for (std::string* stage : targets)
        Trim(*stage);
    return stages;
}

std::string PatchFragmentPrecision(const std::string& text, bool highp)
{
    if (text.find("precision highp float") == std::string::npos &&
        text.find("precision mediump float") == std::string::npos)
        return text;
    std::string patched = text;
    // GLSL wants #version ahead of any statement, so the line cannot simply go at position 0.
    patched.insert(HeadLength(text), highp ? "precision highp float;\n" : "precision mediump float;\n");
    return patched;
}
