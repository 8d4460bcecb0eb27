#pragma once
#include "Runtime/foundation/math/Rect.h"

#include <cstdint>

// The four edges of a border, margin, padding or overflow, in whole units.
struct RectOffset
{
    int32_t m_Left = 0;
    int32_t m_Right = 0;
    int32_t m_Top = 0;
    int32_t m_Bottom = 0;

    constexpr bool operator==(const RectOffset&) const = default;

    int32_t GetHorizontal() const { return m_Left + m_Right; }
    int32_t GetVertical() const { return m_Top + m_Bottom; }
    // The rect with the edges taken off: moved right by left and down by top, narrowed and lowered by both.
    Rectf Remove(const Rectf& rect) const;

    static const char* GetTypeString() { return "RectOffset"; }
    // Four ints, 16 bytes, no alignment.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Left, "m_Left");
        transfer.Transfer(m_Right, "m_Right");
        transfer.Transfer(m_Top, "m_Top");
        transfer.Transfer(m_Bottom, "m_Bottom");
    }
};
