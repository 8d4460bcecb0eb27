#pragma once
#include "script_api/math/Geometry.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Collider;
struct Rigidbody;

// Whether a ray cast hits trigger colliders: as the physics settings say, never, or always.
enum class QueryTriggerInteraction : int32_t
{
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

// How a force reaches a rigid body; any other value acts as Force.
enum class ForceMode : int32_t
{
    Force = 0,
    Impulse = 1,
    VelocityChange = 2,
    Acceleration = 5,
};

// One hit of a ray cast, in the layout of the engine's hit record: the collider hit is the last field (null
// in a record that holds no hit).
struct RaycastHit
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID;
    float m_Distance;
    Vector2 m_UV;
    Collider* m_Collider;

    Vector3 get_point() const { return m_Point; }
    void set_point(Vector3 value) { m_Point = value; }
    Vector3 get_normal() const { return m_Normal; }
    void set_normal(Vector3 value) { m_Normal = value; }
    float get_distance() const { return m_Distance; }
    void set_distance(float value) { m_Distance = value; }
    Collider* get_collider() const { return m_Collider; }
    // The hit collider's attached rigid body; null without a live collider.
    Rigidbody* get_rigidbody() const;
    // The rigid body's transform, else the collider's; null without a live collider. Never raises.
    Transform* get_transform() const;
    // The first texture coordinate of the mesh at the hit point, from the hit triangle's corners and the
    // barycentric pair; (0, 0) for a hit on anything but a mesh collider with a readable mesh.
    Vector2 get_texCoord() const;

    static void INTERNAL_CALL_CalculateRaycastTexCoord(Vector2& output, Collider* collider, Vector2& uv,
                                                       Vector3& point, int32_t face, int32_t textureCoord);
};

// The static ray casts into the physics scene. A direction is handed to the engine as given; the engine
// normalises it, and a direction of length at most 1e-5 is no hit (false, or an empty array).
struct Physics : ScriptingObject
{
    // Every layer but layer 2, "Ignore Raycast".
    static constexpr int32_t kDefaultRaycastLayers = -5;

    static Vector3 get_gravity();

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                        int32_t layerMask, QueryTriggerInteraction queryTriggerInteraction);
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                        QueryTriggerInteraction queryTriggerInteraction);
    // Trigger colliders as the physics settings say.
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask);
    // The default layers; trigger colliders as the physics settings say.
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance);

    static ScriptingArrayOf<RaycastHit>* RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                    int32_t layerMask,
                                                    QueryTriggerInteraction queryTriggerInteraction);
    static ScriptingArrayOf<RaycastHit>* RaycastAll(Ray ray, float maxDistance, int32_t layerMask,
                                                    QueryTriggerInteraction queryTriggerInteraction);
    static ScriptingArrayOf<RaycastHit>* RaycastAll(Ray ray, float maxDistance, int32_t layerMask);
    static ScriptingArrayOf<RaycastHit>* RaycastAll(Ray ray, float maxDistance);

    // The cast from start towards end, as far as end: the unnormalised direction end - start and its length.
    static bool RaycastBetween(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask,
                               QueryTriggerInteraction queryTriggerInteraction);
    static bool RaycastBetween(Vector3 start, Vector3 end, RaycastHit& hitInfo);

    // The pass-throughs of the bindings.
    static void INTERNAL_get_gravity(Vector3& value);
    static bool Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                                 int32_t layerMask, QueryTriggerInteraction queryTriggerInteraction);
    static bool INTERNAL_CALL_Internal_Raycast(Vector3& origin, Vector3& direction, RaycastHit& hitInfo,
                                               float maxDistance, int32_t layerMask,
                                               QueryTriggerInteraction queryTriggerInteraction);
    static ScriptingArrayOf<RaycastHit>*
    INTERNAL_CALL_RaycastAll(Vector3& origin, Vector3& direction, float maxDistance, int32_t layerMask,
                             QueryTriggerInteraction queryTriggerInteraction);
};

// The trigger interaction, the force mode, the hit record and Physics.
void RegisterPhysics(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
