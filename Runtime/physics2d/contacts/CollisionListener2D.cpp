/*
 * Follows touching collider pairs through a physics step and turns them into trigger and collision
 * messages afterwards. Box2D's begin, pre-solve and end callbacks update one table entry per
 * collider pair, however many fixtures of the two touch. ReportContacts then copies the entries to
 * a separate list, moves their states on, and sends only from that list, so message handlers may
 * change the table meanwhile. MarkColliderContacts reaches both the table and the list when a
 * collider's fixtures go. The contact filter works apart from all this and keeps no state: it
 * decides whether a fixture pair may collide.
 */
#include "Runtime/physics2d/contacts/CollisionListener2D.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace
{
// Null for a fixture without user data. The listener's callbacks check for that before they go on;
// the modifier hooks dereference the result at once, so they must run after those checks.
Collider2D* ColliderOfFixture(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The modifier of a collider that uses one, or null.
CollisionModifier2D* ModifierInUse(const Collider2D& collider)
{
    return collider.GetUsesModifier() ? collider.GetModifier() : nullptr;
}

// Which fixture is A is Box2D's choice, so the modifier's own collider may be on either side.
// Fixtures and child indices are swapped together; both colliders must be non-null, since their
// bodies are asked for here.
ModifierContact2D DescribeForModifier(b2Contact& contact, bool selfIsFixtureA)
{
    b2Fixture* fixtureA = contact.GetFixtureA();
    b2Fixture* fixtureB = contact.GetFixtureB();
    ModifierContact2D described;
    described.selfFixture = selfIsFixtureA ? fixtureA : fixtureB;
    described.otherFixture = selfIsFixtureA ? fixtureB : fixtureA;
    described.selfChildIndex = selfIsFixtureA ? contact.GetChildIndexA() : contact.GetChildIndexB();
    described.otherChildIndex = selfIsFixtureA ? contact.GetChildIndexB() : contact.GetChildIndexA();
    described.selfCollider = ColliderOfFixture(described.selfFixture);
    described.otherCollider = ColliderOfFixture(described.otherFixture);
    described.selfBody = described.selfCollider->GetAttachedRigidbody();
    described.otherBody = described.otherCollider->GetAttachedRigidbody();
    described.contact = &contact;
    described.selfIsFixtureA = selfIsFixtureA;
    return described;
}

// Tracking does not depend on the modifier being enabled, only the callback does, so a modifier
// enabled in mid-contact already has its running contacts listed.
void ModifierBeginHook(b2Contact& contact, bool selfIsFixtureA)
{
    const Collider2D& self =
        *ColliderOfFixture(selfIsFixtureA ? contact.GetFixtureA() : contact.GetFixtureB());
    CollisionModifier2D* modifier = ModifierInUse(self);
    if (modifier == nullptr)
        return;
    const ModifierContact2D described = DescribeForModifier(contact, selfIsFixtureA);
    if (modifier->ShouldTrackContact(described))
        modifier->GetContacts().push_back(described);
    if (modifier->GetEnabled())
        modifier->OnContactBegin(described);
}

void ModifierPreSolveHook(b2Contact& contact, bool selfIsFixtureA)
{
    Collider2D& self = *ColliderOfFixture(selfIsFixtureA ? contact.GetFixtureA() : contact.GetFixtureB());
    Collider2D& other = *ColliderOfFixture(selfIsFixtureA ? contact.GetFixtureB() : contact.GetFixtureA());
    CollisionModifier2D* modifier = ModifierInUse(self);
    if (modifier == nullptr || !modifier->GetEnabled())
        return;
    modifier->OnPreSolve(DescribeForModifier(contact, selfIsFixtureA), self, other, contact);
}

// False while a collider is being switched off or its game object deactivated, which is how
// EndPair tells a silent removal from a real separation.
bool IsColliderLive(const Collider2D& collider)
{
    GameObject* gameObject = collider.GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy() && collider.GetEnabled();
}

// The Box2D body a collider's contact moves with: its 2D body's, else the ground body.
const b2Body* MovingBody(const PhysicsBody2D* body)
{
    if (body != nullptr && body->GetBody() != nullptr)
        return body->GetBody();
    const Physics2DWorld* world = GetPhysics2DWorld();
    return world != nullptr ? world->GetGroundBody() : nullptr;
}

// Linear velocity plus the turn about the centre of mass. With an angular velocity of 2 and the
// point 1 to the right of the centre, the turn adds (0, 2). A null body counts as at rest.
b2Vec2 PointVelocity(const b2Body* body, const b2Vec2& point)
{
    if (body == nullptr)
        return b2Vec2(0.0f, 0.0f);
    return body->GetLinearVelocity() + b2Cross(body->GetAngularVelocity(), point - body->GetWorldCenter());
}

// A missing body is not asleep, so a pair with a collider that has no 2D body keeps getting its
// stay messages.
bool IsSleeping(const PhysicsBody2D* body)
{
    return body != nullptr && body->GetBody() != nullptr && !body->GetBody()->IsAwake();
}

// Accepts the pair from self's side: without a modifier in use, always; else the modifier must not ignore
// the other, must take its layer, and the other must not be on a static body.
bool ModifierAccepts(const Collider2D& self, const Collider2D& other, const b2Fixture& otherFixture)
{
    if (!self.GetUsesModifier())
        return true;
    const CollisionModifier2D* modifier = self.GetModifier();
    if (modifier == nullptr || modifier->IsIgnored(other))
        return false;
    const uint32_t layer = other.GetGameObject() != nullptr ? other.GetGameObject()->GetLayer() : 0;
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 3, for example, tests mask bit 8.
    if (layer >= 32 || (modifier->GetLayerMask() & (1u << layer)) == 0)
        return false;
    return otherFixture.GetBody()->GetType() != b2_staticBody;
}

bool UsesActiveModifier(const Collider2D& collider)
{
    const CollisionModifier2D* modifier = ModifierInUse(collider);
    return modifier != nullptr && modifier->IsModifierActive();
}
} // namespace

CollisionListener2D::CollisionListener2D() : m_ReportList(kMemDynamicArray) {}

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    Collider2D* colliderA = ColliderOfFixture(contact->GetFixtureA());
    Collider2D* colliderB = ColliderOfFixture(contact->GetFixtureB());
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    // Both hooks run before the enabled flag is read, so the new entry carries whatever a modifier
    // did to the contact.
    ModifierBeginHook(*contact, true);
    ModifierBeginHook(*contact, false);
    const bool isTrigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    BeginPair(colliderA, colliderB, contact->IsEnabled(), isTrigger);
}

void CollisionListener2D::BeginPair(Collider2D* colliderA, Collider2D* colliderB, bool enabled,
                                    bool isTrigger)
{
    const ColliderPairKey2D key = MakeColliderPairKey(colliderA, colliderB);
    ContactRecord2D* record = m_Table.Find(key);
    // Another fixture pair of two colliders already touching only raises the count. Two touching
    // fixture pairs give 2, and the entry ends when both have ended.
    if (record != nullptr && (record->state == kContact2DEntered || record->state == kContact2DStaying))
    {
        record->enabled = enabled ? 1 : 0;
        ++record->touchCount;
        return;
    }
    // A rebuilt entry whose new fixtures touch again goes on as staying and keeps its reported
    // byte, so scripts see neither an exit nor a second enter. An entry in another state starts
    // over as entered and unreported.
    const bool rebuilt = record != nullptr && record->state == kContact2DRebuilt;
    const uint8_t reported = rebuilt ? record->reported : 0;
    if (record == nullptr)
        record = &m_Table.FindOrInsert(key);
    record->state = rebuilt ? kContact2DStaying : kContact2DEntered;
    record->reported = reported;
    record->enabled = enabled ? 1 : 0;
    record->touchCount = 1;
    record->colliderA = colliderA;
    record->colliderB = colliderB;
    // The bodies are stored now because the report reads them from the record and does not ask the
    // colliders again.
    record->bodyA = colliderA->GetAttachedRigidbody();
    record->bodyB = colliderB->GetAttachedRigidbody();
    record->flipped = 0;
    record->isTrigger = isTrigger ? 1 : 0;
    record->pointCount = 0;
    record->relativeVelocity[0] = 0.0f;
    record->relativeVelocity[1] = 0.0f;
}

void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    Collider2D* colliderA = ColliderOfFixture(contact->GetFixtureA());
    Collider2D* colliderB = ColliderOfFixture(contact->GetFixtureB());
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    // The engine's decision comes first: modifiers are not asked about such a contact, so they
    // cannot turn it back on.
    if (IsDisabledByEngine(contact))
    {
        contact->SetEnabled(false);
    }
    else
    {
        ModifierPreSolveHook(*contact, true);
        ModifierPreSolveHook(*contact, false);
    }
    ContactRecord2D* record = m_Table.Find(MakeColliderPairKey(colliderA, colliderB));
    if (record == nullptr)
        return;
    record->enabled = contact->IsEnabled() ? 1 : 0;
    if (record->state != kContact2DEntered && record->state != kContact2DStaying &&
        record->state != kContact2DRebuilt)
        return;
    const b2Manifold* manifold = contact->GetManifold();
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    // The record holds one manifold, so when several fixture pairs of the same colliders touch,
    // the last one pre-solved in the step supplies the points and the velocity.
    record->pointCount = manifold->pointCount;
    record->worldManifold.Initialize(manifold, fixtureA->GetBody()->GetTransform(),
                                     fixtureA->GetShape()->m_radius, fixtureB->GetBody()->GetTransform(),
                                     fixtureB->GetShape()->m_radius);
    // Box2D calls pre-solve only for touching contacts that are not sensors, so the first point
    // exists. The velocity is taken there, before the solver has worked on the contact.
    const b2Vec2 point = record->worldManifold.points[0];
    const b2Vec2 relative =
        PointVelocity(MovingBody(record->bodyB), point) - PointVelocity(MovingBody(record->bodyA), point);
    record->relativeVelocity[0] = relative.x;
    record->relativeVelocity[1] = relative.y;
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    Collider2D* colliderA = ColliderOfFixture(contact->GetFixtureA());
    Collider2D* colliderB = ColliderOfFixture(contact->GetFixtureB());
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    if (CollisionModifier2D* modifier = ModifierInUse(*colliderA))
        modifier->ForgetContact(contact);
    if (CollisionModifier2D* modifier = ModifierInUse(*colliderB))
        modifier->ForgetContact(contact);
    // Box2D reuses the memory of destroyed contacts. A pointer left in the set would disable a
    // later, unrelated contact at the same address.
    m_EngineDisabled.erase(contact);
    contact->SetEnabled(true);
    EndPair(colliderA, colliderB);
}

void CollisionListener2D::EndPair(Collider2D* colliderA, Collider2D* colliderB)
{
    const ColliderPairKey2D key = MakeColliderPairKey(colliderA, colliderB);
    ContactRecord2D* record = m_Table.Find(key);
    if (record == nullptr)
        return;
    // Only the last touching fixture pair ends the entry: a count of 2 drops to 1 and returns, a
    // count of 1 drops to 0 and goes on.
    if (--record->touchCount > 0)
        return;
    // A collider that was disabled or deactivated leaves without an exit message: the report drops
    // removed entries unsent.
    if (!IsColliderLive(*colliderA) || !IsColliderLive(*colliderB))
    {
        record->state = kContact2DRemoved;
        return;
    }
    // Cleanup marks the entries before it destroys the fixtures, and that destruction can lead
    // here. Overwriting the mark would turn a rebuild into an exit.
    if (record->state == kContact2DRemoved || record->state == kContact2DRebuilt)
        return;
    // The pair began and ended between two reports, so no enter was sent and no exit may follow.
    // The record pointer is invalid after the erase.
    if (record->reported == 0)
    {
        m_Table.Erase(key);
        m_Table.ShrinkIfSparse();
        return;
    }
    record->state = kContact2DExited;
}

void CollisionListener2D::DisableContactByEngine(b2Contact* contact)
{
    m_EngineDisabled.insert(contact);
    contact->SetEnabled(false);
}

void CollisionListener2D::MarkColliderContacts(const Collider2D* collider, int32_t state)
{
    for (size_t index = 0; index < m_Table.GetBucketCount(); ++index)
    {
        ContactTable2D::Bucket& bucket = m_Table.GetBucket(index);
        // A removed entry stays removed, so a later rebuild mark cannot bring it back.
        if (!ContactTable2D::IsLive(bucket.key) || bucket.record.state == kContact2DRemoved)
            continue;
        if (bucket.record.colliderA == collider || bucket.record.colliderB == collider)
            bucket.record.state = state;
    }
    // The list holds copies, so marking the table does not reach them. They become removed
    // whatever state was passed, and SendRecord looks at that between receivers.
    for (ContactRecord2D& record : m_ReportList)
        if (record.colliderA == collider || record.colliderB == collider)
            record.state = kContact2DRemoved;
}

void CollisionListener2D::ReportContacts()
{
    for (size_t index = 0; index < m_Table.GetBucketCount(); ++index)
    {
        ContactTable2D::Bucket& bucket = m_Table.GetBucket(index);
        if (!ContactTable2D::IsLive(bucket.key))
            continue;
        ContactRecord2D& record = bucket.record;
        switch (record.state)
        {
        // The copy is taken while the state is still entered and so selects the enter message; the
        // table's own entry then moves on to staying.
        case kContact2DEntered:
            record.reported = 1;
            m_ReportList.push_back(record);
            record.state = kContact2DStaying;
            break;
        case kContact2DStaying:
            record.reported = 1;
            // When both bodies sleep the stay message is left out, but the entry remains and
            // messages resume once either wakes.
            if (!(IsSleeping(record.bodyA) && IsSleeping(record.bodyB)))
                m_ReportList.push_back(record);
            break;
        // Still rebuilt at report time means the new fixtures did not touch again, so the pair
        // ends now. The state is set before the copy so that the exit message is chosen.
        case kContact2DRebuilt:
            record.state = kContact2DExited;
            m_ReportList.push_back(record);
            m_Table.EraseBucket(index);
            break;
        case kContact2DExited:
            m_ReportList.push_back(record);
            m_Table.EraseBucket(index);
            break;
        default:
            m_Table.EraseBucket(index);
            break;
        }
    }
    // Shrinking waits until the walk is over because it moves entries to other buckets;
    // EraseBucket leaves the rest in place.
    m_Table.ShrinkIfSparse();
    const Physics2DSettings* settings = FindPhysics2DSettings();
    const bool stopOnChange = settings != nullptr && settings->GetChangeStopsCallbacks();
    for (size_t index = 0; index < m_ReportList.size(); ++index)
        SendRecord(m_ReportList[index], stopOnChange);
    m_ReportList.clear();
}

void CollisionListener2D::SendRecord(ContactRecord2D& record, bool stopOnChange)
{
    struct Receiver
    {
        Component* component;
        bool sideA;
    };
    // Each side adds at most its body and its collider, hence four. A body on a parent with the
    // collider on a child gives two receivers, a side without a body gives one.
    Receiver receivers[4];
    int32_t count = 0;
    const auto addSide = [&](PhysicsBody2D* body, Collider2D* collider, bool sideA)
    {
        if (body != nullptr)
            receivers[count++] = Receiver{body, sideA};
        if (body == nullptr || body->GetGameObject() != collider->GetGameObject())
            receivers[count++] = Receiver{collider, sideA};
    };
    addSide(record.bodyA, record.colliderA, true);
    addSide(record.bodyB, record.colliderB, false);

    // Read once, so all receivers get the same message even if a handler marks the record removed
    // on the way.
    const int32_t state = record.state;
    const EngineMessage* message = nullptr;
    if (record.isTrigger != 0)
        message = state == kContact2DEntered  ? &Messages::OnTriggerEnter2D
                  : state == kContact2DExited ? &Messages::OnTriggerExit2D
                                              : &Messages::OnTriggerStay2D;
    else
        message = state == kContact2DEntered  ? &Messages::OnCollisionEnter2D
                  : state == kContact2DExited ? &Messages::OnCollisionExit2D
                                              : &Messages::OnCollisionStay2D;
    for (int32_t i = 0; i < count; ++i)
    {
        // The first receiver is served in any case. After that, with the setting on, a record
        // marked removed by a handler reaches no further receivers.
        if (i > 0 && stopOnChange && record.state == kContact2DRemoved)
            return;
        const Receiver& receiver = receivers[i];
        if (record.isTrigger != 0)
        {
            Collider2D* other = receiver.sideA ? record.colliderB : record.colliderA;
            MessageData data(other, Collider2D::kClassID);
            receiver.component->SendMessage(*message, data);
        }
        else
        {
            // Both sides share this one record, so the byte must be set again before each send;
            // the script conversion takes its point of view from it.
            record.flipped = receiver.sideA ? 1 : 0;
            MessageData data(&record, kMessageParameterCollision2D);
            receiver.component->SendMessage(*message, data);
        }
    }
}

bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    // Without a dynamic body on either side, a pair passes only when at least one fixture is a
    // sensor.
    if (fixtureA->GetBody()->GetType() != b2_dynamicBody &&
        fixtureB->GetBody()->GetType() != b2_dynamicBody && !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    const Collider2D* colliderA = ColliderOfFixture(fixtureA);
    const Collider2D* colliderB = ColliderOfFixture(fixtureB);
    if (colliderA == nullptr || colliderB == nullptr)
        return true;
    if (!colliderA->GetEnabled() || !colliderB->GetEnabled())
        return false;
    // One active modifier on either side replaces the layer matrix and the ignored pairs for this
    // contact. Both sides must then accept; a side that uses no modifier accepts by default.
    if (UsesActiveModifier(*colliderA) || UsesActiveModifier(*colliderB))
        return ModifierAccepts(*colliderA, *colliderB, *fixtureB) &&
               ModifierAccepts(*colliderB, *colliderA, *fixtureA);
    const Physics2DSettings* settings = FindPhysics2DSettings();
    const GameObject* gameObjectA = colliderA->GetGameObject();
    const GameObject* gameObjectB = colliderB->GetGameObject();
    if (settings != nullptr && gameObjectA != nullptr && gameObjectB != nullptr &&
        settings->GetIgnoreLayerCollision(static_cast<int32_t>(gameObjectA->GetLayer()),
                                          static_cast<int32_t>(gameObjectB->GetLayer())))
        return false;
    const Physics2DManager* manager = GetPhysics2DModule();
    return manager == nullptr || !manager->IsColliderPairIgnored(colliderA, colliderB);
}
