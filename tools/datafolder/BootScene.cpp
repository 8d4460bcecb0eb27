// The boot scene "Boot": the scene controller with its score table and pause menu, the menu navigator, and
// the pause menu's panels: the achievement grid and detail, the debug overlay, the options, the help pages
// and the phrase gallery.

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
#include "game/flow/AppLifecycle.h"
#include "game/flow/EventPrompt.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/LevelRestarter.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/AchievementGrid.h"
#include "game/screens/BootHandOff.h"
#include "game/screens/DebugPanel.h"
#include "game/screens/DebugPanelTexts.h"
#include "game/screens/EventPopup.h"
#include "game/screens/GoalsPanel.h"
#include "game/screens/HelpPagesPanel.h"
#include "game/screens/NoticeLabel.h"
#include "game/screens/OptionsPanel.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PhraseGallery.h"
#include "game/screens/PhraseList.h"
#include "game/screens/RosterPanel.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/ScoreTablePanel.h"
#include "game/screens/ScreenUtilities.h"
#include "game/screens/SmallPanels.h"
#include "game/screens/TimeSkipPanel.h"
#include "game/screens/ToggleListPanel.h"
#include "game/services/ServiceTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/ControlWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/HelpPageWords.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/PanelBackdrop.h"
#include "tools/datafolder/PauseMenuWords.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/ScreenHelperPlacements.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
bool AsBackControl(SpriteUI::UIButton* button)
{
    if (button == nullptr)
        return false;
    button->navFirstSelection = true;
    return true;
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

bool AddSwitcher(DataFolderContent& content, std::vector<GameObject*>& scene, const char* name)
{
    return MakeSwitcher(content, scene, name) != nullptr;
}
GameObject* MakeNoticePrefab(DataFolderContent& content, GameObject& holder);
GameObject* MakeTimeSkipPrefab(DataFolderContent& content, GameObject& holder,
                               std::vector<GameObject*>& scene);

Camera* AddViewCamera(GameObject& cameraObject)
{
    AddMainCameraView(cameraObject);
    auto* camera = static_cast<Camera*>(cameraObject.FindComponentExact(ClassID::Camera));
    if (camera != nullptr)
    {
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kRunViewHeight * 0.5f);
        camera->SetNear(kViewCameraNear);
    }
    return camera;
}

bool AddAchievementGrid(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene);
bool AddAchievementDetail(DataFolderContent& content, GameObject& panel, GameObject& holder,
                          GameObject& iconPrefab, std::vector<GameObject*>& scene);
bool AddHelpPages(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene);
bool AddPhraseGallery(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene);
bool AddOptionsPanel(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene);
bool AddDebugOverlay(DataFolderContent& content, GameObject& overlay, std::vector<GameObject*>& scene,
                     SceneController& controller);

// The score table "Score Table", kept with the scene controller: its title, columns and message labels, the
// buttons of its board menu "Score Boards" (categories 1 to 4, then the overall board) and scope menu "Score
// Scopes" (local, then the two online scopes), both closed, the buttons opening them, its online controls
// "Score Paging" (back 100, back 10, forward 10, forward 100, the jump to the player's place, the reload),
// the sign-in control (its text on its label), shown with the scope button only where the service offers
// its sign-in, and the close button. Written closed: see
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
    // Its backdrop lies behind its controls (at z -6), both lifted kScoreTableLift and kKeptMenuLift nearer
    // once made, in front of the pause menu's sub-panels.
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
    made = made && WordButton(content, tableObject, scene, "Boards", "Boards", kScoreBoardsButton,
                              kButtonSize, table, "ShowBoardMenu") != nullptr;
    table->scopeControl = WordButton(content, tableObject, scene, "Scopes", "Scopes", kScoreScopesButton,
                                     kButtonSize, table, "OnScopeButton");
    made = made && table->scopeControl != nullptr &&
           AsBackControl(WordButton(content, tableObject, scene, "Close", "Close", kScoreCloseButton,
                                    kButtonSize, table, "Close"));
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
    tableObject.GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, kScoreTableLift + kKeptMenuLift});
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
// its backdrop behind its controls (at z -5), in front of every scene's own screen. The sub-panels lie
// kKeptSubPanelLift nearer than the menu, so that one opened over the menu (or over the title's menu panel)
// draws in front of it, and their backdrops take the touches meant for the controls below.
constexpr float kKeptPanelBackdropDepth = -4.0f;
// The width of the texts left of the menu's buttons (from x -400, before the buttons at x -120).
constexpr float kPauseSideTextWidth = 260.0f;
// The card under those texts, between the menu's backdrop and its texts, as deep as the remark's longest
// wrapping (in lines).
constexpr float kPauseSideCardDepth = -4.5f;
constexpr float kPauseSideCardLines = 5.0f;
// The right edge of the goals' card: past the end of the longest goals line, left of the goal rows.
constexpr float kPauseGoalsCardRight = -40.0f;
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
        // Cards under the goals' lines (above the menu's buttons, as wide as "Goals completed") and under
        // the remark's (left of the buttons), so that the screen dimmed below does not read through them.
        made = AddBackdropOver(content, goalsObject, scene, kPauseSideCardDepth,
                               {kGoalTextPosition.x - 10.0f,
                                kGoalTextPosition.y - 3.0f * kLabelLineHeight - 8.0f, kPauseGoalsCardRight,
                                kGoalTextPosition.y + 10.0f, false}) &&
               AddBackdropOver(
                   content, goalsObject, scene, kPauseSideCardDepth,
                   {kRemarkPosition.x - 10.0f, kRemarkPosition.y - kPauseSideCardLines * kLabelLineHeight,
                    kRemarkPosition.x + kPauseSideTextWidth + 10.0f, kRemarkPosition.y + 10.0f, false}) &&
               made;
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
        // The main panel has nothing to show: without a backdrop, the screen it is shown over stays as it is.
        if (index == 0)
            continue;
        made = AddBackdropOver(content, panel, scene, kKeptPanelBackdropDepth,
                               {-kBackdropWidth * 0.5f, -kBackdropHeight * 0.5f, kBackdropWidth * 0.5f,
                                kBackdropHeight * 0.5f, true}) &&
               made;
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
    // Lifted once made, so that every part of a sub-panel moves with it.
    for (size_t index = 1; index < std::size(panels); ++index)
        static_cast<GameObject*>((*panels[index])->GetCachedPtr())
            ->GetTransformComponent()
            ->SetLocalPosition({0.0f, 0.0f, kKeptSubPanelLift + kKeptMenuLift});
    root.GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, kKeptMenuLift});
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

// The menu navigator "Menu Navigator", kept across loads with the boot scene's objects, so that keys and pads
// work every screen's kit controls; its cursor marker "Navigator Cursor", the kit sheet's pointer below it
// (its arrow's tip at the navigator's point), stays hidden until the navigator shows it. The navigator places
// the marker at a depth in front of the views' cameras, so the marker has a layer of its own, which "Cursor
// Camera", in front of it, draws alone over every view.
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
    (*cursor->states)[0] = scene_parts::MarkFrame("Cursor", MarkPicture::Pointer);
    cursorObject.SetLayer(kNavigatorCursorLayer);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kRunViewHeight * 0.5f);
    camera->SetClearFlags(kDepthOnlyClear);
    camera->SetCullingMask(1u << kNavigatorCursorLayer);
    camera->SetDepth(kCursorCameraDepth);
    cameraObject.Activate();
    navigator->cursor = Handle<api::GameObject>(cursorObject);
    navigator->cursorOffset = {-kNavigatorCursorSide * 0.4f, kNavigatorCursorSide * 0.4f};
    // Its wake subscribes to the input hub, which belongs to the player.
    scene_parts::ActivateInWrittenSceneOnly(navigatorObject);
    scene.insert(scene.end(), {&navigatorObject, &cursorObject, &cameraObject});
    return true;
}

// The notice prefab, self-active in the shared assets so that only its clones run: its notice label a label
// in the kit's font, its lines centred below kNoticePosition and wrapped at kNoticeWidth; null when a
// behaviour cannot be made.
GameObject* MakeNoticePrefab(DataFolderContent& content, GameObject& holder)
{
    GameObject& notice = MakeChild(holder, "Notice");
    auto* label = GameBehaviour<NoticeLabel>(content, notice, "NoticeLabel");
    GameObject& text = MakeChild(notice, "Notice Text");
    SpriteUI::SpriteText* textLabel = KitLabel(content, text, kNoticePosition);
    if (label == nullptr || textLabel == nullptr)
        return nullptr;
    textLabel->anchor = SpriteUI::TextAnchorPoint::UpperCenter;
    textLabel->alignment = SpriteUI::TextAlign::Center;
    textLabel->maxWidth = kNoticeWidth;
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

// The card under the time-skip panel's three labels, between its backdrop and the labels.
constexpr float kTimeSkipCardDepth = -7.75f;
constexpr BackdropArea kTimeSkipLabelsCard{-220.0f, -10.0f, 80.0f, 135.0f};

// The time-skip panel prefab below the holder, self-active so that only its clones run: its dots, clock and
// food labels in the kit's font from kTimeSkipLabelsPosition on a backdrop that dims the screen below and
// takes its touches, a closed status display, and its event popup prefab beside it (its message label and its
// close button, in front of the panel on a backdrop of its own); null when a behaviour cannot be made.
GameObject* MakeTimeSkipPrefab(DataFolderContent& content, GameObject& holder,
                               std::vector<GameObject*>& scene)
{
    GameObject& popupObject = MakeChild(holder, "Time Skip Popup");
    auto* popup = GameBehaviour<EventPopup>(content, popupObject, "EventPopup");
    SpriteUI::SpriteText* popupLabel = PopupMessage(content, popupObject, scene, kPopupTextPosition);
    if (popup != nullptr)
        popup->messageText = popupLabel;
    const bool close =
        PopupButton(content, popupObject, scene, "Close", kPopupFirstButton, popup, "Close") != nullptr;
    popupObject.GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, kTimeSkipPopupDepth});
    popupObject.Activate();
    scene.push_back(&popupObject);
    const bool popupBackdrop = AddBackdrop(content, popupObject, scene, kTimeSkipPopupBackdropDepth);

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
    // Written with the panel's tree below. The labels lie on a card of their own over the dimmed screen, so
    // that the words of the screen below (the crossing's sentence and methods) do not show through beside
    // them.
    std::vector<GameObject*> backdrop;
    const bool panelBackdrop =
        AddBackdropOver(content, panelObject, backdrop, kTimeSkipBackdropDepth,
                        {-kBackdropWidth * 0.5f, -kBackdropHeight * 0.5f, kBackdropWidth * 0.5f,
                         kBackdropHeight * 0.5f, true}) &&
        AddBackdropOver(content, panelObject, backdrop, kTimeSkipCardDepth, kTimeSkipLabelsCard);
    if (panel == nullptr || statusDisplay == nullptr || popup == nullptr || popupLabel == nullptr || !close ||
        labels[0] == nullptr || labels[1] == nullptr || labels[2] == nullptr || !panelBackdrop ||
        !popupBackdrop)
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
           AsBackControl(
               PopupButton(content, panel, scene, "Close", kAchievementCloseButton, grid, "Close")) &&
           AddAchievementDetail(content, panel, holder, iconObject, scene);
}

// The achievement detail on the grid's panel: its "Detail" button at kAchievementDetailButton shows the
// entry at kAchievementDetailEntry in a copy of the prefab "Achievement Detail View" (self-active below the
// prefabs' holder: its three labels from kAchievementDetailText down and its achieved mark), which stands
// below the closed "Achievement Detail Popup" with its "Close Detail" button; the icon is the grid's. The
// popup lies on its backdrop between the grid's cells and the detail, which dims the grid and takes the
// touches meant for the grid's buttons while the detail shows.
constexpr float kAchievementDetailBackdropDepth = -225.0f;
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
    const bool backdrop = AddBackdropOver(content, popupObject, scene, kAchievementDetailBackdropDepth,
                                          {-kBackdropWidth * 0.5f, -kBackdropHeight * 0.5f,
                                           kBackdropWidth * 0.5f, kBackdropHeight * 0.5f, true});
    GameObject& detailObject = TitlePiece(&panel, scene, "Achievement Detail", {0.0f, 0.0f, 0.0f});
    auto* detail = GameBehaviour<AchievementDetail>(content, detailObject, "AchievementDetail");
    if (!backdrop || view == nullptr || detail == nullptr || labels[0] == nullptr || labels[1] == nullptr ||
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
    // The back action (Escape) leaves each page as its way out does: the main page closes by "Save", the
    // resolution page goes back to it.
    made = AsBackControl(button(mainPage, "Save", kOptionsSaveButton, kPageButton, "SaveAndClose", "Save")) &&
           made;

    GameObject& resolutionPage = piece(panel, "Resolution Page", false);
    SpriteUI::SpriteText* resolutionLabel =
        caption(resolutionPage, "Resolution", kOptionsResolutionLabel, "");
    button(resolutionPage, "Previous", kOptionsPreviousButton, kStepButton, "PreviousResolution", "<");
    SpriteUI::UIButton* fullScreen = button(resolutionPage, "Full Screen", kOptionsFullScreenButton,
                                            {160.0f, 50.0f}, "ToggleFullScreen", nullptr);
    button(resolutionPage, "Next", kOptionsNextButton, kStepButton, "NextResolution", ">");
    button(resolutionPage, "Apply", kOptionsApplyButton, kPageButton, "ApplyResolution", "Apply");
    made = AsBackControl(button(resolutionPage, "Back", kOptionsBackButton, kPageButton, "Back", "Back")) &&
           made;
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
// page with its label, a button per handler captioned with its page (seven rows of three from
// kHelpPageButtons) and the close button.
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
        made = made && WordButton(content, panel, scene, name.c_str(), kHelpPageWords[handler],
                                  HelpPageButtonPosition(handler), kHelpPageButtonSize, help,
                                  name.c_str()) != nullptr;
    }
    return made &&
           AsBackControl(PopupButton(content, panel, scene, "Close", kHelpCloseButton, help, "Close"));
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
           AsBackControl(PopupButton(content, panel, scene, "Close", kGalleryCloseButton, gallery, "Close"));
}
} // namespace game_scenes
