/*
 * Drives an overlay that covers the wait for a back end, frame by frame, with the test in control
 * of the clock, the loaded level, the keys and the ready flags. Two times run side by side: the
 * dots follow the frame steps, while the hint and the cancel grace follow the scene clock that
 * FrameAt sets. The loaded level reaches the overlay through a native binding that reads a global
 * string. Binding slots, static flags and that string outlive one test, so SetUp prepares them and
 * the slots are emptied again at the end.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/player/input/InputManager.h"
#include "game/field/ServiceWaitOverlay.h"
#include "game/field/WaitOverlayTexts.h"
#include "game/input/InputHub.h"
#include "game/services/ServiceTexts.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <span>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

using ::testing::ElementsAre;

// A native binding is a bare function pointer and cannot reach the fixture, so the level travels
// through this global. A test can change it between overlays.
std::string g_OverlayLoadedLevel;

ScriptingString* OverlayLoadedLevel()
{
    return ScriptingStringNew(g_OverlayLoadedLevel.c_str());
}

bool DevelopmentBuild()
{
    return true;
}

// The slots keep what they resolved; the recording native must not outlive the test.
void ResetOverlayBindingSlots()
{
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

// An overlay in the boot scene over a back end that needs the wait, with its label and hint hidden, before
// its first frame (frames of 1/8 s); the scene clock is the test's.
class ServiceWaitOverlayTest : public lifecycle_test::LifecycleTest
{
protected:
    void SetUp() override
    {
        lifecycle_test::LifecycleTest::SetUp();
        // Comes before the registration, so that a function resolved earlier cannot answer in
        // place of the one set here.
        ResetOverlayBindingSlots();
        g_OverlayLoadedLevel = std::string(Morrowcart::WaitOverlayTexts::kScene);
        RegisterBinding("OxlenEngine.Application::get_loadedLevelName",
                        reinterpret_cast<const void*>(&OverlayLoadedLevel));
        Awaken();
        lifecycle->ready = false;
        lifecycle->servicesReady = false;
        services_test::ScriptedService::needsWait = true;
        Morrowcart::GameStateStore::OptionFlagB = false;
        Morrowcart::SceneController::GameTime = 100.0f;
        {
            ReportCapture reports;
            reports.Ignore("Binding joystick", "the hub binds its joystick maps");
            reports.Ignore("No input hub in the scene: one was made on demand", "the hub is made on demand");
            reports.IgnoreMode(kReportScriptLog, "the hub is made on demand and binds its joystick maps");
            // The hub is made now, while its messages are tolerated. The capture ends with this
            // block, so the overlay's frames later run without that noise.
            Morrowcart::InputHub::get_Instance();
        }
        font = NewTestFontAsset("Font");
        MakeOverlay();
    }
    // A new overlay with its label and hint hidden, to run from the next frame.
    void MakeOverlay()
    {
        label = NewTestLabel("Label", font);
        label->get_gameObject()->SetActive(false);
        hint = NewObject("Hint");
        hint->SetActive(false);
        overlayObject = NewObject("Overlay");
        // Kept inactive until the label and the hint are assigned. Activating it last means that
        // the component never runs with those fields empty.
        overlayObject->SetActive(false);
        overlay = overlayObject->AddComponent<Morrowcart::ServiceWaitOverlay>();
        overlay->label = label;
        overlay->cancelHint = hint;
        overlayObject->SetActive(true);
    }
    void TearDown() override
    {
        services_test::ScriptedService::needsWait = false;
        lifecycle_test::LifecycleTest::TearDown();
        ResetOverlayBindingSlots();
    }

    // One frame at the clock time, with the space key (the keyboard's Confirm) going down in it or not.
    void FrameAt(float clock, bool press = false)
    {
        Morrowcart::SceneController::GameTime = clock;
        GetInputManager().SetKeyState(kSpace, press);
        RunFrames(1);
        // Released after the frame, so a press in the next call counts as the key going down again
        // and not as being held.
        GetInputManager().SetKeyState(kSpace, false);
    }
    std::string Shown() const { return Text(label->get_Text()); }
    static std::string Line(std::string_view message, int dots)
    {
        std::string line(message);
        // Pads to three places whatever the number of dots: for 2 the message is followed by two
        // dots and one filler.
        for (int i = 0; i < 3; ++i)
            line += i < dots ? Morrowcart::WaitOverlayTexts::kDot : Morrowcart::WaitOverlayTexts::kFiller;
        return line;
    }

    static constexpr int32_t kSpace = 32;
    api::TextAsset* font = nullptr;
    SpriteUI::SpriteText* label = nullptr;
    api::GameObject* hint = nullptr;
    api::GameObject* overlayObject = nullptr;
    Morrowcart::ServiceWaitOverlay* overlay = nullptr;
};

TEST_F(ServiceWaitOverlayTest, TheDotsCycleOneToThreeEveryQuarterSecondAndFillersKeepTheWidth)
{
    std::vector<std::string> shown;
    for (int frame = 0; frame < 8; ++frame)
    {
        // The clock stands still at 100, yet the dots move on: they count frame time. At 1/8 s a
        // frame, a quarter second is two frames, hence the pairs 1 1, 2 2, 3 3 and 1 1 again.
        FrameAt(100.0f);
        shown.push_back(Shown());
    }
    const std::string w = std::string(Morrowcart::WaitOverlayTexts::kWaiting);
    EXPECT_THAT(shown, ElementsAre(Line(w, 1), Line(w, 1), Line(w, 2), Line(w, 2), Line(w, 3), Line(w, 3),
                                   Line(w, 1), Line(w, 1)));
    EXPECT_TRUE(label->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(hint->get_activeSelf());
}

TEST_F(ServiceWaitOverlayTest, TheHintComesAfter15sOfWaitFlagAndAButtonCancelsOnlyAfterItsGrace)
{
    FrameAt(100.0f);
    // The wait counts from the last frame without the flag.
    lifecycle->servicesReady = true;
    FrameAt(114.9f);
    // Exactly 15 s after the last frame without the flag, at 100. The limit itself is not enough,
    // and a press at this point neither shows the hint nor closes the overlay.
    FrameAt(115.0f, true);
    EXPECT_FALSE(hint->get_activeSelf());
    FrameAt(115.1f);
    EXPECT_TRUE(hint->get_activeSelf());
    FrameAt(115.2f);
    EXPECT_EQ(Shown().substr(0, Morrowcart::WaitOverlayTexts::kCancel.size()),
              Morrowcart::WaitOverlayTexts::kCancel);

    // This press falls within the grace after the hint and is ignored. The frame at 115.8 without
    // a press shows that time alone does not close the overlay either.
    FrameAt(115.75f, true);
    EXPECT_TRUE(overlayObject->get_activeSelf());
    FrameAt(115.8f);
    EXPECT_TRUE(overlayObject->get_activeSelf());
    // A pending slot save to be stopped.
    service->StartCoroutine(api::EnumeratorOf(
        Morrowcart::PlatformServices::SaveSlot(S("slot"), 2, DoneListener("save"), TextListener("save"))));
    ASSERT_NE(Morrowcart::PlatformServices::pendingSlotSave, nullptr);
    // Throws away what was logged so far, so the check at the end sees just the message that the
    // cancel sends to the save's listener.
    TakeLog();
    FrameAt(115.8f, true);
    EXPECT_FALSE(overlayObject->get_activeSelf());
    EXPECT_EQ(Morrowcart::PlatformServices::pendingSlotSave, nullptr);
    EXPECT_THAT(TakeLog(), ElementsAre("save: " + std::string(Morrowcart::ServiceTexts::kSlotSaveCancelled)));
}

TEST_F(ServiceWaitOverlayTest, InADevelopmentBuildRightShiftStopsTheWaitsAndClosesTheOverlay)
{
    // Registered before the first frame, while the slots are still empty, so the overlay's
    // question about the build resolves to this function.
    RegisterBinding("OxlenEngine.Debug::get_isDebugBuild", reinterpret_cast<const void*>(&DevelopmentBuild));
    FrameAt(100.0f);
    EXPECT_TRUE(overlayObject->get_activeSelf());
    // Both listeners write under the name "load", so whichever one is called leaves a line; its
    // text then tells a cancelled load from a finished one.
    service->StartCoroutine(api::EnumeratorOf(
        Morrowcart::PlatformServices::LoadSlot(2, TextListener("load"), TextListener("load"))));
    TakeLog();
    GetInputManager().SetKeyState(Morrowcart::ServiceWaitOverlay::kRightShift, true);
    RunFrames(1);
    GetInputManager().SetKeyState(Morrowcart::ServiceWaitOverlay::kRightShift, false);
    EXPECT_FALSE(overlayObject->get_activeSelf());
    EXPECT_THAT(TakeLog(), ElementsAre("load: " + std::string(Morrowcart::ServiceTexts::kSlotLoadCancelled)));
}

TEST_F(ServiceWaitOverlayTest, TheOverlayShowsOnlyWhenNeededAndTheReadyFlagClosesIt)
{
    struct Case
    {
        const char* what;
        bool needsWait;
        bool optionFlag;
        const char* level;
        bool readyFirst;
        bool shownFirst;
    };
    const Case cases[] = {
        {"needed", true, false, "Boot", false, true},
        {"not needed", false, false, "Boot", false, false},
        {"the overlay option", true, true, "Boot", false, false},
        {"another scene", true, false, "Hub", false, false},
        {"ready before it showed", false, false, "Boot", true, false},
        {"ready in its first frame", true, false, "Boot", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        services_test::ScriptedService::needsWait = c.needsWait;
        Morrowcart::GameStateStore::OptionFlagB = c.optionFlag;
        g_OverlayLoadedLevel = c.level;
        lifecycle->ready = c.readyFirst;
        // Made after the case's settings are in place, because the overlay decides in its first
        // frame. MakeOverlay activates the object, so an inactive one after that frame has closed
        // itself.
        MakeOverlay();
        FrameAt(100.0f);
        EXPECT_EQ(overlayObject->get_activeSelf(), c.shownFirst);
        EXPECT_EQ(label->get_gameObject()->get_activeSelf(), c.shownFirst);
        // The ready flag closes a shown overlay, label and all.
        lifecycle->ready = true;
        FrameAt(100.0f);
        EXPECT_FALSE(overlayObject->get_activeSelf());
        EXPECT_FALSE(label->get_gameObject()->get_activeSelf());
        lifecycle->ready = false;
    }
}
} // namespace
