#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/script_runtime/TestScripts.h"
#include "support/GameScripts.h"
#include "support/MonoManagerFixture.h"
#include "support/TestImageGaps.h"

// The engine fixture with the script asset classes and an awake script manager over the test
// "OxlenEngine.dll", "TestScripts.dll" and "Game.dll": common classes resolved (the reports of the entries
// the test images lack are swallowed) and the class-ID table built.
class ScriptEngineTest : public MonoManagerTest
{
protected:
    void RegisterFixtureClasses() override
    {
        MonoManagerTest::RegisterFixtureClasses();
        RegisterTextAssetClass();
        RegisterMonoScriptClass();
        RegisterMonoBehaviourClass();
    }

    void SetUp() override
    {
        MonoManagerTest::SetUp();
        StopScriptRuntimeServices();
        const script_runtime::ImageDefinition images[] = {
            {test_engine::kImageName, &test_engine::RegisterTestEngine},
            {test_scripts::kImageName, &test_scripts::RegisterTestScripts},
            {game_scripts::kImageName, &game_scripts::RegisterGameScripts},
        };
        StartScriptRuntimeServices("Test Domain", images, 3);
        ConsoleCapture quiet;
        IgnoreTestImageGaps(quiet);
        m_Manager = MakeAwakeManager({"OxlenEngine.dll", "TestScripts.dll", "Game.dll"});
    }

    // An active game object with its Transform, under the parent's transform when one is given.
    GameObject* MakeGameObject(GameObject* parent = nullptr)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (parent != nullptr)
            transform->SetParent(parent->GetTransformComponent(), 0);
        gameObject->Activate();
        return gameObject;
    }

    static ScriptingClass* GameClass(const char* namespaceName, const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage(game_scripts::kImageName), namespaceName,
                                      name);
    }

    // A script asset of a game class, woken so that it holds its cache.
    MonoScript* MakeScript(const char* namespaceName, const char* name, int32_t executionOrder = 0)
    {
        MonoScript* script = Produce<MonoScript>();
        script->Init("", name, namespaceName, "Game.dll", false);
        script->SetExecutionOrder(executionOrder);
        script->AwakeFromLoad(kAwakePlain);
        return script;
    }

    MonoManager* m_Manager = nullptr;
};
