#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"
#include "game/flow/DebugKeyTexts.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/PhraseList.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "support/GameScenesFixture.h"
#include "support/InjectedKeys.h"
#include "tools/datafolder/DataFolderBuilder.h"

#include <initializer_list>
#include <string>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// The game's scenes on the player, keys injected as the window system hands them over.
class DebugKeySceneTest : public GameScenesTest
{
protected:
    // The keys go down together with right shift (when held) for one frame, then up for one.
    void Press(std::initializer_list<SDL_Keycode> keys, bool rightShift = true)
    {
        if (rightShift)
            InjectKey(SDL_KEYDOWN, SDLK_RSHIFT);
        for (SDL_Keycode key : keys)
            InjectKey(SDL_KEYDOWN, key);
        RunFrame();
        for (SDL_Keycode key : keys)
            InjectKey(SDL_KEYUP, key);
        if (rightShift)
            InjectKey(SDL_KEYUP, SDLK_RSHIFT);
        RunFrame();
    }
    // A game object made now with one behaviour of the type.
    template <typename Behaviour> static Behaviour* Made(const char* name)
    {
        auto* types = Morrowcart::NewArray<ScriptingObject*>(1);
        (*types)[0] = api::SystemTypeOf<Behaviour>();
        auto* object = script_runtime::New<api::GameObject>();
        object->ConstructWithComponents(Morrowcart::NewString(name), types);
        return object->GetComponent<Behaviour>();
    }
    // The script handle of a source on a game object of the name, which waits to be told what to play.
    static api::AudioSource* WaitingSource(const char* name)
    {
        GameObject& object = CreateGameObject(name, "Transform", nullptr);
        object.Deactivate(kDeactivateNormal);
        AudioSource* source = CaptureAudio::AddSource(object);
        object.Activate();
        return static_cast<api::AudioSource*>(GetOrCreateScriptingWrapper(source));
    }
};

// The same scenes written as a development build.
class DevelopmentDebugKeySceneTest : public DebugKeySceneTest
{
protected:
    DevelopmentDebugKeySceneTest() { WriteDevelopmentBuild(); }
};

TEST_F(DebugKeySceneTest, AReleaseBuildAnswersNoDebugKeyEvenWithRightShiftHeld)
{
    RunFrame();
    Store::StageIndex = 5;
    Store::StoreIntA = 16;
    Store::StoreIntB = 7;
    Press({SDLK_PERIOD, SDLK_9});
    EXPECT_EQ(Store::StageIndex, 5);
    EXPECT_EQ(Store::StoreIntA, 16);
    EXPECT_EQ(Store::StoreIntB, 7);
}

TEST_F(DevelopmentDebugKeySceneTest, TheKeysActOnlyWhileRightShiftIsHeldSeveralInOneFrame)
{
    RunFrame();
    Store::RunMode = false;
    Store::StageIndex = 5;
    Store::StoreIntA = 16;
    Store::StoreIntB = 7;
    Press({SDLK_PERIOD, SDLK_9}, false);
    EXPECT_EQ(Store::StageIndex, 5);
    EXPECT_EQ(Store::StoreIntB, 7);

    // Both wrap; the comma of the same frame is left out; without a route the jump still sets 5660.
    Press({SDLK_PERIOD, SDLK_COMMA, SDLK_9});
    EXPECT_EQ(Store::StageIndex, 0);
    EXPECT_EQ(Store::StoreIntA, 0);
    EXPECT_EQ(Store::StoreIntB, 5660);
    ASSERT_NE(Store::EntryHistory, nullptr);
    EXPECT_EQ(Store::EntryHistory->GetCount(), 1);
    EXPECT_EQ((*Store::EntryHistory)[0], 19);

    // At 0 the comma keeps both at 0 and logs them.
    console->Clear();
    Press({SDLK_COMMA});
    EXPECT_EQ(Store::StageIndex, 0);
    EXPECT_EQ(Store::StoreIntA, 0);
    EXPECT_TRUE(console->Contains(std::string(Morrowcart::DebugKeyTexts::kStageIndex) + "0"))
        << console->All();
    EXPECT_TRUE(console->Contains(std::string(Morrowcart::DebugKeyTexts::kStoreIntA) + "0"))
        << console->All();
}

TEST_F(DevelopmentDebugKeySceneTest, TMarksOnlyUnusedPhrasesMTogglesTheVolumesAndXClearsAndHandsTheStoreOver)
{
    RunFrame();
    // The boot scene's kept phrase list.
    Morrowcart::PhraseList* phrases = Morrowcart::PhraseList::get_Instance();
    ASSERT_NE(phrases, nullptr);
    const int32_t records = phrases->get_Count();
    ASSERT_EQ(records, Morrowcart::PhraseList::kAuthoredCount);
    Store::UsedPhraseMarks = Morrowcart::NewArray<bool>(static_cast<uint64_t>(records));
    for (int32_t i = 0; i < records; ++i)
        (*Store::UsedPhraseMarks)[static_cast<uint64_t>(i)] = true;
    Morrowcart::PersistenceStore::DeleteKey(Morrowcart::StateTexts::kPhraseMarksKey);
    Press({SDLK_t});
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey(Morrowcart::StateTexts::kPhraseMarksKey))
        << "nothing to mark, nothing saved";

    // One phrase unused of many: the ascending search marks it and the marks are saved.
    (*Store::UsedPhraseMarks)[static_cast<uint64_t>(records - 1)] = false;
    Press({SDLK_t});
    EXPECT_TRUE((*Store::UsedPhraseMarks)[static_cast<uint64_t>(records - 1)]);
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey(Morrowcart::StateTexts::kPhraseMarksKey));

    auto* sounds = Made<Morrowcart::SoundPlayer>("Sounds");
    ASSERT_EQ(Morrowcart::SoundPlayer::instance, sounds);
    sounds->musicSource = WaitingSource("Music");
    sounds->effectsSource = WaitingSource("Effects");
    sounds->interfaceSource = WaitingSource("Interface");
    sounds->SetVolumes(0.0f, 0.0f, 0.0f);
    for (float volume : {1.0f, 0.0f})
    {
        Press({SDLK_m});
        EXPECT_EQ(sounds->get_MusicVolume(), volume);
        for (api::AudioSource* source : {sounds->musicSource, sounds->effectsSource, sounds->interfaceSource})
            EXPECT_EQ(source->get_volume(), volume);
    }

    Morrowcart::PersistenceStore::SetInt("Debug", 3);
    ASSERT_TRUE(Morrowcart::PersistenceStore::GetDirty());
    Press({SDLK_x});
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey("Debug"));
    EXPECT_FALSE(Morrowcart::PersistenceStore::GetDirty()) << "handed over to the remote save";
}
} // namespace
