#pragma once
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"

// The engine with the object model's classes, the script manager's and the fixture's further ones, and the
// script runtime with the script API's image, for each test (ScriptApiTest).
class EngineObjectTest : public ScriptApiTest
{
protected:
    // The script manager over the script API's image, awake.
    MonoManager* MakeAwakeManager()
    {
        MonoManager* manager = Produce<MonoManager>();
        manager->GetAssemblyNames() = {EngineString(OxlenEngine::kOxlenEngineImageName)};
        manager->AwakeFromLoad(kAwakePlain);
        return manager;
    }

    // A new handle of the class bound to the engine object as the wrapping step binds it.
    template <typename Handle> static Handle* BoundHandle(::Object* object, const char* className)
    {
        auto* handle = static_cast<Handle*>(ScriptingObjectNew(ApiClass("OxlenEngine", className)));
        ScriptingObjectSetCachedPtr(handle, object);
        ScriptingObjectSetInstanceID(handle, object->GetInstanceID());
        object->SetCachedScriptObject(handle);
        return handle;
    }
};
