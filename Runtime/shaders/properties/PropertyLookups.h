#pragma once
#include <cstdint>

struct GlobalShaderState;

namespace Prismatica
{
class PropertySheet;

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

// The float value of the property: -1 gives 0 (no property); a built-in id the x of the device's built-in
// vector; else the material sheet's float, the global sheet's, or 0 when neither has one. The material sheet
// may be null.
float LookupFloatProperty(const PropertySheet* material, const GlobalShaderState& global, int32_t nameId,
                          uint64_t& source);

} // namespace Prismatica
