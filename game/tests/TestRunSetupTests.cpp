/*
 * Checks when the test run set-up replaces the stored run with a made-up one and when it leaves it
 * alone. It acts in a development build if the leader has no name or the app's lifecycle instance
 * is missing, and only the missing instance makes it create the services prefab. The fixture
 * stores a prepared run in static state and registers a native that answers the build question; a
 * test then removes one of the conditions and calls Start through StartSetup. Leader and look come
 * from the global random state, which has to be seeded before that call.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/screens/SetupTexts.h"
#include "game/screens/TestRunSetup.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/StateTexts.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "support/LifecycleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;

// The recording natives must not outlive the test.
void ForgetTestRunBindings()
{
    // The slots of all tables are cleared, not just the one used here. This also has to happen
    // before another answer is registered, so that no slot still holds the earlier function.
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

// Registered as an untyped address, so the compiler does not check that its signature fits the
// binding.
bool TestRunDebugBuild()
{
    return true;
}

bool TestRunReleaseBuild()
{
    return false;
}

// The test run set-up on a closed object of a game scene: the services prefab an active object (its clones
// are found by name), the store holding a prepared run of the leader "Ada" at distance 300, hour 7, with
// supply 1 at 7 and the slot's two texts set. The build is a development build unless a test says otherwise.
class TestRunSetupTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        Awaken();
        ForgetTestRunBindings();
        RegisterBinding("OxlenEngine.Debug::get_isDebugBuild",
                        reinterpret_cast<const void*>(&TestRunDebugBuild));
        api::GameObject* setupObject = NewObject("Test run");
        // The object is inactive, so the set-up runs only when a test calls Start through
        // StartSetup.
        setupObject->SetActive(false);
        setup = setupObject->AddComponent<Morrowcart::TestRunSetup>();
        setup->servicesPrefab = NewObject("Services");
        controller->resumePrompt->SetActive(true);
        Store::EnsureMembers();
        Store::SetMemberName(S("Ada"), 0);
        Store::SetMemberName(S("Bo"), 1);
        Store::ScriptedRun = false;
        // The values from here to the stage differ from those a low-counter test run writes, such
        // as 300 against 0 and 7 against 12, so a change shows. Stage 5 lies just outside the 0 to
        // 4 that a test run draws.
        Store::StoreIntB = 300;
        Store::StoreIntC = 7;
        Store::Supply1 = 7.0f;
        Store::StageIndex = 5;
        // The two texts are stored under keys built from the prefix and the current slot number,
        // StoreIntD.
        for (std::string_view prefix :
             {Morrowcart::StateTexts::kSlotTextAPrefix, Morrowcart::StateTexts::kSlotTextBPrefix})
            Morrowcart::PersistenceStore::SetString(Morrowcart::SlotKey(prefix, Store::StoreIntD), "saved");
    }
    void TearDown() override
    {
        // The bindings go before the base fixture is torn down, and so before the next test
        // registers its own.
        ForgetTestRunBindings();
        LifecycleTest::TearDown();
    }

    void StartSetup()
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the set-up, its names and its save log their steps");
        setup->Start();
    }
    static std::vector<std::string> MemberNames()
    {
        std::vector<std::string> names;
        // An empty place in the array is listed as "(none)", which keeps it apart from a member
        // whose name is empty.
        for (uint64_t i = 0; i < Store::Members->length; ++i)
            names.push_back((*Store::Members)[i] != nullptr ? Text((*Store::Members)[i]->Name) : "(none)");
        return names;
    }
    static bool Untouched()
    {
        return MemberNames()[0] == "Ada" && Store::StoreIntB == 300 && Store::Supply1 == 7.0f &&
               Store::StoreIntC == 7 && Store::StageIndex == 5;
    }
    static std::string SlotText()
    {
        // A missing key reads as "(none)", so a removed text cannot pass for a stored one.
        return Morrowcart::PersistenceStore::GetString(
                   Morrowcart::SlotKey(Morrowcart::StateTexts::kSlotTextAPrefix, Store::StoreIntD))
            .value_or("(none)");
    }
    // An instantiated object carries its prefab's name with "(Clone)" added, so the prefab
    // "Services" itself does not match.
    static bool ServicesMade() { return api::GameObject::Find(S("Services(Clone)")) != nullptr; }

    Morrowcart::TestRunSetup* setup = nullptr;
};

TEST_F(TestRunSetupTest, APreparedRunWithItsServicesOrAReleaseBuildIsLeftAsItIs)
{
    StartSetup();
    EXPECT_TRUE(Untouched());
    EXPECT_FALSE(ServicesMade());
    EXPECT_TRUE(controller->resumePrompt->get_activeSelf());

    ForgetTestRunBindings();
    RegisterBinding("OxlenEngine.Debug::get_isDebugBuild",
                    reinterpret_cast<const void*>(&TestRunReleaseBuild));
    // The name and the instance are both taken away, either of which would start a test run in a
    // development build. That leaves the release build as the reason nothing changes.
    Store::SetMemberName(S(""), 0);
    Morrowcart::AppLifecycle::Instance = nullptr;
    StartSetup();
    EXPECT_EQ(MemberNames()[0], "");
    EXPECT_EQ(Store::StoreIntB, 300);
    EXPECT_FALSE(ServicesMade());
    EXPECT_EQ(SlotText(), "saved");
}

TEST_F(TestRunSetupTest, WithoutTheServicesThePrefabIsMadeAndTheTestRunFilledIn)
{
    // The leader is still "Ada" here, so the missing instance alone has to bring on both the
    // prefab and the new run.
    Morrowcart::AppLifecycle::Instance = nullptr;
    SeedGlobalRandomState(3);
    StartSetup();
    EXPECT_TRUE(ServicesMade());
    EXPECT_EQ(Store::StoreIntB, 0);
    EXPECT_EQ(Store::StoreIntC, 12);
    // The look in StoreIntA decides the leader's name: 4 and 6 take the first, 0 and 2 the second.
    // The test reads the look instead of relying on what seed 3 draws.
    const std::string first(Store::StoreIntA >= 4 ? Morrowcart::SetupTexts::kTestNameA
                                                  : Morrowcart::SetupTexts::kTestNameB);
    // Slot 1's place goes to the first companion; slots 2 to 4 were empty names and take the rest.
    EXPECT_EQ(MemberNames(), (std::vector<std::string>{first, "Tobias", "Ursel", "Viktor", "Wenna"}));
    EXPECT_EQ(Store::StartOption, 2);
    EXPECT_EQ(Morrowcart::SceneController::FieldSetupMode, 4);
    EXPECT_EQ(Store::Supply1, 30.0f);
    EXPECT_EQ((std::vector<int32_t>{Store::Supply2, Store::Supply3, Store::Supply5, Store::Supply6,
                                    Store::Supply7, Store::Supply8, Store::Supply9, Store::Supply12}),
              (std::vector<int32_t>{150, 2, 1, 1, 1, 200, 50, 20}));
    EXPECT_EQ(SlotText(), "");
    EXPECT_FALSE(controller->resumePrompt->get_activeSelf());
    EXPECT_FALSE(Store::RunMode);
}

TEST_F(TestRunSetupTest, AnUnnamedLeaderGetsATestRunOfARandomLookAndStageWithTheChosenFlags)
{
    std::vector<int32_t> looks;
    for (uint64_t seed = 1; seed <= 12; ++seed)
    {
        // The previous pass gave the leader a name, so it is emptied again; otherwise the run
        // would count as prepared and Start would leave it alone.
        Store::SetMemberName(S(""), 0);
        // Low-counter passes write 12 here and high-counter passes leave the value alone, so it is
        // put back to 7 each time.
        Store::StoreIntC = 7;
        // Even seeds take the high counter, while the endless and the killed leader fall on the
        // odd seeds 3 and 5, so each flag is seen apart from the others.
        setup->highCounter = seed % 2 == 0;
        setup->endless = seed == 3;
        setup->killLeader = seed == 5;
        Store::RunMode = false;
        SeedGlobalRandomState(seed);
        StartSetup();
        // The lifecycle instance is still there in this test, so no prefab is made although the
        // run is filled in.
        EXPECT_FALSE(ServicesMade()) << seed;
        looks.push_back(Store::StoreIntA);
        EXPECT_TRUE(Store::StoreIntA == 0 || Store::StoreIntA == 2 || Store::StoreIntA == 4 ||
                    Store::StoreIntA == 6)
            << Store::StoreIntA;
        EXPECT_GE(Store::StageIndex, 0) << seed;
        EXPECT_LE(Store::StageIndex, 4) << seed;
        EXPECT_EQ(MemberNames()[0], Store::StoreIntA >= 4 ? Morrowcart::SetupTexts::kTestNameA
                                                          : Morrowcart::SetupTexts::kTestNameB)
            << seed;
        // The high counter starts the run at 5700, the low one at 0.
        EXPECT_EQ(Store::StoreIntB, setup->highCounter ? 5700 : 0) << seed;
        EXPECT_EQ(Store::StoreIntC, setup->highCounter ? 7 : 12) << seed;
        EXPECT_EQ(Store::RunMode, seed == 3) << seed;
        // Seed 5 leaves the leader at status 3, and seed 6 has to bring it back to 0 without help
        // from the test.
        EXPECT_EQ((*Store::Members)[0]->Status, seed == 5 ? 3 : 0) << seed;
    }
    // The seeds reach more than one look.
    EXPECT_NE(std::count(looks.begin(), looks.end(), looks[0]), static_cast<std::ptrdiff_t>(looks.size()));
}
} // namespace
} // namespace lifecycle_test
