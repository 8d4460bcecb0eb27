#pragma once
#include "Runtime/Mono/ScriptRuntimeServices.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/testsupport/script_runtime/TestScripts.h"
#include "support/SearchScripts.h"

#include <gtest/gtest.h>

// The script runtime started through the engine's services with the test images, for each test.
class ScriptingApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const script_runtime::ImageDefinition images[] = {
            {test_scripts::kImageName, &test_scripts::RegisterTestScripts},
            {search_scripts::kImageName, &search_scripts::RegisterSearchScripts},
        };
        StartScriptRuntimeServices("Test Domain", images, 2);
    }
    void TearDown() override { StopScriptRuntimeServices(); }

    static ScriptingClass* TestClass(const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage(test_scripts::kImageName), "Tests", name);
    }
    static ScriptingClass* SearchClass(const char* namespaceName, const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage(search_scripts::kImageName), namespaceName,
                                      name);
    }
    static ScriptingClass* CoreClass(const char* namespaceName, const char* name)
    {
        return ScriptingClassFromName(ScriptingGetCorlib(), namespaceName, name);
    }
};
