#pragma once
#include <cstdint>

class Material;
class RenderTexture;
class Texture;

// Full-screen blits: a material's pass drawn over the whole target from a source texture, the primitive of
// the cameras' image filters, command buffers and the cube render. Main thread only.
namespace Graphics
{
// Draws the material's pass (-1: every pass in order) from the source (none: the material's own "_MainTex")
// into the destination (none: the back buffer). The destination is bound first when asked or when the bound
// render texture is multisampled. A pass outside the material's passes reports and draws nothing.
void Blit(Texture* source, RenderTexture* destination, Material& material, int32_t pass, bool setRenderTarget,
          int32_t cubeFace);
// A plain copy through "Hidden/BlitCopy". With a destination only, the current camera's viewport (the whole
// destination without a camera) is copied from the bound target into it.
void BlitCopy(Texture* source, RenderTexture* destination);
} // namespace Graphics

// Binds a render texture's colour and depth surfaces (the back buffer's for none) at mip 0 and the cube face.
void BindBlitTarget(RenderTexture* texture, uint32_t flags, int32_t cubeFace);
// The material of "Hidden/BlitCopy", made once; reports and answers null while that shader is missing.
Material* GetBlitCopyMaterial();
