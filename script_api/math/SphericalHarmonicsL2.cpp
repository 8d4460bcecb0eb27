/*
 * Gives script code a lighting probe of 27 floats, with arithmetic, comparison and hashing done
 * here by walking the value as a flat float array. Clearing and adding light are passed on
 * instead: the public method calls an INTERNAL_CALL wrapper, which copies the value into the
 * engine's type, calls the function held in a binding slot, and copies the result back. The slot
 * table is shared by the wrappers and is exposed at the end through
 * SphericalHarmonicsBindingSlots.
 */
#include "script_api/math/SphericalHarmonicsL2.h"

#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"

namespace OxlenEngine::Rendering
{
namespace
{
// These are positions in g_SphericalHarmonicsBindings, so both lists must keep the same order; a
// swap would make a wrapper call a function through the wrong pointer type.
enum SphericalHarmonicsBinding
{
    kSphericalHarmonicsClear,
    kAddAmbientLight,
    kAddDirectionalLight,
};

// Each name spells out the managed signature. The pointer type given to Get in the matching
// wrapper has to agree with it in parameter order, for example colour first and probe second for
// ambient light.
NamedBindingSlot g_SphericalHarmonicsBindings[] = {
    {"OxlenEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_ClearInternal(OxlenEngine.Rendering."
     "SphericalHarmonicsL2&)",
     {}},
    {"OxlenEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_AddAmbientLightInternal(OxlenEngine.Color&,"
     "OxlenEngine.Rendering.SphericalHarmonicsL2&)",
     {}},
    {"OxlenEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_AddDirectionalLightInternal(OxlenEngine."
     "Vector3&,"
     "OxlenEngine.Color&,OxlenEngine.Rendering.SphericalHarmonicsL2&)",
     {}},
};

// The arithmetic is unsigned so that extreme arguments wrap instead of causing signed overflow.
// Channel 2 with coefficient 3 gives 21.
int32_t CheckedIndex(int32_t channel, int32_t coefficient)
{
    int32_t index =
        static_cast<int32_t>(static_cast<uint32_t>(channel) * 9u + static_cast<uint32_t>(coefficient));
    // Only the combined index is tested, not the two arguments separately: channel 0 with
    // coefficient 12 gives 12, the same float as channel 1 with coefficient 3.
    if (index < 0 || index > 26)
        RaiseIndexOutOfRange("SphericalHarmonicsL2 index out of range: channel x 9 + coefficient must lie in "
                             "0..26.");
    return index;
}
} // namespace

float SphericalHarmonicsL2::get_Item(int32_t channel, int32_t coefficient) const
{
    return ReadFloatAt(this, CheckedIndex(channel, coefficient));
}

// The index is checked while the arguments are evaluated, so a bad one raises before anything is
// written.
void SphericalHarmonicsL2::set_Item(int32_t channel, int32_t coefficient, float value)
{
    WriteFloatAt(this, CheckedIndex(channel, coefficient), value);
}

void SphericalHarmonicsL2::Clear()
{
    INTERNAL_CALL_ClearInternal(*this);
}

void SphericalHarmonicsL2::AddAmbientLight(Color color)
{
    INTERNAL_CALL_AddAmbientLightInternal(color, *this);
}

void SphericalHarmonicsL2::AddDirectionalLight(Vector3 direction, Color color, float intensity)
{
    // The scaling happens before the engine call because the binding has no intensity parameter.
    // An intensity of 0.5 leaves the colour as it was, since 2 x 0.5 = 1.
    Color scaled = Color::op_MultiplyColorScalar(color, 2.0f * intensity);
    INTERNAL_CALL_AddDirectionalLightInternal(direction, scaled, *this);
}

SphericalHarmonicsL2 SphericalHarmonicsL2::op_MultiplyValueScalar(SphericalHarmonicsL2 lhs, float rhs)
{
    // lhs is a by-value copy, so it can serve as the result without touching the caller's probe.
    for (int i = 0; i < 27; ++i)
        WriteFloatAt(&lhs, i, ReadFloatAt(&lhs, i) * rhs);
    return lhs;
}

SphericalHarmonicsL2 SphericalHarmonicsL2::op_MultiplyScalarValue(float lhs, SphericalHarmonicsL2 rhs)
{
    return op_MultiplyValueScalar(rhs, lhs);
}

SphericalHarmonicsL2 SphericalHarmonicsL2::op_Addition(SphericalHarmonicsL2 lhs, SphericalHarmonicsL2 rhs)
{
    for (int i = 0; i < 27; ++i)
        WriteFloatAt(&lhs, i, ReadFloatAt(&lhs, i) + ReadFloatAt(&rhs, i));
    return lhs;
}

bool SphericalHarmonicsL2::op_Equality(SphericalHarmonicsL2 lhs, SphericalHarmonicsL2 rhs)
{
    // Writing the test as !(a == b) makes a NaN on either side count as a difference, so a probe
    // holding a NaN is unequal even to itself.
    for (int i = 0; i < 27; ++i)
        if (!(ReadFloatAt(&lhs, i) == ReadFloatAt(&rhs, i)))
            return false;
    return true;
}

bool SphericalHarmonicsL2::op_Inequality(SphericalHarmonicsL2 lhs, SphericalHarmonicsL2 rhs)
{
    return !op_Equality(lhs, rhs);
}

// Folds the floats in index order as hash x 23 + bits, starting from 17; a first float of +0 gives
// 17 x 23 + 0 = 391. Unsigned arithmetic lets the product wrap, which signed arithmetic may not
// do.
int32_t SphericalHarmonicsL2::GetHashCode() const
{
    uint32_t hash = 17;
    for (int i = 0; i < 27; ++i)
        hash = hash * 23u + static_cast<uint32_t>(FloatBits(ReadFloatAt(this, i)));
    return static_cast<int32_t>(hash);
}

// Relies on op_Equality rather than FloatEquals, so unlike the vector types, matching NaNs do not
// compare equal.
bool SphericalHarmonicsL2::Equals(ScriptingObject* other) const
{
    SphericalHarmonicsL2 value;
    return UnboxExactly(other, value) && op_Equality(*this, value);
}

// The engine function works on a local copy, so sh changes only at the final assignment. Dropping
// that copy back would lose the result.
void SphericalHarmonicsL2::INTERNAL_CALL_ClearInternal(SphericalHarmonicsL2& sh)
{
    auto engineValue = CopyAs<::SphericalHarmonicsL2>(sh);
    g_SphericalHarmonicsBindings[kSphericalHarmonicsClear].Get<void (*)(::SphericalHarmonicsL2*)>()(
        &engineValue);
    sh = CopyAs<SphericalHarmonicsL2>(engineValue);
}

void SphericalHarmonicsL2::INTERNAL_CALL_AddAmbientLightInternal(Color& color, SphericalHarmonicsL2& sh)
{
    auto engineColor = CopyAs<ColorRGBA>(color);
    auto engineValue = CopyAs<::SphericalHarmonicsL2>(sh);
    g_SphericalHarmonicsBindings[kAddAmbientLight].Get<void (*)(const ColorRGBA*, ::SphericalHarmonicsL2*)>()(
        &engineColor, &engineValue);
    sh = CopyAs<SphericalHarmonicsL2>(engineValue);
}

void SphericalHarmonicsL2::INTERNAL_CALL_AddDirectionalLightInternal(Vector3& direction, Color& color,
                                                                     SphericalHarmonicsL2& sh)
{
    auto engineDirection = CopyAs<Vector3f>(direction);
    auto engineColor = CopyAs<ColorRGBA>(color);
    auto engineValue = CopyAs<::SphericalHarmonicsL2>(sh);
    g_SphericalHarmonicsBindings[kAddDirectionalLight]
        .Get<void (*)(const Vector3f*, const ColorRGBA*, ::SphericalHarmonicsL2*)>()(
            &engineDirection, &engineColor, &engineValue);
    sh = CopyAs<SphericalHarmonicsL2>(engineValue);
}
} // namespace OxlenEngine::Rendering

namespace OxlenEngine
{
// Returns a view of the table itself, not a copy, so a slot changed through the span is the one
// the wrappers use.
std::span<NamedBindingSlot> SphericalHarmonicsBindingSlots()
{
    return Rendering::g_SphericalHarmonicsBindings;
}
} // namespace OxlenEngine
