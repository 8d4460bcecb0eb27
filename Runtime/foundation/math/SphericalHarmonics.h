#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"

// Third-order spherical harmonics of an RGB irradiance: nine coefficients per channel, channel-major
// (0-8 red, 9-17 green, 18-26 blue). Within a channel the basis functions of a unit direction are, in
// order: 1, y, z, x, xy, yz, z^2 - 1/3, xz, x^2 - y^2.
struct SphericalHarmonicsL2
{
    static constexpr int kCoefficientsPerChannel = 9;
    static constexpr int kCoefficientCount = 27;

    float sh[kCoefficientCount] = {};

    void Clear();
    void Add(const SphericalHarmonicsL2& other);
    // this += other x weight.
    void AddWeighted(const SphericalHarmonicsL2& other, float weight);
    // Adds weight x an L1 set given per channel as (constant, x, y, z); the L2 coefficients are untouched.
    void AddL1(const Vector4f l1[3], float weight);
    // Adds r, g, b to the constant coefficient of each channel, unscaled.
    void AddAmbientLight(const ColorRGBA& color);
    // Adds the irradiance of a directional light; the direction is expected to be of unit length.
    void AddDirectionalLight(const Vector3f& direction, const ColorRGBA& color);
    // The same on coefficients kept elsewhere in this layout (kCoefficientCount floats).
    static void AddDirectionalLight(float* coefficients, const Vector3f& direction, const ColorRGBA& color);

    bool operator==(const SphericalHarmonicsL2& other) const = default;

    static const char* GetTypeString() { return "SphericalHarmonicsL2"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static constexpr const char* kNames[kCoefficientCount] = {
            "sh[ 0]", "sh[ 1]", "sh[ 2]", "sh[ 3]", "sh[ 4]", "sh[ 5]", "sh[ 6]", "sh[ 7]", "sh[ 8]",
            "sh[ 9]", "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
            "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};
        for (int i = 0; i < kCoefficientCount; ++i)
            transfer.Transfer(sh[i], kNames[i]);
    }
};

// Raises the represented irradiance approximately to the power 1/2.2 (linear to gamma space) with a cubic
// polynomial evaluated through spherical-harmonic products. Channels do not mix.
void ConvertSHLinearToGamma(SphericalHarmonicsL2& sh);
