#pragma once
#include <cstdint>

namespace vantor
{
// Four floats, 16-byte aligned: the unit of the runtime's vector arithmetic (positions, scales, quaternions
// x, y, z, w). Stored as "float4": "x", "y", "z", "w".
struct alignas(16) float4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr float4() = default;
    constexpr float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const char* GetTypeString() { return "float4"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }

    friend constexpr bool operator==(const float4&, const float4&) = default;
};
static_assert(sizeof(float4) == 16 && alignof(float4) == 16);

constexpr float4 operator+(const float4& a, const float4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr float4 operator-(const float4& a, const float4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr float4 operator-(const float4& a)
{
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr float4 operator*(const float4& a, const float4& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
constexpr float4 operator*(float s, const float4& a)
{
    return {s * a.x, s * a.y, s * a.z, s * a.w};
}
} // namespace vantor
