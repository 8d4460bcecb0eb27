#pragma once
#include "Platform/script_runtime/Bindings.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/player/PlayerStartup.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/Produce.h"

#include <gtest/gtest.h>

// The engine's script side started for every test as the player starts it, through the libraries' starts in
// the engine's order (docs/decisions.md, "Start and stop"): serialization, the player with the test's script
// content, the player's script runtime start with it, the object model with the test's classes, then the
// graphics start's class pass; stopped in the reverse order at the end, which destroys every object a test
// leaves registered and clears the bindings. Frames run through PlayerLoopFrames.
class ScriptEngineStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSerialization();
        // The tests register their classes through the object model's start below, not the player's tables.
        StartPlayer(PlayerTables{nullptr, ScriptContent()});
        StartPlayerScriptRuntime("", "", 0, nullptr);
        StartObjectModel(&RegisterClassesOf, this);
        PostInitializeAllClasses();
    }

    void TearDown() override
    {
        StopObjectModel();
        StopPlayerScriptRuntime();
        StopPlayer();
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
