/*
 * Declares the probe value that script code holds by value, laid out to match the engine type of
 * the same name in the global namespace. That match lets the binding wrappers convert between the
 * two by copying bits, and the unbroken run of floats lets the indexer and operators address
 * coefficients by number.
 */
#pragma once
#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector3.h"

#include <cstddef>
#include <cstdint>

struct ScriptingObject;

namespace OxlenEngine::Rendering
{
// An order-2 spherical-harmonics probe value: 27 floats, channel-major (red 0-8, green 9-17, blue 18-26).
struct SphericalHarmonicsL2
{
    // Declaration order is the index order: get_Item(0, 8) reads shr8 and get_Item(1, 0) reads
    // shg0. Inserting or reordering a field would shift the numbering.
    float shr0, shr1, shr2, shr3, shr4, shr5, shr6, shr7, shr8;
    float shg0, shg1, shg2, shg3, shg4, shg5, shg6, shg7, shg8;
    float shb0, shb1, shb2, shb3, shb4, shb5, shb6, shb7, shb8;

    // channel x 9 + coefficient; outside 0..26 raises IndexOutOfRangeException.
    float get_Item(int32_t channel, int32_t coefficient) const;
    void set_Item(int32_t channel, int32_t coefficient, float value);
    void Clear();
    void AddAmbientLight(Color color);
    // The colour times 2 x intensity, the direction unchanged.
    void AddDirectionalLight(Vector3 direction, Color color, float intensity);
    // Takes the probe by value and returns the scaled copy, leaving the caller's value unchanged.
    static SphericalHarmonicsL2 op_MultiplyValueScalar(SphericalHarmonicsL2 lhs, float rhs);
    static SphericalHarmonicsL2 op_MultiplyScalarValue(float lhs, SphericalHarmonicsL2 rhs);
    static SphericalHarmonicsL2 op_Addition(SphericalHarmonicsL2 lhs, SphericalHarmonicsL2 rhs);
    // Exact == of all 27 floats.
    static bool op_Equality(SphericalHarmonicsL2 lhs, SphericalHarmonicsL2 rhs);
    static bool op_Inequality(SphericalHarmonicsL2 lhs, SphericalHarmonicsL2 rhs);
    int32_t GetHashCode() const;
    bool Equals(ScriptingObject* other) const;

    // The managed wrappers of the bindings.
    static void INTERNAL_CALL_ClearInternal(SphericalHarmonicsL2& sh);
    static void INTERNAL_CALL_AddAmbientLightInternal(Color& color, SphericalHarmonicsL2& sh);
    static void INTERNAL_CALL_AddDirectionalLightInternal(Vector3& direction, Color& color,
                                                          SphericalHarmonicsL2& sh);
};

// The last float at byte 104 shows that no padding separates the 27 floats, which the indexed
// access depends on.
static_assert(sizeof(SphericalHarmonicsL2) == sizeof(::SphericalHarmonicsL2) &&
              offsetof(SphericalHarmonicsL2, shb8) == 26 * 4);
} // namespace OxlenEngine::Rendering
