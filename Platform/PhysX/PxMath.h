/*
 * Value types for 3D maths that the rest of the kit passes around: vectors, rotations, rigid poses
 * and boxes. They build on one another: a pose turns a vector through its quaternion and then adds
 * its offset, and a box is a pair of vectors. The operations return new values, apart from the
 * compound assignments and the writable index of the vector. The rotation formulas take a unit
 * quaternion for granted and do not check it, so input from outside goes through isSane or isUnit
 * and getNormalized first.
 */
#pragma once
#include "Platform/PhysX/PxTypes.h"

#include <cmath>

// The kit's vector, rotation, rigid transform and box.
namespace physx
{
class PxVec3
{
public:
    constexpr PxVec3() = default;
    constexpr explicit PxVec3(PxReal all) : x(all), y(all), z(all) {}
    constexpr PxVec3(PxReal ax, PxReal ay, PxReal az) : x(ax), y(ay), z(az) {}

    constexpr PxVec3 operator+(const PxVec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr PxVec3 operator-(const PxVec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr PxVec3 operator-() const { return {-x, -y, -z}; }
    constexpr PxVec3 operator*(PxReal f) const { return {x * f, y * f, z * f}; }
    // Division has no guard: a zero divisor gives infinities or NaN, which isFinite then catches.
    constexpr PxVec3 operator/(PxReal f) const { return {x / f, y / f, z / f}; }
    constexpr PxVec3& operator+=(const PxVec3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    constexpr PxVec3& operator-=(const PxVec3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    constexpr PxVec3& operator*=(PxReal f)
    {
        x *= f;
        y *= f;
        z *= f;
        return *this;
    }
    constexpr bool operator==(const PxVec3& v) const { return x == v.x && y == v.y && z == v.z; }
    // An index of 2 or more gives z, so an index out of range does not fail.
    PxReal& operator[](PxU32 index) { return index == 0 ? x : (index == 1 ? y : z); }
    PxReal operator[](PxU32 index) const { return index == 0 ? x : (index == 1 ? y : z); }

    constexpr PxReal dot(const PxVec3& v) const { return x * v.x + y * v.y + z * v.z; }
    // Right-handed: (1, 0, 0) cross (0, 1, 0) is (0, 0, 1), and swapping the operands flips the
    // sign.
    constexpr PxVec3 cross(const PxVec3& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    constexpr PxVec3 multiply(const PxVec3& v) const { return {x * v.x, y * v.y, z * v.z}; }
    constexpr PxReal magnitudeSquared() const { return dot(*this); }
    PxReal magnitude() const { return std::sqrt(magnitudeSquared()); }
    // A zero vector comes back as zero instead of NaN. So does one so short that its squares
    // underflow: with components of 1e-30 the squared length is already 0 in single precision.
    PxVec3 getNormalized() const
    {
        const PxReal length = magnitude();
        return length > 0.0f ? *this / length : PxVec3(0.0f);
    }
    PxVec3 abs() const { return {std::fabs(x), std::fabs(y), std::fabs(z)}; }
    // Per component, and fmin passes over a NaN when the other operand is a number, so the result
    // can be finite though an input was not.
    PxVec3 minimum(const PxVec3& v) const
    {
        return {std::fmin(x, v.x), std::fmin(y, v.y), std::fmin(z, v.z)};
    }
    PxVec3 maximum(const PxVec3& v) const
    {
        return {std::fmax(x, v.x), std::fmax(y, v.y), std::fmax(z, v.z)};
    }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }

    PxReal x = 0.0f;
    PxReal y = 0.0f;
    PxReal z = 0.0f;
};

inline PxVec3 operator*(PxReal f, const PxVec3& v)
{
    return v * f;
}

// A rotation as a unit quaternion (x, y, z imaginary, w real).
class PxQuat
{
public:
    constexpr PxQuat() = default;
    constexpr PxQuat(PxReal ax, PxReal ay, PxReal az, PxReal aw) : x(ax), y(ay), z(az), w(aw) {}

    // The Hamilton product: (a * b) turns a vector by b first and then by a, so the order of the
    // factors matters.
    constexpr PxQuat operator*(const PxQuat& q) const
    {
        return {w * q.x + q.w * x + y * q.z - q.y * z, w * q.y + q.w * y + z * q.x - q.z * x,
                w * q.z + q.w * z + x * q.y - q.x * y, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Compares components exactly; q and -q are the same rotation but are not equal here.
    constexpr bool operator==(const PxQuat& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    // This is the inverse only at unit length, as the result is not divided by the squared length.
    constexpr PxQuat getConjugate() const { return {-x, -y, -z, w}; }
    PxReal magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    // A quaternion of zero length becomes the identity, so the result can still be used as a
    // rotation.
    PxQuat getNormalized() const
    {
        const PxReal length = magnitude();
        return length > 0.0f ? PxQuat(x / length, y / length, z / length, w / length) : PxQuat();
    }
    bool isFinite() const
    {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
    }
    // Stricter than isSane: a length of 1.005 is refused here but passes there.
    bool isUnit() const { return isFinite() && std::fabs(magnitude() - 1.0f) < 1e-4f; }
    // Close enough to unit length to be taken (and normalised) by the kit's setters.
    bool isSane() const { return isFinite() && std::fabs(magnitude() - 1.0f) < 1e-2f; }
    constexpr bool isIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }

    // The vector turned by this rotation, and by its inverse.
    constexpr PxVec3 rotate(const PxVec3& v) const
    {
        // Expands 2(w² - 0.5)v + 2w(q × v) + 2q(q · v), with the factor 2 folded into v. For a
        // quarter turn about z, q = (0, 0, 0.707, 0.707), and v = (1, 0, 0): w2 and dot2 are 0,
        // and y becomes 0.707 * 2 * 0.707 = 1, giving (0, 1, 0). At other lengths the result is
        // wrong, not merely scaled: an all-zero q returns -v.
        const PxReal vx = 2.0f * v.x, vy = 2.0f * v.y, vz = 2.0f * v.z;
        const PxReal w2 = w * w - 0.5f;
        const PxReal dot2 = x * vx + y * vy + z * vz;
        return {vx * w2 + (y * vz - z * vy) * w + x * dot2, vy * w2 + (z * vx - x * vz) * w + y * dot2,
                vz * w2 + (x * vy - y * vx) * w + z * dot2};
    }
    constexpr PxVec3 rotateInv(const PxVec3& v) const { return getConjugate().rotate(v); }
    constexpr PxVec3 getBasisVector0() const { return rotate(PxVec3(1.0f, 0.0f, 0.0f)); }

    PxReal x = 0.0f;
    PxReal y = 0.0f;
    PxReal z = 0.0f;
    PxReal w = 1.0f;
};

// A rigid transform: rotation q, then translation p.
class PxTransform
{
public:
    constexpr PxTransform() = default;
    constexpr explicit PxTransform(const PxVec3& position) : p(position) {}
    constexpr explicit PxTransform(const PxQuat& rotation) : q(rotation) {}
    constexpr PxTransform(const PxVec3& position, const PxQuat& rotation) : q(rotation), p(position) {}

    constexpr PxVec3 transform(const PxVec3& v) const { return q.rotate(v) + p; }
    // Undoes transform in reverse order: the offset comes off first, then the rotation.
    constexpr PxVec3 transformInv(const PxVec3& v) const { return q.rotateInv(v - p); }
    // Applies t first, then this pose, so a child's local pose goes on the right of its parent's.
    constexpr PxTransform operator*(const PxTransform& t) const { return {q.rotate(t.p) + p, q * t.q}; }
    // Solving v' = q v + p for v gives an offset of -p turned back by q; negating p alone would
    // hold only without a rotation.
    constexpr PxTransform getInverse() const { return {q.rotateInv(-p), q.getConjugate()}; }
    constexpr bool operator==(const PxTransform& t) const { return p == t.p && q == t.q; }
    bool isValid() const { return p.isFinite() && q.isUnit(); }
    bool isSane() const { return p.isFinite() && q.isSane(); }
    PxTransform getNormalized() const { return PxTransform(p, q.getNormalized()); }
    bool isFinite() const { return p.isFinite() && q.isFinite(); }

    PxQuat q;
    PxVec3 p;
};

// An axis-aligned box by its corners.
class PxBounds3
{
public:
    constexpr PxBounds3() = default;
    constexpr PxBounds3(const PxVec3& low, const PxVec3& high) : minimum(low), maximum(high) {}

    constexpr PxVec3 getCenter() const { return (minimum + maximum) * 0.5f; }
    constexpr PxVec3 getExtents() const { return (maximum - minimum) * 0.5f; }
    // Tests x alone, which is enough to recognise the default box, inverted on each axis.
    constexpr bool isEmpty() const { return minimum.x > maximum.x; }

    // The corners start inverted, so taking the minimum and maximum with a first point within that
    // range yields that point.
    PxVec3 minimum{1e30f};
    PxVec3 maximum{-1e30f};
};
} // namespace physx
