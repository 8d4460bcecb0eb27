#pragma once
#include <cstdint>

class Camera;
class GfxDevice;
class Material;

// Draws the sky for the camera with the material: far clip moved to infinity, the sky centred on the camera.
// Six separately textured faces when the shader has no lighting passes and its active sub-shader exactly six
// passes; the sphere otherwise. Nothing without a material or the shader seam.
void RenderSkybox(Material* material, Camera& camera);
// One face of the cube with the pass of the same number of the active sub-shader (grab passes skipped).
void DrawSkyboxFace(Material& material, int32_t face);
// The sphere with every normal pass of the active sub-shader of light mode "ALWAYS", "VERTEX" or
// "FORWARDBASE".
void DrawSkyboxSphere(Material& material);
// The lights a sky shader sees: the sun's colour (black without a sun or while a reflection probe renders)
// and direction ((0, 0, -1, 0) without a sun), no vertex lights, and zero spherical harmonics.
void SetupSkyboxLighting(GfxDevice& device);
