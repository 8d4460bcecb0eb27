/*
 * Decides what stops a character controller's moves, gathers the hits those moves report, and
 * holds the single kit controller manager. A move asks one filter about the shapes in its way and
 * another about other controllers; both compare layers and ignored pairs through the physics
 * manager and treat the obstacle as blocking when nothing speaks against it. Touches go to the
 * shared hit report, which keeps them until TakeRecords hands the batch over. The manager sits in
 * one static slot shared by the create, release and recreate functions.
 */
#include "Runtime/physics/colliders/ControllerCallbacks.h"
#include "Platform/PhysX/PxControllerManager.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/colliders/CharacterController.h"
#include "Runtime/physics/colliders/KitConversions.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"

namespace
{
constexpr uint32_t kControllerLayerBits = 0xFF;

// Returned by reference so that creating and releasing write the same pointer the getter reads.
physx::PxControllerManager*& ControllerManagerSlot()
{
    static physx::PxControllerManager* manager = nullptr;
    return manager;
}

CharacterController* CharacterControllerOf(const physx::PxController& controller)
{
    return static_cast<CharacterController*>(controller.userData);
}

// The collider is on the game object or on one below it.
bool IsOnOrBelow(const Collider& collider, const GameObject& owner)
{
    const GameObject* gameObject = collider.GetGameObject();
    if (gameObject == nullptr)
        return false;
    if (gameObject == &owner)
        return true;
    const Transform* transform = gameObject->GetTransformComponent();
    const Transform* ownerTransform = owner.GetTransformComponent();
    return transform != nullptr && ownerTransform != nullptr && transform->IsChildOf(*ownerTransform);
}
} // namespace

physx::PxQueryHitType::Enum ControllerContactFilter::preFilter(const physx::PxFilterData& filterData,
                                                               const physx::PxShape* shape,
                                                               const physx::PxRigidActor*, physx::PxHitFlags&)
{
    // The own shape is ruled out first, since a move starts inside it and would otherwise be
    // blocked by it.
    if (shape == m_OwnShape)
        return physx::PxQueryHitType::eNONE;
    if (shape == nullptr)
        return physx::PxQueryHitType::eBLOCK;
    const physx::PxFilterData hitData = shape->getQueryFilterData();
    // Only the low byte of word 0 is the layer; with notify bits above it, 0x21C05 masks to layer
    // 5. Without a physics manager neither the layer nor the pair can rule the shape out.
    if (const PhysicsManager* manager = FindPhysicsManager())
        if (manager->IsLayerCollisionIgnored(filterData.word0 & kControllerLayerBits,
                                             hitData.word0 & kControllerLayerBits) ||
            manager->IsColliderPairIgnored(filterData, hitData))
            return physx::PxQueryHitType::eNONE;
    const auto* hitCollider = static_cast<const Collider*>(shape->userData);
    const GameObject* owner = m_Owner.GetGameObject();
    if (hitCollider != nullptr && owner != nullptr && IsOnOrBelow(*hitCollider, *owner))
        return physx::PxQueryHitType::eNONE;
    return physx::PxQueryHitType::eBLOCK;
}

physx::PxQueryHitType::Enum ControllerContactFilter::postFilter(const physx::PxFilterData&,
                                                                const physx::PxQueryHit&)
{
    return physx::PxQueryHitType::eBLOCK;
}

bool ControllerFilterCallback::filter(const physx::PxController& a, const physx::PxController& b)
{
    CharacterController* first = CharacterControllerOf(a);
    CharacterController* second = CharacterControllerOf(b);
    const PhysicsManager* manager = FindPhysicsManager();
    // Two controllers block each other by default, so a missing controller, manager or shape ends
    // in true before anything below dereferences it.
    if (first == nullptr || second == nullptr || manager == nullptr || first->GetShape() == nullptr ||
        second->GetShape() == nullptr)
        return true;
    const int32_t firstLayer = first->GetGameObject()->GetLayer() & kControllerLayerBits;
    const int32_t secondLayer = second->GetGameObject()->GetLayer() & kControllerLayerBits;
    const dynamic_array<uint32_t>& matrix = manager->GetLayerCollisionMatrix();
    // Row firstLayer has one bit per other layer: for layers 3 and 5 this reads bit 5 (value 32)
    // of matrix[3], and a clear bit lets the controllers pass through each other. A first layer
    // past the end of the matrix skips this test and goes on to the ignore checks.
    if (firstLayer < static_cast<int32_t>(matrix.size()) && secondLayer < PhysicsManager::kLayerCount &&
        (matrix[firstLayer] & (1u << secondLayer)) == 0)
        return false;
    const physx::PxFilterData firstData = first->GetShape()->getQueryFilterData();
    const physx::PxFilterData secondData = second->GetShape()->getQueryFilterData();
    return !(manager->IsLayerCollisionIgnored(firstData.word0 & kControllerLayerBits,
                                              secondData.word0 & kControllerLayerBits) ||
             manager->IsColliderPairIgnored(firstData, secondData));
}

void ControllerHitReport::onShapeHit(const physx::PxControllerShapeHit& hit)
{
    // The user data is a void pointer, so it has to be stored as a Collider pointer for this cast
    // to hold. A hit without a shape is still recorded, with a null collider.
    Record(hit, hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr);
}

void ControllerHitReport::onControllerHit(const physx::PxControllersHit& hit)
{
    Record(hit, hit.other != nullptr ? CharacterControllerOf(*hit.other) : nullptr);
}

void ControllerHitReport::onObstacleHit(const physx::PxControllerObstacleHit&) {}

void ControllerHitReport::Record(const physx::PxControllerHit& hit, Collider* collider)
{
    CharacterController* mover = CharacterControllerOf(*hit.controller);
    // Hits are filtered while they are collected, so movers whose game object has no handler add
    // nothing to the list.
    if (mover == nullptr || mover->GetGameObject() == nullptr ||
        !mover->GetGameObject()->WillHandleMessage(Messages::OnControllerColliderHit))
        return;
    ControllerHitRecord record;
    record.collider = collider;
    record.point = ToVector3f(physx::toVec3(hit.worldPos));
    record.normal = ToVector3f(hit.worldNormal);
    record.moveDirection = ToVector3f(hit.dir);
    record.moveLength = hit.length;
    m_Records.push_back(record);
}

std::vector<ControllerHitRecord> ControllerHitReport::TakeRecords()
{
    std::vector<ControllerHitRecord> taken;
    // The swap leaves the member empty, so hits reported while the caller works through the taken
    // batch start a new one.
    taken.swap(m_Records);
    return taken;
}

ControllerFilterCallback& GetControllerFilterCallback()
{
    static ControllerFilterCallback callback;
    return callback;
}

ControllerHitReport& GetControllerHitReport()
{
    static ControllerHitReport report;
    return report;
}

void CreateCharacterControllerManager()
{
    // The slot is overwritten without a look at its old value; a live manager has to be released
    // before this runs.
    if (physx::PxScene* scene = GetPhysXScene())
        ControllerManagerSlot() = physx::PxCreateControllerManager(*scene);
}

void ReleaseCharacterControllerManager()
{
    if (ControllerManagerSlot() != nullptr)
        ControllerManagerSlot()->release();
    // The null makes a second release do nothing and tells the recreate function that there is no
    // manager to replace.
    ControllerManagerSlot() = nullptr;
}

void RecreateCharacterControllerManager()
{
    if (ControllerManagerSlot() == nullptr)
        return;
    // The old manager goes before the new one is made on the current scene; without a scene the
    // slot stays null.
    ReleaseCharacterControllerManager();
    CreateCharacterControllerManager();
}

physx::PxControllerManager* GetCharacterControllerManager()
{
    return ControllerManagerSlot();
}
