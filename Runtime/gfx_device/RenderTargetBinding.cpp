#include "Runtime/gfx_device/RenderTargetBinding.h"

RenderTargetBinding BindingOfPair(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderTargetBinding binding;
    binding.colorSurfaces[0] = color;
    binding.colorCount = color != nullptr ? 1 : 0;
    binding.depthSurface = depth;
    return binding;
}
