#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/NamedObject.h"

#include <cstdint>

namespace physx
{
class PxMaterial;
}

// The asset that gives colliders their friction and bounciness. A loaded material owns one kit material,
// made at its first awakening (while physics is loaded) and given the fields then and at every later one.
//
// Stored form (version 1): the named-object part, "dynamicFriction", "staticFriction", "bounciness" (meta
// 2048; "bouncyness" in older data), "frictionCombine", "bounceCombine".
class PhysicMaterial : public NamedObject
{
    OXLEN_CLASS(PhysicMaterial, NamedObject)

public:
    PhysicMaterial(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    // The defaults; the kit material waits for the next awakening.
    void Reset() override;
    // Makes the kit material when there is none ("Could not create Material. ..." when the kit refuses),
    // gives it the fields, and kit material 0 too when this is the physics manager's default material.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Ends the kit material.
    void CleanupBeforeDestroy() override;

    OXLEN_DECLARE_TRANSFER

    // The fields on target, or on the own kit material when target is null (nothing without one); the
    // bounciness clamped to [0, 1] on its way.
    void UpdatePhysXMaterial(physx::PxMaterial* target = nullptr) const;
    physx::PxMaterial* GetPhysXMaterial() const { return m_PhysXMaterial; }
    void ReleasePhysXMaterial();

    float GetDynamicFriction() const { return m_DynamicFriction; }
    void SetDynamicFriction(float value) { m_DynamicFriction = value; }
    float GetStaticFriction() const { return m_StaticFriction; }
    void SetStaticFriction(float value) { m_StaticFriction = value; }
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float value) { m_Bounciness = value; }
    int32_t GetFrictionCombine() const { return m_FrictionCombine; }
    void SetFrictionCombine(int32_t mode) { m_FrictionCombine = mode; }
    int32_t GetBounceCombine() const { return m_BounceCombine; }
    void SetBounceCombine(int32_t mode) { m_BounceCombine = mode; }

private:
    int32_t m_FrictionCombine = 0;
    int32_t m_BounceCombine = 0;
    float m_DynamicFriction = 0.6f;
    float m_StaticFriction = 0.6f;
    float m_Bounciness = 0.0f;
    physx::PxMaterial* m_PhysXMaterial = nullptr;
};

// Ends the kit materials of the materials (scene rebuild and shut-down).
void ReleaseMaterialObjectsPhysX(const dynamic_array<Object*>& materials);

void RegisterPhysicMaterialClass();
