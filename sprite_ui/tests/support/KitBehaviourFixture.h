#pragma once
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"
#include "Runtime/testsupport/objects/ObjectWithTransform.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "support/KitScriptFixture.h"

#include <optional>

// Behaviours of the kit's image and of the test's image ("KitTests.dll") on game objects, with an awake
// script manager and the frames of the player loop (PlayerLoopFrames): Awake runs when a behaviour joins an
// active game object, Start and Update in the frames. A test that plays sounds starts the real audio on the
// capture output (StartAudio) and pulls the mix. The engine's cameras are at hand (EngineCameras) on a
// 640 × 480 screen.
class KitBehaviourTest : public KitScriptTest
{
protected:
    explicit KitBehaviourTest(script_runtime::ImageRegistration registerTestImage)
        : KitScriptTest(registerTestImage)
    {
    }

    void RegisterFurtherClasses() override
    {
        RegisterTextAssetClass();
        RegisterMonoScriptClass();
        RegisterMonoBehaviourClass();
        RegisterPlayerLoopClasses();
        RegisterResourceManagerClass();
        CaptureAudio::RegisterClasses();
        RegisterEngineCameraClasses();
    }

    void SetUp() override
    {
        KitScriptTest::SetUp();
        {
            ConsoleCapture quiet;
            MonoManager* manager = Produce<MonoManager>();
            manager->GetAssemblyNames() = {EngineString(OxlenEngine::kOxlenEngineImageName),
                                           EngineString(SpriteUI::kSpriteUIImageName),
                                           EngineString("KitTests.dll")};
            manager->AwakeFromLoad(kAwakePlain);
        }
        cameras.Start();
        frames.emplace();
    }

    void TearDown() override
    {
        frames.reset();
        audio.reset();
        KitScriptTest::TearDown();
    }

    // A new game object with a Transform at the position, active unless told otherwise.
    static GameObject* NewGameObject(const char* name, Vector3f position = Vector3f(0.0f, 0.0f, 0.0f),
                                     bool active = true)
    {
        GameObject* gameObject = NewInactiveObjectWithTransform(name);
        gameObject->GetTransformComponent()->SetPosition(position);
        if (active)
            gameObject->Activate();
        return gameObject;
    }

    // A behaviour of the named class of the kit's image (namespace "") or the test image (namespace "Tests")
    // on the game object, with its script instance.
    template <typename Handle> static Handle* AddBehaviour(GameObject* gameObject, const char* className)
    {
        const bool kitClass = KitClass(className) != nullptr;
        MonoScript* script = Produce<MonoScript>();
        script->Init("", className, kitClass ? "" : "Tests",
                     kitClass ? SpriteUI::kSpriteUIImageName : "KitTests.dll", false);
        script->AwakeFromLoad(kAwakePlain);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        gameObject->AddComponentInternal(behaviour);
        return static_cast<Handle*>(behaviour->GetInstance());
    }

    // The script handle of an engine object.
    template <typename Handle> static Handle* HandleOf(Object* object)
    {
        return static_cast<Handle*>(GetOrCreateScriptingWrapper(object));
    }

    void RunFrame() { frames->Run(); }

    void StartAudio() { audio.emplace(); }
    // The script handle of a new source on its own active game object, holding a clip of the seconds at the
    // level (StartAudio first).
    OxlenEngine::AudioSource* NewAudioSource(const char* name, float seconds = 2.0f, float level = 0.5f)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(0.0f, 0.0f, 0.0f), false);
        ::AudioSource* source = CaptureAudio::AddSource(*gameObject, audio->MakeClip(name, seconds, level));
        gameObject->Activate();
        return HandleOf<OxlenEngine::AudioSource>(source);
    }
    static ::AudioSource& EngineSource(OxlenEngine::AudioSource* source)
    {
        return *static_cast<::AudioSource*>(source->GetCachedPtr());
    }

    EngineCameras cameras;
    std::optional<PlayerLoopFrames> frames;
    std::optional<CaptureAudio> audio;
};
