#include "Runtime/serialization/transfer/TypeConversions.h"

#include "Runtime/foundation/containers/LabelledAllocator.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <type_traits>
#include <utility>

namespace
{
struct TypePairLess
{
    bool operator()(const std::pair<const char*, const char*>& a,
                    const std::pair<const char*, const char*>& b) const
    {
        int stored = std::strcmp(a.first, b.first);
        return stored != 0 ? stored < 0 : std::strcmp(a.second, b.second) < 0;
    }
};

using ConversionKey = std::pair<const char*, const char*>;
using ConversionTable =
    std::map<ConversionKey, TypeConversionFunction, TypePairLess,
             StaticLabelAllocator<std::pair<const ConversionKey, TypeConversionFunction>, kMemSerialization>>;

// Created on first use, destroyed with the program's statics.
ConversionTable& GetConversionTable()
{
    static ConversionTable table;
    return table;
}

// A double beyond the float range becomes the infinity of its sign (a plain cast would be undefined).
float NarrowToFloat(double value)
{
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Reads the stored value (swapped under the option) and stores it as the wanted type.
template <typename Stored, typename Wanted> bool Convert(void* destination, TypeTreeReadTransfer& transfer)
{
    Stored stored;
    transfer.ReadValueAt(stored, transfer.GetFieldPosition());
    Wanted wanted;
    if constexpr (std::is_same_v<Wanted, bool>)
        wanted = stored != 0;
    else if constexpr (std::is_same_v<Stored, double> && std::is_same_v<Wanted, float>)
        wanted = NarrowToFloat(stored);
    else
        wanted = static_cast<Wanted>(stored);
    std::memcpy(destination, &wanted, sizeof(Wanted));
    return true;
}

// Integers: the cast sign-extends signed stored types, zero-extends unsigned ones and bool, and keeps the
// low bytes when narrowing.
template <typename Stored> void RegisterIntegerConversions(const char* storedType)
{
    RegisterConversion(storedType, "UInt64", &Convert<Stored, uint64_t>);
    RegisterConversion(storedType, "SInt64", &Convert<Stored, int64_t>);
    RegisterConversion(storedType, "int", &Convert<Stored, int32_t>);
    RegisterConversion(storedType, "unsigned int", &Convert<Stored, uint32_t>);
    RegisterConversion(storedType, "UInt16", &Convert<Stored, uint16_t>);
    RegisterConversion(storedType, "SInt16", &Convert<Stored, int16_t>);
    RegisterConversion(storedType, "UInt8", &Convert<Stored, uint8_t>);
    RegisterConversion(storedType, "SInt8", &Convert<Stored, int8_t>);
    RegisterConversion(storedType, "bool", &Convert<Stored, bool>);
}
} // namespace

TypeConversionFunction FindConversion(const char* storedType, const char* wantedType)
{
    if (storedType == nullptr || wantedType == nullptr)
        return nullptr;
    const ConversionTable& table = GetConversionTable();
    ConversionTable::const_iterator found = table.find(ConversionKey(storedType, wantedType));
    return found == table.end() ? nullptr : found->second;
}

void RegisterConversion(const char* storedType, const char* wantedType, TypeConversionFunction function)
{
    GetConversionTable()[ConversionKey(storedType, wantedType)] = function;
}

void ClearAllowedConversions()
{
    GetConversionTable().clear();
}

void RegisterAllowedConversions()
{
    RegisterConversion("float", "double", &Convert<float, double>);
    RegisterConversion("double", "float", &Convert<double, float>);
    RegisterConversion("int", "float", &Convert<int32_t, float>);
    RegisterIntegerConversions<uint64_t>("UInt64");
    RegisterIntegerConversions<int32_t>("int");
    RegisterIntegerConversions<uint32_t>("unsigned int");
    RegisterIntegerConversions<uint16_t>("UInt16");
    RegisterIntegerConversions<int16_t>("SInt16");
    RegisterIntegerConversions<uint8_t>("UInt8");
    RegisterIntegerConversions<int8_t>("SInt8");
    // A stored bool is its byte: widened as it is, and != 0 as a bool.
    RegisterIntegerConversions<uint8_t>("bool");
}
