/*
 * Answers script calls that look for components on a game object, by type, by script class or by
 * name. A type search packs its arguments into a request, builds a matcher, walks the object
 * alone, its subtree or its parent chain, and gathers native component pointers in walk order.
 * Script objects are fetched or created only after the walk, then returned singly, written into
 * the caller's list or put in a new array. Single lookups of an engine class skip the request and
 * ask the game object directly, and name lookups scan the components themselves. The state kept
 * between calls is a per-thread cache of one list class's field offset.
 */
#include "Runtime/Mono/ComponentSearch.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingListFields.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"

#include <vector>

namespace
{
constexpr int32_t kMonoBehaviourClassID = static_cast<int32_t>(ClassID::MonoBehaviour);
// Game objects hold a handful of components: up to this many matches stay on the stack.
constexpr size_t kInlineMatches = 16;

// The matches of a search in their order, on the stack until they outgrow it: searches run for every
// element of a UI layout pass, where a heap list per search would cost more than the search.
class MatchList
{
public:
    void Add(Component* component)
    {
        // An empty m_Spilled doubles as the flag for inline storage. Matches 1 to 16 go into
        // m_Inline; the 17th finds m_Count at 16, copies those 16 to the vector and is appended
        // there. From then on the vector is non-empty, so additions and reads both use it and the
        // order is kept.
        if (m_Spilled.empty() && m_Count < kInlineMatches)
        {
            m_Inline[m_Count++] = component;
            return;
        }
        if (m_Spilled.empty())
            m_Spilled.assign(m_Inline, m_Inline + m_Count);
        m_Spilled.push_back(component);
        ++m_Count;
    }
    size_t Count() const { return m_Count; }
    Component* operator[](size_t index) const
    {
        return m_Spilled.empty() ? m_Inline[index] : m_Spilled[index];
    }

private:
    // Left uninitialised: only slots below m_Count hold pointers, so an index must be checked
    // against Count() first.
    Component* m_Inline[kInlineMatches];
    size_t m_Count = 0;
    std::vector<Component*> m_Spilled;
};

// Decides whether the component at an index fits the request, in one of two modes fixed at
// construction. With an engine class ID the class hierarchy of IDs settles it; with -1 the
// component must be a script behaviour whose script class is, or derives from, m_Class.
class ComponentMatcher
{
public:
    ComponentMatcher(ScriptingObject* type, ScriptingClass* requested)
        : m_Class(requested), m_ClassID(GetScriptingManager().GetClassIDForTypeObject(type))
    {
    }
    // A script class no engine class stands for.
    explicit ComponentMatcher(ScriptingClass* scriptClass) : m_Class(scriptClass), m_ClassID(-1) {}

    bool Matches(const GameObject& gameObject, size_t index) const
    {
        const int32_t classID = gameObject.GetComponentClassIDAtIndex(index);
        if (m_ClassID != -1)
            return IsDerivedFrom(classID, m_ClassID);
        // This test must precede the cast below, which is valid only for a MonoBehaviour.
        if (classID != kMonoBehaviourClassID)
            return false;
        ScriptingClass* scriptClass =
            static_cast<const MonoBehaviour&>(gameObject.GetComponentAtIndex(index)).GetScriptClass();
        // A behaviour may have no script class; it then matches no script type, though a search by
        // engine class can still find it.
        return scriptClass != nullptr && ScriptingClassIsSubclassOf(scriptClass, m_Class);
    }

private:
    ScriptingClass* m_Class;
    // -1 selects the script class comparison; with any other value m_Class is never read.
    int32_t m_ClassID;
};

// Visits the game objects of the request in walk order; the visitor answers false to stop.
template <typename Visitor> bool WalkChildren(GameObject& gameObject, Visitor& visit)
{
    // The object itself comes before its children, depth first: for A with children B and C, and D
    // under B, the order is A, B, D, C. A false from the visitor is passed up through every level,
    // so no sibling is visited after a stop.
    if (!visit(gameObject))
        return false;
    Transform* transform = gameObject.GetTransformComponent();
    // No transform means no children to follow, not a stop: true lets the caller go on with the
    // siblings.
    if (transform == nullptr)
        return true;
    for (size_t index = 0; index < transform->GetChildCount(); ++index)
        if (!WalkChildren(*transform->GetChild(index).GetGameObject(), visit))
            return false;
    return true;
}

template <typename Visitor> void Walk(const ComponentSearchRequest& request, Visitor& visit)
{
    // Without recursion the direction is ignored and one object is visited, so the visitor's
    // answer has nothing to stop.
    if (!request.recursive)
    {
        visit(*request.gameObject);
        return;
    }
    if (request.direction == kSearchChildren)
    {
        WalkChildren(*request.gameObject, visit);
        return;
    }
    // The walk up starts with the requested object itself and ends at the root, or at an object
    // without a transform.
    for (GameObject* current = request.gameObject; current != nullptr;)
    {
        if (!visit(*current))
            return;
        Transform* transform = current->GetTransformComponent();
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        current = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
}

ScriptingObject* WrapperOf(Component& component)
{
    if (ScriptingObject* cached = component.GetCachedScriptObject())
        return cached;
    return GetOrCreateScriptingWrapper(&component);
}

ScriptingArray* NewComponentArray(ScriptingClass* elementClass, size_t length)
{
    // Array slots hold references, so the element size is that of a pointer whatever the element
    // class.
    return ScriptingArrayNew(elementClass, sizeof(ScriptingObject*), static_cast<uint32_t>(length));
}

// The item array's offset in the list class, kept for the class last asked: callers fill lists of one or
// two element types over and over, and finding the field compares the class's name.
int32_t ListItemsOffset(ScriptingClass* listClass)
{
    thread_local ScriptingClass* lastClass = nullptr;
    thread_local int32_t lastOffset = 0;
    if (listClass != lastClass)
    {
        lastOffset = ScriptingListItemsOffset(listClass);
        lastClass = listClass;
    }
    return lastOffset;
}

// The list is of the caller's element type, which this code cannot name: its fields are reached at their
// offsets.
void FillList(ScriptingObject* list, ScriptingClass* elementClass, const MatchList& matches)
{
    const int32_t itemsOffset = ListItemsOffset(ScriptingObjectGetClass(list));
    // A reference to the list's own field, so assigning a new array below replaces the one the
    // list holds.
    ScriptingArray*& items = ScriptingListItems(list, itemsOffset);
    if (items == nullptr || ScriptingArrayLength(items) < matches.Count())
        items = NewComponentArray(elementClass, matches.Count());
    const uint32_t length = ScriptingArrayLength(items);
    // Runs over the whole array, not just the matches: with 3 matches in an array of 8, slots 0 to
    // 2 get script objects and 3 to 7 get null. Otherwise the unused slots would keep objects of
    // an earlier fill reachable.
    for (uint32_t index = 0; index < length; ++index)
        ScriptingArraySetObject(items, static_cast<int32_t>(index),
                                index < matches.Count() ? WrapperOf(*matches[index]) : nullptr);
    ScriptingListSize(list, itemsOffset) = static_cast<int32_t>(matches.Count());
    // List enumerators compare this number, so a loop running over the list notices that its
    // contents changed.
    ++ScriptingListVersion(list, itemsOffset);
}

GameObject& GameObjectOfComponent(ScriptingObject* self)
{
    // A component can exist without a game object; that case raises here, because callers take the
    // result as a valid reference.
    GameObject* gameObject = ScriptingObjectToObject<Component>(self)->GetGameObject();
    if (gameObject == nullptr)
        RaiseNullReferenceForObject(self);
    return *gameObject;
}

// The request's matches in walk order (only the first in single mode) into matches.
void CollectMatches(const ComponentSearchRequest& request, const ComponentMatcher& matcher, Component*& first,
                    MatchList& matches)
{
    auto visit = [&](GameObject& gameObject)
    {
        // Skips this object's components but continues the walk. That matters going upwards, where
        // an inactive child can have an active parent.
        if (!request.includeInactive && !gameObject.IsActiveInHierarchy())
            return true;
        for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
        {
            if (!matcher.Matches(gameObject, index))
                continue;
            if (request.single)
            {
                // Returning false ends the whole walk, so single mode leaves matches empty. When
                // nothing fits, first is not written, and the caller must have set it to null.
                first = &gameObject.GetComponentAtIndex(index);
                return false;
            }
            matches.Add(&gameObject.GetComponentAtIndex(index));
        }
        return true;
    };
    Walk(request, visit);
}
} // namespace

ScriptingObject* GetComponentsImplementation(const ComponentSearchRequest& request)
{
    // Checked before the matcher is built, since both the class and the class ID are looked up
    // from the type object.
    if (request.type == nullptr)
        RaiseArgumentException("Type cannot be null.");
    ScriptingClass* requested = ScriptingClassFromTypeObject(request.type);
    Component* first = nullptr;
    MatchList matches;
    CollectMatches(request, ComponentMatcher(request.type, requested), first, matches);
    // Single mode is settled first, so a result list in the same request would be left untouched.
    if (request.single)
        return first != nullptr ? WrapperOf(*first) : nullptr;
    // The element class of a newly made array: the requested type, or the common component class
    // when the caller did not ask for a typed array. A list whose array is large enough keeps that
    // array and its element class.
    ScriptingClass* elementClass =
        request.arrayOfType ? requested : GetScriptingManager().GetCommonClasses().component;
    if (request.resultList != nullptr)
    {
        FillList(request.resultList, elementClass, matches);
        // The results are in the caller's list, so null here does not mean that nothing was found.
        return nullptr;
    }
    ScriptingArray* array = NewComponentArray(elementClass, matches.Count());
    for (size_t index = 0; index < matches.Count(); ++index)
        ScriptingArraySetObject(array, static_cast<int32_t>(index), WrapperOf(*matches[index]));
    return array;
}

// Not inlined into the fast path, whose engine-class case then needs no frame for the request.
[[gnu::noinline]] ScriptingObject* ScriptingFindComponentOfType(GameObject& gameObject, ScriptingObject* type)
{
    // Single mode on this one object, inactive or not: the first match in component order is the
    // result.
    return GetComponentsImplementation(
        {&gameObject, type, nullptr, false, true, true, kSearchChildren, true});
}

ScriptingObject* GetComponentFastPath(GameObject& gameObject, ScriptingObject* type)
{
    const int32_t classID = GetScriptingManager().GetClassIDForTypeObject(type);
    // -1 means no engine class stands for the type, so the script classes of the behaviours have
    // to be compared.
    if (classID == -1)
        return ScriptingFindComponentOfType(gameObject, type);
    Component* found = gameObject.FindComponentDerived(classID);
    return found != nullptr ? WrapperOf(*found) : nullptr;
}

ScriptingObject* GetComponentByName(GameObject& gameObject, const char* name)
{
    const int32_t classID = GetClassIDFromName(name);
    // A name that belongs to an engine class which is not a component falls through to the script
    // lookup.
    if (classID != -1 && IsDerivedFrom(classID, static_cast<int32_t>(ClassID::Component)))
    {
        Component* found = gameObject.FindComponentDerived(classID);
        return found != nullptr ? WrapperOf(*found) : nullptr;
    }

    ScriptingClass* scriptClass = nullptr;
    // A script found by class name settles the class even if it has none, which gives null below.
    // Display names are tried only when no such script exists, and an empty name is kept out so
    // that it cannot match a behaviour with an empty display name.
    if (MonoScript* script = GetScriptingManager().FindScriptByClassName(name))
        scriptClass = script->GetScriptClass();
    else if (name[0] != '\0')
    {
        for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
        {
            if (!IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(index), kMonoBehaviourClassID))
                continue;
            auto& behaviour = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(index));
            // The scan does not stop at a hit, so with several matching display names the last
            // component decides the class.
            if (behaviour.GetScriptDisplayName() == name)
                scriptClass = behaviour.GetScriptClass();
        }
    }
    if (scriptClass == nullptr)
        return nullptr;

    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        if (!IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(index), kMonoBehaviourClassID))
            continue;
        // Only script objects that already exist are considered: a behaviour without one is passed
        // over, and none is created for it.
        ScriptingObject* instance = gameObject.GetComponentAtIndex(index).GetCachedScriptObject();
        if (instance != nullptr && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(instance), scriptClass))
            return instance;
    }
    return nullptr;
}

// The result slot lies one pointer before the marker. It holds null before the handle is unwrapped, so that
// a destroyed handle leaves null there when the unwrap raises.
ScriptingObject* Component_GetComponentFastPath(ScriptingObject* self, ScriptingObject* type, void* marker)
{
    // With 8-byte pointers, a marker at 0x1008 puts the slot at 0x1000. The result is both stored
    // there and returned.
    ScriptingObject*& slot = static_cast<ScriptingObject**>(marker)[-1];
    slot = nullptr;
    slot = GetComponentFastPath(GameObjectOfComponent(self), type);
    return slot;
}

ScriptingObject* GameObject_GetComponentFastPath(ScriptingObject* self, ScriptingObject* type, void* marker)
{
    ScriptingObject*& slot = static_cast<ScriptingObject**>(marker)[-1];
    slot = nullptr;
    slot = GetComponentFastPath(*ScriptingObjectToObject<GameObject>(self), type);
    return slot;
}

ScriptingObject* Component_GetComponentByName(ScriptingObject* self, BindingString name)
{
    // The temporary UTF-8 string lives until the end of this full expression, so the pointer stays
    // valid throughout the lookup.
    return GetComponentByName(GameObjectOfComponent(self), BindingString::ToUtf8(name).c_str());
}

ScriptingObject* GameObject_GetComponentByName(ScriptingObject* self, BindingString name)
{
    return GetComponentByName(*ScriptingObjectToObject<GameObject>(self),
                              BindingString::ToUtf8(name).c_str());
}

ScriptingObject* GameObject_GetComponent(ScriptingObject* self, ScriptingObject* type)
{
    return GetComponentsImplementation(
        {ScriptingObjectToObject<GameObject>(self), type, nullptr, false, true, true, kSearchChildren, true});
}

ScriptingObject* Component_GetComponentsForListInternal(ScriptingObject* self, ScriptingObject* type,
                                                        ScriptingObject* list)
{
    // With a list given, the matches go into it and the return value is null; with a null list a
    // new component array is returned.
    return GetComponentsImplementation(
        {&GameObjectOfComponent(self), type, list, false, false, true, kSearchChildren, false});
}

// Returns how many components match, which can exceed capacity; only the first capacity entries
// are written. With 5 matches and room for 3, found[0] to found[2] are filled and 5 is returned,
// so a caller must limit its reads to the smaller of the two numbers.
size_t GetComponentObjectsOfScriptClass(ScriptingObject* self, ScriptingClass* scriptClass,
                                        ScriptingObject** found, size_t capacity, bool enabledOnly)
{
    Component* first = nullptr;
    MatchList matches;
    // The type may stay null here: the walk and the collecting never read it, and the matcher
    // works from scriptClass alone.
    CollectMatches(
        {&GameObjectOfComponent(self), nullptr, nullptr, false, false, true, kSearchChildren, false},
        ComponentMatcher(scriptClass), first, matches);
    size_t count = 0;
    for (size_t index = 0; index < matches.Count(); ++index)
    {
        // The matcher of a script class matches script behaviours only.
        Component& match = *matches[index];
        // Filtered before counting, so skipped behaviours use no slot and are absent from the
        // returned count.
        if (enabledOnly && !static_cast<const MonoBehaviour&>(match).IsAddedToManager())
            continue;
        // Matches beyond the capacity are counted without fetching or creating a script object for
        // them.
        if (count < capacity)
            found[count] = WrapperOf(match);
        ++count;
    }
    return count;
}

ScriptingObject* GameObject_GetComponentsInternal(ScriptingObject* self, ScriptingObject* type,
                                                  bool arrayOfType, bool recursive, bool includeInactive,
                                                  bool parents, ScriptingObject* list)
{
    // The parents flag has an effect only together with recursive; otherwise just this object is
    // searched.
    return GetComponentsImplementation({ScriptingObjectToObject<GameObject>(self), type, list, recursive,
                                        false, includeInactive, parents ? kSearchParents : kSearchChildren,
                                        arrayOfType});
}
