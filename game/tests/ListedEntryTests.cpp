/*
 * Checks how the game state store marks listed entries, shows them as milestone popups and saves
 * them. A found entry gets its flag in FlagSetA and goes to the avatar list, which shows it at
 * once or queues it; the tests read the flags, the queue, the popups and the logged hand-offs. The
 * flag sets are static, so the fixture replaces them before each test. Reading the popups also
 * takes them, so a check covers what was shown since the last reading.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/screens/AvatarList.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "support/AvatarListFixture.h"
#include "support/HandOffs.h"
#include "support/ServicesFixture.h"

#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;
using Persistence = Morrowcart::PersistenceStore;

// The values waiting in the list's queue, oldest first.
std::vector<int32_t> Queued(const Morrowcart::AvatarList* list)
{
    std::vector<int32_t> values;
    if (list->queue != nullptr)
        for (int32_t i = 0; i < list->queue->GetCount(); ++i)
            values.push_back((*list->queue)[i]->value);
    return values;
}

// The listed entries shown as milestone popups since the last call, by their texts.
std::vector<std::string> ShownEntries()
{
    std::vector<std::string> texts;
    // A popup's line holds a prefix, then a colon and a space, then the entry's text; only the
    // text is kept, so what comes before the first separator is not compared.
    for (const std::string& popup : TakeShownPopups())
        texts.push_back(popup.substr(popup.find(": ") + 2));
    return texts;
}

std::string EntryText(int32_t entry)
{
    return Morrowcart::Utf8(Store::GetListedEntryText(entry));
}

// The listed entries with an idle progress tracker and an idle avatar list in the scene.
class ListedEntryTest : public ServicesTest
{
protected:
    ListedEntryTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        tracker = NewComponent<Morrowcart::ProgressTracker>("Tracker");
        list = NewAvatarListWithPopups();
        StartFresh();
    }
    // Clear flag sets, an empty store and the list idle with nothing shown.
    void StartFresh()
    {
        // Starts the persistence store again over the test's data folder. The stage index is not
        // set here, so a test or case that depends on it sets it itself.
        Persistence::InitializeStatics(DataFolder().Path());
        // One flag for each entry, 0 to 16. The sizes matter: they decide which index is out of
        // range and, for the third set, when it is full.
        Store::FlagSetA = Morrowcart::NewArray<bool>(17);
        Store::FlagSetB = Morrowcart::NewArray<bool>(6);
        Store::FlagSetC = Morrowcart::NewArray<bool>(21);
        list->currentMilestone = Morrowcart::AvatarList::kNoMilestone;
        // With kNoMilestone and no queue, the next entry is shown at once unless a stage popup or
        // a tracker banner holds it back.
        list->queue = nullptr;
        TakeShownPopups();
    }
    static std::vector<int32_t> Marked()
    {
        std::vector<int32_t> marked;
        for (int32_t i = 0; i < 17; ++i)
            if ((*Store::FlagSetA)[static_cast<uint64_t>(i)])
                marked.push_back(i);
        return marked;
    }

    Morrowcart::AvatarList* list = nullptr;
    Morrowcart::ProgressTracker* tracker = nullptr;
};

// Each case starts fresh and finds one entry. At stage 5 entry 3 is refused unless forced. Entry
// 13 also marks 14 and 15, and 11 also marks 12, yet each such group gives one popup and one
// hand-off; asking for 12 does not reach back to 11.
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
        reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
        reports.Ignore("has no font texture in its material", "the test labels have no font texture");
        reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        Store::FindListedEntry(c.entry, c.force);
        EXPECT_EQ(Marked(), c.marked) << c.entry << " at stage " << c.stage;
        const std::vector<std::string> shown = ShownEntries();
        EXPECT_EQ(shown.size(), c.shows) << c.entry << " at stage " << c.stage;
        EXPECT_EQ(HandOffs(reports), c.shows) << c.entry << " at stage " << c.stage;
        if (c.shows == 1)
        {
            EXPECT_EQ(shown[0], EntryText(c.entry));
            EXPECT_EQ(list->currentMilestone, c.entry);
            // The saved mark string has one character per entry, in index order: for entry 13 it
            // is 00000000000001110, with 13, 14 and 15 set.
            std::string saved(17, '0');
            for (int32_t entry : c.marked)
                saved[static_cast<size_t>(entry)] = '1';
            EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kListedEntryMarksKey), saved);
            EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kFlagSetBKey), "000000");
        }
    }
}

TEST_F(ListedEntryTest, AMarkedEntryDoesNothingAndAPlayStageEntryIsNotForced)
{
    Store::FindListedEntryAt(13);
    EXPECT_EQ(ShownEntries(), std::vector<std::string>{EntryText(13)});
    // Frees the list, so that a popup missing below comes from the marks and not from one still on
    // display.
    list->currentMilestone = Morrowcart::AvatarList::kNoMilestone;
    ReportCapture reports;
    Store::FindListedEntryAt(14);
    Store::FindListedEntryAt(15);
    // Force overrides the stage, not the mark.
    Store::FindListedEntry(13, true);
    EXPECT_TRUE(ShownEntries().empty());
    EXPECT_EQ(HandOffs(reports), 0u);

    Store::StageIndex = 5;
    Store::FindListedEntryAt(2);
    EXPECT_EQ(Marked(), (std::vector<int32_t>{13, 14, 15}));

    Store::StageIndex = 0;
    EXPECT_EQ(RaisedBy([] { Store::FindListedEntryAt(17); }), "System.IndexOutOfRangeException");
    OxlenEngine::Object::DestroyImmediateNow(list->get_gameObject());
    EXPECT_EQ(Morrowcart::AvatarList::get_Instance(), nullptr);
    EXPECT_EQ(RaisedBy([] { Store::FindListedEntryAt(1); }), "System.NullReferenceException");
}

TEST_F(ListedEntryTest, EntriesWaitWhileAPopupShows)
{
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "each found entry is saved with the hand-off");
    IgnorePopupLines(reports);
    Store::FindListedEntryAt(1);
    EXPECT_EQ(list->currentMilestone, 1);
    Store::FindListedEntryAt(2);
    Store::FindListedEntryAt(4);
    EXPECT_EQ(ShownEntries(), std::vector<std::string>{EntryText(1)});
    EXPECT_EQ(Queued(list), (std::vector<int32_t>{2, 4}));

    // The entry on display is not queued a second time; another one waits even when queued already.
    list->QueueMilestonePopup(1);
    list->QueueMilestonePopup(2);
    // The list compares a new entry with the one on display, not with the queue, so 2 is in it
    // twice.
    EXPECT_EQ(Queued(list), (std::vector<int32_t>{2, 4, 2}));

    // While a popup of another kind shows, or while the tracker shows a banner, nothing shows at once.
    list->queue = nullptr;
    list->currentMilestone = Morrowcart::AvatarList::kNoMilestone;
    list->currentStage = 5;
    list->QueueMilestonePopup(7);
    list->currentStage = Morrowcart::AvatarList::kNoStage;
    tracker->showing = 3;
    list->QueueMilestonePopup(8);
    tracker->showing = 0;
    // Nothing is on display now, but 7 and 8 are still queued, so 9 goes behind them rather than
    // overtaking.
    list->QueueMilestonePopup(9);
    EXPECT_TRUE(ShownEntries().empty());
    EXPECT_EQ(Queued(list), (std::vector<int32_t>{7, 8, 9}));
    list->queue->Clear();
    list->QueueMilestonePopup(9);
    EXPECT_EQ(ShownEntries(), std::vector<std::string>{EntryText(9)});

    // Without a tracker the list cannot tell whether a banner shows: the getter's line, then the
    // null-reference error.
    OxlenEngine::Object::DestroyImmediateNow(tracker->get_gameObject());
    list->currentMilestone = Morrowcart::AvatarList::kNoMilestone;
    reports.Ignore(std::string(Morrowcart::ProgressTexts::kNoTracker), "the tracker's getter");
    EXPECT_EQ(RaisedBy([&] { list->QueueMilestonePopup(3); }), "System.NullReferenceException");
}

TEST_F(ListedEntryTest, FillingTheThirdFlagSetFindsEntry16EvenAtStage5)
{
    Store::StageIndex = 5;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    for (int32_t i = 0; i < 20; ++i)
        Store::MarkFlagSetC(i);
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(HandOffs(reports), 0u);
    // The last of the 21 flags completes the set, and entry 16 is marked and shown at a stage
    // where an unforced entry is refused.
    Store::MarkFlagSetC(20);
    EXPECT_EQ(Marked(), std::vector<int32_t>{16});
    EXPECT_EQ(ShownEntries(), std::vector<std::string>{EntryText(16)});
    EXPECT_EQ(HandOffs(reports), 1u);
    // Further marks ask for entry 16 again, which is marked already.
    Store::MarkFlagSetC(3);
    EXPECT_EQ(HandOffs(reports), 1u);
    // The entry's marks were handed off, but the third set's own key has not been written.
    EXPECT_FALSE(Persistence::HasKey(Morrowcart::StateTexts::kFlagSetCKey));
    EXPECT_EQ(RaisedBy([] { Store::MarkFlagSetC(21); }), "System.IndexOutOfRangeException");
}

TEST_F(ListedEntryTest, EntryTextsFollowTheTable)
{
    // Entries share texts: 13, 14 and 15 all give text 7, and 11 and 12 give text 6, the same
    // groups that are marked together.
    const int expected[] = {0, 1, 0, 1, 2, 1, 2, 1, 3, 4, 5, 6, 6, 7, 7, 7, 8};
    for (int32_t entry = 0; entry < 17; ++entry)
        EXPECT_EQ(Text(Store::GetListedEntryText(entry)),
                  Morrowcart::StateTexts::kListedEntryTexts[expected[entry]])
            << entry;
    // An index outside 0 to 16 gives text 9, whereas finding entry 17 raises an error.
    for (int32_t entry : {-1, 17, 100})
        EXPECT_EQ(Text(Store::GetListedEntryText(entry)), Morrowcart::StateTexts::kListedEntryTexts[9])
            << entry;
}
} // namespace
