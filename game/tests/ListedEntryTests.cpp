#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/state/AvatarListView.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "support/HandOffs.h"
#include "support/ServicesFixture.h"

#include <deque>
#include <optional>
#include <vector>

namespace
{
using namespace Morrowcart;
namespace Texts = Morrowcart::StateTexts;
using Store = GameStateStore;
using Persistence = PersistenceStore;

// An avatar list on the date that shows entries at once, recording what it shows.
class RecordingAvatarList : public AvatarListView
{
public:
    std::vector<int32_t> shown;

protected:
    void ShowNow(int32_t entry) override { shown.push_back(entry); }
};

// The listed entries with an idle progress tracker in the scene.
class ListedEntryTest : public ServicesTest
{
protected:
    ListedEntryTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        tracker = NewComponent<ProgressTracker>("Tracker");
        StartFresh();
    }
    // Clear flag sets, an empty store and the list on its date with nothing shown.
    void StartFresh()
    {
        Persistence::InitializeStatics(DataFolder().Path());
        Store::FlagSetA = NewArray<bool>(17);
        Store::FlagSetB = NewArray<bool>(6);
        Store::FlagSetC = NewArray<bool>(21);
        // Made in place: gcc's sanitizer build takes an assigned list's moved deque for uninitialised.
        m_List.emplace();
        m_List->StateA = 28;
        m_List->StateB = 6;
        AvatarListView::SetInstance(&*m_List);
    }
    void TearDown() override
    {
        AvatarListView::SetInstance(nullptr);
        ServicesTest::TearDown();
    }
    static std::vector<int32_t> Marked()
    {
        std::vector<int32_t> marked;
        for (int32_t i = 0; i < 17; ++i)
            if ((*Store::FlagSetA)[static_cast<uint64_t>(i)])
                marked.push_back(i);
        return marked;
    }

    std::optional<RecordingAvatarList> m_List;
    ProgressTracker* tracker = nullptr;
};

TEST_F(ListedEntryTest, ReachingEntriesMarksShowsAndSavesOnce)
{
    struct Case
    {
        int32_t stage;
        int32_t entry;
        bool force;
        std::vector<int32_t> marked;
        size_t shows;
    };
    const Case cases[] = {
        {0, 3, false, {3}, 1},           {5, 3, false, {}, 0},        {5, 3, true, {3}, 1},
        {0, 13, false, {13, 14, 15}, 1}, {0, 11, false, {11, 12}, 1}, {0, 12, false, {12}, 1},
    };
    for (const Case& c : cases)
    {
        StartFresh();
        Store::StageIndex = c.stage;
        ReportCapture reports;
        Store::FindListedEntry(c.entry, c.force);
        EXPECT_EQ(Marked(), c.marked) << c.entry << " at stage " << c.stage;
        EXPECT_EQ(m_List->shown.size(), c.shows) << c.entry << " at stage " << c.stage;
        EXPECT_EQ(HandOffs(reports), c.shows) << c.entry << " at stage " << c.stage;
        if (c.shows == 1)
        {
            EXPECT_EQ(m_List->shown[0], c.entry);
            std::string saved(17, '0');
            for (int32_t entry : c.marked)
                saved[static_cast<size_t>(entry)] = '1';
            EXPECT_EQ(Persistence::GetString(Texts::kListedEntryMarksKey), saved);
            EXPECT_EQ(Persistence::GetString(Texts::kFlagSetBKey), "000000");
        }
    }
}

TEST_F(ListedEntryTest, AMarkedEntryDoesNothingAndAPlayStageEntryIsNotForced)
{
    Store::FindListedEntryAt(13);
    m_List->ShownEntryId = AvatarListView::kNoEntryShown;
    ReportCapture reports;
    Store::FindListedEntryAt(14);
    Store::FindListedEntryAt(15);
    Store::FindListedEntry(13, true);
    EXPECT_EQ(m_List->shown, std::vector<int32_t>{13});
    EXPECT_EQ(HandOffs(reports), 0u);

    Store::StageIndex = 5;
    Store::FindListedEntryAt(2);
    EXPECT_EQ(Marked(), (std::vector<int32_t>{13, 14, 15}));

    Store::StageIndex = 0;
    EXPECT_EQ(RaisedBy([] { Store::FindListedEntryAt(17); }), "System.IndexOutOfRangeException");
    AvatarListView::SetInstance(nullptr);
    EXPECT_EQ(RaisedBy([] { Store::FindListedEntryAt(1); }), "System.NullReferenceException");
}

TEST_F(ListedEntryTest, EntriesWaitWhileAPopupShows)
{
    ReportCapture reports;
    reports.Ignore(std::string(Texts::kNoLifecycleLog), "each found entry is saved with the hand-off");
    Store::FindListedEntryAt(1);
    EXPECT_EQ(m_List->ShownEntryId, 1);
    Store::FindListedEntryAt(2);
    Store::FindListedEntryAt(4);
    EXPECT_EQ(m_List->shown, std::vector<int32_t>{1});
    ASSERT_TRUE(m_List->PendingEntryIds.has_value());
    EXPECT_EQ(*m_List->PendingEntryIds, (std::deque<int32_t>{2, 4}));

    // The entry on display is not queued a second time; another one waits even when queued already.
    m_List->ShowListedEntry(1);
    m_List->ShowListedEntry(2);
    EXPECT_EQ(*m_List->PendingEntryIds, (std::deque<int32_t>{2, 4, 2}));

    // Off the date, or while the tracker shows a banner, nothing shows at once.
    RecordingAvatarList other;
    other.StateA = 28;
    other.StateB = 5;
    other.ShowListedEntry(7);
    other.StateB = 6;
    tracker->showing = 3;
    other.ShowListedEntry(8);
    tracker->showing = 0;
    other.ShowListedEntry(9);
    EXPECT_TRUE(other.shown.empty());
    EXPECT_EQ(*other.PendingEntryIds, (std::deque<int32_t>{7, 8, 9}));
    other.PendingEntryIds->clear();
    other.ShowListedEntry(9);
    EXPECT_EQ(other.shown, std::vector<int32_t>{9});

    // Without a tracker the list cannot tell whether a banner shows: the getter's line, then the
    // null-reference error.
    OxlenEngine::Object::DestroyImmediateNow(tracker->get_gameObject());
    other.ShownEntryId = AvatarListView::kNoEntryShown;
    reports.Ignore(std::string(ProgressTexts::kNoTracker), "the tracker's getter");
    EXPECT_EQ(RaisedBy([&] { other.ShowListedEntry(3); }), "System.NullReferenceException");
}

TEST_F(ListedEntryTest, FillingTheThirdFlagSetFindsEntry16EvenAtStage5)
{
    Store::StageIndex = 5;
    ReportCapture reports;
    for (int32_t i = 0; i < 20; ++i)
        Store::MarkFlagSetC(i);
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(HandOffs(reports), 0u);
    Store::MarkFlagSetC(20);
    EXPECT_EQ(Marked(), std::vector<int32_t>{16});
    EXPECT_EQ(m_List->shown, std::vector<int32_t>{16});
    EXPECT_EQ(HandOffs(reports), 1u);
    // Further marks ask for entry 16 again, which is marked already.
    Store::MarkFlagSetC(3);
    EXPECT_EQ(HandOffs(reports), 1u);
    EXPECT_FALSE(Persistence::HasKey(Texts::kFlagSetCKey));
    EXPECT_EQ(RaisedBy([] { Store::MarkFlagSetC(21); }), "System.IndexOutOfRangeException");
}

TEST_F(ListedEntryTest, EntryTextsFollowTheTable)
{
    const int expected[] = {0, 1, 0, 1, 2, 1, 2, 1, 3, 4, 5, 6, 6, 7, 7, 7, 8};
    for (int32_t entry = 0; entry < 17; ++entry)
        EXPECT_EQ(Text(Store::GetListedEntryText(entry)), Texts::kListedEntryTexts[expected[entry]]) << entry;
    for (int32_t entry : {-1, 17, 100})
        EXPECT_EQ(Text(Store::GetListedEntryText(entry)), Texts::kListedEntryTexts[9]) << entry;
}
} // namespace
