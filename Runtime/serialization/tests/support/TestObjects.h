/*
 * Provides an object that can be filled with known values, sent through a transfer and compared
 * with the result. FillTestObject sets the fields, TestObject's Transfer visits them in a fixed
 * order, which is also their stored order in the binary kinds, and operator== compares two objects
 * field by field. TestInner is reached both as a single field and as an array element. A field
 * added to TestObject needs its own line in Transfer, operator== and FillTestObject, or its loss
 * goes unnoticed.
 */
#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// A nested structure: int, bool, alignment, float.
struct TestInner
{
    int32_t m_Count = 0;
    bool m_Flag = false;
    float m_Weight = 0;

    static const char* GetTypeString() { return "TestInner"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_Flag, "m_Flag");
        // Counted from a multiple of 4, the bool ends at byte 5; the padding puts the float at
        // byte 8, so a stored element takes 12 bytes.
        transfer.Align();
        transfer.Transfer(m_Weight, "m_Weight");
    }
    // The defaulted comparison covers a member added here without an edit, unlike the handwritten
    // one in TestObject.
    bool operator==(const TestInner&) const = default;
};

// Two different single bits, so the meta flags tell a visit of m_Reference from one of
// m_References.
constexpr TransferMetaFlags kTestReferenceFieldFlag = 0x10000;
constexpr TransferMetaFlags kTestReferenceArrayFlag = 0x800;

// An object of every shape a routine visits: its base's name, scalars of each width with alignment, a nested
// structure, arrays of structures, scalars and strings, a reference, an array of references to its own class,
// and raw bytes. Its transfer runs through the record the tests' environment registers for it, as for a class
// of the object model.
class TestObject : public NamedObject
{
    OXLEN_CLASS_WITH_ID(TestObject, NamedObject, 304, false)

public:
    explicit TestObject(MemoryLabel label = kMemBaseObject, ObjectCreationMode mode = kCreateObjectDefault)
        : NamedObject(label, mode)
    {
    }

    int16_t m_Short = 0;
    uint8_t m_Byte = 0;
    int64_t m_Long = 0;
    double m_Double = 0;
    TestInner m_Inner;
    dynamic_array<TestInner> m_Inners;
    std::vector<int32_t> m_Numbers;
    std::vector<EngineString> m_Tags;
    PPtr<Object> m_Reference;
    dynamic_array<PPtr<TestObject>> m_References;
    dynamic_array<uint8_t> m_Blob;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.SetVersion(3);
        transfer.Transfer(m_Short, "m_Short");
        transfer.Transfer(m_Byte, "m_Byte");
        transfer.Align();
        transfer.Transfer(m_Long, "m_Long");
        transfer.Transfer(m_Double, "m_Double");
        transfer.Transfer(m_Inner, "m_Inner");
        transfer.Transfer(m_Inners, "m_Inners");
        transfer.Transfer(m_Numbers, "m_Numbers");
        transfer.Transfer(m_Tags, "m_Tags");
        transfer.Transfer(m_Reference, "m_Reference", kTestReferenceFieldFlag);
        transfer.Transfer(m_References, "m_References", kTestReferenceArrayFlag);
        // The size travels ahead of the bytes because a reader must size the array before filling
        // it; when writing, it is the array's current size.
        int32_t blobSize = static_cast<int32_t>(m_Blob.size());
        transfer.TransferTypelessSize(blobSize, "m_Blob");
        if (transfer.IsReading())
            m_Blob.resize(static_cast<size_t>(blobSize));
        // data() is taken only after the resize, which may move the storage.
        transfer.TransferTypelessBytes(blobSize, m_Blob.data());
    }

    std::vector<int32_t> ReferenceIDs() const
    {
        std::vector<int32_t> ids;
        for (const PPtr<TestObject>& reference : m_References)
            ids.push_back(reference.GetInstanceID());
        return ids;
    }

    // Names compare by their characters, references by instance ID. The four-iterator std::equal
    // is also false when lengths differ. The two objects' own instance IDs take no part, so a copy
    // can equal its source.
    bool operator==(const TestObject& other) const
    {
        return std::strcmp(GetName(), other.GetName()) == 0 && m_Short == other.m_Short &&
               m_Byte == other.m_Byte && m_Long == other.m_Long && m_Double == other.m_Double &&
               m_Inner == other.m_Inner &&
               std::equal(m_Inners.begin(), m_Inners.end(), other.m_Inners.begin(), other.m_Inners.end()) &&
               m_Numbers == other.m_Numbers && m_Tags == other.m_Tags &&
               m_Reference.GetInstanceID() == other.m_Reference.GetInstanceID() &&
               ReferenceIDs() == other.ReferenceIDs() &&
               std::equal(m_Blob.begin(), m_Blob.end(), other.m_Blob.begin(), other.m_Blob.end());
    }
};

// Gives the object a value in every field.
inline void FillTestObject(TestObject& object)
{
    object.SetName("abcde");
    object.m_Short = -2;
    object.m_Byte = 0xAB;
    // Eight different bytes make a wrong byte order visible: swapped, the value would be
    // 0x0807060504030201.
    object.m_Long = 0x0102030405060708;
    object.m_Double = 2.5;
    object.m_Inner = {7, true, 1.5f};
    // push_back appends, so the object must be fresh: a second call would leave 4 elements here
    // and 10 bytes in m_Blob.
    object.m_Inners.push_back({1, false, -1.0f});
    object.m_Inners.push_back({2, true, 0.25f});
    object.m_Numbers = {10, -20, 30};
    object.m_Tags = {"", "tag", "four"};
    object.m_Reference.SetInstanceID(-1234);
    object.m_References.resize(2);
    object.m_References[0].SetInstanceID(42);
    object.m_References[1].SetInstanceID(0);
    object.m_Blob.push_back(9);
    object.m_Blob.push_back(8);
    object.m_Blob.push_back(7);
    object.m_Blob.push_back(6);
    object.m_Blob.push_back(5);
}
