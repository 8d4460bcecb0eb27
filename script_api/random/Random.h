#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Vector3.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The engine's one random number generator: every member steps the process's global state.
struct Random : ScriptingObject
{
    // A float between min and max (either order); one draw.
    static float Range(float min, float max);
    // min for equal bounds (no draw); else in [min, max) or (max, min].
    static int32_t RangeInt(int32_t min, int32_t max);
    static float get_value();
    static Vector3 get_insideUnitSphere();

    // Bindings.
    static int32_t RandomRangeInt(int32_t min, int32_t max);
    static void INTERNAL_get_insideUnitSphere(Vector3& value);
};

void RegisterRandom(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
