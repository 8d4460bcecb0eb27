// The hub "Hub" and its pieces: the trading panel and the home panel.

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
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/TradingPanel.h"
#include "game/flow/TradingTexts.h"
#include "game/screens/SceneLinkButton.h"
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
#include "tools/datafolder/HubSceneryObjects.h"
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
// The trader figures' looks: the five poses the panel deals by index (standing, hands on hips, offering a
// sack, pointing, arms crossed), then the pose it plays by name, waving.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* TraderPoses()
{
    constexpr ScreenPropPicture kPoses[] = {
        ScreenPropPicture::TraderStanding, ScreenPropPicture::TraderHandsOnHips,
        ScreenPropPicture::TraderOffering, ScreenPropPicture::TraderPointing,
        ScreenPropPicture::TraderArmsCrossed};
    const auto pose = [](const std::string& name, ScreenPropPicture picture)
    { return SheetAreaFrame(NewString(name), KitCellArea(KitScreenPropPictureCorner(picture))); };
    auto* poses = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(std::size(kPoses) + 1);
    for (size_t index = 0; index < std::size(kPoses); ++index)
        (*poses)[index] = pose("Pose" + std::to_string(index), kPoses[index]);
    (*poses)[std::size(kPoses)] =
        pose(std::string(TradingTexts::kPoseAnimation), ScreenPropPicture::TraderWaving);
    return poses;
}

// The hub's trading panel on the switcher's closed panel: its labels (they wake once they have the kit's
// font), three trader figures, the empty note (a control whose text the panel sets) and its buttons: accept
// and reroll on the panel, leave back to the switcher's home.
bool AddTradingPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                     ScreenSwitcher& switcher)
{
    auto* panel = GameBehaviour<TradingPanel>(content, panelObject, "TradingPanel");
    if (panel == nullptr)
        return false;
    panel->switcher = &switcher;
    panel->countersLabel = LateLabel(content, panelObject, scene, "Counters", kHubCountersPosition);
    // The counters are numbers only: the key under them says which supply each one counts.
    SpriteUI::SpriteText* key =
        LateLabel(content, panelObject, scene, "Counter Names", kHubCounterNamesPosition);
    if (key != nullptr)
    {
        key->text = NewString(kHubCounterNames);
        // It wraps before the edge of a 4:3 view, in the two lines above the offer.
        WrapBeforeViewEdge(key, kHubCounterNamesPosition.x, kNarrowestViewHalfWidth);
    }
    panel->offerLabel = LateLabel(content, panelObject, scene, "Offer", kHubOfferPosition);
    // The trader's sentence wraps before the edge of a 4:3 view, above the remaining trades.
    WrapBeforeViewEdge(panel->offerLabel, kHubOfferPosition.x, kNarrowestViewHalfWidth);
    panel->remainingLabel = LateLabel(content, panelObject, scene, "Remaining", kHubRemainingPosition);
    bool made = panel->countersLabel != nullptr && key != nullptr && panel->offerLabel != nullptr &&
                panel->remainingLabel != nullptr;
    constexpr uint64_t kFigures = 3;
    panel->figures = NewArray<SpriteUI::StateSpriteBase*>(kFigures);
    for (uint64_t index = 0; index < kFigures; ++index)
    {
        GameObject& figureObject = MakeChild(panelObject, ("Trader " + std::to_string(index + 1)).c_str());
        figureObject.GetTransformComponent()->SetLocalPosition(
            {kHubFigurePosition.x + kHubFigureStep * static_cast<float>(index), kHubFigurePosition.y,
             kHubFigurePosition.z});
        SpriteUI::StateSprite* figure = SheetSprite(content, figureObject, kHubFigureSide, kHubFigureSide);
        if (figure != nullptr)
            figure->states = TraderPoses();
        (*panel->figures)[index] = figure;
        made = made && figure != nullptr;
        figureObject.Activate();
        scene.push_back(&figureObject);
    }
    // Wide enough for the panel's note at the kit's label size, "Come back at the next stop.".
    constexpr Vector2f kNoteSize{880.0f, 60.0f};
    panel->emptyNote =
        SizedButton(content, panelObject, scene, "Empty Note", kHubEmptyNotePosition, kNoteSize, nullptr, "");
    constexpr Vector2f kButtonSize{kPopupButtonWidth, kPopupButtonHeight};
    panel->acceptButton = WordButton(content, panelObject, scene, "Accept", "Accept", kHubAcceptButton,
                                     kButtonSize, panel, "AcceptOffer");
    const bool reroll = WordButton(content, panelObject, scene, "Reroll", "Wait for others", kHubRerollButton,
                                   kButtonSize, panel, "RequestReroll") != nullptr;
    // Its caption is the text the panel gives it.
    panel->leaveButton = SizedButton(content, panelObject, scene, "Leave", kHubLeaveButton, kButtonSize,
                                     &switcher, "ShowFixedPanel");
    return made && panel->emptyNote != nullptr && panel->acceptButton != nullptr && reroll &&
           panel->leaveButton != nullptr;
}

// The hub's home panel: "Trade" shows the trading panel, "Travel on" links to the run scene, which the loader
// adds over the hub.
bool AddHubHomePanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                     ScreenSwitcher& switcher)
{
    constexpr Vector2f kButtonSize{kPopupButtonWidth, kPopupButtonHeight};
    const bool trade = WordButton(content, panelObject, scene, "Trade", "Trade", kHubTradeButton, kButtonSize,
                                  &switcher, "ShowScreen1") != nullptr;
    // The button names no target and no method: the link's start makes them its own.
    SpriteUI::UIButton* travel = WordButton(content, panelObject, scene, "Travel On", "Travel on",
                                            kHubTravelOnButton, kButtonSize, nullptr, "");
    if (travel == nullptr)
        return false;
    auto* link = GameBehaviour<SceneLinkButton>(
        content, *static_cast<GameObject*>(travel->get_gameObject()->GetCachedPtr()), "SceneLinkButton");
    if (link == nullptr)
        return false;
    link->sceneName = NewString(SceneNames::kTravel);
    return trade;
}

// The hub "Hub": everything below its root "HubRoot", which the scene loader hides while a scene is added
// over the hub, so that the hub's camera and input manager sleep then and the added scene's take over. The
// hub opens on its home panel, written shown under a switcher written closed (whose start would hide every
// panel); the trading panel is written closed and rolls its offers as it is shown.
constexpr float kHubCameraDepth = 1.0f;

bool AddHubScene(DataFolderContent& content)
{
    DataFolderScene hub{ScenePath(Morrowcart::SceneTexts::kHubScene), {}};
    std::vector<GameObject*>& scene = hub.gameObjects;
    GameObject& root = MakeInactiveObject(std::string(Morrowcart::SceneTexts::kHubRootName).c_str());
    root.Activate();
    scene.push_back(&root);
    const auto belowRoot = [&](size_t firstObject)
    {
        for (size_t index = firstObject; index < scene.size(); ++index)
        {
            Transform* transform = scene[index]->GetTransformComponent();
            if (transform->GetParent() == nullptr)
                transform->SetParent(root.GetTransformComponent(), kWorldPositionStays);
        }
    };
    size_t first = scene.size();
    AddRunCamera(scene, "Hub Camera");
    // Drawn after the kept boot scene's camera.
    if (auto* camera = static_cast<Camera*>(scene.back()->FindComponentExact(ClassID::Camera)))
        camera->SetDepth(kHubCameraDepth);
    SpriteUI::UIManager::instance = nullptr;
    bool made = AddInputManager(content, scene);
    // The popup queue the platform services report an achievement to, below the root with the hub's own.
    made = AddAvatarList(content, scene) && made;
    ScreenSwitcher* switcher = MakeSwitcherOver(content, scene, "Hub Switcher",
                                                {Morrowcart::SceneTexts::kFixedPanelName, "TradingPanel"});
    belowRoot(first);
    if (switcher == nullptr)
        return false;
    static_cast<GameObject*>(switcher->get_gameObject()->GetCachedPtr())->Deactivate(kDeactivateNormal);
    GameObject* panelObjects[2];
    for (size_t index = 0; index < std::size(panelObjects); ++index)
        panelObjects[index] =
            static_cast<GameObject*>((*switcher->entries)[index]->panelObject->GetCachedPtr());
    panelObjects[1]->Deactivate(kDeactivateNormal);
    switcher->currentPanel = (*switcher->entries)[0]->panelObject;
    made = AddHubHomePanel(content, scene, *panelObjects[0], *switcher) && made;
    made = AddTradingPanel(content, scene, *panelObjects[1], *switcher) && made;
    made = AddHubSceneryObjects(content, root, scene) && made;
    content.furtherScenes.push_back(hub);
    SpriteUI::UIManager::instance = nullptr;
    return made;
}
} // namespace game_scenes
