#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/physics2d/contacts/ContactTable2D.h"

#include <box2d/b2_world_callbacks.h>
#include <set>

class b2Body;
class b2Contact;
struct b2Manifold;

// Box2D's contact listener of the 2D world: one entry per touching collider pair with its state, points
// and relative velocity, turned into the 2D trigger and collision messages after each fixed step.
//
// Box2D 2.4.1 re-enables every contact at each update and has no spare contact flag, so the contacts the
// engine disabled are kept here and disabled again in each pre-solve until they end.
class CollisionListener2D final : public b2ContactListener
{
public:
    CollisionListener2D();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // One more touching fixture pair of the two colliders, and one fewer: the table's side of a contact's
    // begin and end, for Box2D's contacts and for the sensor pairs the world finds itself.
    void BeginPair(Collider2D* colliderA, Collider2D* colliderB, bool enabled, bool isTrigger);
    void EndPair(Collider2D* colliderA, Collider2D* colliderB);

    // Every entry (with a non-zero state) naming the collider takes the state; records of the running
    // report naming it take 0.
    void MarkColliderContacts(const Collider2D* collider, int32_t state);
    // The messages of the step: entries by state into the report list, then each record sent to body A,
    // collider A, body B and collider B (a collider left out when its body sits on its game object).
    void ReportContacts();
    // The contact stays disabled until it ends.
    void DisableContactByEngine(b2Contact* contact);
    bool IsDisabledByEngine(const b2Contact* contact) const { return m_EngineDisabled.count(contact) != 0; }

    ContactTable2D& GetTable() { return m_Table; }

private:
    ContactTable2D m_Table;
    dynamic_array<ContactRecord2D> m_ReportList;
    std::set<const b2Contact*> m_EngineDisabled;

    void SendRecord(ContactRecord2D& record, bool stopOnChange);
};

// Box2D's contact filter of the 2D world: triggers for pairs without a dynamic body, enabled colliders,
// the collision modifiers or else the 2D layer matrix, and the manager's ignored pairs.
class ContactFilter2D final : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
