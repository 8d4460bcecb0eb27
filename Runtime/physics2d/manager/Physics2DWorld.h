#pragma once
#include "Runtime/physics2d/contacts/CollisionListener2D.h"
#include "Runtime/physics2d/contacts/SensorPasses2D.h"

#include <cstdint>

class b2Body;
class b2World;
class Physics2DManager;
struct b2Vec2;

class Physics2DWorld;

// The 2D world's record: the manager of the step, the Box2D world (made with the engine's operator new),
// its static ground body, and the contact listener and filter installed on it. One exists from the 2D
// settings' class start-up to their clean-up.
class Physics2DWorld
{
public:
    // Box2D's own gravity before the settings are loaded.
    static constexpr float kInitialGravityY = -9.81f;

    Physics2DWorld();
    ~Physics2DWorld();
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    b2World* GetBox2DWorld() const { return m_World; }
    b2Body* GetGroundBody() const { return m_GroundBody; }
    Physics2DManager* GetManager() const { return m_Manager; }
    CollisionListener2D& GetListener() { return m_Listener; }
    StaticSensorPairs2D& GetStaticSensorPairs() { return m_StaticSensorPairs; }

    // After a scene unload: a world holding at most one body and no joint, whose ground body has no fixture
    // and no joint, is made anew with the gravity given; any other world is kept.
    void RenewIfBare(const b2Vec2& gravity);
    // Steps the Box2D world, then evaluates its sensor contacts against the new poses and finds the sensor
    // pairs of kinematic and static bodies; remembers the step's arguments.
    void Step(float deltaTime, int32_t velocityIterations, int32_t positionIterations);
    // The listener's contact report of the step.
    void ReportContacts();

    // The arguments of the last step and the number of steps and reports so far.
    struct StepRecord
    {
        float deltaTime = 0.0f;
        int32_t velocityIterations = 0;
        int32_t positionIterations = 0;
        int32_t stepCount = 0;
        int32_t reportCount = 0;
    };
    const StepRecord& GetStepRecord() const { return m_StepRecord; }

private:
    Physics2DManager* m_Manager = nullptr;
    b2World* m_World = nullptr;
    b2Body* m_GroundBody = nullptr;
    CollisionListener2D m_Listener;
    ContactFilter2D m_Filter;
    StaticSensorPairs2D m_StaticSensorPairs;
    StepRecord m_StepRecord;

    void CreateBox2DWorld(const b2Vec2& gravity);
    void DestroyBox2DWorld();
};

// The world, or null outside the settings class's life.
Physics2DWorld* GetPhysics2DWorld();
// The world made and published, with the player loop's two 2D hooks; and ended.
void CreatePhysics2DWorld();
void DestroyPhysics2DWorld();
