/*
 * Implements the UTF-8 and ASCII encodings as two shared managed objects of one C++ type, told
 * apart by codePage. RegisterTextEncodings has to run first, as it sets the classes from which
 * GetUTF8 and GetASCII allocate their object on first use. GetBytes joins surrogate pairs into
 * code points and encodes each one, while GetString hands UTF-8 to NewStringFromUtf8 and maps
 * ASCII byte by byte.
 */
#include "Platform/script_runtime/TextEncodings.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"

#include <cstring>
#include <string>

namespace script_runtime
{
namespace
{
// Both slots are registered by address as static fields of Encoding, so script metadata and this
// code share the same storage.
TextEncoding* g_Utf8 = nullptr;
TextEncoding* g_Ascii = nullptr;
ScriptingClass* g_Utf8Class = nullptr;
ScriptingClass* g_AsciiClass = nullptr;

// Takes the slot by reference: the first call stores the new object there and later calls return
// that same object.
TextEncoding* SharedEncoding(TextEncoding*& slot, ScriptingClass* encodingClass, int32_t codePage)
{
    if (slot == nullptr)
    {
        slot = static_cast<TextEncoding*>(AllocateObject(encodingClass));
        slot->codePage = codePage;
    }
    return slot;
}

// Picks 1 to 4 bytes by the size of the code point: 0x20AC takes the three-byte branch and gives
// E2 82 AC. Surrogate values are not tested here, because EncodeCodePoints has already replaced
// them.
void AppendUtf8(std::string& out, uint32_t codePoint)
{
    if (codePoint < 0x80)
        out += static_cast<char>(codePoint);
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The bytes of the string's code points, each put through the encoder.
template <typename Encode> std::string EncodeCodePoints(const ScriptingString* s, Encode encode)
{
    std::string out;
    const char16_t* units = s->Characters();
    for (int32_t i = 0; i < s->length; ++i)
    {
        uint32_t codePoint = units[i];
        if (IsHighSurrogate(units[i]) && i + 1 < s->length && IsLowSurrogate(units[i + 1]))
        {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i then passes
            // over the low half, which would otherwise be taken for an unpaired one.
            codePoint = 0x10000 + ((units[i] - 0xD800u) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        }
        else if (IsHighSurrogate(units[i]) || IsLowSurrogate(units[i]))
            codePoint = 0xFFFD;
        // An unpaired surrogate arrives as 0xFFFD, which becomes EF BF BD in UTF-8 and '?' in
        // ASCII.
        encode(out, codePoint);
    }
    return out;
}
} // namespace

TextEncoding* TextEncoding::GetUTF8()
{
    return SharedEncoding(g_Utf8, g_Utf8Class, kUtf8CodePage);
}

TextEncoding* TextEncoding::GetASCII()
{
    return SharedEncoding(g_Ascii, g_AsciiClass, kAsciiCodePage);
}

ScriptingArrayOf<uint8_t>* TextEncoding::GetBytes(ScriptingString* s)
{
    if (s == nullptr)
        RaiseCoreException("System", "ArgumentNullException", "s");
    // Any code page other than ASCII is encoded as UTF-8. ASCII writes one '?' per code point, so
    // a surrogate pair yields one, not two.
    const std::string bytes = codePage == kAsciiCodePage
                                  ? EncodeCodePoints(s, [](std::string& out, uint32_t c)
                                                     { out += c < 0x80 ? static_cast<char>(c) : '?'; })
                                  : EncodeCodePoints(s, &AppendUtf8);
    auto* array = static_cast<ScriptingArrayOf<uint8_t>*>(AllocateArray(ClassOf<uint8_t>(), bytes.size()));
    std::memcpy(array->Elements(), bytes.data(), bytes.size());
    return array;
}

ScriptingString* TextEncoding::GetString(ScriptingArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        RaiseCoreException("System", "ArgumentNullException", "bytes");
    const char* data = reinterpret_cast<const char*>(bytes->Elements());
    if (codePage != kAsciiCodePage)
        return NewStringFromUtf8(data, bytes->length);
    std::u16string units(bytes->length, u'?');
    for (uint64_t i = 0; i < bytes->length; ++i)
        if ((*bytes)[i] < 0x80)
            units[i] = (*bytes)[i];
    return AllocateString(units.data(), static_cast<int32_t>(units.size()));
}

void RegisterTextEncodings(ImageBuilder& image)
{
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    ScriptingClass* encoding =
        image
            .Class<TextEncoding, ScriptingObject>("System.Text", "Encoding",
                                                  kTypeAttributePublic | kTypeAttributeAbstract)
            .Field<&TextEncoding::codePage>("codePage", kFieldAttributePrivate)
            .StaticField("utf8Encoding", &g_Utf8, kPrivateStatic)
            .StaticField("asciiEncoding", &g_Ascii, kPrivateStatic)
            .Method<&TextEncoding::GetUTF8>("get_UTF8")
            .Method<&TextEncoding::GetASCII>("get_ASCII")
            .Method<&TextEncoding::GetCodePage>("get_CodePage")
            .Method<&TextEncoding::GetBytes>("GetBytes")
            .Method<&TextEncoding::GetString>("GetString")
            .Get();
    g_Utf8Class = image.PlainClass("System.Text", "UTF8Encoding", encoding).Get();
    g_AsciiClass = image.PlainClass("System.Text", "ASCIIEncoding", encoding).Get();
    // Emptied on each registration, so the next GetUTF8 or GetASCII allocates from the classes
    // just registered instead of returning an object of an earlier one.
    g_Utf8 = nullptr;
    g_Ascii = nullptr;
}
} // namespace script_runtime
