/*
 * Holds three floats with component-wise arithmetic, and builds products, lengths and bounds on
 * them. Dot feeds SqrMagnitude, whose root is Magnitude, which Normalize divides by. Transfer
 * visits x, y and z in that order.
 */
#pragma once
#include "Runtime/foundation/math/ValueMetaFlags.h"

#include <cmath>

struct Vector3f
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3f() = default;
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

    // Component by index: 0 x, 1 y, 2 z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // There is no range check: an index other than 0 or 1 reaches z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3f operator+(const Vector3f& v) const { return Vector3f(x + v.x, y + v.y, z + v.z); }
    constexpr Vector3f operator-(const Vector3f& v) const { return Vector3f(x - v.x, y - v.y, z - v.z); }
    constexpr Vector3f operator-() const { return Vector3f(-x, -y, -z); }
    constexpr Vector3f operator*(float s) const { return Vector3f(x * s, y * s, z * s); }
    constexpr Vector3f operator/(float s) const { return Vector3f(x / s, y / s, z / s); }
    constexpr bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }

    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Set before the fields are transferred, because they inherit the flag from this node.
        transfer.AddMetaFlag(kCompactValueMetaFlag);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

constexpr float Dot(const Vector3f& a, const Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Right-handed order: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the arguments flips
// the sign.
constexpr Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Avoids the square root, so (3, 4, 0) gives 25 where Magnitude gives 5.
constexpr float SqrMagnitude(const Vector3f& v)
{
    return Dot(v, v);
}

inline float Magnitude(const Vector3f& v)
{
    return std::sqrt(SqrMagnitude(v));
}

// Divides by the length; a zero vector gives non-finite components, so callers test the length first.
inline Vector3f Normalize(const Vector3f& v)
{
    return v / Magnitude(v);
}

// On a tie or a NaN the comparison is false and a's component stays, so the argument order can
// matter.
constexpr Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z);
}

constexpr Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z);
}
