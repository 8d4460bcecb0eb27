#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/TextEncodings.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
using script_runtime::TextEncoding;

// The handle of an engine web request: the request's address, set by the constructor's binding and cleared
// by the destroy binding.
struct WWW : ScriptingObject
{
    void* m_Ptr;

    // A GET request of the URL.
    void Construct(ScriptingString* url);
    // Cancels the request and gives it back.
    void Dispose();
    // Gives the request back without cancelling it. System.Object's finaliser, which runs after it, does
    // nothing: the binding's exception is the finaliser's.
    void Finalize();

    // The URL escape of the text's UTF-8 bytes: null for null, "" for "".
    static ScriptingString* EscapeURL(ScriptingString* s);
    // Null for a null text or encoding; "" for "".
    static ScriptingString* EscapeURLWithEncoding(ScriptingString* s, TextEncoding* e);
    // ASCII (code page 20127).
    static TextEncoding* get_DefaultEncoding();

    // Bindings.
    void InitWWW(ScriptingString* url, ScriptingArrayOf<uint8_t>* postData,
                 ScriptingArrayOf<ScriptingString*>* iHeaders);
    void DestroyWWW(bool cancel);
};

// Escapes bytes for URLs. Every byte but letters, digits, "-", ".", "_" and "~" is escaped, so that a value
// in a query never changes the URL's structure: a space as "+", any other byte as "%" and two upper-case
// hexadecimal digits.
struct UrlTranscoder : ScriptingObject
{
    // The first and the second digit set.
    static inline ScriptingArrayOf<uint8_t>* lcHexChars = nullptr;
    static inline ScriptingArrayOf<uint8_t>* ucHexChars = nullptr;
    static inline uint8_t urlEscapeChar = 0;
    static inline uint8_t urlSpace = 0;
    static inline ScriptingArrayOf<uint8_t>* urlForbidden = nullptr;
    // The quoted-printable values are set with the others and used by no member.
    static inline uint8_t qpEscapeChar = 0;
    static inline uint8_t qpSpace = 0;
    static inline ScriptingArrayOf<uint8_t>* qpForbidden = nullptr;

    static void StaticConstruct();
    static ScriptingString* URLEncode(ScriptingString* toEncode, TextEncoding* e);
    // The escaped bytes: a space as spaceChar; a byte below 32, above 126 or forbidden as escapeChar and two
    // digits of the first (lower-case) or second (upper-case) digit set. A null input raises
    // System.NullReferenceException.
    static ScriptingArrayOf<uint8_t>* Encode(ScriptingArrayOf<uint8_t>* input, uint8_t escapeChar,
                                             uint8_t spaceChar, ScriptingArrayOf<uint8_t>* forbidden,
                                             bool firstDigitSet);
    static ScriptingArrayOf<uint8_t>* Hex(uint8_t b, ScriptingArrayOf<uint8_t>* hexChars);
    // A null array raises System.NullReferenceException.
    static bool ByteArrayContains(ScriptingArrayOf<uint8_t>* array, uint8_t b);
};

// WWW and the URL transcoder.
void RegisterWebRequests(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
