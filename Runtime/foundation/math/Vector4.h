/*
 * Holds four floats, all zero by default including w, and passes them to a transfer object in x,
 * y, z, w order after flagging the node.
 */
#pragma once
#include "Runtime/foundation/math/ValueMetaFlags.h"

struct Vector4f
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4f() = default;
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    /* Exact comparison: a vector with a NaN component differs even from itself. */
    constexpr bool operator==(const Vector4f& v) const
    {
        return x == v.x && y == v.y && z == v.z && w == v.w;
    }

    static const char* GetTypeString() { return "Vector4f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kCompactValueMetaFlag);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};
