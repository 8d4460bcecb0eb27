/*
 * Keeps a collider's Box2D fixtures in step with its game object. Changes go through Recreate,
 * which destroys the old fixtures in Cleanup and, if the collider is active and enabled, calls
 * Create. StoreFixtures records the new fixtures with the matrix and body scale they were built
 * for, and OnTransformChanged compares fresh values with that record to decide whether a rebuild
 * is needed. User data pointers lead from fixture to collider and from Box2D body to component,
 * and both storing and destroying fixtures use the latter to have the body's mass worked out
 * again.
 */
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/contacts/CollisionListener2D.h"
#include "Runtime/physics2d/manager/Physics2DManager.h"
#include "Runtime/physics2d/manager/Physics2DWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <cmath>

namespace
{
// Compared with a squared distance, so it stands for a distance of 1e-5, the same as the matrix
// tolerance.
constexpr float kBodyScaleToleranceSquared = 1e-10f;
constexpr float kMatrixTolerance = 1e-5f;
constexpr int32_t kChangedPosition = 0x1;
constexpr int32_t kChangedRotation = 0x2;
constexpr int32_t kChangedScale = 0x8;
constexpr int32_t kChangedParent = 0x20;

Quaternionf RotationAboutZ(float angle)
{
    return Quaternionf(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

float WorldAngleAboutZ(Transform& transform)
{
    const Quaternionf rotation = transform.GetRotation();
    // For z = w = 0.7071 this is 2 * pi / 4, a quarter turn. The result can span -2 pi to 2 pi,
    // since a quaternion and its negative describe one rotation; RotationAboutZ turns either angle
    // back into that rotation.
    return 2.0f * std::atan2(rotation.z, rotation.w);
}

// A component of class 50 exactly on the game object, active, with a Box2D body when asked, not left out.
PhysicsBody2D* QualifyingBody(GameObject& gameObject, const PhysicsBody2D* leftOut, bool needsBody)
{
    auto* body = static_cast<PhysicsBody2D*>(gameObject.FindComponentExact(PhysicsBody2D::kClassID));
    if (body == nullptr || body == leftOut || !gameObject.IsActiveInHierarchy())
        return nullptr;
    // Placing fixtures needs a real Box2D body to hold them, while the search through the parents
    // also accepts a component that has none yet.
    if (needsBody && body->GetBody() == nullptr)
        return nullptr;
    return body;
}

bool MatricesWithin(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance)
{
    for (int32_t i = 0; i < 16; ++i)
        if (std::fabs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

void HandleTransformChanged2D(Component* component, int32_t, MessageData& data)
{
    static_cast<Collider2D*>(component)->OnTransformChanged(data.GetData<int32_t>());
}

void HandleLayersChanged2D(Component* component, int32_t, MessageData&)
{
    // A layer change affects which pairs may collide but not the shapes, so the fixtures stay and
    // only their filtering is redone.
    static_cast<Collider2D*>(component)->RefilterFixtures();
}

void HandleDidAddComponent2D(Component* component, int32_t, MessageData& data)
{
    auto* added = data.GetData<Component*>();
    if (added != nullptr && IsDerivedFrom(added->GetClassID(), ClassID::CollisionModifier2D))
        static_cast<Collider2D*>(component)->SetModifier(static_cast<CollisionModifier2D*>(added));
}

void HandleDidRemoveComponent2D(Component* component, int32_t, MessageData& data)
{
    auto* collider = static_cast<Collider2D*>(component);
    auto* removed = data.GetData<Component*>();
    if (collider->GetModifier() != nullptr && removed != nullptr &&
        IsDerivedFrom(removed->GetClassID(), ClassID::CollisionModifier2D))
        collider->SetModifier(nullptr);
}

void InitializeCollider2DClass()
{
    // The last argument gives the type of the message's parameter and has to agree with what the
    // handler reads through GetData. The handlers cast to Collider2D unchecked, relying on being
    // registered under its class ID.
    RegisterMessageCallback(Collider2D::kClassID, Messages::OnTransformChanged, &HandleTransformChanged2D,
                            kMessageParameterInt);
    RegisterMessageCallback(Collider2D::kClassID, Messages::OnLayersChanged, &HandleLayersChanged2D,
                            kMessageParameterNone);
    RegisterMessageCallback(Collider2D::kClassID, Messages::OnDidAddComponent, &HandleDidAddComponent2D,
                            Component::kClassID);
    RegisterMessageCallback(Collider2D::kClassID, Messages::OnDidRemoveComponent, &HandleDidRemoveComponent2D,
                            Component::kClassID);
}

void CleanupCollider2DClass() {}
} // namespace

Collider2D::Collider2D(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_Fixtures(label)
{
    m_BodyRelativeMatrix.SetIdentity();
}

Collider2D::~Collider2D() = default;

void Collider2D::AddToManager()
{
    Recreate(false);
}

void Collider2D::RemoveFromManager()
{
    Cleanup(false);
}

void Collider2D::CleanupBeforeDestroy()
{
    // The fixtures' user data points at this collider, so they must go before it does. A repeated
    // Cleanup finds the list empty and skips the destruction.
    Cleanup(false);
    Super::CleanupBeforeDestroy();
}

void Collider2D::Recreate(bool keepContacts, void* creationArgument)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
    {
        Cleanup(false);
        return;
    }
    // Contacts count as rebuilt only if new fixtures will follow. A disabled collider gets none,
    // so its contacts are marked removed even when the caller asked to keep them.
    Cleanup(GetEnabled() && keepContacts);
    if (GetEnabled())
        Create(creationArgument);
}

void Collider2D::Cleanup(bool keepContacts)
{
    if (!m_Fixtures.empty())
    {
        Physics2DWorld* world = GetPhysics2DWorld();
        if (world != nullptr)
        {
            // DestroyFixture also destroys the fixture's contacts, so they are marked while they
            // still exist.
            world->GetListener().MarkColliderContacts(this,
                                                      keepContacts ? kContact2DRebuilt : kContact2DRemoved);
            world->GetStaticSensorPairs().ForgetCollider(this, world->GetListener());
        }
        // Every fixture is destroyed on the body that holds it: the ground body, or the collider's body.
        b2Body* body = m_Fixtures[0]->GetBody();
        for (b2Fixture* fixture : m_Fixtures)
            body->DestroyFixture(fixture);
        m_Fixtures.clear();
        // Box2D's DestroyFixture resets the mass from the densities of the remaining fixtures,
        // which overwrites the component's own mass rules; this puts them back. The pointer is
        // null for a body without a component, including one whose component has cleared it on
        // destruction.
        if (PhysicsBody2D* component = reinterpret_cast<PhysicsBody2D*>(body->GetUserData().pointer))
            component->ResetMassData();
    }
    m_BodyRelativeMatrix.SetIdentity();
}

void Collider2D::StoreFixtures(const dynamic_array<b2Fixture*>& fixtures,
                               const Matrix4x4f& bodyRelativeMatrix, const Vector3f& bodyScale)
{
    // This forgets the old fixtures without destroying them, so Cleanup has to run first. The
    // argument must not be m_Fixtures itself, which would be emptied here before it is read.
    m_Fixtures.clear();
    for (b2Fixture* fixture : fixtures)
    {
        // Set before ResetMassData below, which reaches the collider through this pointer to see
        // whether it is excluded from mass.
        fixture->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
        m_Fixtures.push_back(fixture);
    }
    m_BodyRelativeMatrix = bodyRelativeMatrix;
    m_BodyScale = bodyScale;
    if (!m_Fixtures.empty())
        if (auto* component =
                reinterpret_cast<PhysicsBody2D*>(m_Fixtures[0]->GetBody()->GetUserData().pointer))
            component->ResetMassData();
}

PhysicsBody2D* Collider2D::GetAttachedRigidbody() const
{
    b2Body* body = GetBody();
    if (body == nullptr || body->GetType() == b2_staticBody)
        return nullptr;
    return reinterpret_cast<PhysicsBody2D*>(body->GetUserData().pointer);
}

b2Body* Collider2D::GetBody() const
{
    // The first fixture answers for the whole list, because a collider's fixtures all sit on one
    // body.
    return m_Fixtures.empty() ? nullptr : m_Fixtures[0]->GetBody();
}

bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || m_Fixtures.empty())
        return false;
    const b2Vec2 worldPoint(point.x, point.y);
    // One fixture containing the point is enough. Box2D's edge and chain shapes have no interior
    // and never report a point as inside.
    for (const b2Fixture* fixture : m_Fixtures)
        if (fixture->GetShape()->TestPoint(fixture->GetBody()->GetTransform(), worldPoint))
            return true;
    return false;
}

// Picks the body that should hold the fixtures and the matrix from collider space to that body's
// space. The object's own body comes first, then the nearest ancestor's, then the ground body;
// body is null if there is no physics world. The collider must be on a game object with a
// transform.
void Collider2D::ComputeBodyRelativeMatrix(b2Body*& body, Matrix4x4f& matrix, const PhysicsBody2D* leftOut)
{
    Transform& transform = *GetGameObject()->GetTransformComponent();
    const Matrix4x4f world = transform.GetLocalToWorldMatrix();
    if (PhysicsBody2D* own = QualifyingBody(*GetGameObject(), leftOut, true))
    {
        body = own->GetBody();
        Matrix4x4f withoutTranslation = world;
        withoutTranslation[12] = 0.0f;
        withoutTranslation[13] = 0.0f;
        withoutTranslation[14] = 0.0f;
        // The body already carries the position and the turn about z, so both are taken out and
        // the scale stays. An object at (5, 2) turned by 90 degrees with scale 2 gives a pure
        // scale of 2.
        matrix.SetTranslationRotation(Vector3f(0.0f, 0.0f, 0.0f),
                                      RotationAboutZ(-WorldAngleAboutZ(transform)));
        matrix *= withoutTranslation;
        return;
    }
    for (Transform* ancestor = transform.GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        PhysicsBody2D* found = QualifyingBody(*ancestor->GetGameObject(), leftOut, true);
        if (found == nullptr)
            continue;
        body = found->GetBody();
        // Only the ancestor's position and z rotation are undone; its scale stays in the matrix,
        // as a Box2D body has none. With an unrotated ancestor at x = 10, a collider at world x =
        // 13 ends up at 3.
        matrix.SetInverseTranslationRotation(ancestor->GetPosition(),
                                             RotationAboutZ(WorldAngleAboutZ(*ancestor)));
        matrix *= world;
        return;
    }
    const Physics2DWorld* physicsWorld = GetPhysics2DWorld();
    body = physicsWorld != nullptr ? physicsWorld->GetGroundBody() : nullptr;
    matrix = world;
}

void Collider2D::OnTransformChanged(int32_t changeBits)
{
    const Physics2DManager* manager = GetPhysics2DModule();
    if (!IsAddedToManager() || manager == nullptr || !manager->GetTransformMessagesEnabled())
        return;
    // A new parent can put the collider under another body even when it has not moved, so this is
    // checked before the matrices are compared.
    if ((changeBits & kChangedParent) != 0 &&
        GetAttachedRigidbody() != FindPhysicsBody2DInParents(*GetGameObject(), nullptr))
    {
        Recreate(true);
        return;
    }
    b2Body* body = nullptr;
    Matrix4x4f matrix;
    ComputeBodyRelativeMatrix(body, matrix, nullptr);
    Vector3f scale(1.0f, 1.0f, 1.0f);
    if (body != nullptr)
        if (auto* component = reinterpret_cast<PhysicsBody2D*>(body->GetUserData().pointer))
            if (component->GetGameObject() != nullptr)
                scale = component->GetGameObject()->GetTransformComponent()->GetLocalScale();
    const Vector3f moved = scale - m_BodyScale;
    const float scaleDistanceSquared = moved.x * moved.x + moved.y * moved.y + moved.z * moved.z;
    // A child that moves along with its body ends here: if both shift by 5 in x, the relative
    // matrix is unchanged and the fixtures are kept.
    if (scaleDistanceSquared <= kBodyScaleToleranceSquared &&
        MatricesWithin(matrix, m_BodyRelativeMatrix, kMatrixTolerance))
        return;
    if ((changeBits & (kChangedPosition | kChangedRotation | kChangedScale)) != 0)
        Recreate(true);
}

void Collider2D::RefilterFixtures()
{
    for (b2Fixture* fixture : m_Fixtures)
        fixture->Refilter();
}

void CollisionModifier2D::ForgetContact(const b2Contact* contact)
{
    for (size_t i = 0; i < m_Contacts.size(); ++i)
    {
        if (m_Contacts[i].contact == contact)
        {
            // Erasing shifts the later entries down, so the loop stops at the first match. A
            // contact that is not in the list changes nothing.
            m_Contacts.erase(m_Contacts.begin() + i);
            return;
        }
    }
}

PhysicsBody2D* FindPhysicsBody2DInParents(GameObject& gameObject, const PhysicsBody2D* leftOut)
{
    // The search starts at the object itself, so its own body wins over a parent's. Inactive
    // objects and the body in leftOut are passed over, and the climb goes on above them.
    for (Transform* transform = gameObject.GetTransformComponent(); transform != nullptr;
         transform = transform->GetParent())
        if (PhysicsBody2D* body = QualifyingBody(*transform->GetGameObject(), leftOut, false))
            return body;
    return nullptr;
}

void RegisterCollider2DClass()
{
    RegisterClassOf<Collider2D>(&InitializeCollider2DClass, nullptr, &CleanupCollider2DClass);
}

void RegisterCollisionModifier2DClass()
{
    RegisterClassOf<CollisionModifier2D>();
}
