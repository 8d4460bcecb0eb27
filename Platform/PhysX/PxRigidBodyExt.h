#pragma once
#include "Platform/PhysX/PxRigidDynamic.h"

// Helpers over rigid bodies: mass properties from the shapes, and forces at points.
namespace physx
{
class PxRigidBodyExt
{
public:
    // Gives the body the mass, and the centre of mass and inertia of its shapes (boxes, spheres, capsules and
    // convex hulls as solids at their local poses) filled uniformly at that mass (at massLocalPose when
    // given); shapes that do not simulate count only with includeNonSimShapes.
    // False (nothing changed) when no shape counts or the mass is not positive.
    static bool setMassAndUpdateInertia(PxRigidBody& body, PxReal mass, const PxVec3* massLocalPose = nullptr,
                                        bool includeNonSimShapes = false);
    // The same with the mass of the shapes filled at the density.
    static bool updateMassAndInertia(PxRigidBody& body, PxReal density, const PxVec3* massLocalPose = nullptr,
                                     bool includeNonSimShapes = false);
    // A force given in the body's frame at a point of the body's frame.
    static void addLocalForceAtLocalPos(PxRigidBody& body, const PxVec3& force, const PxVec3& position,
                                        PxForceMode::Enum mode = PxForceMode::eFORCE, bool wakeup = true);
};
} // namespace physx
