#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

// Leading decimal integer of the text (after blanks, with a sign); values beyond 32 bits saturate; 0 for
// text without a number or a null text.
int32_t StringToInt(const char* text);

// The value's decimal text.
EngineString IntToString(int32_t value);

// An optional sign, decimal digits, optionally "." and more digits (no exponent), computed in double and
// returned as float. The count, when given, receives the number of characters read (0 when no digit).
float StringToFloat(const char* text, int32_t* count = nullptr);
