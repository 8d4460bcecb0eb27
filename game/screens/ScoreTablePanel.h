#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>
#include <string>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
struct SpriteText;
} // namespace SpriteUI

namespace Morrowcart
{
struct IScoreResult;
struct LeaderboardWindow;

// The answer of an entries request: the entries of the page (or the player's own entry) and the total the
// service reports for the board.
struct ScorePageCallback : OxlenEngine::Delegate
{
    void Invoke(ScriptingList<IScoreResult*>* entries, int32_t total);
};

// The best scores of one of five boards (overall, or a category 1 to 4): the local tables of the store, or
// pages of ten of an online board in one of two scopes. Its texts are rebuilt every frame from its state;
// online requests answer later through the three callbacks.
struct ScoreTablePanel : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kRows = 10;

    OxlenEngine::GameObject* boardMenu;
    OxlenEngine::GameObject* scopeMenu;
    OxlenEngine::GameObject* onlineControls;
    SpriteUI::SpriteControlBase* signInControl;
    SpriteUI::SpriteControlBase* back100Control;
    SpriteUI::SpriteControlBase* back10Control;
    SpriteUI::SpriteControlBase* forward10Control;
    SpriteUI::SpriteControlBase* forward100Control;
    SpriteUI::SpriteControlBase* boardMenuControl;
    SpriteUI::SpriteControlBase* jumpControl;
    SpriteUI::SpriteText* titleText;
    SpriteUI::SpriteText* namesText;
    SpriteUI::SpriteText* valuesText;
    SpriteUI::SpriteText* messageText;
    bool useCategory;
    int32_t category;
    // 0 the local tables; 1 and 2 the online scopes.
    int32_t scope;
    bool waiting;
    int32_t dots;
    float dotTimer;
    ScriptingList<ScriptingString*>* names;
    ScriptingList<int32_t>* values;
    LeaderboardWindow* query;
    ScriptingList<IScoreResult*>* loaded;
    int32_t total;
    ScriptingString* message;
    int32_t playerPlace;
    // The control that opens the scope menu (optional): shown only while the service offers its sign-in.
    SpriteUI::SpriteControlBase* scopeControl;

    static inline ScoreTablePanel* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    static ScoreTablePanel* get_Instance() { return Instance; }

    // category 1, dots 1, an empty message, no entries loaded.
    void Construct();
    // The instance; the object hidden; the local scope of category 1; empty rows; a query from place 1.
    void Awake();
    // On showing: the local scope of category 1, the online controls hidden, empty rows, the sign-in control
    // by the service's two overlay flags and the scope control with it.
    void ResetView();
    void ClearRows();
    void ShowBoardMenu();
    void ShowBoard(int32_t board);
    template <int32_t Board> void ShowBoardHandler() { ShowBoard(Board); }
    void ShowOverallBoard();
    // The scope menu for a signed-in player; otherwise the service's sign-in (its achievements view).
    void OnScopeButton();
    void ShowScope(int32_t chosen);
    void ShowLocalScope() { ShowScope(0); }
    void ShowScope1() { ShowScope(1); }
    void ShowScope2() { ShowScope(2); }
    void PageBack100() { PageBack(-100); }
    void PageBack10() { PageBack(-10); }
    // Forward by the step, or to the last full page when the board ends before it: the start never passes
    // max(1, total - 9).
    void PageForward10() { PageForward(10); }
    void PageForward100() { PageForward(100); }
    void JumpToPlayer();
    void Reload();
    void HideBoardMenu();
    void HideScopeMenu();
    static void Close();

    ScriptingString* GetBoardTitle();
    // The board's identifier on the service; identifier A (after the error line) outside categories 1 to 4.
    ScriptingString* GetBoardId();
    // The chosen board's local names and values; none for a category outside 1 to 4.
    bool GetLocalTable(ScriptingArrayOf<ScriptingString*>*& localNames,
                       ScriptingArrayOf<int32_t>*& localValues);
    void LoadPlayerEntry();
    void LoadPage();
    void OnPlayerEntryLoaded(ScriptingList<IScoreResult*>* entries, int32_t reported);
    void OnPageLoaded(ScriptingList<IScoreResult*>* entries, int32_t reported);
    void OnLoadFailed(ScriptingString* text);
    // The panel's texts and controls from its state; the dots advance by the frame time while waiting.
    void Refresh();
    static void LogScore(IScoreResult* entry);

    // An entry's name, value and place on its board.
    static std::string EntryName(IScoreResult* entry);
    static int32_t EntryValue(IScoreResult* entry);
    static int32_t EntryPlace(IScoreResult* entry);

private:
    void PageBack(int32_t step);
    void PageForward(int32_t step);
    std::string OnlineTitle();
};

void RegisterScoreTablePanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
