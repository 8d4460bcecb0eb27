#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/tests/support/ObjectModelClasses.h"

#include <gtest/gtest.h>

// The engine's classes started as the engine starts them, with a live registry; every object a test leaves
// registered is destroyed before the classes are cleaned up.
class EngineClassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateEventManager(nullptr);
        InitializeObjectRegistry(nullptr);
        RegisterObjectModelClasses();
        RegisterFixtureClasses();
        InitializeAllClassRecords();
        CreateMessageDispatchTable();
        InitializeAllClasses();
        PostInitializeAllClasses();
    }

    // Further classes of a fixture, registered with the engine's before the records are made.
    virtual void RegisterFixtureClasses() {}

    void TearDown() override
    {
        dynamic_array<int32_t> remaining(kMemTempAlloc);
        FindAllDerivedObjectIDs(Object::kClassID, remaining, false);
        for (int32_t instanceID : remaining)
            DestroyObjectByInstanceID(instanceID);
        CleanupAllClasses();
        CleanupObjectRegistry(nullptr);
        DestroyEventManager(nullptr);
    }
};
