#pragma once
#include "Runtime/animation/vantor/math/Xform.h"

namespace vantor
{
// The cross product of the x, y, z parts (w 0).
float4 Cross(const float4& a, const float4& b);

// The dot product and the length of the x, y, z parts.
float VectorDot(const float4& a, const float4& b);
float VectorLength(const float4& v);

// The rotation that turns the direction from into the direction to, its vector part weighted:
// normalise (weight (from x to), |from| |to| + from . to). Opposite directions (or one without length)
// have no axis to turn about and give the identity, so that a step applying it leaves its bone as it was.
float4 WeightedArcRotation(const float4& from, const float4& to, float weight);

// The vector rotated by the unit quaternion.
float4 Rotate(const float4& q, const float4& v);

// A parent's global transform composed with a child's local one: t = P.t + rotate(P.q, P.s L.t),
// q = normalise(P.q L.q), s = P.s L.s.
xform ComposeXform(const xform& parent, const xform& local);

// A global transform made local to its parent's global one: t = rotate(conj(P.q), G.t - P.t) / P.s,
// q = normalise(conj(P.q) G.q), s = G.s / P.s.
xform DecomposeXform(const xform& global, const xform& parent);

// The transform that undoes x: q = conj(x.q), s = 1 / x.s, t = (1 / x.s) rotate(conj(x.q), -x.t).
xform InverseXform(const xform& x);
} // namespace vantor
