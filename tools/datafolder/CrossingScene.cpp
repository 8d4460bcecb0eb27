// The crossing scene and its pieces: the crossing run, its buttons and its music.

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
#include "game/field/AreaMusic.h"
#include "game/field/CreatureTexts.h"
#include "game/field/CrossingConditions.h"
#include "game/field/CrossingPanels.h"
#include "game/field/CrossingPartyDisplay.h"
#include "game/field/CrossingRun.h"
#include "game/field/FacingChoosers.h"
#include "game/field/WanderingTarget.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
// The crossing's looks: one still look per look number, numbered as the stage index asks (six stages, and one
// more for a reaction at the last), look i showing the kit sheet's area of i.
constexpr int32_t kCrossingStageLooks = 7;
template <typename Area>
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* CrossingStageLooks(const char* prefix, const Area& area)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kCrossingStageLooks);
    for (int32_t index = 0; index < kCrossingStageLooks; ++index)
        (*states)[static_cast<uint64_t>(index)] =
            SheetAreaFrame(NewString(std::string(prefix) + std::to_string(index)), area(index));
    return states;
}

// The stage looks all showing the kit sheet's area.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* CrossingStillLooks(const char* prefix, KitSheetArea area)
{
    return CrossingStageLooks(prefix, [area](int32_t) { return area; });
}

// A sheet sprite below the parent at the local point with the looks, active; null when it cannot be made.
SpriteUI::StateSprite* CrossingSprite(DataFolderContent& content, GameObject& parent,
                                      std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                      float width, float height,
                                      ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    GameObject& spriteObject = MakeChild(parent, name);
    spriteObject.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite = SheetSprite(content, spriteObject, width, height);
    if (sprite != nullptr)
        sprite->states = looks;
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    return sprite;
}

// The crossing's run panel, written closed so that nothing in it wakes before a method is chosen: "Run" with
// the crossing run over the raft "Raft" (its rigid body without gravity, its trigger box, its sprite, the
// party display with its four figures and reactions, and the ferry "Ferry" behind it), the drifting things
// "Drift 0" to "Drift 5" below "River" (fixed wandering targets on trigger boxes, shown and sped by the
// conditions) and the result popup prefab below the inactive "Crossing Prefabs": a kit button that shows the
// result, and the button "OK" below it; either leaves for the hub when tapped.
constexpr float kCrossingResultWordSize = 22.0f;
constexpr float kCrossingResultMargin = 16.0f;
bool AddCrossingRun(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& runPanel,
                    CrossingConditions& conditions)
{
    // First in the file: behaviours of equal order wake later objects first, so the sprites have built their
    // looks when the run shows them as it wakes.
    GameObject& runObject = MakeChild(runPanel, "Run");
    scene.push_back(&runObject);
    auto* run = GameBehaviour<CrossingRun>(content, runObject, "CrossingRun");
    if (run == nullptr)
        return false;
    run->conditions = &conditions;
    run->startPosition = {kCrossingStart.x, kCrossingStart.y, kCrossingStart.z};
    run->targetPosition = {kCrossingTarget.x, kCrossingTarget.y, kCrossingTarget.z};
    run->bobClip = GeneratedMusic(content, "Crossing Bob", 660.0);
    run->failClip = GeneratedMusic(content, "Crossing Fail", 147.0);
    run->successClip = GeneratedMusic(content, "Crossing Success", 523.25);

    GameObject& raft = MakeChild(runPanel, "Raft");
    raft.GetTransformComponent()->SetLocalPosition(kCrossingStart);
    // The body before its box, so that the box finds it as both wake with the panel.
    AddComponentsByName(raft, "Rigidbody", "BoxCollider", nullptr);
    auto* body = static_cast<Rigidbody*>(raft.FindComponentExact(ClassID::Rigidbody));
    body->SetUseGravity(false);
    auto* box = static_cast<BoxCollider*>(raft.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(kCrossingRaftWidth, kCrossingRaftHeight, 100.0f));
    box->SetIsTrigger(true);
    SpriteUI::StateSprite* raftLook = SheetSprite(content, raft, kCrossingRaftWidth, kCrossingRaftHeight);
    auto* party = GameBehaviour<CrossingPartyDisplay>(content, raft, "CrossingPartyDisplay");
    if (raftLook == nullptr || party == nullptr)
        return false;
    raftLook->states = CrossingStillLooks("Raft", KitCellArea(KitPictureCorner(KitPicture::Raft)));
    run->mainSprite = raftLook;
    run->mover = Handle<api::GameObject>(raft);
    party->run = run;
    party->reactionInterval = kCrossingReactionInterval;
    party->contactClip = GeneratedMusic(content, "Crossing Contact", 880.0);
    party->figures = NewArray<SpriteUI::StateSpriteBase*>(4);
    party->reactions = NewArray<SpriteUI::StateSpriteBase*>(4);
    bool made = true;
    for (uint64_t k = 0; k < 4; ++k)
    {
        const float x = (static_cast<float>(k) - 1.5f) * (kCrossingFigureSide + 8.0f);
        const std::string figureName = "Figure " + std::to_string(k);
        const std::string reactionName = "Reaction " + std::to_string(k);
        SpriteUI::StateSprite* figure = CrossingSprite(
            content, raft, scene, figureName.c_str(), {x, 0.0f, -1.0f}, kCrossingFigureSide,
            kCrossingFigureSide,
            CrossingStillLooks(figureName.c_str(), KitCellArea(KitPictureCorner(KitPicture::Traveller))));
        // A companion at rest shows nothing over his head; reacting, his call.
        const auto call = [](int32_t look)
        {
            return KitCellArea(look == 0 ? kKitEmptyCorner
                                         : KitScreenPropPictureCorner(ScreenPropPicture::ReactionCall));
        };
        SpriteUI::StateSprite* reaction =
            CrossingSprite(content, raft, scene, reactionName.c_str(), {x, kCrossingFigureSide + 8.0f, -1.0f},
                           kCrossingFigureSide * 0.5f, kCrossingFigureSide * 0.5f,
                           CrossingStageLooks(reactionName.c_str(), call));
        made = made && figure != nullptr && reaction != nullptr;
        (*party->figures)[k] = figure;
        (*party->reactions)[k] = reaction;
    }
    SpriteUI::StateSprite* ferry =
        CrossingSprite(content, raft, scene, "Ferry", {0.0f, -10.0f, 1.0f}, kCrossingRaftWidth * 1.4f,
                       kCrossingRaftHeight * 0.6f, CrossingStillLooks("Ferry", kKitCrossingFerryArea));
    run->extraSprite = ferry;
    raft.Activate();
    scene.push_back(&raft);

    GameObject& river = FieldPiece(&runPanel, scene, "River");
    run->fieldObjects = NewArray<WanderingTarget*>(std::size(kCrossingFieldObjectXs));
    for (size_t index = 0; index < std::size(kCrossingFieldObjectXs); ++index)
    {
        const std::string name = "Drift " + std::to_string(index);
        GameObject& drift = MakeChild(river, name.c_str());
        drift.GetTransformComponent()->SetLocalPosition(
            Vector3f(kCrossingFieldObjectXs[index], kCrossingStart.y, 0.0f));
        AddComponentsByName(drift, "BoxCollider", nullptr);
        auto* driftBox = static_cast<BoxCollider*>(drift.FindComponentExact(ClassID::BoxCollider));
        driftBox->SetSize(Vector3f(kCrossingFieldObjectSide, kCrossingFieldObjectSide, 100.0f));
        driftBox->SetIsTrigger(true);
        SpriteUI::StateSprite* look =
            SheetSprite(content, drift, kCrossingFieldObjectSide, kCrossingFieldObjectSide);
        auto* target = GameBehaviour<WanderingTarget>(content, drift, "WanderingTarget");
        if (look == nullptr || target == nullptr)
            return false;
        // A log drifting whichever way it faces; struck, its splash.
        const FacingRole roles[] = {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2,
                                    FacingRole::BodyA3, FacingRole::BodyA4};
        look->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(std::size(roles) + 1);
        for (size_t role = 0; role < std::size(roles); ++role)
            (*look->states)[role] =
                SheetAreaFrame(NewString(FacingRoleName(roles[role])),
                               KitCellArea(KitScreenPropPictureCorner(ScreenPropPicture::DriftLog)));
        (*look->states)[std::size(roles)] =
            SheetAreaFrame(NewString(CreatureTexts::kDownAnim),
                           KitCellArea(KitScreenPropPictureCorner(ScreenPropPicture::DriftSplash)));
        target->targetSprite = look;
        target->fixed = true;
        target->wanderSpeed = kCrossingWanderSpeed;
        (*run->fieldObjects)[index] = target;
        drift.Activate();
        scene.push_back(&drift);
    }

    GameObject& prefabs = MakeInactiveObject("Crossing Prefabs");
    scene.push_back(&prefabs);
    GameObject& popup = MakeChild(prefabs, "Crossing Result");
    auto* exit = GameBehaviour<CrossingExitButton>(content, popup, "CrossingExitButton");
    // The run writes the result on the button's label: a line for the outcome, one for each loss and one
    // for a companion lost, wrapped within the button at the kit's label size.
    SpriteUI::UIButton* result = scene_parts::TextChildWordButton(
        content, popup, scene, "Result", "", kCrossingResultButton, kCrossingResultSize, exit, "Leave");
    if (result != nullptr)
    {
        SpriteUI::SpriteText& label = *result->textChild;
        label.multiline = true;
        label.characterSize = kCrossingResultWordSize;
        label.maxWidth = kCrossingResultSize.x - 2.0f * kCrossingResultMargin;
    }
    // Below it the way on, "OK", as the run's message popups answer (a tap on the result leaves as well).
    const bool ok = WordButton(content, popup, scene, "OK", "OK", kCrossingResultOkButton,
                               {kPopupButtonWidth, kPopupButtonHeight}, exit, "Leave") != nullptr;
    made = made && exit != nullptr && result != nullptr && ok;
    popup.Activate();
    scene.push_back(&popup);
    run->resultPrefab = Handle<api::GameObject>(popup);
    runObject.Activate();
    return made && ferry != nullptr && run->bobClip != nullptr && run->failClip != nullptr &&
           run->successClip != nullptr && party->contactClip != nullptr;
}

// The crossing's method words are longer than its buttons' labels are wide at the kit font's size ("Wait an
// hour" would run to its button's right edge): their labels are drawn smaller, so that the longest fits. True
// for a button with its label.
constexpr float kCrossingLabelScale = 0.8f;
bool FittedCrossingButton(SpriteUI::SpriteControlBase* button)
{
    if (button == nullptr)
        return false;
    Transform& buttonTransform =
        *static_cast<GameObject*>(button->get_gameObject()->GetCachedPtr())->GetTransformComponent();
    for (size_t index = 0; index < buttonTransform.GetChildCount(); ++index)
    {
        Transform& child = buttonTransform.GetChild(index);
        if (std::string_view(child.GetGameObject()->GetName()) != "Label")
            continue;
        child.SetLocalScale(Vector3f(kCrossingLabelScale, kCrossingLabelScale, 1.0f));
        return true;
    }
    return false;
}

// The crossing scene: its camera, the kit's input manager, a sound player, and the switcher "Crossing
// Switcher" (written closed, so that it hides nothing at the start) over "InfoPanel", open, and "RunPanel",
// closed. The info panel shows the conditions' names, the warning, the perks and the description from
// kCrossingLabelsPosition down, with the buttons "Wait", "Ford", "Raft" and the paid option's "Ferry" in a
// row at kCrossingButtons; the conditions "Conditions" come first in the file, so that they roll before
// the panels start.
// The crossing's music "Area Music": its area's starter, playing a generated tone (E3) at once, as the run's
// music ended with the run's scene (the field's own start chooses the field's music instead).
constexpr double kCrossingMusicTone = 164.81;
bool AddCrossingMusic(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& musicObject = MakeInactiveObject("Area Music");
    auto* music = GameBehaviour<AreaMusic>(content, musicObject, "AreaMusic");
    if (music != nullptr)
    {
        music->clip = GeneratedMusic(content, "Crossing Music", kCrossingMusicTone);
        music->switchAtOnce = true;
    }
    musicObject.Activate();
    scene.push_back(&musicObject);
    return music != nullptr && music->clip != nullptr;
}

bool AddCrossingScene(DataFolderContent& content)
{
    DataFolderScene crossing{ScenePath(kCrossingSceneName), {}};
    std::vector<GameObject*>& scene = crossing.gameObjects;
    AddRunCamera(scene, "Crossing Camera");
    SpriteUI::UIManager::instance = nullptr;
    bool made = AddInputManager(content, scene);
    made = AddSoundPlayer(content, scene) && made;
    made = AddCrossingMusic(content, scene) && made;
    // The popup queue the platform services report an achievement to: a crossing's success unlocks one.
    made = AddAvatarList(content, scene) && made;
    GameObject& conditionsObject = MakeInactiveObject("Conditions");
    auto* conditions = GameBehaviour<CrossingConditions>(content, conditionsObject, "CrossingConditions");
    conditionsObject.Activate();
    scene.push_back(&conditionsObject);
    ScreenSwitcher* switcher =
        MakeSwitcherOver(content, scene, "Crossing Switcher", {"InfoPanel", "RunPanel"});
    if (switcher == nullptr || conditions == nullptr)
        return false;
    auto* switcherObject = static_cast<GameObject*>(switcher->get_gameObject()->GetCachedPtr());
    switcherObject->Deactivate(kDeactivateNormal);
    auto& infoPanel = *static_cast<GameObject*>((*switcher->entries)[0]->panelObject->GetCachedPtr());
    auto& runPanel = *static_cast<GameObject*>((*switcher->entries)[1]->panelObject->GetCachedPtr());
    runPanel.Deactivate(kDeactivateNormal);

    Vector3f at = kCrossingLabelsPosition;
    const auto nextLine = [&at]
    {
        const Vector3f line = at;
        at.y -= kCrossingLabelStep;
        return line;
    };
    GameObject& infoObject = MakeChild(infoPanel, "Info");
    auto* info = GameBehaviour<CrossingInfoPanel>(content, infoObject, "CrossingInfoPanel");
    GameObject& descriptionObject = MakeChild(infoPanel, "Description");
    auto* description = GameBehaviour<CrossingDescription>(content, descriptionObject, "CrossingDescription");
    GameObject& ferryObject = MakeChild(infoPanel, "Ferry Option");
    auto* ferry = GameBehaviour<PaidCrossingOption>(content, ferryObject, "PaidCrossingOption");
    if (info == nullptr || description == nullptr || ferry == nullptr)
        return false;
    info->conditions = conditions;
    info->densityText = LateLabel(content, infoPanel, scene, "Density", nextLine());
    info->speedText = LateLabel(content, infoPanel, scene, "Speed", nextLine());
    SpriteUI::SpriteText* warning = LateLabel(content, infoPanel, scene, "Warning", nextLine());
    info->perkText0 = LateLabel(content, infoPanel, scene, "Perk 0", nextLine());
    info->perkText1 = LateLabel(content, infoPanel, scene, "Perk 1", nextLine());
    description->label = LateLabel(content, infoPanel, scene, "Sentence", nextLine());
    description->conditions = conditions;
    made = made && info->densityText != nullptr && info->speedText != nullptr && warning != nullptr &&
           info->perkText0 != nullptr && info->perkText1 != nullptr && description->label != nullptr;
    // The perk labels stay empty unless a pick brings its perk.
    for (SpriteUI::SpriteText* perk : {info->perkText0, info->perkText1})
        if (perk != nullptr)
            perk->text = NewString("");
    if (warning != nullptr)
    {
        warning->text = NewString("Take care: the water looks treacherous.");
        info->warningObject = warning->get_gameObject();
    }
    info->switcher = switcher;
    info->nextPanel = (*switcher->entries)[1]->panelObject;
    ferry->conditions = conditions;
    ferry->switcher = switcher;
    ferry->nextPanel = info->nextPanel;
    made = made && FittedCrossingButton(WordButton(content, infoPanel, scene, "Wait", "Wait an hour",
                                                   kCrossingButtons[0], kCrossingButtonSize, info, "Wait"));
    made = made &&
           FittedCrossingButton(WordButton(content, infoPanel, scene, "Ford", "Ford it", kCrossingButtons[1],
                                           kCrossingButtonSize, info, "ChooseMethod0"));
    made = made &&
           FittedCrossingButton(WordButton(content, infoPanel, scene, "Raft", "Float a raft",
                                           kCrossingButtons[2], kCrossingButtonSize, info, "ChooseMethod1"));
    ferry->button = WordButton(content, infoPanel, scene, "Ferry", "Take the ferry", kCrossingButtons[3],
                               kCrossingButtonSize, ferry, "Choose");
    made = made && FittedCrossingButton(ferry->button);
    for (GameObject* part : {&infoObject, &descriptionObject, &ferryObject})
    {
        part->Activate();
        scene.push_back(part);
    }
    made = AddCrossingRun(content, scene, runPanel, *conditions) && made;
    content.furtherScenes.push_back(crossing);
    SpriteUI::UIManager::instance = nullptr;
    return made;
}
} // namespace game_scenes
