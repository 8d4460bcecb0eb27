#pragma once
#include <cstdint>

class GameObject;

// The built-in primitive game objects, kinds 0 to 5: "Sphere", "Capsule", "Cylinder", "Cube", "Plane" and
// "Quad", each with its Transform, a MeshFilter holding the built-in mesh of its kind (none when the
// built-in resources lack it), the collider of its kind added by name (a sphere, two capsules of height 2
// through the physics module, a box and two mesh colliders reset and woken to fit the mesh) and a
// MeshRenderer whose material 0 is the default material. Null, creating nothing, for another kind.
GameObject* CreatePrimitive(int32_t type);
