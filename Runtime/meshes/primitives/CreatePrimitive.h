#pragma once
#include <cstdint>

class GameObject;

// The built-in primitive game objects, kinds 0 to 5: "Sphere", "Capsule", "Cylinder", "Cube", "Plane" and
// "Quad", each with its Transform, a MeshFilter holding the built-in mesh of its kind (none when the
// built-in resources lack it) and a MeshRenderer whose material 0 is the default material. The colliders of
// the kinds come with the physics classes. Null, creating nothing, for another kind.
GameObject* CreatePrimitive(int32_t type);
