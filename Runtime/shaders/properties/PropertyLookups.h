#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

struct GlobalShaderState;

namespace Prismatica
{
class PropertySheet;
struct TexEnv;

// Where a looked-up value came from: the upper half of a 64-bit source code, its lower half the position
// there (the value's offset in a sheet, the built-in index), so that the value can be fetched again directly.
enum PropertySource : uint32_t
{
    kSourceMaterialSheet = 0,
    kSourceGlobalSheet = 1,
    kSourceBuiltin = 2,
    kSourceNoProperty = 3,
    kSourceNotFound = 4,
};

constexpr uint64_t MakeSourceCode(PropertySource source, uint32_t position)
{
    return (static_cast<uint64_t>(source) << 32) | position;
}

// The current value of a property for a draw, with where it came from: -1 gives the kind's empty value (no
// property); a built-in id the device's built-in value (a float reads the x of the built-in vector); else the
// material sheet's value, the global sheet's, or the empty value (not found). The material sheet may be null.
float LookupFloatProperty(const PropertySheet* material, const GlobalShaderState& global, int32_t nameId,
                          uint64_t& source);
Vector4f LookupVectorProperty(const PropertySheet* material, const GlobalShaderState& global, int32_t nameId,
                              uint64_t& source);
// Not found: the identity.
Matrix4x4f LookupMatrixProperty(const PropertySheet* material, const GlobalShaderState& global,
                                int32_t nameId, uint64_t& source);
// A texture record holding a texture of the wanted dimension (5 takes any): the device's built-in one, the
// material's (or the built-in texture its entry names as default), the global sheet's; else the default
// record of the dimension. Never null.
const TexEnv* LookupTextureProperty(const PropertySheet* material, const GlobalShaderState& global,
                                    int32_t nameId, int32_t dimension, uint64_t& source);
// A buffer handle other than 0 from the material sheet or the global sheet; 0 (no buffer) else.
uint32_t LookupBufferProperty(const PropertySheet* material, const GlobalShaderState& global, int32_t nameId,
                              uint64_t& source);

} // namespace Prismatica
