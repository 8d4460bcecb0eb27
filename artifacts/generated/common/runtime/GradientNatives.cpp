/*
 * Ties a native gradient's lifetime to a script object: Init allocates it, Cleanup frees it, and
 * both work on the pointer stored directly behind the object header, which GradientOf reads.
 */
#include "artifacts/generated/common/runtime/GradientNatives.h"

#include "Runtime/foundation/math/Gradient.h"
#include "Runtime/foundation/memory/MemoryManager.h"

namespace gradient_natives
{
namespace
{
constexpr MemoryLabel kGradientLabel = kMemScriptingNativeRuntime;

GradientNEW** GradientField(ScriptingObject* self)
{
    return reinterpret_cast<GradientNEW**>(reinterpret_cast<char*>(self) + kScriptingObjectHeaderSize);
}
} // namespace

GradientNEW* GradientOf(ScriptingObject* self)
{
    return self != nullptr ? *GradientField(self) : nullptr;
}

void Init(ScriptingObject* self)
{
    if (self == nullptr)
        return;
    // A repeated Init frees the earlier gradient here, before its pointer is overwritten.
    Cleanup(self);
    *GradientField(self) = OXLEN_NEW(GradientNEW, kGradientLabel);
}

void Cleanup(ScriptingObject* self)
{
    GradientNEW* gradient = GradientOf(self);
    if (gradient == nullptr)
        return;
    OXLEN_DELETE(gradient, kGradientLabel);
    *GradientField(self) = nullptr;
}
} // namespace gradient_natives
