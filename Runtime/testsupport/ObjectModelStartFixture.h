#pragma once
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"

#include <gtest/gtest.h>

// The object model started for every test as the engine starts it (StartObjectModel, then the graphics
// start's PostInitializeAllClasses) with the classes the fixture registers, and stopped at the end, which
// destroys every object a test leaves registered.
class ObjectModelStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartObjectModel(&RegisterClassesOf, this);
        PostInitializeAllClasses();
    }
    void TearDown() override { StopObjectModel(); }

    // Registers the fixture's classes (RegisterObjectClass); runs before the records are made.
    virtual void RegisterClasses() = 0;

private:
    static void RegisterClassesOf(void* fixture)
    {
        static_cast<ObjectModelStartTest*>(fixture)->RegisterClasses();
    }
};
