#pragma once
#include "game/services/PlatformService.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/social/SocialObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A leaderboard result of the social platform: the label (empty), the local player's score clamped to the
// 32-bit range and the player's rank.
struct ScoreResult : ScriptingObject
{
    ScriptingString* Label;
    int32_t EntryValueA;
    int32_t EntryValueB;

    // From the platform's score object: its value and its rank.
    void ConstructFromScore(OxlenEngine::SocialPlatforms::SocialScore* score);
    ScriptingString* get_Label() { return Label; }
    void set_Label(ScriptingString* value) { Label = value; }
    int32_t get_EntryValueA() { return EntryValueA; }
    void set_EntryValueA(int32_t value) { EntryValueA = value; }
    int32_t get_EntryValueB() { return EntryValueB; }
    void set_EntryValueB(int32_t value) { EntryValueB = value; }
};

// The back end over the engine's social API (Game Center here): it signs the player in, reads the platform's
// achievement progress into the registry, reports progress and completions, posts scores and reads the
// player's entry back, and opens the platform's achievements view. The registry keeps fractions of 0 to 1;
// the platform speaks percent, so reports are multiplied by 100 and read-backs divided by 100. Whole saves go
// to the persistence store's alternate file as in the stub back end.
struct SocialPlatformService : OxlenEngine::MonoBehaviour
{
    using Iterator = script_runtime::ScriptIterator;

    // One frame, then the sign-in and onReady without waiting for the sign-in's answer.
    Iterator Initialise(ActionCallback* onReady);
    bool UsesPlatformTextInput() { return false; }
    bool RemoteSaveEnabled() { return false; }
    bool PanelFlag() { return false; }
    bool SpareFlagA() { return false; }
    bool RemoteLoadMarkerFlag() { return false; }
    bool WebLinksFlag() { return true; }
    bool SpareFlagB() { return false; }
    bool FacingFlag() { return false; }
    bool SpareFlagC() { return true; }
    bool ChoiceFlag() { return false; }
    // No online board: every page request fails and the player is never taken as signed in, so the score
    // table offers neither the sign-in nor the online scopes.
    bool OverlayFlagA() { return false; }
    bool OverlayFlagB() { return false; }
    bool InputMappingFlag() { return false; }
    float CameraZoomFactor() { return 1.0f; }
    ScriptingString* GetPlatformName();
    ScriptingString* GetTimestampText();
    Iterator SaveAll(ScriptingString* text, ActionCallback* onSaved, TextCallback* onFailed);
    Iterator LoadAll(TextCallback* onLoaded, TextCallback* onFailed);
    Iterator SaveSlot(ScriptingString* text, int32_t slot, ActionCallback* onSaved, TextCallback* onFailed);
    Iterator LoadSlot(int32_t slot, TextCallback* onLoaded, TextCallback* onFailed);
    // Reports the score, then loads the player's entry of the board whatever the report's answer; onResult
    // gets the entry (null without one) after a successful report, onFailed a fixed text after a failed one.
    Iterator ReportScore(ScriptingString* board, int32_t score, ScoreResultCallback* onResult,
                         TextCallback* onFailed);
    Iterator RequestEntries(ScriptingString* board, ScriptingObject* request,
                            ScriptingMulticastDelegate* onResult, TextCallback* onFailed);
    // Both taken as strings (another class raises the invalid cast), compared ordinally; two nulls match.
    bool IdentifiersMatch(ScriptingObject* a, ScriptingObject* b);
    void RegisterAchievements(AchievementRegistry* registry);
    void ReportAchievementProgress(AchievementRecord* record, int32_t count);
    // Reports 100 % and asks for the achievement's popup whatever the platform answers.
    void UnlockAchievement(AchievementRecord* record);
    bool IsAchievementUnlocked(AchievementRecord* record);
    ScriptingString* GetLabelText();
    void ShowTextInput(ScriptingString*, ScriptingString*, SpriteUI::UITextField*, TextInputDoneCallback*,
                       TextInputCancelCallback*)
    {
    }
    void SpareCall() {}
    void ShowAchievements();
    ScriptingString* GetAlternateLabelText();
    bool NeedsServiceWait() { return false; }

    // The sign-in's answer: signed in, the platform's achievements are loaded.
    void OnAuthenticated(bool success);
    // Each achievement's progress, in percent, into the registry as a fraction; a null list loads none
    // (warned).
    void
    OnAchievementsLoaded(ScriptingArrayOf<OxlenEngine::SocialPlatforms::SocialAchievement*>* achievements);
};

// The platform's identifier of each achievement key (the registry's record order: keys 0 to 17, 27, 19 to 26,
// 18).
ScriptingString* SocialAchievementIdentifier(int32_t key);

void RegisterSocialPlatformService(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
