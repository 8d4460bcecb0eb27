/*
 * Keeps a native PhysX material in step with the serialized friction and bounciness fields. The
 * setters and Reset change only the fields; AwakeFromLoad creates the native object if needed and
 * then pushes the fields through UpdatePhysXMaterial, so a changed field reaches the simulation
 * only after one of those two runs. Destruction releases the native object through
 * ReleasePhysXMaterial, which ReleaseMaterialObjectsPhysX also calls for a whole list of objects.
 */
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
constexpr TransferMetaFlags kMaterialSimpleEditorFlag = 0x800;

void DeclarePhysicMaterialRenamings()
{
    // Data stored under the old spelling is read into the field that Transfer names "bounciness".
    DeclareFieldRenaming("PhysicMaterial", "bouncyness", "bounciness");
}
} // namespace

void PhysicMaterial::Reset()
{
    Super::Reset();
    m_FrictionCombine = 0;
    m_BounceCombine = 0;
    m_DynamicFriction = 0.6f;
    m_StaticFriction = 0.6f;
    m_Bounciness = 0.0f;
}

void PhysicMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    physx::PxPhysics* physics = GetPhysXPhysics();
    // Without physics the fields stay loaded and the native material stays null; a later awakening
    // tries again.
    if (physics == nullptr)
        return;
    if (m_PhysXMaterial == nullptr)
    {
        m_PhysXMaterial = physics->createMaterial(m_StaticFriction, m_DynamicFriction,
                                                  std::clamp(m_Bounciness, 0.0f, 1.0f));
        if (m_PhysXMaterial == nullptr)
            ErrorStringObject("Could not create Material. Maybe you have too many materials in your scene. "
                              "Only 65535 are allowed.",
                              GetInstanceID());
    }
    // Needed even straight after creation, because createMaterial takes no combine modes. If
    // creation failed, the call finds no target and returns.
    UpdatePhysXMaterial(nullptr);
    PhysicsManager* manager = FindPhysicsManager();
    // The default material's values are also copied to the shared native default.
    if (manager != nullptr && manager->GetCachedDefaultMaterial() == this)
        UpdatePhysXMaterial(GetDefaultPhysXMaterial());
}

void PhysicMaterial::CleanupBeforeDestroy()
{
    ReleasePhysXMaterial();
    Super::CleanupBeforeDestroy();
}

void PhysicMaterial::ReleasePhysXMaterial()
{
    if (m_PhysXMaterial != nullptr)
        m_PhysXMaterial->release();
    // Clearing the pointer makes a second release harmless and lets the next AwakeFromLoad create
    // a new native material.
    m_PhysXMaterial = nullptr;
}

void PhysicMaterial::UpdatePhysXMaterial(physx::PxMaterial* target) const
{
    if (target == nullptr)
        target = m_PhysXMaterial;
    if (target == nullptr)
        return;
    target->setDynamicFriction(m_DynamicFriction);
    target->setStaticFriction(m_StaticFriction);
    target->setRestitution(std::clamp(m_Bounciness, 0.0f, 1.0f));
    target->setFrictionCombineMode(static_cast<physx::PxCombineMode::Enum>(m_FrictionCombine));
    target->setRestitutionCombineMode(static_cast<physx::PxCombineMode::Enum>(m_BounceCombine));
}

template <typename TransferFunction> void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DynamicFriction, "dynamicFriction", kMaterialSimpleEditorFlag);
    transfer.Transfer(m_StaticFriction, "staticFriction", kMaterialSimpleEditorFlag);
    transfer.Transfer(m_Bounciness, "bounciness", kMaterialSimpleEditorFlag);
    transfer.Transfer(m_FrictionCombine, "frictionCombine");
    transfer.Transfer(m_BounceCombine, "bounceCombine");
}

OXLEN_DEFINE_TRANSFER(PhysicMaterial)

void ReleaseMaterialObjectsPhysX(const dynamic_array<Object*>& materials)
{
    // Objects in the list that are not a PhysicMaterial are passed over.
    for (Object* object : materials)
        if (auto* material = DynamicCast<PhysicMaterial>(object))
            material->ReleasePhysXMaterial();
}

void RegisterPhysicMaterialClass()
{
    RegisterClassOf<PhysicMaterial>(&DeclarePhysicMaterialRenamings);
}
