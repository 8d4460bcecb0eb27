/*
 * Accumulates RGB irradiance in place: the Add functions sum into the existing coefficients, so
 * contributions build up until Clear zeroes them. The member AddDirectionalLight forwards to the
 * static overload, which also serves coefficient arrays held outside the struct.
 */
#include "Runtime/foundation/math/SphericalHarmonics.h"

#include "Runtime/foundation/math/SphericalHarmonicsBasis.h"

void SphericalHarmonicsL2::Clear()
{
    for (float& coefficient : sh)
        coefficient = 0.0f;
}

void SphericalHarmonicsL2::Add(const SphericalHarmonicsL2& other)
{
    for (int i = 0; i < kCoefficientCount; ++i)
        sh[i] += other.sh[i];
}

void SphericalHarmonicsL2::AddWeighted(const SphericalHarmonicsL2& other, float weight)
{
    for (int i = 0; i < kCoefficientCount; ++i)
        sh[i] += other.sh[i] * weight;
}

void SphericalHarmonicsL2::AddL1(const Vector4f l1[3], float weight)
{
    for (int channel = 0; channel < 3; ++channel)
    {
        float* coefficients = sh + channel * kCoefficientsPerChannel;
        const Vector4f& set = l1[channel];
        // The set is ordered constant, x, y, z while the channel is constant, y, z, x, so set.z,
        // the y term, goes to coefficient 1 and set.y, the x term, to coefficient 3.
        coefficients[0] += set.x * weight;
        coefficients[1] += set.z * weight;
        coefficients[2] += set.w * weight;
        coefficients[3] += set.y * weight;
    }
}

void SphericalHarmonicsL2::AddAmbientLight(const ColorRGBA& color)
{
    sh[0] += color.r;
    sh[kCoefficientsPerChannel] += color.g;
    sh[2 * kCoefficientsPerChannel] += color.b;
}

void SphericalHarmonicsL2::AddDirectionalLight(const Vector3f& d, const ColorRGBA& color)
{
    AddDirectionalLight(sh, d, color);
}

void SphericalHarmonicsL2::AddDirectionalLight(float* coefficientsOfAll, const Vector3f& d,
                                               const ColorRGBA& color)
{
    const float basis[kCoefficientsPerChannel] = {
        kSHBasisConstants[0],
        kSHBasisConstants[1] * d.y,
        kSHBasisConstants[2] * d.z,
        kSHBasisConstants[3] * d.x,
        kSHBasisConstants[4] * d.x * d.y,
        kSHBasisConstants[5] * d.y * d.z,
        kSHBasisConstants[6] * (d.z * d.z - 1.0f / 3.0f),
        kSHBasisConstants[7] * d.x * d.z,
        kSHBasisConstants[8] * (d.x * d.x - d.y * d.y),
    };
    const float channels[3] = {color.r, color.g, color.b};
    for (int channel = 0; channel < 3; ++channel)
    {
        float scaled = channels[channel] * kSHLightScale;
        float* coefficients = coefficientsOfAll + channel * kCoefficientsPerChannel;
        // The signs of the basis constant and the irradiance factor cancel, so the stored value
        // multiplies the plain polynomial: for red 1 and d = (0, 1, 0), sh[1] gains 2.956793 x
        // 0.4886025 x 0.325735, about 0.47.
        for (int i = 0; i < kCoefficientsPerChannel; ++i)
            coefficients[i] += scaled * basis[i] * kSHIrradianceFactors[i];
    }
}
