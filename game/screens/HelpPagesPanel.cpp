/*
 * Shows one help page at a time by hiding the object in shownObject and activating the next,
 * either one of three page objects or a shared text object whose label is filled first. Init must
 * run before the first ShowPage, because it names the object to hide. The page buttons reach
 * ShowPage through handlers registered by index, and Reopen goes back to the page object
 * remembered in lastPageObject.
 */
#include "game/screens/HelpPagesPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/screens/MenuPanelParts.h"
#include "game/screens/MenuTexts.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"

#include <optional>
#include <string>

namespace Morrowcart
{
namespace
{
// The help handlers' names: the prefix followed by the handler's place in the list.
constexpr std::string_view kPageHandlerPrefix = "PageHandler";

// The label's text of a text page; none for a page that leaves the label as it is.
std::optional<std::string> PageText(int32_t page)
{
    using namespace MenuTexts;
    auto joined = [](std::string_view a, std::string_view b, std::string_view c = {})
    { return std::string(a) + std::string(b) + std::string(c); };
    switch (page)
    {
    case 2:
        return joined(kPage2a, kPage2b, kPage2c);
    case 3:
        return joined(kPage3a, kPage3b, kPage3c);
    case 4:
        return std::string(kPage4);
    case 5:
        return std::string(kPage5);
    case 6:
        return std::string(kPage6);
    case 7:
        return std::string(kPage7);
    case 8:
        return std::string(kPage8);
    case 10:
        return std::string(kPage10);
    case 11:
        return std::string(kPage11);
    case 12:
        return joined(kPage12a, kPage12b, kPage12c);
    case 13:
        return std::string(kPage13);
    case 14:
        return std::string(kPage14);
    case 15:
        return std::string(kPage15);
    case 16:
        return std::string(kPage16);
    case 17:
        return joined(kControls, kControlsSuffix);
    case 18:
        // Read anew on each opening, so the page follows the run mode of that moment; page 19
        // likewise asks for remote saving each time.
        return std::string(GameStateStore::RunMode ? kEndlessPage : kNormalPage);
    case 19:
        return PlatformServices::RemoteSaveEnabled() ? joined(kPage19, kPage19b) : std::string(kPage19);
    case 20:
        return std::string(kPage20);
    default:
        return std::nullopt;
    }
}
} // namespace

void HelpPagesPanel::Init()
{
    // ShowPage hides shownObject through Required, so it must be set by then. lastPageObject is
    // left alone, and Reopen falls back to page 0 when it matches no page object.
    shownObject = pageObjectA;
}

void HelpPagesPanel::ShowPage(int32_t page)
{
    // Hiding comes first and showing last, so opening the page already on view leaves it active.
    Required(shownObject)->SetActive(false);
    shownObject = textPageObject;
    if (page == 0 || page == 1 || page == 9)
    {
        shownObject = page == 0 ? pageObjectA : page == 1 ? pageObjectB : pageObjectC;
        // Text pages do not touch this: after page 1 and then page 5, Reopen returns to page 1.
        lastPageObject = shownObject;
        if (page != 9)
            Required(page == 0 ? extraObjectA : extraObjectB)->SetActive(true);
    }
    else
    {
        if (page == 17)
            InputHub::get_Instance();
        if (std::optional<std::string> text = PageText(page))
            Required(pageText)->set_Text(NewString(*text));
    }
    Required(shownObject)->SetActive(true);
}

void HelpPagesPanel::Reopen()
{
    // The page number is not stored, so it is worked back from which object was remembered.
    if (lastPageObject == pageObjectA)
        ShowPage(0);
    else if (lastPageObject == pageObjectC)
        ShowPage(9);
    else if (lastPageObject == pageObjectB)
        ShowPage(1);
    else
        ShowPage(0);
}

void HelpPagesPanel::Close()
{
    SceneController* controller = Required(SceneController::Instance);
    Required(controller->menuPanel6)->SetActive(false);
    Required(SceneController::get_UiRoot())->SetActive(true);
}

void RegisterHelpPagesPanel(script_runtime::ImageBuilder& image)
{
    auto panel = image.Class<HelpPagesPanel, OxlenEngine::MonoBehaviour>("", "HelpPagesPanel");
    // Init is registered a second time as Awake, so it also runs under the engine's start-up
    // message.
    panel.Field<&HelpPagesPanel::pageObjectA>("pageObjectA")
        .Field<&HelpPagesPanel::pageObjectB>("pageObjectB")
        .Field<&HelpPagesPanel::pageObjectC>("pageObjectC")
        .Field<&HelpPagesPanel::textPageObject>("textPageObject")
        .Field<&HelpPagesPanel::pageText>("pageText")
        .Field<&HelpPagesPanel::shownObject>("shownObject")
        .Field<&HelpPagesPanel::lastPageObject>("lastPageObject")
        .Field<&HelpPagesPanel::extraObjectB>("extraObjectB")
        .Field<&HelpPagesPanel::extraObjectA>("extraObjectA")
        .Method<&HelpPagesPanel::Init>("Init")
        .Method<&HelpPagesPanel::Init>("Awake")
        .Method<&HelpPagesPanel::ShowPage>("ShowPage");
    // A handler's index is its place in kHandlerPages, not always its page: index 12 opens page
    // 13, index 13 page 12 and index 18 page 20. Reordering that table changes which page a button
    // opens.
    RegisterSelectHandlers<HelpPagesPanel>(
        panel, kPageHandlerPrefix, std::make_integer_sequence<int32_t, HelpPagesPanel::kHandlerCount>());
    panel.Method<&HelpPagesPanel::Reopen>("Reopen").Method<&HelpPagesPanel::Close>("Close");
}
} // namespace Morrowcart
