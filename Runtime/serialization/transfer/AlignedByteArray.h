#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

#include <cstdint>

// A byte array stored as a "vector" of "UInt8" whose bytes are followed by alignment inside the field: the
// count, the bytes copied as they are in either byte order, then padding to a multiple of 4; the tree marks
// its "Array" node aligned. A holder visits its array through one made on the spot:
//   AlignedByteArray bytes{m_Bytes};
//   transfer.Transfer(bytes, "m_Bytes");
struct AlignedByteArray
{
    dynamic_array<uint8_t>& bytes;

    static const char* GetTypeString() { return CommonString("vector"); }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(bytes);
        transfer.Align();
    }
};
