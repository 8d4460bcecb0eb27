#pragma once

// Per coefficient of a channel: the constant of its basis function, and the irradiance factor (the basis
// normalisation folded with the cosine-lobe convolution of its band: 1, 2/3, 1/4).
constexpr float kSHBasisConstants[9] = {0.2820948f,  -0.4886025f, 0.4886025f,  -0.4886025f, 1.0925485f,
                                        -1.0925485f, 0.9461747f,  -1.0925485f, 0.5462742f};
constexpr float kSHIrradianceFactors[9] = {0.2820948f,  -0.3257350f, 0.3257350f,  -0.3257350f, 0.2731371f,
                                           -0.2731371f, 0.0788479f,  -0.2731371f, 0.1365685f};

// The scale that turns a light's colour into irradiance, and its reciprocal.
constexpr float kSHLightScale = 2.956793f;
constexpr float kSHInverseLightScale = 0.3382043f;
