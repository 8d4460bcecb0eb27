#include "Runtime/objects/gameobject/ComponentRules.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/classes/ClassDerivation.h"

#include <initializer_list>
#include <map>
#include <memory>

namespace
{
// Class IDs of the rules; those of classes without a name here are kept as numbers.
enum : int32_t
{
    kTransform = 4,
    kParticleAnimator = 12,
    kEllipsoidParticleEmitter = 15,
    kCamera = 20,
    kMeshRenderer = 23,
    kRenderer = 25,
    kMeshFilter = 33,
    kCollider2D = 53,
    kRigidbody = 54,
    kCollider = 56,
    kMeshCollider = 64,
    kBoxCollider = 65,
    kWorldParticleCollider = 76,
    kAudioListener = 81,
    kAudioSource = 82,
    kGUILayer = 92,
    kTextMesh = 102,
    kLight = 108,
    kMonoBehaviour = 114,
    kFlareLayer = 124,
    kGUIElement = 133,
    kSphereCollider = 135,
    kCapsuleCollider = 136,
    kSkinnedMeshRenderer = 137,
    kAudioBehaviour = 180,
    kSpriteRenderer = 212,
    kCanvas = 223,
    kRectTransform = 224,
};

struct ComponentRuleTables
{
    std::map<int32_t, ComponentClassSet> requirements;
    std::map<int32_t, ComponentClassSet> conflicts;
    ComponentClassSet multipleAllowed;
};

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
              {kRenderer, kMeshFilter, kParticleAnimator, kEllipsoidParticleEmitter, kWorldParticleCollider, 198,
               199, kCamera, kLight, kSpriteRenderer, kRigidbody, 50, kCollider2D, 230},
              {kTransform});
    EnterRule(requirements, {230, 247}, {50});
    EnterRule(requirements, {kGUIElement, kAudioSource, kAudioListener, 167}, {kTransform});
    EnterRule(requirements, {169, 168, 170, 164, 165, 166}, {kAudioBehaviour});
    EnterRule(requirements, {kTextMesh}, {kTransform, kMeshRenderer});
    EnterRule(requirements, {kCollider, 122}, {kTransform});
    EnterRule(requirements, {57, 75}, {kRigidbody});
    EnterRule(requirements, {kFlareLayer, kGUILayer}, {kCamera});
    EnterRule(requirements, {kCanvas}, {kRectTransform});
    EnterRule(requirements, {183}, {kTransform, kSkinnedMeshRenderer});

    std::map<int32_t, ComponentClassSet>& conflicts = tables.conflicts;
    EnterRule(conflicts, {kMeshFilter}, {kTextMesh, kSpriteRenderer});
    EnterRule(conflicts, {kTextMesh}, {kMeshFilter});
    EnterRule(conflicts, {kMeshRenderer}, {kSpriteRenderer});
    EnterRule(conflicts, {kSpriteRenderer}, {kMeshFilter, kMeshRenderer});
    EnterRule(conflicts, {kRigidbody, kCollider, 57, 75}, {50, kCollider2D, 230});
    EnterRule(conflicts, {50, kCollider2D, 230}, {kRigidbody, kCollider, 57, 75});
    EnterRule(conflicts, {246}, {kRigidbody, kCollider, 57});
    EnterRule(conflicts, {248}, {kRigidbody, kCollider, 248});

    tables.multipleAllowed = {231, 232, 233, 234, 235, 247, 59, 138, 144, 153, 145, kAudioSource, 191, 45,
                              kMonoBehaviour, 148, kBoxCollider, kSphereCollider, kCapsuleCollider,
                              kMeshCollider, 58, 61, 68, 60};
}

const ComponentRuleTables& GetRuleTables()
{
    std::unique_ptr<ComponentRuleTables>& tables = RuleTablesSlot();
    if (tables == nullptr)
    {
        tables = std::make_unique<ComponentRuleTables>();
        BuildRuleTables(*tables);
    }
    return *tables;
}

const ComponentClassSet* FindInTable(const std::map<int32_t, ComponentClassSet>& table, int32_t classID)
{
    std::map<int32_t, ComponentClassSet>::const_iterator found = table.find(classID);
    return found != table.end() ? &found->second : nullptr;
}
} // namespace

const ComponentClassSet* FindRequiredComponents(int32_t classID)
{
    return FindInTable(GetRuleTables().requirements, classID);
}

const ComponentClassSet* FindConflictingComponents(int32_t classID)
{
    return FindInTable(GetRuleTables().conflicts, classID);
}

bool IsMultipleComponentAllowed(int32_t classID)
{
    return GetRuleTables().multipleAllowed.count(classID) != 0;
}

void CleanupComponentRules()
{
    RuleTablesSlot().reset();
}
