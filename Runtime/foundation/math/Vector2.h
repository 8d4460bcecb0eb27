/*
 * Holds two floats that start at zero, compares them exactly, and passes them to a transfer object
 * in x, y order after flagging the node.
 */
#pragma once
#include "Runtime/foundation/math/ValueMetaFlags.h"

struct Vector2f
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2f() = default;
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}

    constexpr bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }

    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kCompactValueMetaFlag);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};
