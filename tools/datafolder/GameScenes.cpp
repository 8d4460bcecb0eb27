#include "tools/datafolder/GameScenes.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "game/MorrowcartImage.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/LevelRestarter.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/SceneLoader.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/SceneBehaviours.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using namespace Morrowcart;

constexpr float kCameraDistance = 10.0f;

std::string ScenePath(std::string_view name)
{
    return "Assets/Scenes/" + std::string(name) + ".scene";
}

// An inactive game object, so that a behaviour added to it wakes only once its fields are set.
GameObject& MakeInactiveObject(const char* name)
{
    GameObject& gameObject = CreateGameObject(name, "Transform", nullptr);
    gameObject.Deactivate(kDeactivateNormal);
    return gameObject;
}

// An inactive child of the parent.
GameObject& MakeChild(GameObject& parent, const char* name)
{
    GameObject& child = MakeInactiveObject(name);
    child.GetTransformComponent()->SetParent(parent.GetTransformComponent(), kWorldPositionStays);
    return child;
}

template <typename T> T* Handle(Object& object)
{
    return static_cast<T*>(GetOrCreateScriptingWrapper(&object));
}

template <typename T>
T* GameBehaviour(DataFolderContent& content, GameObject& gameObject, const char* className)
{
    return static_cast<T*>(AddScriptBehaviour(content, gameObject, kMorrowcartImageName, className));
}

template <typename T>
T* KitBehaviour(DataFolderContent& content, GameObject& gameObject, const char* className)
{
    return static_cast<T*>(AddScriptBehaviour(content, gameObject, SpriteUI::kSpriteUIImageName, className));
}

// The loader prefab with its strip prefab, self-active below the inactive holder (so that they never run
// there and their clones, made as root objects, do); appended to the scene's objects; null when a behaviour
// cannot be made. A behaviour of the shared assets cannot read its script from the same file, so the
// prefabs are objects of the boot scene, kept across loads with the controller's object.
GameObject* MakeLoaderPrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene)
{
    GameObject& strip = MakeChild(holder, "Strip");
    const bool sprite = KitBehaviour<SpriteUI::SimpleSprite>(content, strip, "SimpleSprite") != nullptr;
    GameObject& loaderObject = MakeChild(holder, "Loader");
    auto* loader = GameBehaviour<SceneLoader>(content, loaderObject, "SceneLoader");
    if (loader != nullptr)
        loader->stripPrefab = Handle<api::Object>(strip);
    strip.Activate();
    loaderObject.Activate();
    scene.insert(scene.end(), {&holder, &strip, &loaderObject});
    return sprite && loader != nullptr ? &loaderObject : nullptr;
}

// A switcher over the panels "MainPanel" and "OptionsPanel", each a kit panel deactivated when dismissed, the
// first the default; its objects are appended to the scene's. False when a behaviour cannot be made.
bool AddSwitcher(DataFolderContent& content, std::vector<GameObject*>& scene, const char* name)
{
    GameObject& switcherObject = MakeInactiveObject(name);
    auto* switcher = GameBehaviour<ScreenSwitcher>(content, switcherObject, "ScreenSwitcher");
    const std::string_view panelNames[] = {SceneTexts::kFixedPanelName, SceneTexts::kRestartPanelName};
    bool made = switcher != nullptr;
    if (made)
        switcher->entries = NewArray<PanelEntry*>(std::size(panelNames));
    for (size_t index = 0; index < std::size(panelNames); ++index)
    {
        GameObject& panelObject = MakeInactiveObject(std::string(panelNames[index]).c_str());
        auto* panel = KitBehaviour<SpriteUI::UIPanel>(content, panelObject, "UIPanel");
        made = made && panel != nullptr;
        if (made)
        {
            panel->deactivateWhenDismissed = true;
            auto* entry = script_runtime::New<PanelEntry>();
            entry->panelObject = Handle<api::GameObject>(panelObject);
            entry->panel = panel;
            (*switcher->entries)[index] = entry;
        }
        panelObject.Activate();
        scene.push_back(&panelObject);
    }
    if (made)
        switcher->defaultPanel = (*switcher->entries)[0]->panelObject;
    switcherObject.Activate();
    scene.push_back(&switcherObject);
    return made;
}

bool AddBootScene(DataFolderContent& content)
{
    content.firstScenePath = ScenePath(SceneTexts::kBootScene);
    std::vector<GameObject*>& scene = content.sceneGameObjects;
    GameObject& camera = MakeInactiveObject("Boot Camera");
    camera.GetTransformComponent()->SetPosition(Vector3f(0.0f, 0.0f, -kCameraDistance));
    camera.Activate();
    scene.push_back(&camera);
    GameObject& controllerObject = MakeInactiveObject("Scene Controller");
    GameObject* loaderPrefab = MakeLoaderPrefab(content, MakeChild(controllerObject, "Prefabs"), scene);
    GameObject& fixedLayout = MakeChild(controllerObject, "Fixed Layout");
    GameObject& debugOverlay = MakeChild(controllerObject, "Debug Overlay");
    GameObject& resumePrompt = MakeChild(controllerObject, "Resume Prompt");
    auto* controller = GameBehaviour<SceneController>(content, controllerObject, "SceneController");
    if (controller != nullptr && loaderPrefab != nullptr)
    {
        controller->mainCamera = Handle<api::Component>(*camera.GetTransformComponent());
        controller->fixedLayoutObject = Handle<api::GameObject>(fixedLayout);
        controller->debugOverlay = Handle<api::GameObject>(debugOverlay);
        controller->resumePrompt = Handle<api::GameObject>(resumePrompt);
        controller->loaderPrefabRef = Handle<api::GameObject>(*loaderPrefab);
    }
    fixedLayout.Activate();
    debugOverlay.Activate();
    controllerObject.Activate();
    scene.insert(scene.end(), {&controllerObject, &fixedLayout, &debugOverlay, &resumePrompt});

    GameObject& appObject = MakeInactiveObject("App");
    GameObject& indicator = MakeChild(appObject, "Remote State");
    auto* lifecycle = GameBehaviour<AppLifecycle>(content, appObject, "AppLifecycle");
    if (lifecycle != nullptr)
        lifecycle->remoteStateIndicator = Handle<api::GameObject>(indicator);
    appObject.Activate();
    scene.insert(scene.end(), {&appObject, &indicator});

    const bool switcher = AddSwitcher(content, scene, "Boot Switcher");
    GameObject& restarterObject = MakeInactiveObject("Restarter");
    const bool restarter =
        GameBehaviour<LevelRestarter>(content, restarterObject, "LevelRestarter") != nullptr;
    restarterObject.Activate();
    scene.push_back(&restarterObject);
    return controller != nullptr && loaderPrefab != nullptr && lifecycle != nullptr && switcher && restarter;
}

// A scene of one root object.
void AddRootScene(DataFolderContent& content, std::string_view sceneName, std::string_view rootName)
{
    GameObject& root = MakeInactiveObject(std::string(rootName).c_str());
    root.Activate();
    content.furtherScenes.push_back({ScenePath(sceneName), {&root}});
}
} // namespace

bool AddGameScenes(DataFolderContent& content)
{
    const bool boot = AddBootScene(content);
    DataFolderScene menu{ScenePath(SceneTexts::kMenuScene), {}};
    const bool switcher = AddSwitcher(content, menu.gameObjects, "Menu Switcher");
    content.furtherScenes.push_back(menu);
    AddRootScene(content, SceneTexts::kHubScene, SceneTexts::kHubRootName);
    AddRootScene(content, "Camp", SceneTexts::kLevelRootName);
    return boot && switcher;
}
