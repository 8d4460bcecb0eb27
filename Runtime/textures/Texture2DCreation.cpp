#include "Runtime/textures/Texture2DCreation.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/textures/Texture2D.h"

Texture2D* CreateTexture2DObject(AwakeFromLoadMode mode, MemoryLabel label)
{
    Texture2D* texture = OXLEN_NEW(Texture2D, label, label, kCreateObjectDefault);
    if (texture == nullptr)
        return nullptr;
    if (!Object::RegisterNewInstance(texture))
    {
        DeleteObject(texture);
        return nullptr;
    }
    texture->Reset();
    texture->AwakeFromLoad(mode);
    return texture;
}
