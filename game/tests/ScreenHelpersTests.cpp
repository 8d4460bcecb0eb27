/*
 * Checks the helpers used by the game's screens: the label with screen sizes, the scaling and
 * centring of immediate-mode GUI, the button that switches panels, and the helpers that reopen a
 * manager's panel or forget references. The fixture supplies a test screen and a tag manager for
 * every test. Some tests call a helper's methods directly and look at the fields it set, while the
 * later ones run frames so that the panels' transitions finish and then look at which objects are
 * active. The scene controller's statics and the current GUI state are global, so the tests that
 * change them put them back themselves.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "game/flow/SceneController.h"
#include "game/screens/ScreenHelperTexts.h"
#include "game/screens/ScreenHelpers.h"
#include "game/state/ScriptValues.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIClip.h"
#include "script_api/gui/GUILayout.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/input/PointerInfo.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameSceneFixture.h"
#include "support/TestFont.h"

#include <optional>

namespace
{
namespace api = OxlenEngine;

// The fixture's base takes a registration function; these tests have no scripts of their own to
// add, so it is empty.
void RegisterNoHelperScripts(script_runtime::ImageBuilder&) {}

// The helpers on a test screen whose size each test sets.
class ScreenHelpersTest : public GameSceneTest
{
protected:
    ScreenHelpersTest() : GameSceneTest(&RegisterNoHelperScripts) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        screen.emplace();
        // A kit control closed with its panel tells the controls' observer, which is found by its tag.
        TagManager* tags = Produce<TagManager>();
        // The tag manager is reset before it goes into the slot, so lookups by tag start from its
        // initial tags.
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
    }
    void TearDown() override
    {
        // The slot is emptied before the base fixture is torn down, so it does not go on pointing
        // at this test's tag manager. The rest goes in the reverse order of SetUp.
        SetManagerInSlot(kTagManagerSlot, nullptr);
        screen.reset();
        GameSceneTest::TearDown();
    }

    // The panel's object is created inactive and left that way, which is enough for tests that
    // only read which transition was started.
    SpriteUI::UIPanel* Panel(const char* name)
    {
        return AddBehaviour<SpriteUI::UIPanel>(NewGameObject(name, false), "", "UIPanel",
                                               SpriteUI::kSpriteUIImageName);
    }

    // A shown panel closed when dismissed, under the parent (none: at the root).
    SpriteUI::UIPanel* ClosingPanel(const char* name, GameObject* parent = nullptr)
    {
        // The object stays inactive until the parent and the dismissal flag are set, so the panel
        // wakes up with both in place.
        GameObject* gameObject = NewGameObject(name, false);
        auto* panel =
            AddBehaviour<SpriteUI::UIPanel>(gameObject, "", "UIPanel", SpriteUI::kSpriteUIImageName);
        if (parent != nullptr)
            panel->get_transform()->set_parent(Handle<api::GameObject>(parent)->get_transform());
        // Without this flag the tests could not use the object's active state to tell that a panel
        // was closed.
        panel->deactivateWhenDismissed = true;
        gameObject->Activate();
        return panel;
    }
    // Frames enough for the panels' transitions to end.
    void RunFrames()
    {
        for (int frame = 0; frame < 30; ++frame)
            RunFrame();
    }
    // Reads the object's own active flag, which a parent's state does not change.
    static bool Shown(SpriteUI::UIPanel* panel) { return panel->get_gameObject()->get_activeSelf(); }

    // Held as an optional so that a test can drop the screen early and use another one, as the
    // camera test does.
    std::optional<ScopedTestScreen> screen;
};

TEST_F(ScreenHelpersTest, TheDesignSizeKeepsTheHeightAt768AndTheWidthAtItsAspect)
{
    screen->Get().width = 2048;
    screen->Get().height = 1536;
    GameObject* labelObject = NewGameObject("Info", false);
    // The text goes on the object before the helper does, because Start is expected to find it
    // there and keep it in label.
    AddBehaviour<SpriteUI::SpriteText>(labelObject, "", "SpriteText", SpriteUI::kSpriteUIImageName);
    auto* info = GameBehaviour<Morrowcart::ScreenInfoLabel>(labelObject, "ScreenInfoLabel");
    info->Start();
    EXPECT_FLOAT_EQ(info->designWidth, 2560.0f);
    EXPECT_FLOAT_EQ(info->designHeight, 768.0f);
    EXPECT_NE(info->label, nullptr);
}

TEST_F(ScreenHelpersTest, TheLabelListsDesignScreenDisplayAndTheWorldExtentTheMainCameraSees)
{
    // The camera's own screen, a quarter world unit a pixel: the world extent is half the pixel size.
    screen.reset();
    EngineCameras cameras;
    cameras.Start();
    cameras.SetScreenSize(2048, 1536);
    auto* controller = script_runtime::New<Morrowcart::SceneController>();
    // The controller is made by hand and published through the static Instance, which is how the
    // label reaches the main camera. Instance is set back to null after Update so that later tests
    // do not meet this controller.
    controller->mainCamera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f), 0.25f);
    Morrowcart::SceneController::Instance = controller;
    SpriteUI::SpriteText* text = NewTestLabel("Info", NewTestFontAsset("Info Font"));
    auto* info = text->get_gameObject()->AddComponent<Morrowcart::ScreenInfoLabel>();
    info->Start();
    // The capture has to exist before Update, which sets the text and so raises the report about
    // the missing font texture. Only that expected report is ignored.
    ReportCapture reports;
    reports.Ignore("has no font texture in its material", "the test label has no font texture");
    info->Update();
    Morrowcart::SceneController::Instance = nullptr;
    EXPECT_EQ(Text(text->get_Text()),
              "Design 2560 x 768, screen 2048 x 1536, display 2048 x 1536, world 1024 x 768");
}

TEST_F(ScreenHelpersTest, ScalingKeepsItsPivotAtTheOriginOrAtTheScreensCentreInWholePixels)
{
    // Both sizes are odd so that the rounding shows: half of 1025 is 512.5 and half of 769 is
    // 384.5, and the expected centre is 512, 384.
    screen->Get().width = 1025;
    screen->Get().height = 769;
    const struct
    {
        // A function pointer lets both ways of scaling go through the same checks.
        void (*scale)(float);
        api::Vector3 pivot;
    } cases[] = {
        {&Morrowcart::GuiScaling::ScaleAtOrigin, {0.0f, 0.0f, 0.0f}},
        {&Morrowcart::GuiScaling::ScaleAtCentre, {512.0f, 384.0f, 0.0f}},
    };
    GUIState* previous = GetGUIState();
    for (const auto& c : cases)
    {
        // One OnGUI of a GUI state of the test's own, its matrix the identity.
        GUIState state;
        // Each case gets a new GUI state, so the matrix left by the first scaling cannot affect
        // the second. The state must be current before the GUI calls, which work on whichever
        // state is set.
        SetGUIState(&state);
        ObjectGUIState objectState;
        state.BeginOnGUI(objectState);
        state.clip.BeginFrame(state.GetEvent());
        c.scale(2.0f);
        // The matrix is read before the OnGUI ends, while the scaling is still in force.
        const api::Matrix4x4 matrix = api::GUI::get_matrix();
        state.EndOnGUI();
        SetGUIState(previous);
        // A pivot has to map to itself, and a point beside it must move twice as far away. For the
        // centre, (522, 389) lies 10 and 5 from the pivot and lands on (532, 394), which is 20 and
        // 10 away.
        const api::Vector3 pivot = matrix.MultiplyPoint(c.pivot);
        const api::Vector3 beside =
            matrix.MultiplyPoint(api::Vector3{c.pivot.x + 10.0f, c.pivot.y + 5.0f, 0.0f});
        EXPECT_FLOAT_EQ(pivot.x, c.pivot.x);
        EXPECT_FLOAT_EQ(pivot.y, c.pivot.y);
        EXPECT_FLOAT_EQ(beside.x, c.pivot.x + 20.0f);
        EXPECT_FLOAT_EQ(beside.y, c.pivot.y + 10.0f);
    }
}

TEST_F(ScreenHelpersTest, TheCentredAreaIsTheScaledScreenLessItsMarginsWithItsContentInTheMiddle)
{
    // At GUI scale 2 with a margin of 20 the 640 × 480 screen leaves an area of 280 × 200 at (180, 140).
    const float previousScale = Morrowcart::SceneController::FixedScale;
    // Scaled by 2, the screen measures 320 × 240; a margin of 20 on each side leaves 280 × 200.
    // Centred on (320, 240), that area starts at 320 - 140 = 180 and 240 - 100 = 140.
    Morrowcart::SceneController::FixedScale = 2.0f;
    // The override below needs a plain function pointer, so its lambda cannot capture; a static is
    // how it reaches the skin.
    static api::GUISkin* s_Skin = nullptr;
    ReportCapture reports;
    reports.Ignore("must be instantiated using the ScriptableObject.CreateInstance method",
                   "the test's skin is made with new");
    reports.Ignore("custom styles are null",
                   "the engine object is enabled before the constructor gives them");
    // The object is allocated and then constructed by hand, which raises the two reports ignored
    // above.
    s_Skin = static_cast<api::GUISkin*>(ScriptingObjectNew(ApiClass("OxlenEngine", "GUISkin")));
    s_Skin->Construct();
    // The unary plus turns the lambda into a function pointer. With this override the GUI gets the
    // test's skin whichever skin number it asks for.
    BindingOverride defaultSkin(
        "OxlenEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)",
        +[](int32_t) -> ScriptingObject* { return s_Skin; });
    GUIState* previous = GetGUIState();
    GUIState state;
    SetGUIState(&state);
    ObjectGUIState objectState;
    auto* event = static_cast<api::Event*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Event")));
    event->Construct();
    // One event object serves both passes; only its type changes between them.
    api::Event::set_current(event);
    api::Rect content{};
    api::Vector2 onScreen{};
    // A layout pass and a repaint of one OnGUI that centres a 40 × 20 rectangle.
    for (const api::EventType type : {api::EventType::Layout, api::EventType::Repaint})
    {
        // Immediate-mode layout needs the two passes in this order: the first collects the sizes,
        // the second hands out the final rectangles. The variables are overwritten in each pass,
        // so the checks after the loop see the repaint's values.
        event->set_type(type);
        state.BeginOnGUI(objectState);
        state.clip.BeginFrame(state.GetEvent());
        api::GUIUtility::BeginGUI(0, 1, 1);
        Morrowcart::GuiCentering::BeginCentered(20.0f);
        // Expansion is switched off in both directions so that the rectangle stays 40 × 20 and the
        // free space around it goes to the centring.
        content = api::GUILayoutUtility::GetRectOfSize(
            40.0f, 20.0f, api::GUIStyle::get_none(),
            api::NewGUILayoutOptions(
                {api::GUILayout::ExpandWidth(false), api::GUILayout::ExpandHeight(false)}));
        // The conversion to screen coordinates depends on the clip that is open, so it must come
        // before EndCentered.
        onScreen = api::GUIClip::Unclip(api::Vector2{content.x, content.y});
        Morrowcart::GuiCentering::EndCentered();
        api::GUIUtility::EndGUI(1);
        state.EndOnGUI();
    }
    // The local state is about to go out of scope, so the previous one is made current again
    // first.
    SetGUIState(previous);
    Morrowcart::SceneController::FixedScale = previousScale;
    EXPECT_FLOAT_EQ(content.width, 40.0f);
    EXPECT_FLOAT_EQ(content.height, 20.0f);
    // Inside the area, (280 - 40) / 2 = 120 and (200 - 20) / 2 = 90. Adding the area's corner at
    // (180, 140) gives the screen position (300, 230).
    EXPECT_FLOAT_EQ(content.x, 120.0f);
    EXPECT_FLOAT_EQ(content.y, 90.0f);
    EXPECT_FLOAT_EQ(onScreen.x, 300.0f);
    EXPECT_FLOAT_EQ(onScreen.y, 230.0f);
}

TEST_F(ScreenHelpersTest, TheSwitchButtonFillsOnlyAnEmptyTargetAndMethod)
{
    GameObject* named = NewGameObject("Named", false);
    auto* namedButton = AddBehaviour<SpriteUI::UIButton>(named, "", "UIButton", SpriteUI::kSpriteUIImageName);
    GameObject* otherTarget = NewGameObject("Other", false);
    auto* links = GameBehaviour<Morrowcart::PanelLinks>(otherTarget, "PanelLinks");
    // The target is a component other than the switch button, so a Start that overwrote it would
    // be noticed.
    namedButton->invokeTarget = links;
    namedButton->invokeMethod = Morrowcart::NewString("Forget");
    GameBehaviour<Morrowcart::PanelSwitchButton>(named, "PanelSwitchButton")->Start();
    EXPECT_EQ(namedButton->invokeTarget, links);
    EXPECT_EQ(Text(namedButton->invokeMethod), "Forget");

    GameObject* empty = NewGameObject("Empty", false);
    auto* emptyButton = AddBehaviour<SpriteUI::UIButton>(empty, "", "UIButton", SpriteUI::kSpriteUIImageName);
    auto* switcher = GameBehaviour<Morrowcart::PanelSwitchButton>(empty, "PanelSwitchButton");
    EXPECT_TRUE(switcher->closeParent);
    // This button has neither target nor method, so Start fills in both: the switch component
    // itself and the name of its activating method.
    switcher->Start();
    EXPECT_EQ(emptyButton->invokeTarget, switcher);
    EXPECT_EQ(Text(emptyButton->invokeMethod), Morrowcart::ScreenHelperTexts::kActivateMethodName);
}

TEST_F(ScreenHelpersTest, ActivateWithoutListsOnlyBringsInItsPanelAndWithListsSwitchesThemAll)
{
    auto* switcher =
        GameBehaviour<Morrowcart::PanelSwitchButton>(NewGameObject("Switch", false), "PanelSwitchButton");
    // The object has no parent panel and the three lists were never assigned, so this first call
    // also shows that null lists are skipped.
    switcher->closeParent = false;
    switcher->showPanel = Panel("Shown");
    switcher->Activate();
    // The transition index is set as soon as the panel is told to come in, so no frames are needed
    // before reading it.
    EXPECT_EQ(switcher->showPanel->currentTransitionIndex,
              static_cast<int32_t>(SpriteUI::ShowMode::BringInForward));

    SpriteUI::UIPanel* parent = Panel("Parent");
    // The panel that closeParent closes is found through the transform hierarchy, so the button
    // has to sit below it.
    switcher->get_transform()->set_parent(parent->get_transform());
    switcher->closeParent = true;
    switcher->dismissPanels = Morrowcart::NewArray<SpriteUI::UIPanel*>(1);
    (*switcher->dismissPanels)[0] = Panel("Dismissed");
    switcher->activateObjects = Morrowcart::NewArray<api::GameObject*>(1);
    (*switcher->activateObjects)[0] = Handle<api::GameObject>(NewGameObject("On", false));
    // The object to switch on starts inactive and the one to switch off starts active, so both
    // checks fail if Activate leaves the lists alone.
    switcher->deactivateObjects = Morrowcart::NewArray<api::GameObject*>(1);
    (*switcher->deactivateObjects)[0] = Handle<api::GameObject>(NewGameObject("Off", true));
    switcher->Activate();
    EXPECT_EQ(parent->currentTransitionIndex, static_cast<int32_t>(SpriteUI::ShowMode::DismissForward));
    EXPECT_EQ((*switcher->dismissPanels)[0]->currentTransitionIndex,
              static_cast<int32_t>(SpriteUI::ShowMode::DismissForward));
    EXPECT_TRUE((*switcher->activateObjects)[0]->get_activeSelf());
    EXPECT_FALSE((*switcher->deactivateObjects)[0]->get_activeSelf());

    // Forget drops the component's references; the panels themselves are not checked afterwards.
    switcher->Forget();
    EXPECT_EQ(switcher->showPanel, nullptr);
    EXPECT_EQ(switcher->dismissPanels, nullptr);
}
// A menu panel holding the switch button, its options panel and a hint panel it takes away, a mark it shows
// and one it hides: a tap on the button, the kit's click through the target and method its start gave it,
// closes the menu and opens the options.
TEST_F(ScreenHelpersTest, ATapOnTheSwitchButtonClosesItsOwnPanelAndOpensItsPanelWithItsListsApplied)
{
    SpriteUI::UIPanel* menu = ClosingPanel("Menu");
    SpriteUI::UIPanel* options = ClosingPanel("Options");
    SpriteUI::UIPanel* hint = ClosingPanel("Hint");
    // A closing panel starts out shown, so the options panel is hidden by hand; otherwise the
    // final check could pass without the tap.
    options->get_gameObject()->SetActive(false);
    GameObject* buttonObject = NewGameObject("Open Options", false);
    auto* button =
        AddBehaviour<SpriteUI::UIButton>(buttonObject, "", "UIButton", SpriteUI::kSpriteUIImageName);
    // Placing the button under the menu is what makes the menu its own panel; closeParent is left
    // at its default of true.
    button->get_transform()->set_parent(menu->get_transform());
    auto* switcher = GameBehaviour<Morrowcart::PanelSwitchButton>(buttonObject, "PanelSwitchButton");
    switcher->showPanel = options;
    switcher->dismissPanels = Morrowcart::NewArray<SpriteUI::UIPanel*>(1);
    (*switcher->dismissPanels)[0] = hint;
    api::GameObject* on = Handle<api::GameObject>(NewGameObject("On", false));
    api::GameObject* off = Handle<api::GameObject>(NewGameObject("Off", true));
    switcher->activateObjects = Morrowcart::NewArray<api::GameObject*>(1);
    (*switcher->activateObjects)[0] = on;
    switcher->deactivateObjects = Morrowcart::NewArray<api::GameObject*>(1);
    (*switcher->deactivateObjects)[0] = off;
    // The button's object is activated only after everything is wired, and the frames that follow
    // let the switch component's Start run and fill in the button's target.
    buttonObject->Activate();
    RunFrames();
    // Asserted because the tap reaches the switch component only through this target.
    ASSERT_EQ(button->invokeTarget, switcher);

    // The braces zero the other fields; the tap needs only its event and its kind.
    SpriteUI::POINTER_INFO tap{};
    tap.evt = SpriteUI::PointerEvent::Tap;
    tap.kind = SpriteUI::PointerKind::Touch;
    button->OnInputRef(tap);
    // The panels are deactivated at the end of their dismissal, not at the tap, so the frames have
    // to run before the checks.
    RunFrames();
    EXPECT_TRUE(Shown(options));
    EXPECT_FALSE(Shown(menu));
    EXPECT_FALSE(Shown(hint));
    EXPECT_TRUE(on->get_activeSelf());
    EXPECT_FALSE(off->get_activeSelf());
}

// A panel manager whose second panel, brought in last, was closed by its own dismissal (the manager still
// names it current): the reopen helper on the manager's object brings that panel back, the first staying
// closed. The panel links keep their five scene references until they forget them.
TEST_F(ScreenHelpersTest, TheReopenHelperBringsBackTheManagersLastPanelAfterItWasClosed)
{
    GameObject* managerObject = NewGameObject("Panels", false);
    auto* manager = AddBehaviour<SpriteUI::UIPanelManager>(managerObject, "", "UIPanelManager",
                                                           SpriteUI::kSpriteUIImageName);
    // The helper sits on the manager's own object, where it looks for the manager to reopen.
    auto* reopen = GameBehaviour<Morrowcart::PanelManagerReopen>(managerObject, "PanelManagerReopen");
    SpriteUI::UIPanel* first = ClosingPanel("First", managerObject);
    SpriteUI::UIPanel* second = ClosingPanel("Second", managerObject);
    managerObject->Activate();
    RunFrames();
    // Bringing in the second panel makes the manager dismiss the first, so only one of its panels
    // is shown at a time.
    manager->BringInAuto(first);
    RunFrames();
    manager->BringInAuto(second);
    RunFrames();
    ASSERT_TRUE(Shown(second));
    ASSERT_FALSE(Shown(first));
    // The dismissal goes to the panel and not through the manager, so the manager's current panel
    // stays as it was. The assertions below make sure of this starting point before Reopen is
    // tried.
    second->Dismiss();
    RunFrames();
    ASSERT_FALSE(Shown(second));
    ASSERT_EQ(manager->get_CurrentPanel(), second);

    reopen->Reopen();
    RunFrames();
    EXPECT_TRUE(Shown(second));
    EXPECT_FALSE(Shown(first));

    auto* links = GameBehaviour<Morrowcart::PanelLinks>(NewGameObject("Links", false), "PanelLinks");
    // The fields hold the engine's base object type, so panels, a manager and other components all
    // fit. Each starts out non-null, which gives the null checks after Forget their meaning.
    api::Object* panels[] = {first, second, manager, reopen, links};
    // Pointers to the fields let the same list be used both to fill them and to check them.
    api::Object** fields[] = {&links->linkA, &links->linkB, &links->linkC, &links->linkD, &links->linkE};
    for (size_t index = 0; index < std::size(fields); ++index)
        *fields[index] = panels[index];
    links->Forget();
    for (api::Object** field : fields)
        EXPECT_EQ(*field, nullptr);
}
} // namespace
