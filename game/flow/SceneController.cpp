/*
 * Runs the controller object that outlives scene loads and keeps, in static fields, the state that
 * scenes share. Registration resets those statics; Awake then sets Instance, copies the prefab
 * references into statics and saves the camera's setup, so most other methods need Awake to have
 * run. Each frame Update measures time, fits the camera to the scene, shakes the cameras, checks
 * whether the leader has died and steps the run, in that order. Around this loop stand services
 * for other code: notices and popups, the score table laid over a screen, and level or panel
 * changes made through a newly created loader.
 */
#include "game/flow/SceneController.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ArcadeRunManager.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/EventPrompt.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/EventPopup.h"
#include "game/screens/NoticeLabel.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/ScoreTablePanel.h"
#include "game/screens/TravelScreen.h"
#include "game/services/PlatformServices.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/input/Input.h"
#include "script_api/math/Rect.h"
#include "script_api/random/Random.h"
#include "script_api/screen/Screen.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>
#include <vector>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kFixedScale = 0.20833333f;
constexpr float kReferenceHeight = 768.0f;
// This is 1/1024, a power of two, so multiplying by it gives the same result as dividing by 1024.
constexpr float kReferenceWidthInverse = 0.0009765625f;
constexpr int32_t kTargetFrameRate = 30;
constexpr float kGameOverFadeSeconds = 0.8f;
constexpr int32_t kSceneRightShift = 303;

// A null name matches no scene.
bool IsScene(ScriptingString* name, std::string_view scene)
{
    return name != nullptr && Utf8(name) == scene;
}

// Ordinal equality where null and empty differ.
bool SameName(ScriptingString* a, ScriptingString* b)
{
    // The pointers are compared here, so the result is true only when both are null.
    if (a == nullptr || b == nullptr)
        return a == b;
    return Utf8(a) == Utf8(b);
}

// A new loader from the prefab, kept as the active one.
SceneLoader* NewLoader()
{
    // The new loader replaces the earlier pointer, so IsTransitionActive reports on the latest
    // loader only.
    SceneController::ActiveLoader =
        api::CastTo<api::GameObject>(api::Object::Instantiate(SceneController::LoaderPrefab));
    return Required(Required(SceneController::ActiveLoader)->GetComponent<SceneLoader>());
}
} // namespace

void SceneController::Construct()
{
    // These two values serve Shake, which sets only a time; ShakeWith overwrites them.
    shakeAmplitude = 0.7f;
    shakeDecay = 1.0f;
    // Starts as an empty string and not null, so get_LoadedLevelName has a string to return before
    // the first level load.
    loadedLevelName = NewString("");
}

// Runs at the end of registration, before any controller exists. The prefab statics stay null
// until Awake fills them.
void SceneController::InitializeStatics()
{
    Instance = nullptr;
    FixedScale = 0.0f;
    HeightScale = 0.0f;
    WidthScale = 0.0f;
    AdaptiveLayout = false;
    DebugOverlay = nullptr;
    HubRoot = nullptr;
    LoaderPrefab = nullptr;
    ActiveLoader = nullptr;
    EventPromptPrefab = nullptr;
    EventPromptOpen = false;
    NoticePrefab = nullptr;
    NoticeShown = false;
    ScreenExtent = {};
    lastRealTime = 0.0f;
    RealDelta = 0.0f;
    GameTime = 0.0f;
    // Starts at 1 because GameTime grows by the frame time multiplied by this factor; at 0 the
    // game clock would stand still.
    RateFactor = 1.0f;
    SelectedMember = nullptr;
    ReturnSwitcher = nullptr;
    ReturnPanelName = nullptr;
    SecondPanelName = nullptr;
    CurrentLevelName = nullptr;
    ReturnObject = nullptr;
    RememberedSceneText = nullptr;
    offeredPick = nullptr;
    GameOverHandled = false;
    textureViewMode = false;
    pauseMenuOpen = false;
    RunActive = false;
    FieldFlag = false;
    ArrivalFlag = false;
    StopEntered = false;
    DetourObject = nullptr;
    PendingEventKey = nullptr;
    PendingKind = 0;
    PendingAmount = 0;
    PendingMember = nullptr;
    PendingPick = nullptr;
    FieldLossFlag = false;
    FieldLossResult = false;
    LifeLossCount = 0;
    ResumeCount = 0;
    FieldSetupMode = 0;
    ShotMode = 0;
    ActivityHours = 0;
    AllOptionsOpen = false;
    TimeSkipOpen = false;
    TimeSkipPrefab = nullptr;
    UiRootShown = false;
}

// Turns the screen's far corner, in pixels, into a world point. The callers double it to get the
// full extent, which holds for a camera centred on the world origin: a corner at (4, 3) means 8 by
// 6. Without a camera the result is the zero vector, so the extent and WidthScale become 0 too.
api::Vector3 SceneController::TopRightWorldPoint()
{
    api::Camera* camera = SpriteUI::CameraOf(Required(mainCamera));
    if (camera == nullptr)
        return {};
    return camera->ScreenToWorldPoint(
        {static_cast<float>(api::Screen::get_width()), static_cast<float>(api::Screen::get_height()), 0.0f});
}

void SceneController::Awake()
{
    Instance = this;
    // Instance and the saved camera values must stay valid across scene loads, so the object is
    // kept alive.
    api::Object::DontDestroyOnLoad(this);
    // LoadLevel ignores a request for the current name, so asking for the start level right after
    // Awake does nothing.
    CurrentLevelName = NewString(SceneTexts::kStartLevel);
    AdaptiveLayout = true;
    api::Application::set_targetFrameRate(kTargetFrameRate);
    // AdaptiveLayout was set to true just above, so the fixed layout object ends up inactive.
    Required(fixedLayoutObject)->SetActive(!AdaptiveLayout);
    // The references belong to the instance; the static copies let code without an instance at
    // hand, such as NewLoader, create objects from them.
    LoaderPrefab = loaderPrefabRef;
    EventPromptPrefab = eventPromptPrefabRef;
    NoticePrefab = noticePrefabRef;
    TimeSkipPrefab = timeSkipPrefabRef;
    const api::Vector3 corner = TopRightWorldPoint();
    // Set before UpdateScales, which works out WidthScale from it.
    ScreenExtent = {corner.x * 2.0f, corner.y * 2.0f};
    UpdateScales();
    Required(debugOverlay)->SetActive(false);
    DebugOverlay = debugOverlay;
    // These values are the baseline that Frame puts back, for example after an arcade scene has
    // changed the camera.
    if (api::Camera* camera = SpriteUI::CameraOf(Required(mainCamera)))
    {
        savedOrthoSize = camera->get_orthographicSize();
        savedCameraPosition = camera->get_transform()->get_position();
        savedCullingMask = camera->get_cullingMask();
    }
}

void SceneController::UpdateScales()
{
    FixedScale = kFixedScale;
    // HeightScale comes from pixels and WidthScale from world units. A screen 1536 pixels high
    // gives 1536 / 768 = 2, while an extent 8 units wide gives 8 / 1024 = 0.0078125.
    HeightScale = static_cast<float>(api::Screen::get_height()) / kReferenceHeight;
    WidthScale = ScreenExtent.x * kReferenceWidthInverse;
}

void SceneController::CheckScreenSize()
{
    const api::Vector3 corner = Required(Instance)->TopRightWorldPoint();
    const float width = corner.x * 2.0f;
    // An unchanged width ends the check as long as the stored extent is at least as wide as it is
    // high. The exact float comparison works because both sides come from the same calculation. A
    // stored extent that is taller than wide is measured again on each call: 8 by 6 with a new
    // width of 8 returns, 6 by 8 goes on.
    if (ScreenExtent.x >= ScreenExtent.y && width == ScreenExtent.x)
        return;
    ScreenExtent = {width, corner.y * 2.0f};
    UpdateScales();
}

void SceneController::Update()
{
    const float now = api::Time::get_realtimeSinceStartup();
    // Real time ignores the time scale, so RealDelta keeps running while the game is paused.
    // lastRealTime starts at 0, so the first delta is the whole time since startup.
    RealDelta = now - lastRealTime;
    lastRealTime = api::Time::get_realtimeSinceStartup();
    // GameTime follows the scaled frame time and RateFactor: a frame of 0.04 seconds at a factor
    // of 2 adds 0.08.
    GameTime += api::Time::get_deltaTime() * RateFactor;

    // Frame relies on AppLifecycle to tell whether an arcade scene is open, so it waits until that
    // object exists.
    if (api::Object::op_Implicit(AppLifecycle::Instance))
        Frame();

    // The shake comes after Frame because Frame sets the main camera's position anew; in the other
    // order the shake would be overwritten before it showed. Each camera's local position is
    // replaced, not shifted, by a random point at most shakeAmplitude from its parent's origin.
    if (shakeTime > 0.0f)
    {
        ScriptingArrayOf<api::Camera*>* cameras = api::Camera::get_allCameras();
        for (uint64_t index = 0; index < cameras->length; ++index)
            if (api::Camera* camera = SpriteUI::CameraOf((*cameras)[index]))
                camera->get_transform()->set_localPosition(api::Vector3::op_MultiplyVectorScalar(
                    api::Random::get_insideUnitSphere(), shakeAmplitude));
        // Decay shortens the shake and does not weaken it: a time of 0.5 lasts half a second at
        // decay 1 and a quarter at decay 2, at full amplitude throughout. The frame time is
        // scaled, so a time scale of 0 keeps the shake from running down.
        shakeTime -= api::Time::get_deltaTime() * shakeDecay;
    }
    else
    {
        // Removes the small negative rest that the last subtraction can leave.
        shakeTime = 0.0f;
    }

    RunController* run = RunController::get_Instance();
    const bool hasRun = api::Object::op_Implicit(run);
    // The game over waits while the run in the hub shows a popup or has messages to show.
    const bool runBusy = hasRun && IsScene(loadedLevelName, SceneTexts::kHubScene) &&
                         (RunController::get_PopupOpen() || run->get_PendingMessageCount() >= 1);
    // An empty leader slot is no game over (and no error: the frame's later steps still run).
    const bool hasLeader = GameStateStore::Members != nullptr && GameStateStore::Members->length >= 1 &&
                           (*GameStateStore::Members)[0] != nullptr;
    // The menu scene is left out, so a dead leader still in the store does not start a game over
    // there.
    if (hasLeader && !IsScene(loadedLevelName, SceneTexts::kMenuScene) && !runBusy &&
        !GameStateStore::IsLeaderAlive() && !GameOverHandled)
    {
        // Set before the handling so that it happens once: the leader is still dead on the
        // following frames, and without the flag each of them would save and load the scene again.
        // Update never clears it.
        GameOverHandled = true;
        HandleGameOver();
        LogLine(SceneTexts::kGameOverLog);
    }
    // The run is stepped from here, after the death check, so a leader who dies during Step is
    // noticed on the next frame at the earliest.
    if (hasRun)
        run->Step();
    // The key is read only in a debug build, since the first test fails otherwise.
    if (api::Debug::get_isDebugBuild() && api::Input::GetKeyInt(kSceneRightShift))
        AnswerDebugKeys();
}

void SceneController::ShowNotice(ScriptingString* text)
{
    RunController* run = Required(RunController::get_Instance());
    // When the travel view is missing or hidden, the text goes to the run's message queue instead
    // of the screen, so a run must exist in either case.
    if (!api::Object::op_Implicit(run->travelView) ||
        !run->travelView->get_gameObject()->get_activeInHierarchy())
    {
        run->QueueMessage(text);
        return;
    }
    // One notice shows at a time, in the notice's one place: the new text takes the place of one still shown.
    auto* shown = static_cast<ScriptingArrayOf<NoticeLabel*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<NoticeLabel>()));
    // The search may return the prefab itself; it is skipped because the next notice is made from
    // it.
    for (uint64_t index = 0; shown != nullptr && index < shown->length; ++index)
        if (api::GameObject* earlier = (*shown)[index]->get_gameObject(); earlier != NoticePrefab)
        {
            // Hidden first, so that the old text is gone at once even if the engine carries out
            // the destruction later.
            earlier->SetActive(false);
            api::Object::Destroy(earlier, 0.0f);
        }
    // Created after the search above, so the new notice cannot be among those removed.
    auto* notice = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(NoticePrefab)));
    Required(Required(Required(notice)->GetComponent<NoticeLabel>())->label)->set_Text(text);
    NoticeShown = true;
}

api::GameObject* SceneController::SpawnEventPrompt(int32_t valueA, int32_t valueB)
{
    auto* prompt = api::CastTo<api::GameObject>(api::Object::Instantiate(EventPromptPrefab));
    EventPrompt* component = Required(Required(prompt)->GetComponent<EventPrompt>());
    // The values are set once Instantiate has returned, so code of the prompt that runs during its
    // creation does not see them yet.
    component->valueA = valueA;
    component->valueB = valueB;
    EventPromptOpen = true;
    return prompt;
}

void SceneController::ShowEventPopup(ScriptingString* text)
{
    RunController* run = RunController::get_Instance();
    // Unlike ShowNotice, this drops the text when there is no run or its travel view is not
    // showing; nothing is queued.
    if (run == nullptr || !api::Object::op_Implicit(run->travelView) ||
        !run->travelView->get_gameObject()->get_activeInHierarchy())
        return;
    auto* popup = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(run->messagePopupPrefab)));
    Required(Required(Required(popup)->GetComponent<EventPopup>())->messageText)->set_Text(text);
    // Marks the run as having a popup open, the state that makes Update hold back a game over in
    // the hub.
    RunController::popupOpen = true;
}

void SceneController::Frame()
{
    // IsArcadeScene is asked on every frame, so the camera changes over by itself when an arcade
    // scene opens or closes.
    if (AppLifecycle::IsArcadeScene())
    {
        FrameArcade();
        return;
    }
    api::Camera* camera = SpriteUI::CameraOf(Required(mainCamera));
    if (camera == nullptr)
        return;
    // Divides the saved size, not the current one, because repeated division would shrink the view
    // frame after frame. A saved size of 3 at zoom 2 gives 1.5 each time.
    camera->set_orthographicSize(savedOrthoSize / PlatformServices::CameraZoomFactor());
    // Also takes back the main camera's displacement from the last frame's shake.
    camera->get_transform()->set_position(savedCameraPosition);
    // Restoring the saved mask drops the layer that FrameArcade added.
    camera->set_cullingMask(savedCullingMask);
}

void SceneController::FrameArcade()
{
    ArcadeRunManager* arcade = ArcadeRunManager::get_Instance();
    api::Camera* camera = SpriteUI::CameraOf(Required(mainCamera));
    api::Camera* arcadeCamera =
        api::Object::op_Implicit(arcade) ? SpriteUI::CameraOf(arcade->camera) : nullptr;
    // Until both cameras exist the main camera is left as it is, so the calls are harmless while
    // the arcade scene is still being set up.
    if (camera == nullptr || arcadeCamera == nullptr)
        return;
    // The size is copied from the arcade camera as it stands; the platform's zoom factor plays no
    // part here.
    camera->set_orthographicSize(arcadeCamera->get_orthographicSize());
    camera->get_transform()->set_position(arcadeCamera->get_transform()->get_position());
    const int32_t layer = api::LayerMask::NameToLayer(NewString(SceneTexts::kArcadeScene));
    // The mask with 31 keeps the shift within the 32 bits where it is defined: layer 8 sets the
    // bit 256, and -1 would become 31. The bit is added to the current mask, so repeating this
    // each frame changes nothing further.
    camera->set_cullingMask(camera->get_cullingMask() | static_cast<int32_t>(1u << (layer & 31)));
}

void SceneController::OnLevelLoaded(int32_t)
{
    // This is the scene the engine has really loaded, while CurrentLevelName is the one last asked
    // for; the two can differ during a transition. The index passed in is not used.
    loadedLevelName = api::Application::get_loadedLevelName();
    // HubRoot is looked up only when the hub loads and is left alone on other loads, so code in
    // other scenes must not take it for a live object.
    if (IsScene(loadedLevelName, SceneTexts::kHubScene))
        HubRoot = api::GameObject::Find(NewString(SceneTexts::kHubRootName));
}

// Without a controller the answer is false, and SetFieldHold drops its value.
bool SceneController::IsFieldHold()
{
    return api::Object::op_Implicit(Instance) && Instance->holdFlag;
}

void SceneController::SetFieldHold(bool value)
{
    if (api::Object::op_Implicit(Instance))
        Instance->holdFlag = value;
}

api::Component* SceneController::get_MainObject()
{
    return Required(Instance)->mainCamera;
}

// The name differs from the field: this is the root of the pause menu, and it is also registered
// as get_PauseMenu.
api::GameObject* SceneController::get_UiRoot()
{
    return Required(Instance)->pauseMenuRoot;
}

// The panel getters tie names to numbered fields: the gallery is panel 5, the interface 1, the
// options 2 and the options' return panel 3.
api::GameObject* SceneController::get_GalleryRoot()
{
    return Required(Instance)->menuPanel5;
}

api::GameObject* SceneController::get_InterfaceRoot()
{
    return Required(Instance)->menuPanel1;
}

api::GameObject* SceneController::get_OptionsPanel()
{
    return Required(Instance)->menuPanel2;
}

api::GameObject* SceneController::get_OptionsReturnPanel()
{
    return Required(Instance)->menuPanel3;
}

ScriptingString* SceneController::get_LoadedLevelName()
{
    return Required(Instance)->loadedLevelName;
}

MemberRecord* SceneController::get_SelectedMember()
{
    // A random member is picked on the first request and then kept, so later callers get the same
    // one until the selection is set again.
    if (SelectedMember == nullptr)
        SelectedMember = GameStateStore::PickRandomMember();
    return SelectedMember;
}

void SceneController::HandleGameOver()
{
    // Saved before the level change is asked for, so the save holds the state at the moment of the
    // death.
    GameStateStore::Save(true, true);
    Required(SoundPlayer::get_Instance())->StartFade(0, kGameOverFadeSeconds);
    LoadLevelSimple(NewString(SceneTexts::kGameOverScene));
}

// Uses the amplitude and decay set last, so values from an earlier ShakeWith still apply.
void SceneController::Shake(float time)
{
    Required(Instance)->shakeTime = time;
}

// A shake already running is replaced, not added to, even when the new time is shorter.
void SceneController::ShakeWith(float time, float amplitude, float decay)
{
    Required(Instance)->shakeTime = time;
    Instance->shakeAmplitude = amplitude;
    Instance->shakeDecay = decay;
}

void SceneController::HideDebugOverlay()
{
    overlayVisible = false;
    Required(debugOverlay)->SetActive(false);
}

void SceneController::OpenDebugOverlay()
{
    // Does nothing outside a debug build. It goes through the static copy made in Awake, so it
    // needs no instance of its own.
    if (api::Debug::get_isDebugBuild())
        Required(DebugOverlay)->SetActive(true);
}

void SceneController::SetPanelNames(api::Object* a, api::Object* b)
{
    // CloseOverlay reads this same name, so a call made while the score table is open changes the
    // panel that is shown afterwards.
    ReturnPanelName = Required(a)->get_name();
    SecondPanelName = Required(b)->get_name();
}

namespace
{
// The kept score table shown over the screen, holding the keys while it shows: its controls were hidden when
// the screen's controls were found, so the arrows would not reach them.
void ShowScoreTable()
{
    api::GameObject* table = Required(Required(ScoreTablePanel::get_Instance())->get_gameObject());
    table->SetActive(true);
    MenuNavigator::HoldFocusIn(table);
    GameStateStore::LoadGroupB();
}
} // namespace

void SceneController::OpenOverlayFromPanel(ScreenSwitcher* switcher, ScriptingString* panelName)
{
    // The switcher and the panel's name are kept for CloseOverlay, which needs both to find the
    // way back.
    ReturnSwitcher = switcher;
    ReturnPanelName = panelName;
    Required(switcher)->get_gameObject()->SetActive(false);
    ShowScoreTable();
}

void SceneController::OpenOverlayFromObject(api::GameObject* object)
{
    // Remembered before it is hidden, because CloseOverlay has to switch this same object on
    // again.
    ReturnObject = object;
    Required(object)->SetActive(false);
    ShowScoreTable();
}

void SceneController::CloseOverlay()
{
    Required(Required(ScoreTablePanel::get_Instance())->get_gameObject())->SetActive(false);
    // What the table last opened over may have gone with its scene (the title's menu, before a run whose end
    // shows the table on its own): a gone object or switcher counts as none.
    if (api::Object::op_Implicit(ReturnObject))
    {
        ReturnObject->SetActive(true);
    }
    else if (api::Object::op_Implicit(ReturnSwitcher) && ReturnPanelName != nullptr)
    {
        // OpenOverlayFromPanel switched this object off, so it is switched on before its panel is
        // chosen.
        ReturnSwitcher->get_gameObject()->SetActive(true);
        ReturnSwitcher->ShowPanelByName(ReturnPanelName);
    }
}

void SceneController::OnServiceMessage(ScriptingString* text)
{
    // A null text is logged as an empty one.
    LogErrorLine(std::string(SceneTexts::kServiceMessageLog) + (text != nullptr ? Utf8(text) : ""));
}

void SceneController::OnAchievementReported(ScriptingString* identifier)
{
    LogErrorLine(std::string(SceneTexts::kAchievementReportedLog1) +
                 (identifier != nullptr ? Utf8(identifier) : "") +
                 std::string(SceneTexts::kAchievementReportedLog2));
    // The log line above is written in either case; the report itself needs the life-cycle object.
    if (api::Object::op_Implicit(AppLifecycle::Instance))
        AppLifecycle::Instance->ReportAchievementById(identifier, 1.0f);
}

void SceneController::DestroyParentObject()
{
    // Destroys the parent of the controller's own transform, and the controller along with it.
    // Instance is not reset here, so later code has to test it through the engine's check and not
    // as a bare pointer.
    api::Object::DestroyNow(Required(Required(Instance)->get_transform()->get_parent())->get_gameObject());
}

void SceneController::LoadLevel(ScriptingString* name, bool skipCover)
{
    // A request for the current level creates no loader, so a level cannot be restarted this way
    // unless CurrentLevelName is changed first.
    if (SameName(name, CurrentLevelName))
        return;
    // Recorded before the load begins, so a second request for the same level during the
    // transition is ignored.
    set_CurrentLevelName(name);
    NewLoader()->LoadLevelWith(name, skipCover);
}

void SceneController::ShowPanelAfterTransition(ScreenSwitcher* switcher, api::GameObject* panel)
{
    // Uses a loader like a level change does, but leaves CurrentLevelName alone because the scene
    // stays the same.
    NewLoader()->FadeToPanel(switcher, panel);
}

bool SceneController::IsTransitionActive()
{
    // Covers level changes and panel fades alike, since both set ActiveLoader through NewLoader;
    // neither sets it back to null afterwards.
    return api::Object::op_Inequality(ActiveLoader, nullptr);
}

void RegisterSceneController(script_runtime::ImageBuilder& image)
{
    // Several methods are registered under two names that reach the same code. Shake works the
    // other way round: one name stands for Shake and ShakeWith, told apart by their one or three
    // parameters. OnLevelLoaded carries the engine's message name, OnLevelWasLoaded, so that
    // string must not follow a rename of the method.
    image.Class<SceneController, api::MonoBehaviour>("", "SceneController")
        .Field<&SceneController::mainCamera>("mainCamera")
        .Field<&SceneController::holdFlag>("holdFlag")
        .Field<&SceneController::debugOverlay>("debugOverlay")
        .Field<&SceneController::overlayVisible>("overlayVisible")
        .Field<&SceneController::menuPanel1>("menuPanel1")
        .Field<&SceneController::menuPanel2>("menuPanel2")
        .Field<&SceneController::menuPanel3>("menuPanel3")
        .Field<&SceneController::pauseMenuRoot>("pauseMenuRoot")
        .Field<&SceneController::menuPanel4>("menuPanel4")
        .Field<&SceneController::menuPanel5>("menuPanel5")
        .Field<&SceneController::menuPanel6>("menuPanel6")
        .Field<&SceneController::resumePrompt>("resumePrompt")
        .Field<&SceneController::fixedLayoutObject>("fixedLayoutObject")
        .Field<&SceneController::loaderPrefabRef>("loaderPrefabRef")
        .Field<&SceneController::eventPromptPrefabRef>("eventPromptPrefabRef")
        .Field<&SceneController::noticePrefabRef>("noticePrefabRef")
        .Field<&SceneController::timeSkipPrefabRef>("timeSkipPrefabRef")
        .Field<&SceneController::shakeTime>("shakeTime")
        .Field<&SceneController::shakeAmplitude>("shakeAmplitude")
        .Field<&SceneController::shakeDecay>("shakeDecay")
        .Field<&SceneController::loadedLevelName>("loadedLevelName")
        .Field<&SceneController::savedOrthoSize>("savedOrthoSize")
        .Field<&SceneController::savedCameraPosition>("savedCameraPosition")
        .Field<&SceneController::savedCullingMask>("savedCullingMask")
        .StaticField("Instance", &SceneController::Instance)
        .StaticField("FixedScale", &SceneController::FixedScale)
        .StaticField("ReturnSceneName", &SceneController::ReturnSceneName)
        .StaticField("HeightScale", &SceneController::HeightScale)
        .StaticField("WidthScale", &SceneController::WidthScale)
        .StaticField("AdaptiveLayout", &SceneController::AdaptiveLayout)
        .StaticField("DebugOverlay", &SceneController::DebugOverlay)
        .StaticField("HubRoot", &SceneController::HubRoot)
        .StaticField("LoaderPrefab", &SceneController::LoaderPrefab)
        .StaticField("ActiveLoader", &SceneController::ActiveLoader)
        .StaticField("EventPromptPrefab", &SceneController::EventPromptPrefab)
        .StaticField("EventPromptOpen", &SceneController::EventPromptOpen)
        .StaticField("NoticePrefab", &SceneController::NoticePrefab)
        .StaticField("NoticeShown", &SceneController::NoticeShown)
        .StaticField("ScreenExtent", &SceneController::ScreenExtent)
        .StaticField("lastRealTime", &SceneController::lastRealTime)
        .StaticField("RealDelta", &SceneController::RealDelta)
        .StaticField("GameTime", &SceneController::GameTime)
        .StaticField("RateFactor", &SceneController::RateFactor)
        .StaticField("SelectedMember", &SceneController::SelectedMember)
        .StaticField("ReturnSwitcher", &SceneController::ReturnSwitcher)
        .StaticField("ReturnPanelName", &SceneController::ReturnPanelName)
        .StaticField("SecondPanelName", &SceneController::SecondPanelName)
        .StaticField("CurrentLevelName", &SceneController::CurrentLevelName)
        .StaticField("ReturnObject", &SceneController::ReturnObject)
        .StaticField("RememberedSceneText", &SceneController::RememberedSceneText)
        .StaticField("offeredPick", &SceneController::offeredPick)
        .StaticField("GameOverHandled", &SceneController::GameOverHandled)
        .StaticField("textureViewMode", &SceneController::textureViewMode)
        .StaticField("pauseMenuOpen", &SceneController::pauseMenuOpen)
        .StaticField("RunActive", &SceneController::RunActive)
        .StaticField("FieldFlag", &SceneController::FieldFlag)
        .StaticField("ArrivalFlag", &SceneController::ArrivalFlag)
        .StaticField("StopEntered", &SceneController::StopEntered)
        .StaticField("DetourObject", &SceneController::DetourObject)
        .StaticField("PendingEventKey", &SceneController::PendingEventKey)
        .StaticField("PendingKind", &SceneController::PendingKind)
        .StaticField("PendingAmount", &SceneController::PendingAmount)
        .StaticField("PendingMember", &SceneController::PendingMember)
        .StaticField("PendingPick", &SceneController::PendingPick)
        .StaticField("FieldLossFlag", &SceneController::FieldLossFlag)
        .StaticField("FieldLossResult", &SceneController::FieldLossResult)
        .StaticField("LifeLossCount", &SceneController::LifeLossCount)
        .StaticField("ResumeCount", &SceneController::ResumeCount)
        .StaticField("FieldSetupMode", &SceneController::FieldSetupMode)
        .StaticField("ShotMode", &SceneController::ShotMode)
        .StaticField("ActivityHours", &SceneController::ActivityHours)
        .StaticField("AllOptionsOpen", &SceneController::AllOptionsOpen)
        .StaticField("TimeSkipOpen", &SceneController::TimeSkipOpen)
        .StaticField("TimeSkipPrefab", &SceneController::TimeSkipPrefab)
        .StaticField("UiRootShown", &SceneController::UiRootShown)
        .Constructor<&SceneController::Construct>()
        .Method<&SceneController::Awake>("Awake")
        .Method<&SceneController::Update>("Update")
        .Method<&SceneController::OnLevelLoaded>("OnLevelWasLoaded")
        .Method<&SceneController::OnScreenSizeChanged>("OnScreenSizeChanged")
        .Method<&SceneController::get_MainObject>("get_MainObject")
        .Method<&SceneController::IsFieldHold>("IsFieldHold")
        .Method<&SceneController::IsFieldHold>("get_HoldFlag")
        .Method<&SceneController::SetFieldHold>("SetFieldHold")
        .Method<&SceneController::get_UiRoot>("get_UiRoot")
        .Method<&SceneController::get_UiRoot>("get_PauseMenu")
        .Method<&SceneController::get_GalleryRoot>("get_GalleryRoot")
        .Method<&SceneController::get_InterfaceRoot>("get_InterfaceRoot")
        .Method<&SceneController::get_OptionsPanel>("get_OptionsPanel")
        .Method<&SceneController::get_OptionsReturnPanel>("get_OptionsReturnPanel")
        .Method<&SceneController::get_LoadedLevelName>("get_LoadedLevelName")
        .Method<&SceneController::get_GameTime>("get_GameTime")
        .Method<&SceneController::get_GameTime>("get_SceneClock")
        .Method<&SceneController::get_RealDelta>("get_RealDelta")
        .Method<&SceneController::get_ScreenExtent>("get_ScreenExtent")
        .Method<&SceneController::get_FixedScale>("get_FixedScale")
        .Method<&SceneController::get_FixedScale>("get_GuiScale")
        .Method<&SceneController::get_RateFactor>("get_RateFactor")
        .Method<&SceneController::set_RateFactor>("set_RateFactor")
        .Method<&SceneController::get_CurrentLevelName>("get_CurrentLevelName")
        .Method<&SceneController::set_CurrentLevelName>("set_CurrentLevelName")
        .Method<&SceneController::get_SelectedMember>("get_SelectedMember")
        .Method<&SceneController::set_SelectedMember>("set_SelectedMember")
        .Method<&SceneController::UpdateScales>("UpdateScales")
        .Method<&SceneController::CheckScreenSize>("CheckScreenSize")
        .Method<&SceneController::ClearGameOver>("ClearGameOver")
        .Method<&SceneController::HandleGameOver>("HandleGameOver")
        .Method<&SceneController::ShowNotice>("ShowNotice")
        .Method<&SceneController::SpawnEventPrompt>("SpawnEventPrompt")
        .Method<&SceneController::ShowEventPopup>("ShowEventPopup")
        .Method<&SceneController::OpenTimeSkip>("OpenTimeSkip")
        .Method<&SceneController::Shake>("Shake")
        .Method<&SceneController::ShakeWith>("Shake")
        .Method<&SceneController::HideDebugOverlay>("HideDebugOverlay")
        .Method<&SceneController::OpenDebugOverlay>("OpenDebugOverlay")
        .Method<&SceneController::OpenDebugOverlay>("ShowDebugPanel")
        .Method<&SceneController::SetPanelNames>("SetPanelNames")
        .Method<&SceneController::OpenOverlayFromPanel>("OpenOverlayFromPanel")
        .Method<&SceneController::OpenOverlayFromPanel>("OpenScoreTable")
        .Method<&SceneController::OpenOverlayFromObject>("OpenOverlayFromObject")
        .Method<&SceneController::CloseOverlay>("CloseOverlay")
        .Method<&SceneController::CloseOverlay>("CloseScoreTable")
        .Method<&SceneController::OnServiceMessage>("OnServiceMessage")
        .Method<&SceneController::OnAchievementReported>("OnAchievementReported")
        .Method<&SceneController::DestroyParentObject>("DestroyParentObject")
        .Method<&SceneController::PassThrough>("PassThrough")
        .Method<&SceneController::LoadLevel>("LoadLevel")
        .Method<&SceneController::LoadLevelSimple>("LoadLevelSimple")
        .Method<&SceneController::ShowPanelAfterTransition>("ShowPanelAfterTransition")
        .Method<&SceneController::ShowPanelAfterTransition>("FadeToPanel")
        .Method<&SceneController::IsTransitionActive>("IsTransitionActive")
        .Method<&SceneController::IsTransitionActive>("IsSceneChanging");
    // Gives the statics their starting values as part of registration, so they are set before the
    // first Awake.
    SceneController::InitializeStatics();
}
} // namespace Morrowcart
