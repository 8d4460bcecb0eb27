/*
 * Repairs a game object's component list so that the entries left are distinct, available and
 * owned by this object, and moves the Transform to entry 0 where it can. CheckConsistency runs its
 * passes over m_Component in a fixed order: duplicates, unavailable entries, stored class IDs,
 * owners, then Transforms. Later passes rely on the cleaning done before them. KeepUniqueTransform
 * does the Transform work both for this check and for EnsureUniqueTransform, which passes on its
 * caller's choices.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/gameobject/AddComponent.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/objects/transform/TransformMerge.h"

#include <utility>

namespace
{
// The hide flags of a component that another game object claims.
constexpr uint32_t kForeignComponentHideFlags = 61;

int32_t InstanceIDOf(const Component* component)
{
    return component != nullptr ? component->GetInstanceID() : 0;
}
} // namespace

void GameObject::CheckConsistency()
{
    RemoveDuplicateComponentEntries();
    RemoveUnloadableComponentEntries();
    // The Transform search below goes by the stored class ID, so stale ones are first refreshed
    // from the live components.
    for (ComponentPair& pair : m_Component)
    {
        if (pair.component != nullptr)
            pair.classID = pair.component->GetClassID();
    }
    // Owners are settled before Transforms are counted; otherwise a Transform of another game
    // object could be merged here and destroyed.
    RepairComponentOwners();

    int32_t transformsFound = KeepUniqueTransform(false, false);
    // The count is of Transforms met, not of those left: above 1, a persistent object still has
    // them all, while any other has had them merged.
    if (transformsFound > 1)
    {
        if (IsPersistent())
            ErrorStringObject(
                "Prefab has multiple Transform components! Removing them automatically would not be "
                "safe.",
                GetInstanceID());
        else
            ErrorStringObject("GameObject has multiple Transform components! Merged into single one.",
                              GetInstanceID());
    }
}

// Compares by instance ID and keeps the first entry of each. Null components all answer 0, so
// several null entries also shrink to one. After an erase j stays put, because the next entry has
// moved into its place.
void GameObject::RemoveDuplicateComponentEntries()
{
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        int32_t instanceID = InstanceIDOf(m_Component[i].component);
        for (size_t j = i + 1; j < m_Component.size();)
        {
            if (InstanceIDOf(m_Component[j].component) != instanceID)
            {
                ++j;
                continue;
            }
            EngineString message =
                Format("Object %s (named '%s') has multiple entries of the same %s component. Removing it!",
                       GetClassName(), GetName(), GetClassNameFromID(m_Component[j].classID));
            ErrorStringObject(message.c_str(), GetInstanceID());
            m_Component.erase(m_Component.begin() + j);
        }
    }
}

void GameObject::RemoveUnloadableComponentEntries()
{
    for (size_t i = 0; i < m_Component.size();)
    {
        int32_t instanceID = InstanceIDOf(m_Component[i].component);
        if (IsObjectAvailable(instanceID))
        {
            ++i;
            continue;
        }
        // The class ID is copied out because the erase discards the entry while the code below
        // still needs it.
        int32_t classID = m_Component[i].classID;
        m_Component.erase(m_Component.begin() + i);
        // Entries of this class are dropped silently when they cannot be loaded.
        if (classID == ClassID::Class17)
            DestroyObjectByInstanceID(instanceID);
        else
        {
            EngineString message =
                Format("Component %s could not be loaded when loading game object. Cleaning up!",
                       GetClassNameFromID(classID));
            ErrorStringObject(message.c_str(), GetInstanceID());
        }
    }
}

// An entry owned by this object stays, one without an owner is adopted, and a null component or
// one owned by another object loses its entry. The other object's component is not destroyed here,
// only given new hide flags.
void GameObject::RepairComponentOwners()
{
    for (size_t i = 0; i < m_Component.size();)
    {
        Component* component = m_Component[i].component;
        GameObject* owner = component != nullptr ? component->GetGameObject() : nullptr;
        if (component != nullptr && owner == this)
        {
            ++i;
            continue;
        }
        if (component != nullptr && owner == nullptr)
        {
            component->SetGameObjectInternal(this);
            EngineString message = Format("Component (%s) has a broken GameObject reference. Fixing!",
                                          component->GetClassName());
            ErrorStringObject(message.c_str(), GetInstanceID());
            ++i;
            continue;
        }
        const char* className = GetClassNameFromID(m_Component[i].classID);
        if (component != nullptr)
            component->SetHideFlags(kForeignComponentHideFlags);
        EngineString message = Format("Failed to load component (%s)! Removing it!", className);
        ErrorStringObject(message.c_str(), GetInstanceID());
        m_Component.erase(m_Component.begin() + i);
    }
}

// True only when exactly one Transform was there at the start: a merge or the adding of a missing
// one answers false, even if a single Transform is the result.
bool GameObject::EnsureUniqueTransform(bool preferLater, bool allowPersistent)
{
    return KeepUniqueTransform(preferLater, allowPersistent) == 1;
}

// Walks the list with survivorIndex on the Transform kept so far. Returns the number found: 0 even
// when one was then added, and 2 when the walk stops at a persistent object's second Transform,
// before any merge or move.
int32_t GameObject::KeepUniqueTransform(bool preferLater, bool allowPersistent)
{
    int32_t found = 0;
    size_t survivorIndex = 0;
    bool merged = false;
    for (size_t i = 0; i < m_Component.size();)
    {
        if (!IsTransformClassID(m_Component[i].classID) || m_Component[i].component == nullptr)
        {
            ++i;
            continue;
        }
        ++found;
        if (found == 1)
        {
            survivorIndex = i;
            ++i;
            continue;
        }
        if (IsPersistent() && !allowPersistent)
            return found;

        Transform& survivor = static_cast<Transform&>(*m_Component[survivorIndex].component.Get());
        Transform& later = static_cast<Transform&>(*m_Component[i].component.Get());
        bool sameClass = survivor.GetClassID() == later.GetClassID();
        // The earlier Transform survives when the classes match, after a first merge, or when it
        // is a RectTransform and preferLater is false. Otherwise the later one takes over, so on
        // the first merge a RectTransform wins over an earlier plain Transform whatever
        // preferLater says.
        if (sameClass || merged || (survivor.GetClassID() == ClassID::RectTransform && !preferLater))
        {
            MergeTransformInto(later, survivor, !sameClass && !merged);
            RemoveComponentAtIndex(i);
            DestroyObjectInternal(&later);
        }
        else
        {
            MergeTransformInto(survivor, later, true);
            RemoveComponentAtIndex(survivorIndex);
            DestroyObjectInternal(&survivor);
            // Removing the earlier entry shifts the later one down, as from index 2 to 1 when the
            // earlier was at 0. Index i then already names the next entry, so it is not advanced.
            survivorIndex = i - 1;
        }
        merged = true;
    }

    if (found == 0)
    {
        ErrorStringObject("Transform component could not be found on game object. Adding one!",
                          GetInstanceID());
        AddMissingTransform();
        survivorIndex = m_Component.size() - 1;
        // If nothing was added to an empty list, survivorIndex has wrapped around; this return
        // keeps it from being used as an index.
        if (m_Component.empty() || !IsTransformClassID(m_Component.back().classID))
            return found;
    }
    // The swap moves only one other component: [A, B, T] becomes [T, B, A].
    if (survivorIndex != 0)
        std::swap(m_Component[0], m_Component[survivorIndex]);
    return found;
}

// Adds a Transform through the checked add path, as code adds components.
void GameObject::AddMissingTransform()
{
    ::AddComponentInternal(*this, Transform::kClassID, nullptr, nullptr);
}
