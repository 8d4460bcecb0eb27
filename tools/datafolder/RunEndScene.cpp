// The run end scene.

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
#include "game/screens/RunEndScreens.h"
#include "game/screens/RunRecordEntryScreen.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"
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
// The run end "GameOver": "Run End Camera", "UI" with the kit's input manager, "Sounds" with a sound player,
// the toggle list with its perks, "Avatar List" for the achievements' popups; "Run End" with the run end
// screen over its closed "Run Won" and "Run Lost", each with its line; "Run Record" with the run record entry
// (its title, leader line, begin button, three fields, record line, the closed entry and done panels, the
// done panel's next and share buttons), whose next object is the closed "Score Tally": the tally screen with
// its tally text below "Tally Reveal", its clicks, final sound, music and award sound, the closed award panel
// with its count, and the closed "After Tally" holding the continue, score table, share link and feed post
// buttons.
bool AddRunEndScene(DataFolderContent& content)
{
    DataFolderScene runEnd{ScenePath(SceneTexts::kGameOverScene), {}};
    std::vector<GameObject*>& scene = runEnd.gameObjects;
    AddRunCamera(scene, "Run End Camera");
    SpriteUI::UIManager::instance = nullptr;
    bool made = AddInputManager(content, scene);
    made = AddSoundPlayer(content, scene) && made;
    made = AddToggleList(content, scene, true) && made;
    // The achievements a won run's end unlocks show their popups over the run end.
    made = AddAvatarList(content, scene) && made;
    constexpr Vector2f kButtonSize{240.0f, 80.0f};

    GameObject& endObject = MakeInactiveObject("Run End");
    auto* end = GameBehaviour<RunEndScreen>(content, endObject, "RunEndScreen");
    scene.push_back(&endObject);
    GameObject& won = MakeChild(endObject, "Run Won");
    GameObject& lost = MakeChild(endObject, "Run Lost");
    scene.insert(scene.end(), {&won, &lost});
    made =
        made && end != nullptr &&
        PanelLabel(content, won, scene, "Won Text", kRunEndTextPosition, "The road is done.") != nullptr &&
        PanelLabel(content, lost, scene, "Lost Text", kRunEndTextPosition, "The road ends here.") != nullptr;
    if (end != nullptr)
    {
        end->successObject = Handle<api::GameObject>(won);
        end->failureObject = Handle<api::GameObject>(lost);
    }

    GameObject& tallyObject = MakeInactiveObject("Score Tally");
    auto* tally = GameBehaviour<ScoreTallyScreen>(content, tallyObject, "ScoreTallyScreen");
    scene.push_back(&tallyObject);
    if (tally == nullptr)
        return false;
    // The written scene keeps no constructor values.
    tally->lineDelay = 0.5f;
    tally->lineWidth = kTallyLineWidth;
    GameObject& reveal = MakeChild(tallyObject, "Tally Reveal");
    scene.push_back(&reveal);
    tally->revealObject = Handle<api::GameObject>(reveal);
    tally->tallyLabel = ChildLabel(content, tallyObject, scene, "Tally Text", kTallyTextPosition);
    // The tally's texts are added to the label's own as they show: it starts empty.
    if (tally->tallyLabel != nullptr)
        tally->tallyLabel->text = NewString("");
    reveal.Activate();
    tally->clickA = GeneratedMusic(content, "Tally Click A", 880.0);
    tally->clickB = GeneratedMusic(content, "Tally Click B", 987.77);
    tally->finalSound = GeneratedMusic(content, "Tally Final", 1046.5);
    tally->music = GeneratedMusic(content, "Tally Music", 261.63);
    tally->awardSound = GeneratedMusic(content, "Tally Award", 1318.51);
    GameObject& award = MakeChild(tallyObject, "Award Panel");
    scene.push_back(&award);
    tally->awardPanel = Handle<api::GameObject>(award);
    tally->awardLabel = ChildLabel(content, award, scene, "Award Text", kTallyAwardPosition);
    GameObject& after = MakeChild(tallyObject, "After Tally");
    scene.push_back(&after);
    tally->afterObject = Handle<api::GameObject>(after);
    SpriteUI::UIButton* share = WordButton(content, after, scene, "Share Score", "Share", kTallyShareButton,
                                           kButtonSize, tally, "OpenShareLink");
    SpriteUI::UIButton* post = WordButton(content, after, scene, "Post Score", "Post", kTallyPostButton,
                                          kButtonSize, tally, "PostToFeed");
    if (share != nullptr && post != nullptr)
    {
        tally->firstShareControl = share->get_gameObject();
        tally->secondShareControl = post->get_gameObject();
    }
    made = made && tally->tallyLabel != nullptr && tally->awardLabel != nullptr && share != nullptr &&
           post != nullptr && tally->clickA != nullptr && tally->clickB != nullptr &&
           tally->finalSound != nullptr && tally->music != nullptr && tally->awardSound != nullptr &&
           WordButton(content, after, scene, "Continue", "Continue", kTallyContinueButton, kButtonSize, tally,
                      "Continue") != nullptr &&
           WordButton(content, after, scene, "Score Table", "Scores", kTallyScoresButton, kButtonSize, tally,
                      "ShowScoreTable") != nullptr;

    GameObject& recordObject = MakeInactiveObject("Run Record");
    auto* record = GameBehaviour<RunRecordEntryScreen>(content, recordObject, "RunRecordEntryScreen");
    scene.push_back(&recordObject);
    if (record == nullptr)
        return false;
    record->beginDelay = kRecordBeginDelay;
    record->nextObject = Handle<api::GameObject>(tallyObject);
    record->startSound = GeneratedMusic(content, "Record Start", 659.25);
    GameObject& title = MakeChild(recordObject, "Record Title");
    scene.push_back(&title);
    record->titleObject = Handle<api::GameObject>(title);
    made = made && PanelLabel(content, title, scene, "Record Heading", kRecordTitlePosition,
                              "Leave a word for the road") != nullptr;
    record->leaderLabel = LateLabel(content, recordObject, scene, "Record Leader", kRecordLeaderPosition);
    SpriteUI::UIButton* begin = WordButton(content, recordObject, scene, "Record Begin", "Begin",
                                           kRecordBeginButton, kButtonSize, record, "Begin");
    SpriteUI::UITextField** fields[] = {&record->firstField, &record->secondField, &record->thirdField};
    for (size_t index = 0; index < std::size(fields); ++index)
    {
        *fields[index] =
            NameField(content, recordObject, scene, ("Record Field " + std::to_string(index)).c_str(),
                      kRecordFieldPositions[index]);
        made = made && *fields[index] != nullptr;
        if (*fields[index] != nullptr)
            (*fields[index])->get_gameObject()->SetActive(false);
    }
    record->recordLabel = ChildLabel(content, recordObject, scene, "Record Text", kRecordTextPosition);
    // Empty while the words are typed: the entry's finish writes them.
    if (record->recordLabel != nullptr)
        record->recordLabel->text = NewString("");
    GameObject& entryPanel = MakeChild(recordObject, "Record Entry");
    GameObject& donePanel = MakeChild(recordObject, "Record Done");
    scene.insert(scene.end(), {&entryPanel, &donePanel});
    record->entryPanel = Handle<api::GameObject>(entryPanel);
    record->donePanel = Handle<api::GameObject>(donePanel);
    SpriteUI::UIButton* recordShare = WordButton(content, donePanel, scene, "Record Share", "Share",
                                                 kRecordShareButton, kButtonSize, record, "OpenShareLink");
    made = made && record->startSound != nullptr && record->leaderLabel != nullptr && begin != nullptr &&
           record->recordLabel != nullptr && recordShare != nullptr &&
           WordButton(content, donePanel, scene, "Record Next", "Next", kRecordNextButton, kButtonSize,
                      record, "Next") != nullptr;
    if (begin != nullptr && recordShare != nullptr)
    {
        record->beginButton = begin->get_gameObject();
        record->shareButton = recordShare->get_gameObject();
        begin->get_gameObject()->SetActive(false);
        record->recordLabel->get_gameObject()->SetActive(false);
    }
    endObject.Activate();
    recordObject.Activate();
    content.furtherScenes.push_back(runEnd);
    SpriteUI::UIManager::instance = nullptr;
    return made;
}
} // namespace game_scenes
