/*
 * Opens time-skip panels through the scene controller and lets a handoff swap one panel for
 * another, checking the objects and flags that result. The controller clones the prefab it holds
 * and writes the hours and the kind into the clone, so the fixture has to give it a prefab before
 * a test opens anything. The handoff is called by name through the scripting runtime, the way a
 * button reaches it.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/PanelHandoff.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/input/InputTexts.h"
#include "game/screens/TimeSkipPanel.h"
#include "support/ServicesFixture.h"

#include <string>

namespace
{
namespace api = OxlenEngine;
using Morrowcart::SceneController;

// The fixture base asks for a function that registers test classes; these tests have none of their
// own.
void RegisterNoTimeSkipOpenerTestClasses(script_runtime::ImageBuilder&) {}

// A time-skip panel prefab held by the scene controller, inactive so that its clones only carry their
// settings.
class TimeSkipOpenerTest : public ServicesTest
{
protected:
    TimeSkipOpenerTest() : ServicesTest(&RegisterNoTimeSkipOpenerTestClasses) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        SceneController::InitializeStatics();
        Morrowcart::InputHub::InitializeStatics();
        prefab = NewComponent<Morrowcart::TimeSkipPanel>("Time Skip");
        prefab->get_gameObject()->SetActive(false);
        // Set after InitializeStatics, so that setting up the controller's statics cannot undo it.
        SceneController::TimeSkipPrefab = prefab->get_gameObject();
    }

    // The behaviour's parameterless method of the name called as a button calls it; false when it raised.
    static bool InvokeHandoffMethod(Morrowcart::PanelHandoff* handoff, const char* name)
    {
        // Looks for the name with no parameters. A name that is not found and a call that raises
        // both give false, so the test fails at its assertion instead of passing without a call.
        ScriptingMethod method =
            ScriptingClassFindMethod(script_runtime::ClassOf<Morrowcart::PanelHandoff>(), name, 0);
        if (method == nullptr)
            return false;
        ScriptingObject* exception = nullptr;
        ScriptingMethodInvoke(method, handoff, nullptr, &exception);
        return exception == nullptr;
    }

    Morrowcart::TimeSkipPanel* prefab = nullptr;
};

TEST_F(TimeSkipOpenerTest, EachOpeningClonesAPanelWithItsHoursAndKindAndRaisesTheFlag)
{
    api::GameObject* first = SceneController::OpenTimeSkip(4, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(SceneController::TimeSkipOpen);
    // Other hours and another kind than the first time, so that a panel shared by both openings,
    // or settings carried over, would show.
    api::GameObject* second = SceneController::OpenTimeSkip(1, 3);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, prefab->get_gameObject());

    auto* firstPanel = first->GetComponent<Morrowcart::TimeSkipPanel>();
    auto* secondPanel = second->GetComponent<Morrowcart::TimeSkipPanel>();
    ASSERT_NE(firstPanel, nullptr);
    ASSERT_NE(secondPanel, nullptr);
    EXPECT_EQ(firstPanel->hoursLeft, 4);
    EXPECT_EQ(firstPanel->turnEventKind, 2);
    EXPECT_EQ(secondPanel->hoursLeft, 1);
    EXPECT_EQ(secondPanel->turnEventKind, 3);
    // The prefab keeps its own settings.
    EXPECT_EQ(prefab->hoursLeft, 0);
    EXPECT_EQ(prefab->turnEventKind, 0);

    // A scene whose controller holds no prefab raises the null-reference error and raises no flag.
    SceneController::TimeSkipPrefab = nullptr;
    // The openings above left the flag raised. Cleared here, it shows that the failed opening does
    // not get as far as raising it.
    SceneController::TimeSkipOpen = false;
    EXPECT_EQ(RaisedBy([] { SceneController::OpenTimeSkip(1, 1); }), "System.NullReferenceException");
    EXPECT_FALSE(SceneController::TimeSkipOpen);
}

TEST_F(TimeSkipOpenerTest, AHandoffShowsItsTargetAndHidesItselfAndItsFramesMakeTheInputHub)
{
    auto* handoff = NewComponent<Morrowcart::PanelHandoff>("Panel A");
    auto* target = script_runtime::New<api::GameObject>();
    target->ConstructWithName(S("Panel B"));
    target->SetActive(false);
    handoff->target = target;
    {
        // The capture ends with this block, so that the hub's reports are tolerated for the one
        // frame that makes it and not during the handoff below.
        ReportCapture reports;
        reports.Ignore(std::string(Morrowcart::InputTexts::kHubMadeOnDemand),
                       "the hub made on demand says so");
        reports.Ignore(std::string(Morrowcart::InputTexts::kBindJoystickPrefix),
                       "the hub binds its joysticks");
        reports.Ignore(std::string(Morrowcart::InputTexts::kNoJoystickProfile),
                       "the test has no joystick profiles");
        // The handoff's first frame asks for the input hub, and as the scene has none, one is made
        // on demand.
        RunFrames(1);
    }
    EXPECT_NE(Morrowcart::InputHub::instance, nullptr);

    ASSERT_TRUE(InvokeHandoffMethod(handoff, "Handoff"));
    EXPECT_TRUE(target->get_activeSelf());
    EXPECT_FALSE(handoff->get_gameObject()->get_activeSelf());
}
} // namespace
