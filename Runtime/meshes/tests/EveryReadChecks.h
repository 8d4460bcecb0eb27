#pragma once
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The stored form of the object, then a new object of its class read from it by the plain and the guided
// read in the stored byte order and by the swapped and the guided read in the other one; each is checked. The
// guided read stops before the alignment bytes of a last field (`trailingPadding` of them).
template <typename T>
inline void ExpectEveryReadGivesTheValues(T& object, const std::function<void(T&)>& expect,
                                          size_t trailingPadding = 0)
{
    StoredForm form;
    BuildStoredTree(object, form.tree);
    form.bytes = WriteToBytes(object);
    const std::vector<uint8_t> swapped = SwappedStoredBytes(form);

    T* plain = Produce<T>();
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*plain, form.bytes), form.bytes.size());
    expect(*plain);
    EXPECT_EQ(WriteToBytes(*plain), form.bytes);
    T* swappedRead = Produce<T>();
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*swappedRead, swapped), swapped.size());
    expect(*swappedRead);
    for (bool bigEndian : {false, true})
    {
        T* guided = Produce<T>();
        EXPECT_EQ(ReadGuided(*guided, form.tree, bigEndian ? swapped : form.bytes,
                             bigEndian ? kTransferSwapEndianess : kNoTransferOptions),
                  form.bytes.size() - trailingPadding);
        expect(*guided);
    }
}
