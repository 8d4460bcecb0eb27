/*
 * Exposes the engine's random numbers to scripts by calling native functions through a table of
 * named slots. The scalar methods return the native result unchanged, while the vector one has it
 * written into a local and converts it to the script type. No generator state is kept here.
 */
#include "script_api/random/Random.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"

namespace OxlenEngine
{
namespace
{
// Positions in g_RandomBindings, so the order has to match the entries: kGetValue is 2, the third
// entry.
enum RandomBinding
{
    kRange,
    kRandomRangeInt,
    kGetValue,
    kGetInsideUnitSphere,
};

NamedBindingSlot g_RandomBindings[] = {
    {"OxlenEngine.Random::Range(System.Single,System.Single)", {}},
    {"OxlenEngine.Random::RandomRangeInt(System.Int32,System.Int32)", {}},
    {"OxlenEngine.Random::get_value()", {}},
    {"OxlenEngine.Random::INTERNAL_get_insideUnitSphere(OxlenEngine.Vector3&)", {}},
};
} // namespace

std::span<NamedBindingSlot> RandomBindingSlots()
{
    return g_RandomBindings;
}

float Random::Range(float min, float max)
{
    return g_RandomBindings[kRange].Get<float (*)(float, float)>()(min, max);
}

int32_t Random::RangeInt(int32_t min, int32_t max)
{
    // Bounds are passed on unchecked; the handling of equal or reversed ones is left to the
    // binding.
    return RandomRangeInt(min, max);
}

int32_t Random::RandomRangeInt(int32_t min, int32_t max)
{
    return g_RandomBindings[kRandomRangeInt].Get<int32_t (*)(int32_t, int32_t)>()(min, max);
}

float Random::get_value()
{
    return g_RandomBindings[kGetValue].Get<float (*)()>()();
}

Vector3 Random::get_insideUnitSphere()
{
    Vector3 value{};
    INTERNAL_get_insideUnitSphere(value);
    return value;
}

void Random::INTERNAL_get_insideUnitSphere(Vector3& value)
{
    // The native side writes a Vector3f, so the point lands in a temporary of that type and is
    // then copied into the script's Vector3.
    Vector3f point{};
    g_RandomBindings[kGetInsideUnitSphere].Get<void (*)(Vector3f*)>()(&point);
    value = CopyAs<Vector3>(point);
}

void RegisterRandom(script_runtime::ImageBuilder& image)
{
    // Range and RangeInt share the script name Range and differ by parameter type, float or
    // int32_t.
    image.Class<Random, ScriptingObject>("OxlenEngine", "Random", kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Random::Range>("Range")
        .Method<&Random::RangeInt>("Range")
        .Method<&Random::RandomRangeInt>("RandomRangeInt", kMethodAttributePrivate)
        .Method<&Random::get_value>("get_value")
        .Method<&Random::get_insideUnitSphere>("get_insideUnitSphere")
        .Method<&Random::INTERNAL_get_insideUnitSphere>("INTERNAL_get_insideUnitSphere",
                                                        kMethodAttributePrivate);
}
} // namespace OxlenEngine
