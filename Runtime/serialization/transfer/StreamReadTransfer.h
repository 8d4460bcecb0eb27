#pragma once
#include "Runtime/serialization/transfer/StreamReadTransferBase.h"

// Reads data written by StreamWriteTransfer in the same byte order.
class StreamReadTransfer final : public StreamReadTransferBase<StreamReadTransfer, false>
{
public:
    using StreamReadTransferBase::StreamReadTransferBase;
};
