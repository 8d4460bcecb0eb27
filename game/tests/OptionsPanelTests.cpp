/*
 * Runs the options panel against a sound player, a scene controller and a screen manager that
 * offers a fixed list of resolutions. Volumes travel both ways: the player's setter moves the
 * sliders, and while the panel is open its Update copies the sliders to the audio sources. A
 * resolution change is applied at once and taken back by a countdown unless the keep dialog is
 * closed in time. Several steps spread over frames, so the tests advance frames themselves and
 * read the state in between. The fixture links panel, player and controller to each other before
 * the panel is first activated, because its start-up code uses those links.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "Runtime/textures/RenderTexture.h"
#include "game/flow/OneShotForwarder.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/OptionsPanel.h"
#include "game/screens/OptionsTexts.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/audio/Audio.h"
#include "script_api/cameras/Camera.h"
#include "script_api/textures/Textures.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LoaderPrefab.h"
#include "support/ServicesFixture.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
namespace OptionsPanelTexts = Morrowcart::OptionsTexts;

// A 640 × 480 screen offering three resolutions, the current one the second.
class ListedScreenManager : public TestScreenManager
{
public:
    // The order matters to the tests: index 1 is the current size, index 2 the largest, and
    // stepping past either end wraps. The rate of 0 shows up in the label as "0Hz".
    dynamic_array<Resolution> GetResolutions() const override
    {
        dynamic_array<Resolution> list;
        list.push_back(Resolution{320, 240, 0});
        list.push_back(Resolution{640, 480, 0});
        list.push_back(Resolution{1280, 960, 0});
        return list;
    }
};

// Makes the screen manager creation return the listed manager, which the cast in Screen() depends
// on.
class ListedScreenFactory : public ScreenManagerFactory
{
public:
    ScreenManager* CreateScreenManager(MemoryLabel label) override
    {
        return OXLEN_NEW(ListedScreenManager, label);
    }
};

// The options panel (closed, started by activating it) with its pages, volume group and sliders, option
// buttons, resolution controls, keep dialog and texture view frame; a sound player with three sources; a
// scene controller whose options panel is the panel's object, with a return panel, a pause menu root and a
// real main camera.
class OptionsPanelTest : public ServicesTest
{
protected:
    // The base class wants a function that adds to the script image; this fixture has nothing to
    // add.
    OptionsPanelTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    // The fixture uses a real camera and a render texture, whose classes are registered in
    // addition to those of the base.
    void RegisterClasses() override
    {
        ServicesTest::RegisterClasses();
        RegisterEngineCameraClasses();
        RegisterRenderTextureClass();
    }

    void SetUp() override
    {
        ServicesTest::SetUp();
        StartAudio();
        // The factory has to be installed before the next line, which creates the screen manager
        // through it.
        screenInstalled.emplace(&screenFactory);
        InitScreenManager();
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        sounds = NewComponent<Morrowcart::SoundPlayer>("Sounds");
        sounds->musicSource = NewComponent<api::AudioSource>("Music");
        sounds->effectsSource = NewComponent<api::AudioSource>("Effects");
        sounds->interfaceSource = NewComponent<api::AudioSource>("Interface");
        Morrowcart::SoundPlayer::instance = sounds;

        // The object is inactive when the component is added, so the panel does not start until a
        // test activates it and finds all the fields below filled in.
        panel = NewObject("Options", false)->AddComponent<Morrowcart::OptionsPanel>();
        panel->mainPage = NewObject("Main Page", true);
        panel->resolutionPage = NewObject("Resolution Page", false);
        panel->volumeGroup = NewObject("Volumes", false);
        panel->musicSlider = NewSlider("Music Slider");
        panel->effectsSlider = NewSlider("Effects Slider");
        panel->thirdSlider = NewSlider("Third Slider");
        panel->optionARow = NewObject("Option A", true);
        panel->optionAButton = NewButton("Option A Button");
        panel->optionBRow = NewObject("Option B", true);
        panel->optionBButton = NewButton("Option B Button");
        panel->fullScreenButton = NewButton("Full Screen");
        api::TextAsset* font = NewTestFontAsset("Font");
        panel->resolutionLabel = NewTestLabel("Resolution", font);
        panel->countdownLabel = NewTestLabel("Countdown", font);
        panel->keepDialog = NewObject("Keep", false);
        panel->viewFrame = NewObject("View Frame", false);
        panel->viewExtra = NewObject("View Extra", false);
        panel->viewPrefab = NewObject("View Rig", true);
        auto* texture = script_runtime::New<api::RenderTexture>();
        texture->ConstructWithSize(64, 64, 16, api::RenderTextureFormat{});
        panel->viewTexture = texture;
        // The link back to the panel lets a volume change made on the player show on the sliders.
        sounds->optionsPanel = panel;

        api::GameObject* controllerObject = NewObject("Scene Controller", false);
        controller = controllerObject->AddComponent<Morrowcart::SceneController>();
        Morrowcart::SceneController::Instance = controller;
        // The controller knows the panel only as an object among its menus; closing the panel
        // leads back to the pause menu root set below.
        controller->menuPanel2 = panel->get_gameObject();
        controller->menuPanel3 = NewObject("Return", false);
        controller->pauseMenuRoot = NewObject("Pause Menu", false);
        camera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));
        controller->mainCamera = camera;
    }
    // The static pointers are cleared first, so nothing reaches the old objects while the base
    // tears down. The screen manager is released before the factory that made it is uninstalled.
    void TearDown() override
    {
        Morrowcart::SceneController::Instance = nullptr;
        Morrowcart::SoundPlayer::instance = nullptr;
        ServicesTest::TearDown();
        ReleaseScreenManager();
        screenInstalled.reset();
    }

    static api::GameObject* NewObject(const char* name, bool active)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        // Set before the callers add a component, so a component on an inactive object waits for
        // its activation.
        gameObject->SetActive(active);
        return gameObject;
    }
    static SpriteUI::UISlider* NewSlider(const char* name)
    {
        return NewObject(name, false)->AddComponent<SpriteUI::UISlider>();
    }
    static SpriteUI::UIButton* NewButton(const char* name)
    {
        return NewObject(name, false)->AddComponent<SpriteUI::UIButton>();
    }
    // The cast holds only while the listed factory is the one installed, from SetUp to TearDown.
    ListedScreenManager& Screen() { return static_cast<ListedScreenManager&>(*GetScreenManager()); }
    // Builds the label for a number of seconds. The countdown stops at 0, so the text for -1 never
    // appears and can stand for "do not close".
    static std::string Countdown(int seconds)
    {
        return std::string(OptionsPanelTexts::kRevertCountdownPrefix) + std::to_string(seconds) +
               std::string(OptionsPanelTexts::kRevertCountdownSuffix);
    }
    // Picks the largest resolution and applies it; the frames run until the keep dialog closes (at most 30
    // seconds), the dialog closed by the test once the label shows closeAt. The labels shown, in order.
    std::vector<std::string> ApplyAndWait(int closeAt)
    {
        panel->get_gameObject()->SetActive(true);
        // Four frames let the start-up that loads the volumes finish before the resolution page
        // opens.
        RunFrames(4);
        panel->OpenResolution();
        // From the current size at index 1, one step reaches 1280 × 960 at index 2.
        panel->NextResolution();
        panel->ApplyResolution();
        std::vector<std::string> shown;
        // The 240 frames cover 30 seconds, so one frame is an eighth of a second. The limit ends
        // the loop even if the dialog never closes.
        for (int frame = 0; frame < 240 && panel->keepDialog->get_activeSelf(); ++frame)
        {
            const std::string label = Text(panel->countdownLabel->get_Text());
            // A label stays up for several frames, so it is noted only when it changes; the result
            // has one entry per second shown.
            if (shown.empty() || shown.back() != label)
                shown.push_back(label);
            // The label is noted before the dialog is closed, so the closing second is part of the
            // result.
            if (label == Countdown(closeAt))
                panel->keepDialog->SetActive(false);
            RunFrames(1);
        }
        RunFrames(1);
        return shown;
    }
    static std::string Caption(SpriteUI::SpriteControlBase* control) { return Text(control->get_Text()); }

    EngineCameras cameras;
    ListedScreenFactory screenFactory;
    // Optional, so that the factory can be installed in SetUp and removed at a chosen point in
    // TearDown instead of living as long as the fixture.
    std::optional<ScopedService<ScreenManagerFactory>> screenInstalled;
    Morrowcart::SoundPlayer* sounds = nullptr;
    Morrowcart::OptionsPanel* panel = nullptr;
    Morrowcart::SceneController* controller = nullptr;
    api::Camera* camera = nullptr;
};

TEST_F(OptionsPanelTest, NeverSavedVolumesLoadAsOneAfterTheWarmUpWithTheGroupBackInPlace)
{
    // Starts away from 1, so the value checked at the end must have come from the load.
    sounds->musicSource->set_volume(0.2f);
    panel->volumeGroup->get_transform()->set_position(api::Vector3{1.0f, 2.0f, 3.0f});
    panel->get_gameObject()->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(panel->volumeGroup->get_activeSelf());
    // During the warm-up the group is active but raised by 2000, from 2 to 2002, and has to be put
    // back afterwards.
    EXPECT_FLOAT_EQ(panel->volumeGroup->get_transform()->get_position().y, 2002.0f);
    // Three more frames make four in all, after which the load is done.
    RunFrames(3);
    for (SpriteUI::UISlider* slider : {panel->musicSlider, panel->effectsSlider, panel->thirdSlider})
        EXPECT_FLOAT_EQ(slider->get_Value(), 1.0f);
    EXPECT_FLOAT_EQ(sounds->musicSource->get_volume(), 1.0f);
    const api::Vector3 home = panel->volumeGroup->get_transform()->get_position();
    EXPECT_FLOAT_EQ(home.x, 1.0f);
    EXPECT_FLOAT_EQ(home.y, 2.0f);
    EXPECT_FLOAT_EQ(home.z, 3.0f);
    EXPECT_TRUE(panel->volumeGroup->get_activeSelf());
}

TEST_F(OptionsPanelTest, SlidersDriveTheSourcesOnlyWhileOpenAndSaveAndCloseStoresThem)
{
    // The panel has not been opened, so this slider value must not reach the source, which stays
    // at 1.
    panel->musicSlider->set_Value(0.3f);
    panel->Update();
    EXPECT_FLOAT_EQ(sounds->musicSource->get_volume(), 1.0f);

    sounds->SetVolumes(0.5f, 0.25f, 0.75f);
    // The sliders follow the player's setter in its argument order: music, effects, third.
    EXPECT_FLOAT_EQ(panel->musicSlider->get_Value(), 0.5f);
    EXPECT_FLOAT_EQ(panel->effectsSlider->get_Value(), 0.25f);
    EXPECT_FLOAT_EQ(panel->thirdSlider->get_Value(), 0.75f);

    panel->Open();
    // This flag is what lets Update pass the slider values on.
    EXPECT_TRUE(panel->volumesLive);
    panel->musicSlider->set_Value(0.4f);
    panel->effectsSlider->set_Value(0.1f);
    panel->Update();
    EXPECT_FLOAT_EQ(sounds->musicSource->get_volume(), 0.4f);
    EXPECT_FLOAT_EQ(sounds->get_MusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(sounds->effectsSource->get_volume(), 0.1f);
    // The third slider was not moved after the setter, so the interface source gets its 0.75.
    EXPECT_FLOAT_EQ(sounds->interfaceSource->get_volume(), 0.75f);

    // Activated so that the closing can be seen below. No frame runs before the save, so the
    // sliders still hold the values set above.
    panel->get_gameObject()->SetActive(true);
    panel->SaveAndClose();
    // The first volume key belongs to the music slider.
    EXPECT_FLOAT_EQ(Morrowcart::PersistenceStore::GetFloat(Morrowcart::StateTexts::kVolumeKeys[0]), 0.4f);
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(controller->pauseMenuRoot->get_activeSelf());
}

TEST_F(OptionsPanelTest, OptionBsCaptionsAreInvertedAndBothOptionsAreSaved)
{
    Store::OptionFlagA = false;
    Store::OptionFlagB = false;
    panel->ToggleOptionA();
    panel->ToggleOptionB();
    EXPECT_TRUE(Store::OptionFlagA);
    EXPECT_TRUE(Store::OptionFlagB);
    // Both flags are now true, yet the captions differ: A reads on when its flag is set, B reads
    // off.
    EXPECT_EQ(Caption(panel->optionAButton), OptionsPanelTexts::kOnText);
    EXPECT_EQ(Caption(panel->optionBButton), OptionsPanelTexts::kOffText);
    // Turns the flag of B back to false, which makes its caption read on.
    panel->ToggleOptionB();
    EXPECT_EQ(Caption(panel->optionBButton), OptionsPanelTexts::kOnText);
}

TEST_F(OptionsPanelTest, ThePickerOpensAtTheCurrentResolutionAndWrapsOnlyAtTheEnds)
{
    panel->OpenResolution();
    // The current 640 × 480 is found at index 1 of the list; this is also the entry a revert goes
    // back to.
    EXPECT_EQ(panel->originalIndex, 1);
    EXPECT_EQ(panel->resolutionIndex, 1);
    EXPECT_TRUE(panel->resolutionPage->get_activeSelf());
    EXPECT_FALSE(panel->mainPage->get_activeSelf());
    panel->resolutionIndex = 0;
    // One step down from index 0 wraps to the last entry, 2, and the returned label describes that
    // entry.
    EXPECT_EQ(Text(panel->StepResolution(-1)), "1280 x 960 @ 0Hz");
    EXPECT_EQ(panel->resolutionIndex, 2);
    // One step up from 2 wraps to 0; the step after it, from 0 to 1, is a plain one.
    panel->StepResolution(1);
    EXPECT_EQ(panel->resolutionIndex, 0);
    panel->StepResolution(1);
    EXPECT_EQ(panel->resolutionIndex, 1);
}

TEST_F(OptionsPanelTest, AnAppliedChangeLeftAloneCountsDownFromTwentyAndRevertsASecondAfterZero)
{
    const std::vector<std::string> shown = ApplyAndWait(-1);
    // The labels from 20 down to 0, both included, make 21.
    ASSERT_EQ(shown.size(), 21u);
    EXPECT_EQ(shown.front(), Countdown(20));
    EXPECT_EQ(shown.back(), Countdown(0));
    // At least two calls are needed: one applies the new size, a later one sets the old size
    // again.
    ASSERT_GE(Screen().resolutionsSet.size(), 2u);
    EXPECT_EQ(Screen().resolutionsSet.front().width, 1280);
    EXPECT_EQ(Screen().resolutionsSet.back().width, 640);
    EXPECT_FALSE(panel->keepDialog->get_activeSelf());
}

TEST_F(OptionsPanelTest, ClosingTheDialogStopsTheRevertExceptInItsLastSecond)
{
    struct Case
    {
        int closeAt;
        int lastWidth;
    };
    // Closed at 5, the new width of 1280 stays. Closed at 0, the change is reverted to 640 all the
    // same, since the dialog no longer matters once the count has run out.
    for (const Case& c : {Case{5, 1280}, Case{0, 640}})
    {
        SCOPED_TRACE(c.closeAt);
        // Drops the sizes set in the case before, so the last entry below belongs to this one.
        Screen().resolutionsSet.clear();
        ApplyAndWait(c.closeAt);
        // Sixteen frames are two seconds, longer than the one second between the label 0 and the
        // revert.
        RunFrames(16);
        ASSERT_FALSE(Screen().resolutionsSet.empty());
        EXPECT_EQ(Screen().resolutionsSet.back().width, c.lastWidth);
    }
}

TEST_F(OptionsPanelTest, AKeptChangeThenBackSavesStopsTheMusicAndReloadsTheTitle)
{
    panel->OpenResolution();
    panel->NextResolution();
    panel->KeepResolution();
    EXPECT_TRUE(panel->displayChanged);
    // Keeping makes the chosen index the new original, so a later revert would not go back to
    // index 1.
    EXPECT_EQ(panel->originalIndex, 2);
    // Going back after a display change reloads a level, so the loader prefab must be there first.
    InstallLoaderPrefab();
    // The reload uses the name of the current level, so the title is made current before going
    // back.
    Morrowcart::SceneController::CurrentLevelName =
        S(std::string(OptionsPanelTexts::kTitleSceneName).c_str());
    panel->Back();
    EXPECT_FALSE(panel->displayChanged);
    api::GameObject* loader = Morrowcart::SceneController::ActiveLoader;
    // The loader is read through this pointer on the next line, so a missing one ends the test
    // here.
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(Text(loader->GetComponent<Morrowcart::SceneLoader>()->levelName),
              OptionsPanelTexts::kTitleSceneName);
    // The test never saves by itself, so the key shows that going back stored the options.
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey(Morrowcart::StateTexts::kVolumeKeys[0]));
    EXPECT_EQ(sounds->musicSource->get_clip(), nullptr);
    EXPECT_TRUE(panel->mainPage->get_activeSelf());
    EXPECT_FALSE(panel->resolutionPage->get_activeSelf());
}

TEST_F(OptionsPanelTest, TheTextureViewTwiceRestoresTheCameraAndLeavesNoClone)
{
    auto* forwarder = NewComponent<Morrowcart::OneShotForwarder>("Forwarder");
    forwarder->optionsController = panel;
    forwarder->Forward();
    // The forwarder passes on only its first call. If the second went through too, it would switch
    // the view off again and the checks below would fail.
    forwarder->Forward();
    EXPECT_TRUE(forwarder->done);
    EXPECT_TRUE(Morrowcart::SceneController::textureViewMode);
    EXPECT_TRUE(panel->viewFrame->get_activeSelf());
    EXPECT_EQ(camera->get_targetTexture(), panel->viewTexture);
    // One child means that one clone of the view prefab was put under the frame.
    EXPECT_EQ(panel->viewFrame->get_transform()->get_childCount(), 1);
    const api::Vector3 place = panel->viewInstance->get_transform()->get_position();
    EXPECT_FLOAT_EQ(place.y, 3224.0f);
    EXPECT_FLOAT_EQ(place.z, -2899.0f);

    // Called on the panel directly, because the forwarder is done and would pass nothing on.
    panel->ToggleTextureView();
    // A frame runs before the children are counted, so a clone whose removal waits for the end of
    // the frame is gone by then.
    RunFrames(1);
    EXPECT_FALSE(Morrowcart::SceneController::textureViewMode);
    EXPECT_FALSE(panel->viewFrame->get_activeSelf());
    EXPECT_EQ(camera->get_targetTexture(), nullptr);
    EXPECT_EQ(panel->viewFrame->get_transform()->get_childCount(), 0);
}
} // namespace
