/*
 * Creates and frees the cache's declarations, both under the label kMemGfxDevice.
 */
#include "Runtime/gfx_device/opengles/VertexDeclarationGLES.h"

#include "Runtime/foundation/memory/MemoryManager.h"

VertexDeclaration* VertexDeclarationCacheGLES::CreateVertexDeclaration(const ChannelLayout& layout)
{
    return OXLEN_NEW(VertexDeclarationGLES, kMemGfxDevice, layout);
}

void VertexDeclarationCacheGLES::DestroyVertexDeclaration(VertexDeclaration* declaration)
{
    // The downcast holds because CreateVertexDeclaration makes no other type.
    OXLEN_DELETE(static_cast<VertexDeclarationGLES*>(declaration), kMemGfxDevice);
}
