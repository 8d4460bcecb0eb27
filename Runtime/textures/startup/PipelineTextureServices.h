#pragma once

#include "Runtime/rendering/services/CubeCaptureServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"

// The rendering pipeline's views of textures and render textures, one object serving the three interfaces,
// whose slots StartTextures fills.
class PipelineTextureInterfaces : public TextureSamplingServices,
                                  public RenderTargetServices,
                                  public CubeCaptureServices
{
protected:
    ~PipelineTextureInterfaces() = default;
};

PipelineTextureInterfaces& GetPipelineTextureServices();
