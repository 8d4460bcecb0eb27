#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct AudioClip;
struct Material;
} // namespace OxlenEngine

namespace SpriteUI
{
struct SpriteText;
struct UISlider;
} // namespace SpriteUI

namespace Morrowcart
{
struct ClearableLink;
struct ClimbRace;
struct CountdownText;
struct DirectionalActor;
struct EightWayActor;
struct FieldHud;
struct FieldObject;
struct Kind19Set;
struct LivesHud;
struct RefPairSet;
struct SecondAimingActor;
struct SlideInMover;
struct SlideInSet;
struct SpawnSlotHelper;
struct ValueRecord;
struct VariantSet;

// The kind of a field, 0 to 20. Kinds 2, 3, 10 and 14 are run events that never open a field: a field
// started with one gets the common set-up only.
enum class AreaKind : int32_t
{
    Kind0,
    Kind1,
    Kind2,
    Kind3,
    Kind4,
    Kind5,
    Kind6,
    Kind7,
    Kind8,
    Kind9,
    Kind10,
    Kind11,
    Kind12,
    Kind13,
    Kind14,
    Kind15,
    Kind16,
    Kind17,
    Kind18,
    Kind19,
    Kind20,
};

// The mid-field event of a field; 3 is not used by the controller.
enum class FieldEventKind : int32_t
{
    None = 0,
    EventA = 1,
    EventB = 2,
    Unused = 3,
    EventC = 4,
    EventD = 5,
    Kind19Event = 6,
};

// The catches by source kind 0 to 3, handed whole to the result panels.
struct FieldTallies
{
    int32_t kind0;
    int32_t kind1;
    int32_t kind2;
    int32_t kind3;
};

// One entry of the drop table.
struct WeightedPrefab : ScriptingObject
{
    OxlenEngine::GameObject* prefab;
    float weight;
};

// Runs one play field: the live controller is the static instance; the area record the run flow leaves in
// the store chooses the field's set-up. Sets of classes the field has not got yet are held as components.
struct FieldController : OxlenEngine::MonoBehaviour
{
    static inline FieldController* Instance;
    ScriptingList<FieldObject*>* fieldObjects;
    DirectionalActor* player;
    OxlenEngine::GameObject* playerObjectA;
    OxlenEngine::GameObject* playerObjectB;
    OxlenEngine::GameObject* helperObject;
    OxlenEngine::GameObject* partnerObject;
    // 0 to 20 (AreaKind); kinds 5, 12, 13 and 16 hand the field's input to the pan target.
    int32_t areaKind;
    int32_t terrainKind;
    ScriptingList<OxlenEngine::GameObject*>* sceneryPrefabs;
    ScriptingList<OxlenEngine::GameObject*>* sceneryAltPrefabs;
    int32_t sceneryCount;
    float primaryTerrainChance;
    OxlenEngine::GameObject* spawnParent;
    int32_t level;
    ScriptingList<OxlenEngine::GameObject*>* poolPrefabs;
    int32_t forcedPoolPicks;
    bool alternateSide;
    OxlenEngine::GameObject* commonPrefab;
    float commonWeight;
    OxlenEngine::GameObject* prefabA;
    OxlenEngine::GameObject* prefabAAlt;
    float weightA;
    OxlenEngine::GameObject* prefabB;
    float weightB;
    OxlenEngine::GameObject* prefabC;
    float weightC;
    OxlenEngine::GameObject* prefabD;
    float weightD;
    OxlenEngine::GameObject* rareCommonPrefab;
    OxlenEngine::GameObject* specialPrefab;
    float specialWeight;
    OxlenEngine::GameObject* kind18Prefab;
    OxlenEngine::GameObject* kind13Prefab;
    OxlenEngine::GameObject* kind12Prefab;
    int32_t activeCount;
    int32_t maxActive;
    float startTime;
    float eventChance;
    float eventDelay;
    float eventExtraTime;
    bool eventFired;
    bool eventChosen;
    FieldEventKind eventKind;
    OxlenEngine::GameObject* eventAPrefab;
    OxlenEngine::GameObject* eventAPrefabAlt;
    bool eventAHappened;
    OxlenEngine::GameObject* eventBPrefab;
    bool eventBHappened;
    OxlenEngine::GameObject* eventCPrefab;
    bool eventCHappened;
    OxlenEngine::GameObject* kind5Prefab;
    bool kind5EventHappened;
    OxlenEngine::GameObject* eventDPrefab;
    bool eventDHappened;
    OxlenEngine::GameObject* kind19SetPrefab;
    Kind19Set* kind19Set;
    bool specialFound;
    OxlenEngine::GameObject* kind11SetPrefab;
    SpawnSlotHelper* kind11Set;
    OxlenEngine::GameObject* kind8SetPrefab;
    RefPairSet* kind8Set;
    OxlenEngine::GameObject* kind9SetPrefab;
    RefPairSet* kind9Set;
    OxlenEngine::GameObject* kind7SetPrefab;
    OxlenEngine::GameObject* kind15SetPrefab;
    VariantSet* kind15Set;
    // The goal of the kind-7 or kind-15 set: the field object of the set's goal, which carries the obstacle
    // clearer the player meets there.
    FieldObject* goalMarker;
    OxlenEngine::GameObject* kind7ExtraPrefab;
    OxlenEngine::GameObject* kind7Extra;
    OxlenEngine::GameObject* livesHudPrefab;
    LivesHud* livesHud;
    OxlenEngine::GameObject* kind5SetPrefab;
    SlideInSet* kind5Set;
    OxlenEngine::GameObject* kind12SetPrefab;
    ClearableLink* kind12Set;
    OxlenEngine::GameObject* kind13SetPrefab;
    CountdownText* kind13Set;
    OxlenEngine::GameObject* kind16SetPrefab;
    SlideInMover* kind16Set;
    OxlenEngine::GameObject* kind20SetPrefab;
    ClimbRace* kind20Runner;
    OxlenEngine::AudioClip* lifeLostClip;
    OxlenEngine::AudioClip* goalClip;
    OxlenEngine::AudioClip* eventClip;
    OxlenEngine::AudioClip* startClipSets;
    OxlenEngine::AudioClip* startClipKind1;
    OxlenEngine::AudioClip* specialClip;
    OxlenEngine::AudioClip* startClipKind20;
    OxlenEngine::AudioClip* runnerClip;
    ScriptingArrayOf<OxlenEngine::AudioClip*>* startClips;
    int32_t spawnBudget;
    float nextSpawnTime;
    float spawnInterval;
    ScriptingList<WeightedPrefab*>* weightedPrefabs;
    OxlenEngine::GameObject* dropPrefab;
    OxlenEngine::GameObject* bonusPrefab;
    float totalWeight;
    int32_t goalCount;
    int32_t pendingDrops;
    float nextDropTime;
    int32_t score;
    int32_t startGoalCount;
    OxlenEngine::GameObject* marker;
    SpriteUI::UISlider* barA;
    SpriteUI::UISlider* barB;
    float barFillRate;
    int32_t barRefreshCountdown;
    SpriteUI::UISlider* conditionBar;
    static inline bool BarAFull;
    static inline bool BarBFull;
    SpriteUI::SpriteText* supplyText;
    SpriteUI::SpriteText* statusText;
    OxlenEngine::Component* bannerA;
    OxlenEngine::Component* bannerB;
    OxlenEngine::Component* activeBanner;
    float blinkInterval;
    float lastBlinkTime;
    OxlenEngine::GameObject* finishPrefab;
    OxlenEngine::Component* practiceHintA;
    OxlenEngine::Component* practiceGuide;
    OxlenEngine::Component* practiceHintC;
    OxlenEngine::AudioClip* practiceClip;
    OxlenEngine::GameObject* kind7PracticeSetPrefab;
    OxlenEngine::GameObject* practicePrefabA;
    OxlenEngine::GameObject* practicePrefabB;
    float lengthFactor;
    float scrollMargin;
    FieldHud* hud;
    float duration;
    float endTime;
    int32_t healthChange;
    int32_t hazardChange;
    // The actors take touch, key and stick aiming only while it is set; a field's area record clears it.
    static inline bool AimInputOpen;
    FieldTallies tallies;
    OxlenEngine::Material* outlineMaterial;
    // Carries the pan target that the field listeners move while the field's input is locked.
    OxlenEngine::GameObject* panObject;

    // No controller; aim input open.
    static void InitializeStatics();
    void Construct();
    void Awake();
    void Start();
    // Gives up the instance slot while it is this one: a run ended after its field was left plays where a
    // run ended outside a field does.
    void OnDestroy();
    static FieldController* get_Instance() { return Instance; }
    void ApplyAreaRecord(ValueRecord* record);
    // The frame's steps; in debug builds right shift held while W goes down ends the field as a success.
    void Update();
    // The field's time is up: the clock is past the end time of a field with a duration.
    bool IsTimeUp() const;
    // Ends the field as a success when its time is up.
    void CheckTimeUp();
    // The one way a field ends: the outcome of the area kind is applied to the store, the result panels
    // shown and the controller switched off. An end asked for while one runs returns at once.
    static void EndField(bool success);
    // Four or more of the store's first-event flags set advance achievement 9.
    static void CheckFirstsAchievement();
    // The lives display, made from its prefab below the controller when there is none.
    static LivesHud* GetLivesHud();
    // Debug builds: W goes down this frame while right shift is held.
    static bool DebugEndKeyPressed();
    // Whether the area kind locks the field's player input (5, 12, 13, 16).
    bool LocksPlayerInput() const;
    // Whether the live controller's kind plays with player B (5, 12, 13, 16, 19).
    static bool UsesPlayerB();

    // Field geometry from the scene controller's screen extent.
    static float HalfFieldWidth();
    static float HalfFieldHeight();
    static float FieldLength();
    static void ReleaseObject(FieldObject* object);
    // A wave object left the field.
    static void OnObjectGone();
    // The catches of the source kind (0 to 3) grow by the amount; other kinds are ignored.
    static void AddToTally(int32_t kind, int32_t amount);

    // The view follows the player within the middle band of a long field by moving the controller; the
    // marker (and in kind 1 the lives display's pinned object) stays at a fixed world point. Player-B
    // kinds never scroll.
    void ScrollView();
    // Bar A then bar B fill at the fill rate per engine frame second; a full bar hides and sets its flag.
    void FillBars();
    // The condition bar shows the store's condition out of 100.
    void ShowCondition();
    // Rewinds the view to the field's start: the controller's x is −W.
    static void ResetScroll();
    // After a shot of player one: the texts, bar A's reset (one in four shots in play mode 1) and the
    // practice finish once the last practice shot is gone.
    static void RefreshSupplyText();
    // After a shot of player two: the texts and bar B's reset.
    static void RefreshSupplyTextB();
    // The supply text, and the out-of-supply text at no supply.
    static void ShowSupplyCount();
    // Kind 1: the carried icons and the goal text of the delivered count.
    static void RefreshCarryDisplay(int32_t carried);
    // One more point in the status text.
    static void AddScore();
    // The goal marker goes, the kind-15 set's reward shows, the status text tells the goal is reached and the
    // goal clip plays.
    void OnGoalReached();
    // The kind-7 extra object goes when shown; in practice the guide gives way to the next hint.
    void HideKind7Extra();

    static OxlenEngine::Vector3 GetControllerPosition();
    // The player's field position; without a player the error is logged and (0, 0, 0) returned.
    OxlenEngine::Vector3 GetPlayerPosition();
    static OxlenEngine::Vector3 GetChaseTarget();

    // A count halved at midday and raised by half at midnight, by the store's hour of day.
    static int32_t ScaleByHour(int32_t count);
    // The drop count with a roll of 0 or 1, less the level number, at least 1.
    static int32_t RollDropCount(int32_t count);
    // 0 to 3: the status text of the hour of day.
    static int32_t TimeOfDayIndex(int32_t hour);
    // The chasing runners' speed factor of this field (practice: the runners' fixed speed instead).
    float RunnerSpeed(float speed) const;
    // Places a chasing runner's copy under the spawn parent, linked to the player at the field's runner
    // speed, listed and counted; the no-position marker asks for an entry spot.
    OxlenEngine::GameObject* SpawnAt(OxlenEngine::GameObject* prefab, OxlenEngine::Vector3 position);
    // The position that asks SpawnAt for an entry spot.
    static OxlenEngine::Vector3 NoPosition() { return OxlenEngine::Vector3{-9999.0f, -9999.0f, -9999.0f}; }

    // The frame's timed wave (it retries each frame while it may not spawn) and the practice steps' waves.
    void TickSpawns();
    // Up to count weighted draws over the buckets, each pass costing one of the budget.
    void SpawnWave(int32_t count);
    OxlenEngine::GameObject* SpawnFromEdge(OxlenEngine::GameObject* prefab);
    // The special prefab at an entry spot under the controller, at the level's speed, listed, not counted.
    void SpawnSpecial();
    // An entry point beside the field for an object of the radius: the first of up to 1000 candidates
    // that no listed object is near, else the last one.
    OxlenEngine::Vector3 FindEntrySpot(float radius);
    // Whether a listed object is near the point (the first near one ends the search).
    bool IsSpotTaken(OxlenEngine::Vector3 point, float radius);
    // The kind waves: the kind-5 wave tests the budget and does not spend it; the others spend one a spawn.
    void SpawnKind5Wave(int32_t count);
    void SpawnKind12Wave(int32_t count);
    void SpawnKind13Wave(int32_t count);
    // Alternating sides: on the alternate side from the pool by the avoid rule, else from the unflagged
    // prefabs at a quarter of the height above or below the middle.
    void SpawnKind16Wave(int32_t count);
    // A copy of a drawn pool prefab. Not avoiding flagged ones, it redraws until an unflagged one comes up
    // (at most 1000 draws, then the last, reported); avoiding, the first draw, and a flagged one makes the
    // next two alternate-side picks redraw.
    FieldObject* TakeFromPool(bool avoidFlagged);

    // The frame's event step: the first frame chooses the event and does nothing else; the event fires once
    // the clock is past the start plus its delay (ending that frame's step); then the kind waves of kinds 5,
    // 12, 13 and 16 are timed.
    void TickEvents();
    // Event A: one copy, the end later by the extra time, the budget cut to three tenths and the interval
    // stretched by its inverse.
    void RunEventA();
    // Event B: two copies chasing the player, the end later by the extra time.
    void RunEventB();
    // Event C: three copies, no end by time, the player's goal 4.
    void RunEventC();
    // Event D: one copy, no end by time.
    void RunEventD();
    // Once something happened, the active banner switches every blink interval.
    void BlinkBanner();
    // The kind-19 set's special find: its music, the banner B and the blinking.
    void OnSpecialFound();
    // The condition bar and banner B shown, the bars and banner A hidden.
    void ShowBannerB();
    // Bar A and banner A shown, the condition bar and banner B hidden; bar B as it is.
    void ShowBannerA();
    // The store's current route entry or its newest history entry is of the special kind.
    static bool IsSpecialEntry();
    // The helper or the partner is out, or the partner was captured.
    bool IsHelperOut();
    // Player two's any button: the helper sent out, or the partner called in, by the area kind. Without an
    // input hub nothing happens.
    void HandleActionButton();
    // Kind 11 with the helper out: the player or the partner is hunted down; true when the controller took
    // the actor.
    bool TryCapture(DirectionalActor* actor);
    // The helper's field position.
    static OxlenEngine::Vector3 GetHelperPosition();
    // The helper's actor while its object is out in the field; none without one.
    EightWayActor* HelperOut() const;
    // The helper's actor; none in a field without a helper.
    EightWayActor* Helper() const;
    // The half width less the kind-16 escape margins: an actor right of it has got away.
    static float InnerHalfWidth();

    // A point inside the field for an object of the radius that no listed object is near: the first of up to
    // 1000 candidates, else the last one.
    OxlenEngine::Vector3 FindFreeSpot(float radius);
    // A point drawn like a free spot outside kind 1, without the overlap test.
    static OxlenEngine::Vector3 RandomFieldPoint();
    // Places the scenery of the field's terrain, and the alternative pieces while the run is blocked.
    void PlaceScenery();
    // An index of a piece of the field's terrain (by tag A at the primary terrain's chance, else tag B);
    // index 40 only in the kinds that allow it outside practice. After 1000 draws the error and 0.
    int32_t PickSceneryIndex();
    // One weighted drop when one is due and owed, the next due after duration / (goal + 1); now and then a
    // bonus object.
    void TickDrops();
    // Up to count weighted drops while drops are owed; a draw without an entry places nothing and leaves the
    // owed count.
    void SpawnWeighted(int32_t count);
    // The entry whose running weight sum the draw falls below; none, after the error, for a draw at the
    // total.
    WeightedPrefab* PickWeightedPrefab();
    // Every owed drop at free spots.
    void SpawnPendingDrops();
    // Drops stacked at the world point, without the free-spot test.
    void SpawnDropsAt(int32_t count, OxlenEngine::Vector3 point);
    void SpawnBonus(int32_t count);
    // Copies of an obstacle prefab at free spots.
    void SpawnCopies(int32_t count, OxlenEngine::GameObject* prefab);

private:
    void ChooseEvent();
    // The event's music, the active banner shown, the status text hidden and the blinking started.
    void SignalEventStart();
    // A copy of the prefab at the world point under the controller, its field object listed.
    FieldObject* PlaceInField(OxlenEngine::GameObject* prefab, OxlenEngine::Vector3 at);
    // A copy at the point, at the drops' depth.
    void PlaceDrop(OxlenEngine::GameObject* prefab, OxlenEngine::Vector3 at);
    // A free spot for the radius of the prefab's field object.
    OxlenEngine::Vector3 FreeSpotFor(OxlenEngine::GameObject* prefab);
    // The lasting weight changes of a wave pass: the scene flag leaves only the common bucket; kind 1 loses
    // the special bucket, kinds 8 and 9 bucket D; bucket C only while the run is blocked.
    void ApplyLastingWeights();
    // The common bucket's prefab; null when it spawns nothing.
    OxlenEngine::GameObject* CommonBucketPrefab();
    // One candidate of the entry spot search.
    OxlenEngine::Vector3 EntryCandidate(float radius);
    // A kind wave's copy of the prefab at an entry spot under the spawn parent, listed; linked to the player
    // when asked.
    void SpawnKindWaveObject(OxlenEngine::GameObject* prefab, bool linked);
    // The speed factor of the level number alone.
    static float LevelSpeedFactor();
    // The helper beside the player, the budget and pace raised by a fifth and the goal the new budget.
    void SendHelper();
    // The partner joins the kinds 8, 9, 11 and 19 as a member of the party.
    void CallPartner();
    // Kind 11: the partner at the set's point, player A moved left by its x, half the nest's throwers more
    // sent after the partner and the goal the thrower count.
    void JoinThrowersNest(SecondAimingActor* partner);
    // The partner joins the player-B kinds 5, 12, 13 and 16 on player B's side.
    void CallPartnerBeside();
    // The budget multiplied (truncated) and the interval divided by the factor.
    void RaisePace(float factor);
    void SetUpPlayerA();
    void SetUpPlayerBKind();
    void SetUpByKind();
    void ChooseBanner();
    void StartMusic();
    // A copy of the set prefab, child of the controller at (0, 0, its own z).
    OxlenEngine::GameObject* PlaceSet(OxlenEngine::GameObject* prefab);
    // The goal count handed to the player and the drops.
    void HandOverGoal();
    // The kind-7 practice's finish beside the player, at its speed, after the goal marker, its collider on,
    // under the controller.
    void PlacePracticeFinish();
};

void RegisterFieldController(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
