// The interlude scene.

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
#include "game/screens/PhraseScreen.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "sprite_ui/input/UIManager.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/ScreenHelperPlacements.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
// The interlude "Interlude": "Interlude Camera" (drawn through the interlude's vignette), "UI" with the kit's
// input manager, "Sounds" with a sound player and "Phrase Screen" with the phrase screen (its phrase text and
// reward line, the closed reactions and reward object, an opening and two reaction clips) over its continue
// button.
bool AddInterludeScene(DataFolderContent& content)
{
    DataFolderScene interlude{ScenePath(TimeSkipTexts::kEndingLevelB), {}};
    std::vector<GameObject*>& scene = interlude.gameObjects;
    AddRunCamera(scene, "Interlude Camera");
    bool made = AddInterludeScreenHelpers(content, *scene.back());
    // The scenes wake together as they are written: this scene's input manager is the instance while it is
    // made.
    SpriteUI::UIManager::instance = nullptr;
    made = AddInputManager(content, scene) && made;
    made = AddSoundPlayer(content, scene) && made;
    // The popup queue the platform services report an achievement to: a phrase's reward unlocks some.
    made = AddAvatarList(content, scene) && made;
    GameObject& screenObject = MakeInactiveObject("Phrase Screen");
    auto* screen = GameBehaviour<PhraseScreen>(content, screenObject, "PhraseScreen");
    scene.push_back(&screenObject);
    if (screen == nullptr)
        return false;
    // The written scene keeps no constructor values.
    screen->phraseIndex = -1;
    screen->phraseText = LateLabel(content, screenObject, scene, "Phrase Text", kInterludePhrasePosition);
    auto closedPiece = [&](const char* name)
    {
        GameObject& piece = MakeChild(screenObject, name);
        scene.push_back(&piece);
        return &piece;
    };
    // The reward line shows with the reward object, once the screen has written a reward on it.
    GameObject* reward = closedPiece("Reward");
    screen->rewardObject = Handle<api::GameObject>(*reward);
    screen->rewardText = LateLabel(content, *reward, scene, "Reward Text", kInterludeRewardPosition);
    screen->defaultReaction = Handle<api::Component>(*closedPiece("Reaction")->GetTransformComponent());
    api::Component** reactions[] = {&screen->reaction0, &screen->reaction1, &screen->reaction2,
                                    &screen->reaction3};
    for (size_t index = 0; index < std::size(reactions); ++index)
        *reactions[index] = Handle<api::Component>(
            *closedPiece(("Reaction " + std::to_string(index)).c_str())->GetTransformComponent());
    // The opening clip C5; the reactions E5 and G5.
    screen->openClip = GeneratedMusic(content, "Interlude Opening", 523.25);
    screen->reactionClips = NewArray<api::AudioClip*>(2);
    (*screen->reactionClips)[0] = GeneratedMusic(content, "Interlude Reaction A", 659.25);
    (*screen->reactionClips)[1] = GeneratedMusic(content, "Interlude Reaction B", 783.99);
    made = made && screen->phraseText != nullptr && screen->rewardText != nullptr &&
           screen->openClip != nullptr && (*screen->reactionClips)[0] != nullptr &&
           (*screen->reactionClips)[1] != nullptr &&
           WordButton(content, screenObject, scene, "Continue", "Continue", kInterludeContinueButton,
                      {240.0f, 80.0f}, screen, "Continue") != nullptr;
    screenObject.Activate();
    content.furtherScenes.push_back(interlude);
    SpriteUI::UIManager::instance = nullptr;
    return made;
}
} // namespace game_scenes
