#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "game/field/AimingActor.h"
#include "game/field/CarrierBody.h"
#include "game/field/ChargingBody.h"
#include "game/field/ChaseRunner.h"
#include "game/field/ClimbRace.h"
#include "game/field/DirectionalActor.h"
#include "game/field/EightWayActor.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTexts.h"
#include "game/field/HudTexts.h"
#include "game/field/Kind19Set.h"
#include "game/field/KindSets.h"
#include "game/field/LivesHud.h"
#include "game/field/MemberLossHandler.h"
#include "game/field/PointerActor.h"
#include "game/field/SceneJumpButton.h"
#include "game/field/SecondAimingActor.h"
#include "game/field/SlideInMover.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/field/Thrower.h"
#include "game/field/ThrowerBody.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/InputHub.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/ValueRecord.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/cameras/Camera.h"
#include "script_api/debug/Debug.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/AvatarListFixture.h"
#include "support/GameSceneFixture.h"
#include "support/LivesHudFixture.h"
#include "support/LoaderPrefab.h"
#include "support/ResultHudFixture.h"
#include "support/TestFont.h"
#include "support/ToggleListFill.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// Asks the field to end as a success when its object is shown: on the result panels' object it ends the
// field again from inside a running end.
struct NestedEndProbe : OxlenEngine::MonoBehaviour
{
    void OnEnable() { Morrowcart::FieldController::EndField(true); }
};

namespace
{
void RegisterFieldControllerTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<NestedEndProbe, OxlenEngine::MonoBehaviour>("Tests", "NestedEndProbe")
        .Method<&NestedEndProbe::OnEnable>("OnEnable");
}

OxlenEngine::GameObject* NewFieldTestObject(const char* name, bool active = true)
{
    auto* gameObject = script_runtime::New<OxlenEngine::GameObject>();
    gameObject->ConstructWithName(script_runtime::NewStringFromUtf8(name));
    gameObject->SetActive(active);
    return gameObject;
}

// A kind-11 set of the slots, in a row at y 80 from x -100 every 20, its picture of five animations, its
// player start at (60, -30) and its partner start at (-40, 10); the thrower prefab is inactive, so that the
// throwers it makes stand still.
Morrowcart::SpawnSlotHelper* NewThrowerSet(int32_t slots)
{
    OxlenEngine::GameObject* setObject = NewFieldTestObject("Kind 11 Set");
    auto* set = setObject->AddComponent<Morrowcart::SpawnSlotHelper>();
    auto* picture = setObject->AddComponent<SpriteUI::StateSprite>();
    picture->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(5);
    for (int32_t index = 0; index < 5; ++index)
    {
        auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
        definition->ConstructWithName(Morrowcart::NewString("Picture" + std::to_string(index)));
        definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(1);
        auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
        frame->ConstructDefault();
        (*definition->frameObjects)[0] = frame;
        (*picture->states)[index] = definition;
    }
    set->slotSprite = picture;
    set->playerStart = NewFieldTestObject("Player Start");
    set->playerStart->get_transform()->set_position(OxlenEngine::Vector3{60.0f, -30.0f, 0.0f});
    set->playerStart->get_transform()->SetParent(setObject->get_transform(), true);
    set->partnerStart = NewFieldTestObject("Partner Start");
    set->partnerStart->get_transform()->set_position(OxlenEngine::Vector3{-40.0f, 10.0f, 0.0f});
    set->spawnSlots = Morrowcart::NewArray<OxlenEngine::GameObject*>(slots);
    for (int32_t slot = 0; slot < slots; ++slot)
    {
        OxlenEngine::GameObject* slotObject = NewFieldTestObject("Slot");
        slotObject->get_transform()->set_position(
            OxlenEngine::Vector3{-100.0f + 20.0f * static_cast<float>(slot), 80.0f, 0.0f});
        slotObject->get_transform()->SetParent(setObject->get_transform(), true);
        (*set->spawnSlots)[slot] = slotObject;
    }
    set->throwerPrefab = NewFieldTestObject("Thrower", false);
    set->throwerPrefab->AddComponent<OxlenEngine::BoxCollider>();
    set->throwerPrefab->AddComponent<Morrowcart::Thrower>();
    set->throwers = script_runtime::New<ScriptingList<OxlenEngine::GameObject*>>();
    return set;
}

// A field scene: the named flags (all clear unless a test sets them), the toggle list, a screen of 400 × 300
// world units, and a controller not yet awake whose scene references are all filled: two players with their
// actors, helper, partner, texts, bars, banners, hints, set prefabs and a drop table of twelve weights 1.
class FieldControllerTest : public GameSceneTest
{
protected:
    FieldControllerTest() : GameSceneTest(&RegisterFieldControllerTestImage) {}

    // A sound player on the inactive object "Sounds", with its music, effects and interface sources.
    static Morrowcart::SoundPlayer* NewSoundPlayer()
    {
        auto* sounds = NewFieldTestObject("Sounds", false)->AddComponent<Morrowcart::SoundPlayer>();
        sounds->musicSource = NewAudioSource("Music");
        sounds->effectsSource = NewAudioSource("Effects");
        sounds->interfaceSource = NewAudioSource("Interface");
        return sounds;
    }

    // The kit's sprites of the lives display make their mesh components.
    void RegisterFurtherClasses() override
    {
        GameSceneTest::RegisterFurtherClasses();
        RegisterRendererClass();
        RegisterMeshFilterClass();
        RegisterMeshRendererClass();
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        DestroySceneRendererList(nullptr);
    }

    void SetUp() override
    {
        GameSceneTest::SetUp();
        CreateSceneRendererList(nullptr);
        Morrowcart::FieldController::InitializeStatics();
        Morrowcart::GameStateStore::ScriptedRun = false;
        Morrowcart::GameStateStore::ScriptedStep = 0;
        Morrowcart::GameStateStore::OutcomeRecord = nullptr;
        Morrowcart::GameStateStore::RunMode = false;
        Morrowcart::GameStateStore::StartOption = 3;
        Morrowcart::GameStateStore::StoreIntC = 12;
        Morrowcart::GameStateStore::Supply8 = 7;
        Morrowcart::SceneController::GameTime = 100.0f;
        Morrowcart::SceneController::FieldSetupMode = 0;
        Morrowcart::SceneController::ScreenExtent = OxlenEngine::Vector2{400.0f, 300.0f};
        Morrowcart::SoundPlayer::instance = nullptr;
        Morrowcart::SceneController::FieldFlag = false;
        Morrowcart::SceneController::FieldLossFlag = false;
        Morrowcart::SceneController::ResumeCount = 0;
        Morrowcart::SceneController::LifeLossCount = 0;
        lives_hud_test::SetMembers({0, 0, 0, 0, 0});
        MakeFlagList();
        Morrowcart::NamedToggleList::Instance =
            FillToggleList(script_runtime::New<Morrowcart::NamedToggleList>(),
                           {{std::string(Morrowcart::FieldTexts::kSlowRunnersToggle).c_str(), false},
                            {std::string(Morrowcart::FieldTexts::kOnlyBucketAToggle).c_str(), false}});
        font = NewTestFontAsset("Font");
        barHolder = NewFieldTestObject("Bars", false);
        fieldObject = NewFieldTestObject("Field", false);
        field = fieldObject->AddComponent<Morrowcart::FieldController>();
        FillReferences();
    }

    void MakeFlagList()
    {
        const std::string_view names[4] = {
            Morrowcart::FieldTexts::kMildFlag, Morrowcart::FieldTexts::kPlentyFlag,
            Morrowcart::FieldTexts::kScarceFlag, Morrowcart::FieldTexts::kQuickBarsFlag};
        flags = script_runtime::New<Morrowcart::NamedFlagList>();
        flags->entries = Morrowcart::NewArray<Morrowcart::NamedFlag*>(4);
        for (size_t i = 0; i < 4; ++i)
        {
            auto* flag = script_runtime::New<Morrowcart::NamedFlag>();
            flag->name = Morrowcart::NewString(names[i]);
            (*flags->entries)[i] = flag;
        }
        Morrowcart::NamedFlagList::Instance = flags;
    }
    void SetFlags(std::vector<bool> set)
    {
        for (size_t i = 0; i < set.size(); ++i)
            (*flags->entries)[i]->isSet = set[i];
    }

    Morrowcart::DirectionalActor* NewActor(const char* name)
    {
        return NewFieldTestObject(name)->AddComponent<Morrowcart::DirectionalActor>();
    }
    OxlenEngine::Component* NewMark(const char* name) { return NewFieldTestObject(name)->get_transform(); }
    // A bar below an inactive holder: the kit's control never wakes (its observer needs the scene's tags).
    SpriteUI::UISlider* NewBar(const char* name)
    {
        OxlenEngine::GameObject* bar = NewFieldTestObject(name);
        bar->get_transform()->SetParent(barHolder->get_transform());
        return bar->AddComponent<SpriteUI::UISlider>();
    }
    static std::string LabelText(SpriteUI::SpriteText* text)
    {
        return script_runtime::StringToUtf8(text->get_Text());
    }

    void FillReferences()
    {
        playerA = NewActor("Player A");
        playerB = NewActor("Player B");
        field->playerObjectA = playerA->get_gameObject();
        field->playerObjectB = playerB->get_gameObject();
        field->helperObject = NewFieldTestObject("Helper");
        field->partnerObject = NewFieldTestObject("Partner");
        field->supplyText = NewTestLabel("Supply", font);
        field->statusText = NewTestLabel("Status", font);
        field->barA = NewBar("Bar A");
        field->barB = NewBar("Bar B");
        field->conditionBar = NewBar("Condition");
        field->bannerA = NewMark("Banner A");
        field->bannerB = NewMark("Banner B");
        field->practiceHintA = NewMark("Hint A");
        field->practiceHintC = NewMark("Hint C");
        field->practiceGuide = NewMark("Guide");
        field->marker = NewFieldTestObject("Marker");
        setPrefab = NewFieldTestObject("Set", false);
        for (OxlenEngine::GameObject** prefab :
             {&field->kind5SetPrefab, &field->kind7SetPrefab, &field->kind7PracticeSetPrefab,
              &field->kind7ExtraPrefab, &field->kind8SetPrefab, &field->kind9SetPrefab,
              &field->kind11SetPrefab, &field->kind12SetPrefab, &field->kind13SetPrefab,
              &field->kind15SetPrefab, &field->kind16SetPrefab, &field->kind19SetPrefab,
              &field->kind20SetPrefab})
            *prefab = setPrefab;
        // The kind-11 set holds twelve slots.
        field->kind11SetPrefab = NewThrowerSet(12)->get_gameObject();
        // The kind-12 set links its start point.
        field->kind12SetPrefab = NewFieldTestObject("Set", false);
        OxlenEngine::GameObject* start = NewFieldTestObject("Start");
        start->get_transform()->set_position(OxlenEngine::Vector3{30.0f, 40.0f, 0.0f});
        field->kind12SetPrefab->AddComponent<Morrowcart::ClearableLink>()->link = start;
        // The kind-16 set's mover holds the start point after its own fields.
        field->kind16SetPrefab = NewFieldTestObject("Set", false);
        OxlenEngine::GameObject* slideStart = NewFieldTestObject("Slide Start");
        slideStart->get_transform()->set_position(OxlenEngine::Vector3{60.0f, -20.0f, 0.0f});
        field->kind16SetPrefab->AddComponent<Morrowcart::SlideInMover>()->startPoint = slideStart;
        // The other kinds' sets hold the same start point, kinds 8 and 9 a partner point too.
        const auto newSetPrefab = [] { return NewFieldTestObject("Set", false); };
        field->kind5SetPrefab = newSetPrefab();
        field->kind5SetPrefab->AddComponent<Morrowcart::SlideInSet>()->startPoint = start;
        field->kind13SetPrefab = newSetPrefab();
        field->kind13SetPrefab->AddComponent<Morrowcart::CountdownText>()->startPoint = start;
        field->kind19SetPrefab = newSetPrefab();
        field->kind19SetPrefab->AddComponent<Morrowcart::Kind19Set>()->startPoint = start;
        // The climb race's set; its messages never run under the inactive controller.
        field->kind20SetPrefab = newSetPrefab();
        field->kind20SetPrefab->AddComponent<Morrowcart::ClimbRace>();
        OxlenEngine::GameObject* partnerPoint = NewFieldTestObject("Partner Point");
        partnerPoint->get_transform()->set_position(OxlenEngine::Vector3{-60.0f, 20.0f, 0.0f});
        for (OxlenEngine::GameObject** prefab : {&field->kind8SetPrefab, &field->kind9SetPrefab})
        {
            *prefab = newSetPrefab();
            auto* pair = (*prefab)->AddComponent<Morrowcart::RefPairSet>();
            pair->playerStart = start;
            pair->partnerPoint = partnerPoint;
        }
        field->weightedPrefabs = script_runtime::New<ScriptingList<Morrowcart::WeightedPrefab*>>();
        for (int i = 0; i < 12; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::WeightedPrefab>();
            entry->weight = 1.0f;
            field->weightedPrefabs->Add(entry);
        }
        field->fieldObjects = script_runtime::New<ScriptingList<Morrowcart::FieldObject*>>();
        field->lengthFactor = 1.0f;
        // Scenery of every terrain, the drop, the bonus and the practice copies: inactive, so that their
        // copies stay where they are placed.
        OxlenEngine::GameObject* placed = NewFieldTestObject("Placed Prefabs", false);
        const auto placedPrefab = [placed](const char* name, bool obstacle)
        {
            OxlenEngine::GameObject* prefab = NewFieldTestObject(name);
            prefab->get_transform()->SetParent(placed->get_transform());
            if (obstacle)
                prefab->AddComponent<Morrowcart::FieldObstacle>();
            else
                prefab->AddComponent<Morrowcart::FieldObject>();
            return prefab;
        };
        field->sceneryPrefabs = script_runtime::New<ScriptingList<OxlenEngine::GameObject*>>();
        field->sceneryAltPrefabs = script_runtime::New<ScriptingList<OxlenEngine::GameObject*>>();
        for (int32_t terrain = 0; terrain < 4; ++terrain)
        {
            OxlenEngine::GameObject* piece = placedPrefab("Scenery", true);
            piece->GetComponent<Morrowcart::FieldObstacle>()->terrainTagA = terrain;
            piece->GetComponent<Morrowcart::FieldObstacle>()->terrainTagB = terrain;
            field->sceneryPrefabs->Add(piece);
            field->sceneryAltPrefabs->Add(placedPrefab("Alternative Scenery", true));
        }
        // Kind 7's sets are their goals; kind 15's set holds its goal, found only among active children.
        for (OxlenEngine::GameObject** prefab : {&field->kind7SetPrefab, &field->kind7PracticeSetPrefab})
        {
            *prefab = newSetPrefab();
            (*prefab)->AddComponent<Morrowcart::FieldObject>();
        }
        field->kind15SetPrefab = NewFieldTestObject("Kind 15 Set");
        field->kind15SetPrefab->get_transform()->SetParent(placed->get_transform());
        field->kind15SetPrefab->AddComponent<Morrowcart::VariantSet>()->chosenA = start;
        OxlenEngine::GameObject* goal = NewFieldTestObject("Goal");
        goal->get_transform()->SetParent(field->kind15SetPrefab->get_transform());
        goal->AddComponent<Morrowcart::FieldObject>();
        field->dropPrefab = placedPrefab("Drop", false);
        field->bonusPrefab = placedPrefab("Bonus", false);
        field->practicePrefabA = placedPrefab("Practice A", true);
        field->practicePrefabB = placedPrefab("Practice B", true);
        // The practice finish: a thrower whose collider the kind-7 practice switches on.
        field->finishPrefab = NewFieldTestObject("Finish");
        field->finishPrefab->get_transform()->SetParent(placed->get_transform());
        field->finishPrefab->AddComponent<Morrowcart::ThrowerBody>();
        field->finishPrefab->AddComponent<OxlenEngine::SphereCollider>()->set_enabled(false);
        // The lives display's prefab: active below an inactive holder, so that only its copies run.
        Morrowcart::LivesHud* hudPrefab = lives_hud_test::NewLivesHud(NewFieldTestObject("Prefabs", false));
        hudPrefab->get_gameObject()->SetActive(true);
        field->livesHudPrefab = hudPrefab->get_gameObject();
    }

    // The controller woken with the flags as given (the rest clear).
    void Wake(std::vector<bool> set = {false, false, false, false})
    {
        SetFlags(set);
        fieldObject->SetActive(true);
    }
    std::vector<float> Weights() const
    {
        std::vector<float> weights;
        for (int32_t i = 0; i < field->weightedPrefabs->GetCount(); ++i)
            weights.push_back((*field->weightedPrefabs)[i]->weight);
        return weights;
    }
    // A kind-0 record: goal 3, scenery 2, level 4, terrain 1, duration 40, base weight 2, chance 0.5,
    // delay 6, extra time 7, length 1.5, as the run flow leaves it.
    static Morrowcart::ValueRecord* Record(int32_t kind, int32_t terrain = 1)
    {
        return Morrowcart::ValueRecord::Make(kind, 3, 2, 4, terrain, Morrowcart::NewString("Area"), 40.0f,
                                             2.0f, 0.5f, 6.0f, 7.0f, 1.5f);
    }

    OxlenEngine::TextAsset* font = nullptr;
    OxlenEngine::GameObject* barHolder = nullptr;
    Morrowcart::NamedFlagList* flags = nullptr;
    OxlenEngine::GameObject* fieldObject = nullptr;
    Morrowcart::FieldController* field = nullptr;
    Morrowcart::DirectionalActor* playerA = nullptr;
    Morrowcart::DirectionalActor* playerB = nullptr;
    OxlenEngine::GameObject* setPrefab = nullptr;
};

TEST_F(FieldControllerTest, WakingRegistersTheInstanceAndAppliesTheNamedFlagsAndThePlayMode)
{
    EXPECT_TRUE(Morrowcart::FieldController::AimInputOpen);
    EXPECT_FLOAT_EQ(field->blinkInterval, 1.0f);
    field->healthChange = -7;
    field->barFillRate = 10.0f;
    Wake({true, true, true, true});
    EXPECT_EQ(Morrowcart::FieldController::get_Instance(), field);
    EXPECT_EQ(field->healthChange, -5);
    EXPECT_EQ(Weights(), (std::vector<float>{1, 1, 1, 1, 4, 4, 4, 1, 1, 1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(field->barFillRate, 20.0f);
    EXPECT_EQ(field->barRefreshCountdown, 1);

    struct ModeCase
    {
        int32_t mode;
        int32_t health;
        float rate;
        int32_t countdown;
    };
    for (const ModeCase& c : {ModeCase{1, 7, 2.5f, 4}, ModeCase{2, 5, 4.0f, 1}, ModeCase{3, 0, 10.0f, 1}})
    {
        Morrowcart::SceneController::FieldSetupMode = c.mode;
        field->healthChange = 7;
        field->barFillRate = 10.0f;
        SetFlags({true, false, false, false});
        field->Awake();
        EXPECT_EQ(field->healthChange, 5) << c.mode;
        EXPECT_FLOAT_EQ(field->barFillRate, c.rate) << c.mode;
        EXPECT_EQ(field->barRefreshCountdown, c.countdown) << c.mode;
    }
}

TEST_F(FieldControllerTest, AMissingNamedFlagEndsTheWakeWithTheNullReferenceError)
{
    (*flags->entries)[1]->name = Morrowcart::NewString("Other");
    SetFlags({true, false, true, true});
    field->healthChange = 10;
    field->barFillRate = 10.0f;
    Morrowcart::SceneController::FieldSetupMode = 1;
    EXPECT_EQ(RaisedBy([&] { field->Awake(); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(Morrowcart::FieldController::get_Instance(), field);
    EXPECT_EQ(field->healthChange, 8);
    EXPECT_EQ(Weights(), std::vector<float>(12, 1.0f));
    EXPECT_FLOAT_EQ(field->barFillRate, 10.0f);
    EXPECT_EQ(field->barRefreshCountdown, 0);
}

TEST_F(FieldControllerTest, TheAreaRecordSetsTheFieldAndMapsTheTerrainType)
{
    Wake();
    field->terrainKind = 9;
    Morrowcart::FieldController::AimInputOpen = false;
    field->ApplyAreaRecord(Record(6));
    EXPECT_EQ(field->areaKind, 6);
    EXPECT_EQ(field->sceneryCount, 2);
    EXPECT_EQ(field->level, 4);
    EXPECT_EQ(field->goalCount, 3);
    EXPECT_FLOAT_EQ(field->weightA, 2.0f);
    EXPECT_FLOAT_EQ(field->weightB, 2.0f);
    EXPECT_FLOAT_EQ(field->specialWeight, 2.0f);
    EXPECT_FLOAT_EQ(field->weightC, 1.0f);
    EXPECT_FLOAT_EQ(field->weightD, 1.0f);
    EXPECT_FLOAT_EQ(field->eventChance, 0.5f);
    EXPECT_FLOAT_EQ(field->eventDelay, 6.0f);
    EXPECT_FLOAT_EQ(field->eventExtraTime, 7.0f);
    EXPECT_FLOAT_EQ(field->lengthFactor, 1.5f);
    EXPECT_FLOAT_EQ(field->duration, 40.0f);
    EXPECT_TRUE(Morrowcart::FieldController::AimInputOpen) << "the record's field takes the player's aim";

    // Terrain types 1 to 4 choose the scenery's terrain; any other keeps the scene's.
    const int32_t expected[6] = {9, 0, 3, 2, 1, 9};
    for (int32_t terrain = 0; terrain <= 5; ++terrain)
    {
        field->terrainKind = 9;
        Morrowcart::ValueRecord* record = Record(0, terrain);
        record->Variant = terrain;
        field->ApplyAreaRecord(record);
        EXPECT_EQ(field->terrainKind, expected[terrain]) << terrain;
    }
    Morrowcart::ValueRecord* shortField = Record(0);
    shortField->FloatE = 0.5f;
    field->ApplyAreaRecord(shortField);
    EXPECT_FLOAT_EQ(field->lengthFactor, 1.0f);
}

TEST_F(FieldControllerTest, CountsScaleByTheHourAndDropCountsRollAgainstTheLevelNumber)
{
    struct HourCase
    {
        int32_t count;
        int32_t hour;
        int32_t scaled;
    };
    for (const HourCase& c :
         {HourCase{10, 12, 5}, HourCase{10, 0, 15}, HourCase{10, 24, 15}, HourCase{10, 6, 10},
          HourCase{10, 18, 10}, HourCase{3, 11, 1}, HourCase{7, 3, 8}, HourCase{1, 12, 0}})
    {
        Morrowcart::GameStateStore::StoreIntC = c.hour;
        EXPECT_EQ(Morrowcart::FieldController::ScaleByHour(c.count), c.scaled) << c.count << " at " << c.hour;
    }

    struct RollCase
    {
        int32_t count;
        int32_t levelNumber;
        int32_t roll;
        int32_t drops;
    };
    for (const RollCase& c :
         {RollCase{0, 3, 0, 1}, RollCase{5, 1, 1, 6}, RollCase{5, 1, 0, 5}, RollCase{2, 4, 1, 1}})
    {
        Morrowcart::GameStateStore::StartOption = c.levelNumber;
        uint64_t seed = 1;
        for (;; ++seed)
        {
            SeedGlobalRandomState(seed);
            if (OxlenEngine::Random::RandomRangeInt(0, 2) == c.roll)
                break;
        }
        SeedGlobalRandomState(seed);
        EXPECT_EQ(Morrowcart::FieldController::RollDropCount(c.count), c.drops)
            << c.count << " roll " << c.roll;
    }

    const int32_t hours[12] = {3, 4, 7, 8, 16, 18, 19, 20, 22, 23, -1, 12};
    const int32_t texts[12] = {0, 1, 1, 2, 2, 3, 1, 1, 3, 0, 0, 3};
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(Morrowcart::FieldController::TimeOfDayIndex(hours[i]), texts[i]) << hours[i];
}

TEST_F(FieldControllerTest, StartTakesTheAreaRecordAndPlaysThePlayerAField)
{
    Wake();
    Morrowcart::GameStateStore::OutcomeRecord = Record(18);
    Morrowcart::GameStateStore::StoreIntC = 20;
    field->get_transform()->set_localPosition(OxlenEngine::Vector3{50.0f, 0.0f, 0.0f});
    field->Start();
    EXPECT_EQ(LabelText(field->statusText), "Twilight");
    EXPECT_EQ(LabelText(field->supplyText), "Shot: 7");
    EXPECT_FLOAT_EQ(field->endTime, 140.0f);
    EXPECT_FLOAT_EQ(field->startTime, 100.0f);
    EXPECT_FLOAT_EQ(field->totalWeight, 12.0f);
    EXPECT_FLOAT_EQ(field->get_transform()->get_localPosition().x, -150.0f);
    EXPECT_EQ(field->player, playerA);
    EXPECT_FALSE(playerB->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->helperObject->get_activeSelf());
    EXPECT_FALSE(field->partnerObject->get_activeSelf());
    EXPECT_FALSE(field->practiceHintA->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->practiceHintC->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->practiceGuide->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Morrowcart::FieldController::BarAFull);
    EXPECT_TRUE(Morrowcart::FieldController::BarBFull);
    EXPECT_EQ(field->activeBanner, field->bannerA);
    EXPECT_FALSE(field->conditionBar->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(field->barA->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->bannerA->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->bannerB->get_gameObject()->get_activeSelf());
    // The record's two scenery pieces of the terrain stand listed at free spots.
    ASSERT_EQ(field->fieldObjects->GetCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ((*field->fieldObjects)[i]->GetComponent<Morrowcart::FieldObstacle>()->terrainTagA, 0);
    EXPECT_TRUE(Morrowcart::FieldController::AimInputOpen);

    // A later field without a record keeps its scene's settings and the aim input as it was.
    Morrowcart::FieldController::AimInputOpen = false;
    fieldObject = NewFieldTestObject("Field", false);
    field = fieldObject->AddComponent<Morrowcart::FieldController>();
    FillReferences();
    field->duration = 25.0f;
    Wake();
    Morrowcart::GameStateStore::OutcomeRecord = nullptr;
    field->Start();
    EXPECT_EQ(field->areaKind, 0);
    EXPECT_FLOAT_EQ(field->endTime, 125.0f);
    EXPECT_FALSE(Morrowcart::FieldController::AimInputOpen);
    Morrowcart::FieldController::AimInputOpen = true;
}

TEST_F(FieldControllerTest, PracticeStepsReplaceTheAreaRecord)
{
    Wake();
    Morrowcart::GameStateStore::ScriptedRun = true;
    Morrowcart::GameStateStore::ScriptedStep = 1;
    Morrowcart::GameStateStore::OutcomeRecord = Record(0);
    field->Start();
    Morrowcart::ValueRecord* search = Morrowcart::GameStateStore::OutcomeRecord;
    EXPECT_EQ(search->Kind, 9);
    EXPECT_EQ(search->IntC + search->IntA + search->IntB, 0);
    EXPECT_FLOAT_EQ(search->FloatA + search->FloatB + search->FloatC + search->FloatD + search->FloatF, 0.0f);
    EXPECT_FLOAT_EQ(search->FloatE, 1.0f);
    EXPECT_EQ(Morrowcart::GameStateStore::Supply8, 999);
    EXPECT_TRUE(field->practiceHintA->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LabelText(field->supplyText), "");
    EXPECT_EQ(LabelText(field->statusText), "");
    EXPECT_FLOAT_EQ(field->duration, 0.0f);

    Morrowcart::GameStateStore::ScriptedStep = 81;
    Morrowcart::GameStateStore::Supply8 = 3;
    field->practiceGuide->get_gameObject()->SetActive(true);
    field->Start();
    Morrowcart::ValueRecord* guide = Morrowcart::GameStateStore::OutcomeRecord;
    EXPECT_EQ(guide->Kind, 7);
    EXPECT_EQ(guide->IntA, 12);
    EXPECT_EQ(guide->Variant, 1);
    EXPECT_EQ(guide->IntC + guide->IntB, 0);
    EXPECT_FLOAT_EQ(guide->FloatC, 5.0f);
    EXPECT_FLOAT_EQ(guide->FloatD, 35.0f);
    EXPECT_FLOAT_EQ(guide->FloatE, 1.5f);
    EXPECT_FLOAT_EQ(guide->FloatA + guide->FloatB + guide->FloatF, 0.0f);
    EXPECT_EQ(Morrowcart::GameStateStore::Supply8, 999);
    EXPECT_TRUE(field->practiceGuide->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->practiceHintA->get_gameObject()->get_activeSelf());
    // The kind-7 practice's finish: beside the player, at its speed, its collider on, under the controller.
    OxlenEngine::GameObject* finish = OxlenEngine::GameObject::Find(Morrowcart::NewString("Finish(Clone)"));
    ASSERT_TRUE(OxlenEngine::Object::op_Implicit(finish));
    const OxlenEngine::Vector3 player = playerA->get_transform()->get_position();
    const OxlenEngine::Vector3 at = finish->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, player.x + 100.0f);
    EXPECT_FLOAT_EQ(at.y, player.y + 100.0f);
    EXPECT_EQ(finish->get_transform()->get_parent(), field->get_transform());
    EXPECT_FLOAT_EQ(finish->GetComponent<Morrowcart::ThrowerBody>()->speed, playerA->speed);
    EXPECT_TRUE(finish->GetComponent<OxlenEngine::SphereCollider>()->get_enabled());
    // It follows the practice set's goal, a field length beyond it.
    auto* thrower = finish->GetComponent<Morrowcart::ThrowerBody>();
    ASSERT_NE(field->goalMarker, nullptr);
    EXPECT_EQ(field->goalMarker->get_transform()->get_parent(), field->get_transform());
    EXPECT_EQ(thrower->followedObject, field->goalMarker);
    EXPECT_FLOAT_EQ(thrower->target.x, field->goalMarker->get_transform()->get_position().x +
                                           Morrowcart::FieldController::FieldLength());
}

TEST_F(FieldControllerTest, EachAreaKindSetsUpItsWavesGoalPlayerAndSet)
{
    // The record: level 4, goal 3, duration 40; hour 12 halves a scaled level to 2; level number 3.
    struct KindCase
    {
        int32_t kind;
        bool playerB;
        int32_t level;
        float interval;
        int32_t budget;
        float nextSpawn;
        int32_t goal;
        int32_t pending;
        int32_t remaining;
        int32_t collect;
        int32_t mode;
        float duration;
        int32_t sets;
        bool statusCleared;
    };
    const float third = 40.0f / 3.0f;
    // Goal -1: the rolled drop count (1 + the roll), the player's targets one more.
    const KindCase cases[] = {
        {0, false, 2, third, 2, 0, -1, -1, -1, 0, 0, 40, 0, false},
        {17, false, 2, third, 2, 0, -1, -1, -1, 0, 0, 40, 0, false},
        {1, false, 4, 5, 4, 0, 3, 0, 3, 0, 0, 40, 1, true},
        {2, false, 4, 0, 0, 0, 3, 0, 0, 0, 0, 40, 0, false},
        {5, true, 4, 10, 4, 105, 3, 3, 3, 0, 0, 40, 1, true},
        {7, false, 2, third, 2, 0, 3, 0, 0, 0, 0, 40, 0, true},
        {8, false, 4, 8, 4, 0, 3, 0, 0, 4, 2, 40, 1, false},
        {9, false, 4, 8, 4, 0, 3, 0, 0, 4, 2, 40, 1, true},
        {11, false, 4, 0, 0, 0, 3, 0, 0, 0, 1, 40, 1, true},
        {12, true, 4, 8, 4, 101, 3, 3, 3, 4, 0, 40, 1, true},
        {13, true, 4, 2, 999, 101, 3, 0, 0, 4, 0, 40, 1, true},
        {15, false, 0, 0, 0, 0, 3, 0, 0, 0, 0, 40, 1, true},
        {16, true, 4, 5, 400, 101, 3, 3, 3, 4, 0, 40, 1, true},
        {18, false, 999, 4, 999, 0, 0, 0, 0, 0, 0, 40, 0, false},
        {19, true, 4, 0, 400, 101, 3, 3, 3, 4, 0, 0, 1, true},
        {20, false, 4, 0, 0, 0, 3, 3, 0, 0, 0, 0, 1, false},
    };
    // The scene's main camera, which kind 19 sets to clear nothing.
    DestroySceneRendererList(nullptr);
    EngineCameras cameras;
    cameras.Start();
    auto* scene = NewFieldTestObject("Scene Controller", false)->AddComponent<Morrowcart::SceneController>();
    Morrowcart::SceneController::Instance = scene;
    OxlenEngine::Camera* camera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));
    scene->mainCamera = camera;
    for (const KindCase& c : cases)
    {
        fieldObject = NewFieldTestObject("Field", false);
        field = fieldObject->AddComponent<Morrowcart::FieldController>();
        FillReferences();
        playerA->mode = 9;
        playerB->mode = 9;
        Wake();
        SeedGlobalRandomState(4);
        const int32_t rolled = 1 + OxlenEngine::Random::RandomRangeInt(0, 2);
        SeedGlobalRandomState(4);
        Morrowcart::GameStateStore::OutcomeRecord = Record(c.kind);
        field->Start();
        Morrowcart::DirectionalActor* expectedPlayer = c.playerB ? playerB : playerA;
        ASSERT_EQ(field->player, expectedPlayer) << c.kind;
        const int32_t goal = c.goal < 0 ? rolled : c.goal;
        EXPECT_EQ(field->level, c.level) << c.kind;
        EXPECT_FLOAT_EQ(field->spawnInterval, c.interval) << c.kind;
        EXPECT_EQ(field->spawnBudget, c.budget) << c.kind;
        EXPECT_FLOAT_EQ(field->nextSpawnTime, c.nextSpawn) << c.kind;
        EXPECT_EQ(field->goalCount, goal) << c.kind;
        EXPECT_EQ(field->pendingDrops, c.pending < 0 ? rolled : c.pending) << c.kind;
        EXPECT_EQ(field->player->remainingTargets, c.remaining < 0 ? rolled + 1 : c.remaining) << c.kind;
        if (c.kind != 11)
        {
            EXPECT_EQ(field->player->collectGoal, c.collect) << c.kind;
        }
        const int32_t untouchedMode = 9;
        const bool setsMode = c.kind == 1 || c.kind == 7 || c.kind == 8 || c.kind == 9 || c.kind == 11 ||
                              c.kind == 15 || c.kind == 20;
        EXPECT_EQ(field->player->mode, setsMode ? c.mode : untouchedMode) << c.kind;
        EXPECT_FLOAT_EQ(field->duration, c.duration) << c.kind;
        // Scenery in kinds 0, 1, 7, 17 and 18; the lives field's owed drops and three bonus objects too; kind
        // 7's set, its goal, is listed as well (the set column counts the unlisted children).
        const int32_t listed = c.kind == 1                                     ? 8
                               : c.kind == 7                                   ? 3
                               : (c.kind == 0 || c.kind == 17 || c.kind == 18) ? 2
                                                                               : 0;
        EXPECT_EQ(field->fieldObjects->GetCount(), listed) << c.kind;
        EXPECT_EQ(field->get_transform()->get_childCount() - listed, c.sets) << c.kind;
        // The goal: kind 7's set itself, listed beside the scenery; the one within kind 15's set.
        if (c.kind == 7)
        {
            ASSERT_NE(field->goalMarker, nullptr);
            EXPECT_EQ(field->goalMarker->get_transform()->get_parent(), field->get_transform());
            bool goalListed = false;
            for (int32_t i = 0; i < field->fieldObjects->GetCount(); ++i)
                goalListed = goalListed || (*field->fieldObjects)[i] == field->goalMarker;
            EXPECT_TRUE(goalListed);
        }
        else if (c.kind == 15)
        {
            ASSERT_NE(field->goalMarker, nullptr);
            EXPECT_EQ(Morrowcart::Utf8(field->goalMarker->get_gameObject()->get_name()), "Goal");
            EXPECT_EQ(field->goalMarker->get_transform()->get_parent(), field->kind15Set->get_transform());
        }
        else
            EXPECT_EQ(field->goalMarker, nullptr) << c.kind;
        if (c.statusCleared)
            EXPECT_EQ(LabelText(field->statusText), "") << c.kind;
        else
            EXPECT_EQ(LabelText(field->statusText), "Midday") << c.kind;
        EXPECT_EQ(field->activeBanner, c.playerB ? field->bannerB : field->bannerA) << c.kind;
        EXPECT_EQ(field->conditionBar->get_gameObject()->get_activeSelf(),
                  c.playerB && c.kind != 13 && c.kind != 19)
            << c.kind;
        EXPECT_EQ(field->barA->get_gameObject()->get_activeSelf(), !c.playerB) << c.kind;
        EXPECT_EQ(field->playerObjectA->get_activeSelf(), !c.playerB && c.kind != 20) << c.kind;
        EXPECT_FLOAT_EQ(playerB->get_transform()->get_localScale().x, c.kind == 19 ? -1.0f : 1.0f) << c.kind;
        EXPECT_EQ(field->kind7Extra != nullptr, c.kind == 7) << c.kind;
        if (c.kind == 1)
        {
            // The lives display is made below the controller and the player starts at its respawn marker.
            ASSERT_NE(field->livesHud, nullptr);
            EXPECT_EQ(field->livesHud->get_transform()->get_parent(), field->get_transform());
            EXPECT_EQ(field->livesHud->lives, 5);
            const OxlenEngine::Vector3 at = field->player->get_transform()->get_position();
            EXPECT_FLOAT_EQ(at.x, lives_hud_test::kRespawnPoint.x);
            EXPECT_FLOAT_EQ(at.y, lives_hud_test::kRespawnPoint.y);
            EXPECT_EQ(Morrowcart::FieldController::GetLivesHud(), field->livesHud) << "made once";
        }
        if (c.kind == 11)
        {
            // Level 4: three to five throwers in the set below the controller, the player at its start.
            ASSERT_NE(field->kind11Set, nullptr);
            EXPECT_EQ(field->kind11Set->get_transform()->get_parent(), field->get_transform());
            const int32_t throwers = field->kind11Set->throwers->GetCount();
            EXPECT_GE(throwers, 3);
            EXPECT_LE(throwers, 5);
            EXPECT_EQ(field->player->collectGoal, throwers);
            const OxlenEngine::Vector3 start = field->kind11Set->playerStart->get_transform()->get_position();
            EXPECT_FLOAT_EQ(field->player->get_transform()->get_position().x, start.x);
            EXPECT_FLOAT_EQ(field->player->get_transform()->get_position().y, start.y);
        }
        const std::vector<std::pair<int32_t, OxlenEngine::Component*>> kindSets = {
            {5, field->kind5Set},   {8, field->kind8Set},   {9, field->kind9Set},  {12, field->kind12Set},
            {13, field->kind13Set}, {15, field->kind15Set}, {19, field->kind19Set}};
        for (const auto& [kind, set] : kindSets)
        {
            EXPECT_EQ(set != nullptr, kind == c.kind) << c.kind << " holds the set of kind " << kind;
            if (kind != c.kind)
                continue;
            // The set's copy is the controller's child, and the player starts at its start point; in kinds 8
            // and 9 it is only moved there.
            EXPECT_EQ(set->get_transform()->get_parent(), field->get_transform()) << c.kind;
            EXPECT_FLOAT_EQ(field->player->get_transform()->get_position().x, 30.0f) << c.kind;
            EXPECT_FLOAT_EQ(field->player->get_transform()->get_position().y, 40.0f) << c.kind;
            EXPECT_FLOAT_EQ(field->player->target.y, kind == 8 || kind == 9 ? 0.0f : 40.0f) << c.kind;
        }
        EXPECT_EQ(field->kind20Runner != nullptr, c.kind == 20) << c.kind;
        const bool setSpeed = c.kind == 12 || c.kind == 13 || c.kind == 16 || c.kind == 19;
        EXPECT_FLOAT_EQ(field->player->speed, setSpeed ? 150.0f : 0.0f) << c.kind;
        // Kind 19's camera clears nothing; the others leave it as it was (the sky).
        EXPECT_EQ(static_cast<int32_t>(camera->get_clearFlags()), c.kind == 19 ? 4 : 1) << c.kind;
        camera->set_clearFlags(static_cast<OxlenEngine::CameraClearFlags>(1));
        if (c.kind == 20)
        {
            EXPECT_EQ(field->kind20Runner->get_transform()->get_parent(), field->get_transform());
        }
        if (c.kind == 16)
        {
            // The kind-16 set is its slide-in mover, whose start point the player starts at.
            ASSERT_NE(field->kind16Set, nullptr);
            EXPECT_EQ(field->kind16Set->get_transform()->get_parent(), field->get_transform());
            EXPECT_FLOAT_EQ(field->player->get_transform()->get_position().x, 60.0f);
            EXPECT_FLOAT_EQ(field->player->target.y, -20.0f);
        }
    }
    Morrowcart::SceneController::Instance = nullptr;
}

TEST_F(FieldControllerTest, ALivesFieldStartedAgainAfterTheRunsEventKeepsTheRemainingTargets)
{
    Morrowcart::SceneController::FieldLossFlag = true;
    Morrowcart::SceneController::ResumeCount = 2;
    Wake();
    Morrowcart::GameStateStore::OutcomeRecord = Record(1);
    field->Start();
    EXPECT_EQ(field->player->remainingTargets, 2);
    EXPECT_EQ(field->pendingDrops, 0);
}

TEST_F(FieldControllerTest, AKind5FieldAtLevel0HasNoFiniteIntervalAndNoBudget)
{
    Wake();
    Morrowcart::ValueRecord* record = Record(5);
    record->IntB = 0;
    Morrowcart::GameStateStore::OutcomeRecord = record;
    field->Start();
    EXPECT_TRUE(std::isinf(field->spawnInterval));
    EXPECT_EQ(field->spawnBudget, 0);
}

TEST_F(FieldControllerTest, TheStartMusicIsTheKindsClipOrOneDrawnFromTheStartClips)
{
    StartAudio();
    auto* sounds = NewSoundPlayer();
    sounds->musicVolume = 0.8f;
    sounds->get_gameObject()->SetActive(true);
    ReportCapture reports;
    reports.Ignore("Music change: ", "the music changes' lines");
    reports.IgnoreMode(kReportScriptLog, "the music changes' lines");

    OxlenEngine::AudioClip* kind1 = NewClip("Kind 1", 1.0f);
    OxlenEngine::AudioClip* sets = NewClip("Sets", 1.0f);
    OxlenEngine::AudioClip* climb = NewClip("Climb", 1.0f);
    OxlenEngine::AudioClip* practice = NewClip("Practice", 1.0f);
    auto* startClips = Morrowcart::NewArray<OxlenEngine::AudioClip*>(2);
    (*startClips)[0] = NewClip("Start 0", 1.0f);
    (*startClips)[1] = NewClip("Start 1", 1.0f);
    SeedGlobalRandomState(6);
    OxlenEngine::AudioClip* drawn =
        (*startClips)[static_cast<size_t>(OxlenEngine::Random::RandomRangeInt(0, 2))];
    struct MusicCase
    {
        int32_t kind;
        bool practiceRun;
        int32_t step;
        OxlenEngine::AudioClip* expected;
    };
    for (const MusicCase& c :
         {MusicCase{1, false, 0, kind1}, MusicCase{11, false, 0, sets}, MusicCase{16, false, 0, sets},
          MusicCase{20, false, 0, climb}, MusicCase{4, false, 0, drawn}, MusicCase{0, true, 1, practice},
          MusicCase{0, true, 5, nullptr}})
    {
        fieldObject = NewFieldTestObject("Field", false);
        field = fieldObject->AddComponent<Morrowcart::FieldController>();
        FillReferences();
        field->startClipKind1 = kind1;
        field->startClipSets = sets;
        field->startClipKind20 = climb;
        field->practiceClip = practice;
        field->startClips = startClips;
        Wake();
        sounds->musicSource->Stop();
        sounds->musicSource->set_clip(nullptr);
        Morrowcart::GameStateStore::ScriptedRun = c.practiceRun;
        Morrowcart::GameStateStore::ScriptedStep = c.step;
        Morrowcart::GameStateStore::OutcomeRecord = c.practiceRun ? nullptr : Record(c.kind);
        field->areaKind = c.kind;
        SeedGlobalRandomState(6);
        field->Start();
        EXPECT_EQ(sounds->musicSource->get_clip(), c.expected) << c.kind << " step " << c.step;
    }
}

TEST_F(FieldControllerTest, TheFieldSpansItsLengthAndHeightAndObjectsTestNearnessInASquare)
{
    Wake();
    field->lengthFactor = 2.5f;
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::HalfFieldWidth(), 200.0f);
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::HalfFieldHeight(), 150.0f);
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::FieldLength(), 1000.0f);
    const OxlenEngine::Vector3 clamped =
        Morrowcart::FieldObject::ClampToField(OxlenEngine::Vector3{-5, 10000, 3});
    EXPECT_FLOAT_EQ(clamped.x, 0.0f);
    EXPECT_FLOAT_EQ(clamped.y, 150.0f);
    EXPECT_FLOAT_EQ(clamped.z, 3.0f);
    const OxlenEngine::Vector3 far =
        Morrowcart::FieldObject::ClampToField(OxlenEngine::Vector3{2000, -400, 0});
    EXPECT_FLOAT_EQ(far.x, 1000.0f);
    EXPECT_FLOAT_EQ(far.y, -150.0f);

    auto* object = NewFieldTestObject("Rock")->AddComponent<Morrowcart::FieldObject>();
    object->sizeFactor = 4.0f;
    object->get_transform()->set_localScale(OxlenEngine::Vector3{2.0f, 1.0f, 1.0f});
    object->get_transform()->set_position(OxlenEngine::Vector3{10.0f, 20.0f, 5.0f});
    EXPECT_FLOAT_EQ(object->GetRadius(), 8.0f);
    // r + margin = 10: the bounds count on both axes, z does not.
    EXPECT_TRUE(object->IsNear(OxlenEngine::Vector3{20.0f, 10.0f, -50.0f}, 2.0f));
    EXPECT_TRUE(object->IsNear(OxlenEngine::Vector3{0.0f, 30.0f, 0.0f}, 2.0f));
    EXPECT_FALSE(object->IsNear(OxlenEngine::Vector3{20.5f, 20.0f, 5.0f}, 2.0f));
    EXPECT_FALSE(object->IsNear(OxlenEngine::Vector3{10.0f, 30.5f, 5.0f}, 2.0f));
}

TEST_F(FieldControllerTest, RemovingAnObjectReleasesOnlyItsOwnEntryAndWaveObjectsAreCounted)
{
    Wake();
    auto* own = NewFieldTestObject("Own")->AddComponent<Morrowcart::FieldObject>();
    auto* other = NewFieldTestObject("Other")->AddComponent<Morrowcart::FieldObject>();
    field->fieldObjects->Add(own);
    field->fieldObjects->Add(other);
    own->Remove(other->get_gameObject());
    EXPECT_EQ(field->fieldObjects->GetCount(), 2);
    own->Remove(own->get_gameObject());
    ASSERT_EQ(field->fieldObjects->GetCount(), 1);
    EXPECT_EQ((*field->fieldObjects)[0], other);

    OxlenEngine::GameObject* runnerPrefab = NewFieldTestObject("Runner", false);
    runnerPrefab->AddComponent<Morrowcart::ChaseRunner>()->speed = 50.0f;
    field->spawnParent = NewFieldTestObject("Waves");
    field->player = playerA;
    Morrowcart::GameStateStore::StartOption = 1;
    OxlenEngine::GameObject* copy = field->SpawnAt(runnerPrefab, OxlenEngine::Vector3{30.0f, 40.0f, 0.0f});
    EXPECT_EQ(copy->get_transform()->get_parent(), field->spawnParent->get_transform());
    EXPECT_FLOAT_EQ(copy->get_transform()->get_position().x, 30.0f);
    EXPECT_EQ(field->activeCount, 1);
    ASSERT_EQ(field->fieldObjects->GetCount(), 2);
    auto* runner = copy->GetComponent<Morrowcart::ChaseRunner>();
    EXPECT_EQ((*field->fieldObjects)[1], runner);
    EXPECT_EQ(runner->linkedActor, playerA);
    EXPECT_FLOAT_EQ(runner->speed, 40.0f) << "level number 1: four fifths";
    Morrowcart::FieldController::OnObjectGone();
    EXPECT_EQ(field->activeCount, 0);
    // The removals take effect at the end of the frame.
    RunFrame();
    EXPECT_FALSE(OxlenEngine::Object::op_Implicit(own));
    EXPECT_FALSE(OxlenEngine::Object::op_Implicit(other));
}

TEST_F(FieldControllerTest, RunnerSpeedFollowsPracticeLevelNumberToggleAndKind)
{
    Wake();
    struct SpeedCase
    {
        bool practice;
        int32_t levelNumber;
        bool slow;
        int32_t kind;
        float speed;
        float expected;
    };
    for (const SpeedCase& c :
         {SpeedCase{true, 1, true, 9, 100, 30}, SpeedCase{false, 1, true, 9, 100, 80 * 0.9f / 1.75f},
          SpeedCase{false, 2, false, 0, 100, 90}, SpeedCase{false, 3, false, 0, 100, 100},
          SpeedCase{false, 4, false, 0, 100, 110}, SpeedCase{false, 3, false, 8, 70, 40}})
    {
        Morrowcart::GameStateStore::ScriptedRun = c.practice;
        Morrowcart::GameStateStore::StartOption = c.levelNumber;
        (*Morrowcart::NamedToggleList::Instance->entries)[0]->on = c.slow;
        field->areaKind = c.kind;
        EXPECT_FLOAT_EQ(field->RunnerSpeed(c.speed), c.expected) << c.levelNumber << " " << c.kind;
    }
}

TEST_F(FieldControllerTest, PositionQueriesReadThePlayerAndReportAMissingOne)
{
    Wake();
    field->get_transform()->set_position(OxlenEngine::Vector3{-40.0f, 5.0f, 0.0f});
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::GetControllerPosition().x, -40.0f);
    field->player = playerA;
    playerA->get_transform()->set_localPosition(OxlenEngine::Vector3{12.0f, -3.0f, 0.5f});
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::GetChaseTarget().x, 12.0f);
    EXPECT_FLOAT_EQ(field->GetPlayerPosition().y, -3.0f);
    // With the scene flag the runners chase the lives display's flag object, offset as the player stands to
    // player A.
    field->player = playerB;
    playerB->get_transform()->set_localPosition(OxlenEngine::Vector3{12.0f, -3.0f, 0.5f});
    playerA->get_transform()->set_position(OxlenEngine::Vector3{2.0f, 1.0f, 0.5f});
    Morrowcart::SceneController::FieldFlag = true;
    field->livesHud = lives_hud_test::NewLivesHud();
    field->livesHud->flagObject->get_transform()->set_position(OxlenEngine::Vector3{100.0f, 50.0f, 0.0f});
    const OxlenEngine::Vector3 chased = Morrowcart::FieldController::GetChaseTarget();
    EXPECT_FLOAT_EQ(chased.x, 110.0f);
    EXPECT_FLOAT_EQ(chased.y, 46.0f);
    EXPECT_FLOAT_EQ(chased.z, 0.0f);
    Morrowcart::SceneController::FieldFlag = false;
    field->player = nullptr;
    ReportCapture reports;
    const OxlenEngine::Vector3 none = field->GetPlayerPosition();
    reports.ExpectReports({std::string(Morrowcart::FieldTexts::kNoPlayerError)});
    EXPECT_FLOAT_EQ(none.x + none.y + none.z, 0.0f);

    Morrowcart::FieldController::Instance->areaKind = 12;
    EXPECT_TRUE(Morrowcart::FieldController::UsesPlayerB());
    Morrowcart::FieldController::Instance->areaKind = 19;
    EXPECT_TRUE(Morrowcart::FieldController::UsesPlayerB());
    EXPECT_FALSE(field->LocksPlayerInput());
    Morrowcart::FieldController::Instance->areaKind = 7;
    EXPECT_FALSE(Morrowcart::FieldController::UsesPlayerB());
}

TEST_F(FieldControllerTest, TimeIsUpOnlyPastTheEndOfAFieldWithADuration)
{
    Wake();
    field->endTime = 100.0f;
    field->duration = 40.0f;
    EXPECT_FALSE(field->IsTimeUp());
    Morrowcart::SceneController::GameTime = 100.5f;
    EXPECT_TRUE(field->IsTimeUp());
    field->duration = 0.0f;
    EXPECT_FALSE(field->IsTimeUp());
}

// The controller's frame and its end, on a field with its result panels' object closed and five members.
class FieldEndTest : public FieldControllerTest
{
protected:
    void SetUp() override
    {
        FieldControllerTest::SetUp();
        Morrowcart::GameStateStore::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
        for (int32_t i = 0; i < 5; ++i)
        {
            (*Morrowcart::GameStateStore::Members)[i] = Morrowcart::NewMemberRecord();
            (*Morrowcart::GameStateStore::Members)[i]->Health = 50;
        }
        Morrowcart::GameStateStore::Condition = 60;
        for (bool* seen :
             {&Morrowcart::GameStateStore::FieldEventSeen0, &Morrowcart::GameStateStore::FieldEventSeen1,
              &Morrowcart::GameStateStore::FieldEventSeen2, &Morrowcart::GameStateStore::FieldEventSeen3,
              &Morrowcart::GameStateStore::FieldEventSeen4, &Morrowcart::GameStateStore::FieldEventSeen5})
            *seen = false;
        Morrowcart::RecordFactory::PendingAmount = 0;
        Morrowcart::GameStateStore::StageIndex = 0;
        Morrowcart::GameStateStore::FlagSetA = Morrowcart::NewArray<bool>(17);
        Morrowcart::GameStateStore::FlagSetB = Morrowcart::NewArray<bool>(11);
        NewFieldTestObject("Tracker")->AddComponent<Morrowcart::ProgressTracker>()->goals =
            Morrowcart::NewArray<Morrowcart::ProgressGoal*>(0);
        NewAvatarListWithPopups();
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        field->hud = result_hud_test::NewResultHud(font);
        field->kind11Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::SpawnSlotHelper>();
        field->kind16Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::SlideInMover>();
        field->kind16Set->mover = NewFieldTestObject("Mover");
        field->kind5Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::SlideInSet>();
        field->kind8Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::RefPairSet>();
        field->kind9Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::RefPairSet>();
        field->kind13Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::CountdownText>();
        field->kind12Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::ClearableLink>();
        // Hidden, as the field's start leaves the helper.
        field->helperObject->SetActive(false);
        Wake();
        field->healthChange = -10;
    }
    std::vector<OxlenEngine::GameObject*> ShownPanels() const
    {
        return result_hud_test::ShownPanels(*field->hud);
    }
    void CloseHud() { result_hud_test::CloseResultHud(*field->hud); }
    static std::vector<int32_t> Healths()
    {
        std::vector<int32_t> healths;
        for (int32_t i = 0; i < 5; ++i)
            healths.push_back((*Morrowcart::GameStateStore::Members)[i]->Health);
        return healths;
    }
    bool Ended() const
    {
        return !fieldObject->get_activeSelf() && field->hud->get_gameObject()->get_activeSelf();
    }
};

TEST_F(FieldEndTest, TheFrameEndsTheFieldAsASuccessOnceItsTimeIsUp)
{
    field->areaKind = 0;
    field->duration = 40.0f;
    field->endTime = 140.0f;
    field->Update();
    EXPECT_FALSE(Ended());
    Morrowcart::SceneController::GameTime = 140.5f;
    field->Update();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Healths(), std::vector<int32_t>(5, 50));
}

TEST_F(FieldEndTest, PlayerOnesActorMeetingAMarkerCEndsTheFieldAsASuccessAndAPlainColliderDoesNot)
{
    field->areaKind = 0;
    OxlenEngine::GameObject* actorObject = NewFieldTestObject("Aimer", false);
    auto* actor = actorObject->AddComponent<Morrowcart::AimingActor>();
    OxlenEngine::GameObject* plain = NewFieldTestObject("Crate");
    actor->OnTriggerEnter(plain->AddComponent<OxlenEngine::BoxCollider>());
    EXPECT_FALSE(Ended());
    OxlenEngine::GameObject* marker = NewFieldTestObject("Marker C");
    marker->AddComponent<Morrowcart::FieldMarkerC>();
    actor->OnTriggerEnter(marker->AddComponent<OxlenEngine::BoxCollider>());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(ShownPanels(), std::vector<OxlenEngine::GameObject*>{field->hud->haulPanel});
    EXPECT_EQ(Healths(), std::vector<int32_t>(5, 50)) << "a success leaves the party's health";
}

TEST_F(FieldEndTest, EachAreaKindAppliesItsOutcomeShowsItsPanelAndTheFieldIsSwitchedOff)
{
    using Hud = Morrowcart::FieldHud;
    struct Case
    {
        int32_t kind;
        bool success;
        std::vector<int32_t> healths;
        int32_t condition;
        OxlenEngine::Component* hiddenSet;
        OxlenEngine::GameObject* Hud::*panel;
    };
    const std::vector<int32_t> untouched(5, 50);
    const std::vector<int32_t> leaderHit{40, 50, 50, 50, 50};
    const Case cases[] = {{0, true, untouched, 60, nullptr, &Hud::haulPanel},
                          {4, true, untouched, 60, nullptr, &Hud::haulPanel},
                          {0, false, leaderHit, 60, nullptr, &Hud::failedHaulPanel},
                          {6, false, leaderHit, 60, nullptr, &Hud::failedHaulPanel},
                          {17, false, leaderHit, 60, nullptr, &Hud::failedHaulPanel},
                          {1, true, untouched, 60, nullptr, &Hud::routeWonPanel},
                          {5, true, untouched, 60, field->kind5Set, &Hud::wonPanelA},
                          {5, false, std::vector<int32_t>(5, 40), 60, field->kind5Set, &Hud::kind5LostPanel},
                          {7, true, untouched, 60, nullptr, &Hud::kind7WonPanel},
                          {7, false, leaderHit, 60, nullptr, &Hud::lostPanelB},
                          {8, true, untouched, 60, field->kind8Set, &Hud::wonPanelA},
                          {8, false, leaderHit, 50, field->kind8Set, &Hud::kind8LostPanel},
                          {9, true, untouched, 60, field->kind9Set, &Hud::wonPanelA},
                          {9, false, leaderHit, 60, field->kind9Set, &Hud::lostPanelB},
                          {11, true, untouched, 60, field->kind11Set, &Hud::kind11WonPanel},
                          {11, false, leaderHit, 60, field->kind11Set, &Hud::kind11LostPanel},
                          {12, false, untouched, 60, field->kind12Set, &Hud::lossesPanel},
                          {13, true, untouched, 60, field->kind13Set, &Hud::kind13Panel},
                          {15, true, untouched, 60, nullptr, &Hud::kind15WonPanel},
                          {15, false, leaderHit, 60, nullptr, &Hud::lostPanelB},
                          {16, true, untouched, 60, field->kind16Set, &Hud::wonPanelA},
                          {18, false, leaderHit, 60, nullptr, &Hud::lossesPanel},
                          // The climb's win leaves the leader down with 1, its loss kills the leader.
                          {20, true, {1, 50, 50, 50, 50}, 60, nullptr, &Hud::kind20WonPanel},
                          {20, false, {0, 50, 50, 50, 50}, 60, nullptr, nullptr}};
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "a health change's save logs its run text");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "a health change's save hands on without a life-cycle object");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.success ? " success" : " failure"));
        for (int32_t i = 0; i < 5; ++i)
        {
            (*Morrowcart::GameStateStore::Members)[i]->Health = 50;
            (*Morrowcart::GameStateStore::Members)[i]->Status = Morrowcart::MemberRecord::kWell;
        }
        Morrowcart::GameStateStore::Condition = 60;
        fieldObject->SetActive(true);
        CloseHud();
        if (c.hiddenSet != nullptr)
            c.hiddenSet->get_gameObject()->SetActive(true);
        field->areaKind = c.kind;
        Morrowcart::GameStateStore::StoreTextC = Morrowcart::NewString("Next area");
        Morrowcart::FieldController::EndField(c.success);
        EXPECT_TRUE(Ended());
        EXPECT_EQ(Morrowcart::Utf8(Morrowcart::GameStateStore::StoreTextC), "");
        EXPECT_EQ(Healths(), c.healths);
        EXPECT_EQ(Morrowcart::GameStateStore::Condition, c.condition);
        EXPECT_EQ(ShownPanels(), c.panel != nullptr
                                     ? std::vector<OxlenEngine::GameObject*>{field->hud->*c.panel}
                                     : std::vector<OxlenEngine::GameObject*>{});
        if (c.hiddenSet != nullptr)
        {
            EXPECT_FALSE(c.hiddenSet->get_gameObject()->get_activeSelf());
        }
    }
}

TEST_F(FieldEndTest, AKind19WinClearsTheMainCameraToItsColourAndCompletesTheCurrentEntry)
{
    // The cameras start rendering, whose renderer list takes the place of the fixture's.
    DestroySceneRendererList(nullptr);
    EngineCameras cameras;
    cameras.Start();
    auto* scene = NewFieldTestObject("Scene Controller", false)->AddComponent<Morrowcart::SceneController>();
    Morrowcart::SceneController::Instance = scene;
    OxlenEngine::Camera* camera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));
    scene->mainCamera = camera;
    field->areaKind = 19;
    Morrowcart::FieldController::EndField(true);
    Morrowcart::SceneController::Instance = nullptr;
    EXPECT_TRUE(Ended());
    EXPECT_EQ(static_cast<int32_t>(camera->get_clearFlags()), 2);
    EXPECT_EQ(ShownPanels(), std::vector<OxlenEngine::GameObject*>{field->hud->kind19WonPanel});
    ASSERT_EQ(Morrowcart::GameStateStore::GetCompletedEntries()->GetCount(), 1);
    EXPECT_EQ(Morrowcart::Utf8(field->hud->nextScene), Morrowcart::HudTexts::kRouteScene);
}

TEST_F(FieldEndTest, KindsThatOpenNoFieldLogTheirNameAndKind13KeepsAFifthOfItsScore)
{
    fieldObject->SetActive(true);
    field->areaKind = 14;
    ReportCapture reports;
    Morrowcart::FieldController::EndField(true);
    EXPECT_TRUE(reports.ExpectTexts(testing::ElementsAre("A field cannot end in area kind Kind14")));
    EXPECT_TRUE(Ended());
    fieldObject->SetActive(true);
    field->areaKind = 25;
    Morrowcart::FieldController::EndField(false);
    EXPECT_TRUE(reports.ExpectTexts(testing::ElementsAre("A field cannot end in area kind 25")));
    EXPECT_TRUE(Ended());

    fieldObject->SetActive(true);
    field->areaKind = 13;
    field->score = 27;
    Morrowcart::FieldController::EndField(false);
    EXPECT_EQ(Morrowcart::RecordFactory::PendingAmount, 5);
    EXPECT_FALSE(field->kind13Set->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Healths(), std::vector<int32_t>(5, 50));
}

TEST_F(FieldEndTest, APracticeFailureHidesOnlyTheKind9SetAndASuccessMarksTheFirstNewEvent)
{
    Morrowcart::GameStateStore::ScriptedRun = true;
    field->areaKind = 0;
    field->eventAHappened = true;
    Morrowcart::FieldController::EndField(false);
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(field->kind9Set->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Healths(), std::vector<int32_t>(5, 50));
    EXPECT_FALSE(Morrowcart::GameStateStore::FieldEventSeen2);
    EXPECT_EQ(ShownPanels(), std::vector<OxlenEngine::GameObject*>{field->hud->practicePanel});
    EXPECT_FALSE(Morrowcart::GameStateStore::ScriptedRun) << "the practice panel ends the practice";

    // The field's events are examined A, B, kind 5, C, D, special; the first not yet seen is marked alone.
    Morrowcart::GameStateStore::ScriptedRun = false;
    fieldObject->SetActive(true);
    field->eventBHappened = true;
    field->eventCHappened = true;
    Morrowcart::FieldController::EndField(true);
    EXPECT_TRUE(Morrowcart::GameStateStore::FieldEventSeen2);
    EXPECT_FALSE(Morrowcart::GameStateStore::FieldEventSeen1);
    fieldObject->SetActive(true);
    Morrowcart::FieldController::EndField(true);
    EXPECT_TRUE(Morrowcart::GameStateStore::FieldEventSeen1);
    EXPECT_FALSE(Morrowcart::GameStateStore::FieldEventSeen3);
    fieldObject->SetActive(true);
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the leader's health change saves and logs its run text");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the save hands on without a life-cycle object");
    Morrowcart::FieldController::EndField(false);
    EXPECT_FALSE(Morrowcart::GameStateStore::FieldEventSeen3);
}

// The lives field: the controller's lives display woken over the members' statuses, the player A standing
// at (30, 20) with two carried things, the loader prefab installed so that the run's event and its end load.
class LivesFieldTest : public FieldEndTest
{
protected:
    void SetUp() override
    {
        FieldEndTest::SetUp();
        InstallLoaderPrefab();
        Morrowcart::SceneController::CurrentLevelName = nullptr;
        Morrowcart::SceneController::SelectedMember = nullptr;
        Morrowcart::GameStateStore::OutcomeRecord = nullptr;
        field->areaKind = 1;
        field->player = playerA;
        playerA->remainingTargets = 3;
        reports.emplace();
        reports->IgnoreMode(kReportScriptLog, "the saves log their run text");
        reports->Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                        "the saves hand on without a life-cycle object");
    }
    // The display woken over the statuses, then the lives set as a test needs them.
    void WakeHud(const std::vector<int32_t>& statuses, int32_t lives)
    {
        lives_hud_test::SetMembers(statuses);
        hud = lives_hud_test::NewLivesHud();
        hud->get_gameObject()->SetActive(true);
        hud->lives = lives;
        field->livesHud = hud;
        playerA->get_transform()->set_position(OxlenEngine::Vector3{30.0f, 20.0f, 0.0f});
        playerA->carriedCount = 2;
    }
    bool AtRespawn() const
    {
        const OxlenEngine::Vector3 at = playerA->get_transform()->get_position();
        return at.x == lives_hud_test::kRespawnPoint.x && at.y == lives_hud_test::kRespawnPoint.y &&
               playerA->target.x == playerA->get_transform()->get_localPosition().x &&
               playerA->carriedCount == 0;
    }
    static std::string Loaded()
    {
        return Morrowcart::SceneController::CurrentLevelName != nullptr
                   ? Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName)
                   : "";
    }

    std::optional<ReportCapture> reports;
    Morrowcart::LivesHud* hud = nullptr;
};

TEST_F(LivesFieldTest, AFailureCostsALifeAndTheLastMemberStillWithThePartyWhileTheFieldGoesOn)
{
    struct Case
    {
        std::vector<int32_t> statuses;
        int32_t lives;
        std::vector<int32_t> after;
    };
    const Case cases[] = {{{0, 0, 0, 0, 0}, 5, {0, 0, 0, 0, 2}},
                          {{0, 0, 1, 2, 2}, 5, {0, 0, 2, 2, 2}},
                          {{0, 1, 0, 3, 0}, 4, {0, 1, 0, 3, 2}},
                          {{0, 2, 3, 2, 3}, 3, {0, 2, 3, 2, 3}},
                          {{1, 2, 2, 2, 2}, 2, {1, 2, 2, 2, 2}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "lives " << c.lives << ", member 4 status " << c.statuses[4]);
        WakeHud(c.statuses, c.lives);
        field->get_transform()->set_position(OxlenEngine::Vector3{-500.0f, 0.0f, 0.0f});
        Morrowcart::FieldController::EndField(false);
        EXPECT_FLOAT_EQ(field->get_transform()->get_position().x,
                        -Morrowcart::FieldController::HalfFieldWidth())
            << "the respawn rewinds the view";
        EXPECT_EQ(hud->lives, c.lives - 1);
        EXPECT_TRUE(hud->lifeLost);
        EXPECT_EQ(lives_hud_test::MemberStatuses(), c.after);
        EXPECT_TRUE(fieldObject->get_activeSelf()) << "the field goes on";
        EXPECT_FALSE(field->hud->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(AtRespawn());
        EXPECT_EQ(Loaded(), "") << "no event while more than one life is left";
    }
    std::vector<std::string> logged;
    for (const ReportCapture::Report& report : reports->Reports())
        if (report.text.starts_with("Lives lost: "))
            logged.push_back(report.text);
    // The count starts again when a display wakes over two or more members with the party.
    EXPECT_EQ(logged, (std::vector<std::string>{"Lives lost: 1", "Lives lost: 1", "Lives lost: 1",
                                                "Lives lost: 2", "Lives lost: 3"}));
    // The display shows the lives left: icons 0 held, the rest gone, no figure at one life.
    EXPECT_EQ(lives_hud_test::ShownAnimation((*hud->lifeIcons)[0]), 0);
    EXPECT_EQ(lives_hud_test::ShownAnimation((*hud->lifeIcons)[1]), 1);
    EXPECT_EQ(lives_hud_test::ShownAnimation((*hud->memberFigures)[0]), -2);
}

TEST_F(LivesFieldTest, TheLastLifeKillsTheMembersBeyondTheLeaderAndEndsTheRun)
{
    WakeHud({1, 0, 2, 0, 3}, 1);
    Morrowcart::FieldController::EndField(false);
    EXPECT_EQ(hud->lives, 0);
    EXPECT_EQ(lives_hud_test::MemberStatuses(), (std::vector<int32_t>{1, 3, 3, 3, 3}));
    ASSERT_NE(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
    EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->Kind, 20);
    EXPECT_EQ(Loaded(), Morrowcart::LookupTexts::kLevelL2);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::GameStateStore::StoreTextC), "");
    EXPECT_EQ(Morrowcart::SceneController::LifeLossCount, 0);
}

TEST_F(LivesFieldTest, TheLastLifeButOneSendsTheRunToItsEventOncePerRunAndThePlayerStillRespawns)
{
    WakeHud({0, 0, 0, 0, 0}, 2);
    Morrowcart::FieldController::EndField(false);
    Morrowcart::MemberRecord* marked = (*Morrowcart::GameStateStore::Members)[4];
    EXPECT_EQ(marked->Status, 2);
    EXPECT_TRUE(Morrowcart::SceneController::FieldLossFlag);
    EXPECT_EQ(Morrowcart::SceneController::ResumeCount, 3);
    EXPECT_EQ(Morrowcart::SceneController::SelectedMember, marked);
    ASSERT_NE(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
    EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->Kind, 2);
    EXPECT_EQ(Loaded(), Morrowcart::LookupTexts::kLevelL1);
    EXPECT_TRUE(AtRespawn());
    EXPECT_TRUE(fieldObject->get_activeSelf());

    // The field started again after the event: a second fall to one life sends the run nowhere.
    Morrowcart::GameStateStore::OutcomeRecord = nullptr;
    Morrowcart::SceneController::CurrentLevelName = nullptr;
    WakeHud({0, 0, 0, 0, 2}, 2);
    Morrowcart::FieldController::EndField(false);
    EXPECT_EQ((*Morrowcart::GameStateStore::Members)[3]->Status, 2);
    EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
    EXPECT_EQ(Loaded(), "");
    EXPECT_TRUE(AtRespawn());

    // Nobody left to mark: no event either, even in a new run.
    Morrowcart::SceneController::FieldLossFlag = false;
    WakeHud({0, 2, 2, 2, 2}, 2);
    Morrowcart::FieldController::EndField(false);
    EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
    EXPECT_FALSE(Morrowcart::SceneController::FieldLossFlag);
}

TEST_F(LivesFieldTest, ASuccessCostsNoLifeAndEndsTheField)
{
    WakeHud({0, 0, 0, 0, 0}, 5);
    Morrowcart::FieldController::EndField(true);
    EXPECT_EQ(hud->lives, 5);
    EXPECT_FALSE(hud->lifeLost);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(lives_hud_test::MemberStatuses(), std::vector<int32_t>(5, 0));
}

TEST_F(FieldEndTest, AKind18SuccessJoinsANewMemberNamedFromTheStoreAndSendsTheRunToItsEvent)
{
    InstallLoaderPrefab();
    Morrowcart::SceneController::CurrentLevelName = nullptr;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the run's event saves and logs its run text");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the save hands on without a life-cycle object");
    for (const char* stored : {"", "Ada"})
    {
        fieldObject->SetActive(true);
        field->areaKind = 18;
        Morrowcart::GameStateStore::SavedMemberName = Morrowcart::NewString(stored);
        Morrowcart::GameStateStore::OutcomeRecord = nullptr;
        Morrowcart::SceneController::CurrentLevelName = nullptr;
        Morrowcart::FieldController::EndField(true);
        const std::string name = std::string(*stored != '\0' ? stored : "Wanderer") + " the Younger";
        ASSERT_NE(Morrowcart::SceneController::SelectedMember, nullptr);
        EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::SelectedMember->Name), name);
        ASSERT_NE(Morrowcart::GameStateStore::OutcomeRecord, nullptr);
        EXPECT_EQ(Morrowcart::GameStateStore::OutcomeRecord->Kind, 2);
        EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
                  Morrowcart::LookupTexts::kLevelL1);
        EXPECT_TRUE(Ended());
        EXPECT_EQ(Healths(), std::vector<int32_t>(5, 50));
    }
}

TEST_F(FieldEndTest, AnEndAskedForWhileOneRunsReturnsAtOnceSoTheOutcomeAppliesOnce)
{
    field->hud->get_gameObject()->AddComponent<NestedEndProbe>();
    field->areaKind = 0;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the leader's health change saves and logs its run text");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the save hands on without a life-cycle object");
    Morrowcart::MemberLossHandler::LoseMember(false);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Healths(), (std::vector<int32_t>{40, 50, 50, 50, 50}));

    // Once the end is over, the next one runs again (the probe asks for a success when the hud is shown).
    fieldObject->SetActive(true);
    field->hud->get_gameObject()->SetActive(false);
    Morrowcart::FieldController::EndField(false);
    EXPECT_EQ(Healths(), (std::vector<int32_t>{30, 50, 50, 50, 50}));
}

TEST_F(FieldEndTest, EventsCAndDUnlockTheirStepsAndTheListedEntryOnASuccess)
{
    ReportCapture reports;
    IgnorePopupLines(reports);
    reports.IgnoreMode(kReportScriptLog, "the unlocks save and log");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the saves hand on without a life-cycle object");
    field->areaKind = 17;
    field->eventCHappened = true;
    field->eventDHappened = true;
    Morrowcart::GameStateStore::FieldEventSeen3 = true;
    Morrowcart::FieldController::EndField(true);
    EXPECT_TRUE(Morrowcart::GameStateStore::FieldEventSeen4) << "C seen already: D is the first new one";
    EXPECT_TRUE((*Morrowcart::GameStateStore::FlagSetB)[5]);
    EXPECT_TRUE((*Morrowcart::GameStateStore::FlagSetB)[3]);
    EXPECT_TRUE((*Morrowcart::GameStateStore::FlagSetA)[9]);
    EXPECT_TRUE(Ended());
}
} // namespace

namespace
{
bool FieldDevelopmentBuild()
{
    return true;
}

// The slots keep the function they resolved: forgotten, the next call resolves the registered one.
void ForgetFieldBindingSlots()
{
    for (std::span<OxlenEngine::NamedBindingSlot> table : OxlenEngine::AllBindingSlotTables())
        for (OxlenEngine::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}

TEST_F(FieldEndTest, InADebugBuildWGoingDownWhileRightShiftIsHeldEndsTheField)
{
    ForgetFieldBindingSlots();
    RegisterBinding("OxlenEngine.Debug::get_isDebugBuild",
                    reinterpret_cast<const void*>(&FieldDevelopmentBuild));
    ASSERT_TRUE(OxlenEngine::Debug::get_isDebugBuild());
    field->areaKind = 0;
    field->duration = 0.0f;
    GetInputManager().SetKeyState(119, true);
    field->Update();
    EXPECT_FALSE(Ended()) << "W without right shift";
    GetInputManager().SetKeyState(119, false);
    RunFrame();
    GetInputManager().SetKeyState(303, true);
    GetInputManager().SetKeyState(119, true);
    field->Update();
    EXPECT_TRUE(Ended());
    GetInputManager().SetKeyState(119, false);
    GetInputManager().SetKeyState(303, false);
    ForgetFieldBindingSlots();
}
} // namespace

namespace
{
using OxlenEngine::Vector3;

// The field awake in kind 0 with a player, a spawn parent and a prefab per bucket (inactive, so that the
// copies stay still): each a chase runner of speed 100 and radius 0 named by its bucket, the special one a
// field body. Only the common bucket weighs (1) until a test says otherwise; the budget is 10.
class FieldWaveTest : public FieldControllerTest
{
protected:
    void SetUp() override
    {
        FieldControllerTest::SetUp();
        Wake();
        field->player = playerA;
        field->spawnParent = NewFieldTestObject("Waves");
        field->areaKind = 0;
        field->spawnBudget = 10;
        field->maxActive = 10;
        field->commonWeight = 1.0f;
        field->weightA = field->weightB = field->weightC = field->weightD = field->specialWeight = 0.0f;
        field->commonPrefab = NewRunnerPrefab("Common");
        field->prefabA = NewRunnerPrefab("A");
        field->prefabAAlt = NewRunnerPrefab("A alt");
        field->prefabB = NewRunnerPrefab("B");
        field->prefabC = NewRunnerPrefab("C");
        field->prefabD = NewRunnerPrefab("D");
        field->rareCommonPrefab = NewRunnerPrefab("Rare");
        field->kind18Prefab = NewRunnerPrefab("Kind 18");
        field->specialPrefab = NewFieldTestObject("Special", false);
        field->specialPrefab->AddComponent<Morrowcart::CarrierBody>()->speed = 100.0f;
        SeedGlobalRandomState(7);
    }
    static OxlenEngine::GameObject* NewRunnerPrefab(const char* name)
    {
        OxlenEngine::GameObject* prefab = NewFieldTestObject(name, false);
        prefab->AddComponent<Morrowcart::ChaseRunner>()->speed = 100.0f;
        return prefab;
    }
    // The names of the spawn parent's children, in order, the "(Clone)" dropped.
    std::vector<std::string> Spawned() const
    {
        std::vector<std::string> names;
        OxlenEngine::Transform* parent = field->spawnParent->get_transform();
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
        {
            std::string name =
                script_runtime::StringToUtf8(parent->GetChild(i)->get_gameObject()->get_name());
            names.push_back(name.substr(0, name.find("(Clone)")));
        }
        return names;
    }
    // A field object of the radius at the world point, listed.
    Morrowcart::FieldObject* ListObject(Vector3 at, float radius)
    {
        auto* object = NewFieldTestObject("Listed")->AddComponent<Morrowcart::FieldObject>();
        object->sizeFactor = radius;
        object->get_transform()->set_position(at);
        field->fieldObjects->Add(object);
        return object;
    }
};

TEST_F(FieldWaveTest, ABudgetStopsTheWavesOutsidePracticeAndEachPassCostsOneEvenWhenNothingSpawns)
{
    field->spawnBudget = 2;
    field->SpawnWave(5);
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"Common", "Common"}));
    EXPECT_EQ(field->spawnBudget, 0);
    EXPECT_EQ(field->activeCount, 2);

    // In practice the budget does not stop the spawner, and goes negative.
    Morrowcart::GameStateStore::ScriptedRun = true;
    field->SpawnWave(3);
    EXPECT_EQ(Spawned().size(), 5u);
    EXPECT_EQ(field->spawnBudget, -3);
    Morrowcart::GameStateStore::ScriptedRun = false;

    // Kind 18 with five live wave objects: a common draw spawns nothing, and costs one.
    field->areaKind = 18;
    field->spawnBudget = 3;
    field->SpawnWave(1);
    EXPECT_EQ(Spawned().size(), 5u);
    EXPECT_EQ(field->spawnBudget, 2);
    field->activeCount = 4;
    field->SpawnWave(1);
    EXPECT_EQ(Spawned().back(), "Kind 18");

    // A draw beyond every bucket (a weight that is not a number never compares) is reported and costs one.
    field->areaKind = 0;
    field->commonWeight = std::nanf("");
    ReportCapture reports;
    field->SpawnWave(1);
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::FieldTexts::kWaveDrawError))));
    EXPECT_EQ(Spawned().size(), 6u);
    EXPECT_EQ(field->spawnBudget, 0);
}

TEST_F(FieldWaveTest, TheBucketsTakeTheirPrefabsAndTheSpecialOneIsFreeInKind0)
{
    struct Case
    {
        int32_t kind;
        float special, a, b, c, d;
        bool toggleOption, onlyA, blocked;
        const char* expected;
    };
    // Each case weighs one bucket (the common one 0): the draw lands in it.
    const Case cases[] = {
        {4, 0, 1, 0, 0, 0, false, false, false, "A"},      {4, 0, 1, 0, 0, 0, true, false, false, "A alt"},
        {4, 0, 0, 1, 0, 0, false, false, false, "B"},      {4, 0, 0, 0, 0, 1, false, false, false, "D"},
        {4, 0, 0, 1, 0, 0, false, true, false, "A"},       {4, 1, 0, 0, 0, 0, false, false, false, "A"},
        {8, 0, 0, 0, 0, 1, false, false, false, "Common"}, {17, 0, 0, 0, 0, 0, false, false, false, "Rare"},
    };
    for (const Case& c : cases)
    {
        field->areaKind = c.kind;
        field->specialWeight = c.special;
        field->weightA = c.a;
        field->weightB = c.b;
        field->weightC = c.c;
        field->weightD = c.d;
        field->commonWeight = c.kind == 8 || c.kind == 17 ? 1.0f : 0.0f;
        Morrowcart::GameStateStore::ToggleOption = c.toggleOption;
        (*Morrowcart::NamedToggleList::Instance->entries)[1]->on = c.onlyA;
        field->SpawnWave(1);
        EXPECT_EQ(Spawned().back(), c.expected) << "kind " << c.kind;
    }
    // Kinds 8 and 9 lose bucket D for good.
    EXPECT_EQ(field->weightD, 0.0f);

    // Bucket C counts only while the run is blocked (never outside the run mode).
    field->areaKind = 4;
    field->weightC = 1.0f;
    field->commonWeight = 1.0f;
    field->SpawnWave(1);
    EXPECT_EQ(field->weightC, 0.0f);
    EXPECT_EQ(Spawned().back(), "Common");

    // Kind 0 drawing inside the special bucket: the special copy under the controller at the level's
    // speed, listed but not counted, the budget kept.
    field->areaKind = 0;
    field->specialWeight = 1.0f;
    field->commonWeight = 0.0f;
    Morrowcart::GameStateStore::StartOption = 1;
    const int32_t budget = field->spawnBudget;
    const int32_t active = field->activeCount;
    const size_t spawned = Spawned().size();
    field->SpawnWave(1);
    EXPECT_EQ(field->spawnBudget, budget);
    EXPECT_EQ(field->activeCount, active);
    EXPECT_EQ(Spawned().size(), spawned);
    auto* special = (*field->fieldObjects)[field->fieldObjects->GetCount() - 1];
    EXPECT_EQ(special->get_transform()->get_parent(), field->get_transform());
    auto* carrier = OxlenEngine::AsInstanceOf<Morrowcart::CarrierBody>(special);
    ASSERT_NE(carrier, nullptr) << "the special copy is the prefab's carrier";
    EXPECT_FLOAT_EQ(carrier->speed, 80.0f);
    EXPECT_EQ(carrier->GetComponent<Morrowcart::ChaseRunner>(), nullptr);
}

TEST_F(FieldWaveTest, KindOneTakesPrefabCOnceSixTargetsAreDoneAndTheSceneFlagLeavesOnlyTheCommonBucket)
{
    field->areaKind = 1;
    field->goalCount = 10;
    playerA->remainingTargets = 5;
    field->specialWeight = 5.0f;
    field->SpawnWave(1);
    EXPECT_EQ(Spawned().back(), "Common");
    EXPECT_EQ(field->specialWeight, 0.0f) << "kind 1 has no special bucket";
    playerA->remainingTargets = 4;
    field->SpawnWave(1);
    EXPECT_EQ(Spawned().back(), "C");

    field->areaKind = 4;
    Morrowcart::SceneController::FieldFlag = true;
    field->weightA = field->weightB = field->weightD = field->specialWeight = 100.0f;
    field->SpawnWave(4);
    Morrowcart::SceneController::FieldFlag = false;
    field->SpawnWave(2);
    const std::vector<std::string> names = Spawned();
    EXPECT_EQ(std::vector<std::string>(names.end() - 6, names.end()), std::vector<std::string>(6, "Common"));
    EXPECT_EQ(field->weightA + field->weightB + field->weightC + field->weightD + field->specialWeight, 0.0f);
}

TEST_F(FieldWaveTest, TheTimedWaveRetriesEveryFrameWhileItMayNotSpawnAndPracticeStepsSpawnTheirWaves)
{
    field->spawnInterval = 5.0f;
    field->nextSpawnTime = 90.0f;
    field->activeCount = 10;
    field->TickSpawns();
    EXPECT_EQ(field->nextSpawnTime, 90.0f);
    EXPECT_TRUE(Spawned().empty());
    field->activeCount = 9;
    field->eventBHappened = true;
    field->TickSpawns();
    EXPECT_TRUE(Spawned().empty());
    field->eventBHappened = false;
    field->TickSpawns();
    EXPECT_EQ(Spawned().size(), 1u);
    EXPECT_FLOAT_EQ(field->nextSpawnTime, 105.0f);
    field->TickSpawns();
    EXPECT_EQ(Spawned().size(), 1u) << "the clock is not past the next time";

    // Practice: no timed wave; steps 1, 3 and 5 spawn 1, 2 and 6 and move on, one step a frame.
    Morrowcart::GameStateStore::ScriptedRun = true;
    Morrowcart::SceneController::GameTime = 200.0f;
    struct Step
    {
        int32_t step, next;
        size_t spawned;
    };
    size_t total = 1;
    for (const Step& s : {Step{1, 2, 1}, Step{2, 2, 0}, Step{3, 4, 2}, Step{5, 6, 6}, Step{6, 6, 0}})
    {
        Morrowcart::GameStateStore::ScriptedStep = s.step;
        field->TickSpawns();
        total += s.spawned;
        EXPECT_EQ(Morrowcart::GameStateStore::ScriptedStep, s.next) << s.step;
        EXPECT_EQ(Spawned().size(), total) << s.step;
    }
    EXPECT_EQ(Morrowcart::GameStateStore::Supply8, 1);
    EXPECT_FLOAT_EQ(field->nextSpawnTime, 105.0f);
}

TEST_F(FieldWaveTest, EntrySpotsFollowTheKindsTableAndReplayTheirDrawsInReadingOrder)
{
    using Random = OxlenEngine::Random;
    // W 200, H 150, L 400.
    field->areaKind = 13;
    const Vector3 left = field->FindEntrySpot(10.0f);
    EXPECT_FLOAT_EQ(left.x, -230.0f);
    EXPECT_GE(left.y, -60.0f);
    EXPECT_LE(left.y, 75.0f);

    struct Case
    {
        int32_t kind;
        // The candidate replayed from the same seed.
        Vector3 (*replay)(float r);
    };
    const Case cases[] = {
        {5,
         [](float r) {
             return Vector3{200.0f + r, Random::Range(-150.0f, 150.0f), 0.0f};
         }},
        {9,
         [](float r) {
             return Vector3{Random::Range(-200.0f, 200.0f), 150.0f + r, 0.0f};
         }},
        {12,
         [](float r) {
             return Vector3{200.0f + r, Random::Range(-60.0f, 75.0f), 0.0f};
         }},
        {16,
         [](float r) {
             return Vector3{-200.0f - 3.0f * r, Random::Range(-75.0f, 75.0f), 0.0f};
         }},
        {1,
         [](float r)
         {
             const float x = Random::Range(200.0f - 200.0f - r, 200.0f + r);
             return Vector3{x, Random::RandomRangeInt(0, 10) < 6 ? 150.0f + r : -150.0f - r, 0.0f};
         }},
        {0,
         [](float r)
         {
             const float u = Random::Range(-350.0f, 350.0f);
             if (u < -200.0f || u > 200.0f)
             {
                 const float y = Random::Range(-150.0f, 150.0f);
                 return Vector3{Random::RandomRangeInt(0, 10) < 6 ? 200.0f + r : -200.0f - r, y, 0.0f};
             }
             const float x = Random::Range(-200.0f - r, 200.0f + r);
             return Vector3{x, Random::RandomRangeInt(0, 10) < 6 ? 150.0f + r : -150.0f - r, 0.0f};
         }},
    };
    for (const Case& c : cases)
        for (uint64_t seed = 1; seed <= 20; ++seed)
        {
            field->areaKind = c.kind;
            SeedGlobalRandomState(seed);
            const Vector3 spot = field->FindEntrySpot(4.0f);
            SeedGlobalRandomState(seed);
            const Vector3 expected = c.replay(4.0f);
            EXPECT_EQ(spot.x, expected.x) << "kind " << c.kind << " seed " << seed;
            EXPECT_EQ(spot.y, expected.y) << "kind " << c.kind << " seed " << seed;
            EXPECT_EQ(spot.z, 0.0f);
        }

    // Right and top are favoured 6 to 4; sides come in proportion to H against W.
    field->areaKind = 0;
    int32_t right = 0, left_ = 0, top = 0, bottom = 0;
    for (int32_t i = 0; i < 4000; ++i)
    {
        const Vector3 spot = field->FindEntrySpot(4.0f);
        right += spot.x == 204.0f;
        left_ += spot.x == -204.0f;
        top += spot.y == 154.0f;
        bottom += spot.y == -154.0f;
    }
    EXPECT_NEAR(static_cast<float>(right) / static_cast<float>(right + left_), 0.6f, 0.05f);
    EXPECT_NEAR(static_cast<float>(top) / static_cast<float>(top + bottom), 0.6f, 0.03f);
    EXPECT_NEAR(static_cast<float>(right + left_) / 4000.0f, 150.0f / 350.0f, 0.03f);

    // Beside a listed object the search draws again; with every candidate taken the 1000th is returned.
    field->areaKind = 5;
    SeedGlobalRandomState(3);
    const float firstY = Random::Range(-150.0f, 150.0f);
    const float secondY = Random::Range(-150.0f, 150.0f);
    ListObject(Vector3{205.0f, firstY, 0.0f}, 1.0f);
    SeedGlobalRandomState(3);
    EXPECT_EQ(field->FindEntrySpot(4.0f).y, secondY);
    ListObject(Vector3{0.0f, 0.0f, 0.0f}, 1000.0f);
    SeedGlobalRandomState(3);
    const Vector3 last = field->FindEntrySpot(4.0f);
    SeedGlobalRandomState(3);
    float lastY = 0.0f;
    for (int32_t i = 0; i < 1000; ++i)
        lastY = Random::Range(-150.0f, 150.0f);
    EXPECT_EQ(last.y, lastY);
}

TEST_F(FieldWaveTest, KindWavesPlaceTheirPrefabsAtEntrySpotsAndOnlyKind5KeepsTheBudget)
{
    field->kind5Prefab = NewRunnerPrefab("Kind 5");
    field->kind12Prefab = NewRunnerPrefab("Kind 12");
    field->kind13Prefab = NewRunnerPrefab("Kind 13");
    field->areaKind = 5;
    field->spawnBudget = 1;
    field->SpawnKind5Wave(4);
    EXPECT_EQ(Spawned(), std::vector<std::string>(4, "Kind 5"));
    EXPECT_EQ(field->spawnBudget, 1);
    EXPECT_EQ(field->fieldObjects->GetCount(), 4);
    EXPECT_EQ(field->activeCount, 0);
    field->spawnBudget = 0;
    field->SpawnKind5Wave(4);
    EXPECT_EQ(Spawned().size(), 4u);

    // Kind 12 links its copies to the player and spends the budget, stopping at its end; kind 13 links none.
    field->areaKind = 12;
    field->spawnBudget = 2;
    field->SpawnKind12Wave(3);
    field->areaKind = 13;
    field->spawnBudget = 5;
    field->SpawnKind13Wave(2);
    field->SpawnKind13Wave(0);
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"Kind 5", "Kind 5", "Kind 5", "Kind 5", "Kind 12",
                                                   "Kind 12", "Kind 13", "Kind 13"}));
    EXPECT_EQ(field->spawnBudget, 3);
    OxlenEngine::Transform* parent = field->spawnParent->get_transform();
    EXPECT_EQ(parent->GetChild(4)->GetComponent<Morrowcart::ChaseRunner>()->linkedActor, playerA);
    EXPECT_EQ(parent->GetChild(6)->GetComponent<Morrowcart::ChaseRunner>()->linkedActor, nullptr);
    EXPECT_FLOAT_EQ(parent->GetChild(6)->get_position().x, -200.0f);
    EXPECT_FLOAT_EQ(parent->GetChild(5)->get_position().x, 200.0f);
}

TEST_F(FieldWaveTest, Kind16AlternatesSidesAndAfterAFlaggedPickTheNextTwoAvoidFlaggedPrefabs)
{
    OxlenEngine::GameObject* plain = NewRunnerPrefab("Plain");
    OxlenEngine::GameObject* flagged = NewRunnerPrefab("Flagged");
    flagged->GetComponent<Morrowcart::FieldObject>()->flagged = true;
    field->poolPrefabs = script_runtime::New<ScriptingList<OxlenEngine::GameObject*>>();
    field->poolPrefabs->Add(plain);
    field->poolPrefabs->Add(flagged);
    field->areaKind = 16;
    field->alternateSide = true;
    // Player B to the right of -0.5 (W - 318) = 59: the alternate side takes its first draw.
    playerB->get_transform()->set_position(Vector3{60.0f, 0.0f, 0.0f});
    field->spawnBudget = 40;
    field->SpawnKind16Wave(40);
    EXPECT_EQ(field->spawnBudget, 0);
    ASSERT_EQ(field->fieldObjects->GetCount(), 40);
    int32_t mustAvoid = 0;
    int32_t flaggedPicks = 0;
    for (int32_t i = 0; i < 40; ++i)
    {
        auto* object = (*field->fieldObjects)[i];
        EXPECT_EQ(object->get_transform()->get_parent(), field->get_transform());
        const Vector3 at = object->get_transform()->get_position();
        if (i % 2 == 1)
        {
            EXPECT_FALSE(object->flagged) << i;
            EXPECT_EQ(std::fabs(at.y), 75.0f) << i;
            continue;
        }
        EXPECT_FLOAT_EQ(at.x, -200.0f) << i;
        if (mustAvoid > 0)
        {
            EXPECT_FALSE(object->flagged) << i;
            --mustAvoid;
        }
        else if (object->flagged)
        {
            ++flaggedPicks;
            mustAvoid = 2;
        }
    }
    EXPECT_GE(flaggedPicks, 2) << "the seed draws flagged picks";

    // Player B at the limit avoids nothing: every pick is unflagged.
    playerB->get_transform()->set_position(Vector3{59.0f, 0.0f, 0.0f});
    field->spawnBudget = 10;
    field->SpawnKind16Wave(10);
    for (int32_t i = 40; i < 50; ++i)
        EXPECT_FALSE((*field->fieldObjects)[i]->flagged) << i;

    // Every prefab flagged: the redraws end after 1000 draws with the last one, reported once.
    plain->GetComponent<Morrowcart::FieldObject>()->flagged = true;
    ReportCapture reports;
    SeedGlobalRandomState(11);
    Morrowcart::FieldObject* taken = field->TakeFromPool(false);
    EXPECT_TRUE(taken->flagged);
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::FieldTexts::kPoolAllFlaggedError))));
    const float after = OxlenEngine::Random::get_value();
    SeedGlobalRandomState(11);
    for (int32_t i = 0; i < 1000; ++i)
        OxlenEngine::Random::RandomRangeInt(0, 2);
    EXPECT_EQ(OxlenEngine::Random::get_value(), after);
}
} // namespace

// The field's display: a woken controller whose player one stands below it and whose lives display, goal
// marker and kind-7 extra object are in place.
class FieldViewTest : public FieldControllerTest
{
protected:
    void SetUp() override
    {
        FieldControllerTest::SetUp();
        Wake();
        field->player = playerA;
        playerA->get_transform()->SetParent(field->get_transform());
        field->livesHud = lives_hud_test::NewLivesHud();
        field->kind7Extra = NewFieldTestObject("Kind 7 Extra");
        field->goalMarker = NewFieldTestObject("Goal Marker")->AddComponent<Morrowcart::FieldObject>();
        field->scrollMargin = 0.5f;
    }
    // The controller at x, the player at field x lx; one view step; the controller's x after it.
    float ScrollFrom(float x, float lx)
    {
        field->get_transform()->set_position(OxlenEngine::Vector3{x, 0.0f, 0.0f});
        playerA->get_transform()->set_localPosition(OxlenEngine::Vector3{lx, 0.0f, 0.0f});
        field->marker->get_transform()->set_position(OxlenEngine::Vector3{5.0f, 5.0f, 5.0f});
        field->kind7Extra->SetActive(true);
        field->ScrollView();
        return field->get_transform()->get_position().x;
    }
    static std::string OutOfSupplyText()
    {
        return script_runtime::StringToUtf8(
                   OxlenEngine::Color{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f}.ToString()) +
               std::string(Morrowcart::FieldTexts::kOutOfSupplyText);
    }
};

TEST_F(FieldViewTest, TheViewFollowsThePlayerWithinTheMiddleBandAndStopsAtTheFieldsEnds)
{
    const float w = Morrowcart::FieldController::HalfFieldWidth();
    struct Case
    {
        int32_t kind;
        float lengthFactor;
        float x;
        float lx;
        float expectedX;
        bool extraHidden;
    };
    // A field of length 4W with margin 0.5: the band is ±W/2 and the ends stop the view at field x W/2 and
    // 3.5W.
    const Case cases[] = {
        {0, 1.0f, -w, 1.8f * w, -w, false},
        {0, 2.0f, -w, 1.8f * w, -1.3f * w, true},
        {0, 2.0f, -w, 1.2f * w, -w, false},
        {0, 2.0f, -2.0f * w, 3.5f * w, -2.0f * w, false},
        {0, 2.0f, -2.0f * w, 1.2f * w, -1.7f * w, false},
        {0, 2.0f, -w, 0.4f * w, -w, false},
        {12, 2.0f, -w, 1.8f * w, -w, false},
    };
    for (const Case& c : cases)
    {
        field->areaKind = c.kind;
        field->lengthFactor = c.lengthFactor;
        EXPECT_NEAR(ScrollFrom(c.x, c.lx), c.expectedX, 1e-3f)
            << c.kind << " " << c.lengthFactor << " " << c.lx;
        EXPECT_EQ(field->kind7Extra->get_activeSelf(), !c.extraHidden) << c.lx;
        const OxlenEngine::Vector3 marker = field->marker->get_transform()->get_position();
        EXPECT_FLOAT_EQ(marker.z, c.kind == 12 ? 5.0f : -70.0f) << "player-B kinds leave the marker too";
    }
    // In the lives field the display's pinned object stays at the marker's point as well.
    field->areaKind = 1;
    field->livesHud->pinnedObject->get_transform()->set_position(OxlenEngine::Vector3{9.0f, 9.0f, 9.0f});
    ScrollFrom(-w, 1.8f * w);
    const OxlenEngine::Vector3 pinned = field->livesHud->pinnedObject->get_transform()->get_position();
    EXPECT_FLOAT_EQ(pinned.x + pinned.y, 0.0f);
    EXPECT_FLOAT_EQ(pinned.z, -70.0f);
    Morrowcart::FieldController::ResetScroll();
    EXPECT_FLOAT_EQ(field->get_transform()->get_position().x, -w);
}

TEST_F(FieldViewTest, BarsFillByTheFrameTimeAndHideOnceFullAndTheConditionBarShowsTheCondition)
{
    // One frame fills a tenth of the bar.
    field->barFillRate = 0.1f / OxlenEngine::Time::get_deltaTime();
    field->barA->set_Value(0.95f);
    field->barB->set_Value(1.0f);
    Morrowcart::FieldController::BarAFull = false;
    Morrowcart::FieldController::BarBFull = false;
    field->FillBars();
    EXPECT_FLOAT_EQ(field->barA->get_Value(), 1.0f);
    EXPECT_TRUE(field->barA->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(Morrowcart::FieldController::BarAFull) << "full only from the next frame";
    EXPECT_FALSE(field->barB->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Morrowcart::FieldController::BarBFull);
    field->FillBars();
    EXPECT_FALSE(field->barA->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Morrowcart::FieldController::BarAFull);

    Morrowcart::GameStateStore::Condition = 45;
    field->ShowCondition();
    EXPECT_FLOAT_EQ(field->conditionBar->get_Value(), 0.45f);
}

TEST_F(FieldViewTest, ShotsResetTheirBarOneInFourInPlayMode1AndRewriteTheSupplyText)
{
    // Play mode 1: shots 4 and 8 reset bar A, the others leave it.
    Morrowcart::SceneController::FieldSetupMode = 1;
    field->barRefreshCountdown = 4;
    std::vector<int> resets;
    for (int shot = 1; shot <= 8; ++shot)
    {
        field->barA->set_Value(1.0f);
        Morrowcart::FieldController::BarAFull = true;
        Morrowcart::FieldController::RefreshSupplyText();
        if (!Morrowcart::FieldController::BarAFull)
        {
            resets.push_back(shot);
            EXPECT_FLOAT_EQ(field->barA->get_Value(), 0.0f);
        }
    }
    EXPECT_EQ(resets, (std::vector<int>{4, 8}));
    field->barRefreshCountdown = 2;
    Morrowcart::FieldController::BarBFull = true;
    Morrowcart::FieldController::RefreshSupplyTextB();
    EXPECT_TRUE(Morrowcart::FieldController::BarBFull) << "bar B counts down alike";
    // Every other play mode resets at each shot.
    Morrowcart::SceneController::FieldSetupMode = 0;
    Morrowcart::FieldController::RefreshSupplyTextB();
    EXPECT_FALSE(Morrowcart::FieldController::BarBFull);

    Morrowcart::GameStateStore::Supply8 = 5;
    Morrowcart::FieldController::RefreshSupplyText();
    EXPECT_EQ(LabelText(field->supplyText), "Shot: 5");
    // In practice the label is not written, the out-of-supply text still is.
    Morrowcart::GameStateStore::ScriptedRun = true;
    Morrowcart::GameStateStore::Supply8 = 3;
    Morrowcart::FieldController::RefreshSupplyText();
    EXPECT_EQ(LabelText(field->supplyText), "Shot: 5");
    Morrowcart::GameStateStore::Supply8 = 0;
    Morrowcart::FieldController::RefreshSupplyText();
    EXPECT_EQ(LabelText(field->supplyText), OutOfSupplyText());
    // A pickup's count writes the label whatever the practice flag.
    Morrowcart::GameStateStore::Supply8 = 2;
    Morrowcart::FieldController::ShowSupplyCount();
    EXPECT_EQ(LabelText(field->supplyText), "Shot: 2");
}

TEST_F(FieldViewTest, ThePracticesLastShotPlacesTheFinishBesideThePlayer)
{
    playerA->get_transform()->set_position(OxlenEngine::Vector3{20.0f, 30.0f, 4.0f});
    Morrowcart::GameStateStore::ScriptedRun = true;
    Morrowcart::GameStateStore::ScriptedStep = 6;
    Morrowcart::GameStateStore::Supply8 = 1;
    Morrowcart::FieldController::RefreshSupplyText();
    EXPECT_EQ(Morrowcart::GameStateStore::ScriptedStep, 6) << "a shot is left";
    Morrowcart::GameStateStore::Supply8 = 0;
    Morrowcart::FieldController::RefreshSupplyText();
    EXPECT_EQ(Morrowcart::GameStateStore::ScriptedStep, 7);
    OxlenEngine::GameObject* finish = OxlenEngine::GameObject::Find(Morrowcart::NewString("Finish(Clone)"));
    ASSERT_TRUE(OxlenEngine::Object::op_Implicit(finish));
    const OxlenEngine::Vector3 at = finish->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 370.0f);
    EXPECT_FLOAT_EQ(at.y, -370.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    // Its thrower walks to beside the player.
    auto* thrower = finish->GetComponent<Morrowcart::ThrowerBody>();
    EXPECT_EQ(thrower->anchorObject, playerA);
    EXPECT_FLOAT_EQ(thrower->target.x, 240.0f);
    EXPECT_FLOAT_EQ(thrower->target.y, 110.0f);
}

TEST_F(FieldViewTest, CountersCarryIconsGoalAndKind7ExtraReportIntoTheDisplay)
{
    field->tallies = Morrowcart::FieldTallies{1, 1, 1, 1};
    Morrowcart::FieldController::AddToTally(4, 5);
    Morrowcart::FieldController::AddToTally(-1, 5);
    Morrowcart::FieldController::AddToTally(2, 3);
    EXPECT_EQ(field->tallies.kind0 + field->tallies.kind1 + field->tallies.kind3, 3);
    EXPECT_EQ(field->tallies.kind2, 4);

    Morrowcart::FieldController::AddScore();
    Morrowcart::FieldController::AddScore();
    EXPECT_EQ(LabelText(field->statusText), "Score: " + std::to_string(field->score));
    EXPECT_EQ(field->score, 2);

    field->goalCount = 5;
    playerA->remainingTargets = 2;
    const std::pair<int, std::pair<bool, bool>> carries[] = {
        {0, {true, true}}, {1, {false, true}}, {2, {false, false}}};
    for (const auto& [carried, hidden] : carries)
    {
        Morrowcart::FieldController::RefreshCarryDisplay(carried);
        EXPECT_EQ((*field->livesHud->carriedIcons)[0]->get_IsHidden(), hidden.first) << carried;
        EXPECT_EQ((*field->livesHud->carriedIcons)[1]->get_IsHidden(), hidden.second) << carried;
    }
    EXPECT_EQ(LabelText(field->livesHud->goalText), "Delivered 3 of 5");

    field->OnGoalReached();
    EXPECT_FALSE(field->goalMarker->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LabelText(field->statusText), std::string(Morrowcart::FieldTexts::kGoalReachedText));

    // Outside practice only the extra object goes; in practice the guide gives way to hint C.
    field->HideKind7Extra();
    EXPECT_FALSE(field->kind7Extra->get_activeSelf());
    EXPECT_TRUE(field->practiceGuide->get_gameObject()->get_activeSelf());
    Morrowcart::GameStateStore::ScriptedRun = true;
    field->practiceHintC->get_gameObject()->SetActive(false);
    field->HideKind7Extra();
    EXPECT_FALSE(field->practiceGuide->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(field->practiceHintC->get_gameObject()->get_activeSelf());
}

TEST_F(FieldViewTest, TheGoalOfAKind15FieldShowsTheChosenVariantsReward)
{
    auto* set = NewFieldTestObject("Kind 15 Set")->AddComponent<Morrowcart::VariantSet>();
    set->chosenB = NewFieldTestObject("Reward", false);
    field->kind15Set = set;
    field->OnGoalReached();
    EXPECT_FALSE(field->goalMarker->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(set->chosenB->get_activeSelf());
    EXPECT_EQ(LabelText(field->statusText), std::string(Morrowcart::FieldTexts::kGoalReachedText));
}

namespace
{
// The mid-field events over the waves' field: a prefab per event (runners of radius 0, the event A
// alternative too), a partner that can be captured, the clock at 100 past a start at 90.
class FieldEventTest : public FieldWaveTest
{
protected:
    void SetUp() override
    {
        FieldWaveTest::SetUp();
        field->eventAPrefab = NewRunnerPrefab("Event A");
        field->eventAPrefabAlt = NewRunnerPrefab("Event A alt");
        // Event B sends charging bodies.
        field->eventBPrefab = NewFieldTestObject("Event B", false);
        field->eventBPrefab->AddComponent<Morrowcart::ChargingBody>()->speed = 100.0f;
        field->eventCPrefab = NewRunnerPrefab("Event C");
        field->eventDPrefab = NewRunnerPrefab("Event D");
        field->kind5Prefab = NewRunnerPrefab("Kind 5");
        field->kind12Prefab = NewRunnerPrefab("Kind 12");
        field->kind13Prefab = NewRunnerPrefab("Kind 13");
        partner = field->partnerObject->AddComponent<Morrowcart::DirectionalActor>();
        field->partnerObject->SetActive(false);
        field->helperObject->SetActive(false);
        field->activeBanner = field->bannerA;
        field->bannerA->get_gameObject()->SetActive(false);
        field->startTime = 90.0f;
        field->eventDelay = 5.0f;
        field->eventExtraTime = 7.0f;
        field->spawnInterval = 3.0f;
        field->nextSpawnTime = 1000.0f;
        Morrowcart::GameStateStore::EntryHistory = nullptr;
    }
    // The event the field chooses in its first frame, drawn from the seed.
    Morrowcart::FieldEventKind ChooseWith(uint32_t seed)
    {
        field->eventChosen = false;
        field->eventKind = Morrowcart::FieldEventKind::None;
        SeedGlobalRandomState(seed);
        field->TickEvents();
        return field->eventKind;
    }
    bool BannerShown() const { return field->activeBanner->get_gameObject()->get_activeSelf(); }

    Morrowcart::DirectionalActor* partner = nullptr;
};

TEST_F(FieldEventTest, TheFirstFrameOnlyChoosesAndTheChanceGivesEventsAOrBEvenly)
{
    using Kind = Morrowcart::FieldEventKind;
    // The chosen kinds take their event whatever the chance; the choosing frame fires nothing.
    field->eventChance = 0.0f;
    for (const auto& [kind, expected] :
         {std::pair{4, Kind::EventA}, std::pair{6, Kind::EventB}, std::pair{17, Kind::EventC},
          std::pair{18, Kind::EventD}, std::pair{19, Kind::Kind19Event}, std::pair{0, Kind::None}})
    {
        field->areaKind = kind;
        EXPECT_EQ(ChooseWith(1), expected) << kind;
        EXPECT_TRUE(field->eventChosen);
        EXPECT_FALSE(field->eventFired) << kind;
    }
    EXPECT_TRUE(Spawned().empty());

    // Chance 0: never an event, even at a special entry; chance 1: A or B about evenly.
    field->areaKind = 0;
    Morrowcart::GameStateStore::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Morrowcart::GameStateStore::EntryHistory->Add(38);
    EXPECT_TRUE(Morrowcart::FieldController::IsSpecialEntry());
    for (uint32_t seed = 0; seed < 50; ++seed)
        EXPECT_EQ(ChooseWith(seed), Kind::None);
    Morrowcart::GameStateStore::EntryHistory = nullptr;
    EXPECT_FALSE(Morrowcart::FieldController::IsSpecialEntry());
    field->eventChance = 1.0f;
    int32_t a = 0;
    int32_t b = 0;
    for (uint32_t seed = 0; seed < 400; ++seed)
    {
        const Kind kind = ChooseWith(seed);
        a += kind == Kind::EventA;
        b += kind == Kind::EventB;
    }
    EXPECT_EQ(a + b, 400);
    EXPECT_GT(a, 160);
    EXPECT_GT(b, 160);

    // A special entry with a chance above 0 takes event C on a draw above 0.99.
    Morrowcart::GameStateStore::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Morrowcart::GameStateStore::EntryHistory->Add(38);
    field->eventChance = 0.0001f;
    uint32_t seed = 0;
    for (;; ++seed)
    {
        SeedGlobalRandomState(seed);
        if (OxlenEngine::Random::get_value() > 0.99f)
            break;
    }
    EXPECT_EQ(ChooseWith(seed), Kind::EventC);
}

TEST_F(FieldEventTest, TheEventFiresOncePastItsDelayEndingThatFramesStepAndKinds3And6OnlyMarkIt)
{
    // Kind 17 with delay 0 fires C in the second frame: three copies, no end by time, the player's goal 4.
    field->areaKind = 17;
    field->eventDelay = 0.0f;
    field->startTime = 100.0f;
    field->duration = 40.0f;
    field->TickEvents();
    EXPECT_FALSE(field->eventFired) << "the choosing frame";
    Morrowcart::SceneController::GameTime = 100.5f;
    field->TickEvents();
    EXPECT_TRUE(field->eventFired);
    EXPECT_TRUE(field->eventCHappened);
    EXPECT_EQ(Spawned(), std::vector<std::string>(3, "Event C"));
    EXPECT_EQ(field->fieldObjects->GetCount(), 3);
    EXPECT_FLOAT_EQ(field->duration, 0.0f);
    EXPECT_EQ(playerA->collectGoal, 4);
    // The start signal: the banner shown, the status text hidden, the blinking from now.
    EXPECT_TRUE(BannerShown());
    EXPECT_FALSE(field->statusText->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(field->lastBlinkTime, 100.5f);
    field->TickEvents();
    EXPECT_EQ(Spawned().size(), 3u) << "fired once";

    // Not before start + delay; then the frame that fires runs no kind wave, the next one does.
    Morrowcart::SceneController::GameTime = 95.0f;
    field->areaKind = 12;
    field->eventChosen = true;
    field->eventFired = false;
    field->eventKind = Morrowcart::FieldEventKind::EventD;
    field->startTime = 90.0f;
    field->eventDelay = 5.0f;
    field->nextSpawnTime = 0.0f;
    field->spawnBudget = 3;
    field->TickEvents();
    EXPECT_FALSE(field->eventFired) << "at start + delay exactly";
    EXPECT_EQ(Spawned().size(), 4u) << "a kind-12 wave";
    Morrowcart::SceneController::GameTime = 95.5f;
    field->nextSpawnTime = 0.0f;
    const size_t before = Spawned().size();
    field->TickEvents();
    EXPECT_TRUE(field->eventDHappened);
    EXPECT_EQ(Spawned().size(), before + 1) << "event D's copy only";
    EXPECT_EQ(Spawned().back(), "Event D");

    // Kinds 3 and 6 only mark the event fired.
    for (const auto kind : {Morrowcart::FieldEventKind::Unused, Morrowcart::FieldEventKind::Kind19Event})
    {
        field->eventFired = false;
        field->eventKind = kind;
        field->nextSpawnTime = 1000.0f;
        field->activeBanner->get_gameObject()->SetActive(false);
        const size_t count = Spawned().size();
        field->TickEvents();
        EXPECT_TRUE(field->eventFired);
        EXPECT_EQ(Spawned().size(), count);
        EXPECT_FALSE(BannerShown());
    }
}

TEST_F(FieldEventTest, EventsSpawnTheirCopiesAndChangeTheFieldsTimeAndBudget)
{
    // Event A with budget 7 and interval 3: budget 2, interval 10, the end 7 seconds on; the toggle option
    // takes the alternative.
    field->spawnBudget = 7;
    field->spawnInterval = 3.0f;
    field->RunEventA();
    EXPECT_EQ(field->spawnBudget, 2);
    EXPECT_FLOAT_EQ(field->spawnInterval, 10.0f);
    EXPECT_FLOAT_EQ(field->endTime, 107.0f);
    EXPECT_TRUE(field->eventAHappened);
    Morrowcart::GameStateStore::ToggleOption = true;
    field->RunEventA();
    Morrowcart::GameStateStore::ToggleOption = false;
    // Event B: two copies chasing the player.
    field->endTime = 0.0f;
    field->RunEventB();
    EXPECT_FLOAT_EQ(field->endTime, 107.0f);
    EXPECT_TRUE(field->eventBHappened);
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"Event A", "Event A alt", "Event B", "Event B"}));
    OxlenEngine::Transform* parent = field->spawnParent->get_transform();
    EXPECT_EQ(parent->GetChild(2)->GetComponent<Morrowcart::ChaseRunner>()->linkedActor, playerA);
    auto* charger = parent->GetChild(3)->GetComponent<Morrowcart::ChargingBody>();
    ASSERT_NE(charger, nullptr);
    EXPECT_EQ(charger->linkedActor, playerA);
    EXPECT_EQ(parent->GetChild(0)->GetComponent<Morrowcart::ChaseRunner>()->linkedActor, nullptr);
    EXPECT_EQ(field->fieldObjects->GetCount(), 4);
    EXPECT_EQ(field->activeCount, 0) << "event copies are not wave objects";
}

TEST_F(FieldEventTest, KindWavesAreTimedAndOnlyKind5sFirstWaveSignalsTheEvent)
{
    StartAudio();
    auto* sounds = NewSoundPlayer();
    sounds->musicVolume = 1.0f;
    sounds->get_gameObject()->SetActive(true);
    field->eventClip = NewClip("Event", 1.0f);
    field->eventChosen = true;
    field->eventFired = true;
    field->eventKind = Morrowcart::FieldEventKind::None;

    // Kind 5: 1 to 4 copies (2 to 4 with the helper out); the first wave signals, later ones do not.
    field->areaKind = 5;
    field->eventFired = false;
    field->spawnBudget = 1;
    field->nextSpawnTime = 99.0f;
    SeedGlobalRandomState(5);
    const int32_t first = OxlenEngine::Random::RandomRangeInt(1, 5);
    SeedGlobalRandomState(5);
    field->TickEvents();
    EXPECT_EQ(static_cast<int32_t>(Spawned().size()), first);
    EXPECT_TRUE(field->kind5EventHappened);
    EXPECT_TRUE(field->eventFired);
    EXPECT_FLOAT_EQ(field->nextSpawnTime, 103.0f);
    EXPECT_EQ(sounds->musicSource->get_clip(), field->eventClip);
    EXPECT_TRUE(BannerShown());
    sounds->musicSource->set_clip(nullptr);
    field->activeBanner->get_gameObject()->SetActive(false);
    field->TickEvents();
    EXPECT_EQ(static_cast<int32_t>(Spawned().size()), first) << "not yet due";
    Morrowcart::SceneController::GameTime = 104.0f;
    field->helperObject->SetActive(true);
    SeedGlobalRandomState(5);
    const int32_t second = OxlenEngine::Random::RandomRangeInt(2, 5);
    SeedGlobalRandomState(5);
    field->TickEvents();
    EXPECT_EQ(static_cast<int32_t>(Spawned().size()), first + second);
    EXPECT_EQ(sounds->musicSource->get_clip(), nullptr);
    EXPECT_FALSE(BannerShown());
    field->helperObject->SetActive(false);

    // Kind 12: a second spawn while the partner is captured.
    field->areaKind = 12;
    field->spawnBudget = 10;
    partner->captured = true;
    field->nextSpawnTime = 0.0f;
    field->TickEvents();
    partner->captured = false;
    field->nextSpawnTime = 0.0f;
    field->TickEvents();
    EXPECT_EQ(field->spawnBudget, 7);

    // Kind 13: the interval times a draw between 0.8 and 1.2.
    field->areaKind = 13;
    for (uint32_t seed = 0; seed < 40; ++seed)
    {
        SeedGlobalRandomState(seed);
        field->nextSpawnTime = 0.0f;
        field->TickEvents();
        const float factor = (field->nextSpawnTime - 104.0f) / field->spawnInterval;
        EXPECT_GE(factor, 0.8f);
        EXPECT_LE(factor, 1.2f);
    }
}

TEST_F(FieldEventTest, TheActiveBannerBlinksOnceSomethingHappenedAndTheBannersSwap)
{
    field->blinkInterval = 1.0f;
    field->lastBlinkTime = 90.0f;
    field->BlinkBanner();
    EXPECT_FALSE(BannerShown()) << "nothing happened";
    field->eventBHappened = true;
    field->lastBlinkTime = 99.0f;
    field->BlinkBanner();
    EXPECT_FALSE(BannerShown()) << "not past the interval";
    Morrowcart::SceneController::GameTime = 100.5f;
    field->BlinkBanner();
    EXPECT_TRUE(BannerShown());
    EXPECT_FLOAT_EQ(field->lastBlinkTime, 100.5f);
    Morrowcart::SceneController::GameTime = 101.6f;
    field->BlinkBanner();
    EXPECT_FALSE(BannerShown());

    // The special find shows banner B with the condition bar; banner A brings bar A back, bar B as it is.
    field->eventBHappened = false;
    field->OnSpecialFound();
    EXPECT_TRUE(field->specialFound);
    EXPECT_EQ(field->activeBanner, field->bannerB);
    EXPECT_FLOAT_EQ(field->lastBlinkTime, 101.6f);
    const auto shown = [](OxlenEngine::Component* c) { return c->get_gameObject()->get_activeSelf(); };
    EXPECT_TRUE(shown(field->conditionBar));
    EXPECT_FALSE(shown(field->barA) || shown(field->barB) || shown(field->bannerA));
    EXPECT_TRUE(shown(field->bannerB));
    field->ShowBannerA();
    EXPECT_EQ(field->activeBanner, field->bannerA);
    EXPECT_TRUE(shown(field->barA) && shown(field->bannerA));
    EXPECT_FALSE(shown(field->conditionBar) || shown(field->bannerB) || shown(field->barB));
}
} // namespace

namespace
{
using Random = OxlenEngine::Random;

// Scenery and drops over the waves' field: the controller at its start (x −200 of a 400 × 300 screen, length
// 1), weighted drops of radius 0 that name their entry, the drop and the bonus prefabs.
class FieldSceneryTest : public FieldWaveTest
{
protected:
    void SetUp() override
    {
        FieldWaveTest::SetUp();
        field->weightedPrefabs = script_runtime::New<ScriptingList<Morrowcart::WeightedPrefab*>>();
        for (const char* name : {"Weighted 0", "Weighted 1", "Weighted 2"})
        {
            auto* entry = script_runtime::New<Morrowcart::WeightedPrefab>();
            entry->prefab = NewFieldTestObject(name, false);
            entry->prefab->AddComponent<Morrowcart::FieldTarget>();
            entry->weight = 1.0f;
            field->weightedPrefabs->Add(entry);
        }
        field->totalWeight = 3.0f;
        field->goalCount = 3;
        field->duration = 40.0f;
    }
    // The names of the controller's children from the first one on, the "(Clone)" dropped.
    std::vector<std::string> Placed(int32_t from = 0) const
    {
        std::vector<std::string> names;
        OxlenEngine::Transform* own = field->get_transform();
        for (int32_t i = from; i < own->get_childCount(); ++i)
        {
            std::string name = script_runtime::StringToUtf8(own->GetChild(i)->get_gameObject()->get_name());
            names.push_back(name.substr(0, name.find("(Clone)")));
        }
        return names;
    }
    OxlenEngine::Vector3 PlacedAt(int32_t index) const
    {
        return field->get_transform()->GetChild(index)->get_position();
    }
    // Scenery pieces whose tags A and B are given, index by index.
    void SetScenery(const std::vector<std::pair<int32_t, int32_t>>& tags)
    {
        field->sceneryPrefabs = script_runtime::New<ScriptingList<OxlenEngine::GameObject*>>();
        for (size_t i = 0; i < tags.size(); ++i)
        {
            OxlenEngine::GameObject* piece =
                NewFieldTestObject(("Piece " + std::to_string(i)).c_str(), false);
            auto* obstacle = piece->AddComponent<Morrowcart::FieldObstacle>();
            obstacle->terrainTagA = tags[i].first;
            obstacle->terrainTagB = tags[i].second;
            field->sceneryPrefabs->Add(piece);
        }
    }
};

TEST_F(FieldSceneryTest, FreeSpotsKeepTheMarginsReplayTheirDrawsAndPassTakenCandidates)
{
    // Other kinds: x in [50 − W, L − W − 50], y in [110 − H, H − 50]; kind 1 keeps x ≥ 50 and its top 140.
    for (const int32_t kind : {0, 1})
    {
        field->areaKind = kind;
        SeedGlobalRandomState(9);
        const float x = kind == 1 ? Random::Range(50.0f, 150.0f) : Random::Range(-150.0f, 150.0f);
        const float y = kind == 1 ? Random::Range(-40.0f, 10.0f) : Random::Range(-40.0f, 100.0f);
        SeedGlobalRandomState(9);
        const Vector3 spot = field->FindFreeSpot(5.0f);
        EXPECT_EQ(spot.x, x) << kind;
        EXPECT_EQ(spot.y, y) << kind;
        EXPECT_EQ(spot.z, 0.0f);
    }
    SeedGlobalRandomState(9);
    const Vector3 point = Morrowcart::FieldController::RandomFieldPoint();
    field->areaKind = 0;
    SeedGlobalRandomState(9);
    EXPECT_EQ(field->FindFreeSpot(5.0f).x, point.x) << "drawn like a free spot";

    // A taken candidate is passed over; with every candidate taken the 1000th is used.
    ListObject(point, 0.0f);
    SeedGlobalRandomState(9);
    Random::Range(0.0f, 1.0f);
    Random::Range(0.0f, 1.0f);
    const float secondX = Random::Range(-150.0f, 150.0f);
    SeedGlobalRandomState(9);
    EXPECT_EQ(field->FindFreeSpot(5.0f).x, secondX);
    ListObject(Vector3{0.0f, 0.0f, 0.0f}, 1000.0f);
    SeedGlobalRandomState(9);
    float lastX = 0.0f;
    for (int32_t i = 0; i < 1000; ++i)
    {
        lastX = Random::Range(-150.0f, 150.0f);
        Random::Range(-40.0f, 100.0f);
    }
    SeedGlobalRandomState(9);
    EXPECT_EQ(field->FindFreeSpot(5.0f).x, lastX);
}

TEST_F(FieldSceneryTest, SceneryMatchesTheTerrainByTheDrawnTagAndIndex40OnlyInSomeKinds)
{
    // Chance 1: only tag A is compared; chance 0 (a draw above it): tag B.
    field->terrainKind = 2;
    SetScenery({{0, 2}, {2, 0}, {1, 1}});
    field->primaryTerrainChance = 1.0f;
    for (uint32_t seed = 0; seed < 20; ++seed)
    {
        SeedGlobalRandomState(seed);
        EXPECT_EQ(field->PickSceneryIndex(), 1);
    }
    field->primaryTerrainChance = -1.0f;
    SeedGlobalRandomState(2);
    EXPECT_EQ(field->PickSceneryIndex(), 0);

    // 41 pieces of which only index 40 matches: kind 7 takes it, kind 5 and practice never do.
    std::vector<std::pair<int32_t, int32_t>> tags(41, {3, 3});
    tags[40] = {2, 2};
    SetScenery(tags);
    field->areaKind = 7;
    SeedGlobalRandomState(4);
    EXPECT_EQ(field->PickSceneryIndex(), 40);
    ReportCapture reports;
    for (const bool practice : {false, true})
    {
        field->areaKind = practice ? 7 : 5;
        Morrowcart::GameStateStore::ScriptedRun = practice;
        SeedGlobalRandomState(4);
        EXPECT_EQ(field->PickSceneryIndex(), 0);
        SeedGlobalRandomState(4);
        Random::get_value();
        for (int32_t i = 0; i < 1000; ++i)
            Random::RandomRangeInt(0, 41);
        const float after = Random::get_value();
        SeedGlobalRandomState(4);
        field->PickSceneryIndex();
        EXPECT_EQ(Random::get_value(), after) << "1000 draws";
    }
    Morrowcart::GameStateStore::ScriptedRun = false;
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::FieldTexts::kSceneryDrawError),
                                                 std::string(Morrowcart::FieldTexts::kSceneryDrawError),
                                                 std::string(Morrowcart::FieldTexts::kSceneryDrawError),
                                                 std::string(Morrowcart::FieldTexts::kSceneryDrawError))));

    // Placing puts the pieces under the controller, listed.
    SetScenery({{0, 0}, {2, 2}});
    field->sceneryCount = 3;
    field->PlaceScenery();
    EXPECT_EQ(Placed(), std::vector<std::string>(3, "Piece 1"));
    EXPECT_EQ(field->fieldObjects->GetCount(), 3);
}

TEST_F(FieldSceneryTest, DropsComeOneByOneAtTheirIntervalAndAtTheDropsDepth)
{
    // The interval is duration / (goal + 1); a due drop is a weighted one at depth 20.
    field->pendingDrops = 2;
    field->nextDropTime = 99.0f;
    field->TickDrops();
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(field->pendingDrops, 1);
    EXPECT_FLOAT_EQ(field->nextDropTime, 110.0f);
    EXPECT_FLOAT_EQ(PlacedAt(0).z, 20.0f);
    field->TickDrops();
    EXPECT_EQ(Placed().size(), 1u) << "not yet due";

    // Duration 0: every frame after a drop has the next due, so the drops come in consecutive frames.
    field->duration = 0.0f;
    field->pendingDrops = 3;
    field->nextDropTime = 0.0f;
    for (int32_t frame = 0; frame < 3; ++frame)
    {
        Morrowcart::SceneController::GameTime += 0.01f;
        field->TickDrops();
    }
    EXPECT_EQ(field->pendingDrops, 0);
    field->TickDrops();
    const size_t count = Placed().size();
    EXPECT_GE(count, 4u);
    EXPECT_LE(count, 8u) << "a bonus object now and then";

    // Stacked drops at a point; the owed drops at once; bonus objects.
    field->SpawnDropsAt(3, Vector3{10.0f, 20.0f, 0.0f});
    for (int32_t i = 0; i < 3; ++i)
    {
        const Vector3 at = PlacedAt(static_cast<int32_t>(count) + i);
        EXPECT_FLOAT_EQ(at.x, 10.0f);
        EXPECT_FLOAT_EQ(at.y, 20.0f);
        EXPECT_FLOAT_EQ(at.z, 20.0f);
    }
    field->pendingDrops = 2;
    field->SpawnPendingDrops();
    field->SpawnBonus(2);
    EXPECT_EQ(field->pendingDrops, 0);
    EXPECT_EQ(Placed(static_cast<int32_t>(count) + 3),
              (std::vector<std::string>{"Drop", "Drop", "Bonus", "Bonus"}));
    EXPECT_EQ(field->fieldObjects->GetCount(), static_cast<int32_t>(count) + 7);
}

TEST_F(FieldSceneryTest, TheWeightedDrawTakesTheEntryBelowTheRunningSumAndATotalOf0PlacesNothing)
{
    (*field->weightedPrefabs)[0]->weight = 0.0f;
    (*field->weightedPrefabs)[2]->weight = 0.0f;
    field->totalWeight = 1.0f;
    for (uint32_t seed = 0; seed < 20; ++seed)
    {
        SeedGlobalRandomState(seed);
        const float v = Random::Range(0.0f, 1.0f);
        SeedGlobalRandomState(seed);
        if (v < 1.0f)
        {
            EXPECT_EQ(field->PickWeightedPrefab(), (*field->weightedPrefabs)[1]);
        }
    }
    // Total weight 0: each due drop logs and places nothing, the owed count stays.
    (*field->weightedPrefabs)[1]->weight = 0.0f;
    field->totalWeight = 0.0f;
    field->pendingDrops = 2;
    ReportCapture reports;
    field->SpawnWeighted(2);
    field->nextDropTime = 0.0f;
    field->TickDrops();
    EXPECT_EQ(field->pendingDrops, 2);
    EXPECT_TRUE(Placed().empty() || Placed() == std::vector<std::string>{"Bonus"});
    EXPECT_TRUE(
        reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::FieldTexts::kDropDrawError),
                                                 std::string(Morrowcart::FieldTexts::kDropDrawError),
                                                 std::string(Morrowcart::FieldTexts::kDropDrawError))));
}

// The lives field's end with the second player's pieces: player two's action key (Right Shift) and its hub,
// the helper (an eight-way actor on a box, with a sprite) and the partner (player two's actor on a box, with
// a sprite, hidden), spawn budget 10 every 4 s, player A at (30, 20, 5) and the kind-8 and kind-9 sets'
// partner points at (70, -20, 0.5) and (50, 5, 0.5).
class FieldHelperTest : public LivesFieldTest
{
protected:
    static constexpr int32_t kActionKey = 303;

    void SetUp() override
    {
        LivesFieldTest::SetUp();
        reports->Ignore("Binding joystick", "the hub binds its joystick maps");
        reports->Ignore("No joystick profile", "the hub binds its joystick maps");
        reports->Ignore("No input hub in the scene: one was made on demand", "the hub is made on demand");
        Morrowcart::GameStateStore::InputSchemeA = 0;
        Morrowcart::GameStateStore::InputSchemeB = 0;
        Morrowcart::InputHub::InitializeStatics();
        Morrowcart::InputHub::get_Instance();
        field->helperObject = NewFieldTestObject("Helper", false);
        field->helperObject->AddComponent<OxlenEngine::BoxCollider>();
        field->helperObject->AddComponent<SpriteUI::StateSprite>();
        helper = field->helperObject->AddComponent<Morrowcart::EightWayActor>();
        field->partnerObject = NewFieldTestObject("Partner", false);
        field->partnerObject->AddComponent<OxlenEngine::BoxCollider>();
        field->partnerObject->AddComponent<SpriteUI::StateSprite>();
        partner = field->partnerObject->AddComponent<Morrowcart::SecondAimingActor>();
        field->kind11Set = NewThrowerSet(12);
        field->spawnBudget = 10;
        field->spawnInterval = 4.0f;
        playerA->get_transform()->set_position(OxlenEngine::Vector3{30.0f, 20.0f, 5.0f});
        const auto newPair = [](OxlenEngine::Vector3 partnerAt)
        {
            auto* pair = NewFieldTestObject("Set")->AddComponent<Morrowcart::RefPairSet>();
            pair->partnerPoint = NewFieldTestObject("Partner Point");
            pair->partnerPoint->get_transform()->set_position(partnerAt);
            return pair;
        };
        field->kind8Set = newPair({70.0f, -20.0f, 0.5f});
        field->kind9Set = newPair({50.0f, 5.0f, 0.5f});
    }
    void TearDown() override
    {
        GetInputManager().SetKeyState(kActionKey, false);
        LivesFieldTest::TearDown();
    }
    // Player two's action key goes down and the controller's button step runs.
    void PressAction()
    {
        GetInputManager().SetKeyState(kActionKey, true);
        field->HandleActionButton();
        GetInputManager().SetKeyState(kActionKey, false);
    }
    Morrowcart::FieldTarget* NewItem()
    {
        OxlenEngine::GameObject* itemObject = NewFieldTestObject("Item", false);
        auto* item = itemObject->AddComponent<Morrowcart::FieldTarget>();
        item->kind = 2;
        item->amount = 3;
        return item;
    }

    Morrowcart::EightWayActor* helper = nullptr;
    Morrowcart::SecondAimingActor* partner = nullptr;
};

TEST_F(FieldHelperTest, PlayerTwosButtonSendsTheHelperOnceBesideThePlayerRaisingTheBudgetAndPaceByAFifth)
{
    field->areaKind = 0;
    field->HandleActionButton();
    EXPECT_FALSE(field->helperObject->get_activeSelf()) << "no button, no helper";
    PressAction();
    EXPECT_TRUE(field->helperObject->get_activeSelf());
    const OxlenEngine::Vector3 at = field->helperObject->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 30.0f);
    EXPECT_FLOAT_EQ(at.y, 20.0f);
    EXPECT_FLOAT_EQ(at.z, 5.01f);
    EXPECT_EQ(field->spawnBudget, 12);
    EXPECT_NEAR(field->spawnInterval, 4.0f / 1.2f, 1e-5f);
    EXPECT_EQ(playerA->collectGoal, 12);
    EXPECT_TRUE(field->IsHelperOut());
    PressAction();
    EXPECT_EQ(field->spawnBudget, 12) << "a second press with the helper out does nothing";
    EXPECT_EQ(playerA->collectGoal, 12);
    EXPECT_FALSE(field->partnerObject->get_activeSelf());
}

TEST_F(FieldHelperTest, PlayerTwosButtonCallsTheFirstWellMemberAsThePartnerPlacedAndPacedByTheKind)
{
    struct Case
    {
        int32_t kind;
        int32_t stage;
        bool practice;
        bool joins;
        int32_t mode;
        bool besideB;
        OxlenEngine::Vector3 place;
        int32_t budget;
        float interval;
        int32_t goal;
    };
    // The partner stands at (-40, 10, 0); in kinds 8 and 9 it goes to the set's partner point at the depth
    // its call gave it (at stage 1 of kind 8 further by (24, 22, 0)); beside player B it takes the kind's
    // place below it.
    const Case cases[] = {
        {8, 0, false, true, 2, false, {70.0f, -20.0f, 0.01f}, 15, 4.0f / 1.5f, 0},
        {8, 1, false, true, 2, false, {94.0f, 2.0f, 0.01f}, 15, 4.0f / 1.5f, 0},
        {9, 0, false, true, 2, false, {50.0f, 5.0f, 0.01f}, 15, 4.0f / 1.5f, 0},
        {11, 0, false, true, 1, false, {-40.0f, 10.0f, 0.01f}, 10, 4.0f, 0},
        {19, 0, false, true, 2, true, {0.0f, 15.5f, -0.1f}, 10, 4.0f, 0},
        {12, 0, false, true, 3, true, {7.0f, 0.5f, -0.1f}, 20, 4.0f, 20},
        {5, 0, false, true, 3, true, {7.0f, 0.5f, -0.1f}, 15, 4.0f / 1.5f, 0},
        {16, 0, false, true, 3, true, {7.0f, 0.5f, -0.1f}, 10, 4.0f, 0},
        {8, 0, true, false, 0, false, {-40.0f, 10.0f, 0.0f}, 10, 4.0f, 0},
        {12, 0, true, false, 0, false, {-40.0f, 10.0f, 0.0f}, 10, 4.0f, 0},
        {0, 0, false, false, 0, false, {-40.0f, 10.0f, 0.0f}, 12, 4.0f / 1.2f, 12},
    };
    Morrowcart::MemberRecord* firstWell = (*Morrowcart::GameStateStore::Members)[2];
    (*Morrowcart::GameStateStore::Members)[1]->Status = Morrowcart::MemberRecord::kDown;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << ", stage " << c.stage << ", practice " << c.practice);
        OxlenEngine::Transform* placed = field->partnerObject->get_transform();
        placed->SetParent(nullptr);
        placed->set_position(OxlenEngine::Vector3{-40.0f, 10.0f, 0.0f});
        field->partnerObject->SetActive(false);
        field->helperObject->SetActive(false);
        field->partnerObject->GetComponent<OxlenEngine::BoxCollider>()->set_enabled(true);
        partner->mode = 0;
        partner->member = nullptr;
        field->areaKind = c.kind;
        field->spawnBudget = 10;
        field->spawnInterval = 4.0f;
        playerA->collectGoal = 0;
        playerA->get_transform()->set_position(OxlenEngine::Vector3{30.0f, 20.0f, 5.0f});
        Morrowcart::GameStateStore::StageIndex = c.stage;
        Morrowcart::GameStateStore::ScriptedRun = c.practice;
        PressAction();
        // A partner joining kind 9 or 11 moves player A left by its point's x (50, and the set's -40).
        const OxlenEngine::Vector3 playerAt = playerA->get_transform()->get_position();
        const float movedLeft = !c.joins ? 0.0f : c.kind == 9 ? 50.0f : c.kind == 11 ? -40.0f : 0.0f;
        EXPECT_FLOAT_EQ(playerAt.x, 30.0f - movedLeft);
        EXPECT_FLOAT_EQ(playerAt.y, 20.0f);
        EXPECT_EQ(field->partnerObject->get_activeSelf(), c.joins);
        EXPECT_EQ(partner->mode, c.mode);
        EXPECT_EQ(placed->get_parent() == field->playerObjectB->get_transform(), c.besideB);
        const OxlenEngine::Vector3 at = c.besideB ? placed->get_localPosition() : placed->get_position();
        EXPECT_NEAR(at.x, c.place.x, 1e-4f);
        EXPECT_NEAR(at.y, c.place.y, 1e-4f);
        EXPECT_NEAR(at.z, c.place.z, 1e-4f);
        EXPECT_EQ(field->spawnBudget, c.budget);
        EXPECT_NEAR(field->spawnInterval, c.interval, 1e-5f);
        EXPECT_EQ(playerA->collectGoal, c.goal);
        const bool partnerKind = c.joins && !c.besideB;
        EXPECT_EQ(partner->member, partnerKind || c.kind == 19 ? firstWell : nullptr)
            << "linked to the member";
        EXPECT_EQ(field->partnerObject->GetComponent<OxlenEngine::BoxCollider>()->get_enabled(),
                  c.kind != 19);
        if (c.besideB && c.kind != 19)
        {
            EXPECT_FLOAT_EQ(partner->GetSprite()->truncBottomRight.y, 0.7f) << "the top 70 % shown";
        }
    }
    Morrowcart::GameStateStore::ScriptedRun = false;
}

TEST_F(FieldHelperTest, WithoutAWellMemberBesideTheLeaderNoPartnerJoinsAndOnlyTheCalledKindsLogIt)
{
    for (int32_t index = 1; index < 5; ++index)
        (*Morrowcart::GameStateStore::Members)[index]->Status = Morrowcart::MemberRecord::kDown;
    reports.reset();
    for (int32_t kind : {9, 12})
    {
        ReportCapture capture;
        capture.IgnoreMode(kReportScriptLog, "the log line is read below");
        field->areaKind = kind;
        PressAction();
        EXPECT_FALSE(field->partnerObject->get_activeSelf());
        EXPECT_EQ(field->spawnBudget, 10);
        std::vector<std::string> logged;
        for (const ReportCapture::Report& report : capture.Reports())
            logged.push_back(report.text);
        EXPECT_EQ(logged,
                  kind == 9 ? std::vector<std::string>{std::string(Morrowcart::FieldTexts::kNoPartnerMember)}
                            : std::vector<std::string>{});
    }
}

TEST_F(FieldHelperTest, InKindElevenThePlayerCapturedFirstIsHiddenAndThePartnerCapturedNextLosesTheFieldOnce)
{
    field->areaKind = 11;
    EXPECT_FALSE(field->TryCapture(playerA)) << "without the partner out the actor's own rule applies";
    playerA->frozen = true;
    playerA->Release();
    EXPECT_FALSE(playerA->frozen);

    partner->mode = 1;
    partner->member = (*Morrowcart::GameStateStore::Members)[3];
    field->partnerObject->SetActive(true);
    playerA->frozen = true;
    playerA->Release();
    EXPECT_TRUE(playerA->captured);
    EXPECT_FALSE(playerA->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(playerA->frozen) << "taken by the controller, not unfrozen";
    EXPECT_FALSE(Ended());

    partner->Capture();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(partner->captured);
    EXPECT_FALSE(field->partnerObject->get_activeSelf());
    EXPECT_TRUE(field->IsHelperOut()) << "a captured partner counts as out";
    EXPECT_FALSE(field->TryCapture(playerB)) << "another actor is no one's capture";
}

TEST_F(FieldHelperTest, InKindElevenThePartnerJoinsAtTheSetsPointWithHalfTheNestsThrowersMoreAfterIt)
{
    field->areaKind = 11;
    field->kind11Set->SpawnThrowers(5, playerA);
    Morrowcart::MemberRecord* member = (*Morrowcart::GameStateStore::Members)[1];
    member->Status = Morrowcart::MemberRecord::kWell;
    PressAction();
    ASSERT_TRUE(field->partnerObject->get_activeSelf());
    EXPECT_EQ(partner->mode, 1);
    const OxlenEngine::Vector3 at = field->partnerObject->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, -40.0f);
    EXPECT_FLOAT_EQ(at.y, 10.0f);
    EXPECT_FLOAT_EQ(playerA->get_transform()->get_position().x, 30.0f + 40.0f) << "moved left by -40";
    ScriptingList<OxlenEngine::GameObject*>* throwers = field->kind11Set->throwers;
    ASSERT_EQ(throwers->GetCount(), 5 + 2) << "half of five, truncated";
    EXPECT_EQ(playerA->collectGoal, 7);
    for (int32_t index = 0; index < throwers->GetCount(); ++index)
        EXPECT_EQ((*throwers)[index]->GetComponent<Morrowcart::Thrower>()->targetActor,
                  index < 5 ? static_cast<Morrowcart::DirectionalActor*>(playerA) : partner)
            << index;
}

TEST_F(FieldHelperTest, InKindElevenACaptureTurnsEveryListedThrowerTowardTheOtherCharacter)
{
    field->areaKind = 11;
    field->kind11Set->SpawnThrowers(3, playerA);
    ScriptingList<OxlenEngine::GameObject*>* throwers = field->kind11Set->throwers;
    const auto targetOf = [throwers](int32_t index)
    { return (*throwers)[index]->GetComponent<Morrowcart::Thrower>()->targetActor; };
    field->partnerObject->SetActive(true);
    EXPECT_FALSE(field->TryCapture(partner)) << "the partner's own capture hides it";
    EXPECT_EQ(targetOf(0), playerA) << "the player is still free: they stay on it";
    EXPECT_TRUE(field->TryCapture(playerA));
    for (int32_t index = 0; index < 3; ++index)
        EXPECT_EQ(targetOf(index), partner) << index;
    playerA->captured = false;
    field->partnerObject->SetActive(true);
    EXPECT_FALSE(field->TryCapture(partner));
    for (int32_t index = 0; index < 3; ++index)
        EXPECT_EQ(targetOf(index), playerA) << index;
    EXPECT_FALSE(Ended());
}

TEST_F(FieldHelperTest, InKindElevenThePartnerCapturedFirstLeavesThePlayerWhoseCaptureThenLosesTheField)
{
    field->areaKind = 11;
    partner->mode = 2;
    field->partnerObject->SetActive(true);
    partner->Capture();
    EXPECT_TRUE(partner->captured);
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(field->TryCapture(playerA));
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(playerA->captured) << "the field ends instead";
    field->areaKind = 8;
    EXPECT_FALSE(field->TryCapture(playerA)) << "outside kind 11 nothing is captured";
}

TEST_F(FieldHelperTest, AFieldsEndCreditsTheHelpersItemToPlayerOneAndALostLifePutsTheHelperAway)
{
    reports->Ignore("ERROR: Animation \"Fallen\" not found!", "the helper's unwoken sprite has no down pose");
    // Player one's aiming actor takes the helper's item at the end.
    OxlenEngine::GameObject* aimingObject = NewFieldTestObject("Aiming", false);
    auto* aiming = aimingObject->AddComponent<Morrowcart::AimingActor>();
    field->playerObjectA = aimingObject;
    aiming->remainingTargets = 5;
    field->areaKind = 0;
    field->helperObject->SetActive(true);
    Morrowcart::FieldTarget* item = NewItem();
    ASSERT_TRUE(helper->TakeTargetItem(item));
    Morrowcart::FieldController::EndField(true);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(aiming->remainingTargets, 4);
    EXPECT_EQ(field->tallies.kind2, 3);
    CloseHud();

    // A lost life: the helper is beaten (its item dropped under the controller), hidden, its collider off,
    // and no longer down, so that it can be sent again.
    fieldObject->SetActive(true);
    field->areaKind = 1;
    field->playerObjectA = playerA->get_gameObject();
    WakeHud({0, 0, 0, 0, 0}, 4);
    helper->targetItem = nullptr;
    ASSERT_TRUE(helper->TakeTargetItem(NewItem()));
    Morrowcart::FieldTarget* carried = helper->targetItem;
    Morrowcart::FieldController::EndField(false);
    EXPECT_FALSE(Ended());
    EXPECT_FALSE(field->helperObject->get_activeSelf());
    EXPECT_FALSE(field->helperObject->GetComponent<OxlenEngine::BoxCollider>()->get_enabled());
    EXPECT_FALSE(helper->down);
    EXPECT_EQ(helper->targetItem, nullptr);
    EXPECT_EQ(carried->get_transform()->get_parent(), field->get_transform());
}

TEST_F(FieldHelperTest,
       ThePointerActorLosesTheFieldAtNoConditionOrRightOfTheInnerWidthInKindSixteenUnlessFrozen)
{
    OxlenEngine::GameObject* pointerObject = NewFieldTestObject("Pointer", false);
    pointerObject->AddComponent<OxlenEngine::Rigidbody>();
    pointerObject->AddComponent<SpriteUI::StateSprite>();
    auto* pointer = pointerObject->AddComponent<Morrowcart::PointerActor>();
    pointer->controller = field;
    pointerObject->SetActive(true);
    EXPECT_EQ(field->practiceGuide, pointer) << "it registers with the controller as it wakes";
    EXPECT_FLOAT_EQ(Morrowcart::FieldController::InnerHalfWidth(), 200.0f - 138.0f - 88.0f - 92.0f);

    // In kind 16: frozen it never loses by its place; free, right of the inner half width it does.
    field->areaKind = 16;
    pointer->target = {150.0f, 0.0f, 0.0f};
    pointer->get_transform()->set_position(OxlenEngine::Vector3{150.0f, 0.0f, 0.0f});
    pointer->SetFrozen(true);
    pointer->MoveStep();
    EXPECT_FALSE(Ended());
    pointer->frozen = false;
    pointer->get_transform()->set_position(OxlenEngine::Vector3{-130.0f, 0.0f, 0.0f});
    pointer->target = {-130.0f, 0.0f, 0.0f};
    pointer->MoveStep();
    EXPECT_FALSE(Ended());
    pointer->get_transform()->set_position(OxlenEngine::Vector3{-100.0f, 0.0f, 0.0f});
    pointer->target = {-100.0f, 0.0f, 0.0f};
    pointer->MoveStep();
    EXPECT_TRUE(Ended());
    CloseHud();

    // Damage beyond the condition leaves 0, not less, and the beaten actor loses the field.
    fieldObject->SetActive(true);
    field->areaKind = 0;
    Morrowcart::GameStateStore::Condition = 30;
    pointer->TakeDamage(20);
    EXPECT_EQ(Morrowcart::GameStateStore::Condition, 10);
    EXPECT_FALSE(Ended());
    pointer->TakeDamage(25);
    EXPECT_EQ(Morrowcart::GameStateStore::Condition, 0);
    EXPECT_TRUE(Ended());
}
ScriptingString* FieldLevelRun()
{
    return ScriptingStringNew("Run");
}

ScriptingString* FieldLevelRoad()
{
    return ScriptingStringNew("Road");
}

// The start's first step: a field started in the run scene has the run controller remember the music's
// position (the still music source's 0 here); in another level the position is left as it was.
TEST_F(FieldControllerTest, AFieldStartedInTheRunSceneHasTheRunControllerRememberTheMusicPosition)
{
    StartAudio();
    auto* sounds = NewSoundPlayer();
    sounds->get_gameObject()->SetActive(true);
    ReportCapture reports;
    reports.Ignore("Music change: ", "the music changes' lines");
    reports.IgnoreMode(kReportScriptLog, "the music changes' lines");
    auto* run = NewFieldTestObject("Run", false)->AddComponent<Morrowcart::RunController>();
    Morrowcart::RunController::instance = run;
    for (const auto& [level, remembered] :
         {std::pair{&FieldLevelRoad, false}, std::pair{&FieldLevelRun, true}})
    {
        ForgetFieldBindingSlots();
        RegisterBinding("OxlenEngine.Application::get_loadedLevelName", reinterpret_cast<const void*>(level));
        fieldObject = NewFieldTestObject("Field", false);
        field = fieldObject->AddComponent<Morrowcart::FieldController>();
        FillReferences();
        Wake();
        // A run event's kind gets the common set-up only, which asks the run controller nothing further.
        Morrowcart::GameStateStore::OutcomeRecord = Record(2);
        run->musicPosition = 123;
        field->Start();
        EXPECT_EQ(run->musicPosition, remembered ? 0 : 123) << remembered;
    }
    Morrowcart::RunController::instance = nullptr;
    ForgetFieldBindingSlots();
}
} // namespace
