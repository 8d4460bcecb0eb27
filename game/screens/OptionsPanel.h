#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct RenderTexture;
}

namespace SpriteUI
{
struct SpriteControlBase;
struct SpriteText;
struct UISlider;
} // namespace SpriteUI

namespace Morrowcart
{
struct SoundPlayer;

// The options screen of the title and the pause menu: three volume sliders that drive the sound player's
// sources while the screen is open, two stored on/off options, a resolution and full-screen picker whose
// change is reverted unless kept within a 20-second countdown, and a texture view in which the main camera
// renders into a render texture shown in a frame. Volumes and options are saved through the store.
struct OptionsPanel : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* mainPage;
    OxlenEngine::GameObject* resolutionPage;
    SoundPlayer* soundPlayer;
    OxlenEngine::GameObject* volumeGroup;
    SpriteUI::UISlider* musicSlider;
    SpriteUI::UISlider* effectsSlider;
    SpriteUI::UISlider* thirdSlider;
    OxlenEngine::GameObject* openHiddenObject;
    // Shown only where the platform offers web links.
    OxlenEngine::GameObject* optionARow;
    SpriteUI::SpriteControlBase* optionAButton;
    // Shown only where the platform offers the remote save.
    OxlenEngine::GameObject* optionBRow;
    SpriteUI::SpriteControlBase* optionBButton;
    SpriteUI::SpriteText* resolutionLabel;
    bool fullScreenChoice;
    SpriteUI::SpriteControlBase* fullScreenButton;
    OxlenEngine::GameObject* keepDialog;
    SpriteUI::SpriteText* countdownLabel;
    // The picked entry of the screen's resolutions.
    int32_t resolutionIndex;
    // What a change not kept reverts to.
    int32_t originalIndex;
    bool originalFullScreen;
    // A display change was kept; leaving reloads the title.
    bool displayChanged;
    // Hidden on the resolution page outside development builds.
    OxlenEngine::GameObject* debugOnlyObject;
    OxlenEngine::GameObject* viewFrame;
    OxlenEngine::GameObject* viewExtra;
    OxlenEngine::RenderTexture* viewTexture;
    OxlenEngine::Object* viewPrefab;
    OxlenEngine::GameObject* viewInstance;
    // The sliders drive the sources.
    bool volumesLive;

    // Starts the volume warm-up; each option row shown where the platform supports it.
    void Start();
    // The main page with the sliders at the sources' volumes and the options' captions.
    void Open();
    // While the volume group is active and the sliders live, the sources take the sliders' values.
    void Update();
    // The options panel hidden, the panel it was opened from shown.
    static void CloseFromMenu();
    // Saves the volumes, syncs, closes; outside the title the pause menu comes back.
    void SaveAndClose();
    // After a kept display change, saves and reloads the title; the main page shown.
    void Back();
    void ToggleOptionA();
    // This option's captions are inverted: set shows the off caption.
    void ToggleOptionB();
    void OpenResolution();
    void PreviousResolution();
    void NextResolution();
    // Moves the picked index by the step, wrapping only past either end; the text of the picked entry.
    ScriptingString* StepResolution(int32_t step);
    void ToggleFullScreen();
    // Sets the picked resolution and full-screen state and opens the keep dialog with its countdown.
    void ApplyResolution();
    void KeepResolution();
    void RevertResolution();
    void ToggleTextureView();

    // Lifts the volume group out of sight for two frames so its sliders set themselves up, then loads the
    // saved volumes into the sources and sliders and puts the group back.
    script_runtime::ScriptIterator WarmUp();
    // 20 down to 0 a second apart while the keep dialog is open, then the revert.
    script_runtime::ScriptIterator RevertCountdown();
};

void RegisterOptionsPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
