#pragma once
#include "game/services/AchievementRecord.h"
#include "game/services/LeaderboardWindow.h"
#include "game/services/PlatformService.h"
#include "support/ServicesFixture.h"

#include <map>
#include <string>

// A platform back end for tests: its answers differ from the stub's, its calls are noted in the test log, and
// its coroutines log their start, take kFrames frames and then answer (a fetch fails with fetchFailure set;
// the remote-save answer is remoteSaveAnswer); the entry request runs until it is stopped.
namespace services_test
{
using script_runtime::ScriptIterator;

inline void Note(const std::string& line)
{
    ServicesTest::Log().push_back(line);
}

struct ScriptedService : OxlenEngine::MonoBehaviour
{
    using Iterator = ScriptIterator;
    static constexpr int kFrames = 3;
    static inline bool remoteSaveAnswer = true;
    static inline bool fetchFailure = false;
    // The slot loads' answers by slot; a slot without one answers "slot <n>".
    static inline std::map<int32_t, std::string> slotTexts;
    // The texts of the slot saves by slot.
    static inline std::map<int32_t, std::string> savedSlotTexts;

    // An initialisation without a ready callback only runs.
    Iterator Initialise(Morrowcart::ActionCallback* onReady)
    {
        Note("Initialise");
        for (int i = 0; i < kFrames; ++i)
            co_yield nullptr;
        if (onReady != nullptr)
            Call(onReady);
    }
    // The platform's own dialog takes the text; the name screens' tests set it.
    static inline bool platformTextInput = true;
    bool UsesPlatformTextInput() { return platformTextInput; }
    bool RemoteSaveEnabled() { return remoteSaveAnswer; }
    bool PanelFlag() { return false; }
    bool SpareFlagA() { return false; }
    bool RemoteLoadMarkerFlag() { return false; }
    bool WebLinksFlag() { return false; }
    bool SpareFlagB() { return false; }
    bool FacingFlag() { return false; }
    bool SpareFlagC() { return true; }
    bool ChoiceFlag() { return true; }
    bool OverlayFlagA() { return true; }
    // Whether the player is signed in; the score table's tests clear it.
    static inline bool signedIn = true;
    bool OverlayFlagB() { return signedIn; }
    bool InputMappingFlag() { return true; }
    float CameraZoomFactor() { return 2.0f; }
    ScriptingString* GetPlatformName() { return ServicesTest::S("scripted"); }
    ScriptingString* GetTimestampText() { return ServicesTest::S("now"); }
    Iterator SaveAll(ScriptingString* text, Morrowcart::ActionCallback* onSaved, Morrowcart::TextCallback*)
    {
        Note("SaveAll " + ServicesTest::Text(text));
        for (int i = 0; i < kFrames; ++i)
            co_yield nullptr;
        Call(onSaved);
    }
    Iterator LoadAll(Morrowcart::TextCallback* onLoaded, Morrowcart::TextCallback* onFailed)
    {
        Note("LoadAll");
        for (int i = 0; i < kFrames; ++i)
            co_yield nullptr;
        if (fetchFailure)
            Call(onFailed, ServicesTest::S("offline"));
        else
            Call(onLoaded, ServicesTest::S("whole save"));
    }
    Iterator SaveSlot(ScriptingString* text, int32_t slot, Morrowcart::ActionCallback* onSaved,
                      Morrowcart::TextCallback*)
    {
        Note("SaveSlot " + std::to_string(slot));
        savedSlotTexts[slot] = ServicesTest::Text(text);
        for (int i = 0; i < kFrames; ++i)
            co_yield nullptr;
        Call(onSaved);
    }
    Iterator LoadSlot(int32_t slot, Morrowcart::TextCallback* onLoaded, Morrowcart::TextCallback*)
    {
        Note("LoadSlot " + std::to_string(slot));
        for (int i = 0; i < kFrames; ++i)
            co_yield nullptr;
        const auto answer = slotTexts.find(slot);
        Call(onLoaded,
             ServicesTest::S(answer != slotTexts.end() ? answer->second : "slot " + std::to_string(slot)));
    }
    Iterator ReportScore(ScriptingString* board, int32_t score, Morrowcart::ScoreResultCallback*,
                         Morrowcart::TextCallback*)
    {
        Note("ReportScore " + ServicesTest::Text(board) + " " + std::to_string(score));
        co_return;
    }
    // A leaderboard window's request record is noted with the board.
    Iterator RequestEntries(ScriptingString* board, ScriptingObject* request, ScriptingMulticastDelegate*,
                            Morrowcart::TextCallback*)
    {
        std::string record;
        if (request != nullptr)
        {
            const auto entries = script_runtime::Unbox<Morrowcart::EntriesRequest>(request);
            const auto range = script_runtime::Unbox<Morrowcart::EntriesRange>(entries.range);
            record = ": kind " + std::to_string(entries.kind) + ", second " + std::to_string(entries.second) +
                     ", range " + std::to_string(range.first) + " " + std::to_string(range.last);
        }
        Note("RequestEntries " + ServicesTest::Text(board) + record);
        for (int i = 0; i < kFrames; ++i)
            co_yield nullptr;
        Note("RequestEntries " + ServicesTest::Text(board) + " answered");
    }
    bool IdentifiersMatch(ScriptingObject* a, ScriptingObject* b)
    {
        return ServicesTest::Text(static_cast<ScriptingString*>(a)) ==
               ServicesTest::Text(static_cast<ScriptingString*>(b));
    }
    void RegisterAchievements(Morrowcart::AchievementRegistry*) { Note("RegisterAchievements"); }
    void ReportAchievementProgress(Morrowcart::AchievementRecord* record, int32_t count)
    {
        Note("ReportAchievementProgress " + std::to_string(record->key) + " " + std::to_string(count));
    }
    void UnlockAchievement(Morrowcart::AchievementRecord* record)
    {
        Note("UnlockAchievement " + std::to_string(record->key));
    }
    bool IsAchievementUnlocked(Morrowcart::AchievementRecord*) { return true; }
    ScriptingString* GetLabelText() { return ServicesTest::S("label"); }
    // The last dialog opened: its field and its two callbacks.
    static inline SpriteUI::UITextField* dialogField = nullptr;
    static inline Morrowcart::TextInputDoneCallback* dialogDone = nullptr;
    static inline Morrowcart::TextInputCancelCallback* dialogCancelled = nullptr;
    void ShowTextInput(ScriptingString* prompt, ScriptingString* currentText, SpriteUI::UITextField* field,
                       Morrowcart::TextInputDoneCallback* onDone,
                       Morrowcart::TextInputCancelCallback* onCancelled)
    {
        Note("ShowTextInput " + ServicesTest::Text(prompt) + " " + ServicesTest::Text(currentText));
        dialogField = field;
        dialogDone = onDone;
        dialogCancelled = onCancelled;
    }
    void SpareCall() { Note("SpareCall"); }
    void ShowAchievements() { Note("ShowAchievements"); }
    ScriptingString* GetAlternateLabelText() { return ServicesTest::S("alternate"); }
    static inline bool needsWait = false;
    bool NeedsServiceWait() { return needsWait; }
};

inline void RegisterScriptedService(script_runtime::ImageBuilder& image)
{
    auto builder = image.Class<ScriptedService, OxlenEngine::MonoBehaviour>("", "ScriptedService");
    Morrowcart::RegisterPlatformServiceClass(builder);
}

} // namespace services_test
