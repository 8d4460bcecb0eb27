/*
 * Looks up a texture id's record in the TextureIdMap and files a default one on demand, so a
 * caller about to write state has a record to write into.
 */
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/TextureIdMap.h"

TextureRecordGLES* FindTextureRecordGLES(int32_t textureID)
{
    return static_cast<TextureRecordGLES*>(TextureIdMap::Find(textureID));
}

TextureRecordGLES& FindOrCreateTextureRecordGLES(int32_t textureID)
{
    if (TextureRecordGLES* record = FindTextureRecordGLES(textureID))
        return *record;
    auto* record = OXLEN_NEW(TextureRecordGLES, kMemGfxDevice);
    TextureIdMap::Insert(textureID, record);
    return *record;
}
