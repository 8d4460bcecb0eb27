/*
 * Starts the object model first and the script runtime on top of it, then takes them down in the
 * opposite order. Between the two, the fixture lets derived fixtures register classes and tests
 * look up classes in the test image.
 */
#pragma once
#include "Runtime/Mono/ScriptRuntimeServices.h"
#include "Runtime/Mono/ScriptingApi.h"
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
#include "support/TestEngineScripts.h"

#include <gtest/gtest.h>

// The object model with its classes and the fixture's own, and the script runtime started with the
// test "OxlenEngine.dll", for each test.
class EngineScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateEventManager(nullptr);
        InitializeObjectRegistry(nullptr);
        RegisterObjectModelClasses();
        // Runs before the class records are initialised, so that classes added by a derived
        // fixture are included.
        RegisterFixtureClasses();
        InitializeAllClassRecords();
        CreateMessageDispatchTable();
        ManagerIndexTable();
        InitializeAllClasses();
        PostInitializeAllClasses();
        const script_runtime::ImageDefinition images[] = {
            {test_engine::kImageName, &test_engine::RegisterTestEngine}};
        StartScriptRuntimeServices("Test Domain", images, 1);
    }

    void TearDown() override
    {
        // The ids are gathered before anything is destroyed, so the search does not run over a
        // changing registry. This happens while the runtime and the classes are still up.
        dynamic_array<int32_t> remaining(kMemTempAlloc);
        FindAllDerivedObjectIDs(Object::kClassID, remaining, false);
        for (int32_t instanceID : remaining)
            DestroyObjectByInstanceID(instanceID);
        StopScriptRuntimeServices();
        CleanupAllClasses();
        CleanupObjectRegistry(nullptr);
        DestroyEventManager(nullptr);
    }

    // Empty by default; override it to register further classes during SetUp.
    virtual void RegisterFixtureClasses() {}

    // Looks the class up in the loaded test image, so it can be used only after SetUp has started
    // the runtime and before TearDown stops it.
    static ScriptingClass* EngineClass(const char* namespaceName, const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage(test_engine::kImageName), namespaceName,
                                      name);
    }
};
