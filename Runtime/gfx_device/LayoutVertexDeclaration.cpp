/*
 * Allocates and frees the declarations of the cache under one memory label, which both calls must
 * share; the delete casts back to the type created here.
 */
#include "Runtime/gfx_device/LayoutVertexDeclaration.h"

#include "Runtime/foundation/memory/MemoryManager.h"

VertexDeclaration* LayoutVertexDeclarationCache::CreateVertexDeclaration(const ChannelLayout& layout)
{
    return OXLEN_NEW(LayoutVertexDeclaration, kMemGfxDevice, layout);
}

void LayoutVertexDeclarationCache::DestroyVertexDeclaration(VertexDeclaration* declaration)
{
    OXLEN_DELETE(static_cast<LayoutVertexDeclaration*>(declaration), kMemGfxDevice);
}
