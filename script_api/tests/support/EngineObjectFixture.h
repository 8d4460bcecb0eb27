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
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ScriptApiFixture.h"

// The object model with its classes and the script runtime with the script API's image, for each test.
class EngineObjectTest : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        CreateEventManager(nullptr);
        InitializeObjectRegistry(nullptr);
        RegisterObjectModelClasses();
        RegisterMonoManagerClass();
        RegisterFurtherClasses();
        InitializeAllClassRecords();
        CreateMessageDispatchTable();
        ManagerIndexTable();
        InitializeAllClasses();
        PostInitializeAllClasses();
        ScriptApiTest::SetUp();
    }

    void TearDown() override
    {
        dynamic_array<int32_t> remaining(kMemTempAlloc);
        FindAllDerivedObjectIDs(Object::kClassID, remaining, false);
        for (int32_t instanceID : remaining)
            DestroyObjectByInstanceID(instanceID);
        ScriptApiTest::TearDown();
        CleanupAllClasses();
        CleanupObjectRegistry(nullptr);
        DestroyEventManager(nullptr);
    }

    // Classes a fixture adds to the object model's before the class records are built.
    virtual void RegisterFurtherClasses() {}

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
