/*
 * Resolves a script's type object to a class through the script type service and adds the matching
 * component to the game object. Behaviour classes go back to the service, while other classes are
 * looked up by name as engine classes. Both routes fill the same error text, which is logged when
 * no component results.
 */
#include "Runtime/objects/scripting/AddComponentForScripting.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/gameobject/AddComponent.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/script/ScriptTypeService.h"

ScriptingObject* AddComponentForScripting(GameObject& gameObject, ScriptingObject* type)
{
    ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get();
    // Stays null without a service or a type, so past the next check scripts can be used without
    // another test.
    ScriptingClass* scriptClass =
        scripts != nullptr && type != nullptr ? scripts->ClassFromTypeObject(type) : nullptr;
    if (scriptClass == nullptr)
    {
        WarningString("AddComponent asking for invalid type");
        return nullptr;
    }

    // Read before the add, since gameObject may no longer refer to a live object when a failure is
    // reported.
    const int32_t gameObjectID = gameObject.GetInstanceID();
    EngineString error;
    Component* component = nullptr;
    if (scripts->IsScriptBehaviourClass(scriptClass))
        component = scripts->AddScriptBehaviour(gameObject, scriptClass, &error);
    else
    {
        const char* className = scripts->GetScriptClassName(scriptClass);
        int32_t classID = GetClassIDFromName(className);
        if (classID == -1)
        {
            WarningString(
                Format("AddComponent asking for \"%s\" which is not a Oxlen engine type.", className)
                    .c_str());
            return nullptr;
        }
        component = AddComponentInternal(gameObject, classID, nullptr, &error);
    }

    if (component != nullptr)
        return scripts->GetOrCreateScriptingWrapper(*component);
    // Adding may have destroyed the game object; the report then names no object.
    int32_t context = DereferencePPtr(gameObjectID) != nullptr ? gameObjectID : 0;
    LogStringObject(error.c_str(), context);
    return nullptr;
}
