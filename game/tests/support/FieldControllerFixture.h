/*
 * Sets up a field controller for tests in three layers, where each SetUp runs the layer below
 * before adding its own state. The base layer rewrites the static game state, which outlives a
 * single test, and fills the controller's references while its object is inactive. Nothing in the
 * controller runs until Wake sets the named flags and then activates that object. The middle layer
 * adds the objects and records for a field's end and calls Wake itself, so its tests and those of
 * the lives layer start with the controller already awake. The lives layer therefore changes a
 * running controller and leaves its display out until WakeHud is called.
 */
#pragma once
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

// The field controller's fixtures: a field scene with its controller not yet awake (FieldControllerTest), the
// field's frame and end (FieldEndTest) and the lives field (LivesFieldTest).

// Asks the field to end as a success when its object is shown: on the result panels' object it ends the
// field again from inside a running end.
struct NestedEndProbe : OxlenEngine::MonoBehaviour
{
    // OnEnable runs inside the SetActive call that shows the object. When a running end shows the
    // panels, this call enters EndField again before the outer one has returned.
    void OnEnable() { Morrowcart::FieldController::EndField(true); }
};

inline void RegisterFieldControllerTestImage(script_runtime::ImageBuilder& image)
{
    // The runtime knows a script class and its messages through this registration. A further probe
    // class needs its own entry here, with each message listed by name.
    image.Class<NestedEndProbe, OxlenEngine::MonoBehaviour>("Tests", "NestedEndProbe")
        .Method<&NestedEndProbe::OnEnable>("OnEnable");
}

inline OxlenEngine::GameObject* NewFieldTestObject(const char* name, bool active = true)
{
    // The active state is set before the caller adds any component. With active false, components
    // added later do not wake on being added, so their fields can be filled first.
    auto* gameObject = script_runtime::New<OxlenEngine::GameObject>();
    gameObject->ConstructWithName(script_runtime::NewStringFromUtf8(name));
    gameObject->SetActive(active);
    return gameObject;
}

// A kind-11 set of the slots, in a row at y 80 from x -100 every 20, its picture of five animations, its
// player start at (60, -30) and its partner start at (-40, 10); the thrower prefab is inactive, so that the
// throwers it makes stand still.
inline Morrowcart::SpawnSlotHelper* NewThrowerSet(int32_t slots)
{
    // This object is active, unlike the sets that newSetPrefab makes, so the helper and the
    // picture are added to a live object.
    OxlenEngine::GameObject* setObject = NewFieldTestObject("Kind 11 Set");
    auto* set = setObject->AddComponent<Morrowcart::SpawnSlotHelper>();
    auto* picture = setObject->AddComponent<SpriteUI::StateSprite>();
    // Each of the five states gets its own definition, named Picture0 to Picture4, with a single
    // default frame. A test can therefore tell the chosen picture by its index or name, and no
    // state or frame entry is null.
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
    // The position is set before the parent, and the true passed to SetParent keeps the world
    // position, so the start stays at (60, -30) whatever the set's own transform holds.
    set->playerStart->get_transform()->set_position(OxlenEngine::Vector3{60.0f, -30.0f, 0.0f});
    set->playerStart->get_transform()->SetParent(setObject->get_transform(), true);
    set->partnerStart = NewFieldTestObject("Partner Start");
    // The partner start gets no parent, so moving the set object leaves it at (-40, 10), while the
    // player start and the slots move along.
    set->partnerStart->get_transform()->set_position(OxlenEngine::Vector3{-40.0f, 10.0f, 0.0f});
    set->spawnSlots = Morrowcart::NewArray<OxlenEngine::GameObject*>(slots);
    for (int32_t slot = 0; slot < slots; ++slot)
    {
        OxlenEngine::GameObject* slotObject = NewFieldTestObject("Slot");
        // Slot 0 stands at x -100 and slot 5 at -100 + 20 * 5 = 0. With twelve slots the last one,
        // index 11, stands at x 120.
        slotObject->get_transform()->set_position(
            OxlenEngine::Vector3{-100.0f + 20.0f * static_cast<float>(slot), 80.0f, 0.0f});
        slotObject->get_transform()->SetParent(setObject->get_transform(), true);
        (*set->spawnSlots)[slot] = slotObject;
    }
    set->throwerPrefab = NewFieldTestObject("Thrower", false);
    set->throwerPrefab->AddComponent<OxlenEngine::BoxCollider>();
    set->throwerPrefab->AddComponent<Morrowcart::Thrower>();
    // The list starts empty but not null, so throwers can be added to it and counted from zero.
    set->throwers = script_runtime::New<ScriptingList<OxlenEngine::GameObject*>>();
    return set;
}

// A field scene: the named flags (all clear unless a test sets them), the toggle list, a screen of 400 × 300
// world units, and a controller not yet awake whose scene references are all filled: two players with their
// actors, helper, partner, texts, bars, banners, hints, set prefabs and a drop table of twelve weights 1.
class FieldControllerTest : public GameSceneTest
{
protected:
    // Hands the probe's registration to the base fixture, so every fixture derived from this one
    // can add a NestedEndProbe to an object.
    FieldControllerTest() : GameSceneTest(&RegisterFieldControllerTestImage) {}

    // A sound player on the inactive object "Sounds", with its music, effects and interface sources.
    static Morrowcart::SoundPlayer* NewSoundPlayer()
    {
        // The object is inactive when the component is added, so the three sources are in place
        // before the player can wake. SetUp clears SoundPlayer::instance and nothing here sets it;
        // a test that wants sound has to activate or install the player itself.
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
        // The renderer base class is registered before MeshRenderer, which derives from it.
        RegisterRendererClass();
        RegisterMeshFilterClass();
        RegisterMeshRendererClass();
    }
    void TearDown() override
    {
        // The renderer list is destroyed after the base teardown, so it still exists while the
        // base takes down the scene and its renderers.
        GameSceneTest::TearDown();
        DestroySceneRendererList(nullptr);
    }

    void SetUp() override
    {
        // The base comes first because the steps below create script objects and need its runtime.
        GameSceneTest::SetUp();
        CreateSceneRendererList(nullptr);
        // The controller's statics are initialised before the field is built. The assignments that
        // follow give the shared game state known values, so no test depends on what an earlier
        // one left there. A new static that the controller reads belongs in this block too.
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
        // The font, the bar holder and the controller must exist before FillReferences, which
        // makes labels with the font, hangs the bars below the holder and writes through the
        // controller pointer.
        font = NewTestFontAsset("Font");
        barHolder = NewFieldTestObject("Bars", false);
        // The object is inactive, so adding the controller does not wake it. It wakes when Wake
        // activates the object, after every reference is filled.
        fieldObject = NewFieldTestObject("Field", false);
        field = fieldObject->AddComponent<Morrowcart::FieldController>();
        FillReferences();
    }

    void MakeFlagList()
    {
        // This order gives SetFlags and Wake their positions: 0 is the mild flag, 1 the plenty
        // flag, 2 the scarce flag and 3 the quick-bars flag.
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
        // Just the flags covered by the vector are written; later ones keep their state. For
        // example, {false, true} clears the mild flag, sets the plenty flag and leaves the other
        // two alone. The vector may hold at most four values, the length of the entries array.
        for (size_t i = 0; i < set.size(); ++i)
            (*flags->entries)[i]->isSet = set[i];
    }

    Morrowcart::DirectionalActor* NewActor(const char* name)
    {
        return NewFieldTestObject(name)->AddComponent<Morrowcart::DirectionalActor>();
    }
    // Every game object already has a transform, so it serves as the component that the banner and
    // hint fields refer to, and no further class is needed.
    OxlenEngine::Component* NewMark(const char* name) { return NewFieldTestObject(name)->get_transform(); }
    // A bar below an inactive holder: the kit's control never wakes (its observer needs the scene's tags).
    SpriteUI::UISlider* NewBar(const char* name)
    {
        // The bar goes below the inactive holder before the slider is added. In the opposite order
        // the slider would be added to an active object and could wake at once.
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
        // The controller holds the players' game objects, while the fixture keeps the actor
        // components so that tests can reach their fields directly.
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
        // One shared object first fills all thirteen set references, so none is null. The code
        // below then replaces twelve of them with sets of their own, and only kind7ExtraPrefab
        // still refers to this object afterwards.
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
        // This single start point at (30, 40) is shared by the sets of kinds 5, 8, 9, 12, 13, 15
        // and 19, so a test that moves it moves it for all of them. Kind 16 has its own at (60,
        // -20) and kind 11 its own at (60, -30), which lets a player's position show which start
        // was used.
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
            // Kinds 8 and 9 get separate set objects, but both refer to the same two points. The
            // partner point at (-60, 20) differs from the kind-11 partner start at (-40, 10), so
            // the two cannot be confused in a check.
            auto* pair = (*prefab)->AddComponent<Morrowcart::RefPairSet>();
            pair->playerStart = start;
            pair->partnerPoint = partnerPoint;
        }
        field->weightedPrefabs = script_runtime::New<ScriptingList<Morrowcart::WeightedPrefab*>>();
        // Twelve equal weights add up to 12, so each entry has a share of one twelfth until
        // something changes the table. The entries carry a weight and no prefab.
        for (int i = 0; i < 12; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::WeightedPrefab>();
            entry->weight = 1.0f;
            field->weightedPrefabs->Add(entry);
        }
        // The list of field objects starts empty rather than null, so the first object can be
        // added without a check.
        field->fieldObjects = script_runtime::New<ScriptingList<Morrowcart::FieldObject*>>();
        field->lengthFactor = 1.0f;
        // Scenery of every terrain, the drop, the bonus and the practice copies: inactive, so that their
        // copies stay where they are placed.
        OxlenEngine::GameObject* placed = NewFieldTestObject("Placed Prefabs", false);
        // Makes a prefab that is active itself but sleeps because its holder is inactive. A copy
        // placed below the same holder sleeps as well, while a copy placed at the scene's root
        // would be active and run.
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
            // Both tags of a piece equal its index, so terrain 1, the default of Record, matches
            // exactly the piece at index 1 of sceneryPrefabs. The alternative pieces keep their
            // default tags.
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
        // The set and its goal are both active themselves and sleep through the holder. Making the
        // set inactive instead, as newSetPrefab does, would also leave its copies inactive.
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
        // The parent is set before the components are added, so the thrower body never wakes on
        // the prefab itself.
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
        // The flags are written before the activation because activating runs the controller's
        // waking code at once; flags set afterwards come too late for anything it reads there.
        // Activating an object that is already active does not wake it again, so a test calls this
        // once.
        SetFlags(set);
        fieldObject->SetActive(true);
    }
    std::vector<float> Weights() const
    {
        std::vector<float> weights;
        // Reads the weights from the live table in entry order. Called before and after Wake, it
        // shows what the flags did to the twelve weights of 1.
        for (int32_t i = 0; i < field->weightedPrefabs->GetCount(); ++i)
            weights.push_back((*field->weightedPrefabs)[i]->weight);
        return weights;
    }
    // A kind-0 record: goal 3, scenery 2, level 4, terrain 1, duration 40, base weight 2, chance 0.5,
    // delay 6, extra time 7, length 1.5, as the run flow leaves it.
    static Morrowcart::ValueRecord* Record(int32_t kind, int32_t terrain = 1)
    {
        // Kind and terrain are the caller's choice and the other values are fixed, so a test can
        // use the numbers directly: a length of 1.5, for instance, differs from the lengthFactor
        // of 1 that FillReferences sets.
        return Morrowcart::ValueRecord::Make(kind, 3, 2, 4, terrain, Morrowcart::NewString("Area"), 40.0f,
                                             2.0f, 0.5f, 6.0f, 7.0f, 1.5f);
    }

    // The pointers from here on are filled by SetUp and the helpers it calls. They refer to
    // objects of the script runtime, and the fixture never deletes them.
    OxlenEngine::TextAsset* font = nullptr;
    OxlenEngine::GameObject* barHolder = nullptr;
    Morrowcart::NamedFlagList* flags = nullptr;
    OxlenEngine::GameObject* fieldObject = nullptr;
    Morrowcart::FieldController* field = nullptr;
    Morrowcart::DirectionalActor* playerA = nullptr;
    Morrowcart::DirectionalActor* playerB = nullptr;
    OxlenEngine::GameObject* setPrefab = nullptr;
};

// The controller's frame and its end, on a field with its result panels' object closed and five members.
class FieldEndTest : public FieldControllerTest
{
protected:
    void SetUp() override
    {
        // The base leaves the controller asleep with its references filled, so everything below
        // can still be added before the Wake near the end.
        FieldControllerTest::SetUp();
        // Replaces the members that the base set up with five fresh records, each at health 50, so
        // that a change in any of them shows against a known value.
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
        // The tracker gets an empty goal array, not null, so a pass over its goals ends at once
        // and no goal can be reached by accident.
        NewFieldTestObject("Tracker")->AddComponent<Morrowcart::ProgressTracker>()->goals =
            Morrowcart::NewArray<Morrowcart::ProgressGoal*>(0);
        NewAvatarListWithPopups();
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        field->hud = result_hud_test::NewResultHud(font);
        // These are the sets of the running field, put directly into the controller, and not the
        // prefabs that FillReferences made. Several kinds are filled at once, so a test can choose
        // a kind without building its set first.
        field->kind11Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::SpawnSlotHelper>();
        field->kind16Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::SlideInMover>();
        // The slide-in set refers to a separate object as its mover, which has to be there before
        // the end can act on it.
        field->kind16Set->mover = NewFieldTestObject("Mover");
        field->kind5Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::SlideInSet>();
        field->kind8Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::RefPairSet>();
        field->kind9Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::RefPairSet>();
        field->kind13Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::CountdownText>();
        field->kind12Set = NewFieldTestObject("Set")->AddComponent<Morrowcart::ClearableLink>();
        // Hidden, as the field's start leaves the helper.
        field->helperObject->SetActive(false);
        Wake();
        // Assigned after Wake, so that nothing the controller does while waking can replace the
        // value the tests count on.
        field->healthChange = -10;
    }
    std::vector<OxlenEngine::GameObject*> ShownPanels() const
    {
        return result_hud_test::ShownPanels(*field->hud);
    }
    void CloseHud() { result_hud_test::CloseResultHud(*field->hud); }
    static std::vector<int32_t> Healths()
    {
        // Copies the health values in member order, so a list taken before the end can be compared
        // with one taken after it. The loop reads five entries, so Members must hold at least
        // five.
        std::vector<int32_t> healths;
        for (int32_t i = 0; i < 5; ++i)
            healths.push_back((*Morrowcart::GameStateStore::Members)[i]->Health);
        return healths;
    }
    bool Ended() const
    {
        // Both conditions are needed: a field that was merely switched off, or panels opened over
        // a field still running, does not count as an end. The check reads the objects' own active
        // state, not that of their parents.
        return !fieldObject->get_activeSelf() && field->hud->get_gameObject()->get_activeSelf();
    }
};

// The lives field: the controller's lives display woken over the members' statuses, the player A standing
// at (30, 20) with two carried things, the loader prefab installed so that the run's event and its end load.
class LivesFieldTest : public FieldEndTest
{
protected:
    void SetUp() override
    {
        // This call has already woken the controller, so the values below are written to a running
        // field and its waking code does not see them.
        FieldEndTest::SetUp();
        InstallLoaderPrefab();
        Morrowcart::SceneController::CurrentLevelName = nullptr;
        Morrowcart::SceneController::SelectedMember = nullptr;
        Morrowcart::GameStateStore::OutcomeRecord = nullptr;
        field->areaKind = 1;
        field->player = playerA;
        playerA->remainingTargets = 3;
        // The capture starts here, after the lower layers have finished their setup, so it covers
        // what the test itself causes. The two ignore rules cover reports that the saves are
        // expected to make.
        reports.emplace();
        reports->IgnoreMode(kReportScriptLog, "the saves log their run text");
        reports->Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                        "the saves hand on without a life-cycle object");
    }
    // The display woken over the statuses, then the lives set as a test needs them.
    void WakeHud(const std::vector<int32_t>& statuses, int32_t lives)
    {
        // The statuses are stored before the display is made and shown, because it wakes over
        // them. The lives are written after that, so the test's number stands whatever the waking
        // set.
        lives_hud_test::SetMembers(statuses);
        hud = lives_hud_test::NewLivesHud();
        hud->get_gameObject()->SetActive(true);
        hud->lives = lives;
        field->livesHud = hud;
        // The player gets a known place and two carried things, so a later respawn has something
        // visible to change.
        playerA->get_transform()->set_position(OxlenEngine::Vector3{30.0f, 20.0f, 0.0f});
        playerA->carriedCount = 2;
    }
    bool AtRespawn() const
    {
        // Compares exactly, without a tolerance, so the player must have been put on the point and
        // not moved near it. The target must match too, or the player would walk away again.
        // WakeHud leaves carriedCount at 2, so the answer is false until the carried things are
        // dropped.
        const OxlenEngine::Vector3 at = playerA->get_transform()->get_position();
        return at.x == lives_hud_test::kRespawnPoint.x && at.y == lives_hud_test::kRespawnPoint.y &&
               playerA->target.x == playerA->get_transform()->get_localPosition().x &&
               playerA->carriedCount == 0;
    }
    static std::string Loaded()
    {
        // SetUp stores null in CurrentLevelName, and the check keeps that null from reaching Utf8,
        // so a test may ask before any scene has been loaded.
        return Morrowcart::SceneController::CurrentLevelName != nullptr
                   ? Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName)
                   : "";
    }

    // Optional, so that the capture can begin in SetUp and not when the fixture is constructed.
    // Unless a test resets it, it lasts as long as the fixture.
    std::optional<ReportCapture> reports;
    // The lives display, null until WakeHud runs. It is a different object from field->hud, which
    // holds the result panels.
    Morrowcart::LivesHud* hud = nullptr;
};

// The slots keep the function they resolved: forgotten, the next call resolves the registered one.
inline void ForgetFieldBindingSlots()
{
    // The span is copied for each table but still views the table's own storage, and the slot is
    // taken by reference, so the resolved pointers themselves are cleared. This covers every
    // binding table, not just the field's, so a test calls it after changing a registered function
    // and before the next script call.
    for (std::span<OxlenEngine::NamedBindingSlot> table : OxlenEngine::AllBindingSlotTables())
        for (OxlenEngine::NamedBindingSlot& slot : table)
            slot.slot.function = nullptr;
}
