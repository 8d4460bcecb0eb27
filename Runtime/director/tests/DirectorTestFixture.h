#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Runtime/director/graph/Playable.h"
#include "Runtime/director/manager/DirectorManager.h"
#include "Runtime/director/player/DirectorPlayer.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "script_api/director/Playables.h"

#include <optional>
#include <string>
#include <vector>

namespace director_scripts
{
namespace api = OxlenEngine::Experimental::Director;

inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

inline std::string Time(double seconds)
{
    return std::to_string(static_cast<int>(seconds * 1000.0 + 0.5));
}

// A playable with all four callbacks; each logs what it receives (times in milliseconds).
struct RecordingPlayable : api::Playable
{
    void PrepareFrame(api::FrameData frame)
    {
        Log().push_back("PrepareFrame " + std::to_string(frame.m_FrameID) + " " + Time(frame.m_Time) + " " +
                        Time(frame.m_PreviousTime) + (GetTimeManager().IsInFixedStep() ? " fixed" : ""));
    }
    void ProcessFrame(api::FrameData frame, ScriptingObject* user)
    {
        Log().push_back("ProcessFrame " + std::to_string(frame.m_FrameID) + (user != nullptr ? " user" : ""));
    }
    void OnSetTime(float time) { Log().push_back("OnSetTime " + Time(time)); }
    void OnSetPlayState(api::PlayState state)
    {
        Log().push_back("OnSetPlayState " + std::to_string(int(state)));
    }
};

// A playable whose class defines only "OnSetTime"; its base class defines "PrepareFrame" below Playable.
struct TimeOnlyPlayable : api::Playable
{
    void OnSetTime(float time) { Log().push_back("only OnSetTime " + Time(time)); }
};
struct PreparingBase : api::Playable
{
    void PrepareFrame(api::FrameData) { Log().push_back("base PrepareFrame"); }
};
struct DerivedFromPreparing : PreparingBase
{
};

// A playable without any of the four callbacks.
struct SilentPlayable : api::Playable
{
    void Unrelated() {}
};

inline void RegisterDirectorTestScripts(script_runtime::ImageBuilder& image)
{
    image.Class<RecordingPlayable, api::Playable>("Game", "RecordingPlayable")
        .Method<&RecordingPlayable::PrepareFrame>("PrepareFrame")
        .Method<&RecordingPlayable::ProcessFrame>("ProcessFrame")
        .Method<&RecordingPlayable::OnSetTime>("OnSetTime")
        .Method<&RecordingPlayable::OnSetPlayState>("OnSetPlayState");
    image.Class<TimeOnlyPlayable, api::Playable>("Game", "TimeOnlyPlayable")
        .Method<&TimeOnlyPlayable::OnSetTime>("OnSetTime");
    image.Class<PreparingBase, api::Playable>("Game", "PreparingBase")
        .Method<&PreparingBase::PrepareFrame>("PrepareFrame");
    image.Class<DerivedFromPreparing, PreparingBase>("Game", "DerivedFromPreparing");
    image.Class<SilentPlayable, api::Playable>("Game", "SilentPlayable")
        .Method<&SilentPlayable::Unrelated>("Unrelated");
}
} // namespace director_scripts

// A player whose time mode and phase the test sets, which may ask for a further phase callback and logs the
// topology changes it is told about.
class TestDirectorPlayer : public DirectorPlayer
{
    OXLEN_CLASS_WITH_ID(TestDirectorPlayer, DirectorPlayer, 319, false)

public:
    TestDirectorPlayer(MemoryLabel label, ObjectCreationMode mode) : DirectorPlayer(label, mode) {}

    int32_t GetTimeUpdateMode() const override { return timeUpdateMode; }
    void ChoosePhase() override
    {
        if (m_Graph != nullptr && !m_Graph->started)
            m_Graph->phase = phase;
    }
    void GetPhaseCallbacks(dynamic_array<PhaseCallbackRequest>& requests) override
    {
        DirectorPlayer::GetPhaseCallbacks(requests);
        if (extraCallbackPhase.has_value())
            requests.push_back(PhaseCallbackRequest{&LogPhaseCallback, *extraCallbackPhase});
    }
    void OnTopologyChanged(DirectorFrameData& frame, Playable*, int32_t) override
    {
        director_scripts::Log().push_back("OnTopologyChanged flags " + std::to_string(frame.changeFlags));
    }

    static void LogPhaseCallback(const dynamic_array<PhaseBinding>& bindings)
    {
        director_scripts::Log().push_back("phase callback " + std::to_string(bindings.size()));
    }

    int32_t timeUpdateMode = kGraphTimeScaledByPlayer;
    uint32_t phase = kDefaultDirectorPhase;
    std::optional<uint32_t> extraCallbackPhase;
};

// The script API's engine with the Director's classes and the test image, an awake script manager, the
// DirectorManager, the job queue (so that native graphs really go to workers), and frames run by the player
// loop (1/8 s each, one fixed step of 1/8 s).
class DirectorTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"DirectorTests.dll", &director_scripts::RegisterDirectorTestScripts}};
    }
    void RegisterFurtherClasses() override
    {
        RegisterScriptBehaviourClasses();
        RegisterDirectorPlayerClass();
        RegisterClassOf<TestDirectorPlayer>();
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        director_scripts::Log().clear();
        MakeAwakeScriptManager({"DirectorTests.dll"});
        m_OwnsJobQueue = GetJobQueue() == nullptr;
        CreateJobQueue();
        CreateDirectorManager();
        frames.emplace();
    }
    void TearDown() override
    {
        frames.reset();
        DestroyDirectorManager();
        if (m_OwnsJobQueue)
            DestroyJobQueue();
        ScriptApiTest::TearDown();
    }

    static ScriptingClass* TestClass(const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage("DirectorTests.dll"), "Game", name);
    }
    static DirectorManager& Manager() { return *GetDirectorManager(); }
    // A scripted playable of the test class; the manager deletes it.
    static Playable* MakeScripted(const char* className)
    {
        return NewPlayable<Playable>(TestClass(className));
    }
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(director_scripts::Log());
        return log;
    }

    std::optional<PlayerLoopFrames> frames;

private:
    bool m_OwnsJobQueue = false;
};
