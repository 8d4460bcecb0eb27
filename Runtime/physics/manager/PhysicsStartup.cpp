/*
 * Owns the process-wide PhysX objects in one static struct and brings them up and down in
 * dependency order. InitializePhysics makes the foundation, the physics object, the cooker and the
 * scene, then hooks the manager's step functions into the player loop; CleanupPhysics takes the
 * hooks off before it releases anything of the kit. An object that could not be made stays null,
 * and the getters pass that null on. The scene can be ended and made again in between, while the
 * physics object and the built-in material live on.
 */
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxScene.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/physics/colliders/ControllerCallbacks.h"
#include "Runtime/physics/glue/CompletionTask.h"
#include "Runtime/physics/glue/ErrorStream.h"
#include "Runtime/physics/glue/NovodexAllocator.h"
#include "Runtime/physics/glue/PhysxJobDispatcher.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/physics/module/PhysXRaycast.h"
#include "Runtime/player/loop/ModuleHooks.h"

namespace
{
struct PhysXObjects
{
    // The foundation is given the allocator and the error stream by reference, so both must
    // outlive it; as members of a static object they do.
    NovodexAllocator allocator;
    ErrorStream errorStream;
    PhysxJobDispatcher dispatcher;
    CompletionTask stepTask;
    physx::PxFoundation* foundation = nullptr;
    physx::PxPhysics* physics = nullptr;
    physx::PxCooking* cooking = nullptr;
    physx::PxScene* scene = nullptr;
    // Belongs to this struct rather than to a scene: it is made with the first scene, reused by
    // later ones and released only in CleanupPhysics.
    physx::PxMaterial* builtinMaterial = nullptr;
};

// The cooker's parameters: the ARM target, tolerances from the length scale, no remap suppression or
// adjacencies, no preprocessing or welding, the default size/performance trade-off.
physx::PxCookingParams CookingParameters(const physx::PxTolerancesScale& scale)
{
    physx::PxCookingParams params(scale);
    params.targetPlatform = physx::PxPlatform::eARM;
    params.skinWidth = 0.025f * scale.length;
    // An area, hence the squared length: a length of 1 gives 0.06, a length of 2 gives 0.24, while
    // the skin width above only doubles from 0.025 to 0.05.
    params.areaTestEpsilon = 0.06f * scale.length * scale.length;
    params.suppressTriangleMeshRemapTable = false;
    params.buildTriangleAdjacencies = false;
    params.meshPreprocessParams = 0;
    params.meshWeldTolerance = 0.0f;
    params.meshCookingHint = 0;
    params.meshSizePerformanceTradeOff = 0.55f;
    return params;
}

// Built on the first call, so it does not depend on the order in which other files' statics are
// constructed.
PhysXObjects& Objects()
{
    static PhysXObjects objects;
    return objects;
}

// Like the other hooks, looks the manager up on each call instead of keeping a pointer, so a call
// while no manager exists does nothing.
void SimulateFixedStepHook()
{
    if (PhysicsManager* manager = FindPhysicsManager())
        manager->SimulateFixedStep();
}

void RestoreBodyPosesHook()
{
    if (PhysicsManager* manager = FindPhysicsManager())
        manager->RestoreBodyPoses();
}

void InterpolateBodiesHook()
{
    if (PhysicsManager* manager = FindPhysicsManager())
        manager->InterpolateBodies();
}

// Time stands still: physics has nothing to do.
void PhysicsPausedHook() {}

// No component of this program makes cloth.
void ClothUpdateHook() {}

void RecreateSceneIfEmptyHook()
{
    if (PhysicsManager* manager = FindPhysicsManager())
        manager->RecreateSceneIfEmpty();
}
} // namespace

physx::PxPhysics* GetPhysXPhysics()
{
    return Objects().physics;
}

physx::PxCooking* GetPhysXCooking()
{
    return Objects().cooking;
}

physx::PxScene* GetPhysXScene()
{
    return Objects().scene;
}

physx::PxMaterial* GetDefaultPhysXMaterial()
{
    if (Objects().physics == nullptr)
        return nullptr;
    physx::PxMaterial* first = nullptr;
    // getMaterials writes at most one pointer, starting at index 0, and returns how many it wrote;
    // an empty list therefore gives null.
    return Objects().physics->getMaterials(&first, 1, 0) == 1 ? first : nullptr;
}

// The task is a member, not a kit object, so the reference is valid even while physics is not
// loaded.
CompletionTask& GetSceneStepTask()
{
    return Objects().stepTask;
}

// Needs the physics object, which is used here without a check. The scene pointer is simply
// overwritten, so an earlier scene has to go through ReleasePhysicsScene first.
void CreatePhysicsScene(bool adaptiveForce)
{
    PhysXObjects& objects = Objects();
    const physx::PxTolerancesScale& scale = objects.physics->getTolerancesScale();
    physx::PxSceneDesc description(scale);
    description.gravity = physx::PxVec3(0.0f, -9.81f, 0.0f);
    description.filterShader = &SimulationFilterShader;
    description.meshContactMargin = 0.01f * scale.length;
    description.contactCorrelationDistance = 0.025f * scale.length;
    // Thresholds follow the tolerance scale set in InitializePhysics: speed 10 gives a bounce
    // threshold of 2, and length 1 gives a contact margin of 0.01.
    description.bounceThresholdVelocity = 0.2f * scale.speed;
    description.frictionOffsetThreshold = 0.04f * scale.length;
    description.flags = physx::PxSceneFlag::eENABLE_CCD;
    if (adaptiveForce)
        description.flags |= physx::PxSceneFlag::eADAPTIVE_FORCE;
    description.cpuDispatcher = &objects.dispatcher;
    description.staticStructure = physx::PxPruningStructure::eDYNAMIC_AABB_TREE;
    description.dynamicStructure = physx::PxPruningStructure::eDYNAMIC_AABB_TREE;
    description.dynamicTreeRebuildRateHint = 100;
    description.solverBatchSize = 128;
    description.nbContactDataBlocks = 0;
    description.maxNbContactDataBlocks = 65536;
    description.contactReportStreamBufferSize = 8192;
    description.ccdMaxPasses = 1;
    description.wakeCounterResetValue = 0.4f;
    objects.scene = objects.physics->createScene(description);
    // On failure the controller manager and the built-in material are left as they were, and
    // GetPhysXScene returns null.
    if (objects.scene == nullptr)
        return;
    RecreateCharacterControllerManager();
    objects.scene->setGravity(physx::PxVec3(0.0f, -9.81f, 0.0f));
    // A second scene finds the material already made, so its values are put back instead of a
    // second material being created.
    if (objects.builtinMaterial == nullptr)
        objects.builtinMaterial = objects.physics->createMaterial(1.0f, 1.0f, 0.01f);
    else
    {
        objects.builtinMaterial->setStaticFriction(1.0f);
        objects.builtinMaterial->setDynamicFriction(1.0f);
        objects.builtinMaterial->setRestitution(0.01f);
    }
}

void ReleasePhysicsScene()
{
    PhysXObjects& objects = Objects();
    if (objects.scene != nullptr)
        objects.scene->release();
    // Cleared so that queries see at once that there is no scene; calling this again is harmless.
    objects.scene = nullptr;
}

// Each early return leaves the later pointers null and the loop hooks unset. The field renaming
// and the ray-cast interface come before the kit, so they are in place even when the kit fails to
// load.
void InitializePhysics()
{
    DeclareFieldRenaming("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    CreatePhysXRaycast();
    PhysXObjects& objects = Objects();
    objects.foundation =
        physx::PxCreateFoundation(physx::PX_PHYSICS_VERSION, objects.allocator, objects.errorStream);
    if (objects.foundation == nullptr)
    {
        ReportString("Couldn't load physics", kReportCritical);
        return;
    }
    physx::PxTolerancesScale scale;
    // These three values feed the cooker's parameters and the scene's thresholds, so changing one
    // shifts them all.
    scale.length = 1.0f;
    scale.mass = 1000.0f;
    scale.speed = 10.0f;
    objects.physics =
        physx::PxCreatePhysics(physx::PX_PHYSICS_VERSION, *objects.foundation, scale, false, nullptr);
    if (objects.physics == nullptr)
    {
        ReportString("Couldn't load physics", kReportCritical);
        return;
    }
    // Unlike the two failures above, this one is only reported, and start-up goes on.
    if (!physx::PxInitExtensions(*objects.physics))
        ReportString("PxInitExtensions failed!", kReportCritical);
    objects.cooking = physx::PxCreateCooking(physx::PX_PHYSICS_VERSION, *objects.foundation,
                                             CookingParameters(objects.physics->getTolerancesScale()));
    // The scene comes first, because the controller manager belongs to it.
    CreatePhysicsScene(false);
    CreateCharacterControllerManager();

    ModuleHookTable& hooks = GetModuleHooks();
    hooks.Set(kHookPhysicsWriteTransforms, &RestoreBodyPosesHook);
    hooks.Set(kHookPhysicsFixedStep, &SimulateFixedStepHook);
    hooks.Set(kHookPhysicsInterpolate, &InterpolateBodiesHook);
    hooks.Set(kHookPhysicsTimeStopped, &PhysicsPausedHook);
    hooks.Set(kHookPhysicsFrameEnd, &ClothUpdateHook);
    GetGlobalCallbacks().Register(kSceneCleanupCallbacks, &RecreateSceneIfEmptyHook);
}

void CleanupPhysics()
{
    DestroyPhysXRaycast();
    PhysXObjects& objects = Objects();
    ModuleHookTable& hooks = GetModuleHooks();
    hooks.Clear(kHookPhysicsWriteTransforms, &RestoreBodyPosesHook);
    hooks.Clear(kHookPhysicsFixedStep, &SimulateFixedStepHook);
    hooks.Clear(kHookPhysicsInterpolate, &InterpolateBodiesHook);
    hooks.Clear(kHookPhysicsTimeStopped, &PhysicsPausedHook);
    hooks.Clear(kHookPhysicsFrameEnd, &ClothUpdateHook);
    GetGlobalCallbacks().Unregister(kSceneCleanupCallbacks, &RecreateSceneIfEmptyHook);
    // Start-up stopped early: at most the foundation exists, and nothing below was made.
    if (objects.physics == nullptr)
    {
        if (objects.foundation != nullptr)
            objects.foundation->release();
        objects.foundation = nullptr;
        return;
    }
    ReleaseCharacterControllerManager();
    // The PhysicMaterial objects hold kit materials, which have to be let go while the physics
    // object still exists.
    dynamic_array<Object*> materials(kMemTempAlloc);
    FindObjectsOfClass(PhysicMaterial::kClassID, materials, false);
    ReleaseMaterialObjectsPhysX(materials);
    // Detached first, so that the ending scene has no event callback left to call.
    if (objects.scene != nullptr)
        objects.scene->setSimulationEventCallback(nullptr);
    ReleasePhysicsScene();
    if (objects.builtinMaterial != nullptr)
        objects.builtinMaterial->release();
    objects.builtinMaterial = nullptr;
    if (objects.cooking != nullptr)
        objects.cooking->release();
    objects.cooking = nullptr;
    // The order from here is the kit's: extensions close before the physics object goes, and the
    // foundation goes last because the others were created on it.
    physx::PxCloseExtensions();
    objects.physics->release();
    objects.physics = nullptr;
    objects.foundation->release();
    objects.foundation = nullptr;
}
