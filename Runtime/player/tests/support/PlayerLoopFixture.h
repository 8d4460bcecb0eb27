#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/behaviours/BehaviourManagers.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/events/GUIEventManager.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "support/PlayerClassesFixture.h"
#include "support/RecordingServices.h"

#include <string>
#include <utility>
#include <vector>

// Every part of a frame as a recording stand-in writing to one log: the subsystems above the player, the
// module hooks (filled by FillAllHooks), the behaviour managers' passes, the delayed calls, the audio module
// and the network managers. The time manager runs on a clock the test advances.
class PlayerLoopTest : public PlayerClassesTest
{
protected:
    // 1/16 is an exact binary fraction, so fixed steps add up without rounding. A frame of 0.125 s
    // is worth exactly two of them.
    static constexpr float kFixedStep = 0.0625f;

    void SetUp() override
    {
        PlayerClassesTest::SetUp();
        s_Log = &log;
        CreateGUIEventManager(nullptr);
        time = Produce<TimeManager>();
        time->SetRealTimeSource(&Now);
        time->SetFixedDeltaTime(kFixedStep);
        // s_Now keeps running from one test to the next, so the clock is reset against whatever it
        // shows now.
        time->ResetTime(true);
        SetManagerInSlot(kTimeManagerSlot, time);
        input = Produce<InputManager>();
        SetManagerInSlot(kInputManagerSlot, input);
        buildSettings = Produce<BuildSettings>();
        SetManagerInSlot(kBuildSettingsSlot, buildSettings);
        // This manager is a member of the fixture, unlike the produced ones, so TearDown must
        // empty the slot before the member is destroyed.
        SetManagerInSlot(kDelayedCallManagerSlot, &delayedCalls);
        SetAudioModule(&audio);
        behaviour.AddToManager();
        genericBehaviour.AddToManager();
        // Past the counting frame and the nominal first step.
        PlayerLoop(false, true, nullptr);
        PlayerLoop(false, true, nullptr);
        // Drops what the two startup frames logged, so that a test sees only its own frames.
        log.clear();
    }

    void TearDown() override
    {
        // A hook left in the table would be called by a later test's frame and write to this
        // test's log pointer.
        for (int32_t slot = 0; slot < ModuleHookTable::kSlotCount; ++slot)
            GetModuleHooks().Set(slot, nullptr);
        SetAudioModule(nullptr);
        SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
        behaviour.RemoveFromManager();
        genericBehaviour.RemoveFromManager();
        s_HookAction = {-1, nullptr};
        DestroyGUIEventManager(nullptr);
        // Cleared only after everything that writes to it has been uninstalled.
        s_Log = nullptr;
        PlayerClassesTest::TearDown();
    }

    // Expands to one Set call per slot, each with its own instantiation of RecordHook.
    template <int32_t... Slots> static void FillHooks(std::integer_sequence<int32_t, Slots...>)
    {
        (GetModuleHooks().Set(Slots, &RecordHook<Slots>), ...);
    }
    static void FillAllHooks()
    {
        FillHooks(std::make_integer_sequence<int32_t, ModuleHookTable::kSlotCount>());
    }

    // Hooks are plain functions without arguments, so the slot number has to be part of the type:
    // RecordHook<3> logs "slot 3". The action runs after the entry is logged, so whatever it logs
    // itself follows that entry. There is one action at a time; a second OnHook replaces the
    // first.
    template <int32_t Slot> static void RecordHook()
    {
        s_Log->push_back("slot " + std::to_string(Slot));
        if (s_HookAction.first == Slot && s_HookAction.second != nullptr)
            s_HookAction.second();
    }
    // Runs the function inside the slot's hook (after logging it).
    static void OnHook(int32_t slot, void (*action)()) { s_HookAction = {slot, action}; }

    // One frame whose real time advances by the given seconds.
    void Frame(double seconds, PlayerLoopWorker* worker = nullptr)
    {
        s_Now += seconds;
        PlayerLoop(false, true, worker);
    }

    static double Now() { return s_Now; }

public:
    static void Log(std::string entry) { s_Log->push_back(std::move(entry)); }

protected:
    class RecordingDelayedCalls : public DelayedCallManager
    {
    public:
        using DelayedCallManager::DelayedCallManager;
        // Replaces the base update entirely, so scheduled calls do not run in these tests; only
        // the mode is logged.
        void Update(uint32_t mode) override { s_Log->push_back("DelayedCalls " + std::to_string(mode)); }
    };

    // Logs its passes; the generic one is updated by the update manager after the late stage.
    class RecordingBehaviour : public Behaviour
    {
        OXLEN_CLASS_WITH_ID(RecordingBehaviour, Behaviour, 0, false)
    public:
        explicit RecordingBehaviour(bool generic)
            : Behaviour(kMemBaseObject, kCreateObjectDefault), m_Generic(generic), m_Update(this),
              m_Fixed(this), m_Late(this)
        {
        }
        void Update() override { s_Log->push_back(m_Generic ? "GenericUpdate" : "Update"); }
        void FixedUpdate() override { s_Log->push_back("FixedUpdate"); }
        void LateUpdate() override { s_Log->push_back("LateUpdate"); }
        void AddToManager() override
        {
            // The generic behaviour joins the update manager alone and logs "GenericUpdate". The
            // other one joins three lists and logs once for each pass.
            if (m_Generic)
            {
                GetUpdateManager().AddBehaviour(m_Update, 0);
                return;
            }
            GetBehaviourManager().AddBehaviour(m_Update, 0);
            GetFixedBehaviourManager().AddBehaviour(m_Fixed, 0);
            GetLateBehaviourManager().AddBehaviour(m_Late, 0);
        }
        void RemoveFromManager() override
        {
            // All three nodes are unlinked whichever were added; for the generic behaviour the
            // last two were never in a list.
            m_Update.Unlink();
            m_Fixed.Unlink();
            m_Late.Unlink();
        }

    private:
        bool m_Generic;
        UpdateListNode m_Update;
        UpdateListNode m_Fixed;
        UpdateListNode m_Late;
    };

    class RecordingAudio : public IAudio
    {
    public:
        void SetPaused(bool paused) override { s_Log->push_back(paused ? "Audio paused" : "Audio resumed"); }
        void FixedStep() override { s_Log->push_back("Audio FixedStep"); }
        void LateStep() override { s_Log->push_back("Audio LateStep"); }
        void Shutdown() override { s_Log->push_back("Audio Shutdown"); }
        void RenderStep() override { s_Log->push_back("Audio RenderStep"); }
        void SceneChangeStep() override { s_Log->push_back("Audio SceneChangeStep"); }
    };

    // Static because the hooks and the clock source are plain functions with no access to the
    // fixture object.
    static inline std::vector<std::string>* s_Log = nullptr;
    static inline double s_Now = 100.0;
    static inline std::pair<int32_t, void (*)()> s_HookAction = {-1, nullptr};

    // Declared before services, which is built from it: members are initialized in the order of
    // their declaration.
    std::vector<std::string> log;
    RecordingServices services{log};
    ScopedTestScreen screen;
    RecordingDelayedCalls delayedCalls{kMemBaseObject, kCreateObjectDefault};
    RecordingAudio audio;
    RecordingBehaviour behaviour{false};
    RecordingBehaviour genericBehaviour{true};
    // These three belong to the object registry and are destroyed by the base TearDown, so they
    // are not deleted here.
    TimeManager* time = nullptr;
    InputManager* input = nullptr;
    BuildSettings* buildSettings = nullptr;
};
