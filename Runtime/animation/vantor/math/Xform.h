#pragma once
#include "Runtime/animation/vantor/math/Float4.h"

namespace vantor
{
// A rigid transform with scale: translation t (w 0), rotation quaternion q, scale s (w 1). The default is
// the identity. Stored as "xform": "t", "q", "s", each a "float4" (48 bytes).
struct xform
{
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    static const char* GetTypeString() { return "xform"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(t, "t");
        transfer.Transfer(q, "q");
        transfer.Transfer(s, "s");
    }

    friend constexpr bool operator==(const xform&, const xform&) = default;
};
static_assert(sizeof(xform) == 48 && alignof(xform) == 16);
} // namespace vantor
