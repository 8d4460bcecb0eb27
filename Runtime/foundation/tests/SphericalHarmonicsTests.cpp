/*
 * Checks second-order spherical harmonics lighting: adding lights, summing coefficient sets and
 * converting linear irradiance to gamma. Coefficients lie in one array of 27, nine for red, then
 * nine for green, then nine for blue. Expected values are worked out in double from the basis
 * constants. For the gamma conversion, the test rebuilds the products by numerical integration
 * over the sphere, so it does not depend on the tested code's own product table.
 */
#include "Runtime/foundation/math/SphericalHarmonics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// One factor per basis function, in the order of EvaluateBasis. The signs match those of the
// basis, so basis times factor has a positive constant for indexes 0 to 8.
constexpr double kIrradianceFactors[9] = {0.2820948,  -0.3257350, 0.3257350,  -0.3257350, 0.2731371,
                                          -0.2731371, 0.0788479,  -0.2731371, 0.1365685};

// Every coefficient equal to the expected one within the tolerance (unlisted ones expected 0).
void ExpectCoefficients(const SphericalHarmonicsL2& sh, const std::vector<std::pair<int, double>>& expected,
                        double tolerance)
{
    // Starts at zero so that a coefficient the caller left out is checked too, which catches light
    // leaking into another channel or term.
    double all[27] = {};
    for (const auto& [index, value] : expected)
        all[index] = value;
    for (int i = 0; i < 27; ++i)
        EXPECT_NEAR(sh.sh[i], all[i], tolerance) << "coefficient " << i;
}
} // namespace

TEST(SphericalHarmonics, DirectionalLightAddsEachBasisTimesItsIrradianceFactor)
{
    const double scale = 2.956793;
    SphericalHarmonicsL2 sh;
    sh.AddDirectionalLight(Vector3f(0.0f, 0.0f, 1.0f), ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f));
    // Along z the terms in x and y vanish. Index 0 becomes about 0.2353, index 2 about 0.4706 and
    // index 6, where z^2 - 1/3 is 2/3, about 0.1471.
    ExpectCoefficients(sh,
                       {{0, 0.2820948 * 0.2820948 * scale},
                        {2, 0.4886025 * 0.3257350 * scale},
                        {6, 0.9461747 * 2.0 / 3.0 * 0.0788479 * scale}},
                       1e-6);

    // Along x in blue, doubled: x, z^2 - 1/3 and x^2 - y^2 respond.
    sh.Clear();
    sh.AddDirectionalLight(Vector3f(1.0f, 0.0f, 0.0f), ColorRGBA(0.0f, 0.0f, 2.0f, 1.0f));
    // Blue starts at 18, so the x term, index 3 of a channel, is at 21. Its basis value and factor
    // are both negative and give a positive product. At 24 the value is negative, since z is 0 and
    // z^2 - 1/3 is -1/3.
    ExpectCoefficients(sh,
                       {{18, 2 * 0.2820948 * 0.2820948 * scale},
                        {21, 2 * -0.4886025 * -0.3257350 * scale},
                        {24, 2 * 0.9461747 * (-1.0 / 3.0) * 0.0788479 * scale},
                        {26, 2 * 0.5462742 * 0.1365685 * scale}},
                       1e-6);

    // A diagonal direction in green reaches the mixed terms.
    const double s = 1.0 / std::sqrt(3.0);
    sh.Clear();
    sh.AddDirectionalLight(Vector3f(float(s), float(s), float(s)), ColorRGBA(0.0f, 1.0f, 0.0f, 1.0f));
    // With x, y and z all equal to s, each mixed product is 1/3. The terms z^2 - 1/3 and x^2 - y^2
    // cancel to 0.
    const double basis[9] = {0.2820948,
                             -0.4886025 * s,
                             0.4886025 * s,
                             -0.4886025 * s,
                             1.0925485 / 3,
                             -1.0925485 / 3,
                             0.0,
                             -1.0925485 / 3,
                             0.0};
    std::vector<std::pair<int, double>> expected;
    for (int i = 0; i < 9; ++i)
        expected.push_back({9 + i, basis[i] * kIrradianceFactors[i] * scale});
    ExpectCoefficients(sh, expected, 1e-6);
}

TEST(SphericalHarmonics, AmbientL1AndWeightedSums)
{
    SphericalHarmonicsL2 sh;
    sh.AddAmbientLight(ColorRGBA(0.5f, 0.25f, 0.0f, 1.0f));
    // Ambient colour goes into the constant term of each channel unscaled. The inputs here are
    // exact in binary, which is why exact comparison works.
    EXPECT_EQ(sh.sh[0], 0.5f);
    EXPECT_EQ(sh.sh[9], 0.25f);
    EXPECT_EQ(sh.sh[18], 0.0f);

    const Vector4f l1[3] = {Vector4f(1, 2, 3, 4), Vector4f(5, 6, 7, 8), Vector4f(0, 0, 0, 0)};
    SphericalHarmonicsL2 l1Only;
    l1Only.AddL1(l1, 1.0f);
    // The four numbers of a vector land at indexes 0, 3, 1 and 2 of its channel, so (1, 2, 3, 4)
    // is stored as 1, 3, 4, 2. That matches a basis whose linear terms come in the order y, z, x.
    ExpectCoefficients(l1Only, {{0, 1}, {1, 3}, {2, 4}, {3, 2}, {9, 5}, {10, 7}, {11, 8}, {12, 6}}, 0.0);
    // Adds to what is there and accepts a negative weight: 3 - 0.5 * 3 = 1.5 at index 1.
    l1Only.AddL1(l1, -0.5f);
    EXPECT_EQ(l1Only.sh[1], 1.5f);

    sh.Add(l1Only);
    EXPECT_EQ(sh.sh[0], 1.0f);
    EXPECT_EQ(sh.sh[9], 2.75f);
    sh.AddWeighted(l1Only, 2.0f);
    EXPECT_EQ(sh.sh[0], 2.0f);
    // Index 10 had nothing from the ambient light, so it holds 3.5 from Add plus 2 * 3.5 from
    // AddWeighted.
    EXPECT_EQ(sh.sh[10], 10.5f);

    sh.Clear();
    ExpectCoefficients(sh, {}, 0.0);
}

TEST(SphericalHarmonics, GammaConversionOfConstantsAndZeros)
{
    SphericalHarmonicsL2 zero;
    ConvertSHLinearToGamma(zero);
    ExpectCoefficients(zero, {}, 0.0);

    // A constant irradiance E (coefficient E / 0.2820948) becomes g(E) = 2.3 E - 2.05455 E^2 + 0.754545 E^3,
    // close to E^(1/2.2); the channels stay apart.
    const double e = 0.5;
    SphericalHarmonicsL2 sh;
    sh.sh[0] = float(e / 0.2820948);
    ConvertSHLinearToGamma(sh);
    // For 0.5 this is about 0.7307, while 0.5^(1/2.2) is about 0.7297. Hence the wider tolerance
    // of 0.002 in the comparison with the power.
    const double g = 2.3 * e - 2.05455 * e * e + 0.754545 * e * e * e;
    ExpectCoefficients(sh, {{0, g / 0.2820948}}, 1e-5);
    EXPECT_NEAR(sh.sh[0] * 0.2820948, std::pow(e, 1 / 2.2), 0.002);

    // White stays white.
    SphericalHarmonicsL2 white;
    // Makes the irradiance 1 in each channel. The cubic's weights sum to 0.999995, so white comes
    // back slightly off and needs the looser tolerance.
    white.AddAmbientLight(ColorRGBA(1 / 0.2820948f, 1 / 0.2820948f, 1 / 0.2820948f, 1.0f));
    ConvertSHLinearToGamma(white);
    ExpectCoefficients(white, {{0, 1 / 0.2820948}, {9, 1 / 0.2820948}, {18, 1 / 0.2820948}}, 1e-4);
}

namespace
{
// The basis functions with their constants, in double.
void EvaluateBasis(double x, double y, double z, double out[9])
{
    out[0] = 0.2820948;
    out[1] = -0.4886025 * y;
    out[2] = 0.4886025 * z;
    out[3] = -0.4886025 * x;
    out[4] = 1.0925485 * x * y;
    out[5] = -1.0925485 * y * z;
    out[6] = 0.9461747 * (z * z - 1.0 / 3.0);
    out[7] = -1.0925485 * x * z;
    out[8] = 0.5462742 * (x * x - y * y);
}

// Gauss-Legendre nodes and weights on [-1, 1]: exact for polynomials of degree below 2 n.
void GaussLegendre(int n, std::vector<double>& nodes, std::vector<double>& weights)
{
    for (int i = 0; i < n; ++i)
    {
        // A first guess for the i-th root of the Legendre polynomial of degree n, refined by
        // Newton steps below. For n = 8 and i = 0 it gives about 0.9618, near the root at 0.9603.
        double x = std::cos(M_PI * (i + 0.75) / (n + 0.5));
        double derivative = 0.0;
        for (int iteration = 0; iteration < 100; ++iteration)
        {
            double p0 = 1.0;
            double p1 = x;
            for (int k = 2; k <= n; ++k)
            {
                // The three-term recurrence. After the loop p1 is the polynomial of degree n at x
                // and p0 the one of degree n - 1, which the derivative formula needs. This holds
                // for n of at least 1.
                double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            derivative = n * (x * p1 - p0) / (x * x - 1.0);
            x -= p1 / derivative;
        }
        nodes.push_back(x);
        weights.push_back(2.0 / ((1.0 - x * x) * derivative * derivative));
    }
}

// Projection of the pointwise product of two L2 functions onto the basis, by a quadrature over the sphere
// that is exact for these polynomials: an independent check of the product table.
void ProjectProduct(const double f[9], const double g[9], double out[9])
{
    std::vector<double> nodes;
    std::vector<double> weights;
    // Two L2 functions times a basis function reach degree 6. Eight nodes are exact up to degree
    // 15 and 16 azimuth steps are enough for the angular part.
    GaussLegendre(8, nodes, weights);
    const int azimuthSteps = 16;
    // Clears out before f and g are read, so out must not be the same array as either of them.
    for (int k = 0; k < 9; ++k)
        out[k] = 0.0;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        double z = nodes[i];
        double r = std::sqrt(1.0 - z * z);
        for (int j = 0; j < azimuthSteps; ++j)
        {
            double phi = 2.0 * M_PI * j / azimuthSteps;
            double basis[9];
            EvaluateBasis(r * std::cos(phi), r * std::sin(phi), z, basis);
            double fv = 0.0;
            double gv = 0.0;
            for (int k = 0; k < 9; ++k)
            {
                fv += f[k] * basis[k];
                gv += g[k] * basis[k];
            }
            // The node weights sum to 2 and the azimuth steps to 2 pi, so all weights together
            // give the sphere's area, 4 pi.
            double weight = weights[i] * 2.0 * M_PI / azimuthSteps;
            for (int k = 0; k < 9; ++k)
                out[k] += fv * gv * basis[k] * weight;
        }
    }
}
} // namespace

TEST(SphericalHarmonics, GammaConversionUsesTheExactL2Product)
{
    // An irradiance with every coefficient in use, different per channel.
    SphericalHarmonicsL2 sh;
    // The constant term gets an extra 1.2 so that it dominates its channel. The integer division i
    // / 9 is the channel number, which makes the divisor 1, 2 or 3. Index 0 becomes 1.2 - 0.35 =
    // 0.85.
    for (int i = 0; i < 27; ++i)
        sh.sh[i] = float((i % 9 == 0 ? 1.2 : 0.0) + 0.07 * ((i * 7) % 11 - 5) / (1 + i / 9));
    SphericalHarmonicsL2 converted = sh;
    ConvertSHLinearToGamma(converted);

    for (int channel = 0; channel < 3; ++channel)
    {
        double f[9];
        // Takes the stored irradiance factors out again, giving plain basis coefficients that can
        // be multiplied as functions. The step for expected below reverses it: 3.5449078 and
        // 2.956793 are the reciprocals of 0.2820948 and 0.3382043. For index 0 the two numbers
        // cancel, so f[0] is the stored value.
        for (int i = 0; i < 9; ++i)
            f[i] = sh.sh[channel * 9 + i] / kIrradianceFactors[i] * (i == 0 ? 0.2820948 : 0.3382043);
        double f2[9];
        double f3[9];
        ProjectProduct(f, f, f2);
        // The cube is built from the square already cut back to nine coefficients. Projecting the
        // full cube in one go would give different numbers.
        ProjectProduct(f2, f, f3);
        for (int i = 0; i < 9; ++i)
        {
            double g = 2.3 * f[i] - 2.05455 * f2[i] + 0.754545 * f3[i];
            double expected = g * (i == 0 ? 3.5449078 : 2.956793) * kIrradianceFactors[i];
            EXPECT_NEAR(converted.sh[channel * 9 + i], expected, 2e-5)
                << "channel " << channel << " index " << i;
        }
    }

    // A red-only irradiance keeps green and blue at zero.
    SphericalHarmonicsL2 red;
    for (int i = 0; i < 9; ++i)
        red.sh[i] = sh.sh[i];
    ConvertSHLinearToGamma(red);
    // Compared exactly: a channel of zeros has to stay zero, with no rounding residue from red.
    for (int i = 9; i < 27; ++i)
        EXPECT_EQ(red.sh[i], 0.0f);
}
