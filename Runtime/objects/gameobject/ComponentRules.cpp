/*
 * Holds the component rules in tables built on the first lookup and kept until the clean-up. Rules
 * are expanded over derived classes while building, so a lookup needs only the exact class ID. The
 * classes named inside a rule are not expanded; the add check matches them by derivation. Lookups
 * can insert entries and take no lock, so they must not run at the same time on several threads.
 */
#include "Runtime/objects/gameobject/ComponentRules.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"

#include <initializer_list>
#include <map>
#include <memory>

namespace
{
// In both maps the key is the class being added and the set holds the classes it requires or
// conflicts with.
struct ComponentRuleTables
{
    std::map<int32_t, ComponentClassSet> requirements;
    std::map<int32_t, ComponentClassSet> conflicts;
    ComponentClassSet multipleAllowed;
};

// A null slot means that the tables are not built. The function-local static makes the slot usable
// from the first call on.
std::unique_ptr<ComponentRuleTables>& RuleTablesSlot()
{
    static std::unique_ptr<ComponentRuleTables> tables;
    return tables;
}

// Enters the rule for each class and every registered class derived from it.
void EnterRule(std::map<int32_t, ComponentClassSet>& table, std::initializer_list<int32_t> classes,
               std::initializer_list<int32_t> others)
{
    for (int32_t classID : classes)
    {
        // Inserting adds to earlier rules instead of replacing them: Class230 gets Transform from
        // the first requirement rule and PhysicsBody2D from the second, and ends with both. A
        // class reached both directly and as a derived one does no harm, since a set ignores
        // duplicates.
        table[classID].insert(others);
        dynamic_array<int32_t> derived(kMemTempAlloc);
        FindDerivedClassIDs(classID, derived, false);
        for (int32_t derivedID : derived)
            table[derivedID].insert(others);
    }
}

void BuildRuleTables(ComponentRuleTables& tables)
{
    std::map<int32_t, ComponentClassSet>& requirements = tables.requirements;
    EnterRule(requirements,
              {ClassID::Renderer, ClassID::MeshFilter, ClassID::ParticleAnimator,
               ClassID::EllipsoidParticleEmitter, ClassID::WorldParticleCollider, ClassID::Class198,
               ClassID::Class199, ClassID::Camera, ClassID::Light, ClassID::SpriteRenderer,
               ClassID::Rigidbody, ClassID::PhysicsBody2D, ClassID::Collider2D, ClassID::Class230},
              {ClassID::Transform});
    EnterRule(requirements, {ClassID::Class230, ClassID::Class247}, {ClassID::PhysicsBody2D});
    EnterRule(requirements,
              {ClassID::GUIElement, ClassID::AudioSource, ClassID::AudioListener, ClassID::ReverbZone},
              {ClassID::Transform});
    EnterRule(requirements,
              {ClassID::LowPassFilter, ClassID::Class168, ClassID::Class170, ClassID::Class164,
               ClassID::Class165, ClassID::Class166},
              {ClassID::AudioBehaviour});
    EnterRule(requirements, {ClassID::TextMesh}, {ClassID::Transform, ClassID::MeshRenderer});
    EnterRule(requirements, {ClassID::Collider, ClassID::Class122}, {ClassID::Transform});
    EnterRule(requirements, {ClassID::Class57, ClassID::Class75}, {ClassID::Rigidbody});
    EnterRule(requirements, {ClassID::FlareLayer, ClassID::GUILayer}, {ClassID::Camera});
    EnterRule(requirements, {ClassID::Canvas}, {ClassID::RectTransform});
    EnterRule(requirements, {ClassID::Class183}, {ClassID::Transform, ClassID::SkinnedMeshRenderer});

    // Nothing mirrors a conflict automatically. A pair that should exclude each other whichever is
    // added first is entered from both sides, as MeshFilter and TextMesh are.
    std::map<int32_t, ComponentClassSet>& conflicts = tables.conflicts;
    EnterRule(conflicts, {ClassID::MeshFilter}, {ClassID::TextMesh, ClassID::SpriteRenderer});
    EnterRule(conflicts, {ClassID::TextMesh}, {ClassID::MeshFilter});
    EnterRule(conflicts, {ClassID::MeshRenderer}, {ClassID::SpriteRenderer});
    EnterRule(conflicts, {ClassID::SpriteRenderer}, {ClassID::MeshFilter, ClassID::MeshRenderer});
    EnterRule(conflicts, {ClassID::Rigidbody, ClassID::Collider, ClassID::Class57, ClassID::Class75},
              {ClassID::PhysicsBody2D, ClassID::Collider2D, ClassID::Class230});
    EnterRule(conflicts, {ClassID::PhysicsBody2D, ClassID::Collider2D, ClassID::Class230},
              {ClassID::Rigidbody, ClassID::Collider, ClassID::Class57, ClassID::Class75});
    EnterRule(conflicts, {ClassID::Class246}, {ClassID::Rigidbody, ClassID::Collider, ClassID::Class57});
    // The class names itself, so one that is already present makes a second a conflict, before the
    // single-instance check is reached.
    EnterRule(conflicts, {ClassID::CollisionModifier2D},
              {ClassID::Rigidbody, ClassID::Collider, ClassID::CollisionModifier2D});

    // Unlike the rules above, this set is not expanded over derived classes. A class derived from
    // a listed one needs its own entry to be repeatable.
    tables.multipleAllowed = {
        ClassID::Class231,    ClassID::Class232,       ClassID::Class233,        ClassID::Class234,
        ClassID::Class235,    ClassID::Class247,       ClassID::Class59,         ClassID::Class138,
        ClassID::Class144,    ClassID::Class153,       ClassID::Class145,        ClassID::AudioSource,
        ClassID::Class191,    ClassID::Skybox,         ClassID::MonoBehaviour,   ClassID::NetworkView,
        ClassID::BoxCollider, ClassID::SphereCollider, ClassID::CapsuleCollider, ClassID::MeshCollider,
        ClassID::Class58,     ClassID::Class61,        ClassID::Class68,         ClassID::Class60};
}

ComponentRuleTables& GetRuleTables()
{
    std::unique_ptr<ComponentRuleTables>& tables = RuleTablesSlot();
    // The first lookup fixes which derived classes are covered. It must come after the classes are
    // registered, because one registered later gets no inherited rules until the tables are freed
    // and rebuilt.
    if (tables == nullptr)
    {
        tables = std::make_unique<ComponentRuleTables>();
        BuildRuleTables(*tables);
    }
    return *tables;
}

} // namespace

const ComponentClassSet& FindRequiredComponentClasses(int32_t classID)
{
    // The reference stays valid while other classes are looked up, as std::map keeps its elements
    // in place, but not after CleanupComponentRules.
    return GetRuleTables().requirements[classID];
}

const ComponentClassSet& FindConflictingComponentClasses(int32_t classID)
{
    return GetRuleTables().conflicts[classID];
}

bool AllowsMultipleComponentsOfClass(int32_t classID)
{
    // Counting, unlike the two lookups above, enters nothing for an unknown class.
    return GetRuleTables().multipleAllowed.count(classID) != 0;
}

void CleanupComponentRules()
{
    // Destroys the sets that earlier lookups returned by reference, so no caller may still hold
    // one.
    RuleTablesSlot().reset();
}
