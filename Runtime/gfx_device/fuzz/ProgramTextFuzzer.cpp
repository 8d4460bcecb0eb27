// Runs arbitrary text through the program text helpers. The first two bytes pick the renderer kind, the API
// level and the compatibility flags; the rest is the program text. The decision must point into the text
// where its header says, the stage blocks and what is left of the text can never be longer than the text, and
// an array uniform name must say why it is one. The GLSL stage split gives trimmed stages no longer than the
// text twice over, and the precision patch inserts exactly its line, or nothing when the text names no
// precision.
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/ProgramText.h"
#include "Runtime/gfx_device/opengles/GlslStageTextGLES.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHeaderSize = 2;
    constexpr int32_t kRendererKinds[] = {kRendererNone,      kRendererNull,  kRendererOpenGLES2,
                                          kRendererOpenGLES3, kRendererMetal, kRendererOpenGLESAny};
    if (size < kHeaderSize)
        return 0;
    const int32_t rendererKind = kRendererKinds[data[0] % 6];
    GfxCapsGLES caps;
    caps.apiLevel = data[1] % 16;
    caps.hasES2Compatibility = (data[1] & 0x10) != 0;
    caps.hasES3Compatibility = (data[1] & 0x20) != 0;
    caps.hasES31Compatibility = (data[1] & 0x40) != 0;
    const std::string text(reinterpret_cast<const char*>(data + kHeaderSize), size - kHeaderSize);

    const GpuProgramTextDecision decision = DecideGpuProgramBuild(text.c_str(), rendererKind, caps);
    if (decision.build == GpuProgramBuild::kGlsl && decision.body != text.c_str() + decision.header.length)
        std::abort();
    if (decision.build == GpuProgramBuild::kMetal && decision.body != text.c_str())
        std::abort();
    if (IsProgramTextUnsupportedOn(text.c_str(), rendererKind, caps) && rendererKind == kRendererNull)
        std::abort();

    std::string rest = text;
    size_t extracted = 0;
    for (const char* stage : {"VERTEX", "FRAGMENT", "GEOMETRY", "DOMAIN", "HULL"})
    {
        std::string remainder;
        extracted += ExtractDefineBlock(stage, rest, &remainder).size();
        rest = remainder;
    }
    if (extracted + rest.size() > text.size())
        std::abort();

    const GlslStageTexts stages = SplitGlslStages(text);
    const std::string trimmed = " \n\t";
    for (const std::string* stage :
         {&stages.vertex, &stages.fragment, &stages.geometry, &stages.domain, &stages.hull})
    {
        if (stage->size() > 2 * text.size())
            std::abort();
        if (!stage->empty() && (trimmed.find(stage->front()) != std::string::npos ||
                                trimmed.find(stage->back()) != std::string::npos))
            std::abort();
    }
    const bool highp = (data[1] & 0x80) != 0;
    const std::string line = highp ? "precision highp float;\n" : "precision mediump float;\n";
    const std::string patched = PatchFragmentPrecision(text, highp);
    const bool namesPrecision = text.find("precision highp float") != std::string::npos ||
                                text.find("precision mediump float") != std::string::npos;
    if (namesPrecision
            ? patched.size() != text.size() + line.size() || patched.find(line) == std::string::npos
            : patched != text)
        std::abort();

    const int32_t arraySize = static_cast<int32_t>(data[1] % 4);
    bool hasArraySuffix = false;
    const bool isArray =
        IsArrayUniformName(text.c_str(), std::strlen(text.c_str()), arraySize, hasArraySuffix);
    if (isArray != (hasArraySuffix || arraySize > 1))
        std::abort();
    return 0;
}
