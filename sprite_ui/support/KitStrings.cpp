/*
 * Compares script strings by UTF-16 code unit and passes UTF-8 text to the script log. Both
 * comparisons share one template and differ only in the character test they hand it.
 */
#include "sprite_ui/support/KitStrings.h"

#include "Platform/script_runtime/Strings.h"
#include "script_api/debug/Debug.h"

#include <algorithm>

namespace SpriteUI
{
namespace
{
char16_t FoldCase(char16_t c)
{
    // For example 'Q' is 0x51, giving 0x51 - 0x41 + 0x61 = 0x71, 'q'; accented letters pass
    // through unchanged.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

template <typename Same> bool Compare(const ScriptingString* a, const ScriptingString* b, Same same)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    // Must precede the character walk, which takes its end from the first string alone and would
    // overrun a shorter second one.
    if (a->length != b->length)
        return false;
    return std::equal(a->Characters(), a->Characters() + a->length, b->Characters(), same);
}
} // namespace

bool NamesEqual(const ScriptingString* a, const ScriptingString* b)
{
    return Compare(a, b, [](char16_t x, char16_t y) { return x == y; });
}

bool NamesEqualIgnoringCase(const ScriptingString* a, const ScriptingString* b)
{
    return Compare(a, b, [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

void LogKitError(const std::string& text)
{
    OxlenEngine::Debug::LogError(script_runtime::NewStringFromUtf8(text.c_str(), text.size()));
}

void LogKitWarning(const std::string& text)
{
    OxlenEngine::Debug::LogWarning(script_runtime::NewStringFromUtf8(text.c_str(), text.size()));
}
} // namespace SpriteUI
