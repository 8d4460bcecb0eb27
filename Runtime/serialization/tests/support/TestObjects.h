#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"

#include <cstdint>
#include <vector>

// A stand-in for the object model's object reference: an instance ID that every kind stores as the pair
// (m_FileID, m_PathID). Without a serialized file behind the transfer the instance ID travels as the file ID.
struct TestReference
{
    int32_t m_InstanceID = 0;
    bool operator==(const TestReference&) const = default;
};

constexpr TransferMetaFlags kReferenceMemberFlag = 0x1;

template <typename TransferFunction>
void TransferTestReference(TestReference& reference, TransferFunction& transfer)
{
    transfer.Transfer(reference.m_InstanceID, "m_FileID", kReferenceMemberFlag);
    int64_t pathID = 0;
    transfer.Transfer(pathID, "m_PathID", kReferenceMemberFlag);
}

inline void TransferTestReference(TestReference& reference, ReferenceRemapTransfer& transfer)
{
    transfer.VisitReference(reference.m_InstanceID);
}

template <> struct SerializeTraits<TestReference>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("PPtr<Object>"); }
    template <typename TransferFunction> static void Transfer(TestReference& data, TransferFunction& transfer)
    {
        TransferTestReference(data, transfer);
    }
};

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
        transfer.Align();
        transfer.Transfer(m_Weight, "m_Weight");
    }
    bool operator==(const TestInner&) const = default;
};

constexpr TransferMetaFlags kTestReferenceFieldFlag = 0x10000;
constexpr TransferMetaFlags kTestReferenceArrayFlag = 0x800;

// An object of every shape a routine visits: strings, scalars of each width with alignment, a nested
// structure, arrays of structures, scalars, strings and references, a reference, and raw bytes.
struct TestObject
{
    EngineString m_Name;
    int16_t m_Short = 0;
    uint8_t m_Byte = 0;
    int64_t m_Long = 0;
    double m_Double = 0;
    TestInner m_Inner;
    dynamic_array<TestInner> m_Inners;
    std::vector<int32_t> m_Numbers;
    std::vector<EngineString> m_Tags;
    TestReference m_Reference;
    dynamic_array<TestReference> m_References;
    dynamic_array<uint8_t> m_Blob;

    static const char* GetTypeString() { return "TestObject"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(3);
        transfer.Transfer(m_Name, CommonString("m_Name"));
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
        int32_t blobSize = static_cast<int32_t>(m_Blob.size());
        transfer.TransferTypelessSize(blobSize, "m_Blob");
        if (transfer.IsReading())
            m_Blob.resize(static_cast<size_t>(blobSize));
        transfer.TransferTypelessBytes(blobSize, m_Blob.data());
    }

    bool operator==(const TestObject& other) const
    {
        return m_Name == other.m_Name && m_Short == other.m_Short && m_Byte == other.m_Byte &&
               m_Long == other.m_Long && m_Double == other.m_Double && m_Inner == other.m_Inner &&
               std::equal(m_Inners.begin(), m_Inners.end(), other.m_Inners.begin(), other.m_Inners.end()) &&
               m_Numbers == other.m_Numbers && m_Tags == other.m_Tags && m_Reference == other.m_Reference &&
               std::equal(m_References.begin(), m_References.end(), other.m_References.begin(),
                          other.m_References.end()) &&
               std::equal(m_Blob.begin(), m_Blob.end(), other.m_Blob.begin(), other.m_Blob.end());
    }
};

inline TestObject MakeTestObject()
{
    TestObject object;
    object.m_Name = "abcde";
    object.m_Short = -2;
    object.m_Byte = 0xAB;
    object.m_Long = 0x0102030405060708;
    object.m_Double = 2.5;
    object.m_Inner = {7, true, 1.5f};
    object.m_Inners.push_back({1, false, -1.0f});
    object.m_Inners.push_back({2, true, 0.25f});
    object.m_Numbers = {10, -20, 30};
    object.m_Tags = {"", "tag", "four"};
    object.m_Reference.m_InstanceID = -1234;
    object.m_References.push_back({42});
    object.m_References.push_back({0});
    object.m_Blob.push_back(9);
    object.m_Blob.push_back(8);
    object.m_Blob.push_back(7);
    object.m_Blob.push_back(6);
    object.m_Blob.push_back(5);
    return object;
}
