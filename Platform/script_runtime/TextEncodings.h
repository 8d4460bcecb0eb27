#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;

// System.Text.Encoding with the two encodings of the core library, told apart by code page: UTF-8 (65001,
// class System.Text.UTF8Encoding) and ASCII (20127, System.Text.ASCIIEncoding). Each is one shared
// instance, made on first use.
struct TextEncoding : ScriptingObject
{
    static constexpr int32_t kUtf8CodePage = 65001;
    static constexpr int32_t kAsciiCodePage = 20127;

    int32_t codePage;

    static TextEncoding* GetUTF8();
    static TextEncoding* GetASCII();
    int32_t GetCodePage() { return codePage; }
    // UTF-8: an unpaired surrogate becomes U+FFFD; ASCII: every character above 127 becomes '?'. A null
    // string raises System.ArgumentNullException "s".
    ScriptingArrayOf<uint8_t>* GetBytes(ScriptingString* s);
    // UTF-8: what does not decode is dropped; ASCII: every byte above 127 becomes '?'. A null array raises
    // System.ArgumentNullException "bytes".
    ScriptingString* GetString(ScriptingArrayOf<uint8_t>* bytes);
};

// Registers the three classes in the core library.
void RegisterTextEncodings(ImageBuilder& image);
} // namespace script_runtime
