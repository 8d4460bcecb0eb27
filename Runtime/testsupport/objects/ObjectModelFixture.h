#pragma once
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/loading/PostLoadQueue.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/PersistentManagerFiles.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/objects/CallLog.h"
#include "Runtime/testsupport/objects/ServiceDoubles.h"
#include "Runtime/testsupport/objects/TestClasses.h"

#include <gtest/gtest.h>

// The object model as the engine's start-up leaves it (event manager, registry, the built classes and
// the tests' own classes, the derivation matrix, the message dispatch, the managers table and the
// classes' start-up functions), fresh for every test; the run-time counter starts at -10 each time.
// Objects a test leaves registered are destroyed at the end.
class ObjectModelTest : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        CallLog().clear();
        ObjectModelStartTest::SetUp();
    }

    // Further classes of a fixture, registered with the others before the records are made.
    virtual void RegisterFixtureClasses() {}

    void TearDown() override
    {
        ServiceSlot<ObjectPersistence>::Install(nullptr);
        ServiceSlot<ScriptHandleService>::Install(nullptr);
        ServiceSlot<PostLoadQueueFactory>::Install(nullptr);
        ServiceSlot<PersistentManagerFiles>::Install(nullptr);
        ObjectModelStartTest::TearDown();
    }

private:
    void RegisterClasses() final
    {
        RegisterObjectModelClasses();
        RegisterTestClasses();
        RegisterFixtureClasses();
    }
};
