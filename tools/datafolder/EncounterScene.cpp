// The encounter scene.

#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/states/WrapTime.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/materials/Material.h"
#include "game/content/TextDatabase.h"
#include "game/flow/EncounterScreen.h"
#include "game/flow/RunTexts.h"
#include "game/screens/ScreenUtilities.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIListItemContainer.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
// A list item prefab of the encounter screen below the holder, self-active so that only its clones run.
GameObject& ListItemPrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                           const char* name, bool& made)
{
    GameObject& item = MakeChild(holder, name);
    made =
        made && KitBehaviour<SpriteUI::UIListItemContainer>(content, item, "UIListItemContainer") != nullptr;
    scene.push_back(&item);
    return item;
}

constexpr Vector2f kEncounterListSize{1000.0f, 640.0f};
constexpr float kEncounterListMargin = 20.0f;
// The space between the list's items, so that the record's text and each option stand apart.
constexpr float kEncounterItemSpacing = 24.0f;
// The encounter scene: its camera, its input manager, the text database and the encounter screen over its
// scrolling list with the header, body (its label), option (its kit button) and footer prefabs; its leave
// word returns to the run scene.
bool AddEncounterScene(DataFolderContent& content)
{
    DataFolderScene encounter{ScenePath(TimeSkipTexts::kEndingLevelA), {}};
    std::vector<GameObject*>& scene = encounter.gameObjects;
    AddRunCamera(scene, "Encounter Camera");
    // The scenes wake together as they are written: this scene's input manager, which gives the option
    // buttons their labels and their touches, is the instance while it is made.
    SpriteUI::UIManager::instance = nullptr;
    const bool input = AddInputManager(content, scene);
    // The popup queue the platform services report an achievement to: an outcome's changes unlock some.
    const bool avatars = AddAvatarList(content, scene);
    GameObject& textsObject = MakeInactiveObject("Texts");
    const bool texts = GameBehaviour<TextDatabase>(content, textsObject, "TextDatabase") != nullptr;
    textsObject.Activate();
    scene.push_back(&textsObject);

    GameObject& holder = MakeInactiveObject("Encounter Prefabs");
    scene.push_back(&holder);
    bool made = true;
    GameObject& header = ListItemPrefab(content, holder, scene, "Header", made);
    GameObject& body = ListItemPrefab(content, holder, scene, "Body", made);
    GameObject& bodyText = MakeChild(body, "Body Text");
    SpriteUI::SpriteText* bodyLabel = KitLabel(content, bodyText, {0.0f, 0.0f, 0.0f});
    made = made && bodyLabel != nullptr;
    // The record's text wraps within the list's width.
    if (bodyLabel != nullptr)
    {
        bodyLabel->anchor = SpriteUI::TextAnchorPoint::MiddleCenter;
        bodyLabel->alignment = SpriteUI::TextAlign::Center;
        bodyLabel->multiline = true;
        bodyLabel->maxWidth = kEncounterListSize.x - 2.0f * kEncounterListMargin;
    }
    GameObject& option = ListItemPrefab(content, holder, scene, "Option", made);
    // The option's button carries the label fitter that adds the option to the list.
    SpriteUI::UIButton* optionButton =
        PopupButton(content, option, scene, "Button", {0.0f, 0.0f, 0.0f}, nullptr, "");
    made = made && optionButton != nullptr &&
           GameBehaviour<LabelBoxFitter>(
               content, *static_cast<GameObject*>(optionButton->get_gameObject()->GetCachedPtr()),
               "LabelBoxFitter") != nullptr;
    GameObject& footer = ListItemPrefab(content, holder, scene, "Footer", made);
    for (GameObject* item : {&header, &bodyText, &body, &option, &footer})
        item->Activate();
    scene.push_back(&bodyText);

    GameObject& screenObject = MakeInactiveObject("Encounter Screen");
    auto* screen = GameBehaviour<EncounterScreen>(content, screenObject, "EncounterScreen");
    GameObject& listObject = MakeChild(screenObject, "Encounter List");
    auto* list = KitBehaviour<SpriteUI::UIScrollList>(content, listObject, "UIScrollList");
    if (screen != nullptr && list != nullptr)
    {
        // The list stacks its items from the top and clips them to its view: the view's middle, most of
        // its height.
        list->orientation = SpriteUI::ListOrientation::Vertical;
        list->viewSize = {kEncounterListSize.x, kEncounterListSize.y};
        list->sizesInPixels = false;
        list->itemSpacing = kEncounterItemSpacing;
        screen->list = list;
        screen->headerPrefab = Handle<api::GameObject>(header);
        screen->bodyPrefab = Handle<api::GameObject>(body);
        screen->optionPrefab = Handle<api::GameObject>(option);
        screen->footerPrefab = Handle<api::GameObject>(footer);
        screen->leaveScene = NewString(RunTexts::kRunScene);
    }
    listObject.Activate();
    screenObject.Activate();
    scene.insert(scene.end(), {&listObject, &screenObject});
    content.furtherScenes.push_back(encounter);
    SpriteUI::UIManager::instance = nullptr;
    return input && avatars && texts && made && screen != nullptr && list != nullptr;
}
} // namespace game_scenes
