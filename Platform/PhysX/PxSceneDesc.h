#pragma once
#include "Platform/PhysX/PxFiltering.h"
#include "Platform/PhysX/PxMath.h"
#include "Platform/PhysX/PxTolerancesScale.h"

// What a scene is made with.
namespace physx
{
class PxCpuDispatcher;
class PxSimulationEventCallback;

struct PxSceneFlag
{
    enum Enum
    {
        eENABLE_ACTIVETRANSFORMS = 1 << 1,
        // Continuous collision detection for bodies whose eENABLE_CCD flag is set.
        eENABLE_CCD = 1 << 2,
        eDISABLE_CCD_RESWEEP = 1 << 3,
        eADAPTIVE_FORCE = 1 << 4
    };
};
using PxSceneFlags = PxFlags<PxSceneFlag::Enum, PxU32>;
PX_FLAGS_OPERATORS(PxSceneFlag::Enum, PxU32)

struct PxPruningStructure
{
    enum Enum
    {
        eNONE = 0,
        eDYNAMIC_AABB_TREE = 1,
        eSTATIC_AABB_TREE = 2
    };
};

class PxSceneDesc
{
public:
    explicit PxSceneDesc(const PxTolerancesScale& scale)
        : frictionOffsetThreshold(0.04f * scale.length), meshContactMargin(0.01f * scale.length),
          contactCorrelationDistance(0.025f * scale.length), bounceThresholdVelocity(0.2f * scale.speed)
    {
    }
    // A scene needs a filter shader and a CPU dispatcher.
    bool isValid() const { return filterShader != nullptr && cpuDispatcher != nullptr && gravity.isFinite(); }

    PxVec3 gravity;
    PxSimulationEventCallback* simulationEventCallback = nullptr;
    PxSimulationFilterShader filterShader = nullptr;
    const void* filterShaderData = nullptr;
    PxU32 filterShaderDataSize = 0;
    PxCpuDispatcher* cpuDispatcher = nullptr;
    PxSceneFlags flags;
    // Kept by the scene; the simulation of this kit does not use them.
    PxReal frictionOffsetThreshold;
    PxReal meshContactMargin;
    PxReal contactCorrelationDistance;
    PxPruningStructure::Enum staticStructure = PxPruningStructure::eDYNAMIC_AABB_TREE;
    PxPruningStructure::Enum dynamicStructure = PxPruningStructure::eDYNAMIC_AABB_TREE;
    PxU32 dynamicTreeRebuildRateHint = 100;
    PxU32 solverBatchSize = 128;
    PxU32 nbContactDataBlocks = 0;
    PxU32 maxNbContactDataBlocks = 1 << 16;
    PxU32 contactReportStreamBufferSize = 8192;
    PxU32 ccdMaxPasses = 1;
    PxReal wakeCounterResetValue = 0.4f;
    // Contacts whose closing speed is below it do not bounce.
    PxReal bounceThresholdVelocity;
    void* userData = nullptr;
};
} // namespace physx
