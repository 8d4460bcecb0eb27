/*
 * Holds one shared source pointer, null until set; replacing it deletes nothing.
 */
#include "Runtime/objects/transform/SpriteShapeSource.h"

namespace
{
SpriteShapeSource* g_SpriteShapeSource = nullptr;
}

void SetSpriteShapeSource(SpriteShapeSource* source)
{
    g_SpriteShapeSource = source;
}

SpriteShapeSource* GetSpriteShapeSource()
{
    return g_SpriteShapeSource;
}
