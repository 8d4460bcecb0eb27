/*
 * Drives the score table panel through its public calls and checks what its labels, menus and
 * paging controls then show. The fixture hands each test a panel that is already awoken, wired to
 * its scene objects and shown. Pages are mostly passed straight to the panel's loaded callbacks,
 * and Refresh carries the resulting state into the labels and controls. Requests going the other
 * way are read from a shared log that is emptied by reading, so a test drains it before the step
 * it wants to measure. The local tables, the current service and the signed-in flag are statics
 * that tests set before acting.
 */
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/ScoreTablePanel.h"
#include "game/screens/ScoreTableTexts.h"
#include "game/services/LeaderboardWindow.h"
#include "game/services/PlatformCallbacks.h"
#include "game/services/ServiceTexts.h"
#include "game/services/SocialPlatformService.h"
#include "game/services/StubPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/StateTexts.h"
#include "support/MenuPanelFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;
namespace ScoreTablePanelTexts = Morrowcart::ScoreTableTexts;

// The score table on its panel object with every scene reference: the two menus, the online controls, the
// sign-in control and the six kit buttons, the four labels; awoken (hidden), then shown.
class ScoreTablePanelTest : public MenuPanelTest
{
protected:
    // The order matters: the panel's statics and the score tables exist before the component is
    // added, because adding it already runs its awake step. The scene references come after that,
    // while the panel is hidden, so nothing that runs on showing meets an unset reference.
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        Morrowcart::ScoreTablePanel::InitializeStatics();
        Store::EnsureScoreTables();
        // Awoken as the scene loads, the panel hides itself.
        api::GameObject* panelObject = NewObject("Score Table");
        panel = panelObject->AddComponent<Morrowcart::ScoreTablePanel>();
        EXPECT_FALSE(panelObject->get_activeSelf());
        panel->boardMenu = NewObject("Boards");
        panel->scopeMenu = NewObject("Scopes");
        panel->onlineControls = NewObject("Online");
        panel->signInControl = NewButton("Sign in");
        panel->scopeControl = NewButton("Scopes");
        panel->back100Control = NewButton("Back 100");
        panel->back10Control = NewButton("Back 10");
        panel->forward10Control = NewButton("Forward 10");
        panel->forward100Control = NewButton("Forward 100");
        panel->boardMenuControl = NewButton("Board menu");
        panel->jumpControl = NewButton("Jump");
        panel->titleText = NewLabel("Title");
        panel->namesText = NewLabel("Names");
        panel->valuesText = NewLabel("Values");
        panel->messageText = NewLabel("Message");
        panelObject->SetActive(true);
        // Drops whatever wiring and showing the panel have logged, so that a test counts its own
        // requests alone.
        TakeLog();
    }

    // A page of entries named "P<place>" valued 1000 less the place, from the place on.
    static ScriptingList<Morrowcart::IScoreResult*>* Page(int32_t first, int32_t count)
    {
        // Page(11, 10) gives P11 to P20 valued 989 down to 980, with the place itself in
        // EntryValueB. A count of 0 gives an empty list rather than null, which is how the tests
        // stand for an answer without entries.
        auto* entries = script_runtime::New<ScriptingList<Morrowcart::IScoreResult*>>();
        for (int32_t place = first; place < first + count; ++place)
        {
            auto* entry = script_runtime::New<Morrowcart::ScoreResult>();
            entry->Label = S("P" + std::to_string(place));
            entry->EntryValueA = 1000 - place;
            entry->EntryValueB = place;
            entries->Add(script_runtime::ObjectAs<Morrowcart::IScoreResult>(entry));
        }
        return entries;
    }
    // The flags come in the order back 100, back 10, forward 10, forward 100, jump; the expected
    // vectors in the tests rely on it.
    std::vector<bool> PagingEnabled() const
    {
        std::vector<bool> enabled;
        for (SpriteUI::SpriteControlBase* control :
             {panel->back100Control, panel->back10Control, panel->forward10Control, panel->forward100Control,
              panel->jumpControl})
            enabled.push_back(control->get_InputEnabled());
        return enabled;
    }
    // Takes the whole log and keeps the lines that record a request, leaving out those that record
    // its answer. A second call therefore sees only later requests, and lines of other kinds are
    // lost to whoever reads the log next.
    static std::vector<std::string> Requests()
    {
        std::vector<std::string> requests;
        for (const std::string& line : TakeLog())
            if (line.starts_with("RequestEntries") && !line.ends_with("answered"))
                requests.push_back(line);
        return requests;
    }
    int32_t Start() const { return panel->query->firstEntry; }
    // An online scope with a loaded page of the count from the start.
    void LoadedPage(int32_t start, int32_t count, int32_t total)
    {
        // Sets the scope field directly instead of calling ShowScope1, so the query keeps the kind
        // it had. Refresh has to follow OnPageLoaded, since the checks read labels and controls,
        // not the stored page.
        panel->scope = 1;
        panel->query->MoveTo(start);
        panel->OnPageLoaded(Page(start, count), total);
        panel->Refresh();
    }

    Morrowcart::ScoreTablePanel* panel = nullptr;
};

TEST_F(ScoreTablePanelTest, TheOverallLocalBoardShowsItsTenRowsUnderItsTitleWithTheOnlineControlsHidden)
{
    EXPECT_EQ(Morrowcart::ScoreTablePanel::get_Instance(), panel);
    // Two entries go to table 5, which the overall board reads, and one to table 1. That leaves
    // eight of the ten overall rows unused, and Cato must not turn up among them.
    Store::InsertScore(S("Ada"), 420, Store::ScoreNames5, Store::ScoreValues5);
    Store::InsertScore(S("Bram"), 77, Store::ScoreNames5, Store::ScoreValues5);
    Store::InsertScore(S("Cato"), 12, Store::ScoreNames1, Store::ScoreValues1);
    panel->ShowOverallBoard();
    EXPECT_EQ(Shown(panel->titleText), std::string(ScoreTablePanelTexts::kLocalPrefix) +
                                           std::string(ScoreTablePanelTexts::kOverallTitle) +
                                           std::string(ScoreTablePanelTexts::kLocalSuffix));
    // The eight unused places read as empty rows, not as "0".
    EXPECT_EQ(Shown(panel->namesText), "Ada\nBram\n" + std::string(8, '\n'));
    EXPECT_EQ(Shown(panel->valuesText), "420\n77\n" + std::string(8, '\n'));
    EXPECT_EQ(Shown(panel->messageText), "");
    EXPECT_FALSE(panel->onlineControls->get_activeSelf());
    EXPECT_FALSE(panel->boardMenu->get_activeSelf());
    EXPECT_TRUE(Requests().empty());

    panel->ShowBoard(1);
    EXPECT_EQ(Shown(panel->namesText).substr(0, 5), "Cato\n");
    // A board without a used place says so instead of ten empty rows.
    panel->ShowBoard(2);
    EXPECT_EQ(Shown(panel->namesText), "");
    EXPECT_EQ(Shown(panel->valuesText), "");
    EXPECT_EQ(Shown(panel->messageText), ScoreTablePanelTexts::kEmptyBoardText);
    // A category outside 1 to 4 falls back to the first title and identifier and shows no local rows.
    panel->ShowBoard(7);
    // Unlike the overall title above, a category title is expected without the local suffix.
    EXPECT_EQ(Shown(panel->titleText), std::string(ScoreTablePanelTexts::kLocalPrefix) +
                                           std::string(ScoreTablePanelTexts::kCategoryTitles[0]));
    EXPECT_EQ(Shown(panel->namesText), "");
    EXPECT_EQ(Text(panel->GetBoardId()), ScoreTablePanelTexts::kCategoryIdentifiers[0]);
}

TEST_F(ScoreTablePanelTest, WhileARequestIsUnderWayTheDotsCycleEveryQuarterSecondAndPagingIsOff)
{
    panel->ShowScope1();
    const std::vector<std::string> requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The range is a first place and a distance, not a first and a last: 1 and 9 cover places 1 to
    // 10, which is what the title below prints.
    EXPECT_EQ(requests[0], "RequestEntries " + std::string(ScoreTablePanelTexts::kCategoryIdentifiers[0]) +
                               ": kind 2, second 0, range 1 9");
    EXPECT_TRUE(panel->waiting);
    EXPECT_EQ(PagingEnabled(), std::vector<bool>(5, false));
    EXPECT_EQ(Shown(panel->titleText), std::string(ScoreTablePanelTexts::kScopePrefix1) +
                                           std::string(ScoreTablePanelTexts::kCategoryTitles[0]) + "\n1" +
                                           std::string(ScoreTablePanelTexts::kRangeSeparator) + "10");
    EXPECT_EQ(Shown(panel->namesText), ScoreTablePanelTexts::kLoadingText);

    const float frame = api::Time::get_deltaTime();
    // The frame time is a divisor below, so a zero must stop the test here.
    ASSERT_GT(frame, 0.0f);
    // Rounds up to enough frames to pass a quarter second. With frames of 0.02 s, 0.25 / 0.02 is
    // 12.5, cut to 12, plus 1 gives 13 frames or 0.26 s; four such runs make 52 refreshes.
    const int framesPerDot = static_cast<int>(0.25f / frame) + 1;
    // Starts with the text already on show and grows only when the text changes, so the list holds
    // the sequence of states however many frames each one lasts. Four changes after the first
    // state give five items, enough to see the wrap from three dots back to one.
    std::vector<std::string> shown{Shown(panel->valuesText)};
    for (int i = 0; i < framesPerDot * 4; ++i)
    {
        panel->Refresh();
        if (Shown(panel->valuesText) != shown.back())
            shown.push_back(Shown(panel->valuesText));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{".", "..", "...", ".", ".."}));
}

TEST_F(ScoreTablePanelTest, APageGivesItsRowsAndAShortPageTurnsForwardOff)
{
    // Start 11 leaves room to go back, and a full page of ten out of 95 leaves room to go forward.
    // The jump stays off because no player entry has been loaded.
    LoadedPage(11, 10, 95);
    EXPECT_FALSE(panel->waiting);
    EXPECT_TRUE(panel->onlineControls->get_activeSelf());
    EXPECT_EQ(PagingEnabled(), (std::vector<bool>{true, true, true, true, false}));
    std::string names;
    for (int place = 11; place <= 20; ++place)
        names += "P" + std::to_string(place) + "\n";
    EXPECT_EQ(Shown(panel->namesText), names);
    // Values are 1000 less the place, so places 11 and 12 read 989 and 988; the first eight
    // characters hold just those two rows.
    EXPECT_EQ(Shown(panel->valuesText).substr(0, 8), "989\n988\n");

    // Start 1 turns the back controls off, and four rows instead of ten turn the forward ones off.
    LoadedPage(1, 4, 4);
    EXPECT_EQ(PagingEnabled(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(Shown(panel->namesText), "P1\nP2\nP3\nP4\n");

    LoadedPage(1, 0, 0);
    EXPECT_EQ(Shown(panel->messageText), ScoreTablePanelTexts::kEmptyBoardText);
    EXPECT_EQ(Shown(panel->namesText), "");
}

TEST_F(ScoreTablePanelTest, PagingMovesTheStartWithinTheBoard)
{
    struct Case
    {
        int32_t start;
        int32_t total;
        void (Morrowcart::ScoreTablePanel::*page)();
        int32_t expected;
    };
    // The start is held between 1 and the total less 9. So 31 - 100 gives 1, 41 of 45 is pulled
    // back to 45 - 9 = 36, 131 of 95 to 86, and for a total of 5 the upper limit of -4 gives way
    // to 1.
    for (const Case& c : {Case{31, 200, &Morrowcart::ScoreTablePanel::PageBack100, 1},
                          Case{31, 200, &Morrowcart::ScoreTablePanel::PageBack10, 21},
                          Case{31, 200, &Morrowcart::ScoreTablePanel::PageForward10, 41},
                          Case{31, 200, &Morrowcart::ScoreTablePanel::PageForward100, 131},
                          // Near the end the start stops at the last full page.
                          Case{31, 45, &Morrowcart::ScoreTablePanel::PageForward10, 36},
                          Case{31, 95, &Morrowcart::ScoreTablePanel::PageForward100, 86},
                          Case{36, 45, &Morrowcart::ScoreTablePanel::PageForward10, 36},
                          Case{1, 5, &Morrowcart::ScoreTablePanel::PageForward10, 1}})
    {
        LoadedPage(c.start, 10, c.total);
        TakeLog();
        // Called through a local: g++ 12 with the address and undefined-behaviour sanitizers together
        // misreads the fixture's pointer in a member-function call through a member of the fixture.
        Morrowcart::ScoreTablePanel* const paged = panel;
        (paged->*c.page)();
        EXPECT_EQ(Start(), c.expected) << c.start << " of " << c.total;
        const std::vector<std::string> requests = Requests();
        // A request is expected even where the start does not move, as for 36 of 45 and 1 of 5:
        // paging at the end reloads the same page.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_TRUE(requests[0].ends_with("kind 0, second 0, range " + std::to_string(c.expected) + " 9"));
    }
}

TEST_F(ScoreTablePanelTest, TheJumpWaitsForAKnownPlaceAndStartsFivePlacesAbove)
{
    panel->ShowScope2();
    TakeLog();
    EXPECT_EQ(panel->playerPlace, -1);
    // With the place still at -1 the jump must neither move the start nor send a request.
    panel->JumpToPlayer();
    EXPECT_TRUE(Requests().empty());

    // The single entry carries 3 in EntryValueB and 997 in EntryValueA, so a mix-up of the two
    // would show in the place.
    panel->OnPlayerEntryLoaded(Page(3, 1), 120);
    EXPECT_EQ(panel->playerPlace, 3);
    EXPECT_EQ(panel->total, 120);
    // The player's entry is followed by a page of the second scope.
    EXPECT_EQ(Requests(), (std::vector<std::string>{
                              "RequestEntries " + std::string(ScoreTablePanelTexts::kCategoryIdentifiers[0]) +
                              ": kind 1, second 0, range 1 9"}));
    // The player's entry has set off a page request; its answer has to arrive before the controls
    // can come on again.
    panel->OnPageLoaded(Page(1, 10), 120);
    panel->Refresh();
    EXPECT_TRUE(panel->jumpControl->get_InputEnabled());
    // Moves well away from the top so that the jump has something to change. Place 3 would start
    // at 3 - 5 = -2 and is held at 1, while place 40 further down gives 35.
    panel->query->MoveTo(51);
    panel->JumpToPlayer();
    EXPECT_EQ(Start(), 1);
    panel->OnPlayerEntryLoaded(Page(40, 1), 120);
    panel->JumpToPlayer();
    EXPECT_EQ(Start(), 35);

    // An answer without an entry must forget the earlier place 40, or the jump would still lead
    // there.
    panel->OnPlayerEntryLoaded(Page(1, 0), 120);
    EXPECT_EQ(panel->playerPlace, -1);
    panel->Reload();
    EXPECT_EQ(panel->playerPlace, -1);
}

TEST_F(ScoreTablePanelTest, AFailedRequestShowsItsTextWithEmptyColumnsUntilTheNextPage)
{
    // Puts the stub in place of the scripted service, as the stub answers entry requests with a
    // failure. The ten rows loaded next are there to prove that the failure empties the columns.
    Morrowcart::PlatformServices::service =
        Morrowcart::AsPlatformService(NewComponent<Morrowcart::StubPlatformService>("Stub"));
    LoadedPage(1, 10, 40);
    panel->Reload();
    RunFrames(1);
    EXPECT_FALSE(panel->waiting);
    EXPECT_EQ(Text(panel->message), Morrowcart::ServiceTexts::kStubEntriesFailed);
    panel->Refresh();
    EXPECT_EQ(Shown(panel->messageText), Morrowcart::ServiceTexts::kStubEntriesFailed);
    EXPECT_EQ(Shown(panel->namesText), "");
    EXPECT_EQ(Shown(panel->valuesText), "");
    // A page that arrives without a new request leaves the failure text standing.
    panel->OnPageLoaded(Page(1, 10), 40);
    EXPECT_EQ(Text(panel->message), Morrowcart::ServiceTexts::kStubEntriesFailed);
    // The next page request clears it.
    Morrowcart::PlatformServices::service = Morrowcart::AsPlatformService(service);
    panel->LoadPage();
    EXPECT_EQ(Text(panel->message), "");
    panel->OnPageLoaded(Page(1, 10), 40);
    panel->Refresh();
    EXPECT_EQ(Shown(panel->messageText), "");
    EXPECT_EQ(Shown(panel->namesText).substr(0, 3), "P1\n");
}

TEST_F(ScoreTablePanelTest, TheSignInControlAndItsCaptionFollowTheTwoOverlayFlags)
{
    panel->ResetView();
    EXPECT_TRUE(Active(panel->signInControl));
    EXPECT_TRUE(Active(panel->scopeControl));
    EXPECT_EQ(Text(panel->signInControl->text), ScoreTablePanelTexts::kSignedInCaption);
    services_test::ScriptedService::signedIn = false;
    panel->ResetView();
    EXPECT_TRUE(Active(panel->signInControl));
    EXPECT_EQ(Text(panel->signInControl->text), "alternate");
    // Not signed in, the scope button asks the service to sign in.
    panel->scopeMenu->SetActive(false);
    // The menu was closed just before, so finding it still closed shows that the button did not
    // open it.
    panel->OnScopeButton();
    EXPECT_FALSE(panel->scopeMenu->get_activeSelf());
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"ShowAchievements"});
    services_test::ScriptedService::signedIn = true;
    panel->OnScopeButton();
    EXPECT_TRUE(panel->scopeMenu->get_activeSelf());

    Morrowcart::PlatformServices::service =
        Morrowcart::AsPlatformService(NewComponent<Morrowcart::StubPlatformService>("Stub"));
    panel->ResetView();
    EXPECT_FALSE(Active(panel->signInControl));
    // Nor is a scope to choose without the sign-in.
    EXPECT_FALSE(Active(panel->scopeControl));
}

TEST_F(ScoreTablePanelTest, TheOverlayOpensOverAPanelOrAnObjectAndClosesBackToIt)
{
    // The fixture leaves the panel shown; it is hidden first so that the overlay call is what
    // brings it up.
    panel->get_gameObject()->SetActive(false);
    api::GameObject* menu = NewObject("Menu");
    Morrowcart::SceneController::OpenOverlayFromObject(menu);
    EXPECT_FALSE(menu->get_activeSelf());
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
    // Showing resets the view to the local scope of the first category.
    panel->scope = 2;
    // The reset happens on showing, so the panel is closed and opened again for the altered scope
    // to be dropped.
    Morrowcart::ScoreTablePanel::Close();
    Morrowcart::SceneController::OpenOverlayFromObject(menu);
    EXPECT_EQ(panel->scope, 0);
    Morrowcart::ScoreTablePanel::Close();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(menu->get_activeSelf());

    // The title's menu opens it over its own object, the local tables read.
    auto* title = NewComponent<Morrowcart::MainMenuPanel>("Title Menu");
    title->menuPanel = title;
    // The key arrays count from 0 and the tables from 1, so index 4 fills table 5. The strings go
    // in before the menu opens the table, which is when they are read: "512|" becomes 512 in the
    // first row.
    Morrowcart::PersistenceStore::SetString(Morrowcart::StateTexts::kScoreNamesKeys[4], "Ada|");
    Morrowcart::PersistenceStore::SetString(Morrowcart::StateTexts::kScoreValuesKeys[4], "512|");
    title->OpenScoreTable();
    EXPECT_FALSE(title->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
    EXPECT_EQ((*Store::ScoreValues5)[0], 512);
    Morrowcart::ScoreTablePanel::Close();
    EXPECT_TRUE(title->get_gameObject()->get_activeSelf());
}

TEST_F(ScoreTablePanelTest, AClosePassesOverTheObjectItOpenedOverOnceThatIsGone)
{
    // The title's menu object, gone with its scene; then the table shown as the run end shows it.
    api::GameObject* menu = NewObject("Menu");
    Morrowcart::SceneController::OpenOverlayFromObject(menu);
    Morrowcart::ScoreTablePanel::Close();
    // The menu is destroyed only after a full open and close. The panel is then shown directly,
    // with no new object to go back to, and Close must still hide it without touching the
    // destroyed one.
    api::Object::DestroyImmediateNow(menu);
    panel->get_gameObject()->SetActive(true);
    Morrowcart::ScoreTablePanel::Close();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
}
} // namespace
} // namespace lifecycle_test
