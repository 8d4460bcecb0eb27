/*
 * Gives the kit fixed-width scalar names and PxFlags, a typed wrapper around the bits of one
 * enumeration. Operations on a PxFlags yield a PxFlags again, so sets of different enumerations
 * don't mix by accident. PX_FLAGS_OPERATORS adds the same operators for bare enumerators by
 * wrapping them in PxFlags first.
 */
#pragma once
#include <cstdint>

// The kit's scalar types and its flag sets: a set of bits of one enumeration, stored in an unsigned type.
namespace physx
{
using PxU8 = uint8_t;
using PxU16 = uint16_t;
using PxU32 = uint32_t;
using PxI32 = int32_t;
using PxU64 = uint64_t;
using PxReal = float;

template <typename Enum, typename Storage> class PxFlags
{
public:
    constexpr PxFlags() = default;
    // Implicit, so a single enumerator can be passed where a set is expected; the constructor from
    // raw bits is explicit, so a plain integer has to be converted on purpose.
    constexpr PxFlags(Enum bit) : m_Bits(static_cast<Storage>(bit)) {}
    constexpr explicit PxFlags(Storage bits) : m_Bits(bits) {}

    constexpr bool isSet(Enum bit) const
    {
        // Compares with the whole value instead of testing for nonzero, so an enumerator made of
        // several bits counts as set only when they are all there: bits 01 tested against 11 give
        // false. An enumerator of value 0 counts as set in any set.
        return (m_Bits & static_cast<Storage>(bit)) == static_cast<Storage>(bit);
    }
    constexpr PxFlags& set(Enum bit)
    {
        m_Bits |= static_cast<Storage>(bit);
        return *this;
    }
    constexpr PxFlags& clear(Enum bit)
    {
        // The complement of a narrow type is computed as int, so it is cast back to the storage
        // width: for PxU8, the complement of 0x01 becomes 0xFE.
        m_Bits &= static_cast<Storage>(~static_cast<Storage>(bit));
        return *this;
    }

    constexpr PxFlags operator|(PxFlags other) const
    {
        return PxFlags(static_cast<Storage>(m_Bits | other.m_Bits));
    }
    constexpr PxFlags operator&(PxFlags other) const
    {
        return PxFlags(static_cast<Storage>(m_Bits & other.m_Bits));
    }
    constexpr PxFlags operator^(PxFlags other) const
    {
        return PxFlags(static_cast<Storage>(m_Bits ^ other.m_Bits));
    }
    // Turns on every unused bit of the storage as well, so the result serves as a mask for
    // operator& and need not equal a combination of named enumerators.
    constexpr PxFlags operator~() const { return PxFlags(static_cast<Storage>(~m_Bits)); }
    constexpr PxFlags& operator|=(PxFlags other)
    {
        m_Bits |= other.m_Bits;
        return *this;
    }
    constexpr PxFlags& operator&=(PxFlags other)
    {
        m_Bits &= other.m_Bits;
        return *this;
    }
    constexpr bool operator==(PxFlags other) const { return m_Bits == other.m_Bits; }
    constexpr explicit operator bool() const { return m_Bits != 0; }
    constexpr explicit operator Storage() const { return m_Bits; }

private:
    Storage m_Bits = 0;
};
} // namespace physx

// Lets two bits of an enumeration combine into its flag set.
#define PX_FLAGS_OPERATORS(Enum, Storage)                                                                    \
    constexpr ::physx::PxFlags<Enum, Storage> operator|(Enum a, Enum b)                                      \
    {                                                                                                        \
        return ::physx::PxFlags<Enum, Storage>(a) | ::physx::PxFlags<Enum, Storage>(b);                      \
    }                                                                                                        \
    constexpr ::physx::PxFlags<Enum, Storage> operator&(Enum a, Enum b)                                      \
    {                                                                                                        \
        return ::physx::PxFlags<Enum, Storage>(a) & ::physx::PxFlags<Enum, Storage>(b);                      \
    }                                                                                                        \
    constexpr ::physx::PxFlags<Enum, Storage> operator~(Enum a)                                              \
    {                                                                                                        \
        return ~::physx::PxFlags<Enum, Storage>(a);                                                          \
    }
