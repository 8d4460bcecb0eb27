#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

// The class name the default-material reference is stored under. The 2D material asset is not built: the
// reference is stored and remapped, and nothing dereferences it.
struct PhysicsMaterial2D
{
    static constexpr const char* kClassName = "PhysicsMaterial2D";
};

// The solver tunables as the 2D settings last applied them, angles in radians. Box2D compiles its own
// tunables in; of these only the velocity threshold reaches it, as every fixture's restitution threshold.
struct Box2DTunables
{
    float linearSlop = 0.01f;
    float polygonRadius = 0.02f;
    float velocityThreshold = 1.0f;
    float maxLinearCorrection = 0.2f;
    float maxAngularCorrection = 0.0f;
    float maxTranslation = 100.0f;
    float maxTranslationSquared = 10000.0f;
    float maxRotation = 0.0f;
    float maxRotationSquared = 0.0f;
    float baumgarte = 0.2f;
    float toiBaumgarte = 0.75f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 0.0f;
};

// The process's tunables, written by Physics2DSettings::ApplyToBox2D.
const Box2DTunables& GetBox2DTunables();

// The global manager of 2D physics (managers-table slot 16): gravity, the default material, the solver
// iterations and tunables, the query and callback policies and the 2D layer collision matrix.
//
// Stored form (version 2): "m_Gravity", "m_DefaultMaterial", "m_VelocityIterations",
// "m_PositionIterations", eleven floats from "m_VelocityThreshold" to "m_AngularSleepTolerance",
// "m_QueriesHitTriggers" and "m_QueriesStartInColliders" ("m_RaycastsHitTriggers" and
// "m_RaycastsStartInColliders" in version 1), "m_ChangeStopsCallbacks" (once "m_DeleteStopsCallbacks"),
// alignment, "m_LayerCollisionMatrix".
class Physics2DSettings : public GlobalGameManager
{
    OXLEN_CLASS(Physics2DSettings, GlobalGameManager)

public:
    static constexpr int32_t kLayerCount = 32;

    Physics2DSettings(MemoryLabel label, ObjectCreationMode mode);

    // The defaults, applied to the tunables; the matrix 32 rows of every bit. The world's gravity stays.
    void Reset() override;
    // Iterations at least 1; the slop in [0.0001, 1], the other tunables in [0.0001, 1000000].
    void CheckConsistency() override;
    // Gravity to the world, then the tunables.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // The world's gravity; unless it is (0, 0), sleeping dynamic bodies that feel gravity are woken.
    void ApplyGravity();
    // The tunables from the fields (degrees turned into radians; the maximum translation and rotation also
    // squared).
    void ApplyToBox2D();
    // Whether bit layer2 of row layer1 is clear; layers outside 0..31 are reported and collide.
    bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const;

    const Vector2f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector2f& gravity) { m_Gravity = gravity; }
    int32_t GetVelocityIterations() const { return m_VelocityIterations; }
    int32_t GetPositionIterations() const { return m_PositionIterations; }
    float GetVelocityThreshold() const { return m_VelocityThreshold; }
    float GetMinPenetrationForPenalty() const { return m_MinPenetrationForPenalty; }
    float GetTimeToSleep() const { return m_TimeToSleep; }
    bool GetQueriesHitTriggers() const { return m_QueriesHitTriggers; }
    bool GetQueriesStartInColliders() const { return m_QueriesStartInColliders; }
    void SetQueriesHitTriggers(bool hit) { m_QueriesHitTriggers = hit; }
    void SetQueriesStartInColliders(bool start) { m_QueriesStartInColliders = start; }
    bool GetChangeStopsCallbacks() const { return m_ChangeStopsCallbacks; }
    void SetChangeStopsCallbacks(bool stops) { m_ChangeStopsCallbacks = stops; }
    const dynamic_array<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    dynamic_array<uint32_t>& GetLayerCollisionMatrix() { return m_LayerCollisionMatrix; }

private:
    Vector2f m_Gravity{0.0f, -9.81f};
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    int32_t m_VelocityIterations = 8;
    int32_t m_PositionIterations = 3;
    float m_VelocityThreshold = 1.0f;
    float m_MaxLinearCorrection = 0.2f;
    float m_MaxAngularCorrection = 8.0f;
    float m_MaxTranslationSpeed = 100.0f;
    float m_MaxRotationSpeed = 360.0f;
    float m_MinPenetrationForPenalty = 0.01f;
    float m_BaumgarteScale = 0.2f;
    float m_BaumgarteTimeOfImpactScale = 0.75f;
    float m_TimeToSleep = 0.5f;
    float m_LinearSleepTolerance = 0.01f;
    float m_AngularSleepTolerance = 2.0f;
    bool m_QueriesHitTriggers = true;
    bool m_QueriesStartInColliders = true;
    bool m_ChangeStopsCallbacks = false;
    dynamic_array<uint32_t> m_LayerCollisionMatrix;
};

// Slot 16's settings; FindPhysics2DSettings answers null before they exist.
Physics2DSettings* FindPhysics2DSettings();

// The class with its start-up (the field renaming, the world's renewal after scene unloads, the world) and
// clean-up (the world).
void RegisterPhysics2DSettingsClass();
