#pragma once
#include "Platform/script_runtime/Bindings.h"
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/Produce.h"

#include <gtest/gtest.h>

// The engine's script side started for every test as the player starts it, through the libraries' starts in
// the engine's order (docs/decisions.md, "Start and stop"): serialization, the script runtime with the test's
// content, the object model with the test's classes, then the graphics start's class pass; stopped in the
// reverse order at the end, which destroys every object a test leaves registered and clears the bindings.
class ScriptEngineStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSerialization();
        StartMono(ScriptContent());
        StartObjectModel(&RegisterClassesOf, this);
        PostInitializeAllClasses();
    }

    void TearDown() override
    {
        StopObjectModel();
        StopMono();
        StopSerialization();
        script_runtime::ClearBindingTable();
    }

    // The bindings and script images the runtime starts with; they must stay valid until the start returns.
    virtual ScriptRuntimeContent ScriptContent() = 0;
    // Registers the test's classes (RegisterObjectClass); runs before the records are made.
    virtual void RegisterClasses() = 0;

private:
    static void RegisterClassesOf(void* fixture)
    {
        static_cast<ScriptEngineStartTest*>(fixture)->RegisterClasses();
    }
};
