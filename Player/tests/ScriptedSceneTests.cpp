#include "Platform/GameController/GameController.h"
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/sensors/GameControllers.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"
#include "game/MorrowcartImage.h"
#include "game/flow/RandomClickSound.h"
#include "game/flow/SoundPlayer.h"
#include "script_api/application/Application.h"
#include "script_api/cameras/SendMouseEvents.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/gui/GUILayoutGroup.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/screen/Display.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/KitSceneLookups.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using OxlenEngine::NativeDelegateThunk;
using ::testing::Each;
using ::testing::ElementsAre;

namespace
{
namespace api = OxlenEngine;

using ScriptedSceneTest = FullScreenFrames<PlayerBundleTest>;

// The captured lines that mention the text, in order.
std::vector<std::string> LinesMentioning(const ConsoleCapture& console, const std::string& text)
{
    std::vector<std::string> lines;
    for (const ConsoleCapture::Line& line : console.Texts())
        if (line.text.find(text) != std::string::npos)
            lines.push_back(line.text);
    return lines;
}

int s_DisplayUpdates = 0;

void CountDisplayUpdate()
{
    ++s_DisplayUpdates;
}

// The native display addresses of the scripts' display list.
std::vector<const void*> ScriptDisplayAddresses()
{
    std::vector<const void*> addresses;
    ScriptingArrayOf<api::Display*>* displays = api::Display::get_displays();
    for (size_t index = 0; displays != nullptr && index < displays->length; ++index)
        addresses.push_back((*displays)[index]->nativeDisplay);
    return addresses;
}

TEST_F(ScriptedSceneTest, ATouchFromFrameThreeToSixMovesTheBehaviourBySpeedTimesEachDelta)
{
    GameObject* mover = FindSceneGameObject("Mover");
    ASSERT_NE(mover, nullptr);
    Transform& transform = *mover->GetTransformComponent();
    const CGSize screen = UIScreen::MainScreen()->Bounds().size;
    const CGPoint centre{screen.width / 2.0, screen.height / 2.0};
    TouchDispatcher fingers;

    constexpr int kFrames = 8;
    constexpr int kFirstTouchedFrame = 3;
    constexpr int kLastTouchedFrame = 6;
    std::vector<float> positions;
    std::vector<float> deltas;
    for (int frame = 1; frame <= kFrames; ++frame)
    {
        // The finger lands before frame 3 and lifts before frame 6, which still sees it as ended.
        if (frame == kFirstTouchedFrame)
            fingers.ContactBegan(1, centre, Now());
        if (frame == kLastTouchedFrame)
            fingers.ContactEnded(1, centre, Now());
        RunFrame();
        positions.push_back(transform.GetPosition().x);
        deltas.push_back(GetTimeManager().GetDeltaTime());
    }

    // Every frame but the first takes the injected clock's step; the first passes from the real clock the
    // start ran on to the injected one.
    EXPECT_THAT(std::vector<float>(deltas.begin() + 1, deltas.end()),
                Each(static_cast<float>(kFrameSeconds)));
    // The written speed times each touched frame's delta, added up in float as the behaviour adds them.
    std::vector<float> expected;
    float x = 0.0f;
    for (int frame = 1; frame <= kFrames; ++frame)
    {
        if (frame >= kFirstTouchedFrame && frame <= kLastTouchedFrame)
            x += kWrittenSpeed * deltas[static_cast<size_t>(frame - 1)];
        expected.push_back(x);
    }
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(positions.back(), 1.0f);

    EXPECT_THAT(LinesMentioning(*console, "Mover "),
                ElementsAre(::testing::HasSubstr("Mover Awake"), ::testing::HasSubstr("Mover Start")))
        << console->All();
}

// A behaviour of the script class on the game object, with its script asset made now.
MonoBehaviour& AddScriptBehaviour(GameObject& gameObject, const char* namespaceName, const char* className,
                                  const char* assemblyName)
{
    MonoScript* script = Produce<MonoScript>();
    script->Init("", className, namespaceName, assemblyName, false);
    script->AwakeFromLoad(kAwakePlain);
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    gameObject.AddComponentInternal(behaviour);
    return *behaviour;
}

TEST_F(ScriptedSceneTest, TouchesFromFrameThreeToSixReachTheKitsControlsThroughItsInputManager)
{
    // Control A sits at the screen's centre, B a quarter of the width to its right; the scene's main camera,
    // framed for pixels, casts screen pixel (x, y) at world (x, y), where the engine's colliders take the
    // ray.
    const ScreenResolution pixels = IPhoneGetCurrentResolution();
    const float centreY = static_cast<float>(pixels.height) / 2.0f;
    ASSERT_NE(FramePixelMainCamera(Vector3f(static_cast<float>(pixels.width) / 2.0f, centreY, -10.0f)),
              nullptr);
    for (const auto& [name, x] : {std::pair{"A", static_cast<float>(pixels.width) / 2.0f},
                                  std::pair{"B", static_cast<float>(pixels.width) * 0.75f}})
    {
        GameObject& controlObject = CreateGameObject(name, "Transform", nullptr);
        controlObject.GetTransformComponent()->SetPosition(Vector3f(x, centreY, 0.0f));
        auto* control = static_cast<RecordingControl*>(
            AddScriptBehaviour(controlObject, "Tests", "RecordingControl", scene_scripts::kImageName)
                .GetInstance());
        ASSERT_NE(control, nullptr);
        control->label = ScriptingStringNew(name);
        auto* handle = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(&controlObject));
        handle->AddComponent<api::BoxCollider>()->set_size({40.0f, 40.0f, 1.0f});
    }
    AddScriptBehaviour(CreateGameObject("UI", "Transform", nullptr), "", "UIManager",
                       SpriteUI::kSpriteUIImageName);
    ASSERT_TRUE(SpriteUI::UIManager::get_Exists());
    RecordingControl::Log().clear();

    const CGSize screen = UIScreen::MainScreen()->Bounds().size;
    const CGPoint centre{screen.width / 2.0, screen.height / 2.0};
    const CGPoint overB{screen.width * 0.75, screen.height / 2.0};
    TouchDispatcher fingers;
    std::vector<std::vector<std::string>> frames;
    for (int frame = 1; frame <= 8; ++frame)
    {
        if (frame == 3)
            fingers.ContactBegan(1, centre, Now());
        if (frame == 4)
            fingers.ContactMoved(1, overB, Now());
        if (frame == 6)
            fingers.ContactEnded(1, overB, Now());
        RunFrame();
        frames.push_back(RecordingControl::Log());
        RecordingControl::Log().clear();
    }

    using Log = std::vector<std::string>;
    // Pressed on A, dragged onto B (A keeps the touch, still on frame 5), lifted over B: A is let go, B gets
    // the release and the touch keeps no target.
    EXPECT_THAT(frames, ElementsAre(Log{}, Log{}, Log{"A Press"}, Log{"A Drag"}, Log{"A None"},
                                    Log{"A ReleaseOff", "B Release"}, Log{}, Log{}));
    EXPECT_FALSE(SpriteUI::UIManager::get_Instance()->IsPointerOverUI(0));
}

TEST_F(ScriptedSceneTest, AnInjectedTouchReachesOnGUIAsAPressBetweenLayoutAndRepaint)
{
    AddScriptBehaviour(CreateGameObject("GUI", "Transform", nullptr), scene_scripts::kNamespace,
                       "GUIEventLogger", scene_scripts::kImageName);
    const CGSize screen = UIScreen::MainScreen()->Bounds().size;
    TouchDispatcher fingers;
    RunFrame();
    // A frame without input: the repaint alone, after its layout pass.
    EXPECT_THAT(scene_scripts::GUIEventLogger::Types(), ElementsAre(8, 7));
    scene_scripts::GUIEventLogger::Types().clear();

    fingers.ContactBegan(1, CGPoint{screen.width / 2.0, screen.height / 2.0}, Now());
    RunFrame();
    EXPECT_THAT(scene_scripts::GUIEventLogger::Types(), ElementsAre(8, 0, 8, 7));
    fingers.ContactEnded(1, CGPoint{screen.width / 2.0, screen.height / 2.0}, Now());
    RunFrame();
}

// How far a pixel's colour lies from another: the largest channel difference.
int32_t ColourDistance(const Rgb& a, const Rgb& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels of the rectangle grown by the margin (left, top, right and bottom edges in GUI pixels, y down) that
// differ from the colour by more than llvmpipe's rounding; inside selects the rectangle itself, else the
// band around it only.
int32_t PixelsApartFrom(const PresentedFrame& frame, const api::Rect& rect, float margin, bool inside,
                        const Rgb& colour)
{
    int32_t count = 0;
    for (int32_t y = 0; y < frame.height; ++y)
        for (int32_t x = 0; x < frame.width; ++x)
        {
            const float px = float(x) + 0.5f;
            const float py = float(y) + 0.5f;
            const bool inRect =
                px > rect.x && px < rect.x + rect.width && py > rect.y && py < rect.y + rect.height;
            const bool inGrown = px > rect.x - margin && px < rect.x + rect.width + margin &&
                                 py > rect.y - margin && py < rect.y + rect.height + margin;
            const bool counted = inside ? inRect : (inGrown && !inRect);
            if (counted && ColourDistance(frame.At(x, y), colour) > 3)
                ++count;
        }
    return count;
}

// A behaviour's OnGUI draws a label and a button over the built folder's title: the frame shows the built-in
// skin's button colour and the label's text inside its rectangle only; a touch pressed and released on the
// button clicks it once with GUI.changed set, one released beside it does not, and the press the GUI used
// is kept from the next frame's mouse events.
TEST_F(ScriptedSceneTest, OnGUILabelsAndButtonsOfTheBuiltInSkinDrawAndTakeTouches)
{
    const CGSize screen = UIScreen::MainScreen()->Bounds().size;
    const float scale = static_cast<float>(UIScreen::MainScreen()->Scale());
    const float width = static_cast<float>(screen.width) * scale;
    const float height = static_cast<float>(screen.height) * scale;
    using Controls = scene_scripts::GUIControls;
    // The title is centred on the viewport point (0.5, 0.9): 0.1 of the height from the top.
    Controls::buttonRect = api::Rect{width / 2.0f - 60.0f, height * 0.1f - 25.0f, 120.0f, 50.0f};
    // The top left corner, which the built scene leaves to its background.
    Controls::labelRect = api::Rect{10.0f, 10.0f, 80.0f, 30.0f};
    Controls::clicks = 0;
    AddScriptBehaviour(CreateGameObject("GUI", "Transform", nullptr), scene_scripts::kNamespace,
                       "GUIControls", scene_scripts::kImageName);
    RunFrame();
    RunFrame();
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded) << console->All();
        const api::Rect& button = Controls::buttonRect;
        EXPECT_TRUE(
            Near(frame.At(int32_t(button.x + button.width / 2.0f), int32_t(button.y + button.height / 2.0f)),
                 Rgb{80, 80, 80}))
            << "the built-in skin's button";
        const api::Rect& label = Controls::labelRect;
        const Rgb background = frame.At(int32_t(label.x + label.width + 20.0f), int32_t(label.y));
        EXPECT_GT(PixelsApartFrom(frame, label, 0.0f, true, background), 20) << "the text of \"Hello\"";
        EXPECT_EQ(PixelsApartFrom(frame, label, 12.0f, false, background), 0) << "nothing around the label";
    }

    TouchDispatcher fingers;
    const CGPoint onButton{(Controls::buttonRect.x + Controls::buttonRect.width / 2.0f) / scale,
                           (Controls::buttonRect.y + Controls::buttonRect.height / 2.0f) / scale};
    const CGPoint beside{onButton.x, onButton.y + 100.0 / scale};
    fingers.ContactBegan(1, onButton, Now());
    RunFrame();
    EXPECT_TRUE(api::SendMouseEvents::mouseUsed) << "the GUI used the press";
    // The next frame's mouse events find no target; the one after finds the title under the finger.
    api::SendMouseEvents::DoSendMouseEvents(1);
    EXPECT_EQ((*api::SendMouseEvents::currentHits)[0].target, nullptr);
    api::SendMouseEvents::DoSendMouseEvents(1);
    ASSERT_NE((*api::SendMouseEvents::currentHits)[0].target, nullptr);
    EXPECT_EQ(script_runtime::StringToUtf8((*api::SendMouseEvents::currentHits)[0].target->get_name()),
              "Title");

    fingers.ContactEnded(1, onButton, Now());
    RunFrame();
    EXPECT_EQ(Controls::clicks, 1);
    EXPECT_TRUE(Controls::changedOnClick);

    fingers.ContactBegan(2, onButton, Now());
    RunFrame();
    fingers.ContactMoved(2, beside, Now());
    RunFrame();
    fingers.ContactEnded(2, beside, Now());
    RunFrame();
    RunFrame();
    EXPECT_EQ(Controls::clicks, 1) << "released beside the button";
}

// The entry at the path of indices from the group, as the layout event recorded and placed it.
api::GUILayoutEntry* RecordedEntry(api::GUILayoutGroup* group, std::initializer_list<int32_t> path)
{
    api::GUILayoutEntry* entry = group;
    for (int32_t index : path)
        entry = (*static_cast<api::GUILayoutGroup*>(entry)->entries)[index];
    return entry;
}

// The centre of a rectangle of GUI pixels.
CGPoint CentreInPoints(const api::Rect& rect, float scale)
{
    return CGPoint{(rect.x + rect.width / 2.0f) / scale, (rect.y + rect.height / 2.0f) / scale};
}

// A behaviour's OnGUI lays out a column of a label, a row (a button, a flexible space, a toggle) and a
// slider: the frame shows each control of the built-in skin where the layout placed it, the flexible space
// pushing the toggle to the right end of the row as wide as the slider; a touch on the toggle turns it on.
TEST_F(ScriptedSceneTest, AnOnGUILayoutDrawsWhereTheLayoutPlacedItsControlsAndATouchFlipsItsToggle)
{
    const float scale = static_cast<float>(UIScreen::MainScreen()->Scale());
    using Controls = scene_scripts::GUILayoutControls;
    Controls::toggled = false;
    MonoBehaviour& behaviour =
        AddScriptBehaviour(CreateGameObject("GUI", "Transform", nullptr), scene_scripts::kNamespace,
                           "GUILayoutControls", scene_scripts::kImageName);
    RunFrame();
    RunFrame();
    api::GUILayoutGroup* root =
        api::GUILayoutUtility::SelectIDList(behaviour.GetInstanceID(), false)->topLevel;
    ASSERT_EQ(root->entries->GetCount(), 1) << console->All();
    const api::Rect label = RecordedEntry(root, {0, 0})->rect;
    const api::Rect row = RecordedEntry(root, {0, 1})->rect;
    const api::Rect button = RecordedEntry(root, {0, 1, 0})->rect;
    const api::Rect toggle = RecordedEntry(root, {0, 1, 2})->rect;
    const api::Rect slider = RecordedEntry(root, {0, 2})->rect;
    // The built-in skin's margins of 4 lie between the rows; the outer ones meet the screen's edge.
    EXPECT_EQ(slider.width, 240.0f);
    EXPECT_EQ(row.width, slider.width);
    EXPECT_EQ(button.x, 0.0f);
    EXPECT_EQ(toggle.x + toggle.width, row.x + row.width) << "pushed to the row's end";
    EXPECT_GT(toggle.x, button.x + button.width + 100.0f);
    EXPECT_EQ(row.y, label.y + label.height + 4.0f);
    EXPECT_EQ(slider.y, row.y + row.height + 4.0f);

    const Rgb offColour{80, 80, 80};
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded) << console->All();
        auto centre = [&](const api::Rect& rect)
        { return frame.At(int32_t(rect.x + rect.width / 2.0f), int32_t(rect.y + rect.height / 2.0f)); };
        EXPECT_TRUE(
            Near(frame.At(int32_t(button.x + 3.0f), int32_t(button.y + button.height / 2.0f)), offColour))
            << "the button's background";
        EXPECT_TRUE(
            Near(frame.At(int32_t(toggle.x + 3.0f), int32_t(toggle.y + toggle.height / 2.0f)), offColour))
            << "the toggle's background, off";
        EXPECT_TRUE(
            Near(frame.At(int32_t(slider.x + slider.width - 4.0f), int32_t(slider.y + slider.height / 2.0f)),
                 Rgb{50, 50, 50}))
            << "the slider's trough";
        const Rgb background = frame.At(int32_t(label.x + label.width + 20.0f), int32_t(label.y));
        EXPECT_GT(PixelsApartFrom(frame, label, 0.0f, true, background), 10) << "the text of \"Hello\"";
        const api::Rect gap{button.x + button.width + 10.0f, row.y,
                            toggle.x - button.x - button.width - 20.0f, row.height};
        EXPECT_EQ(PixelsApartFrom(frame, gap, 0.0f, true, centre(gap)), 0) << "nothing in the flexible space";
    }

    TouchDispatcher fingers;
    fingers.ContactBegan(1, CentreInPoints(toggle, scale), Now());
    RunFrame();
    fingers.ContactEnded(1, CentreInPoints(toggle, scale), Now());
    RunFrame();
    EXPECT_TRUE(Controls::toggled);
    {
        const PresentedFrame frame(&RunFrame);
        const Rgb on = frame.At(int32_t(toggle.x + 3.0f), int32_t(toggle.y + toggle.height / 2.0f));
        EXPECT_TRUE(Near(on, Rgb{70, 90, 120}) || Near(on, Rgb{90, 110, 140}))
            << "the toggle's on background";
    }
}

// A control of the kit's class on a new object at the pixel, 40 × 40, centred, its fields set by the hook
// before it wakes; it starts in the next frame, fitting its box.
template <typename T, typename Hook>
T* AddKitControl(const char* name, const char* className, float x, float y, Hook before)
{
    GameObject& controlObject = CreateGameObject(name, "Transform", nullptr);
    controlObject.Deactivate(kDeactivateNormal);
    controlObject.GetTransformComponent()->SetPosition(Vector3f(x, y, 0.0f));
    auto* control = static_cast<T*>(
        AddScriptBehaviour(controlObject, "", className, SpriteUI::kSpriteUIImageName).GetInstance());
    control->anchor = SpriteUI::AnchorPoint::MiddleCenter;
    control->width = 40.0f;
    control->height = 40.0f;
    before(control);
    controlObject.Activate();
    return control;
}

TEST_F(ScriptedSceneTest, ATapOnAKitButtonPlaysOneOfItsRandomClicksOnTheSoundPlayersInterfaceSource)
{
    const ScreenResolution pixels = IPhoneGetCurrentResolution();
    ASSERT_NE(FramePixelMainCamera(Vector3f(static_cast<float>(pixels.width) / 2.0f,
                                            static_cast<float>(pixels.height) / 2.0f, -10.0f)),
              nullptr);

    GameObject& soundObject = CreateGameObject("Sounds", "Transform", nullptr);
    soundObject.Deactivate(kDeactivateNormal);
    auto* player = static_cast<Morrowcart::SoundPlayer*>(
        AddScriptBehaviour(soundObject, "", "SoundPlayer", Morrowcart::kMorrowcartImageName).GetInstance());
    GameObject& interfaceObject = CreateGameObject("Interface", "Transform", nullptr);
    interfaceObject.Deactivate(kDeactivateNormal);
    AudioSource& interfaceSource = *CaptureAudio::AddSource(interfaceObject);
    interfaceObject.Activate();
    player->interfaceSource = static_cast<api::AudioSource*>(GetOrCreateScriptingWrapper(&interfaceSource));
    soundObject.Activate();

    auto* clickSound = static_cast<Morrowcart::RandomClickSound*>(
        AddScriptBehaviour(CreateGameObject("Clicks", "Transform", nullptr), "", "RandomClickSound",
                           Morrowcart::kMorrowcartImageName)
            .GetInstance());
    clickSound->clips = SpriteUI::NewKitArray<api::AudioClip*>(3);
    ToneClipFolder clipFolder;
    for (size_t i = 0; i < 3; ++i)
        (*clickSound->clips)[i] = static_cast<api::AudioClip*>(
            GetOrCreateScriptingWrapper(clipFolder.MakeClip(("Click" + std::to_string(i)).c_str(), 1.0f)));
    AddKitControl<SpriteUI::UIButton>("Button", "UIButton", static_cast<float>(pixels.width) / 2.0f,
                                      static_cast<float>(pixels.height) / 2.0f,
                                      [clickSound](SpriteUI::UIButton* button)
                                      { button->clickSound = clickSound; });
    AddScriptBehaviour(CreateGameObject("UI", "Transform", nullptr), "", "UIManager",
                       SpriteUI::kSpriteUIImageName);

    const CGSize screen = UIScreen::MainScreen()->Bounds().size;
    const CGPoint overButton{screen.width / 2.0, screen.height / 2.0};
    TouchDispatcher fingers;
    std::vector<size_t> oneShots;
    for (int frame = 1; frame <= 6; ++frame)
    {
        if (frame == 3)
            fingers.ContactBegan(1, overButton, Now());
        if (frame == 5)
            fingers.ContactEnded(1, overButton, Now());
        RunFrame();
        oneShots.push_back(interfaceSource.GetOneShotCount());
    }
    // The release in frame 5 clicks: one of the clips plays once on the interface source from then on.
    EXPECT_EQ(oneShots, (std::vector<size_t>{0, 0, 0, 0, 1, 1}));
    EXPECT_TRUE(interfaceSource.IsPlaying());
}

TEST_F(ScriptedSceneTest, TheShellsTerminationStopsTheScriptRuntime)
{
    ASSERT_TRUE(IsPlayerScriptRuntimeRunning());
    ASSERT_TRUE(script_runtime::IsInitialized());
    Terminate();
    EXPECT_FALSE(IsPlayerScriptRuntimeRunning());
    EXPECT_FALSE(script_runtime::IsInitialized());
}

TEST_F(ScriptedSceneTest, TheKitsImageRunsWithThePlayersScripts)
{
    ScriptingImage* kit = script_runtime::FindImage(SpriteUI::kSpriteUIImageName);
    ASSERT_NE(kit, nullptr);
    EXPECT_NE(kit->FindClass("", "POINTER_INFO"), nullptr);
    EXPECT_NE(kit->FindClass("", "IUIObject"), nullptr);
}

TEST_F(ScriptedSceneTest, TheShellsScreensReachTheScriptsDisplayListAndItsUpdateCallbackTheNextFrame)
{
    s_DisplayUpdates = 0;
    const NativeDelegateThunk callWithoutArguments = [](void* function, void**) -> ScriptingObject*
    {
        reinterpret_cast<void (*)()>(function)();
        return nullptr;
    };
    api::Display::add_onDisplaysUpdated(static_cast<api::DisplaysUpdatedDelegate*>(
        api::Delegate::FromNativeFunction(script_runtime::ClassOf<api::DisplaysUpdatedDelegate>(),
                                          reinterpret_cast<void*>(&CountDisplayUpdate),
                                          callWithoutArguments)));
    UIScreen* main = UIScreen::MainScreen();
    EXPECT_THAT(ScriptDisplayAddresses(), ElementsAre(main));

    // The list changes at once; the callback runs in the next frame, once.
    UIScreen* second = UIScreen::ConnectScreen({800.0, 600.0}, 1.0);
    EXPECT_THAT(ScriptDisplayAddresses(), ElementsAre(main, second));
    ASSERT_NE(api::Display::get_main(), nullptr);
    EXPECT_EQ(api::Display::get_main()->nativeDisplay, main);
    EXPECT_EQ(s_DisplayUpdates, 0);
    RunFrame();
    RunFrame();
    EXPECT_EQ(s_DisplayUpdates, 1);

    UIScreen::DisconnectScreen(second);
    EXPECT_THAT(ScriptDisplayAddresses(), ElementsAre(main));
    RunFrame();
    EXPECT_EQ(s_DisplayUpdates, 2);
}

TEST_F(ScriptedSceneTest, AControllerNameReachesTheScriptsCutToItsBuffer)
{
    const int32_t index = GetJoystickCount();
    const std::string description = "[extended,wireless] joystick " + std::to_string(index + 1) + " by ";
    // Description lengths and what the scripts read of them: the 128-byte buffer keeps 127 characters.
    const struct
    {
        size_t descriptionLength;
        size_t readLength;
    } cases[] = {{127, 127}, {128, 127}, {1000, 127}};
    for (const auto& c : cases)
    {
        const std::string vendor(c.descriptionLength - description.size(), 'v');
        const auto controller = std::make_shared<GCController>(vendor, true);
        GCController::Attach(controller);
        ScriptingArrayOf<ScriptingString*>* names = api::Input::GetJoystickNames();
        GCController::Detach(controller);

        ASSERT_NE(names, nullptr);
        ASSERT_EQ(names->length, static_cast<uint64_t>(index + 1)) << c.descriptionLength;
        EXPECT_EQ(script_runtime::StringToUtf8((*names)[static_cast<size_t>(index)]),
                  (description + vendor).substr(0, c.readLength))
            << c.descriptionLength;
    }
}
// The console texts of one frame's reports, each from its message up to its file line.
constexpr const char* kExceptionFileLine = " \n(Filename: currently not available on zentra Line: -1)";

// Behaviours whose Update fails in an engine call, wraps that failure, or logs: each report shows the
// message, the script methods that ran (the trace) and the file line.
TEST_F(ScriptedSceneTest, ScriptFailuresAndLogsAreReportedWithTheirMessagesAndTraces)
{
    for (const char* className : {"ChildReader", "Rethrower", "Chatter"})
        AddScriptBehaviour(CreateGameObject(className, "Transform", nullptr), scene_scripts::kNamespace,
                           className, scene_scripts::kImageName);
    ConsoleCapture frame;
    RunFrame();
    EXPECT_TRUE(frame.Contains(std::string("OxlenException: Transform child out of bounds\n"
                                           "Game.ChildReader:Update()\n\n") +
                               kExceptionFileLine));
    EXPECT_TRUE(frame.Contains(std::string("OxlenException: Transform child out of bounds\n"
                                           "Game.Rethrower:Update()\n\n"
                                           "Rethrow as Exception: while reading\n"
                                           "Game.Rethrower:Update()\n\n") +
                               kExceptionFileLine));
    EXPECT_TRUE(frame.Contains("chatting\nGame.Chatter:Update()\n \n(Filename:"));
    EXPECT_EQ(frame.Texts().size(), 3u) << frame.All();
}

// The engine's post-processing of a trace fails: it says so, and the report goes on without it.
TEST_F(ScriptedSceneTest, AFailingTracePostprocessingIsPrintedAndTheReportStillShown)
{
    AddScriptBehaviour(CreateGameObject("ChildReader", "Transform", nullptr), scene_scripts::kNamespace,
                       "ChildReader", scene_scripts::kImageName);
    ScriptingMethod postprocess = GetMonoManager().GetCommonClasses().stackTraceUtilityPostprocessStacktrace;
    ASSERT_NE(postprocess, nullptr);
    const ScriptingInvoker utilityInvoker = postprocess->invoker;
    postprocess->invoker = [](const ScriptingMethodInfo*, void*, void**,
                              ScriptingObject**) -> ScriptingObject*
    { script_runtime::RaiseCoreException("System", "NotSupportedException", "no post-processing"); };
    ConsoleCapture frame;
    RunFrame();
    postprocess->invoker = utilityInvoker;

    EXPECT_TRUE(frame.Contains("Failed to postprocess stacktrace\n"));
    EXPECT_TRUE(frame.Contains("OxlenException: Transform child out of bounds\nGame.ChildReader:Update()\n"));
}

// The player on a folder whose shared assets also hold the script of "Game.GUIEventLogger", which scene 0
// does not use, so that it is not in memory when something that uses it loads: the further scene "Second"
// with a logger behaviour on "Logger" (and one whose script names the class "Game.Gone", which no image
// has), and the prefab "Prefab" (game object, Transform, logger behaviour) written before that script in the
// shared assets.
class ScriptNotInMemoryTest : public PlayerBundleTest
{
protected:
    bool AddToDataFolder(DataFolderContent& content) override
    {
        MonoScript* script = Produce<MonoScript>();
        script->Init("", "GUIEventLogger", scene_scripts::kNamespace, scene_scripts::kImageName, false);
        script->AwakeFromLoad(kAwakePlain);
        auto addLogger = [script](GameObject& gameObject)
        {
            MonoBehaviour* behaviour = Produce<MonoBehaviour>();
            behaviour->SetScript(script->GetInstanceID());
            gameObject.AddComponentInternal(behaviour);
            return behaviour;
        };
        GameObject& logger = CreateGameObject("Logger", "Transform", nullptr);
        addLogger(logger);
        // Beside it a behaviour whose script names a class the images lack.
        MonoScript* goneScript = Produce<MonoScript>();
        {
            ConsoleCapture writing;
            writing.Ignore(kGoneClassWarning, "the written behaviour's script names no class");
            goneScript->Init("", "Gone", scene_scripts::kNamespace, scene_scripts::kImageName, false);
            goneScript->AwakeFromLoad(kAwakePlain);
            MonoBehaviour* gone = Produce<MonoBehaviour>();
            gone->SetScript(goneScript->GetInstanceID());
            logger.AddComponentInternal(gone);
        }
        content.furtherScenes.push_back({"Assets/Scenes/Second.scene", {&logger}});
        GameObject& prefab = CreateGameObject("Prefab", "Transform", nullptr);
        MonoBehaviour* prefabLogger = addLogger(prefab);
        content.sharedAssets.insert(content.sharedAssets.end(), {&prefab, prefab.GetTransformComponent(),
                                                                 prefabLogger, script, goneScript});
        s_PrefabPathID = static_cast<int64_t>(content.sharedAssets.size()) - 4;
        return true;
    }

    // The logger behaviour of the game object bound to its script's class, with an instance of it.
    static void ExpectBoundLogger(const GameObject* gameObject)
    {
        ASSERT_NE(gameObject, nullptr);
        ASSERT_GE(gameObject->GetComponentCount(), 2u);
        auto* behaviour = dynamic_cast<MonoBehaviour*>(&gameObject->GetComponentAtIndex(1));
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->GetScriptDisplayName(), "Game.GUIEventLogger");
        EXPECT_NE(behaviour->GetInstance(), nullptr);
    }

    static constexpr const char* kGoneClassWarning = "The referenced script on this Behaviour is missing!";
    static inline int64_t s_PrefabPathID = 0;
};

TEST_F(ScriptNotInMemoryTest, AFurtherSceneLoadedOnThePreloadThreadReadsTheScriptOfItsBehaviours)
{
    OxlenEngine::Application::LoadLevelAsync(ScriptingStringNew("Second"), -1, false, true);
    for (int frame = 0; frame < 10 && FindSceneGameObject("Logger") == nullptr; ++frame)
        RunFrame();
    ExpectBoundLogger(FindSceneGameObject("Logger"));
    // The behaviour whose script gives no class is reported as it is read, without a load asked for then.
    EXPECT_TRUE(console->Contains(kGoneClassWarning));
}

TEST_F(ScriptNotInMemoryTest, APrefabOfTheSharedAssetsReadsTheScriptLaterInItsFile)
{
    const int32_t prefabID =
        GetPersistentManager()->InstanceIDForPathAndPathID("sharedassets0.assets", s_PrefabPathID);
    ExpectBoundLogger(DereferencePPtr<GameObject>(prefabID));
}
} // namespace
