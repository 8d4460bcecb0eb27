#pragma once
#include "Platform/PhysX/PxFiltering.h"
#include "Platform/PhysX/PxMath.h"

// Scene query results: hit records, the callback that receives them (one closest blocking hit and touching
// hits in batches of the callback's buffer), and the filter a query runs for each candidate shape.
namespace physx
{
class PxShape;
class PxRigidActor;

struct PxHitFlag
{
    enum Enum
    {
        ePOSITION = 1 << 0,
        eIMPACT = ePOSITION,
        eNORMAL = 1 << 1,
        eDISTANCE = 1 << 2,
        eUV = 1 << 3,
        eASSUME_NO_INITIAL_OVERLAP = 1 << 4,
        eMESH_MULTIPLE = 1 << 5,
        eMESH_ANY = 1 << 6,
        eMESH_BOTH_SIDES = 1 << 7,
        ePRECISE_SWEEP = 1 << 8,
        eMTD = 1 << 9,
        eDEFAULT = ePOSITION | eNORMAL | eDISTANCE
    };
};
using PxHitFlags = PxFlags<PxHitFlag::Enum, PxU16>;
PX_FLAGS_OPERATORS(PxHitFlag::Enum, PxU16)

struct PxQueryHit
{
    PxRigidActor* actor = nullptr;
    PxShape* shape = nullptr;
    // The hit triangle of a mesh; 0xffffffff for shapes without faces.
    PxU32 faceIndex = 0xffffffff;
};

struct PxLocationHit : PxQueryHit
{
    PxHitFlags flags;
    PxVec3 position;
    PxVec3 normal;
    PxReal distance = 3.4028235e38f;
};

struct PxRaycastHit : PxLocationHit
{
    PxReal u = 0.0f;
    PxReal v = 0.0f;
};

struct PxOverlapHit : PxQueryHit
{
};

using PxAgain = bool;

struct PxQueryHitType
{
    enum Enum
    {
        eNONE = 0,
        eTOUCH = 1,
        eBLOCK = 2
    };
};

// Receives the results of one query: the closest blocking hit in block, touching hits closer than it in the
// touches buffer. A full buffer is handed to processTouches, and again the rest at the end of the query;
// answering false ends the query with the buffer as it is.
template <typename HitType> struct PxHitCallback
{
    PxHitCallback(HitType* touchBuffer, PxU32 touchCapacity)
        : touches(touchBuffer), maxNbTouches(touchCapacity)
    {
    }
    virtual ~PxHitCallback() = default;

    virtual PxAgain processTouches(const HitType* buffer, PxU32 nbHits) = 0;
    virtual void finalizeQuery() {}

    bool hasAnyHits() const { return hasBlock || nbTouches > 0; }

    HitType block;
    bool hasBlock = false;
    HitType* touches;
    PxU32 maxNbTouches;
    PxU32 nbTouches = 0;
};

// A callback that keeps the block and the first buffer of touches.
template <typename HitType> struct PxHitBuffer : PxHitCallback<HitType>
{
    explicit PxHitBuffer(HitType* touchBuffer = nullptr, PxU32 touchCapacity = 0)
        : PxHitCallback<HitType>(touchBuffer, touchCapacity)
    {
    }
    PxAgain processTouches(const HitType*, PxU32) override { return false; }

    PxU32 getNbTouches() const { return this->nbTouches; }
    const HitType* getTouches() const { return this->touches; }
};

using PxRaycastCallback = PxHitCallback<PxRaycastHit>;
using PxOverlapCallback = PxHitCallback<PxOverlapHit>;
using PxRaycastBuffer = PxHitBuffer<PxRaycastHit>;
using PxOverlapBuffer = PxHitBuffer<PxOverlapHit>;

struct PxQueryFlag
{
    enum Enum
    {
        eSTATIC = 1 << 0,
        eDYNAMIC = 1 << 1,
        ePREFILTER = 1 << 2,
        ePOSTFILTER = 1 << 3,
        eANY_HIT = 1 << 4,
        eNO_BLOCK = 1 << 5
    };
};
using PxQueryFlags = PxFlags<PxQueryFlag::Enum, PxU16>;
PX_FLAGS_OPERATORS(PxQueryFlag::Enum, PxU16)

struct PxQueryFilterData
{
    PxQueryFilterData() = default;
    PxQueryFilterData(const PxFilterData& filterData, PxQueryFlags queryFlags)
        : data(filterData), flags(queryFlags)
    {
    }
    explicit PxQueryFilterData(PxQueryFlags queryFlags) : flags(queryFlags) {}

    // Handed to the filter callback as it is.
    PxFilterData data;
    PxQueryFlags flags = PxQueryFlag::eSTATIC | PxQueryFlag::eDYNAMIC;
};

// Decides per candidate shape (pre-filter) and per exact hit (post-filter) what a query makes of it.
class PxQueryFilterCallback
{
public:
    virtual ~PxQueryFilterCallback() = default;
    virtual PxQueryHitType::Enum preFilter(const PxFilterData& filterData, const PxShape* shape,
                                           const PxRigidActor* actor, PxHitFlags& queryFlags) = 0;
    virtual PxQueryHitType::Enum postFilter(const PxFilterData& filterData, const PxQueryHit& hit) = 0;
};

// Query caches are not kept by this kit; the type names the argument.
struct PxQueryCache;
} // namespace physx
