#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/strings/PooledString.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// How a type travels through the transfer kinds: its serialized type name and what a visit of it does.
//
// The primary template serves structures: a class with `static const char* GetTypeString()` and a member
// template `template <typename TransferFunction> void Transfer(TransferFunction& transfer)` that visits its
// fields. Scalars, strings and arrays have the specialisations below; higher libraries specialise it for
// their own leaf types (the object model for its object references).
template <typename T> struct SerializeTraits
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return T::GetTypeString(); }
    template <typename TransferFunction> static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

// Scalars: one fixed-size leaf, native byte order in memory.
template <typename T> struct BasicTypeSerializeTraits
{
    static constexpr bool kIsBasicType = true;
    template <typename TransferFunction> static void Transfer(T& data, TransferFunction& transfer)
    {
        transfer.TransferBasicData(data);
    }
};

#define OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(Type, TypeName)                                                    \
    template <> struct SerializeTraits<Type> : BasicTypeSerializeTraits<Type>                                \
    {                                                                                                        \
        static const char* GetTypeString() { return CommonString(TypeName); }                                \
    };

OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(bool, "bool")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(char, "char")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(int8_t, "SInt8")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(uint8_t, "UInt8")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(int16_t, "SInt16")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(uint16_t, "UInt16")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(int32_t, "int")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(uint32_t, "unsigned int")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(int64_t, "SInt64")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(uint64_t, "UInt64")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(float, "float")
OXLEN_BASIC_TYPE_SERIALIZE_TRAITS(double, "double")

#undef OXLEN_BASIC_TYPE_SERIALIZE_TRAITS

// A string: an array of "char" followed by alignment, in every kind.
template <> struct SerializeTraits<EngineString>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("string"); }
    template <typename TransferFunction> static void Transfer(EngineString& data, TransferFunction& transfer)
    {
        transfer.TransferString(data);
        transfer.Align();
    }
};

// A shared text (an object's name): stored exactly as a string. A text read is set under the String label.
template <> struct SerializeTraits<PooledString>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("string"); }
    template <typename TransferFunction> static void Transfer(PooledString& data, TransferFunction& transfer)
    {
        EngineString text;
        if constexpr (TransferFunction::IsWriting())
            text = data.c_str();
        transfer.TransferString(text);
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
            data.Set(text.c_str(), kMemString);
    }
};

// Arrays: a count followed by the elements; in the tree a "vector" node holding one "Array".
template <typename T> struct SerializeTraits<dynamic_array<T>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("vector"); }
    template <typename TransferFunction>
    static void Transfer(dynamic_array<T>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

template <typename T, typename Allocator> struct SerializeTraits<std::vector<T, Allocator>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("vector"); }
    template <typename TransferFunction>
    static void Transfer(std::vector<T, Allocator>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

// A pair: a "pair" structure of "first" and "second" (the elements of maps stored as arrays, kerning
// entries).
template <typename First, typename Second> struct SerializeTraits<std::pair<First, Second>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("pair"); }
    template <typename TransferFunction>
    static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, CommonString("first"));
        transfer.Transfer(data.second, CommonString("second"));
    }
};

// The element a map is stored as and read into: its entry with a key that can be assigned.
template <typename Map> using MapEntry = std::pair<typename Map::key_type, typename Map::mapped_type>;

// A map: stored as an array of its entries, each a "pair" of key ("first") and value ("second"), in key
// order; in the tree a "map" node holding one "Array" of "pair". Reading rebuilds the map from the stored
// entries.
template <typename Key, typename Value, typename Compare, typename Allocator>
struct SerializeTraits<std::map<Key, Value, Compare, Allocator>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("map"); }
    template <typename TransferFunction>
    static void Transfer(std::map<Key, Value, Compare, Allocator>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
};
