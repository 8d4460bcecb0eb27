#include "tools/datafolder/ScreenHelperPlacements.h"

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "game/MorrowcartImage.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/ControlHintText.h"
#include "game/screens/SceneLinkButton.h"
#include "game/screens/ScreenUtilities.h"
#include "game/screens/ScreenUtilityTexts.h"
#include "game/screens/TitleTexts.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SceneParts.h"

#include <iterator>
#include <string>

namespace
{
constexpr Vector2f kInfoButtonSize{200.0f, 50.0f};
constexpr float kInfoTextWidth = 640.0f;

// The switcher's entries and one more: the closed kit panel of the name, deactivated when dismissed; null
// when the panel cannot be made.
GameObject* AddSwitcherPanel(DataFolderContent& content, std::vector<GameObject*>& scene,
                             Morrowcart::ScreenSwitcher& switcher, const char* name)
{
    GameObject& panelObject = scene_parts::MakeInactiveObject(name);
    auto* panel = static_cast<SpriteUI::UIPanel*>(
        AddScriptBehaviour(content, panelObject, SpriteUI::kSpriteUIImageName, "UIPanel"));
    scene.push_back(&panelObject);
    if (panel == nullptr)
        return nullptr;
    panel->deactivateWhenDismissed = true;
    auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
    entry->panelObject = static_cast<OxlenEngine::GameObject*>(GetOrCreateScriptingWrapper(&panelObject));
    entry->panel = panel;
    const uint64_t count = switcher.entries->length;
    auto* entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(count + 1);
    for (uint64_t index = 0; index < count; ++index)
        (*entries)[index] = (*switcher.entries)[index];
    (*entries)[count] = entry;
    switcher.entries = entries;
    return &panelObject;
}

// The info pages over their panel, opened by the help entry on the slots panel.
bool AddInfoPages(DataFolderContent& content, std::vector<GameObject*>& scene,
                  Morrowcart::ScreenSwitcher& switcher, GameObject& slotsPanel)
{
    GameObject* panel = AddSwitcherPanel(content, scene, switcher, "InfoPanel");
    GameObject& pagesObject = scene_parts::MakeInactiveObject("Info Pages");
    auto* pages = static_cast<Morrowcart::InfoPages*>(
        AddScriptBehaviour(content, pagesObject, Morrowcart::kMorrowcartImageName, "InfoPages"));
    scene.push_back(&pagesObject);
    if (panel == nullptr || pages == nullptr)
        return false;
    GameObject& textObject = scene_parts::MakeChild(*panel, "Info Text");
    SpriteUI::SpriteText* text = scene_parts::KitLabel(content, textObject, kInfoTextPosition);
    scene.push_back(&textObject);
    if (text == nullptr)
        return false;
    text->maxWidth = kInfoTextWidth;
    // The first page until the player picks one: the help entry shows the page last shown.
    text->text = Morrowcart::NewString(Morrowcart::ScreenUtilityTexts::kInfoEntries[0][1]);
    content.kitAssetUsers.labels.back().activateWithFont = &textObject;
    pages->switcher = &switcher;
    pages->panel = static_cast<OxlenEngine::GameObject*>(GetOrCreateScriptingWrapper(panel));
    pages->bodyText = text;
    pages->buttons = SpriteUI::NewKitArray<SpriteUI::UIButton*>(Morrowcart::InfoPages::kHandlerCount);
    bool made = true;
    const std::string prefix(Morrowcart::ScreenUtilityTexts::kInfoHandlerPrefix);
    for (size_t index = 0; index < std::size(kInfoPageButtons); ++index)
    {
        const std::string word(Morrowcart::ScreenUtilityTexts::kInfoEntries[index][0]);
        SpriteUI::UIButton* button = scene_parts::WordButton(
            content, *panel, scene, ("Info Page " + std::to_string(index + 1)).c_str(), word.c_str(),
            kInfoPageButtons[index], kInfoButtonSize, pages, (prefix + std::to_string(index)).c_str());
        made = made && button != nullptr;
        (*pages->buttons)[index] = button;
    }
    // The eighth handler has no page: the help entry shows the panel with the page last shown.
    SpriteUI::UIButton* help =
        scene_parts::WordButton(content, slotsPanel, scene, "Help", "Help", kTitleHelpButton, kInfoButtonSize,
                                pages, (prefix + std::to_string(std::size(kInfoPageButtons))).c_str());
    (*pages->buttons)[std::size(kInfoPageButtons)] = help;
    made = made && help != nullptr &&
           scene_parts::WordButton(content, *panel, scene, "Info Back", "Back", kInfoBackButton,
                                   kInfoButtonSize, &switcher, "ShowFixedPanel") != nullptr;
    pagesObject.Activate();
    return made;
}
} // namespace

bool AddTitleScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene,
                           Morrowcart::ScreenSwitcher& switcher, GameObject& slotsPanel)
{
    if (!AddInfoPages(content, scene, switcher, slotsPanel))
        return false;

    GameObject& hintObject = scene_parts::MakeInactiveObject("Choose Hint");
    SpriteUI::SpriteText* label = scene_parts::KitLabel(content, hintObject, kTitleChooseHintPosition);
    auto* hint = static_cast<Morrowcart::ControlHintTextC*>(
        AddScriptBehaviour(content, hintObject, Morrowcart::kMorrowcartImageName, "ControlHintTextC"));
    scene.push_back(&hintObject);
    if (label == nullptr || hint == nullptr)
        return false;
    hint->label = label;
    // The hint's start sets the text; the label wakes once it has the kit's font.
    content.kitAssetUsers.labels.back().activateWithFont = &hintObject;
    return true;
}

bool AddStopScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& stopPanel)
{
    // The button names no target and no method: the link's start makes them its own.
    SpriteUI::UIButton* button = scene_parts::WordButton(content, stopPanel, scene, "Title Link", "Title",
                                                         kStopTitleLinkButton, {200.0f, 60.0f}, nullptr, "");
    if (button == nullptr)
        return false;
    auto* link = static_cast<Morrowcart::SceneLinkButton*>(
        AddScriptBehaviour(content, *static_cast<GameObject*>(button->get_gameObject()->GetCachedPtr()),
                           Morrowcart::kMorrowcartImageName, "SceneLinkButton"));
    if (link == nullptr)
        return false;
    link->sceneName = Morrowcart::NewString(Morrowcart::TitleTexts::kTitleScene);
    link->fadeMusic = true;
    link->fadeTime = kStopTitleLinkFadeTime;
    return true;
}
