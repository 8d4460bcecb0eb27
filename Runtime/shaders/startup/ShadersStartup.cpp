#include "Runtime/shaders/startup/ShadersStartup.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"

namespace
{
// The device's GLSL reflection interns the uniform names it finds.
class RegistryPropertyNameIds final : public PropertyNameIds
{
public:
    int32_t GetPropertyNameId(const char* name) override { return GetFastPropertyID(name); }
};

RegistryPropertyNameIds s_PropertyNameIds;
} // namespace

void StartShaders()
{
    CreateGlobalShaderState();
    InitializeFastPropertyNames();
    ComputeEmptyPropertyBlockHash();
    ServiceSlot<PropertyNameIds>::Install(&s_PropertyNameIds);
}

void StopShaders()
{
    ServiceSlot<PropertyNameIds>::Install(nullptr);
    CleanupFastPropertyNames();
    DestroyGlobalShaderState();
}
