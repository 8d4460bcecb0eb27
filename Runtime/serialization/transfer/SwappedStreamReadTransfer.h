#pragma once
#include "Runtime/serialization/transfer/StreamReadTransferBase.h"

// Reads data written in the other byte order: as StreamReadTransfer, every scalar byte-swapped.
class SwappedStreamReadTransfer final : public StreamReadTransferBase<SwappedStreamReadTransfer, true>
{
public:
    using StreamReadTransferBase::StreamReadTransferBase;
};
