/*
 * Shows a score table, either from the local arrays in GameStateStore (scope 0) or page by page
 * from an online board. An online view takes two requests: LoadPlayerEntry asks for the player's
 * own place, and its callback calls LoadPage for the visible rows. The callbacks store rows, total
 * and message and clear the waiting flag; Refresh, registered as the per-frame Update, turns that
 * state into texts and enabled controls. Handlers therefore change state and leave most drawing to
 * the next frame. Awake must have run first, since it creates the query that paging and drawing
 * use.
 */
#include "game/screens/ScoreTablePanel.h"

#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "game/flow/SceneController.h"
#include "game/screens/ScoreTableTexts.h"
#include "game/services/LeaderboardWindow.h"
#include "game/services/PlatformCallbacks.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/time/Time.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <string>

namespace Morrowcart
{
namespace
{
namespace TableTexts = ScoreTableTexts;
// Time between two steps of the loading dots, measured against the frame's delta time.
constexpr float kDotPeriod = 0.25f;

// The method is looked up by its script name, so the string must match a name registered in
// RegisterScoreTablePanel. Renaming a callback means changing both places.
template <typename Callback> Callback* PanelCallback(ScoreTablePanel* panel, std::string_view method)
{
    return static_cast<Callback*>(OxlenEngine::Delegate::Create(
        script_runtime::ClassOf<Callback>(), panel,
        SpriteUI::MethodNamed(script_runtime::ClassOf<ScoreTablePanel>(), method)));
}

// The result of one of the entry interface's getters, dispatched to the entry's class.
ScriptingObject* CallEntry(IScoreResult* entry, const char* getter)
{
    Required(entry);
    const ScriptingClass* entryInterface = script_runtime::ClassOf<IScoreResult>();
    for (ScriptingMethodInfo* method : entryInterface->methods)
    {
        if (method->name != getter)
            continue;
        // An exception thrown inside the getter comes back through this variable and is raised
        // again here, so the caller sees it as if it had called the getter directly.
        ScriptingObject* exception = nullptr;
        ScriptingObject* result = script_runtime::Invoke(method, entry, nullptr, &exception);
        if (exception != nullptr)
            script_runtime::Raise(exception);
        return result;
    }
    // Reached only when the interface has no method of that name.
    RaiseNullReference();
}

// The label shows the text; one that already shows it is left alone, so that a frame whose texts are
// unchanged lays out nothing again.
void ShowTextOnce(SpriteUI::SpriteText* label, std::string_view text)
{
    if (Required(label)->text != nullptr && Utf8(label->text) == text)
        return;
    label->set_Text(NewString(text));
}

void SetEnabled(SpriteUI::SpriteControlBase* control, bool enabled)
{
    Required(control)->set_InputEnabled(enabled);
}

int32_t QueryStart(LeaderboardWindow* query)
{
    return Required(query)->firstEntry;
}
} // namespace

void ScorePageCallback::Invoke(ScriptingList<IScoreResult*>* entries, int32_t total)
{
    // The list goes in as the pointer itself, the integer as the address of the parameter, which
    // stays valid for the length of the call.
    void* arguments[] = {entries, &total};
    InvokeWithArguments(arguments);
}

std::string ScoreTablePanel::EntryName(IScoreResult* entry)
{
    return Utf8(static_cast<ScriptingString*>(CallEntry(entry, "get_Label")));
}

// The getter hands its number back as a boxed object, which is unboxed here; EntryPlace works the
// same way.
int32_t ScoreTablePanel::EntryValue(IScoreResult* entry)
{
    return script_runtime::Unbox<int32_t>(CallEntry(entry, "get_EntryValueA"));
}

int32_t ScoreTablePanel::EntryPlace(IScoreResult* entry)
{
    return script_runtime::Unbox<int32_t>(CallEntry(entry, "get_EntryValueB"));
}

// Categories run from 1 to 4, and a playerPlace of -1 means that the player's place is not known.
void ScoreTablePanel::Construct()
{
    category = 1;
    dots = 1;
    message = NewString("");
    loaded = script_runtime::New<ScriptingList<IScoreResult*>>();
    playerPlace = -1;
}

// The panel hides itself at start. ResetView is also registered as OnEnable, so the view is reset
// when the panel is shown again, while the query made here is kept.
void ScoreTablePanel::Awake()
{
    Instance = this;
    get_gameObject()->SetActive(false);
    scope = 0;
    useCategory = true;
    ClearRows();
    query = script_runtime::New<LeaderboardWindow>();
    query->Construct();
}

// Returns to the local scope and the category boards with empty rows. The chosen category, the
// query's position and the waiting flag stay as they are; waiting has no effect on drawing while
// scope is 0.
void ScoreTablePanel::ResetView()
{
    message = NewString("");
    scope = 0;
    useCategory = true;
    Required(onlineControls)->SetActive(false);
    ClearRows();
    OxlenEngine::GameObject* signIn = Required(signInControl)->get_gameObject();
    // The scope choice goes with the sign-in: a service that offers none has no online scope to choose.
    if (scopeControl != nullptr)
        scopeControl->get_gameObject()->SetActive(PlatformServices::OverlayFlagA());
    // OverlayFlagA decides whether the sign-in control is visible at all, OverlayFlagB which
    // caption it then carries.
    if (PlatformServices::OverlayFlagA())
    {
        signIn->SetActive(true);
        signInControl->set_Text(PlatformServices::OverlayFlagB() ? NewString(TableTexts::kSignedInCaption)
                                                                 : PlatformServices::GetAlternateLabelText());
    }
    else
    {
        signIn->SetActive(false);
    }
    ShowTextOnce(messageText, "");
}

// New lists are made and filled with exactly kRows blank entries. OnPageLoaded writes to them by
// index and Refresh reads them by index, so they must never be shorter than that.
void ScoreTablePanel::ClearRows()
{
    names = script_runtime::New<ScriptingList<ScriptingString*>>();
    values = script_runtime::New<ScriptingList<int32_t>>();
    for (int32_t row = 0; row < kRows; ++row)
    {
        names->Add(NewString(""));
        values->Add(0);
    }
}

void ScoreTablePanel::ShowBoardMenu()
{
    ShowTextOnce(messageText, "");
    Required(boardMenu)->SetActive(true);
    SetEnabled(boardMenuControl, true);
}

// Refresh draws the new title straight away. The query is reset before LoadPlayerEntry sends the
// request for the new board; in the local scope that call sends nothing, and the table is drawn
// from the store.
void ScoreTablePanel::ShowBoard(int32_t board)
{
    useCategory = true;
    category = board;
    Refresh();
    Required(boardMenu)->SetActive(false);
    Required(query)->Reset();
    LoadPlayerEntry();
}

// category keeps its value and is ignored while useCategory is off.
void ScoreTablePanel::ShowOverallBoard()
{
    useCategory = false;
    Refresh();
    Required(boardMenu)->SetActive(false);
    Required(query)->Reset();
    LoadPlayerEntry();
}

void ScoreTablePanel::OnScopeButton()
{
    if (PlatformServices::OverlayFlagB())
        Required(scopeMenu)->SetActive(true);
    else
        PlatformServices::ShowAchievements();
}

// scope must be set before LoadPlayerEntry, which reads it to decide whether to ask the service.
// Refresh comes last, so an online choice shows the loading state at once.
void ScoreTablePanel::ShowScope(int32_t chosen)
{
    Required(scopeMenu)->SetActive(false);
    scope = chosen;
    if (scope != 0)
        LoadPlayerEntry();
    Refresh();
}

// The step is handed to the query unchanged, with no limit applied here. In the local scope
// LoadPage returns without a request.
void ScoreTablePanel::PageBack(int32_t step)
{
    Required(query)->Move(step);
    LogLine(std::string(TableTexts::kPageStepLog) + std::to_string(step));
    Refresh();
    LoadPage();
}

// Moves the start forward, but not past the point where the last page is still full. With a total
// of kRows + 20 that last start is 21, so a step of 10 from 15 aims for 25 and lands on 21.
void ScoreTablePanel::PageForward(int32_t step)
{
    const int32_t start = QueryStart(query);
    // A table shorter than one page would give a start below 1, so 1 is the minimum. The 64-bit
    // sums keep a large start or total from overflowing.
    const int64_t lastFullPage = std::max<int64_t>(1, static_cast<int64_t>(total) - (kRows - 1));
    const int64_t next = std::min<int64_t>(static_cast<int64_t>(start) + step, lastFullPage);
    // At the end of the table the window stays put and no step is logged, but the page is still
    // requested again.
    if (next > start)
    {
        query->MoveTo(static_cast<int32_t>(next));
        LogLine(std::string(TableTexts::kPageStepLog) + std::to_string(next - start));
    }
    Refresh();
    LoadPage();
}

void ScoreTablePanel::JumpToPlayer()
{
    ShowTextOnce(messageText, "");
    if (playerPlace <= 0)
        return;
    // Puts the player a few rows below the top of the page: place 12 starts the page at 7, while
    // place 3 would give -2 and is raised to 1.
    Required(query)->MoveTo(std::max(1, playerPlace - 5));
    LoadPage();
}

// Asks only for the page, not for the player's entry. The place therefore stays unknown and the
// jump control disabled until LoadPlayerEntry has run again and found one.
void ScoreTablePanel::Reload()
{
    playerPlace = -1;
    LoadPage();
}

void ScoreTablePanel::HideBoardMenu()
{
    Required(boardMenu)->SetActive(false);
}

void ScoreTablePanel::HideScopeMenu()
{
    Required(scopeMenu)->SetActive(false);
}

void ScoreTablePanel::Close()
{
    SceneController::CloseOverlay();
}

ScriptingString* ScoreTablePanel::GetBoardTitle()
{
    if (!useCategory)
        return NewString(TableTexts::kOverallTitle);
    // An unknown category is logged and treated as the first board. GetBoardId falls back in the
    // same way, so the title and the requested board stay in step.
    if (category < 1 || category > 4)
    {
        LogErrorLine(std::string(TableTexts::kBadCategoryLog) + std::to_string(category));
        return NewString(TableTexts::kCategoryTitles[0]);
    }
    return NewString(TableTexts::kCategoryTitles[category - 1]);
}

ScriptingString* ScoreTablePanel::GetBoardId()
{
    if (!useCategory)
        return NewString(TableTexts::kOverallIdentifier);
    if (category < 1 || category > 4)
    {
        LogErrorLine(std::string(TableTexts::kBadCategoryLog) + std::to_string(category));
        return NewString(TableTexts::kCategoryIdentifiers[0]);
    }
    return NewString(TableTexts::kCategoryIdentifiers[category - 1]);
}

// Points the two arguments at the store's own arrays, not at copies. The overall board uses the
// fifth pair and categories 1 to 4 the pair of the same number. An unknown category returns false
// with both set to null, which Refresh shows as an empty board.
bool ScoreTablePanel::GetLocalTable(ScriptingArrayOf<ScriptingString*>*& localNames,
                                    ScriptingArrayOf<int32_t>*& localValues)
{
    using Store = GameStateStore;
    if (!useCategory)
    {
        localNames = Store::ScoreNames5;
        localValues = Store::ScoreValues5;
        return true;
    }
    switch (category)
    {
    case 1:
        localNames = Store::ScoreNames1;
        localValues = Store::ScoreValues1;
        return true;
    case 2:
        localNames = Store::ScoreNames2;
        localValues = Store::ScoreValues2;
        return true;
    case 3:
        localNames = Store::ScoreNames3;
        localValues = Store::ScoreValues3;
        return true;
    case 4:
        localNames = Store::ScoreNames4;
        localValues = Store::ScoreValues4;
        return true;
    default:
        localNames = nullptr;
        localValues = nullptr;
        return false;
    }
}

void ScoreTablePanel::LoadPlayerEntry()
{
    // The old place belongs to the board or scope shown before, so it is dropped before the new
    // request.
    playerPlace = -1;
    waiting = true;
    if (scope == 0)
        return;
    // On success OnPlayerEntryLoaded goes on to LoadPage, so waiting stays set across both
    // requests.
    Required(query)->RequestPage(GetBoardId(), 2,
                                 PanelCallback<ScorePageCallback>(this, "OnPlayerEntryLoaded"),
                                 PanelCallback<TextCallback>(this, "OnLoadFailed"));
}

void ScoreTablePanel::LoadPage()
{
    ShowTextOnce(messageText, "");
    if (scope == 0)
        return;
    waiting = true;
    // The stored message is emptied along with the label; otherwise Refresh would show the last
    // failure again in place of the new rows.
    message = NewString("");
    // Scope 1 is sent as 0 and any other online scope as 1; the player's own entry is asked for
    // with 2.
    Required(query)->RequestPage(GetBoardId(), scope == 1 ? 0 : 1,
                                 PanelCallback<ScorePageCallback>(this, "OnPageLoaded"),
                                 PanelCallback<TextCallback>(this, "OnLoadFailed"));
}

void ScoreTablePanel::OnPlayerEntryLoaded(ScriptingList<IScoreResult*>* entries, int32_t reported)
{
    // The old page is dropped now, so that if the page request fails its entries are neither drawn
    // nor counted as a full page.
    loaded = script_runtime::New<ScriptingList<IScoreResult*>>();
    total = reported;
    // The first entry is taken as the player's own. A null or empty list means there is none, and
    // the jump control stays off.
    playerPlace = entries != nullptr && entries->GetCount() > 0 ? EntryPlace((*entries)[0]) : -1;
    LoadPage();
}

void ScoreTablePanel::OnPageLoaded(ScriptingList<IScoreResult*>* entries, int32_t reported)
{
    const int32_t count = entries != nullptr ? entries->GetCount() : 0;
    LogLine(std::string(TableTexts::kPageLoadedLog) + std::to_string(count));
    // Cleared before filling, so that a page shorter than kRows leaves its remaining rows blank
    // instead of showing those of the page before.
    ClearRows();
    for (int32_t i = 0; i < count && i < kRows; ++i)
    {
        IScoreResult* entry = (*entries)[i];
        (*names)[i] = NewString(EntryName(entry));
        (*values)[i] = EntryValue(entry);
        LogScore(entry);
    }
    // The whole list is kept, even beyond kRows, because Refresh compares its length with a full
    // page. It is never left null here.
    loaded = entries != nullptr ? entries : script_runtime::New<ScriptingList<IScoreResult*>>();
    total = reported;
    waiting = false;
}

// Serves both requests. After a failed player request no page is requested, and clearing waiting
// lets Refresh draw the message and enable the controls again. With an empty text Refresh falls
// back to the loaded rows or the empty-board text.
void ScoreTablePanel::OnLoadFailed(ScriptingString* text)
{
    LogWarningLine(Utf8(text));
    message = text != nullptr ? text : NewString("");
    waiting = false;
}

// The range is worked out from the query's start and not from the rows received: a start of 21
// reads as 21 to 20 + kRows, even if the table ends sooner.
std::string ScoreTablePanel::OnlineTitle()
{
    const int32_t start = QueryStart(query);
    return std::string(scope == 1 ? TableTexts::kScopePrefix1 : TableTexts::kScopePrefix2) +
           Utf8(GetBoardTitle()) + std::string(TableTexts::kLineSeparator) + std::to_string(start) +
           std::string(TableTexts::kRangeSeparator) + std::to_string(static_cast<int64_t>(start) + kRows - 1);
}

// Redraws everything from the current state, each frame and also directly from handlers.
// ShowTextOnce keeps that cheap while nothing changes.
void ScoreTablePanel::Refresh()
{
    if (waiting && scope != 0)
    {
        // The paging and jump controls are off while an answer is pending, so they cannot start
        // another request.
        for (SpriteUI::SpriteControlBase* control :
             {back100Control, back10Control, forward10Control, forward100Control, jumpControl})
            SetEnabled(control, false);
        ShowTextOnce(titleText, OnlineTitle());
        ShowTextOnce(namesText, TableTexts::kLoadingText);
        dotTimer += OxlenEngine::Time::get_deltaTime();
        if (dotTimer > kDotPeriod)
        {
            // The count runs 1, 2, 3 and back to 1: from 3, (3 + 1) % 4 is 0, which is raised to 1
            // so that at least one dot shows.
            dots = std::max(1, (dots + 1) % 4);
            dotTimer = 0.0f;
        }
        std::string dotText;
        for (int32_t i = 0; i < dots; ++i)
            dotText += TableTexts::kDotText;
        ShowTextOnce(valuesText, dotText);
        return;
    }
    // Switched on for both kinds of table; the local branch below switches it off again.
    Required(onlineControls)->SetActive(true);
    const int32_t start = QueryStart(query);
    const int32_t loadedCount = loaded != nullptr ? loaded->GetCount() : 0;
    // The first page starts at 1, so there is something to go back to only from 2 on.
    SetEnabled(back100Control, start >= 2);
    SetEnabled(back10Control, start >= 2);
    // A page with fewer than kRows entries is the last one. A full page may also be the last, and
    // PageForward then leaves the start where it is.
    SetEnabled(forward10Control, loadedCount >= kRows);
    SetEnabled(forward100Control, loadedCount >= kRows);
    SetEnabled(jumpControl, playerPlace > 0);
    std::string namesColumn;
    std::string valuesColumn;
    if (scope != 0)
    {
        // names and values hold kRows entries while loaded may hold more, so the smaller count
        // limits the loop.
        const int32_t rows = std::min(kRows, loadedCount);
        ShowTextOnce(titleText, OnlineTitle());
        // A failure message takes the place of the rows: both columns stay empty and are written
        // that way at the end.
        if (!Utf8(message).empty())
        {
            ShowTextOnce(messageText, Utf8(message));
        }
        else if (rows > 0)
        {
            for (int32_t i = 0; i < rows; ++i)
            {
                namesColumn += Utf8((*Required(names))[i]) + std::string(TableTexts::kLineSeparator);
                valuesColumn +=
                    std::to_string((*Required(values))[i]) + std::string(TableTexts::kLineSeparator);
            }
        }
        else
        {
            ShowTextOnce(messageText, TableTexts::kEmptyBoardText);
        }
    }
    else
    {
        onlineControls->SetActive(false);
        ShowTextOnce(titleText, std::string(TableTexts::kLocalPrefix) + Utf8(GetBoardTitle()) +
                                    std::string(TableTexts::kLocalSuffix));
        ScriptingArrayOf<ScriptingString*>* localNames = nullptr;
        ScriptingArrayOf<int32_t>* localValues = nullptr;
        bool anyUsed = false;
        if (GetLocalTable(localNames, localValues) && localNames != nullptr && localValues != nullptr)
        {
            // Each row adds a separator to both columns, used or not, so that a name and its value
            // stay on the same line.
            for (uint64_t row = 0; row < static_cast<uint64_t>(kRows); ++row)
            {
                // A place valued below 1 is unused: its row stays empty rather than reading "0".
                const bool used = row < localValues->length && (*localValues)[row] >= 1;
                // A names array shorter than the values leaves the name blank but still shows the
                // value.
                if (used && row < localNames->length)
                    namesColumn += Utf8((*localNames)[row]);
                if (used)
                    valuesColumn += std::to_string((*localValues)[row]);
                anyUsed = anyUsed || used;
                namesColumn += TableTexts::kLineSeparator;
                valuesColumn += TableTexts::kLineSeparator;
            }
        }
        ShowTextOnce(messageText, anyUsed ? "" : TableTexts::kEmptyBoardText);
        // Without a used row the columns hold nothing but separators, so they are emptied and only
        // the message remains.
        if (!anyUsed)
        {
            namesColumn.clear();
            valuesColumn.clear();
        }
    }
    ShowTextOnce(namesText, namesColumn);
    ShowTextOnce(valuesText, valuesColumn);
}

void ScoreTablePanel::LogScore(IScoreResult* entry)
{
    LogLine(std::string(TableTexts::kEntryLog1) + std::to_string(EntryPlace(entry)) +
            std::string(TableTexts::kEntryLog2) + EntryName(entry) + std::string(TableTexts::kEntryLog3) +
            std::to_string(EntryValue(entry)));
}

namespace
{
// Registers one handler per index, shifted by one: indices 0 to 3 become "ShowBoard1" to
// "ShowBoard4", each bound to the handler for that board number.
template <int32_t... Boards>
void RegisterBoardHandlers(auto& panel, std::integer_sequence<int32_t, Boards...>)
{
    (panel.template Method<&ScoreTablePanel::ShowBoardHandler<Boards + 1>>(
         ("ShowBoard" + std::to_string(Boards + 1)).c_str()),
     ...);
}
} // namespace

void RegisterScoreTablePanel(script_runtime::ImageBuilder& image)
{
    OxlenEngine::RegisterDelegateClass<ScorePageCallback>(
        image, "System", "Action`2<System.Collections.Generic.List`1<IScoreResult>,System.Int32>");
    using Panel = ScoreTablePanel;
    auto panel = image.Class<Panel, OxlenEngine::MonoBehaviour>("", "ScoreTablePanel");
    // Refresh is registered under "Update" as well as its own name and ResetView under "OnEnable"
    // too, which is how the engine comes to call them.
    panel.Field<&Panel::boardMenu>("boardMenu")
        .Field<&Panel::scopeMenu>("scopeMenu")
        .Field<&Panel::onlineControls>("onlineControls")
        .Field<&Panel::signInControl>("signInControl")
        .Field<&Panel::back100Control>("back100Control")
        .Field<&Panel::back10Control>("back10Control")
        .Field<&Panel::forward10Control>("forward10Control")
        .Field<&Panel::forward100Control>("forward100Control")
        .Field<&Panel::boardMenuControl>("boardMenuControl")
        .Field<&Panel::jumpControl>("jumpControl")
        .Field<&Panel::titleText>("titleText")
        .Field<&Panel::namesText>("namesText")
        .Field<&Panel::valuesText>("valuesText")
        .Field<&Panel::messageText>("messageText")
        .Field<&Panel::useCategory>("useCategory")
        .Field<&Panel::category>("category")
        .Field<&Panel::scope>("scope")
        .Field<&Panel::waiting>("waiting")
        .Field<&Panel::dots>("dots")
        .Field<&Panel::dotTimer>("dotTimer")
        .Field<&Panel::names>("names")
        .Field<&Panel::values>("values")
        .Field<&Panel::query>("query")
        .Field<&Panel::loaded>("loaded")
        .Field<&Panel::total>("total")
        .Field<&Panel::message>("message")
        .Field<&Panel::playerPlace>("playerPlace")
        .Field<&Panel::scopeControl>("scopeControl")
        .StaticField("Instance", &Panel::Instance)
        .Constructor<&Panel::Construct>()
        .Method<&Panel::get_Instance>("get_Instance")
        .Method<&Panel::Awake>("Awake")
        .Method<&Panel::ResetView>("ResetView")
        .Method<&Panel::ResetView>("OnEnable")
        .Method<&Panel::Refresh>("Update")
        .Method<&Panel::Refresh>("Refresh")
        .Method<&Panel::ClearRows>("ClearRows")
        .Method<&Panel::ShowBoardMenu>("ShowBoardMenu")
        .Method<&Panel::ShowBoard>("ShowBoard")
        .Method<&Panel::ShowOverallBoard>("ShowOverallBoard");
    // The count of 4 matches the categories that GetBoardTitle, GetBoardId and GetLocalTable
    // accept; a further board needs a change in all of them.
    RegisterBoardHandlers(panel, std::make_integer_sequence<int32_t, 4>());
    // OnPlayerEntryLoaded, OnPageLoaded and OnLoadFailed have to be in this list, because
    // PanelCallback finds them by these names when a request is made.
    panel.Method<&Panel::OnScopeButton>("OnScopeButton")
        .Method<&Panel::ShowLocalScope>("ShowLocalScope")
        .Method<&Panel::ShowScope1>("ShowScope1")
        .Method<&Panel::ShowScope2>("ShowScope2")
        .Method<&Panel::PageBack100>("PageBack100")
        .Method<&Panel::PageBack10>("PageBack10")
        .Method<&Panel::PageForward10>("PageForward10")
        .Method<&Panel::PageForward100>("PageForward100")
        .Method<&Panel::JumpToPlayer>("JumpToPlayer")
        .Method<&Panel::Reload>("Reload")
        .Method<&Panel::HideBoardMenu>("HideBoardMenu")
        .Method<&Panel::HideScopeMenu>("HideScopeMenu")
        .Method<&Panel::Close>("Close")
        .Method<&Panel::GetBoardTitle>("GetBoardTitle")
        .Method<&Panel::GetBoardId>("GetBoardId")
        .Method<&Panel::LoadPlayerEntry>("LoadPlayerEntry")
        .Method<&Panel::LoadPage>("LoadPage")
        .Method<&Panel::OnPlayerEntryLoaded>("OnPlayerEntryLoaded")
        .Method<&Panel::OnPageLoaded>("OnPageLoaded")
        .Method<&Panel::OnLoadFailed>("OnLoadFailed")
        .Method<&Panel::LogScore>("LogScore");
    ScoreTablePanel::InitializeStatics();
}
} // namespace Morrowcart
