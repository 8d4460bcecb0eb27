/*
 * Holds the installed persistent manager as a plain pointer, null until set and never deleted
 * here.
 */
#include "Runtime/objects/registry/ObjectPersistence.h"

namespace
{
ObjectPersistence* g_ObjectPersistence = nullptr;
}

void SetObjectPersistence(ObjectPersistence* persistence)
{
    g_ObjectPersistence = persistence;
}

ObjectPersistence* GetObjectPersistence()
{
    return g_ObjectPersistence;
}
