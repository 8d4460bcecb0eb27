#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Vector2.h"

#include <cstdint>

namespace OxlenEngine
{
struct GameObject;
struct Transform;
} // namespace OxlenEngine

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// One 2D hit as the 2D raycaster uses it: the hit collider's game object, the transform of its body (else of
// the collider), the hit point and normal, and the sorting layer id and order of the game object's sprite
// renderer (0 and 0 without one).
struct UIPhysicsHit2D
{
    OxlenEngine::GameObject* gameObject;
    OxlenEngine::Transform* transform;
    OxlenEngine::Vector2 point;
    OxlenEngine::Vector2 normal;
    int32_t sortingLayer;
    int32_t sortingOrder;
};

// The 2D physics casts of the 2D raycaster, until the script API has 2D physics queries and sprite renderers:
// a temporary interface (docs/seams.md) that the library bringing them replaces with direct calls. Without a
// service every cast misses.
class UIPhysicsCasts
{
public:
    virtual ~UIPhysicsCasts() = default;
    // Appends every hit along the flat ray within the distance, on the mask's layers, between the depths,
    // in the order the physics scene finds them.
    virtual void RaycastAll2D(OxlenEngine::Vector2 origin, OxlenEngine::Vector2 direction, float distance,
                              int32_t layerMask, float minDepth, float maxDepth,
                              ScriptingList<UIPhysicsHit2D>* hits) = 0;
};

void RegisterUIPhysicsHit2D(script_runtime::ImageBuilder& image);
} // namespace UIPackage
