#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"

#include <cstdint>

class GameObject;
class MonoBehaviour;
class Object;

// Calls of a behaviour's methods by name: later (once or repeating) through the delayed-call queue, and at
// once on every script behaviour of a game object or of its whole hierarchy.

// The repeat rate must be above 0.00001 or exactly 0 (a single call); otherwise raises OxlenException and
// schedules nothing.
void InvokeDelayed(MonoBehaviour& behaviour, const char* methodName, float time, float repeatRate);
// Removes the behaviour's pending invokes whose method name equals the name byte for byte.
void CancelInvokeByName(MonoBehaviour& behaviour, const char* methodName);
// Calls the method on every script behaviour with an instance of the active game object that has it; stops
// when a call destroys the game object. True when some behaviour had the method.
bool SendMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObject* argument);
// The send on the game object, then on its children's game objects (those that existed when it was
// sent, found again one by one), depth first.
bool BroadcastMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObject* argument);
// The object of the ID: the registered one, else the one loaded for it; null for 0.
Object* DereferenceInstanceID(int32_t instanceID);

// The natives of the bindings. The send options are not used.
void MonoBehaviour_Invoke(ScriptingObject* self, BindingString methodName, float time);
void MonoBehaviour_InvokeRepeating(ScriptingObject* self, BindingString methodName, float time,
                                   float repeatRate);
void MonoBehaviour_CancelInvoke(ScriptingObject* self, BindingString methodName);
void Component_SendMessage(ScriptingObject* self, BindingString methodName, ScriptingObject* value,
                           int32_t options);
void Component_BroadcastMessage(ScriptingObject* self, BindingString methodName, ScriptingObject* value,
                                int32_t options);
void GameObject_SendMessage(ScriptingObject* self, BindingString methodName, ScriptingObject* value,
                            int32_t options);
