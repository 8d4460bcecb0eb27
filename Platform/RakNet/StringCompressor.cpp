/*
 * Stores a text as a 32-bit length and its bytes, and reads it back into a caller's buffer,
 * through one shared instance that holds no state.
 */
#include "Platform/RakNet/StringCompressor.h"

#include <cstring>

namespace RakNet
{
StringCompressor* StringCompressor::Instance()
{
    static StringCompressor instance;
    return &instance;
}

void StringCompressor::EncodeString(const char* input, int maxCharsToWrite, BitStream* output)
{
    size_t length = input != nullptr ? std::strlen(input) : 0;
    if (maxCharsToWrite > 0 && length > static_cast<size_t>(maxCharsToWrite))
        length = static_cast<size_t>(maxCharsToWrite);
    output->Write(static_cast<uint32_t>(length));
    output->Write(input, length);
}

bool StringCompressor::DecodeString(char* output, int maxCharsToRead, BitStream* input)
{
    if (maxCharsToRead <= 0)
        return false;
    output[0] = '\0';
    const BitSize_t start = input->GetReadOffset();
    uint32_t length = 0;
    // The unread bits are divided rather than length multiplied, since length * 8 could overflow
    // 32 bits.
    if (!input->Read(length) || length > input->GetNumberOfUnreadBits() / 8)
    {
        // The count may already have been read, so step back in front of it.
        input->SetReadOffset(start);
        return false;
    }
    // A 5000-character text in a 4096-character buffer keeps 4095 and skips 905 below.
    const size_t kept = length < static_cast<uint32_t>(maxCharsToRead - 1) ? length : maxCharsToRead - 1;
    input->Read(output, kept);
    output[kept] = '\0';
    input->IgnoreBytes(length - kept);
    return true;
}
} // namespace RakNet
