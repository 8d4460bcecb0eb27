/*
 * Checks the button variants by tapping them and watching what they ask of the panel manager, the
 * touch manager or the engine. Three engine calls are replaced by recording functions, which write
 * readable lines to a shared list or answer with a value the test chose. A button gets its fields
 * through a hook when it is made, then Click hands it a tap directly. Some effects are complete
 * when the tap returns and others need frames, so the tests run frames before they read the list
 * where a delay or a transition is involved. The replaced calls are undone around each test
 * because resolved engine functions are kept in global slots.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "sprite_ui/controls/UIActionButton.h"
#include "sprite_ui/controls/UIBTButton.h"
#include "sprite_ui/controls/UIChangePanelButton.h"
#include "sprite_ui/controls/UILoadSceneButton.h"
#include "sprite_ui/controls/UIWeblinkButton.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "sprite_ui/sprites/SlicedSpriteMesh.h"
#include "support/PanelFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using namespace SpriteUI;
using ::testing::ElementsAre;

// What the engine was asked for: scene loads ("load <name> <index> <additive> <next frame>") and opened
// addresses ("open <url>"); the reachability it reports.
std::vector<std::string> g_Requests;
int32_t g_Reachability = 0;

// Registered through an untyped pointer, so the compiler cannot check this parameter list against
// the caller; it has to match the engine binding exactly. The null result means the caller gets no
// load operation to follow.
ScriptingObject* RecordLoad(BindingString name, int32_t index, bool additive, bool nextFrame)
{
    g_Requests.push_back("load " + std::string(BindingString::ToUtf8(name).c_str()) + " " +
                         std::to_string(index) + (additive ? " additive" : " single") +
                         (nextFrame ? " next" : " later"));
    return nullptr;
}
void RecordOpen(BindingString url)
{
    g_Requests.push_back("open " + std::string(BindingString::ToUtf8(url).c_str()));
}
int32_t Reachability()
{
    return g_Reachability;
}

// The button variants over the panel fixture (its touch manager), with the engine's scene loads, address
// opening and reachability answered by the test.
class ButtonVariantTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        g_Requests.clear();
        g_Reachability = 0;
        ResetBindingSlots();
        RegisterBinding("OxlenEngine.Application::LoadLevelAsync",
                        reinterpret_cast<const void*>(&RecordLoad));
        RegisterBinding("OxlenEngine.Application::OpenURL", reinterpret_cast<const void*>(&RecordOpen));
        RegisterBinding("OxlenEngine.Application::get_internetReachability",
                        reinterpret_cast<const void*>(&Reachability));
    }
    void TearDown() override
    {
        // The base fixture is torn down first; slots that get resolved during that work are then
        // emptied too.
        PanelTest::TearDown();
        ResetBindingSlots();
    }
    // The slots keep what they resolved; the recording natives must not outlive the test.
    static void ResetBindingSlots()
    {
        // Covers the slots of all tables, not just the three replaced here. An empty slot is
        // resolved again by name at its next use, so clearing the others costs a lookup and
        // changes no result.
        for (std::span<OxlenEngine::NamedBindingSlot> table : OxlenEngine::AllBindingSlotTables())
            for (OxlenEngine::NamedBindingSlot& slot : table)
                slot.slot.function = nullptr;
    }

    // The hook receives the button before it starts up, which matters for fields that are read at
    // that time, such as a panel name, a material or the mesh settings.
    template <typename T, typename Hook> T* NewVariant(const char* className, Hook before)
    {
        return NewButtonOf<T>(className, className, 100.0f, 100.0f, before);
    }
    template <typename T> T* NewVariant(const char* className)
    {
        return NewVariant<T>(className, [](T*) {});
    }
    // A manager over the panels of the names, the first current.
    UIPanelManager* NewPanelManager(const std::vector<const char*>& names)
    {
        // Kept inactive while the panels are parented and the initial one is chosen, since the
        // manager takes both into account when it starts. The frame after activation lets it
        // start, so that a current panel exists on return.
        GameObject* managerObject = NewGameObject("Panels", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* panelManager = AddBehaviour<UIPanelManager>(managerObject, "UIPanelManager");
        for (const char* name : names)
        {
            UIPanel* panel = NewPlainPanel(name);
            Parent(panel, panelManager);
            if (panelManager->initialPanel == nullptr)
                panelManager->initialPanel = panel;
        }
        managerObject->Activate();
        RunFrame();
        return panelManager;
    }
    void Click(UIButton* button)
    {
        // The tap goes straight to the button and skips the touch manager's ray casting, so
        // neither the button's position nor the camera matters. Whatever the button does
        // synchronously is done when this returns.
        POINTER_INFO tap = Record(PointerEvent::Tap);
        button->OnInputRef(tap);
    }
};

TEST_F(ButtonVariantTest, AnActionButtonDrivesTheRayButton)
{
    auto* repeating =
        NewVariant<UIActionButton>("UIActionButton", [](UIActionButton* b) { b->repeatWhilePressed = true; });
    auto* once = NewVariant<UIActionButton>("UIActionButton");
    const struct
    {
        UIActionButton* button;
        PointerEvent evt;
        RayButtonState expected;
    } steps[] = {
        // The state before the event counts: the press still sees Normal.
        {repeating, PointerEvent::Press, RayButtonState::Up},
        {repeating, PointerEvent::Drag, RayButtonState::Held},
        {repeating, PointerEvent::Release, RayButtonState::Held},
        {once, PointerEvent::Press, RayButtonState::Held},
        {once, PointerEvent::Tap, RayButtonState::Once},
    };
    // Starting from Held makes the first expected value, Up, proof that the press wrote it. The
    // steps share this one manager and build on each other, so their order matters.
    manager->set_RayActive(RayButtonState::Held);
    for (const auto& step : steps)
    {
        POINTER_INFO ptr = Record(step.evt);
        step.button->OnInputRef(ptr);
        EXPECT_EQ(manager->rayActive, step.expected) << static_cast<int>(step.evt);
    }
    // The release itself still reported Held because the button was pressed when it arrived; by
    // now the button has gone back to Normal.
    EXPECT_EQ(State(repeating), static_cast<int32_t>(ButtonState::Normal));
}

TEST_F(ButtonVariantTest, DismissIfCurrentComparesThePanelNameIgnoringCase)
{
    // "Menus" shows that a name which merely begins with the panel's name does not match, and
    // "mENU" that case is ignored. The refused case has to come first, because the matching one
    // dismisses the panel that both compare against.
    const struct
    {
        const char* panelName;
        bool dismissed;
    } cases[] = {{"Menus", false}, {"mENU", true}};
    UIPanelManager* panelManager = NewPanelManager({"Menu", "Options"});
    UIPanelBase* menu = panelManager->get_CurrentPanel();
    for (const auto& c : cases)
    {
        auto* button = NewVariant<UIChangePanelButton>("UIChangePanelButton",
                                                       [&](UIChangePanelButton* b)
                                                       {
                                                           b->changeKind = ChangePanelKind::DismissIfCurrent;
                                                           b->panelName = Text(c.panelName);
                                                       });
        Click(button);
        EXPECT_EQ(panelManager->get_CurrentPanel() != menu, c.dismissed) << c.panelName;
        // The hook never sets a manager, so the button has found this one by itself, even when the
        // name did not match.
        EXPECT_EQ(button->panelManager, panelManager);
    }
}

TEST_F(ButtonVariantTest, TheChangePanelActionRunsBeforeTheButtonsOwnClick)
{
    UIPanelManager* panelManager = NewPanelManager({"Menu"});
    PanelRecorder* handler = NewRecorder("Handler");
    // The temporary delegate logs the end of the panel's transition and the value-changed handler
    // logs the button's own click, both into one log, which makes their order visible.
    panelManager->get_CurrentPanel()->AddTempTransitionDelegate(
        NewDelegateTo<TransitionCompleteDelegate>(handler, "OnComplete"));
    auto* button =
        NewVariant<UIChangePanelButton>("UIChangePanelButton",
                                        [&](UIChangePanelButton* b)
                                        {
                                            // The immediate kind finishes its transition within
                                            // the click. An animated dismissal would complete in a
                                            // later frame and could not be logged ahead of the
                                            // click.
                                            b->changeKind = ChangePanelKind::DismissCurrentImmediate;
                                            b->valueChangedHandler =
                                                NewDelegateTo<ControlDelegate>(handler, "OnControlChanged");
                                        });
    // Making the panels and the button may already have logged something; clearing here leaves the
    // entries of the click alone to compare.
    RecordingControl::Log().clear();
    Click(button);
    EXPECT_THAT(RecordingControl::Log(), ElementsAre("complete Dismiss Forward", "changed"));
    RunFrame();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(ButtonVariantTest, ALoadSceneButtonLoadsOneFrameAfterItsDelayAndOnceForQuickClicks)
{
    // Frames are an eighth of a second: the invocation runs in the first frame at or past the delay (the
    // first frame for none, the second for a quarter), the load one frame after it.
    const struct
    {
        float delay;
        int32_t framesToLoad;
    } cases[] = {{0.0f, 2}, {0.25f, 3}};
    for (const auto& c : cases)
    {
        g_Requests.clear();
        auto* button = NewVariant<UILoadSceneButton>("UILoadSceneButton",
                                                     [&](UILoadSceneButton* b)
                                                     {
                                                         b->sceneName = Text("Level");
                                                         b->invokeDelay = c.delay;
                                                     });
        // Three taps come before any frame runs, so they all fall within the wait for the load and
        // must lead to a single request.
        for (int32_t click = 0; click < 3; ++click)
            Click(button);
        int32_t frames = 0;
        // The limit of 10 frames turns a load that never comes into a failed comparison instead of
        // an endless loop.
        while (g_Requests.empty() && frames < 10)
        {
            RunFrame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToLoad) << c.delay;
        // Further frames give a second or third request time to show up before the list is
        // compared.
        for (int32_t i = 0; i < 4; ++i)
            RunFrame();
        EXPECT_THAT(g_Requests, ElementsAre("load Level -1 single next")) << c.delay;
    }
}

TEST_F(ButtonVariantTest, ALoadingPanelIsBroughtInBeforeTheLoad)
{
    UIPanel* loading = NewPlainPanel("Loading");
    // A transition of one second keeps the load waiting long enough to tell it apart from the
    // ordinary wait of two frames without a delay.
    AnimateMode(loading, ShowMode::BringInForward, 1.0f);
    auto* button = NewVariant<UILoadSceneButton>("UILoadSceneButton",
                                                 [&](UILoadSceneButton* b)
                                                 {
                                                     b->sceneName = Text("Level");
                                                     b->loadingPanel = loading;
                                                 });
    Click(button);
    EXPECT_EQ(static_cast<ShowMode>(loading->currentTransitionIndex), ShowMode::BringInForward);
    RunFrame();
    // The tap has started the transition, but with one frame run the panel is still on its way in.
    // The request follows once the full second has passed and one more frame has run.
    EXPECT_TRUE(g_Requests.empty());
    Pass(1.0f);
    RunFrame();
    EXPECT_THAT(g_Requests, ElementsAre("load Level -1 single next"));
}

TEST_F(ButtonVariantTest, AWeblinkOpensItsAddressOnlyWithANetwork)
{
    const struct
    {
        int32_t reachability;
        std::vector<std::string> expected;
    } cases[] = {{0, {}}, {2, {"open https://example.org/news"}}};
    // One button serves both cases, so the reachability is asked at the click and not remembered
    // from the start. With 0 the click leaves the list empty; with 2 the address arrives
    // unchanged.
    auto* button = NewVariant<UIWeblinkButton>("UIWeblinkButton", [&](UIWeblinkButton* b)
                                               { b->url = Text("https://example.org/news"); });
    for (const auto& c : cases)
    {
        g_Requests.clear();
        g_Reachability = c.reachability;
        Click(button);
        RunFrame();
        EXPECT_EQ(g_Requests, c.expected) << c.reachability;
    }
}

TEST_F(ButtonVariantTest, ASlicedButtonTakesItsTileScaleFromTheSpriteAtEveryBuild)
{
    auto* button = NewVariant<UIBTButton>(
        "UIBTButton",
        [&](UIBTButton* b)
        {
            // Both flags are set here so that the checks below can show that the button turns them
            // off while it starts.
            b->managed = true;
            b->pixelPerfect = true;
            b->tileScaleFromSprite = true;
            b->stretchHorizontal = true;
            b->stretchVertical = true;
            b->borderLeftTop = {4.0f, 4.0f};
            b->borderRightBottom = {4.0f, 4.0f};
            // The renderer and its material are added inside the hook, because the mesh built at
            // startup needs the texture size to place the borders.
            b->get_gameObject()->AddComponent<OxlenEngine::MeshRenderer>()->set_sharedMaterial(
                NewEngineMaterial(NewEngineTexture(64, 64)));
        });
    EXPECT_FALSE(button->managed);
    EXPECT_FALSE(button->pixelPerfect);
    // The cast checks the real class of the mesh, so a plain sprite mesh would give null and stop
    // the test before its vertices are read.
    auto* sliced =
        OxlenEngine::AsInstanceOf<SlicedSpriteMesh>(static_cast<ScriptingObject*>(button->spriteMesh));
    ASSERT_NE(sliced, nullptr);
    // Two sizes in turn show that the scale is taken over again in each SetupMesh call: 0.5 first,
    // then 2 on both axes, with no value left from the build before.
    for (float size : {0.5f, 2.0f})
    {
        button->screenPixelWorldSize = size;
        button->SetupMesh();
        EXPECT_EQ(button->tileScale.x, size);
        EXPECT_EQ(button->tileScale.y, size);
    }
    // A plain quad has four vertices; more of them show that the borders really divide the sprite
    // into slices.
    EXPECT_GT(ElementsOf(sliced->mesh->get_vertices()).size(), 4u);
}
} // namespace
