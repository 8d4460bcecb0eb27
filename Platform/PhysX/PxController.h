#pragma once
#include "Platform/PhysX/PxExtended.h"
#include "Platform/PhysX/PxQueryReport.h"

// Character controllers: an upright capsule moved by displacements, not by forces. A move sweeps the capsule
// through the scene's query shapes: up (the step offset, or the upward part of the move), sideways (sliding
// along what it hits), then down (the step offset back and the downward part), keeping the contact offset
// between the capsule and everything it touches. It climbs what is no higher than the step offset, walks up
// slopes no steeper than the slope limit, and reports each shape and controller it touched once per move.
// Its kinematic actor, with one capsule shape standing along the up direction, lets the simulation see it.
namespace physx
{
class PxController;
class PxControllerManager;
class PxMaterial;
class PxRigidDynamic;

struct PxControllerCollisionFlag
{
    enum Enum
    {
        eCOLLISION_SIDES = 1 << 0,
        eCOLLISION_UP = 1 << 1,
        eCOLLISION_DOWN = 1 << 2
    };
};
using PxControllerCollisionFlags = PxFlags<PxControllerCollisionFlag::Enum, PxU8>;
PX_FLAGS_OPERATORS(PxControllerCollisionFlag::Enum, PxU8)

// What the controller does on a surface steeper than the slope limit: it does not climb it.
struct PxControllerNonWalkableMode
{
    enum Enum
    {
        ePREVENT_CLIMBING = 0
    };
};

// How the capsule climbs: only what lies within the step offset of its feet.
struct PxCapsuleClimbingMode
{
    enum Enum
    {
        eCONSTRAINED = 1
    };
};

// What a move touched, at the contact: the world position, the surface normal there (pointing out of what
// was hit), and the direction and length of the sweep that met it.
struct PxControllerHit
{
    PxController* controller = nullptr;
    PxExtendedVec3 worldPos;
    PxVec3 worldNormal;
    PxVec3 dir;
    PxReal length = 0.0f;
};

struct PxControllerShapeHit : PxControllerHit
{
    PxShape* shape = nullptr;
    PxRigidActor* actor = nullptr;
};

struct PxControllersHit : PxControllerHit
{
    PxController* other = nullptr;
};

struct PxControllerObstacleHit : PxControllerHit
{
    const void* userData = nullptr;
};

// Receives a move's hits while the move runs. This kit has no obstacles, so onObstacleHit is never called.
class PxUserControllerHitReport
{
public:
    virtual ~PxUserControllerHitReport() = default;
    virtual void onShapeHit(const PxControllerShapeHit& hit) = 0;
    virtual void onControllerHit(const PxControllersHit& hit) = 0;
    virtual void onObstacleHit(const PxControllerObstacleHit& hit) = 0;
};

// Whether two controllers block each other.
class PxControllerFilterCallback
{
public:
    virtual ~PxControllerFilterCallback() = default;
    virtual bool filter(const PxController& a, const PxController& b) = 0;
};

// The filters of one move: the filter data handed to the query filter (null: the controller's shape's
// query filter data), the query filter, the query flags (static and dynamic shapes, pre- and post-filter),
// and the filter of other controllers (null: every controller blocks).
struct PxControllerFilters
{
    explicit PxControllerFilters(const PxFilterData* filterData = nullptr,
                                 PxQueryFilterCallback* callback = nullptr,
                                 PxControllerFilterCallback* controllerCallback = nullptr)
        : mFilterData(filterData), mFilterCallback(callback), mCCTFilterCallback(controllerCallback)
    {
    }

    const PxFilterData* mFilterData;
    PxQueryFilterCallback* mFilterCallback;
    PxQueryFlags mFilterFlags = PxQueryFlag::eSTATIC | PxQueryFlag::eDYNAMIC | PxQueryFlag::ePREFILTER;
    PxControllerFilterCallback* mCCTFilterCallback;
};

// What a capsule controller is made from. The slope limit is the cosine of the steepest walkable slope (0:
// every slope is walkable). The radius and the height (of the cylinder between the caps) are the capsule's
// sizes; the contact offset is kept around them. The actor's capsule is the controller's scaled by
// scaleCoeff.
struct PxCapsuleControllerDesc
{
    // Whether the descriptor can make a controller: positive radius, height and contact offset, a step
    // offset in [0, 2 radius + height], a unit up direction, a slope limit in [0, 1], a scale coefficient in
    // (0, 1], a volume growth of at least 1, a positive density, a material, and the modes this kit has.
    bool isValid() const;

    PxExtendedVec3 position;
    PxVec3 upDirection{0.0f, 1.0f, 0.0f};
    PxReal slopeLimit = 0.707f;
    PxReal invisibleWallHeight = 0.0f;
    PxReal maxJumpHeight = 0.0f;
    PxReal contactOffset = 0.1f;
    PxReal stepOffset = 0.5f;
    PxReal density = 10.0f;
    PxReal scaleCoeff = 0.8f;
    PxReal volumeGrowth = 1.5f;
    PxUserControllerHitReport* reportCallback = nullptr;
    PxControllerNonWalkableMode::Enum nonWalkableMode = PxControllerNonWalkableMode::ePREVENT_CLIMBING;
    PxMaterial* material = nullptr;
    void* userData = nullptr;
    PxReal radius = 0.0f;
    PxReal height = 0.0f;
    PxCapsuleClimbingMode::Enum climbingMode = PxCapsuleClimbingMode::eCONSTRAINED;
};

class PxController
{
public:
    // Takes the actor out of the scene and ends the controller.
    void release();

    // Moves by the displacement. Sweeps shorter than minDist are not made. The elapsed time is accepted and
    // not needed: the actor is placed, not driven. Answers where the capsule touched: sides, above, below.
    PxControllerCollisionFlags move(const PxVec3& disp, PxReal minDist, PxReal elapsedTime,
                                    const PxControllerFilters& filters);

    // The capsule's centre.
    const PxExtendedVec3& getPosition() const { return m_Position; }
    // Teleports the capsule's centre there, without any sweep; false for a position that is not finite.
    bool setPosition(const PxExtendedVec3& position);
    PxRigidDynamic* getActor() const { return m_Actor; }
    // Surroundings are gathered anew at every move, so there is no cache left to drop.
    void invalidateCache() {}

    PxReal getRadius() const { return m_Radius; }
    PxReal getHeight() const { return m_Height; }
    // A positive size; anything else is refused with a report. The actor's capsule follows.
    bool setRadius(PxReal radius);
    bool setHeight(PxReal height);
    PxReal getContactOffset() const { return m_Description.contactOffset; }
    PxReal getStepOffset() const { return m_Description.stepOffset; }
    PxReal getSlopeLimit() const { return m_Description.slopeLimit; }
    const PxVec3& getUpDirection() const { return m_Description.upDirection; }
    PxControllerManager& getManager() const { return m_Manager; }
    const PxCapsuleControllerDesc& getDescription() const { return m_Description; }

    void* userData;

    PxController(PxControllerManager& manager, const PxCapsuleControllerDesc& description,
                 PxRigidDynamic& actor);
    ~PxController();

private:
    void placeActor();
    void updateActorGeometry();

    PxControllerManager& m_Manager;
    PxCapsuleControllerDesc m_Description;
    PxRigidDynamic* m_Actor;
    PxExtendedVec3 m_Position;
    PxReal m_Radius;
    PxReal m_Height;
};
} // namespace physx
