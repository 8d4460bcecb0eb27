#pragma once
#include "sprite_ui/input/KitPhysicsQueries.h"

namespace SpriteUI
{
// The kit's physics queries over the engine's physics through the script API's Physics and collider classes.
// Casts include trigger colliders. A handle that names no live collider of the asked kind (null, destroyed,
// or another class) answers zero, false or null, and its setters do nothing.
class EnginePhysicsQueries final : public KitPhysicsQueries
{
public:
    bool Raycast(const OxlenEngine::Ray& ray, KitRaycastHit& hit, float distance, int32_t mask) override;
    void RaycastAll(const OxlenEngine::Ray& ray, float distance, int32_t mask,
                    std::vector<KitRaycastHit>& hits) override;
    OxlenEngine::Component* HitCollider(const KitRaycastHit& hit) override;
    OxlenEngine::Transform* HitTransform(const KitRaycastHit& hit) override;
    float HitDistance(const KitRaycastHit& hit) override;
    OxlenEngine::Vector3 HitPoint(const KitRaycastHit& hit) override;
    OxlenEngine::Vector2 HitTextureCoord(const KitRaycastHit& hit) override;
    bool ColliderRaycast(OxlenEngine::Component* collider, const OxlenEngine::Ray& ray, KitRaycastHit& hit,
                         float distance) override;

    OxlenEngine::Component* GetCollider(OxlenEngine::GameObject* gameObject) override;
    ColliderKind KindOf(OxlenEngine::Component* collider) override;
    OxlenEngine::Component* AddBoxCollider(OxlenEngine::GameObject* gameObject) override;
    OxlenEngine::Component* AddColliderLike(OxlenEngine::GameObject* gameObject,
                                            OxlenEngine::Component* model) override;
    bool GetIsTrigger(OxlenEngine::Component* collider) override;
    void SetIsTrigger(OxlenEngine::Component* collider, bool value) override;
    OxlenEngine::Vector3 GetCenter(OxlenEngine::Component* collider) override;
    void SetCenter(OxlenEngine::Component* collider, OxlenEngine::Vector3 value) override;
    OxlenEngine::Vector3 GetBoxSize(OxlenEngine::Component* box) override;
    void SetBoxSize(OxlenEngine::Component* box, OxlenEngine::Vector3 value) override;
    float GetRadius(OxlenEngine::Component* collider) override;
    void SetRadius(OxlenEngine::Component* collider, float value) override;
    float GetCapsuleHeight(OxlenEngine::Component* capsule) override;
    void SetCapsuleHeight(OxlenEngine::Component* capsule, float value) override;
    int32_t GetCapsuleDirection(OxlenEngine::Component* capsule) override;
    void SetCapsuleDirection(OxlenEngine::Component* capsule, int32_t value) override;
    OxlenEngine::Object* GetMeshColliderMesh(OxlenEngine::Component* meshCollider) override;
    void SetMeshColliderMesh(OxlenEngine::Component* meshCollider, OxlenEngine::Object* mesh) override;
    bool GetConvex(OxlenEngine::Component* meshCollider) override;
    void SetConvex(OxlenEngine::Component* meshCollider, bool value) override;
    OxlenEngine::Bounds GetWorldBounds(OxlenEngine::Component* collider) override;

    void AddTorque(OxlenEngine::Component* body, OxlenEngine::Vector3 torque) override;
};

// Installs the engine's physics as the kit's physics queries unless a service is installed already (the
// tests' scene double): the kit image's registration. Its release removes them again while they are the
// installed service.
void InstallEnginePhysicsQueries();
void RemoveEnginePhysicsQueries();
} // namespace SpriteUI
