#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/classes/DeclareClass.h"

#include <cstdint>

class b2Body;
class b2Contact;
class b2Fixture;
class CollisionModifier2D;
class GameObject;
class PhysicsBody2D;

// The base of every 2D collider: owns the Box2D fixtures of the collider (their user data points here), all
// on the Box2D body of the nearest 2D body on its game object or above, else on the world's ground body.
// It rebuilds them when its transform moves relative to that body, refilters them when layers change, and
// follows a collision modifier on its game object. Concrete shapes implement Create.
class Collider2D : public Behaviour
{
    OXLEN_ABSTRACT_CLASS(Collider2D, Behaviour)

public:
    Collider2D(MemoryLabel label, ObjectCreationMode mode);
    ~Collider2D() override;

    // The fixtures are built when the collider becomes active and enabled, and dropped (pairs silently)
    // when it stops being either.
    void AddToManager() override;
    void RemoveFromManager() override;
    void CleanupBeforeDestroy() override;

    // Without an active game object, the fixtures go (pairs silently); otherwise they are built anew, the
    // touching pairs kept when asked and the collider is enabled.
    void Recreate(bool keepContacts, void* creationArgument = nullptr);
    // Marks the pairs (4 rebuilt when kept, else 0 removed), destroys the fixtures on their body, and
    // resets the body-relative matrix.
    void Cleanup(bool keepContacts);
    // The 2D body the fixtures are on (null without fixtures or on a static body).
    PhysicsBody2D* GetAttachedRigidbody() const;
    // The Box2D body of the first fixture, or null.
    b2Body* GetBody() const;
    // Whether any fixture holds the world point; false without an active game object or fixtures.
    bool OverlapPoint(const Vector2f& point) const;
    // The body the fixtures belong on and the collider's matrix relative to it: its own game object's body
    // (Z turn and translation taken out), an ancestor's (its position and Z turn taken out), else the ground
    // body and the world matrix.
    void ComputeBodyRelativeMatrix(b2Body*& body, Matrix4x4f& matrix, const PhysicsBody2D* leftOut);
    // The handler of "OnTransformChanged" while added and while the manager's messages are on: a parent
    // change onto another body, or a moved body-relative matrix or body scale, rebuilds the fixtures.
    void OnTransformChanged(int32_t changeBits);
    // Every fixture's contacts are filtered again.
    void RefilterFixtures();
    void SetModifier(CollisionModifier2D* modifier) { m_Modifier = modifier; }

    bool GetExcludedFromMass() const { return m_ExcludedFromMass != 0; }
    void SetExcludedFromMass(bool excluded) { m_ExcludedFromMass = excluded ? 1 : 0; }
    bool GetUsesModifier() const { return m_UsesModifier != 0; }
    void SetUsesModifier(bool uses) { m_UsesModifier = uses ? 1 : 0; }
    CollisionModifier2D* GetModifier() const { return m_Modifier; }
    const dynamic_array<b2Fixture*>& GetFixtures() const { return m_Fixtures; }
    const Matrix4x4f& GetBodyRelativeMatrix() const { return m_BodyRelativeMatrix; }

protected:
    // Builds the fixtures on the body ComputeBodyRelativeMatrix chooses, each fixture's user data this
    // collider, and stores them with StoreFixtures.
    virtual void Create(void* creationArgument) = 0;
    // What Create built: the fixtures, the matrix and the body scale they were built with.
    void StoreFixtures(const dynamic_array<b2Fixture*>& fixtures, const Matrix4x4f& bodyRelativeMatrix,
                       const Vector3f& bodyScale);

private:
    uint8_t m_ExcludedFromMass = 0;
    uint8_t m_UsesModifier = 0;
    dynamic_array<b2Fixture*> m_Fixtures;
    Matrix4x4f m_BodyRelativeMatrix;
    Vector3f m_BodyScale{1.0f, 1.0f, 1.0f};
    CollisionModifier2D* m_Modifier = nullptr;
};

// One contact as a collision modifier sees it, from its collider's side.
struct ModifierContact2D
{
    PhysicsBody2D* selfBody = nullptr;
    Collider2D* selfCollider = nullptr;
    b2Fixture* selfFixture = nullptr;
    int32_t selfChildIndex = 0;
    PhysicsBody2D* otherBody = nullptr;
    Collider2D* otherCollider = nullptr;
    b2Fixture* otherFixture = nullptr;
    int32_t otherChildIndex = 0;
    b2Contact* contact = nullptr;
    bool selfIsFixtureA = false;
};

// A component that decides the contacts of the colliders on its game object that use it (class 248). No
// modifier class is registered by the player.
class CollisionModifier2D : public Behaviour
{
    OXLEN_ABSTRACT_CLASS(CollisionModifier2D, Behaviour)

public:
    CollisionModifier2D(MemoryLabel label, ObjectCreationMode mode)
        : Behaviour(label, mode), m_Contacts(label)
    {
    }

    // Whether contacts with the other collider are refused.
    virtual bool IsIgnored(const Collider2D& other) const = 0;
    // Whether the contact joins the modifier's contact list.
    virtual bool ShouldTrackContact(const ModifierContact2D& contact) = 0;
    virtual void OnContactBegin(const ModifierContact2D& contact) = 0;
    // May disable the contact for this step.
    virtual void OnPreSolve(const ModifierContact2D& contact, Collider2D& self, Collider2D& other,
                            b2Contact& box2DContact) = 0;

    bool IsModifierActive() const { return m_ModifierActive != 0; }
    void SetModifierActive(bool active) { m_ModifierActive = active ? 1 : 0; }
    uint32_t GetLayerMask() const { return m_LayerMask; }
    void SetLayerMask(uint32_t mask) { m_LayerMask = mask; }
    dynamic_array<ModifierContact2D>& GetContacts() { return m_Contacts; }
    // Takes out the first tracked contact that refers to the Box2D contact.
    void ForgetContact(const b2Contact* contact);

private:
    uint8_t m_ModifierActive = 1;
    uint32_t m_LayerMask = 0xFFFFFFFFu;
    dynamic_array<ModifierContact2D> m_Contacts;
};

// The 2D body (class 50 exactly) on the game object or its nearest ancestor that is not the one left out and
// whose game object is active in the hierarchy; null when none is.
PhysicsBody2D* FindPhysicsBody2DInParents(GameObject& gameObject, const PhysicsBody2D* leftOut);

// The class with its start-up (the message handlers).
void RegisterCollider2DClass();
// The modifier's abstract class, for registrations that use one.
void RegisterCollisionModifier2DClass();
