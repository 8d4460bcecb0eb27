#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct GfxCapsGLES;

// The kinds of GPU program text, recognised by the header the text starts with.
enum class ProgramTextKind
{
    kDesktopGLSL, // "!!GLSL"
    kGLES31AEP,   // "!!GLES31AEP"
    kGLES31,      // "!!GLES31"
    kGLES3,       // "!!GLES3"
    kGLES,        // "!!GLES"
    kGL3x,        // "!!GL3x"
    kGL4x,        // "!!GL4x"
    kDirect3D,    // "vs_2_0" ... "ds_5_0"
    kFlash,       // "agal_vs", "agal_ps"
    kMetal,       // "metal_vs", "metal_fs"
    kARB,         // "!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0"
    kError,       // exactly "!!error": the program failed to compile when the shader was built
    kOther,
};

// The kind of a text and the length of its header. Headers are tested in a fixed order, each as a prefix of
// its own length, so "!!GLES31AEP" is found before "!!GLES31", "!!GLES3" and "!!GLES".
struct ProgramTextHeader
{
    ProgramTextKind kind = ProgramTextKind::kOther;
    size_t length = 0;
};
ProgramTextHeader ClassifyProgramText(const char* text);

// Which program the running device builds from a text, and from which character of it.
enum class GpuProgramBuild
{
    kNone,
    kGlsl,
    kMetal,
};
struct GpuProgramTextDecision
{
    ProgramTextHeader header;
    GpuProgramBuild build = GpuProgramBuild::kNone;
    // The text the program is built from: the body after the header for GLSL, the whole text for Metal.
    const char* body = nullptr;
};

// True for the OpenGL ES renderer kinds (8, 11, 17).
bool IsOpenGLESRendererKind(int32_t rendererKind);

// The decision for a text on a device of the renderer kind with the OpenGL ES capabilities (API level and
// compatibility flags).
GpuProgramTextDecision DecideGpuProgramBuild(const char* text, int32_t rendererKind, const GfxCapsGLES& caps);

// Whether a device of the renderer kind cannot use the text. Kind 4 uses every text; texts the device never
// builds (Flash programs, "!!error", unknown or empty texts) count as usable, so that they reach creation and
// its messages.
bool IsProgramTextUnsupportedOn(const char* text, int32_t rendererKind, const GfxCapsGLES& caps);

// Collects the bodies of every "#ifdef <keyword>" block (the opening followed by a white-space character) up
// to its matching "#endif"; every directive starting "#if" opens a nesting level. The remainder, when given,
// receives the source without the blocks: the piece after a block starts one character after its "#endif".
std::string ExtractDefineBlock(const char* keyword, const std::string& source, std::string* remainder);

// Whether a uniform is an array: its name ends in "[0]" (which sets hasArraySuffix; at least 4 characters)
// or its array size is above 1.
bool IsArrayUniformName(const char* name, size_t length, int32_t arraySize, bool& hasArraySuffix);
