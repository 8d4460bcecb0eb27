#include "Runtime/shaders/properties/PropertyLookups.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertySheet.h"

namespace Prismatica
{

float LookupFloatProperty(const PropertySheet* material, const GlobalShaderState& global, int32_t nameId,
                          uint64_t& source)
{
    const FastPropertyName name{nameId};
    if (!name.IsValid())
    {
        source = MakeSourceCode(kSourceNoProperty, 0);
        return 0.0f;
    }
    if (name.IsBuiltin())
    {
        // Every built-in kind reads the vector table: a float is the x of a built-in vector.
        const int32_t index = name.BuiltinIndex();
        if (index < kBuiltinVectorCount)
        {
            source = MakeSourceCode(kSourceBuiltin, static_cast<uint32_t>(index));
            return GetGfxDevice().builtinValues.vectors[index].x;
        }
    }
    else
    {
        if (material != nullptr)
        {
            const int32_t offset = material->FindFloat(name);
            if (offset >= 0)
            {
                source = MakeSourceCode(kSourceMaterialSheet, static_cast<uint32_t>(offset));
                return material->GetFloatAt(offset);
            }
        }
        const int32_t offset = global.sheet.FindFloat(name);
        if (offset >= 0)
        {
            source = MakeSourceCode(kSourceGlobalSheet, static_cast<uint32_t>(offset));
            return global.sheet.GetFloatAt(offset);
        }
    }
    source = MakeSourceCode(kSourceNotFound, 0);
    return 0.0f;
}

} // namespace Prismatica
