/*
 * Instantiates the creation template for Texture2D, so callers need only its forward declaration.
 */
#include "Runtime/textures/TextureObjectCreation.h"

#include "Runtime/textures/Texture2D.h"

Texture2D* CreateTexture2DObject(AwakeFromLoadMode mode, MemoryLabel label)
{
    return CreateTextureObject<Texture2D>(mode, label);
}
