#include "tools/datafolder/ScreenHelperPlacements.h"

#include "Runtime/objects/gameobject/GameObject.h"
#include "game/MorrowcartImage.h"
#include "game/screens/ControlHintText.h"
#include "game/screens/SceneLinkButton.h"
#include "game/screens/TitleTexts.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SceneParts.h"

bool AddTitleScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene)
{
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
