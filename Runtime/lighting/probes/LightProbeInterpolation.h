#pragma once
#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/lighting/probes/LightProbeData.h"

#include <cstdint>

class LightProbes;

// The weights of a point in an outer cell: behind the hull face (s < 0) (0, 0, 0, -1) with s as the ray
// parameter; in front of it the ray parameter t that moves the face along its probes' hull rays onto the
// point, and the point's barycentric weights in the moved face with a fourth weight of 0. A cubic cell
// (fourth corner -1) solves its equation in double precision, a quadratic one in single precision.
void GetHullCellWeights(const Tetrahedron& cell, const Vector3f* positions, const Vector3f* hullRays,
                        const Vector3f& p, float weights[4], float& rayParameter);

// Walks from the cell index (cell 0 when it is out of range) through neighbours towards the cell that holds
// p, at most as many steps as there are cells: it stops where all four weights are >= 0 (a NaN counts as
// negative) or where it comes back to the cell of two steps before; at the step limit it keeps the cell it
// weighed last. The cell index and the weights of that cell are the result.
void FindTetrahedron(const dynamic_array<Tetrahedron>& cells, const dynamic_array<Vector3f>& positions,
                     const dynamic_array<Vector3f>& hullRays, const Vector3f& p, int32_t& cellIndex,
                     float weights[4], float& rayParameter);

// The weighted sum of the cell's probes (four for an inner cell, three for an outer one) into the record,
// converted to gamma space once, after the sum, while the active colour space is gamma.
void BlendCell(const LightProbes& probes, const Tetrahedron& cell, const float weights[4],
               SphericalHarmonicsL2& result, float realtimeScale);
