/*
 * Starts and ends web requests through two native slots and escapes text for use in URLs. Escaping
 * turns the text into bytes with the chosen encoding, lets UrlTranscoder replace the bytes that
 * may not appear as they are, and reads the result back as ASCII. The character tables are static
 * arrays filled by the transcoder's static constructor, so that constructor must have run before
 * they are read; the transcoder makes sure of it itself.
 */
#include "script_api/web/WWW.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/bindings/BindingSlotTable.h"

#include <cstring>
#include <vector>

namespace OxlenEngine
{
namespace
{
// Indices into g_WebRequestBindings, so both lists must keep the same order.
enum WebRequestBinding
{
    kInitWWW,
    kDestroyWWW,
};

NamedBindingSlot g_WebRequestBindings[] = {
    {"OxlenEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])", {}},
    {"OxlenEngine.WWW::DestroyWWW(System.Boolean)", {}},
};

constexpr const char* kLowerCaseDigits = "0123456789abcdef";
constexpr const char* kUpperCaseDigits = "0123456789ABCDEF";
// Every printable byte but letters, digits, "-", ".", "_" and "~".
constexpr const char* kUrlForbidden = "!\"#$%&'()*+,/:;<=>?@[\\]^`{|}";
constexpr const char* kQuotedPrintableForbidden = "=_?\"'(),.:;<>@[\\]^`{|}";

ScriptingArrayOf<uint8_t>* NewBytes(const void* data, size_t length)
{
    auto* array = static_cast<ScriptingArrayOf<uint8_t>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<uint8_t>(), length));
    // An empty vector may hand over a null pointer, which memcpy does not allow even for a length
    // of 0.
    if (length != 0)
        std::memcpy(array->Elements(), data, length);
    return array;
}

ScriptingArrayOf<uint8_t>* AsciiBytes(const char* text)
{
    return NewBytes(text, std::strlen(text));
}

void RaiseIfNull(const void* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
}
} // namespace

std::span<NamedBindingSlot> WebRequestBindingSlots()
{
    return g_WebRequestBindings;
}

void WWW::Construct(ScriptingString* url)
{
    InitWWW(url, nullptr, nullptr);
}

// Shares DestroyWWW with Finalize; the two differ only in the cancel flag.
void WWW::Dispose()
{
    DestroyWWW(true);
}

void WWW::Finalize()
{
    DestroyWWW(false);
}

ScriptingString* WWW::EscapeURL(ScriptingString* s)
{
    return EscapeURLWithEncoding(s, TextEncoding::GetUTF8());
}

ScriptingString* WWW::EscapeURLWithEncoding(ScriptingString* s, TextEncoding* e)
{
    if (s == nullptr)
        return nullptr;
    // Tested before the encoding, so text of length 0 gives a string even when the encoding is
    // null, while longer text then gives null.
    if (s->length == 0)
        return script_runtime::NewStringFromUtf8("");
    if (e == nullptr)
        return nullptr;
    return UrlTranscoder::URLEncode(s, e);
}

TextEncoding* WWW::get_DefaultEncoding()
{
    return TextEncoding::GetASCII();
}

void WWW::InitWWW(ScriptingString* url, ScriptingArrayOf<uint8_t>* postData,
                  ScriptingArrayOf<ScriptingString*>* iHeaders)
{
    auto native = g_WebRequestBindings[kInitWWW]
                      .Get<void (*)(ScriptingObject*, BindingString, ScriptingArray*, ScriptingArray*)>();
    native(this, BindingString{url}, postData, iHeaders);
}

void WWW::DestroyWWW(bool cancel)
{
    g_WebRequestBindings[kDestroyWWW].Get<void (*)(ScriptingObject*, bool)>()(this, cancel);
}

void UrlTranscoder::StaticConstruct()
{
    lcHexChars = AsciiBytes(kLowerCaseDigits);
    ucHexChars = AsciiBytes(kUpperCaseDigits);
    urlEscapeChar = '%';
    urlSpace = '+';
    urlForbidden = AsciiBytes(kUrlForbidden);
    qpEscapeChar = '=';
    qpSpace = '_';
    qpForbidden = AsciiBytes(kQuotedPrintableForbidden);
}

ScriptingString* UrlTranscoder::URLEncode(ScriptingString* toEncode, TextEncoding* e)
{
    // C++ callers reach the statics without the runtime's call path, which would have set them.
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<UrlTranscoder>());
    // The static fields are read here as arguments, before Encode is entered, so the check inside
    // Encode would come too late for them.
    ScriptingArrayOf<uint8_t>* escaped =
        Encode(e->GetBytes(toEncode), urlEscapeChar, urlSpace, urlForbidden, false);
    // ASCII loses nothing here: what was not escaped lies within 32 to 126, and the escapes
    // consist of "%", digits and letters.
    return WWW::get_DefaultEncoding()->GetString(escaped);
}

// Copies, replaces or escapes one byte at a time. For URLs "a/b c" becomes "a%2Fb+c": "/" is 47,
// hex 2F, and the space becomes "+". A null forbidden list raises only once a byte from 33 to 126
// is met, since other bytes are settled before the list is searched.
ScriptingArrayOf<uint8_t>* UrlTranscoder::Encode(ScriptingArrayOf<uint8_t>* input, uint8_t escapeChar,
                                                 uint8_t spaceChar, ScriptingArrayOf<uint8_t>* forbidden,
                                                 bool firstDigitSet)
{
    RaiseIfNull(input);
    // Encode can be called without URLEncode and reads the digit tables itself.
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<UrlTranscoder>());
    // The growing stream is released on every path, also when a check below raises.
    std::vector<uint8_t> stream;
    // Only a starting size. An escaped byte takes three places, so heavily escaped text still
    // makes the stream grow.
    stream.reserve(2 * input->length);
    for (uint64_t i = 0; i < input->length; ++i)
    {
        const uint8_t b = (*input)[i];
        // Comes before the forbidden test, so a space gets its own character. A real "+" is in the
        // URL list and becomes "%2B", which keeps the two apart.
        if (b == ' ')
            stream.push_back(spaceChar);
        else if (b < 32 || b > 126 || ByteArrayContains(forbidden, b))
        {
            // True selects the lower-case digits; URLEncode passes false and gets upper-case ones.
            ScriptingArrayOf<uint8_t>* digits = Hex(b, firstDigitSet ? lcHexChars : ucHexChars);
            stream.push_back(escapeChar);
            stream.push_back((*digits)[0]);
            stream.push_back((*digits)[1]);
        }
        else
            stream.push_back(b);
    }
    return NewBytes(stream.data(), stream.size());
}

ScriptingArrayOf<uint8_t>* UrlTranscoder::Hex(uint8_t b, ScriptingArrayOf<uint8_t>* hexChars)
{
    RaiseIfNull(hexChars);
    // The high four bits give the first digit and the low four the second, so the table needs 16
    // entries: 47 gives indices 2 and 15.
    const uint8_t digits[] = {(*hexChars)[b >> 4], (*hexChars)[b & 15]};
    return NewBytes(digits, 2);
}

bool UrlTranscoder::ByteArrayContains(ScriptingArrayOf<uint8_t>* array, uint8_t b)
{
    RaiseIfNull(array);
    for (uint64_t i = 0; i < array->length; ++i)
        if ((*array)[i] == b)
            return true;
    return false;
}

// Both escaping methods are registered as EscapeURL, so scripts see two overloads where C++ has
// two names.
void RegisterWebRequests(script_runtime::ImageBuilder& image)
{
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    image.Class<WWW, ScriptingObject>("OxlenEngine", "WWW", kSealed)
        .Field<&WWW::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Implements(script_runtime::ClassOf<ScriptingDisposableInterface>())
        .Constructor<&WWW::Construct>()
        .Method<&WWW::Dispose>("Dispose", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&WWW::Finalize>("Finalize", kPrivate | kMethodAttributeVirtual)
        .Method<&WWW::EscapeURL>("EscapeURL")
        .Method<&WWW::EscapeURLWithEncoding>("EscapeURL")
        .Method<&WWW::get_DefaultEncoding>("get_DefaultEncoding", kPrivate)
        .Method<&WWW::InitWWW>("InitWWW", kPrivate)
        .Method<&WWW::DestroyWWW>("DestroyWWW", kPrivate);
    image.Class<UrlTranscoder, ScriptingObject>("OxlenEngine", "UrlTranscoder", kSealed)
        .StaticField("lcHexChars", &UrlTranscoder::lcHexChars, kPrivateStatic)
        .StaticField("ucHexChars", &UrlTranscoder::ucHexChars, kPrivateStatic)
        .StaticField("urlEscapeChar", &UrlTranscoder::urlEscapeChar, kPrivateStatic)
        .StaticField("urlSpace", &UrlTranscoder::urlSpace, kPrivateStatic)
        .StaticField("urlForbidden", &UrlTranscoder::urlForbidden, kPrivateStatic)
        .StaticField("qpEscapeChar", &UrlTranscoder::qpEscapeChar, kPrivateStatic)
        .StaticField("qpSpace", &UrlTranscoder::qpSpace, kPrivateStatic)
        .StaticField("qpForbidden", &UrlTranscoder::qpForbidden, kPrivateStatic)
        .StaticConstructor(&UrlTranscoder::StaticConstruct)
        .Method<&UrlTranscoder::URLEncode>("URLEncode")
        .Method<&UrlTranscoder::Encode>("Encode")
        .Method<&UrlTranscoder::Hex>("Hex")
        .Method<&UrlTranscoder::ByteArrayContains>("ByteArrayContains");
}
} // namespace OxlenEngine
