#pragma once
#include "Runtime/foundation/math/ValueMetaFlags.h"

#include <bit>
#include <cstdint>

// A float colour; channels are nominally 0..1.
struct ColorRGBA
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr ColorRGBA() = default;
    constexpr ColorRGBA(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}

    constexpr bool operator==(const ColorRGBA& c) const = default;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kCompactValueMetaFlag);
        transfer.Transfer(r, "r", kValuePartMetaFlag);
        transfer.Transfer(g, "g", kValuePartMetaFlag);
        transfer.Transfer(b, "b", kValuePartMetaFlag);
        transfer.Transfer(a, "a", kValuePartMetaFlag);
    }
};

// A byte colour in the memory order r, g, b, a (read as a little-endian 32-bit value: r in the low byte).
struct ColorRGBA32
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr ColorRGBA32() = default;
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA)
    {
    }
    // Each channel clamped to 0..1 (NaN counts as 0), scaled by 255, plus 0.5, truncated.
    explicit ColorRGBA32(const ColorRGBA& c)
        : r(ChannelToByte(c.r)), g(ChannelToByte(c.g)), b(ChannelToByte(c.b)), a(ChannelToByte(c.a))
    {
    }

    constexpr bool operator==(const ColorRGBA32& c) const = default;

    // Stored under the float colour's type name, as its version 2.
    static const char* GetTypeString() { return "ColorRGBA"; }
    // One "rgba" integer whose stored bytes are the colour's bytes in memory order, whatever the stream's
    // byte order: a byte-swapped read swaps the integer back after reading it.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t rgba = std::bit_cast<uint32_t>(*this);
        transfer.Transfer(rgba, "rgba", kValuePartMetaFlag);
        if (transfer.IsReading())
        {
            if (transfer.IsByteSwapped())
                rgba = __builtin_bswap32(rgba);
            *this = std::bit_cast<ColorRGBA32>(rgba);
        }
    }

private:
    static uint8_t ChannelToByte(float channel)
    {
        float clamped = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0f;
        return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
    }
};
