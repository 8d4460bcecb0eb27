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
// The back end of a build without a platform service: fixed capability answers, platform operations that do
// nothing, and the whole save kept in the persistence store's save file: SaveAll writes it through the
// store's atomic replace, LoadAll reads the file the store chooses. Every coroutine ends in its first step; a
// file error reaches onFailed with a fixed text and the path. Slot saves, slot loads and entry requests fail.
struct StubPlatformService : OxlenEngine::MonoBehaviour
{
    using Iterator = script_runtime::ScriptIterator;

    Iterator Initialise(ActionCallback* onReady);
    bool UsesPlatformTextInput() { return false; }
    bool RemoteSaveEnabled() { return false; }
    bool PanelFlag() { return true; }
    bool SpareFlagA() { return true; }
    bool RemoteLoadMarkerFlag() { return true; }
    bool WebLinksFlag() { return true; }
    bool SpareFlagB() { return true; }
    bool FacingFlag() { return true; }
    bool SpareFlagC() { return false; }
    bool ChoiceFlag() { return false; }
    bool OverlayFlagA() { return false; }
    bool OverlayFlagB() { return false; }
    bool InputMappingFlag() { return false; }
    float CameraZoomFactor() { return 1.0f; }
    // The name of the engine's current platform value.
    ScriptingString* GetPlatformName();
    // The current local date and time in the save's date form.
    ScriptingString* GetTimestampText();
    Iterator SaveAll(ScriptingString* text, ActionCallback* onSaved, TextCallback* onFailed);
    Iterator LoadAll(TextCallback* onLoaded, TextCallback* onFailed);
    Iterator SaveSlot(ScriptingString* text, int32_t slot, ActionCallback* onSaved, TextCallback* onFailed);
    Iterator LoadSlot(int32_t slot, TextCallback* onLoaded, TextCallback* onFailed);
    Iterator ReportScore(ScriptingString* board, int32_t score, ScoreResultCallback* onResult,
                         TextCallback* onFailed);
    Iterator RequestEntries(ScriptingString* board, ScriptingObject* request,
                            ScriptingMulticastDelegate* onResult, TextCallback* onFailed);
    // The same object only.
    bool IdentifiersMatch(ScriptingObject* a, ScriptingObject* b) { return a == b; }
    void RegisterAchievements(AchievementRegistry*) {}
    void ReportAchievementProgress(AchievementRecord*, int32_t) {}
    void UnlockAchievement(AchievementRecord*) {}
    bool IsAchievementUnlocked(AchievementRecord*) { return false; }
    ScriptingString* GetLabelText();
    void ShowTextInput(ScriptingString*, ScriptingString*, SpriteUI::UITextField*, TextInputDoneCallback*,
                       TextInputCancelCallback*)
    {
    }
    void SpareCall() {}
    void ShowAchievements() {}
    ScriptingString* GetAlternateLabelText();
    bool NeedsServiceWait() { return false; }
};

// The name of the engine's current platform value ("IPhonePlayer"; a value without a name its number) and the
// current local date and time in the save's date form: the answers of the back ends without a platform
// service of their own for them.
ScriptingString* CurrentPlatformName();
ScriptingString* CurrentTimestampText();

// The whole save of the back ends that keep it in the local save files: SaveAll writes the text to the save
// file (onSaved, else onFailed with the failure text and the file's path); LoadAll reads the newest save file
// (onLoaded with its text; onFailed with the load failure text when there is none, else with the read failure
// text and the path).
void SaveAllToLocalFile(ScriptingString* text, ActionCallback* onSaved, TextCallback* onFailed);
void LoadAllFromLocalFile(TextCallback* onLoaded, TextCallback* onFailed);

void RegisterStubPlatformService(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
