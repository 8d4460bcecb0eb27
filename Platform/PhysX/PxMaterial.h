#pragma once
#include "Platform/PhysX/PxTypes.h"

// A surface material: frictions, restitution and how each combines with the other material of a contact.
namespace physx
{
class PxPhysics;

// How two materials' values combine; of two different modes the higher one applies.
struct PxCombineMode
{
    enum Enum
    {
        eAVERAGE = 0,
        eMIN = 1,
        eMULTIPLY = 2,
        eMAX = 3,
        eN_VALUES = 4
    };
};

// Combines two material values by a mode.
PxReal CombineMaterialValues(PxCombineMode::Enum mode, PxReal a, PxReal b);

class PxMaterial
{
public:
    // Ends the user's reference; shapes that still use the material keep it alive until they end.
    void release();

    void setDynamicFriction(PxReal coefficient) { m_DynamicFriction = coefficient; }
    PxReal getDynamicFriction() const { return m_DynamicFriction; }
    void setStaticFriction(PxReal coefficient) { m_StaticFriction = coefficient; }
    PxReal getStaticFriction() const { return m_StaticFriction; }
    void setRestitution(PxReal restitution) { m_Restitution = restitution; }
    PxReal getRestitution() const { return m_Restitution; }
    void setFrictionCombineMode(PxCombineMode::Enum mode) { m_FrictionCombineMode = mode; }
    PxCombineMode::Enum getFrictionCombineMode() const { return m_FrictionCombineMode; }
    void setRestitutionCombineMode(PxCombineMode::Enum mode) { m_RestitutionCombineMode = mode; }
    PxCombineMode::Enum getRestitutionCombineMode() const { return m_RestitutionCombineMode; }

    void* userData = nullptr;

    PxMaterial(PxPhysics& physics, PxU16 handle, PxReal staticFriction, PxReal dynamicFriction,
               PxReal restitution)
        : m_Physics(physics), m_Handle(handle), m_DynamicFriction(dynamicFriction),
          m_StaticFriction(staticFriction), m_Restitution(restitution)
    {
    }

    // Shape references (the user's own is one more).
    void acquireReference() { ++m_References; }
    void releaseReference();
    PxU16 getHandle() const { return m_Handle; }

private:
    PxPhysics& m_Physics;
    PxU16 m_Handle;
    PxU32 m_References = 1;
    PxReal m_DynamicFriction;
    PxReal m_StaticFriction;
    PxReal m_Restitution;
    PxCombineMode::Enum m_FrictionCombineMode = PxCombineMode::eAVERAGE;
    PxCombineMode::Enum m_RestitutionCombineMode = PxCombineMode::eAVERAGE;
};
} // namespace physx
