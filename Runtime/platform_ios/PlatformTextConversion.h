#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <string>

// Conversion between engine text (UTF-8) and the platform's strings, which on this platform are UTF-16
// texts (std::u16string; a null pointer stands for a missing string).

// The UTF-8 bytes; empty for a missing string or one that has no UTF-8 form (an unpaired surrogate).
EngineString NSStringToEngineText(const std::u16string* text);

// The UTF-16 text; empty when the engine text is not valid UTF-8.
std::u16string EngineTextToNSString(const EngineString& text);
