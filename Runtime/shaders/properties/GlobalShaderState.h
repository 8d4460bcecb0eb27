#pragma once
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/properties/ShaderKeywordSet.h"

#include <cstdint>

class Texture;

// The values and keywords set for all shaders: every pass set-up reads them, the rendering pipeline writes
// them.
struct GlobalShaderState
{
    // A word of flags kept for the state's users; nothing sets it yet.
    uint32_t flags = 0;
    ShaderKeywordSet keywords;
    // No owner; under the shader label.
    Prismatica::PropertySheet sheet{kMemShader};
};

// The process's state from the shaders' start to their stop; null outside.
GlobalShaderState* GetGlobalShaderState();
void CreateGlobalShaderState();
void DestroyGlobalShaderState();

// Puts the texture into the global sheet under the name, with scale (1, 1) and offset (0, 0); nothing while
// the state does not exist.
void SetGlobalTexture(const Texture* texture, FastPropertyName name);
