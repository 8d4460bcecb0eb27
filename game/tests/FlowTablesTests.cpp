/*
 * Exercises the tables and screens behind a run's flow: stage texts, avatar unlocks, entries
 * picked by category, named flags, the trade's offer and the pick offer. These classes share state
 * through statics such as the stage index, the picker's instance and the offered pick, so the
 * fixture sets up statics and a platform service before a test builds its components. A
 * component's arrays are filled before its Awake is called. In the save round trips the order is
 * save, wipe the value in memory, load, so that the comparison sees what the load brought back.
 */
#include "game/flow/CategoryPicker.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/PickOfferScreen.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/StateTextContent.h"
#include "game/flow/StateTextTable.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/AvatarListFixture.h"
#include "support/FullRun.h"
#include "support/OneLegEntry.h"
#include "support/ServicesFixture.h"

#include <array>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// ServicesTest takes a function that registers scripts; these tests have none of their own to add.
void RegisterNoFlowTablesScripts(script_runtime::ImageBuilder&) {}

class FlowTablesTest : public ServicesTest
{
protected:
    FlowTablesTest() : ServicesTest(&RegisterNoFlowTablesScripts) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::CategoryPicker::InitializeStatics();
        Morrowcart::NamedFlagList::InitializeStatics();
        // A save writes the platform's time text.
        Morrowcart::PlatformServices::service =
            AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
    }

    static Morrowcart::CategoryEntry* Entry(int32_t category, const std::string& name)
    {
        auto* entry = script_runtime::New<Morrowcart::CategoryEntry>();
        entry->category = category;
        entry->name = S(name);
        // The text differs from the name so that a lookup by text can be told from one by name:
        // "c3 text" finds an entry below, while "c3" finds none.
        entry->text = S(name + " text");
        return entry;
    }
    // Flags "a", "b" and "c", none set.
    Morrowcart::NamedFlagList* Flags()
    {
        auto* list = NewComponent<Morrowcart::NamedFlagList>("Flags");
        list->entries = Morrowcart::NewArray<Morrowcart::NamedFlag*>(3);
        const char* names[] = {"a", "b", "c"};
        for (uint64_t i = 0; i < 3; ++i)
        {
            (*list->entries)[i] = script_runtime::New<Morrowcart::NamedFlag>();
            (*list->entries)[i]->name = S(names[i]);
        }
        return list;
    }
    // Returns the flags in array order, so position 0 is "a". Comparing the whole vector also
    // catches a flag that was set by mistake.
    static std::vector<bool> SetFlags(Morrowcart::NamedFlagList* list)
    {
        std::vector<bool> set;
        for (uint64_t i = 0; i < list->entries->length; ++i)
            set.push_back((*list->entries)[i]->isSet);
        return set;
    }
};

TEST_F(FlowTablesTest, StageTextsFallBackToTheDefaultAndTheValuesHaveNone)
{
    namespace Content = Morrowcart::StateTextContent;
    // One stage below the range and one above it. Both texts fall back to entry 6 of kTexts, which
    // also happens to be the entry at index 6, while the value lookup has no fallback and raises.
    for (int32_t stage : {-1, 6})
    {
        Morrowcart::GameStateStore::set_StageIndex(stage);
        EXPECT_EQ(Text(Morrowcart::StateTextTable::GetStageText()), Content::kTexts[6]) << stage;
        EXPECT_EQ(Text(Morrowcart::StateTextTable::GetStageTextB()), Content::kTexts[6]) << stage;
        EXPECT_EQ(RaisedBy([] { Morrowcart::StateTextTable::GetStageValueA(); }),
                  "System.IndexOutOfRangeException");
    }
    // The second text follows the first at stages 1 and 5 but has wording of its own at stage 2,
    // so both sides of that choice are covered.
    for (int32_t stage : {1, 5})
    {
        Morrowcart::GameStateStore::set_StageIndex(stage);
        EXPECT_EQ(Text(Morrowcart::StateTextTable::GetStageTextB()),
                  Text(Morrowcart::StateTextTable::GetStageText()))
            << stage;
    }
    Morrowcart::GameStateStore::set_StageIndex(2);
    EXPECT_NE(Text(Morrowcart::StateTextTable::GetStageTextB()),
              Text(Morrowcart::StateTextTable::GetStageText()));
    // Stage 2 is still set from above. The three values are read at the stage's own index, without
    // an offset, and the same stage feeds AdvanceForLevel, where level 1 contributes 39.
    EXPECT_EQ(Morrowcart::StateTextTable::GetStageValueA(), Content::kValuesA[2]);
    EXPECT_EQ(Morrowcart::StateTextTable::GetStageValueB(), Content::kValuesB[2]);
    EXPECT_EQ(Morrowcart::StateTextTable::GetStageValueC(), Content::kValuesC[2]);
    // A day's travel takes twice the stage's advance value.
    EXPECT_EQ(Morrowcart::GameStateStore::AdvanceForLevel(1), 39 + 2 * Content::kValuesA[2]);
}

TEST_F(FlowTablesTest, AnAvatarUnlocksOnceAndNeverAtTheLastStage)
{
    // New arrays start all false. UnlockAvatar(2) records its unlock at index 2 of FlagSetB, so
    // that array has to exist and reach at least that far.
    Morrowcart::GameStateStore::FlagSetA = Morrowcart::NewArray<bool>(17);
    Morrowcart::GameStateStore::FlagSetB = Morrowcart::NewArray<bool>(6);
    NewComponent<Morrowcart::ProgressTracker>("Tracker");
    Morrowcart::AvatarList* list = NewAvatarListWithPopups();
    ReportCapture reports;
    IgnorePopupLines(reports);
    reports.IgnoreMode(kReportScriptLog, "the save's lines");
    // Stage 5 is the last one: the unlock is dropped whole, leaving neither a flag nor a popup.
    // The same call at stage 3 then goes through, which shows that the stage alone made the
    // difference.
    Morrowcart::GameStateStore::set_StageIndex(5);
    Morrowcart::StateTextTable::UnlockAvatar(2);
    EXPECT_FALSE((*Morrowcart::GameStateStore::FlagSetB)[2]);
    EXPECT_TRUE(list->IsIdle());
    Morrowcart::GameStateStore::set_StageIndex(3);
    Morrowcart::StateTextTable::UnlockAvatar(2);
    EXPECT_TRUE((*Morrowcart::GameStateStore::FlagSetB)[2]);
    EXPECT_TRUE(Morrowcart::PersistenceStore::GetDirty());
    // Its stage popup shows.
    EXPECT_EQ(list->currentStage, 2);
    EXPECT_EQ(TakeShownPopups().size(), 1u);
    // The flag is now set, so the repeat does nothing. The popup was taken before this call, so an
    // empty result means no second one was made, and the null queue means none is waiting either.
    Morrowcart::StateTextTable::UnlockAvatar(2);
    EXPECT_TRUE(TakeShownPopups().empty());
    EXPECT_EQ(list->queue, nullptr);
}

TEST_F(FlowTablesTest, PicksComeFromTheirCategoryAndTheLastCategoryTakesTwoDrawsInSix)
{
    auto* picker = NewComponent<Morrowcart::CategoryPicker>("Picker");
    picker->entries = Morrowcart::NewArray<Morrowcart::CategoryEntry*>(6);
    // One entry for each of the categories 0 to 4, then one of category 9, which belongs to none
    // of the picker's lists but still counts among all entries.
    for (int32_t category = 0; category < 5; ++category)
        (*picker->entries)[static_cast<uint64_t>(category)] = Entry(category, "c" + std::to_string(category));
    (*picker->entries)[5] = Entry(9, "outside");
    // Awake runs after the array is filled, because the category lists that PickFromCategory reads
    // are built from it. It also publishes the picker as the instance the store uses.
    picker->Awake();
    EXPECT_EQ(Morrowcart::CategoryPicker::get_Instance(), picker);
    // A category outside 0 to 4 is not an error: 7 and -1 both end up in category 4.
    EXPECT_EQ(picker->PickFromCategory(7)->category, 4);
    EXPECT_EQ(picker->PickFromCategory(-1)->category, 4);
    EXPECT_EQ(picker->PickFromCategory(2)->category, 2);

    // Five counters suffice only because the category 9 entry is never drawn; it would index past
    // the end of the array.
    std::array<int32_t, 5> counts{};
    for (int i = 0; i < 60000; ++i)
        ++counts[static_cast<size_t>(picker->PickRandom()->category)];
    // Six equally likely draws, two of which lead to category 4: 60000 / 6 = 10000 for each of the
    // others and 20000 here. The margins are about five standard deviations (roughly 115 here and
    // 91 below), so chance alone hardly ever fails the test.
    EXPECT_NEAR(counts[4], 20000, 600);
    for (size_t category = 0; category < 4; ++category)
        EXPECT_NEAR(counts[category], 10000, 450) << category;

    // The store's lookups go through the picker's array of all entries.
    EXPECT_EQ(Morrowcart::GameStateStore::CategoryEntryAt(5), (*picker->entries)[5]);
    EXPECT_EQ(RaisedBy([] { Morrowcart::GameStateStore::CategoryEntryAt(6); }),
              "System.IndexOutOfRangeException");
    // The search compares the entry's text, not its name, and gives null when nothing matches.
    EXPECT_EQ(Morrowcart::GameStateStore::FindCategoryEntry(S("c3 text")), (*picker->entries)[3]);
    EXPECT_EQ(Morrowcart::GameStateStore::FindCategoryEntry(S("c3")), nullptr);
    // With entries 0 to 4 taken as picks, only entry 5 is left, so the random choice has a single
    // possible result.
    Morrowcart::GameStateStore::set_Pick0((*picker->entries)[0]);
    Morrowcart::GameStateStore::set_Pick1((*picker->entries)[1]);
    Morrowcart::GameStateStore::set_Pick2((*picker->entries)[2]);
    Morrowcart::GameStateStore::set_Pick3((*picker->entries)[3]);
    Morrowcart::GameStateStore::set_Pick4((*picker->entries)[4]);
    EXPECT_EQ(Morrowcart::GameStateStore::RandomUnpickedEntry(), (*picker->entries)[5]);

    // An emptied list within the range gives null; it does not fall back to category 4 as an
    // unknown number does.
    picker->category1->Clear();
    EXPECT_EQ(picker->PickFromCategory(1), nullptr);
    picker->Cleanup();
    EXPECT_EQ(Morrowcart::CategoryPicker::get_Instance(), nullptr);
}

TEST_F(FlowTablesTest, NamedFlagsAreFoundByExactNameAndJoinedWithATrailingSeparator)
{
    Morrowcart::NamedFlagList* list = Flags();
    EXPECT_EQ(Morrowcart::NamedFlagList::get_Instance(), list);
    EXPECT_EQ(list->Find(S("b")), (*list->entries)[1]);
    // Names are compared with case, and asking for an unknown name is answered with false instead
    // of an exception.
    EXPECT_EQ(list->Find(S("B")), nullptr);
    EXPECT_FALSE(list->IsSet(S("missing")));

    struct Case
    {
        const char* joined;
        std::vector<bool> set;
    };
    // A name counts only once its separator has been reached: "a,b" sets just a, while "a,b," sets
    // both. The unknown x is skipped without stopping the search for c.
    for (const Case& c : {Case{"a,b", {true, false, false}}, Case{"a,b,", {true, true, false}},
                          Case{"x,c,", {false, false, true}}, Case{"", {false, false, false}}})
    {
        // Cleared for each case, so that a flag left over from the previous text cannot pass for
        // one set by this text.
        for (uint64_t i = 0; i < 3; ++i)
            (*list->entries)[i]->isSet = false;
        list->SetFromJoined(S(c.joined));
        EXPECT_EQ(SetFlags(list), c.set) << c.joined;
    }
    (*list->entries)[0]->isSet = true;
    (*list->entries)[2]->isSet = true;
    // The separator after the last name is what lets SetFromJoined read this text back without
    // losing c.
    EXPECT_EQ(Text(list->JoinSetNames()), "a,c,");
    EXPECT_TRUE(list->IsSet(S("c")));

    FullRun::StartStore();
    FullRun::Change(1);
    Morrowcart::PersistenceStore::SetDirty(false);
    list->ClearAll();
    EXPECT_EQ(SetFlags(list), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Text(list->JoinSetNames()), "");
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey("RunText1"));
}

TEST_F(FlowTablesTest, TheRunTextCarriesTheSetFlagsAndANewRunClearsThem)
{
    Morrowcart::NamedFlagList* list = Flags();
    FullRun::StartStore();
    FullRun::Change(1);
    (*list->entries)[0]->isSet = true;
    (*list->entries)[2]->isSet = true;
    // The flags travel inside the saved run text. They are unset by hand after the save, so
    // SyncAll(false), the loading direction, has to bring a and c back.
    Morrowcart::GameStateStore::Save(false, true);
    (*list->entries)[0]->isSet = false;
    (*list->entries)[2]->isSet = false;
    Morrowcart::GameStateStore::SyncAll(false);
    EXPECT_EQ(SetFlags(list), (std::vector<bool>{true, false, true}));
    Morrowcart::GameStateStore::NewRun(false);
    EXPECT_EQ(SetFlags(list), (std::vector<bool>{false, false, false}));
}

TEST_F(FlowTablesTest, TheTradeOffersANamedFlagOfTheListAndFindsItAgainByName)
{
    Morrowcart::NamedFlagList* list = Flags();
    auto* picker = NewComponent<Morrowcart::CategoryPicker>("Picker");
    picker->entries = Morrowcart::NewArray<Morrowcart::CategoryEntry*>(1);
    (*picker->entries)[0] = Entry(0, "offer");
    picker->Awake();
    Morrowcart::RecordFactory::InitializeStatics();
    FullRun::StartStore();
    FullRun::Change(1);
    // The trade of a run scene, whose party stands at the start of its route.
    Morrowcart::RunController::InitializeStatics();
    auto* run = NewComponent<Morrowcart::RunController>("Run");
    Morrowcart::RunController::instance = run;
    run->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
    run->routeEntries->Add(Morrowcart::OneLegEntry("Start", 0, 1, 100));
    // Both at zero, the run stands at the first route entry, the only one in the list.
    Morrowcart::GameStateStore::StoreIntB = 0;
    Morrowcart::GameStateStore::EntryIndex = 0;
    // A null flag lets Restock choose one from the list. Which one is left open, so the test only
    // asks that its name can be found there.
    Morrowcart::RecordFactory::Restock((*picker->entries)[0], nullptr);
    Morrowcart::NamedFlag* offered = Morrowcart::RecordFactory::FlagEntry;
    ASSERT_NE(offered, nullptr);
    EXPECT_NE(list->Find(offered->name), nullptr);
    Morrowcart::RecordFactory::FormatText(false);
    // Forgotten on purpose between saving and loading. LoadState then yields the very same object,
    // since it looks the saved name up in the list.
    Morrowcart::RecordFactory::FlagEntry = nullptr;
    Morrowcart::RecordFactory::LoadState();
    EXPECT_EQ(Morrowcart::RecordFactory::FlagEntry, offered);
    EXPECT_EQ(Morrowcart::RecordFactory::OfferEntry, (*picker->entries)[0]);

    // A flag that is passed in is taken as it is, with no choice made.
    Morrowcart::RecordFactory::Restock(Entry(0, "offer"), (*list->entries)[1]);
    EXPECT_EQ(Morrowcart::RecordFactory::FlagEntry, (*list->entries)[1]);
}

TEST_F(FlowTablesTest, LeavingClearsTheOfferSoTheNextStartShowsNone)
{
    auto* screen = NewComponent<Morrowcart::PickOfferScreen>("Offer");
    Morrowcart::CategoryEntry* offer = Entry(3, "lantern");
    Morrowcart::SceneController::offeredPick = offer;
    // The hub is the level last requested: going there makes no loader.
    Morrowcart::SceneController::CurrentLevelName = S("Hub");
    // The offer's category decides the pick's slot: a category 3 entry lands in pick 3. Accepting
    // also uses up the static offer.
    screen->Accept();
    EXPECT_EQ(Morrowcart::GameStateStore::GetPick(3), offer);
    EXPECT_EQ(Morrowcart::SceneController::offeredPick, nullptr);

    // The second offer has the same category, so a wrong Leave would overwrite the lantern in pick
    // 3.
    Morrowcart::SceneController::offeredPick = Entry(3, "rope");
    screen->Leave();
    EXPECT_EQ(Morrowcart::SceneController::offeredPick, nullptr);
    EXPECT_EQ(Morrowcart::GameStateStore::GetPick(3), offer);
    // With no offer left, Start makes neither a picture nor a child object.
    screen->Start();
    EXPECT_EQ(screen->offeredPicture, nullptr);
    EXPECT_EQ(screen->get_transform()->get_childCount(), 0);
}
} // namespace
