// The game as a player meets it: from the title, a crawler presses, again and again, one of the controls a
// player could press now (kit controls under the input cameras, found through their real colliders; text
// fields get typed text, sliders a drag), one of the game's keys, or a tap or a drag elsewhere (the launch's
// pull), by injected touches and keys, lets the frames run and records its path. It restarts from the title
// with an empty save and with prepared saves, under fixed seeds, and fails with the path that led there on a
// script exception or an error report, a failed level load, a report repeated too often, a dead end or a
// frame over a second of processor time; and with every label fault a player would see on the screens it
// passed (support/LabelFaults.h).
// OXLEN_CRAWL_STEPS (presses per seed) and OXLEN_CRAWL_SEEDS (seeds) make the crawl longer;
// OXLEN_CRAWL_FIRST_SEED (1 by default) lets crawls run side by side on seeds of their own.
// The crawl is recorded as it goes (support/InputRecording.h): a failure writes the recording of the whole
// crawl up to it to the file OXLEN_CRAWL_RECORDING names (by default one in the temporary folder, named with
// the failure), which the disabled replay test plays again in a player of its own, for debugging.
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UITextInput.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "game/field/FieldController.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/MemberPickPanel.h"
#include "game/flow/SceneController.h"
#include "game/input/InputTexts.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/SceneNames.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/time/Time.h"
#include "sprite_ui/input/UIManagerTexts.h"
#include "sprite_ui/panels/UIPanelBase.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameScenesFixture.h"
#include "support/InjectedKeys.h"
#include "support/InputRecorder.h"
#include "support/InputRecording.h"
#include "support/InputReplayer.h"
#include "support/LabelFaults.h"
#include "support/PressableControls.h"
#include "support/SceneGameObjects.h"
#include "support/WholeSheetSprites.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// Reports of every start and scene that the game's scene tests state as expected (GameScenesTest).
const std::string_view kExpectedReports[] = {
    Morrowcart::StateTexts::kFieldCountLog1,    Morrowcart::FlowTexts::kMusicChange,
    SpriteUI::UIManagerTexts::kNoRayCaster,     Morrowcart::InputTexts::kBindJoystickPrefix,
    Morrowcart::InputTexts::kNoJoystickProfile, Morrowcart::InputTexts::kHubMadeOnDemand,
};

// The keys a player of the game presses: the menus' and the fields'.
constexpr SDL_Keycode kCrawlKeys[] = {SDLK_ESCAPE, SDLK_RETURN, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT,
                                      SDLK_a,      SDLK_d,      SDLK_w,  SDLK_s,    SDLK_SPACE};
// Texts typed into a focused text field.
constexpr const char* kCrawlTexts[] = {"Ada", "Bo", "Cy", "Dry Road", "X"};
// The button methods no press of the crawler may reach: they end the application, or change the display's
// mode under the in-process player's fixed screen (a touch in flight across that change is reported stale).
constexpr std::string_view kMethodsNotPressed[] = {"Quit", "QuitApp", "ApplyResolution"};

// The save a restart begins with: none, a prepared one, or whatever the path before saved (a player who
// quits and comes back).
enum class SaveKind
{
    Empty,
    NormalRun,
    EndlessRun,
    FinishedRun,
    LostRun,
    Kept,
};
constexpr const char* kSaveKindNames[] = {
    "empty save",   "saved normal run",         "saved endless run",
    "finished run", "run whose leader is lost", "the saves the last path left"};

// Where a restart goes on from the title: nowhere (the player starts there), or a level that the game's own
// flow opens (an event's encounter, the crossing of a stop the run arrived at, whose exit leads to the stop's
// hub, the run's pick of who launches, the run's end, an evening's interlude, the arcade, the stop's hub, the
// wait's hour at the fishing pond, the menu panel's camp, a record's field and the field a field's record
// leads to), loaded as the game loads it.
enum class Opening
{
    Title,
    Encounter,
    Crossing,
    Launch,
    RunEnd,
    Interlude,
    Arcade,
    Hub,
    Fishing,
    Camp,
    Field,
    FieldAfterField,
};
constexpr const char* kOpeningNames[] = {"",
                                         "its encounter",
                                         "the crossing of a stop it arrived at",
                                         "the pick of who launches",
                                         "its end",
                                         "an interlude",
                                         "the arcade",
                                         "the hub of a stop it arrived at",
                                         "an hour at the fishing pond",
                                         "the camp",
                                         "a record's field",
                                         "the field after a field"};

struct EpisodeStart
{
    SaveKind save;
    Opening opening;
};
// In turn: CI's crawl restarts seventeen times, so that every start comes at least once and every scene of
// the game's scene table is reached.
constexpr EpisodeStart kEpisodeStarts[] = {
    {SaveKind::Empty, Opening::Title},
    {SaveKind::NormalRun, Opening::Encounter},
    {SaveKind::Kept, Opening::Title},
    {SaveKind::NormalRun, Opening::Crossing},
    {SaveKind::NormalRun, Opening::Title},
    {SaveKind::NormalRun, Opening::Launch},
    {SaveKind::EndlessRun, Opening::Title},
    {SaveKind::LostRun, Opening::RunEnd},
    {SaveKind::NormalRun, Opening::Interlude},
    {SaveKind::NormalRun, Opening::Arcade},
    {SaveKind::NormalRun, Opening::Hub},
    {SaveKind::NormalRun, Opening::Fishing},
    {SaveKind::Empty, Opening::Camp},
    {SaveKind::NormalRun, Opening::Field},
    {SaveKind::NormalRun, Opening::FieldAfterField},
    {SaveKind::Kept, Opening::Title},
    {SaveKind::FinishedRun, Opening::Title},
};

// Game time a screen may show no pressable control and no change before it counts as a dead end.
constexpr double kDeadEndSeconds = 10.0;
// A dead end and a label fault fail the crawl. Frames over the limit fail it when OXLEN_CRAWL_STRICT is set
// (by hand); by default they are printed with their paths: the shared machine's load inflates a frame's
// processor time (docs/player.md). How often the same report may come within one second of game time.
constexpr size_t kRepeatsPerSecond = 4;
constexpr double kFrameProcessorSeconds = 1.0;
// Presses per restart from the title.
constexpr int kPressesPerEpisode = 30;
// A crawl's recording starts at the fixture's start; each restart is a step named with this prefix.
constexpr const char* kCrawlStart = "crawl";
constexpr const char* kRestartStepPrefix = "crawl-restart-";

int EnvironmentCount(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return fallback;
    const int parsed = std::atoi(value);
    return parsed > 0 ? parsed : fallback;
}

double ThreadProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ProcessProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What a scene's visits showed: its panels opened and the controls pressed there, with their counts.
struct SceneTally
{
    int visits = 0;
    int64_t frames = 0;
    double processorSeconds = 0.0;
    std::map<std::string, int> panels;
    std::map<std::string, int> presses;
};

class CrawlSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        console->IgnoreLevel(kConsoleWarning, "the crawler reads the warnings itself, for their repeats");
    }

    // One crawl per seed; false, with the failure and the path printed, at the first fault. Recorded from the
    // clocks' fresh start on: each restart is a step of the recording, named by its seed and its count.
    void Crawl(int firstSeed, int seeds, int presses)
    {
        StartClocksAfresh();
        m_Recorder.emplace(kCrawlStart, kFrameRandomSeed, kFrameSeconds, nullptr);
        m_FailureFile = std::getenv("OXLEN_CRAWL_RECORDING") != nullptr
                            ? std::string(std::getenv("OXLEN_CRAWL_RECORDING"))
                            : std::filesystem::temp_directory_path().string() + "/oxlen-crawl-failure-seed-" +
                                  std::to_string(firstSeed) + ".recording";
        const double processorStart = ProcessProcessorSeconds();
        const double threadStart = ThreadProcessorSeconds();
        for (int seed = firstSeed; seed < firstSeed + seeds && !m_Failed; ++seed)
        {
            std::mt19937 random(static_cast<uint32_t>(seed));
            for (int done = 0; done < presses && !m_Failed;)
            {
                const EpisodeStart start =
                    kEpisodeStarts[static_cast<size_t>(m_Episodes) % std::size(kEpisodeStarts)];
                try
                {
                    const int64_t framesBefore = m_Frames;
                    m_Recorder->NoteStepWhile(RestartStepName(seed, m_Episodes + 1),
                                              [&] { StartEpisode(seed, start); });
                    m_RestartFrames += m_Frames - framesBefore;
                    for (int press = 0; press < kPressesPerEpisode && done < presses && !m_Failed;
                         ++press, ++done)
                        Step(random);
                }
                catch (const script_runtime::ScriptExceptionCarrier&)
                {
                    Fail("a script exception raised through the crawl's own calls (a restart or a step)");
                }
            }
        }
        PrintTable(ProcessProcessorSeconds() - processorStart, ThreadProcessorSeconds() - threadStart);
    }

    // A restart's step in the recording: "crawl-restart-<seed>-<count of the restart>".
    static std::string RestartStepName(int seed, int episode)
    {
        return std::string(kRestartStepPrefix) + std::to_string(seed) + "-" + std::to_string(episode);
    }

    // The recording of a crawl played again through the crawler's own frames and checks, each restart taken
    // again as the crawl took it (its count, its start and its seed).
    void ReplayCrawl(const input_recording::Recording& recording)
    {
        m_Replaying = true;
        StartClocksAfresh();
        SeedGlobalRandomState(recording.seed);
        s_ReplayingCrawl = this;
        const auto takeRestart = [this](std::string_view step)
        {
            int seed = 0;
            int episode = 0;
            char tail = 0;
            if (!step.starts_with(kRestartStepPrefix) ||
                std::sscanf(std::string(step.substr(std::string_view(kRestartStepPrefix).size())).c_str(),
                            "%d-%d%c", &seed, &episode, &tail) != 2 ||
                episode < 1)
                return false;
            m_Episodes = episode - 1;
            StartEpisode(seed, kEpisodeStarts[static_cast<size_t>(m_Episodes) % std::size(kEpisodeStarts)]);
            return true;
        };
        input_recording::Replay(recording, m_Fingers, &ReplayedFrame, &Now, takeRestart, false);
        s_ReplayingCrawl = nullptr;
    }

    // Back at the title: the pause menu closed, the game's clock at its rate, the save prepared, the seed
    // drawn again; then the level of the run the start opens, if any.
    void StartEpisode(int seed, EpisodeStart start)
    {
        ++m_Episodes;
        ReleaseFingers();
        // A kept panel left open (options, achievements, records, help, opened from the pause menu or from a
        // menu of the title) closes first, as its own close would; then an open pause menu resumes.
        Morrowcart::SceneController* controller = Morrowcart::SceneController::Instance;
        for (api::GameObject* panel :
             {controller->menuPanel2, controller->menuPanel4, controller->menuPanel5, controller->menuPanel6})
            if (panel != nullptr)
                panel->SetActive(false);
        // A pause menu open, or the one a field's pause hook showed (which leaves the flag clear), resumes;
        // then the clocks run as the menu's way to the title leaves them: a field's pause stopped the scene
        // clock, on which every later load through the scene controller would wait.
        api::GameObject* menuRoot = Morrowcart::SceneController::get_UiRoot();
        if (Morrowcart::SceneController::pauseMenuOpen || (menuRoot != nullptr && menuRoot->get_activeSelf()))
            Morrowcart::PauseMenu::Resume();
        api::Time::set_timeScale(1.0f);
        Morrowcart::SceneController::set_RateFactor(1.0f);
        PrepareSave(start.save);
        SeedGlobalRandomState(static_cast<uint64_t>(seed) * 1000u + static_cast<uint64_t>(m_Episodes));
        Record(std::string("restart at the title, seed ") + std::to_string(seed) + ", " +
               kSaveKindNames[static_cast<size_t>(start.save)] +
               (start.opening == Opening::Title
                    ? std::string()
                    : std::string(", opening ") + kOpeningNames[static_cast<size_t>(start.opening)]));
        // The first start waits for the boot scene's own hand-off to the title, which keeps the boot scene's
        // controller (the scene clock, the pause menu) for every later scene; a load forced before it would
        // leave the game without them.
        if (LoadedLevel() != Morrowcart::SceneTexts::kBootScene)
            api::Application::LoadLevel(Morrowcart::NewString(Morrowcart::TitleTexts::kTitleScene));
        for (int frame = 0; frame < 80 && LoadedLevel() != Morrowcart::TitleTexts::kTitleScene && !m_Failed;
             ++frame)
            Frame();
        if (!m_Failed && LoadedLevel() != Morrowcart::TitleTexts::kTitleScene)
            Fail("the title does not load");
        Frames(40);
        if (start.opening != Opening::Title && !m_Failed)
            Open(start.opening);
    }

    // The level of the prepared run that the opening names, loaded through the scene controller as the run's
    // flow loads it; for the launch, the run's pick panel of who launches, shown as the run's event shows it.
    void Open(Opening opening)
    {
        namespace Names = Morrowcart::SceneNames;
        const std::string_view levels[] = {"",
                                           Names::kEncounter,
                                           Names::kCrossing,
                                           Names::kTravel,
                                           Names::kRunEnd,
                                           Names::kInterlude,
                                           Names::kArcade,
                                           Names::kHub,
                                           Names::kFishing,
                                           Names::kCamp,
                                           Names::kLevelL3,
                                           Names::kLevelL2};
        const std::string level(levels[static_cast<size_t>(opening)]);
        // The levels whose exits lead to the hub are opened at a stop, whose hub shows its scenery: the
        // arcade too, which no control of the game opens (only its own restart loads it).
        Morrowcart::SceneController::ArrivalFlag = opening == Opening::Crossing || opening == Opening::Hub ||
                                                   opening == Opening::Fishing || opening == Opening::Arcade;
        // The wait panel's shortest activity: one hour.
        Morrowcart::SceneController::ActivityHours = opening == Opening::Fishing ? 1 : 0;
        // The title loaded by the crawler's restart leaves the controller's current level where it was.
        Morrowcart::SceneController::set_CurrentLevelName(Morrowcart::NewString(""));
        if (opening == Opening::Field || opening == Opening::FieldAfterField)
            EndRunInAField(opening == Opening::FieldAfterField);
        else
            Morrowcart::SceneController::LoadLevelSimple(Morrowcart::NewString(level));
        WaitForLevel(level);
        Frames(10);
        if (opening != Opening::Launch || m_Failed)
            return;
        GameObject* pickObject = FindSceneGameObject("Member Pick Panel");
        if (pickObject == nullptr)
        {
            Fail("the run has no pick panel");
            return;
        }
        auto* pick = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(pickObject));
        pick->SetActive(true);
        pick->GetComponent<Morrowcart::MemberPickPanel>()->ShowNames();
        Frame();
    }

    void WaitForLevel(const std::string& level)
    {
        for (int frame = 0; frame < 80 && LoadedLevel() != level && !m_Failed; ++frame)
            Frame();
        if (!m_Failed && LoadedLevel() != level)
            Fail("the level " + level + " does not load");
    }

    // The run's end with a plain record of a short field, which plays in the field; ended again from that
    // field, it plays in the field a field's record leads to.
    void EndRunInAField(bool fromAField)
    {
        const auto endRun = []
        {
            Store::EndRun(Morrowcart::ValueRecord::MakeKind0(3, 5, 0, 2, Morrowcart::NewString("Crawl"),
                                                             20.0f, 2.0f, 0.5f, 6.0f, 7.0f, 1.5f),
                          0);
        };
        endRun();
        if (!fromAField)
            return;
        WaitForLevel(std::string(Morrowcart::SceneNames::kLevelL3));
        Frames(10);
        endRun();
    }

    // A prepared save holds a new run in slot 1 with a well party of five, its shots and money; the lost
    // run's leader has died.
    static void PrepareSave(SaveKind save)
    {
        if (save == SaveKind::Kept)
            return;
        for (int32_t slot = 0; slot < 4; ++slot)
            Store::DeleteSlotKeys(slot);
        if (save == SaveKind::Empty)
            return;
        Store::set_StoreIntD(1);
        Store::NewRun(false);
        SeatWellParty();
        if (save == SaveKind::LostRun)
        {
            Morrowcart::MemberRecord* leader = Store::MemberInSlot(0);
            leader->Health = 0;
            leader->Status = Morrowcart::MemberRecord::kDead;
        }
        Store::Supply8 = 5;
        Store::Supply9 = 200;
        Store::StartOption = 1;
        Store::ScriptedRun = save == SaveKind::EndlessRun;
        Store::RunMode = save == SaveKind::EndlessRun;
        Store::set_ResumeText(Morrowcart::NewString(save == SaveKind::FinishedRun ? "GameOver" : ""));
        Store::Save(false, false);
    }

    // One press of a control or a key, then the frames a player waits.
    void Step(std::mt19937& random)
    {
        const double checksStart = ThreadProcessorSeconds();
        const std::string level = LoadedLevel();
        std::vector<PressableControl> controls = PressableControls();
        std::vector<api::Collider*> notPressed;
        std::erase_if(controls,
                      [&](const PressableControl& control)
                      {
                          const bool excluded =
                              std::any_of(std::begin(kMethodsNotPressed), std::end(kMethodsNotPressed),
                                          [&](std::string_view method) { return control.method == method; });
                          if (excluded)
                              notPressed.push_back(control.collider);
                          return excluded;
                      });
        NoteScreen(level, !controls.empty());
        for (const std::string& fault : m_LabelFaults.Note(level))
            FailOnLabels(fault);
        m_CheckSeconds += ThreadProcessorSeconds() - checksStart;
        std::uniform_int_distribution<int> choice(0, 9);
        if (!controls.empty() && choice(random) < 8)
        {
            const PressableControl& control = ChooseControl(level, controls, random);
            m_Tallies[level].presses[control.path]++;
            ++m_Presses;
            switch (control.kind)
            {
            case PressableControl::Kind::Tap:
                Record(level + ": tap " + control.path);
                Tap(control.point);
                break;
            case PressableControl::Kind::Text:
            {
                const char* typed =
                    kCrawlTexts[std::uniform_int_distribution<size_t>(0, std::size(kCrawlTexts) - 1)(random)];
                Record(level + ": type \"" + typed + "\" into " + control.path);
                Tap(control.point);
                Frames(2);
                if (UITextInputView::FirstResponder() != nullptr)
                {
                    InjectTextInput(typed);
                    Frames(2);
                    if (UITextInputView::FirstResponder() != nullptr)
                        PressKey(SDLK_RETURN);
                }
                break;
            }
            case PressableControl::Kind::Slide:
            {
                const double offset = std::uniform_real_distribution<double>(-60.0, 60.0)(random);
                Record(level + ": drag " + control.path + " by " + std::to_string(static_cast<int>(offset)));
                Drag(control.point, CGPoint{control.point.x + offset, control.point.y});
                break;
            }
            }
        }
        else if (choice(random) < 5)
        {
            const SDL_Keycode key =
                kCrawlKeys[std::uniform_int_distribution<size_t>(0, std::size(kCrawlKeys) - 1)(random)];
            Record(level + ": key " + SDL_GetKeyName(key));
            m_Tallies[level].presses[std::string("key ") + SDL_GetKeyName(key)]++;
            ++m_Presses;
            PressKey(key);
        }
        else
        {
            const CGSize screen = UIScreen::MainScreen()->Bounds().size;
            const CGPoint point{std::uniform_real_distribution<double>(0.0, screen.width)(random),
                                std::uniform_real_distribution<double>(0.0, screen.height)(random)};
            if (std::find(notPressed.begin(), notPressed.end(), ColliderUnder(point)) != notPressed.end())
                return;
            const std::string at = "(" + std::to_string(static_cast<int>(point.x)) + ", " +
                                   std::to_string(static_cast<int>(point.y)) + ")";
            ++m_Presses;
            // Half of them a drag, as a player's pull on the launch or a swipe over the play.
            if (std::uniform_int_distribution<int>(0, 1)(random) == 0)
            {
                Record(level + ": tap at " + at);
                m_Tallies[level].presses["tap elsewhere"]++;
                Tap(point);
            }
            else
            {
                const double angle =
                    std::uniform_real_distribution<double>(0.0, 2.0 * std::numbers::pi)(random);
                const double length = std::uniform_real_distribution<double>(40.0, 160.0)(random);
                const CGPoint to{point.x + std::cos(angle) * length, point.y + std::sin(angle) * length};
                Record(level + ": drag from " + at + " to (" + std::to_string(static_cast<int>(to.x)) + ", " +
                       std::to_string(static_cast<int>(to.y)) + ")");
                m_Tallies[level].presses["drag elsewhere"]++;
                Drag(point, to);
            }
        }
        Frames(std::uniform_int_distribution<int>(1, 6)(random));
    }

    // Mostly one of the controls pressed least on this scene so far, so that the crawl goes on to the screens
    // they open; else any.
    const PressableControl& ChooseControl(const std::string& level,
                                          const std::vector<PressableControl>& controls, std::mt19937& random)
    {
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
            return controls[std::uniform_int_distribution<size_t>(0, controls.size() - 1)(random)];
        const std::map<std::string, int>& presses = m_Tallies[level].presses;
        const auto pressesOf = [&](const PressableControl& control)
        {
            const auto found = presses.find(control.path);
            return found != presses.end() ? found->second : 0;
        };
        int fewest = pressesOf(controls.front());
        for (const PressableControl& control : controls)
            fewest = std::min(fewest, pressesOf(control));
        std::vector<const PressableControl*> least;
        for (const PressableControl& control : controls)
            if (pressesOf(control) == fewest)
                least.push_back(&control);
        return *least[std::uniform_int_distribution<size_t>(0, least.size() - 1)(random)];
    }

    // A dead end: a screen where for kDeadEndSeconds of game time no control could be pressed and nothing
    // changed (the level, the active objects and their places, the labels' texts, the panels shown), and the
    // game's own clock shows nothing coming: a field waiting for its next piece or for its time to run out is
    // a wait a player sits through, not a dead end.
    void NoteScreen(const std::string& level, bool pressable)
    {
        const std::string look = level + "|" + ActiveObjectsLook() + "|" + ShownPanels(level);
        if (pressable || look != m_LastLook || FieldProgressComing())
        {
            m_LastLook = look;
            m_LookSince = Now();
            return;
        }
        if (Now() - m_LookSince < kDeadEndSeconds)
            return;
        Fail("a dead end: no control to press and no change for 10 s on " + level + FieldState());
        m_LookSince = Now();
    }

    // A label fault fails the crawl with the path that led to it; the crawl goes on, so that one crawl lists
    // every screen a player would misread, each once.
    void FailOnLabels(const std::string& fault)
    {
        ADD_FAILURE() << "a label fault: " << fault << "\nThe path that led there (its last 30 steps):\n"
                      << LastSteps(30) << WriteTheRecording();
    }

    // What fails only a strict crawl: a slow frame (the shared machine's load inflates the main thread's
    // processor time too).
    void FoundOrFail(const std::string& why)
    {
        if (Strict())
            Fail(why);
        else
            m_Found.push_back(why + "\n" + LastSteps(20));
    }

    static bool Strict() { return EnvironmentCount("OXLEN_CRAWL_STRICT", 0) > 0; }

    // Whether a playing field's own schedule still brings a change: a piece of its budget due at its next
    // spawn time, or its end at its end time.
    static bool FieldProgressComing()
    {
        Morrowcart::FieldController* field = Morrowcart::FieldController::Instance;
        if (!api::Object::op_Implicit(field) || !field->get_enabled())
            return false;
        const float now = Morrowcart::SceneController::GameTime;
        return (field->spawnBudget > 0 && now < field->nextSpawnTime) ||
               (field->duration != 0.0f && now < field->endTime);
    }

    // In a field, its area kind and time limit, which tell which field stands still.
    static std::string FieldState()
    {
        const Morrowcart::FieldController* field = Morrowcart::FieldController::Instance;
        if (field == nullptr)
            return "";
        return " (field of area kind " + std::to_string(field->areaKind) + ", duration " +
               std::to_string(field->duration) + ")";
    }

    // The active objects' count, where they stand (to a tenth of a world unit) and what their labels show.
    static std::string ActiveObjectsLook()
    {
        auto* transforms = static_cast<ScriptingArrayOf<api::Transform*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<api::Transform>()));
        if (transforms == nullptr)
            return {};
        size_t placeHash = 0;
        for (uint64_t index = 0; index < transforms->length; ++index)
        {
            const api::Vector3 at = (*transforms)[index]->get_position();
            for (const float coordinate : {at.x, at.y, at.z})
                placeHash = placeHash * 31 + std::hash<long long>()(std::llround(coordinate * 10.0f));
        }
        return std::to_string(transforms->length) + ":" + std::to_string(placeHash) + ":" +
               std::to_string(TextsHash());
    }

    // The texts the active kit labels show.
    static size_t TextsHash()
    {
        auto* labels = static_cast<ScriptingArrayOf<SpriteUI::SpriteText*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteUI::SpriteText>()));
        size_t hash = 0;
        for (uint64_t index = 0; labels != nullptr && index < labels->length; ++index)
            if (ScriptingString* text = (*labels)[index]->get_Text())
                hash = hash * 31 + std::hash<std::string>()(Morrowcart::Utf8(text));
        return hash;
    }

    // The names of the kit panels shown, each tallied for the scene.
    std::string ShownPanels(const std::string& level)
    {
        std::string names;
        auto* panels = static_cast<ScriptingArrayOf<SpriteUI::UIPanelBase*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteUI::UIPanelBase>()));
        for (uint64_t index = 0; panels != nullptr && index < panels->length; ++index)
        {
            api::GameObject* panel = (*panels)[index]->get_gameObject();
            if (!panel->get_activeInHierarchy())
                continue;
            const std::string name = Morrowcart::Utf8(panel->get_name());
            m_Tallies[level].panels[name]++;
            names += name + ",";
        }
        return names;
    }

    void Tap(CGPoint point)
    {
        m_Fingers.ContactBegan(1, point, Now());
        Frame();
        m_Fingers.ContactEnded(1, point, Now());
        Frame();
    }

    void Drag(CGPoint from, CGPoint to)
    {
        m_Fingers.ContactBegan(1, from, Now());
        Frame();
        for (int step = 1; step <= 3; ++step)
        {
            const double along = step / 3.0;
            m_Fingers.ContactMoved(
                1, CGPoint{from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along}, Now());
            Frame();
        }
        m_Fingers.ContactEnded(1, to, Now());
        Frame();
    }

    void PressKey(SDL_Keycode key)
    {
        InjectKey(SDL_KEYDOWN, key);
        Frame();
        InjectKey(SDL_KEYUP, key);
        Frame();
    }

    void ReleaseFingers()
    {
        if (m_Fingers.ContactCount() > 0)
            m_Fingers.CancelAll(Now());
    }

    void Frames(int frames)
    {
        for (int frame = 0; frame < frames && !m_Failed; ++frame)
            Frame();
    }

    // One frame, timed on this thread's processor clock, then the reports it wrote.
    void Frame()
    {
        if (m_Failed)
            return;
        const double start = ThreadProcessorSeconds();
        const double processStart = ProcessProcessorSeconds();
        RunFrame();
        ++m_Frames;
        const double spent = ThreadProcessorSeconds() - start;
        const std::string level = LoadedLevel();
        SceneTally& tally = m_Tallies[level];
        tally.frames++;
        tally.processorSeconds += ProcessProcessorSeconds() - processStart;
        if (level != m_LastLevel)
        {
            m_LastLevel = level;
            m_Tallies[level].visits++;
            Record("loaded " + level);
        }
        if (spent > kFrameProcessorSeconds)
            FoundOrFail("a frame took " + std::to_string(spent) + " s of processor time on " + level);
        const double checksStart = ThreadProcessorSeconds();
        for (const std::string& sprite : SpritesShowingTheWholeSheet())
            Fail("the sprite \"" + sprite + "\" draws the whole kit sheet");
        ReadReports();
        m_CheckSeconds += ThreadProcessorSeconds() - checksStart;
    }

    void ReadReports()
    {
        const std::vector<ConsoleCapture::Line> lines = console->Texts();
        for (size_t index = m_ReadLines; index < lines.size(); ++index)
        {
            const ConsoleCapture::Line& line = lines[index];
            if (std::any_of(std::begin(kExpectedReports), std::end(kExpectedReports),
                            [&](std::string_view expected)
                            { return line.text.find(expected) != std::string::npos; }))
                continue;
            if (line.level == kConsoleError || line.level == kConsoleAssert)
            {
                if (IsFailedLevelLoad(line.text))
                    Fail("a failed level load: " + line.text);
                else
                    Fail("an error report: " + line.text);
            }
            if (line.level != kConsolePlain && line.level != kConsoleLog)
                CountRepeat(line.text);
        }
        m_ReadLines = lines.size();
        // Every line is read: the capture forgets them, so that a long crawl reads only the new ones.
        if (m_ReadLines > 1000)
        {
            console->Clear();
            m_ReadLines = 0;
        }
    }

    static bool IsFailedLevelLoad(const std::string& text)
    {
        return text.starts_with("Scene '") && text.find("couldn't be loaded") != std::string::npos;
    }

    void CountRepeat(const std::string& text)
    {
        std::deque<double>& times = m_ReportTimes[text];
        times.push_back(Now());
        while (!times.empty() && Now() - times.front() > 1.0)
            times.pop_front();
        if (times.size() > kRepeatsPerSecond)
            Fail("a report repeated " + std::to_string(times.size()) + " times within a second: " + text);
    }

    void Record(std::string step)
    {
        m_Path.push_back(std::move(step));
        if (m_Path.size() > 200)
            m_Path.pop_front();
    }

    void Fail(const std::string& why)
    {
        if (m_Failed)
            return;
        m_Failed = true;
        ADD_FAILURE() << why << "\nThe path that led there (its last 200 steps):\n"
                      << LastSteps(m_Path.size()) << WriteTheRecording();
    }

    // The crawl's recording up to now, written to its failure file (not while a recording is replayed); how
    // to replay it.
    std::string WriteTheRecording() const
    {
        if (m_Replaying || !m_Recorder)
            return {};
        WriteTextFile(m_FailureFile, input_recording::Write(m_Recorder->Finished()));
        return "The crawl's recording, written to " + m_FailureFile +
               ", replays with OXLEN_CRAWL_REPLAY=" + m_FailureFile +
               " and "
               "--gtest_filter=CrawlSceneTest.DISABLED_ReplaysTheCrawlRecordingThatOXLEN_CRAWL_REPLAYNames "
               "--gtest_also_run_disabled_tests\n";
    }

    static void ReplayedFrame() { s_ReplayingCrawl->Frame(); }

    std::string LastSteps(size_t count) const
    {
        std::string path;
        for (size_t index = m_Path.size() > count ? m_Path.size() - count : 0; index < m_Path.size(); ++index)
            path += "  " + m_Path[index] + "\n";
        return path;
    }

    // The figures: presses, restarts and frames (those the restarts ran among them), the processor time of
    // the process, of the main thread and of the crawler's own checks on it, and the frames a second of the
    // process's processor time; then each scene's visits, panels, presses, frames and the process's
    // processor time in its frames.
    void PrintTable(double processorSeconds, double mainThreadSeconds) const
    {
        std::printf("Crawl: %d presses, %d restarts, %lld frames (%lld in the restarts), %.1f s of processor "
                    "time (%.1f s "
                    "on the main thread, %.1f s of it in the crawler's checks), %.1f frames a second\n",
                    m_Presses, m_Episodes, static_cast<long long>(m_Frames),
                    static_cast<long long>(m_RestartFrames), processorSeconds, mainThreadSeconds,
                    m_CheckSeconds,
                    processorSeconds > 0.0 ? static_cast<double>(m_Frames) / processorSeconds : 0.0);
        std::printf("%-12s %6s %7s %8s %8s %7s %9s\n", "scene", "visits", "panels", "presses", "controls",
                    "frames", "processor");
        for (const auto& [scene, tally] : m_Tallies)
        {
            int presses = 0;
            for (const auto& [control, count] : tally.presses)
                presses += count;
            std::printf("%-12s %6d %7zu %8d %8zu %7lld %8.1fs\n", scene.c_str(), tally.visits,
                        tally.panels.size(), presses, tally.presses.size(),
                        static_cast<long long>(tally.frames), tally.processorSeconds);
            for (const auto& [panel, frames] : tally.panels)
                std::printf("    panel   %s\n", panel.c_str());
        }
        for (const std::string& found : m_Found)
            std::printf("Found (not failed): %s", found.c_str());
        std::fflush(stdout);
    }

    std::set<std::string> ScenesReached() const
    {
        std::set<std::string> scenes;
        for (const auto& [scene, tally] : m_Tallies)
            if (tally.visits > 0)
                scenes.insert(scene);
        return scenes;
    }

    bool m_Failed = false;
    LabelFaultLog m_LabelFaults;

private:
    static inline CrawlSceneTest* s_ReplayingCrawl = nullptr;
    std::optional<input_recording::Recorder> m_Recorder;
    std::string m_FailureFile;
    bool m_Replaying = false;
    std::vector<std::string> m_Found;
    InjectedFingers m_Fingers;
    std::deque<std::string> m_Path;
    std::map<std::string, SceneTally> m_Tallies;
    std::map<std::string, std::deque<double>> m_ReportTimes;
    std::string m_LastLevel;
    std::string m_LastLook;
    double m_LookSince = 0.0;
    size_t m_ReadLines = 0;
    int m_Presses = 0;
    int m_Episodes = 0;
    int64_t m_Frames = 0;
    int64_t m_RestartFrames = 0;
    double m_CheckSeconds = 0.0;
};

TEST_F(CrawlSceneTest, EveryPathFromTheTitleRunsWithoutAFaultAndReachesTheGamesScenes)
{
    Crawl(EnvironmentCount("OXLEN_CRAWL_FIRST_SEED", 1), EnvironmentCount("OXLEN_CRAWL_SEEDS", 2),
          EnvironmentCount("OXLEN_CRAWL_STEPS", 250));
    if (m_Failed)
        return;
    // Every scene of the game's scene table: the restarts' openings reach those no control of the title
    // leads to within a restart's presses.
    namespace Names = Morrowcart::SceneNames;
    const std::set<std::string> reached = ScenesReached();
    for (const std::string_view scene :
         {Names::kBoot, Names::kTitle, Names::kHub, Names::kCamp, Names::kTravel, Names::kEncounter,
          Names::kInterlude, Names::kLevelL3, Names::kLevelL2, Names::kArcade, Names::kLevelL1,
          Names::kRunEnd, Names::kCrossing, Names::kFishing})
        EXPECT_TRUE(reached.contains(std::string(scene))) << "the crawl did not reach " << scene;
}

// A failed crawl's recording, named by OXLEN_CRAWL_REPLAY, played again in a player of its own through the
// crawler's frames and checks: the failure shows again, where a debugger can stop at it.
TEST_F(CrawlSceneTest, DISABLED_ReplaysTheCrawlRecordingThatOXLEN_CRAWL_REPLAYNames)
{
    const char* path = std::getenv("OXLEN_CRAWL_REPLAY");
    ASSERT_NE(path, nullptr) << "OXLEN_CRAWL_REPLAY names no recording";
    const input_recording::ReadResult read = input_recording::Read(ReadTextFile(path));
    ASSERT_TRUE(read.recording.has_value()) << path << ": " << read.error;
    ASSERT_EQ(read.recording->start, kCrawlStart) << path << " is not a crawl's recording";
    ASSERT_EQ(read.recording->frameSeconds, kFrameSeconds);
    ReplayCrawl(*read.recording);
}
} // namespace
