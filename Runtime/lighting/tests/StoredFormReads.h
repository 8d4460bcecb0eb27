#pragma once
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Reads an object's stored form into new objects of its class in every way loading does: the stream read
// (to the end, and written back to the same bytes), the byte-swapped stream read, and the guided read over
// the form's tree in both byte orders. Each object read is handed to the check.
template <typename T> void ExpectEveryReadOfStoredForm(const StoredForm& form, void (*check)(const T&))
{
    T* plain = Produce<T>();
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*plain, form.bytes), form.bytes.size());
    check(*plain);
    EXPECT_EQ(WriteToBytes(*plain), form.bytes);

    const std::vector<uint8_t> swapped = SwappedStoredBytes(form);
    T* fromSwapped = Produce<T>();
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*fromSwapped, swapped), swapped.size());
    check(*fromSwapped);

    for (bool bigEndian : {false, true})
    {
        T* guided = Produce<T>();
        ReadGuided(*guided, form.tree, bigEndian ? swapped : form.bytes,
                   bigEndian ? kTransferSwapEndianess : kNoTransferOptions);
        check(*guided);
    }
}
