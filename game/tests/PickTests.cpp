/*
 * Checks three jobs of the static state store: keeping one pick per category, answering route
 * entry lookups without a run controller, and ending a run. Picks go into numbered fields, and an
 * entry that finds its category taken lands in the scene controller's offered pick. Ending a run
 * stores the outcome, saves a text and names the next level, which the tests read back from the
 * store, the persistence store and the scene controller. These are statics, so the order of steps
 * within a test matters.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/FieldController.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/LookupTexts.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"
#include "support/LoaderPrefab.h"
#include "support/ServicesFixture.h"

namespace
{
using Store = Morrowcart::GameStateStore;

class PickTest : public GameTest
{
protected:
    // Builds an entry that is not yet known to the store; a test has to pass it to one of the
    // store calls.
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
    // Runs before the first pick because the checks below compare the controller's offeredPick
    // static.
    Morrowcart::SceneController::InitializeStatics();
    Morrowcart::CategoryEntry* first = Entry(2, "first");
    Morrowcart::CategoryEntry* second = Entry(2, "second");
    Store::StorePickIfEmpty(first);
    EXPECT_EQ(Store::GetPick(2), first);
    EXPECT_EQ(Morrowcart::SceneController::offeredPick, nullptr);
    // A category that has its pick keeps it; the entry is offered instead.
    Store::StorePickIfEmpty(second);
    EXPECT_EQ(Store::GetPick(2), first);
    EXPECT_EQ(Morrowcart::SceneController::offeredPick, second);
    // The lookup goes by the entry's category, not its identity: second has category 2, so the
    // answer is first.
    EXPECT_EQ(Store::GetPickForEntry(second), first);
    // Unlike StorePickIfEmpty, StorePick replaces a pick that is already there.
    Store::StorePick(second);
    EXPECT_EQ(Store::Pick2, second);
    // Categories run from 0 to 4, so -1 and 5 are the nearest values outside. Reading them gives
    // null and storing to them is silently dropped, without raising.
    for (int32_t category : {-1, 5})
    {
        EXPECT_EQ(Store::GetPick(category), nullptr);
        Store::StorePick(Entry(category, "outside"));
        Store::StorePickIfEmpty(Entry(category, "outside"));
    }
    EXPECT_EQ(Store::GetPickForEntry(Entry(7, "x")), nullptr);
    EXPECT_EQ(Store::Pick0, nullptr);
    // Still second from the category 2 step, so the out-of-range entries were not offered either.
    EXPECT_EQ(Morrowcart::SceneController::offeredPick, second);
    EXPECT_EQ(RaisedBy([] { Store::StorePick(nullptr); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Store::GetPickForEntry(nullptr); }), "System.NullReferenceException");

    // The fifth pick advances an achievement on the life-cycle object, which is missing.
    for (int32_t category : {0, 1, 3})
        Store::StorePick(Entry(category, "pick"));
    // Category 2 was filled above and the loop added 0, 1 and 3, so four picks are held and
    // category 4 completes the five. The capture starts here to count only what that last pick
    // reports.
    ReportCapture reports;
    EXPECT_EQ(RaisedBy([] { Store::StorePick(Entry(4, "last")); }), "System.NullReferenceException");
    // Asserted rather than expected, because the next line indexes the first report.
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::StateTexts::kNoLifecycleLog);
    // The pick is written before the achievement step raises, so it stays stored despite the
    // exception.
    EXPECT_EQ(Text(Store::Pick4->name), "last");
}

TEST_F(PickTest, RouteEntriesWithoutARunController)
{
    Store::EntryIndex = 6;
    // The two lookups differ for the same index 6: GetEntryAt answers null, while GetCurrentEntry
    // hands back a blank entry with id 0 and no name, and leaves EntryIndex alone.
    EXPECT_EQ(Store::GetEntryAt(6), nullptr);
    Morrowcart::RouteEntry* entry = Store::GetCurrentEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->id, 0);
    EXPECT_EQ(entry->name, nullptr);
    EXPECT_EQ(Store::EntryIndex, 6);
    // The category lookups have no such fallback and raise instead of returning null.
    EXPECT_EQ(RaisedBy([] { Store::CategoryEntryAt(0); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([] { Store::FindCategoryEntry(S("x")); }), "System.NullReferenceException");
}

// The run's end over the game's image, whose scene loader a level load instantiates.
class EndRunTest : public ServicesTest
{
protected:
    // The base fixture takes a function that registers extra script classes; these tests need
    // none.
    EndRunTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        // The base goes first, since the steps after it create script objects and write statics.
        ServicesTest::SetUp();
        Morrowcart::SceneController::InitializeStatics();
        InstallLoaderPrefab();
        // Fills the facade's service slot, as calls forwarded through an empty facade raise a null
        // reference.
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = Morrowcart::AsPlatformService(stub);
    }
};

TEST_F(EndRunTest, RecordsTheOutcomeSavesAndLoadsTheLevelOfItsKind)
{
    Morrowcart::ValueRecord* record = script_runtime::New<Morrowcart::ValueRecord>();
    record->Construct();
    record->Kind = 10;
    record->Text = S("lost in the pass");
    ReportCapture reports;
    Store::EndRun(record, 0);
    EXPECT_EQ(Store::OutcomeRecord, record);
    EXPECT_EQ(Text(Store::StoreTextC), "lost in the pass");
    // One end gives two reports: the save's log of the run text, then the missing life-cycle
    // object. The end carries on after both, as the level checks below show.
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[1].text, Morrowcart::StateTexts::kNoLifecycleLog);
    EXPECT_NE(Morrowcart::PersistenceStore::GetString("RunText1")->find("lost in the pass"),
              std::string::npos);
    EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), Morrowcart::LookupTexts::kLevelL1);
    const auto* loader = Morrowcart::SceneController::ActiveLoader->GetComponent<Morrowcart::SceneLoader>();
    EXPECT_EQ(Text(loader->levelName), Morrowcart::LookupTexts::kLevelL1);

    // A null record is still assigned to OutcomeRecord before it is read, so the earlier outcome
    // is gone once the exception arrives.
    EXPECT_EQ(RaisedBy([] { Store::EndRun(nullptr, 0); }), "System.NullReferenceException");
    EXPECT_EQ(Store::OutcomeRecord, nullptr);
}

TEST_F(EndRunTest, LoadsTheOutcomeForItsKindsTheFieldEndFromAFieldAndTheRunEndElsewhere)
{
    // Only its presence in FieldController::Instance matters to the choice of level.
    auto* field = script_runtime::New<Morrowcart::FieldController>();
    struct Case
    {
        int32_t kind;
        bool inField;
        std::string_view level;
    };
    // Kinds 2, 3, 10 and 14 lead to level L1, and kind 2 shows that a field makes no difference
    // there. Other kinds depend on the field: kind 5 gives L2 with one and L3 without.
    const Case cases[] = {
        {2, false, Morrowcart::LookupTexts::kLevelL1},  {2, true, Morrowcart::LookupTexts::kLevelL1},
        {3, true, Morrowcart::LookupTexts::kLevelL1},   {10, true, Morrowcart::LookupTexts::kLevelL1},
        {14, false, Morrowcart::LookupTexts::kLevelL1}, {5, true, Morrowcart::LookupTexts::kLevelL2},
        {5, false, Morrowcart::LookupTexts::kLevelL3},  {0, false, Morrowcart::LookupTexts::kLevelL3}};
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "each end saves with its hand-off, without a life-cycle object");
    reports.IgnoreMode(kReportScriptLog, "each end's save logs its run text");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.kind);
        Morrowcart::FieldController::Instance = test.inField ? field : nullptr;
        // Cleared on each pass so that a name left by the previous case cannot satisfy the check.
        Morrowcart::SceneController::CurrentLevelName = nullptr;
        Morrowcart::ValueRecord* record = Morrowcart::ValueRecord::MakeText(test.kind, S("end"));
        // An empty string from RaisedBy means that nothing was raised.
        EXPECT_EQ(RaisedBy([record] { Store::EndRun(record, 0); }), "");
        EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), test.level);
    }
    Morrowcart::FieldController::Instance = nullptr;

    // An end from a field into the field's own level loads it again; while a load is under way it does not.
    Morrowcart::FieldController::Instance = field;
    // The order matters: the false pass starts from no loader and leaves one behind, which the
    // true pass then uses as the load under way.
    for (const bool loading : {false, true})
    {
        SCOPED_TRACE(loading);
        Morrowcart::SceneController::CurrentLevelName = S(std::string(Morrowcart::LookupTexts::kLevelL2));
        if (!loading)
            Morrowcart::SceneController::ActiveLoader = nullptr;
        OxlenEngine::GameObject* before = Morrowcart::SceneController::ActiveLoader;
        Store::EndRun(Morrowcart::ValueRecord::MakeKind20(), 1);
        EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), Morrowcart::LookupTexts::kLevelL2);
        if (loading)
            EXPECT_EQ(Morrowcart::SceneController::ActiveLoader, before);
        else
            ASSERT_TRUE(OxlenEngine::Object::op_Implicit(Morrowcart::SceneController::ActiveLoader));
    }
    // With no field set, the kind 5 end below resolves to L3 rather than L2.
    Morrowcart::FieldController::Instance = nullptr;

    // A shared text left by the screens keeps the end text and the save: the level still loads.
    Store::StoreTextC = S("kept");
    // A marker value: if the end saved its text, "before" would be overwritten.
    Morrowcart::PersistenceStore::SetString("RunText1", "before");
    Morrowcart::SceneController::PendingEventKey = S("Scene Hunt");
    Morrowcart::SceneController::CurrentLevelName = nullptr;
    Store::EndRun(Morrowcart::ValueRecord::MakeText(5, S("ignored")), 0);
    EXPECT_EQ(Text(Store::StoreTextC), "kept");
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString("RunText1").value_or(""), "before");
    EXPECT_EQ(Text(Morrowcart::SceneController::CurrentLevelName), Morrowcart::LookupTexts::kLevelL3);
    // Reset because the static outlives this test.
    Morrowcart::SceneController::PendingEventKey = nullptr;
}
} // namespace
