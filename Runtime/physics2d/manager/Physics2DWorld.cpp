/*
 * Owns the single 2D physics world and ties it to the player loop. The two hooks forward the
 * loop's calls to the manager, while stepping and contact reporting go through the world object,
 * which drives Box2D and then its own sensor passes. The Box2D world and its ground body are made
 * and destroyed together, also when a bare world is renewed, so pointers to either must not be
 * kept across a renewal. Creation publishes the global before setting the hooks; destruction
 * clears the hooks first.
 */
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/player/loop/ModuleHooks.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

namespace
{
Physics2DWorld* g_Physics2DWorld = nullptr;

void Physics2DFixedUpdateHook()
{
    if (g_Physics2DWorld != nullptr && g_Physics2DWorld->GetManager() != nullptr)
        g_Physics2DWorld->GetManager()->SimulateFixedStep();
}

void Physics2DInterpolateHook()
{
    if (g_Physics2DWorld != nullptr && g_Physics2DWorld->GetManager() != nullptr)
        g_Physics2DWorld->GetManager()->InterpolateBodies();
}
} // namespace

Physics2DWorld::Physics2DWorld() : m_Manager(GetPhysics2DModule())
{
    CreateBox2DWorld(b2Vec2(0.0f, kInitialGravityY));
}

Physics2DWorld::~Physics2DWorld()
{
    DestroyBox2DWorld();
    m_Manager = nullptr;
}

void Physics2DWorld::CreateBox2DWorld(const b2Vec2& gravity)
{
    // The global operator new is the engine's, so the world's record is labelled; Box2D's own blocks
    // (bodies, fixtures, contacts) come from its allocators inside the library.
    m_World = new b2World(gravity);
    // The listener and filter are members, built before the constructor's body runs and outliving
    // the Box2D world, which keeps plain pointers to both.
    m_World->SetContactListener(&m_Listener);
    m_World->SetContactFilter(&m_Filter);
    const b2BodyDef groundDefinition;
    m_GroundBody = m_World->CreateBody(&groundDefinition);
}

void Physics2DWorld::DestroyBox2DWorld()
{
    if (m_World == nullptr)
        return;
    m_StaticSensorPairs.Clear();
    m_World->DestroyBody(m_GroundBody);
    delete m_World;
    m_World = nullptr;
    m_GroundBody = nullptr;
}

void Physics2DWorld::RenewIfBare(const b2Vec2& gravity)
{
    // Box2D counts the ground body too, so a count of 1 means no other body is left; with one
    // further body the count is 2 and the world is kept.
    if (m_World == nullptr || m_World->GetBodyCount() > 1 || m_World->GetJointCount() != 0)
        return;
    if (m_GroundBody->GetFixtureList() != nullptr || m_GroundBody->GetJointList() != nullptr)
        return;
    DestroyBox2DWorld();
    CreateBox2DWorld(gravity);
}

void Physics2DWorld::Step(float deltaTime, int32_t velocityIterations, int32_t positionIterations)
{
    m_World->Step(deltaTime, velocityIterations, positionIterations);
    UpdateSensorContactsAfterStep(*m_World, m_Listener);
    m_StaticSensorPairs.Update(*m_World, m_Filter, m_Listener);
    m_StepRecord.deltaTime = deltaTime;
    m_StepRecord.velocityIterations = velocityIterations;
    m_StepRecord.positionIterations = positionIterations;
    ++m_StepRecord.stepCount;
}

void Physics2DWorld::ReportContacts()
{
    // Counted before the report, so code reading the record during it sees this report included.
    ++m_StepRecord.reportCount;
    m_Listener.ReportContacts();
}

Physics2DWorld* GetPhysics2DWorld()
{
    return g_Physics2DWorld;
}

void CreatePhysics2DWorld()
{
    if (g_Physics2DWorld != nullptr)
        return;
    g_Physics2DWorld = OXLEN_NEW(Physics2DWorld, kMemPhysics);
    ModuleHookTable& hooks = GetModuleHooks();
    hooks.Set(kHookPhysics2DFixedStep, &Physics2DFixedUpdateHook);
    hooks.Set(kHookPhysics2DInterpolate, &Physics2DInterpolateHook);
}

void DestroyPhysics2DWorld()
{
    ModuleHookTable& hooks = GetModuleHooks();
    hooks.Clear(kHookPhysics2DFixedStep, &Physics2DFixedUpdateHook);
    hooks.Clear(kHookPhysics2DInterpolate, &Physics2DInterpolateHook);
    OXLEN_DELETE(g_Physics2DWorld, kMemPhysics);
    g_Physics2DWorld = nullptr;
}
