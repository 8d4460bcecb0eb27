// The game's scenes in the data folder, in this order:
//   helpers that make objects, behaviours and prefabs;
//   the boot scene and its screen switchers;
//   the run scene's parts: events, sound player, kit labels and sprites, popups, input manager, avatar list,
//   terrain strips, camera, route picks, toggle list and route screen; then the run scene itself;
//   the encounter scene; the scenes made of a root only; AddGameScenes, which adds them all.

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
#include "game/MorrowcartImage.h"
#include "game/content/TextDatabase.h"
#include "game/field/ActorTexts.h"
#include "game/field/AimingActor.h"
#include "game/field/ArcadeRunManager.h"
#include "game/field/ArcadeTexts.h"
#include "game/field/ArcadeTriggers.h"
#include "game/field/AreaMusic.h"
#include "game/field/BossBody.h"
#include "game/field/BossTexts.h"
#include "game/field/CarrierBody.h"
#include "game/field/CarrierTexts.h"
#include "game/field/ChargingBody.h"
#include "game/field/ChaserSpawner.h"
#include "game/field/ClimbRace.h"
#include "game/field/ClimbRaceTexts.h"
#include "game/field/CreatureTexts.h"
#include "game/field/CrossingConditions.h"
#include "game/field/CrossingPanels.h"
#include "game/field/CrossingPartyDisplay.h"
#include "game/field/CrossingRun.h"
#include "game/field/DeliveryPoint.h"
#include "game/field/DirectionalActor.h"
#include "game/field/EightWayActor.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldEventDialog.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldIntroPanels.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldShot.h"
#include "game/field/FieldTexts.h"
#include "game/field/GridAimLine.h"
#include "game/field/Kind19Set.h"
#include "game/field/Kind19Texts.h"
#include "game/field/KindSets.h"
#include "game/field/LivesHud.h"
#include "game/field/NamedToggleList.h"
#include "game/field/ObstacleClearer.h"
#include "game/field/PointerActor.h"
#include "game/field/RisingTarget.h"
#include "game/field/RotorCrank.h"
#include "game/field/RunExits.h"
#include "game/field/RunnerTexts.h"
#include "game/field/SecondAimingActor.h"
#include "game/field/SideCharger.h"
#include "game/field/SkittishBody.h"
#include "game/field/SlideInMover.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/field/SteeringBody.h"
#include "game/field/SteeringControls.h"
#include "game/field/SupplyPickup.h"
#include "game/field/ThreeStageTarget.h"
#include "game/field/Thrower.h"
#include "game/field/ThrowerBody.h"
#include "game/field/ThrownObject.h"
#include "game/field/ToggleTexts.h"
#include "game/field/WanderingTarget.h"
#include "game/field/WheelEvent.h"
#include "game/field/WheelTexts.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/CategoryPicker.h"
#include "game/flow/EncounterScreen.h"
#include "game/flow/EventPrompt.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/GoalBanner.h"
#include "game/flow/KindDefinition.h"
#include "game/flow/LevelRestarter.h"
#include "game/flow/MemberPickPanel.h"
#include "game/flow/MessagePopup.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RouteScreenTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/RunEventGenerator.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SaveChoicePanel.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/ShakeEffect.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/TradingPanel.h"
#include "game/flow/TradingTexts.h"
#include "game/input/DialogInputAdapter.h"
#include "game/input/MenuNavigator.h"
#include "game/input/PauseMenuInput.h"
#include "game/input/StickIndicator.h"
#include "game/screens/AchievementGrid.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/AvatarList.h"
#include "game/screens/BootHandOff.h"
#include "game/screens/DebugPanel.h"
#include "game/screens/DebugPanelTexts.h"
#include "game/screens/EventPopup.h"
#include "game/screens/GoalsPanel.h"
#include "game/screens/HelpPagesPanel.h"
#include "game/screens/LaunchResultScreens.h"
#include "game/screens/LaunchScreen.h"
#include "game/screens/LaunchTexts.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/MenuTexts.h"
#include "game/screens/NameEntryScreens.h"
#include "game/screens/NameEntryTexts.h"
#include "game/screens/NoticeLabel.h"
#include "game/screens/OptionSelectScreen.h"
#include "game/screens/OptionsPanel.h"
#include "game/screens/PartyLook.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PauseMenuOpener.h"
#include "game/screens/PhraseGallery.h"
#include "game/screens/PhraseList.h"
#include "game/screens/PhraseScreen.h"
#include "game/screens/RepairGame.h"
#include "game/screens/RosterPanel.h"
#include "game/screens/RoutePath.h"
#include "game/screens/RunEndScreens.h"
#include "game/screens/RunRecordEntryScreen.h"
#include "game/screens/RunStartLinks.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/SceneLinkButton.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/ScoreTablePanel.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/ScreenUtilities.h"
#include "game/screens/ScrollingTileRow.h"
#include "game/screens/SetupTexts.h"
#include "game/screens/ShopPanels.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/SlideReveal.h"
#include "game/screens/SlotTextEntry.h"
#include "game/screens/SmallPanels.h"
#include "game/screens/StagePicker.h"
#include "game/screens/StatusBoard.h"
#include "game/screens/StopServices.h"
#include "game/screens/StopTexts.h"
#include "game/screens/SupplyAllocation.h"
#include "game/screens/TimeSkipPanel.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TimedFade.h"
#include "game/screens/TitleMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/screens/ToggleListPanel.h"
#include "game/screens/TouchInput.h"
#include "game/screens/TradePanel.h"
#include "game/screens/TradePanelTexts.h"
#include "game/screens/TravelScreen.h"
#include "game/screens/TravelStatsText.h"
#include "game/screens/WaitPanel.h"
#include "game/screens/YawSpinner.h"
#include "game/services/AchievementRecord.h"
#include "game/services/ServiceTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIListItemContainer.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/ArcadeWords.h"
#include "tools/datafolder/AudioScene.h"
#include "tools/datafolder/ControlWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/FieldCourseObjects.h"
#include "tools/datafolder/FieldKindObjects.h"
#include "tools/datafolder/FieldWords.h"
#include "tools/datafolder/FishingScene.h"
#include "tools/datafolder/HubSceneryObjects.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/LaunchWords.h"
#include "tools/datafolder/PanelBackdrop.h"
#include "tools/datafolder/PauseMenuWords.h"
#include "tools/datafolder/RunPanels.h"
#include "tools/datafolder/RunWords.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/ScreenHelperPlacements.h"
#include "tools/datafolder/SlotNameWords.h"
#include "tools/datafolder/TitleWords.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using namespace Morrowcart;

constexpr float kCameraDistance = 10.0f;
// The popups' label and buttons, in world units from the popup's middle.
constexpr Vector3f kPopupTextPosition{-200.0f, 150.0f, -1.0f};
constexpr Vector3f kPopupFirstButton{0.0f, kPopupButtonY, -1.0f};
constexpr Vector3f kPopupSecondButton{0.0f, -160.0f, -1.0f};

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

// The game object, its components and its children's, appended to the shared assets: a prefab there is an
// asset, which never runs; its clones do.
void AddPrefab(DataFolderContent& content, GameObject& prefab)
{
    content.sharedAssets.push_back(&prefab);
    for (size_t index = 0; index < prefab.GetComponentCount(); ++index)
        content.sharedAssets.push_back(&prefab.GetComponentAtIndex(index));
    Transform& transform = *prefab.GetTransformComponent();
    for (size_t index = 0; index < transform.GetChildCount(); ++index)
        AddPrefab(content, *transform.GetChild(index).GetGameObject());
}

// The loader prefab with its strip prefab, self-active, in the shared assets; null when a behaviour cannot be
// made.
GameObject* MakeLoaderPrefab(DataFolderContent& content)
{
    GameObject& strip = MakeInactiveObject("Strip");
    const bool sprite = KitBehaviour<SpriteUI::SimpleSprite>(content, strip, "SimpleSprite") != nullptr;
    GameObject& loaderObject = MakeInactiveObject("Loader");
    auto* loader = GameBehaviour<SceneLoader>(content, loaderObject, "SceneLoader");
    if (loader != nullptr)
        loader->stripPrefab = Handle<api::Object>(strip);
    strip.Activate();
    loaderObject.Activate();
    AddPrefab(content, strip);
    AddPrefab(content, loaderObject);
    return sprite && loader != nullptr ? &loaderObject : nullptr;
}

// The event prompt prefab, self-active, in the shared assets: the scene's sequence that the controller
// spawns.
GameObject* MakeEventPromptPrefab(DataFolderContent& content)
{
    GameObject& promptObject = MakeInactiveObject("Event Prompt");
    const bool prompt = GameBehaviour<EventPrompt>(content, promptObject, "EventPrompt") != nullptr;
    promptObject.Activate();
    AddPrefab(content, promptObject);
    return prompt ? &promptObject : nullptr;
}

// A switcher over the panels "MainPanel" and "OptionsPanel", each a kit panel deactivated when dismissed, the
// first the default; its objects are appended to the scene's. None when a behaviour cannot be made.
ScreenSwitcher* MakeSwitcherOver(DataFolderContent& content, std::vector<GameObject*>& scene,
                                 const char* name, std::initializer_list<std::string_view> panels)
{
    GameObject& switcherObject = MakeInactiveObject(name);
    auto* switcher = GameBehaviour<ScreenSwitcher>(content, switcherObject, "ScreenSwitcher");
    const std::vector<std::string_view> panelNames(panels);
    bool made = switcher != nullptr;
    if (made)
        switcher->entries = NewArray<PanelEntry*>(panelNames.size());
    for (size_t index = 0; index < panelNames.size(); ++index)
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
    return made ? switcher : nullptr;
}

ScreenSwitcher* MakeSwitcher(DataFolderContent& content, std::vector<GameObject*>& scene, const char* name)
{
    return MakeSwitcherOver(content, scene, name,
                            {SceneTexts::kFixedPanelName, SceneTexts::kRestartPanelName});
}

bool AddSwitcher(DataFolderContent& content, std::vector<GameObject*>& scene, const char* name)
{
    return MakeSwitcher(content, scene, name) != nullptr;
}

SpriteUI::UIButton* PopupButton(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                api::MonoBehaviour* target, const char* method);
GameObject* MakeNoticePrefab(DataFolderContent& content, GameObject& holder);
GameObject* MakeTimeSkipPrefab(DataFolderContent& content, GameObject& holder,
                               std::vector<GameObject*>& scene);
SpriteUI::SpriteText* ChildLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at);
GameObject& TitlePiece(GameObject* parent, std::vector<GameObject*>& scene, const char* name, Vector3f at);

// An orthographic camera of the run's view at (0, 0, -10), for the player's one display; null when none was
// added.
Camera* AddViewCamera(GameObject& cameraObject)
{
    AddMainCameraView(cameraObject);
    auto* camera = static_cast<Camera*>(cameraObject.FindComponentExact(ClassID::Camera));
    if (camera != nullptr)
    {
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kRunViewHeight * 0.5f);
    }
    return camera;
}

bool AddAchievementGrid(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene);
bool AddAchievementDetail(DataFolderContent& content, GameObject& panel, GameObject& holder,
                          GameObject& iconPrefab, std::vector<GameObject*>& scene);
bool AddHelpPages(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene);
bool AddPhraseGallery(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene);
bool AddMemberPickPanel(DataFolderContent& content, std::vector<GameObject*>& scene);
bool AddOptionsPanel(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene);
bool AddDebugOverlay(DataFolderContent& content, GameObject& overlay, std::vector<GameObject*>& scene,
                     SceneController& controller);

SpriteUI::UIButton* WordButton(DataFolderContent& content, GameObject& parent,
                               std::vector<GameObject*>& scene, const char* name, const char* word,
                               Vector3f at, Vector2f size, api::MonoBehaviour* target, const char* method);
SpriteUI::SpriteText* LateLabel(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at);

// The score table "Score Table", kept with the scene controller: its title, columns and message labels, the
// buttons of its board menu "Score Boards" (categories 1 to 4, then the overall board) and scope menu "Score
// Scopes" (local, then the two online scopes), both closed, the buttons opening them, its online controls
// "Score Paging" (back 100, back 10, forward 10, forward 100, the jump to the player's place, the reload),
// the sign-in control (its text on its label) and the close button. Written closed: see
// WakeScoreTableOnceFontsAreGiven.
GameObject* AddScoreTable(DataFolderContent& content, GameObject& controllerObject,
                          std::vector<GameObject*>& scene)
{
    GameObject& tableObject = MakeChild(controllerObject, "Score Table");
    auto* table = GameBehaviour<ScoreTablePanel>(content, tableObject, "ScoreTablePanel");
    scene.push_back(&tableObject);
    if (table == nullptr)
        return nullptr;
    constexpr Vector2f kButtonSize{200.0f, 60.0f};
    constexpr Vector2f kPagingSize{140.0f, 60.0f};
    // Its backdrop lies behind its controls (at z -6), in front of the pause menu's panels.
    constexpr float kScoreBackdropDepth = -5.5f;
    bool made = AddBackdrop(content, tableObject, scene, kScoreBackdropDepth);
    table->titleText = LateLabel(content, tableObject, scene, "Score Title", kScoreTitlePosition);
    table->namesText = LateLabel(content, tableObject, scene, "Score Names", kScoreNamesPosition);
    table->valuesText = LateLabel(content, tableObject, scene, "Score Values", kScoreValuesPosition);
    table->messageText = LateLabel(content, tableObject, scene, "Score Message", kScoreMessagePosition);
    made = made && table->titleText != nullptr && table->namesText != nullptr &&
           table->valuesText != nullptr && table->messageText != nullptr;

    GameObject& boards = MakeChild(tableObject, "Score Boards");
    scene.push_back(&boards);
    table->boardMenu = Handle<api::GameObject>(boards);
    const char* boardWords[] = {"Gentle", "Fair", "Hard", "Harsh", "All roads"};
    const char* boardMethods[] = {"ShowBoard1", "ShowBoard2", "ShowBoard3", "ShowBoard4", "ShowOverallBoard"};
    for (size_t index = 0; index < std::size(boardWords); ++index)
    {
        SpriteUI::UIButton* button =
            WordButton(content, boards, scene, (std::string("Board ") + boardWords[index]).c_str(),
                       boardWords[index], kScoreBoardButtons[index], kButtonSize, table, boardMethods[index]);
        made = made && button != nullptr;
        if (index == std::size(boardWords) - 1)
            table->boardMenuControl = button;
    }
    GameObject& scopes = MakeChild(tableObject, "Score Scopes");
    scene.push_back(&scopes);
    table->scopeMenu = Handle<api::GameObject>(scopes);
    const char* scopeWords[] = {"This device", "Everyone", "Friends"};
    const char* scopeMethods[] = {"ShowLocalScope", "ShowScope1", "ShowScope2"};
    for (size_t index = 0; index < std::size(scopeWords); ++index)
        made = made && WordButton(content, scopes, scene, (std::string("Scope ") + scopeWords[index]).c_str(),
                                  scopeWords[index], kScoreScopeButtons[index], kButtonSize, table,
                                  scopeMethods[index]) != nullptr;
    made = made &&
           WordButton(content, tableObject, scene, "Boards", "Boards", kScoreBoardsButton, kButtonSize, table,
                      "ShowBoardMenu") != nullptr &&
           WordButton(content, tableObject, scene, "Scopes", "Scopes", kScoreScopesButton, kButtonSize, table,
                      "OnScopeButton") != nullptr &&
           WordButton(content, tableObject, scene, "Close", "Close", kScoreCloseButton, kButtonSize, table,
                      "Close") != nullptr;
    SpriteUI::UIButton* signIn =
        scene_parts::TextChildWordButton(content, tableObject, scene, "Sign In", "Sign in",
                                         kScoreSignInButton, kButtonSize, table, "OnScopeButton");
    if (signIn != nullptr)
    {
        // Sized for the longest caption the table gives it.
        FitWordToControl(*signIn->textChild, ServiceTexts::kSocialAlternateLabelText, kButtonSize.x,
                         kButtonSize.y);
        signIn->textChild->text = NewString("Sign in");
    }
    table->signInControl = signIn;

    GameObject& paging = MakeChild(tableObject, "Score Paging");
    scene.push_back(&paging);
    table->onlineControls = Handle<api::GameObject>(paging);
    SpriteUI::SpriteControlBase** controls[] = {&table->back100Control, &table->back10Control,
                                                &table->forward10Control, &table->forward100Control,
                                                &table->jumpControl};
    const char* pagingWords[] = {"-100", "-10", "+10", "+100", "Mine", "Reload"};
    const char* pagingMethods[] = {"PageBack100",    "PageBack10",   "PageForward10",
                                   "PageForward100", "JumpToPlayer", "Reload"};
    for (size_t index = 0; index < std::size(pagingWords); ++index)
    {
        SpriteUI::UIButton* button =
            WordButton(content, paging, scene, pagingWords[index], pagingWords[index],
                       kScorePagingButtons[index], kPagingSize, table, pagingMethods[index]);
        made = made && button != nullptr;
        if (index < std::size(controls))
            *controls[index] = button;
    }
    return made && signIn != nullptr ? &tableObject : nullptr;
}

// The score table hides itself as it wakes, and the player must wake it to find it: once every label has
// the kit's font, it wakes here (and hides), then is flagged active below a closed holder, which wakes
// nothing, and moved back below the controller, where only its enable runs (its labels have their font by
// now, and its sign-in text goes to its label). So it is written active and wakes again in the player. The
// holder is not written.
void WakeScoreTableOnceFontsAreGiven(DataFolderContent& content, GameObject& tableObject)
{
    content.kitAssetUsers.afterFonts.push_back(
        [&tableObject]
        {
            tableObject.Activate();
            Transform* parent = tableObject.GetTransformComponent()->GetParent();
            GameObject& holder = MakeInactiveObject("Closed Holder");
            tableObject.GetTransformComponent()->SetParent(holder.GetTransformComponent(),
                                                           kWorldPositionStays);
            tableObject.Activate();
            tableObject.GetTransformComponent()->SetParent(parent, kWorldPositionStays);
        });
}

// The in-game menu below the kept scene controller, closed: its root "Pause Menu" with the pause menu (its
// share button "Share" and the start-hidden "Pause Note"), the buttons "Resume" and "To Title", and the four
// closed sub-panels "Options Panel", "Achievements Panel", "Records Panel" and "Help Panel"; each of them on
// its backdrop behind its controls (at z -5), in front of every scene's own screen.
constexpr float kKeptPanelBackdropDepth = -4.0f;
// The width of the texts left of the menu's buttons (from x -400, before the buttons at x -120).
constexpr float kPauseSideTextWidth = 260.0f;
bool AddPauseMenu(DataFolderContent& content, GameObject& controllerObject, std::vector<GameObject*>& scene,
                  SceneController& controller)
{
    GameObject& root = MakeChild(controllerObject, "Pause Menu");
    auto* menu = GameBehaviour<PauseMenu>(content, root, "PauseMenu");
    GameObject& share = MakeChild(root, "Share");
    GameObject& note = MakeChild(root, "Pause Note");
    scene.insert(scene.end(), {&root, &share, &note});
    share.Activate();
    note.Activate();
    bool made =
        menu != nullptr && AddBackdrop(content, root, scene, kKeptPanelBackdropDepth) &&
        PopupButton(content, root, scene, "Resume", kPauseResumeButton, menu, "Resume") != nullptr &&
        PopupButton(content, root, scene, "To Title", kPauseTitleButton, menu, "ReturnToTitle") != nullptr;
    if (menu != nullptr)
    {
        menu->shareObject = Handle<api::GameObject>(share);
        menu->startHiddenObject = Handle<api::GameObject>(note);
    }
    // The goals panel: a row button per active goal with its highlight, and its three labels.
    GameObject& goalsObject = MakeChild(root, "Goals Panel");
    auto* goals = GameBehaviour<GoalsPanel>(content, goalsObject, "GoalsPanel");
    made = made && goals != nullptr;
    if (goals != nullptr)
    {
        goals->rowItems = NewArray<api::Component*>(std::size(kGoalRows));
        goals->rowHighlights = NewArray<api::Component*>(std::size(kGoalRows));
        for (size_t row = 0; row < std::size(kGoalRows); ++row)
        {
            const std::string number = std::to_string(row);
            SpriteUI::UIButton* button =
                PopupButton(content, goalsObject, scene, ("Goal Row " + number).c_str(), kGoalRows[row],
                            goals, ("SelectRow" + number).c_str());
            made = made && button != nullptr;
            if (button != nullptr)
                (*goals->rowItems)[row] = button;
            GameObject& highlight =
                TitlePiece(&goalsObject, scene, ("Goal Highlight " + number).c_str(), kGoalRows[row]);
            (*goals->rowHighlights)[row] = Handle<api::Component>(*highlight.GetTransformComponent());
        }
        goals->goalText = ChildLabel(content, goalsObject, scene, "Goal Text", kGoalTextPosition);
        goals->progressText = ChildLabel(content, goalsObject, scene, "Goal Progress",
                                         kGoalTextPosition + Vector3f(0.0f, -24.0f, 0.0f));
        goals->totalText = ChildLabel(content, goalsObject, scene, "Goals Done",
                                      kGoalTextPosition + Vector3f(0.0f, -48.0f, 0.0f));
        made = made && goals->goalText != nullptr && goals->progressText != nullptr &&
               goals->totalText != nullptr;
        // The remark box beside the goals, a remark drawn each time the menu opens.
        GameObject& remarkObject = MakeChild(goalsObject, "Remark Box");
        auto* remark = GameBehaviour<RemarkBox>(content, remarkObject, "RemarkBox");
        if (remark != nullptr)
        {
            remark->remarkText = ChildLabel(content, remarkObject, scene, "Remark", kRemarkPosition);
            // It wraps before the menu's buttons in the middle of the view.
            if (remark->remarkText != nullptr)
                remark->remarkText->maxWidth = kPauseSideTextWidth;
        }
        made = made && remark != nullptr && remark->remarkText != nullptr;
        remarkObject.Activate();
        scene.push_back(&remarkObject);
    }
    goalsObject.Activate();
    scene.push_back(&goalsObject);
    controller.pauseMenuRoot = Handle<api::GameObject>(root);
    // The main panel is the one the roster's and the perks' Back show: an empty panel, so that their Back
    // leaves the title as it is.
    api::GameObject** panels[] = {&controller.menuPanel1, &controller.menuPanel2, &controller.menuPanel4,
                                  &controller.menuPanel5, &controller.menuPanel6};
    const char* names[] = {"Main Panel", "Options Panel", "Achievements Panel", "Records Panel",
                           "Help Panel"};
    for (size_t index = 0; index < std::size(panels); ++index)
    {
        GameObject& panel = MakeChild(controllerObject, names[index]);
        *panels[index] = Handle<api::GameObject>(panel);
        scene.push_back(&panel);
        made = AddBackdrop(content, panel, scene, kKeptPanelBackdropDepth) && made;
    }
    // The achievements grid, the phrase gallery and the help pages, opened from the menu in place of it.
    made =
        made &&
        PopupButton(content, root, scene, "Achievements", kPauseAchievementsButton, menu,
                    "ShowAchievements") != nullptr &&
        PopupButton(content, root, scene, "Records", kPauseRecordsButton, menu, "ShowRecords") != nullptr &&
        PopupButton(content, root, scene, "Help", kPauseHelpButton, menu, "ShowHelp") != nullptr &&
        AddAchievementGrid(content, *static_cast<GameObject*>(controller.menuPanel4->GetCachedPtr()),
                           scene) &&
        AddPhraseGallery(content, *static_cast<GameObject*>(controller.menuPanel5->GetCachedPtr()), scene) &&
        AddHelpPages(content, *static_cast<GameObject*>(controller.menuPanel6->GetCachedPtr()), scene) &&
        AddOptionsPanel(content, *static_cast<GameObject*>(controller.menuPanel2->GetCachedPtr()), scene);
    return made;
}

bool AddMenuNavigator(DataFolderContent& content, std::vector<GameObject*>& scene);

bool AddBootScene(DataFolderContent& content)
{
    content.firstScenePath = ScenePath(SceneTexts::kBootScene);
    std::vector<GameObject*>& scene = content.sceneGameObjects;
    GameObject& controllerObject = MakeInactiveObject("Scene Controller");
    // The main camera lives under the scene controller, which is kept across loads: the controller places it
    // every frame in every scene. Made active: the camera looks for its display as it is added.
    GameObject& camera = CreateGameObject("Boot Camera", "Transform", nullptr);
    Camera* bootCamera = AddViewCamera(camera);
    scene.push_back(&camera);
    GameObject* loaderPrefab = MakeLoaderPrefab(content);
    GameObject& fixedLayout = MakeChild(controllerObject, "Fixed Layout");
    GameObject& debugOverlay = MakeChild(controllerObject, "Debug Overlay");
    GameObject& resumePrompt = MakeChild(controllerObject, "Resume Prompt");
    GameObject& noticeHolder = MakeChild(controllerObject, "Notices");
    GameObject& timeSkipHolder = MakeChild(controllerObject, "Time Skips");
    std::vector<GameObject*> timeSkipObjects;
    auto* controller = GameBehaviour<SceneController>(content, controllerObject, "SceneController");
    if (controller != nullptr && loaderPrefab != nullptr)
    {
        // While the scene is made the controller's wake reads its camera through the camera's Transform,
        // which answers no screen: only the player's display answers a camera.
        controller->mainCamera = Handle<api::Component>(*camera.GetTransformComponent());
        controller->fixedLayoutObject = Handle<api::GameObject>(fixedLayout);
        controller->debugOverlay = Handle<api::GameObject>(debugOverlay);
        controller->resumePrompt = Handle<api::GameObject>(resumePrompt);
        controller->loaderPrefabRef = Handle<api::GameObject>(*loaderPrefab);
        if (GameObject* prompt = MakeEventPromptPrefab(content))
            controller->eventPromptPrefabRef = Handle<api::GameObject>(*prompt);
        if (GameObject* notice = MakeNoticePrefab(content, noticeHolder))
            controller->noticePrefabRef = Handle<api::GameObject>(*notice);
        if (GameObject* timeSkip = MakeTimeSkipPrefab(content, timeSkipHolder, timeSkipObjects))
            controller->timeSkipPrefabRef = Handle<api::GameObject>(*timeSkip);
    }
    // The phrase list, kept with the controller: the gallery and the interlude read it in every scene.
    GameObject& phrasesObject = MakeChild(controllerObject, "Phrases");
    auto* phrases = GameBehaviour<PhraseList>(content, phrasesObject, "PhraseList");
    phrasesObject.Activate();
    scene.push_back(&phrasesObject);
    const bool pauseMenu = controller != nullptr && phrases != nullptr &&
                           AddPauseMenu(content, controllerObject, scene, *controller) &&
                           AddDebugOverlay(content, debugOverlay, scene, *controller);
    GameObject* scoreTable = AddScoreTable(content, controllerObject, scene);
    if (scoreTable != nullptr)
        WakeScoreTableOnceFontsAreGiven(content, *scoreTable);
    fixedLayout.Activate();
    debugOverlay.Activate();
    controllerObject.Activate();
    // The phrase list's wake filled it as the controller became active; the written scene holds none, so that
    // the player's wake fills it once.
    if (phrases != nullptr)
        phrases->phrases = nullptr;
    // Below the controller once both are active: a camera that becomes active again looks for its display.
    camera.GetTransformComponent()->SetParent(controllerObject.GetTransformComponent(), kWorldPositionStays);
    if (controller != nullptr && bootCamera != nullptr)
        controller->mainCamera = Handle<api::Component>(*bootCamera);
    scene.insert(scene.end(), {&controllerObject, &fixedLayout, &debugOverlay, &resumePrompt, &noticeHolder,
                               &timeSkipHolder});
    scene.insert(scene.end(), timeSkipObjects.begin(), timeSkipObjects.end());
    if (controller != nullptr && controller->noticePrefabRef != nullptr)
    {
        auto* notice = static_cast<GameObject*>(controller->noticePrefabRef->GetCachedPtr());
        scene.push_back(notice);
        scene.push_back(notice->GetTransformComponent()->GetChild(0).GetGameObject());
    }

    GameObject& handOffObject = MakeInactiveObject("Boot Hand-off");
    const bool handOff = GameBehaviour<BootHandOff>(content, handOffObject, "BootHandOff") != nullptr;
    handOffObject.Activate();
    scene.push_back(&handOffObject);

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
    const bool navigator = AddMenuNavigator(content, scene);
    const bool words = LabelControls(content, scene, kPauseMenuWords);
    return navigator && controller != nullptr && loaderPrefab != nullptr && lifecycle != nullptr &&
           switcher && words && restarter && pauseMenu && scoreTable != nullptr && handOff &&
           bootCamera != nullptr && controller->noticePrefabRef != nullptr &&
           controller->eventPromptPrefabRef != nullptr && controller->timeSkipPrefabRef != nullptr;
}

template <typename Record> Record* NewRecord(const char* title, float weight)
{
    auto* record = script_runtime::New<Record>();
    record->Construct();
    record->title = NewString(title);
    record->weight = weight;
    return record;
}

template <typename Record> ScriptingList<Record*>* ListOf(std::initializer_list<Record*> records)
{
    auto* list = script_runtime::New<ScriptingList<Record*>>();
    for (Record* record : records)
        list->Add(record);
    return list;
}

// The run's event generator with records of every family; the weights of a level-2 run.
bool AddRunEvents(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& eventsObject = MakeInactiveObject("Run Events");
    auto* generator = GameBehaviour<RunEventGenerator>(content, eventsObject, "RunEventGenerator");
    if (generator != nullptr)
    {
        generator->weightNothing = 50.0f;
        generator->weightIncident = 10.0f;
        generator->weightMemberStatus = 10.0f;
        generator->weightChoiceThree = 5.0f;
        generator->weightTimedCondition = 5.0f;
        generator->weightChoiceFour = 5.0f;
        generator->weightItem = 5.0f;
        IncidentRecord* wheel = NewRecord<IncidentRecord>("A wheel works loose", 4.0f);
        wheel->supplyKind = 0;
        wheel->amountRange = {-2.0f, -1.0f};
        IncidentRecord* berries = NewRecord<IncidentRecord>("You find berries: {amount}", 3.0f);
        berries->supplyKind = 2;
        berries->amountRange = {5.0f, 15.0f};
        IncidentRecord* storm = NewRecord<IncidentRecord>("A storm batters the cart", 2.0f);
        storm->category = 2;
        storm->affectsCondition = true;
        storm->healthDelta = 5;
        generator->incidentsA1 = ListOf<IncidentRecord>({wheel, berries});
        generator->incidentsA2 = ListOf<IncidentRecord>({storm});
        generator->incidentsA3a = ListOf<IncidentRecord>({});
        generator->incidentsA3b = ListOf<IncidentRecord>({});
        MemberStatusRecord* fever = NewRecord<MemberStatusRecord>("Fever", 1.0f);
        fever->statusText = NewString("fever");
        fever->magnitude = 3;
        generator->memberStatuses = ListOf<MemberStatusRecord>({fever});
        // Two conditions of every region: while one of them holds, a draw still finds the other, so the
        // redraw never runs out.
        TimedConditionRecord* rain = NewRecord<TimedConditionRecord>("Heavy rain sets in", 1.0f);
        rain->conditionId = 3;
        rain->magnitude = 3;
        rain->region = 2;
        TimedConditionRecord* cold = NewRecord<TimedConditionRecord>("A cold snap sets in", 1.0f);
        cold->conditionId = 2;
        cold->magnitude = 2;
        cold->region = 2;
        generator->timedConditions = ListOf<TimedConditionRecord>({rain, cold});
        // A found item that ends no run (none of the run's item names): the levels a run's end loads are not
        // in the folder yet.
        auto* map = script_runtime::New<ItemRecord>();
        map->Construct();
        map->title = NewString("You find an old map");
        map->itemName = NewString("Torn Map");
        generator->items = ListOf<ItemRecord>({map});
    }
    eventsObject.Activate();
    scene.push_back(&eventsObject);
    return generator != nullptr;
}

// A leg of a route entry: its target's id and its length.
struct LegTo
{
    int32_t targetId;
    int32_t length;
};

RouteEntry* NewRouteEntry(const char* name, int32_t id, int32_t position, int32_t terrain,
                          std::initializer_list<LegTo> legs)
{
    auto* entry = script_runtime::New<RouteEntry>();
    entry->name = NewString(name);
    entry->id = id;
    entry->position = position;
    entry->terrainIndex = terrain;
    entry->legs = NewArray<RouteLeg*>(legs.size());
    size_t index = 0;
    for (const LegTo& to : legs)
    {
        auto* leg = script_runtime::New<RouteLeg>();
        leg->targetId = to.targetId;
        leg->baseLength = to.length;
        (*entry->legs)[index++] = leg;
    }
    return entry;
}

// A child of the name with an audio source that waits to be told what to play (2D, no clip).
AudioSource& MakeSourceChild(GameObject& parent, const char* name)
{
    GameObject& child = MakeChild(parent, name);
    AddComponentsByName(child, "AudioSource", nullptr);
    auto* source = static_cast<AudioSource*>(child.FindComponentExact(ClassID::AudioSource));
    source->SetPlayOnAwake(false);
    return *source;
}

// The scene's sound player, its music, effects and interface sources on its children of those names, the
// music at full volume.
bool AddSoundPlayer(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& soundsObject = MakeInactiveObject("Sounds");
    auto* player = GameBehaviour<SoundPlayer>(content, soundsObject, "SoundPlayer");
    AudioSource& musicSource = MakeSourceChild(soundsObject, "Music");
    musicSource.SetLoop(true);
    AudioSource& effectsSource = MakeSourceChild(soundsObject, "Effects");
    AudioSource& interfaceSource = MakeSourceChild(soundsObject, "Interface");
    GameObject& music = *musicSource.GetGameObject();
    GameObject& effects = *effectsSource.GetGameObject();
    GameObject& interfaceSounds = *interfaceSource.GetGameObject();
    if (player != nullptr)
    {
        player->musicSource = Handle<api::AudioSource>(musicSource);
        player->effectsSource = Handle<api::AudioSource>(effectsSource);
        player->interfaceSource = Handle<api::AudioSource>(interfaceSource);
        player->musicVolume = 1.0f;
    }
    for (GameObject* source : {&music, &effects, &interfaceSounds})
        source->Activate();
    soundsObject.Activate();
    scene.insert(scene.end(), {&soundsObject, &music, &effects, &interfaceSounds});
    return player != nullptr;
}

// The object's mesh filter and renderer, which takes one of the kit's materials when the data folder makes
// it.
Renderer* AddKitRenderer(GameObject& gameObject)
{
    AddComponentsByName(gameObject, "MeshFilter", "MeshRenderer", nullptr);
    return static_cast<Renderer*>(gameObject.FindComponentDerived(ClassID::Renderer));
}

// The object draws the kit's sheet.
void DrawWithKitSheet(DataFolderContent& content, GameObject& gameObject)
{
    if (Renderer* renderer = AddKitRenderer(gameObject))
        content.kitAssetUsers.sheetRenderers.push_back(renderer);
}

// A white label in the kit's font, a line kLabelLineHeight high, from its object's position rightwards and
// downwards; null when a behaviour cannot be made.
constexpr float kLabelLineHeight = 24.0f;
SpriteUI::SpriteText* KitLabel(DataFolderContent& content, GameObject& gameObject, Vector3f position)
{
    gameObject.GetTransformComponent()->SetLocalPosition(position);
    Renderer* renderer = AddKitRenderer(gameObject);
    auto* label = KitBehaviour<SpriteUI::SpriteText>(content, gameObject, "SpriteText");
    if (label == nullptr || renderer == nullptr)
        return nullptr;
    label->anchor = SpriteUI::TextAnchorPoint::UpperLeft;
    label->characterSize = kLabelLineHeight;
    label->characterSpacing = 1.0f;
    label->lineSpacing = 1.1f;
    label->multiline = true;
    label->parseColorTags = true;
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    content.kitAssetUsers.labels.push_back({renderer, label});
    return label;
}

// The label wraps its lines before the view's right edge at the widest screen shape the game takes (16:9),
// less a margin: from its left edge at x, in the view's world units.
constexpr float kWidestViewHalfWidth = kRunViewHeight * 16.0f / 9.0f / 2.0f;
constexpr float kViewEdgeMargin = 24.0f;
void WrapBeforeViewEdge(SpriteUI::SpriteText* label, float x)
{
    if (label != nullptr)
        label->maxWidth = kWidestViewHalfWidth - kViewEdgeMargin - x;
}

// A still frame of the kit sheet's area, under the name.
SpriteUI::FrameAnimDef* SheetAreaFrame(ScriptingString* name, KitSheetArea area)
{
    auto* animation = script_runtime::New<SpriteUI::FrameAnimDef>();
    animation->ConstructWithName(name);
    animation->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(1);
    auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
    frame->ConstructDefault();
    const KitPictureRect uvs = KitSheetUVs(area);
    frame->uvs = {uvs.x, uvs.y, uvs.width, uvs.height};
    (*animation->frameObjects)[0] = frame;
    return animation;
}

// A still frame of the kit sheet's square of the side from the texel (rows counted from the sheet's top),
// under the name.
SpriteUI::FrameAnimDef* SheetSquareFrame(ScriptingString* name, KitSheetTexel corner, int32_t side)
{
    return SheetAreaFrame(name, {corner.x, corner.row, side, side});
}

// A still frame of the kit sheet's cell, under the name.
SpriteUI::FrameAnimDef* CellFrame(ScriptingString* name, int32_t cell)
{
    return SheetSquareFrame(name, {cell * kKitSheetCellSide, 0}, kKitSheetCellSide);
}

// A still frame of the kit sheet's picture, under the name.
SpriteUI::FrameAnimDef* PictureFrame(ScriptingString* name, KitPicture picture)
{
    return SheetSquareFrame(name, KitPictureCorner(picture), kKitSheetCellSide);
}

// The slider's parts in the sheet: the filled part the green cell, the empty part the frame's dark inside,
// the knob the yellow cell, white while it is held.
void ShowSliderCells(SpriteUI::UISlider& slider)
{
    constexpr KitSheetTexel kFrameInside{kKitSheetFrameBorder, kKitSheetCellSide + kKitSheetFrameBorder};
    constexpr KitSheetTexel kFrameCorner{0, kKitSheetCellSide};
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>& parts = *slider.stateAnimations;
    const auto name = [&parts](size_t part) { return parts[part]->name; };
    parts[0] = CellFrame(name(0), 1);
    parts[1] = SheetSquareFrame(name(1), kFrameInside, kKitSheetCellSide);
    parts[2] = CellFrame(name(2), 3);
    parts[3] = CellFrame(name(3), 3);
    parts[4] = SheetSquareFrame(name(4), kFrameCorner, kKitSheetFrameBorder);
}

// A state sprite of the size around its object that draws the kit's sheet; its looks are set by the caller.
SpriteUI::StateSprite* SheetSprite(DataFolderContent& content, GameObject& gameObject, float width,
                                   float height)
{
    DrawWithKitSheet(content, gameObject);
    auto* sprite = KitBehaviour<SpriteUI::StateSprite>(content, gameObject, "StateSprite");
    if (sprite != nullptr)
    {
        sprite->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        sprite->autoResize = false;
        sprite->pixelPerfect = false;
        sprite->width = width;
        sprite->height = height;
        sprite->texelInset = {0.5f, 0.5f};
    }
    return sprite;
}

// The control a screen's navigation focuses first.
void MarkDefaultControl(SpriteUI::SpriteControlBase& control)
{
    control.navPriority = 1;
}

// The menu navigator "Menu Navigator", kept across loads with the boot scene's objects, so that keys and pads
// work every screen's kit controls; its cursor marker "Navigator Cursor", a kit sheet cell below it, stays
// hidden until the navigator shows it. The navigator places the marker at a depth in front of the views'
// cameras, so the marker has a layer of its own, which "Cursor Camera", in front of it, draws alone over
// every view.
constexpr float kNavigatorCursorSide = 24.0f;
constexpr int32_t kNavigatorCursorLayer = 9;
constexpr Vector3f kCursorCameraPosition{0.0f, 0.0f, -500.0f};
constexpr float kCursorCameraDepth = 50.0f;
constexpr int32_t kDepthOnlyClear = 3;
bool AddMenuNavigator(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& navigatorObject = MakeInactiveObject("Menu Navigator");
    auto* navigator = GameBehaviour<MenuNavigator>(content, navigatorObject, "MenuNavigator");
    GameObject& cursorObject = MakeChild(navigatorObject, "Navigator Cursor");
    SpriteUI::StateSprite* cursor =
        SheetSprite(content, cursorObject, kNavigatorCursorSide, kNavigatorCursorSide);
    GameObject& cameraObject = MakeChild(navigatorObject, "Cursor Camera");
    cameraObject.GetTransformComponent()->SetPosition(kCursorCameraPosition);
    Camera* camera = AddCameraForMainDisplay(cameraObject);
    if (navigator == nullptr || cursor == nullptr || camera == nullptr)
        return false;
    cursor->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*cursor->states)[0] = CellFrame(NewString("Cursor"), 1);
    cursorObject.SetLayer(kNavigatorCursorLayer);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kRunViewHeight * 0.5f);
    camera->SetClearFlags(kDepthOnlyClear);
    camera->SetCullingMask(1u << kNavigatorCursorLayer);
    camera->SetDepth(kCursorCameraDepth);
    cameraObject.Activate();
    navigator->cursor = Handle<api::GameObject>(cursorObject);
    // Its wake subscribes to the input hub, which belongs to the player.
    scene_parts::ActivateInWrittenSceneOnly(navigatorObject);
    scene.insert(scene.end(), {&navigatorObject, &cursorObject, &cameraObject});
    return true;
}

// A kit button of the popups and lists: kPopupButtonWidth by kPopupButtonHeight around its object at the
// local point, each of its states drawing the kit sheet's cell of that state (KitButtonStateCorner: the
// normal blue, the over state lighter in a gold rim, pressed dark, disabled grey), invoking the target's
// method when tapped (a button without a target is given one by its owner); null when the behaviour cannot be
// made.
constexpr float kPopupButtonWidth = 240.0f;
constexpr float kPopupButtonHeight = 80.0f;
SpriteUI::UIButton* SizedButton(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at, Vector2f size,
                                api::MonoBehaviour* target, const char* method);
SpriteUI::UIButton* PopupButton(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                api::MonoBehaviour* target, const char* method)
{
    return SizedButton(content, parent, scene, name, at, {kPopupButtonWidth, kPopupButtonHeight}, target,
                       method);
}

// Each of a button's states shows its state's cell of the sheet.
void ShowButtonStateCells(ScriptingArrayOf<SpriteUI::FrameAnimDef*>& states)
{
    for (size_t state = 0; state < states.length && state < kKitButtonStateCount; ++state)
        if (states[state] != nullptr)
            states[state] = SheetSquareFrame(
                states[state]->name, KitButtonStateCorner(static_cast<int32_t>(state)), kKitSheetCellSide);
}

// A kit button as the popups' of the size.
SpriteUI::UIButton* SizedButton(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at, Vector2f size,
                                api::MonoBehaviour* target, const char* method)
{
    GameObject& buttonObject = MakeChild(parent, name);
    buttonObject.GetTransformComponent()->SetLocalPosition(at);
    DrawWithKitSheet(content, buttonObject);
    auto* button = KitBehaviour<SpriteUI::UIButton>(content, buttonObject, "UIButton");
    if (button != nullptr)
    {
        button->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        button->width = size.x;
        button->height = size.y;
        button->pixelPerfect = false;
        button->autoResize = false;
        ShowButtonStateCells(*button->stateAnimations);
        if (target != nullptr)
        {
            button->invokeTarget = target;
            button->invokeMethod = NewString(method);
        }
    }
    buttonObject.Activate();
    scene.push_back(&buttonObject);
    return button;
}

// The run's popup prefabs below the inactive holder, self-active so that only their clones run, at the
// view's middle: the message popup an event popup whose label lies on its child "Text" and whose button
// "Close" closes it; the choice popup an ending popup with its label, the button "Accept" (its ending) and
// "Close" below it.
bool AddRunPopups(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                  RunController* controller)
{
    scene.push_back(&holder);
    GameObject& message = MakeChild(holder, "Message Popup");
    auto* messagePopup = GameBehaviour<EventPopup>(content, message, "EventPopup");
    GameObject& text = MakeChild(message, std::string(RunTexts::kPopupTextChild).c_str());
    SpriteUI::SpriteText* messageLabel = KitLabel(content, text, kPopupTextPosition);
    if (messagePopup != nullptr)
        messagePopup->messageText = messageLabel;
    const bool close =
        PopupButton(content, message, scene, "Close", kPopupFirstButton, messagePopup, "Close") != nullptr;
    text.Activate();
    message.Activate();
    scene.insert(scene.end(), {&message, &text});

    GameObject& choice = MakeChild(holder, "Choice Popup");
    auto* choicePopup = GameBehaviour<EndingPopup>(content, choice, "EndingPopup");
    GameObject& choiceText = MakeChild(choice, std::string(RunTexts::kPopupTextChild).c_str());
    SpriteUI::SpriteText* choiceLabel = KitLabel(content, choiceText, kPopupTextPosition);
    if (choicePopup != nullptr)
        choicePopup->messageText = choiceLabel;
    const bool accept =
        PopupButton(content, choice, scene, "Accept", kPopupFirstButton, choicePopup, "Confirm") != nullptr;
    const bool decline = PopupButton(content, choice, scene, "Close", kPopupSecondButton, choicePopup,
                                     "CloseAndResume") != nullptr;
    choiceText.Activate();
    choice.Activate();
    scene.insert(scene.end(), {&choice, &choiceText});
    if (controller != nullptr)
    {
        controller->messagePopupPrefab = Handle<api::GameObject>(message);
        controller->choicePopupPrefab = Handle<api::GameObject>(choice);
    }
    return messagePopup != nullptr && choicePopup != nullptr && messageLabel != nullptr &&
           choiceLabel != nullptr && close && accept && decline;
}

// The scene's kit input manager, taking touches (the mouse where there are none) and the menu navigator's ray
// pointer.
bool AddInputManager(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& managerObject = MakeInactiveObject("UI");
    auto* manager = KitBehaviour<SpriteUI::UIManager>(content, managerObject, "UIManager");
    if (manager != nullptr)
    {
        // The ray pointer is the menu navigator's: it stays off until the navigator presses a control. Its
        // press gives a text field the keyboard focus as a touch does, so that names are typed by keys alone.
        manager->pointerSource = SpriteUI::PointerSource::TouchAndRay;
        manager->rayPointerOn = false;
        manager->focusWithRay = true;
        content.kitAssetUsers.inputManagers.push_back(manager);
    }
    managerObject.Activate();
    scene.push_back(&managerObject);
    return manager != nullptr;
}

// One still animation of every icon frame the avatar entries name, frame i showing achievement i's icon of
// the kit sheet.
SpriteUI::FrameAnimDef* IconFrames()
{
    static_assert(kAchievementCount == kKitAchievementIconCount);
    SpriteUI::FrameAnimDef* animation = KitCellFrames(NewString("Icons"), kAchievementCount, 0);
    for (int32_t key = 0; key < kAchievementCount; ++key)
    {
        const KitPictureRect uvs = KitSheetUVs(KitCellArea(KitAchievementIconCorner(key)));
        (*animation->frameObjects)[static_cast<size_t>(key)]->uvs = {uvs.x, uvs.y, uvs.width, uvs.height};
    }
    // Held on the frame a show sets.
    animation->framesPerSecond = 0.0f;
    return animation;
}

// An icon of the avatar popup: a sheet sprite of kAvatarIconSide showing the icon frames.
SpriteUI::StateSprite* AvatarIcon(DataFolderContent& content, GameObject& gameObject)
{
    SpriteUI::StateSprite* sprite = SheetSprite(content, gameObject, kAvatarIconSide, kAvatarIconSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = IconFrames();
    }
    return sprite;
}

// The run scene's popup queue: the avatar list with an entry per achievement ("Achievement <key>", icon frame
// the key) and its popup prefab below an inactive holder (self-active, so that only its clones run), which
// flies from above the view to kAvatarPopupShown; and the progress tracker it takes turns with, without
// goals.
api::AudioClip* GeneratedMusic(DataFolderContent& content, const std::string& name, double frequency);
constexpr double kGoalChimeTone = 880.0;

// The goal banner prefab, self-active in the shared assets: its label in the kit's font, sliding from above
// the view's top to kGoalBannerShown as it plays its generated chime; null when a behaviour cannot be made.
GameObject* MakeGoalBannerPrefab(DataFolderContent& content)
{
    GameObject& bannerObject = MakeInactiveObject("Goal Banner");
    bannerObject.GetTransformComponent()->SetPosition(kGoalBannerStart);
    auto* banner = GameBehaviour<GoalBanner>(content, bannerObject, "GoalBanner");
    GameObject& labelObject = MakeChild(bannerObject, "Goal Banner Text");
    SpriteUI::SpriteText* label = KitLabel(content, labelObject, {-200.0f, 12.0f, 0.0f});
    if (banner == nullptr || label == nullptr)
        return nullptr;
    banner->Construct();
    banner->label = label;
    banner->shownPosition = {kGoalBannerShown.x, kGoalBannerShown.y, kGoalBannerShown.z};
    // One chime for every scene's banner.
    constexpr const char* kChimeName = "Goal Banner Chime";
    for (const GeneratedClip& generated : content.generatedClips)
        if (std::string_view(generated.clip->GetName()) == kChimeName)
            banner->clip = Handle<api::AudioClip>(*generated.clip);
    if (banner->clip == nullptr)
        banner->clip = GeneratedMusic(content, kChimeName, kGoalChimeTone);
    // It wakes once it has the kit's font.
    content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    bannerObject.Activate();
    AddPrefab(content, bannerObject);
    return &bannerObject;
}

bool AddAvatarList(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& holder = MakeInactiveObject("Avatar Popups");
    GameObject& popupObject = MakeChild(holder, "Avatar Popup");
    popupObject.GetTransformComponent()->SetPosition(kAvatarPopupStart);
    auto* popup = GameBehaviour<MessagePopup>(content, popupObject, "MessagePopup");
    GameObject& title = MakeChild(popupObject, "Title");
    GameObject& message = MakeChild(popupObject, "Message");
    SpriteUI::SpriteText* titleText = KitLabel(content, title, {-100.0f, 40.0f, 0.0f});
    SpriteUI::SpriteText* messageText = KitLabel(content, message, {-100.0f, 0.0f, 0.0f});
    // The stage and store icons stay inactive until a show activates them.
    GameObject& stageIcon = MakeChild(popupObject, "Stage Icon");
    GameObject& storeIcon = MakeChild(popupObject, "Store Icon");
    SpriteUI::StateSprite* stageSprite = AvatarIcon(content, stageIcon);
    SpriteUI::StateSprite* storeSprite = AvatarIcon(content, storeIcon);
    GameObject& anchor = MakeChild(popupObject, "Icon Anchor");
    anchor.GetTransformComponent()->SetLocalPosition(kAvatarIconAnchor);
    GameObject& icon = MakeChild(holder, "Avatar Icon");
    SpriteUI::StateSprite* iconSprite = AvatarIcon(content, icon);
    bool made = popup != nullptr && titleText != nullptr && messageText != nullptr &&
                stageSprite != nullptr && storeSprite != nullptr && iconSprite != nullptr;
    if (made)
    {
        popup->iconPrefab = Handle<api::GameObject>(icon);
        popup->stageIcon = stageSprite;
        popup->storeIcon = storeSprite;
        popup->titleText = titleText;
        popup->messageText = messageText;
        popup->iconAnchor = Handle<api::GameObject>(anchor);
        // The written scene keeps no constructor values: the popup's are set as written.
        popup->targetPos = {kAvatarPopupShown.x, kAvatarPopupShown.y, kAvatarPopupShown.z};
        popup->flyInTime = 0.5f;
        popup->holdTime = 3.0f;
        popup->flyOutTime = 0.5f;
    }
    for (GameObject* part : {&title, &message, &anchor, &icon, &popupObject})
        part->Activate();
    scene.insert(scene.end(),
                 {&holder, &popupObject, &title, &message, &stageIcon, &storeIcon, &anchor, &icon});

    GameObject& listObject = MakeInactiveObject("Avatar List");
    auto* list = GameBehaviour<AvatarList>(content, listObject, "AvatarList");
    GameObject& trackerObject = MakeInactiveObject("Progress");
    auto* tracker = GameBehaviour<ProgressTracker>(content, trackerObject, "ProgressTracker");
    GameObject* banner = MakeGoalBannerPrefab(content);
    made = made && list != nullptr && tracker != nullptr && banner != nullptr;
    if (made)
    {
        list->popupPrefab = Handle<api::GameObject>(popupObject);
        list->entries = NewArray<AvatarEntry*>(kAchievementCount);
        for (int32_t key = 0; key < kAchievementCount; ++key)
        {
            auto* entry = script_runtime::New<AvatarEntry>();
            entry->id = key;
            entry->iconFrame = key;
            entry->title = NewString("Achievement " + std::to_string(key));
            entry->text = entry->title;
            (*list->entries)[static_cast<size_t>(key)] = entry;
        }
        list->currentAchievement = AvatarList::kNoAchievement;
        list->currentStage = AvatarList::kNoStage;
        list->currentMilestone = AvatarList::kNoMilestone;
        tracker->goals = NewArray<ProgressGoal*>(0);
        tracker->bannerPrefab = Handle<api::GameObject>(*banner);
    }
    listObject.Activate();
    trackerObject.Activate();
    scene.insert(scene.end(), {&listObject, &trackerObject});
    return made;
}

// A terrain strip of the run scene: its look, its tile's size and its place below the view's middle.
struct TerrainStripLook
{
    const char* name;
    // The tiles of the ground or of the horizon.
    bool horizon;
    float tileWidth;
    float tileHeight;
    float offsetY;
    bool usesSecondCode;
    // Units a second at a day distance of 30.
    float speed;
};
// The ground's tiles at the view's foot; the horizon's above them, moving at a quarter of the ground's speed
// as far land does.
constexpr TerrainStripLook kGroundStrip{"Ground", false, 256.0f, 128.0f, -300.0f, false, 400.0f};
constexpr TerrainStripLook kHorizonStrip{"Horizon", true, 256.0f, 64.0f, -200.0f, true, 100.0f};

// One animation per terrain code, named by the terrain strips' names: a still frame of the kit sheet's
// ground or horizon tile of that terrain.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* TerrainAnimations(bool horizon)
{
    const size_t codes = ScreenTexts::kTerrainAnimNames.size();
    static_assert(ScreenTexts::kTerrainAnimNames.size() == kKitTerrainCount);
    auto* animations = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(codes);
    for (size_t code = 0; code < codes; ++code)
    {
        const auto terrain = static_cast<int32_t>(code);
        (*animations)[code] =
            SheetAreaFrame(NewString(ScreenTexts::kTerrainAnimNames[code]),
                           horizon ? KitHorizonTileArea(terrain) : KitGroundTileArea(terrain));
    }
    return animations;
}

// The strip with its tile prefab, self-active below the holder so that only its clones run; the strip moves
// at its look's speed, its tiles wrapping one tile beyond the screen's edge. None
// when a behaviour cannot be made.
TerrainTileStrip* MakeTerrainStrip(DataFolderContent& content, GameObject& holder,
                                   std::vector<GameObject*>& scene, const TerrainStripLook& look)
{
    GameObject& tile = MakeChild(holder, (std::string(look.name) + " Tile").c_str());
    auto* sprite = SheetSprite(content, tile, look.tileWidth, look.tileHeight);
    GameObject& stripObject = MakeInactiveObject((std::string(look.name) + " Strip").c_str());
    auto* strip = GameBehaviour<TerrainTileStrip>(content, stripObject, "TerrainTileStrip");
    if (sprite != nullptr && strip != nullptr)
    {
        sprite->states = TerrainAnimations(look.horizon);
        // The written scene keeps no constructor values: the row's are set as written.
        strip->Speed = look.speed;
        strip->OverlapDivisor = 1.0f;
        strip->TilePrefab = Handle<api::GameObject>(tile);
        strip->WrapMargin = look.tileWidth;
        strip->OffsetY = look.offsetY;
        strip->UseSecondCode = look.usesSecondCode;
    }
    tile.Activate();
    stripObject.Activate();
    scene.insert(scene.end(), {&tile, &stripObject});
    return sprite != nullptr ? strip : nullptr;
}

// The ground and horizon strips, the run controller's strips A and B.
bool AddTerrainStrips(DataFolderContent& content, std::vector<GameObject*>& scene, RunController* controller)
{
    GameObject& holder = MakeInactiveObject("Terrain Tiles");
    scene.push_back(&holder);
    TerrainTileStrip* ground = MakeTerrainStrip(content, holder, scene, kGroundStrip);
    TerrainTileStrip* horizon = MakeTerrainStrip(content, holder, scene, kHorizonStrip);
    if (controller != nullptr)
    {
        controller->terrainStripA = ground;
        controller->terrainStripB = horizon;
    }
    return ground != nullptr && horizon != nullptr;
}

// The engine's built-in tag of the main camera, by which the kit finds the camera its sprites, texts and
// pointer rays use.
constexpr uint16_t kRunCameraMainTag = 5;

// Made active: the camera looks for its display as it is added, which only the main camera's view answers.
// Tagged as the main camera.
void AddRunCamera(std::vector<GameObject*>& scene, const char* name = "Run Camera")
{
    GameObject& cameraObject = CreateGameObject(name, "Transform", nullptr);
    cameraObject.SetTag(kRunCameraMainTag);
    AddMainCameraView(cameraObject);
    if (auto* camera = static_cast<Camera*>(cameraObject.FindComponentExact(ClassID::Camera)))
    {
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kRunViewHeight * 0.5f);
    }
    scene.push_back(&cameraObject);
}

// The route map's stops: each entry's marker, in map units (the map content is drawn three times larger),
// and whether leaving it opens the departure scene (the ford's crossing). Entries 0 to 20 are the road's
// stops; the final stop follows entry 20, so that a run that reaches it has passed entry 20 last. Past
// "Hill Fort" the legs are short: a seeded run crosses the whole route within a test's frames.
struct RouteStop
{
    std::string_view name;
    int32_t id;
    int32_t position;
    int32_t terrain;
    std::initializer_list<LegTo> legs;
    Vector3f mapPosition;
    bool opensSceneOnLeave;
};
constexpr int32_t kRouteLegLength = 40;
const RouteStop kRouteStops[] = {
    {"Oxford", 0, 0, 0, {{1, 120}, {2, 270}}, {-20.0f, -8.0f, 0.0f}, false},
    {"Ford", 1, 120, 7, {{2, 150}}, {10.0f, 4.0f, 0.0f}, true},
    {"Hill Fort", 2, 270, 3, {{3, kRouteLegLength}}, {-6.0f, 22.0f, 0.0f}, false},
    {"Stonebridge", 3, 310, 7, {{4, kRouteLegLength}}, {14.0f, 34.0f, 0.0f}, false},
    {"Marsh Gate", 4, 350, 8, {{5, kRouteLegLength}}, {32.0f, 26.0f, 0.0f}, false},
    {"Oakhollow", 5, 390, 4, {{6, kRouteLegLength}}, {48.0f, 40.0f, 0.0f}, false},
    {"Barrow Hill", 6, 430, 3, {{7, kRouteLegLength}}, {40.0f, 58.0f, 0.0f}, false},
    {"Millbrook", 7, 470, 1, {{8, kRouteLegLength}}, {22.0f, 70.0f, 0.0f}, false},
    {"Greywater", 8, 510, 7, {{9, kRouteLegLength}}, {4.0f, 62.0f, 0.0f}, false},
    {"Ash Cross", 9, 550, 0, {{10, kRouteLegLength}}, {-14.0f, 76.0f, 0.0f}, false},
    {"Kingsmoor", 10, 590, 1, {{11, kRouteLegLength}}, {-30.0f, 92.0f, 0.0f}, false},
    {"Fenwick", 11, 630, 8, {{12, kRouteLegLength}}, {-12.0f, 106.0f, 0.0f}, false},
    {"Saltmere", 12, 670, 2, {{13, kRouteLegLength}}, {8.0f, 118.0f, 0.0f}, false},
    {"Hawk's Rise", 13, 710, 5, {{14, kRouteLegLength}}, {28.0f, 110.0f, 0.0f}, false},
    {"Redmarsh", 14, 750, 8, {{15, kRouteLegLength}}, {46.0f, 124.0f, 0.0f}, false},
    {"Thornby", 15, 790, 4, {{16, kRouteLegLength}}, {36.0f, 142.0f, 0.0f}, false},
    {"Wolfden", 16, 830, 5, {{17, kRouteLegLength}}, {16.0f, 152.0f, 0.0f}, false},
    {"Highcombe", 17, 870, 6, {{18, kRouteLegLength}}, {-4.0f, 144.0f, 0.0f}, false},
    {"Cold Harbour", 18, 910, 6, {{19, kRouteLegLength}}, {-22.0f, 158.0f, 0.0f}, false},
    {"Lantern Wells", 19, 950, 2, {{20, kRouteLegLength}}, {-8.0f, 174.0f, 0.0f}, false},
    {"Last Inn", 20, 990, 9, {{21, kRouteLegLength}}, {12.0f, 186.0f, 0.0f}, false},
    {RouteScreenTexts::kFinalDestinationName, 21, 1030, 9, {}, {30.0f, 200.0f, 0.0f}, false},
};
// The generated music: each stop's arrival tone, C4 and the major scale's steps up from it by id (C4, E4,
// G4 for the first three), and each road's an octave below the arrival tone of where it leads; two seconds
// each at a fifth of full scale, looped by the music source.
double ArrivalTone(int32_t id)
{
    constexpr int32_t kScaleSteps[] = {0, 4, 7, 2, 5, 9, 11};
    const int32_t semitones = kScaleSteps[id % 7] + 12 * (id / 7 % 2);
    return 261.63 * std::pow(2.0, semitones / 12.0);
}
constexpr double kRoadToneFactor = 0.5;
constexpr int32_t kMusicFrames = 2 * kChimeRate;
constexpr double kMusicLevel = 0.2;

// A generated clip of the name playing a tone at the frequency, among the shared assets.
api::AudioClip* GeneratedMusic(DataFolderContent& content, const std::string& name, double frequency)
{
    AudioClip* clip = MakeContainerClip(name.c_str(), 0, kMusicFrames);
    if (clip == nullptr)
        return nullptr;
    content.generatedClips.push_back({clip, MakeToneWav(frequency, kMusicFrames, kMusicLevel)});
    content.sharedAssets.push_back(clip);
    return Handle<api::AudioClip>(*clip);
}
// The field's start music, A3, and its event music, E4; its drop table's length.
constexpr double kFieldMusicTone = 220.0;
constexpr double kFieldEventTone = 329.63;
constexpr int32_t kFieldDropEntries = 12;
constexpr float kMapScale = 3.0f;
// The chosen destination's name, its distance and picks in the line below, over the map's top left.
constexpr Vector3f kDestinationNamePosition{-300.0f, 330.0f, 0.0f};
constexpr float kDotSide = 4.0f;
// A node's side in map units.
constexpr float kNodeSide = 8.0f;
// The sheet's cell of each dot look: 0 green, 1 blue, 2 (highlighted) yellow, 3 red.
constexpr int32_t kDotCells[] = {1, 2, 3, 0};

// The path prefab with its four dot prefabs, self-active below the holder so that only their clones run.
GameObject* MakePathPrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene)
{
    GameObject& pathObject = MakeChild(holder, "Route Path");
    auto* path = GameBehaviour<RoutePath>(content, pathObject, "RoutePath");
    bool made = path != nullptr;
    for (size_t look = 0; look < std::size(kDotCells); ++look)
    {
        GameObject& dot = MakeChild(holder, ("Route Dot " + std::to_string(look)).c_str());
        SpriteUI::StateSprite* sprite = SheetSprite(content, dot, kDotSide, kDotSide);
        made = made && sprite != nullptr;
        if (made)
        {
            sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
            (*sprite->states)[0] = CellFrame(NewString("Dot"), kDotCells[look]);
            sprite->playDefaultOnStart = true;
            sprite->defaultAnimIndex = 0;
            api::GameObject** prefabs[] = {&path->dotPrefab0, &path->dotPrefab1, &path->dotPrefab2,
                                           &path->dotPrefab3};
            *prefabs[look] = Handle<api::GameObject>(dot);
        }
        dot.Activate();
        scene.push_back(&dot);
    }
    if (made)
    {
        // The written scene keeps no constructor values: the path's are set as written.
        path->dotInterval = 0.02f;
        path->fraction = 1.0f;
        path->shown = true;
        path->highlighted = true;
        path->dashCounter = 1;
    }
    pathObject.Activate();
    scene.insert(scene.end(), {&holder, &pathObject});
    return made ? &pathObject : nullptr;
}

// The picks the route screen rolls for each leg: four categories of one entry each and three named flags.
bool AddRoutePicks(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& picksObject = MakeInactiveObject("Route Picks");
    auto* picker = GameBehaviour<CategoryPicker>(content, picksObject, "CategoryPicker");
    auto* flags = GameBehaviour<NamedFlagList>(content, picksObject, "NamedFlagList");
    if (picker != nullptr && flags != nullptr)
    {
        const char* categories[] = {"Salt", "Rope", "Lamp", "Flour"};
        picker->entries = NewArray<CategoryEntry*>(std::size(categories));
        for (size_t index = 0; index < std::size(categories); ++index)
        {
            auto* entry = script_runtime::New<CategoryEntry>();
            entry->category = static_cast<int32_t>(index);
            entry->name = NewString(categories[index]);
            entry->text = NewString(categories[index]);
            (*picker->entries)[index] = entry;
        }
        const char* flagNames[] = {"Bridges", "Wolves", "Fairs"};
        flags->entries = NewArray<NamedFlag*>(std::size(flagNames));
        for (size_t index = 0; index < std::size(flagNames); ++index)
        {
            auto* flag = script_runtime::New<NamedFlag>();
            flag->name = NewString(flagNames[index]);
            flag->displayText = NewString(flagNames[index]);
            (*flags->entries)[index] = flag;
        }
    }
    picksObject.Activate();
    scene.push_back(&picksObject);
    return picker != nullptr && flags != nullptr;
}

// The run's named toggles, all off: the endless mode's two event weights, the offers' short range, the
// event block and the turns' bonus; with the perks, also the endless start's three perks.
bool AddToggleList(DataFolderContent& content, std::vector<GameObject*>& scene, bool withPerks = false)
{
    GameObject& togglesObject = MakeInactiveObject("Toggles");
    auto* toggles = GameBehaviour<NamedToggleList>(content, togglesObject, "NamedToggleList");
    if (toggles != nullptr)
    {
        struct Toggle
        {
            std::string_view name;
            const char* label;
            float value;
            int32_t goalsNeeded;
        };
        const Toggle entries[] = {
            {ToggleTexts::kStormyToggle, "Stormy weather", 20.0f, 0},
            {ToggleTexts::kHardyToggle, "Hardy party", -10.0f, 2},
            {ToggleTexts::kShortLegsToggle, "Short legs", -15.0f, 4},
            {ToggleTexts::kNoDetoursToggle, "No detours", -5.0f, 6},
            {ToggleTexts::kRestBonusToggle, "Rest bonus", 10.0f, 8},
            {NameEntryTexts::kPerkMarkAll, "Marked party", 0.0f, 0},
            {NameEntryTexts::kPerkStoreFlag, "Hungry travellers", 0.0f, 0},
            {NameEntryTexts::kPerkLeaderOnly, "Travelling alone", 0.0f, 0},
        };
        const size_t count = withPerks ? std::size(entries) : std::size(entries) - 3;
        toggles->entries = NewArray<NamedToggleEntry*>(count);
        for (size_t index = 0; index < count; ++index)
        {
            auto* entry = script_runtime::New<NamedToggleEntry>();
            entry->name = NewString(entries[index].name);
            entry->label = NewString(entries[index].label);
            entry->value = entries[index].value;
            entry->goalsNeeded = entries[index].goalsNeeded;
            (*toggles->entries)[index] = entry;
        }
    }
    togglesObject.Activate();
    scene.push_back(&togglesObject);
    return toggles != nullptr;
}

// The route screen over the map of the controller's entries: each entry's node below the map content's
// node group "Stops", a button that selects the leg towards it, the path prefab, the destination labels, the
// endless offers below "Route Offers" and the leave panels of the start switchers; null when a behaviour
// cannot be made.
PlayScreen* AddRouteScreen(DataFolderContent& content, std::vector<GameObject*>& scene,
                           RunController* controller, ScreenSwitcher* switcherA, ScreenSwitcher* switcherB)
{
    GameObject* pathPrefab = MakePathPrefab(content, MakeInactiveObject("Route Prefabs"), scene);
    GameObject& mapRoot = MakeInactiveObject("Route Map");
    GameObject& mapContent = MakeChild(mapRoot, "Map Content");
    GameObject& stops = MakeChild(mapContent, "Stops");
    GameObject& offersRoot = MakeInactiveObject("Route Offers");
    GameObject& nameLabel = MakeChild(mapRoot, "Destination Name");
    GameObject& infoLabel = MakeChild(mapRoot, "Destination Info");
    SpriteUI::SpriteText* nameText = KitLabel(content, nameLabel, kDestinationNamePosition);
    SpriteUI::SpriteText* infoText =
        KitLabel(content, infoLabel, {kDestinationNamePosition.x, kDestinationNamePosition.y - 32.0f, 0.0f});
    GameObject& screenObject = MakeInactiveObject("Route Screen");
    auto* screen = GameBehaviour<PlayScreen>(content, screenObject, "PlayScreen");
    auto* entries = ListOf<RouteEntry>({});
    bool nodes = true;
    for (const RouteStop& stop : kRouteStops)
    {
        RouteEntry* entry =
            NewRouteEntry(std::string(stop.name).c_str(), stop.id, stop.position, stop.terrain, stop.legs);
        entry->opensSceneOnLeave = stop.opensSceneOnLeave;
        entry->arrivalMusic =
            GeneratedMusic(content, std::string(stop.name) + " Arrival", ArrivalTone(stop.id));
        for (uint64_t index = 0; index < entry->legs->length; ++index)
        {
            RouteLeg* leg = (*entry->legs)[index];
            leg->music = GeneratedMusic(content, "Road to " + std::string(kRouteStops[leg->targetId].name),
                                        ArrivalTone(leg->targetId) * kRoadToneFactor);
        }
        // The entry's node, a button that selects the leg towards it.
        const std::string handler = "OnDestination" + std::to_string(stop.id);
        SpriteUI::UIButton* node =
            SizedButton(content, stops, scene, std::string(stop.name).c_str(), stop.mapPosition,
                        {kNodeSide, kNodeSide}, screen, handler.c_str());
        nodes = nodes && node != nullptr;
        if (node != nullptr)
            entry->marker = node->get_gameObject();
        entries->Add(entry);
    }
    // Scaled once its children are placed: a child parented with its world place kept would shrink back.
    mapContent.GetTransformComponent()->SetLocalScale(Vector3f(kMapScale, kMapScale, kMapScale));
    const bool made = nodes && pathPrefab != nullptr && nameText != nullptr && infoText != nullptr &&
                      screen != nullptr && controller != nullptr && switcherA != nullptr &&
                      switcherB != nullptr && AddRouteOffers(content, offersRoot, scene, *screen);
    if (made)
    {
        controller->routeEntries = entries;
        screen->firstPathPending = true;
        screen->mapRoot = Handle<api::GameObject>(mapRoot);
        screen->mapContent = Handle<api::GameObject>(mapContent);
        screen->offersRoot = Handle<api::GameObject>(offersRoot);
        screen->pathPrefab = Handle<api::GameObject>(*pathPrefab);
        screen->destinationNameLabel = nameText;
        screen->destinationInfoLabel = infoText;
        screen->stripA = controller->terrainStripA;
        screen->stripB = controller->terrainStripB;
        screen->firstSwitcher = switcherA;
        screen->firstLeavePanel = (*switcherA->entries)[1]->panelObject;
        screen->secondSwitcher = switcherB;
        screen->secondLeavePanel = (*switcherB->entries)[1]->panelObject;
    }
    // The map stays inactive until the screen's start shows it: its labels wake only then, with the kit's
    // font, which the data folder gives them after this scene is built.
    for (GameObject* gameObject : {&stops, &mapContent, &nameLabel, &infoLabel, &offersRoot})
        gameObject->Activate();
    screenObject.Activate();
    scene.insert(scene.end(),
                 {&mapRoot, &mapContent, &stops, &nameLabel, &infoLabel, &offersRoot, &screenObject});
    return made ? screen : nullptr;
}

// The notice prefab, self-active in the shared assets so that only its clones run: its notice label a label
// in the kit's font at kNoticePosition; null when a behaviour cannot be made.
GameObject* MakeNoticePrefab(DataFolderContent& content, GameObject& holder)
{
    GameObject& notice = MakeChild(holder, "Notice");
    auto* label = GameBehaviour<NoticeLabel>(content, notice, "NoticeLabel");
    GameObject& text = MakeChild(notice, "Notice Text");
    SpriteUI::SpriteText* textLabel = KitLabel(content, text, kNoticePosition);
    if (label == nullptr || textLabel == nullptr)
        return nullptr;
    label->label = textLabel;
    text.Activate();
    notice.Activate();
    return &notice;
}

// The game object and every object below it, appended to the scene's.
void AppendTree(std::vector<GameObject*>& scene, GameObject& root)
{
    scene.push_back(&root);
    Transform& transform = *root.GetTransformComponent();
    for (size_t index = 0; index < transform.GetChildCount(); ++index)
        AppendTree(scene, *transform.GetChild(index).GetGameObject());
}

// The time-skip panel prefab below the holder, self-active so that only its clones run: its dots, clock and
// food labels in the kit's font from kTimeSkipLabelsPosition, a closed status display, and its event popup
// prefab beside it (its message label and its close button); null when a behaviour cannot be made.
GameObject* MakeTimeSkipPrefab(DataFolderContent& content, GameObject& holder,
                               std::vector<GameObject*>& scene)
{
    GameObject& popupObject = MakeChild(holder, "Time Skip Popup");
    auto* popup = GameBehaviour<EventPopup>(content, popupObject, "EventPopup");
    GameObject& popupText = MakeChild(popupObject, std::string(RunTexts::kPopupTextChild).c_str());
    SpriteUI::SpriteText* popupLabel = KitLabel(content, popupText, kPopupTextPosition);
    if (popup != nullptr)
        popup->messageText = popupLabel;
    const bool close =
        PopupButton(content, popupObject, scene, "Close", kPopupFirstButton, popup, "Close") != nullptr;
    popupText.Activate();
    popupObject.Activate();
    scene.insert(scene.end(), {&popupObject, &popupText});

    GameObject& panelObject = MakeChild(holder, "Time Skip Panel");
    auto* panel = GameBehaviour<TimeSkipPanel>(content, panelObject, "TimeSkipPanel");
    GameObject& status = MakeChild(panelObject, "Status");
    auto* statusDisplay = GameBehaviour<PartyStatusPanel>(content, status, "PartyStatusPanel");
    SpriteUI::SpriteText* labels[3] = {};
    const char* names[3] = {"Dots", "Clock", "Food"};
    for (size_t index = 0; index < 3; ++index)
    {
        GameObject& labelObject = MakeChild(panelObject, names[index]);
        Vector3f at = kTimeSkipLabelsPosition;
        at.y -= kLabelLineHeight * 2.0f * static_cast<float>(index);
        labels[index] = KitLabel(content, labelObject, at);
        labelObject.Activate();
    }
    if (panel == nullptr || statusDisplay == nullptr || popup == nullptr || popupLabel == nullptr || !close ||
        labels[0] == nullptr || labels[1] == nullptr || labels[2] == nullptr)
        return nullptr;
    panel->dotsText = labels[0];
    panel->clockText = labels[1];
    panel->foodText = labels[2];
    panel->statusDisplay = statusDisplay;
    panel->popupPrefab = Handle<api::GameObject>(popupObject);
    panelObject.Activate();
    AppendTree(scene, panelObject);
    return &panelObject;
}

// A label of the kit's font below the parent at the local point, active; null when it cannot be made.
SpriteUI::SpriteText* ChildLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& object = MakeChild(parent, name);
    SpriteUI::SpriteText* text = KitLabel(content, object, at);
    object.Activate();
    scene.push_back(&object);
    return text;
}

// The travel screen of the run scene: its go, stop and pause buttons in a row above the terrain strips, its
// status label (a kit button's text) and stats text, a status display and the objects it shows and hides; it
// stops to the second panel of the run's first switcher.
TravelScreen* AddTravelScreen(DataFolderContent& content, std::vector<GameObject*>& scene,
                              ScreenSwitcher& stopSwitcher)
{
    GameObject& screenObject = MakeInactiveObject("Travel Screen");
    auto* screen = GameBehaviour<TravelScreen>(content, screenObject, "TravelScreen");
    GameObject& statsObject = MakeChild(screenObject, "Travel Stats");
    auto* stats = GameBehaviour<TravelStatsText>(content, statsObject, "TravelStatsText");
    SpriteUI::SpriteText* summary =
        ChildLabel(content, statsObject, scene, "Stats Text", kTravelStatsPosition);
    GameObject& statusObject = MakeChild(screenObject, "Party Status");
    auto* status = GameBehaviour<PartyStatusPanel>(content, statusObject, "PartyStatusPanel");
    SpriteUI::UIButton* label =
        PopupButton(content, screenObject, scene, "Status Label", kTravelStatusLabel, nullptr, "");
    bool made =
        screen != nullptr && stats != nullptr && summary != nullptr && status != nullptr && label != nullptr;
    made = made &&
           PopupButton(content, screenObject, scene, "Go", kTravelGoButton, screen, "StartTravel") != nullptr;
    made = made && PopupButton(content, screenObject, scene, "Stop", kTravelStopButton, screen,
                               "StopTravel") != nullptr;
    made = made && PopupButton(content, screenObject, scene, "Pause", kTravelPauseButton, screen,
                               "OpenPauseMenu") != nullptr;
    GameObject& practiceA = TitlePiece(&screenObject, scene, "Practice Hidden", {});
    GameObject& practiceB = TitlePiece(&screenObject, scene, "Practice Hidden B", {});
    GameObject& runMode = TitlePiece(&screenObject, scene, "Run Mode Only", {});
    // The stats are written closed, their label waking only once the kit's font is in place; the status
    // display is the screen's refreshed panel.
    statusObject.Activate();
    scene.insert(scene.end(), {&statsObject, &statusObject});
    if (made)
    {
        stats->summaryText = summary;
        screen->Construct();
        screen->statusDisplay = status;
        screen->statsText = stats;
        screen->statusLabel = label;
        screen->stopSwitcher = &stopSwitcher;
        screen->stopPanelName = NewString(SceneTexts::kRestartPanelName);
        screen->practiceHiddenObject = Handle<api::GameObject>(practiceA);
        screen->practiceHiddenObjectB = Handle<api::GameObject>(practiceB);
        screen->runModeObject = Handle<api::GameObject>(runMode);
    }
    screenObject.Activate();
    scene.push_back(&screenObject);
    return made ? screen : nullptr;
}

// The goods' icon on the object: a sprite with one still animation per good's icon name, each the kit sheet's
// picture of that good; null when it cannot be made.
SpriteUI::StateSprite* GoodsIconSprite(DataFolderContent& content, GameObject& icon)
{
    SpriteUI::StateSprite* iconSprite = SheetSprite(content, icon, kAvatarIconSide, kAvatarIconSide);
    if (iconSprite != nullptr)
    {
        const std::string_view icons[] = {
            TradePanelTexts::kIconKind8, TradePanelTexts::kIconKind2, TradePanelTexts::kIconKind2Alternative,
            TradePanelTexts::kIconKind1, TradePanelTexts::kIconKind3, TradePanelTexts::kIconKind12};
        iconSprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(std::size(icons));
        for (size_t index = 0; index < std::size(icons); ++index)
            (*iconSprite->states)[index] =
                SheetSquareFrame(NewString(icons[index]),
                                 KitGoodsPictureCorner(static_cast<GoodsPicture>(index)), kKitSheetCellSide);
    }
    return iconSprite;
}

// The run scene's trade panel: its money, stock and value lines, a sell button per good (each opening its
// deal), and the closed deal panel with the good's icon, its texts and the plus, minus, confirm and cancel
// buttons; it leaves to the first panel of the run's first switcher.
bool AddTradePanel(DataFolderContent& content, std::vector<GameObject*>& scene, ScreenSwitcher& leaveSwitcher)
{
    GameObject& panelObject = MakeInactiveObject("Trade Panel");
    auto* panel = GameBehaviour<TradePanel>(content, panelObject, "TradePanel");
    if (panel == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    panel->moneyText = ChildLabel(content, panelObject, scene, "Money", kTradeLinesPosition);
    panel->stockText = ChildLabel(content, panelObject, scene, "Stock", kTradeLinesPosition + line);
    panel->valueText = ChildLabel(content, panelObject, scene, "Values", kTradeLinesPosition + line * 2.0f);
    bool made = panel->moneyText != nullptr && panel->stockText != nullptr && panel->valueText != nullptr;
    SpriteUI::SpriteControlBase** sellButtons[] = {&panel->sellButton8, &panel->sellButton2,
                                                   &panel->sellButton1, &panel->sellButton3,
                                                   &panel->sellButton12};
    const char* kinds[] = {"8", "2", "1", "3", "12"};
    for (size_t index = 0; index < std::size(sellButtons); ++index)
    {
        SpriteUI::UIButton* button =
            PopupButton(content, panelObject, scene, ("Sell " + std::string(kinds[index])).c_str(),
                        kTradeSellButtons[index], panel, ("OpenDeal" + std::string(kinds[index])).c_str());
        made = made && button != nullptr;
        *sellButtons[index] = button;
    }
    GameObject& deal = MakeChild(panelObject, "Deal Panel");
    // Beside the deal panel rather than in it: the icon's animations are in place from its start, which runs
    // as the trade panel shows, before a deal plays one.
    GameObject& icon = MakeChild(panelObject, "Goods Icon");
    icon.GetTransformComponent()->SetLocalPosition(kTradeIconPosition);
    SpriteUI::StateSprite* iconSprite = GoodsIconSprite(content, icon);
    made = made && iconSprite != nullptr;
    icon.Activate();
    scene.push_back(&icon);
    panel->goodsIcon = iconSprite;
    panel->dealTitleText = ChildLabel(content, deal, scene, "Deal Title", kTradeDealPosition);
    panel->dealStockText = ChildLabel(content, deal, scene, "Deal Stock", kTradeDealPosition + line);
    panel->amountText = ChildLabel(content, deal, scene, "Amount", kTradeDealPosition + line * 2.0f);
    panel->dealValueText = ChildLabel(content, deal, scene, "Deal Value", kTradeDealPosition + line * 3.0f);
    panel->plusButton =
        PopupButton(content, deal, scene, "Plus", kTradeDealButtons[0], panel, "IncreaseAmount");
    panel->minusButton =
        PopupButton(content, deal, scene, "Minus", kTradeDealButtons[1], panel, "DecreaseAmount");
    panel->confirmButton =
        PopupButton(content, deal, scene, "Confirm", kTradeDealButtons[2], panel, "ConfirmDeal");
    made = made && panel->dealTitleText != nullptr && panel->dealStockText != nullptr &&
           panel->amountText != nullptr && panel->dealValueText != nullptr && panel->plusButton != nullptr &&
           panel->minusButton != nullptr && panel->confirmButton != nullptr &&
           PopupButton(content, deal, scene, "Cancel", kTradeDealButtons[3], panel, "CancelDeal") != nullptr;
    panel->dealPanel = Handle<api::GameObject>(deal);
    panel->screenSwitcher = &leaveSwitcher;
    panel->leavePanel = leaveSwitcher.defaultPanel;
    scene.push_back(&deal);
    // Written closed, as a stop's panel is until it is shown: its labels wake once the kit's font is in
    // place.
    scene.push_back(&panelObject);
    return made;
}

// The run scene's status board, written closed (its labels wake once the kit's font is in place), with its
// supplies, clock and period labels and its closed warning; and the sky clock over a sun and a moon, sheet
// sprites of the yellow and the blue cell.
bool AddStatusBoard(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& boardObject = MakeInactiveObject("Status Board");
    auto* board = GameBehaviour<StatusBoard>(content, boardObject, "StatusBoard");
    GameObject& skyObject = MakeInactiveObject("Sky Clock");
    auto* sky = GameBehaviour<SkyClock>(content, skyObject, "SkyClock");
    if (board == nullptr || sky == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    board->supplyText = ChildLabel(content, boardObject, scene, "Supplies", kStatusBoardPosition);
    board->clockText = ChildLabel(content, boardObject, scene, "Clock", kStatusBoardPosition + line);
    board->periodText = ChildLabel(content, boardObject, scene, "Period", kStatusBoardPosition + line * 2.0f);
    GameObject& warning = MakeChild(boardObject, "Rest Warning");
    board->warningObject = Handle<api::GameObject>(warning);
    scene.insert(scene.end(), {&boardObject, &warning});
    bool made = board->supplyText != nullptr && board->clockText != nullptr && board->periodText != nullptr;
    sky->Construct();
    const std::pair<const char*, int32_t> bodies[] = {{"Sun", 3}, {"Moon", 2}};
    api::GameObject** handles[] = {&sky->sun, &sky->moon};
    for (size_t index = 0; index < std::size(bodies); ++index)
    {
        GameObject& body = MakeChild(skyObject, bodies[index].first);
        SpriteUI::StateSprite* sprite = SheetSprite(content, body, kAvatarIconSide, kAvatarIconSide);
        made = made && sprite != nullptr;
        if (sprite != nullptr)
        {
            sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
            (*sprite->states)[0] = CellFrame(NewString(bodies[index].first), bodies[index].second);
            sprite->playDefaultOnStart = true;
            sprite->defaultAnimIndex = 0;
        }
        *handles[index] = Handle<api::GameObject>(body);
        body.Activate();
        scene.push_back(&body);
    }
    skyObject.Activate();
    scene.push_back(&skyObject);
    return made;
}

// The run scene's stop: the switcher "Stop Switcher" over "ArrivalPanel" and "StopPanel". The arrival panel
// carries the run controller's arrival presenter: its title, the endless mode's two labels, the arrival
// sprite (a look per route entry id, then the endless mode's four, each a cell of the kit's sheet) and the
// "Continue" button into the stop panel. The stop panel carries the wait panel: its hours slider, the three
// idle objects (the slider's step buttons and the activity button's row), the waiting object, its labels, a
// party status panel of its own, the "Wait" and "Activity" buttons, and the run's message popup as the popup
// of its hours' texts; the "Depart" button, which leaves for the destination chosen on the route screen's
// map; and the repair game.
SpriteUI::UISlider* FieldBar(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                             const char* name, Vector3f at);
// The stop panel's repair game: its menu "Repair Menu" (the four amount buttons and the status and parts
// labels), its play area "Repair Area" (eight targets at kRepairTargetX, rows kRepairRowStep apart from
// kRepairTopRow, their markers, the countdown, rating, overall and result labels, and the closed result panel
// with its continue button), the hit flash, and the combo popup prefab in the shared assets. Its presses are
// the touches, which "Touches" polls.
bool AddRepairGame(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& stopObject,
                   PartyStatusPanel* statusPanel)
{
    GameObject& gameObject = MakeChild(stopObject, "Repair Game");
    auto* game = GameBehaviour<RepairGame>(content, gameObject, "RepairGame");
    GameObject& touches = MakeInactiveObject("Touches");
    const bool touch = GameBehaviour<TouchInput>(content, touches, "TouchInput") != nullptr;
    touches.Activate();
    scene.push_back(&touches);
    if (game == nullptr)
        return false;
    game->Construct();
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    GameObject& menu = MakeChild(gameObject, "Repair Menu");
    GameObject& area = MakeChild(gameObject, "Repair Area");
    game->menu = Handle<api::GameObject>(menu);
    game->playArea = Handle<api::GameObject>(area);
    game->statusPanel = statusPanel;
    game->markerSpeedMin = kRepairMarkerSpeed;
    game->markerSpeedMax = kRepairMarkerSpeed;
    game->statusLabel = ChildLabel(content, menu, scene, "Repair Status", kRepairLabelsPosition);
    game->partsLabel = ChildLabel(content, menu, scene, "Repair Parts", kRepairLabelsPosition + line);
    bool made = touch && game->statusLabel != nullptr && game->partsLabel != nullptr;
    game->amountButtons = NewArray<SpriteUI::SpriteControlBase*>(std::size(kRepairAmountButtons));
    const char* handlers[] = {"UseOne", "UseTwo", "UseFour", "UseEight"};
    for (size_t index = 0; index < std::size(kRepairAmountButtons); ++index)
    {
        SpriteUI::UIButton* button = PopupButton(content, menu, scene, handlers[index],
                                                 kRepairAmountButtons[index], game, handlers[index]);
        made = made && button != nullptr;
        (*game->amountButtons)[index] = button;
    }
    game->targets = NewArray<api::GameObject*>(std::size(kRepairTargetX));
    game->markers = NewArray<api::GameObject*>(std::size(kRepairTargetX));
    for (size_t index = 0; index < std::size(kRepairTargetX); ++index)
    {
        const float y = kRepairTopRow - kRepairRowStep * static_cast<float>(index);
        const std::pair<const char*, float> pieces[] = {{"Repair Target", kRepairTargetX[index]},
                                                        {"Repair Marker", kRepairMarkerStartX}};
        api::GameObject** handles[] = {&(*game->targets)[index], &(*game->markers)[index]};
        for (size_t piece = 0; piece < std::size(pieces); ++piece)
        {
            GameObject& pieceObject = MakeChild(area, pieces[piece].first);
            pieceObject.GetTransformComponent()->SetLocalPosition({pieces[piece].second, y, -2.0f});
            SpriteUI::StateSprite* sprite =
                SheetSprite(content, pieceObject, kRepairPieceWidth, kRepairPieceHeight);
            made = made && sprite != nullptr;
            if (sprite != nullptr)
            {
                sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
                (*sprite->states)[0] = CellFrame(NewString(pieces[piece].first), piece == 0 ? 1 : 3);
                sprite->playDefaultOnStart = true;
                sprite->defaultAnimIndex = 0;
            }
            *handles[piece] = Handle<api::GameObject>(pieceObject);
            pieceObject.Activate();
            scene.push_back(&pieceObject);
        }
    }
    game->countdownLabel = ChildLabel(content, area, scene, "Repair Countdown", kRepairResultPosition);
    game->ratingLabel = ChildLabel(content, area, scene, "Repair Ratings", kRepairResultPosition + line);
    game->overallLabel =
        ChildLabel(content, area, scene, "Repair Overall", kRepairResultPosition + line * 2.0f);
    GameObject& result = MakeChild(area, "Repair Result");
    game->resultLabel =
        ChildLabel(content, result, scene, "Repair Result Text", kRepairResultPosition + line * 3.0f);
    game->resultPanel = Handle<api::GameObject>(result);
    made = made && game->countdownLabel != nullptr && game->ratingLabel != nullptr &&
           game->overallLabel != nullptr && game->resultLabel != nullptr &&
           PopupButton(content, result, scene, "Repair Continue", kRepairContinueButton, game, "Continue") !=
               nullptr;
    GameObject& flash = MakeChild(area, "Repair Flash");
    flash.GetTransformComponent()->SetLocalPosition(kRepairFlashPosition);
    SpriteUI::StateSprite* flashSprite = SheetSprite(content, flash, kAvatarIconSide, kAvatarIconSide);
    if (flashSprite != nullptr)
    {
        flashSprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*flashSprite->states)[0] = CellFrame(NewString("Repair Flash"), 3);
    }
    game->hitFlash = flashSprite;
    flash.Activate();
    GameObject& combo = MakeInactiveObject("Combo Popup");
    const bool comboMade = GameBehaviour<ComboPopup>(content, combo, "ComboPopup") != nullptr;
    combo.Activate();
    AddPrefab(content, combo);
    game->comboPopupPrefab = Handle<api::GameObject>(combo);
    result.Activate();
    menu.Activate();
    area.Activate();
    gameObject.Activate();
    scene.insert(scene.end(), {&flash, &result, &menu, &area, &gameObject});
    return made && flashSprite != nullptr && comboMade;
}

bool AddStopShops(DataFolderContent& content, std::vector<GameObject*>& scene, ScreenSwitcher& switcher,
                  GameObject& stopObject, const std::vector<GameObject*>& panels);

bool AddStopScreens(DataFolderContent& content, std::vector<GameObject*>& scene, RunController* controller,
                    PlayScreen* routeScreen)
{
    // The switcher's panels are the first two objects it appends.
    const size_t first = scene.size();
    ScreenSwitcher* switcher =
        MakeSwitcherOver(content, scene, "Stop Switcher",
                         {StopTexts::kArrivalPanelName, StopTexts::kStopPanelName, ShopTexts::kShopPanelName,
                          ShopTexts::kSupplyShopPanelName, ShopTexts::kOfferPanelName,
                          ShopTexts::kRepairPanelName, ShopTexts::kSwapPanelName});
    if (switcher == nullptr || controller == nullptr)
        return false;
    api::GameObject* stopPanel = (*switcher->entries)[1]->panelObject;
    GameObject& arrivalObject = *scene[first];
    GameObject& stopObject = *scene[first + 1];
    const std::vector<GameObject*> shopPanels(scene.begin() + static_cast<std::ptrdiff_t>(first) + 2,
                                              scene.begin() + static_cast<std::ptrdiff_t>(first) + 7);
    // Written closed, as a stop's panel is until it is shown: their labels wake once the kit's font is in
    // place, and the panels' bring-in activates them.
    arrivalObject.Deactivate(kDeactivateNormal);
    stopObject.Deactivate(kDeactivateNormal);
    for (GameObject* panel : shopPanels)
        panel->Deactivate(kDeactivateNormal);
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};

    auto* presenter = GameBehaviour<ArrivalPresenter>(content, arrivalObject, "ArrivalPresenter");
    GameObject& spriteObject = MakeChild(arrivalObject, "Arrival Sprite");
    spriteObject.GetTransformComponent()->SetLocalPosition(kArrivalSpritePosition);
    SpriteUI::StateSprite* sprite = SheetSprite(content, spriteObject, kAvatarIconSide, kAvatarIconSide);
    bool made = presenter != nullptr && sprite != nullptr;
    // The arrival, the stop panel and the shops and services open over the travel panel, whose words lie at
    // z -2: each panel lies a unit nearer (its own controls from z -3), its backdrop between.
    constexpr float kShopPanelDepth = -1.0f;
    constexpr float kShopBackdropDepth = -1.5f;
    std::vector<GameObject*> overTravel{&arrivalObject, &stopObject};
    overTravel.insert(overTravel.end(), shopPanels.begin(), shopPanels.end());
    for (GameObject* panel : overTravel)
    {
        panel->GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, kShopPanelDepth});
        made = AddBackdrop(content, *panel, scene, kShopBackdropDepth) && made;
    }
    if (sprite != nullptr)
    {
        const std::string_view endlessLooks[] = {StopTexts::kDayAnimationA, StopTexts::kNightAnimationA,
                                                 StopTexts::kDayAnimationB, StopTexts::kNightAnimationB};
        const size_t routeLooks = std::size(kRouteStops);
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(routeLooks + std::size(endlessLooks));
        for (size_t index = 0; index < routeLooks; ++index)
            (*sprite->states)[index] =
                CellFrame(NewString(kRouteStops[index].name),
                          static_cast<int32_t>(index % std::size(kKitSheetCellColors)));
        for (size_t index = 0; index < std::size(endlessLooks); ++index)
            (*sprite->states)[routeLooks + index] = CellFrame(
                NewString(endlessLooks[index]), static_cast<int32_t>(index % std::size(kKitSheetCellColors)));
    }
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    if (presenter != nullptr)
    {
        presenter->arrivalSprite = sprite;
        presenter->titleLabel =
            ChildLabel(content, arrivalObject, scene, "Arrival Title", kArrivalTitlePosition);
        presenter->modeLabelA =
            ChildLabel(content, arrivalObject, scene, "Arrival Mode A", kArrivalTitlePosition + line);
        presenter->modeLabelB =
            ChildLabel(content, arrivalObject, scene, "Arrival Mode B", kArrivalTitlePosition + line);
        presenter->switcher = switcher;
        presenter->stopPanel = stopPanel;
        made = made && presenter->titleLabel != nullptr && presenter->modeLabelA != nullptr &&
               presenter->modeLabelB != nullptr &&
               PopupButton(content, arrivalObject, scene, "Continue", kArrivalContinueButton, presenter,
                           "Continue") != nullptr;
        controller->arrivalPresenter = presenter;
    }

    auto* wait = GameBehaviour<WaitPanel>(content, stopObject, "WaitPanel");
    if (wait == nullptr)
        return false;
    wait->hoursSlider = FieldBar(content, stopObject, scene, "Hours", kWaitSliderPosition);
    GameObject& idleA = TitlePiece(&stopObject, scene, "Idle Steps", {});
    GameObject& idleB = TitlePiece(&stopObject, scene, "Idle Hours", {});
    GameObject& idleC = TitlePiece(&stopObject, scene, "Idle Activity", {});
    GameObject& waiting = TitlePiece(&stopObject, scene, "Waiting", {});
    made = made &&
           PopupButton(content, idleA, scene, "Fewer Hours", kWaitStepButtons[0], wait, "SliderDown") !=
               nullptr &&
           PopupButton(content, idleA, scene, "More Hours", kWaitStepButtons[1], wait, "SliderUp") != nullptr;
    wait->idleObjectA = Handle<api::GameObject>(idleA);
    wait->idleObjectB = Handle<api::GameObject>(idleB);
    wait->idleObjectC = Handle<api::GameObject>(idleC);
    wait->waitingObject = Handle<api::GameObject>(waiting);
    wait->statusLabel = ChildLabel(content, stopObject, scene, "Wait Status", kWaitLabelsPosition);
    wait->supplyLabel = ChildLabel(content, stopObject, scene, "Wait Food", kWaitLabelsPosition + line);
    wait->clockLabel =
        ChildLabel(content, stopObject, scene, "Wait Clock", kWaitLabelsPosition + line * 2.0f);
    wait->timeOfDayLabel =
        ChildLabel(content, stopObject, scene, "Wait Time Of Day", kWaitLabelsPosition + line * 3.0f);
    GameObject& statusObject = MakeChild(stopObject, "Stop Party Status");
    wait->statusPanel = GameBehaviour<PartyStatusPanel>(content, statusObject, "PartyStatusPanel");
    statusObject.Activate();
    scene.push_back(&statusObject);
    wait->waitButton =
        PopupButton(content, stopObject, scene, "Wait", kWaitActionButtons[0], wait, "BeginWait");
    wait->activityButton =
        PopupButton(content, idleC, scene, "Activity", kWaitActionButtons[1], wait, "StartActivity");
    wait->popupPrefab = controller->messagePopupPrefab;
    made = made && routeScreen != nullptr &&
           PopupButton(content, stopObject, scene, "Depart", kStopDepartButton, routeScreen, "Travel") !=
               nullptr;
    made = made && AddRepairGame(content, scene, stopObject, wait->statusPanel) &&
           AddStopShops(content, scene, *switcher, stopObject, shopPanels) &&
           AddStopScreenHelpers(content, scene, stopObject);
    return made && wait->hoursSlider != nullptr && wait->statusLabel != nullptr &&
           wait->supplyLabel != nullptr && wait->clockLabel != nullptr && wait->timeOfDayLabel != nullptr &&
           wait->statusPanel != nullptr && wait->waitButton != nullptr && wait->activityButton != nullptr &&
           wait->popupPrefab != nullptr;
}

SpriteUI::StateSprite* CellSprite(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                  Vector2f size, const std::vector<std::string>& looks);
SpriteUI::StateSprite* PictureSprite(DataFolderContent& content, GameObject& parent,
                                     std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                     Vector2f size, const std::vector<std::string>& looks, KitPicture picture,
                                     size_t pictureLooks);
SpriteUI::UIProgressBar* SetupBar(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at);
SpriteUI::UIButton* WordButton(DataFolderContent& content, GameObject& parent,
                               std::vector<GameObject*>& scene, const char* name, const char* word,
                               Vector3f at, Vector2f size, api::MonoBehaviour* target, const char* method);

constexpr Vector2f kShopButtonSize{240.0f, 80.0f};
constexpr Vector2f kSlotButtonSize{80.0f, 80.0f};
constexpr float kLookSide = 48.0f;
// The stop's panels in the stop switcher after the arrival and the stop panel.
constexpr int32_t kShopPanelIndex = 2;
constexpr int32_t kRepairPanelIndex = 5;
constexpr int32_t kSwapPanelIndex = 6;
constexpr int32_t kStopPanelIndex = 1;

// An animation of one frame per stage (0 to 5), held (no frame rate), the sheet's cells in turn from the
// first one given.
SpriteUI::FrameAnimDef* StageFrames(const std::string& name, int32_t firstCell)
{
    constexpr size_t kStages = 6;
    SpriteUI::FrameAnimDef* animation = CellFrame(NewString(name), firstCell);
    animation->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(kStages);
    for (size_t stage = 0; stage < kStages; ++stage)
        (*animation->frameObjects)[stage] =
            (*CellFrame(NewString(name), static_cast<int32_t>((static_cast<size_t>(firstCell) + stage) % 4))
                  ->frameObjects)[0];
    return animation;
}

// A sprite of the party look below the parent: six animations ("0" to "5", one per stage or table number),
// each with a frame per stage.
SpriteUI::StateSprite* LookSprite(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& spriteObject = MakeChild(parent, name);
    spriteObject.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite = SheetSprite(content, spriteObject, kLookSide, kLookSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(6);
        for (int32_t index = 0; index < 6; ++index)
            (*sprite->states)[index] = StageFrames(std::to_string(index), index % 4);
    }
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    return sprite;
}

// The five sprites of a party look below the parent, side by side from the local point: the stage sprite and
// layers A to D.
template <typename Owner>
bool AddLookSprites(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
                    Owner& owner, Vector3f at)
{
    SpriteUI::StateSpriteBase** sprites[] = {&owner.stageSprite, &owner.layerA, &owner.layerB, &owner.layerC,
                                             &owner.layerD};
    const char* names[] = {"Look Stage", "Look A", "Look B", "Look C", "Look D"};
    bool made = true;
    for (size_t index = 0; index < std::size(sprites); ++index)
    {
        *sprites[index] = LookSprite(content, parent, scene, names[index],
                                     at + Vector3f{kLookSide * static_cast<float>(index), 0.0f, 0.0f});
        made = made && *sprites[index] != nullptr;
    }
    return made;
}

// The icon prefab of the stop's picks, self-active in the shared assets: a sprite whose animation 0 shows an
// entry's frame, the sheet's cells in turn.
GameObject* MakePickIconPrefab(DataFolderContent& content)
{
    GameObject& icon = MakeInactiveObject("Pick Icon");
    SpriteUI::StateSprite* sprite = SheetSprite(content, icon, kAvatarIconSide, kAvatarIconSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = StageFrames("Pick", 0);
    }
    icon.Activate();
    AddPrefab(content, icon);
    return sprite != nullptr ? &icon : nullptr;
}

// A button below the panel that shows the switcher's panel of the index.
bool SwitcherButton(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene,
                    const char* name, Vector3f at, ScreenSwitcher& switcher, int32_t index)
{
    const std::string method = std::string(SceneTexts::kShowShortcutPrefix) + std::to_string(index);
    return WordButton(content, panel, scene, name, name, at, kShopButtonSize, &switcher, method.c_str()) !=
           nullptr;
}

// The purchase dialog of a shop below its panel, written closed: its four labels and its minus, plus, buy and
// cancel buttons.
template <typename Panel>
bool AddPurchaseDialog(DataFolderContent& content, GameObject& panelObject, std::vector<GameObject*>& scene,
                       Panel& panel)
{
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    GameObject& dialog = MakeChild(panelObject, "Purchase Dialog");
    panel.purchaseDialog = Handle<api::GameObject>(dialog);
    SpriteUI::SpriteText** labels[] = {&panel.titleLabel, &panel.unitPriceLabel, &panel.quantityLabel,
                                       &panel.totalLabel};
    const char* labelNames[] = {"Purchase Title", "Unit Price", "Quantity", "Total"};
    bool made = true;
    for (size_t index = 0; index < std::size(labels); ++index)
    {
        *labels[index] = ChildLabel(content, dialog, scene, labelNames[index],
                                    kPurchaseLabelsPosition + line * static_cast<float>(index));
        made = made && *labels[index] != nullptr;
    }
    SpriteUI::SpriteControlBase** buttons[] = {&panel.minusButton, &panel.plusButton, &panel.buyButton,
                                               nullptr};
    const char* words[] = {"Minus", "Plus", "Buy", "Cancel"};
    const char* methods[] = {"DecreaseQuantity", "IncreaseQuantity", "ConfirmPurchase", "CancelPurchase"};
    for (size_t index = 0; index < std::size(words); ++index)
    {
        SpriteUI::UIButton* button =
            WordButton(content, dialog, scene, words[index], words[index], kPurchaseButtons[index],
                       kShopButtonSize, &panel, methods[index]);
        made = made && button != nullptr;
        if (buttons[index] != nullptr)
            *buttons[index] = button;
    }
    dialog.Activate();
    scene.push_back(&dialog);
    return made;
}

// The shop: its money and price labels, the buttons of kinds 6, 5 and 7, the offer button (to the offer
// panel) with its icon's anchor, the supplies link, the repair and swap services and the way back to the stop
// panel; the purchase dialog; and the party's pick slots.
bool AddShopPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                  ScreenSwitcher& switcher, GameObject* iconPrefab)
{
    auto* shop = GameBehaviour<ShopPanel>(content, panelObject, "ShopPanel");
    if (shop == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    const Vector3f priceOffset{kShopPriceOffsetX, 20.0f, -1.0f};
    shop->moneyLabel = ChildLabel(content, panelObject, scene, "Shop Money", kShopLabelsPosition);
    shop->repairPriceLabel = ChildLabel(content, panelObject, scene, "Repair Price",
                                        kShopLinkButtons[1] - Vector3f{300.0f, -20.0f, 0.0f});
    bool made = AddPurchaseDialog(content, panelObject, scene, *shop) && shop->moneyLabel != nullptr &&
                shop->repairPriceLabel != nullptr;
    SpriteUI::SpriteControlBase** items[] = {&shop->itemButtonA, &shop->itemButtonB, &shop->itemButtonC};
    SpriteUI::SpriteText** prices[] = {&shop->itemPriceLabelA, &shop->itemPriceLabelB,
                                       &shop->itemPriceLabelC};
    const char* words[] = {"Oxen", "Powder", "Axles"};
    const char* handlers[] = {"OpenPurchaseA", "OpenPurchaseB", "OpenPurchaseC"};
    for (size_t index = 0; index < std::size(items); ++index)
    {
        *items[index] = WordButton(content, panelObject, scene, words[index], words[index],
                                   kShopItemButtons[index], kShopButtonSize, shop, handlers[index]);
        *prices[index] =
            ChildLabel(content, panelObject, scene, "Price", kShopItemButtons[index] + priceOffset);
        made = made && *items[index] != nullptr && *prices[index] != nullptr;
        if (*prices[index] != nullptr)
            (*prices[index])->text = NewString(kUnstockedPriceWord);
    }
    shop->offerButton = WordButton(content, panelObject, scene, "Offer", "Offer", kShopOfferButton,
                                   kShopButtonSize, shop, "GoToSecondPanel");
    shop->offerPriceLabel =
        ChildLabel(content, panelObject, scene, "Offer Price", kShopOfferButton + priceOffset);
    GameObject& anchor = TitlePiece(&panelObject, scene, "Offer Icon Anchor",
                                    kShopOfferButton + Vector3f{300.0f, 0.0f, -1.0f});
    shop->iconAnchor = Handle<api::GameObject>(anchor);
    shop->iconPrefab = iconPrefab != nullptr ? Handle<api::GameObject>(*iconPrefab) : nullptr;
    shop->screenSwitcher = &switcher;
    shop->firstPanel = (*switcher.entries)[kShopPanelIndex + 1]->panelObject;
    shop->secondPanel = (*switcher.entries)[kShopPanelIndex + 2]->panelObject;
    made =
        made && shop->offerButton != nullptr && shop->offerPriceLabel != nullptr && iconPrefab != nullptr &&
        WordButton(content, panelObject, scene, "Supplies", "Supplies", kShopLinkButtons[0], kShopButtonSize,
                   shop, "GoToFirstPanel") != nullptr &&
        SwitcherButton(content, panelObject, scene, "Repair", kShopLinkButtons[1], switcher,
                       kRepairPanelIndex) &&
        SwitcherButton(content, panelObject, scene, "Swap", kShopLinkButtons[2], switcher, kSwapPanelIndex) &&
        SwitcherButton(content, panelObject, scene, "Back", kShopLinkButtons[3], switcher, kStopPanelIndex);

    // The party's picks, each slot a button showing its pick, with a detail popup, beside the party's look.
    GameObject& picksObject = MakeChild(panelObject, "Party Picks");
    auto* picks = GameBehaviour<PartyPicksPanel>(content, picksObject, "PartyPicksPanel");
    if (picks == nullptr)
        return false;
    GameObject& detail = MakeChild(picksObject, "Pick Detail");
    picks->detailPopup = Handle<api::GameObject>(detail);
    picks->detailNameLabel =
        ChildLabel(content, detail, scene, "Pick Name", kShopSlotButtons[4] + Vector3f{100.0f, 90.0f, -1.0f});
    picks->detailTextLabel = ChildLabel(content, detail, scene, "Pick Text",
                                        kShopSlotButtons[4] + Vector3f{100.0f, 90.0f, -1.0f} + line);
    picks->detailIconX = kShopSlotButtons[4].x + 100.0f;
    picks->detailIconY = kShopSlotButtons[4].y + 160.0f;
    picks->detailIconZ = -4.0f;
    picks->iconPrefab = shop->iconPrefab;
    picks->slotButtons = NewArray<SpriteUI::SpriteControlBase*>(std::size(kShopSlotButtons));
    const char* slotHandlers[] = {"ShowPick1Detail", "ShowPick0Detail", "ShowPick2Detail", "ShowPick3Detail",
                                  "ShowPick4Detail"};
    for (size_t slot = 0; slot < std::size(kShopSlotButtons); ++slot)
    {
        SpriteUI::UIButton* button =
            SizedButton(content, picksObject, scene, "Pick Slot", kShopSlotButtons[slot], kSlotButtonSize,
                        picks, slotHandlers[slot]);
        made = made && button != nullptr;
        (*picks->slotButtons)[slot] = button;
    }
    made = made && picks->detailNameLabel != nullptr && picks->detailTextLabel != nullptr &&
           AddLookSprites(content, picksObject, scene, *picks,
                          kShopSlotButtons[0] + Vector3f{-300.0f, 0.0f, 0.0f});
    detail.Activate();
    picksObject.Activate();
    scene.insert(scene.end(), {&detail, &picksObject});
    return made;
}

// The supply shop: its money label, the buttons of kinds 8, 2, 1, 3 and 12 with their price labels and
// in-stock indicators, the purchase dialog with the good's icon, and the way back to the shop.
bool AddSupplyShopPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                        ScreenSwitcher& switcher)
{
    auto* shop = GameBehaviour<SupplyShopPanel>(content, panelObject, "SupplyShopPanel");
    if (shop == nullptr)
        return false;
    shop->moneyLabel = ChildLabel(content, panelObject, scene, "Supply Money", kShopLabelsPosition);
    bool made = AddPurchaseDialog(content, panelObject, scene, *shop) && shop->moneyLabel != nullptr;
    SpriteUI::SpriteControlBase** items[] = {&shop->itemButtonA, &shop->itemButtonB, &shop->itemButtonC,
                                             &shop->itemButtonD, &shop->itemButtonE};
    SpriteUI::SpriteText** prices[] = {&shop->itemPriceLabelA, &shop->itemPriceLabelB, &shop->itemPriceLabelC,
                                       &shop->itemPriceLabelD, &shop->itemPriceLabelE};
    api::GameObject** indicators[] = {&shop->stockIndicatorA, &shop->stockIndicatorB, &shop->stockIndicatorC,
                                      &shop->stockIndicatorD, &shop->stockIndicatorE};
    const char* words[] = {"Shot", "Food", "Water", "Cloth", "Tools"};
    const char* handlers[] = {"OpenPurchaseA", "OpenPurchaseB", "OpenPurchaseC", "OpenPurchaseD",
                              "OpenPurchaseE"};
    for (size_t index = 0; index < std::size(items); ++index)
    {
        const Vector3f at = kSupplyShopItemButtons[index];
        *items[index] = WordButton(content, panelObject, scene, words[index], words[index], at,
                                   kShopButtonSize, shop, handlers[index]);
        *prices[index] =
            ChildLabel(content, panelObject, scene, "Price", at + Vector3f{kShopPriceOffsetX, 20.0f, -1.0f});
        if (*prices[index] != nullptr)
            (*prices[index])->text = NewString(kUnstockedPriceWord);
        SpriteUI::StateSprite* indicator =
            CellSprite(content, panelObject, scene, "In Stock",
                       at + Vector3f{kShopPriceOffsetX + 16.0f, -20.0f, -1.0f}, {16.0f, 16.0f}, {"In Stock"});
        *indicators[index] = indicator != nullptr ? indicator->get_gameObject() : nullptr;
        made = made && *items[index] != nullptr && *prices[index] != nullptr && indicator != nullptr;
    }
    GameObject& icon = MakeChild(panelObject, "Goods Icon");
    icon.GetTransformComponent()->SetLocalPosition(kPurchaseIconPosition);
    SpriteUI::StateSprite* iconSprite = GoodsIconSprite(content, icon);
    icon.Activate();
    scene.push_back(&icon);
    shop->dialogIcon = iconSprite;
    shop->screenSwitcher = &switcher;
    shop->leavePanel = (*switcher.entries)[kShopPanelIndex]->panelObject;
    return made && iconSprite != nullptr &&
           WordButton(content, panelObject, scene, "Leave", "Leave", kServiceBackButton, kShopButtonSize,
                      shop, "Leave") != nullptr;
}

// The special offer: its money label, the single layout (the offer's name, description, price and icon
// anchor) and the comparison layout (the offer's and the current pick's), the buy button and the way back to
// the shop.
bool AddOfferPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                   ScreenSwitcher& switcher, GameObject* iconPrefab)
{
    auto* offer = GameBehaviour<SpecialOfferPanel>(content, panelObject, "SpecialOfferPanel");
    if (offer == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    const Vector3f right{500.0f, 0.0f, 0.0f};
    offer->moneyLabel = ChildLabel(content, panelObject, scene, "Offer Money", kServiceLabelsPosition);
    GameObject& single = MakeChild(panelObject, "Single Offer");
    GameObject& comparison = MakeChild(panelObject, "Offer Comparison");
    offer->singleGroup = Handle<api::GameObject>(single);
    offer->comparisonGroup = Handle<api::GameObject>(comparison);
    const Vector3f top = kServiceLabelsPosition + line * 3.0f;
    offer->singleNameLabel = ChildLabel(content, single, scene, "Offer Name", top);
    offer->singleTextLabel = ChildLabel(content, single, scene, "Offer Text", top + line);
    offer->singlePriceLabel = ChildLabel(content, single, scene, "Offer Price", top + line * 2.0f);
    offer->singleIconAnchor =
        Handle<api::GameObject>(TitlePiece(&single, scene, "Offer Anchor", kOfferIconAnchors[0]));
    offer->offerNameLabel = ChildLabel(content, comparison, scene, "Offer Name", top);
    offer->offerTextLabel = ChildLabel(content, comparison, scene, "Offer Text", top + line);
    offer->comparisonPriceLabel = ChildLabel(content, comparison, scene, "Offer Price", top + line * 2.0f);
    offer->offerIconAnchor =
        Handle<api::GameObject>(TitlePiece(&comparison, scene, "Offer Anchor", kOfferIconAnchors[0]));
    offer->currentNameLabel = ChildLabel(content, comparison, scene, "Current Name", top + right);
    offer->currentTextLabel = ChildLabel(content, comparison, scene, "Current Text", top + right + line);
    offer->currentIconAnchor =
        Handle<api::GameObject>(TitlePiece(&comparison, scene, "Current Anchor", kOfferIconAnchors[1]));
    offer->iconPrefab = iconPrefab != nullptr ? Handle<api::GameObject>(*iconPrefab) : nullptr;
    offer->buyButton = WordButton(content, panelObject, scene, "Buy Offer", "Buy", kServiceBuyButton,
                                  kShopButtonSize, offer, "Buy");
    offer->screenSwitcher = &switcher;
    offer->leavePanel = (*switcher.entries)[kShopPanelIndex]->panelObject;
    single.Activate();
    comparison.Activate();
    scene.insert(scene.end(), {&single, &comparison});
    return offer->moneyLabel != nullptr && offer->singleNameLabel != nullptr &&
           offer->singleTextLabel != nullptr && offer->singlePriceLabel != nullptr &&
           offer->offerNameLabel != nullptr && offer->offerTextLabel != nullptr &&
           offer->comparisonPriceLabel != nullptr && offer->currentNameLabel != nullptr &&
           offer->currentTextLabel != nullptr && iconPrefab != nullptr && offer->buyButton != nullptr &&
           WordButton(content, panelObject, scene, "Leave", "Leave", kServiceBackButton, kShopButtonSize,
                      offer, "Leave") != nullptr;
}

// The repair: its money and info labels, a party status panel of its own, the buy button, the way back to the
// shop and the party's look.
bool AddRepairPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                    ScreenSwitcher& switcher)
{
    auto* repair = GameBehaviour<RepairPanel>(content, panelObject, "RepairPanel");
    if (repair == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    repair->moneyLabel = ChildLabel(content, panelObject, scene, "Repair Money", kServiceLabelsPosition);
    repair->infoLabel = ChildLabel(content, panelObject, scene, "Repair Info", kServiceLabelsPosition + line);
    GameObject& statusObject = MakeChild(panelObject, "Repair Party Status");
    repair->statusPanel = GameBehaviour<PartyStatusPanel>(content, statusObject, "PartyStatusPanel");
    statusObject.Activate();
    scene.push_back(&statusObject);
    repair->buyButton = WordButton(content, panelObject, scene, "Buy Repair", "Repair", kServiceBuyButton,
                                   kShopButtonSize, repair, "Repair");
    repair->screenSwitcher = &switcher;
    repair->leavePanel = (*switcher.entries)[kShopPanelIndex]->panelObject;
    return repair->moneyLabel != nullptr && repair->infoLabel != nullptr && repair->statusPanel != nullptr &&
           repair->buyButton != nullptr &&
           WordButton(content, panelObject, scene, "Leave", "Leave", kServiceBackButton, kShopButtonSize,
                      repair, "Leave") != nullptr &&
           AddLookSprites(content, panelObject, scene, *repair, kPartyLookPosition);
}

// The swap: its title and money labels, the offered fitting's details, the three choices and the way back to
// the shop.
bool AddSwapPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                  ScreenSwitcher& switcher)
{
    auto* swap = GameBehaviour<SwapServicePanel>(content, panelObject, "SwapServicePanel");
    if (swap == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    swap->titleLabel = ChildLabel(content, panelObject, scene, "Swap Title", kServiceLabelsPosition);
    swap->moneyLabel = ChildLabel(content, panelObject, scene, "Swap Money", kServiceLabelsPosition + line);
    GameObject& details = MakeChild(panelObject, "Swap Details");
    swap->offerDetails = Handle<api::GameObject>(details);
    swap->offerNameLabel =
        ChildLabel(content, details, scene, "Swap Name", kServiceLabelsPosition + line * 3.0f);
    swap->offerTextLabel =
        ChildLabel(content, details, scene, "Swap Text", kServiceLabelsPosition + line * 4.0f);
    details.Activate();
    scene.push_back(&details);
    SpriteUI::SpriteControlBase** choices[] = {&swap->choiceButtonA, &swap->choiceButtonB,
                                               &swap->choiceButtonC};
    const char* handlers[] = {"ChooseFirst", "ChooseSecond", "ChooseThird"};
    bool made = swap->titleLabel != nullptr && swap->moneyLabel != nullptr &&
                swap->offerNameLabel != nullptr && swap->offerTextLabel != nullptr;
    for (size_t index = 0; index < std::size(choices); ++index)
    {
        *choices[index] =
            WordButton(content, panelObject, scene, "Choice", ShopTexts::kEmptyChoiceText.data(),
                       kSwapChoiceButtons[index], kShopButtonSize, swap, handlers[index]);
        made = made && *choices[index] != nullptr;
    }
    return made &&
           SwitcherButton(content, panelObject, scene, "Back", kServiceBackButton, switcher, kShopPanelIndex);
}

// The stop's shops and services on their panels of the stop switcher (the shop, the supply shop, the offer,
// the repair and the swap), the stop panel's way into the shop and the party's look on the stop panel.
bool AddStopShops(DataFolderContent& content, std::vector<GameObject*>& scene, ScreenSwitcher& switcher,
                  GameObject& stopObject, const std::vector<GameObject*>& panels)
{
    GameObject* iconPrefab = MakePickIconPrefab(content);
    bool made = AddShopPanel(content, scene, *panels[0], switcher, iconPrefab) &&
                AddSupplyShopPanel(content, scene, *panels[1], switcher) &&
                AddOfferPanel(content, scene, *panels[2], switcher, iconPrefab) &&
                AddRepairPanel(content, scene, *panels[3], switcher) &&
                AddSwapPanel(content, scene, *panels[4], switcher);
    made = made &&
           SwitcherButton(content, stopObject, scene, "Shop", kStopShopButton, switcher, kShopPanelIndex);

    GameObject& lookObject = MakeChild(stopObject, "Party Look");
    auto* look = GameBehaviour<PartyLookPanel>(content, lookObject, "PartyLookPanel");
    if (look == nullptr)
        return false;
    look->startObject = Handle<api::GameObject>(TitlePiece(&lookObject, scene, "Look Start", {}));
    look->extraObject = Handle<api::GameObject>(TitlePiece(&lookObject, scene, "Look Extra", {}));
    SpriteUI::UIProgressBar** bars[] = {&look->barA, &look->barB, &look->barC};
    for (size_t index = 0; index < std::size(bars); ++index)
    {
        *bars[index] =
            SetupBar(content, lookObject, scene, "Look Bar",
                     kPartyLookPosition + Vector3f{120.0f, -60.0f - 24.0f * static_cast<float>(index), 0.0f});
        made = made && *bars[index] != nullptr;
    }
    made = made && AddLookSprites(content, lookObject, scene, *look,
                                  kPartyLookPosition - Vector3f{96.0f, 0.0f, 0.0f});
    lookObject.Activate();
    scene.push_back(&lookObject);
    return made;
}

// The run scene: its camera, its sound player, the named toggles, the run controller over three route entries
// with the popup prefabs, the two start switchers and the terrain strips, the route screen and the event
// generator. Turns start once the travel view sets the run active.
bool AddRunScene(DataFolderContent& content)
{
    DataFolderScene run{ScenePath(RunTexts::kRunScene), {}};
    AddRunCamera(run.gameObjects);
    const bool sounds = AddSoundPlayer(content, run.gameObjects);
    const bool events = AddRunEvents(content, run.gameObjects);
    const bool picks = AddRoutePicks(content, run.gameObjects);
    const bool toggles = AddToggleList(content, run.gameObjects);
    const bool input = AddInputManager(content, run.gameObjects);
    const bool avatars = AddAvatarList(content, run.gameObjects);
    ScreenSwitcher* switcherA = MakeSwitcher(content, run.gameObjects, "Run Switcher A");
    ScreenSwitcher* switcherB = MakeSwitcher(content, run.gameObjects, "Run Switcher B");
    GameObject& runObject = MakeInactiveObject("Run");
    auto* controller = GameBehaviour<RunController>(content, runObject, "RunController");
    const bool popups = AddRunPopups(content, MakeChild(runObject, "Popups"), run.gameObjects, controller);
    const bool strips = AddTerrainStrips(content, run.gameObjects, controller);
    // After the controller in the scene: the screen's start finds the controller started.
    std::vector<GameObject*> routeScreen;
    PlayScreen* routeScreenBehaviour = AddRouteScreen(content, routeScreen, controller, switcherA, switcherB);
    if (controller != nullptr && switcherA != nullptr && switcherB != nullptr)
    {
        controller->startSwitcherA = switcherA;
        controller->startPanelA = switcherA->defaultPanel;
        controller->startSwitcherB = switcherB;
        controller->startPanelB = switcherB->defaultPanel;
    }
    TravelScreen* travel =
        switcherA != nullptr ? AddTravelScreen(content, run.gameObjects, *switcherA) : nullptr;
    const bool travelHelpers =
        travel != nullptr &&
        AddTravelScreenHelpers(content, run.gameObjects,
                               *static_cast<GameObject*>(travel->get_gameObject()->GetCachedPtr()));
    const bool trade = switcherA != nullptr && AddTradePanel(content, run.gameObjects, *switcherA);
    const bool status = AddStatusBoard(content, run.gameObjects);
    const bool stop = AddStopScreens(content, run.gameObjects, controller, routeScreenBehaviour);
    const bool pick = AddMemberPickPanel(content, run.gameObjects);
    const bool panels = routeScreenBehaviour != nullptr &&
                        AddRunPanels(content, run.gameObjects,
                                     {controller, switcherA, switcherB, routeScreenBehaviour->pathPrefab});
    if (controller != nullptr)
        controller->travelView = travel;
    GameObject& openerObject = MakeInactiveObject("Pause Opener");
    const bool opener = GameBehaviour<PauseMenuOpener>(content, openerObject, "PauseMenuOpener") != nullptr;
    openerObject.Activate();
    run.gameObjects.push_back(&openerObject);
    runObject.Activate();
    run.gameObjects.push_back(&runObject);
    run.gameObjects.insert(run.gameObjects.end(), routeScreen.begin(), routeScreen.end());
    const bool words = LabelControls(content, run.gameObjects, kRunWords);
    content.furtherScenes.push_back(run);
    return words && sounds && events && input && avatars && controller != nullptr && switcherA != nullptr &&
           switcherB != nullptr && popups && strips && picks && toggles && routeScreenBehaviour != nullptr &&
           opener && travelHelpers && trade && status && stop && pick && panels;
}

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

// The field scene's named flags (all clear): the four the field controller's wake reads and the aiming
// actor's two; and the runners' toggle and the waves' bucket-A toggle (both off).
bool AddFieldFlags(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& flagsObject = MakeInactiveObject("Field Flags");
    auto* flags = GameBehaviour<NamedFlagList>(content, flagsObject, "NamedFlagList");
    auto* toggles = GameBehaviour<NamedToggleList>(content, flagsObject, "NamedToggleList");
    if (flags != nullptr && toggles != nullptr)
    {
        const std::string_view names[] = {FieldTexts::kMildFlag,      FieldTexts::kPlentyFlag,
                                          FieldTexts::kScarceFlag,    FieldTexts::kQuickBarsFlag,
                                          ActorTexts::kQuickStepFlag, ActorTexts::kSaverFlag};
        flags->entries = NewArray<NamedFlag*>(std::size(names));
        for (size_t index = 0; index < std::size(names); ++index)
        {
            auto* flag = script_runtime::New<NamedFlag>();
            flag->name = NewString(names[index]);
            flag->displayText = NewString(names[index]);
            (*flags->entries)[index] = flag;
        }
        toggles->entries = NewArray<NamedToggleEntry*>(2);
        auto* slow = script_runtime::New<NamedToggleEntry>();
        slow->name = NewString(FieldTexts::kSlowRunnersToggle);
        slow->label = NewString("Slow runners");
        (*toggles->entries)[0] = slow;
        auto* onlyA = script_runtime::New<NamedToggleEntry>();
        onlyA->name = NewString(FieldTexts::kOnlyBucketAToggle);
        onlyA->label = NewString("Only bucket A");
        (*toggles->entries)[1] = onlyA;
    }
    flagsObject.Activate();
    scene.push_back(&flagsObject);
    return flags != nullptr && toggles != nullptr;
}

// A kit slider of the field's bars below the holder, at the place.
constexpr float kFieldBarWidth = 200.0f;
constexpr float kFieldBarHeight = 20.0f;
SpriteUI::UISlider* FieldBar(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                             const char* name, Vector3f at)
{
    GameObject& barObject = MakeChild(holder, name);
    barObject.GetTransformComponent()->SetLocalPosition(at);
    DrawWithKitSheet(content, barObject);
    auto* bar = KitBehaviour<SpriteUI::UISlider>(content, barObject, "UISlider");
    if (bar != nullptr)
    {
        bar->width = kFieldBarWidth;
        bar->height = kFieldBarHeight;
        ShowSliderCells(*bar);
        // A bar shows a value: the menu navigator never focuses it.
        bar->navSelectable = false;
    }
    barObject.Activate();
    scene.push_back(&barObject);
    return bar;
}

// A plain object of the field scene, active, below the parent when one is given.
GameObject& FieldPiece(GameObject* parent, std::vector<GameObject*>& scene, const char* name,
                       Vector3f at = {})
{
    GameObject& piece = parent != nullptr ? MakeChild(*parent, name) : MakeInactiveObject(name);
    piece.GetTransformComponent()->SetLocalPosition(at);
    piece.Activate();
    scene.push_back(&piece);
    return piece;
}

// The field's shot: its trigger sphere's radius and its speed in units per second.
constexpr float kShotRadius = 6.0f;
constexpr float kShotSpeed = 600.0f;

// A still sheet sprite of the side on the object showing the field's picture; false when it cannot be made.
bool ShowFieldPicture(DataFolderContent& content, GameObject& gameObject, float side, FieldPicture picture)
{
    SpriteUI::StateSprite* sprite = SheetSprite(content, gameObject, side, side);
    if (sprite == nullptr)
        return false;
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*sprite->states)[0] =
        SheetSquareFrame(NewString("Still"), KitFieldPictureCorner(picture), kKitSheetCellSide);
    sprite->playDefaultOnStart = true;
    return true;
}

// The shot's and the thrown object's pictures, a little larger than their spheres.
constexpr float kShotSide = 20.0f;
constexpr float kThrownSide = 24.0f;

// The field's pools: "Shot Pool" with the shot (its picture a lead ball) as kind 0 (a field shot with its
// trigger sphere, on a rigid body without gravity: dynamic, as the physics pairs no kinematic body with a
// static collider) and "Drop Pool" with the dropped object; the thrown object's picture is a stone. The
// prefabs are active below the inactive "Field Prefabs", so that only their copies run; the shot's prefab is
// handed out for the field's throwers.
bool AddFieldPools(DataFolderContent& content, std::vector<GameObject*>& scene, api::GameObject*& shotPrefab)
{
    GameObject& prefabs = MakeInactiveObject("Field Prefabs");
    scene.push_back(&prefabs);
    GameObject& shotObject = MakeChild(prefabs, "Shot");
    AddComponentsByName(shotObject, "Rigidbody", "SphereCollider", nullptr);
    static_cast<Rigidbody*>(shotObject.FindComponentExact(ClassID::Rigidbody))->SetUseGravity(false);
    auto* sphere = static_cast<SphereCollider*>(shotObject.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kShotRadius);
    sphere->SetIsTrigger(true);
    auto* shot = GameBehaviour<FieldShot>(content, shotObject, "FieldShot");
    if (shot != nullptr)
        shot->flightSpeed = kShotSpeed;
    const bool shotShown = ShowFieldPicture(content, shotObject, kShotSide, FieldPicture::Shot);
    shotPrefab = Handle<api::GameObject>(shotObject);
    GameObject& dropObject = MakeChild(prefabs, "Drop");
    GameObject& thrownObject = MakeChild(prefabs, "Thrown");
    AddComponentsByName(thrownObject, "Rigidbody", "SphereCollider", nullptr);
    static_cast<Rigidbody*>(thrownObject.FindComponentExact(ClassID::Rigidbody))->SetUseGravity(false);
    auto* thrownSphere =
        static_cast<SphereCollider*>(thrownObject.FindComponentExact(ClassID::SphereCollider));
    thrownSphere->SetRadius(kThrownRadius);
    thrownSphere->SetIsTrigger(true);
    auto* thrown = GameBehaviour<ThrownObject>(content, thrownObject, "ThrownObject");
    if (thrown != nullptr)
        thrown->speedFactor = kThrownSpeed;
    const bool thrownShown = ShowFieldPicture(content, thrownObject, kThrownSide, FieldPicture::Stone);
    for (GameObject* prefab : {&shotObject, &dropObject, &thrownObject})
    {
        prefab->Activate();
        scene.push_back(prefab);
    }

    GameObject& shotPoolObject = MakeInactiveObject("Shot Pool");
    auto* shotPool = GameBehaviour<ShotPool>(content, shotPoolObject, "ShotPool");
    if (shotPool != nullptr)
    {
        auto* entry = script_runtime::New<ShotPoolEntry>();
        entry->key = 0;
        entry->prefab = Handle<api::GameObject>(shotObject);
        shotPool->entries = script_runtime::New<ScriptingList<ShotPoolEntry*>>();
        shotPool->entries->Add(entry);
        auto* thrownEntry = script_runtime::New<ShotPoolEntry>();
        thrownEntry->key = 1;
        thrownEntry->prefab = Handle<api::GameObject>(thrownObject);
        shotPool->entries->Add(thrownEntry);
    }
    GameObject& dropPoolObject = MakeInactiveObject("Drop Pool");
    auto* dropPool = GameBehaviour<DropPool>(content, dropPoolObject, "DropPool");
    if (dropPool != nullptr)
        dropPool->prefab = Handle<api::GameObject>(dropObject);
    for (GameObject* pool : {&shotPoolObject, &dropPoolObject})
    {
        pool->Activate();
        scene.push_back(pool);
    }
    return shot != nullptr && thrown != nullptr && shotPool != nullptr && dropPool != nullptr && shotShown &&
           thrownShown;
}

// The names of a wave runner's looks: the field body's five facings, the defeat and the two stuns.
std::vector<std::string_view> RunnerLookNames()
{
    std::vector<std::string_view> names;
    for (FacingRole role :
         {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2, FacingRole::BodyA3, FacingRole::BodyA4})
        names.push_back(FacingRoleName(role));
    names.insert(names.end(), {RunnerTexts::kDefeatAnim, RunnerTexts::kStunAnim, RunnerTexts::kStunLowAnim});
    return names;
}

// Looks of the names, all the field's picture.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* FieldPictureLooks(const std::vector<std::string_view>& names,
                                                             FieldPicture picture)
{
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(names.size());
    for (size_t index = 0; index < names.size(); ++index)
        (*looks)[index] =
            SheetSquareFrame(NewString(names[index]), KitFieldPictureCorner(picture), kKitSheetCellSide);
    return looks;
}

// A creature's looks: each a still frame of its cell under its name.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
CreatureLooks(const std::vector<std::pair<std::string_view, int32_t>>& looks)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    for (size_t index = 0; index < looks.size(); ++index)
        (*states)[index] = CellFrame(NewString(looks[index].first), looks[index].second);
    return states;
}

// Looks of the names, all the cell.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* CellLooks(const std::vector<std::string_view>& names, int32_t cell)
{
    std::vector<std::pair<std::string_view, int32_t>> looks;
    for (const std::string_view name : names)
        looks.emplace_back(name, cell);
    return CreatureLooks(looks);
}

// The names of the roles' animations.
std::vector<std::string_view> RoleNames(std::initializer_list<FacingRole> roles)
{
    std::vector<std::string_view> names;
    for (const FacingRole role : roles)
        names.push_back(FacingRoleName(role));
    return names;
}

// The names of the carrier's looks: both sets of its eight-way facing, its grab and its defeat.
std::vector<std::string_view> CarrierLookNames()
{
    std::vector<std::string_view> names =
        RoleNames({FacingRole::Up, FacingRole::UpDiagonal, FacingRole::Side, FacingRole::DownDiagonal,
                   FacingRole::Down, FacingRole::AltUp, FacingRole::AltUpDiagonal, FacingRole::AltSide,
                   FacingRole::AltDownDiagonal, FacingRole::AltDown});
    names.insert(names.end(), {CarrierTexts::kGrabAnim, CarrierTexts::kDefeatAnim});
    return names;
}

// The names of the boss's looks: its three roaming facings, its attack and attack end, its three stunned
// looks.
std::vector<std::string_view> BossLookNames()
{
    std::vector<std::string_view> names = RoleNames({FacingRole::Up, FacingRole::Side, FacingRole::Down});
    names.insert(names.end(), {BossTexts::kAttackAnim, BossTexts::kAttackEndAnim, BossTexts::kStunnedUpAnim,
                               BossTexts::kStunnedDownAnim, BossTexts::kStunnedSideAnim});
    return names;
}

// The names of the thrower's looks: the field body's five walking facings and the nine standing ones.
std::vector<std::string_view> ThrowerLookNames()
{
    return RoleNames({FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2, FacingRole::BodyA3,
                      FacingRole::BodyA4, FacingRole::Up, FacingRole::UpNear, FacingRole::UpDiagonal,
                      FacingRole::UpSide, FacingRole::Side, FacingRole::DownSide, FacingRole::DownDiagonal,
                      FacingRole::DownNear, FacingRole::Down});
}

// A wave prefab below the holder: a body of the class showing the looks, on a rigid body without gravity
// whose mass makes a fixed step's force move it by its step, with its sphere (the field object's radius) and
// a hit box child carrying a box trigger; null when a behaviour cannot be made.
FieldBody* AddWavePrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                         const char* name, const char* className,
                         ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    GameObject& prefab = MakeChild(holder, name);
    SpriteUI::StateSprite* sprite = SheetSprite(content, prefab, kFieldRunnerSide, kFieldRunnerSide);
    if (sprite != nullptr)
    {
        sprite->states = looks;
        sprite->playDefaultOnStart = true;
    }
    AddComponentsByName(prefab, "Rigidbody", "SphereCollider", nullptr);
    auto* rigidbody = static_cast<Rigidbody*>(prefab.FindComponentExact(ClassID::Rigidbody));
    rigidbody->SetUseGravity(false);
    rigidbody->SetMass(FieldBody::kDefaultForceFactor * TimeManager::kDefaultFixedStep *
                       TimeManager::kDefaultFixedStep);
    static_cast<SphereCollider*>(prefab.FindComponentExact(ClassID::SphereCollider))
        ->SetRadius(kFieldRunnerRadius);
    auto* body = GameBehaviour<FieldBody>(content, prefab, className);
    GameObject& hitBox = MakeChild(prefab, "Hit Box");
    AddComponentsByName(hitBox, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(hitBox.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(kFieldRunnerHitBoxSide, kFieldRunnerHitBoxSide, kFieldRunnerHitBoxSide));
    box->SetIsTrigger(true);
    const bool marked = GameBehaviour<CreatureHitBox>(content, hitBox, "CreatureHitBox") != nullptr;
    for (GameObject* piece : {&hitBox, &prefab})
    {
        piece->Activate();
        scene.push_back(piece);
    }
    if (sprite == nullptr || body == nullptr || !marked)
        return nullptr;
    body->speed = kFieldRunnerSpeed;
    body->turnRate = 1.0e6f;
    body->sizeFactor = kFieldRunnerRadius;
    return body;
}

// A hidden flash child of the body: a red cell shown while the body is hurt.
GameObject& FlashChild(DataFolderContent& content, GameObject& body, std::vector<GameObject*>& scene)
{
    GameObject& flash = MakeChild(body, "Flash");
    flash.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, -1.0f));
    if (SpriteUI::StateSprite* sprite = SheetSprite(content, flash, kFieldFlashSide, kFieldFlashSide))
    {
        sprite->states = CellLooks({"Flash"}, kFieldTrapCell);
        sprite->playDefaultOnStart = true;
    }
    scene.push_back(&flash);
    return flash;
}

// The field's wave table: its runner prefabs below the inactive "Runner Prefabs" (active, so that only their
// copies run) with the dropper that a runner touching a hazard area takes, the special prefab (a carrier),
// the common bucket's weight and the timed waves' cap.
bool AddWaveTable(DataFolderContent& content, FieldController& controller, std::vector<GameObject*>& scene)
{
    GameObject& holder = MakeInactiveObject("Runner Prefabs");
    scene.push_back(&holder);
    api::GameObject* dropper = field_course_pieces::AddRunnerDropper(content, holder, scene);
    bool made = dropper != nullptr;
    const auto runner = [&](const char* name)
    {
        auto* body = static_cast<ChaseRunner*>(
            AddWavePrefab(content, holder, scene, name, "ChaseRunner",
                          FieldPictureLooks(RunnerLookNames(), FieldPicture::Wolf)));
        made = body != nullptr && made;
        if (body == nullptr)
            return static_cast<api::GameObject*>(nullptr);
        body->dropperPrefab = dropper;
        return body->get_gameObject();
    };
    controller.commonPrefab = runner("Common Runner");
    controller.prefabA = runner("Runner A");
    controller.prefabAAlt = runner("Runner A Alt");
    controller.prefabB = runner("Runner B");
    controller.prefabC = runner("Runner C");
    controller.prefabD = runner("Runner D");
    controller.rareCommonPrefab = runner("Rare Runner");
    controller.kind18Prefab = runner("Kind 18 Runner");
    auto* carrier =
        static_cast<CarrierBody*>(AddWavePrefab(content, holder, scene, "Special", "CarrierBody",
                                                FieldPictureLooks(CarrierLookNames(), FieldPicture::Fox)));
    made = carrier != nullptr && made;
    if (carrier != nullptr)
    {
        controller.specialPrefab = carrier->get_gameObject();
        carrier->hurtInterval = kFieldHurtInterval;
        carrier->hurtFlash = Handle<api::GameObject>(
            FlashChild(content, *static_cast<GameObject*>(carrier->get_gameObject()->GetCachedPtr()), scene));
    }
    controller.commonWeight = kFieldCommonWeight;
    controller.maxActive = kFieldMaxRunners;
    return made;
}

// The field's placed things below the inactive "Field Item Prefabs" (active, so that only their copies run):
// a scenery piece of each terrain (a bush, a rock, a stump or a cactus on a box trigger, its field object's
// radius half its side), the guided practice's two obstacles (the green and the yellow cell), the drop, the
// bonus and the weighted drop (a sack of goods, a trophy and a crate on sphere triggers, items the actor
// takes), and the runners of events A to C (B's a chase runner until its own class is part of the game).
FieldObject* AddItemPrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                           const char* name, const char* className, SpriteUI::FrameAnimDef* look, float side)
{
    GameObject& prefab = MakeChild(holder, name);
    SpriteUI::StateSprite* sprite = SheetSprite(content, prefab, side, side);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = look;
        sprite->playDefaultOnStart = true;
    }
    const bool obstacle = std::string_view(className) == "FieldObstacle";
    AddComponentsByName(prefab, obstacle ? "BoxCollider" : "SphereCollider", nullptr);
    if (obstacle)
    {
        auto* box = static_cast<BoxCollider*>(prefab.FindComponentExact(ClassID::BoxCollider));
        box->SetSize(Vector3f(side, side, side));
        box->SetIsTrigger(true);
    }
    else
    {
        auto* sphere = static_cast<SphereCollider*>(prefab.FindComponentExact(ClassID::SphereCollider));
        sphere->SetRadius(side * 0.5f);
        sphere->SetIsTrigger(true);
    }
    auto* item = GameBehaviour<FieldObject>(content, prefab, className);
    prefab.Activate();
    scene.push_back(&prefab);
    if (sprite == nullptr || item == nullptr)
        return nullptr;
    item->sizeFactor = side * 0.5f;
    return item;
}

// The boss's projectile below the holder: a trap (its red cell once armed) that arms after its delay and
// knocks down what it meets.
api::GameObject* AddBossProjectile(DataFolderContent& content, GameObject& holder,
                                   std::vector<GameObject*>& scene)
{
    GameObject& projectile = MakeChild(holder, "Boss Projectile");
    SpriteUI::StateSprite* sprite = SheetSprite(content, projectile, kFieldItemSide, kFieldItemSide);
    if (sprite != nullptr)
    {
        sprite->states = CellLooks({"Falling", "Armed"}, kFieldWeightedCell);
        (*sprite->states)[1] = CellFrame(NewString("Armed"), kFieldTrapCell);
    }
    AddComponentsByName(projectile, "SphereCollider", nullptr);
    auto* sphere = static_cast<SphereCollider*>(projectile.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kFieldItemSide * 0.5f + 10.0f);
    sphere->SetIsTrigger(true);
    sphere->SetEnabled(false);
    auto* trap = GameBehaviour<TimedTrap>(content, projectile, "TimedTrap");
    projectile.Activate();
    scene.push_back(&projectile);
    if (sprite == nullptr || trap == nullptr)
        return nullptr;
    trap->delay = kBossProjectileDelay;
    trap->linger = kFieldTrapLinger;
    return Handle<api::GameObject>(projectile);
}

// Event D's boss below the holder: its looks, its wave sprite and hit flash as children, its projectile, and
// the roam, attack and recover times of the data folder's field.
bool AddBoss(DataFolderContent& content, FieldController& controller, GameObject& holder,
             std::vector<GameObject*>& scene)
{
    auto* boss = static_cast<BossBody*>(AddWavePrefab(
        content, holder, scene, "Boss", "BossBody", FieldPictureLooks(BossLookNames(), FieldPicture::Bear)));
    api::GameObject* projectile = AddBossProjectile(content, holder, scene);
    if (boss == nullptr || projectile == nullptr)
        return false;
    GameObject& bossObject = *static_cast<GameObject*>(boss->get_gameObject()->GetCachedPtr());
    GameObject& wave = MakeChild(bossObject, "Wave");
    wave.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, kFieldRunnerSide, -1.0f));
    SpriteUI::StateSprite* waveSprite = SheetSprite(content, wave, kFieldFlashSide, kFieldFlashSide);
    wave.Activate();
    scene.push_back(&wave);
    if (waveSprite == nullptr)
        return false;
    waveSprite->states = CellLooks({"Wave"}, kFieldBonusCell);
    boss->waveSprite = waveSprite;
    boss->hitFlash = Handle<api::GameObject>(FlashChild(content, bossObject, scene));
    boss->projectilePrefab = projectile;
    boss->projectiles = script_runtime::New<ScriptingList<api::GameObject*>>();
    boss->hitPoints = kBossHitPoints;
    boss->roamTime = kBossRoamTime;
    boss->attackTime = kBossAttackTime;
    boss->recoverTime = kBossRecoverTime;
    boss->speed = kBossSpeed;
    controller.eventDPrefab = boss->get_gameObject();
    return true;
}

// The practice's finish below the holder: a thrower of the field's shot, its sphere off until the kind-7
// practice switches it on.
bool AddPracticeFinish(DataFolderContent& content, FieldController& controller, GameObject& holder,
                       std::vector<GameObject*>& scene, api::GameObject* shotPrefab)
{
    auto* thrower =
        static_cast<ThrowerBody*>(AddWavePrefab(content, holder, scene, "Practice Finish", "ThrowerBody",
                                                FieldPictureLooks(ThrowerLookNames(), FieldPicture::Bandit)));
    if (thrower == nullptr)
        return false;
    static_cast<SphereCollider*>(static_cast<GameObject*>(thrower->get_gameObject()->GetCachedPtr())
                                     ->FindComponentExact(ClassID::SphereCollider))
        ->SetEnabled(false);
    thrower->shotPrefab = shotPrefab;
    controller.finishPrefab = thrower->get_gameObject();
    return true;
}

bool AddFieldItems(DataFolderContent& content, FieldController& controller, std::vector<GameObject*>& scene,
                   api::GameObject* shotPrefab)
{
    GameObject& holder = MakeInactiveObject("Field Item Prefabs");
    scene.push_back(&holder);
    bool made = true;
    controller.sceneryPrefabs = script_runtime::New<ScriptingList<api::GameObject*>>();
    controller.sceneryAltPrefabs = script_runtime::New<ScriptingList<api::GameObject*>>();
    for (int32_t terrain = 0; terrain < kFieldTerrains; ++terrain)
    {
        const std::string name = "Scenery " + std::to_string(terrain);
        auto* piece = static_cast<FieldObstacle*>(AddItemPrefab(
            content, holder, scene, name.c_str(), "FieldObstacle",
            SheetSquareFrame(NewString("Cell"), KitFieldPictureCorner(kFieldSceneryPictures[terrain]),
                             kKitSheetCellSide),
            kFieldScenerySide));
        made = piece != nullptr && made;
        if (piece == nullptr)
            continue;
        piece->terrainTagA = piece->terrainTagB = terrain;
        controller.sceneryPrefabs->Add(piece->get_gameObject());
        controller.sceneryAltPrefabs->Add(piece->get_gameObject());
    }
    controller.primaryTerrainChance = 1.0f;
    // The guided practice's obstacles: five of the first and one of the second stand in its kind-7 field.
    const auto practiceObstacle = [&](const char* name, int32_t cell)
    {
        FieldObject* placed = AddItemPrefab(content, holder, scene, name, "FieldObstacle",
                                            CellFrame(NewString("Cell"), cell), kFieldScenerySide);
        made = placed != nullptr && made;
        return placed != nullptr ? placed->get_gameObject() : nullptr;
    };
    controller.practicePrefabA = practiceObstacle("Practice Obstacle A", kFieldSceneryCell);
    controller.practicePrefabB = practiceObstacle("Practice Obstacle B", kFieldPracticeObstacleCell);
    const auto item = [&](const char* name, KitSheetTexel picture)
    {
        FieldObject* placed =
            AddItemPrefab(content, holder, scene, name, "FieldTarget",
                          SheetSquareFrame(NewString("Cell"), picture, kKitSheetCellSide), kFieldItemSide);
        made = placed != nullptr && made;
        return placed != nullptr ? placed->get_gameObject() : nullptr;
    };
    controller.dropPrefab = item("Field Drop", KitPictureCorner(KitPicture::Goods));
    controller.bonusPrefab = item("Field Bonus", KitPictureCorner(KitPicture::Trophy));
    api::GameObject* weighted = item("Weighted Drop", KitFieldPictureCorner(FieldPicture::Crate));
    for (int32_t index = 0; index < controller.weightedPrefabs->GetCount(); ++index)
        (*controller.weightedPrefabs)[index]->prefab = weighted;
    const auto runner = [&](const char* name, const char* className)
    {
        FieldBody* body = AddWavePrefab(content, holder, scene, name, className,
                                        CellLooks(RunnerLookNames(), kFieldSpecialCell));
        made = body != nullptr && made;
        return body != nullptr ? body->get_gameObject() : nullptr;
    };
    controller.eventAPrefab = controller.eventAPrefabAlt = runner("Event A Runner", "FreezingRunner");
    controller.eventBPrefab = runner("Event B Runner", "ChargingBody");
    controller.eventCPrefab = runner("Event C Runner", "ChaseRunner");
    made = AddBoss(content, controller, holder, scene) && made;
    made = AddPracticeFinish(content, controller, holder, scene, shotPrefab) && made;
    controller.kind5Prefab = runner("Kind 5 Runner", "SkittishBody");
    if (controller.eventBPrefab != nullptr)
    {
        // The charge runs five frames of its cell, looping, so that a charge ends once the look has run once.
        auto* looks = CreatureLooks({{FacingRoleName(FacingRole::Walk), kFieldSpecialCell},
                                     {FacingRoleName(FacingRole::Charge), kFieldBonusCell},
                                     {CreatureTexts::kDefeatAnim, kFieldSpecialCell}});
        SpriteUI::FrameAnimDef* charge = (*looks)[1];
        SpriteUI::SpriteFrameObject* chargeFrame = (*charge->frameObjects)[0];
        charge->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(kChargeFrames);
        for (uint64_t frame = 0; frame < kChargeFrames; ++frame)
            (*charge->frameObjects)[frame] = chargeFrame;
        charge->framesPerSecond = kChargeFramesPerSecond;
        charge->loopCount = -1;
        if (auto* sprite = controller.eventBPrefab->GetComponent<SpriteUI::StateSprite>(); sprite != nullptr)
            sprite->states = looks;
    }
    if (controller.kind5Prefab != nullptr)
        if (auto* sprite = controller.kind5Prefab->GetComponent<SpriteUI::StateSprite>(); sprite != nullptr)
            sprite->states = CreatureLooks({{CreatureTexts::kLookAnim, kFieldSpecialCell},
                                            {CreatureTexts::kAltLookAnim, kFieldSpecialCell}});
    return made;
}

// The kind-11 set below the holder: "Kind 11 Set" with its slot helper over its row of slots, its player and
// partner starts, its picture (five looks of the sheet's cells) and its thrower prefab below the inactive
// "Thrower Prefabs" (a thrower of the nine facings, the idle and the hit look on a box trigger). Null when
// a behaviour cannot be made.
GameObject* AddKind11Set(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene)
{
    GameObject& throwers = MakeInactiveObject("Thrower Prefabs");
    scene.push_back(&throwers);
    GameObject& throwerObject = MakeChild(throwers, "Thrower");
    SpriteUI::StateSprite* throwerSprite =
        SheetSprite(content, throwerObject, kFieldRunnerSide, kFieldRunnerSide);
    std::vector<std::pair<std::string_view, int32_t>> looks;
    for (int32_t role = 0; role <= static_cast<int32_t>(FacingRole::Down); ++role)
        looks.emplace_back(FacingRoleName(static_cast<FacingRole>(role)), kThrowerCell);
    looks.emplace_back(CreatureTexts::kThrowerIdleAnim, kThrowerCell);
    looks.emplace_back(CreatureTexts::kThrowerHitAnim, kThrowerHitCell);
    if (throwerSprite != nullptr)
        throwerSprite->states = CreatureLooks(looks);
    AddComponentsByName(throwerObject, "BoxCollider", nullptr);
    auto* throwerBox = static_cast<BoxCollider*>(throwerObject.FindComponentExact(ClassID::BoxCollider));
    throwerBox->SetSize(Vector3f(kFieldRunnerSide, kFieldRunnerSide, kFieldRunnerSide));
    throwerBox->SetIsTrigger(true);
    auto* thrower = GameBehaviour<Thrower>(content, throwerObject, "Thrower");
    throwerObject.Activate();
    scene.push_back(&throwerObject);

    GameObject& setObject = MakeChild(holder, "Kind 11 Set");
    auto* set = GameBehaviour<SpawnSlotHelper>(content, setObject, "SpawnSlotHelper");
    GameObject& picture = FieldPiece(&setObject, scene, "Picture", kKind11PicturePosition);
    SpriteUI::StateSprite* pictureSprite =
        SheetSprite(content, picture, kKind11PictureWidth, kKind11PictureHeight);
    if (pictureSprite != nullptr)
        pictureSprite->states = CreatureLooks({{"Picture 0", 0},
                                               {"Picture 1", 1},
                                               {"Picture 2", 2},
                                               {"Picture 3", 3},
                                               {"Picture 4", kThrowerHitCell}});
    GameObject& playerStart = FieldPiece(&setObject, scene, "Player Start", kKind11PlayerStart);
    GameObject& partnerStart = FieldPiece(&setObject, scene, "Partner Start", kKind11PartnerStart);
    if (set != nullptr)
    {
        set->slotSprite = pictureSprite;
        set->playerStart = Handle<api::GameObject>(playerStart);
        set->partnerStart = Handle<api::GameObject>(partnerStart);
        set->throwerPrefab = Handle<api::GameObject>(throwerObject);
        set->spawnSlots = NewArray<api::GameObject*>(kKind11Slots);
    }
    for (int32_t slot = 0; slot < kKind11Slots; ++slot)
    {
        const std::string name = "Slot " + std::to_string(slot);
        GameObject& slotObject =
            FieldPiece(&setObject, scene, name.c_str(),
                       {kKind11FirstSlotX + kKind11SlotStep * static_cast<float>(slot), kKind11SlotY, 0.0f});
        if (set != nullptr)
            (*set->spawnSlots)[slot] = Handle<api::GameObject>(slotObject);
    }
    setObject.Activate();
    scene.push_back(&setObject);
    if (set == nullptr || thrower == nullptr || throwerSprite == nullptr || pictureSprite == nullptr)
        return nullptr;
    return &setObject;
}

// A banner of the field over its bars: a yellow strip at kFieldBannerPosition, the event's sign while it
// blinks.
api::Transform* FieldBanner(DataFolderContent& content, GameObject& bars, std::vector<GameObject*>& scene,
                            const char* name)
{
    GameObject& bannerObject = MakeChild(bars, name);
    bannerObject.GetTransformComponent()->SetLocalPosition(kFieldBannerPosition);
    SpriteUI::StateSprite* sprite = SheetSprite(content, bannerObject, kFieldBannerWidth, kFieldBannerHeight);
    bannerObject.Activate();
    scene.push_back(&bannerObject);
    if (sprite == nullptr)
        return nullptr;
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*sprite->states)[0] = CellFrame(NewString("Banner"), kFieldBannerCell);
    sprite->playDefaultOnStart = true;
    return Handle<api::Transform>(*bannerObject.GetTransformComponent());
}

// A trap of the field at its place below "Field": a red cell that arms after its delay (a sphere trigger
// reaching the field from 10 units toward the viewer), and the pause hook over the field's bars.
bool AddFieldTrapAndPause(DataFolderContent& content, GameObject& fieldObject, GameObject& bars,
                          std::vector<GameObject*>& scene)
{
    GameObject& trapObject = MakeChild(fieldObject, "Trap");
    trapObject.GetTransformComponent()->SetLocalPosition(kFieldTrapPosition);
    SpriteUI::StateSprite* sprite = SheetSprite(content, trapObject, kFieldItemSide, kFieldItemSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2);
        (*sprite->states)[0] = CellFrame(NewString("Waiting"), kFieldWeightedCell);
        (*sprite->states)[1] = CellFrame(NewString("Armed"), kFieldTrapCell);
        sprite->playDefaultOnStart = true;
    }
    AddComponentsByName(trapObject, "SphereCollider", nullptr);
    auto* sphere = static_cast<SphereCollider*>(trapObject.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kFieldItemSide * 0.5f + 10.0f);
    sphere->SetIsTrigger(true);
    sphere->SetEnabled(false);
    auto* trap = GameBehaviour<TimedTrap>(content, trapObject, "TimedTrap");
    trapObject.Activate();
    scene.push_back(&trapObject);
    GameObject& hookObject = MakeInactiveObject("Field Pause Hook");
    auto* hook = GameBehaviour<FieldPauseHook>(content, hookObject, "FieldPauseHook");
    hookObject.Activate();
    scene.push_back(&hookObject);
    if (sprite == nullptr || trap == nullptr || hook == nullptr)
        return false;
    trap->delay = kFieldTrapDelay;
    trap->linger = kFieldTrapLinger;
    hook->fieldUi = Handle<api::GameObject>(bars);
    return true;
}

// The field's supply pickup "Supply Pickup" below "Field" at kFieldPickupPosition: a still cell of the kit
// sheet on a sphere trigger, which player one's actor collects for kFieldPickupAmount of ammunition with a
// generated tone (B4).
constexpr double kFieldPickupTone = 493.88;
bool AddSupplyPickup(DataFolderContent& content, GameObject& fieldObject, std::vector<GameObject*>& scene)
{
    GameObject& pickupObject = MakeChild(fieldObject, "Supply Pickup");
    pickupObject.GetTransformComponent()->SetLocalPosition(kFieldPickupPosition);
    SpriteUI::StateSprite* sprite = SheetSprite(content, pickupObject, kFieldItemSide, kFieldItemSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = CellFrame(NewString("Supply"), kFieldPickupCell);
        sprite->playDefaultOnStart = true;
    }
    AddComponentsByName(pickupObject, "SphereCollider", nullptr);
    auto* sphere = static_cast<SphereCollider*>(pickupObject.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kFieldItemSide * 0.5f);
    sphere->SetIsTrigger(true);
    auto* pickup = GameBehaviour<SupplyPickup>(content, pickupObject, "SupplyPickup");
    pickupObject.Activate();
    scene.push_back(&pickupObject);
    if (sprite == nullptr || pickup == nullptr)
        return false;
    pickup->amount = kFieldPickupAmount;
    pickup->clip = GeneratedMusic(content, "Supply Pickup", kFieldPickupTone);
    return pickup->clip != nullptr;
}

// The looks of player one's actor: its nine aim facings, each the sheet's hunter aiming that way, and its
// idle aim, which shows A0's (the rifle shouldered, up).
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* AimFacingLooks()
{
    static_assert(std::size(ActorTexts::kAimFacings) == kKitHunterFacingCount);
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(std::size(ActorTexts::kAimFacings) + 1);
    for (size_t index = 0; index <= std::size(ActorTexts::kAimFacings); ++index)
    {
        const bool idle = index == std::size(ActorTexts::kAimFacings);
        (*looks)[index] =
            SheetAreaFrame(NewString(idle ? ActorTexts::kIdleAim : ActorTexts::kAimFacings[index]),
                           KitHunterArea(idle ? 0 : static_cast<int32_t>(index)));
    }
    return looks;
}

// A still sprite of the look, of the side, at the local point below the parent.
GameObject& LookPiece(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
                      const char* name, Vector3f at, float side, SpriteUI::FrameAnimDef* look, bool active)
{
    GameObject& piece = MakeChild(parent, name);
    piece.GetTransformComponent()->SetLocalPosition(at);
    if (SpriteUI::StateSprite* sprite = SheetSprite(content, piece, side, side))
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = look;
        sprite->playDefaultOnStart = true;
    }
    if (active)
        piece.Activate();
    scene.push_back(&piece);
    return piece;
}

// A still sprite of the kit sheet's cell, of the side, at the local point below the parent.
GameObject& CellPiece(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
                      const char* name, Vector3f at, float side, int32_t cell, bool active = true)
{
    return LookPiece(content, parent, scene, name, at, side, CellFrame(NewString("Cell"), cell), active);
}

// Player one's actor "Player A" below "Field": an aiming actor on a sphere (its rigid body comes with
// AddActorBody), which shots pass (a shot marker), drawing the aim facings; its skin template "Skin" (every
// skin's) below "Actor Skins" far below the view, its aim root "Aim Root" with three yellow dots (hidden
// until it aims), its red hit flash (hidden), and the stick indicator "Stick" (a base and its knob) at the
// view's lower left, outside the scrolled field.
constexpr float kFieldActorRadius = 24.0f;
constexpr float kAimDotSide = 12.0f;
constexpr Vector3f kActorSkinsPosition{0.0f, -2000.0f, 0.0f};
constexpr uint64_t kActorSkins = 17;
constexpr Vector3f kStickPosition{-400.0f, -280.0f, -1.0f};
constexpr float kStickRadius = 30.0f;
constexpr double kEmptyShotTone = 110.0;
constexpr double kHazardTone = 880.0;
GameObject* AddAimingActor(DataFolderContent& content, GameObject& fieldObject,
                           std::vector<GameObject*>& scene, bool& made,
                           ScriptingArrayOf<SpriteUI::StateSprite*>*& skinTemplates)
{
    GameObject& actorObject = MakeChild(fieldObject, "Player A");
    actorObject.GetTransformComponent()->SetLocalPosition(kFieldActorStart);
    SpriteUI::StateSprite* sprite = SheetSprite(content, actorObject, kFieldActorWidth, kFieldActorHeight);
    if (sprite != nullptr)
        sprite->states = AimFacingLooks();
    GameObject& skins = FieldPiece(&fieldObject, scene, "Actor Skins", kActorSkinsPosition);
    GameObject& skinObject = MakeChild(skins, "Skin");
    SpriteUI::StateSprite* skin = SheetSprite(content, skinObject, kFieldActorWidth, kFieldActorHeight);
    if (skin != nullptr)
        skin->states = AimFacingLooks();
    skinObject.Activate();
    scene.push_back(&skinObject);

    GameObject& root = MakeChild(actorObject, "Aim Root");
    auto* actor = GameBehaviour<AimingActor>(content, actorObject, "AimingActor");
    const bool marker = GameBehaviour<ShotMarker>(content, actorObject, "ShotMarker") != nullptr;
    GameObject& stickObject = MakeInactiveObject("Stick");
    stickObject.GetTransformComponent()->SetLocalPosition(kStickPosition);
    auto* stick = GameBehaviour<StickIndicator>(content, stickObject, "StickIndicator");
    made = sprite != nullptr && skin != nullptr && actor != nullptr && marker && stick != nullptr && made;
    if (!made)
        return nullptr;
    actor->speed = kFieldActorSpeed;
    actor->turnRate = 1.0e6f;
    actor->deadZone = kFieldActorDeadZone;
    actor->hazardInterval = 1.0f;
    // One look for every value the store's StoreIntA takes.
    actor->skinTemplates = NewArray<SpriteUI::StateSprite*>(kActorSkins);
    for (uint64_t index = 0; index < kActorSkins; ++index)
        (*actor->skinTemplates)[index] = skin;
    skinTemplates = actor->skinTemplates;
    actor->aimRoot = Handle<api::GameObject>(root);
    actor->aimDots = NewArray<api::GameObject*>(3);
    for (uint64_t index = 0; index < 3; ++index)
        (*actor->aimDots)[index] = Handle<api::GameObject>(CellPiece(
            content, root, scene, ("Aim Dot " + std::to_string(index)).c_str(), {}, kAimDotSide, 3));
    actor->hitFlash = Handle<api::GameObject>(CellPiece(content, actorObject, scene, "Hit Flash",
                                                        {0.0f, 0.0f, -1.0f}, kFieldActorRadius, 0, false));
    actor->emptyClip = GeneratedMusic(content, "Empty Shot", kEmptyShotTone);
    actor->hazardClip = GeneratedMusic(content, "Hazard", kHazardTone);
    stick->radius = kStickRadius;
    stick->stickBase =
        Handle<api::GameObject>(CellPiece(content, stickObject, scene, "Stick Base", {}, 48.0f, 2));
    stick->knob = Handle<api::GameObject>(
        CellPiece(content, stickObject, scene, "Stick Knob", {0.0f, 0.0f, -1.0f}, 24.0f, 3));
    actor->stickIndicator = stick;
    stickObject.Activate();
    scene.push_back(&stickObject);

    root.Activate();
    scene.push_back(&root);
    AddComponentsByName(actorObject, "SphereCollider", nullptr);
    static_cast<SphereCollider*>(actorObject.FindComponentExact(ClassID::SphereCollider))
        ->SetRadius(kFieldActorRadius);
    actorObject.Activate();
    scene.push_back(&actorObject);
    return &actorObject;
}

// The actor's rigid body without gravity, whose mass makes a fixed step's force move it by its step. Added
// once its sphere is awake in the active field: the writer has no physics manager and makes no body actors,
// so a body there as the sphere wakes would leave the sphere without one (the player makes the body's at its
// load).
void AddActorBody(GameObject& actorObject, float forceFactor)
{
    AddComponentsByName(actorObject, "Rigidbody", nullptr);
    auto* rigidbody = static_cast<Rigidbody*>(actorObject.FindComponentExact(ClassID::Rigidbody));
    rigidbody->SetUseGravity(false);
    rigidbody->SetMass(forceFactor * TimeManager::kDefaultFixedStep * TimeManager::kDefaultFixedStep);
}

// A sheet sprite's looks, one still cell each, by name.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
CellLooks(const std::vector<std::pair<std::string_view, int32_t>>& looks)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    for (size_t index = 0; index < looks.size(); ++index)
        (*states)[index] = CellFrame(NewString(looks[index].first), looks[index].second);
    return states;
}

// Player two's helper "Helper" below "Field" (the field's start hides it): an eight-way actor on a box,
// drawing its walking facings in the sheet's green cell, its carrying ones in the blue, its throws in the
// yellow and its fall in the red; its hand "Hand" (four poses) and the four throw effects (hidden); a
// generated tone for each of its clips. Its rigid body comes with AddActorBody.
constexpr float kHelperSide = 40.0f;
constexpr float kHelperSpeed = 160.0f;
// The helper's body a thousandth heavier than a step's force moves by exactly its step: the physics' rounding
// then leaves the step a hair short, never long. Once its keys are up its target is where it stood before its
// last step landed, and a step that landed long would put it a step's length and a hair away, which it would
// walk back, and so on, back and forth, every frame.
constexpr float kHelperRestingMass = 1.001f;
constexpr float kHelperHandSide = 16.0f;
constexpr float kHelperEffectSide = 12.0f;
constexpr double kHelperThrowTone = 523.0;
constexpr double kHelperCarryThrowTone = 587.0;
constexpr double kHelperDownTone = 147.0;
GameObject* AddHelper(DataFolderContent& content, GameObject& fieldObject, std::vector<GameObject*>& scene,
                      bool& made)
{
    GameObject& helperObject = MakeChild(fieldObject, "Helper");
    helperObject.GetTransformComponent()->SetLocalPosition(kFieldActorStart);
    std::vector<std::pair<std::string_view, int32_t>> looks;
    for (size_t index = 0; index < std::size(ActorTexts::kCarryFacings); ++index)
        looks.emplace_back(ActorTexts::kAimFacings[index * 2], 1);
    for (std::string_view name : ActorTexts::kCarryFacings)
        looks.emplace_back(name, 2);
    for (std::string_view name : ActorTexts::kThrowPoses)
        looks.emplace_back(name, 3);
    looks.emplace_back(ActorTexts::kHelperDown, 0);
    SpriteUI::StateSprite* sprite = SheetSprite(content, helperObject, kHelperSide, kHelperSide);
    auto* helper = GameBehaviour<EightWayActor>(content, helperObject, "EightWayActor");
    GameObject& handObject = MakeChild(helperObject, "Hand");
    handObject.GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, -1.0f});
    SpriteUI::StateSprite* hand = SheetSprite(content, handObject, kHelperHandSide, kHelperHandSide);
    made = sprite != nullptr && helper != nullptr && hand != nullptr && made;
    if (!made)
        return nullptr;
    sprite->states = CellLooks(looks);
    sprite->playDefaultOnStart = true;
    std::vector<std::pair<std::string_view, int32_t>> handLooks;
    for (std::string_view name : ActorTexts::kHandPoses)
        handLooks.emplace_back(name, 3);
    hand->states = CellLooks(handLooks);
    handObject.Activate();
    scene.push_back(&handObject);
    helper->hand = hand;
    helper->speed = kHelperSpeed;
    helper->turnRate = 1.0e6f;
    api::GameObject** effects[] = {&helper->effectA, &helper->effectB, &helper->effectC, &helper->effectD};
    for (size_t index = 0; index < std::size(effects); ++index)
        *effects[index] = Handle<api::GameObject>(
            CellPiece(content, helperObject, scene, ("Throw Effect " + std::to_string(index)).c_str(),
                      {0.0f, kHelperSide, -1.0f}, kHelperEffectSide, static_cast<int32_t>(index), false));
    helper->emptyThrowClip = GeneratedMusic(content, "Helper Throw", kHelperThrowTone);
    helper->carryThrowClip = GeneratedMusic(content, "Helper Carrying Throw", kHelperCarryThrowTone);
    helper->downClip = GeneratedMusic(content, "Helper Down", kHelperDownTone);
    AddComponentsByName(helperObject, "BoxCollider", nullptr);
    static_cast<BoxCollider*>(helperObject.FindComponentExact(ClassID::BoxCollider))
        ->SetSize(Vector3f(kHelperSide, kHelperSide, kHelperSide));
    helperObject.Activate();
    scene.push_back(&helperObject);
    return &helperObject;
}

// Player two's partner "Partner" below "Field" (the field's start hides it): player two's actor on a box,
// drawing player one's aim facings and wearing its skins, with a shot marker (its own shots start inside its
// box and pass it, as player one's pass player one's actor). Its rigid body comes with AddActorBody.
constexpr double kPartnerEmptyShotTone = 98.0;
GameObject* AddPartner(DataFolderContent& content, GameObject& fieldObject, std::vector<GameObject*>& scene,
                       bool& made, ScriptingArrayOf<SpriteUI::StateSprite*>* skins)
{
    GameObject& partnerObject = MakeChild(fieldObject, "Partner");
    partnerObject.GetTransformComponent()->SetLocalPosition(kFieldActorStart);
    SpriteUI::StateSprite* sprite = SheetSprite(content, partnerObject, kFieldActorWidth, kFieldActorHeight);
    auto* partner = GameBehaviour<SecondAimingActor>(content, partnerObject, "SecondAimingActor");
    const bool marker = GameBehaviour<ShotMarker>(content, partnerObject, "ShotMarker") != nullptr;
    made = sprite != nullptr && partner != nullptr && marker && skins != nullptr && made;
    if (!made)
        return nullptr;
    sprite->states = AimFacingLooks();
    partner->speed = kFieldActorSpeed;
    partner->turnRate = 1.0e6f;
    partner->deadZone = kFieldActorDeadZone;
    partner->hazardInterval = 1.0f;
    partner->skinTemplates = skins;
    partner->emptyClip = GeneratedMusic(content, "Partner Empty Shot", kPartnerEmptyShotTone);
    AddComponentsByName(partnerObject, "BoxCollider", nullptr);
    static_cast<BoxCollider*>(partnerObject.FindComponentExact(ClassID::BoxCollider))
        ->SetSize(Vector3f(kFieldActorWidth, kFieldActorHeight, kFieldActorWidth));
    partnerObject.Activate();
    scene.push_back(&partnerObject);
    return &partnerObject;
}

// The player of the player-B kinds, "Player B" below "Field": a pointer-steered actor on a sphere whose
// height follows the mouse within the view (no controller: it is not the practice guide), drawing the stage's
// pair of looks in the sheet's cells and the field body's five facings. Its rigid body comes with
// AddActorBody. The sphere is a trigger: player two's partner rides on player B or beside it, and player
// one's actor is held over it in the kind-19 sequence, each a body of its own overlapping the sphere where it
// is put every frame, and a solid sphere would be pushed away by them for as long as they ride; everything
// that meets player B acts on its trigger messages.
constexpr float kPointerSpeed = 150.0f;
constexpr int32_t kPointerLimit = 300;
constexpr int32_t kPointerLooks = 12;
GameObject* AddPointerActor(DataFolderContent& content, GameObject& fieldObject,
                            std::vector<GameObject*>& scene, bool& made)
{
    GameObject& pointerObject = MakeChild(fieldObject, "Player B");
    SpriteUI::StateSprite* sprite = SheetSprite(content, pointerObject, kFieldActorWidth, kFieldActorHeight);
    auto* pointer = GameBehaviour<PointerActor>(content, pointerObject, "PointerActor");
    made = sprite != nullptr && pointer != nullptr && made;
    if (!made)
        return nullptr;
    std::vector<std::pair<std::string_view, int32_t>> looks;
    std::vector<std::string> names;
    for (int32_t index = 0; index < kPointerLooks; ++index)
        names.push_back("Stage Look " + std::to_string(index));
    for (int32_t index = 0; index < kPointerLooks; ++index)
        looks.emplace_back(names[static_cast<size_t>(index)], index % 4);
    // After the stage looks, which it plays by index, the field body's five facings.
    for (size_t index = 0; index < std::size(ActorTexts::kCarryFacings); ++index)
        looks.emplace_back(ActorTexts::kAimFacings[index * 2], 1);
    sprite->states = CellLooks(looks);
    sprite->playDefaultOnStart = true;
    pointer->speed = kPointerSpeed;
    pointer->turnRate = 1.0e6f;
    pointer->topLimit = kPointerLimit;
    pointer->bottomLimit = -kPointerLimit;
    pointer->topLimitMode19 = kPointerLimit;
    pointer->bottomLimitMode19 = -kPointerLimit;
    AddComponentsByName(pointerObject, "SphereCollider", nullptr);
    auto* sphere = static_cast<SphereCollider*>(pointerObject.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kFieldActorRadius);
    sphere->SetIsTrigger(true);
    pointerObject.Activate();
    scene.push_back(&pointerObject);
    return &pointerObject;
}

// The lives display's sprites: seven looks of the kit sheet's cell (the stage indexes and the shot after
// the last), a life icon's second look the gone cell.
constexpr int32_t kHudLooks = 7;
constexpr float kHudIconSide = 32.0f;
constexpr Vector3f kLivesHudPlace{-450.0f, -300.0f, -1.0f};
constexpr float kLivesHudGuardSide = 120.0f;
constexpr double kGuardShotTone = 660.0;
constexpr double kLifeLostTone = 165.0;
SpriteUI::StateSprite* HudSprite(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const std::string& name, Vector3f at,
                                 int32_t cell, int32_t goneCell)
{
    GameObject& piece = MakeChild(parent, name.c_str());
    piece.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite = SheetSprite(content, piece, kHudIconSide, kHudIconSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kHudLooks);
        for (int32_t look = 0; look < kHudLooks; ++look)
            (*sprite->states)[static_cast<uint64_t>(look)] =
                CellFrame(NewString("Look " + std::to_string(look)), look == 1 ? goneCell : cell);
    }
    piece.Activate();
    scene.push_back(&piece);
    return sprite;
}

// The lives display's prefab "Lives Hud", active below the inactive "Lives Hud Prefab" so that only its copy
// runs: the guard post in the view's lower left (a rigid body without gravity and a box trigger the runners
// touch), five life icons, the stage sprite, four member figures and their shot effects, two carried icons,
// the goal and name texts, the pinned and flag objects and the respawn marker at kLivesRespawnPoint.
bool AddLivesHud(DataFolderContent& content, FieldController& controller, std::vector<GameObject*>& scene)
{
    GameObject& holder = MakeInactiveObject("Lives Hud Prefab");
    scene.push_back(&holder);
    GameObject& hudObject = MakeChild(holder, "Lives Hud");
    hudObject.GetTransformComponent()->SetLocalPosition(kLivesHudPlace);
    AddComponentsByName(hudObject, "Rigidbody", "BoxCollider", nullptr);
    static_cast<Rigidbody*>(hudObject.FindComponentExact(ClassID::Rigidbody))->SetUseGravity(false);
    auto* guard = static_cast<BoxCollider*>(hudObject.FindComponentExact(ClassID::BoxCollider));
    guard->SetSize(Vector3f(kLivesHudGuardSide, kLivesHudGuardSide, kLivesHudGuardSide));
    guard->SetIsTrigger(true);
    auto* hud = GameBehaviour<LivesHud>(content, hudObject, "LivesHud");
    if (hud == nullptr)
        return false;
    bool made = true;
    const auto sprites = [&](const char* name, uint64_t count, float y, int32_t cell, int32_t goneCell)
    {
        auto* row = NewArray<SpriteUI::StateSpriteBase*>(count);
        for (uint64_t index = 0; index < count; ++index)
        {
            const Vector3f at{static_cast<float>(index) * kHudIconSide * 1.25f, y, 0.0f};
            SpriteUI::StateSprite* sprite =
                HudSprite(content, hudObject, scene, std::string(name) + " " + std::to_string(index), at,
                          cell, goneCell);
            made = sprite != nullptr && made;
            (*row)[index] = sprite;
        }
        return row;
    };
    hud->lifeIcons = sprites("Life", 5, 0.0f, 0, 1);
    hud->memberFigures = sprites("Figure", 4, 40.0f, 3, 3);
    hud->shotSprites = sprites("Shot", 4, 80.0f, 2, 2);
    hud->carriedIcons = sprites("Carried", 2, -40.0f, 3, 3);
    hud->stageSprite = HudSprite(content, hudObject, scene, "Stage", {-40.0f, 0.0f, 0.0f}, 2, 2);
    made = hud->stageSprite != nullptr && made;
    const auto text = [&](const char* name, Vector3f at)
    {
        GameObject& textObject = MakeChild(hudObject, name);
        SpriteUI::SpriteText* label = KitLabel(content, textObject, at);
        if (label != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &textObject;
        scene.push_back(&textObject);
        made = label != nullptr && made;
        return label;
    };
    hud->goalText = text("Goal Text", {0.0f, -70.0f, 0.0f});
    hud->nameText = text("Name Text", {0.0f, -100.0f, 0.0f});
    hud->pinnedObject = Handle<api::GameObject>(FieldPiece(&hudObject, scene, "Pinned"));
    hud->flagObject = Handle<api::GameObject>(FieldPiece(&hudObject, scene, "Flag"));
    const Vector3f respawn{kLivesRespawnPoint.x - kLivesHudPlace.x, kLivesRespawnPoint.y - kLivesHudPlace.y,
                           kLivesRespawnPoint.z - kLivesHudPlace.z};
    hud->respawnMarker = Handle<api::GameObject>(FieldPiece(&hudObject, scene, "Respawn", respawn));
    hud->shotClip = GeneratedMusic(content, "Guard Shot", kGuardShotTone);
    controller.lifeLostClip = GeneratedMusic(content, "Life Lost", kLifeLostTone);
    controller.livesHudPrefab = Handle<api::GameObject>(hudObject);
    hudObject.Activate();
    scene.push_back(&hudObject);
    return made && hud->shotClip != nullptr && controller.lifeLostClip != nullptr;
}

// The result screen's clips: the success, the failure and the climb's win music.
constexpr double kHudSuccessTone = 523.25;
constexpr double kHudFailureTone = 146.83;
constexpr double kHudWinTone = 392.0;

// The result screen "Field Hud", closed: its panels, each closed below it (the haul, failed haul and losses
// panels with their texts at kFieldHudTextPosition), the continue button at kFieldContinueButton (a kit
// button invoking "OnContinue") and its three clips.
FieldHud* AddFieldHud(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& hudObject = MakeInactiveObject("Field Hud");
    auto* hud = GameBehaviour<FieldHud>(content, hudObject, "FieldHud");
    if (hud == nullptr)
        return nullptr;
    bool made = true;
    const auto panel = [&](const char* name)
    {
        GameObject& panelObject = MakeChild(hudObject, name);
        scene.push_back(&panelObject);
        return &panelObject;
    };
    const auto text = [&](GameObject& panelObject)
    {
        GameObject& textObject = MakeChild(panelObject, "Text");
        SpriteUI::SpriteText* label = KitLabel(content, textObject, kFieldHudTextPosition);
        if (label != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &textObject;
        scene.push_back(&textObject);
        made = label != nullptr && made;
        return label;
    };
    const std::pair<api::GameObject**, const char*> panels[] = {{&hud->practicePanel, "Practice Panel"},
                                                                {&hud->kind11WonPanel, "Kind 11 Won Panel"},
                                                                {&hud->kind11LostPanel, "Kind 11 Lost Panel"},
                                                                {&hud->wonPanelA, "Won Panel A"},
                                                                {&hud->lostPanelB, "Lost Panel B"},
                                                                {&hud->kind8LostPanel, "Kind 8 Lost Panel"},
                                                                {&hud->kind5LostPanel, "Kind 5 Lost Panel"},
                                                                {&hud->kind7WonPanel, "Kind 7 Won Panel"},
                                                                {&hud->kind15WonPanel, "Kind 15 Won Panel"},
                                                                {&hud->kind19WonPanel, "Kind 19 Won Panel"},
                                                                {&hud->kind20WonPanel, "Kind 20 Won Panel"},
                                                                {&hud->kind20NextPanel, "Kind 20 Next Panel"},
                                                                {&hud->routeWonPanel, "Route Won Panel"},
                                                                {&hud->kind13Panel, "Kind 13 Panel"},
                                                                {&hud->lostPanelC, "Lost Panel C"}};
    for (const auto& [field, name] : panels)
        *field = Handle<api::GameObject>(*panel(name));
    GameObject* haul = panel("Haul Panel");
    hud->haulPanel = Handle<api::GameObject>(*haul);
    hud->haulText = text(*haul);
    GameObject* failedHaul = panel("Failed Haul Panel");
    hud->failedHaulPanel = Handle<api::GameObject>(*failedHaul);
    hud->failedHaulText = text(*failedHaul);
    GameObject* losses = panel("Losses Panel");
    hud->lossesPanel = Handle<api::GameObject>(*losses);
    hud->lossesText = text(*losses);
    made = PopupButton(content, hudObject, scene, "Continue", kFieldContinueButton, hud, "OnContinue") !=
               nullptr &&
           made;
    hud->successClip = GeneratedMusic(content, "Field Success", kHudSuccessTone);
    hud->failureClip = GeneratedMusic(content, "Field Failure", kHudFailureTone);
    hud->winMusic = GeneratedMusic(content, "Field Win", kHudWinTone);
    scene.push_back(&hudObject);
    return made && hud->successClip != nullptr && hud->failureClip != nullptr && hud->winMusic != nullptr
               ? hud
               : nullptr;
}

// A goal's parts on the object: a sheet sprite of one look per stage of the run (the sheet's cells in turn
// from the green one, so that stage 0 is not the red of a reward), which its clearer plays at the run's stage
// as it starts; a box trigger of the goal's side, a field object of half that radius and the obstacle clearer
// the player's actor meets.
constexpr int32_t kFieldGoalStages = 6;
bool AddFieldGoalParts(DataFolderContent& content, GameObject& goal)
{
    SpriteUI::StateSprite* sprite = SheetSprite(content, goal, kFieldGoalSide, kFieldGoalSide);
    if (sprite != nullptr)
    {
        constexpr int32_t kCells = static_cast<int32_t>(std::size(kKitSheetCellColors));
        std::vector<std::string> names;
        for (int32_t stage = 0; stage < kFieldGoalStages; ++stage)
            names.push_back("Stage " + std::to_string(stage));
        std::vector<std::pair<std::string_view, int32_t>> looks;
        for (int32_t stage = 0; stage < kFieldGoalStages; ++stage)
            looks.emplace_back(names[static_cast<size_t>(stage)], (stage + kFieldGoalFirstCell) % kCells);
        sprite->states = CellLooks(looks);
    }
    AddComponentsByName(goal, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(goal.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(kFieldGoalSide, kFieldGoalSide, kFieldGoalSide));
    box->SetIsTrigger(true);
    auto* marker = GameBehaviour<FieldObject>(content, goal, "FieldObject");
    if (marker != nullptr)
        marker->sizeFactor = kFieldGoalSide * 0.5f;
    auto* clearer = GameBehaviour<ObstacleClearer>(content, goal, "ObstacleClearer");
    return sprite != nullptr && marker != nullptr && clearer != nullptr;
}

// Kind 7's prefabs below the inactive "Set Prefabs" (active, so that only their copies run): the set, which
// is its goal ("Kind 7 Set", placed by the field toward its far end, with the course behind it), the
// practice's set of the same parts
// ("Kind 7 Practice Set") and the extra object "Kind 7 Extra", a yellow cell at kFieldKind7ExtraPosition in
// the starting view, which the field hides once its view scrolls on.
bool AddKind7Sets(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                  std::vector<GameObject*>& scene)
{
    bool made = true;
    for (const auto& [name, prefabField] :
         {std::pair{"Kind 7 Set", &controller.kind7SetPrefab},
          std::pair{"Kind 7 Practice Set", &controller.kind7PracticeSetPrefab}})
    {
        GameObject& set = MakeChild(setPrefabs, name);
        made = AddFieldGoalParts(content, set) && made;
        if (prefabField == &controller.kind7SetPrefab)
            made = field_course_pieces::AddKind7Course(content, set, scene) && made;
        set.Activate();
        scene.push_back(&set);
        *prefabField = Handle<api::GameObject>(set);
    }
    controller.kind7ExtraPrefab =
        Handle<api::GameObject>(CellPiece(content, setPrefabs, scene, "Kind 7 Extra",
                                          kFieldKind7ExtraPosition, kFieldSetCellSide, kFieldDropCell));
    return made;
}

// The kind sets' prefabs below the inactive "Set Prefabs" (active, so that only their copies run), each with
// the start point where the field puts its player (kFieldSetPlayerStart): kind 5's slide-in set (a wagon and
// its ox, green and blue cells, sliding in from the right), the kind-8 and kind-9 pairs (their start and the
// partner's point at kFieldPairSetPlayerStart and kFieldPairSetPartnerPoint, in a field whose origin is the
// view's left edge), kind 13's countdown (a label at kFieldCountdownPosition over the view's top) and
// kind 15's two variants at kFieldKind15Middle (each its own start point and a hidden red reward at
// kFieldSetPartnerPoint; the first one's start is the set's until it draws) with its goal "Goal" over the
// reward, a direct child of the set so that it stands active beside the variants. Kind 15's player walks a
// field whose origin is the view's left edge, so its pieces stand around kFieldKind15Middle, in view.
constexpr int32_t kFieldSetVariants = 2;
bool AddFieldKindSets(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                      std::vector<GameObject*>& scene)
{
    bool made = true;
    const auto setPrefab = [&](const char* name, const char* className, api::GameObject*& prefabField)
    {
        GameObject& prefab = MakeChild(setPrefabs, name);
        auto* set = GameBehaviour<api::MonoBehaviour>(content, prefab, className);
        made = set != nullptr && made;
        prefab.Activate();
        scene.push_back(&prefab);
        prefabField = Handle<api::GameObject>(prefab);
        return std::pair<GameObject*, api::MonoBehaviour*>{&prefab, set};
    };
    const auto point = [&](GameObject& parent, const char* name, Vector3f at)
    { return Handle<api::GameObject>(FieldPiece(&parent, scene, name, at)); };

    const auto [slidePrefab, slideBehaviour] =
        setPrefab("Kind 5 Set", "SlideInSet", controller.kind5SetPrefab);
    if (auto* slide = static_cast<SlideInSet*>(slideBehaviour))
    {
        GameObject& slideObject = FieldPiece(slidePrefab, scene, "Slide");
        LookPiece(content, slideObject, scene, "Wagon", {0.0f, 0.0f, 0.0f}, kFieldSetCellSide,
                  PictureFrame(NewString("Cell"), KitPicture::Cart), true);
        LookPiece(content, slideObject, scene, "Ox", {kFieldSetCellSide, 0.0f, 0.0f}, kFieldSetCellSide,
                  PictureFrame(NewString("Cell"), KitPicture::Ox), true);
        slide->setObject = Handle<api::GameObject>(slideObject);
        slide->startPoint = point(*slidePrefab, "Start", kFieldSetPlayerStart);
    }
    for (const auto& [name, prefabField] : {std::pair{"Kind 8 Set", &controller.kind8SetPrefab},
                                            std::pair{"Kind 9 Set", &controller.kind9SetPrefab}})
    {
        const auto [pairPrefab, pairBehaviour] = setPrefab(name, "RefPairSet", *prefabField);
        if (auto* pair = static_cast<RefPairSet*>(pairBehaviour))
        {
            pair->playerStart = point(*pairPrefab, "Start", kFieldPairSetPlayerStart);
            pair->partnerPoint = point(*pairPrefab, "Partner Point", kFieldPairSetPartnerPoint);
        }
    }
    const auto [countdownPrefab, countdownBehaviour] =
        setPrefab("Kind 13 Set", "CountdownText", controller.kind13SetPrefab);
    if (auto* countdown = static_cast<CountdownText*>(countdownBehaviour))
    {
        GameObject& labelObject = MakeChild(*countdownPrefab, "Countdown");
        countdown->text = KitLabel(content, labelObject, kFieldCountdownPosition);
        made = countdown->text != nullptr && made;
        if (countdown->text != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
        scene.push_back(&labelObject);
        countdown->startPoint = point(*countdownPrefab, "Start", kFieldSetPlayerStart);
    }
    const auto [variantPrefab, variantBehaviour] =
        setPrefab("Kind 15 Set", "VariantSet", controller.kind15SetPrefab);
    if (auto* variants = static_cast<VariantSet*>(variantBehaviour))
    {
        variants->variants = NewArray<api::GameObject*>(kFieldSetVariants);
        variants->aChoices = NewArray<api::GameObject*>(kFieldSetVariants);
        variants->bChoices = NewArray<api::GameObject*>(kFieldSetVariants);
        for (uint64_t index = 0; index < kFieldSetVariants; ++index)
        {
            const std::string name = "Variant " + std::to_string(index);
            GameObject& variant = MakeChild(*variantPrefab, name.c_str());
            variant.GetTransformComponent()->SetLocalPosition(kFieldKind15Middle);
            const float side = index == 0 ? 1.0f : -1.0f;
            (*variants->aChoices)[index] =
                point(variant, "Start", {kFieldSetPlayerStart.x * side, kFieldSetPlayerStart.y, 0.0f});
            GameObject& reward = CellPiece(content, variant, scene, "Reward", kFieldSetPartnerPoint,
                                           kFieldSetCellSide, kFieldTrapCell, false);
            (*variants->bChoices)[index] = Handle<api::GameObject>(reward);
            (*variants->variants)[index] = Handle<api::GameObject>(variant);
            scene.push_back(&variant);
        }
        variants->chosenA = (*variants->aChoices)[0];
        GameObject& goal = MakeChild(*variantPrefab, "Goal");
        goal.GetTransformComponent()->SetLocalPosition(kFieldKind15GoalPosition);
        made = AddFieldGoalParts(content, goal) && made;
        goal.Activate();
        scene.push_back(&goal);
    }
    return made && AddKind7Sets(content, controller, setPrefabs, scene);
}

// The kind-19 sequence's set below "Set Prefabs" (centred on the view, which the field does not move in the
// player-B kinds): its start and approach points, the two scene pictures (the second hidden until the turn,
// the first with its wipe), the prizes, the attached and final objects, the lift (a lifted cell and its
// cover), three spinners, the rotor, two hidden chargers beside the view, two wiped curtains, the hit target
// (a box), two three-stage targets (hidden until the approacher phase, each stage on a box) and the
// approacher prefab, a rising target below the inactive "Approacher Prefabs"; the controller's special find
// music is a generated tone. Player B gets its child control, a box trigger, off.
// The three targets stand in one row at kKind19TargetRowY, the stage targets kKind19StageTargetX either side
// of the hit target, so that player two's eight-way aim reaches all of them from where its partner rides on
// player B: along the row from the view's left (player B at the start's x) and up the diagonals and straight
// up from below the hit target (player B at the set's middle, where a turn walks it).
constexpr float kKind19PictureWidth = 480.0f;
constexpr float kKind19PictureHeight = 200.0f;
constexpr Vector3f kKind19PicturePosition{0.0f, 140.0f, 5.0f};
constexpr Vector3f kKind19ApproachPoint{-100.0f, -100.0f, 0.0f};
constexpr float kKind19PieceSide = 40.0f;
// The shot targets' side: wider than the 75 units a shot flies in a frame of 1/8 s with its radius on both
// sides, so that no shot passes over one between two frames.
constexpr float kKind19TargetSide = 80.0f;
constexpr float kKind19TargetRowY = 200.0f;
constexpr float kKind19StageTargetX = 150.0f;
constexpr float kKind19ChargerX = 380.0f;
constexpr double kKind19Tone = 392.0;
constexpr double kKind19SpecialTone = 494.0;
// The rotor's turn per unit of the control's travel: from player B's start a drag of 340 units up turns it to
// the target of 170 degrees.
constexpr float kKind19CrankRate = 0.5f;
bool AddKind19Set(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                  GameObject* pointerObject, std::vector<GameObject*>& scene)
{
    GameObject& setObject = MakeChild(setPrefabs, "Kind 19 Set");
    auto* set = GameBehaviour<Kind19Set>(content, setObject, "Kind19Set");
    if (set == nullptr || pointerObject == nullptr)
        return false;
    bool made = true;
    const auto point = [&](const char* name, Vector3f at)
    { return Handle<api::GameObject>(FieldPiece(&setObject, scene, name, at)); };
    const auto cell = [&](GameObject& parent, const char* name, Vector3f at, int32_t look, bool active = true)
    {
        return Handle<api::GameObject>(
            CellPiece(content, parent, scene, name, at, kKind19PieceSide, look, active));
    };
    const auto picture = [&](GameObject& parent, const char* name, Vector3f at, float width, float height,
                             const std::vector<std::pair<std::string_view, int32_t>>& looks, bool wipe)
    {
        GameObject& pictureObject = MakeChild(parent, name);
        pictureObject.GetTransformComponent()->SetLocalPosition(at);
        SpriteUI::StateSprite* sprite = SheetSprite(content, pictureObject, width, height);
        if (sprite != nullptr)
        {
            sprite->states = CellLooks(looks);
            sprite->playDefaultOnStart = true;
        }
        made = sprite != nullptr && made;
        if (wipe)
            made = GameBehaviour<SlideReveal>(content, pictureObject, "SlideReveal") != nullptr && made;
        return std::pair<GameObject*, SpriteUI::StateSprite*>{&pictureObject, sprite};
    };
    set->startPoint = point("Start", kFieldSetPlayerStart);
    set->approachPoint = point("Approach", kKind19ApproachPoint);
    const auto [pictureA, spriteA] =
        picture(setObject, "Scene A", kKind19PicturePosition, kKind19PictureWidth, kKind19PictureHeight,
                {{Kind19Texts::kRevealAnim, kFieldSceneryCell}}, true);
    const auto [pictureB, spriteB] = picture(
        setObject, "Scene B", kKind19PicturePosition, kKind19PictureWidth, kKind19PictureHeight,
        {{Kind19Texts::kRevealAnim, kFieldSetOxCell}, {Kind19Texts::kFinalAnim, kFieldBannerCell}}, false);
    if (spriteB != nullptr)
        spriteB->startHidden = true;
    for (GameObject* shown : {pictureA, pictureB})
    {
        shown->Activate();
        scene.push_back(shown);
    }
    set->sceneSpriteA = spriteA;
    set->sceneSpriteB = spriteB;
    set->shownObjectA = cell(setObject, "Prize A", {-150.0f, 60.0f, -1.0f}, kFieldDropCell);
    set->shownObjectB = cell(setObject, "Prize B", {150.0f, 60.0f, -1.0f}, kFieldDropCell);
    set->attachedObject = cell(setObject, "Attached", {0.0f, 200.0f, -1.0f}, kFieldTrapCell);
    set->finalObject = cell(setObject, "Final", {0.0f, 260.0f, -1.0f}, kFieldBannerCell);
    set->liftClip = GeneratedMusic(content, "Kind 19 Lift", kKind19Tone);
    // The special find's music, which the sequence's wait ends with.
    controller.specialClip = GeneratedMusic(content, "Kind 19 Special", kKind19SpecialTone);
    made = set->liftClip != nullptr && controller.specialClip != nullptr && made;
    YawSpinner** spinners[] = {&set->fadeA, &set->fadeB, &set->fadeC};
    for (size_t index = 0; index < std::size(spinners); ++index)
    {
        const std::string name = "Spinner " + std::to_string(index);
        GameObject& spinnerObject = CellPiece(content, setObject, scene, name.c_str(),
                                              {-200.0f + 200.0f * static_cast<float>(index), -260.0f, 0.0f},
                                              kKind19PieceSide, kFieldSetOxCell, false);
        made = GameBehaviour<TimedFade>(content, spinnerObject, "TimedFade") != nullptr && made;
        *spinners[index] = GameBehaviour<YawSpinner>(content, spinnerObject, "YawSpinner");
        made = *spinners[index] != nullptr && made;
        spinnerObject.Activate();
    }
    set->popAngle = 60.0f;
    GameObject& rotorObject = CellPiece(content, setObject, scene, "Rotor", {0.0f, -160.0f, 0.0f},
                                        kKind19PieceSide, kFieldSceneryCell, false);
    set->rotor = Handle<api::GameObject>(rotorObject);
    set->hiddenItems = NewArray<SideCharger*>(2);
    for (uint64_t index = 0; index < 2; ++index)
    {
        const float side = index == 0 ? -1.0f : 1.0f;
        GameObject& chargerObject =
            CellPiece(content, setObject, scene, "Charger", {side * kKind19ChargerX, -40.0f, 0.0f},
                      kKind19PieceSide, kFieldTrapCell, false);
        AddComponentsByName(chargerObject, "BoxCollider", nullptr);
        auto* box = static_cast<BoxCollider*>(chargerObject.FindComponentExact(ClassID::BoxCollider));
        box->SetSize(Vector3f(kKind19PieceSide, kKind19PieceSide, kKind19PieceSide));
        box->SetIsTrigger(true);
        auto* charger = GameBehaviour<SideCharger>(content, chargerObject, "SideCharger");
        made = charger != nullptr && made;
        if (charger != nullptr)
        {
            charger->damage = 5;
            charger->speed = 160.0f;
            charger->pause1 = 0.5f;
            charger->approach = 60.0f;
            charger->pause2 = 0.5f;
            charger->launchClip = charger->chargeClip = charger->hitClip = set->liftClip;
        }
        chargerObject.Activate();
        (*set->hiddenItems)[index] = charger;
    }
    set->wipeTargets = NewArray<SlideReveal*>(2);
    for (uint64_t index = 0; index < 2; ++index)
    {
        const float side = index == 0 ? -1.0f : 1.0f;
        const auto [curtain, curtainSprite] =
            picture(setObject, "Curtain", {side * 360.0f, 140.0f, 4.0f}, 200.0f, kKind19PictureHeight,
                    {{"Curtain", kFieldBonusCell}}, true);
        curtain->Activate();
        scene.push_back(curtain);
        (*set->wipeTargets)[index] = Handle<api::GameObject>(*curtain)->GetComponent<SlideReveal>();
    }

    GameObject& approachers = MakeInactiveObject("Approacher Prefabs");
    scene.push_back(&approachers);
    GameObject& approacher =
        CellPiece(content, approachers, scene, "Approacher", {}, kKind19PieceSide, kFieldRunnerCell, false);
    AddComponentsByName(approacher, "BoxCollider", nullptr);
    auto* approacherBox = static_cast<BoxCollider*>(approacher.FindComponentExact(ClassID::BoxCollider));
    approacherBox->SetSize(Vector3f(kKind19PieceSide, kKind19PieceSide, kKind19PieceSide));
    approacherBox->SetIsTrigger(true);
    auto* rising = GameBehaviour<RisingTarget>(content, approacher, "RisingTarget");
    made = rising != nullptr && made;
    if (rising != nullptr)
    {
        rising->sinkSpeed = 120.0f;
        rising->pushTime = 1.0f;
    }
    approacher.Activate();
    set->approacherPrefab = Handle<api::GameObject>(approacher);

    GameObject& hitObject =
        CellPiece(content, setObject, scene, "Hit Target", {0.0f, kKind19TargetRowY, -2.0f},
                  kKind19TargetSide, kFieldWeightedCell, false);
    AddComponentsByName(hitObject, "BoxCollider", nullptr);
    auto* hitBox = static_cast<BoxCollider*>(hitObject.FindComponentExact(ClassID::BoxCollider));
    hitBox->SetSize(Vector3f(kKind19TargetSide, kKind19TargetSide, kKind19TargetSide));
    hitBox->SetIsTrigger(true);
    set->hitTarget = GameBehaviour<HitCounter>(content, hitObject, "HitCounter");
    made = set->hitTarget != nullptr && made;
    if (set->hitTarget != nullptr)
        set->hitTarget->sequence = set;
    hitObject.Activate();
    ThreeStageTarget** stageTargets[] = {&set->stageObjectA, &set->stageObjectB};
    for (size_t index = 0; index < std::size(stageTargets); ++index)
    {
        const float side = index == 0 ? -1.0f : 1.0f;
        const auto [stageObject, stageSprite] = picture(
            setObject, "Stage Target", {side * kKind19StageTargetX, kKind19TargetRowY, -1.0f},
            kKind19TargetSide, kKind19TargetSide, {{"Stage 0", 1}, {"Stage 1", 2}, {"Stage 2", 3}}, true);
        auto* target = GameBehaviour<ThreeStageTarget>(content, *stageObject, "ThreeStageTarget");
        made = target != nullptr && made;
        if (target != nullptr)
        {
            target->stages = NewArray<api::GameObject*>(3);
            // Each stage is hit on a box trigger of the target's size: the shown stage's is the one on.
            for (uint64_t stage = 0; stage < 3; ++stage)
            {
                GameObject& stagePiece = MakeChild(*stageObject, "Stage");
                stagePiece.GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, -1.0f});
                AddComponentsByName(stagePiece, "BoxCollider", nullptr);
                auto* stageBox =
                    static_cast<BoxCollider*>(stagePiece.FindComponentExact(ClassID::BoxCollider));
                stageBox->SetSize(Vector3f(kKind19TargetSide, kKind19TargetSide, kKind19TargetSide));
                stageBox->SetIsTrigger(true);
                stagePiece.Activate();
                scene.push_back(&stagePiece);
                (*target->stages)[stage] = Handle<api::GameObject>(stagePiece);
            }
        }
        *stageTargets[index] = target;
        scene.push_back(stageObject);
    }
    set->popInterval = 2.0f;
    set->approacherSpacing = 120.0f;
    set->approachTime = 2.0f;
    set->liftTime = 1.0f;
    set->revealWait = 1.0f;
    set->liftSpeed = 60.0f;
    set->liftedObject = cell(setObject, "Lifted", {-100.0f, -40.0f, 0.0f}, kFieldSceneryCell);
    set->liftCover = cell(setObject, "Cover", {-100.0f, -40.0f, -1.0f}, kFieldBonusCell);
    setObject.Activate();
    scene.push_back(&setObject);
    controller.kind19SetPrefab = Handle<api::GameObject>(setObject);

    GameObject& control = MakeChild(*pointerObject, "Control");
    AddComponentsByName(control, "BoxCollider", nullptr);
    auto* controlBox = static_cast<BoxCollider*>(control.FindComponentExact(ClassID::BoxCollider));
    controlBox->SetSize(Vector3f(kKind19PieceSide, kKind19PieceSide, kKind19PieceSide));
    controlBox->SetIsTrigger(true);
    controlBox->SetEnabled(false);
    control.Activate();
    scene.push_back(&control);
    // The control turns the rotor as a crank: its travel up or down while its box is on.
    auto* crank = GameBehaviour<RotorCrank>(content, rotorObject, "RotorCrank");
    if (crank != nullptr)
    {
        crank->control = Handle<api::BoxCollider>(*controlBox);
        crank->degreesPerUnit = kKind19CrankRate;
    }
    rotorObject.Activate();
    return made && crank != nullptr;
}

// The climb race's set below "Set Prefabs", its pieces about the set's origin, which the field places in its
// middle (a half view right of its left edge, whatever the view's width): a tall cliff (the stage picture,
// six looks, which the taps shake), the climber (six looks of four frames, a box trigger that a reaching
// pursuer's escape marker is) with its tap control "Climb" beside it invoking "OnTap", the pursuer (a chase
// runner below it reporting to player one's actor, its crouch two frames, the climber its leader), the
// thrower (of the field's shot) high up the cliff, four loss markers, two reveal flags and the finale,
// hidden.
constexpr float kClimbCliffWidth = 320.0f;
constexpr float kClimbCliffHeight = 3600.0f;
constexpr float kClimbFigureSide = 48.0f;
constexpr int32_t kClimbLooks = 6;
constexpr uint64_t kClimbFrames = 4;
constexpr float kClimbStillRate = 0.001f;
bool AddKind20Set(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                  api::GameObject* shotPrefab, std::vector<GameObject*>& scene)
{
    GameObject& setObject = MakeChild(setPrefabs, "Kind 20 Set");
    auto* race = GameBehaviour<ClimbRace>(content, setObject, "ClimbRace");
    if (race == nullptr)
        return false;
    bool made = true;
    GameObject& cliff = MakeChild(setObject, "Cliff");
    cliff.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, kClimbCliffHeight * 0.4f, 10.0f));
    race->stageSprite = SheetSprite(content, cliff, kClimbCliffWidth, kClimbCliffHeight);
    if (race->stageSprite != nullptr)
    {
        std::vector<std::pair<std::string_view, int32_t>> looks;
        for (const char* name : {"Stage 0", "Stage 1", "Stage 2", "Stage 3", "Stage 4", "Stage 5"})
            looks.emplace_back(name, kFieldSceneryCell);
        race->stageSprite->states = CellLooks(looks);
    }
    race->shake = GameBehaviour<ShakeEffect>(content, cliff, "ShakeEffect");
    made = race->stageSprite != nullptr && race->shake != nullptr && made;
    cliff.Activate();
    scene.push_back(&cliff);

    GameObject& climber = MakeChild(setObject, "Climber");
    climber.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, -1.0f));
    race->climberSprite = SheetSprite(content, climber, kClimbFigureSide, kClimbFigureSide);
    if (race->climberSprite != nullptr)
    {
        race->climberSprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kClimbLooks);
        for (int32_t look = 0; look < kClimbLooks; ++look)
        {
            auto* animation = CellFrame(NewString("Look " + std::to_string(look)), 0);
            SpriteUI::SpriteFrameObject* first = (*animation->frameObjects)[0];
            animation->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(kClimbFrames);
            for (uint64_t frame = 0; frame < kClimbFrames; ++frame)
            {
                auto* shown = script_runtime::New<SpriteUI::SpriteFrameObject>();
                shown->ConstructDefault();
                shown->uvs = first->uvs;
                shown->uvs.x =
                    first->uvs.width * static_cast<float>((frame + static_cast<uint64_t>(look)) % 4);
                (*animation->frameObjects)[frame] = shown;
            }
            animation->framesPerSecond = kClimbStillRate;
            (*race->climberSprite->states)[static_cast<uint64_t>(look)] = animation;
        }
    }
    made = race->climberSprite != nullptr && made;
    AddComponentsByName(climber, "BoxCollider", nullptr);
    auto* climberBox = static_cast<BoxCollider*>(climber.FindComponentExact(ClassID::BoxCollider));
    climberBox->SetSize(Vector3f(kClimbFigureSide, kClimbFigureSide, kClimbFigureSide));
    climberBox->SetIsTrigger(true);
    made = GameBehaviour<FieldMarkerB>(content, climber, "FieldMarkerB") != nullptr && made;
    made = SizedButton(content, climber, scene, "Climb", {120.0f, 0.0f, -1.0f}, {120.0f, 120.0f}, race,
                       "OnTap") != nullptr &&
           made;
    climber.Activate();
    scene.push_back(&climber);
    race->climber = Handle<api::GameObject>(climber);

    std::vector<std::string_view> pursuerNames;
    for (FacingRole role :
         {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2, FacingRole::BodyA3, FacingRole::BodyA4})
        pursuerNames.push_back(FacingRoleName(role));
    pursuerNames.insert(pursuerNames.end(), {RunnerTexts::kDefeatAnim, ClimbRaceTexts::kPursuerHoldAnim});
    auto* pursuerLooks = FieldPictureLooks(pursuerNames, FieldPicture::Wolf);
    SpriteUI::FrameAnimDef* crouch = (*pursuerLooks)[pursuerNames.size() - 1];
    SpriteUI::SpriteFrameObject* crouchFrame = (*crouch->frameObjects)[0];
    crouch->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(2);
    for (uint64_t frame = 0; frame < 2; ++frame)
        (*crouch->frameObjects)[frame] = crouchFrame;
    auto* pursuer = static_cast<ChaseRunner*>(
        AddWavePrefab(content, setObject, scene, "Pursuer", "ChaseRunner", pursuerLooks));
    made = pursuer != nullptr && made;
    if (pursuer != nullptr)
    {
        static_cast<GameObject*>(pursuer->get_gameObject()->GetCachedPtr())
            ->GetTransformComponent()
            ->SetLocalPosition(Vector3f(0.0f, -250.0f, 0.0f));
        if (controller.playerObjectA != nullptr)
            pursuer->linkedActor = controller.playerObjectA->GetComponent<DirectionalActor>();
        pursuer->leader = Handle<api::Transform>(*climber.GetTransformComponent());
    }
    race->pursuer = pursuer;

    std::vector<std::string_view> throwerNames = RoleNames(
        {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2, FacingRole::BodyA3, FacingRole::BodyA4,
         FacingRole::Up, FacingRole::UpNear, FacingRole::UpDiagonal, FacingRole::UpSide, FacingRole::Side,
         FacingRole::DownSide, FacingRole::DownDiagonal, FacingRole::DownNear, FacingRole::Down});
    throwerNames.insert(throwerNames.end(),
                        {ClimbRaceTexts::kThrowerPoseAnim, ClimbRaceTexts::kThrowerRestAnim});
    auto* thrower =
        static_cast<ThrowerBody*>(AddWavePrefab(content, setObject, scene, "Thrower", "ThrowerBody",
                                                FieldPictureLooks(throwerNames, FieldPicture::Bandit)));
    made = thrower != nullptr && made;
    if (thrower != nullptr)
    {
        static_cast<GameObject*>(thrower->get_gameObject()->GetCachedPtr())
            ->GetTransformComponent()
            ->SetLocalPosition(Vector3f(200.0f, 1450.0f, 0.0f));
        thrower->shotPrefab = shotPrefab;
        // Slow enough that its last step ends within its arrival distance at any frame time up to 1/8 s.
        thrower->speed = 100.0f;
    }
    race->thrower = thrower;

    race->lossMarkers = NewArray<api::GameObject*>(4);
    for (uint64_t index = 0; index < 4; ++index)
        (*race->lossMarkers)[index] = Handle<api::GameObject>(
            CellPiece(content, setObject, scene, "Loss Marker",
                      {-420.0f + 50.0f * static_cast<float>(index), 300.0f, -1.0f}, 32.0f, kFieldTrapCell));
    race->revealObjects = script_runtime::New<ScriptingList<api::GameObject*>>();
    for (const float height : {800.0f, 1550.0f})
        race->revealObjects->Add(Handle<api::GameObject>(CellPiece(
            content, setObject, scene, "Flag", {-100.0f, height, -1.0f}, 32.0f, kFieldBannerCell, false)));
    race->finaleObject = Handle<api::GameObject>(CellPiece(
        content, setObject, scene, "Finale", {0.0f, 1650.0f, -2.0f}, 96.0f, kFieldBannerCell, false));
    race->climbStep = 250.0f;
    race->sinkRate = 1.0f;
    setObject.Activate();
    scene.push_back(&setObject);
    controller.kind20SetPrefab = Handle<api::GameObject>(setObject);
    return made;
}

// The field's delivery point below "Field" at kFieldDeliveryPosition: a blue cell on a box trigger, its clip
// a generated tone; its rigid body comes with AddActorBody once the field is awake.
constexpr double kDeliveryTone = 523.25;
GameObject* AddDeliveryPoint(DataFolderContent& content, GameObject& fieldObject,
                             std::vector<GameObject*>& scene)
{
    GameObject& pointObject = CellPiece(content, fieldObject, scene, "Delivery Point", kFieldDeliveryPosition,
                                        kFieldSetCellSide, kFieldSetOxCell, false);
    AddComponentsByName(pointObject, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(pointObject.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(kFieldSetCellSide, kFieldSetCellSide, kFieldSetCellSide));
    box->SetIsTrigger(true);
    auto* point = GameBehaviour<DeliveryPoint>(content, pointObject, "DeliveryPoint");
    pointObject.Activate();
    if (point == nullptr)
        return nullptr;
    point->sizeFactor = kFieldSetCellSide * 0.5f;
    point->deliverClip = GeneratedMusic(content, "Delivery", kDeliveryTone);
    return point->deliverClip != nullptr ? &pointObject : nullptr;
}

// The kind-16 set's mover closes a tenth of its way in each frame.
constexpr float kKind16SlideShare = 0.1f;

// The field scene under its name: its camera, the flags, a sound player, the pools, and "Field" with the
// field controller in kind-0 settings (a drop table of twelve entries of weight 1, a start clip of its own),
// its two players (each a directional actor), helper, partner, the closed result panels' object "Field Hud",
// the bars, banners, texts, hints and marker.
// The field's intro panels "Intro Panels", active, before the field in the scene so that their start runs
// first: a closed object per panel and page, of which only panel 8 ("Panel 8") shows anything: its card of
// the sheet's red cell at kIntroCardPosition and its buttons "One Shot" (StartWithMode0) and "Spread"
// (StartWithMode2); the closed supply panel with its label, and the closed "Field Start" that the start
// shows.
bool AddFieldIntroPanels(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& introObject = MakeInactiveObject("Intro Panels");
    auto* intro = GameBehaviour<FieldIntroPanels>(content, introObject, "FieldIntroPanels");
    if (intro == nullptr)
        return false;
    const auto closed = [&](const char* name)
    {
        GameObject& panel = MakeChild(introObject, name);
        scene.push_back(&panel);
        return Handle<api::GameObject>(panel);
    };
    GameObject& startObject = MakeInactiveObject("Field Start");
    scene.push_back(&startObject);
    intro->startObject = Handle<api::GameObject>(startObject);
    const std::pair<const char*, api::GameObject**> panels[] = {{"Default Panel", &intro->defaultPanel},
                                                                {"Panel 11", &intro->panel11},
                                                                {"Panel 7", &intro->panel7},
                                                                {"Panel 9", &intro->panel9},
                                                                {"Panel 5", &intro->panel5},
                                                                {"Panel 1", &intro->panel1},
                                                                {"Panel 1 Page 2", &intro->panel1Page2},
                                                                {"Panel 12", &intro->panel12},
                                                                {"Panel 12 Page 2", &intro->panel12Page2},
                                                                {"Panel 13", &intro->panel13},
                                                                {"Panel 16", &intro->panel16},
                                                                {"Panel 18", &intro->panel18},
                                                                {"Panel 18 Page 2", &intro->panel18Page2},
                                                                {"Panel 20", &intro->panel20},
                                                                {"Panel 19", &intro->panel19}};
    for (const auto& [name, field] : panels)
        *field = closed(name);

    GameObject& panel8 = MakeChild(introObject, "Panel 8");
    GameObject& card = MakeChild(panel8, "Card");
    card.GetTransformComponent()->SetLocalPosition(kIntroCardPosition);
    SpriteUI::StateSprite* cardLook = SheetSprite(content, card, kIntroCardSize.x, kIntroCardSize.y);
    if (cardLook != nullptr)
    {
        cardLook->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*cardLook->states)[0] = CellFrame(NewString("Card"), kIntroCardCell);
        cardLook->playDefaultOnStart = true;
    }
    card.Activate();
    scene.push_back(&card);
    const bool buttons = SizedButton(content, panel8, scene, "One Shot", kIntroOneShotButton,
                                     kIntroButtonSize, intro, "StartWithMode0") != nullptr &&
                         SizedButton(content, panel8, scene, "Spread", kIntroSpreadButton, kIntroButtonSize,
                                     intro, "StartWithMode2") != nullptr;
    scene.push_back(&panel8);
    intro->panel8 = Handle<api::GameObject>(panel8);

    GameObject& supplyPanel = MakeChild(introObject, "Supply Panel");
    GameObject& supplyLabel = MakeChild(supplyPanel, "Supply Label");
    intro->supplyText = KitLabel(content, supplyLabel, kIntroCardPosition);
    if (intro->supplyText != nullptr)
        content.kitAssetUsers.labels.back().activateWithFont = &supplyLabel;
    scene.push_back(&supplyLabel);
    scene.push_back(&supplyPanel);
    intro->supplyPanel = Handle<api::GameObject>(supplyPanel);
    introObject.Activate();
    scene.push_back(&introObject);
    return cardLook != nullptr && buttons && intro->supplyText != nullptr;
}

bool AddFieldScene(DataFolderContent& content, std::string_view sceneName)
{
    DataFolderScene field{ScenePath(sceneName), {}};
    std::vector<GameObject*>& scene = field.gameObjects;
    AddRunCamera(scene, "Field Camera");
    SpriteUI::UIManager::instance = nullptr;
    bool made = AddInputManager(content, scene);
    // The haul's achievement shows its popup and its progress reaches the scene's tracker.
    made = AddAvatarList(content, scene) && made;
    made = AddFieldFlags(content, scene) && made;
    made = AddSoundPlayer(content, scene) && made;
    api::GameObject* shotPrefab = nullptr;
    made = AddFieldPools(content, scene, shotPrefab) && made;
    made = AddFieldIntroPanels(content, scene) && made;

    GameObject& fieldObject = MakeInactiveObject("Field");
    auto* controller = GameBehaviour<FieldController>(content, fieldObject, "FieldController");
    if (controller == nullptr)
        return false;
    const auto mark = [&](const char* name, Vector3f at)
    { return Handle<api::Transform>(*FieldPiece(&fieldObject, scene, name, at).GetTransformComponent()); };
    ScriptingArrayOf<SpriteUI::StateSprite*>* skins = nullptr;
    GameObject* actorObject = AddAimingActor(content, fieldObject, scene, made, skins);
    if (actorObject != nullptr)
        controller->playerObjectA = Handle<api::GameObject>(*actorObject);
    GameObject* helperObject = AddHelper(content, fieldObject, scene, made);
    GameObject* partnerObject = AddPartner(content, fieldObject, scene, made, skins);
    GameObject* pointerObject = AddPointerActor(content, fieldObject, scene, made);
    GameObject& touches = MakeInactiveObject("Touches");
    made = GameBehaviour<TouchInput>(content, touches, "TouchInput") != nullptr && made;
    touches.Activate();
    scene.push_back(&touches);
    if (pointerObject != nullptr)
        controller->playerObjectB = Handle<api::GameObject>(*pointerObject);
    if (helperObject != nullptr)
        controller->helperObject = Handle<api::GameObject>(*helperObject);
    if (partnerObject != nullptr)
        controller->partnerObject = Handle<api::GameObject>(*partnerObject);
    controller->spawnParent = Handle<api::GameObject>(FieldPiece(&fieldObject, scene, "Spawns"));
    // The kind-16 set's prefab below the inactive "Set Prefabs": a slide-in mover whose empty "Mover" comes
    // in from beyond the view's right edge, and the player's start point "Start" where player B stands.
    GameObject& setPrefabs = MakeInactiveObject("Set Prefabs");
    scene.push_back(&setPrefabs);
    GameObject& kind16Set = MakeChild(setPrefabs, "Kind 16 Set");
    auto* slideIn = GameBehaviour<SlideInMover>(content, kind16Set, "SlideInMover");
    kind16Set.Activate();
    scene.push_back(&kind16Set);
    made = slideIn != nullptr && made;
    if (slideIn != nullptr)
    {
        slideIn->mover = Handle<api::GameObject>(FieldPiece(&kind16Set, scene, "Mover"));
        slideIn->lerpFactor = kKind16SlideShare;
        slideIn->startPoint = Handle<api::GameObject>(FieldPiece(&kind16Set, scene, "Start"));
    }
    controller->kind16SetPrefab = Handle<api::GameObject>(kind16Set);
    GameObject* kind11Set = AddKind11Set(content, setPrefabs, scene);
    made = kind11Set != nullptr && made;
    if (kind11Set != nullptr)
        controller->kind11SetPrefab = Handle<api::GameObject>(*kind11Set);
    made = AddFieldKindSets(content, *controller, setPrefabs, scene) && made;
    made = AddKind19Set(content, *controller, setPrefabs, pointerObject, scene) && made;
    made = AddKind20Set(content, *controller, setPrefabs, shotPrefab, scene) && made;
    made = pointerObject != nullptr &&
           field_kind_pieces::AddPointerKindPieces(content, *controller, setPrefabs, *pointerObject, scene) &&
           made;
    GameObject* deliveryObject = AddDeliveryPoint(content, fieldObject, scene);
    made = deliveryObject != nullptr && made;
    controller->marker = Handle<api::GameObject>(FieldPiece(nullptr, scene, "Marker"));
    controller->hud = AddFieldHud(content, scene);
    made = controller->hud != nullptr && made;
    controller->practiceGuide = mark("Practice Guide", {});

    GameObject& bars = FieldPiece(nullptr, scene, "Field Bars");
    controller->barA = FieldBar(content, bars, scene, "Bar A", {-450.0f, 340.0f, -1.0f});
    controller->barB = FieldBar(content, bars, scene, "Bar B", {-450.0f, 310.0f, -1.0f});
    controller->conditionBar = FieldBar(content, bars, scene, "Condition Bar", {-450.0f, 280.0f, -1.0f});
    controller->bannerA = FieldBanner(content, bars, scene, "Banner A");
    controller->bannerB = FieldBanner(content, bars, scene, "Banner B");
    made = controller->bannerA != nullptr && controller->bannerB != nullptr && made;
    // The texts wake once they have the kit's font.
    const auto text = [&](const char* name, Vector3f at)
    {
        GameObject& textObject = MakeInactiveObject(name);
        SpriteUI::SpriteText* label = KitLabel(content, textObject, at);
        if (label != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &textObject;
        scene.push_back(&textObject);
        return label;
    };
    controller->supplyText = text("Supply Text", {250.0f, 370.0f, -1.0f});
    controller->statusText = text("Status Text", {250.0f, 340.0f, -1.0f});
    // The practice's hints tell a new player what its steps ask for.
    const auto hint = [&](const char* name, std::string_view words)
    {
        SpriteUI::SpriteText* label = text(name, kFieldPracticeHintPosition);
        if (label != nullptr)
        {
            label->text = NewString(words);
            label->anchor = SpriteUI::TextAnchorPoint::MiddleCenter;
            label->alignment = SpriteUI::TextAlign::Center;
        }
        return label;
    };
    controller->practiceHintA = hint("Practice Hint A", kPracticeShootHint);
    controller->practiceHintC = hint("Practice Hint C", kPracticeWalkHint);
    made = controller->practiceHintA != nullptr && controller->practiceHintC != nullptr && made;

    controller->fieldObjects = script_runtime::New<ScriptingList<FieldObject*>>();
    controller->weightedPrefabs = script_runtime::New<ScriptingList<WeightedPrefab*>>();
    for (int32_t index = 0; index < kFieldDropEntries; ++index)
    {
        auto* entry = script_runtime::New<WeightedPrefab>();
        entry->weight = 1.0f;
        controller->weightedPrefabs->Add(entry);
    }
    made = AddWaveTable(content, *controller, scene) && made;
    made = AddFieldItems(content, *controller, scene, shotPrefab) && made;
    made = AddFieldTrapAndPause(content, fieldObject, bars, scene) && made;
    made = AddSupplyPickup(content, fieldObject, scene) && made;
    made = AddLivesHud(content, *controller, scene) && made;
    controller->areaKind = 0;
    controller->sceneryCount = 2;
    controller->level = 2;
    controller->duration = 40.0f;
    controller->lengthFactor = 2.0f;
    controller->scrollMargin = 0.3f;
    controller->barFillRate = 0.1f;
    controller->healthChange = -5;
    api::AudioClip* music = GeneratedMusic(content, std::string(sceneName) + " Music", kFieldMusicTone);
    controller->startClips = NewArray<api::AudioClip*>(1);
    (*controller->startClips)[0] = music;
    controller->eventClip = GeneratedMusic(content, std::string(sceneName) + " Event Music", kFieldEventTone);
    fieldObject.Activate();
    for (GameObject* bodyActor : {actorObject, helperObject, partnerObject, pointerObject, deliveryObject})
        if (bodyActor != nullptr)
            AddActorBody(*bodyActor, FieldBody::kDefaultForceFactor *
                                         (bodyActor == helperObject ? kHelperRestingMass : 1.0f));
    scene.push_back(&fieldObject);
    made = LabelControls(content, scene, kFieldWords) && made;
    content.furtherScenes.push_back(field);
    return made && music != nullptr && controller->eventClip != nullptr && controller->barA != nullptr &&
           controller->barB != nullptr && controller->conditionBar != nullptr &&
           controller->supplyText != nullptr && controller->statusText != nullptr;
}

// The arcade scene's pieces: a static box of the size at the place, a trigger when asked, below the parent
// (or at the scene's root); it is one of the segment's objects.
GameObject& ArcadeBox(std::vector<GameObject*>& scene, GameObject* parent, const char* name, Vector3f at,
                      Vector3f size, bool trigger)
{
    GameObject& box = parent != nullptr ? MakeChild(*parent, name) : MakeInactiveObject(name);
    box.GetTransformComponent()->SetLocalPosition(at);
    AddComponentsByName(box, "BoxCollider", nullptr);
    auto* collider = static_cast<BoxCollider*>(box.FindComponentExact(ClassID::BoxCollider));
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    box.Activate();
    scene.push_back(&box);
    return box;
}

// A still sheet sprite of the cell under each of the names, in that order.
SpriteUI::StateSprite* ArcadeLooks(DataFolderContent& content, GameObject& gameObject, float width,
                                   float height,
                                   std::initializer_list<std::pair<std::string_view, int32_t>> looks)
{
    SpriteUI::StateSprite* sprite = SheetSprite(content, gameObject, width, height);
    if (sprite == nullptr)
        return nullptr;
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    uint64_t index = 0;
    for (const auto& [name, cell] : looks)
        (*sprite->states)[index++] = CellFrame(NewString(name), cell);
    sprite->playDefaultOnStart = true;
    sprite->defaultAnimIndex = 0;
    return sprite;
}

// The vehicle at kArcadeVehicleStart: a dynamic body with its box, a sheet sprite whose drive animation
// alternates two cells, the ground and roof sensors below and above its box, its engine, impact and righting
// sources; the follower is the camera.
SteeringBody* MakeArcadeVehicle(DataFolderContent& content, std::vector<GameObject*>& scene,
                                GameObject& camera);

// The body makes its actor as it wakes, which needs the physics manager; the writer makes its managers only
// as it builds the folder, so the vehicle wakes under a physics manager of its own, gone once it is made.
SteeringBody* AddArcadeVehicle(DataFolderContent& content, std::vector<GameObject*>& scene,
                               GameObject& camera)
{
    if (FindPhysicsManager() != nullptr)
        return MakeArcadeVehicle(content, scene, camera);
    auto* waking = static_cast<PhysicsManager*>(
        ProduceObject(ClassID::PhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
    waking->Reset();
    SetManagerInSlot(kPhysicsManagerSlot, waking);
    SteeringBody* vehicle = MakeArcadeVehicle(content, scene, camera);
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    DestroySingleObject(waking);
    return vehicle;
}

SteeringBody* MakeArcadeVehicle(DataFolderContent& content, std::vector<GameObject*>& scene,
                                GameObject& camera)
{
    // Made active with its body before its box, as the default scene's falling cube is: the box, awoken after
    // the body, finds its actor, and so do the sensors' boxes made below it.
    GameObject& vehicleObject = CreateGameObject("Vehicle", "Transform", "Rigidbody", "BoxCollider", nullptr);
    vehicleObject.GetTransformComponent()->SetPosition(kArcadeVehicleStart);
    auto* rigidbody = static_cast<Rigidbody*>(vehicleObject.FindComponentExact(ClassID::Rigidbody));
    rigidbody->SetMass(1.0f);
    // Turning about z only, as a side-on vehicle does.
    rigidbody->SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
    static_cast<BoxCollider*>(vehicleObject.FindComponentExact(ClassID::BoxCollider))
        ->SetSize(Vector3f(kArcadeVehicleWidth, kArcadeVehicleHeight, kArcadeVehicleWidth));
    SpriteUI::StateSprite* wheels =
        SheetSprite(content, vehicleObject, kArcadeVehicleWidth, kArcadeVehicleHeight);
    auto* vehicle = GameBehaviour<SteeringBody>(content, vehicleObject, "SteeringBody");
    if (wheels == nullptr || vehicle == nullptr)
        return nullptr;
    SpriteUI::FrameAnimDef* drive = CellFrame(NewString("Drive"), kArcadeVehicleCell);
    drive->framesPerSecond = 10.0f;
    drive->loopCount = -1;
    wheels->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*wheels->states)[0] = drive;
    wheels->playDefaultOnStart = true;

    const Vector3f sensorSize(kArcadeVehicleWidth - 8.0f, 12.0f, kArcadeVehicleWidth);
    const float sensorY = kArcadeVehicleHeight * 0.5f;
    GameObject& groundObject =
        ArcadeBox(scene, &vehicleObject, "Ground Sensor", {0.0f, -sensorY, 0.0f}, sensorSize, true);
    GameObject& roofObject =
        ArcadeBox(scene, &vehicleObject, "Roof Sensor", {0.0f, sensorY, 0.0f}, sensorSize, true);
    groundObject.Deactivate(kDeactivateNormal);
    roofObject.Deactivate(kDeactivateNormal);
    vehicle->groundSensor = GameBehaviour<GroundSensor>(content, groundObject, "GroundSensor");
    auto* roof = GameBehaviour<RoofSensor>(content, roofObject, "RoofSensor");
    AudioSource& engine = MakeSourceChild(vehicleObject, "Engine");
    engine.SetLoop(true);
    AudioSource& impact = MakeSourceChild(vehicleObject, "Impact");
    AudioSource& righting = MakeSourceChild(vehicleObject, "Righting");
    if (vehicle->groundSensor == nullptr || roof == nullptr)
        return nullptr;
    roof->body = Handle<api::Rigidbody>(*rigidbody);
    roof->source = Handle<api::AudioSource>(righting);
    roof->rightingClip = GeneratedMusic(content, "Arcade Righting", kArcadeRightingTone);
    vehicle->follower = Handle<api::Transform>(*camera.GetTransformComponent());
    vehicle->forceFactor = kArcadeForceFactor;
    vehicle->torqueFactor = kArcadeTorqueFactor;
    vehicle->maxSpeed = kArcadeMaxSpeed;
    vehicle->engineClip = GeneratedMusic(content, "Arcade Engine", kArcadeEngineTone);
    vehicle->impactClip = GeneratedMusic(content, "Arcade Impact", kArcadeImpactTone);
    vehicle->engineSource = Handle<api::AudioSource>(engine);
    vehicle->impactSource = Handle<api::AudioSource>(impact);
    for (GameObject* child : {&groundObject, &roofObject, engine.GetGameObject(), impact.GetGameObject(),
                              righting.GetGameObject()})
        child->Activate();
    scene.insert(scene.end(),
                 {&vehicleObject, engine.GetGameObject(), impact.GetGameObject(), righting.GetGameObject()});
    return vehicle->engineClip != nullptr && vehicle->impactClip != nullptr && roof->rightingClip != nullptr
               ? vehicle
               : nullptr;
}

// The track: twenty segments of kArcadeSegmentLength toward -x, segment k centred on x = -k ×
// kArcadeSegmentLength, each a ground box whose top is kArcadeGroundTop and a segment mark at its start (its
// +x end, a red post); segment 1 holds the bonus pickup and segment 2 a hazard, segment 0 behind the start
// the goal pickup and a wreck.
bool AddArcadeTrack(DataFolderContent& content, std::vector<GameObject*>& scene, ArcadeRunManager& manager)
{
    GameObject& track = MakeInactiveObject("Track");
    track.Activate();
    scene.push_back(&track);
    bool made = true;
    std::vector<std::vector<GameObject*>> segments(ArcadeRunManager::kSegments);
    std::vector<PickupTrigger*> pickups;
    for (int32_t k = 0; k < ArcadeRunManager::kSegments; ++k)
    {
        const float centre = -static_cast<float>(k) * kArcadeSegmentLength;
        const std::string ground = "Ground " + std::to_string(k);
        segments[k].push_back(&ArcadeBox(scene, &track, ground.c_str(),
                                         {centre, kArcadeGroundTop - 20.0f, 0.0f},
                                         {kArcadeSegmentLength, 40.0f, 200.0f}, false));
        const std::string markName = "Segment Mark " + std::to_string(k);
        GameObject& mark = ArcadeBox(scene, &track, markName.c_str(),
                                     {ArcadeSegmentStart(k), kArcadeGroundTop + 150.0f, 0.0f},
                                     {kArcadeMarkWidth, 300.0f, 200.0f}, true);
        mark.Deactivate(kDeactivateNormal);
        made = ArcadeLooks(content, mark, kArcadeMarkWidth, 300.0f, {{"Post", 0}}) != nullptr && made;
        auto* trigger = GameBehaviour<SegmentTrigger>(content, mark, "SegmentTrigger");
        made = trigger != nullptr && made;
        if (trigger != nullptr)
            trigger->index = k;
        mark.Activate();
        segments[k].push_back(&mark);
    }
    const auto pickup = [&](const char* name, int32_t segment, float x)
    {
        GameObject& box = ArcadeBox(scene, &track, name, {x, kArcadeGroundTop + 100.0f, 0.0f},
                                    {40.0f, 200.0f, 200.0f}, true);
        segments[segment].push_back(&box);
        return &box;
    };
    auto* bonus =
        GameBehaviour<PickupTrigger>(content, *pickup("Bonus Pickup", 1, kArcadeBonusX), "PickupTrigger");
    auto* goal =
        GameBehaviour<PickupTrigger>(content, *pickup("Goal Pickup", 0, kArcadeGoalX), "PickupTrigger");
    made = GameBehaviour<HazardTrigger>(content, *pickup("Hazard", 2, kArcadeHazardX), "HazardTrigger") !=
               nullptr &&
           made;
    made =
        GameBehaviour<WreckTrigger>(content, *pickup("Wreck", 0, kArcadeWreckX), "WreckTrigger") != nullptr &&
        made;
    if (bonus == nullptr || goal == nullptr)
        return false;
    bonus->bonus = true;
    goal->goal = true;
    manager.pickupTriggers = NewArray<PickupTrigger*>(2);
    (*manager.pickupTriggers)[0] = bonus;
    (*manager.pickupTriggers)[1] = goal;
    ScriptingArrayOf<api::GameObject*>** fields[] = {
        &manager.segment0,  &manager.segment1,  &manager.segment2,  &manager.segment3,  &manager.segment4,
        &manager.segment5,  &manager.segment6,  &manager.segment7,  &manager.segment8,  &manager.segment9,
        &manager.segment10, &manager.segment11, &manager.segment12, &manager.segment13, &manager.segment14,
        &manager.segment15, &manager.segment16, &manager.segment17, &manager.segment18, &manager.segment19};
    for (int32_t k = 0; k < ArcadeRunManager::kSegments; ++k)
    {
        *fields[k] = NewArray<api::GameObject*>(segments[k].size());
        for (size_t i = 0; i < segments[k].size(); ++i)
            (**fields[k])[i] = Handle<api::GameObject>(*segments[k][i]);
    }
    return made;
}

// The run manager and its display below the camera, so that it stays in view: five members ("Ada", "Ben",
// "Cal", "Dee", "Eli", health 100) each with a portrait, a health bar (green, yellow when afflicted, red when
// dead) and a status label in a row along the top, the message line and the reserve display (200, draining
// 2 a second); the bonus, pre-bonus and goal objects and the two end panels, plain objects; the wreck prefab
// among the shared assets; the good and bad clips on an effects source.
ArcadeRunManager* AddArcadeManager(DataFolderContent& content, std::vector<GameObject*>& scene,
                                   GameObject& camera)
{
    GameObject& managerObject = MakeInactiveObject("Arcade Run");
    auto* manager = GameBehaviour<ArcadeRunManager>(content, managerObject, "ArcadeRunManager");
    if (manager == nullptr)
        return nullptr;
    bool made = true;
    const auto label = [&](const char* name, Vector3f at)
    {
        GameObject& labelObject = MakeChild(camera, name);
        SpriteUI::SpriteText* text = KitLabel(content, labelObject, at);
        if (text != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
        scene.push_back(&labelObject);
        made = text != nullptr && made;
        return text;
    };
    const auto piece = [&](const char* name, bool active)
    {
        GameObject& object = MakeChild(camera, name);
        if (active)
            object.Activate();
        scene.push_back(&object);
        return Handle<api::GameObject>(object);
    };
    const char* names[] = {"Ada", "Ben", "Cal", "Dee", "Eli"};
    manager->portraits = NewArray<SpriteUI::StateSpriteBase*>(ArcadeRunManager::kMembers);
    manager->healthBars = NewArray<SpriteUI::SpriteBase*>(ArcadeRunManager::kMembers);
    manager->statusLabels = NewArray<SpriteUI::SpriteText*>(ArcadeRunManager::kMembers);
    manager->memberNames = NewArray<ScriptingString*>(ArcadeRunManager::kMembers);
    manager->health = NewArray<int32_t>(ArcadeRunManager::kMembers);
    for (int32_t member = 0; member < ArcadeRunManager::kMembers; ++member)
    {
        const float x = -450.0f + 180.0f * static_cast<float>(member);
        const std::string name = names[member];
        GameObject& portrait = MakeChild(camera, (name + " Portrait").c_str());
        portrait.GetTransformComponent()->SetLocalPosition(Vector3f(x, 340.0f, kArcadeHudDepth));
        SpriteUI::StateSprite* face = ArcadeLooks(content, portrait, 40.0f, 40.0f,
                                                  {{ArcadeTexts::kNormalAnimation, 2},
                                                   {ArcadeTexts::kAfflictedAnimation, 3},
                                                   {ArcadeTexts::kDeadAnimation, 0}});
        GameObject& bar = MakeChild(camera, (name + " Bar").c_str());
        bar.GetTransformComponent()->SetLocalPosition(Vector3f(x + 70.0f, 340.0f, kArcadeHudDepth));
        SpriteUI::StateSprite* health = ArcadeLooks(content, bar, 80.0f, 12.0f,
                                                    {{ArcadeTexts::kNormalAnimation, 1},
                                                     {ArcadeTexts::kAfflictedAnimation, 3},
                                                     {ArcadeTexts::kDeadAnimation, 0}});
        made = face != nullptr && health != nullptr && made;
        (*manager->portraits)[member] = face;
        (*manager->healthBars)[member] = health;
        (*manager->statusLabels)[member] =
            label((name + " Status").c_str(), {x - 20.0f, 310.0f, kArcadeHudDepth});
        (*manager->memberNames)[member] = NewString(name);
        (*manager->health)[member] = 100;
        for (GameObject* object : {&portrait, &bar})
        {
            object->Activate();
            scene.push_back(object);
        }
    }
    manager->messageText = label("Message", {-300.0f, 260.0f, kArcadeHudDepth});
    manager->reserveDisplay = label("Reserve", {300.0f, 260.0f, kArcadeHudDepth});
    manager->reserve = kArcadeReserve;
    manager->reserveRate = kArcadeReserveRate;
    manager->bonusObject = piece("Bonus Mode", false);
    manager->preBonusObject = piece("Before Bonus", true);
    manager->goalObject = piece("Goal Reached", false);
    manager->endPanel = piece("End Panel", true);
    manager->endPanel2 = piece("End Menu", false);
    GameObject& wreck = MakeInactiveObject("Wreck Remains");
    wreck.Activate();
    AddPrefab(content, wreck);
    manager->wreckPrefab = Handle<api::GameObject>(wreck);
    manager->goodClip = GeneratedMusic(content, "Arcade Good", kArcadeGoodTone);
    manager->badClip = GeneratedMusic(content, "Arcade Bad", kArcadeBadTone);
    AudioSource& effects = MakeSourceChild(managerObject, "Effects");
    effects.GetGameObject()->Activate();
    scene.push_back(effects.GetGameObject());
    manager->effectsSource = Handle<api::AudioSource>(effects);
    manager->camera = Handle<api::Camera>(*camera.FindComponentExact(ClassID::Camera));
    managerObject.Activate();
    scene.push_back(&managerObject);
    return made && manager->goodClip != nullptr && manager->badClip != nullptr ? manager : nullptr;
}

// The chaser prefab and the splat, active below the inactive "Arcade Prefabs", so that only their copies
// run: the chaser a dynamic body turning about z only with its kArcadeChaserSide box and still sheet sprite,
// its crash trigger of kArcadeCrashSide on the child "Crash" leaving the splat (a flat sheet sprite).
GameObject* AddChaserPrefab(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& prefabs = MakeInactiveObject("Arcade Prefabs");
    scene.push_back(&prefabs);
    GameObject& splat = MakeChild(prefabs, "Splat");
    const bool splatLooks =
        ArcadeLooks(content, splat, kArcadeCrashSide, kArcadeChaserSide * 0.25f, {{"Splat", 0}}) != nullptr;
    GameObject& chaserObject = MakeChild(prefabs, "Chaser");
    AddComponentsByName(chaserObject, "Rigidbody", "BoxCollider", nullptr);
    auto* rigidbody = static_cast<Rigidbody*>(chaserObject.FindComponentExact(ClassID::Rigidbody));
    rigidbody->SetMass(1.0f);
    rigidbody->SetConstraints(kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
    static_cast<BoxCollider*>(chaserObject.FindComponentExact(ClassID::BoxCollider))
        ->SetSize(Vector3f(kArcadeChaserSide, kArcadeChaserSide, kArcadeChaserSide));
    const bool chaserLooks =
        ArcadeLooks(content, chaserObject, kArcadeChaserSide, kArcadeChaserSide, {{"Run", 3}}) != nullptr;
    auto* chaser = GameBehaviour<Chaser>(content, chaserObject, "Chaser");
    GameObject& crashObject = MakeChild(chaserObject, "Crash");
    AddComponentsByName(crashObject, "BoxCollider", nullptr);
    auto* crashBox = static_cast<BoxCollider*>(crashObject.FindComponentExact(ClassID::BoxCollider));
    crashBox->SetSize(Vector3f(kArcadeCrashSide, kArcadeCrashSide, kArcadeCrashSide));
    crashBox->SetIsTrigger(true);
    auto* crash = GameBehaviour<CrashHandler>(content, crashObject, "CrashHandler");
    if (chaser == nullptr || crash == nullptr || !splatLooks || !chaserLooks)
        return nullptr;
    chaser->runForce = kArcadeChaserForce;
    chaser->uprightFactor = kArcadeChaserUpright;
    chaser->maxSpeed = kArcadeChaserMaxSpeed;
    crash->chaserObject = Handle<api::GameObject>(chaserObject);
    crash->splatPrefab = Handle<api::GameObject>(splat);
    for (GameObject* object : {&splat, &crashObject, &chaserObject})
    {
        object->Activate();
        scene.push_back(object);
    }
    return &chaserObject;
}

// The chaser spawner on "Chasers" with its two areas, trigger boxes on children of their own set back in z
// (the spawner reads only their x and y), so that nothing on the track meets them.
bool AddChaserSpawner(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject* prefab = AddChaserPrefab(content, scene);
    GameObject& spawnerObject = MakeInactiveObject("Chasers");
    auto* spawner = GameBehaviour<ChaserSpawner>(content, spawnerObject, "ChaserSpawner");
    if (prefab == nullptr || spawner == nullptr)
        return false;
    const auto area = [&](const char* name, float x)
    {
        GameObject& box = ArcadeBox(scene, &spawnerObject, name, {x, kArcadeSpawnY, kArcadeAreaDepth},
                                    {kArcadeAreaWidth, kArcadeAreaHeight, kArcadeAreaHeight}, true);
        return Handle<api::Collider>(*box.FindComponentExact(ClassID::BoxCollider));
    };
    spawner->chaserPrefab = Handle<api::GameObject>(*prefab);
    spawner->normalArea = area("Normal Area", kArcadeNormalAreaX);
    spawner->bonusArea = area("Bonus Area", kArcadeBonusAreaX);
    spawner->maxActive = kArcadeChasers;
    spawner->spawnInterval = kArcadeSpawnInterval;
    spawnerObject.Activate();
    scene.push_back(&spawnerObject);
    return true;
}

// The end panel's exits: "Restart" and "Leave", kit buttons side by side invoking the run exits on the panel.
bool AddArcadeExits(DataFolderContent& content, std::vector<GameObject*>& scene, ArcadeRunManager& manager)
{
    auto& panel = *static_cast<GameObject*>(manager.endPanel->GetCachedPtr());
    auto* exits = GameBehaviour<RunExitButtons>(content, panel, "RunExitButtons");
    if (exits == nullptr)
        return false;
    return SizedButton(content, panel, scene, "Restart", kArcadeRestartButton, kArcadeExitButtonSize, exits,
                       "Restart") != nullptr &&
           SizedButton(content, panel, scene, "Leave", kArcadeLeaveButton, kArcadeExitButtonSize, exits,
                       "Leave") != nullptr;
}

// The arcade run's pause menu: the run manager's menu object "End Menu" is the listener's first panel and
// holds the end panel, so that a lost run's menu shows its exits at once and focuses "Restart"; its "Pause
// Buttons", the second panel, hold "Resume" and show while the run is paused only; the arcade's control hints
// stand below "Resume" and along the view's bottom. The listener "Pause Input"
// works the menu by the menu key and pushes the vehicle by the horizontal axes while the run goes on,
// blocking the menu navigator meanwhile; its wake subscribes to the player's input hub, so it is active in
// the written scene only.
bool AddArcadePauseMenu(DataFolderContent& content, std::vector<GameObject*>& scene,
                        ArcadeRunManager& manager, SteeringBody& vehicle, GameObject& camera)
{
    auto& menu = *static_cast<GameObject*>(manager.endPanel2->GetCachedPtr());
    auto& endPanel = *static_cast<GameObject*>(manager.endPanel->GetCachedPtr());
    // Silently: the panel's buttons are awake while the folder is made, and the menu object is inactive.
    endPanel.GetTransformComponent()->SetParent(menu.GetTransformComponent(),
                                                kWorldPositionStays | kSilentReparent);
    GameObject& pauseButtons = MakeChild(menu, "Pause Buttons");
    GameObject& listenerObject = MakeInactiveObject("Pause Input");
    auto* listener = GameBehaviour<PauseMenuInput>(content, listenerObject, "PauseMenuInput");
    if (listener == nullptr)
        return false;
    listener->Construct();
    listener->game = &manager;
    listener->body = &vehicle;
    listener->panelA = Handle<api::GameObject>(menu);
    listener->panelB = Handle<api::GameObject>(pauseButtons);
    const bool resume = SizedButton(content, pauseButtons, scene, "Resume", kArcadeResumeButton,
                                    kArcadeExitButtonSize, listener, "Toggle") != nullptr;
    scene_parts::ActivateInWrittenSceneOnly(listenerObject);
    scene.insert(scene.end(), {&pauseButtons, &listenerObject});
    return resume && AddArcadeScreenHelpers(content, scene, camera, pauseButtons);
}

// The arcade scene (see the header): its camera, the input manager, the avatar list the goal's unlock
// announces itself through, the chaser spawner with its prefabs, the vehicle, the run manager with the end
// panel's exits, the track and the two touch zones with their relay.
bool AddArcadeScene(DataFolderContent& content)
{
    DataFolderScene arcade{ScenePath(SceneTexts::kArcadeScene), {}};
    std::vector<GameObject*>& scene = arcade.gameObjects;
    AddRunCamera(scene, "Arcade Camera");
    GameObject& camera = *scene.back();
    // The scenes wake together as they are written: this scene's input manager is the instance while it is
    // made.
    SpriteUI::UIManager::instance = nullptr;
    bool made = AddInputManager(content, scene);
    made = AddAvatarList(content, scene) && made;
    made = AddChaserSpawner(content, scene) && made;
    SteeringBody* vehicle = AddArcadeVehicle(content, scene, camera);
    ArcadeRunManager* manager = AddArcadeManager(content, scene, camera);
    if (vehicle == nullptr || manager == nullptr)
        return false;
    made = AddArcadeExits(content, scene, *manager) && made;
    made = AddArcadePauseMenu(content, scene, *manager, *vehicle, camera) && made;
    made = AddArcadeTrack(content, scene, *manager) && made;

    GameObject& controls = MakeInactiveObject("Touch Zones");
    auto* relay = GameBehaviour<SteeringRelay>(content, controls, "SteeringRelay");
    auto* left = GameBehaviour<LeftTouchZone>(content, controls, "LeftTouchZone");
    auto* right = GameBehaviour<RightTouchZone>(content, controls, "RightTouchZone");
    if (relay == nullptr || left == nullptr || right == nullptr)
        return false;
    relay->target = vehicle->get_gameObject();
    left->relay = relay;
    right->relay = relay;
    controls.Activate();
    scene.push_back(&controls);
    content.layerNames.push_back({kArcadeLayer, std::string(ArcadeTexts::kInputLayerName)});
    made = LabelControls(content, scene, kArcadeWords) && made;
    content.furtherScenes.push_back(arcade);
    SpriteUI::UIManager::instance = nullptr;
    return made;
}

// The run's member pick: "Member Pick Panel", written closed, with a name button per member, each picking its
// member for the last shot (a kind-2 record, which loads the launch scene).
bool AddMemberPickPanel(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& panelObject = MakeInactiveObject("Member Pick Panel");
    auto* panel = GameBehaviour<MemberPickPanel>(content, panelObject, "MemberPickPanel");
    if (panel == nullptr)
        return false;
    panel->nameButtons = NewArray<SpriteUI::UIButton*>(MemberPickPanel::kMembers);
    bool made = true;
    for (int32_t i = 0; i < MemberPickPanel::kMembers; ++i)
    {
        const std::string name = "Pick Member " + std::to_string(i);
        const std::string method = "PickMember" + std::to_string(i);
        SpriteUI::UIButton* button = PopupButton(content, panelObject, scene, name.c_str(),
                                                 kMemberPickButtons[i], panel, method.c_str());
        made = made && button != nullptr;
        (*panel->nameButtons)[static_cast<uint64_t>(i)] = button;
    }
    scene.push_back(&panelObject);
    return made;
}

// The launch scene's look: the kit sheet's cells under the launch screens' animation names.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* LaunchLooks(std::initializer_list<std::string_view> names)
{
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(names.size());
    int32_t cell = 0;
    for (std::string_view name : names)
    {
        (*looks)[static_cast<uint64_t>(cell)] = CellFrame(NewString(name), cell % 4);
        ++cell;
    }
    return looks;
}

// The launch targets' looks: the kit sheet's target picture under each of the names.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* LaunchTargetLooks(std::initializer_list<std::string_view> names)
{
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(names.size());
    uint64_t index = 0;
    for (std::string_view name : names)
        (*looks)[index++] = PictureFrame(NewString(name), KitPicture::Target);
    return looks;
}

// A sheet sprite child of the launch screen at the local point, with the looks.
SpriteUI::StateSprite* LaunchSprite(DataFolderContent& content, GameObject& parent,
                                    std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                    float side, ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    GameObject& spriteObject = MakeChild(parent, name);
    spriteObject.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite = SheetSprite(content, spriteObject, side, side);
    if (sprite != nullptr)
        sprite->states = looks;
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    return sprite;
}

// The same with the sheet's cells in turn under the names.
SpriteUI::StateSprite* LaunchSprite(DataFolderContent& content, GameObject& parent,
                                    std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                    float side, std::initializer_list<std::string_view> looks)
{
    return LaunchSprite(content, parent, scene, name, at, side, LaunchLooks(looks));
}

// A label child of the launch screen at the local point showing the text; it wakes once it has the kit's
// font.
SpriteUI::SpriteText* LaunchLabel(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                  std::string_view text)
{
    GameObject& labelObject = MakeChild(parent, name);
    SpriteUI::SpriteText* label = KitLabel(content, labelObject, at);
    if (label != nullptr)
    {
        label->text = NewString(text);
        content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    }
    scene.push_back(&labelObject);
    return label;
}

// What both launch screens hold below their object: the badge (a box collider, off), the shot label, the
// reload meter, the aim line from kLaunchAnchor to its reticle (the class's length and grid) with the segment
// prefab and both ends of its second line at the anchor, the sounds, the constructor's timers and the launch
// settings.
bool AddLaunchBase(DataFolderContent& content, GameObject& screenObject, std::vector<GameObject*>& scene,
                   LaunchScreen& screen, GameObject& shotPrefab, GameObject& segmentPrefab,
                   api::AudioClip* tone)
{
    screen.Construct();
    SpriteUI::StateSprite* badge =
        LaunchSprite(content, screenObject, scene, "Badge", kLaunchBadgePosition, 64.0f, {"Badge"});
    GameObject& badgeObject = *static_cast<GameObject*>(scene.back());
    AddComponentsByName(badgeObject, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(badgeObject.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(64.0f, 64.0f, 10.0f));
    box->SetEnabled(false);
    screen.badgeSprite = badge;
    screen.ammoLabel = LaunchLabel(content, screenObject, scene, "Shot Label", kLaunchLabelPosition, "");
    screen.firstMeter = FieldBar(content, screenObject, scene, "Reload Meter", kLaunchMeterPosition);
    // The slider's start shows its default: full, as the screen's start leaves it, whichever starts first.
    if (screen.firstMeter != nullptr)
        screen.firstMeter->defaultValue = 1.0f;
    GameObject& aimerObject = MakeChild(screenObject, "Aimer");
    auto* aimer = GameBehaviour<GridAimLine>(content, aimerObject, "GridAimLine");
    GameObject& anchor = FieldPiece(&screenObject, scene, "Aim Anchor", kLaunchAnchor);
    GameObject& reticle = FieldPiece(&screenObject, scene, "Reticle", kLaunchAnchor);
    GameObject& secondStart = FieldPiece(&screenObject, scene, "Second Line Start", kLaunchAnchor);
    GameObject& secondEnd = FieldPiece(&screenObject, scene, "Second Line End", kLaunchAnchor);
    if (aimer != nullptr)
    {
        aimer->Construct();
        aimer->segmentPrefab = Handle<api::GameObject>(segmentPrefab);
        aimer->startObject = Handle<api::GameObject>(anchor);
        aimer->endObject = Handle<api::GameObject>(reticle);
        aimer->secondStart = Handle<api::GameObject>(secondStart);
        aimer->secondEnd = Handle<api::GameObject>(secondEnd);
        // Every segment draws the kit's sheet, whichever vehicle is chosen.
        content.kitAssetUsers.sheetMaterialUsers.push_back(
            [aimer](Material& sheet)
            {
                api::Material* material = Handle<api::Material>(sheet);
                aimer->headMaterial = material;
                aimer->bodyMaterial = material;
                for (ScriptingArrayOf<api::Material*>** choices :
                     {&aimer->choiceList1, &aimer->choiceList2, &aimer->choiceList3, &aimer->choiceList4,
                      &aimer->choiceList5, &aimer->choiceList6})
                {
                    *choices = NewArray<api::Material*>(GameStateStore::kStoreIntACount);
                    for (int32_t i = 0; i < GameStateStore::kStoreIntACount; ++i)
                        (**choices)[static_cast<uint64_t>(i)] = material;
                }
            });
    }
    aimerObject.Activate();
    scene.push_back(&aimerObject);
    screen.firstAimer = aimer;
    screen.secondAimer = aimer;
    screen.shotPrefab = Handle<api::GameObject>(shotPrefab);
    screen.aimSound = tone;
    screen.launchSound = tone;
    screen.outcomeSound = tone;
    screen.emptySound = tone;
    screen.aimThreshold = kLaunchAimThreshold;
    screen.launchForce = kLaunchForce;
    screen.reloadRate = 1.0f;
    return badge != nullptr && screen.ammoLabel != nullptr && screen.firstMeter != nullptr &&
           aimer != nullptr;
}

// The launch scene "Launch" (the run end's L1): its camera, the kit's input manager, a sound player, an
// avatar list, the
// named flags of both boosts (clear), "Touches", the prefabs below the inactive "Launch Prefabs" (the shot: a
// dynamic body without gravity, a trigger sphere, its flag and a relay of mode 0; the aim segment), and
// "Launch Root" over the last shot's screen (four characters at kLaunchCharacterPosition, each over a target
// of outcome 2 with a relay of mode 1, the hints, the name panel and the closed result panel with "Continue"
// at kLaunchContinueButton and "Share") and the dare's screen (its figure over a target, its result label and
// closed result panel with the same buttons). Each screen stays only for its record kind; both leave to the
// run scene. The wheel event (kind 14) and the event dialog (kind 3) follow.
// The wheel's turning and stopping looks: for each of the 17 looks two animations of kWheelFrames frames
// (frame i the sheet's cell i mod 4), looping at kWheelFrameRate.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* WheelLooks()
{
    constexpr uint64_t kLooks = 17;
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2 * kLooks);
    for (uint64_t index = 0; index < 2 * kLooks; ++index)
    {
        SpriteUI::FrameAnimDef* animation =
            KitCellFrames(NewString("Wheel" + std::to_string(index)), kWheelFrames, 0);
        animation->framesPerSecond = kWheelFrameRate;
        animation->loopCount = -1;
        (*looks)[index] = animation;
    }
    return looks;
}

// The 17 looks a member can have (the store's StoreIntA picks one), look i the sheet's cell i mod 4.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* MemberLooks()
{
    constexpr uint64_t kLooks = 17;
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kLooks);
    for (uint64_t look = 0; look < kLooks; ++look)
        (*looks)[look] = CellFrame(NewString("Look" + std::to_string(look)), static_cast<int32_t>(look % 4));
    return looks;
}

// The wheel event "Wheel Event" of kind-14 records, which hides the launch screens' root: the wheel at
// kWheelPosition, its result sprite and companion beside it, the second player's closed prompt and its
// partner, the result text and the closed result panel with its button "Leave" at kWheelLeaveButton, and
// generated stop and prompt clips.
bool AddWheelEvent(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& hiddenRoot)
{
    GameObject& eventObject = MakeInactiveObject("Wheel Event");
    auto* wheel = GameBehaviour<WheelEvent>(content, eventObject, "WheelEvent");
    if (wheel == nullptr)
        return false;
    const auto sprite = [&](GameObject& parent, const char* name, Vector3f at, float side,
                            ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks, bool active = true)
    {
        GameObject& spriteObject = MakeChild(parent, name);
        spriteObject.GetTransformComponent()->SetLocalPosition(at);
        SpriteUI::StateSprite* look = SheetSprite(content, spriteObject, side, side);
        if (look != nullptr)
            look->states = looks;
        if (active)
            spriteObject.Activate();
        scene.push_back(&spriteObject);
        return look;
    };
    wheel->wheel = sprite(eventObject, "Wheel", kWheelPosition, kWheelSide, WheelLooks());
    wheel->resultSprite =
        sprite(eventObject, "Wheel Result", kWheelResultPosition, kWheelResultSide,
               LaunchLooks({WheelTexts::kGroupAnimations[0], WheelTexts::kGroupAnimations[1],
                            WheelTexts::kGroupAnimations[2], WheelTexts::kFinalAnimation}));
    wheel->companionSprite =
        sprite(eventObject, "Wheel Companion", kWheelCompanionPosition, kWheelResultSide, MemberLooks());
    wheel->promptSprite = sprite(eventObject, "Wheel Prompt", kWheelPromptPosition, kWheelPromptSide,
                                 LaunchLooks({WheelTexts::kPromptAnimation}), false);
    wheel->promptPartnerSprite =
        sprite(eventObject, "Wheel Prompt Partner",
               {kWheelPromptPosition.x + kWheelPromptSide, kWheelPromptPosition.y, kWheelPromptPosition.z},
               kWheelPromptSide, LaunchLooks({WheelTexts::kPromptPartnerAnimation}));
    GameObject& panel = MakeChild(eventObject, "Wheel Result Panel");
    const bool leave =
        PopupButton(content, panel, scene, "Leave", kWheelLeaveButton, wheel, "Leave") != nullptr;
    scene.push_back(&panel);
    wheel->resultPanel = Handle<api::GameObject>(panel);
    GameObject& textObject = MakeChild(eventObject, "Wheel Result Text");
    wheel->resultText = KitLabel(content, textObject, kWheelResultTextPosition);
    if (wheel->resultText != nullptr)
        content.kitAssetUsers.labels.back().activateWithFont = &textObject;
    scene.push_back(&textObject);
    wheel->stopClip = GeneratedMusic(content, "Wheel Stop", kWheelStopTone);
    wheel->promptClip = GeneratedMusic(content, "Wheel Prompt", kWheelPromptTone);
    wheel->kind14HiddenObject = Handle<api::GameObject>(hiddenRoot);
    eventObject.Activate();
    scene.push_back(&eventObject);
    return wheel->wheel != nullptr && wheel->resultSprite != nullptr && wheel->companionSprite != nullptr &&
           wheel->promptSprite != nullptr && wheel->promptPartnerSprite != nullptr && leave &&
           wheel->resultText != nullptr && wheel->stopClip != nullptr && wheel->promptClip != nullptr;
}

// A sheet sprite's looks: a still first look, then a looping run of frames over the sheet's cells, frame i
// the cell i mod 4.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* StillThenRunning(std::string_view name, uint64_t frames,
                                                            float framesPerSecond)
{
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2);
    (*looks)[0] = CellFrame(NewString(std::string(name) + " Still"), 0);
    SpriteUI::FrameAnimDef* running = KitCellFrames(NewString(std::string(name) + " Running"), frames, 0);
    running->framesPerSecond = framesPerSecond;
    running->loopCount = -1;
    (*looks)[1] = running;
    return looks;
}

// The event dialog's timeline: a legacy clip of events only, played once as the dialog wakes, which chooses
// the variant and, when no press has ended the dialog by then, fails it.
AnimationClip* MakeEventTimeline(DataFolderContent& content)
{
    auto* clip = static_cast<AnimationClip*>(
        ProduceObject(ClassID::AnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip == nullptr)
        return nullptr;
    clip->Reset();
    clip->SetName("Event Timeline");
    clip->SetLegacy(true);
    clip->SetWrapMode(kWrapModeOnce);
    AnimationEvent choose;
    choose.time = kEventChooseTime;
    choose.functionName = "ChooseVariant";
    AnimationEvent fail;
    fail.time = kEventTimeout;
    fail.functionName = "OnFail";
    clip->SetEvents({choose, fail});
    clip->ClipWasModified();
    content.sharedAssets.push_back(clip);
    return clip;
}

// The field's event dialog "Event Dialog" of kind-3 records (any other kind hides it): its avatar, its two
// closed variants at the same start (A's sprite the dialog's until the choice), its clips, and its timeline.
bool AddEventDialog(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& dialogObject = MakeInactiveObject("Event Dialog");
    auto* dialog = GameBehaviour<FieldEventDialog>(content, dialogObject, "FieldEventDialog");
    AnimationClip* timeline = MakeEventTimeline(content);
    if (dialog == nullptr || timeline == nullptr)
        return false;
    const auto sprite =
        [&](const char* name, Vector3f at, ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks, bool active)
    {
        GameObject& spriteObject = MakeChild(dialogObject, name);
        spriteObject.GetTransformComponent()->SetLocalPosition(at);
        SpriteUI::StateSprite* look = SheetSprite(content, spriteObject, kEventSide, kEventSide);
        if (look != nullptr)
            look->states = looks;
        if (active)
            spriteObject.Activate();
        scene.push_back(&spriteObject);
        return look;
    };
    dialog->avatar = sprite("Dialog Avatar", kEventAvatarPosition, MemberLooks(), true);
    SpriteUI::StateSprite* variantA =
        sprite("Variant A", kEventVariantStart, StillThenRunning("Variant A", 1, 0.0f), false);
    SpriteUI::StateSprite* variantB =
        sprite("Variant B", kEventVariantStart,
               StillThenRunning("Variant B", kEventVariantBFrames, kEventVariantBFrameRate), false);
    if (variantA == nullptr || variantB == nullptr || dialog->avatar == nullptr)
        return false;
    dialog->variantA = variantA->get_gameObject();
    dialog->variantB = variantB->get_gameObject();
    dialog->sprite = variantA;
    dialog->speed = kEventVariantSpeed;
    dialog->healthLoss = kEventHealthLoss;
    dialog->pressDelay = kEventPressDelay;
    dialog->followUpText = NewString("");
    dialog->successClip = GeneratedMusic(content, "Event Success", kEventSuccessTone);
    dialog->failClip = GeneratedMusic(content, "Event Fail", kEventFailTone);
    dialog->missClip = GeneratedMusic(content, "Event Miss", kEventMissTone);
    AddComponentsByName(dialogObject, "Animation", nullptr);
    auto* animation = static_cast<Animation*>(dialogObject.FindComponentExact(ClassID::Animation));
    if (animation == nullptr)
        return false;
    animation->SetClip(timeline);
    animation->AddClip(timeline);
    dialogObject.Activate();
    scene.push_back(&dialogObject);
    // Keys and pads press the dialog through its input adapter, whose wake subscribes to the player's hub.
    GameObject& adapterObject = MakeInactiveObject("Event Dialog Input");
    auto* adapter = GameBehaviour<DialogInputAdapter>(content, adapterObject, "DialogInputAdapter");
    if (adapter == nullptr)
        return false;
    adapter->Construct();
    adapter->dialog = dialog;
    scene_parts::ActivateInWrittenSceneOnly(adapterObject);
    scene.push_back(&adapterObject);
    return dialog->successClip != nullptr && dialog->failClip != nullptr && dialog->missClip != nullptr;
}

bool AddLaunchScene(DataFolderContent& content)
{
    DataFolderScene launch{ScenePath(LookupTexts::kLevelL1), {}};
    std::vector<GameObject*>& scene = launch.gameObjects;
    AddRunCamera(scene, "Launch Camera");
    SpriteUI::UIManager::instance = nullptr;
    bool made = AddInputManager(content, scene);
    made = AddSoundPlayer(content, scene) && made;
    // The achievements the result counts show their popups.
    made = AddAvatarList(content, scene) && made;
    GameObject& flagsObject = MakeInactiveObject("Launch Flags");
    auto* flags = GameBehaviour<NamedFlagList>(content, flagsObject, "NamedFlagList");
    if (flags != nullptr)
    {
        const std::string_view names[] = {LaunchTexts::kReloadBoostFlag, LaunchTexts::kForceBoostFlag};
        flags->entries = NewArray<NamedFlag*>(std::size(names));
        for (size_t i = 0; i < std::size(names); ++i)
        {
            auto* flag = script_runtime::New<NamedFlag>();
            flag->name = NewString(names[i]);
            flag->displayText = NewString(names[i]);
            (*flags->entries)[i] = flag;
        }
    }
    flagsObject.Activate();
    scene.push_back(&flagsObject);
    GameObject& touches = MakeInactiveObject("Touches");
    made = GameBehaviour<TouchInput>(content, touches, "TouchInput") != nullptr && made && flags != nullptr;
    touches.Activate();
    scene.push_back(&touches);

    GameObject& prefabs = MakeInactiveObject("Launch Prefabs");
    scene.push_back(&prefabs);
    GameObject& shotObject = MakeChild(prefabs, "Launch Shot");
    AddComponentsByName(shotObject, "Rigidbody", "SphereCollider", nullptr);
    static_cast<Rigidbody*>(shotObject.FindComponentExact(ClassID::Rigidbody))->SetUseGravity(false);
    auto* sphere = static_cast<SphereCollider*>(shotObject.FindComponentExact(ClassID::SphereCollider));
    sphere->SetRadius(kShotRadius);
    sphere->SetIsTrigger(true);
    SpriteUI::StateSprite* shotLook = SheetSprite(content, shotObject, 16.0f, 16.0f);
    if (shotLook != nullptr)
        shotLook->states = LaunchLooks({"Shot"});
    made = GameBehaviour<LaunchShot>(content, shotObject, "LaunchShot") != nullptr && made &&
           shotLook != nullptr;
    made = GameBehaviour<ShotContactRelay>(content, shotObject, "ShotContactRelay") != nullptr && made;
    // A unit square: the aim line scales each segment to its grid cell.
    GameObject& segmentObject = MakeChild(prefabs, "Aim Segment");
    SpriteUI::StateSprite* segmentLook = SheetSprite(content, segmentObject, 1.0f, 1.0f);
    if (segmentLook != nullptr)
    {
        segmentLook->states = LaunchLooks({"Marker"});
        segmentLook->playDefaultOnStart = true;
    }
    for (GameObject* prefab : {&shotObject, &segmentObject})
    {
        prefab->Activate();
        scene.push_back(prefab);
    }
    api::AudioClip* tone = GeneratedMusic(content, "Launch Tone", kLaunchTone);

    GameObject& root = FieldPiece(nullptr, scene, "Launch Root");
    // A target below the figure: a static box whose relay of mode 1 has the target decide the outcome.
    const auto addTarget = [&](GameObject& figure, LaunchScreen* screen)
    {
        GameObject& targetObject = MakeChild(figure, "Target");
        AddComponentsByName(targetObject, "BoxCollider", nullptr);
        static_cast<BoxCollider*>(targetObject.FindComponentExact(ClassID::BoxCollider))
            ->SetSize(Vector3f(96.0f, 96.0f, 40.0f));
        auto* target = GameBehaviour<LaunchTarget>(content, targetObject, "LaunchTarget");
        auto* relay = GameBehaviour<ShotContactRelay>(content, targetObject, "ShotContactRelay");
        if (target != nullptr && relay != nullptr)
        {
            target->screen = screen;
            target->outcome = 2;
            relay->mode = 1;
            relay->target = target;
        }
        targetObject.Activate();
        scene.push_back(&targetObject);
        return target != nullptr && relay != nullptr;
    };
    // The closed result panel with its continue and share buttons.
    const auto addResultPanel = [&](GameObject& screenObject, LaunchScreen& screen)
    {
        GameObject& panel = MakeChild(screenObject, "Result Panel");
        const bool buttons = PopupButton(content, panel, scene, "Continue", kLaunchContinueButton, &screen,
                                         "Continue") != nullptr;
        const bool shares = PopupButton(content, panel, scene, "Share", kLaunchShareButton, &screen,
                                        "OpenShareLink") != nullptr;
        screen.resultButton = Handle<api::GameObject>(*scene.back());
        scene.push_back(&panel);
        return std::pair<api::GameObject*, bool>{Handle<api::GameObject>(panel), buttons && shares};
    };

    GameObject& lastShotObject = MakeChild(root, "Last Shot Screen");
    auto* lastShot = GameBehaviour<LaunchScreenKind2>(content, lastShotObject, "LaunchScreenKind2");
    GameObject& dareObject = MakeChild(root, "Dare Screen");
    auto* dare = GameBehaviour<LaunchScreenKind10>(content, dareObject, "LaunchScreenKind10");
    if (lastShot == nullptr || dare == nullptr)
        return false;
    made = AddLaunchBase(content, lastShotObject, scene, *lastShot, shotObject, segmentObject, tone) && made;
    const std::initializer_list<std::string_view> characterLooks = {
        LaunchTexts::kRescueOutcomeAnims[0], LaunchTexts::kRescueOutcomeAnims[1],
        LaunchTexts::kRescueOutcomeAnims[2], LaunchTexts::kRescueOutcomeAnims[3], LaunchTexts::kSpecialAnim};
    api::GameObject** characters[] = {&lastShot->characterA, &lastShot->characterB, &lastShot->characterC,
                                      &lastShot->characterD};
    const char* characterNames[] = {"Character A", "Character B", "Character C", "Character D"};
    for (size_t i = 0; i < std::size(characters); ++i)
    {
        SpriteUI::StateSprite* figure =
            LaunchSprite(content, lastShotObject, scene, characterNames[i], kLaunchCharacterPosition, 96.0f,
                         LaunchTargetLooks(characterLooks));
        GameObject& figureObject = *scene.back();
        // Each figure starts on its first look's first frame: the one woken shows its figure at once.
        if (figure != nullptr)
        {
            figure->playDefaultOnStart = true;
            figure->defaultAnimIndex = 0;
        }
        made = figure != nullptr && addTarget(figureObject, lastShot) && made;
        *characters[i] = Handle<api::GameObject>(figureObject);
    }
    SpriteUI::SpriteText* hintA =
        LaunchLabel(content, lastShotObject, scene, "Hint A", kLaunchHintPosition, "Drag back and let go");
    // The hints, shown after a wait without a shot, hold the aim until the player answers them: aim again,
    // or leave the member behind without a shot (the way out once the shots are spent).
    GameObject& hintAObject = *scene.back();
    made = WordButton(content, hintAObject, scene, "Aim", "Aim", kLaunchAimButton - kLaunchHintPosition,
                      kLaunchHintButtonSize, lastShot, "HideHints") != nullptr &&
           made;
    made = WordButton(content, hintAObject, scene, "Look Away", "Look away",
                      kLaunchLookAwayButton - kLaunchHintPosition, kLaunchHintButtonSize, lastShot,
                      "ResolveWithoutShot") != nullptr &&
           made;
    SpriteUI::SpriteText* hintB = LaunchLabel(content, lastShotObject, scene, "Hint B",
                                              {kLaunchHintPosition.x, kLaunchHintPosition.y - 30.0f, -2.0f},
                                              "or pull the stick and fire");
    SpriteUI::SpriteText* names =
        LaunchLabel(content, lastShotObject, scene, "Name Panel", kLaunchNamePosition, "");
    const auto [lastShotPanel, lastShotButtons] = addResultPanel(lastShotObject, *lastShot);
    made = made && lastShotButtons && hintA != nullptr && hintB != nullptr && names != nullptr;
    if (hintA != nullptr && hintB != nullptr && names != nullptr)
    {
        lastShot->firstHint = hintA->get_gameObject();
        lastShot->secondHint = hintB->get_gameObject();
        lastShot->namePanel = names->get_gameObject();
    }
    lastShot->resultPanel = lastShotPanel;
    lastShot->extraSound = tone;

    made = AddLaunchBase(content, dareObject, scene, *dare, shotObject, segmentObject, tone) && made;
    dare->tauntAllowed = true;
    SpriteUI::StateSprite* figure =
        LaunchSprite(content, dareObject, scene, "Figure", kLaunchCharacterPosition, 96.0f,
                     LaunchTargetLooks({LaunchTexts::kDareOutcomeAnims[0], LaunchTexts::kDareOutcomeAnims[1],
                                        LaunchTexts::kDareOutcomeAnims[2], LaunchTexts::kTauntAnim}));
    GameObject& figureObject = *scene.back();
    made = figure != nullptr && addTarget(figureObject, dare) && made;
    dare->characterSprite = figure;
    SpriteUI::SpriteText* result =
        LaunchLabel(content, dareObject, scene, "Result Text", kLaunchNamePosition, "");
    const auto [darePanel, dareButtons] = addResultPanel(dareObject, *dare);
    made = made && dareButtons && result != nullptr;
    dare->resultLabel = result != nullptr ? result->get_gameObject() : nullptr;
    dare->resultPanel = darePanel;
    for (GameObject* screenObject : {&lastShotObject, &dareObject})
    {
        screenObject->Activate();
        scene.push_back(screenObject);
    }
    made = AddWheelEvent(content, scene, root) && made;
    made = AddEventDialog(content, scene) && made;
    made = LabelControls(content, scene, kLaunchWords) && made;
    content.furtherScenes.push_back(launch);
    SpriteUI::UIManager::instance = nullptr;
    return made;
}

// A plain object of the title scene at the place, active.
GameObject& TitlePiece(GameObject* parent, std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& piece = parent != nullptr ? MakeChild(*parent, name) : MakeInactiveObject(name);
    piece.GetTransformComponent()->SetLocalPosition(at);
    piece.Activate();
    scene.push_back(&piece);
    return piece;
}

// A kit text field of one line at the local point below the parent, drawing the kit sheet's cell in every
// state; its typed text shows in the kit's font. Null when the behaviour cannot be made.
constexpr float kNameFieldWidth = 200.0f;
constexpr float kNameFieldHeight = 40.0f;
SpriteUI::UITextField* NameField(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& fieldObject = MakeChild(parent, name);
    fieldObject.GetTransformComponent()->SetLocalPosition(at);
    DrawWithKitSheet(content, fieldObject);
    auto* field = KitBehaviour<SpriteUI::UITextField>(content, fieldObject, "UITextField");
    if (field != nullptr)
    {
        field->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        field->width = kNameFieldWidth;
        field->height = kNameFieldHeight;
        field->pixelPerfect = false;
        field->autoResize = false;
        field->margins = {10.0f, 5.0f};
        field->caretSize = {2.0f, 30.0f};
        field->showCaretOnMobile = true;
        for (size_t state = 0; state < field->stateAnimations->length; ++state)
            if ((*field->stateAnimations)[state] != nullptr)
                (*field->stateAnimations)[state] = CellFrame((*field->stateAnimations)[state]->name, 2);
    }
    fieldObject.Activate();
    scene.push_back(&fieldObject);
    return field;
}

// The hint beside a name field, on the field's hint object: what the field names, right-aligned before the
// field's left edge; it wakes once it has the kit's font.
bool NameHint(DataFolderContent& content, GameObject& hint, std::vector<GameObject*>& scene, const char* text)
{
    GameObject& labelObject = MakeChild(hint, "Hint Label");
    SpriteUI::SpriteText* label =
        KitLabel(content, labelObject, {-kNameFieldWidth / 2.0f - 12.0f, 0.0f, 0.0f});
    scene.push_back(&labelObject);
    if (label == nullptr)
        return false;
    label->anchor = SpriteUI::TextAnchorPoint::MiddleRight;
    label->alignment = SpriteUI::TextAlign::Right;
    label->text = NewString(text);
    content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    return true;
}

// The new-run panel's party name entry: "Party Name Entry" over "Leader Field" (focused when the panel first
// shows) and its hint, the member
// panel with "Member Field 1" to "4" and their hints, and the second stage's leader label, confirm button
// and restart button ("Confirm", "Restart"); confirming shows the next set-up panel. Null when a behaviour
// cannot be made.
PartyNameEntry* AddPartyNameEntry(DataFolderContent& content, std::vector<GameObject*>& scene,
                                  GameObject& panel, ScreenSwitcher* setup, api::GameObject* nextPanel)
{
    GameObject& entryObject = MakeChild(panel, "Party Name Entry");
    auto* entry = GameBehaviour<PartyNameEntry>(content, entryObject, "PartyNameEntry");
    SpriteUI::UITextField* leaderField =
        NameField(content, panel, scene, "Leader Field", kLeaderFieldPosition);
    // The leader's field takes the keyboard focus when the panel first shows: the name is typed at once.
    const bool focused =
        leaderField != nullptr &&
        AddScriptBehaviour(content, *static_cast<GameObject*>(leaderField->get_gameObject()->GetCachedPtr()),
                           kMorrowcartImageName, "FocusOnStart") != nullptr;
    GameObject& leaderHint = TitlePiece(&panel, scene, "Leader Hint", kLeaderFieldPosition);
    bool hinted = NameHint(content, leaderHint, scene, kTitleWordsLeaderHint);
    GameObject& memberPanel = TitlePiece(&panel, scene, "Member Panel", {});
    GameObject& stageTwo = TitlePiece(&panel, scene, "Stage Two", {});
    GameObject& leaderLabelObject = MakeChild(stageTwo, "Leader Label");
    SpriteUI::SpriteText* leaderLabel = KitLabel(
        content, leaderLabelObject, {kLeaderFieldPosition.x - kNameFieldWidth / 2.0f, 320.0f, -1.0f});
    // It wakes once it has the kit's font.
    if (leaderLabel != nullptr)
        content.kitAssetUsers.labels.back().activateWithFont = &leaderLabelObject;
    scene.push_back(&leaderLabelObject);
    SpriteUI::UIButton* confirm =
        PopupButton(content, stageTwo, scene, "Confirm", kPartyConfirmButton, entry, "Confirm");
    SpriteUI::UIButton* restart =
        PopupButton(content, stageTwo, scene, "Restart", kPartyRestartButton, entry, "Restart");
    bool made =
        entry != nullptr && focused && leaderLabel != nullptr && confirm != nullptr && restart != nullptr;
    ScriptingArrayOf<SpriteUI::UITextField*>* fields = NewArray<SpriteUI::UITextField*>(4);
    ScriptingArrayOf<api::GameObject*>* hints = NewArray<api::GameObject*>(4);
    for (size_t index = 0; index < std::size(kMemberFieldPositions); ++index)
    {
        const std::string number = std::to_string(index + 1);
        SpriteUI::UITextField* field = NameField(
            content, memberPanel, scene, ("Member Field " + number).c_str(), kMemberFieldPositions[index]);
        GameObject& hint =
            TitlePiece(&memberPanel, scene, ("Member Hint " + number).c_str(), kMemberFieldPositions[index]);
        hinted = NameHint(content, hint, scene, kTitleWordsMemberHints[index]) && hinted;
        made = made && field != nullptr;
        (*fields)[index] = field;
        (*hints)[index] = Handle<api::GameObject>(hint);
    }
    made = made && hinted;
    if (made)
    {
        entry->Construct();
        entry->leaderField = leaderField;
        entry->leaderHint = Handle<api::GameObject>(leaderHint);
        entry->memberFields = fields;
        entry->memberHints = hints;
        entry->memberPanel = Handle<api::GameObject>(memberPanel);
        entry->stageTwoObject = Handle<api::GameObject>(stageTwo);
        entry->leaderLabel = leaderLabel;
        entry->confirmButton = confirm;
        entry->auxButton = restart;
        entry->switcher = setup;
        entry->nextPanel = nextPanel;
    }
    entryObject.Activate();
    scene.push_back(&entryObject);
    return made ? entry : nullptr;
}

// The title's slot screen over the switcher's main panel: four slot buttons (each choosing its slot) with
// their delete buttons and busy marks, the message panel with its label, the closed fetch indicator, new-run
// options, delete dialog and save choice, and the set-up panels behind a switcher of their own.
SaveSlotScreen* AddSlotScreen(DataFolderContent& content, std::vector<GameObject*>& scene,
                              GameObject& slotsPanel, bool& made)
{
    ScreenSwitcher* setup = MakeSwitcherOver(
        content, scene, "Setup Switcher",
        {"NewRunPanel", "EndlessPanel", "ResumePanelA", "ResumePanelB", "ResumePanelC", "ResumePanelD"});
    // The set-up's panels show over the title: keys and pads stay among the shown panel's controls.
    if (setup != nullptr)
        setup->holdsFocus = true;
    GameObject& screenObject = MakeInactiveObject("Slot Screen");
    auto* screen = GameBehaviour<SaveSlotScreen>(content, screenObject, "SaveSlotScreen");
    made = made && setup != nullptr && screen != nullptr;
    GameObject& message = MakeInactiveObject("Message Panel");
    GameObject& messageText = MakeChild(message, "Message Text");
    SpriteUI::SpriteText* messageLabel = KitLabel(content, messageText, kTitleMessagePosition);
    messageText.Activate();
    GameObject& deleteDialog = MakeInactiveObject("Delete Dialog");
    auto* dialog = GameBehaviour<DeleteSlotDialog>(content, deleteDialog, "DeleteSlotDialog");
    GameObject& deleteTitle = MakeChild(deleteDialog, "Delete Title");
    SpriteUI::SpriteText* deleteLabel = KitLabel(content, deleteTitle, kTitleMessagePosition);
    deleteTitle.Activate();
    GameObject& choice = MakeInactiveObject("Save Choice");
    auto* choicePanel = GameBehaviour<SaveChoicePanel>(content, choice, "SaveChoicePanel");
    GameObject& firstSummary = MakeChild(choice, "First Summary");
    GameObject& secondSummary = MakeChild(choice, "Second Summary");
    SpriteUI::SpriteText* firstLabel = KitLabel(content, firstSummary, kTitleMessagePosition);
    SpriteUI::SpriteText* secondLabel =
        KitLabel(content, secondSummary, {kTitleMessagePosition.x, kTitleMessagePosition.y - 32.0f, 0.0f});
    firstSummary.Activate();
    secondSummary.Activate();
    GameObject& fetching = MakeInactiveObject("Fetching");
    GameObject& options = MakeInactiveObject("New Run Options");
    scene.insert(scene.end(), {&message, &messageText, &deleteDialog, &deleteTitle, &choice, &firstSummary,
                               &secondSummary, &fetching, &options});
    made = made && messageLabel != nullptr && dialog != nullptr && deleteLabel != nullptr &&
           choicePanel != nullptr && firstLabel != nullptr && secondLabel != nullptr;
    if (!made)
        return nullptr;
    screen->Construct();
    screen->switcher = setup;
    api::GameObject** panels[] = {&screen->newRunPanel,  &screen->endlessPanel, &screen->resumePanelA,
                                  &screen->resumePanelB, &screen->resumePanelC, &screen->resumePanelD};
    for (size_t index = 0; index < std::size(panels); ++index)
        *panels[index] = (*setup->entries)[index]->panelObject;
    screen->messagePanel = Handle<api::GameObject>(message);
    screen->messageText = messageLabel;
    screen->deleteDialogObject = Handle<api::GameObject>(deleteDialog);
    screen->saveChoiceObject = Handle<api::GameObject>(choice);
    screen->fetchIndicator = Handle<api::GameObject>(fetching);
    screen->newRunOptions = Handle<api::GameObject>(options);
    dialog->screen = screen;
    dialog->titleText = deleteLabel;
    choicePanel->panelRoot = Handle<api::GameObject>(choice);
    choicePanel->summaryFirst = firstLabel;
    choicePanel->summarySecond = secondLabel;
    screen->slotButtons = NewArray<SpriteUI::UIButton*>(std::size(kSlotButtonPositions));
    screen->slotDeleteButtons = NewArray<api::Component*>(std::size(kSlotButtonPositions));
    screen->slotBusyMarks = NewArray<api::Component*>(std::size(kSlotButtonPositions));
    for (size_t slot = 0; slot < std::size(kSlotButtonPositions); ++slot)
    {
        const std::string number = std::to_string(slot);
        SpriteUI::UIButton* button =
            PopupButton(content, slotsPanel, scene, ("Slot " + number).c_str(), kSlotButtonPositions[slot],
                        screen, ("SelectSlot" + number).c_str());
        made = made && button != nullptr;
        if (button != nullptr)
            (*screen->slotButtons)[slot] = button;
        const Vector3f beside = kSlotButtonPositions[slot] + Vector3f(kSlotMarkOffset, 0.0f, 0.0f);
        GameObject& remove = TitlePiece(&slotsPanel, scene, ("Delete " + number).c_str(), beside);
        GameObject& busy = TitlePiece(&slotsPanel, scene, ("Busy " + number).c_str(), beside);
        (*screen->slotDeleteButtons)[slot] = Handle<api::Component>(*remove.GetTransformComponent());
        (*screen->slotBusyMarks)[slot] = Handle<api::Component>(*busy.GetTransformComponent());
    }
    screenObject.Activate();
    scene.push_back(&screenObject);
    return screen;
}

// A closed set-up panel joining the switcher's entries: a kit panel deactivated when dismissed, shown by its
// bring-in. Its children are built while it is closed, so that they wake only as it shows.
GameObject* AddSetupPanel(DataFolderContent& content, std::vector<GameObject*>& scene,
                          ScreenSwitcher& switcher, const char* name)
{
    GameObject& panelObject = MakeInactiveObject(name);
    auto* panel = KitBehaviour<SpriteUI::UIPanel>(content, panelObject, "UIPanel");
    scene.push_back(&panelObject);
    if (panel == nullptr)
        return nullptr;
    panel->deactivateWhenDismissed = true;
    auto* entry = script_runtime::New<PanelEntry>();
    entry->panelObject = Handle<api::GameObject>(panelObject);
    entry->panel = panel;
    ScriptingArrayOf<PanelEntry*>* entries = NewArray<PanelEntry*>(switcher.entries->length + 1);
    for (size_t index = 0; index < switcher.entries->length; ++index)
        (*entries)[index] = (*switcher.entries)[index];
    (*entries)[switcher.entries->length] = entry;
    switcher.entries = entries;
    return &panelObject;
}

// The set-up's second way of naming the party, on the closed set-up panel "SlotNamesPanel" and reached from
// the new-run panel by its link "Slot Names Link": "Slot Name Entry" (the slot name entry, on its text
// field's object) over the five slots "Name Slot 0" to "4" filled with default names as the panel first
// shows, the leader's "Slot Draw" (a new default name) and the companions' "Slot Edit 1" to "4" (each moves
// the field onto its slot, whose Return keeps the typed name), the field's hint and typing mark, "Slot Names
// Done" (closes the keyboard) and "Slot Names Confirm", which names the party from the slots and shows the
// next panel. False when a behaviour cannot be made.
bool AddSlotNameEntry(DataFolderContent& content, std::vector<GameObject*>& scene, ScreenSwitcher& setup,
                      GameObject& newRunPanel, api::GameObject* nextPanel)
{
    GameObject* panel = AddSetupPanel(content, scene, setup, kSlotNamesPanelName);
    GameObject& linkObject = MakeChild(newRunPanel, "Slot Names Link");
    auto* link = GameBehaviour<ModeLink>(content, linkObject, "ModeLink");
    linkObject.Activate();
    scene.push_back(&linkObject);
    if (panel == nullptr || link == nullptr)
        return false;
    link->switcher = &setup;
    link->panelName = NewString(kSlotNamesPanelName);
    constexpr Vector2f kRowButton{60.0f, 40.0f};
    constexpr Vector2f kPanelButton{160.0f, 50.0f};
    bool made = WordButton(content, linkObject, scene, "Name Slots", kSlotNamesWordLink, kSlotNamesLinkButton,
                           {200.0f, 50.0f}, link, "Show") != nullptr;
    SpriteUI::UITextField* field =
        NameField(content, *panel, scene, "Slot Name Entry", kSlotNameFieldPosition);
    auto* entry = field != nullptr
                      ? GameBehaviour<SlotTextEntryB>(
                            content, *static_cast<GameObject*>(field->get_gameObject()->GetCachedPtr()),
                            "SlotTextEntryB")
                      : nullptr;
    if (!made || entry == nullptr)
        return false;
    entry->Construct();
    for (size_t slot = 0; slot < std::size(kNameSlotPositions); ++slot)
    {
        const std::string number = std::to_string(slot);
        SpriteUI::SpriteText* label =
            ChildLabel(content, *panel, scene, ("Name Slot " + number).c_str(), kNameSlotPositions[slot]);
        if (label != nullptr)
            label->characterSize = kNameSlotLineHeight;
        (*entry->slots)[slot] = label;
        // The row's button stands level with the middle of its slot's line.
        const Vector3f beside{kSlotRowButtonX, kNameSlotPositions[slot].y - 10.0f,
                              kNameSlotPositions[slot].z};
        SpriteUI::UIButton* button =
            slot == 0
                ? WordButton(content, *panel, scene, "Slot Draw", kSlotNamesWordDraw, beside, kRowButton,
                             entry, "RandomSlot0")
                : WordButton(content, *panel, scene, ("Slot Edit " + number).c_str(), kSlotNamesWordEdit,
                             beside, kRowButton, entry, ("EditSlot" + number).c_str());
        made = made && label != nullptr && button != nullptr;
    }
    SpriteUI::SpriteText* hint = ChildLabel(content, *panel, scene, "Slot Field Hint", kSlotNameNotePosition);
    SpriteUI::SpriteText* typing =
        ChildLabel(content, *panel, scene, "Slot Typing Mark", kSlotNameNotePosition);
    SpriteUI::UIButton* done = WordButton(content, *panel, scene, "Slot Names Done", kSlotNamesWordDone,
                                          kSlotNamesDoneButton, kPanelButton, entry, "CloseKeyboard");
    SpriteUI::UIButton* confirm =
        WordButton(content, *panel, scene, "Slot Names Confirm", kSlotNamesWordConfirm,
                   kSlotNamesConfirmButton, kPanelButton, entry, "Confirm");
    made = made && hint != nullptr && typing != nullptr && done != nullptr && confirm != nullptr;
    if (!made)
        return false;
    hint->text = NewString(kSlotNamesWordFieldHint);
    typing->text = NewString(kSlotNamesWordTyping);
    hint->maxWidth = kSlotNameNoteWidth;
    typing->maxWidth = kSlotNameNoteWidth;
    // The field's Return keeps the typed name in the slot being edited.
    field->commitTarget = entry;
    field->commitMethod = NewString("CommitTypedName");
    entry->fieldHint = hint->get_gameObject();
    entry->focusIndicator = typing->get_gameObject();
    entry->auxButton = done;
    entry->confirmButton = confirm;
    entry->switcher = &setup;
    entry->confirmSwitcher = &setup;
    entry->confirmPanel = nextPanel;
    entry->fillSlotZeroOnStart = true;
    entry->fillMembersOnStart = true;
    return true;
}

// A state sprite of the kit sheet around its object at the local point with the looks.
SpriteUI::StateSprite* LooksSprite(DataFolderContent& content, GameObject& parent,
                                   std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                   Vector2f size, ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    GameObject& spriteObject = MakeChild(parent, name);
    spriteObject.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite = SheetSprite(content, spriteObject, size.x, size.y);
    if (sprite != nullptr)
        sprite->states = looks;
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    return sprite;
}

// A state sprite of the kit sheet around its object at the local point, one still animation per name, each
// showing the sheet's cell of its index modulo four.
SpriteUI::StateSprite* CellSprite(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                  Vector2f size, const std::vector<std::string>& looks)
{
    return PictureSprite(content, parent, scene, name, at, size, looks, KitPicture::Cart, 0);
}

// The same with the sheet's picture in its first looks (as many as given) and the cells in the rest.
SpriteUI::StateSprite* PictureSprite(DataFolderContent& content, GameObject& parent,
                                     std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                     Vector2f size, const std::vector<std::string>& looks, KitPicture picture,
                                     size_t pictureLooks)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    for (size_t index = 0; index < looks.size(); ++index)
        (*states)[index] = index < pictureLooks
                               ? PictureFrame(NewString(looks[index]), picture)
                               : CellFrame(NewString(looks[index]), static_cast<int32_t>(index % 4));
    return LooksSprite(content, parent, scene, name, at, size, states);
}

// A kit progress bar of the size around its object at the local point, both its parts a cell of the sheet.
SpriteUI::UIProgressBar* SetupBar(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& barObject = MakeChild(parent, name);
    barObject.GetTransformComponent()->SetLocalPosition(at);
    DrawWithKitSheet(content, barObject);
    auto* bar = KitBehaviour<SpriteUI::UIProgressBar>(content, barObject, "UIProgressBar");
    if (bar != nullptr)
    {
        bar->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        bar->width = 160.0f;
        bar->height = 16.0f;
        bar->pixelPerfect = false;
        bar->autoResize = false;
        for (size_t state = 0; state < bar->stateAnimations->length; ++state)
            (*bar->stateAnimations)[state] =
                CellFrame((*bar->stateAnimations)[state]->name, static_cast<int32_t>(state + 1));
    }
    barObject.Activate();
    scene.push_back(&barObject);
    return bar;
}

// A labelled button: its word a kit label centred in front of its cell, fitted to it.
SpriteUI::UIButton* WordButton(DataFolderContent& content, GameObject& parent,
                               std::vector<GameObject*>& scene, const char* name, const char* word,
                               Vector3f at, Vector2f size, api::MonoBehaviour* target, const char* method)
{
    SpriteUI::UIButton* button = SizedButton(content, parent, scene, name, at, size, target, method);
    if (button == nullptr)
        return nullptr;
    auto* buttonObject = static_cast<GameObject*>(button->get_gameObject()->GetCachedPtr());
    GameObject& labelObject = MakeChild(*buttonObject, "Label");
    SpriteUI::SpriteText* label = KitLabel(content, labelObject, {0.0f, 0.0f, -1.0f});
    scene.push_back(&labelObject);
    if (label == nullptr)
        return nullptr;
    FitWordToControl(*label, word, size.x, size.y);
    // It wakes once it has the kit's font.
    content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    return button;
}

// The option screen "Option Select" on its panel: ten option buttons, each over its highlight with its
// portrait (still, two variants and the locked look), the preview of every option and the locked look, the
// description, the locked notice with its hint, and the confirm button; confirming goes on to the stage
// picker's panel in the endless set-up and to the depart panel once the game has been brought to its end.
bool AddOptionSelect(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                     ScreenSwitcher* setup, GameObject& stagePanel, GameObject& departPanel)
{
    // The screen's enable shows the first option on the sprites, which build their animations as they wake:
    // behaviours of equal order wake later objects of the file first, so the screen is written before its
    // pieces.
    GameObject& screenObject = MakeChild(panel, "Option Select");
    auto* screen = GameBehaviour<OptionSelectScreen>(content, screenObject, "OptionSelectScreen");
    scene.push_back(&screenObject);
    if (screen == nullptr)
        return false;
    GameObject& pieces = MakeChild(panel, "Option Pieces");
    bool made = true;
    constexpr const char* kHandlers[] = {"SelectOption0", "SelectOption1", "SelectOption2", "SelectOption3",
                                         "SelectOption4", "SelectOption5", "SelectOption6", "SelectOption7",
                                         "SelectOption8", "SelectOption9"};
    const std::vector<std::string> portraitLooks = {"Still", "First Variant", "Second Variant",
                                                    std::string(SetupTexts::kLockedAnimName)};
    screen->highlights = NewArray<SpriteUI::SpriteRoot*>(std::size(kOptionButtons));
    screen->portraits = NewArray<SpriteUI::StateSprite*>(std::size(kOptionButtons));
    for (size_t index = 0; index < std::size(kOptionButtons); ++index)
    {
        const std::string number = std::to_string(index);
        const Vector3f at = kOptionButtons[index];
        SpriteUI::StateSprite* highlight =
            CellSprite(content, pieces, scene, ("Highlight " + number).c_str(),
                       at + Vector3f(0.0f, 0.0f, 1.0f), {90.0f, 70.0f}, {"Glow"});
        SpriteUI::UIButton* button = SizedButton(content, pieces, scene, ("Option " + number).c_str(), at,
                                                 {80.0f, 60.0f}, screen, kHandlers[index]);
        SpriteUI::StateSprite* portrait = PictureSprite(
            content, pieces, scene, ("Portrait " + number).c_str(), at + Vector3f(0.0f, 0.0f, -1.0f),
            {32.0f, 32.0f}, portraitLooks, KitPicture::Cart, portraitLooks.size() - 1);
        made = made && highlight != nullptr && button != nullptr && portrait != nullptr;
        (*screen->highlights)[index] = highlight;
        (*screen->portraits)[index] = portrait;
    }
    std::vector<std::string> previews;
    for (int32_t option = 0; option <= 16; ++option)
        previews.push_back("Option " + std::to_string(option));
    previews.emplace_back(SetupTexts::kLockedAnimName);
    screen->previewSprite = PictureSprite(content, pieces, scene, "Preview", {460.0f, 250.0f, -2.0f},
                                          {120.0f, 120.0f}, previews, KitPicture::Cart, previews.size() - 1);
    screen->descriptionText = ChildLabel(content, pieces, scene, "Description", {300.0f, 190.0f, -2.0f});
    WrapBeforeViewEdge(screen->descriptionText, 300.0f);
    GameObject& notice = TitlePiece(&pieces, scene, "Locked Notice", {});
    screen->lockedNotice = Handle<api::GameObject>(notice);
    // Below the description's three lines.
    screen->lockedText = ChildLabel(content, notice, scene, "Locked Text", {300.0f, 80.0f, -2.0f});
    WrapBeforeViewEdge(screen->lockedText, 300.0f);
    GameObject& confirm = TitlePiece(&pieces, scene, "Option Confirm", {});
    screen->confirmObject = Handle<api::GameObject>(confirm);
    made = made && screen->previewSprite != nullptr && screen->descriptionText != nullptr &&
           screen->lockedText != nullptr &&
           WordButton(content, confirm, scene, "Confirm", "Confirm", kOptionConfirmButton, {200.0f, 60.0f},
                      screen, "Confirm") != nullptr;
    screen->switcher = setup;
    screen->endlessPanel = Handle<api::GameObject>(stagePanel);
    screen->endPanel = Handle<api::GameObject>(departPanel);
    pieces.Activate();
    scene.push_back(&pieces);
    screenObject.Activate();
    return made;
}

// The stage picker "Stage Picker" on its panel: its picture (the six open stages, then the closed stages 1
// to 5), name, description, three bars, the step buttons, the lock with its text, and the start object with
// the start button and the button on to the supplies' panel.
bool AddStagePicker(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                    ScreenSwitcher* setup, std::string_view suppliesPanel)
{
    GameObject& pickerObject = MakeChild(panel, "Stage Picker");
    auto* picker = GameBehaviour<StagePicker>(content, pickerObject, "StagePicker");
    if (picker == nullptr)
        return false;
    std::vector<std::string> pictures;
    for (int32_t stage = 0; stage <= 5; ++stage)
        pictures.push_back("Stage " + std::to_string(stage));
    for (int32_t stage = 1; stage <= 5; ++stage)
        pictures.push_back("Closed " + std::to_string(stage));
    picker->switcher = setup;
    picker->panelName = NewString(suppliesPanel);
    picker->picture = CellSprite(content, pickerObject, scene, "Stage Picture", {460.0f, 280.0f, -2.0f},
                                 {160.0f, 60.0f}, pictures);
    picker->stageNameText = ChildLabel(content, pickerObject, scene, "Stage Name", {340.0f, 240.0f, -2.0f});
    GameObject& openA = TitlePiece(&pickerObject, scene, "Stage Open", {});
    picker->openObjectA = Handle<api::GameObject>(openA);
    picker->openObjectB = Handle<api::GameObject>(TitlePiece(&pickerObject, scene, "Stage Ratings", {}));
    picker->descriptionText = ChildLabel(content, openA, scene, "Stage Description", {340.0f, 210.0f, -2.0f});
    WrapBeforeViewEdge(picker->descriptionText, 340.0f);
    auto* ratings = static_cast<GameObject*>(picker->openObjectB->GetCachedPtr());
    picker->bar1 = SetupBar(content, *ratings, scene, "Rating 1", {460.0f, 90.0f, -2.0f});
    picker->bar2 = SetupBar(content, *ratings, scene, "Rating 2", {460.0f, 60.0f, -2.0f});
    picker->bar3 = SetupBar(content, *ratings, scene, "Rating 3", {460.0f, 30.0f, -2.0f});
    GameObject& lock = TitlePiece(&pickerObject, scene, "Stage Lock", {});
    picker->lockObject = Handle<api::GameObject>(lock);
    picker->lockText = ChildLabel(content, lock, scene, "Stage Lock Text", {340.0f, 150.0f, -2.0f});
    WrapBeforeViewEdge(picker->lockText, 340.0f);
    GameObject& start = TitlePiece(&pickerObject, scene, "Stage Start", {});
    picker->startObject = Handle<api::GameObject>(start);
    bool made = picker->picture != nullptr && picker->stageNameText != nullptr &&
                picker->descriptionText != nullptr && picker->bar1 != nullptr && picker->bar2 != nullptr &&
                picker->bar3 != nullptr && picker->lockText != nullptr;
    made = made &&
           WordButton(content, pickerObject, scene, "Previous", "<", kStagePreviousButton, {120.0f, 50.0f},
                      picker, "Previous") != nullptr &&
           WordButton(content, pickerObject, scene, "Next", ">", kStageNextButton, {120.0f, 50.0f}, picker,
                      "Next") != nullptr &&
           WordButton(content, start, scene, "Begin", "Begin", kStageBeginButton, {200.0f, 60.0f}, picker,
                      "Begin") != nullptr &&
           WordButton(content, start, scene, "Supplies", "Supplies", kStageSuppliesButton, {200.0f, 60.0f},
                      picker, "ShowPanel") != nullptr;
    pickerObject.Activate();
    scene.push_back(&pickerObject);
    return made;
}

// The supply allocation on its panel: the pool "Point Pool" with its label, a row per kind of
// kSupplyRowKinds (tagged as a supply row: minus button, bar, plus button, value label) and the finish button
// with its label on the panel's object "Finish".
bool AddSupplyAllocation(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                         uint16_t rowTag)
{
    GameObject& poolObject = MakeChild(panel, std::string(SetupTexts::kPointPoolObjectName).c_str());
    auto* pool = GameBehaviour<PointPool>(content, poolObject, "PointPool");
    if (pool == nullptr)
        return false;
    pool->remainingText = ChildLabel(content, poolObject, scene, "Points Left", {340.0f, 330.0f, -2.0f});
    bool made = pool->remainingText != nullptr;
    poolObject.Activate();
    scene.push_back(&poolObject);
    for (size_t index = 0; index < std::size(kSupplyRowKinds); ++index)
    {
        const std::string kind = std::to_string(kSupplyRowKinds[index]);
        const float y = kSupplyRowTop - kSupplyRowStep * static_cast<float>(index);
        GameObject& rowObject = MakeChild(panel, ("Supply Row " + kind).c_str());
        rowObject.SetTag(rowTag);
        auto* row = GameBehaviour<SupplyAllocationRow>(content, rowObject, "SupplyAllocationRow");
        if (row == nullptr)
            return false;
        row->Construct();
        row->kind = kSupplyRowKinds[index];
        row->amount = kSupplyRowAmounts[index];
        SpriteUI::UIButton* minus = WordButton(content, rowObject, scene, "Minus", "-",
                                               {kSupplyMinusX, y, -2.0f}, {40.0f, 40.0f}, row, "Minus");
        SpriteUI::UIButton* plus = WordButton(content, rowObject, scene, "Plus", "+",
                                              {kSupplyPlusX, y, -2.0f}, {40.0f, 40.0f}, row, "Plus");
        row->bar =
            SetupBar(content, rowObject, scene, "Bar", {(kSupplyMinusX + kSupplyPlusX) / 2.0f, y, -2.0f});
        row->valueText =
            ChildLabel(content, rowObject, scene, "Value", {kSupplyPlusX + 40.0f, y + 12.0f, -2.0f});
        // The row's product before its first press: no points given.
        if (row->valueText != nullptr)
            row->valueText->text = NewString("0");
        made =
            made && minus != nullptr && plus != nullptr && row->bar != nullptr && row->valueText != nullptr;
        if (minus != nullptr && plus != nullptr)
        {
            row->minusButton = minus->get_gameObject();
            row->plusButton = plus->get_gameObject();
        }
        rowObject.Activate();
        scene.push_back(&rowObject);
    }
    SpriteUI::UIButton* finish = WordButton(content, panel, scene, "Finish", "Finish", kSupplyFinishButton,
                                            {200.0f, 60.0f}, nullptr, "");
    if (finish == nullptr)
        return false;
    auto* finishObject = static_cast<GameObject*>(finish->get_gameObject()->GetCachedPtr());
    auto* allocation = GameBehaviour<SupplyAllocationPanel>(content, *finishObject, "SupplyAllocationPanel");
    if (allocation == nullptr)
        return false;
    finish->invokeTarget = allocation;
    finish->invokeMethod = NewString("Finish");
    return made;
}

// The set-up after the names, in the title's set-up switcher: the new-run options' endless run, whose panel
// goes on to the names, and the continued set-up (a slot whose run is in its set-up shows as empty); the
// option screen, the stage picker, the supply allocation and the depart panel, each on a panel of its own
// ("OptionPanel", "StagePanel", "SupplyPanel", "DepartPanel"); the start options on the panel of resume
// points 13 and 14, which go on to the stage picker, and the way to travel on the panel of resume point 15.
bool AddRunSetup(DataFolderContent& content, std::vector<GameObject*>& scene, SaveSlotScreen& slots,
                 PartyNameEntry& names, GameObject& newRunOptions)
{
    ScreenSwitcher* setup = slots.switcher;
    constexpr std::string_view kNamesPanel = "NewRunPanel";
    constexpr std::string_view kStagePanel = "StagePanel";
    constexpr std::string_view kSupplyPanel = "SupplyPanel";
    bool made = PopupButton(content, newRunOptions, scene, "Endless Run", kEndlessRunButton, &slots,
                            "StartEndlessRun") != nullptr &&
                PopupButton(content, newRunOptions, scene, "Continue Set-up", kContinueSetupButton, &slots,
                            "ContinueRun") != nullptr;
    auto* endless = static_cast<GameObject*>(slots.endlessPanel->GetCachedPtr());
    GameObject& endlessLinkObject = MakeChild(*endless, "Endless Names");
    auto* endlessLink = GameBehaviour<PanelLink>(content, endlessLinkObject, "PanelLink");
    made = made && endlessLink != nullptr;
    if (made)
    {
        endlessLink->switcher = setup;
        endlessLink->panelName = NewString(kNamesPanel);
        made = WordButton(content, endlessLinkObject, scene, "Name Party", "Name the party",
                          kEndlessNamesButton, {240.0f, 60.0f}, endlessLink, "Show") != nullptr;
    }
    endlessLinkObject.Activate();
    scene.push_back(&endlessLinkObject);

    // The endless start's perks are toggles of the title's list, off until the player sets them.
    made = made && AddToggleList(content, scene, true);
    GameObject* optionPanel = AddSetupPanel(content, scene, *setup, "OptionPanel");
    GameObject* stagePanel = AddSetupPanel(content, scene, *setup, std::string(kStagePanel).c_str());
    GameObject* supplyPanel = AddSetupPanel(content, scene, *setup, std::string(kSupplyPanel).c_str());
    GameObject* departPanel = AddSetupPanel(content, scene, *setup, "DepartPanel");
    if (!made || optionPanel == nullptr || stagePanel == nullptr || supplyPanel == nullptr ||
        departPanel == nullptr)
        return false;
    names.nextPanel = Handle<api::GameObject>(*optionPanel);
    content.userTags.emplace_back(SetupTexts::kSupplyRowTag);
    const auto rowTag = static_cast<uint16_t>(TagManager::kFirstUserTag + content.userTags.size() - 1);
    made = AddOptionSelect(content, scene, *optionPanel, setup, *stagePanel, *departPanel) &&
           AddStagePicker(content, scene, *stagePanel, setup, kSupplyPanel) &&
           AddSupplyAllocation(content, scene, *supplyPanel, rowTag);

    GameObject& departObject = MakeChild(*departPanel, "Depart");
    auto* depart = GameBehaviour<DepartPanel>(content, departObject, "DepartPanel");
    made = made && depart != nullptr;
    if (made)
    {
        depart->switcher = setup;
        depart->endlessPanel = Handle<api::GameObject>(*stagePanel);
        made = WordButton(content, departObject, scene, "Endless", "Endless", kDepartEndlessButton,
                          {200.0f, 60.0f}, depart, "StartEndlessSetup") != nullptr &&
               WordButton(content, departObject, scene, "Depart", "Depart", kDepartButton, {200.0f, 60.0f},
                          depart, "Depart") != nullptr;
    }
    departObject.Activate();
    scene.push_back(&departObject);
    made = made && AddDepartScreenHelpers(content, scene, *departPanel);

    GameObject& startObject =
        MakeChild(*static_cast<GameObject*>(slots.resumePanelC->GetCachedPtr()), "Start Options");
    auto* startOptions = GameBehaviour<StartOptionPanel>(content, startObject, "StartOptionPanel");
    made = made && startOptions != nullptr;
    if (made)
    {
        startOptions->switcher = setup;
        startOptions->panelName = NewString(kStagePanel);
        constexpr const char* kWords[] = {"Gentle", "Fair", "Hard", "Harsh"};
        constexpr const char* kChoices[] = {"ChooseOption1", "ChooseOption2", "ChooseOption3",
                                            "ChooseOption4"};
        for (size_t index = 0; index < std::size(kStartOptionButtons); ++index)
            made = made && WordButton(content, startObject, scene, kWords[index], kWords[index],
                                      kStartOptionButtons[index], {200.0f, 60.0f}, startOptions,
                                      kChoices[index]) != nullptr;
    }
    startObject.Activate();
    scene.push_back(&startObject);

    // The panels of the resume points after the two practices go on with the set-up: after the shooting
    // practice to the stage, after the guided one to the start options.
    const auto resumeLink = [&](api::GameObject* resumePanel, const char* panelName, const char* word)
    {
        GameObject& linkObject =
            MakeChild(*static_cast<GameObject*>(resumePanel->GetCachedPtr()), "Resume Link");
        auto* link = GameBehaviour<PanelLink>(content, linkObject, "PanelLink");
        made = made && link != nullptr;
        if (link != nullptr)
        {
            link->switcher = setup;
            link->panelName = NewString(panelName);
            made = WordButton(content, linkObject, scene, "Go On", word, kResumeOnButton, {240.0f, 60.0f},
                              link, "Show") != nullptr &&
                   made;
        }
        linkObject.Activate();
        scene.push_back(&linkObject);
    };
    resumeLink(slots.resumePanelA, std::string(kStagePanel).c_str(), "Choose the stage");
    resumeLink(slots.resumePanelB, "ResumePanelC", "Choose the pace");

    GameObject& travelObject =
        MakeChild(*static_cast<GameObject*>(slots.resumePanelD->GetCachedPtr()), "Run Links");
    auto* links = GameBehaviour<RunSceneLinks>(content, travelObject, "RunSceneLinks");
    made = made && links != nullptr &&
           WordButton(content, travelObject, scene, "To Travel", "Travel on", kToTravelButton,
                      {200.0f, 60.0f}, links, "ToTravel") != nullptr;
    travelObject.Activate();
    scene.push_back(&travelObject);
    return made;
}

// The title's menu panel "Menu Panel" on the panel: its achievements button over kMenuAchievementsButton and
// the option's control, label, caption and lock, and the two feature controls.
constexpr const char* kMenuOptionLabel = "Toggle option";
bool AddMenuPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                  ScreenSwitcher* setup)
{
    GameObject& menuObject = MakeChild(panel, "Menu Panel");
    auto* menu = GameBehaviour<MainMenuPanel>(content, menuObject, "MainMenuPanel");
    scene.push_back(&menuObject);
    if (menu == nullptr)
        return false;
    menu->menuPanel = menu;
    menu->optionControl = WordButton(content, menuObject, scene, "Option", "Switch", kMenuOptionButton,
                                     {200.0f, 60.0f}, menu, "FlipToggleOption");
    menu->optionLabel = ChildLabel(content, menuObject, scene, "Option Label",
                                   kMenuOptionButton + Vector3f(-100.0f, 70.0f, 0.0f));
    menu->optionCaption = ChildLabel(content, menuObject, scene, "Option Caption",
                                     kMenuOptionButton + Vector3f(-100.0f, -40.0f, 0.0f));
    menu->optionLock =
        Handle<api::GameObject>(TitlePiece(&menuObject, scene, "Option Lock", kMenuOptionButton));
    menu->featureControlA =
        WordButton(content, menuObject, scene, "Achievements", "Achievements", kMenuAchievementsButton,
                   {200.0f, 60.0f}, menu, "ShowAchievementsPanel");
    menu->featureControlB = WordButton(content, menuObject, scene, "Records", "Records", kMenuRecordsButton,
                                       {200.0f, 60.0f}, menu, "ShowRecordsPanel");
    const bool scores = WordButton(content, menuObject, scene, "Scores", "Scores", kMenuScoresButton,
                                   {200.0f, 60.0f}, menu, "OpenScoreTable") != nullptr;
    const bool camp = WordButton(content, menuObject, scene, "Camp", "Camp", kMenuCampButton, {200.0f, 60.0f},
                                 menu, "ToSceneA") != nullptr;
    if (menu->optionLabel != nullptr && menu->optionCaption != nullptr)
    {
        menu->optionLabel->text = NewString(kMenuOptionLabel);
        menu->optionCaption->text = NewString(MenuTexts::kOptionOff);
    }
    // The links to the roster and the toggle list, panels of the set-up.
    bool links = true;
    const char* panels[] = {"RosterPanel", "TogglePanel"};
    const char* words[] = {"Roster", "Perks"};
    const Vector3f places[] = {kMenuRosterButton, kMenuTogglesButton};
    for (size_t index = 0; index < std::size(panels); ++index)
    {
        GameObject& linkObject = MakeChild(menuObject, (std::string(words[index]) + " Link").c_str());
        auto* link = GameBehaviour<PanelLink>(content, linkObject, "PanelLink");
        links = links && link != nullptr;
        if (link != nullptr)
        {
            link->switcher = setup;
            link->panelName = NewString(panels[index]);
            links = WordButton(content, linkObject, scene, (std::string(words[index]) + " Button").c_str(),
                               words[index], places[index], {200.0f, 60.0f}, link, "Show") != nullptr;
        }
        linkObject.Activate();
        scene.push_back(&linkObject);
    }
    menuObject.Activate();
    return links && scores && camp && menu->optionControl != nullptr && menu->optionLabel != nullptr &&
           menu->optionCaption != nullptr && menu->featureControlA != nullptr &&
           menu->featureControlB != nullptr;
}

// A named piece of a panel's layout below the parent, written active.
SpriteUI::SpriteText* PanelLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                 const char* text = "")
{
    SpriteUI::SpriteText* label = ChildLabel(content, parent, scene, name, at);
    if (label != nullptr)
        label->text = NewString(text);
    return label;
}

// The roster on its set-up panel: three starting set-ups (the defaults open at once, then two that open after
// 2 and 5 goals), a button and a highlight per entry, the name, the details (the amounts, the ability
// headings and controls) and the lock with its text, the info popup with its close button, and the confirm
// and back buttons; confirming goes on to the party's names.
bool AddRosterPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                    ScreenSwitcher* setup)
{
    GameObject& rosterObject = MakeChild(panel, "Roster");
    auto* roster = GameBehaviour<RosterPanel>(content, rosterObject, "RosterPanel");
    scene.push_back(&rosterObject);
    if (roster == nullptr)
        return false;
    roster->switcher = setup;
    roster->nextPanel = NewString("NewRunPanel");
    roster->entries = script_runtime::New<ScriptingList<RosterEntry*>>();
    struct Entry
    {
        const char* name;
        int32_t required;
        int32_t food;
        int32_t money;
    };
    const Entry entries[] = {{"Wanderers", 0, 200, 0}, {"Farmers", 2, 400, 0}, {"Merchants", 5, 200, 300}};
    roster->entryButtons = NewArray<SpriteUI::UIButton*>(std::size(entries));
    roster->highlights = NewArray<SpriteUI::UIButton*>(std::size(entries));
    bool made = true;
    for (size_t index = 0; index < std::size(entries); ++index)
    {
        auto* entry = script_runtime::New<RosterEntry>();
        entry->Construct();
        entry->name = NewString(entries[index].name);
        entry->required = entries[index].required;
        entry->supply2 = entries[index].food;
        entry->supply9 = entries[index].money;
        roster->entries->Add(entry);
        const Vector3f at =
            kRosterEntryButtons + Vector3f(0.0f, -kRosterRowStep * static_cast<float>(index), 0.0f);
        (*roster->entryButtons)[index] = WordButton(content, rosterObject, scene, "Roster Entry",
                                                    entries[index].name, at, {180.0f, 50.0f}, nullptr, "");
        (*roster->highlights)[index] =
            SizedButton(content, rosterObject, scene, "Roster Highlight", at + Vector3f(-110.0f, 0.0f, 0.0f),
                        {20.0f, 50.0f}, nullptr, "");
        made = made && (*roster->entryButtons)[index] != nullptr && (*roster->highlights)[index] != nullptr;
    }
    roster->nameText = PanelLabel(content, rosterObject, scene, "Roster Name", kRosterTextPosition);
    GameObject& details = MakeChild(rosterObject, "Roster Details");
    GameObject& lock = MakeChild(rosterObject, "Roster Lock");
    scene.insert(scene.end(), {&details, &lock});
    roster->detailsObject = Handle<api::GameObject>(details);
    roster->lockObject = Handle<api::GameObject>(lock);
    const Vector3f line{0.0f, -40.0f, 0.0f};
    // The amounts right of their names.
    constexpr Vector3f kRosterAmountsIndent{130.0f, 0.0f, 0.0f};
    roster->amountsText = PanelLabel(content, details, scene, "Roster Amounts",
                                     kRosterTextPosition + line + kRosterAmountsIndent);
    made = made && PanelLabel(content, details, scene, "Roster Amount Names", kRosterTextPosition + line,
                              kTitleWordsRosterAmountNames) != nullptr;
    roster->lockText = PanelLabel(content, lock, scene, "Roster Lock Text", kRosterTextPosition + line);
    WrapBeforeViewEdge(roster->lockText, kRosterTextPosition.x);
    roster->abilityHeader1 = PanelLabel(content, details, scene, "Ability Heading 1",
                                        kRosterAbilities + Vector3f(-90.0f, 40.0f, 0.0f));
    roster->abilityHeader2 = PanelLabel(content, details, scene, "Ability Heading 2",
                                        kRosterAbilities + Vector3f(-90.0f, -80.0f, 0.0f));
    for (SpriteUI::SpriteText* heading : {roster->abilityHeader1, roster->abilityHeader2})
        WrapBeforeViewEdge(heading, kRosterAbilities.x - 90.0f);
    const char* abilityHandlers[] = {"ShowAbility1", "ShowAbility2", "ShowAbility3"};
    const Vector3f abilityPlaces[] = {kRosterAbilities, kRosterAbilities + Vector3f(0.0f, -50.0f, 0.0f),
                                      kRosterAbilities + Vector3f(0.0f, -120.0f, 0.0f)};
    SpriteUI::SpriteControlBase** abilities[] = {&roster->abilityControl1, &roster->abilityControl2,
                                                 &roster->abilityControl3};
    for (size_t index = 0; index < std::size(abilities); ++index)
    {
        *abilities[index] = SizedButton(content, details, scene, "Ability", abilityPlaces[index],
                                        {180.0f, 40.0f}, roster, abilityHandlers[index]);
        made = made && *abilities[index] != nullptr;
    }

    GameObject& popupObject = MakeChild(rosterObject, "Roster Info");
    auto* popup = GameBehaviour<InfoPopup>(content, popupObject, "InfoPopup");
    scene.push_back(&popupObject);
    made = made && popup != nullptr;
    if (popup != nullptr)
    {
        roster->infoPopup = popup;
        popup->titleText = PanelLabel(content, popupObject, scene, "Info Title", kRosterInfoPosition);
        popup->bodyText = PanelLabel(content, popupObject, scene, "Info Text", kRosterInfoPosition + line);
        made = made && popup->titleText != nullptr && popup->bodyText != nullptr &&
               WordButton(content, popupObject, scene, "Info Close", "Close",
                          kRosterInfoPosition + line * 2.0f, {120.0f, 40.0f}, popup, "Close") != nullptr;
    }
    details.Activate();
    lock.Activate();
    rosterObject.Activate();
    return made && roster->nameText != nullptr && roster->amountsText != nullptr &&
           roster->lockText != nullptr && roster->abilityHeader1 != nullptr &&
           roster->abilityHeader2 != nullptr &&
           WordButton(content, rosterObject, scene, "Roster Confirm", "Confirm", kRosterConfirmButton,
                      {180.0f, 50.0f}, roster, "Confirm") != nullptr &&
           WordButton(content, rosterObject, scene, "Roster Back", "Back",
                      kRosterConfirmButton + Vector3f(0.0f, -60.0f, 0.0f), {180.0f, 50.0f}, roster,
                      "Back") != nullptr;
}

// The toggle list panel on its set-up panel: a button and an on-marker (the sheet's green cell) per toggle
// of the title's list, the info panel with its line, and the continue (on to the party's names) and confirm
// (a new endless run, on to the names) buttons.
bool AddToggleListPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                        ScreenSwitcher* setup, const NamedToggleList& toggleList)
{
    const size_t toggles = toggleList.entries->length;
    GameObject& listObject = MakeChild(panel, "Toggle Panel");
    auto* list = GameBehaviour<ToggleListPanel>(content, listObject, "ToggleListPanel");
    scene.push_back(&listObject);
    if (list == nullptr)
        return false;
    list->switcher = setup;
    list->continuePanel = NewString("NewRunPanel");
    list->confirmPanel = NewString("NewRunPanel");
    list->entryButtons = NewArray<SpriteUI::UIButton*>(toggles);
    list->markers = NewArray<api::GameObject*>(toggles);
    bool made = true;
    for (size_t index = 0; index < toggles; ++index)
    {
        const Vector3f at =
            kToggleButtons + Vector3f(0.0f, -kToggleRowStep * static_cast<float>(index), 0.0f);
        // Its word is the caption the panel gives it, the toggle's name, fitted as it is written; the label
        // is the one the panel greys.
        const std::string name = Utf8((*toggleList.entries)[index]->name);
        (*list->entryButtons)[index] = scene_parts::TextChildWordButton(
            content, listObject, scene, "Toggle", name.c_str(), at, {180.0f, 40.0f}, nullptr, "");
        SpriteUI::StateSprite* marker =
            CellSprite(content, listObject, scene, "Toggle Marker", at + Vector3f(-110.0f, 0.0f, 0.0f),
                       {20.0f, 20.0f}, {"", "On"});
        if (marker != nullptr)
        {
            marker->defaultAnimIndex = 1;
            marker->playDefaultOnStart = true;
            (*list->markers)[index] = marker->get_gameObject();
        }
        made = made && (*list->entryButtons)[index] != nullptr && marker != nullptr;
    }
    GameObject& info = MakeChild(listObject, "Toggle Info");
    scene.push_back(&info);
    list->infoPanel = Handle<api::GameObject>(info);
    list->infoText = PanelLabel(content, info, scene, "Toggle Info Text", kToggleInfoPosition);
    WrapBeforeViewEdge(list->infoText, kToggleInfoPosition.x);
    listObject.Activate();
    return made && list->infoText != nullptr &&
           WordButton(content, listObject, scene, "Toggle Continue", "Continue", kToggleContinueButton,
                      {180.0f, 50.0f}, list, "Continue") != nullptr &&
           WordButton(content, listObject, scene, "Toggle Confirm", "Endless",
                      kToggleContinueButton + Vector3f(0.0f, -60.0f, 0.0f), {180.0f, 50.0f}, list,
                      "Confirm") != nullptr;
}

// The set-up panels open over the title's slot column and menu panel (whose words lie at z -2, the kept
// panels' backdrop at -4): each panel's own depths (controls from -1 to -4, words a unit nearer) are pressed
// into the two units between, and each lies on backdrops that dim the title and take its touches: one from
// the title's buttons' right edge across the rest of the view, one below those buttons, so that the title's
// own buttons stay in reach and bright.
constexpr float kSetupPanelDepth = -2.3f;
constexpr float kSetupPanelDepthScale = 0.4f;
constexpr float kSetupBackdropDepth = -0.5f;
constexpr float kTitleButtonsRightEdge = -120.0f;
constexpr float kTitleButtonsBottomEdge = -260.0f;
bool AddSetupBackdrops(DataFolderContent& content, std::vector<GameObject*>& scene,
                       const ScreenSwitcher& setup)
{
    bool made = true;
    for (size_t index = 0; index < setup.entries->length; ++index)
    {
        auto* panel = static_cast<GameObject*>((*setup.entries)[index]->panelObject->GetCachedPtr());
        Transform& transform = *panel->GetTransformComponent();
        transform.SetLocalPosition({0.0f, 0.0f, kSetupPanelDepth});
        transform.SetLocalScale({1.0f, 1.0f, kSetupPanelDepthScale});
        const float halfWidth = kBackdropWidth * 0.5f;
        const float halfHeight = kBackdropHeight * 0.5f;
        made = AddBackdropOver(content, *panel, scene, kSetupBackdropDepth,
                               {kTitleButtonsRightEdge, -halfHeight, halfWidth, halfHeight, true}) &&
               AddBackdropOver(
                   content, *panel, scene, kSetupBackdropDepth,
                   {-halfWidth, -halfHeight, kTitleButtonsRightEdge, kTitleButtonsBottomEdge, true}) &&
               made;
    }
    return made;
}

// The title scene "Menu": its input camera "Title Camera", the kit's input manager, the switcher "Menu
// Switcher" over "MainPanel" (the slot screen's buttons) and "OptionsPanel", the slot screen, and the title
// menu whose five buttons slide in to kTitleButtonHomes (the first shows the slots, the second the options
// panel, then the options, the debug panel and quitting).
bool AddTitleScene(DataFolderContent& content)
{
    DataFolderScene menu{ScenePath(TitleTexts::kTitleScene), {}};
    std::vector<GameObject*>& scene = menu.gameObjects;
    AddRunCamera(scene, "Title Camera");
    // The achievements grid's cells lie at z -200, behind the camera's place: the orthographic view reaches
    // back to them.
    if (auto* camera = static_cast<Camera*>(scene.back()->FindComponentExact(ClassID::Camera)))
        camera->SetNear(kTitleCameraNear);
    bool made = AddInputManager(content, scene);
    ScreenSwitcher* switcher = MakeSwitcher(content, scene, "Menu Switcher");
    made = made && switcher != nullptr;
    if (!made)
        return false;
    api::GameObject* mainPanel = (*switcher->entries)[0]->panelObject;
    api::GameObject* optionsPanel = (*switcher->entries)[1]->panelObject;
    auto* slotsPanel = static_cast<GameObject*>(mainPanel->GetCachedPtr());
    // Written closed, as the title's wake leaves them: the menu shows the main panel once its buttons are
    // home.
    slotsPanel->Deactivate(kDeactivateNormal);
    static_cast<GameObject*>(optionsPanel->GetCachedPtr())->Deactivate(kDeactivateNormal);
    SaveSlotScreen* slots = AddSlotScreen(content, scene, *slotsPanel, made);

    GameObject& titleObject = MakeInactiveObject("Title Menu");
    auto* title = GameBehaviour<TitleMenu>(content, titleObject, "TitleMenu");
    made = made && title != nullptr && slots != nullptr;
    if (!made)
        return false;
    const char* handlers[] = {"ShowPanelA", "ShowPanelB", "OpenOptions", "OpenDebugPanel", "Quit"};
    const char* labels[] = {"Play", "More", "Options", "Debug", "Quit"};
    title->menuButtons = NewArray<api::GameObject*>(std::size(kTitleButtonHomes));
    std::vector<Transform*> buttons;
    for (size_t index = 0; index < std::size(kTitleButtonHomes); ++index)
    {
        SpriteUI::UIButton* button =
            PopupButton(content, titleObject, scene, ("Title Button " + std::to_string(index + 1)).c_str(),
                        kTitleButtonHomes[index], title, handlers[index]);
        made = made && button != nullptr;
        if (button == nullptr)
            continue;
        // The button's word, a kit label in front of its cell, sliding in with it; it wakes once it has the
        // kit's font.
        GameObject& labelObject =
            MakeChild(*static_cast<GameObject*>(button->get_gameObject()->GetCachedPtr()), "Label");
        if (SpriteUI::SpriteText* label = KitLabel(content, labelObject, {0, 0, -1.0f}))
        {
            label->anchor = SpriteUI::TextAnchorPoint::MiddleCenter;
            label->alignment = SpriteUI::TextAlign::Center;
            label->text = NewString(labels[index]);
            content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
        }
        scene.push_back(&labelObject);
        if (std::string_view(handlers[index]) == "OpenDebugPanel")
            made = made && DisableDebugEntryOutsideDevelopment(
                               content, *static_cast<GameObject*>(button->get_gameObject()->GetCachedPtr()));
        (*title->menuButtons)[index] = button->get_gameObject();
        if (index == 0)
            MarkDefaultControl(*button);
        buttons.push_back(static_cast<Transform*>(button->get_transform()->GetCachedPtr()));
    }
    title->switcher = switcher;
    title->menuPanelA = mainPanel;
    title->menuPanelB = optionsPanel;
    title->mainPanel = mainPanel;
    title->subPanel = optionsPanel;
    title->slotScreen = slots;
    title->flashTime = 0.1f;
    title->flashStart = 0.1f;
    title->leftButton =
        Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Left Button", {0, -320.0f, 0}));
    title->rightButton =
        Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Right Button", {0, -320.0f, 0}));
    title->extraObject = Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Extra", {}));
    title->introCover = Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Intro Cover", {}));
    title->startHidden = Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Start Hidden", {}));
    title->flash = Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Flash", {}));
    titleObject.Activate();
    // The menu's enable moved its buttons off while the scene was made: they are written at their homes, from
    // where the player's enable starts the slide.
    for (size_t index = 0; index < buttons.size(); ++index)
        buttons[index]->SetLocalPosition(kTitleButtonHomes[index]);
    title->buttonHomes = nullptr;
    scene.push_back(&titleObject);
    // Written after the older objects, whose places in the scene file stay: the new-run options' button and
    // the new-run panel's party name entry.
    auto* options = static_cast<GameObject*>(slots->newRunOptions->GetCachedPtr());
    SpriteUI::UIButton* newRun =
        PopupButton(content, *options, scene, "New Run", kNewRunButton, slots, "StartNewRun");
    made = made && newRun != nullptr &&
           AnchorToScreenEdge(content, *static_cast<GameObject*>(newRun->get_gameObject()->GetCachedPtr()));
    PartyNameEntry* names =
        AddPartyNameEntry(content, scene, *static_cast<GameObject*>(slots->newRunPanel->GetCachedPtr()),
                          slots->switcher, slots->resumePanelA);
    // Then the set-up after the names: the names go on to the option screen.
    made = made && names != nullptr && AddRunSetup(content, scene, *slots, *names, *options);
    // The set-up's slot name entry, reached from the new-run panel, goes on to the option screen as the
    // party name entry does; made before the set-up's backdrops, so that its panel lies on them too.
    made = made &&
           AddSlotNameEntry(content, scene, *slots->switcher,
                            *static_cast<GameObject*>(slots->newRunPanel->GetCachedPtr()), names->nextPanel);
    // The achievements' entries and the goals done, which the menu's panels read; the menu panel.
    GameObject* rosterPanel = AddSetupPanel(content, scene, *slots->switcher, "RosterPanel");
    GameObject* togglePanel = AddSetupPanel(content, scene, *slots->switcher, "TogglePanel");
    // The toggle list panel has a button per toggle of the title's list, which woke as it was written.
    NamedToggleList* toggles = NamedToggleList::get_Instance();
    made = made && AddAvatarList(content, scene) && rosterPanel != nullptr && togglePanel != nullptr &&
           toggles != nullptr &&
           AddMenuPanel(content, scene, *static_cast<GameObject*>(optionsPanel->GetCachedPtr()),
                        slots->switcher) &&
           AddRosterPanel(content, scene, *rosterPanel, slots->switcher) &&
           AddToggleListPanel(content, scene, *togglePanel, slots->switcher, *toggles) &&
           AddSetupBackdrops(content, scene, *slots->switcher);
    made = AddTitleScreenHelpers(content, scene, *switcher, *slotsPanel) && made;
    // The sound player whose sources the options panel's sliders drive.
    made = AddSoundPlayer(content, scene) && made;
    made =
        made && AddMenuPanelHelpers(content, scene, *static_cast<GameObject*>(optionsPanel->GetCachedPtr()));
    made = LabelControls(content, scene, kTitleWords) && made;
    content.furtherScenes.push_back(menu);
    // The scenes wake together as they are written: the title's input manager is the instance while its scene
    // is made, the run scene's while its scene is.
    SpriteUI::UIManager::instance = nullptr;
    return made;
}

// The achievements grid on its panel: the cell prefab "Achievement Cell" (its done mark a white square at
// kAchievementMarkOffset) and the icon prefab "Achievement Icon" (a sheet sprite of kAchievementIconSide
// showing the icon frames), self-active below the inactive "Achievement Prefabs" so that only their copies
// run; the copies' parent "Achievement Cells", the count label and the close button.
bool AddAchievementGrid(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene)
{
    GameObject& holder = MakeChild(panel, "Achievement Prefabs");
    GameObject& cellObject = MakeChild(holder, "Achievement Cell");
    auto* cell = GameBehaviour<AchievementCell>(content, cellObject, "AchievementCell");
    GameObject& mark = MakeChild(cellObject, "Done Mark");
    mark.GetTransformComponent()->SetLocalPosition(kAchievementMarkOffset);
    SpriteUI::StateSprite* markSprite =
        SheetSprite(content, mark, kAchievementMarkSide, kAchievementMarkSide);
    if (markSprite != nullptr)
    {
        // The top-left corner of the sheet's white frame.
        auto* white = SheetSquareFrame(NewString("Done"), {0, kKitSheetCellSide}, kKitSheetFrameBorder);
        markSprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*markSprite->states)[0] = white;
        markSprite->playDefaultOnStart = true;
    }
    GameObject& iconObject = MakeChild(holder, "Achievement Icon");
    SpriteUI::StateSprite* icon =
        SheetSprite(content, iconObject, kAchievementIconSide, kAchievementIconSide);
    if (icon != nullptr)
    {
        icon->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*icon->states)[0] = IconFrames();
    }
    for (GameObject* part : {&mark, &cellObject, &iconObject})
        part->Activate();
    scene.insert(scene.end(), {&holder, &cellObject, &mark, &iconObject});
    if (cell != nullptr)
        cell->DoneMark = Handle<api::GameObject>(mark);

    GameObject& cells = MakeChild(panel, "Achievement Cells");
    cells.Activate();
    scene.push_back(&cells);
    auto* grid = GameBehaviour<AchievementGrid>(content, panel, "AchievementGrid");
    if (grid == nullptr || cell == nullptr || markSprite == nullptr || icon == nullptr)
        return false;
    // The written scene keeps no constructor values.
    grid->OriginX = -423.0f;
    grid->OriginY = 210.0f;
    grid->Step = 141.0f;
    grid->CellPrefab = Handle<api::GameObject>(cellObject);
    grid->IconPrefab = Handle<api::GameObject>(iconObject);
    grid->GridParent = Handle<api::GameObject>(cells);
    grid->CountText = ChildLabel(content, panel, scene, "Achievement Count", kAchievementCountPosition);
    return grid->CountText != nullptr &&
           PopupButton(content, panel, scene, "Close", kAchievementCloseButton, grid, "Close") != nullptr &&
           AddAchievementDetail(content, panel, holder, iconObject, scene);
}

// The achievement detail on the grid's panel: its "Detail" button at kAchievementDetailButton shows the
// entry at kAchievementDetailEntry in a copy of the prefab "Achievement Detail View" (self-active below the
// prefabs' holder: its three labels from kAchievementDetailText down and its achieved mark), which stands
// below the closed "Achievement Detail Popup" with its "Close Detail" button; the icon is the grid's.
bool AddAchievementDetail(DataFolderContent& content, GameObject& panel, GameObject& holder,
                          GameObject& iconPrefab, std::vector<GameObject*>& scene)
{
    GameObject& viewObject = MakeChild(holder, "Achievement Detail View");
    auto* view = GameBehaviour<AchievementDetailView>(content, viewObject, "AchievementDetailView");
    const char* labelNames[] = {"Detail Title", "Detail Text", "Detail Extra"};
    SpriteUI::SpriteText* labels[std::size(labelNames)] = {};
    for (size_t line = 0; line < std::size(labelNames); ++line)
        labels[line] =
            ChildLabel(content, viewObject, scene, labelNames[line],
                       kAchievementDetailText - Vector3f(0.0f, 40.0f * static_cast<float>(line), 0.0f));
    GameObject& mark = TitlePiece(&viewObject, scene, "Achieved Mark", kAchievementMarkOffset);
    viewObject.Activate();
    scene.push_back(&viewObject);
    GameObject& popupObject = MakeChild(panel, "Achievement Detail Popup");
    scene.push_back(&popupObject);
    GameObject& detailObject = TitlePiece(&panel, scene, "Achievement Detail", {0.0f, 0.0f, 0.0f});
    auto* detail = GameBehaviour<AchievementDetail>(content, detailObject, "AchievementDetail");
    if (view == nullptr || detail == nullptr || labels[0] == nullptr || labels[1] == nullptr ||
        labels[2] == nullptr)
        return false;
    view->titleLabel = labels[0];
    view->textLabel = labels[1];
    view->extraLabel = labels[2];
    // An achievement without an extra line leaves the label as written: empty.
    labels[2]->text = NewString("");
    view->achievedMarker = Handle<api::GameObject>(mark);
    view->iconX = kAchievementDetailIcon.x;
    view->iconY = kAchievementDetailIcon.y;
    detail->entryIndex = kAchievementDetailEntry;
    detail->popupObject = Handle<api::GameObject>(popupObject);
    detail->detailPrefab = Handle<api::GameObject>(viewObject);
    detail->iconPrefab = Handle<api::GameObject>(iconPrefab);
    return PopupButton(content, panel, scene, "Detail", kAchievementDetailButton, detail, "Show") !=
               nullptr &&
           PopupButton(content, popupObject, scene, "Close Detail", kAchievementDetailClose, detail,
                       "Close") != nullptr;
}

// A kit button of the size calling the target's method, its caption, when given, a centred label in front of
// it; null when a behaviour cannot be made.
SpriteUI::UIButton* CaptionedButton(DataFolderContent& content, GameObject& parent,
                                    std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                    Vector2f size, api::MonoBehaviour* target, const char* method,
                                    const char* text)
{
    SpriteUI::UIButton* button = SizedButton(content, parent, scene, name, at, size, target, method);
    if (button == nullptr || text == nullptr)
        return button;
    auto& buttonObject = *static_cast<GameObject*>(button->get_gameObject()->GetCachedPtr());
    SpriteUI::SpriteText* label = ChildLabel(content, buttonObject, scene, "Caption", {0.0f, 0.0f, -1.0f});
    if (label == nullptr)
        return nullptr;
    FitWordToControl(*label, text, size.x, size.y);
    return button;
}

// The debug panel on the scene controller's debug overlay, which the controller's wake hides and only a
// development build opens: its info label, supply and value fields, the page buttons over its four pages
// (supplies; members and the condition; scenes, route jumps and the member loss; records), each page a grid
// of its handlers' buttons, and the close button.
bool AddDebugOverlay(DataFolderContent& content, GameObject& overlay, std::vector<GameObject*>& scene,
                     SceneController& controller)
{
    auto* panel = GameBehaviour<DebugPanel>(content, overlay, "DebugPanel");
    if (panel == nullptr)
        return false;
    bool made = true;
    panel->sceneController = &controller;
    panel->infoLabel = ChildLabel(content, overlay, scene, "Debug Info", kDebugInfoPosition);
    panel->supplyField = NameField(content, overlay, scene, "Supply Field", kDebugSupplyField);
    panel->valueField = NameField(content, overlay, scene, "Value Field", kDebugValueField);
    made = panel->infoLabel != nullptr && panel->supplyField != nullptr && panel->valueField != nullptr;
    made = made && CaptionedButton(content, overlay, scene, "Debug Close", kDebugCloseButton,
                                   kDebugButtonSize, &controller, "HideDebugOverlay", "Close") != nullptr;

    GameObject& switcherObject = MakeChild(overlay, "Debug Pages");
    auto* switcher = GameBehaviour<ScreenSwitcher>(content, switcherObject, "ScreenSwitcher");
    if (switcher == nullptr)
        return false;
    switcher->entries = NewArray<PanelEntry*>(4);
    panel->pageSwitcher = switcher;
    api::GameObject** pages[] = {&panel->page1, &panel->page2, &panel->page3, &panel->page4};
    const char* pageNames[] = {"Supplies", "Members", "Scenes", "Records"};
    // Each page's buttons: handler and caption, placed in rows from kDebugFirstButton.
    std::vector<std::pair<std::string, std::string>> handlers[4];
    for (int32_t kind : DebugPanel::kSupplyKinds)
        handlers[0].push_back({"SetSupply" + std::to_string(kind), "Kind " + std::to_string(kind)});
    for (int32_t slot = 0; slot < 5; ++slot)
        handlers[1].push_back({"SelectMember" + std::to_string(slot), "Member " + std::to_string(slot)});
    for (const char* handler : {"SelectCondition", "ApplyHealth", "ApplySecondMeter", "FullHealth",
                                "MarkLost", "KillMember", "MarkFlagA", "NoAction"})
        handlers[1].push_back({handler, handler});
    for (int32_t index = 0; index < DebugPanel::kSceneCount; ++index)
        handlers[2].push_back(
            {"LoadScene" + std::to_string(index), std::string(DebugPanelTexts::kScenes[index])});
    for (int32_t jump = 0; jump < DebugPanel::kJumpCount; ++jump)
        handlers[2].push_back({"JumpTo" + std::to_string(jump), "Jump " + std::to_string(jump)});
    handlers[2].push_back({"LoseMember", "Lose member"});
    for (int32_t number = 1; number <= DebugPanel::kRecordCount; ++number)
        handlers[3].push_back({"StartRecord" + std::to_string(number), "Record " + std::to_string(number)});
    for (size_t page = 0; page < std::size(pages); ++page)
    {
        GameObject& pageObject = MakeChild(switcherObject, pageNames[page]);
        auto* kitPanel = KitBehaviour<SpriteUI::UIPanel>(content, pageObject, "UIPanel");
        made = made && kitPanel != nullptr;
        if (kitPanel == nullptr)
            continue;
        kitPanel->deactivateWhenDismissed = true;
        auto* entry = script_runtime::New<PanelEntry>();
        entry->panelObject = Handle<api::GameObject>(pageObject);
        entry->panel = kitPanel;
        (*switcher->entries)[page] = entry;
        *pages[page] = entry->panelObject;
        const std::string number = std::to_string(page + 1);
        made = made && CaptionedButton(content, overlay, scene, ("Debug Page " + number).c_str(),
                                       kDebugPageButtons + Vector3f(kDebugButtonStep.x * page, 0.0f, 0.0f),
                                       kDebugButtonSize, panel, ("ShowPage" + number).c_str(),
                                       pageNames[page]) != nullptr;
        for (size_t index = 0; index < handlers[page].size(); ++index)
        {
            const Vector3f at =
                kDebugFirstButton + Vector3f(kDebugButtonStep.x * (index % kDebugButtonColumns),
                                             kDebugButtonStep.y * (index / kDebugButtonColumns), 0.0f);
            const auto& [handler, text] = handlers[page][index];
            made = made && CaptionedButton(content, pageObject, scene, handler.c_str(), at, kDebugButtonSize,
                                           panel, handler.c_str(), text.c_str()) != nullptr;
        }
        pageObject.Activate();
        scene.push_back(&pageObject);
    }
    switcher->defaultPanel = panel->page1;
    switcherObject.Activate();
    scene.push_back(&switcherObject);
    return AddDebugOverlayHelpers(content, scene, overlay) && made;
}

// The options panel on the closed sub-panel, opened from the title's options button and the pause menu: its
// open button (hidden once the options open), the volume group with the music, effects and interface sliders
// under their captions, the main page (closed until the options open) with the two option rows and the
// display and save buttons, the closed resolution page with its debug-only part, and the closed keep dialog.
// The captions' left edge: the longest ("Interface sounds", "Device saves only") ends before the sliders'
// and the row buttons' left edges.
constexpr float kOptionsCaptionX = -160.0f;
bool AddOptionsPanel(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene)
{
    auto* options = GameBehaviour<OptionsPanel>(content, panel, "OptionsPanel");
    if (options == nullptr)
        return false;
    bool made = true;
    auto piece = [&](GameObject& parent, const char* name, bool active) -> GameObject&
    {
        GameObject& object = MakeChild(parent, name);
        if (active)
            object.Activate();
        scene.push_back(&object);
        return object;
    };
    auto caption = [&](GameObject& parent, const char* name, Vector3f at, const char* text)
    {
        SpriteUI::SpriteText* label = ChildLabel(content, parent, scene, name, at);
        made = made && label != nullptr;
        if (label != nullptr)
            label->text = NewString(text);
        return label;
    };
    auto button = [&](GameObject& parent, const char* name, Vector3f at, Vector2f size, const char* method,
                      const char* text) -> SpriteUI::UIButton*
    {
        SpriteUI::UIButton* madeButton =
            CaptionedButton(content, parent, scene, name, at, size, options, method, text);
        made = made && madeButton != nullptr;
        return madeButton;
    };
    constexpr Vector2f kWide{200.0f, 50.0f};
    constexpr Vector2f kPageButton{180.0f, 60.0f};
    constexpr Vector2f kStepButton{100.0f, 50.0f};

    SpriteUI::UIButton* openButton =
        button(panel, "Open Options", kOptionsOpenButton, kWide, "Open", "Sound and display");
    GameObject& volumes = piece(panel, "Volumes", false);
    SpriteUI::UISlider** sliders[] = {&options->musicSlider, &options->effectsSlider, &options->thirdSlider};
    const char* sliderNames[] = {"Music", "Effects", "Interface"};
    const char* captions[] = {"Music", "Effects", "Interface sounds"};
    for (size_t index = 0; index < std::size(sliders); ++index)
    {
        GameObject& sliderObject = MakeChild(volumes, sliderNames[index]);
        sliderObject.GetTransformComponent()->SetLocalPosition(kOptionsSliders[index]);
        DrawWithKitSheet(content, sliderObject);
        auto* slider = KitBehaviour<SpriteUI::UISlider>(content, sliderObject, "UISlider");
        made = made && slider != nullptr;
        if (slider != nullptr)
        {
            slider->width = kOptionsSliderSize.x;
            slider->height = kOptionsSliderSize.y;
            slider->anchor = SpriteUI::AnchorPoint::MiddleCenter;
            slider->knobEdgeInset = kOptionsKnobInset;
            slider->knobQuadSize = {kOptionsSliderSize.y, kOptionsSliderSize.y};
            slider->defaultValue = 1.0f;
            ShowSliderCells(*slider);
            *sliders[index] = slider;
        }
        sliderObject.Activate();
        scene.push_back(&sliderObject);
        caption(volumes, (std::string(sliderNames[index]) + " Caption").c_str(),
                {kOptionsCaptionX, kOptionsSliders[index].y + 15.0f, kOptionsSliders[index].z},
                captions[index]);
    }
    volumes.Activate();

    GameObject& mainPage = piece(panel, "Main Page", false);
    GameObject& rowA = piece(mainPage, "Option A Row", true);
    GameObject& rowB = piece(mainPage, "Option B Row", true);
    SpriteUI::UIButton* optionA =
        button(rowA, "Option A", kOptionsRowAButton, kWide, "ToggleOptionA", nullptr);
    SpriteUI::UIButton* optionB =
        button(rowB, "Option B", kOptionsRowBButton, kWide, "ToggleOptionB", nullptr);
    caption(rowA, "Option A Caption", {kOptionsCaptionX, kOptionsRowAButton.y + 15.0f, kOptionsRowAButton.z},
            "Share links");
    caption(rowB, "Option B Caption", {kOptionsCaptionX, kOptionsRowBButton.y + 15.0f, kOptionsRowBButton.z},
            "Device saves only");
    button(mainPage, "Display", kOptionsDisplayButton, kPageButton, "OpenResolution", "Display");
    button(mainPage, "Save", kOptionsSaveButton, kPageButton, "SaveAndClose", "Save");

    GameObject& resolutionPage = piece(panel, "Resolution Page", false);
    SpriteUI::SpriteText* resolutionLabel =
        caption(resolutionPage, "Resolution", kOptionsResolutionLabel, "");
    button(resolutionPage, "Previous", kOptionsPreviousButton, kStepButton, "PreviousResolution", "<");
    SpriteUI::UIButton* fullScreen = button(resolutionPage, "Full Screen", kOptionsFullScreenButton,
                                            {160.0f, 50.0f}, "ToggleFullScreen", nullptr);
    button(resolutionPage, "Next", kOptionsNextButton, kStepButton, "NextResolution", ">");
    button(resolutionPage, "Apply", kOptionsApplyButton, kPageButton, "ApplyResolution", "Apply");
    button(resolutionPage, "Back", kOptionsBackButton, kPageButton, "Back", "Back");
    GameObject& debugOnly = piece(resolutionPage, "Debug Only", true);

    GameObject& keepDialog = piece(panel, "Keep Dialog", false);
    SpriteUI::SpriteText* countdown = caption(keepDialog, "Countdown", kOptionsCountdownLabel, "");
    button(keepDialog, "Keep", kOptionsKeepButton, kPageButton, "KeepResolution", "Keep");

    if (!made)
        return false;
    options->openHiddenObject = openButton->get_gameObject();
    options->volumeGroup = Handle<api::GameObject>(volumes);
    options->mainPage = Handle<api::GameObject>(mainPage);
    options->optionARow = Handle<api::GameObject>(rowA);
    options->optionAButton = optionA;
    options->optionBRow = Handle<api::GameObject>(rowB);
    options->optionBButton = optionB;
    options->resolutionPage = Handle<api::GameObject>(resolutionPage);
    options->resolutionLabel = resolutionLabel;
    options->fullScreenButton = fullScreen;
    options->debugOnlyObject = Handle<api::GameObject>(debugOnly);
    options->keepDialog = Handle<api::GameObject>(keepDialog);
    options->countdownLabel = countdown;
    return true;
}

// The help pages on their panel: the objects of pages 0, 1 and 9 with the extra objects of 0 and 1, the text
// page with its label, a button per handler (three rows of seven from kHelpPageButtons) and the close button.
bool AddHelpPages(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene)
{
    auto* help = GameBehaviour<HelpPagesPanel>(content, panel, "HelpPagesPanel");
    if (help == nullptr)
        return false;
    auto closedPiece = [&](const char* name)
    {
        GameObject& piece = MakeChild(panel, name);
        scene.push_back(&piece);
        return Handle<api::GameObject>(piece);
    };
    help->pageObjectA = closedPiece("Help Page A");
    help->pageObjectB = closedPiece("Help Page B");
    help->pageObjectC = closedPiece("Help Page C");
    help->extraObjectA = closedPiece("Help Extra A");
    help->extraObjectB = closedPiece("Help Extra B");
    GameObject& textPage = MakeChild(panel, "Help Text Page");
    scene.push_back(&textPage);
    help->textPageObject = Handle<api::GameObject>(textPage);
    help->pageText = ChildLabel(content, textPage, scene, "Help Text", kHelpTextPosition);
    WrapBeforeViewEdge(help->pageText, kHelpTextPosition.x);
    bool made = help->pageText != nullptr;
    for (int32_t handler = 0; handler < HelpPagesPanel::kHandlerCount; ++handler)
    {
        const std::string name = "PageHandler" + std::to_string(handler);
        const Vector3f at =
            kHelpPageButtons + Vector3f(kHelpPageButtonStep.x * static_cast<float>(handler % 7),
                                        -kHelpPageButtonStep.y * static_cast<float>(handler / 7), 0.0f);
        made = made && SizedButton(content, panel, scene, name.c_str(), at, kHelpPageButtonSize, help,
                                   name.c_str()) != nullptr;
    }
    return made && PopupButton(content, panel, scene, "Close", kHelpCloseButton, help, "Close") != nullptr;
}

// A label of the kit's font below the parent at the local point that wakes once it has the font: its parent
// is active while the scene is made. Null when it cannot be made.
SpriteUI::SpriteText* LateLabel(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& object = MakeChild(parent, name);
    SpriteUI::SpriteText* text = KitLabel(content, object, at);
    scene.push_back(&object);
    if (text != nullptr)
        content.kitAssetUsers.labels.back().activateWithFont = &object;
    return text;
}

// The phrase gallery on its panel: the cell prefab "Phrase Cell" (a kit button of kGalleryCellSide whose
// disabled look is the sheet's red cell; the gallery gives each copy its number as the control's text)
// self-active below the inactive "Phrase
// Prefabs", so that only its copies run; the counter, the page buttons with their labels, the closed detail
// panel "Phrase Detail" (its button, the phrase text and the four closed extras) and the close button.
bool AddPhraseGallery(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene)
{
    auto* gallery = GameBehaviour<PhraseGallery>(content, panel, "PhraseGallery");
    if (gallery == nullptr)
        return false;
    GameObject& holder = MakeChild(panel, "Phrase Prefabs");
    scene.push_back(&holder);
    SpriteUI::UIButton* cell = SizedButton(content, holder, scene, "Phrase Cell", {},
                                           {kGalleryCellSide, kGalleryCellSide}, nullptr, "");
    if (cell == nullptr)
        return false;
    constexpr size_t kDisabledState = 3;
    constexpr int32_t kRedCell = 0;
    (*cell->stateAnimations)[kDisabledState] =
        CellFrame((*cell->stateAnimations)[kDisabledState]->name, kRedCell);
    gallery->cellPrefab = cell->get_gameObject();
    gallery->counterText = ChildLabel(content, panel, scene, "Phrase Counter", kGalleryCounterPosition);
    gallery->previousButton = WordButton(content, panel, scene, "Previous", "Previous",
                                         kGalleryPreviousButton, {240.0f, 80.0f}, gallery, "PreviousPage");
    gallery->nextButton = WordButton(content, panel, scene, "Next", "Next", kGalleryNextButton,
                                     {240.0f, 80.0f}, gallery, "NextPage");
    GameObject& detail = MakeChild(panel, "Phrase Detail");
    scene.push_back(&detail);
    gallery->detailPanel = Handle<api::GameObject>(detail);
    const bool detailButton = PopupButton(content, detail, scene, "Detail Button", kGalleryDetailButton,
                                          gallery, "OnDetailTapped") != nullptr;
    gallery->phraseText = ChildLabel(content, detail, scene, "Phrase Text", kGalleryPhrasePosition);
    api::Component** extras[] = {&gallery->extra0, &gallery->extra1, &gallery->extra2, &gallery->extra3};
    for (size_t index = 0; index < std::size(extras); ++index)
    {
        GameObject& extra = MakeChild(detail, ("Phrase Extra " + std::to_string(index)).c_str());
        scene.push_back(&extra);
        *extras[index] = Handle<api::Component>(*extra.GetTransformComponent());
    }
    return detailButton && gallery->counterText != nullptr && gallery->previousButton != nullptr &&
           gallery->nextButton != nullptr && gallery->phraseText != nullptr &&
           PopupButton(content, panel, scene, "Close", kGalleryCloseButton, gallery, "Close") != nullptr;
}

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

// The crossing's looks: one still cell per look, the looks numbered as the stage index asks (six stages, and
// one more for a reaction at the last).
constexpr int32_t kCrossingStageLooks = 7;
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* CrossingStageLooks(const char* prefix, int32_t firstCell)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kCrossingStageLooks);
    for (int32_t index = 0; index < kCrossingStageLooks; ++index)
        (*states)[static_cast<uint64_t>(index)] =
            CellFrame(NewString(std::string(prefix) + std::to_string(index)), (firstCell + index) % 4);
    return states;
}

// The stage looks all showing the kit sheet's picture.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* CrossingPictureLooks(const char* prefix, KitPicture picture)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kCrossingStageLooks);
    for (int32_t index = 0; index < kCrossingStageLooks; ++index)
        (*states)[static_cast<uint64_t>(index)] =
            PictureFrame(NewString(std::string(prefix) + std::to_string(index)), picture);
    return states;
}

// A sheet sprite below the parent at the local point with the stage looks, active; null when it cannot be
// made.
SpriteUI::StateSprite* CrossingSprite(DataFolderContent& content, GameObject& parent,
                                      std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                      float width, float height, int32_t firstCell)
{
    GameObject& spriteObject = MakeChild(parent, name);
    spriteObject.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite = SheetSprite(content, spriteObject, width, height);
    if (sprite != nullptr)
        sprite->states = CrossingStageLooks(name, firstCell);
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    return sprite;
}

// The crossing's run panel, written closed so that nothing in it wakes before a method is chosen: "Run" with
// the crossing run over the raft "Raft" (its rigid body without gravity, its trigger box, its sprite, the
// party display with its four figures and reactions, and the ferry "Ferry" behind it), the drifting things
// "Drift 0" to "Drift 5" below "River" (fixed wandering targets on trigger boxes, shown and sped by the
// conditions) and the result popup prefab below the inactive "Crossing Prefabs": a kit button that shows the
// result and leaves for the hub when tapped.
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
    raftLook->states = CrossingPictureLooks("Raft", KitPicture::Raft);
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
        SpriteUI::StateSprite* figure =
            CrossingSprite(content, raft, scene, figureName.c_str(), {x, 0.0f, -1.0f}, kCrossingFigureSide,
                           kCrossingFigureSide, 0);
        if (figure != nullptr)
            figure->states = CrossingPictureLooks(figureName.c_str(), KitPicture::Traveller);
        SpriteUI::StateSprite* reaction =
            CrossingSprite(content, raft, scene, reactionName.c_str(), {x, kCrossingFigureSide + 8.0f, -1.0f},
                           kCrossingFigureSide * 0.5f, kCrossingFigureSide * 0.5f, 3);
        made = made && figure != nullptr && reaction != nullptr;
        (*party->figures)[k] = figure;
        (*party->reactions)[k] = reaction;
    }
    SpriteUI::StateSprite* ferry = CrossingSprite(content, raft, scene, "Ferry", {0.0f, -10.0f, 1.0f},
                                                  kCrossingRaftWidth * 1.4f, kCrossingRaftHeight * 0.6f, 1);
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
        std::vector<std::pair<std::string_view, int32_t>> looks;
        for (const FacingRole role : {FacingRole::BodyA0, FacingRole::BodyA1, FacingRole::BodyA2,
                                      FacingRole::BodyA3, FacingRole::BodyA4})
            looks.emplace_back(FacingRoleName(role), 1);
        looks.emplace_back(CreatureTexts::kDownAnim, 0);
        look->states = CreatureLooks(looks);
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
    made = made && exit != nullptr && result != nullptr;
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

// The trader figures' looks: the five poses the panel deals by index, then the pose it plays by name.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* TraderPoses()
{
    constexpr int32_t kPoses = 5;
    auto* poses = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kPoses + 1);
    for (int32_t pose = 0; pose < kPoses; ++pose)
        (*poses)[static_cast<uint64_t>(pose)] = CellFrame(NewString("Pose" + std::to_string(pose)), pose % 4);
    (*poses)[kPoses] = CellFrame(NewString(TradingTexts::kPoseAnimation), 1);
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
    panel->offerLabel = LateLabel(content, panelObject, scene, "Offer", kHubOfferPosition);
    panel->remainingLabel = LateLabel(content, panelObject, scene, "Remaining", kHubRemainingPosition);
    bool made =
        panel->countersLabel != nullptr && panel->offerLabel != nullptr && panel->remainingLabel != nullptr;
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
    DataFolderScene hub{ScenePath(SceneTexts::kHubScene), {}};
    std::vector<GameObject*>& scene = hub.gameObjects;
    GameObject& root = MakeInactiveObject(std::string(SceneTexts::kHubRootName).c_str());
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
    ScreenSwitcher* switcher =
        MakeSwitcherOver(content, scene, "Hub Switcher", {SceneTexts::kFixedPanelName, "TradingPanel"});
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

// The camp "Camp", which the title's menu panel links to: its camera, the kit's input manager and "Back", a
// link back to the title.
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
    return made && link != nullptr;
}
} // namespace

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

// The builders above, for the scenes written in files of their own.
namespace scene_parts
{
GameObject& MakeInactiveObject(const char* name)
{
    return ::MakeInactiveObject(name);
}

GameObject& MakeChild(GameObject& parent, const char* name)
{
    return ::MakeChild(parent, name);
}

void AddRunCamera(std::vector<GameObject*>& scene, const char* name)
{
    ::AddRunCamera(scene, name);
}

bool AddSoundPlayer(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    return ::AddSoundPlayer(content, scene);
}

bool AddAvatarList(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    return ::AddAvatarList(content, scene);
}

GameObject& Piece(GameObject* parent, std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    return ::TitlePiece(parent, scene, name, at);
}

void DrawWithKitSheet(DataFolderContent& content, GameObject& gameObject)
{
    ::DrawWithKitSheet(content, gameObject);
}

SpriteUI::FrameAnimDef* CellFrame(const char* name, int32_t cell)
{
    return ::CellFrame(NewString(name), cell);
}

SpriteUI::FrameAnimDef* PictureFrame(const char* name, KitPicture picture)
{
    return ::PictureFrame(NewString(name), picture);
}

SpriteUI::FrameAnimDef* AreaFrame(const char* name, KitSheetArea area)
{
    return ::SheetAreaFrame(NewString(name), area);
}

SpriteUI::SpriteText* ChildLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    return ::ChildLabel(content, parent, scene, name, at);
}

bool AddInputManager(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    return ::AddInputManager(content, scene);
}

void ActivateInWrittenSceneOnly(GameObject& object)
{
    GameObject& holder = MakeInactiveObject("Waking Holder");
    Transform& transform = *object.GetTransformComponent();
    transform.SetParent(holder.GetTransformComponent(), kWorldPositionStays);
    object.Activate();
    transform.SetParent(nullptr, kWorldPositionStays | kSilentReparent);
}

SpriteUI::SpriteText* KitLabel(DataFolderContent& content, GameObject& gameObject, Vector3f position)
{
    return ::KitLabel(content, gameObject, position);
}

SpriteUI::StateSprite* SheetSprite(DataFolderContent& content, GameObject& gameObject, float width,
                                   float height)
{
    return ::SheetSprite(content, gameObject, width, height);
}

SpriteUI::UIButton* WordButton(DataFolderContent& content, GameObject& parent,
                               std::vector<GameObject*>& scene, const char* name, const char* word,
                               Vector3f at, Vector2f size, api::MonoBehaviour* target, const char* method)
{
    return ::WordButton(content, parent, scene, name, word, at, size, target, method);
}

SpriteUI::UIButton* TextChildWordButton(DataFolderContent& content, GameObject& parent,
                                        std::vector<GameObject*>& scene, const char* name, const char* word,
                                        Vector3f at, Vector2f size, api::MonoBehaviour* target,
                                        const char* method)
{
    SpriteUI::UIButton* button = ::WordButton(content, parent, scene, name, word, at, size, target, method);
    if (button != nullptr)
        button->textChild = content.kitAssetUsers.labels.back().label;
    return button;
}

api::AudioClip* GeneratedMusic(DataFolderContent& content, const std::string& name, double frequency)
{
    return ::GeneratedMusic(content, name, frequency);
}

api::MonoBehaviour* GameBehaviour(DataFolderContent& content, GameObject& gameObject, const char* className)
{
    return ::GameBehaviour<api::MonoBehaviour>(content, gameObject, className);
}

api::GameObject* ScriptObject(GameObject& gameObject)
{
    return ::Handle<api::GameObject>(gameObject);
}

ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
CellLooks(const std::vector<std::pair<std::string_view, int32_t>>& looks)
{
    return ::CreatureLooks(looks);
}

FieldBody* FieldWavePrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                           const char* name, const char* className,
                           ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    return ::AddWavePrefab(content, holder, scene, name, className, looks);
}
} // namespace scene_parts
