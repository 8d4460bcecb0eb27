#include "Runtime/lighting/probes/LightProbeInterpolation.h"

#include "Runtime/foundation/math/Barycentric.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/lighting/probes/LightProbes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kQuadraticEpsilon = 1e-5f;

typedef float Float4 __attribute__((vector_size(16)));

Float4 Load4(const float* values)
{
    Float4 loaded;
    std::memcpy(&loaded, values, sizeof(loaded));
    return loaded;
}

// The real root of t^3 + c0 t^2 + c1 t + c2 = 0 that moves a hull face onto the point. The arccosine's
// argument is clamped and q = 0 counts as a non-negative discriminant, so that a near-degenerate cell gives
// a finite root instead of NaN.
float SolveCubic(float c0, float c1, float c2)
{
    const double a = c0 / 3.0;
    const double b = c1 / 3.0 - a * a;
    const double d = a * a * a - a * c1 / 2.0 + c2 / 2.0;
    const double discriminant = b * b * b + d * d;
    const double r = discriminant < 0.0 ? std::sqrt(-b * b * b) : 0.0;
    const double q = std::pow(r, 1.0 / 3.0);
    if (discriminant >= 0.0 || q == 0.0)
    {
        // Either cube root of -d +- sqrt(discriminant) gives the root; the other one where this one is 0.
        const double root = std::sqrt(std::max(discriminant, 0.0));
        const double s = root - d != 0.0 ? root - d : -root - d;
        const double w = s > 0.0 ? std::pow(s, 1.0 / 3.0) : -std::pow(-s, 1.0 / 3.0);
        // w = 0 only with b = 0 and d = 0: the triple root -a.
        return static_cast<float>(w == 0.0 ? -a : w - a - b / w);
    }
    const double phi = std::acos(std::clamp(-d / r, -1.0, 1.0));
    return static_cast<float>((q - b / q) * std::cos(phi / 3.0) - a);
}

// The root of c0 t^2 + c1 t + c2 = 0 in single precision, with guards for a vanishing leading term.
float SolveQuadratic(float c0, float c1, float c2)
{
    if (std::fabs(c0) < kQuadraticEpsilon)
        return std::fabs(c1) > kQuadraticEpsilon ? -c2 / c1 : 0.0f;
    const float discriminant = c1 * c1 - 4.0f * c0 * c2;
    if (discriminant < 0.0f)
        return 0.0f;
    return (0.5f / c0) * (std::sqrt(discriminant) - c1);
}

float RowAt(const Matrix3x4f& matrix, int row, const Vector3f& p)
{
    return matrix.Get(row, 0) * p.x + matrix.Get(row, 1) * p.y + matrix.Get(row, 2) * p.z +
           matrix.Get(row, 3);
}

void GetInnerCellWeights(const Tetrahedron& cell, const Vector3f* positions, const Vector3f& p,
                         float weights[4])
{
    const Vector3f d = p - positions[cell.indices[3]];
    for (int row = 0; row < 3; ++row)
        weights[row] =
            cell.matrix.Get(row, 0) * d.x + cell.matrix.Get(row, 1) * d.y + cell.matrix.Get(row, 2) * d.z;
    weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
}

// Written as "not below zero" so that a NaN weight counts as negative.
bool AllNonNegative(const float weights[4])
{
    return weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f;
}

// The face across which the smallest weight lies; strict comparisons, so ties go to the later face.
int NextFace(const float w[4])
{
    if (w[0] < w[1] && w[0] < w[2] && w[0] < w[3])
        return 0;
    if (w[1] < w[2] && w[1] < w[3])
        return 1;
    if (w[2] < w[3])
        return 2;
    return 3;
}
} // namespace

void GetHullCellWeights(const Tetrahedron& cell, const Vector3f* positions, const Vector3f* hullRays,
                        const Vector3f& p, float weights[4], float& rayParameter)
{
    const Vector3f p0 = positions[cell.indices[0]];
    const Vector3f p1 = positions[cell.indices[1]];
    const Vector3f p2 = positions[cell.indices[2]];
    const float side = Dot(p - p0, Cross(p2 - p0, p1 - p0));
    rayParameter = side;
    if (side < 0.0f)
    {
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        return;
    }
    const float c0 = RowAt(cell.matrix, 0, p);
    const float c1 = RowAt(cell.matrix, 1, p);
    const float c2 = RowAt(cell.matrix, 2, p);
    const float t = cell.indices[3] == -1 ? SolveCubic(c0, c1, c2) : SolveQuadratic(c0, c1, c2);
    rayParameter = t;
    const Vector3f moved[3] = {p0 + hullRays[cell.indices[0]] * t, p1 + hullRays[cell.indices[1]] * t,
                               p2 + hullRays[cell.indices[2]] * t};
    const Vector4f barycentric = BarycentricCoordinates3DTriangle(moved, p);
    weights[0] = barycentric.x;
    weights[1] = barycentric.y;
    weights[2] = barycentric.z;
    weights[3] = 0.0f;
}

void FindTetrahedron(const dynamic_array<Tetrahedron>& cells, const dynamic_array<Vector3f>& positions,
                     const dynamic_array<Vector3f>& hullRays, const Vector3f& p, int32_t& cellIndex,
                     float weights[4], float& rayParameter)
{
    const int32_t cellCount = static_cast<int32_t>(cells.size());
    int32_t current = cellIndex >= 0 && cellIndex < cellCount ? cellIndex : 0;
    int32_t previous = -1;
    int32_t beforePrevious = -1;
    for (int32_t step = 0; step < cellCount; ++step)
    {
        const Tetrahedron& cell = cells[static_cast<size_t>(current)];
        if (cell.IsOuter())
            GetHullCellWeights(cell, positions.data(), hullRays.data(), p, weights, rayParameter);
        else
            GetInnerCellWeights(cell, positions.data(), p, weights);
        if (AllNonNegative(weights) || current == beforePrevious || step + 1 == cellCount)
            break;
        beforePrevious = previous;
        previous = current;
        current = cell.neighbors[NextFace(weights)];
    }
    cellIndex = current;
}

void BlendCell(const LightProbes& probes, const Tetrahedron& cell, const float weights[4],
               SphericalHarmonicsL2& result, float realtimeScale)
{
    const int probeCount = cell.IsOuter() ? 3 : 4;
    if (probes.GetRealtimeCoefficients() != nullptr)
    {
        result.Clear();
        SphericalHarmonicsL2 probe;
        for (int corner = 0; corner < probeCount; ++corner)
        {
            probes.GetProbeCoefficients(cell.indices[corner], probe, realtimeScale);
            result.AddWeighted(probe, weights[corner]);
        }
    }
    else
    {
        // Baked records only: the same sums in the same order, read in place (a corner past the records, and
        // an outer cell's missing fourth corner, add zero).
        static constexpr SphericalHarmonicsL2 kNoLighting{};
        const dynamic_array<SphericalHarmonicsL2>& baked = probes.GetBakedCoefficients();
        const float* records[4] = {kNoLighting.sh, kNoLighting.sh, kNoLighting.sh, kNoLighting.sh};
        float w[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int corner = 0; corner < probeCount; ++corner)
        {
            const int32_t probe = cell.indices[corner];
            if (probe >= 0 && static_cast<size_t>(probe) < baked.size())
                records[corner] = baked[static_cast<size_t>(probe)].sh;
            w[corner] = weights[corner];
        }
        // Four coefficients at a time (the compiler's vector type), the last three one by one.
        constexpr int kVectorEnd = 24;
        for (int i = 0; i < kVectorEnd; i += 4)
        {
            Float4 sum = Load4(records[0] + i) * w[0];
            for (int corner = 1; corner < 4; ++corner)
                sum += Load4(records[corner] + i) * w[corner];
            std::memcpy(result.sh + i, &sum, sizeof(sum));
        }
        for (int i = kVectorEnd; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
            result.sh[i] =
                records[0][i] * w[0] + records[1][i] * w[1] + records[2][i] * w[2] + records[3][i] * w[3];
    }
    if (GetActiveColorSpace() == kGammaColorSpace)
        ConvertSHLinearToGamma(result);
}

void LightProbes::GetInterpolatedProbe(const Vector3f& position, int32_t& cellIndex, float weights[4],
                                       float& rayParameter, SphericalHarmonicsL2& result,
                                       float realtimeScale) const
{
    const dynamic_array<Tetrahedron>& cells = GetTetrahedra();
    if (cells.empty() || m_Data.m_Positions.empty())
    {
        result.Clear();
        cellIndex = -1;
        std::fill(weights, weights + 4, 0.0f);
        return;
    }
    FindTetrahedron(cells, m_Data.m_Positions, m_Data.m_Tetrahedralization.m_HullRays, position, cellIndex,
                    weights, rayParameter);
    if (cellIndex >= 0 && static_cast<size_t>(cellIndex) < cells.size())
        BlendCell(*this, cells[static_cast<size_t>(cellIndex)], weights, result, realtimeScale);
    else
        result.Clear();
}
