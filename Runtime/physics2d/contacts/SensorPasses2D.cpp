/*
 * Reports sensor begins and ends against the poses a step has just produced, in two passes. The
 * first walks the contacts Box2D already holds and evaluates sensor ones again. The second covers
 * pairs without a dynamic body: it collects this step's overlaps in m_Found, sorts them, compares
 * them with m_Touching from the step before, and tells the listener only the differences. Both
 * passes need the world's step to be finished, and the comparison needs both lists in PairKeyLess
 * order.
 */
#include "Runtime/physics2d/contacts/SensorPasses2D.h"
#include "Runtime/physics2d/contacts/CollisionListener2D.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <functional>
#include <tuple>

namespace
{
// Box2D keeps a contact's update and its flags for its own contact manager. The second evaluation of sensor
// contacts reaches them through this class, which names b2Contact's protected members and is never made.
class SensorContactAccess : public b2Contact
{
public:
    // Naming the member through the derived class yields a pointer to a member of b2Contact
    // itself, so it applies to a contact that is not a SensorContactAccess. The flag is set while
    // Box2D still has to ask the filter about the contact again.
    static bool IsAwaitingFilter(const b2Contact& contact)
    {
        return (contact.*(&SensorContactAccess::m_flags) & e_filterFlag) != 0;
    }
    // b2Contact::Update recomputes the touching state and calls BeginContact or EndContact only
    // when it changed, so evaluating an unchanged contact again reports neither.
    static void Evaluate(b2Contact& contact, b2ContactListener& listener)
    {
        (contact.*(&SensorContactAccess::Update))(&listener);
    }
};

Collider2D* ColliderInUserData(b2Fixture& fixture)
{
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

// The same rule Box2D applies to its own contacts: one joint with collision off is enough to
// refuse the pair. A joint has an edge in the lists of both its bodies, so walking one list finds
// it.
bool IsJointedWithoutCollision(const b2Body& body, const b2Body& other)
{
    for (const b2JointEdge* edge = body.GetJointList(); edge != nullptr; edge = edge->next)
        if (edge->other == &other && !edge->joint->GetCollideConnected())
            return true;
    return false;
}

// The addresses become integers so that the tuples have a total order. The colliders are part of
// the key, so a reused fixture address with another collider compares as a different pair.
auto PairKey(const StaticSensorPairs2D::Pair& pair)
{
    return std::make_tuple(reinterpret_cast<uintptr_t>(pair.fixtureA), pair.childA,
                           reinterpret_cast<uintptr_t>(pair.fixtureB), pair.childB,
                           reinterpret_cast<uintptr_t>(pair.colliderA),
                           reinterpret_cast<uintptr_t>(pair.colliderB));
}

bool PairKeyLess(const StaticSensorPairs2D::Pair& left, const StaticSensorPairs2D::Pair& right)
{
    return PairKey(left) < PairKey(right);
}

bool SamePair(const StaticSensorPairs2D::Pair& left, const StaticSensorPairs2D::Pair& right)
{
    return PairKey(left) == PairKey(right);
}

// Update begins pairs under the same null test, so a pair without both colliders is tracked but
// neither begun nor ended in the listener.
void EndPairInListener(const StaticSensorPairs2D::Pair& pair, CollisionListener2D& listener)
{
    if (pair.colliderA != nullptr && pair.colliderB != nullptr)
        listener.EndPair(pair.colliderA, pair.colliderB);
}

// The query of one sensor child's box: every overlapping fixture child of another kinematic or static body
// that the filter lets touch the sensor.
class SensorQuery2D final : public b2QueryCallback
{
public:
    SensorQuery2D(b2Fixture& sensor, int32_t child, ContactFilter2D& filter,
                  std::vector<StaticSensorPairs2D::Pair>& found)
        : m_Sensor(sensor), m_Child(child), m_Filter(filter), m_Found(found)
    {
    }

    // Box2D calls this once per overlapping proxy, so a fixture with several children can arrive
    // several times and add the same pairs again; Update removes the repeats. Returning true keeps
    // the query going, so refusals return true as well.
    bool ReportFixture(b2Fixture* other) override
    {
        const b2Body& body = *m_Sensor.GetBody();
        const b2Body& otherBody = *other->GetBody();
        if (&otherBody == &body || otherBody.GetType() == b2_dynamicBody)
            return true;
        if (body.GetType() == b2_staticBody && otherBody.GetType() == b2_staticBody)
            return true;
        if (IsJointedWithoutCollision(body, otherBody))
            return true;
        const b2AABB& box = m_Sensor.GetAABB(m_Child);
        bool filtered = false;
        for (int32_t otherChild = 0; otherChild < other->GetShape()->GetChildCount(); ++otherChild)
        {
            // The cheap box test comes first, since boxes can overlap while the shapes do not; the
            // shape test then decides.
            if (!b2TestOverlap(box, other->GetAABB(otherChild)) ||
                !b2TestOverlap(m_Sensor.GetShape(), m_Child, other->GetShape(), otherChild,
                               body.GetTransform(), otherBody.GetTransform()))
                continue;
            // The filter is asked at most once per call, and only after a real overlap. If
            // children 0 and 2 overlap, it is asked at child 0 and its answer holds for child 2.
            if (!filtered && !m_Filter.ShouldCollide(&m_Sensor, other))
                return true;
            filtered = true;
            // With the smaller address first, two sensors that find each other build identical
            // pairs. std::less orders unrelated pointers, which a plain < does not guarantee.
            const bool sensorFirst = std::less<const b2Fixture*>()(&m_Sensor, other);
            StaticSensorPairs2D::Pair pair{&m_Sensor, m_Child, other, otherChild, nullptr, nullptr};
            if (!sensorFirst)
                pair = StaticSensorPairs2D::Pair{other, otherChild, &m_Sensor, m_Child, nullptr, nullptr};
            pair.colliderA = ColliderInUserData(*pair.fixtureA);
            pair.colliderB = ColliderInUserData(*pair.fixtureB);
            m_Found.push_back(pair);
        }
        return true;
    }

private:
    b2Fixture& m_Sensor;
    int32_t m_Child;
    ContactFilter2D& m_Filter;
    std::vector<StaticSensorPairs2D::Pair>& m_Found;
};
} // namespace

void UpdateSensorContactsAfterStep(b2World& world, b2ContactListener& listener)
{
    for (b2Contact* contact = world.GetContactList(); contact != nullptr; contact = contact->GetNext())
    {
        // A contact awaiting the filter may be refused in the next step, so no begin is reported
        // for it here.
        if (!contact->IsEnabled() || SensorContactAccess::IsAwaitingFilter(*contact))
            continue;
        const b2Fixture& fixtureA = *contact->GetFixtureA();
        const b2Fixture& fixtureB = *contact->GetFixtureB();
        if (!fixtureA.IsSensor() && !fixtureB.IsSensor())
            continue;
        // A static body is never awake: as in Box2D's own update, a pair needs one awake moving body.
        if (!fixtureA.GetBody()->IsAwake() && !fixtureB.GetBody()->IsAwake())
            continue;
        SensorContactAccess::Evaluate(*contact, listener);
    }
}

void StaticSensorPairs2D::FindPairsOf(b2World& world, b2Fixture& sensor, ContactFilter2D& filter)
{
    for (int32_t child = 0; child < sensor.GetShape()->GetChildCount(); ++child)
    {
        SensorQuery2D query(sensor, child, filter, m_Found);
        world.QueryAABB(&query, sensor.GetAABB(child));
    }
}

void StaticSensorPairs2D::Update(b2World& world, ContactFilter2D& filter, CollisionListener2D& listener)
{
    m_Found.clear();
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext())
    {
        // A disabled body has no proxies in the broad phase, so its fixtures have no box to query.
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled())
            continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
            if (fixture->IsSensor())
                FindPairsOf(world, *fixture, filter);
    }
    // Two sensors find their pair from both sides.
    std::sort(m_Found.begin(), m_Found.end(), PairKeyLess);
    // unique drops only neighbours, so it relies on the sort just before it.
    m_Found.erase(std::unique(m_Found.begin(), m_Found.end(), SamePair), m_Found.end());

    // Pairs that ended first, then pairs that began; the others stay.
    auto found = m_Found.begin();
    // Both lists are sorted, so one forward pass with a single iterator is enough. With P1 and P3
    // touching before and P2 and P3 found now, this loop ends P1, the next begins P2, and P3
    // causes no call.
    for (const Pair& touching : m_Touching)
    {
        while (found != m_Found.end() && PairKeyLess(*found, touching))
            ++found;
        if (found == m_Found.end() || !SamePair(*found, touching))
            EndPairInListener(touching, listener);
    }
    auto touching = m_Touching.begin();
    for (const Pair& pair : m_Found)
    {
        while (touching != m_Touching.end() && PairKeyLess(*touching, pair))
            ++touching;
        if (touching != m_Touching.end() && SamePair(*touching, pair))
            continue;
        if (pair.colliderA != nullptr && pair.colliderB != nullptr)
            listener.BeginPair(pair.colliderA, pair.colliderB, true, true);
    }
    // The sorted new pairs become the baseline of the next step. The old ones stay in m_Found
    // until the next Update clears it, which lets both vectors keep their storage.
    m_Touching.swap(m_Found);
}

void StaticSensorPairs2D::ForgetCollider(const Collider2D* collider, CollisionListener2D& listener)
{
    const auto names = [collider](const Pair& pair)
    { return pair.colliderA == collider || pair.colliderB == collider; };
    for (const Pair& pair : m_Touching)
        if (names(pair))
            EndPairInListener(pair, listener);
    // The ends are reported before the pairs go. remove_if keeps the order of the rest, so
    // m_Touching stays sorted for the next Update.
    m_Touching.erase(std::remove_if(m_Touching.begin(), m_Touching.end(), names), m_Touching.end());
}
