/*
 * Holds one copier pointer, null until set; setting another replaces it without deleting the old.
 */
#include "Runtime/objects/cloning/ObjectDataCopier.h"

namespace
{
ObjectDataCopier* g_ObjectDataCopier = nullptr;
}

void SetObjectDataCopier(ObjectDataCopier* copier)
{
    g_ObjectDataCopier = copier;
}

ObjectDataCopier* GetObjectDataCopier()
{
    return g_ObjectDataCopier;
}
