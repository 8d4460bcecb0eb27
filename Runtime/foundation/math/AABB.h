#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <limits>

// An axis-aligned box as centre and half-sizes (never negative for a valid box).
struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;

    constexpr AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }

    // True for a point inside or on the surface.
    bool Contains(const Vector3f& p) const;

    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }
};

// An axis-aligned box as its two extreme corners. The default box is empty (min +infinity, max
// -infinity), ready to grow.
struct MinMaxAABB
{
    Vector3f m_Min = Vector3f(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::infinity());
    Vector3f m_Max =
        Vector3f(-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                 -std::numeric_limits<float>::infinity());

    constexpr MinMaxAABB() = default;
    constexpr MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}

    // Grows the box to include p.
    void Encapsulate(const Vector3f& p)
    {
        m_Min = Min(m_Min, p);
        m_Max = Max(m_Max, p);
    }
};

// Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
void GetAABBCorners(const AABB& box, Vector3f out[8]);
// Ring order: (min x, min y), (max x, min y), (max x, max y), (min x, max y) at min z, then the same at max
// z.
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f out[8]);
