/*
 * Runs component searches and script messages on components and game objects through a table of
 * named slots that hold the engine's functions. Short forms fill in default arguments and end in a
 * binding method, which picks its slot by enum index and passes its own handle first. Several
 * searches on a component step to its game object, while its fast path, name and list lookups have
 * slots of their own. Single searches through children or parents walk the transforms here; array
 * searches are one engine call. The slots must be filled before these methods run.
 */
#include "Platform/script_runtime/Exceptions.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"

namespace OxlenEngine
{
namespace
{
// Each value is the index of its entry in g_ComponentQueryBindings, so both lists must keep the
// same order: kGameObjectGetComponent is 5 and picks the sixth entry. An entry inserted in only
// one list would make the later methods call through another function's slot.
enum ComponentQueryBinding
{
    kComponentGetComponentFastPath,
    kComponentGetComponentByName,
    kComponentGetComponentsForListInternal,
    kComponentSendMessage,
    kComponentBroadcastMessage,
    kGameObjectGetComponent,
    kGameObjectGetComponentFastPath,
    kGameObjectGetComponentByName,
    kGameObjectGetComponentsInternal,
    kGameObjectSendMessage,
};

// Each entry pairs a full script signature with a slot that starts empty. Long signatures are
// adjacent literals that join into one string, so a comma between their parts would break the
// entry.
NamedBindingSlot g_ComponentQueryBindings[] = {
    {"OxlenEngine.Component::GetComponentFastPath(System.Type,System.IntPtr)", {}},
    {"OxlenEngine.Component::GetComponent(System.String)", {}},
    {"OxlenEngine.Component::GetComponentsForListInternal(System.Type,System.Object)", {}},
    {"OxlenEngine.Component::SendMessage(System.String,System.Object,OxlenEngine.SendMessageOptions)", {}},
    {"OxlenEngine.Component::BroadcastMessage(System.String,System.Object,OxlenEngine.SendMessageOptions)",
     {}},
    {"OxlenEngine.GameObject::GetComponent(System.Type)", {}},
    {"OxlenEngine.GameObject::GetComponentFastPath(System.Type,System.IntPtr)", {}},
    {"OxlenEngine.GameObject::GetComponentByName(System.String)", {}},
    {"OxlenEngine.GameObject::GetComponentsInternal(System.Type,System.Boolean,System.Boolean,System.Boolean,"
     "System.Boolean,System.Object)",
     {}},
    {"OxlenEngine.GameObject::SendMessage(System.String,System.Object,OxlenEngine.SendMessageOptions)", {}},
};

using FastPath = ScriptingObject* (*)(ScriptingObject*, ScriptingObject*, void*);
using ByName = ScriptingObject* (*)(ScriptingObject*, BindingString);
using Message = void (*)(ScriptingObject*, BindingString, ScriptingObject*, int32_t);
} // namespace

// Gives a writable view of the table itself, not a copy, so a slot changed through it changes what
// the methods below call.
std::span<NamedBindingSlot> ComponentQueryBindingSlots()
{
    return g_ComponentQueryBindings;
}

// Callers dereference the result without a test, so the null case has to end here with the
// exception.
GameObject* Component::RequireGameObject()
{
    GameObject* gameObject = get_gameObject();
    if (gameObject == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return gameObject;
}

// Uses the game object's slot, unlike the lookup by name, which has a slot for components.
Component* Component::GetComponent(ScriptingObject* type)
{
    return RequireGameObject()->GetComponent(type);
}

Component* Component::GetComponentInChildren(ScriptingObject* type)
{
    return RequireGameObject()->GetComponentInChildren(type);
}

Component* Component::GetComponentInParent(ScriptingObject* type)
{
    return RequireGameObject()->GetComponentInParent(type);
}

ScriptingArrayOf<Component*>* Component::GetComponentsInChildren(ScriptingObject* type, bool includeInactive)
{
    return RequireGameObject()->GetComponentsInChildren(type, includeInactive);
}

// Goes through the two-argument form, so the missing game object is still caught there; false
// leaves inactive objects out.
ScriptingArrayOf<Component*>* Component::GetComponentsInChildrenOfType(ScriptingObject* type)
{
    return GetComponentsInChildren(type, false);
}

// The null value stands for a message without an argument.
void Component::SendMessageWithOptions(ScriptingString* methodName, SendMessageOptions options)
{
    SendMessage(methodName, nullptr, options);
}

void Component::BroadcastMessageWithOptions(ScriptingString* methodName, SendMessageOptions options)
{
    BroadcastMessage(methodName, nullptr, options);
}

// The typed GetComponent in the header passes the address of its record's marker and then reads
// the result field, not this return value. With 8-byte pointers the marker is at offset 8 and the
// result at offset 0, one pointer before it.
ScriptingObject* Component::GetComponentFastPath(ScriptingObject* type, void* oneFurtherThanResultValue)
{
    return g_ComponentQueryBindings[kComponentGetComponentFastPath]
        .Call<FastPath, ScriptingObject*, ScriptingObject*, void*>(this, type, oneFurtherThanResultValue);
}

Component* Component::GetComponentByNameText(ScriptingString* type)
{
    return static_cast<Component*>(
        g_ComponentQueryBindings[kComponentGetComponentByName].Get<ByName>()(this, BindingString{type}));
}

// The header's GetComponents passes its list as resultList and ignores the returned object, so the
// matches reach it through the list.
ScriptingObject* Component::GetComponentsForListInternal(ScriptingObject* searchType,
                                                         ScriptingObject* resultList)
{
    auto native = g_ComponentQueryBindings[kComponentGetComponentsForListInternal]
                      .Get<ScriptingObject* (*)(ScriptingObject*, ScriptingObject*, ScriptingObject*)>();
    return native(this, searchType, resultList);
}

// The options cross to the engine as a plain 32-bit integer, which is why the Message signature
// has int32_t in last place.
void Component::SendMessage(ScriptingString* methodName, ScriptingObject* value, SendMessageOptions options)
{
    g_ComponentQueryBindings[kComponentSendMessage].Get<Message>()(this, BindingString{methodName}, value,
                                                                   static_cast<int32_t>(options));
}

void Component::BroadcastMessage(ScriptingString* methodName, ScriptingObject* parameter,
                                 SendMessageOptions options)
{
    g_ComponentQueryBindings[kComponentBroadcastMessage].Get<Message>()(
        this, BindingString{methodName}, parameter, static_cast<int32_t>(options));
}

// Asks this game object first, then recurses into each child before moving to the next. With
// children A and B, where both B and A's own child have a match, the one below A is returned. The
// recursion goes as deep as the hierarchy.
Component* GameObject::GetComponentInChildren(ScriptingObject* type)
{
    if (get_activeInHierarchy())
    {
        Component* own = GetComponent(type);
        // The handle test, not a null test, decides: a non-null handle without a native object
        // counts as not found and the search goes on.
        if (Object::op_Implicit(own))
            return own;
    }
    Transform* transform = get_transform();
    if (!Object::op_Implicit(transform))
        return nullptr;
    // The transform's enumerator has no Dispose: nothing is released when the walk ends.
    Transform::Enumerator* children = transform->GetEnumerator();
    while (children->MoveNext())
    {
        auto* child = CastTo<Transform>(children->get_Current());
        // The recursive call repeats the active test for the child, so an inactive child is passed
        // over while its own children are still visited.
        Component* found = child->get_gameObject()->GetComponentInChildren(type);
        if (Object::op_Implicit(found))
            return found;
    }
    return nullptr;
}

// Climbs in a loop instead of recursing, and asks each active ancestor only for its own
// components, so siblings are never searched.
Component* GameObject::GetComponentInParent(ScriptingObject* type)
{
    if (get_activeInHierarchy())
    {
        Component* own = GetComponent(type);
        if (Object::op_Implicit(own))
            return own;
    }
    Transform* transform = get_transform();
    // Only a null reference raises here, whereas the search through children returns null when the
    // transform fails the handle test.
    if (transform == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // Starts at the parent because this object was handled above, and ends at the first parent
    // that fails the handle test, past the root.
    for (Transform* ancestor = transform->get_parentInternal(); Object::op_Implicit(ancestor);
         ancestor = ancestor->get_parentInternal())
    {
        GameObject* gameObject = ancestor->get_gameObject();
        // In a for loop, continue still runs the step to the next parent, so an inactive ancestor
        // is skipped without ending the climb.
        if (!gameObject->get_activeInHierarchy())
            continue;
        Component* found = gameObject->GetComponent(type);
        if (Object::op_Implicit(found))
            return found;
    }
    return nullptr;
}

// The flags in order mean: no typed array, recursive, the caller's choice on inactive objects, not
// reversed. The null list makes the returned array the result.
ScriptingArrayOf<Component*>* GameObject::GetComponentsInChildren(ScriptingObject* type, bool includeInactive)
{
    return CastArrayTo<Component>(GetComponentsInternal(type, false, true, includeInactive, false, nullptr));
}

ScriptingArrayOf<Component*>* GameObject::GetComponentsInChildrenOfType(ScriptingObject* type)
{
    return GetComponentsInChildren(type, false);
}

// Sends with the options value zero.
void GameObject::SendMessageWithValue(ScriptingString* methodName, ScriptingObject* value)
{
    SendMessage(methodName, value, SendMessageOptions{0});
}

void GameObject::SendMessageWithOptions(ScriptingString* methodName, SendMessageOptions options)
{
    SendMessage(methodName, nullptr, options);
}

Component* GameObject::GetComponent(ScriptingObject* type)
{
    auto native = g_ComponentQueryBindings[kGameObjectGetComponent]
                      .Get<ScriptingObject* (*)(ScriptingObject*, ScriptingObject*)>();
    return static_cast<Component*>(native(this, type));
}

ScriptingObject* GameObject::GetComponentFastPath(ScriptingObject* type, void* oneFurtherThanResultValue)
{
    return g_ComponentQueryBindings[kGameObjectGetComponentFastPath]
        .Call<FastPath, ScriptingObject*, ScriptingObject*, void*>(this, type, oneFurtherThanResultValue);
}

Component* GameObject::GetComponentByName(ScriptingString* type)
{
    return static_cast<Component*>(
        g_ComponentQueryBindings[kGameObjectGetComponentByName].Get<ByName>()(this, BindingString{type}));
}

// The four neighbouring bool parameters can be swapped without a compile error, so their order
// here, in the signature given to Get and in the callers must agree.
ScriptingArray* GameObject::GetComponentsInternal(ScriptingObject* type, bool useSearchTypeAsArrayReturnType,
                                                  bool recursive, bool includeInactive, bool reverse,
                                                  ScriptingObject* resultList)
{
    auto native = g_ComponentQueryBindings[kGameObjectGetComponentsInternal]
                      .Get<ScriptingArray* (*)(ScriptingObject*, ScriptingObject*, bool, bool, bool, bool,
                                               ScriptingObject*)>();
    return native(this, type, useSearchTypeAsArrayReturnType, recursive, includeInactive, reverse,
                  resultList);
}

void GameObject::SendMessage(ScriptingString* methodName, ScriptingObject* value, SendMessageOptions options)
{
    g_ComponentQueryBindings[kGameObjectSendMessage].Get<Message>()(this, BindingString{methodName}, value,
                                                                    static_cast<int32_t>(options));
}
} // namespace OxlenEngine
