#pragma once
#include "Platform/PhysX/PxController.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

// What one controller move sweeps against: the query shapes whose boxes meet the move's volume, filtered
// once at the start of the move, and the sweep of the controller's capsule through them.
namespace physx::kit
{
// A shape the move may hit; for the shape of another controller's actor, that controller with a capsule of
// its full size (the actor's own is scaled down).
struct SweepCandidate
{
    PxShape* shape = nullptr;
    PxController* controller = nullptr;
    std::unique_ptr<btCapsuleShape> controllerCapsule;
    // Where the candidate is: its pose and its box, which a sweep's box must meet before it is tested.
    btTransform pose;
    btVector3 boxMinimum;
    btVector3 boxMaximum;
};

// The closest contact of a sweep: how far the capsule got, the normal out of what it met, where.
struct SweepContact
{
    bool found = false;
    PxReal distance = 0.0f;
    PxVec3 normal;
    PxVec3 point;
    const SweepCandidate* candidate = nullptr;
};

// The rotation that turns Y onto the controller's up direction (a unit vector).
btQuaternion ControllerUprightRotation(const PxVec3& up);

class ControllerSurroundings
{
public:
    // Collects the candidates inside the box: scene query shapes of the kinds the filter flags name, no
    // trigger, none of the moving controller's own actor, each passed by the pre-filter and, for other
    // controllers, by the controller filter.
    void gather(PxController& mover, const PxBounds3& box, const PxControllerFilters& filters,
                const PxFilterData& filterData);
    // Sweeps the capsule (standing along the rotation's Y axis) from the position along the unit direction
    // for the length; contacts the post-filter turns away and contacts the capsule moves away from are
    // passed through.
    SweepContact sweep(const btCapsuleShape& capsule, const btQuaternion& rotation, const PxVec3& from,
                       const PxVec3& direction, PxReal length, const PxControllerFilters& filters,
                       const PxFilterData& filterData) const;

private:
    std::vector<SweepCandidate> m_Candidates;
};
} // namespace physx::kit
