/*
 * Checks the static game state store: its registered fields and initial values, the rules in its
 * accessors, the party members, the score tables and the copying of values to and from the
 * persistence store. The state is static, so a test sets the fields it depends on and calls the
 * store's functions directly, with no scene. Where a value should survive, the test saves it,
 * changes the field and loads it again. Functions that log are run under a ReportCapture, which
 * either compares the lines or ignores them.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"

#include "Platform/script_runtime/Metadata.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/ScriptingApi.h"

namespace
{
using Store = Morrowcart::GameStateStore;

class GameStateStoreTest : public GameTest
{
protected:
    // Builds a script array from a plain list, so that a test can hand the store a table with
    // known rows; Names does the same for strings.
    static ScriptingArrayOf<int32_t>* Ints(std::initializer_list<int32_t> values)
    {
        auto* array = static_cast<ScriptingArrayOf<int32_t>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<int32_t>(), values.size()));
        size_t i = 0;
        for (int32_t value : values)
            (*array)[i++] = value;
        return array;
    }
    static ScriptingArrayOf<ScriptingString*>* Names(std::initializer_list<const char*> names)
    {
        auto* array = static_cast<ScriptingArrayOf<ScriptingString*>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingString>(), names.size()));
        size_t i = 0;
        for (const char* name : names)
            (*array)[i++] = S(name);
        return array;
    }
    // Looks the class up by name in the game's image. The tests need the class itself, once to
    // walk its fields and once to create an object from it.
    static ScriptingClass* StoreClass()
    {
        return ScriptingClassFromName(script_runtime::FindImage(Morrowcart::kMorrowcartImageName), "",
                                      "GameStateStore");
    }
};

TEST_F(GameStateStoreTest, TheStaticFieldsAreRegisteredInOrderWithTheirInitialValues)
{
    ScriptingClass* storeClass = StoreClass();
    ASSERT_NE(storeClass, nullptr);
    std::vector<std::string> statics;
    // Instance fields are left out, so the positions below count statics only.
    for (const ScriptingField* field : storeClass->fields)
        if (field->flags & kFieldAttributeStatic)
            statics.push_back(field->name);
    // The order is pinned by samples along the list. A static inserted before FieldEventSeen0, for
    // instance, would move that field from 61 to 62 and also change the total; the last one stands
    // at index 102.
    ASSERT_EQ(statics.size(), 103u);
    EXPECT_EQ(statics.front(), "StoreIntD");
    EXPECT_EQ(statics[6], "Members");
    EXPECT_EQ(statics[61], "FieldEventSeen0");
    EXPECT_EQ(statics[94], "OutcomeRecord");
    EXPECT_EQ(statics[95], "RunRecordText");
    EXPECT_EQ(statics[99], "EndlessRecordValue");
    EXPECT_EQ(statics[100], "LaunchCount");
    EXPECT_EQ(statics[101], "CompletedEntries");
    EXPECT_EQ(statics.back(), "EndlessTallies");

    // These starting values are not plain zeros, so they depend on the store's static
    // initialisation having run.
    EXPECT_EQ(Store::StoreIntD, 1);
    EXPECT_EQ(Store::Condition, 100);
    EXPECT_EQ(Store::LoadedSlot, -1);
    EXPECT_TRUE(Store::Supply5Flag && Store::Supply6Flag && Store::Supply7Flag);
    EXPECT_FALSE(Store::ScriptedRun || Store::ToggleOption || Store::ScoreTablesReady);
    ASSERT_NE(Store::Members, nullptr);
    ASSERT_EQ(Store::Members->length, 5u);
    // The array exists from the start but its five places are empty; EnsureMembers is what fills
    // them.
    for (uint64_t i = 0; i < 5; ++i)
        EXPECT_EQ((*Store::Members)[i], nullptr);
    EXPECT_EQ(Text(Store::StoreTextA), "");
    // An empty string object, unlike SavedMemberName below, which starts as null.
    EXPECT_NE(Store::StoreTextA, nullptr);
    EXPECT_EQ(Store::SavedMemberName, nullptr);
    EXPECT_EQ(Store::EntryHistory, nullptr);
    EXPECT_EQ(Store::LaunchCount, 0);
    EXPECT_EQ(Store::CompletedEntries, nullptr);
    ASSERT_NE(Store::EndlessTallies, nullptr);
    EXPECT_EQ(Store::EndlessTallies->length, 5u);
}

TEST_F(GameStateStoreTest, TheLaunchCountStopsAtFourIsKeptUnderItsSlotsKeyAndANewRunClearsIt)
{
    // StoreIntD is the slot number and becomes the end of the key, so the count is kept apart for
    // each slot.
    Store::StoreIntD = 2;
    // Six calls, two beyond the limit: the count stays at 4 in the field as well as in the saved
    // value.
    for (int i = 0; i < 6; ++i)
        Store::CountLaunch();
    EXPECT_EQ(Store::LaunchCount, 4);
    const std::string key = std::string(Morrowcart::StateTexts::kLaunchCountPrefix) + "2";
    EXPECT_EQ(Morrowcart::PersistenceStore::GetInt(key, 0), 4);
    // Zeroed in memory only, so the 4 after Restore comes from the saved key.
    Store::LaunchCount = 0;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the restore and the new run log their steps");
    Store::Restore();
    EXPECT_EQ(Store::LaunchCount, 4) << "the slot's count comes back";
    Store::NewRun(false);
    EXPECT_EQ(Store::LaunchCount, 0);
    // The new run removes the key instead of saving a zero under it.
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey(key));
}

TEST_F(GameStateStoreTest, ThePartnerIsTheFirstOtherCompanionWhoIsWellOrUnderACondition)
{
    Store::EnsureMembers();
    // Statuses 0 and 1 qualify, 2 and 3 do not. Slot 0 would qualify by its status but is the
    // leader, and slots 1 and 2 are passed over, so the search ends at slot 3.
    const int32_t statuses[] = {0, 3, 2, 1, 0};
    for (uint64_t slot = 0; slot < 5; ++slot)
        Store::MemberInSlot(slot)->Status = statuses[slot];
    EXPECT_EQ(Store::FindPartnerMember(nullptr), Store::MemberInSlot(3)) << "the leader is never a partner";
    // The member passed in is left out as well, which moves the choice on to slot 4. Once that one
    // has status 2 nobody remains, and the result is null, not the leader.
    EXPECT_EQ(Store::FindPartnerMember(Store::MemberInSlot(3)), Store::MemberInSlot(4));
    Store::MemberInSlot(4)->Status = 2;
    EXPECT_EQ(Store::FindPartnerMember(Store::MemberInSlot(3)), nullptr);
}

TEST_F(GameStateStoreTest, AccessorRules)
{
    // The setter clamps to 0 to 100 before storing, so 150 becomes 100 and -5 becomes 0.
    for (auto [given, stored] : {std::pair{150, 100}, {-5, 0}, {42, 42}})
    {
        Store::set_Condition(given);
        EXPECT_EQ(Store::get_Condition(), stored);
    }
    ReportCapture reports;
    Store::set_StoreIntD(3);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::StateTexts::kSlotLog) + "3");
    EXPECT_EQ(reports.Reports()[0].mode, static_cast<uint32_t>(kReportScriptLog));
    EXPECT_EQ(Store::get_StoreIntD(), 3);

    Store::StartOption = 4;
    Store::RunMode = true;
    // In run mode the option follows from the progress, and StartOption's 4 is ignored. The first
    // limit is inclusive: 2000 still gives 1, 2001 gives 2.
    for (auto [progress, option] : {std::pair{0, 1}, {2000, 1}, {2001, 2}, {6000, 3}})
    {
        Store::StoreIntB = progress;
        EXPECT_EQ(Store::EffectiveStartOption(), option) << progress;
    }
    // The progress is still 6000 here, so the 4 shows that outside run mode only StartOption
    // counts.
    Store::RunMode = false;
    EXPECT_EQ(Store::EffectiveStartOption(), 4);
}

TEST_F(GameStateStoreTest, LastHistoryEntry)
{
    // A missing list and an empty one both answer 0, so callers need no check of their own.
    EXPECT_EQ(Store::LastHistoryEntry(), 0);
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    EXPECT_EQ(Store::LastHistoryEntry(), 0);
    // Out of order on purpose: the result is the entry added last, 2, not the largest, 9.
    for (int32_t id : {4, 9, 2})
        Store::EntryHistory->Add(id);
    EXPECT_EQ(Store::LastHistoryEntry(), 2);
}

TEST_F(GameStateStoreTest, TheCompletedEntriesAreMadeEmptyOnFirstUseAndKeepTheirOrder)
{
    ScriptingList<int32_t>* completed = Store::GetCompletedEntries();
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->GetCount(), 0);
    // The list is made once and then kept, so the pointer held here sees the numbers added below.
    EXPECT_EQ(Store::GetCompletedEntries(), completed);
    for (int32_t number : {3, 1, 3})
        Store::AddCompletedEntry(number);
    ASSERT_EQ(completed->GetCount(), 3);
    EXPECT_EQ((*completed)[0], 3);
    EXPECT_EQ((*completed)[1], 1);
    // A repeated number is stored again; the list is a history and not a set.
    EXPECT_EQ((*completed)[2], 3);
}

TEST_F(GameStateStoreTest, MemberNames)
{
    Store::EnsureMembers();
    (*Store::Members)[0]->Name = S("Ysolde");
    // The name goes to the first member whose name is still empty. Slot 0 is taken, so it lands in
    // slot 1 and slot 2 stays unnamed.
    Store::AddMemberName(S("Bram"));
    EXPECT_EQ(Text((*Store::Members)[1]->Name), "Bram");
    EXPECT_EQ(Text((*Store::Members)[2]->Name), "");
    EXPECT_EQ((*Store::Members)[2]->Health, 100);

    // SetMemberName makes the party when it is missing, whereas AddMemberName below expects one
    // and raises on null.
    Store::Members = nullptr;
    Store::SetMemberName(S("Oda"), 4);
    ASSERT_NE(Store::Members, nullptr);
    EXPECT_EQ(Text((*Store::Members)[4]->Name), "Oda");
    EXPECT_EQ(RaisedBy([] { Store::SetMemberName(S("x"), 5); }), "System.IndexOutOfRangeException");
    Store::Members = nullptr;
    EXPECT_EQ(RaisedBy([] { Store::AddMemberName(S("x")); }), "System.NullReferenceException");
}

TEST_F(GameStateStoreTest, InsertScoreKeepsTenRowsAndSavesTheTables)
{
    ScriptingArrayOf<ScriptingString*>* names = Names({"a", "b", "c", "d", "", "", "", "", "", ""});
    ScriptingArrayOf<int32_t>* values = Ints({50, 40, 40, 10, 0, 0, 0, 0, 0, 0});
    // Run before table 1 is replaced, so that the other tables exist too: one insert saves them
    // all, as the fifth table's key shows.
    Store::EnsureScoreTables();
    Store::ScoreNames1 = names;
    Store::ScoreValues1 = values;
    ReportCapture reports;
    // A new score goes above rows of equal value. Row 0 holds 50 and stays; row 1 holds 40, so
    // "new" takes index 1, the later rows move down and the tenth drops off.
    Store::InsertScore(S("new"), 40, Store::ScoreNames1, Store::ScoreValues1);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::StateTexts::kScoreLog1) + "40" +
                                             std::string(Morrowcart::StateTexts::kScoreLog2) + "40" +
                                             std::string(Morrowcart::StateTexts::kScoreLog3) + "1");
    EXPECT_EQ(reports.Reports()[1].text, Morrowcart::StateTexts::kNoLifecycleLog);
    const int32_t expected[] = {50, 40, 40, 40, 10, 0, 0, 0, 0, 0};
    for (uint64_t i = 0; i < 10; ++i)
        EXPECT_EQ((*values)[i], expected[i]) << i;
    EXPECT_EQ(Text((*names)[1]), "new");
    EXPECT_EQ(Text((*names)[2]), "b");
    // An empty name is written as "-", and each row ends with a separator, the last included.
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString(Morrowcart::StateTexts::kScoreNamesKeys[0]),
              "a|new|b|c|d|-|-|-|-|-|");
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString(Morrowcart::StateTexts::kScoreValuesKeys[0]),
              "50|40|40|40|10|0|0|0|0|0|");
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString(Morrowcart::StateTexts::kScoreNamesKeys[4]),
              "-|-|-|-|-|-|-|-|-|-|");

    Morrowcart::PersistenceStore::DeleteAll();
    // -1 is below all ten rows, so nothing moves and no row is logged. The tables are saved all
    // the same, which is why the keys were deleted first.
    Store::InsertScore(S("low"), -1, Store::ScoreNames1, Store::ScoreValues1);
    ASSERT_TRUE(reports.ExpectReportCount(3));
    EXPECT_EQ(reports.Reports()[2].text, Morrowcart::StateTexts::kNoLifecycleLog);
    for (uint64_t i = 0; i < 10; ++i)
        EXPECT_EQ((*values)[i], expected[i]) << i;
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey(Morrowcart::StateTexts::kScoreValuesKeys[0]));

    ScriptingArrayOf<int32_t>* none = nullptr;
    EXPECT_EQ(RaisedBy([&] { Store::InsertScore(S("x"), 1, names, none); }), "System.ArgumentNullException");
}

TEST_F(GameStateStoreTest, InitStoreObjectTwiceEmptiesTableFiveOnly)
{
    // InitStoreObject needs an object to be called on, although what it fills is static.
    auto* behaviour = static_cast<Morrowcart::GameStateStore*>(ScriptingObjectNew(StoreClass()));
    ReportCapture reports;
    behaviour->InitStoreObject();
    EXPECT_TRUE(Store::OptionFlagA);
    ASSERT_NE(Store::EntryHistory, nullptr);
    EXPECT_EQ(Store::EntryHistory->GetCount(), 0);
    ASSERT_NE(Store::LossStamps, nullptr);
    for (uint64_t i = 0; i < 5; ++i)
        EXPECT_EQ((*Store::LossStamps)[i], -1);
    (*Store::ScoreValues1)[0] = 7;
    (*Store::ScoreValues5)[0] = 8;
    (*Store::ScoreNames5)[0] = S("five");
    // Table 1 keeps its marked row through the second call. Table 5 is made anew, so its value is
    // 0 and its name null, not an empty string.
    behaviour->InitStoreObject();
    EXPECT_EQ((*Store::ScoreValues1)[0], 7);
    EXPECT_EQ((*Store::ScoreValues5)[0], 0);
    EXPECT_EQ((*Store::ScoreNames5)[0], nullptr);
    reports.ExpectNoReports();
}

TEST_F(GameStateStoreTest, SyncHelpersCopyOneValueEitherWay)
{
    ScriptingString* text = nullptr;
    // The last argument gives the direction: true writes the variable to the store, false reads it
    // back. A null string is written as an empty one.
    Store::SyncString(S("text"), text, true);
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString("text"), "");
    text = S("a:b");
    Store::SyncString(S("text"), text, true);
    text = nullptr;
    Store::SyncString(S("text"), text, false);
    EXPECT_EQ(Text(text), "a:b");
    // Loading a missing key does not leave the variable alone: "a:b" is replaced by null, and
    // further down 7 becomes 0 and true becomes false.
    Store::SyncString(S("missing"), text, false);
    EXPECT_EQ(text, nullptr);

    double share = 0.1;
    Store::SyncDouble(S("share"), share, true);
    share = 0.0;
    Store::SyncDouble(S("share"), share, false);
    // The store keeps the number as a float, so 0.1 returns with float precision, about
    // 0.1000000015, and comparing it with the double 0.1 would fail.
    EXPECT_EQ(share, static_cast<double>(0.1f));
    int32_t count = 7;
    Store::SyncInt(S("count"), count, true);
    count = 0;
    Store::SyncInt(S("count"), count, false);
    EXPECT_EQ(count, 7);
    Store::SyncInt(S("absent"), count, false);
    EXPECT_EQ(count, 0);
    bool flag = true;
    Store::SyncBool(S("flag"), flag, true);
    flag = false;
    Store::SyncBool(S("flag"), flag, false);
    EXPECT_TRUE(flag);
    Store::SyncBool(S("absent"), flag, false);
    EXPECT_FALSE(flag);
}
} // namespace
