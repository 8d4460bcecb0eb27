/*
 * Describes to the serializer how one channel record is stored, by passing its four fields to the
 * transfer function in a fixed order.
 */
#pragma once
#include "Runtime/gfx_device/VertexDeclarationCache.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"

// The stored channel record: "ChannelInfo" of four "UInt8" fields.
template <> struct SerializeTraits<ChannelInfo>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return "ChannelInfo"; }
    template <typename TransferFunction> static void Transfer(ChannelInfo& data, TransferFunction& transfer)
    {
        // The order and the names given here make up the stored form, so changing either changes
        // the data that is read and written.
        transfer.Transfer(data.stream, "stream");
        transfer.Transfer(data.offset, "offset");
        transfer.Transfer(data.format, "format");
        transfer.Transfer(data.dimension, "dimension");
    }
};
