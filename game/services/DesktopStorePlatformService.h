#pragma once
#include "game/services/PlatformService.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The back end for the desktop game store: achievements and stats, remote storage, leaderboards, the store
// overlay and its text input. The facade never adds it, and the store's client is not part of this platform:
// each store call raises the invalid-operation error of the client's wrapper, and nothing after it runs. What
// runs before the first store call, and the constant answers, are the back end's own.
struct DesktopStorePlatformService : OxlenEngine::MonoBehaviour
{
    using Iterator = script_runtime::ScriptIterator;

    // Set and cleared by the store's overlay notification.
    bool overlayOpen;
    // What ShowTextInput keeps for the text-input dialog's answer.
    SpriteUI::UITextField* textField;
    TextInputDoneCallback* textSubmitted;
    TextInputCancelCallback* textCancelled;

    Iterator Initialise(ActionCallback* onReady);
    bool UsesPlatformTextInput() { return true; }
    bool RemoteSaveEnabled() { return false; }
    bool PanelFlag() { return true; }
    bool SpareFlagA() { return true; }
    bool RemoteLoadMarkerFlag() { return true; }
    bool WebLinksFlag() { return true; }
    bool SpareFlagB() { return false; }
    bool FacingFlag() { return false; }
    bool SpareFlagC() { return true; }
    bool ChoiceFlag() { return false; }
    bool OverlayFlagA() { return true; }
    bool OverlayFlagB() { return true; }
    bool InputMappingFlag() { return overlayOpen; }
    float CameraZoomFactor() { return 1.0f; }
    ScriptingString* GetPlatformName();
    ScriptingString* GetTimestampText();
    // The remote storage's quota asked first.
    Iterator SaveAll(ScriptingString* text, ActionCallback* onSaved, TextCallback* onFailed);
    // The persistence store loaded, then the remote storage asked about the save file.
    Iterator LoadAll(TextCallback* onLoaded, TextCallback* onFailed);
    // End at once; no callback.
    Iterator SaveSlot(ScriptingString* text, int32_t slot, ActionCallback* onSaved, TextCallback* onFailed);
    Iterator LoadSlot(int32_t slot, TextCallback* onLoaded, TextCallback* onFailed);
    // A log line, then the board looked up.
    Iterator ReportScore(ScriptingString* board, int32_t score, ScoreResultCallback* onResult,
                         TextCallback* onFailed);
    Iterator RequestEntries(ScriptingString* board, ScriptingObject* request,
                            ScriptingMulticastDelegate* onResult, TextCallback* onFailed);
    // Ordinal equality of two texts; an identifier that is not a text is the invalid-cast error.
    bool IdentifiersMatch(ScriptingObject* a, ScriptingObject* b);
    // The store's 28 names given to the registry's keys.
    void RegisterAchievements(AchievementRegistry* registry);
    // The store call only while the life-cycle object exists.
    void ReportAchievementProgress(AchievementRecord* record, int32_t count);
    void UnlockAchievement(AchievementRecord* record);
    // The life cycle's count of the record's key has reached the record's target.
    bool IsAchievementUnlocked(AchievementRecord* record);
    ScriptingString* GetLabelText();
    // The field and the two callbacks kept, then the overlay's text input asked for (at most 30 characters).
    void ShowTextInput(ScriptingString* prompt, ScriptingString* currentText, SpriteUI::UITextField* field,
                       TextInputDoneCallback* onSubmitted, TextInputCancelCallback* onCancelled);
    void SpareCall() {}
    void ShowAchievements() {}
    ScriptingString* GetAlternateLabelText();
    bool NeedsServiceWait() { return false; }

    // The store's notifications: the overlay opened or closed (opening pauses the game unless the store's
    // remote-save blocking flag is set), a warning of the client (logged), the text input's submitted text
    // (handed with the kept field to the kept callback when there is one).
    void OnOverlayActivated(bool active);
    void OnClientWarning(ScriptingString* text);
    void OnTextSubmitted(ScriptingString* text);

    // The store's stat name of an achievement key; the empty text for a key without one.
    static ScriptingString* StatNameForKey(int32_t key);
    // Sets the key's stat in the store when the key has a stat name.
    static void SetStatForKey(int32_t key, int32_t value);
    // The registry key the store's name N<index> is given to.
    static int32_t KeyOfStoreName(int32_t index);
};

void RegisterDesktopStorePlatformService(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
