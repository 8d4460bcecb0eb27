// The camp "Camp".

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
#include "game/screens/SceneLinkButton.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/CampWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
// The camp "Camp", which the title's menu panel links to: its camera, the kit's input manager, its heading
// and the line saying what the place is (kCampWords) and "Back", a link back to the title.
bool AddCampScene(DataFolderContent& content)
{
    DataFolderScene camp{ScenePath(SceneNames::kCamp), {}};
    std::vector<GameObject*>& scene = camp.gameObjects;
    AddRunCamera(scene, "Camp Camera");
    SpriteUI::UIManager::instance = nullptr;
    bool made = AddInputManager(content, scene);
    // The popup queue the platform services report an achievement to, wherever the player stands.
    made = AddAvatarList(content, scene) && made;
    GameObject& panel = MakeInactiveObject("Camp Panel");
    SpriteUI::SpriteText* heading = LateLabel(content, panel, scene, "Camp Heading", kCampHeadingPosition);
    SpriteUI::SpriteText* line = LateLabel(content, panel, scene, "Camp Line", kCampLinePosition);
    if (heading != nullptr && line != nullptr)
    {
        heading->text = NewString(kCampWordsHeading);
        line->text = NewString(kCampWordsLine);
        line->maxWidth = kCampLineWidth;
    }
    // The button names no target and no method: the link's start makes them its own.
    SpriteUI::UIButton* back = WordButton(content, panel, scene, "Back", "Back", kCampBackButton,
                                          {kPopupButtonWidth, kPopupButtonHeight}, nullptr, "");
    auto* link = back != nullptr
                     ? GameBehaviour<SceneLinkButton>(
                           content, *static_cast<GameObject*>(back->get_gameObject()->GetCachedPtr()),
                           "SceneLinkButton")
                     : nullptr;
    if (link != nullptr)
        link->sceneName = NewString(SceneNames::kTitle);
    panel.Activate();
    scene.push_back(&panel);
    content.furtherScenes.push_back(camp);
    SpriteUI::UIManager::instance = nullptr;
    return made && link != nullptr && heading != nullptr && line != nullptr;
}
} // namespace game_scenes
