#pragma once
#include "Platform/UIKit/TouchDispatcher.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/TradingTexts.h"
#include "game/input/InputTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/application/Application.h"
#include "sprite_ui/input/UIManagerTexts.h"
#include "support/PlayerBundleFixture.h"
#include "tools/datafolder/GameScenes.h"

#include <functional>
#include <string>
#include <string_view>

// The player on the game's scenes: it starts on the boot scene. The game's log lines are read where a test
// looks at them; the others are its start's, its saves', its loads' and its turns'. A fixture that adds to
// the written scenes overrides AddToDataFolder; its tests write their own folder.
class GameScenesWrittenTest : public PlayerBundleTest
{
protected:
    bool AddToDataFolder(DataFolderContent& content) override { return AddGameScenes(content); }

    void SetUp() override
    {
        PlayerBundleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        console->IgnoreLevel(kConsoleLog, "the game logs its start, its saves, its loads and its turns");
        console->Ignore(std::string(Morrowcart::StateTexts::kFieldCountLog1),
                        "each load of the save text warns of its header and its end marker");
        console->Ignore(std::string(Morrowcart::FlowTexts::kMusicChange),
                        "the sound player warns of each music change");
        console->Ignore(
            SpriteUI::UIManagerTexts::kNoRayCaster,
            "the run scene's input manager finds no camera where the kit's camera interface is not "
            "installed");
        console->Ignore(std::string(Morrowcart::InputTexts::kBindJoystickPrefix),
                        "the run scene's pause opener makes the input hub, which binds its joysticks");
        console->Ignore(std::string(Morrowcart::InputTexts::kNoJoystickProfile), "no joystick profile");
        console->Ignore(std::string(Morrowcart::InputTexts::kHubMadeOnDemand),
                        "the run scene's pause opener makes the input hub where the scene has none");
        console->Ignore(std::string(Morrowcart::TradingTexts::kNotAtStopError),
                        "the hub's scenery says so where a test loads the hub away from a route stop");
    }

    // Loads the demonstration scene by its name and runs frames until it is the loaded level (eight at the
    // most), then one more.
    static void LoadShowcase()
    {
        ASSERT_TRUE(LoadSceneNamed(kShowcaseSceneName));
        RunFrame();
    }

    static std::string LoadedLevel()
    {
        return Morrowcart::Utf8(OxlenEngine::Application::get_loadedLevelName());
    }

    // Runs frames until done holds, the given count at the most; whether it holds then.
    static bool RunFramesUntil(const std::function<bool()>& done, int frames = 80)
    {
        for (int frame = 0; frame < frames && !done(); ++frame)
            RunFrame();
        return done();
    }

    // Loads the scene by its name and runs frames until it is the loaded level (eight at most); whether it
    // is.
    static bool LoadSceneNamed(const char* name)
    {
        OxlenEngine::Application::LoadLevel(Morrowcart::NewString(name));
        for (int frame = 0;
             frame < 8 && Morrowcart::Utf8(OxlenEngine::Application::get_loadedLevelName()) != name; ++frame)
            RunFrame();
        return Morrowcart::Utf8(OxlenEngine::Application::get_loadedLevelName()) == name;
    }

    // A party of five in the store, all well at full health: "Ada" leads, "Bo", "Cy", "Di" and "Ed" follow.
    static void SeatWellParty()
    {
        Morrowcart::GameStateStore::EnsureMembers();
        const char* names[] = {"Ada", "Bo", "Cy", "Di", "Ed"};
        for (int32_t slot = 0; slot < 5; ++slot)
        {
            Morrowcart::GameStateStore::SetMemberName(Morrowcart::NewString(names[slot]), slot);
            Morrowcart::MemberRecord* member =
                Morrowcart::GameStateStore::MemberInSlot(static_cast<uint64_t>(slot));
            member->Status = Morrowcart::MemberRecord::kWell;
            member->Health = 100;
        }
    }
};

// The player on the game's scenes as the data folder builder writes them: the processes of a ctest run share
// one written copy (a development build's apart).
class GameScenesTest : public GameScenesWrittenTest
{
protected:
    bool AddToDataFolder(DataFolderContent& content) final
    {
        return GameScenesWrittenTest::AddToDataFolder(content);
    }
    std::string_view SharedDataFolderName() const final { return "GameScenes"; }
};
