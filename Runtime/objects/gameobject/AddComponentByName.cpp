/*
 * Turns names into components and builds game objects from name lists. A name is tried as an
 * engine component class first and as a script class second, and both routes end in
 * AddComponentInternal. The variadic functions share one loop that logs a failed name and goes on,
 * so a game object is returned even when some of its components could not be added.
 */
#include "Runtime/objects/gameobject/AddComponentByName.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/gameobject/AddComponent.h"
#include "Runtime/objects/script/ScriptTypeService.h"

#include <cstdarg>
#include <cstring>

namespace
{
constexpr const char* kEngineNamespacePrefix = "OxlenEngine.";

void AddComponentsFromList(GameObject& gameObject, const char* firstName, va_list names)
{
    // Arguments are read as const char* until a null one, so the list must end with a null pointer
    // of that type; a plain integer 0 is not a valid end. With a null first name no argument is
    // read.
    for (const char* name = firstName; name != nullptr; name = va_arg(names, const char*))
    {
        // A fresh text for each name keeps an earlier failure out of the next report.
        EngineString error;
        if (AddComponentByName(gameObject, name, &error) == nullptr)
            ErrorString(error.c_str());
    }
}

// A null hideFlags pointer leaves the flags alone, while a pointer to 0 sets them to 0. The flags
// are read during the call and the pointer is not kept.
GameObject& NewGameObject(const char* name, bool activate, const uint32_t* hideFlags)
{
    GameObject* gameObject = OXLEN_NEW(GameObject, kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
    Object::RegisterNewInstance(gameObject);
    if (hideFlags != nullptr)
        gameObject->SetHideFlags(*hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->AwakeFromLoad(kAwakeCloned);
    if (activate)
        gameObject->Activate();
    return *gameObject;
}
} // namespace

Component* AddComponentByName(GameObject& gameObject, const char* className, EngineString* error)
{
    const size_t prefixLength = std::strlen(kEngineNamespacePrefix);
    // Moves the pointer on within the caller's string, which must not be null:
    // "OxlenEngine.Camera" loses 12 characters and becomes "Camera". The script lookup and the
    // messages below use the shortened name as well.
    if (std::strncmp(className, kEngineNamespacePrefix, prefixLength) == 0)
        className += prefixLength;
    const int32_t classID = GetClassIDFromName(className);
    // An engine component wins over a script of the same name. An engine class that is not a
    // component falls through, so a script with its name can still be found.
    if (classID != -1 && IsDerivedFrom(classID, Component::kClassID))
        return AddComponentInternal(gameObject, classID, nullptr, error);
    // Without the service the name counts as not found and ends in one of the messages below.
    ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get();
    if (ScriptingClass* scriptClass =
            scripts != nullptr ? scripts->FindScriptClassByName(className) : nullptr)
        return AddComponentInternal(gameObject, ClassID::MonoBehaviour, scriptClass, error);
    if (error != nullptr)
    {
        if (classID == -1)
            *error = Format("Can't add component because class '%s' doesn't exist!", className);
        else
            *error = Format("Can't add component because '%s' is not derived from Component.", className);
    }
    return nullptr;
}

void AddComponentsByName(GameObject& gameObject, const char* firstName, ...)
{
    va_list names;
    va_start(names, firstName);
    // The helper consumes the argument list, so afterwards it may only be ended, not read again.
    AddComponentsFromList(gameObject, firstName, names);
    va_end(names);
}

GameObject& CreateGameObject(const char* name, const char* firstComponentName, ...)
{
    // The game object is already active when its components are added.
    GameObject& gameObject = NewGameObject(name, true, nullptr);
    va_list names;
    va_start(names, firstComponentName);
    AddComponentsFromList(gameObject, firstComponentName, names);
    va_end(names);
    return gameObject;
}

GameObject& CreateGameObjectWithHideFlags(const char* name, bool activate, uint32_t hideFlags,
                                          const char* firstComponentName, ...)
{
    // The address of the parameter is enough, since the flags are applied before NewGameObject
    // returns. With activate false the components are added to an inactive game object.
    GameObject& gameObject = NewGameObject(name, activate, &hideFlags);
    va_list names;
    va_start(names, firstComponentName);
    AddComponentsFromList(gameObject, firstComponentName, names);
    va_end(names);
    return gameObject;
}
