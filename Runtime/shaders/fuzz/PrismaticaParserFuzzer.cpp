// Arbitrary bytes as shader text through the whole parse, for each renderer kind: the first byte picks the
// kind (and so which named sub-programs are kept), the rest is the text. A parse that gives no tree must say
// why with a parse error; the parse's arena and partial trees are freed by the parse itself, which the
// address sanitizer's leak check watches.
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/prismatica/ShaderErrors.h"
#include "Runtime/shaders/startup/ShadersStartup.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RunStartupCallbacks();
    StartShaders();
    GfxCapsGLES& gles = GetGfxCaps().gles;
    gles.shaderPlatformTags[0] = "gles3 ";
    gles.shaderPlatformTagCount = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int32_t kRendererKinds[] = {0, 1, 2, 3, 4, 6, 8, 11, 12, 13, 14, 16, 17};
    if (size == 0)
        return 0;
    const int32_t rendererKind = kRendererKinds[data[0] % std::size(kRendererKinds)];
    ShaderErrors errors;
    const auto shader =
        Prismatica::ParseShaderText(reinterpret_cast<const char*>(data + 1), size - 1, rendererKind, errors);
    if (shader == nullptr)
    {
        bool reported = false;
        for (const ShaderError& error : errors.All())
            reported =
                reported || (!error.warning && std::string_view(error.message).starts_with("Parse error: "));
        if (!reported)
            std::abort();
    }
    return 0;
}
