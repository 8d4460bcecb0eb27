#include "game/content/NameGenerator.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "game/content/ContentTexts.h"
#include "game/content/NameWords.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

#include <cwctype>
#include <locale.h>
#include <string>

namespace Morrowcart
{
namespace
{
using ContentTexts::kDecorations;

// White space as the runtime's text trimming knows it (the Unicode White_Space characters).
bool IsWhiteSpace(char16_t unit)
{
    return (unit >= u'\t' && unit <= u'\r') || unit == u' ' || unit == 0x85 || unit == 0xA0 ||
           unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 ||
           unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

// The upper case of one UTF-16 unit by culture-independent rules: the Unicode mapping of the C.UTF-8 locale,
// whatever the process's locale is. Surrogates stay as they are.
char16_t UpperInvariant(char16_t unit)
{
    static const locale_t kUnicodeLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return unit;
    const wint_t upper =
        kUnicodeLocale != locale_t{} ? towupper_l(unit, kUnicodeLocale) : std::towupper(unit);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

// The word without white space at its ends and with its first unit upper-cased.
std::u16string Capitalised(const ScriptingString* word)
{
    if (word == nullptr)
        RaiseNullReference();
    const char16_t* units = word->Characters();
    int32_t begin = 0;
    int32_t end = word->length;
    while (begin < end && IsWhiteSpace(units[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(units[end - 1]))
        --end;
    std::u16string name(units + begin, units + end);
    if (!name.empty())
        name[0] = UpperInvariant(name[0]);
    return name;
}

std::u16string Utf16(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// Set A: eight patterns, the eighth with a second draw among three prefixes.
std::u16string DecorateSetA(const std::u16string& name)
{
    const int32_t pattern = OxlenEngine::Random::RandomRangeInt(0, 8);
    if (pattern == 5)
        return Utf16(kDecorations[5]) + name;
    if (pattern == 7)
        return Utf16(kDecorations[7 + OxlenEngine::Random::RandomRangeInt(0, 3)]) + name;
    return name + Utf16(kDecorations[pattern]);
}

// Set B: twenty-five patterns, D18 in front for the eighth, else D(10 + d) behind.
std::u16string DecorateSetB(const std::u16string& name)
{
    const int32_t pattern = OxlenEngine::Random::RandomRangeInt(1, 26);
    if (pattern == 8)
        return Utf16(kDecorations[18]) + name;
    return name + Utf16(kDecorations[10 + pattern]);
}
} // namespace

void NameGenerator::InitializeStatics()
{
    Instance = nullptr;
    Words = script_runtime::New<ScriptingList<ScriptingString*>>();
}

void NameGenerator::Awake()
{
    Instance = this;
    BuildList();
}

void NameGenerator::BuildList()
{
    Words = script_runtime::New<ScriptingList<ScriptingString*>>();
    for (std::string_view word : NameWords())
        Words->Add(NewString(word));
}

ScriptingString* NameGenerator::GetRandomName(bool setA)
{
    if (Words == nullptr || Words->GetCount() == 0)
    {
        if (Instance == nullptr)
            RaiseNullReference();
        Instance->BuildList();
    }
    const int32_t index = OxlenEngine::Random::RandomRangeInt(0, Words->GetCount());
    const std::u16string name = Capitalised((*Words)[index]);
    std::u16string decorated = setA ? DecorateSetA(name) : DecorateSetB(name);
    if (OxlenEngine::Random::get_value() < (setA ? 0.1f : 0.01f))
        decorated = Utf16(kDecorations[10]) + decorated;
    return script_runtime::AllocateString(decorated.data(), static_cast<int32_t>(decorated.size()));
}

void NameGenerator::LogSampleNames()
{
    std::string line;
    for (int32_t i = 0; i < 11; ++i)
    {
        if (i > 0)
            line += ContentTexts::kSampleSeparator;
        line += Utf8(GetRandomName(OxlenEngine::Random::get_value() > 0.5f));
    }
    LogLine(line);
}

void RegisterNameGenerator(script_runtime::ImageBuilder& image)
{
    image.Class<NameGenerator, OxlenEngine::MonoBehaviour>("", "NameGenerator")
        .StaticField("Instance", &NameGenerator::Instance)
        .StaticField("Words", &NameGenerator::Words)
        .Method<&NameGenerator::get_Instance>("get_Instance")
        .Method<&NameGenerator::Awake>("Awake")
        .Method<&NameGenerator::BuildList>("BuildList")
        .Method<&NameGenerator::BuildList>("FillWords")
        .Method<&NameGenerator::GetRandomName>("GetRandomName")
        .Method<&NameGenerator::LogSampleNames>("LogSampleNames");
    // The list exists from the runtime's start, before any script code runs.
    NameGenerator::InitializeStatics();
}
} // namespace Morrowcart
