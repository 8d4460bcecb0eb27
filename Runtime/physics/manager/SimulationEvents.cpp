/*
 * Turns the kit's contact and trigger callbacks into game messages in two stages. While results
 * are fetched, onContact and onTrigger only queue reports and events; DispatchSimulationEvents
 * later sends them, when handlers may change the scene. Touching trigger pairs are kept between
 * steps in two sets: m_StayPairs, walked on each dispatch to send stay messages, and m_OtherPairs
 * for pairs whose receivers did not handle stays when the touch began. The promote and forget
 * methods adjust these sets for a given collider or body.
 */
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/KitConversions.h"
#include "Runtime/physics/manager/PhysicsManager.h"

namespace
{
constexpr int32_t kTouchFound = 4;
constexpr int32_t kTouchPersists = 8;
constexpr int32_t kTouchLost = 16;
constexpr int32_t kTriggerStayMaskBit = 0x200;
constexpr physx::PxU16 kImpulsesPresent = 0x20;

// The game object of the collider's body, else of the collider.
GameObject* ReceiverObject(Collider& collider)
{
    if (Rigidbody* body = collider.GetRigidbody())
        return body->GetGameObject();
    return collider.GetGameObject();
}

// A null object counts as not handling stays, so callers can pass a lookup's result directly.
bool HandlesStay(const GameObject* gameObject)
{
    return gameObject != nullptr && (gameObject->GetSupportedMessages() & kTriggerStayMaskBit) != 0;
}

// Any object that hears the pair's messages (SendTriggerMessage) handles stays: the trigger's own object
// (also below a body), the bodies' objects, and the other collider's own object when it is a trigger.
bool WantsStay(Collider& trigger, Collider& other)
{
    return HandlesStay(trigger.GetGameObject()) || HandlesStay(ReceiverObject(trigger)) ||
           HandlesStay(ReceiverObject(other)) || (other.GetIsTrigger() && HandlesStay(other.GetGameObject()));
}

void SendWithCollider(Component& receiver, const EngineMessage& message, Collider& parameter)
{
    MessageData data(&parameter, ClassID::Collider);
    receiver.SendMessage(message, data);
}

// The trigger hears its own messages, the other collider's body (or the collider itself) hears them, an
// other trigger on a body elsewhere hears them too, and so does the trigger's body elsewhere.
void SendTriggerMessage(Collider& trigger, Collider& other, const EngineMessage& message)
{
    SendWithCollider(trigger, message, other);
    Component* otherReceiver = other.GetRigidbody();
    if (otherReceiver == nullptr)
        otherReceiver = &other;
    SendWithCollider(*otherReceiver, message, trigger);
    // Comparing objects rather than components avoids telling the same game object twice; without
    // a body the receiver is the collider itself, and the test fails.
    if (otherReceiver->GetGameObject() != other.GetGameObject() && other.GetIsTrigger())
        SendWithCollider(other, message, trigger);
    Component* triggerReceiver = trigger.GetRigidbody();
    if (triggerReceiver != nullptr && triggerReceiver->GetGameObject() != trigger.GetGameObject())
        SendWithCollider(*triggerReceiver, message, other);
}

bool HoldsCollider(const TriggerPair& pair, const Collider* collider)
{
    return pair.trigger == collider || pair.other == collider;
}

// A null body would match each pair that has a collider without a body, so callers must rule null
// out first.
bool HoldsBody(const TriggerPair& pair, const Rigidbody* body)
{
    return (pair.trigger != nullptr && pair.trigger->GetRigidbody() == body) ||
           (pair.other != nullptr && pair.other->GetRigidbody() == body);
}

// Steps on with the iterator that erase returns, since the erased one is no longer valid.
template <typename Predicate> void EraseFrom(TriggerPairSet& pairs, Predicate matches)
{
    for (auto it = pairs.begin(); it != pairs.end();)
        it = matches(it->second) ? pairs.erase(it) : std::next(it);
}

// The source keeps its entries, so afterwards a pair can be in both sets; a key already in the
// target is overwritten.
template <typename Predicate>
void CopyInto(const TriggerPairSet& from, TriggerPairSet& into, Predicate matches)
{
    for (const auto& [key, pair] : from)
        if (matches(pair))
            into[key] = pair;
}

// Static or missing actors count as standing still.
Vector3f DynamicVelocity(physx::PxRigidActor* actor)
{
    const physx::PxRigidDynamic* dynamic = actor != nullptr ? actor->is<physx::PxRigidDynamic>() : nullptr;
    return dynamic != nullptr ? ToVector3f(dynamic->getLinearVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

void SendCollisionMessage(CollisionReport& report, const EngineMessage& message)
{
    Component* first = report.body0 != nullptr ? report.body0 : report.collider0;
    Component* second = report.body1 != nullptr ? report.body1 : report.collider1;
    // The message data points at the report itself, so changing flipped between the two sends is
    // enough to show each receiver its own side.
    MessageData data(&report, kMessageParameterCollision);
    report.flipped = 0;
    if (first != nullptr)
        first->SendMessage(message, data);
    report.flipped = 1;
    if (second != nullptr)
        second->SendMessage(message, data);
}
} // namespace

// The kit's callback interface requires this method and the next two; no messages are made from
// them.
void PhysicsManager::onConstraintBreak(physx::PxConstraintInfo*, physx::PxU32) {}

void PhysicsManager::onWake(physx::PxActor**, physx::PxU32) {}

void PhysicsManager::onSleep(physx::PxActor**, physx::PxU32) {}

void PhysicsManager::onContact(const physx::PxContactPairHeader& header, const physx::PxContactPair* pairs,
                               physx::PxU32 count)
{
    using HeaderFlag = physx::PxContactPairHeaderFlag;
    // A removed actor may already be freed, so its userData must not be read; the whole batch
    // shares these two actors and is dropped.
    if (count == 0 || header.flags.isSet(HeaderFlag::eREMOVED_ACTOR_0) ||
        header.flags.isSet(HeaderFlag::eREMOVED_ACTOR_1))
        return;
    for (physx::PxU32 i = 0; i < count; ++i)
    {
        const physx::PxContactPair& pair = pairs[i];
        // Only this pair is dropped, as a removed shape's userData is just as unusable; the
        // batch's other pairs still count.
        if (pair.flags.isSet(physx::PxContactPairFlag::eREMOVED_SHAPE_0) ||
            pair.flags.isSet(physx::PxContactPairFlag::eREMOVED_SHAPE_1))
            continue;
        // Owned by m_CollisionReports from the push below until ReleaseCollisionReports deletes
        // it.
        auto* report = OXLEN_NEW(CollisionReport, kMemPhysics, kMemPhysics);
        report->events = static_cast<int32_t>(static_cast<physx::PxU16>(pair.events));
        report->body0 =
            header.actors[0] != nullptr ? static_cast<Component*>(header.actors[0]->userData) : nullptr;
        report->body1 =
            header.actors[1] != nullptr ? static_cast<Component*>(header.actors[1]->userData) : nullptr;
        report->collider0 = static_cast<Collider*>(pair.shapes[0]->userData);
        report->collider1 = static_cast<Collider*>(pair.shapes[1]->userData);
        if (pair.contactCount > 0)
        {
            physx::PxContactPairPoint points[CollisionReport::kMaximumContacts];
            // Extraction stops at the array's size: a pair with 20 contacts yields 16 points, and
            // the impulse sums just those 16.
            const physx::PxU32 extracted = pair.extractContacts(points, CollisionReport::kMaximumContacts);
            // Without this flag the points carry no impulses, and the report's sum stays zero.
            const bool impulses = (static_cast<physx::PxU16>(pair.flags) & kImpulsesPresent) != 0;
            for (physx::PxU32 p = 0; p < extracted; ++p)
            {
                report->contacts.push_back({report->collider0, report->collider1,
                                            ToVector3f(points[p].position), ToVector3f(points[p].normal)});
                if (impulses)
                    report->impulse = report->impulse + ToVector3f(points[p].impulse);
            }
        }
        // Read now, while the actors are at hand: a body moving at (3, 0, 0) against a static
        // actor gives (3, 0, 0), and with the sides swapped (-3, 0, 0).
        report->relativeVelocity = DynamicVelocity(header.actors[0]) - DynamicVelocity(header.actors[1]);
        m_CollisionReports.push_back(report);
    }
}

void PhysicsManager::onTrigger(physx::PxTriggerPair* pairs, physx::PxU32 count)
{
    for (physx::PxU32 i = 0; i < count; ++i)
    {
        const physx::PxTriggerPair& pair = pairs[i];
        if (pair.flags.isSet(physx::PxTriggerPairFlag::eREMOVED_SHAPE_TRIGGER) ||
            pair.flags.isSet(physx::PxTriggerPairFlag::eREMOVED_SHAPE_OTHER))
        {
            // The shape pointers serve only as keys here and are not dereferenced, so this works
            // even for freed shapes. The pair is forgotten and no event is queued.
            const TriggerPairKey key(pair.triggerShape, pair.otherShape);
            m_StayPairs.erase(key);
            m_OtherPairs.erase(key);
            continue;
        }
        // Queued rather than sent, because the kit does not allow the scene to be changed from
        // inside its callbacks.
        m_TriggerEvents.push_back({static_cast<int32_t>(pair.status),
                                   static_cast<Collider*>(pair.triggerShape->userData),
                                   static_cast<Collider*>(pair.otherShape->userData)});
    }
}

// The order matters: a pair found in this step gets its enter message and then, if it is in the
// stay set, a stay in the same dispatch, while a lost pair gets its exit and no stay.
void PhysicsManager::DispatchSimulationEvents()
{
    // The queues and pair sets hold raw pointers, so immediate destruction is forbidden while
    // handlers run.
    SetDestroyImmediateForbidden(true);
    ProcessTriggerEvents();
    SendTriggerStay();
    SendCollisionEvents();
    SetDestroyImmediateForbidden(false);
}

void PhysicsManager::ProcessTriggerEvents()
{
    for (size_t i = 0; i < m_TriggerEvents.size(); ++i)
    {
        // Copied, and walked by index, so that a handler that makes the list grow cannot
        // invalidate what is being read.
        const TriggerEvent event = m_TriggerEvents[i];
        // An earlier handler may have taken a collider's shape away; without both shapes there is
        // no key, and the event is passed over.
        if (event.trigger == nullptr || event.other == nullptr || event.trigger->GetShape() == nullptr ||
            event.other->GetShape() == nullptr)
            continue;
        const TriggerPairKey key(event.trigger->GetShape(), event.other->GetShape());
        if (event.status == kTouchLost)
        {
            // Erased from both sets, since promotion can leave a pair in each.
            m_StayPairs.erase(key);
            m_OtherPairs.erase(key);
            SendTriggerMessage(*event.trigger, *event.other, Messages::OnTriggerExit);
        }
        else if (event.status == kTouchFound)
        {
            // Stored before the message goes out, so that a handler that leads to a promote or
            // forget call already finds the pair.
            const bool wantsStay = WantsStay(*event.trigger, *event.other);
            (wantsStay ? m_StayPairs : m_OtherPairs)[key] = TriggerPair{event.trigger, event.other};
            SendTriggerMessage(*event.trigger, *event.other, Messages::OnTriggerEnter);
        }
    }
    m_TriggerEvents.clear();
}

void PhysicsManager::SendTriggerStay()
{
    for (auto it = m_StayPairs.begin(); it != m_StayPairs.end();)
    {
        const TriggerPair pair = it->second;
        // A collider that has lost or changed its shape no longer matches the key; the entry is
        // stale and goes without a message.
        const bool live = pair.trigger != nullptr && pair.other != nullptr &&
                          pair.trigger->GetShape() == it->first.first &&
                          pair.other->GetShape() == it->first.second;
        if (!live)
        {
            it = m_StayPairs.erase(it);
            continue;
        }
        const TriggerPairKey key = it->first;
        SendTriggerMessage(*pair.trigger, *pair.other, Messages::OnTriggerStay);
        // The messages may have changed the set; go on after the pair's key.
        it = m_StayPairs.upper_bound(key);
    }
}

void PhysicsManager::SendCollisionEvents()
{
    for (size_t i = 0; i < m_CollisionReports.size(); ++i)
    {
        CollisionReport& report = *m_CollisionReports[i];
        // The bits are tested separately, so one report can send several messages: events 20 (4 +
        // 16) sends enter and then exit.
        if ((report.events & kTouchFound) != 0)
            SendCollisionMessage(report, Messages::OnCollisionEnter);
        if ((report.events & kTouchLost) != 0)
            SendCollisionMessage(report, Messages::OnCollisionExit);
        if ((report.events & kTouchPersists) != 0)
            SendCollisionMessage(report, Messages::OnCollisionStay);
    }
    ReleaseCollisionReports();
}

// Deletes from the last to the first; counting from size down to 1 keeps the unsigned index from
// wrapping, and an empty list skips the loop.
void PhysicsManager::ReleaseCollisionReports()
{
    for (size_t i = m_CollisionReports.size(); i > 0; --i)
        OXLEN_DELETE(m_CollisionReports[i - 1], kMemPhysics);
    m_CollisionReports.clear();
}

// Lets pairs that are already touching start to get stay messages, for when a receiver begins to
// handle them after the touch was found. Without it such a pair would get none until it parted and
// touched again.
void PhysicsManager::PromotePairsOfCollider(const Collider* collider)
{
    if (collider != nullptr)
        CopyInto(m_OtherPairs, m_StayPairs,
                 [collider](const TriggerPair& pair) { return HoldsCollider(pair, collider); });
}

void PhysicsManager::PromotePairsOfRigidbody(const Rigidbody* body)
{
    // Null is ruled out because HoldsBody would then match the pairs of colliders without a body.
    if (body != nullptr)
        CopyInto(m_OtherPairs, m_StayPairs,
                 [body](const TriggerPair& pair) { return HoldsBody(pair, body); });
}

// Clears m_OtherPairs only: a copy promoted to m_StayPairs stays there until an exit, a removed
// shape or the stale check in SendTriggerStay takes it out.
void PhysicsManager::ForgetPairsOfCollider(const Collider* collider)
{
    if (collider != nullptr)
        EraseFrom(m_OtherPairs,
                  [collider](const TriggerPair& pair) { return HoldsCollider(pair, collider); });
}

void PhysicsManager::ForgetPairsOfRigidbody(const Rigidbody* body)
{
    if (body != nullptr)
        EraseFrom(m_OtherPairs, [body](const TriggerPair& pair) { return HoldsBody(pair, body); });
}
