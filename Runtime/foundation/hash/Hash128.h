#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

// A 128-bit hash as 16 bytes.
struct Hash128
{
    uint8_t bytes[16];

    // Stored as sixteen "UInt8" fields "bytes[0]" to "bytes[15]".
    static const char* GetTypeString() { return "Hash128"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static constexpr const char* kByteNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",
                                                       "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
                                                       "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                                       "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int index = 0; index < 16; ++index)
            transfer.Transfer(bytes[index], kByteNames[index]);
    }
};

// 32 lower-case hexadecimal digits, two per byte in byte order.
EngineString Hash128ToString(const Hash128& hash);
