/*
 * Runs the message windows: the opening sound, the share link and the ways out. EventPopup::Close
 * clears the popup-open flags and destroys the window, while CloseAndResume destroys it and
 * notifies the run. EndingPopup adds Confirm, which branches on endingKind to record progress and
 * load a level, and a CloseAndResume that empties a stored note before handing on to the base. The
 * registration at the end decides which of these a script reaches under each name.
 */
#include "game/screens/EventPopup.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/TimeSkipPanel.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/WaitPanel.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr int32_t kEncounterAchievement = 10;
constexpr int32_t kInterludeAchievement = 0;
constexpr int32_t kInterludeGoal = 7;

// The run's timer resumed where there is a run.
void ResumeRunTimer()
{
    if (RunController* run = RunController::get_Instance())
        run->OnChoiceClosed();
}
} // namespace

void EventPopup::Start()
{
    // Without a sound player its getter logs and nothing plays.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(openClip);
    if (api::Object::op_Implicit(shareButton))
    {
        // The platform flag is applied first and the store flags can then only hide the button.
        // With the web links flag, OptionFlagA and ScriptedRun all true, it ends up hidden.
        shareButton->SetActive(PlatformServices::WebLinksFlag());
        if (!Store::OptionFlagA || Store::ScriptedRun)
            shareButton->SetActive(false);
    }
    // Keys and pads reach the popup's buttons, and stay among them while it shows over the screen.
    MenuNavigator::HoldFocusIn(get_gameObject());
}

void EventPopup::Close()
{
    // Either owner may be absent, so each is tested by itself before its flag is cleared.
    if (api::Object::op_Implicit(ownerPanel))
        ownerPanel->popupOpen = false;
    if (api::Object::op_Implicit(ownerOther))
        ownerOther->popupOpen = false;
    // This flag is static and outlives the popup; left set, it would keep the run's turns waiting
    // after the window is gone.
    if (RunController::popupOpen)
        RunController::popupOpen = false;
    // Comes last because the owner fields of this popup are read above.
    api::Object::DestroyNow(get_gameObject());
}

void EventPopup::CloseAndResume()
{
    api::Object::DestroyNow(get_gameObject());
    // A free function that uses no member, so it can still run once the popup is destroyed.
    ResumeRunTimer();
}

void EventPopup::ShareMessage()
{
    // Message and suffix are joined before the escaping, so an ampersand in the message is not
    // taken as part of the link's own structure.
    const std::string shared =
        Utf8(Required(messageText)->get_Text()) + std::string(TimeSkipTexts::kShareSuffix);
    api::Application::OpenURL(NewString(Utf8(AppLifecycle::linkPrefix) + EscapeDataText(shared)));
}

void EndingPopup::Confirm()
{
    // Without the life-cycle object, the tracker or the sound player their getters log and their step is
    // left out.
    if (endingKind == kEncounterEnding)
    {
        if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
            lifecycle->AdvanceAchievement(kEncounterAchievement);
        SceneController::LoadLevelSimple(NewString(TimeSkipTexts::kEndingLevelA));
        ResumeRunTimer();
    }
    else if (endingKind == kInterludeEnding)
    {
        if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
            lifecycle->AdvanceAchievement(kInterludeAchievement);
        if (ProgressTracker* tracker = ProgressTracker::get_Instance())
            tracker->AdvanceByOne(kInterludeGoal, true);
        if (SoundPlayer* sounds = SoundPlayer::get_Instance())
            sounds->StartFade(0, 1.0f);
        SceneController::LoadLevelSimple(NewString(TimeSkipTexts::kEndingLevelB));
        ResumeRunTimer();
    }
    // Reached for every kind: a kind of 5 skips both branches, so the popup goes away with no
    // level load and no timer resumed.
    api::Object::DestroyNow(get_gameObject());
}

void EndingPopup::CloseAndResume()
{
    if (endingKind == kInterludeEnding)
    {
        // The run mode picks which of the two notes is emptied; the other keeps its text and time.
        if (Store::RunMode)
        {
            Store::NoteBText = NewString("");
            Store::NoteBTime = 0;
        }
        else
        {
            Store::NoteAText = NewString("");
            Store::NoteADetail = NewString("");
            Store::NoteATime = 0;
        }
        // Called after the clearing, so that the emptied note is what gets saved.
        Store::SaveNotes(true);
    }
    // The qualified name picks the base version; without it the method would call itself without
    // end.
    EventPopup::CloseAndResume();
}

void RegisterEventPopups(script_runtime::ImageBuilder& image)
{
    // For scripts, EndingPopup replaces both Close and CloseAndResume with its own CloseAndResume,
    // so closing an ending popup by either name resumes the run. The C++ methods are not virtual:
    // a direct call through an EventPopup pointer runs the base version.
    image.Class<EventPopup, api::MonoBehaviour>("", "EventPopup")
        .Field<&EventPopup::openClip>("openClip")
        .Field<&EventPopup::messageText>("messageText")
        .Field<&EventPopup::shareButton>("shareButton")
        .Field<&EventPopup::ownerPanel>("ownerPanel")
        .Field<&EventPopup::ownerOther>("ownerOther")
        .Method<&EventPopup::Start>("Start")
        .VirtualMethod<&EventPopup::Close>("Close")
        .VirtualMethod<&EventPopup::CloseAndResume>("CloseAndResume")
        .Method<&EventPopup::ShareMessage>("ShareMessage");
    // The run's choice popup: its accept is Confirm, its close CloseAndResume.
    image.Class<EndingPopup, EventPopup>("", "EndingPopup")
        .Field<&EndingPopup::endingKind>("endingKind")
        .Method<&EndingPopup::Confirm>("Confirm")
        .Method<&EndingPopup::Confirm>("Accept")
        .VirtualMethod<&EndingPopup::CloseAndResume>("CloseAndResume")
        .VirtualMethod<&EndingPopup::CloseAndResume>("Close");
}
} // namespace Morrowcart
