#pragma once
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/tests/support/ObjectModelClasses.h"

#include <gtest/gtest.h>

// The engine's classes started as the engine starts them, with a live registry; every object a test leaves
// registered is destroyed before the classes are cleaned up.
class EngineClassesTest : public ::testing::Test
{
protected:
    void SetUp() override { StartObjectModel(&RegisterClasses, this); }

    // Further classes of a fixture, registered with the engine's before the records are made.
    virtual void RegisterFixtureClasses() {}

    void TearDown() override { StopObjectModel(); }

private:
    static void RegisterClasses(void* fixture)
    {
        RegisterObjectModelClasses();
        static_cast<EngineClassesTest*>(fixture)->RegisterFixtureClasses();
    }
};
