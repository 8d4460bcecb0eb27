#pragma once
#include "script_api/math/Vector2.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The handle of a 2D collider. No script class of the 2D body exists, so its body is handed out as the
// Component it is.
struct Collider2D : Behaviour
{
    void Construct() { Behaviour::Construct(); }

    // The 2D body the collider's fixtures are on; null on a static collider.
    Component* get_attachedRigidbody();
};

// One hit of a 2D ray cast, in the layout of the engine's 2D hit record with the collider's script object in
// the last field (null in a record that holds no hit).
struct RaycastHit2D
{
    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance;
    float m_Fraction;
    Collider2D* m_Collider;

    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    float get_fraction() const { return m_Fraction; }
    Collider2D* get_collider() const { return m_Collider; }
    // The hit collider's attached body; null without a live collider. Never raises.
    Component* get_rigidbody() const;
    // The body's transform, else the collider's; null without a live collider. Never raises.
    Transform* get_transform() const;
};

// The static ray casts into the 2D world, among colliders whose depth (world z) lies in a band.
struct Physics2D : ScriptingObject
{
    // Every layer but layer 2, "Ignore Raycast".
    static constexpr int32_t kDefaultRaycastLayers = -5;

    // The whole depth band.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask);
    // A zeroed record filled with the nearest hit: all zeros and a null collider for a miss.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask,
                                float minDepth, float maxDepth);
    // Every hit in the whole depth band, nearest first; an empty array without hits.
    static ScriptingArrayOf<RaycastHit2D>* RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                      int32_t layerMask);

    // The pass-throughs of the bindings.
    static void Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask,
                                 float minDepth, float maxDepth, RaycastHit2D& hit);
    static void INTERNAL_CALL_Internal_Raycast(Vector2& origin, Vector2& direction, float distance,
                                               int32_t layerMask, float minDepth, float maxDepth,
                                               RaycastHit2D& hit);
    static ScriptingArrayOf<RaycastHit2D>* INTERNAL_CALL_RaycastAll(Vector2& origin, Vector2& direction,
                                                                    float distance, int32_t layerMask,
                                                                    float minDepth, float maxDepth);
};

// Collider2D, the 2D hit record and Physics2D.
void RegisterPhysics2D(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
