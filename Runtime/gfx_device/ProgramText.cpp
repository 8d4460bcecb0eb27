/*
 * Decides from the opening characters of a program's text how the current device can build it.
 * ClassifyProgramText finds the header, DecideGpuProgramBuild weighs it against the renderer kind
 * and the context's level, and IsProgramTextUnsupportedOn reduces that decision to a yes or no.
 * Two helpers stand apart from this path: one cuts #ifdef blocks out of a source, the other
 * recognises array uniforms by name or size.
 */
#include "Runtime/gfx_device/ProgramText.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
struct HeaderRow
{
    const char* header;
    ProgramTextKind kind;
};

// In the order they are tested; each is compared as a prefix of its own length.
constexpr HeaderRow kHeaders[] = {
    {"!!GLSL", ProgramTextKind::kDesktopGLSL},
    {"!!GLES31AEP", ProgramTextKind::kGLES31AEP},
    {"!!GLES31", ProgramTextKind::kGLES31},
    {"!!GLES3", ProgramTextKind::kGLES3},
    {"!!GLES", ProgramTextKind::kGLES},
    {"!!GL3x", ProgramTextKind::kGL3x},
    {"!!GL4x", ProgramTextKind::kGL4x},
    {"vs_2_0", ProgramTextKind::kDirect3D},
    {"vs_3_0", ProgramTextKind::kDirect3D},
    {"ps_2_0", ProgramTextKind::kDirect3D},
    {"ps_3_0", ProgramTextKind::kDirect3D},
    {"vs_4_0_level_9", ProgramTextKind::kDirect3D},
    {"ps_4_0_level_9", ProgramTextKind::kDirect3D},
    {"vs_dx11", ProgramTextKind::kDirect3D},
    {"vs_4_0", ProgramTextKind::kDirect3D},
    {"vs_5_0", ProgramTextKind::kDirect3D},
    {"ps_dx11", ProgramTextKind::kDirect3D},
    {"ps_4_0", ProgramTextKind::kDirect3D},
    {"ps_5_0", ProgramTextKind::kDirect3D},
    {"gs_4_0", ProgramTextKind::kDirect3D},
    {"gs_5_0", ProgramTextKind::kDirect3D},
    {"hs_5_0", ProgramTextKind::kDirect3D},
    {"ds_5_0", ProgramTextKind::kDirect3D},
    {"agal_vs", ProgramTextKind::kFlash},
    {"agal_ps", ProgramTextKind::kFlash},
    {"metal_vs", ProgramTextKind::kMetal},
    {"metal_fs", ProgramTextKind::kMetal},
    {"!!ARBvp1.0", ProgramTextKind::kARB},
    {"3.0-!!ARBvp1.0", ProgramTextKind::kARB},
    {"!!ARBfp1.0", ProgramTextKind::kARB},
    {"3.0-!!ARBfp1.0", ProgramTextKind::kARB},
};

// An OpenGL ES header is usable on an OpenGL ES kind from its own level up to level 4, or below that level
// when the context keeps compatibility with it.
bool IsGLESHeaderUsable(int32_t rendererKind, int32_t level, int32_t lowestLevel, bool compatible)
{
    // For "!!GLES3", whose lowest level is 2, levels 2 to 4 pass by themselves. Any other level,
    // such as 1 or 6, passes only with the compatibility flag.
    if (!IsOpenGLESRendererKind(rendererKind))
        return false;
    return (level >= lowestLevel && level <= 4) || compatible;
}

bool IsDesktopHeaderUsable(int32_t rendererKind, int32_t level, int32_t lowestLevel)
{
    // There is no compatibility flag to fall back on here: "!!GL3x" needs a level from 6 to 13 and
    // "!!GL4x" one from 11 to 13.
    return IsOpenGLESRendererKind(rendererKind) && level >= lowestLevel && level <= 13;
}

bool IsSpace(char character)
{
    // The range from tab to carriage return also takes in newline, vertical tab and form feed.
    return character == ' ' || (character >= '\t' && character <= '\r');
}

// The position of the "#endif" that closes a block whose body starts at `position`; npos when none does.
size_t FindMatchingEndif(const std::string& source, size_t position)
{
    // Counts open blocks, starting with the caller's own. In "#if X a #endif b #endif" the count
    // goes 1, 2, 1, 0, so the second "#endif" is the answer. Searching for "#if" finds "#ifdef"
    // and "#ifndef" as well.
    int32_t level = 1;
    for (;;)
    {
        const size_t endif = source.find("#endif", position);
        if (endif == std::string::npos)
            return std::string::npos;
        const size_t opening = source.find("#if", position);
        if (opening != std::string::npos && opening < endif)
        {
            ++level;
            position = opening + 3;
            continue;
        }
        if (--level == 0)
            return endif;
        position = endif + 6;
    }
}
} // namespace

ProgramTextHeader ClassifyProgramText(const char* text)
{
    // The first match wins, so a longer header must stand before any header that is its prefix:
    // "!!GLES31AEP", then "!!GLES31", "!!GLES3" and "!!GLES". In the reverse order all four would
    // be taken for the last.
    for (const HeaderRow& row : kHeaders)
    {
        const size_t length = std::strlen(row.header);
        if (std::strncmp(text, row.header, length) == 0)
            return {row.kind, length};
    }
    // Compared as a whole, unlike the headers: text after "!!error" makes it kOther.
    if (std::strcmp(text, "!!error") == 0)
        return {ProgramTextKind::kError, 0};
    return {ProgramTextKind::kOther, 0};
}

bool IsOpenGLESRendererKind(int32_t rendererKind)
{
    return rendererKind == kRendererOpenGLES2 || rendererKind == kRendererOpenGLES3 ||
           rendererKind == kRendererOpenGLESAny;
}

GpuProgramTextDecision DecideGpuProgramBuild(const char* text, int32_t rendererKind, const GfxCapsGLES& caps)
{
    GpuProgramTextDecision decision;
    decision.header = ClassifyProgramText(text);
    const int32_t level = caps.apiLevel;
    bool glsl = false;
    switch (decision.header.kind)
    {
    case ProgramTextKind::kGLES31AEP:
        glsl = IsGLESHeaderUsable(rendererKind, level, 4, caps.hasES31Compatibility);
        break;
    case ProgramTextKind::kGLES31:
        glsl = IsGLESHeaderUsable(rendererKind, level, 3, caps.hasES31Compatibility);
        break;
    case ProgramTextKind::kGLES3:
        glsl = IsGLESHeaderUsable(rendererKind, level, 2, caps.hasES3Compatibility);
        break;
    case ProgramTextKind::kGLES:
        glsl = IsGLESHeaderUsable(rendererKind, level, 1, caps.hasES2Compatibility);
        break;
    case ProgramTextKind::kGL3x:
        glsl = IsDesktopHeaderUsable(rendererKind, level, 6);
        break;
    case ProgramTextKind::kGL4x:
        glsl = IsDesktopHeaderUsable(rendererKind, level, 11);
        break;
    case ProgramTextKind::kMetal:
        // Metal text is passed on with its header, whereas the GLSL kinds below have theirs
        // skipped.
        if (rendererKind == kRendererMetal)
        {
            decision.build = GpuProgramBuild::kMetal;
            decision.body = text;
        }
        break;
    default:
        break;
    }
    if (glsl)
    {
        decision.build = GpuProgramBuild::kGlsl;
        decision.body = text + decision.header.length;
    }
    return decision;
}

bool IsProgramTextUnsupportedOn(const char* text, int32_t rendererKind, const GfxCapsGLES& caps)
{
    // The null renderer never reports a text as unsupported, whatever its header.
    if (rendererKind == kRendererNull)
        return false;
    const GpuProgramTextDecision decision = DecideGpuProgramBuild(text, rendererKind, caps);
    switch (decision.header.kind)
    {
    // These kinds are not reported as unsupported, although no build is chosen for them.
    case ProgramTextKind::kFlash:
    case ProgramTextKind::kError:
    case ProgramTextKind::kOther:
        return false;
    default:
        return decision.build == GpuProgramBuild::kNone;
    }
}

// Joins the bodies of all blocks opened by the keyword and gives the text around them to
// `remainder`, which may be null. For keyword V, "A\n#ifdef V\nB\n#endif\nC" returns "\nB\n" and
// leaves "A\nC".
std::string ExtractDefineBlock(const char* keyword, const std::string& source, std::string* remainder)
{
    const std::string opening = std::string("#ifdef ") + keyword;
    std::string blocks;
    std::string outside;
    size_t pieceStart = 0;
    size_t search = 0;
    for (;;)
    {
        const size_t found = source.find(opening, search);
        if (found == std::string::npos)
            break;
        const size_t bodyStart = found + opening.size();
        // The keyword must end here, so a search for V skips "#ifdef V2". pieceStart does not
        // move, which keeps the skipped text in the remainder.
        if (bodyStart >= source.size() || !IsSpace(source[bodyStart]))
        {
            search = found + 1;
            continue;
        }
        const size_t endif = FindMatchingEndif(source, bodyStart);
        // A block that is never closed is not extracted; it stays in the remainder whole.
        if (endif == std::string::npos)
            break;
        blocks.append(source, bodyStart, endif - bodyStart);
        outside.append(source, pieceStart, found - pieceStart);
        // Skips the six characters of "#endif" and the one after it, normally the newline. The
        // limit covers a source that ends right at "#endif".
        pieceStart = std::min(endif + 7, source.size());
        search = pieceStart;
    }
    if (remainder != nullptr)
    {
        // Written only after the last read of the source, so both may be the same string.
        outside.append(source, pieceStart, std::string::npos);
        *remainder = std::move(outside);
    }
    return blocks;
}

bool IsArrayUniformName(const char* name, size_t length, int32_t arraySize, bool& hasArraySuffix)
{
    // At least one character must come before the suffix: "a[0]" counts, a bare "[0]" does not. An
    // array reported without the suffix is still recognised by its size, with hasArraySuffix
    // false.
    hasArraySuffix = length >= 4 && std::memcmp(name + length - 3, "[0]", 3) == 0;
    return hasArraySuffix || arraySize > 1;
}
