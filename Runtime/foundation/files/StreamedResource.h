#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

// A serialized reference to a byte range of a file, from which audio clips stream their data.
struct StreamedResource
{
    // The meta flags m_Source is stored with.
    static constexpr uint32_t kSourceMetaFlags = 0x1;

    // The path of the file that holds the data.
    EngineString m_Source;
    uint64_t m_Offset = 0;
    uint64_t m_Size = 0;

    // Equal when path, offset and size are all equal.
    bool operator==(const StreamedResource& other) const = default;

    static const char* GetTypeString() { return "StreamedResource"; }
    // The path as a string (length, characters, alignment to 4), then offset and size as 8-byte values.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Source, "m_Source", kSourceMetaFlags);
        transfer.Transfer(m_Offset, "m_Offset");
        transfer.Transfer(m_Size, "m_Size");
    }
};
