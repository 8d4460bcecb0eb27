/*
 * Ties the lifetime of a script object to a native property block. The finaliser calls
 * DestroyBlock, which passes the handle to the engine function in the binding slot, so that slot
 * must be filled before a handle is finalised.
 */
#include "script_api/materials/MaterialPropertyBlock.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
NamedBindingSlot g_MaterialPropertyBlockBindings[] = {
    {"OxlenEngine.MaterialPropertyBlock::DestroyBlock()", {}},
};
} // namespace

std::span<NamedBindingSlot> MaterialPropertyBlockBindingSlots()
{
    return g_MaterialPropertyBlockBindings;
}

void MaterialPropertyBlock::Finalize()
{
    DestroyBlock();
}

void MaterialPropertyBlock::DestroyBlock()
{
    // Index 0 is the table's one entry; an entry put in front of it would be called here instead,
    // with this signature.
    g_MaterialPropertyBlockBindings[0].Get<void (*)(ScriptingObject*)>()(this);
}

void RegisterMaterialPropertyBlock(script_runtime::ImageBuilder& image)
{
    // Family access (protected), as a finaliser is declared.
    constexpr uint16_t kProtectedVirtual = 0x4 | kMethodAttributeVirtual;
    image.Class<MaterialPropertyBlock, ScriptingObject>("OxlenEngine", "MaterialPropertyBlock")
        .Field<&MaterialPropertyBlock::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Constructor<&MaterialPropertyBlock::Construct>()
        .Method<&MaterialPropertyBlock::Finalize>("Finalize", kProtectedVirtual)
        .Method<&MaterialPropertyBlock::DestroyBlock>("DestroyBlock", kMethodAttributePrivate);
}
} // namespace OxlenEngine
