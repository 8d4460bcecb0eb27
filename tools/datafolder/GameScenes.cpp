// The game's scenes in the data folder. AddGameScenes adds each scene, built in a file of its own
// (GameSceneAdders.h), and places the levels that the loader adds over the hub below their roots:
//   BootScene.cpp: the boot scene, its pause menu and the pause menu's panels;
//   TitleScene.cpp: the title, its slot screen, name entries and set-up panels;
//   HubScene.cpp, CampScene.cpp: the hub and the camp;
//   RunScene.cpp, RunStopScreens.cpp: the run scene, its travel screen and stop screens;
//   EncounterScene.cpp, InterludeScene.cpp, RunEndScene.cpp: the encounter, the interlude and the run end;
//   FieldScene.cpp, FieldSceneActors.cpp, FieldSceneSets.cpp: the field scene, its actors and huds, its sets;
//   ArcadeScene.cpp, CrossingScene.cpp, LaunchScene.cpp, FishingScene.cpp: the arcade, the crossing, the
//   launch and the fishing scenes.
// They share the builders of GameSceneBuilders.h and the pieces of SharedSceneParts.h; the run scene's files
// share RunSceneParts.h and the field scene's FieldSceneParts.h. The showcase is written by
// ShowcaseControlsScene.cpp and ShowcaseCanvasScene.cpp, the scenes of files of their own use SceneParts.h.
// Each scene's places, sizes and settings stand in the header of its name (BootScene.h for the boot scene's
// kept panels, RunScene.h for both of the run's files, FieldScene.h for the field's); GameScenes.h includes
// them all and keeps what several scenes share.

#include "tools/datafolder/GameScenes.h"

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
#include "game/flow/FlowTexts.h"
#include "game/state/LookupTexts.h"
#include "script_api/transforms/TransformHandle.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/FishingScene.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/SceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// AddGameScenes writes the scenes' builders unqualified.
namespace
{
using namespace game_scenes;
} // namespace

namespace game_scenes
{
// A level that the loader may add over the hub lies below one root "LevelRoot", which the loader destroys as
// it adds the next level or shows the hub again; objects of a level without it would stay beside the next.
void PlaceBelowLevelRoot(DataFolderScene& level)
{
    GameObject& root = MakeInactiveObject(std::string(SceneTexts::kLevelRootName).c_str());
    root.Activate();
    for (GameObject* object : level.gameObjects)
    {
        Transform* transform = object->GetTransformComponent();
        if (transform->GetParent() == nullptr)
            transform->SetParent(root.GetTransformComponent(), kWorldPositionStays | kSilentReparent);
    }
    level.gameObjects.insert(level.gameObjects.begin(), &root);
}

// The levels the flow loads while the hub is the loaded level: all but the boot scene, the title, the hub and
// the run end (the title and the run end replace the hub).
void PlaceAddedLevelsBelowTheirRoots(DataFolderContent& content)
{
    constexpr std::string_view kAddedLevels[] = {
        SceneNames::kCamp,     SceneNames::kTravel,  SceneNames::kEncounter, SceneNames::kInterlude,
        SceneNames::kLevelL3,  SceneNames::kLevelL2, SceneNames::kArcade,    SceneNames::kLevelL1,
        SceneNames::kCrossing, SceneNames::kFishing};
    for (DataFolderScene& level : content.furtherScenes)
        for (std::string_view name : kAddedLevels)
            if (level.path == ScenePath(name))
                PlaceBelowLevelRoot(level);
}
} // namespace game_scenes

// Each further scene becomes a level file; Player/CMakeLists.txt lists them (and its test checks the list).
bool AddGameScenes(DataFolderContent& content)
{
    const bool boot = AddBootScene(content);
    const bool title = AddTitleScene(content);
    const bool hub = AddHubScene(content);
    const bool camp = AddCampScene(content);
    const bool run = AddRunScene(content);
    const bool encounter = AddEncounterScene(content);
    const bool interlude = AddInterludeScene(content);
    // The field scene, loaded from outside a field and again from a field, under the run end's two names.
    const bool fields =
        AddFieldScene(content, LookupTexts::kLevelL3) && AddFieldScene(content, LookupTexts::kLevelL2);
    const bool arcade = AddArcadeScene(content);
    const bool launch = AddLaunchScene(content);
    const bool runEnd = AddRunEndScene(content);
    const bool crossing = AddCrossingScene(content);
    const bool fishing = AddFishingScene(content);
    PlaceAddedLevelsBelowTheirRoots(content);
    content.layerNames.push_back({kObstacleLayer, kObstacleLayerName});
    content.showcaseScenePath = ScenePath(kShowcaseSceneName);
    return boot && title && hub && camp && run && encounter && interlude && runEnd && fields && arcade &&
           launch && crossing && fishing;
}
