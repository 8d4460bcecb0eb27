#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"

#include <cstddef>
#include <cstdint>

class GameObject;

// The searches for components that script code asks of game objects and components: by engine class or
// script class, on the game object only, up its parents or down its children, singly or all, and by name.

enum ComponentSearchDirection : int32_t
{
    kSearchChildren = 0,
    kSearchParents = 1,
};

struct ComponentSearchRequest
{
    GameObject* gameObject;
    // The requested type as a reflection type object.
    ScriptingObject* type;
    // A System.Collections.Generic.List`1 to fill, or null.
    ScriptingObject* resultList;
    bool recursive;
    bool single;
    bool includeInactive;
    int32_t direction;
    // The element class of a result array: the requested class, else the common class Component.
    bool arrayOfType;
};

// Single mode: the first match's wrapper or null. With a result list: fills it and answers null. Otherwise
// a new array of exactly the matches. A null type raises System.ArgumentException.
ScriptingObject* GetComponentsImplementation(const ComponentSearchRequest& request);
// The first component of the type on the game object only, inactive or not; null when none.
ScriptingObject* GetComponentFastPath(GameObject& gameObject, ScriptingObject* type);
// The single-mode search on the game object alone, inactive or not: the wrapper of the first component
// whose class is the type's (engine class or script class) or derives from it; null when none. A null type
// raises System.ArgumentException.
ScriptingObject* ScriptingFindComponentOfType(GameObject& gameObject, ScriptingObject* type);
// The first component of the engine class of the name (a component class), else the first script behaviour
// whose instance's class derives from the script class of the name; null when none.
ScriptingObject* GetComponentByName(GameObject& gameObject, const char* name);

// What Component_GetComponentsForListInternal finds for the type of a script class no engine class stands
// for (a script interface), without a list: the script objects of the first `capacity` matches into found,
// in their order; answers how many components match in all. With enabledOnly the behaviours that are not
// active and enabled (what Behaviour.isActiveAndEnabled answers) are left out of both: every match is a
// script behaviour, so the test is the native flag, not a class test and a call per match.
size_t GetComponentObjectsOfScriptClass(ScriptingObject* self, ScriptingClass* scriptClass,
                                        ScriptingObject** found, size_t capacity, bool enabledOnly);

// The natives of the bindings; a component's forms search its game object.
ScriptingObject* Component_GetComponentFastPath(ScriptingObject* self, ScriptingObject* type, void* marker);
ScriptingObject* GameObject_GetComponentFastPath(ScriptingObject* self, ScriptingObject* type, void* marker);
ScriptingObject* Component_GetComponentByName(ScriptingObject* self, BindingString name);
ScriptingObject* GameObject_GetComponentByName(ScriptingObject* self, BindingString name);
ScriptingObject* GameObject_GetComponent(ScriptingObject* self, ScriptingObject* type);
ScriptingObject* Component_GetComponentsForListInternal(ScriptingObject* self, ScriptingObject* type,
                                                        ScriptingObject* list);
ScriptingObject* GameObject_GetComponentsInternal(ScriptingObject* self, ScriptingObject* type,
                                                  bool arrayOfType, bool recursive, bool includeInactive,
                                                  bool parents, ScriptingObject* list);
