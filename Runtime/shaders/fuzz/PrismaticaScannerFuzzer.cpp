// Arbitrary bytes as Prismatica text, scanned to the end as the parse does, each text handed back to the
// arena once read. The first byte picks the lexical mode the text starts in, through the keywords that enter
// it; the rest is the text. Every token must consume text, so a scan yields at most one token per byte; a
// text value is a NUL-ended copy from the arena no longer than the text; the line number never goes below 0;
// the end, once returned, stays the end.
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/shaders/prismatica/Scanner.h"
#include "Runtime/shaders/prismatica/ShaderErrors.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// The memory manager is not started here, so its fallback heap hands a pool back to the system as soon as
// it is empty. A block held for the whole run keeps one pool mapped, so that each input does not map and
// clear a megabyte again (which took nine tenths of the run time).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static void* const heldBlock = OXLEN_MALLOC(kMemShader, 16);
    return heldBlock != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr const char* kModeEntries[] = {"",         "SetTexture ",    "Fog ",
                                            "Stencil ", "ColorMaterial ", "Bind ",
                                            "ZTest ",   "ColorMask ",     "SetTexture TexGen "};
    if (size == 0)
        return 0;
    const std::string text = kModeEntries[data[0] % std::size(kModeEntries)] +
                             std::string(reinterpret_cast<const char*>(data + 1), size - 1);

    // One arena serves every input: each scan leaves it empty.
    static StackAllocator texts(32768, "ALLOC_TEMP_STRINGS", GetMemoryManager());
    ShaderErrors errors;
    Prismatica::Scanner scanner(texts, errors);
    scanner.Begin(text.data(), text.size());
    size_t tokens = 0;
    for (int32_t kind = scanner.Next(); kind != Prismatica::kTokenEnd; kind = scanner.Next())
    {
        if (++tokens > text.size() || scanner.Line() < 0)
            std::abort();
        if (kind == Prismatica::kTokenIdentifier || kind == Prismatica::kTokenString ||
            kind == Prismatica::kTokenBracketName)
        {
            char* value = scanner.Value().text;
            if (!texts.Owns(value) || std::strlen(value) > text.size())
                std::abort();
            texts.Deallocate(value);
        }
    }
    if (scanner.Next() != Prismatica::kTokenEnd || texts.UsedBytes() != 0)
        std::abort();
    scanner.End();
    return 0;
}
