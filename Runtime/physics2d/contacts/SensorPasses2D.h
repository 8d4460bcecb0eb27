#pragma once
#include <box2d/b2_math.h>
#include <cstdint>
#include <vector>

class b2ContactListener;
class b2Fixture;
class b2World;
class Collider2D;
class CollisionListener2D;
class ContactFilter2D;

// Box2D evaluates a sensor contact at the start of a step, against the poses before it, so a trigger would
// begin or end one step late. After the step every enabled contact touching a sensor fixture (of a pair
// with an awake body) is evaluated once more against the new poses, its begin or end reaching the listener.
void UpdateSensorContactsAfterStep(b2World& world, b2ContactListener& listener);

// Box2D makes no contact for a pair of bodies of which neither is dynamic, so the sensors of kinematic and
// static bodies find their pairs here after each step: each such sensor's box queried in the world, the
// fixtures of other kinematic and static bodies (never two static ones, nor a jointed pair that does not
// collide) tested for overlap and passed through the world's filter. Pairs that begin or end go to the
// listener as Box2D's contacts do, so that enter, stay and exit are each reported once.
class StaticSensorPairs2D
{
public:
    void Update(b2World& world, ContactFilter2D& filter, CollisionListener2D& listener);
    // The collider's fixtures are about to go: its pairs end now, as Box2D ends a fixture's contacts.
    void ForgetCollider(const Collider2D* collider, CollisionListener2D& listener);
    void Clear() { m_Touching.clear(); }

    size_t GetTouchingCount() const { return m_Touching.size(); }

    // One touching fixture pair, the smaller fixture address first, with the colliders in the fixtures' user
    // data (null for a fixture made without one): a pair ends through its colliders, never reading a
    // fixture that may be gone, and a fixture made anew where another was is another pair.
    struct Pair
    {
        b2Fixture* fixtureA;
        int32_t childA;
        b2Fixture* fixtureB;
        int32_t childB;
        Collider2D* colliderA;
        Collider2D* colliderB;
    };

private:
    std::vector<Pair> m_Touching;
    std::vector<Pair> m_Found;

    void FindPairsOf(b2World& world, b2Fixture& sensor, ContactFilter2D& filter);
};
