/*
 * Exercises the merging of a remote save into the local one at three levels: flag texts as plain
 * strings, tables built in memory, and coroutine loads answered by a scripted service. The fixture
 * turns literal entries into tables or encoded texts, so that expectations can be written as
 * strings. The load tests wake the lifecycle first, give the service its slot texts, start the
 * coroutine and then run frames. Service and listeners write to one log, so the expected lists
 * check the order of calls as well as their results.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/RemoteValueTable.h"
#include "game/services/RemoteSaveMerge.h"
#include "game/services/RemoteSaveMerger.h"
#include "game/services/RunRecordFields.h"
#include "game/services/ServiceTexts.h"
#include "game/state/PersistenceStore.h"
#include "game/state/StateTexts.h"
#include "support/LifecycleFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Entries = std::vector<std::pair<std::string, std::string>>;
using services_test::ScriptedService;
namespace api = OxlenEngine;

// A run text whose every field reads; the header flag and the leader's health as given.
std::string RunText(bool headerFlag, int32_t leaderHealth)
{
    std::string text;
    // Positions count from 0 and each field is closed by a bar, the last one too. The two
    // arguments take effect only where the kind fits: position 1 must be a bool and position 4 an
    // int, otherwise the argument is dropped without a word.
    for (size_t position = 0; position < 102; ++position)
    {
        switch (Morrowcart::RunTextFieldKind(position))
        {
        case Morrowcart::RecordFieldKind::kBool:
            // The condition groups as (position == 1 && headerFlag), so every other bool field
            // reads False whatever the flag is.
            text += position == 1 && headerFlag ? "True" : "False";
            break;
        case Morrowcart::RecordFieldKind::kInt:
            text += position == 4 ? std::to_string(leaderHealth) : "1";
            break;
        case Morrowcart::RecordFieldKind::kFloat:
            text += "0.5";
            break;
        default:
            text += "leader";
            break;
        }
        text += "|";
    }
    return text;
}

class RemoteSaveMergerTest : public lifecycle_test::LifecycleTest
{
protected:
    // An empty list gives a table without entries, not a null one; the tests use it for a side
    // that has nothing saved.
    static Morrowcart::RemoteValueTable* Table(const Entries& entries)
    {
        Morrowcart::RemoteValueTable* table = Morrowcart::RemoteValueTable::New();
        for (const auto& [key, value] : entries)
            table->Set(S(key), S(value));
        return table;
    }
    static Entries EntriesOf(Morrowcart::RemoteValueTable* table)
    {
        Entries entries;
        for (int32_t i = 0; i < table->get_Count(); ++i)
            entries.emplace_back(Text(table->KeyAt(i)), Text(table->ValueAt(i)));
        return entries;
    }
    // Keeps a key that is not there apart from one that holds a text: the first gives no value, so
    // comparing it with any string fails, even with an empty one.
    static std::optional<std::string> ValueOf(Morrowcart::RemoteValueTable* table, const std::string& key)
    {
        ScriptingString* value = table->Get(S(key));
        return value != nullptr ? std::optional<std::string>(Text(value)) : std::nullopt;
    }
    // Goes through the store's own encoder, so the scripted service hands out the same text form
    // that the loads decode.
    static std::string Encoded(const Entries& entries)
    {
        Morrowcart::StoredValues values;
        for (const auto& [key, value] : entries)
            values.Set(key, value);
        return Morrowcart::PersistenceStore::EncodeDictionary(values);
    }
    // The name becomes the start of the listener's log line, as in "slot: remote ...", which tells
    // several listeners in one log apart.
    static Morrowcart::SlotDecisionCallback* DecisionListener(const std::string& name)
    {
        return ListenerCallback<Morrowcart::SlotDecisionCallback>(name, "OnDecided");
    }
    static Morrowcart::TableCallback* TableListener(const std::string& name)
    {
        return ListenerCallback<Morrowcart::TableCallback>(name, "OnTable");
    }
    // Counts text of 28 keys: key 0 as given, the rest 1.
    static std::string Counts(int32_t first, int keys = 28)
    {
        std::string text;
        // A key is not written, its position stands for it, and each count is closed by a
        // semicolon: Counts(9, 2) gives "9;1;".
        for (int key = 0; key < keys; ++key)
            text += std::to_string(key == 0 ? first : 1) + ";";
        return text;
    }
};

// The shorter text is treated as if its missing digits were clear: "01" with "1" gives 1 for the
// first digit and keeps the longer text's 1 for the second. One character that is not a digit, on
// either side, voids the whole merge, even a space at the end.
TEST_F(RemoteSaveMergerTest, FlagTextsMergeDigitByDigit)
{
    struct Case
    {
        const char* local;
        const char* remote;
        // No value means that the texts could not be merged, which callers must not mistake for an
        // empty merged text.
        std::optional<std::string> merged;
    };
    for (const Case& c :
         {Case{"0101", "0011", "0111"}, Case{"01", "1", "11"}, Case{"", "101", "101"}, Case{"", "", ""},
          Case{"0101", "01x1", std::nullopt}, Case{"1 ", "1", std::nullopt}})
        EXPECT_EQ(Morrowcart::MergeFlagTexts(c.local, c.remote), c.merged) << c.local << " + " << c.remote;
}

TEST_F(RemoteSaveMergerTest, TheMergeTakesFlagsByOrTheTenBestScoresAndTheLargerCounts)
{
    // data() hands over a bare character pointer, so the string ends at the first zero character;
    // the key constants have to be zero terminated right at their end.
    const std::string names = Morrowcart::StateTexts::kScoreNamesKeys[2].data();
    const std::string values = Morrowcart::StateTexts::kScoreValuesKeys[2].data();
    Morrowcart::RemoteValueTable* local = Table({{"UsedTextMarks", "0101"},
                                                 {"UsedPhraseMarks", "01"},
                                                 {"FlagSetB", "0110"},
                                                 {names, "a|b|c|d|e|f|g|"},
                                                 {values, "70|60|50|40|30|20|10|"},
                                                 {"AchievementCounts", Counts(5)},
                                                 {"TrackerList", "local"}});
    // The remote side mixes its cases on purpose: a flag text with a bad digit, a flag text the
    // local side lacks, six scores against seven, counts for only two keys, and a tracker list
    // that differs.
    Morrowcart::RemoteValueTable* remote = Table({{"UsedTextMarks", "0011"},
                                                  {"UsedPhraseMarks", "1"},
                                                  {"FlagSetB", "01x1"},
                                                  {"FlagSetC", "1"},
                                                  {names, "u|v|w|x|y|z|"},
                                                  {values, "65|60|55|45|5|1|"},
                                                  {"AchievementCounts", "9;0;"},
                                                  {"TrackerList", "remote"}});
    ReportCapture reports;
    // Ignored reports are still recorded, so both are let through here and then compared in full
    // after the merge.
    reports.Ignore("Remote flags are not digits, the local ones are kept: ", "read below");
    reports.Ignore("Remote achievement counts lack some keys", "read below");
    Morrowcart::RemoteValueTable* merged = Morrowcart::RemoteSaveMerger::MergeTables(local, remote);
    // The list is exact: the flag report carries the key, the counts report the remote text, and
    // nothing else is reported, not even the differing tracker lists.
    EXPECT_THAT(reports.ReadAllTexts(),
                ElementsAre(std::string(Morrowcart::ServiceTexts::kBadRemoteFlagsLog) + "FlagSetB",
                            std::string(Morrowcart::ServiceTexts::kShortRemoteCountsLog) + "9;0;"));
    EXPECT_EQ(ValueOf(merged, "UsedTextMarks"), "0111");
    EXPECT_EQ(ValueOf(merged, "UsedPhraseMarks"), "11");
    // The bad remote text is dropped as a whole; the local one stays as it was.
    EXPECT_EQ(ValueOf(merged, "FlagSetB"), "0110");
    EXPECT_EQ(ValueOf(merged, "FlagSetC"), "1");
    // Neither table has this key, yet the merge writes it; a key left out would give no value
    // here.
    EXPECT_EQ(ValueOf(merged, "ListedEntryMarks"), "");
    // The ten best of the thirteen, highest first, the equal scores both kept.
    EXPECT_EQ(ValueOf(merged, names), "a|u|b|v|w|c|x|d|e|f|");
    // Names and scores move as pairs: 10, 5 and 1 fall off the end and take g, y and z with them.
    // At the equal score of 60 the local b stands before the remote v.
    EXPECT_EQ(ValueOf(merged, values), "70|65|60|60|55|50|45|40|30|20|");
    // Key 0 takes the larger count; keys the remote text lacks count 0, so the local ones stay.
    EXPECT_EQ(ValueOf(merged, "AchievementCounts"), Counts(9));
    // Both sides had this key with different values, and the merge takes neither.
    EXPECT_FALSE(merged->ContainsKey(S("TrackerList")));
    // Tables the merge does not fill get ten placeholders.
    EXPECT_EQ(ValueOf(merged, Morrowcart::StateTexts::kScoreValuesKeys[0].data()), "0|0|0|0|0|0|0|0|0|0|");
    // The total catches what no line above names, such as a key passed through from one side. The
    // achievement counts are part of it only because at least one side has them.
    EXPECT_EQ(merged->get_Count(), 16);
}

TEST_F(RemoteSaveMergerTest, CountsComeFromTheSideThatHasThemOrAreLeftOut)
{
    const std::string counts = Counts(5);
    EXPECT_EQ(
        ValueOf(Morrowcart::RemoteSaveMerger::MergeTables(Table({{"AchievementCounts", counts}}), Table({})),
                "AchievementCounts"),
        counts);
    EXPECT_EQ(
        ValueOf(Morrowcart::RemoteSaveMerger::MergeTables(Table({}), Table({{"AchievementCounts", counts}})),
                "AchievementCounts"),
        counts);
    // Unlike a flag text, the counts get no entry when both sides lack them.
    EXPECT_FALSE(
        Morrowcart::RemoteSaveMerger::MergeTables(Table({}), Table({}))->ContainsKey(S("AchievementCounts")));
    // What the local save cannot give stops the merge.
    EXPECT_EQ(RaisedBy(
                  [&] {
                      // The same kind of bad digit in a remote text is only reported. In the local
                      // text it raises, even though the remote table has nothing to merge with it.
                      Morrowcart::RemoteSaveMerger::MergeTables(Table({{"FlagSetC", "1a"}}), Table({}));
                  }),
              "System.FormatException");
    // Keys lacking in the remote counts are read as 0, but here the local text has one key against
    // 28 remote ones, and the lookup of a missing local count raises.
    EXPECT_EQ(RaisedBy(
                  [&]
                  {
                      Morrowcart::RemoteSaveMerger::MergeTables(Table({{"AchievementCounts", "1;"}}),
                                                                Table({{"AchievementCounts", counts}}));
                  }),
              "System.Collections.Generic.KeyNotFoundException");
}

// Two questions are asked of each case. The first looks at the time stamps alone; the second also
// needs run values that differ, a remote run text that can be read, its header flag off and a
// leader with health above 0.
TEST_F(RemoteSaveMergerTest, ARemoteSlotIsTakenOnlyWhenNewerDifferentAndAlive)
{
    const std::string older = "2026-01-01 10.00.00";
    const std::string newer = "2026-02-01 10.00.00";
    const Entries local = {{"RunText3", RunText(false, 50)}, {"SaveTime3", older}};
    struct Case
    {
        const char* what;
        Entries remote;
        // A remote stamp that is missing or is not a date counts as newer.
        bool newerAnswer;
        // Can be true only where the newer answer is true as well; the reverse does not hold, as
        // five of the cases show.
        bool taken;
    };
    for (const Case& c : {
             // Most cases break one condition only. Here the values differ and the leader lives,
             // so the stamp alone refuses the slot. In "same values" the stamps differ, which
             // shows that a stamp does not count as a difference. Health 0 is refused and health 1
             // taken, which marks the border.
             Case{"older stamp",
                  {{"RunText3", RunText(false, 80)}, {"SaveTime3", "2025-12-31 10.00.00"}},
                  false,
                  false},
             Case{"no stamp", {{"RunText3", RunText(false, 80)}}, true, true},
             Case{"stamp not a date",
                  {{"RunText3", RunText(false, 80)}, {"SaveTime3", "yesterday"}},
                  true,
                  true},
             Case{"same values", {{"RunText3", RunText(false, 50)}, {"SaveTime3", newer}}, true, false},
             Case{"no run", {{"SlotTextA3", "other"}, {"SaveTime3", newer}}, true, false},
             Case{"scripted run", {{"RunText3", RunText(true, 80)}, {"SaveTime3", newer}}, true, false},
             Case{"leader dead", {{"RunText3", RunText(false, 0)}, {"SaveTime3", newer}}, true, false},
             Case{"unreadable run", {{"RunText3", "1|x|"}, {"SaveTime3", newer}}, true, false},
             Case{"newer, alive", {{"RunText3", RunText(false, 1)}, {"SaveTime3", newer}}, true, true},
         })
    {
        SCOPED_TRACE(c.what);
        ReportCapture reports;
        reports.Ignore("A saved run record could not be read", "the dead slot's record");
        reports.IgnoreMode(kReportScriptLog, "the decision's steps are logged");
        // Both calls get freshly built tables, so the first answer cannot influence the second.
        EXPECT_EQ(Morrowcart::RemoteSaveMerger::RemoteSlotIsNewer(3, Table(local), Table(c.remote)),
                  c.newerAnswer);
        EXPECT_EQ(Morrowcart::RemoteSaveMerger::ShouldUseRemoteSlot(3, Table(local), Table(c.remote)),
                  c.taken);
    }
}

TEST_F(RemoteSaveMergerTest, ASlotLoadDecidesWithBothTablesOrWithNone)
{
    Awaken();
    const std::string localRun = RunText(false, 50);
    const std::string remoteRun = RunText(false, 70);
    // The local side of a slot load is not handed in: it is read from the persistence store under
    // the slot's own keys.
    Morrowcart::PersistenceStore::SetString("RunText2", localRun);
    Morrowcart::PersistenceStore::SetString("SaveTime2", "2026-01-01 10.00.00");
    ScriptedService::slotTexts[2] = Encoded({{"RunText2", remoteRun}, {"SaveTime2", "2026-03-01 10.00.00"}});
    ScriptedService::slotTexts[4] = "";
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the load's steps are logged");
    auto* merger = script_runtime::New<Morrowcart::RemoteSaveMerger>();
    for (const int32_t slot : {2, 4})
    {
        lifecycle->StartCoroutine(api::EnumeratorOf(merger->LoadSlotRemote(slot, DecisionListener("slot"))));
        // The run is one frame longer than the service's count, so the decision for slot 2 is
        // logged before slot 4 is asked for.
        RunFrames(ScriptedService::kFrames + 1);
    }
    // A failed load decides too.
    Morrowcart::PlatformServices::InitializeStatics();
    // With the stub in place the load ends inside StartCoroutine: no frames are run after it, and
    // the decision is in the log already.
    Morrowcart::PlatformServices::service =
        AsPlatformService(NewComponent<Morrowcart::StubPlatformService>("stub"));
    lifecycle->StartCoroutine(api::EnumeratorOf(merger->LoadSlotRemote(2, DecisionListener("failed"))));
    // The local table is logged first, then the remote one. The failed load is for slot 2, whose
    // local values are still stored, yet it hands over no table at all: a listener gets both or
    // none.
    EXPECT_THAT(TakeLog(), ElementsAre("LoadSlot 2",
                                       "slot: remote {RunText2=" + localRun +
                                           ",SaveTime2=2026-01-01 10.00.00} {RunText2=" + remoteRun +
                                           ",SaveTime2=2026-03-01 10.00.00}",
                                       "LoadSlot 4", "slot: local none none", "failed: local none none"));
}

TEST_F(RemoteSaveMergerTest, AServiceRequestReplacesThePendingSlotLoadWithTheMergersLoad)
{
    Awaken();
    ScriptedService::slotTexts[2] = "";
    ScriptedService::slotTexts[3] = "";
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the load's steps are logged");
    lifecycle->StartServiceRequest(2, DecisionListener("first"));
    // No frame runs between the two requests, so the first load is still waiting when the second
    // one replaces it. The exact log below also shows that the cancelled load does not decide a
    // second time.
    lifecycle->StartServiceRequest(3, DecisionListener("second"));
    RunFrames(ScriptedService::kFrames + 1);
    // The first load is cancelled: its decision comes from the cancellation, before the second load's answer.
    EXPECT_THAT(TakeLog(),
                ElementsAre("LoadSlot 2", "first: local none none", "LoadSlot 3", "second: local none none"));
}

TEST_F(RemoteSaveMergerTest, TheWholeLoadHandsOverTheDecodedTableOrTheFailure)
{
    Awaken();
    // The whole save goes under slot -1. The comma in the tracker list's value has to survive
    // encoding and decoding.
    ScriptedService::slotTexts[-1] = Encoded({{"FlagSetC", "101"}, {"TrackerList", "3,"}});
    lifecycle->StartCoroutine(api::EnumeratorOf(
        Morrowcart::RemoteSaveMerger::LoadWholeRemote(TableListener("loaded"), TextListener("failed"))));
    RunFrames(ScriptedService::kFrames + 1);
    Morrowcart::PlatformServices::InitializeStatics();
    Morrowcart::PlatformServices::service =
        AsPlatformService(NewComponent<Morrowcart::StubPlatformService>("stub"));
    lifecycle->StartCoroutine(api::EnumeratorOf(
        Morrowcart::RemoteSaveMerger::LoadWholeRemote(TableListener("loaded"), TextListener("failed"))));
    // Each load calls just one of its two listeners. The tracker list is still in the loaded
    // table, since it is the merge and not the load that leaves it out.
    EXPECT_THAT(TakeLog(), ElementsAre("LoadSlot -1", "loaded: {FlagSetC=101,TrackerList=3,}",
                                       "failed: " + std::string(Morrowcart::ServiceTexts::kStubLoadFailed)));
}

TEST_F(RemoteSaveMergerTest, TheStartUpMergeWritesTheMergedValuesAndSendsThemOnce)
{
    Awaken();
    Morrowcart::PersistenceStore::SetString("UsedTextMarks", "0101");
    ScriptedService::slotTexts[-1] = Encoded({{"UsedTextMarks", "0011"}, {"AchievementCounts", Counts(9)}});
    const std::vector<std::string> events = RunToReady();
    // The merged save must go out exactly once, while the log line below only has to be present.
    EXPECT_EQ(std::count(events.begin(), events.end(), "10 SaveSlot -1"), 1);
    EXPECT_NE(std::find(events.begin(), events.end(),
                        "10 " + std::string(Morrowcart::SceneTexts::kRemoteMergedLog)),
              events.end());
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString("UsedTextMarks"), "0111");
    // The local store had no counts, so the remote text is taken unchanged.
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString("AchievementCounts"), Counts(9));
    const std::string sent = ScriptedService::savedSlotTexts[-1];
    // What is sent back is the result of the merge, 0101 and 0011 joined to 0111, and not the
    // local text from before it.
    EXPECT_NE(sent.find("UsedTextMarks:0111"), std::string::npos);
    EXPECT_EQ(sent.find("TrackerList"), std::string::npos);
}
} // namespace
