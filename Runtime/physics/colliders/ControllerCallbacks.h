#pragma once
#include "Platform/PhysX/PxController.h"
#include "Runtime/foundation/math/Vector3.h"

#include <vector>

class CharacterController;
class Collider;

// The query filter of one controller's moves: its own shape, colliders on switched-off layer pairs or
// ignored pairs, and colliders on the controller's game object or below it do not block.
class ControllerContactFilter final : public physx::PxQueryFilterCallback
{
public:
    explicit ControllerContactFilter(CharacterController& owner) : m_Owner(owner) {}

    physx::PxQueryHitType::Enum preFilter(const physx::PxFilterData& filterData, const physx::PxShape* shape,
                                          const physx::PxRigidActor* actor,
                                          physx::PxHitFlags& flags) override;
    physx::PxQueryHitType::Enum postFilter(const physx::PxFilterData& filterData,
                                           const physx::PxQueryHit& hit) override;

    void SetOwnShape(const physx::PxShape* shape) { m_OwnShape = shape; }

private:
    CharacterController& m_Owner;
    const physx::PxShape* m_OwnShape = nullptr;
};

// Whether two controllers block each other: their layers collide in the matrix and neither the layer pair
// nor the collider pair is ignored.
class ControllerFilterCallback final : public physx::PxControllerFilterCallback
{
public:
    bool filter(const physx::PxController& a, const physx::PxController& b) override;
};

// One touched collider of a move, 48 bytes.
struct ControllerHitRecord
{
    Collider* collider = nullptr;
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength = 0.0f;
};
static_assert(sizeof(ControllerHitRecord) == 48);

// Collects the hits of moves whose game objects handle "OnControllerColliderHit"; obstacles are not kept.
class ControllerHitReport final : public physx::PxUserControllerHitReport
{
public:
    void onShapeHit(const physx::PxControllerShapeHit& hit) override;
    void onControllerHit(const physx::PxControllersHit& hit) override;
    void onObstacleHit(const physx::PxControllerObstacleHit& hit) override;

    // Hands the collected records over and starts empty.
    std::vector<ControllerHitRecord> TakeRecords();

private:
    void Record(const physx::PxControllerHit& hit, Collider* collider);

    std::vector<ControllerHitRecord> m_Records;
};

// The one filter callback and hit report shared by every controller.
ControllerFilterCallback& GetControllerFilterCallback();
ControllerHitReport& GetControllerHitReport();

// The scene's controller manager: made with the scene, made again for a rebuilt scene (nothing without
// one), released at the end. Null while there is none.
void CreateCharacterControllerManager();
void ReleaseCharacterControllerManager();
void RecreateCharacterControllerManager();
physx::PxControllerManager* GetCharacterControllerManager();
