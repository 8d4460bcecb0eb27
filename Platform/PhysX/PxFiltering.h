#pragma once
#include "Platform/PhysX/PxTypes.h"

// What decides how two shapes interact: their filter data, the object attributes, and the simulation filter
// shader that turns them into filter flags and pair flags, once per new shape pair.
namespace physx
{
struct PxFilterData
{
    constexpr PxFilterData() = default;
    constexpr PxFilterData(PxU32 w0, PxU32 w1, PxU32 w2, PxU32 w3)
        : word0(w0), word1(w1), word2(w2), word3(w3)
    {
    }
    constexpr bool operator==(const PxFilterData& other) const
    {
        return word0 == other.word0 && word1 == other.word1 && word2 == other.word2 && word3 == other.word3;
    }

    PxU32 word0 = 0;
    PxU32 word1 = 0;
    PxU32 word2 = 0;
    PxU32 word3 = 0;
};

// The attribute word of a shape handed to the filter shader: the actor kind in the low bits, then flags.
using PxFilterObjectAttributes = PxU32;

struct PxFilterObjectType
{
    enum Enum
    {
        eRIGID_STATIC = 0,
        eRIGID_DYNAMIC = 1,
    };
};

struct PxFilterObjectFlag
{
    enum Enum
    {
        eKINEMATIC = 1 << 4,
        eTRIGGER = 1 << 5
    };
};

struct PxFilterFlag
{
    enum Enum
    {
        // The pair is dropped for as long as both shapes keep their filter data.
        eKILL = 1 << 0,
        // The pair exists but does nothing and reports nothing until the filter data change.
        eSUPPRESS = 1 << 1,
        eCALLBACK = 1 << 2,
        eNOTIFY = eCALLBACK,
        eDEFAULT = 0
    };
};
using PxFilterFlags = PxFlags<PxFilterFlag::Enum, PxU16>;
PX_FLAGS_OPERATORS(PxFilterFlag::Enum, PxU16)

// What a pair does and reports.
struct PxPairFlag
{
    enum Enum
    {
        eSOLVE_CONTACT = 1 << 0,
        eMODIFY_CONTACTS = 1 << 1,
        eNOTIFY_TOUCH_FOUND = 1 << 2,
        eNOTIFY_TOUCH_PERSISTS = 1 << 3,
        eNOTIFY_TOUCH_LOST = 1 << 4,
        eNOTIFY_TOUCH_CCD = 1 << 5,
        eNOTIFY_THRESHOLD_FORCE_FOUND = 1 << 6,
        eNOTIFY_THRESHOLD_FORCE_PERSISTS = 1 << 7,
        eNOTIFY_THRESHOLD_FORCE_LOST = 1 << 8,
        eNOTIFY_CONTACT_POINTS = 1 << 9,
        eDETECT_DISCRETE_CONTACT = 1 << 10,
        eDETECT_CCD_CONTACT = 1 << 11,
        ePRE_SOLVER_VELOCITY = 1 << 12,
        ePOST_SOLVER_VELOCITY = 1 << 13,
        eCONTACT_EVENT_POSE = 1 << 14,
        eCONTACT_DEFAULT = eSOLVE_CONTACT | eDETECT_DISCRETE_CONTACT,
        eTRIGGER_DEFAULT = eNOTIFY_TOUCH_FOUND | eNOTIFY_TOUCH_LOST | eDETECT_DISCRETE_CONTACT
    };
};
using PxPairFlags = PxFlags<PxPairFlag::Enum, PxU16>;
PX_FLAGS_OPERATORS(PxPairFlag::Enum, PxU16)

using PxSimulationFilterShader = PxFilterFlags (*)(PxFilterObjectAttributes attributes0,
                                                   PxFilterData filterData0,
                                                   PxFilterObjectAttributes attributes1,
                                                   PxFilterData filterData1, PxPairFlags& pairFlags,
                                                   const void* constantBlock, PxU32 constantBlockSize);
} // namespace physx
