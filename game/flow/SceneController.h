#pragma once
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct CategoryEntry;
struct MemberRecord;
struct ScreenSwitcher;

// The game's central behaviour: created in the boot scene and kept across loads, it runs the game clock, the
// main camera's framing and shake and the game-over check, and its statics are the game flow's shared
// registry: the scene's main references, the layout scales, the clock and the level requests. Cameras go
// through the kit's camera interface.
struct SceneController : OxlenEngine::MonoBehaviour
{
    // A camera (component handle).
    OxlenEngine::Component* mainCamera;
    bool holdFlag;
    OxlenEngine::GameObject* debugOverlay;
    bool overlayVisible;
    OxlenEngine::GameObject* menuPanel1;
    OxlenEngine::GameObject* menuPanel2;
    OxlenEngine::GameObject* menuPanel3;
    OxlenEngine::GameObject* pauseMenuRoot;
    OxlenEngine::GameObject* menuPanel4;
    OxlenEngine::GameObject* menuPanel5;
    OxlenEngine::GameObject* menuPanel6;
    OxlenEngine::GameObject* resumePrompt;
    OxlenEngine::GameObject* fixedLayoutObject;
    OxlenEngine::GameObject* loaderPrefabRef;
    OxlenEngine::GameObject* eventPromptPrefabRef;
    OxlenEngine::GameObject* noticePrefabRef;
    OxlenEngine::GameObject* timeSkipPrefabRef;
    float shakeTime;
    float shakeAmplitude;
    float shakeDecay;
    ScriptingString* loadedLevelName;
    float savedOrthoSize;
    OxlenEngine::Vector3 savedCameraPosition;
    int32_t savedCullingMask;

    static inline SceneController* Instance;
    static inline float FixedScale;
    static inline float HeightScale;
    static inline float WidthScale;
    static inline bool AdaptiveLayout;
    static inline OxlenEngine::GameObject* DebugOverlay;
    static inline OxlenEngine::GameObject* HubRoot;
    static inline OxlenEngine::GameObject* LoaderPrefab;
    static inline OxlenEngine::GameObject* ActiveLoader;
    static inline OxlenEngine::GameObject* EventPromptPrefab;
    static inline bool EventPromptOpen;
    static inline OxlenEngine::GameObject* NoticePrefab;
    static inline bool NoticeShown;
    static inline OxlenEngine::Vector2 ScreenExtent;
    static inline float lastRealTime;
    static inline float RealDelta;
    static inline float GameTime;
    static inline float RateFactor;
    static inline MemberRecord* SelectedMember;
    static inline ScreenSwitcher* ReturnSwitcher;
    static inline ScriptingString* ReturnPanelName;
    static inline ScriptingString* SecondPanelName;
    static inline ScriptingString* CurrentLevelName;
    // The scene a field's result screen was opened from; empty or none for the default way back.
    static inline ScriptingString* ReturnSceneName;
    static inline OxlenEngine::GameObject* ReturnObject;
    // The scene text a screen remembers to return to; the field's event dialog clears it as it fails.
    static inline ScriptingString* RememberedSceneText;
    static inline CategoryEntry* offeredPick;
    static inline bool GameOverHandled;
    static inline bool textureViewMode;
    static inline bool pauseMenuOpen;
    static inline bool RunActive;
    static inline bool FieldFlag;
    // Slots kept for the play field, the run flow and the encounter flow.
    static inline bool ArrivalFlag;
    static inline bool StopEntered;
    static inline OxlenEngine::Object* DetourObject;
    static inline ScriptingString* PendingEventKey;
    static inline int32_t PendingKind;
    static inline int32_t PendingAmount;
    static inline MemberRecord* PendingMember;
    static inline CategoryEntry* PendingPick;
    static inline bool FieldLossFlag;
    static inline bool FieldLossResult;
    // The lives field: lives lost since the party last had two or more members at a field's start, and the
    // targets left when a lost life sent the run to its event (FieldLossFlag marks that, once per run).
    static inline int32_t LifeLossCount;
    static inline int32_t ResumeCount;
    static inline int32_t FieldSetupMode;
    // The field's shot pattern: 0 and 1 fire one shot, 2 a spread of three.
    static inline int32_t ShotMode;
    static inline int32_t ActivityHours;
    static inline bool AllOptionsOpen;
    // A time-skip panel is open; the panel clears it as it closes.
    static inline bool TimeSkipOpen;
    // The prefab OpenTimeSkip clones.
    static inline OxlenEngine::GameObject* TimeSkipPrefab;
    // The interface root (the controller's main panel, menuPanel1) was shown by the travel screen or the
    // goals panel's resume.
    static inline bool UiRootShown;

    // shakeAmplitude 0.7, shakeDecay 1, an empty loaded level name.
    void Construct();
    // The static initialisation: RateFactor 1, everything else zero, false or none.
    static void InitializeStatics();

    void Awake();
    void Update();
    // The engine's level-loaded message (the level index is not used).
    void OnLevelLoaded(int32_t level);
    // The screen-size message: CheckScreenSize.
    void OnScreenSizeChanged() { CheckScreenSize(); }

    static OxlenEngine::Component* get_MainObject();
    // The field hold, the instance's holdFlag: while it is set the aiming actor takes no pointer or key
    // input. Without an instance nothing holds and nothing is set.
    static bool IsFieldHold();
    static void SetFieldHold(bool value);
    static OxlenEngine::GameObject* get_UiRoot();
    // The phrase gallery's root: the kept records panel (menuPanel5).
    static OxlenEngine::GameObject* get_GalleryRoot();
    // The interface root of the travel screen and the goals panel: the main panel (menuPanel1).
    static OxlenEngine::GameObject* get_InterfaceRoot();
    // The options panel (menuPanel2) and the panel its close brings back (menuPanel3).
    static OxlenEngine::GameObject* get_OptionsPanel();
    static OxlenEngine::GameObject* get_OptionsReturnPanel();
    static ScriptingString* get_LoadedLevelName();
    static float get_GameTime() { return GameTime; }
    static float get_RealDelta() { return RealDelta; }
    static OxlenEngine::Vector2 get_ScreenExtent() { return ScreenExtent; }
    static float get_FixedScale() { return FixedScale; }
    static float get_RateFactor() { return RateFactor; }
    static void set_RateFactor(float value) { RateFactor = value; }
    static ScriptingString* get_CurrentLevelName() { return CurrentLevelName; }
    static void set_CurrentLevelName(ScriptingString* value) { CurrentLevelName = value; }
    // A random living member when none is selected.
    static MemberRecord* get_SelectedMember();
    static void set_SelectedMember(MemberRecord* value) { SelectedMember = value; }

    static void UpdateScales();
    // Recomputes the extent and the scales unless the screen is landscape with an unchanged width.
    static void CheckScreenSize();
    static void ClearGameOver() { GameOverHandled = false; }
    // Saves with the upload, fades the music out and loads the game-over scene.
    static void HandleGameOver();
    // While the run's travel screen is active, a clone of the notice prefab showing the text on its notice
    // label, in place of a notice still shown; otherwise the text onto the run's messages. The null-reference
    // error without a run controller.
    static void ShowNotice(ScriptingString* text);
    // While the run's travel view is active: an event popup from the run's message popup prefab with the text
    // as its message, and the scene's popup flag (the run's popup-open flag) raised. Otherwise nothing.
    static void ShowEventPopup(ScriptingString* text);
    // The scene's sequence: a clone of the event prompt prefab holding the two values, EventPromptOpen raised
    // until the prompt ends. The clone is returned.
    static OxlenEngine::GameObject* SpawnEventPrompt(int32_t valueA, int32_t valueB);
    // Lets the hours pass with the turn-event kind: a new time-skip panel cloned from the prefab, its
    // hours and kind set, and the time-skip flag raised; a second call while one is open makes a second
    // panel.
    static OxlenEngine::GameObject* OpenTimeSkip(int32_t hours, int32_t kind);
    static void Shake(float time);
    static void ShakeWith(float time, float amplitude, float decay);
    void HideDebugOverlay();
    // In a debug build the debug overlay shown; otherwise nothing.
    static void OpenDebugOverlay();
    static void SetPanelNames(OxlenEngine::Object* a, OxlenEngine::Object* b);
    // The score table shown over a panel of the switcher (hidden meanwhile) or over an object (hidden
    // meanwhile), its local tables read; closing it shows the object, or else the switcher's panel again
    // (either only while it still exists).
    static void OpenOverlayFromPanel(ScreenSwitcher* switcher, ScriptingString* panelName);
    static void OpenOverlayFromObject(OxlenEngine::GameObject* object);
    static void CloseOverlay();
    static void OnServiceMessage(ScriptingString* text);
    static void OnAchievementReported(ScriptingString* identifier);
    static void DestroyParentObject();
    static ScriptingObject* PassThrough(ScriptingObject* x) { return x; }

    // Level changes behind the loader's cover: nothing for the level last requested.
    static void LoadLevel(ScriptingString* name, bool skipCover);
    static void LoadLevelSimple(ScriptingString* name) { LoadLevel(name, false); }
    // The switcher shows the panel behind a cover; the level is not touched.
    static void ShowPanelAfterTransition(ScreenSwitcher* switcher, OxlenEngine::GameObject* panel);
    static bool IsTransitionActive();

    // Run by Update in a debug build while right shift is held: the keys that went down this frame, in a
    // fixed order.
    void AnswerDebugKeys();

private:
    bool IsMenuSceneLoaded() const;
    // The main camera on its saved framing (its size divided by the platform's view scale); the arcade
    // scene's framing follows the arcade camera.
    void Frame();
    // The main camera takes the arcade run's camera's size and place and sees the arcade layer too; nothing
    // is framed before the run manager has started or without a live camera on either side.
    void FrameArcade();
    // The world point of the screen's top-right pixel corner through the main camera.
    OxlenEngine::Vector3 TopRightWorldPoint();
};

void RegisterSceneController(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
