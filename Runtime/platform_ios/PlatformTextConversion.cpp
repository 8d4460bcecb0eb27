#include "Runtime/platform_ios/PlatformTextConversion.h"

#include "Runtime/foundation/text/UnicodeConversion.h"

EngineString NSStringToEngineText(const std::u16string* text)
{
    if (text == nullptr || text->empty())
        return EngineString();
    EngineString bytes(text->size() * 3, '\0');
    const char16_t* source = text->data();
    uint8_t* target = reinterpret_cast<uint8_t*>(bytes.data());
    uint8_t* targetStart = target;
    // Three bytes per unit suffice: a pair of units gives four.
    if (ConvertUTF16SequenceToUTF8(source, text->data() + text->size(), target, targetStart + bytes.size(),
                                   kConversionStrict) != kConversionDone)
        return EngineString();
    bytes.resize(static_cast<size_t>(target - targetStart));
    return bytes;
}

std::u16string EngineTextToNSString(const EngineString& text)
{
    std::u16string units(text.size(), u'\0');
    const uint8_t* source = reinterpret_cast<const uint8_t*>(text.data());
    char16_t* target = units.data();
    // Every byte gives at most one unit; a cut-off sequence at the end has no UTF-16 form either.
    if (ConvertUTF8SequenceToUTF16(source, source + text.size(), target, units.data() + units.size()) !=
        kConversionDone)
        return std::u16string();
    units.resize(static_cast<size_t>(target - units.data()));
    return units;
}
