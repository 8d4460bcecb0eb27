#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/engine/ScriptEngineStartTest.h"
#include "support/TestEngineScripts.h"

// The engine started with the object model's classes and the fixture's own, and the script runtime with the
// test "OxlenEngine.dll", for each test.
class EngineScriptTest : public ScriptEngineStartTest
{
protected:
    ScriptRuntimeContent ScriptContent() override
    {
        static const script_runtime::ImageDefinition kImages[] = {
            {test_engine::kImageName, &test_engine::RegisterTestEngine}};
        return ScriptRuntimeContent{nullptr, kImages, 1};
    }

    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterFixtureClasses();
    }

    virtual void RegisterFixtureClasses() {}

    static ScriptingClass* EngineClass(const char* namespaceName, const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage(test_engine::kImageName), namespaceName,
                                      name);
    }
};
