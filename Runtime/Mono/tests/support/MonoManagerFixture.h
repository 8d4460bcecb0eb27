#pragma once
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/testsupport/script_runtime/TestScripts.h"
#include "support/EngineFixture.h"

// The engine fixture with the MonoManager class registered and the test script image loaded beside the
// test "OxlenEngine.dll".
class MonoManagerTest : public EngineScriptTest
{
protected:
    void RegisterFixtureClasses() override { RegisterMonoManagerClass(); }

    void SetUp() override
    {
        EngineScriptTest::SetUp();
        StopScriptRuntimeServices();
        const script_runtime::ImageDefinition images[] = {
            {test_engine::kImageName, &test_engine::RegisterTestEngine},
            {test_scripts::kImageName, &test_scripts::RegisterTestScripts},
        };
        StartScriptRuntimeServices("Test Domain", images, 2);
        test_engine::StackTraceUtility::Settings() = {};
    }

    // A manager with the assembly names, awake.
    MonoManager* MakeAwakeManager(std::vector<EngineString> names)
    {
        MonoManager* manager = Produce<MonoManager>();
        manager->GetAssemblyNames() = std::move(names);
        manager->AwakeFromLoad(kAwakePlain);
        return manager;
    }
};
