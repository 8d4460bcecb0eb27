/*
 * Exercises the store platform service, both directly and through the static PlatformServices
 * facade. SetUp wakes the life-cycle fixture, creates the service and makes it Facade::service, so
 * that facade calls are answered by m_Store. A call that gets as far as the store raises
 * System.InvalidOperationException in these tests, which tells a path that reached the store from
 * one that ended before it. Routines are driven by FirstStep, and ReportCapture collects what the
 * service logs on the way.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/screens/NameEntryScreens.h"
#include "game/services/AchievementRecord.h"
#include "game/services/AchievementRegistry.h"
#include "game/services/DesktopStoreClient.h"
#include "game/services/DesktopStorePlatformService.h"
#include "game/services/ServiceTexts.h"
#include "game/services/StatNameRegistry.h"
#include "game/state/StateTexts.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/support/KitMethods.h"
#include "support/LifecycleFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Facade = Morrowcart::PlatformServices;

class DesktopStoreServiceTest : public lifecycle_test::LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        Awaken();
        m_Store = NewComponent<Morrowcart::DesktopStorePlatformService>("store");
        Facade::service = AsPlatformService(m_Store);
    }
    // Advances a routine once. An exception raised before the first yield comes out of this call,
    // and a result of false means the routine ended without yielding.
    static bool FirstStep(script_runtime::ScriptIterator routine)
    {
        return routine.GetEnumerator()->MoveNext();
    }

    Morrowcart::DesktopStorePlatformService* m_Store = nullptr;
};

TEST_F(DesktopStoreServiceTest, TheAnswersInTheInterfacesOrder)
{
    // The array keeps the order of the interface, so a failed match gives the position of the flag
    // that changed: 0 is UsesPlatformTextInput, 12 is InputMappingFlag.
    const bool answers[] = {Facade::UsesPlatformTextInput(),
                            Facade::RemoteSaveEnabled(),
                            Facade::PanelFlag(),
                            Facade::SpareFlagA(),
                            Facade::RemoteLoadMarkerFlag(),
                            Facade::WebLinksFlag(),
                            Facade::SpareFlagB(),
                            Facade::FacingFlag(),
                            Facade::SpareFlagC(),
                            Facade::ChoiceFlag(),
                            Facade::OverlayFlagA(),
                            Facade::OverlayFlagB(),
                            Facade::InputMappingFlag()};
    EXPECT_THAT(answers, ElementsAre(true, false, true, true, true, true, false, false, true, false, true,
                                     true, false));
    EXPECT_EQ(Facade::CameraZoomFactor(), 1.0f);
    EXPECT_EQ(Text(Facade::GetLabelText()), Morrowcart::ServiceTexts::kStoreLabelText);
    EXPECT_EQ(Text(Facade::GetAlternateLabelText()), "");
    EXPECT_EQ(Text(Facade::GetPlatformName()), "IPhonePlayer");
    // Identifiers compare with case, and an argument that is not a string raises instead of
    // counting as a mismatch.
    EXPECT_TRUE(Facade::IdentifiersMatch(S("ACH_LUCKY"), S("ACH_LUCKY")));
    EXPECT_FALSE(Facade::IdentifiersMatch(S("ACH_LUCKY"), S("ach_lucky")));
    EXPECT_EQ(RaisedBy([&] { Facade::IdentifiersMatch(S("ACH_LUCKY"), m_Store); }),
              "System.InvalidCastException");
}

TEST_F(DesktopStoreServiceTest, TheStoreNamesGoToTheirKeys)
{
    lifecycle->achievements = script_runtime::New<Morrowcart::AchievementRegistry>();
    lifecycle->achievements->Construct();
    Facade::RegisterAchievements(lifecycle->achievements);
    for (int32_t key = 0; key < Morrowcart::kAchievementCount; ++key)
    {
        // The name table and the keys agree except for one swapped pair: key 27 takes the name at
        // index 18 and key 18 the one at index 27. Reordering either side without the other would
        // give both achievements the wrong store name.
        const int32_t index = key == 27 ? 18 : key == 18 ? 27 : key;
        EXPECT_EQ(Text(lifecycle->achievements->GetRecord(key)->identifier),
                  Morrowcart::ServiceTexts::kStoreAchievementNames[index])
            << key;
    }
    EXPECT_EQ(Text(lifecycle->achievements->GetRecord(27)->identifier), "ACH_LEGEND");
}

TEST_F(DesktopStoreServiceTest, OnlyNineKeysHaveStatNamesAndTheRegistryHoldsTheirIds)
{
    std::vector<int32_t> named;
    // The bound is inclusive on purpose: kAchievementCount is one past the last key, and such a
    // key must give an empty text, not an error or a null.
    for (int32_t key = 0; key <= Morrowcart::kAchievementCount; ++key)
        if (Morrowcart::DesktopStorePlatformService::StatNameForKey(key)->length > 0)
            named.push_back(key);
    EXPECT_THAT(named, ElementsAre(0, 1, 4, 10, 12, 13, 15, 16, 26));
    // Ids are not keys: key 26 has the stat name whose registry id is 9.
    EXPECT_EQ(
        Morrowcart::StatNameRegistry::IdOf(Text(Morrowcart::DesktopStorePlatformService::StatNameForKey(26))),
        9);
    // GetNames appends 0 up to the count less one to the prefix. In the registry the slots end at
    // 3, so the name ending in 3 has id 10 while the one ending in 4 gives nullopt.
    EXPECT_THAT(Morrowcart::StatNameRegistry::GetNames("stat_slot_runs_", 3),
                ElementsAre("stat_slot_runs_0", "stat_slot_runs_1", "stat_slot_runs_2"));
    EXPECT_EQ(Morrowcart::StatNameRegistry::IdOf("stat_slot_runs_3"), 10);
    EXPECT_EQ(Morrowcart::StatNameRegistry::IdOf("stat_slot_runs_4"), std::nullopt);
    EXPECT_EQ(Morrowcart::StatNameRegistry::Entries().size(), 13u);
    EXPECT_EQ(Morrowcart::StatNameRegistry::Entries().front().first, "stat_trails_started");
    // A key without a stat makes no store call.
    Morrowcart::DesktopStorePlatformService::SetStatForKey(2, 5);
    // Key 4 is one of the nine with a stat name, so this call goes on to the store and raises.
    EXPECT_EQ(RaisedBy([] { Morrowcart::DesktopStorePlatformService::SetStatForKey(4, 5); }),
              "System.InvalidOperationException");
}

TEST_F(DesktopStoreServiceTest, EveryStoreCallRaisesAndNothingIsCalledBack)
{
    const std::string raised = "System.InvalidOperationException";
    Morrowcart::AchievementRecord* record = Morrowcart::NewAchievementRecord(3, S("ACH_RIVER_CROSSED"), 2);
    // A field and a done answer of a name screen, kept for the dialog's answer.
    auto* field = script_runtime::New<SpriteUI::UITextField>();
    auto* typed = SpriteUI::NewDelegateTo<Morrowcart::TextInputDoneCallback, Morrowcart::PartyNameEntry>(
        script_runtime::New<Morrowcart::PartyNameEntry>(), "OnDialogDone");
    {
        // The block ends this capture before the second one further down opens, so each sees its
        // own reports only.
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
        reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        // The routines need a first step before they can raise; the plain methods after them raise
        // within the call itself.
        EXPECT_EQ(RaisedBy([&] { FirstStep(m_Store->Initialise(DoneListener("ready"))); }), raised);
        EXPECT_EQ(
            RaisedBy([&]
                     { FirstStep(m_Store->SaveAll(S("save"), DoneListener("saved"), TextListener("f"))); }),
            raised);
        EXPECT_EQ(RaisedBy([&] { FirstStep(m_Store->LoadAll(TextListener("loaded"), TextListener("f"))); }),
                  raised);
        EXPECT_EQ(
            RaisedBy([&] { FirstStep(m_Store->ReportScore(S("board"), 12, nullptr, TextListener("f"))); }),
            raised);
        EXPECT_EQ(
            RaisedBy(
                [&] { FirstStep(m_Store->RequestEntries(S("board"), nullptr, nullptr, TextListener("f"))); }),
            raised);
        EXPECT_EQ(RaisedBy([&] { m_Store->UnlockAchievement(record); }), raised);
        EXPECT_EQ(RaisedBy([&] { m_Store->ReportAchievementProgress(record, 1); }), raised);
        EXPECT_EQ(RaisedBy([&] { script_runtime::New<Morrowcart::StoreCallbackHolder>()->Construct(); }),
                  raised);
        EXPECT_EQ(RaisedBy([&] { m_Store->ShowTextInput(S("Name"), S("Ada"), field, typed, nullptr); }),
                  raised);
        // The captured lines are matched whole and in order, which shows how far each call came
        // before it raised. The load leaves the first two, the score report adds its value 12 and
        // its board, and the entries request adds its board. The other calls raise without leaving
        // a line.
        std::vector<std::string> lines;
        for (const ReportCapture::Report& report : reports.Reports())
            lines.push_back(report.text);
        // The whole load reads the store first.
        EXPECT_THAT(lines,
                    ElementsAre(testing::StartsWith(std::string(Morrowcart::StateTexts::kLegacyFolderLog)),
                                Morrowcart::StateTexts::kNoSaveFileLog,
                                std::string(Morrowcart::ServiceTexts::kStoreScoreLog1) + "12" +
                                    std::string(Morrowcart::ServiceTexts::kStoreScoreLog2) + "board",
                                std::string(Morrowcart::ServiceTexts::kStoreEntriesLog) + "board"));
    }
    // The text input's callbacks were kept before its store call.
    EXPECT_EQ(m_Store->textField, field);
    EXPECT_EQ(m_Store->textSubmitted, typed);
    // The slot operations end at once and call nothing back.
    EXPECT_FALSE(FirstStep(m_Store->SaveSlot(S("slot"), 1, DoneListener("saved"), TextListener("f"))));
    EXPECT_FALSE(FirstStep(m_Store->LoadSlot(1, TextListener("loaded"), TextListener("f"))));
    // The log covers the listeners of the raising calls as well, so neither a done nor a failure
    // listener ran anywhere in this test.
    EXPECT_THAT(TakeLog(), IsEmpty());

    // Without the life-cycle object a progress report makes no store call.
    lifecycle->Cleanup();
    ReportCapture reports;
    // The same call with the same record raised above. With the life cycle cleaned up it must
    // return normally and leave one report instead.
    m_Store->ReportAchievementProgress(record, 1);
    EXPECT_TRUE(reports.ExpectReportCount(1));
}

TEST_F(DesktopStoreServiceTest, AnAchievementIsUnlockedOnceTheLifeCyclesCountReachesTheTarget)
{
    lifecycle->achievements = script_runtime::New<Morrowcart::AchievementRegistry>();
    lifecycle->achievements->Construct();
    {
        ReportCapture reports;
        lifecycle->achievements->Load(false);
        reports.IgnoreMode(kReportScriptLog, "the registry logs its load");
    }
    // The third argument is the target. After this load the count for key 5 reaches a target of 0
    // but not one of 1, so the boundary itself counts as unlocked.
    EXPECT_TRUE(Facade::IsAchievementUnlocked(Morrowcart::NewAchievementRecord(5, nullptr, 0)));
    EXPECT_FALSE(Facade::IsAchievementUnlocked(Morrowcart::NewAchievementRecord(5, nullptr, 1)));
}

TEST_F(DesktopStoreServiceTest, TheOverlaySetsTheInputLockWhateverTheBlockingFlag)
{
    // Both values of ScriptedRun are run through an activation and a deactivation, so
    // InputMappingFlag has to follow the overlay's argument alone.
    for (const bool blocked : {false, true})
    {
        Morrowcart::GameStateStore::ScriptedRun = blocked;
        m_Store->OnOverlayActivated(true);
        EXPECT_TRUE(Facade::InputMappingFlag());
        m_Store->OnOverlayActivated(false);
        EXPECT_FALSE(Facade::InputMappingFlag());
    }
    ReportCapture reports;
    m_Store->OnClientWarning(S("client warning"));
    // This is an ASSERT because the next line indexes the first report, which must exist.
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "client warning");
}
} // namespace
