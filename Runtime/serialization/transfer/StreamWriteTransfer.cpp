#include "Runtime/serialization/transfer/StreamWriteTransfer.h"

// Writes a 32-bit length, then the characters without a terminator; the string's SerializeTraits
// calls Align afterwards, so none happens here.
void StreamWriteTransfer::TransferString(EngineString& data)
{
    int32_t length = static_cast<int32_t>(data.size());
    m_Writer.Write(length);
    m_Writer.Write(data.data(), data.size());
}

void StreamWriteTransfer::TransferTypelessBytes(int32_t size, void* source)
{
    if (size > 0)
        m_Writer.Write(source, static_cast<size_t>(size));
    m_Writer.Align();
}
