#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"

// A map stored as an array of pairs, kept in memory in its stored order: a "map" node holding an "Array" of
// its elements, each a structure whose type is "pair" with the fields "first" and "second".
template <typename Pair> class StoredPairMap : public dynamic_array<Pair>
{
public:
    using dynamic_array<Pair>::dynamic_array;
};

template <typename Pair> struct SerializeTraits<StoredPairMap<Pair>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("map"); }
    template <typename TransferFunction>
    static void Transfer(StoredPairMap<Pair>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};
