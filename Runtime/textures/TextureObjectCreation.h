#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/registry/ObjectDestruction.h"

class Texture2D;

// A new texture of class T for engine code: made under the label, registered, reset and woken with the mode;
// null when it cannot be made or registered.
template <typename T> T* CreateTextureObject(AwakeFromLoadMode mode, MemoryLabel label)
{
    T* texture = OXLEN_NEW(T, label, label, kCreateObjectDefault);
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

// The 2D texture of CreateTextureObject, for the engine code that makes its own textures.
Texture2D* CreateTexture2DObject(AwakeFromLoadMode mode, MemoryLabel label);
