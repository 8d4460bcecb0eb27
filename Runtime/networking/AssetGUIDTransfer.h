#pragma once
#include "Runtime/foundation/hash/GUID.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"

#include <cstdint>

// An asset GUID in stored form: "GUID" of four "unsigned int" words, "data[0]" to "data[3]".
template <> struct SerializeTraits<GUID>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return "GUID"; }
    template <typename TransferFunction> static void Transfer(GUID& guid, TransferFunction& transfer)
    {
        transfer.Transfer(guid.data[0], "data[0]");
        transfer.Transfer(guid.data[1], "data[1]");
        transfer.Transfer(guid.data[2], "data[2]");
        transfer.Transfer(guid.data[3], "data[3]");
    }
};

// GUIDs in order of their four words as unsigned numbers, first word first.
struct AssetGUIDLess
{
    bool operator()(const GUID& left, const GUID& right) const
    {
        for (int word = 0; word < 4; ++word)
            if (left.data[word] != right.data[word])
                return left.data[word] < right.data[word];
        return false;
    }
};
