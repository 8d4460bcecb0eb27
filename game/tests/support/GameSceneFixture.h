#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"
#include "Runtime/testsupport/objects/ObjectWithTransform.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "Runtime/testsupport/sprite_ui/EnginePhysics.h"
#include "game/MorrowcartImage.h"
#include "game/startup/GameStartup.h"
#include "script_api/audio/Audio.h"
#include "sprite_ui/SpriteUIImage.h"

#include <optional>
#include <vector>

// Behaviours of the game's classes on game objects: the engine started as the player starts it with the
// kit's image, the game's and the tests' ("GameTests.dll", registered by the fixture's function), an awake
// script manager and frames of the player loop (1/8 s each): Awake runs when a behaviour joins an active game
// object, Start and Update in the frames, over the engine's physics (the kit's controls make and fit their
// colliders, and rays meet them); a test that needs cameras makes them with the engine's (EngineCameras). A
// test that plays sounds starts the real audio on the capture output (StartAudio); each frame then also
// updates the audio managers, and the test pulls the mix.
class GameSceneTest : public ScriptApiTest
{
protected:
    static constexpr const char* kTestImageName = "GameTests.dll";

    explicit GameSceneTest(script_runtime::ImageRegistration registerTestImage)
        : m_RegisterTestImage(registerTestImage)
    {
    }

    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage},
                {Morrowcart::kMorrowcartImageName, &Morrowcart::RegisterMorrowcartImage,
                 &Morrowcart::ReleaseMorrowcartImage},
                {kTestImageName, m_RegisterTestImage}};
    }
    void RegisterFurtherClasses() override
    {
        RegisterScriptBehaviourClasses();
        CaptureAudio::RegisterClasses();
        RegisterEnginePhysicsClasses();
        RegisterEngineCameraClasses();
    }

    void SetUp() override
    {
        Morrowcart::StartGame();
        ScriptApiTest::SetUp();
        physics.emplace();
        MakeAwakeScriptManager(
            {SpriteUI::kSpriteUIImageName, Morrowcart::kMorrowcartImageName, kTestImageName});
        frames.emplace();
    }
    void TearDown() override
    {
        frames.reset();
        audio.reset();
        ScriptApiTest::TearDown();
        physics.reset();
        Morrowcart::StopGame();
    }

    void RunFrame()
    {
        frames->Run();
        if (audio)
            audio->Frame();
    }

    void StartAudio() { audio.emplace(); }
    // The script handle of a clip of the seconds at the level (StartAudio first).
    OxlenEngine::AudioClip* NewClip(const char* name, float seconds = 10.0f, float level = 0.5f)
    {
        return Handle<OxlenEngine::AudioClip>(audio->MakeClip(name, seconds, level));
    }
    // The script handle of a new source on its own active game object, without a clip.
    static OxlenEngine::AudioSource* NewAudioSource(const char* name)
    {
        GameObject* gameObject = NewGameObject(name, false);
        ::AudioSource* source = CaptureAudio::AddSource(*gameObject);
        gameObject->Activate();
        return Handle<OxlenEngine::AudioSource>(source);
    }
    static ::AudioSource& EngineSource(OxlenEngine::AudioSource* source)
    {
        return *static_cast<::AudioSource*>(source->GetCachedPtr());
    }

    // A new game object with a Transform, active unless told otherwise.
    static GameObject* NewGameObject(const char* name, bool active = true)
    {
        GameObject* gameObject = NewInactiveObjectWithTransform(name);
        if (active)
            gameObject->Activate();
        return gameObject;
    }
    // A behaviour of the named class of an image on the game object, with its script instance.
    template <typename Result>
    static Result* AddBehaviour(GameObject* gameObject, const char* namespaceName, const char* className,
                                const char* imageName)
    {
        MonoScript* script = Produce<MonoScript>();
        script->Init("", className, namespaceName, imageName, false);
        script->AwakeFromLoad(kAwakePlain);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        gameObject->AddComponentInternal(behaviour);
        return static_cast<Result*>(behaviour->GetInstance());
    }
    template <typename Result> static Result* GameBehaviour(GameObject* gameObject, const char* className)
    {
        return AddBehaviour<Result>(gameObject, "", className, Morrowcart::kMorrowcartImageName);
    }
    template <typename Result> static Result* TestBehaviour(GameObject* gameObject, const char* className)
    {
        return AddBehaviour<Result>(gameObject, "Tests", className, kTestImageName);
    }
    // The script handle of an engine object.
    template <typename Result> static Result* Handle(Object* object)
    {
        return static_cast<Result*>(GetOrCreateScriptingWrapper(object));
    }

    std::optional<PlayerLoopFrames> frames;
    std::optional<CaptureAudio> audio;
    std::optional<EnginePhysics> physics;

private:
    script_runtime::ImageRegistration m_RegisterTestImage;
};
