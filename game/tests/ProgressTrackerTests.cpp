/*
 * Drives a progress tracker of seven goals through counting, completion, saving, loading and the
 * banners that announce finished goals. Five goals at a time are active in slots; a finished one
 * leaves its slot to the next open goal, is marked as done and either shows its banner or waits in
 * the pending list while another is up. Progress is kept in one saved text, the slots' counts
 * followed by the marks, which the cases read and write directly. The store's static fields are
 * shared with the tracker, and its run mode must be on for anything to advance.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/GoalBanner.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/AvatarListFixture.h"
#include "support/ServicesFixture.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;

// A tracker with goals (1, 3), (2, 1) ... (7, 1), texts "goal <id>", and a banner prefab with its label (a
// scene object that is never shown, so that its clones run as those of an asset do); the store in the
// endless mode and nothing saved.
class ProgressTrackerTest : public ServicesTest
{
protected:
    ProgressTrackerTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        // The static fields outlive a single case, so they are set anew here before a tracker
        // exists.
        Morrowcart::ProgressTracker::InitializeStatics();
        // The tracker counts only while this is on; the case about the other mode turns it off
        // itself.
        Store::RunMode = true;
        Store::FlagSetA = Morrowcart::NewArray<bool>(17);
        // Long enough for index 4, which is set when the last goal is done.
        Store::FlagSetB = Morrowcart::NewArray<bool>(6);
        // Saves write the time through the platform service.
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = AsPlatformService(stub);
        auto* banner = NewComponent<Morrowcart::GoalBanner>("Banner");
        banner->label = NewTestLabel("Label", NewTestFontAsset("Font"));
        banner->label->get_transform()->set_parent(banner->get_transform());
        // The banner slides to the origin, so a case can choose the start of the slide by moving a
        // banner before its first frame.
        banner->shownPosition = {0.0f, 0.0f, 0.0f};
        tracker = NewComponent<Morrowcart::ProgressTracker>("Tracker");
        // The avatar list that the tracker takes turns with, and that the last goal's stage is asked of.
        NewAvatarListWithPopups();
        tracker->bannerPrefab = banner->get_gameObject();
        // Goal id n sits at index n - 1. Cases that need other ids or targets change the goal
        // objects and load again.
        tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(7);
        for (int32_t id = 1; id <= 7; ++id)
        {
            auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
            goal->id = id;
            goal->text = S("goal " + std::to_string(id));
            goal->target = id == 1 ? 3.0f : 1.0f;
            (*tracker->goals)[static_cast<size_t>(id - 1)] = goal;
        }
        // Comes after the goals are in place, since the load fills the slots from them. With
        // nothing saved the slots get goals 1 to 5, with counts of 0.
        tracker->LoadProgress(false);
    }
    void TearDown() override
    {
        // The banner case slows the time scale, which is global and would otherwise slow the cases
        // that follow.
        api::Time::set_timeScale(1.0f);
        ServicesTest::TearDown();
    }

    // The ids in slot order. An empty slot counts as well and gives 0, so the list is five long
    // even when no goal is left.
    std::vector<int32_t> ActiveIds() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < tracker->entries->GetCount(); ++i)
            ids.push_back((*tracker->entries)[i]->id);
        return ids;
    }
    // The saved text as it stands: a count for each of the five slots, then one digit per goal, 1
    // for done. "(none)" is no possible progress text, so it tells a missing save from an empty
    // one.
    static std::string Saved()
    {
        return Morrowcart::PersistenceStore::GetString(Morrowcart::ProgressTexts::kGoalsKey)
            .value_or("(none)");
    }
    // The banners shown, the prefab's clones.
    static std::vector<Morrowcart::GoalBanner*> ShownBanners()
    {
        std::vector<Morrowcart::GoalBanner*> shown;
        // The search answers an array of the searched type.
        auto* found = static_cast<ScriptingArrayOf<Morrowcart::GoalBanner*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::GoalBanner>()));
        // The search can also find the banner that serves as the prefab. It is not armed, since it
        // is not shown, so this test leaves it out.
        for (uint64_t i = 0; i < found->length; ++i)
            if (Morrowcart::GoalBanner* banner = (*found)[i]; banner != nullptr && banner->armed)
                shown.push_back(banner);
        return shown;
    }
    // Their label texts.
    static std::vector<std::string> Banners()
    {
        std::vector<std::string> texts;
        for (Morrowcart::GoalBanner* banner : ShownBanners())
            texts.push_back(Text(banner->label->get_Text()));
        return texts;
    }

    Morrowcart::ProgressTracker* tracker = nullptr;
};

TEST_F(ProgressTrackerTest, ReachedGoalsAreDoneAnnouncedAndReplaced)
{
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog), "saves hand the store on");
    reports.Ignore("SpriteText", "the banner's label font has no texture");
    // 2 of 3: the count is saved but the goal stays open. One more reaches the target.
    tracker->Advance(1, 2, true);
    EXPECT_EQ(tracker->CountDone(), 0);
    EXPECT_EQ(Saved(), "2,0,0,0,0,0000000");
    tracker->AdvanceByOne(1, false);
    EXPECT_EQ(tracker->CountDone(), 1);
    // The remaining goals keep their order and the next open one, 6, comes in at the end; the
    // slots do not stay tied to ids.
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{2, 3, 4, 5, 6}));
    // This is the id of the goal whose banner is up, not a number of banners.
    EXPECT_EQ(tracker->showing, 1);
    EXPECT_EQ(Banners(), std::vector<std::string>{"goal 1"});

    // A second goal reached while the banner shows waits; an id no entry holds changes nothing.
    tracker->AdvanceByOne(2, true);
    EXPECT_EQ(Banners(), std::vector<std::string>{"goal 1"});
    ASSERT_NE(tracker->pending, nullptr);
    EXPECT_EQ(tracker->pending->GetCount(), 1);
    EXPECT_FALSE(tracker->IsIdle());
    const std::string saved = Saved();
    // Goals 1 and 2 are marked as the first two digits. Their counts have left with their slots,
    // so five zeros remain.
    EXPECT_EQ(saved, "0,0,0,0,0,1100000");
    // 9 is no goal of this tracker. The text must stay the same although a save is asked for.
    tracker->Advance(9, 5, true);
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(tracker->FindGoal(9), nullptr);
}

TEST_F(ProgressTrackerTest, OutsideTheEndlessModeNothingAdvances)
{
    // Turned off after the set-up has loaded the goals, so the slots are filled and the mode alone
    // holds the counts back.
    Store::RunMode = false;
    tracker->AdvanceByOne(2, true);
    tracker->SetCount(3, 4, true);
    EXPECT_EQ(tracker->CountDone(), 0);
    EXPECT_EQ(Saved(), "(none)");
    {
        ReportCapture reports;
        // Goal 2 is in a slot with a target of 1, yet outside the mode the answer is 0 with a
        // report, as for a goal that is not active.
        EXPECT_EQ(tracker->GetTarget(2), 0);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, Morrowcart::ProgressTexts::kNoActiveGoal);
    }
    Store::RunMode = true;
    EXPECT_EQ(tracker->GetTarget(1), 3);
    // 2 stays under the target of 3, so goal 1 is still in the first slot when its count is reset.
    tracker->Advance(1, 2, false);
    tracker->ResetCount(1);
    EXPECT_EQ((*tracker->entries)[0]->count, 0);
}

TEST_F(ProgressTrackerTest, WhenEveryGoalIsDoneTheSlotStaysEmptyAndStage4Opens)
{
    ReportCapture reports;
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.IgnoreMode(kReportScriptLog, "the saves' and the banners' lines");
    tracker->Advance(1, 3, false);
    // Ascending order matters: 6 and 7 can advance only after earlier goals have made room for
    // them in the slots.
    for (int32_t id = 2; id <= 7; ++id)
        tracker->AdvanceByOne(id, false);
    EXPECT_TRUE(tracker->AllGoalsDone());
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_TRUE((*Store::FlagSetB)[4]);
    // Seven goals are done. The first one's banner is still up, as no frames have run, so the
    // other six wait.
    EXPECT_EQ(tracker->pending->GetCount(), 6);
}

TEST_F(ProgressTrackerTest, TheLoadRewritesWrongMarksOnceAndReadsCountsIntoTheSlots)
{
    {
        // Five counts and too few marks: one rewrite with the hand-off, then the load.
        Morrowcart::PersistenceStore::SetString(Morrowcart::ProgressTexts::kGoalsKey, "1,0,0,4,2,10");
        ReportCapture reports;
        tracker->LoadProgress(false);
        ASSERT_TRUE(reports.ExpectReportCount(2));
        EXPECT_EQ(reports.Reports()[0].text, Morrowcart::ProgressTexts::kMarksMismatchLog);
        EXPECT_EQ(reports.Reports()[1].text, Morrowcart::StateTexts::kNoLifecycleLog);
        EXPECT_EQ(Saved(), "1,0,0,4,2,0000000");
        EXPECT_EQ(Text(Morrowcart::ProgressTracker::PendingMessage), Morrowcart::ProgressTexts::kSecondNote);
        EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
        // 4 is above goal 4's target of 1, yet the goal stays active: loading a count does not
        // finish a goal.
        EXPECT_EQ((*tracker->entries)[3]->count, 4);
    }
    // Cleared so that the note checked below comes from the next load.
    Morrowcart::ProgressTracker::PendingMessage = S("");
    {
        // A count that does not parse is 0 and leaves the first note, a second one the second; counts past
        // the five slots are dropped. Goals 5 and 6 are done: the first open goals are active.
        Morrowcart::PersistenceStore::SetString(Morrowcart::ProgressTexts::kGoalsKey, "x,3,,5,6,7,0000110");
        ReportCapture reports;
        tracker->LoadProgress(false);
        ASSERT_TRUE(reports.ExpectReportCount(2));
        EXPECT_EQ(reports.Reports()[0].text, Morrowcart::ProgressTexts::kBadCountLog);
        EXPECT_EQ(Text(Morrowcart::ProgressTracker::PendingMessage), Morrowcart::ProgressTexts::kSecondNote);
        EXPECT_EQ((*tracker->entries)[0]->count, 0);
        EXPECT_EQ((*tracker->entries)[1]->count, 3);
        EXPECT_EQ((*tracker->entries)[2]->count, 0);
        // Counts belong to slots, not ids: the fifth count, 6, goes to the fifth slot, which now
        // holds goal 7.
        EXPECT_EQ((*tracker->entries)[4]->count, 6);
        EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{1, 2, 3, 4, 7}));
        EXPECT_TRUE(tracker->FindGoal(6)->done);
    }
    Morrowcart::ProgressTracker::PendingMessage = S("");
    // A single bad count, so the first note is not replaced by the second.
    Morrowcart::PersistenceStore::SetString(Morrowcart::ProgressTexts::kGoalsKey, "1,y,0,0,0,0000000");
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::ProgressTexts::kBadCountLog), "the bad count");
    tracker->LoadProgress(false);
    EXPECT_EQ(Text(Morrowcart::ProgressTracker::PendingMessage), Morrowcart::ProgressTexts::kFirstNote);
}

TEST_F(ProgressTrackerTest, SupplyTotalsSetTheirGoalsBeforeTheClamp)
{
    (*tracker->goals)[4]->id = 40;
    (*tracker->goals)[4]->target = 100.0f;
    // The slots were filled in the set-up, so the changed goal gets into the fifth one only by
    // this load. Its target of 100 keeps it from finishing.
    tracker->LoadProgress(false);
    Store::Supply8 = 3;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the save's lines");
    // 3 - 5 = -2. The goal is given this total, and only then is the supply raised to 0. With the
    // steps the other way round the goal would read 0.
    Morrowcart::OutcomeRoller::ApplySupplyChange(8, false, -5);
    EXPECT_EQ((*tracker->entries)[4]->count, -2);
    EXPECT_EQ(Store::Supply8, 0);
}

TEST_F(ProgressTrackerTest, ABannerSlidesInHoldsSlidesOutAndHandsOnToTheNextGoal)
{
    ReportCapture reports;
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.IgnoreMode(kReportScriptLog, "the saves' and the sound player's lines");
    tracker->Advance(1, 3, false);
    tracker->AdvanceByOne(2, false);
    // The second goal is done too but its banner waits, so there is exactly one to follow.
    ASSERT_EQ(ShownBanners().size(), 1u);
    Morrowcart::GoalBanner* first = ShownBanners()[0];
    // Placed before its first frame, where it records its start.
    first->get_transform()->set_position({0.0f, 10.0f, 0.0f});

    // Frames of 1/60 s of scaled time: in after 30, held for 180, out 30 later, gone in the next.
    api::Time::set_timeScale(2.0f / 15.0f);
    RunFrames(30);
    EXPECT_NEAR(first->get_transform()->get_position().y, 0.0f, 1e-3f);
    RunFrames(180);
    EXPECT_EQ(first->get_transform()->get_position().y, 0.0f);
    // Back about 30 frames later (the timers' float steps may add a frame), then gone.
    RunFrames(30);
    EXPECT_EQ(tracker->showing, 1);
    RunFrames(1);
    EXPECT_NEAR(first->get_transform()->get_position().y, 10.0f, 1e-3f);
    RunFrames(1);
    // The pointer itself is still set; the engine's conversion is what tells that the object
    // behind it has been destroyed.
    EXPECT_FALSE(api::Object::op_Implicit(first));
    // The waiting goal is taken up when the first banner goes, without another call to the
    // tracker.
    EXPECT_EQ(tracker->showing, 2);
    EXPECT_EQ(Banners(), std::vector<std::string>{"goal 2"});
}
TEST_F(ProgressTrackerTest, TheStoresEventsAdvanceTheirGoalsAndItsLoadReadsThem)
{
    // The three ids that the store's events use replace the first three goals. With a target of 1,
    // a single event finishes a goal.
    for (int32_t id : {30, 33, 22})
    {
        Morrowcart::ProgressGoal* goal = (*tracker->goals)[static_cast<size_t>(id == 30   ? 0
                                                                               : id == 33 ? 1
                                                                                          : 2)];
        goal->id = id;
        goal->target = 1.0f;
    }
    Morrowcart::PersistenceStore::SetString(Morrowcart::ProgressTexts::kGoalsKey, "0,0,0,4,0,0000000");
    ReportCapture reports;
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.IgnoreMode(kReportScriptLog, "the saves' and the banners' lines");
    // The store's load reaches the tracker too: the slots take the changed ids, and the saved 4
    // arrives in the fourth.
    Store::LoadProgressMarks();
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{30, 33, 22, 4, 5}));
    EXPECT_EQ((*tracker->entries)[3]->count, 4);

    // A down member who recovers, a held unit used up, a trade whose five main stocks are empty.
    Morrowcart::MemberRecord* member = Morrowcart::NewMemberRecord();
    member->Status = Morrowcart::MemberRecord::kDown;
    // The member has to be down with no health first, since it is the recovery that counts for
    // goal 30.
    member->Health = 0;
    member->ChangeHealth(10);
    EXPECT_TRUE(tracker->FindGoal(30)->done);
    Store::ClearSupplyFlag(5);
    EXPECT_TRUE(tracker->FindGoal(33)->done);
    // Kind 9 is not traded, so no stock changes. The check for empty main stocks still runs and
    // finishes goal 22.
    Morrowcart::RecordFactory::TakeStock(9, 1);
    EXPECT_TRUE(tracker->FindGoal(22)->done);
    EXPECT_EQ(tracker->CountDone(), 3);
}
} // namespace
