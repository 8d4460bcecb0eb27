#include "Runtime/shaders/properties/GlobalShaderState.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
GlobalShaderState* s_GlobalShaderState = nullptr;
}

GlobalShaderState* GetGlobalShaderState()
{
    return s_GlobalShaderState;
}

void CreateGlobalShaderState()
{
    if (s_GlobalShaderState == nullptr)
        s_GlobalShaderState = OXLEN_NEW(GlobalShaderState, kMemShader);
}

void DestroyGlobalShaderState()
{
    OXLEN_DELETE(s_GlobalShaderState, kMemShader);
    s_GlobalShaderState = nullptr;
}
