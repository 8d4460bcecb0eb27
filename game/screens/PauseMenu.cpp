/*
 * Carries out the pause menu's commands on state shared through SceneController: the menu root,
 * the pauseMenuOpen flag and the rate factor. Resume and ReturnToTitle are the two ways out, and
 * both hide the root and clear the flag. The sub-panels go through one helper that swaps them with
 * the root, and the web links through another. The party's names are joined by BuildMembersText
 * for the share link.
 */
#include "game/screens/PauseMenu.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldPools.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TitleTexts.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/time/Time.h"

#include <string>

namespace Morrowcart
{
namespace
{
// The member's name; empty for a missing member or name.
std::string MemberName(uint64_t slot)
{
    // The array, its length and the record are checked in that order, so a party of fewer than
    // five can be asked for any slot.
    ScriptingArrayOf<MemberRecord*>* members = GameStateStore::Members;
    if (members == nullptr || slot >= members->length || (*members)[slot] == nullptr)
        return {};
    ScriptingString* name = (*members)[slot]->Name;
    return name != nullptr ? Utf8(name) : std::string();
}

// The sub-panel replaces the menu root, and keeps the focus among its controls while it shows; the menu root
// has it again once the sub-panel closes.
void ShowInsteadOfMenu(OxlenEngine::GameObject* panel)
{
    // The focus is moved last, when the panel is already active and the menu root no longer shows.
    Required(panel)->SetActive(true);
    Required(SceneController::get_UiRoot())->SetActive(false);
    MenuNavigator::HoldFocusIn(panel);
}

void OpenLink(std::string_view link)
{
    OxlenEngine::Application::OpenURL(NewString(link));
}
} // namespace

void PauseMenu::Start()
{
    Required(startHiddenObject)->SetActive(false);
    // Both the platform flag and the option must be on; they are read once, when the menu starts.
    Required(shareObject)->SetActive(PlatformServices::WebLinksFlag() && GameStateStore::OptionFlagA);
}

void PauseMenu::Resume()
{
    // The run and the field are handled independently: either, both or neither may exist, and the
    // menu closes in each case.
    if (RunController::get_Instance() != nullptr)
        RunController::Resume();
    if (FieldPauseHook* field = FieldPauseHook::get_Instance())
    {
        Required(field->fieldUi)->SetActive(true);
        SceneController::set_RateFactor(1.0f);
        // The sound player is optional, and without one only the music step is skipped.
        if (OxlenEngine::Object::op_Implicit(SoundPlayer::instance))
            SoundPlayer::instance->UnpauseMusic();
    }
    Required(SceneController::get_UiRoot())->SetActive(false);
    // PauseMenuOpener::Open refuses to act while this flag is set, so leaving it set would keep
    // the menu from opening again.
    SceneController::pauseMenuOpen = false;
}

void PauseMenu::ReturnToTitle()
{
    // Pooled drops are released before the title scene is requested.
    DropPool::ReleaseAll();
    // The opener stops time with a scale of 0, which is global and would otherwise carry over into
    // the title.
    OxlenEngine::Time::set_timeScale(1.0f);
    SceneController::LoadLevelSimple(NewString(TitleTexts::kTitleScene));
    Required(SceneController::get_UiRoot())->SetActive(false);
    SceneController::pauseMenuOpen = false;
    SceneController::set_RateFactor(1.0f);
}

void PauseMenu::OpenMembersShareLink()
{
    // Names and suffix are joined first and escaped as one piece. The prefix stays unescaped
    // because escaping would turn its own delimiters into plain data.
    const std::string text = Utf8(BuildMembersText()) + std::string(TimeSkipTexts::kShareSuffix);
    OpenLink(Utf8(AppLifecycle::linkPrefix) + EscapeDataText(text));
}

void PauseMenu::OpenLinkOne()
{
    OpenLink(TitleTexts::kFirstLink);
}

void PauseMenu::OpenLinkTwo()
{
    // Debug builds return before the link is opened, so no browser appears.
    if (OxlenEngine::Debug::get_isDebugBuild())
    {
        SceneController::OpenDebugOverlay();
        return;
    }
    OpenLink(TitleTexts::kSecondLink);
}

// This and the next three handlers differ only in which SceneController panel they pass on. Each
// needs a live SceneController instance.
void PauseMenu::ShowOptions()
{
    ShowInsteadOfMenu(Required(SceneController::Instance)->menuPanel2);
}

void PauseMenu::ShowAchievements()
{
    ShowInsteadOfMenu(Required(SceneController::Instance)->menuPanel4);
}

void PauseMenu::ShowRecords()
{
    ShowInsteadOfMenu(Required(SceneController::Instance)->menuPanel5);
}

void PauseMenu::ShowHelp()
{
    ShowInsteadOfMenu(Required(SceneController::Instance)->menuPanel6);
}

void PauseMenu::QuitApp()
{
    OxlenEngine::Application::Quit();
}

// Five slots are always joined, and an empty name keeps its separators: with member 2 missing the
// text begins "A leads B, , D and E".
ScriptingString* PauseMenu::BuildMembersText()
{
    const std::string text = MemberName(0) + std::string(TitleTexts::kMembersFirstSeparator) + MemberName(1) +
                             std::string(TitleTexts::kMembersMiddleSeparator) + MemberName(2) +
                             std::string(TitleTexts::kMembersMiddleSeparator) + MemberName(3) +
                             std::string(TitleTexts::kMembersLastSeparator) + MemberName(4) +
                             std::string(TitleTexts::kMembersClosing);
    return NewString(text);
}

void RegisterPauseMenu(script_runtime::ImageBuilder& image)
{
    // The static Resume and BuildMembersText are registered in the same way as the instance
    // methods.
    image.Class<PauseMenu, OxlenEngine::MonoBehaviour>("", "PauseMenu")
        .Field<&PauseMenu::shareObject>("shareObject")
        .Field<&PauseMenu::startHiddenObject>("startHiddenObject")
        .Method<&PauseMenu::Start>("Start")
        .Method<&PauseMenu::Resume>("Resume")
        .Method<&PauseMenu::ReturnToTitle>("ReturnToTitle")
        .Method<&PauseMenu::OpenMembersShareLink>("OpenMembersShareLink")
        .Method<&PauseMenu::OpenLinkOne>("OpenLinkOne")
        .Method<&PauseMenu::OpenLinkTwo>("OpenLinkTwo")
        .Method<&PauseMenu::ShowOptions>("ShowOptions")
        .Method<&PauseMenu::ShowAchievements>("ShowAchievements")
        .Method<&PauseMenu::ShowRecords>("ShowRecords")
        .Method<&PauseMenu::ShowHelp>("ShowHelp")
        .Method<&PauseMenu::QuitApp>("QuitApp")
        .Method<&PauseMenu::BuildMembersText>("BuildMembersText");
}
} // namespace Morrowcart
