#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/behaviours/BehaviourManagers.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/resources/ResourceManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ScriptImageGaps.h"
#include "Runtime/testsupport/objects/FakeFrameClocks.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <string>
#include <vector>

// Script behaviours of a test image ("Game.dll", registered by the test) over the script API's image: the
// engine started with the script classes (ScriptApiTest), an awake script manager, the delayed calls in their
// managers-table slot and a game object with a Transform. RunFrame runs the behaviour updates and the
// delayed-call passes in the player loop's order, one frame of 1/8 second on clocks the test owns.
class ScriptBehaviourTest : public ScriptApiTest
{
protected:
    using GameImageRegistration = void (*)(script_runtime::ImageBuilder& image);

    explicit ScriptBehaviourTest(GameImageRegistration registerGame) : m_RegisterGame(registerGame) {}

    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"Game.dll", m_RegisterGame}};
    }

    void RegisterFurtherClasses() override
    {
        RegisterTextAssetClass();
        RegisterMonoScriptClass();
        RegisterMonoBehaviourClass();
        RegisterTimeManagerClass();
        RegisterInputManagerClass();
        RegisterResourceManagerClass();
    }

    void SetUp() override
    {
        ServiceSlot<FrameClocks>::Install(&m_Clocks);
        ScriptApiTest::SetUp();
        {
            ConsoleCapture quiet;
            IgnoreScriptImageGaps(quiet);
            MonoManager* manager = Produce<MonoManager>();
            manager->GetAssemblyNames() = {EngineString(OxlenEngine::kOxlenEngineImageName),
                                           EngineString("Game.dll")};
            manager->AwakeFromLoad(kAwakePlain);
        }
        SetManagerInSlot(kDelayedCallManagerSlot, Produce<DelayedCallManager>());
        m_GameObject = Produce<GameObject>();
        m_GameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        m_GameObject->AddComponentInternal(transform);
        m_GameObject->Activate();
    }

    void TearDown() override
    {
        GetDelayedCallManager().ClearAll();
        SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
        ScriptApiTest::TearDown();
        ServiceSlot<FrameClocks>::Install(nullptr);
    }

    // A behaviour of the game class on the fixture's game object, with its script instance.
    template <typename Handle> Handle* AddBehaviour(const char* className)
    {
        MonoScript* script = Produce<MonoScript>();
        script->Init("", className, "Game", "Game.dll", false);
        script->AwakeFromLoad(kAwakePlain);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        m_GameObject->AddComponentInternal(behaviour);
        return static_cast<Handle*>(behaviour->GetInstance());
    }

    void RunFrame()
    {
        ++m_Clocks.frameCount;
        m_Clocks.frameTime += 0.125;
        m_Clocks.fixedStepTime = m_Clocks.frameTime;
        DelayedCallManager& delayedCalls = GetDelayedCallManager();
        delayedCalls.Update(4);
        GetFixedBehaviourManager().Update();
        delayedCalls.Update(1);
        GetBehaviourManager().Update();
        delayedCalls.Update(2);
        GetLateBehaviourManager().Update();
        delayedCalls.Update(2);
        Log().push_back("end of frame");
        delayedCalls.Update(32);
    }

public:
    // What the test's scripts did, in order.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

protected:
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log = Log();
        Log().clear();
        return log;
    }

    FakeFrameClocks m_Clocks;
    GameObject* m_GameObject = nullptr;

private:
    GameImageRegistration m_RegisterGame;
};
