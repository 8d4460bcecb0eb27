#pragma once
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"

#include <gtest/gtest.h>

// The engine's classes started as the engine starts them, with a live registry; every object a test leaves
// registered is destroyed before the classes are cleaned up.
class EngineClassesTest : public ObjectModelStartTest
{
protected:
    // Further classes of a fixture, registered with the engine's before the records are made.
    virtual void RegisterFixtureClasses() {}

private:
    void RegisterClasses() final
    {
        RegisterObjectModelClasses();
        RegisterFixtureClasses();
    }
};
