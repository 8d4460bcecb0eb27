/*
 * Keeps the process-wide shader state behind a file-local pointer: creation does nothing when the
 * state already exists, and destruction nulls the pointer, so that users can test for it and a
 * later creation starts afresh.
 */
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

void SetGlobalTexture(const Texture* texture, FastPropertyName name)
{
    if (s_GlobalShaderState != nullptr)
        s_GlobalShaderState->sheet.SetTextureWithPlacement(name, texture, 1.0f, 1.0f, 0.0f, 0.0f);
}
