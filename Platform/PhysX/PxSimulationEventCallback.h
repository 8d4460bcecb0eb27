#pragma once
#include "Platform/PhysX/PxFiltering.h"
#include "Platform/PhysX/PxMath.h"

// What a scene reports of a step, inside fetchResults on the thread that calls it: contact pairs grouped by
// actor pair, trigger pairs, broken constraints and actors that woke or fell asleep.
namespace physx
{
class PxActor;
class PxRigidActor;
class PxShape;
class PxConstraint;

struct PxContactPairHeaderFlag
{
    enum Enum
    {
        eREMOVED_ACTOR_0 = 1 << 0,
        eREMOVED_ACTOR_1 = 1 << 1
    };
};
using PxContactPairHeaderFlags = PxFlags<PxContactPairHeaderFlag::Enum, PxU16>;

struct PxContactPairHeader
{
    PxRigidActor* actors[2] = {nullptr, nullptr};
    PxContactPairHeaderFlags flags;
};

struct PxContactPairFlag
{
    enum Enum
    {
        eREMOVED_SHAPE_0 = 1 << 0,
        eREMOVED_SHAPE_1 = 1 << 1,
        eACTOR_PAIR_HAS_FIRST_TOUCH = 1 << 2,
        eACTOR_PAIR_LOST_TOUCH = 1 << 3,
        eINTERNAL_HAS_FACE_INDICES = 1 << 4,
        eINTERNAL_HAS_IMPULSES = 1 << 5
    };
};
using PxContactPairFlags = PxFlags<PxContactPairFlag::Enum, PxU16>;

// The face index of a contact on a shape that has no faces (box, sphere, capsule).
constexpr PxU32 PXC_CONTACT_NO_FACE_INDEX = 0xffffffff;

struct PxContactPairPoint
{
    PxVec3 position;
    PxReal separation = 0.0f;
    // Points from the second shape to the first.
    PxVec3 normal;
    PxU32 internalFaceIndex0 = PXC_CONTACT_NO_FACE_INDEX;
    // The normal impulse the solver applied at the point, as a vector along the normal; zero unless the pair
    // has impulses.
    PxVec3 impulse;
    PxU32 internalFaceIndex1 = PXC_CONTACT_NO_FACE_INDEX;
};

struct PxContactPair
{
    // Copies up to bufferSize of the pair's contact points (with impulses when the pair has them) and answers
    // how many it wrote.
    PxU32 extractContacts(PxContactPairPoint* userBuffer, PxU32 bufferSize) const;

    PxShape* shapes[2] = {nullptr, nullptr};
    // The pair's contact points, contactCount of them; valid during the callback only.
    const PxContactPairPoint* contactPoints = nullptr;
    PxU32 contactCount = 0;
    PxContactPairFlags flags;
    // The touch events of this pair in the step: found, persists, lost.
    PxPairFlags events;
};

struct PxTriggerPairFlag
{
    enum Enum
    {
        eREMOVED_SHAPE_TRIGGER = 1 << 0,
        eREMOVED_SHAPE_OTHER = 1 << 1
    };
};
using PxTriggerPairFlags = PxFlags<PxTriggerPairFlag::Enum, PxU8>;

struct PxTriggerPair
{
    PxShape* triggerShape = nullptr;
    PxRigidActor* triggerActor = nullptr;
    PxShape* otherShape = nullptr;
    PxRigidActor* otherActor = nullptr;
    // eNOTIFY_TOUCH_FOUND or eNOTIFY_TOUCH_LOST.
    PxPairFlag::Enum status = PxPairFlag::eNOTIFY_TOUCH_FOUND;
    PxTriggerPairFlags flags;
};

// A broken constraint. No constraint kind of this kit breaks, so no report carries one; the record keeps the
// callback's form.
struct PxConstraintInfo
{
    PxConstraint* constraint = nullptr;
    void* externalReference = nullptr;
    PxU32 type = 0;
};

class PxSimulationEventCallback
{
public:
    virtual ~PxSimulationEventCallback() = default;
    virtual void onConstraintBreak(PxConstraintInfo* constraints, PxU32 count) = 0;
    virtual void onWake(PxActor** actors, PxU32 count) = 0;
    virtual void onSleep(PxActor** actors, PxU32 count) = 0;
    virtual void onContact(const PxContactPairHeader& pairHeader, const PxContactPair* pairs,
                           PxU32 nbPairs) = 0;
    virtual void onTrigger(PxTriggerPair* pairs, PxU32 count) = 0;
};
} // namespace physx
