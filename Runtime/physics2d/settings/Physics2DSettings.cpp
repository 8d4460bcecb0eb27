/*
 * Holds the project's 2D physics settings and passes them on to the simulation. Loading ends in a
 * step that sets the Box2D world's gravity and copies the solver values, converted to the units
 * used there, into one global set of tunables. The settings class also governs the 2D world's
 * life: its start-up creates the world and its clean-up destroys it, with a scene clean-up
 * callback in between that renews a bare world. The settings object itself may be absent during
 * that time, so lookups of it can yield null.
 */
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <cstring>

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kSmallestTunable = 0.0001f;
constexpr float kLargestTunable = 1000000.0f;
constexpr float kLargestSlop = 1.0f;

// One shared copy, rewritten in place by ApplyToBox2D, so a reference taken through
// GetBox2DTunables shows later changes as well.
Box2DTunables g_Box2DTunables;

void RenewBarePhysics2DWorld()
{
    Physics2DWorld* world = GetPhysics2DWorld();
    const Physics2DSettings* settings = FindPhysics2DSettings();
    if (world == nullptr || settings == nullptr)
        return;
    // A renewed Box2D world starts without the gravity set on the old one, so the current
    // settings' value is handed over.
    world->RenewIfBare(b2Vec2(settings->GetGravity().x, settings->GetGravity().y));
}

void InitializePhysics2DSettingsClass()
{
    DeclareFieldRenaming("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    GetGlobalCallbacks().Register(kSceneCleanupCallbacks, &RenewBarePhysics2DWorld);
    CreatePhysics2DWorld();
}

void CleanupPhysics2DSettingsClass()
{
    // Unregistered before the world goes, in the reverse order of start-up.
    GetGlobalCallbacks().Unregister(kSceneCleanupCallbacks, &RenewBarePhysics2DWorld);
    DestroyPhysics2DWorld();
}
} // namespace

const Box2DTunables& GetBox2DTunables()
{
    return g_Box2DTunables;
}

Physics2DSettings::Physics2DSettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LayerCollisionMatrix(label)
{
    // All bits set means every layer collides with every other, until loaded data says otherwise.
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
}

void Physics2DSettings::Reset()
{
    Super::Reset();
    m_Gravity = Vector2f(0.0f, -9.81f);
    m_DefaultMaterial.SetInstanceID(0);
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_QueriesHitTriggers = true;
    m_QueriesStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    // Only the tunables are published here; the world's gravity is left alone until AwakeFromLoad.
    ApplyToBox2D();
    // The matrix may have taken another size from loaded data, so it is brought back to full
    // length before the fill writes kLayerCount rows.
    m_LayerCollisionMatrix.resize(kLayerCount);
    std::memset(m_LayerCollisionMatrix.data(), 0xFF, kLayerCount * sizeof(uint32_t));
}

void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_VelocityIterations = std::max(m_VelocityIterations, 1);
    m_PositionIterations = std::max(m_PositionIterations, 1);
    // The slop has a lower ceiling than the other tunables: a value of 5 becomes 1 here, while a
    // velocity threshold of 5 stays as it is.
    m_MinPenetrationForPenalty = std::clamp(m_MinPenetrationForPenalty, kSmallestTunable, kLargestSlop);
    float* const tunables[] = {&m_VelocityThreshold,          &m_MaxLinearCorrection, &m_MaxAngularCorrection,
                               &m_MaxTranslationSpeed,        &m_MaxRotationSpeed,    &m_BaumgarteScale,
                               &m_BaumgarteTimeOfImpactScale, &m_TimeToSleep,         &m_LinearSleepTolerance,
                               &m_AngularSleepTolerance};
    // The floor is above zero, so a zero or negative entry such as -5 becomes 0.0001.
    for (float* tunable : tunables)
        *tunable = std::clamp(*tunable, kSmallestTunable, kLargestTunable);
}

void Physics2DSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ApplyGravity();
    ApplyToBox2D();
}

template <typename TransferFunction> void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
    transfer.Transfer(m_PositionIterations, "m_PositionIterations");
    transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
    transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
    // Version 1 data holds these two flags under their raycast names. They are read into the same
    // members, so the rest of the code sees no difference.
    if (transfer.IsOldVersion(1))
    {
        transfer.Transfer(m_QueriesHitTriggers, "m_RaycastsHitTriggers");
        transfer.Transfer(m_QueriesStartInColliders, "m_RaycastsStartInColliders");
    }
    else
    {
        transfer.Transfer(m_QueriesHitTriggers, "m_QueriesHitTriggers");
        transfer.Transfer(m_QueriesStartInColliders, "m_QueriesStartInColliders");
    }
    transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks");
    // Three flags have just been transferred, and the matrix that follows starts on an aligned
    // position. Reading and writing share this function, so the step applies to both.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
}

OXLEN_DEFINE_TRANSFER(Physics2DSettings)

void Physics2DSettings::ApplyGravity()
{
    Physics2DWorld* world = GetPhysics2DWorld();
    if (world == nullptr || world->GetBox2DWorld() == nullptr)
        return;
    b2World& box2DWorld = *world->GetBox2DWorld();
    box2DWorld.SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    // With no gravity a sleeping body has nothing new to react to and may stay asleep.
    if (m_Gravity.x == 0.0f && m_Gravity.y == 0.0f)
        return;
    for (b2Body* body = box2DWorld.GetBodyList(); body != nullptr; body = body->GetNext())
    {
        // Box2D does not integrate sleeping bodies, so without waking them a body at rest would
        // hang in place under the new gravity. Static and kinematic bodies, and those with gravity
        // scale 0, are not moved by gravity and are left alone.
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f && !body->IsAwake())
            body->SetAwake(true);
    }
}

void Physics2DSettings::ApplyToBox2D()
{
    Box2DTunables& tunables = g_Box2DTunables;
    tunables.linearSlop = m_MinPenetrationForPenalty;
    // Kept at twice the slop: the default 0.01 gives a radius of 0.02.
    tunables.polygonRadius = 2.0f * m_MinPenetrationForPenalty;
    tunables.velocityThreshold = m_VelocityThreshold;
    tunables.maxLinearCorrection = m_MaxLinearCorrection;
    // Angles are stored in degrees and published in radians: the default 8 becomes about 0.14, and
    // the rotation limit of 360 below about 6.28.
    tunables.maxAngularCorrection = m_MaxAngularCorrection * kDegreesToRadians;
    tunables.maxTranslation = m_MaxTranslationSpeed;
    tunables.maxTranslationSquared = m_MaxTranslationSpeed * m_MaxTranslationSpeed;
    tunables.maxRotation = m_MaxRotationSpeed * kDegreesToRadians;
    // Squared after the conversion, so both rotation limits are in radians. The squares must be
    // renewed together with their plain values.
    tunables.maxRotationSquared = tunables.maxRotation * tunables.maxRotation;
    tunables.baumgarte = m_BaumgarteScale;
    tunables.toiBaumgarte = m_BaumgarteTimeOfImpactScale;
    tunables.timeToSleep = m_TimeToSleep;
    tunables.linearSleepTolerance = m_LinearSleepTolerance;
    tunables.angularSleepTolerance = m_AngularSleepTolerance * kDegreesToRadians;
}

bool Physics2DSettings::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const
{
    if (layer1 < 0 || layer1 >= kLayerCount || layer2 < 0 || layer2 >= kLayerCount)
    {
        ErrorString(
            Format("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", kLayerCount - 1)
                .c_str());
        return false;
    }
    // Loaded data may hold fewer rows than there are layers; a missing row counts as colliding.
    if (static_cast<size_t>(layer1) >= m_LayerCollisionMatrix.size())
        return false;
    // A set bit means the pair collides, so "ignore" is a clear bit: the row 0xFFFFFDFF has bit 9
    // clear and ignores layer 9. Only layer1's row is read, so swapping the arguments gives the
    // same answer only while the matrix is symmetric.
    return (m_LayerCollisionMatrix[layer1] & (1u << layer2)) == 0;
}

Physics2DSettings* FindPhysics2DSettings()
{
    // The cast is unchecked, so this slot must hold nothing but a Physics2DSettings. Callers have
    // to expect null.
    return static_cast<Physics2DSettings*>(FindManagerInTable(kPhysics2DSettingsSlot));
}

void RegisterPhysics2DSettingsClass()
{
    RegisterClassOf<Physics2DSettings>(&InitializePhysics2DSettingsClass, nullptr,
                                       &CleanupPhysics2DSettingsClass);
}
