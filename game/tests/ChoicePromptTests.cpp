#include "Runtime/testsupport/ReportCapture.h"
#include "game/screens/ChoicePrompt.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "support/HandOffs.h"
#include "support/ServicesFixture.h"

namespace
{
using Store = Morrowcart::GameStateStore;

// A prompt on its own object over a run under way (300 travelled, 40 of supply 2), without a life-cycle
// object: each hand-off of the save asks for it and logs that there is none.
class ChoicePromptTest : public ServicesTest
{
protected:
    ChoicePromptTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        // The store's start makes the used-text marks, which a new run saves, and saves write the
        // platform's time.
        Store::UsedTextMarks = Morrowcart::NewArray<bool>(4);
        Morrowcart::PlatformServices::service =
            AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
    }
};

TEST_F(ChoicePromptTest, AnAnswerIsSavedAndHandedOnHidesThePromptAndStartsANewRunWhenSetUpTo)
{
    struct Case
    {
        bool yes;
        bool reset;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}})
    {
        Morrowcart::PersistenceStore::SetBool(Morrowcart::StateTexts::kSwitchKey, !c.yes);
        Store::StoreIntB = 300;
        Store::Supply2 = 40;
        auto* prompt = NewComponent<Morrowcart::ChoicePrompt>("Prompt");
        prompt->resetAfterChoice = c.reset;
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
        EXPECT_EQ(RaisedBy([&] { c.yes ? prompt->ChooseYes() : prompt->ChooseNo(); }), "");
        EXPECT_EQ(Store::GetSavedSwitch(), c.yes) << c.yes << c.reset;
        EXPECT_FALSE(prompt->get_gameObject()->get_activeSelf()) << c.yes << c.reset;
        EXPECT_EQ(Store::StoreIntB, c.reset ? 0 : 300) << c.yes << c.reset;
        EXPECT_EQ(Store::Supply2, c.reset ? 0 : 40) << c.yes << c.reset;
        // The answer's hand-off, then the new run's.
        EXPECT_EQ(HandOffs(reports), c.reset ? 2u : 1u) << c.yes << c.reset;
    }
}
} // namespace
