#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"

namespace
{
using Store = Morrowcart::GameStateStore;

class PickTest : public GameTest
{
protected:
    static Morrowcart::CategoryEntry* Entry(int32_t category, const char* name)
    {
        Morrowcart::CategoryEntry* entry = script_runtime::New<Morrowcart::CategoryEntry>();
        entry->category = category;
        entry->name = S(name);
        return entry;
    }
};

TEST_F(PickTest, PicksByCategory)
{
    Morrowcart::CategoryEntry* first = Entry(2, "first");
    Morrowcart::CategoryEntry* second = Entry(2, "second");
    Store::StorePick(first);
    Store::StorePickIfEmpty(second);
    EXPECT_EQ(Store::GetPick(2), first);
    EXPECT_EQ(Store::GetPickForEntry(second), first);
    Store::StorePick(second);
    EXPECT_EQ(Store::Pick2, second);
    for (int32_t category : {-1, 5})
    {
        EXPECT_EQ(Store::GetPick(category), nullptr);
        Store::StorePick(Entry(category, "outside"));
        Store::StorePickIfEmpty(Entry(category, "outside"));
    }
    EXPECT_EQ(Store::GetPickForEntry(Entry(7, "x")), nullptr);
    EXPECT_EQ(Store::Pick0, nullptr);
    EXPECT_EQ(RaisedBy([] { Store::StorePick(nullptr); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Store::GetPickForEntry(nullptr); }), "System.NullReferenceException");

    // The fifth pick advances an achievement on the life-cycle object, which is missing.
    for (int32_t category : {0, 1, 3})
        Store::StorePick(Entry(category, "pick"));
    ReportCapture reports;
    EXPECT_EQ(RaisedBy([] { Store::StorePick(Entry(4, "last")); }), "System.NullReferenceException");
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::StateTexts::kNoLifecycleLog);
    EXPECT_EQ(Text(Store::Pick4->name), "last");
}

TEST_F(PickTest, RouteEntriesWithoutARunController)
{
    Store::EntryIndex = 6;
    EXPECT_EQ(Store::GetEntryAt(6), nullptr);
    Morrowcart::RouteEntry* entry = Store::GetCurrentEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->id, 0);
    EXPECT_EQ(entry->name, nullptr);
    EXPECT_EQ(Store::EntryIndex, 6);
    EXPECT_EQ(RaisedBy([] { Store::CategoryEntryAt(0); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Store::FindCategoryEntry(S("x")); }), "System.NullReferenceException");
}

TEST_F(PickTest, EndRunRecordsTheOutcomeAndSaves)
{
    Morrowcart::ValueRecord* record = script_runtime::New<Morrowcart::ValueRecord>();
    record->Construct();
    record->Kind = 10;
    record->Text = S("lost in the pass");
    ReportCapture reports;
    Store::EndRun(record, 0);
    EXPECT_EQ(Store::OutcomeRecord, record);
    EXPECT_EQ(Text(Store::StoreTextC), "lost in the pass");
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[1].text, Morrowcart::StateTexts::kNoLifecycleLog);
    EXPECT_NE(Morrowcart::PersistenceStore::GetString("RunText1")->find("lost in the pass"),
              std::string::npos);

    EXPECT_EQ(RaisedBy([] { Store::EndRun(nullptr, 0); }), "System.NullReferenceException");
    EXPECT_EQ(Store::OutcomeRecord, nullptr);
}
} // namespace
