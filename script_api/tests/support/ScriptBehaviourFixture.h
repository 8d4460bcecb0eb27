#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/TextAsset.h"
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
#include "Runtime/serialization/resources/ResourceManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <optional>
#include <string>
#include <vector>

// Script behaviours of a test image ("Game.dll", registered by the test) over the script API's image: the
// engine started with the script classes (ScriptApiTest), an awake script manager, the frames of the player
// loop with its managers (PlayerLoopFrames) and a game object with a Transform. RunFrame runs one frame;
// "frame drawn" in the log marks the frame's GUI repaint, after which the end-of-frame calls run.
class ScriptBehaviourTest : public ScriptApiTest
{
protected:
    using GameImageRegistration = void (*)(script_runtime::ImageBuilder& image);

    explicit ScriptBehaviourTest(GameImageRegistration registerGame) : m_RegisterGame(registerGame) {}

    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"Game.dll", m_RegisterGame}};
    }

    void RegisterFurtherClasses() override { RegisterScriptBehaviourClasses(); }

    void SetUp() override
    {
        ScriptApiTest::SetUp();
        MakeAwakeScriptManager({"Game.dll"});
        m_Frames.emplace();
        m_Frames->OnHook(kHookGUIRepaint, [] { Log().push_back("frame drawn"); });
        m_GameObject = Produce<GameObject>();
        m_GameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        m_GameObject->AddComponentInternal(transform);
        m_GameObject->Activate();
    }

    void TearDown() override
    {
        m_Frames.reset();
        ScriptApiTest::TearDown();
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

    void RunFrame() { m_Frames->Run(); }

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

    std::optional<PlayerLoopFrames> m_Frames;
    GameObject* m_GameObject = nullptr;

private:
    GameImageRegistration m_RegisterGame;
};
