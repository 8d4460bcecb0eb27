/*
 * Keeps a script culling group tied to its native group through a pointer stored in the script
 * object itself.
 */
#include "artifacts/generated/common/runtime/CullingGroupNatives.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/rendering/culling/CullingGroup.h"

namespace culling_group_natives
{
namespace
{
// The first field lies directly behind the object header. Self must not be null here, so callers
// test it beforehand.
CullingGroup** GroupField(ScriptingObject* self)
{
    return reinterpret_cast<CullingGroup**>(reinterpret_cast<char*>(self) + kScriptingObjectHeaderSize);
}
} // namespace

CullingGroup* CullingGroupOf(ScriptingObject* self)
{
    return self != nullptr ? *GroupField(self) : nullptr;
}

void Dispose(ScriptingObject* self)
{
    if (self == nullptr)
        return;
    // Clearing the field after the release keeps a second Dispose from reaching the freed group.
    DestroyCullingGroup(*GroupField(self));
    *GroupField(self) = nullptr;
}

void FinalizerFailure(ScriptingObject* self)
{
    ErrorString(
        "Culling group was not disposed. You have to call Dispose explicitly from the main thread. This "
        "will likely result in a crash.");
    Dispose(self);
}
} // namespace culling_group_natives
