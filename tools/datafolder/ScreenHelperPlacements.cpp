#include "tools/datafolder/ScreenHelperPlacements.h"

#include "Runtime/objects/gameobject/GameObject.h"
#include "game/MorrowcartImage.h"
#include "game/screens/ControlHintText.h"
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
