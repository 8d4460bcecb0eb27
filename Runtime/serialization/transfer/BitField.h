#pragma once
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstdint>

// A 32-bit layer mask as data stores it: "BitField" version 2 holding "m_Bits". Data of exactly version 1
// whose bit 5 is set gets bits 16 to 31 as well (those files had 16 layers).
struct BitField
{
    static constexpr TransferMetaFlags kBitsMetaFlags = 0x400001;

    uint32_t m_Bits = 0;

    static const char* GetTypeString() { return "BitField"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits", kBitsMetaFlags);
        if (transfer.IsOldVersion(1) && (m_Bits & 0x20) != 0)
            m_Bits |= 0xFFFF0000u;
    }
};
