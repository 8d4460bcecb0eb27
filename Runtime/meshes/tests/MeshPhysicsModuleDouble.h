#pragma once
#include "Runtime/player/loop/PhysicsModule.h"

// The base of the mesh tests' physics module doubles: the body, collider and cooking calls, which those
// tests never reach, answer nothing.
class MeshPhysicsModuleDouble : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody&, const RigidbodyState&) override {}
    RigidbodyState GetRigidbodyState(const Rigidbody&) override { return {}; }
    Vector3f GetRigidbodyVelocity(const Rigidbody&) override { return {}; }
    Vector3f GetGravity() override { return {}; }
    void SetCapsuleColliderHeight(Component&, float) override {}
    int32_t GetColliderMaterial(const Collider&) override { return 0; }
    int32_t GetMeshColliderSharedMesh(const MeshCollider&) override { return 0; }
    void CookMeshToBuffer(Mesh&, bool, int32_t, dynamic_array<uint8_t>& bytes) override { bytes.resize(0); }
    void FreeCookedData(void*) override {}
};
