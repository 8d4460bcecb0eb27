/*
 * Runs one parse from text to tree. The parser pulls tokens from the scanner through the context,
 * which fills the tree under root, while token texts live in an arena local to the inner block.
 * The root state has to be pushed before the parser runs, and whatever states it leaves on the
 * stack are popped before the context goes.
 */
#include "Runtime/shaders/prismatica/ParseShaderText.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/shaders/prismatica/ParseContext.h"
#include "Runtime/shaders/prismatica/Scanner.h"
#include "Runtime/shaders/prismatica/ShaderParser.h"

namespace Prismatica
{
namespace
{
constexpr size_t kTextArenaBytes = 32768;
constexpr size_t kShaderNameCapacity = 99;
} // namespace

EngineString& CurrentShaderName()
{
    static EngineString name;
    return name;
}

std::unique_ptr<ParserShader> ParseShaderText(const char* text, size_t length, int32_t rendererKind,
                                              ShaderErrors& errors)
{
    if (length >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    {
        text += 3;
        length -= 3;
    }

    EngineString& shaderName = CurrentShaderName();
    shaderName.reserve(kShaderNameCapacity);
    // The name is a function static, so without this a text that declares no name would keep the
    // one of the parse before.
    shaderName.clear();

    auto root = std::make_unique<ParserShader>();
    int32_t result = 0;
    {
        StackAllocator texts(kTextArenaBytes, "ALLOC_TEMP_STRINGS", GetMemoryManager());
        Scanner scanner(texts, errors);
        // The context goes before the arena: what the parse left open is freed first.
        ParseContext context(*root, scanner, texts, errors, rendererKind);
        context.PushRootState();
        scanner.Begin(text, length);
        result = RunShaderParser(context);
        scanner.End();
        while (context.StateCount() > 0)
            context.PopState();
    }
    shaderName.shrink_to_fit();

    if (result != 0)
        return nullptr;
    return root;
}

} // namespace Prismatica
