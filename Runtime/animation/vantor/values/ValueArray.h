#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/blob/OffsetPtr.h"
#include "Runtime/animation/vantor/math/Float4.h"

#include <cstdint>

namespace vantor
{
// The type codes of values. Bools and triggers share the bool slots; codes 0, 2, 5 and any other code get
// no slot.
enum ValueType : uint32_t
{
    kValueTypeFloat = 1,
    kValueTypeInt = 3,
    kValueTypeBool = 4,
    kValueTypePosition = 6,
    kValueTypeQuaternion = 7,
    kValueTypeScale = 8,
    kValueTypeTrigger = 9,
};

// The groups of a value array, in their fixed order.
enum class ValueGroup
{
    kBool,
    kInt,
    kFloat,
    kPosition,
    kQuaternion,
    kScale,
    kNone,
};

constexpr ValueGroup GroupOfValueType(uint32_t type)
{
    switch (type)
    {
    case kValueTypeBool:
    case kValueTypeTrigger:
        return ValueGroup::kBool;
    case kValueTypeInt:
        return ValueGroup::kInt;
    case kValueTypeFloat:
        return ValueGroup::kFloat;
    case kValueTypePosition:
        return ValueGroup::kPosition;
    case kValueTypeQuaternion:
        return ValueGroup::kQuaternion;
    case kValueTypeScale:
        return ValueGroup::kScale;
    default:
        return ValueGroup::kNone;
    }
}

// One entry of a value array constant: the value's ID, a word this runtime does not read, the type code and
// the value's slot in the group of its type. A new entry has type 10, which belongs to no group.
struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_Unused = 0;
    uint32_t m_Type = 10;
    uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_Unused, "m_Unused");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};
static_assert(sizeof(ValueConstant) == 16);

// Which value sits where in the value arrays made from it: its entries in the order their owner lists them.
struct ValueArrayConstant
{
    uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_Count, m_ValueArray, "m_ValueArray");
    }
};

// The values of one evaluation, one array per group: bools and triggers one byte each, ints, floats, and
// positions, quaternions and scales as float4.
struct ValueArray
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<bool> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<int32_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<float4> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<float4> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<float4> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_BoolCount, m_BoolValues, "m_BoolValues");
        TransferBlobArray(transfer, m_IntCount, m_IntValues, "m_IntValues");
        TransferBlobArray(transfer, m_FloatCount, m_FloatValues, "m_FloatValues");
        TransferBlobArray(transfer, m_PositionCount, m_PositionValues, "m_PositionValues");
        TransferBlobArray(transfer, m_QuaternionCount, m_QuaternionValues, "m_QuaternionValues");
        TransferBlobArray(transfer, m_ScaleCount, m_ScaleValues, "m_ScaleValues");
    }
};
static_assert(sizeof(ValueArray) == 144);

// Per value of the int, float, position, quaternion and scale groups, one flag (0 or 1); the bool group is
// always empty.
struct ValueArrayMask
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<bool> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<bool> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<bool> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<bool> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<bool> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<bool> m_ScaleValues;
};

// Per value of the same five groups, the weight a blend has gathered; the bool group is always empty.
struct ValueArrayWeight
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<float> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<float> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<float> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<float> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<float> m_ScaleValues;
};
} // namespace vantor
