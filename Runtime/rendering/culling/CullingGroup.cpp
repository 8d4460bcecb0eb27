/*
 * Deletes a culling group under the culling memory label, ignoring null.
 */
#include "Runtime/rendering/culling/CullingGroup.h"

#include "Runtime/foundation/memory/MemoryManager.h"

void DestroyCullingGroup(CullingGroup* group)
{
    if (group != nullptr)
        OXLEN_DELETE(group, kMemCulling);
}
