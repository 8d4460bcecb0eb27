#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/foundation/math/SphericalHarmonicsBasis.h"

#include <cstdint>

namespace
{
constexpr int kBasisCount = SphericalHarmonicsL2::kCoefficientsPerChannel;

// A non-zero integral of the product of three basis functions over the sphere, for i <= j <= k. Every
// permutation of the indices has the same value.
struct TripleProduct
{
    uint8_t i;
    uint8_t j;
    uint8_t k;
    float value;
};

constexpr TripleProduct kTripleProducts[] = {
    {0, 0, 0, 0.2820948f},  {0, 1, 1, 0.2820948f},  {0, 2, 2, 0.2820948f},  {0, 3, 3, 0.2820948f},
    {0, 4, 4, 0.2820948f},  {0, 5, 5, 0.2820948f},  {0, 6, 6, 0.2820948f},  {0, 7, 7, 0.2820948f},
    {0, 8, 8, 0.2820948f},  {1, 1, 6, -0.1261566f}, {1, 1, 8, -0.2185097f}, {1, 2, 5, 0.2185097f},
    {1, 3, 4, 0.2185097f},  {2, 2, 6, 0.2523133f},  {2, 3, 7, 0.2185097f},  {3, 3, 6, -0.1261566f},
    {3, 3, 8, 0.2185097f},  {4, 4, 6, -0.1802237f}, {4, 5, 7, 0.1560784f},  {5, 5, 6, 0.0901119f},
    {5, 5, 8, -0.1560784f}, {6, 6, 6, 0.1802237f},  {6, 7, 7, 0.0901119f},  {6, 8, 8, -0.1802237f},
    {7, 7, 8, 0.1560784f},
};

// Output coefficient k of the product of f and g sums, over its terms, value x f[i] g[i] when i == j and
// value x (f[i] g[j] + f[j] g[i]) otherwise.
struct ProductTerm
{
    uint8_t i;
    uint8_t j;
    float value;
};

class ProductTable
{
public:
    ProductTable()
    {
        for (const TripleProduct& t : kTripleProducts)
        {
            AddTerm(t.k, t.i, t.j, t.value);
            if (t.j != t.k)
                AddTerm(t.j, t.i, t.k, t.value);
            if (t.i != t.j)
                AddTerm(t.i, t.j, t.k, t.value);
        }
    }

    // out = the projection of f g onto the nine basis functions; out must not be f or g.
    void Multiply(const float* f, const float* g, float* out) const
    {
        for (int k = 0; k < kBasisCount; ++k)
        {
            float sum = 0.0f;
            for (int n = 0; n < m_TermCounts[k]; ++n)
            {
                const ProductTerm& term = m_Terms[k][n];
                if (term.i == term.j)
                    sum += term.value * f[term.i] * g[term.i];
                else
                    sum += term.value * (f[term.i] * g[term.j] + f[term.j] * g[term.i]);
            }
            out[k] = sum;
        }
    }

private:
    static constexpr int kMaxTermsPerOutput = 9;

    void AddTerm(int k, int i, int j, float value)
    {
        m_Terms[k][m_TermCounts[k]++] = ProductTerm{static_cast<uint8_t>(i), static_cast<uint8_t>(j), value};
    }

    ProductTerm m_Terms[kBasisCount][kMaxTermsPerOutput] = {};
    int m_TermCounts[kBasisCount] = {};
};

// Built once, on first use, behind thread-safe static initialisation.
const ProductTable& GetProductTable()
{
    static const ProductTable table;
    return table;
}

// The cubic g(f) = 2.3 f - 2.05455 f^2 + 0.754545 f^3 has g(1) = 1 and slope 1/2.2 at 1.
constexpr float kLinearFactor = 2.3f;
constexpr float kSquareFactor = 2.05455f;
constexpr float kCubeFactor = 0.754545f;

// Normalisation of the constant and the higher coefficients before the products, and back after them.
constexpr float kConstantNormalisation = 0.2820948f;
constexpr float kConstantDenormalisation = 3.5449078f;
} // namespace

void ConvertSHLinearToGamma(SphericalHarmonicsL2& sh)
{
    const ProductTable& table = GetProductTable();
    for (int channel = 0; channel < 3; ++channel)
    {
        float* coefficients = sh.sh + channel * kBasisCount;

        float f[kBasisCount];
        for (int i = 0; i < kBasisCount; ++i)
        {
            float scale = i == 0 ? kConstantNormalisation : kSHInverseLightScale;
            f[i] = coefficients[i] / kSHIrradianceFactors[i] * scale;
        }

        float f2[kBasisCount];
        float f3[kBasisCount];
        table.Multiply(f, f, f2);
        table.Multiply(f2, f, f3);

        for (int i = 0; i < kBasisCount; ++i)
        {
            float g = kLinearFactor * f[i] - kSquareFactor * f2[i] + kCubeFactor * f3[i];
            float scale = i == 0 ? kConstantDenormalisation : kSHLightScale;
            coefficients[i] = g * scale * kSHIrradianceFactors[i];
        }
    }
}
