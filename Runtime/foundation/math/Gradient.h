#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/ValueMetaFlags.h"

#include <cstdint>

// A colour gradient of up to eight colour keys and eight alpha keys, all in fixed storage. Key k's r, g, b
// belong to colour key k and its a to alpha key k; times run 0..65535 for 0..1. Evaluation belongs to the
// gradient's users.
class GradientNEW
{
public:
    static constexpr int kMaxKeys = 8;

    // Two opaque white keys of each kind at times 0 and 65535; the other keys zero.
    GradientNEW();

    // Repairs a gradient read with fewer than two keys of a kind into a constant two-key one, and lowers
    // counts above the maximum to the maximum.
    void ValidateKeyCounts();

    static const char* GetTypeString() { return "GradientNEW"; }
    // Stream layout: eight keys, eight colour times, eight alpha times, the two counts, alignment to 4
    // (66 bytes of data padded to 68). Every read repairs the key counts.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;
};

template <class TransferFunction> void GradientNEW::Transfer(TransferFunction& transfer)
{
    static constexpr const char* kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3",
                                                        "key4", "key5", "key6", "key7"};
    static constexpr const char* kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                              "ctime4", "ctime5", "ctime6", "ctime7"};
    static constexpr const char* kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                              "atime4", "atime5", "atime6", "atime7"};
    for (int k = 0; k < kMaxKeys; ++k)
        transfer.Transfer(m_Keys[k], kKeyNames[k], kValuePartMetaFlag);
    for (int k = 0; k < kMaxKeys; ++k)
        transfer.Transfer(m_ColorTimes[k], kColorTimeNames[k], kValuePartMetaFlag);
    for (int k = 0; k < kMaxKeys; ++k)
        transfer.Transfer(m_AlphaTimes[k], kAlphaTimeNames[k], kValuePartMetaFlag);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys", kValuePartMetaFlag);
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys", kValuePartMetaFlag);
    transfer.Align();

    if (transfer.IsReading())
        ValidateKeyCounts();
}
