/*
 * Sets up the field's controller when it wakes, loads one area's settings into it and answers
 * short questions about its state. Awake publishes the controller through the static Instance,
 * then scales its tuning values by four named flags and the scene's setup mode. ApplyAreaRecord
 * overwrites another group of fields from a ValueRecord, and the areaKind and duration it stores
 * are what LocksPlayerInput, UsesPlayerB and IsTimeUp read later. RegisterFieldController gives
 * the script runtime the fields and methods by name, and ends by putting the static members into
 * their starting state. UsesPlayerB goes through Instance, so it needs a controller that has woken
 * and has not been destroyed.
 */
#include "game/field/FieldController.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ClimbRace.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTexts.h"
#include "game/field/Kind19Set.h"
#include "game/field/KindSets.h"
#include "game/field/LivesHud.h"
#include "game/field/NamedToggleList.h"
#include "game/field/SlideInMover.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/audio/Audio.h"
#include "script_api/debug/Debug.h"
#include "script_api/input/Input.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/Quaternion.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/text/SpriteText.h"

#include <cmath>

namespace Morrowcart
{
namespace
{
// Must go down in the very frame of the check; DebugEndKeyPressed passes it to the engine as a raw
// key number.
constexpr int32_t kFieldEndKey = 119;
// Only has to be held while the other key goes down, so it may have been pressed many frames
// earlier.
constexpr int32_t kFieldEndKeyModifier = 303;

// The named flag's setting; a flag missing from the list stops the wake with the null-reference error.
bool FieldNamedFlagIsSet(std::string_view name)
{
    // Two things are required here: the flag list itself and the entry of that name. The list
    // therefore has to exist before a field controller wakes. An entry that is present but
    // switched off is an ordinary false, not an error.
    return Required(Required(NamedFlagList::get_Instance())->Find(NewString(name)))->isSet;
}

} // namespace

// Runs once per registration, not once per field. Of these four, Awake sets only Instance again,
// so the bar flags and the aim input keep their last value from one controller to the next unless
// other code changes them.
void FieldController::InitializeStatics()
{
    Instance = nullptr;
    BarAFull = false;
    BarBFull = false;
    // Aim input starts open; ApplyAreaRecord opens it again for a field set up from a record.
    AimInputOpen = true;
}

// Gives the blink interval a nonzero start value, before Awake or any area record touches the
// controller.
void FieldController::Construct()
{
    blinkInterval = 1.0f;
}

// Clears the static pointer only while it still names this controller. If a new field's controller
// wakes before the old one is destroyed, Instance already points at the new one, and clearing it
// without the test would leave the running field without a controller.
void FieldController::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

// Adjusts the tuning values in place, by multiplying what the controller already holds. It must
// run once per controller: a second run would scale the health change, the weights and the fill
// rate again.
void FieldController::Awake()
{
    // Comes before the flag lookups, so Instance is set even when a missing flag stops the rest of
    // the wake. The newest controller to wake takes the pointer over, with no test for one already
    // there.
    Instance = this;
    // The cast drops the fraction, rounding toward zero: a change of -4 becomes -3.2 and is stored
    // as -3, and a change of 1 or -1 becomes 0.
    if (FieldNamedFlagIsSet(FieldTexts::kMildFlag))
        healthChange = static_cast<int32_t>(static_cast<float>(healthChange) * 0.8f);
    // Entries 4, 5 and 6 become four times as heavy, so the list needs at least seven entries,
    // none of them null, when this flag is set. The weights are written into the entries
    // themselves; totalWeight is not touched here, so a sum taken before this point would no
    // longer match.
    if (FieldNamedFlagIsSet(FieldTexts::kPlentyFlag))
        for (int32_t index = 4; index <= 6; ++index)
            Required((*Required(weightedPrefabs))[index])->weight *= 4.0f;
    // Sets the weight outright instead of scaling it, so whatever entry 11 held before is lost.
    // The list needs at least twelve entries when this flag is set. Both weight flags may be on
    // together, as they touch different entries.
    if (FieldNamedFlagIsSet(FieldTexts::kScarceFlag))
        Required((*Required(weightedPrefabs))[11])->weight = 0.5f;
    // Applied before the setup mode's factor, and the two multiply. From a base rate of 10, the
    // flag gives 20, which mode 2 then turns into 8 and mode 1 into 5. Without the flag the same
    // modes give 4 and 2.5.
    if (FieldNamedFlagIsSet(FieldTexts::kQuickBarsFlag))
        barFillRate *= 2.0f;
    // Read once at wake; a mode changed afterwards does not alter this controller's rate or
    // countdown. Modes other than 1 and 2 leave the fill rate as it is.
    const int32_t playMode = SceneController::FieldSetupMode;
    if (playMode == 2)
        barFillRate /= 2.5f;
    else if (playMode == 1)
        barFillRate *= 0.25f;
    // Mode 1 pairs its quarter fill rate with a countdown of four; every other mode starts at one.
    barRefreshCountdown = playMode == 1 ? 4 : 1;
}

// Copies one area's settings over the controller's own. Apart from terrainKind, which depends on
// the variant, each field written here loses its earlier value, so adjustments to those fields
// must come after this call. The fields Awake scales are not among them, and so the two do not
// undo each other.
void FieldController::ApplyAreaRecord(ValueRecord* record)
{
    // Checked before the first write, so a null record raises the error with the controller still
    // unchanged.
    Required(record);
    areaKind = record->Kind;
    sceneryCount = record->IntA;
    level = record->IntB;
    // One number from the record drives five weights: A, B and the special one take it whole, C
    // and D take half. With FloatA at 0.4 they become 0.4, 0.4, 0.4, 0.2 and 0.2, so the ratio
    // between them is fixed for a field set up this way.
    weightA = weightB = specialWeight = record->FloatA;
    weightC = weightD = record->FloatA * 0.5f;
    eventChance = record->FloatB;
    eventDelay = record->FloatC;
    eventExtraTime = record->FloatD;
    // Only the current goal count is replaced; startGoalCount is left alone here.
    goalCount = record->IntC;
    // The factor is held at 1 or more, so a record can lengthen a field but not shorten it: 0 or
    // 0.5 gives 1, while 2.5 stays 2.5.
    lengthFactor = OxlenEngine::Mathf::MaxFloat(1.0f, record->FloatE);
    // A duration of 0 means no time limit, see IsTimeUp. The end time is not worked out here.
    duration = record->FloatF;
    // The record numbers its variants differently from terrainKind: 1, 2, 3 and 4 become 0, 3, 2
    // and 1. Copying the number across, or just subtracting one, would swap the terrains of
    // variants 2 and 4.
    switch (record->Variant)
    {
    case 1:
        terrainKind = 0;
        break;
    case 2:
        terrainKind = 3;
        break;
    case 3:
        terrainKind = 2;
        break;
    case 4:
        terrainKind = 1;
        break;
    // A variant outside 1 to 4, 0 included, keeps the terrain the controller already had.
    default:
        break;
    }
    // The field played from the run's record takes the player's aim: with the input closed here no shot
    // could ever be fired in a field the run opens, and no field of the run could be won by shooting.
    AimInputOpen = true;
}

// Only answers the question and changes nothing, so it may be asked any number of times in a
// frame.
bool FieldController::IsTimeUp() const
{
    // The comparison is strict: with an end time of 90, a clock at exactly 90 is not yet over. The
    // duration test keeps an untimed field running whatever endTime holds; without it, an endTime
    // left at 0 would end such a field as soon as the clock moved.
    return SceneController::GameTime > endTime && duration != 0.0f;
}

bool FieldController::DebugEndKeyPressed()
{
    // The build test stands first, so outside a debug build the keys are not even read. The first
    // key counts only in the frame it goes down, which keeps holding both keys from reporting a
    // press every frame.
    return OxlenEngine::Debug::get_isDebugBuild() && OxlenEngine::Input::GetKeyDownInt(kFieldEndKey) &&
           OxlenEngine::Input::GetKeyInt(kFieldEndKeyModifier);
}

// Reads this controller's own area kind, unlike UsesPlayerB, which asks the one in Instance. The
// answer follows areaKind at the time of the call, so it can change once ApplyAreaRecord has run.
bool FieldController::LocksPlayerInput() const
{
    switch (areaKind)
    {
    case 5:
    case 12:
    case 13:
    case 16:
        return true;
    default:
        return false;
    }
}

// Covers the four kinds LocksPlayerInput names, plus kind 19, which uses player B without locking
// the input. The two lists are written out separately, so a new area kind has to be considered in
// both.
bool FieldController::UsesPlayerB()
{
    // With no live controller this raises the null-reference error instead of answering false, so
    // callers must not ask before Awake or after OnDestroy.
    switch (Required(Instance)->areaKind)
    {
    case 5:
    case 12:
    case 13:
    case 16:
    case 19:
        return true;
    default:
        return false;
    }
}

// Each string is the name under which a member is registered, separate from the C++ name beside
// it. Renaming the C++ member alone leaves the registered name as it was, and a new member stays
// unknown to the image until it gets its own line here.
void RegisterFieldController(script_runtime::ImageBuilder& image)
{
    image.Enum<AreaKind>("", "AreaKind");
    image.Enum<FieldEventKind>("", "FieldEventKind");
    image.ValueType<FieldTallies>("", "FieldTallies")
        .Field<&FieldTallies::kind0>("kind0")
        .Field<&FieldTallies::kind1>("kind1")
        .Field<&FieldTallies::kind2>("kind2")
        .Field<&FieldTallies::kind3>("kind3");
    // The controller's weightedPrefabs holds references to objects of this class, which is why
    // Awake can change a weight through the list without storing the entry back. The serializable
    // flag marks the class as one whose data may be saved along with its owner.
    image.Class<WeightedPrefab, ScriptingObject>("", "WeightedPrefab")
        .Flags(kTypeAttributeSerializable)
        .Field<&WeightedPrefab::prefab>("prefab")
        .Field<&WeightedPrefab::weight>("weight");
    // Instance fields are given as member pointers, while static ones are given by address, so the
    // runtime and the C++ code share the same variable. A write from either side to Instance,
    // BarAFull, BarBFull or AimInputOpen is seen by the other.
    image.Class<FieldController, OxlenEngine::MonoBehaviour>("", "FieldController")
        .Constructor<&FieldController::Construct>()
        .StaticField("Instance", &FieldController::Instance)
        .Field<&FieldController::fieldObjects>("fieldObjects")
        .Field<&FieldController::player>("player")
        .Field<&FieldController::playerObjectA>("playerObjectA")
        .Field<&FieldController::playerObjectB>("playerObjectB")
        .Field<&FieldController::helperObject>("helperObject")
        .Field<&FieldController::partnerObject>("partnerObject")
        .Field<&FieldController::areaKind>("areaKind")
        .Field<&FieldController::terrainKind>("terrainKind")
        .Field<&FieldController::sceneryPrefabs>("sceneryPrefabs")
        .Field<&FieldController::sceneryAltPrefabs>("sceneryAltPrefabs")
        .Field<&FieldController::sceneryCount>("sceneryCount")
        .Field<&FieldController::primaryTerrainChance>("primaryTerrainChance")
        .Field<&FieldController::spawnParent>("spawnParent")
        .Field<&FieldController::level>("level")
        .Field<&FieldController::poolPrefabs>("poolPrefabs")
        .Field<&FieldController::forcedPoolPicks>("forcedPoolPicks")
        .Field<&FieldController::alternateSide>("alternateSide")
        .Field<&FieldController::commonPrefab>("commonPrefab")
        .Field<&FieldController::commonWeight>("commonWeight")
        .Field<&FieldController::prefabA>("prefabA")
        .Field<&FieldController::prefabAAlt>("prefabAAlt")
        .Field<&FieldController::weightA>("weightA")
        .Field<&FieldController::prefabB>("prefabB")
        .Field<&FieldController::weightB>("weightB")
        .Field<&FieldController::prefabC>("prefabC")
        .Field<&FieldController::weightC>("weightC")
        .Field<&FieldController::prefabD>("prefabD")
        .Field<&FieldController::weightD>("weightD")
        .Field<&FieldController::rareCommonPrefab>("rareCommonPrefab")
        .Field<&FieldController::specialPrefab>("specialPrefab")
        .Field<&FieldController::specialWeight>("specialWeight")
        .Field<&FieldController::kind18Prefab>("kind18Prefab")
        .Field<&FieldController::kind13Prefab>("kind13Prefab")
        .Field<&FieldController::kind12Prefab>("kind12Prefab")
        .Field<&FieldController::activeCount>("activeCount")
        .Field<&FieldController::maxActive>("maxActive")
        .Field<&FieldController::startTime>("startTime")
        .Field<&FieldController::eventChance>("eventChance")
        .Field<&FieldController::eventDelay>("eventDelay")
        .Field<&FieldController::eventExtraTime>("eventExtraTime")
        .Field<&FieldController::eventFired>("eventFired")
        .Field<&FieldController::eventChosen>("eventChosen")
        .Field<&FieldController::eventKind>("eventKind")
        .Field<&FieldController::eventAPrefab>("eventAPrefab")
        .Field<&FieldController::eventAPrefabAlt>("eventAPrefabAlt")
        .Field<&FieldController::eventAHappened>("eventAHappened")
        .Field<&FieldController::eventBPrefab>("eventBPrefab")
        .Field<&FieldController::eventBHappened>("eventBHappened")
        .Field<&FieldController::eventCPrefab>("eventCPrefab")
        .Field<&FieldController::eventCHappened>("eventCHappened")
        .Field<&FieldController::kind5Prefab>("kind5Prefab")
        .Field<&FieldController::kind5EventHappened>("kind5EventHappened")
        .Field<&FieldController::eventDPrefab>("eventDPrefab")
        .Field<&FieldController::eventDHappened>("eventDHappened")
        .Field<&FieldController::kind19SetPrefab>("kind19SetPrefab")
        .Field<&FieldController::kind19Set>("kind19Set")
        .Field<&FieldController::specialFound>("specialFound")
        .Field<&FieldController::kind11SetPrefab>("kind11SetPrefab")
        .Field<&FieldController::kind11Set>("kind11Set")
        .Field<&FieldController::kind8SetPrefab>("kind8SetPrefab")
        .Field<&FieldController::kind8Set>("kind8Set")
        .Field<&FieldController::kind9SetPrefab>("kind9SetPrefab")
        .Field<&FieldController::kind9Set>("kind9Set")
        .Field<&FieldController::kind7SetPrefab>("kind7SetPrefab")
        .Field<&FieldController::kind15SetPrefab>("kind15SetPrefab")
        .Field<&FieldController::kind15Set>("kind15Set")
        .Field<&FieldController::goalMarker>("goalMarker")
        .Field<&FieldController::kind7ExtraPrefab>("kind7ExtraPrefab")
        .Field<&FieldController::kind7Extra>("kind7Extra")
        .Field<&FieldController::livesHudPrefab>("livesHudPrefab")
        .Field<&FieldController::livesHud>("livesHud")
        .Field<&FieldController::kind5SetPrefab>("kind5SetPrefab")
        .Field<&FieldController::kind5Set>("kind5Set")
        .Field<&FieldController::kind12SetPrefab>("kind12SetPrefab")
        .Field<&FieldController::kind12Set>("kind12Set")
        .Field<&FieldController::kind13SetPrefab>("kind13SetPrefab")
        .Field<&FieldController::kind13Set>("kind13Set")
        .Field<&FieldController::kind16SetPrefab>("kind16SetPrefab")
        .Field<&FieldController::kind16Set>("kind16Set")
        .Field<&FieldController::kind20SetPrefab>("kind20SetPrefab")
        .Field<&FieldController::kind20Runner>("kind20Runner")
        .Field<&FieldController::lifeLostClip>("lifeLostClip")
        .Field<&FieldController::goalClip>("goalClip")
        .Field<&FieldController::eventClip>("eventClip")
        .Field<&FieldController::startClipSets>("startClipSets")
        .Field<&FieldController::startClipKind1>("startClipKind1")
        .Field<&FieldController::specialClip>("specialClip")
        .Field<&FieldController::startClipKind20>("startClipKind20")
        .Field<&FieldController::runnerClip>("runnerClip")
        .Field<&FieldController::startClips>("startClips")
        .Field<&FieldController::spawnBudget>("spawnBudget")
        .Field<&FieldController::nextSpawnTime>("nextSpawnTime")
        .Field<&FieldController::spawnInterval>("spawnInterval")
        .Field<&FieldController::weightedPrefabs>("weightedPrefabs")
        .Field<&FieldController::dropPrefab>("dropPrefab")
        .Field<&FieldController::bonusPrefab>("bonusPrefab")
        .Field<&FieldController::totalWeight>("totalWeight")
        .Field<&FieldController::goalCount>("goalCount")
        .Field<&FieldController::pendingDrops>("pendingDrops")
        .Field<&FieldController::nextDropTime>("nextDropTime")
        .Field<&FieldController::score>("score")
        .Field<&FieldController::startGoalCount>("startGoalCount")
        .Field<&FieldController::marker>("marker")
        .Field<&FieldController::barA>("barA")
        .Field<&FieldController::barB>("barB")
        .Field<&FieldController::barFillRate>("barFillRate")
        .Field<&FieldController::barRefreshCountdown>("barRefreshCountdown")
        .Field<&FieldController::conditionBar>("conditionBar")
        .StaticField("BarAFull", &FieldController::BarAFull)
        .StaticField("BarBFull", &FieldController::BarBFull)
        .Field<&FieldController::supplyText>("supplyText")
        .Field<&FieldController::statusText>("statusText")
        .Field<&FieldController::bannerA>("bannerA")
        .Field<&FieldController::bannerB>("bannerB")
        .Field<&FieldController::activeBanner>("activeBanner")
        .Field<&FieldController::blinkInterval>("blinkInterval")
        .Field<&FieldController::lastBlinkTime>("lastBlinkTime")
        .Field<&FieldController::finishPrefab>("finishPrefab")
        .Field<&FieldController::practiceHintA>("practiceHintA")
        .Field<&FieldController::practiceGuide>("practiceGuide")
        .Field<&FieldController::practiceHintC>("practiceHintC")
        .Field<&FieldController::practiceClip>("practiceClip")
        .Field<&FieldController::kind7PracticeSetPrefab>("kind7PracticeSetPrefab")
        .Field<&FieldController::practicePrefabA>("practicePrefabA")
        .Field<&FieldController::practicePrefabB>("practicePrefabB")
        .Field<&FieldController::lengthFactor>("lengthFactor")
        .Field<&FieldController::scrollMargin>("scrollMargin")
        .Field<&FieldController::hud>("hud")
        .Field<&FieldController::duration>("duration")
        .Field<&FieldController::endTime>("endTime")
        .Field<&FieldController::healthChange>("healthChange")
        .Field<&FieldController::hazardChange>("hazardChange")
        .StaticField("AimInputOpen", &FieldController::AimInputOpen)
        .Field<&FieldController::tallies>("tallies")
        .Field<&FieldController::outlineMaterial>("outlineMaterial")
        .Field<&FieldController::panObject>("panObject")
        .Method<&FieldController::Awake>("Awake")
        .Method<&FieldController::Start>("Start")
        .Method<&FieldController::OnDestroy>("OnDestroy")
        .Method<&FieldController::get_Instance>("get_Instance")
        .Method<&FieldController::ApplyAreaRecord>("ApplyAreaRecord")
        .Method<&FieldController::Update>("Update")
        .Method<&FieldController::IsTimeUp>("IsTimeUp")
        .Method<&FieldController::CheckTimeUp>("CheckTimeUp")
        .Method<&FieldController::EndField>("EndField")
        .Method<&FieldController::CheckFirstsAchievement>("CheckFirstsAchievement")
        .Method<&FieldController::GetLivesHud>("GetLivesHud")
        .Method<&FieldController::DebugEndKeyPressed>("DebugEndKeyPressed")
        .Method<&FieldController::LocksPlayerInput>("LocksPlayerInput")
        .Method<&FieldController::UsesPlayerB>("UsesPlayerB")
        .Method<&FieldController::HalfFieldWidth>("HalfFieldWidth")
        .Method<&FieldController::HalfFieldHeight>("HalfFieldHeight")
        .Method<&FieldController::FieldLength>("FieldLength")
        .Method<&FieldController::ReleaseObject>("ReleaseObject")
        .Method<&FieldController::OnObjectGone>("OnObjectGone")
        .Method<&FieldController::AddToTally>("AddToTally")
        .Method<&FieldController::ScrollView>("ScrollView")
        .Method<&FieldController::FillBars>("FillBars")
        .Method<&FieldController::ShowCondition>("ShowCondition")
        .Method<&FieldController::ResetScroll>("ResetScroll")
        .Method<&FieldController::RefreshSupplyText>("RefreshSupplyText")
        .Method<&FieldController::RefreshSupplyTextB>("RefreshSupplyTextB")
        .Method<&FieldController::ShowSupplyCount>("ShowSupplyCount")
        .Method<&FieldController::RefreshCarryDisplay>("RefreshCarryDisplay")
        .Method<&FieldController::AddScore>("AddScore")
        .Method<&FieldController::OnGoalReached>("OnGoalReached")
        .Method<&FieldController::HideKind7Extra>("HideKind7Extra")
        .Method<&FieldController::GetControllerPosition>("GetControllerPosition")
        .Method<&FieldController::GetPlayerPosition>("GetPlayerPosition")
        .Method<&FieldController::GetChaseTarget>("GetChaseTarget")
        .Method<&FieldController::ScaleByHour>("ScaleByHour")
        .Method<&FieldController::RollDropCount>("RollDropCount")
        .Method<&FieldController::SpawnAt>("SpawnAt")
        .Method<&FieldController::TickSpawns>("TickSpawns")
        .Method<&FieldController::SpawnWave>("SpawnWave")
        .Method<&FieldController::SpawnFromEdge>("SpawnFromEdge")
        .Method<&FieldController::SpawnSpecial>("SpawnSpecial")
        .Method<&FieldController::FindEntrySpot>("FindEntrySpot")
        .Method<&FieldController::IsSpotTaken>("IsSpotTaken")
        .Method<&FieldController::SpawnKind5Wave>("SpawnKind5Wave")
        .Method<&FieldController::SpawnKind12Wave>("SpawnKind12Wave")
        .Method<&FieldController::SpawnKind13Wave>("SpawnKind13Wave")
        .Method<&FieldController::SpawnKind16Wave>("SpawnKind16Wave")
        .Method<&FieldController::TakeFromPool>("TakeFromPool")
        .Method<&FieldController::TickEvents>("TickEvents")
        .Method<&FieldController::RunEventA>("RunEventA")
        .Method<&FieldController::RunEventB>("RunEventB")
        .Method<&FieldController::RunEventC>("RunEventC")
        .Method<&FieldController::RunEventD>("RunEventD")
        .Method<&FieldController::BlinkBanner>("BlinkBanner")
        .Method<&FieldController::OnSpecialFound>("OnSpecialFound")
        .Method<&FieldController::ShowBannerB>("ShowBannerB")
        .Method<&FieldController::ShowBannerA>("ShowBannerA")
        .Method<&FieldController::IsSpecialEntry>("IsSpecialEntry")
        .Method<&FieldController::IsHelperOut>("IsHelperOut")
        .Method<&FieldController::HandleActionButton>("HandleActionButton")
        .Method<&FieldController::TryCapture>("TryCapture")
        .Method<&FieldController::GetHelperPosition>("GetHelperPosition")
        .Method<&FieldController::InnerHalfWidth>("InnerHalfWidth")
        .Method<&FieldController::FindFreeSpot>("FindFreeSpot")
        .Method<&FieldController::RandomFieldPoint>("RandomFieldPoint")
        .Method<&FieldController::PlaceScenery>("PlaceScenery")
        .Method<&FieldController::PickSceneryIndex>("PickSceneryIndex")
        .Method<&FieldController::TickDrops>("TickDrops")
        .Method<&FieldController::SpawnWeighted>("SpawnWeighted")
        .Method<&FieldController::PickWeightedPrefab>("PickWeightedPrefab")
        .Method<&FieldController::SpawnPendingDrops>("SpawnPendingDrops")
        .Method<&FieldController::SpawnDropsAt>("SpawnDropsAt")
        .Method<&FieldController::SpawnBonus>("SpawnBonus")
        .Method<&FieldController::SpawnCopies>("SpawnCopies");
    // Comes after the static fields are registered by address, so the values set here are also the
    // ones the runtime finds there.
    FieldController::InitializeStatics();
}
} // namespace Morrowcart
