/*
 * Drives the goals panel and the remark box over a tracker with made-up goals. The fixture links
 * tracker, rows, highlights and labels, and replaces the engine's level name with one the tests
 * choose. A test changes active entries or goals first and then calls the panel's Start or a
 * remark, reading the result from labels and active flags. Random remarks are drawn after seeding
 * the engine's global generator, so their counts repeat from run to run.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/screens/AvatarList.h"
#include "game/screens/GoalsPanel.h"
#include "game/screens/GoalsTexts.h"
#include "game/state/GameStateStore.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <span>
#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{

// Global because the binding below is a plain function without arguments and has no fixture to
// ask.
std::string g_GoalsLevel;

// Answers in place of the engine's loaded level name. It reads the global at each call, so a test
// can change level midway.
ScriptingString* GoalsLevel()
{
    return ScriptingStringNew(g_GoalsLevel.c_str());
}

// Empties the function pointer in each binding slot, so that a function found earlier is not used
// again and the next call has to look its binding up.
void ForgetGoalsBindings()
{
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

// The run mode's tracker with 40 goals (goal n's target n / 2) and its five active entries, the goals panel
// over five rows with their highlights and three labels, and a remark box; the loaded level the test's.
class GoalsPanelTest : public lifecycle_test::LifecycleTest
{
protected:
    void SetUp() override
    {
        lifecycle_test::LifecycleTest::SetUp();
        // Comes before the registration, so that no slot still holds a level function found by an
        // earlier test.
        ForgetGoalsBindings();
        g_GoalsLevel = "Run";
        RegisterBinding("OxlenEngine.Application::get_loadedLevelName",
                        reinterpret_cast<const void*>(&GoalsLevel));
        Awaken();
        Morrowcart::GameStateStore::RunMode = true;
        tracker = NewComponent<Morrowcart::ProgressTracker>("Progress");
        tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(40);
        for (uint64_t g = 0; g < 40; ++g)
        {
            auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
            // Ids start at 1 while the array starts at 0: goal n lies at index n - 1. An id of 0
            // is thereby free to mean an empty entry.
            goal->id = static_cast<int32_t>(g + 1);
            goal->text = S("Goal " + std::to_string(g + 1));
            goal->target = static_cast<float>(g + 1) / 2.0f;
            (*tracker->goals)[g] = goal;
        }
        // Row r gets goal r + 1 with a count of r, so the rows differ in both: row 3 has goal 4,
        // count 3 and target 2.
        for (int32_t row = 0; row < 5; ++row)
            Activate(row, row + 1, row);
        api::TextAsset* font = NewTestFontAsset("Font");
        api::GameObject* panelObject = NewObject("Goals");
        // Switched off before the component is added, since its rows and labels are not assigned
        // yet. The tests call Start themselves once everything is linked.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<Morrowcart::GoalsPanel>();
        panel->rowItems = Morrowcart::NewArray<api::Component*>(5);
        panel->rowHighlights = Morrowcart::NewArray<api::Component*>(5);
        for (uint64_t row = 0; row < 5; ++row)
        {
            (*panel->rowItems)[row] = NewObject("Row")->get_transform();
            (*panel->rowHighlights)[row] = NewObject("Highlight")->get_transform();
        }
        panel->goalText = NewTestLabel("Goal", font);
        panel->progressText = NewTestLabel("Progress", font);
        panel->totalText = NewTestLabel("Total", font);
        remarks = NewObject("Remarks")->AddComponent<Morrowcart::RemarkBox>();
        remarks->remarkText = NewTestLabel("Remark", font);
    }
    void TearDown() override
    {
        lifecycle_test::LifecycleTest::TearDown();
        // Cleared again after the base has finished, so that a later test does not reach
        // GoalsLevel through a slot filled here.
        ForgetGoalsBindings();
    }
    // The row's active entry: goal id (0 empty) and count.
    void Activate(int32_t row, int32_t id, int32_t count)
    {
        Morrowcart::ProgressEntry* entry = (*tracker->entries)[row];
        entry->id = id;
        entry->count = count;
        // The entry's goal pointer has to agree with its id: id 31 points to goals[30], id 0 to
        // nothing.
        entry->goal = id > 0 ? (*tracker->goals)[static_cast<uint64_t>(id - 1)] : nullptr;
    }
    // Reads the object's own flag, so the result does not depend on whether a parent is active.
    bool Shown(ScriptingArrayOf<api::Component*>* rows, uint64_t row) const
    {
        return (*rows)[row]->get_gameObject()->get_activeSelf();
    }

    Morrowcart::ProgressTracker* tracker = nullptr;
    Morrowcart::GoalsPanel* panel = nullptr;
    Morrowcart::RemarkBox* remarks = nullptr;
};

TEST_F(GoalsPanelTest, EmptySlotsHideTheirRowsAndTheFirstRowShowsItsGoalsProgressInTheFloatForm)
{
    // Empties the second row. The two goals marked done next only feed the total: row 0 still
    // shows goal 1 although that goal is done.
    Activate(1, 0, 0);
    (*tracker->goals)[0]->done = true;
    (*tracker->goals)[7]->done = true;
    panel->Start();
    EXPECT_TRUE(Shown(panel->rowItems, 0));
    EXPECT_FALSE(Shown(panel->rowItems, 1));
    EXPECT_TRUE(Shown(panel->rowItems, 2));
    EXPECT_TRUE(Shown(panel->rowHighlights, 0));
    EXPECT_FALSE(Shown(panel->rowHighlights, 2));
    EXPECT_EQ(Text(panel->goalText->get_Text()), "Goal 1");
    // Goal 1 has count 0 and target 1 / 2, so the text ends in "0.5"; a target cut to a whole
    // number would show 0.
    EXPECT_EQ(Text(panel->progressText->get_Text()),
              std::string(Morrowcart::GoalsTexts::kProgressLabel) + "0" +
                  std::string(Morrowcart::GoalsTexts::kProgressSeparator) + "0.5");
    EXPECT_EQ(Text(panel->totalText->get_Text()), std::string(Morrowcart::GoalsTexts::kCompletedLabel) + "2");
    // The empty slot's row shows nothing.
    panel->SelectRow1();
    // The method's number is the row's index, so SelectRow1 picks the second row, the one emptied
    // above.
    EXPECT_EQ(Text(panel->goalText->get_Text()), "");
    EXPECT_EQ(Text(panel->progressText->get_Text()), "");
    panel->SelectRow3();
    EXPECT_FALSE(Shown(panel->rowHighlights, 1));
    EXPECT_TRUE(Shown(panel->rowHighlights, 3));
    // Count 3 is shown against target 4 / 2 = 2: the count is not held at the target, and a whole
    // float is written without decimals.
    EXPECT_EQ(Text(panel->progressText->get_Text()),
              std::string(Morrowcart::GoalsTexts::kProgressLabel) + "3" +
                  std::string(Morrowcart::GoalsTexts::kProgressSeparator) + "2");
}

TEST_F(GoalsPanelTest, EveryGoalDoneShowsTheAllDoneTextAndNoRow)
{
    // All 40 have to be done. The active entries still hold their goals, so the text comes from
    // the done flags and not from empty rows.
    for (uint64_t g = 0; g < 40; ++g)
        (*tracker->goals)[g]->done = true;
    panel->Start();
    EXPECT_EQ(Text(panel->goalText->get_Text()), Morrowcart::GoalsTexts::kAllDone);
    EXPECT_FALSE(panel->progressText->get_gameObject()->get_activeSelf());
    for (uint64_t row = 0; row < 5; ++row)
        EXPECT_FALSE(Shown(panel->rowHighlights, row)) << row;
    EXPECT_EQ(Text(panel->totalText->get_Text()),
              std::string(Morrowcart::GoalsTexts::kCompletedLabel) + "40");
}

TEST_F(GoalsPanelTest, ResumeFromTheMenuRunsTimeClosesTheMenuAndShowsTheInterfaceRootOutsideTheEncounter)
{
    Morrowcart::RunController::instance = script_runtime::New<Morrowcart::RunController>();
    controller->pauseMenuRoot = NewObject("Pause Menu");
    controller->menuPanel1 = NewObject("Interface");
    for (const char* level : {"Run", "Encounter"})
    {
        SCOPED_TRACE(level);
        g_GoalsLevel = level;
        // Each pass starts paused again with the interface hidden. Without this the "Encounter"
        // pass would find the interface still shown by the "Run" pass.
        controller->menuPanel1->SetActive(false);
        controller->pauseMenuRoot->SetActive(true);
        Morrowcart::SceneController::UiRootShown = false;
        api::Time::set_timeScale(0.0f);
        panel->ResumeFromMenu();
        EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
        EXPECT_FALSE(controller->pauseMenuRoot->get_activeSelf());
        // Time and menu are restored in both levels, but the interface and its flag come back only
        // outside the encounter.
        EXPECT_EQ(controller->menuPanel1->get_activeSelf(), std::string(level) == "Run");
        EXPECT_EQ(Morrowcart::SceneController::UiRootShown, std::string(level) == "Run");
    }
}

TEST_F(GoalsPanelTest, RemarksFallBackAboutOnceInTenSeededCalls)
{
    // Filled as the box woke.
    ASSERT_EQ(remarks->remarks->GetCount(), 38);
    // A fixed seed gives the same sequence each time, so the test cannot pass once and fail the
    // next time by chance.
    SeedGlobalRandomState(7);
    int32_t fallbacks = 0;
    constexpr int32_t kCalls = 10000;
    for (int32_t call = 0; call < kCalls; ++call)
    {
        remarks->ShowRemark();
        fallbacks += Text(remarks->remarkText->get_Text()) == Morrowcart::GoalsTexts::kFallbackRemark ? 1 : 0;
    }
    // One in ten of 10000 calls is 1000. The standard deviation is about 30, so the limits lie
    // five of them away on either side.
    EXPECT_GT(fallbacks, 850);
    EXPECT_LT(fallbacks, 1150);
}

TEST_F(GoalsPanelTest, AFallbackRemarkCountsNothingForTheRemarksGoalWhileTheOthersCountOne)
{
    // Goal 31, at index 30, is the one that counts remarks. Its target is raised from 15.5 so that
    // 200 remarks cannot complete it and disturb the count.
    Activate(0, 31, 0);
    (*tracker->goals)[30]->target = 1000000.0f;
    SeedGlobalRandomState(3);
    int32_t others = 0;
    for (int32_t call = 0; call < 200; ++call)
    {
        remarks->ShowRemark();
        others += Text(remarks->remarkText->get_Text()) != Morrowcart::GoalsTexts::kFallbackRemark ? 1 : 0;
    }
    // Makes sure at least one fallback came up; without one, the equal counts below would say
    // nothing about fallbacks being left out.
    EXPECT_LT(others, 200);
    EXPECT_EQ((*tracker->entries)[0]->count, others);
}

TEST_F(GoalsPanelTest, HeadingForTheSpecialRouteTheSpecialRemarkShowsOnceAndUnlocksItsExtra)
{
    // The run controller on an object of its own, heading for its first entry.
    auto* run = NewComponent<Morrowcart::RunController>("Run");
    Morrowcart::RunController::instance = run;
    auto* special = script_runtime::New<Morrowcart::RouteEntry>();
    special->Construct();
    special->name = S(std::string(Morrowcart::GoalsTexts::kSpecialRouteName));
    run->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
    run->routeEntries->Add(special);
    // With both at zero the run heads for the first route entry, which is the special one added
    // above.
    Morrowcart::GameStateStore::StoreIntB = 0;
    Morrowcart::GameStateStore::EntryIndex = 0;
    // All flags start unset, and 40 places leave room for index 10, the extra that the special
    // remark unlocks.
    Morrowcart::GameStateStore::FlagSetA = Morrowcart::NewArray<bool>(40);
    Morrowcart::GameStateStore::FlagSetB = Morrowcart::NewArray<bool>(40);
    // A popup on show: the unlock's milestone waits in the list's queue.
    auto* avatars = NewComponent<Morrowcart::AvatarList>("Avatars");
    avatars->currentMilestone = 3;
    Morrowcart::AvatarList::Instance = avatars;
    SeedGlobalRandomState(5);
    int32_t specials = 0;
    for (int32_t call = 0; call < 50; ++call)
    {
        // An exception would come back as its class name, so the empty text means the call raised
        // none; the call's number is printed if it did.
        ASSERT_EQ(RaisedBy([this] { remarks->ShowRemark(); }), "") << call;
        specials += Text(remarks->remarkText->get_Text()) == Morrowcart::GoalsTexts::kSpecialRemark ? 1 : 0;
    }
    // Exactly one of the 50 calls shows the special remark, although the route stays the same
    // throughout.
    EXPECT_EQ(specials, 1);
    EXPECT_TRUE((*Morrowcart::GameStateStore::FlagSetA)[10]);
    ASSERT_NE(avatars->queue, nullptr);
    // A single queued popup, with value 10, matches the single unlock; a repeated one would have
    // added a second.
    ASSERT_EQ(avatars->queue->GetCount(), 1);
    EXPECT_EQ((*avatars->queue)[0]->value, 10);
    // Both statics point to objects of this test, so they are cleared before another test can
    // follow them.
    Morrowcart::AvatarList::Instance = nullptr;
    Morrowcart::RunController::instance = nullptr;
}

} // namespace
} // namespace lifecycle_test
