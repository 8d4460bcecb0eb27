#pragma once
#include "script_api/math/Geometry.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Material;
struct Mesh;

namespace Rendering
{
// Whether a renderer casts shadows; the engine keeps the low byte of the value.
enum class ShadowCastingMode : int32_t
{
    Off = 0,
    On = 1,
    TwoSided = 2,
    ShadowsOnly = 3,
};
} // namespace Rendering

// The component naming the mesh its game object draws.
struct MeshFilter : Component
{
    void Construct() {}

    // Bindings: the mesh (null for none); a null mesh clears it.
    Mesh* get_sharedMesh();
    void set_sharedMesh(Mesh* value);
};

// The base of the components that draw: enabled state, shadows, materials, bounds, visibility and sorting.
struct Renderer : Component
{
    void Construct() {}

    Bounds get_bounds();

    // Bindings.
    bool get_enabled();
    void set_enabled(bool value);
    void set_shadowCastingMode(Rendering::ShadowCastingMode value);
    void set_receiveShadows(bool value);
    // The renderer's own copy of its first material, made on first use.
    Material* get_material();
    void set_material(Material* value);
    // The first material; null without one.
    Material* get_sharedMaterial();
    void set_sharedMaterial(Material* value);
    // The world bounds of the game object's first renderer.
    void INTERNAL_get_bounds(Bounds& value);
    bool get_isVisible();
    int32_t get_sortingLayerID();
    int32_t get_sortingOrder();
};

// The renderer that draws its game object's mesh filter's mesh.
struct MeshRenderer : Renderer
{
};

// The renderer that draws a sprite (class 212): found by its class, its sorting read through Renderer.
struct SpriteRenderer : Renderer
{
};

void RegisterMeshComponents(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
