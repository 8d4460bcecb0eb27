#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/GoalBanner.h"
#include "game/flow/PopupTexts.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/StateTextContent.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/AvatarList.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/StateTexts.h"
#include "script_api/time/Time.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "support/AvatarListFixture.h"
#include "support/ServicesFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// The scene's avatar list (entries 3 and 5) and an idle progress tracker with one goal (id 9, target 1) and
// its banner prefab; the store's flag sets in place.
class AvatarListTest : public ServicesTest
{
protected:
    AvatarListTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Morrowcart::ProgressTracker::InitializeStatics();
        Morrowcart::AvatarList::InitializeStatics();
        Store::FlagSetA = Morrowcart::NewArray<bool>(17);
        Store::FlagSetB = Morrowcart::NewArray<bool>(6);
        list = NewAvatarListWithPopups();
        tracker = NewComponent<Morrowcart::ProgressTracker>("Tracker");
        auto* banner = NewComponent<Morrowcart::GoalBanner>("Banner");
        banner->label = NewTestLabel("Label", NewTestFontAsset("Font"));
        banner->label->get_transform()->set_parent(banner->get_transform());
        tracker->bannerPrefab = banner->get_gameObject();
        tracker->goals = Morrowcart::NewArray<Morrowcart::ProgressGoal*>(1);
        auto* goal = script_runtime::New<Morrowcart::ProgressGoal>();
        goal->id = 9;
        goal->text = S("goal 9");
        goal->target = 1.0f;
        (*tracker->goals)[0] = goal;
    }
    void TearDown() override
    {
        api::Time::set_timeScale(1.0f);
        ServicesTest::TearDown();
    }

    static std::string Achievement(const std::string& text)
    {
        return std::string(Morrowcart::PopupTexts::kAvatarTitle) + ": " + text;
    }
    static std::string Stage(int32_t stage)
    {
        return std::string(Morrowcart::PopupTexts::kStageTitle) + ": " +
               std::string(Morrowcart::StateTextContent::kTexts[stage]);
    }
    static std::string Milestone(int32_t entry)
    {
        return std::string(Morrowcart::PopupTexts::kStoreTitle) + ": " +
               Text(Store::GetListedEntryText(entry));
    }
    std::vector<std::pair<int32_t, int32_t>> Queue() const
    {
        std::vector<std::pair<int32_t, int32_t>> items;
        if (list->queue != nullptr)
            for (int32_t i = 0; i < list->queue->GetCount(); ++i)
                items.emplace_back((*list->queue)[i]->kind, (*list->queue)[i]->value);
        return items;
    }
    // The banners of the tracker shown so far.
    static size_t ShownBanners()
    {
        auto* found = static_cast<ScriptingArrayOf<Morrowcart::GoalBanner*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::GoalBanner>()));
        size_t shown = 0;
        for (uint64_t i = 0; i < found->length; ++i)
            shown += (*found)[i] != nullptr && (*found)[i]->armed ? 1 : 0;
        return shown;
    }

    Morrowcart::AvatarList* list = nullptr;
    Morrowcart::ProgressTracker* tracker = nullptr;
};

TEST_F(AvatarListTest, RequestsShowAtOnceWhenIdleElseQueueUnlessTheyRepeatTheCurrentOfTheirKind)
{
    ReportCapture reports;
    reports.Ignore("AvatarList: no entry for the achievement key", "the unknown key, read below");
    reports.Ignore("No route entry with id", "the route screen the banner opens has no entries");
    reports.Ignore("A saved offer field does not read",
                   "the offers the banner's screen restores are unsaved");
    IgnorePopupLines(reports);
    EXPECT_EQ(Morrowcart::AvatarList::get_Instance(), list);
    EXPECT_TRUE(list->IsIdle());
    EXPECT_EQ(list->GetEntryValue(5), 500);
    EXPECT_EQ(list->GetEntryValue(4), 0);

    list->QueueAchievement(5);
    EXPECT_EQ(TakeShownPopups(), std::vector<std::string>{Achievement("entry 5")});
    EXPECT_EQ(list->currentAchievement, 5);
    EXPECT_FALSE(list->IsIdle());
    list->QueueAchievement(5);
    list->QueueStagePopup(2);
    list->QueueAchievement(7);
    EXPECT_TRUE(TakeShownPopups().empty());
    EXPECT_EQ(Queue(),
              (std::vector<std::pair<int32_t, int32_t>>{{Morrowcart::AvatarList::kStagePopup, 2},
                                                        {Morrowcart::AvatarList::kAchievementPopup, 7}}));

    list->ShowNext();
    EXPECT_EQ(TakeShownPopups(), std::vector<std::string>{Stage(2)});
    EXPECT_EQ(list->currentStage, 2);
    // Achievement 5's popup has ended, but the chain has not run dry: 5 is still its kind's current.
    list->QueueAchievement(5);
    EXPECT_EQ(Queue().size(), 1u);

    // Key 7 has no entry: the error line, and the popup shows its title only.
    list->ShowNext();
    size_t errorLines = 0;
    for (const ReportCapture::Report& report : reports.Reports())
        errorLines += report.text == Morrowcart::ScreenTexts::kNoAvatarEntry ? 1 : 0;
    EXPECT_EQ(errorLines, 1u);
    EXPECT_EQ(TakeShownPopups(), std::vector<std::string>{Achievement("")});
    EXPECT_EQ(list->currentAchievement, 7);

    // Dry: nothing shown, the chain's values back to none, and the tracker shows its next banner.
    tracker->showing = 4;
    list->ShowNext();
    EXPECT_TRUE(TakeShownPopups().empty());
    EXPECT_EQ(tracker->showing, 0);
    EXPECT_EQ(list->currentAchievement, 28);
    EXPECT_EQ(list->currentStage, 6);
    EXPECT_EQ(list->currentMilestone, 17);
    EXPECT_TRUE(list->IsIdle());

    // While the tracker shows a banner of its own every request waits, the same value even twice.
    tracker->showing = 4;
    list->QueueMilestonePopup(3);
    list->QueueMilestonePopup(3);
    list->QueueAchievement(3);
    EXPECT_TRUE(TakeShownPopups().empty());
    EXPECT_EQ(Queue(),
              (std::vector<std::pair<int32_t, int32_t>>{{Morrowcart::AvatarList::kMilestonePopup, 3},
                                                        {Morrowcart::AvatarList::kMilestonePopup, 3},
                                                        {Morrowcart::AvatarList::kAchievementPopup, 3}}));
    list->ShowNext();
    EXPECT_EQ(TakeShownPopups(), std::vector<std::string>{Milestone(3)});

    // An item of no popup kind stays at the front and nothing shows.
    (*list->queue)[0]->kind = 3;
    list->ShowNext();
    EXPECT_TRUE(TakeShownPopups().empty());
    EXPECT_EQ(Queue().size(), 2u);
}

TEST_F(AvatarListTest, AnAchievementPopupShowsTheEntrysTextAndIconAndTheListForgetsItsInstanceWhenDestroyed)
{
    ReportCapture reports;
    IgnorePopupLines(reports);
    list->QueueAchievement(3);
    auto* popup = api::Object::FindObjectOfType<Morrowcart::MessagePopup>();
    // The prefab is found too: the shown one is the clone.
    auto* found = static_cast<ScriptingArrayOf<Morrowcart::MessagePopup*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::MessagePopup>()));
    for (uint64_t i = 0; i < found->length; ++i)
        if ((*found)[i]->shown)
            popup = (*found)[i];
    ASSERT_TRUE(popup->shown);
    EXPECT_EQ(Text(popup->messageText->get_Text()), "entry 3");
    // The icon is the prefab's clone, one unit behind the anchor, a child of the popup, on the entry's frame.
    auto* icon = popup->get_transform()->GetChild(popup->get_transform()->get_childCount() - 1);
    auto* sprite = icon->GetComponent<SpriteUI::StateSpriteBase>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetCurAnim(), nullptr);
    EXPECT_EQ(sprite->GetCurAnim()->get_CurrentFrame(), 13);
    const api::Vector3 anchor = popup->iconAnchor->get_transform()->get_position();
    EXPECT_EQ(icon->get_position().z, anchor.z + 1.0f);

    api::Object::DestroyImmediateNow(list->get_gameObject());
    EXPECT_EQ(Morrowcart::AvatarList::get_Instance(), nullptr);
}

TEST_F(AvatarListTest, TheListAndTheTrackerTakeTurnsOnScreen)
{
    ReportCapture reports;
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    reports.IgnoreMode(kReportScriptLog, "the popups' and banners' sound player lines, the saves' lines");
    Store::RunMode = true;
    tracker->LoadProgress(false);
    // A goal reached while a popup shows waits for the list's chain to run dry; the stage that the tracker's
    // last goal opens joins the chain.
    list->QueueAchievement(5);
    tracker->AdvanceByOne(9, false);
    EXPECT_EQ(ShownBanners(), 0u);
    EXPECT_EQ(tracker->showing, 0);
    EXPECT_TRUE((*Store::FlagSetB)[4]);
    EXPECT_EQ(Queue(), (std::vector<std::pair<int32_t, int32_t>>{{Morrowcart::AvatarList::kStagePopup, 4}}));
    // Each popup flies for 4 s of scaled time and hands on at its end: the stage popup, then the banner.
    api::Time::set_timeScale(2.0f / 15.0f);
    int frames = 0;
    for (; frames < 400 && list->currentStage != 4; ++frames)
        RunFrames(1);
    EXPECT_GE(frames, 240);
    EXPECT_EQ(ShownBanners(), 0u);
    for (frames = 0; frames < 400 && ShownBanners() == 0; ++frames)
        RunFrames(1);
    EXPECT_GE(frames, 240);
    EXPECT_EQ(ShownBanners(), 1u);
    EXPECT_EQ(tracker->showing, 9);
    EXPECT_TRUE(list->IsIdle());

    // A stage already unlocked asks for nothing; without a list an unlock is the null-reference error.
    list->queue = nullptr;
    list->currentStage = Morrowcart::AvatarList::kNoStage;
    Morrowcart::StateTextTable::UnlockAvatar(4);
    EXPECT_TRUE(list->IsIdle());
    api::Object::DestroyImmediateNow(list->get_gameObject());
    EXPECT_EQ(RaisedBy([] { Morrowcart::StateTextTable::UnlockAvatar(2); }), "System.NullReferenceException");
}
} // namespace
