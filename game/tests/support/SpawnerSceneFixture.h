#pragma once
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "Runtime/testsupport/sprite_ui/EngineMeshClasses.h"
#include "game/content/WordLabel.h"
#include "game/content/WordListSpawner.h"
#include "game/flow/SceneController.h"
#include "game/screens/SceneLoader.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameSceneFixture.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A behaviour of the tests' image with one float rate, as the spawner's linked-rate behaviours have.
struct RateHolder : OxlenEngine::MonoBehaviour
{
    int32_t unrelated;
    float rate;
};

// The label's state sprite in the tests' image: the animations it was asked to play, in order.
struct RecordingStateSprite : SpriteUI::StateSpriteBase
{
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* states;

    static std::map<RecordingStateSprite*, std::vector<int32_t>>& Played()
    {
        static std::map<RecordingStateSprite*, std::vector<int32_t>> played;
        return played;
    }
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* get_States() override { return states; }
    void set_States(ScriptingArrayOf<SpriteUI::FrameAnimDef*>* value) override { states = value; }
    void PlayAnimIndex(int32_t index) override { Played()[this].push_back(index); }
};

inline void RegisterSpawnerTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<RateHolder, OxlenEngine::MonoBehaviour>("Tests", "RateHolder")
        .Field<&RateHolder::unrelated>("unrelated")
        .Field<&RateHolder::rate>("rate");
    image.Class<RecordingStateSprite, SpriteUI::StateSpriteBase>("Tests", "RecordingStateSprite")
        .Field<&RecordingStateSprite::states>("states");
}

// A scene of the word-list spawner as the credits scene holds it (frames of 1/8 s): the heading and the hit
// counter (texts of character size 10), the extra object (hidden), the player object, two rate holders (rate
// 3) and the label prefab (a label with its text, the engine's box collider, state sprite and a real audio
// source with a hit clip of level 0.5 on one object; the audio mixes into the capture output). The spawner's
// object is inactive until StartSpawner. The scene controller's statics serve a screen of 1024 by 768 world
// units, a loader prefab (inactive, without strips) and an instance whose main camera is a real orthographic
// one: the world point under the pointer's screen point (x, y) is its screen origin + (x, y), the origin at
// first (0, 0, 0) (EngineCameras).
class SpawnerSceneTest : public GameSceneTest
{
protected:
    using Vector3 = OxlenEngine::Vector3;
    using WordLabel = Morrowcart::WordLabel;
    using WordListSpawner = Morrowcart::WordListSpawner;

    SpawnerSceneTest() : GameSceneTest(&RegisterSpawnerTestImage) {}

    void RegisterFurtherClasses() override
    {
        GameSceneTest::RegisterFurtherClasses();
        RegisterEngineMeshClasses();
    }
    void SetUp() override
    {
        libraries.emplace();
        GameSceneTest::SetUp();
        StartAudio();
        RecordingStateSprite::Played().clear();
        SeedGlobalRandomState(5);

        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::SceneController::ScreenExtent = {1024.0f, 768.0f};
        GameObject* loaderPrefab = NewGameObject("Loader", false);
        GameBehaviour<Morrowcart::SceneLoader>(loaderPrefab, "SceneLoader")->stripCount = 0;
        Morrowcart::SceneController::LoaderPrefab = Handle<OxlenEngine::GameObject>(loaderPrefab);
        auto* controller = script_runtime::New<Morrowcart::SceneController>();
        cameras.Start();
        camera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, 0.0f));
        controller->mainCamera = camera;
        Morrowcart::SceneController::Instance = controller;

        font = NewTestFontAsset("SpawnerFont");

        GameObject* headingObject = NewGameObject("Heading", false);
        heading = NewText(headingObject);
        headingObject->Activate();
        GameObject* counter = NewGameObject("HitCounter", false);
        hitCounterText = NewText(counter);
        counter->Activate();
        extra = NewGameObject("Extra", false);
        player = NewGameObject("Player");
        rateA = TestBehaviour<RateHolder>(NewGameObject("RateA"), "RateHolder");
        rateB = TestBehaviour<RateHolder>(NewGameObject("RateB"), "RateHolder");
        rateA->rate = 3.0f;
        rateB->rate = 3.0f;

        prefab = NewGameObject("Label", false);
        auto* prefabHandle = Handle<OxlenEngine::GameObject>(prefab);
        auto* prefabLabel = GameBehaviour<WordLabel>(prefab, "WordLabel");
        prefabLabel->text = NewText(prefab);
        prefabHandle->AddComponent<OxlenEngine::BoxCollider>();
        prefabLabel->sprite = TestBehaviour<RecordingStateSprite>(prefab, "RecordingStateSprite");
        CaptureAudio::AddSource(*prefab, audio->MakeClip("Hit", 1.0f, kHitLevel));
        prefab->Activate();

        spawner = GameBehaviour<WordListSpawner>(NewGameObject("Spawner", false), "WordListSpawner");
        spawner->heading = heading;
        spawner->hitCounterObject = Handle<OxlenEngine::GameObject>(counter);
        spawner->hitCounterText = hitCounterText;
        spawner->extraObject = Handle<OxlenEngine::GameObject>(extra)->get_transform();
        spawner->player = Handle<OxlenEngine::GameObject>(player)->get_transform();
        spawner->linkedRateA = rateA;
        spawner->linkedRateB = rateB;
        spawner->labelPrefab = prefabHandle;
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        libraries.reset();
    }

    // Activates the spawner's object and runs the frame that starts it.
    void StartSpawner()
    {
        spawner->get_gameObject()->SetActive(true);
        frames->Run();
    }

    // The spawner started and placed in list `index` spawning, its clock at 100.
    void SpawningList(int32_t index)
    {
        StartSpawner();
        clock = 100.0f;
        spawner->lastSpawnTime = 0.0f;
        spawner->listIndex = index;
        spawner->state = Morrowcart::SpawnerState::Spawning;
    }

    // One spawn of the list: the clock moved past the interval, then TrySpawnWord; the label launched, or
    // null.
    WordLabel* SpawnFrom(int32_t list)
    {
        clock += 10.0f;
        const int32_t before = spawner->activeColliders->GetCount();
        spawner->TrySpawnWord((*spawner->lists)[static_cast<size_t>(list)], 0.5f);
        if (spawner->activeColliders->GetCount() == before)
            return nullptr;
        return spawner->currentLabelObject->GetComponent<WordLabel>();
    }

    static std::string TextOf(SpriteUI::SpriteText* text) { return Morrowcart::Utf8(text->get_Text()); }
    static std::vector<std::string> Entries(ScriptingList<ScriptingString*>* list)
    {
        std::vector<std::string> entries;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            entries.push_back(Morrowcart::Utf8((*list)[i]));
        return entries;
    }

    // A text of character size 10 in the spawner's font on the inactive object, with its mesh filter and
    // renderer.
    SpriteUI::SpriteText* NewText(GameObject* gameObject)
    {
        auto* handle = Handle<OxlenEngine::GameObject>(gameObject);
        handle->AddComponent<OxlenEngine::MeshFilter>();
        handle->AddComponent<OxlenEngine::MeshRenderer>()->set_sharedMaterial(
            NewEngineMaterial(NewEngineTexture(1024, 128)));
        auto* text =
            AddBehaviour<SpriteUI::SpriteText>(gameObject, "", "SpriteText", SpriteUI::kSpriteUIImageName);
        text->characterSize = 10.0f;
        text->fontAsset = font;
        return text;
    }

    std::optional<EngineMeshLibraries> libraries;
    // The level last requested through the scene controller, "" for none.
    static std::string RequestedLevel()
    {
        ScriptingString* level = Morrowcart::SceneController::CurrentLevelName;
        return level != nullptr ? Morrowcart::Utf8(level) : "";
    }

    EngineCameras cameras;
    static constexpr float kHitLevel = 0.5f;
    float& clock = Morrowcart::SceneController::GameTime;
    OxlenEngine::Component* camera = nullptr;

    OxlenEngine::TextAsset* font = nullptr;
    SpriteUI::SpriteText* heading = nullptr;
    SpriteUI::SpriteText* hitCounterText = nullptr;
    GameObject* extra = nullptr;
    GameObject* player = nullptr;
    RateHolder* rateA = nullptr;
    RateHolder* rateB = nullptr;
    GameObject* prefab = nullptr;
    WordListSpawner* spawner = nullptr;
};
