/*
 * Adds the creation of built-in primitives to the script class GameObject, through a table with a
 * single slot.
 */
#include "script_api/meshes/Primitives.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
NamedBindingSlot g_PrimitiveBindings[] = {
    {"OxlenEngine.GameObject::CreatePrimitive(OxlenEngine.PrimitiveType)", {}},
};
} // namespace

std::span<NamedBindingSlot> PrimitiveBindingSlots()
{
    return g_PrimitiveBindings;
}

GameObject* GameObject::CreatePrimitive(PrimitiveType type)
{
    // The kind crosses as its integer, so Cube is sent as 3.
    return static_cast<GameObject*>(
        g_PrimitiveBindings[0].Get<ScriptingObject* (*)(int32_t)>()(static_cast<int32_t>(type)));
}

void RegisterPrimitives(script_runtime::ImageBuilder& image)
{
    image.Enum<PrimitiveType>("OxlenEngine", "PrimitiveType");
    // Extends the class that ClassOf finds, so GameObject must be registered before this runs.
    script_runtime::ClassBuilder<GameObject>(script_runtime::ClassOf<GameObject>())
        .Method<&GameObject::CreatePrimitive>("CreatePrimitive");
}
} // namespace OxlenEngine
