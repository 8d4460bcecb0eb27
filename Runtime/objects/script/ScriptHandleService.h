#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/Object.h"

// What the object model asks of the script runtime for an object's script-side handle. The script
// runtime integration installs its service when it starts and removes it when it shuts down; without a
// service no script-side objects exist, and the calls below are not made.
class ScriptHandleService
{
public:
    virtual ~ScriptHandleService() = default;

    // A new strong garbage-collector handle of the script object.
    virtual ScriptingGCHandle ScriptingGCHandleNew(ScriptingObject* scriptObject) = 0;
    virtual void ScriptingGCHandleFree(ScriptingGCHandle handle) = 0;
    // Writes the instance-ID field of the script object (0 once the native object is destroyed).
    virtual void ScriptingObjectSetInstanceID(ScriptingObject* scriptObject, int32_t instanceID) = 0;
    // Writes the native-address field of the script object.
    virtual void ScriptingObjectSetCachedPtr(ScriptingObject* scriptObject, Object* object) = 0;
};
