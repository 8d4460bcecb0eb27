/*
 * Connects the mesh filter and the renderer components of script code to the engine through one
 * shared slot table. Get and Set build the slot's function type from the result or value type, so
 * most properties take a single line. Objects cross as ScriptingObject and are cast back to Mesh
 * or Material on return, while bounds go through a macro of their own. RegisterMeshComponents then
 * publishes the enum, the filter, the renderer and the renderers derived from it.
 */
#include "script_api/meshes/MeshComponents.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/math/AABB.h"
#include "script_api/bindings/BoundProperty.h"
#include "script_api/materials/Materials.h"
#include "script_api/meshes/Mesh.h"

namespace OxlenEngine
{
namespace
{
// Indexes g_MeshComponentBindings, so the order must be that of the table: kGetEnabled is 2 and
// selects the third entry. Filter and renderer bindings share this one numbering.
enum MeshComponentBinding
{
    kMeshComponentGetSharedMesh,
    kMeshComponentSetSharedMesh,
    kGetEnabled,
    kSetEnabled,
    kSetShadowCastingMode,
    kSetReceiveShadows,
    kMeshComponentGetMaterial,
    kMeshComponentSetMaterial,
    kGetSharedMaterial,
    kSetSharedMaterial,
    kGetBounds,
    kGetIsVisible,
    kGetSortingLayerID,
    kGetSortingOrder,
};

NamedBindingSlot g_MeshComponentBindings[] = {
    {"OxlenEngine.MeshFilter::get_sharedMesh()", {}},
    {"OxlenEngine.MeshFilter::set_sharedMesh(OxlenEngine.Mesh)", {}},
    {"OxlenEngine.Renderer::get_enabled()", {}},
    {"OxlenEngine.Renderer::set_enabled(System.Boolean)", {}},
    {"OxlenEngine.Renderer::set_shadowCastingMode(OxlenEngine.Rendering.ShadowCastingMode)", {}},
    {"OxlenEngine.Renderer::set_receiveShadows(System.Boolean)", {}},
    {"OxlenEngine.Renderer::get_material()", {}},
    {"OxlenEngine.Renderer::set_material(OxlenEngine.Material)", {}},
    {"OxlenEngine.Renderer::get_sharedMaterial()", {}},
    {"OxlenEngine.Renderer::set_sharedMaterial(OxlenEngine.Material)", {}},
    {"OxlenEngine.Renderer::INTERNAL_get_bounds(OxlenEngine.Bounds&)", {}},
    {"OxlenEngine.Renderer::get_isVisible()", {}},
    {"OxlenEngine.Renderer::get_sortingLayerID()", {}},
    {"OxlenEngine.Renderer::get_sortingOrder()", {}},
};

// Result becomes the return type of the called function. It must be exactly what the binding
// returns, because the slot is cast and not checked.
template <typename Result> Result Get(MeshComponentBinding binding, Component* self)
{
    return g_MeshComponentBindings[binding].Get<Result (*)(ScriptingObject*)>()(self);
}

// Value is deduced from the argument unless the caller names it, and it becomes the second
// parameter type of the called function. A careless argument type therefore changes the signature
// used for the call.
template <typename Value> void Set(MeshComponentBinding binding, Component* self, Value value)
{
    g_MeshComponentBindings[binding].Get<void (*)(ScriptingObject*, Value)>()(self, value);
}
} // namespace

std::span<NamedBindingSlot> MeshComponentBindingSlots()
{
    return g_MeshComponentBindings;
}

Mesh* MeshFilter::get_sharedMesh()
{
    return static_cast<Mesh*>(Get<ScriptingObject*>(kMeshComponentGetSharedMesh, this));
}

void MeshFilter::set_sharedMesh(Mesh* value)
{
    // ScriptingObject* is named on purpose: deduction would give Mesh* and with it another
    // function type than the one used for object arguments. The material setters do the same.
    Set<ScriptingObject*>(kMeshComponentSetSharedMesh, this, value);
}

// Bounds are not read with Get, because their binding takes a Bounds by reference instead of
// returning a plain value.
OXLEN_BOUND_GETTER(Renderer, Bounds, AABB, bounds, g_MeshComponentBindings[kGetBounds])

bool Renderer::get_enabled()
{
    return Get<bool>(kGetEnabled, this);
}

void Renderer::set_enabled(bool value)
{
    Set(kSetEnabled, this, value);
}

void Renderer::set_shadowCastingMode(Rendering::ShadowCastingMode value)
{
    // Without the cast Value would be deduced as the enum type. The binding gets a 32-bit integer
    // instead, so ShadowsOnly is sent as 3.
    Set(kSetShadowCastingMode, this, static_cast<int32_t>(value));
}

void Renderer::set_receiveShadows(bool value)
{
    Set(kSetReceiveShadows, this, value);
}

Material* Renderer::get_material()
{
    return static_cast<Material*>(Get<ScriptingObject*>(kMeshComponentGetMaterial, this));
}

void Renderer::set_material(Material* value)
{
    Set<ScriptingObject*>(kMeshComponentSetMaterial, this, value);
}

Material* Renderer::get_sharedMaterial()
{
    return static_cast<Material*>(Get<ScriptingObject*>(kGetSharedMaterial, this));
}

void Renderer::set_sharedMaterial(Material* value)
{
    Set<ScriptingObject*>(kSetSharedMaterial, this, value);
}

bool Renderer::get_isVisible()
{
    return Get<bool>(kGetIsVisible, this);
}

int32_t Renderer::get_sortingLayerID()
{
    return Get<int32_t>(kGetSortingLayerID, this);
}

int32_t Renderer::get_sortingOrder()
{
    return Get<int32_t>(kGetSortingOrder, this);
}

void RegisterMeshComponents(script_runtime::ImageBuilder& image)
{
    image.Enum<Rendering::ShadowCastingMode>("OxlenEngine.Rendering", "ShadowCastingMode");
    image
        .Class<MeshFilter, Component>("OxlenEngine", "MeshFilter",
                                      kTypeAttributePublic | kTypeAttributeSealed)
        .Constructor<&MeshFilter::Construct>()
        .Method<&MeshFilter::get_sharedMesh>("get_sharedMesh")
        .Method<&MeshFilter::set_sharedMesh>("set_sharedMesh");
    // Registered ahead of MeshRenderer and SpriteRenderer, which name it as their base.
    image.Class<Renderer, Component>("OxlenEngine", "Renderer")
        .Constructor<&Renderer::Construct>()
        .Method<&Renderer::get_enabled>("get_enabled")
        .Method<&Renderer::set_enabled>("set_enabled")
        .Method<&Renderer::set_shadowCastingMode>("set_shadowCastingMode")
        .Method<&Renderer::set_receiveShadows>("set_receiveShadows")
        .Method<&Renderer::get_material>("get_material")
        .Method<&Renderer::set_material>("set_material")
        .Method<&Renderer::get_sharedMaterial>("get_sharedMaterial")
        .Method<&Renderer::set_sharedMaterial>("set_sharedMaterial")
        .Method<&Renderer::get_bounds>("get_bounds")
        .Method<&Renderer::INTERNAL_get_bounds>("INTERNAL_get_bounds", kMethodAttributePrivate)
        .Method<&Renderer::get_isVisible>("get_isVisible")
        .Method<&Renderer::get_sortingLayerID>("get_sortingLayerID")
        .Method<&Renderer::get_sortingOrder>("get_sortingOrder");
    // Adds no methods of its own: enabled state, materials and the rest come from the Renderer
    // entry above.
    image.Class<MeshRenderer, Renderer>("OxlenEngine", "MeshRenderer");
    image.Class<SpriteRenderer, Renderer>("OxlenEngine", "SpriteRenderer",
                                          kTypeAttributePublic | kTypeAttributeSealed);
}
} // namespace OxlenEngine
