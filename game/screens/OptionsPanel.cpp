/*
 * Runs the options screen: the volumes follow the sliders, the two stored options are saved at
 * each toggle, and a display change is applied first and then kept or reverted. Open copies the
 * sources' volumes into the sliders, Update copies them the other way, and SaveAndClose stores
 * what the sources hold. OpenResolution has to come before ApplyResolution, because it records the
 * state a revert returns to. The keep dialog's active state links the buttons with the
 * RevertCountdown coroutine: once the dialog is closed, the countdown stops at its next check.
 */
#include "game/screens/OptionsPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/OptionsTexts.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/audio/Audio.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/cameras/Camera.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/debug/Debug.h"
#include "script_api/math/Quaternion.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/screen/Cursor.h"
#include "script_api/screen/Screen.h"
#include "script_api/textures/Textures.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// Added to the group's y only; WarmUp later restores the whole position it had read beforehand.
constexpr float kWarmUpLift = 2000.0f;
// The countdown shows 20 down to 0; one second after 0 the change is reverted.
constexpr float kRevertAt = 21.0f;
// Must stay one below kRevertAt for the last number shown to be 0: with a start of 30 and the same
// end, the label would stop at 10.
constexpr float kCountdownStart = 20.0f;
const api::Vector3 kViewPlace{0.0f, 3224.0f, -2899.0f};

// This screen cannot work without a sound player, so a missing one raises the null-reference error
// here rather than at a later use.
SoundPlayer* Sounds()
{
    return Required(SoundPlayer::get_Instance());
}

// Shared by both options and the full-screen button. Option B passes the negated flag, at opening
// and at toggling alike, and the two places have to agree.
std::string_view Caption(bool on)
{
    return on ? OptionsTexts::kOnText : OptionsTexts::kOffText;
}

api::Camera* MainCamera()
{
    return Required(Required(SceneController::get_MainObject())->GetComponent<api::Camera>());
}
} // namespace

void OptionsPanel::Start()
{
    StartCoroutine_Auto(api::EnumeratorOf(WarmUp()));
    Required(optionARow)->SetActive(PlatformServices::WebLinksFlag());
    Required(optionBRow)->SetActive(PlatformServices::RemoteSaveEnabled());
}

// The group is active during these two frames, but Update does nothing until Open has set
// volumesLive. Without that flag, the sliders' values from before loading would be written into
// the sources.
script_runtime::ScriptIterator OptionsPanel::WarmUp()
{
    api::Transform* group = Required(volumeGroup)->get_transform();
    const api::Vector3 home = group->get_position();
    group->set_position(api::Vector3{home.x, home.y + kWarmUpLift, home.z});
    volumeGroup->SetActive(true);
    // Each null yield waits one frame.
    co_yield nullptr;
    co_yield nullptr;
    Store::LoadVolumes(false);
    // The position read before the lift is put back as it was, so a move made by other code during
    // the two frames is lost. The group is left active.
    Required(volumeGroup)->get_transform()->set_position(home);
}

void OptionsPanel::Open()
{
    Required(mainPage)->SetActive(true);
    Required(resolutionPage)->SetActive(false);
    Required(volumeGroup)->SetActive(true);
    SoundPlayer* sounds = Sounds();
    // The sliders take over the present volumes before volumesLive is set; the other way round,
    // Update could overwrite the sources with old slider values.
    Required(musicSlider)->set_Value(sounds->get_MusicVolume());
    Required(effectsSlider)->set_Value(Required(sounds->effectsSource)->get_volume());
    Required(thirdSlider)->set_Value(Required(sounds->interfaceSource)->get_volume());
    // The two buttons and the object hidden below are optional and tested before use, while the
    // pages, the volume group and the sliders must be set.
    if (PlatformServices::RemoteSaveEnabled() && api::Object::op_Implicit(optionBButton))
        optionBButton->set_Text(NewString(Caption(!Store::OptionFlagB)));
    if (PlatformServices::WebLinksFlag() && api::Object::op_Implicit(optionAButton))
        optionAButton->set_Text(NewString(Caption(Store::OptionFlagA)));
    if (api::Object::op_Implicit(openHiddenObject))
        openHiddenObject->SetActive(false);
    // Nothing in this class clears the flag again, so after the first opening the volume group's
    // own active state alone decides whether Update runs.
    volumesLive = true;
}

void OptionsPanel::Update()
{
    if (!Required(volumeGroup)->get_activeSelf() || !volumesLive)
        return;
    SoundPlayer* sounds = Sounds();
    const float music = Required(musicSlider)->get_Value();
    // The music volume is written twice, to the player's own value, which Open reads back, and to
    // the source, which SaveAndClose reads. The other two sliders have only their sources.
    sounds->set_MusicVolume(music);
    Required(sounds->musicSource)->set_volume(music);
    Required(sounds->effectsSource)->set_volume(Required(effectsSlider)->get_Value());
    Required(sounds->interfaceSource)->set_volume(Required(thirdSlider)->get_Value());
}

// Only swaps the panels; storing the volumes is left to SaveAndClose.
void OptionsPanel::CloseFromMenu()
{
    Required(SceneController::get_OptionsPanel())->SetActive(false);
    Required(SceneController::get_OptionsReturnPanel())->SetActive(true);
}

void OptionsPanel::SaveAndClose()
{
    SoundPlayer* sounds = Sounds();
    // Reads the sources, not the sliders, so it stores the volumes as last set by Update. The save
    // comes before the sync, so the sync runs with the new values already handed to the store.
    Store::SaveVolumes(false, Required(sounds->musicSource)->get_volume(),
                       Required(sounds->effectsSource)->get_volume(),
                       Required(sounds->interfaceSource)->get_volume());
    PersistenceStore::SyncRemote(true);
    Required(SceneController::get_OptionsPanel())->SetActive(false);
    ScriptingString* level = api::Application::get_loadedLevelName();
    // A missing level name counts as not being the title, so the UI root is shown then too.
    if (level == nullptr || Utf8(level) != OptionsTexts::kTitleSceneName)
        Required(SceneController::get_UiRoot())->SetActive(true);
}

// Without a kept display change this only returns from the resolution page to the main page. The
// flag is cleared before the reload, so a second call does not start another one, and the page
// switch at the end runs in both cases.
void OptionsPanel::Back()
{
    if (displayChanged)
    {
        displayChanged = false;
        SaveAndClose();
        Sounds()->StopMusic();
        SceneController::set_CurrentLevelName(NewString(""));
        SceneController::LoadLevel(NewString(OptionsTexts::kTitleSceneName), true);
    }
    Required(mainPage)->SetActive(true);
    Required(resolutionPage)->SetActive(false);
}

void OptionsPanel::ToggleOptionA()
{
    // Flag, caption and save go together on each press, so the stored option does not depend on
    // how the screen is closed.
    Store::OptionFlagA = !Store::OptionFlagA;
    Required(optionAButton)->set_Text(NewString(Caption(Store::OptionFlagA)));
    Store::SaveOptionFlagA(false);
}

void OptionsPanel::ToggleOptionB()
{
    Store::OptionFlagB = !Store::OptionFlagB;
    Required(optionBButton)->set_Text(NewString(Caption(!Store::OptionFlagB)));
    Store::SaveOptionFlagB(false);
}

void OptionsPanel::OpenResolution()
{
    Required(mainPage)->SetActive(false);
    Required(resolutionPage)->SetActive(true);
    // Choice and original start out equal, so applying without touching the full-screen button
    // leaves that state as it is.
    fullScreenChoice = api::Screen::get_fullScreen();
    originalFullScreen = fullScreenChoice;
    Required(fullScreenButton)->set_Text(NewString(Caption(fullScreenChoice)));
    ScriptingArrayOf<api::Resolution>* resolutions = api::Screen::get_resolutions();
    const int32_t width = api::Screen::get_width();
    const int32_t height = api::Screen::get_height();
    const int32_t count = static_cast<int32_t>(resolutions->length);
    // Width and height alone are compared, so of several entries with the same size the first one
    // wins. With 800x600, 1280x720, 1280x720 and 1920x1080 in the list and the screen at 1280x720,
    // the index becomes 1.
    for (int32_t i = 0; i < count; ++i)
    {
        const api::Resolution& entry = (*resolutions)[i];
        if (entry.get_width() == width && entry.get_height() == height)
        {
            originalIndex = i;
            break;
        }
    }
    // The picker starts at the current resolution, so that the label and the picked entry agree.
    resolutionIndex = originalIndex;
    if (count > 0 && resolutionIndex < count)
        Required(resolutionLabel)->set_Text((*resolutions)[resolutionIndex].ToString());
    else if (count == 0)
        Required(resolutionLabel)->set_Text(NewString(OptionsTexts::kNoResolutionsText));
    if (!api::Debug::get_isDebugBuild() && api::Object::op_Implicit(debugOnlyObject))
        debugOnlyObject->SetActive(false);
}

void OptionsPanel::PreviousResolution()
{
    Required(resolutionLabel)->set_Text(StepResolution(-1));
}

void OptionsPanel::NextResolution()
{
    Required(resolutionLabel)->set_Text(StepResolution(1));
}

// Moves only the picker; the screen changes in ApplyResolution. The list is read anew on each call
// and the index brought back into it, so the returned entry exists even if the list has become
// shorter. With four entries, a step of 1 from 3 gives 4 and wraps to 0, and a step of -1 from 0
// gives -1 and wraps to 3.
ScriptingString* OptionsPanel::StepResolution(int32_t step)
{
    ScriptingArrayOf<api::Resolution>* resolutions = api::Screen::get_resolutions();
    const int32_t count = static_cast<int32_t>(resolutions->length);
    // Without a list the label keeps saying so.
    if (count == 0)
        return NewString(OptionsTexts::kNoResolutionsText);
    resolutionIndex += step;
    if (resolutionIndex >= count)
        resolutionIndex = 0;
    else if (resolutionIndex < 0)
        resolutionIndex = count - 1;
    return (*resolutions)[resolutionIndex].ToString();
}

void OptionsPanel::ToggleFullScreen()
{
    // Changes the choice and its caption only; the screen's own state follows when ApplyResolution
    // runs.
    fullScreenChoice = !fullScreenChoice;
    Required(fullScreenButton)->set_Text(NewString(Caption(fullScreenChoice)));
}

void OptionsPanel::ApplyResolution()
{
    ScriptingArrayOf<api::Resolution>* resolutions = api::Screen::get_resolutions();
    const int32_t count = static_cast<int32_t>(resolutions->length);
    // Also covers an empty list, where index 0 is not below a count of 0: nothing is changed, no
    // dialog opens and no countdown starts.
    if (resolutionIndex < 0 || resolutionIndex >= count)
        return;
    const api::Resolution entry = (*resolutions)[resolutionIndex];
    // The size is set with the full-screen state still in force, and the chosen state follows as a
    // separate step.
    api::Screen::SetResolutionWithoutRefreshRate(entry.get_width(), entry.get_height(),
                                                 api::Screen::get_fullScreen());
    api::Screen::set_fullScreen(fullScreenChoice);
    // The dialog has to be open before the coroutine starts, since RevertCountdown gives up as
    // soon as it finds the dialog inactive.
    Required(keepDialog)->SetActive(true);
    StartCoroutine_Auto(api::EnumeratorOf(RevertCountdown()));
}

script_runtime::ScriptIterator OptionsPanel::RevertCountdown()
{
    float count = 0.0f;
    // The count runs from 0 to 20, showing 20 - 0 = 20 first and 20 - 20 = 0 last, with a
    // one-second wait after each number. The 21st wait brings the count to 21 and ends the loop.
    while (count < kRevertAt)
    {
        // Keep and revert both close the dialog, and this check turns that into the end of the
        // countdown, at most one wait later.
        if (!Required(keepDialog)->get_activeInHierarchy())
            co_return;
        Required(countdownLabel)
            ->set_Text(NewString(std::string(OptionsTexts::kRevertCountdownPrefix) +
                                 std::to_string(static_cast<int32_t>(kCountdownStart - count)) +
                                 std::string(OptionsTexts::kRevertCountdownSuffix)));
        auto* wait = script_runtime::New<api::WaitForSeconds>();
        wait->Construct(1.0f);
        co_yield wait;
        count += 1.0f;
    }
    // The dialog is not checked again after the last wait. A change kept during that second still
    // holds, because KeepResolution has already made it the original, and the revert then sets the
    // same values again.
    RevertResolution();
}

// Serves the countdown as well as a direct call. If the original index lies outside the present
// list the size is left alone, but the full-screen state is still restored and the dialog closed.
void OptionsPanel::RevertResolution()
{
    ScriptingArrayOf<api::Resolution>* resolutions = api::Screen::get_resolutions();
    const int32_t count = static_cast<int32_t>(resolutions->length);
    if (originalIndex >= 0 && originalIndex < count)
    {
        const api::Resolution entry = (*resolutions)[originalIndex];
        api::Screen::SetResolutionWithoutRefreshRate(entry.get_width(), entry.get_height(),
                                                     api::Screen::get_fullScreen());
    }
    api::Screen::set_fullScreen(originalFullScreen);
    Required(keepDialog)->SetActive(false);
}

void OptionsPanel::KeepResolution()
{
    // The kept state becomes the new original, so a later revert returns here and not to the state
    // before it. displayChanged makes the next Back reload the title.
    originalIndex = resolutionIndex;
    originalFullScreen = fullScreenChoice;
    Required(keepDialog)->SetActive(false);
    displayChanged = true;
}

void OptionsPanel::ToggleTextureView()
{
    // The frame's active state decides the direction, so it must be switched on and off together
    // with the rest of the view.
    if (Required(viewFrame)->get_activeInHierarchy())
    {
        SceneController::textureViewMode = false;
        LogLine(OptionsTexts::kTextureViewOffLogText);
        viewFrame->SetActive(false);
        Required(viewExtra)->SetActive(false);
        // Without a target texture the camera renders to the screen again.
        MainCamera()->set_targetTexture(nullptr);
        api::Cursor::set_visible(true);
        if (api::Object::op_Implicit(viewInstance))
            api::Object::DestroyNow(viewInstance);
        // Dropped together with the destroyed clone; the next switch-on creates a new one.
        viewInstance = nullptr;
        return;
    }
    api::Object* clone =
        api::Object::InstantiatePlaced(Required(viewPrefab), kViewPlace, api::Quaternion::get_identity());
    viewInstance = api::CastTo<api::GameObject>(clone);
    // The clone goes under the frame while the frame is still inactive, so both appear together
    // when it is activated below.
    Required(viewInstance)->get_transform()->set_parent(viewFrame->get_transform());
    SceneController::textureViewMode = true;
    LogLine(OptionsTexts::kTextureViewOnLogText);
    viewFrame->SetActive(true);
    Required(viewExtra)->SetActive(true);
    MainCamera()->set_targetTexture(viewTexture);
    api::Cursor::set_visible(false);
}

void RegisterOptionsPanel(script_runtime::ImageBuilder& image)
{
    // WarmUp and RevertCountdown are not listed: Start and ApplyResolution start them directly
    // through EnumeratorOf, not by name.
    image.Class<OptionsPanel, api::MonoBehaviour>("", "OptionsPanel")
        .Field<&OptionsPanel::mainPage>("mainPage")
        .Field<&OptionsPanel::resolutionPage>("resolutionPage")
        .Field<&OptionsPanel::soundPlayer>("soundPlayer")
        .Field<&OptionsPanel::volumeGroup>("volumeGroup")
        .Field<&OptionsPanel::musicSlider>("musicSlider")
        .Field<&OptionsPanel::effectsSlider>("effectsSlider")
        .Field<&OptionsPanel::thirdSlider>("thirdSlider")
        .Field<&OptionsPanel::openHiddenObject>("openHiddenObject")
        .Field<&OptionsPanel::optionARow>("optionARow")
        .Field<&OptionsPanel::optionAButton>("optionAButton")
        .Field<&OptionsPanel::optionBRow>("optionBRow")
        .Field<&OptionsPanel::optionBButton>("optionBButton")
        .Field<&OptionsPanel::resolutionLabel>("resolutionLabel")
        .Field<&OptionsPanel::fullScreenChoice>("fullScreenChoice")
        .Field<&OptionsPanel::fullScreenButton>("fullScreenButton")
        .Field<&OptionsPanel::keepDialog>("keepDialog")
        .Field<&OptionsPanel::countdownLabel>("countdownLabel")
        .Field<&OptionsPanel::resolutionIndex>("resolutionIndex")
        .Field<&OptionsPanel::originalIndex>("originalIndex")
        .Field<&OptionsPanel::originalFullScreen>("originalFullScreen")
        .Field<&OptionsPanel::displayChanged>("displayChanged")
        .Field<&OptionsPanel::debugOnlyObject>("debugOnlyObject")
        .Field<&OptionsPanel::viewFrame>("viewFrame")
        .Field<&OptionsPanel::viewExtra>("viewExtra")
        .Field<&OptionsPanel::viewTexture>("viewTexture")
        .Field<&OptionsPanel::viewPrefab>("viewPrefab")
        .Field<&OptionsPanel::viewInstance>("viewInstance")
        .Field<&OptionsPanel::volumesLive>("volumesLive")
        .Method<&OptionsPanel::Start>("Start")
        .Method<&OptionsPanel::Open>("Open")
        .Method<&OptionsPanel::Update>("Update")
        .Method<&OptionsPanel::CloseFromMenu>("CloseFromMenu")
        .Method<&OptionsPanel::SaveAndClose>("SaveAndClose")
        .Method<&OptionsPanel::Back>("Back")
        .Method<&OptionsPanel::ToggleOptionA>("ToggleOptionA")
        .Method<&OptionsPanel::ToggleOptionB>("ToggleOptionB")
        .Method<&OptionsPanel::OpenResolution>("OpenResolution")
        .Method<&OptionsPanel::PreviousResolution>("PreviousResolution")
        .Method<&OptionsPanel::NextResolution>("NextResolution")
        .Method<&OptionsPanel::StepResolution>("StepResolution")
        .Method<&OptionsPanel::ToggleFullScreen>("ToggleFullScreen")
        .Method<&OptionsPanel::ApplyResolution>("ApplyResolution")
        .Method<&OptionsPanel::KeepResolution>("KeepResolution")
        .Method<&OptionsPanel::RevertResolution>("RevertResolution")
        .Method<&OptionsPanel::ToggleTextureView>("ToggleTextureView");
}
} // namespace Morrowcart
