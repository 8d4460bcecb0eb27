#pragma once
#include "Platform/RakNet/BitStream.h"

namespace RakNet
{
// Texts in a bit stream: a 32-bit character count, then the characters, one byte each (no Huffman coding:
// both ends of every connection are this kit).
class StringCompressor
{
public:
    static StringCompressor* Instance();

    // Writes the text up to its terminating NUL, at most maxCharsToWrite characters when that is above 0.
    void EncodeString(const char* input, int maxCharsToWrite, BitStream* output);
    // Reads one text into a buffer of maxCharsToRead characters: a longer text is cut to maxCharsToRead - 1
    // characters and the rest skipped, so what follows it reads correctly. Always NUL-terminates the output.
    // Answers false, reading nothing, when the count or the characters are not all in the stream.
    bool DecodeString(char* output, int maxCharsToRead, BitStream* input);
};
} // namespace RakNet
