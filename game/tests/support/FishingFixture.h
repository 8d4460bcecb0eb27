#pragma once
#include "Runtime/testsupport/sprite_ui/EngineMeshClasses.h"
#include "game/field/FishSensors.h"
#include "game/field/FishSpecies.h"
#include "game/field/FishingGameBase.h"
#include "game/field/FishingTexts.h"
#include "game/field/GridAimLine.h"
#include "game/field/HookTag.h"
#include "game/field/PondFish.h"
#include "game/screens/TimedFade.h"
#include "game/state/GameStateStore.h"
#include "support/FieldShotFixture.h"

#include <optional>
#include <string>
#include <vector>

// A fishing board for the tests: its presses and releases follow a script of one character a frame ('p'
// pressed, 'r' released, anything else neither; nothing once the script has run out) or, where the test sets
// it, the press of the next frame. Its frame and its state changes are those of the second player's board:
// state 0 waits for a press, 1 to 4 follow the shared rules, 5 lifts the hook and ends in 6. It writes down
// every state it enters.
struct ScriptedFishingBoard : Morrowcart::FishingGameBase
{
    const std::string* script;
    size_t scriptStep;
    char current;
    bool pressNext;
    std::vector<int32_t>* entered;

    bool IsPressed() override { return current == 'p'; }
    bool IsReleased() override { return current == 'r'; }
    void Update()
    {
        current = script != nullptr && scriptStep < script->size() ? (*script)[scriptStep] : '.';
        scriptStep += 1;
        if (pressNext)
            current = 'p';
        pressNext = false;
        if (state == 0)
        {
            if (IsPressed())
                SetState(1);
        }
        else if (state >= 1 && state <= 4)
            ApplyStateRules();
        else if (state == 5 && RiseLandedHook())
            SetState(6);
        StepHeldFish();
        StepMissFlash();
    }
    void SetState(int32_t next) override
    {
        namespace api = OxlenEngine;
        const float landingX = leftX + (rightX - leftX) * castPower / 120.0f;
        api::Transform* hookTransform = hook->get_transform();
        if (state == 1)
        {
            castPower = power->level * 120.0f;
            hook->SetActive(true);
            castTo = {leftX + (rightX - leftX) * castPower / 120.0f, surfaceY, 0.0f};
            castFrom = rodLine->endObject->get_transform()->get_position();
            hookTransform->set_position(castFrom);
        }
        else if (state == 2)
        {
            hookTransform->set_position({landingX, surfaceY, hookTransform->get_position().z});
            ShowSplash();
        }
        state = next;
        if (entered != nullptr)
            entered->push_back(next);
        switch (next)
        {
        case 0:
            rodAngle = restAngle;
            hook->SetActive(false);
            break;
        case 1:
            power->pingPong = true;
            power->FadeIn(1.0f);
            break;
        case 2:
            power->pingPong = false;
            power->FadeOutFromCurrent(0.25f);
            cast->FadeOut(castPower / 120.0f + 0.25f);
            break;
        case 3:
            rodAngle = restAngle - 60.0f;
            power->FadeIn(1.0f);
            break;
        case 4:
            rodAngle = restAngle + 20.0f;
            reelActive = true;
            power->FadeOut(reelRampTime);
            break;
        case 5:
            tensionPanel->SetActive(false);
            heldFish->Land();
            rodAngle = restAngle;
            hookTransform->set_position({leftX + 32.0f, hookTransform->get_position().y, -5.0f});
            break;
        case 6:
            linePhase = 0;
            tensionPanel->SetActive(false);
            break;
        default:
            break;
        }
    }
};

inline void RegisterFishingTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<ScriptedFishingBoard, Morrowcart::FishingGameBase>("Tests", "ScriptedFishingBoard")
        .Constructor<&Morrowcart::FishingGameBase::Construct>()
        .VirtualMethod<&ScriptedFishingBoard::IsPressed>("IsPressed")
        .VirtualMethod<&ScriptedFishingBoard::IsReleased>("IsReleased")
        .VirtualMethod<&ScriptedFishingBoard::SetState>("SetState")
        .Method<&ScriptedFishingBoard::Update>("Update");
}

namespace fishing_test
{
namespace api = OxlenEngine;

// The fishing boards' scene over the field shots' (screen, scene clock, sound player, physics and audio) with
// the engine's materials and shaders started, and grid aim lines over a segment prefab with a kit sprite: the
// head and body materials and six choice lists of two materials each ("C<list>-<index>").
class FishingSceneTest : public field_shot_test::FieldShotTest
{
protected:
    explicit FishingSceneTest(
        void (*registerTestImage)(script_runtime::ImageBuilder&) = &RegisterFishingTestImage)
        : FieldShotTest(registerTestImage)
    {
    }

    void RegisterFurtherClasses() override
    {
        FieldShotTest::RegisterFurtherClasses();
        RegisterMeshClass();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterShaderClass();
        RegisterMaterialClass();
    }
    void SetUp() override
    {
        libraries.emplace();
        FieldShotTest::SetUp();
    }
    void TearDown() override
    {
        FieldShotTest::TearDown();
        libraries.reset();
    }

    static api::Material* NewNamedMaterial(const std::string& name)
    {
        auto* material = Produce<Material>();
        material->SetName(name.c_str());
        return Handle<api::Material>(material);
    }
    // A line on an inactive game object with its four ends, the materials and the segment prefab.
    Morrowcart::GridAimLine* NewGridAimLine(const char* name)
    {
        auto* line = GameBehaviour<Morrowcart::GridAimLine>(NewGameObject(name, false), "GridAimLine");
        GameObject* segmentObject = NewPrefabObject("Segment");
        NewSprite(segmentObject, 1, 1);
        segmentObject->Activate();
        line->segmentPrefab = Handle<api::GameObject>(segmentObject);
        line->headMaterial = NewNamedMaterial("Head");
        line->bodyMaterial = NewNamedMaterial("Body");
        ScriptingArrayOf<api::Material*>** lists[] = {&line->choiceList1, &line->choiceList2,
                                                      &line->choiceList3, &line->choiceList4,
                                                      &line->choiceList5, &line->choiceList6};
        for (int32_t list = 0; list < 6; ++list)
        {
            *lists[list] = Morrowcart::NewArray<api::Material*>(2);
            for (int32_t index = 0; index < 2; ++index)
                (**lists[list])[static_cast<uint64_t>(index)] =
                    NewNamedMaterial("C" + std::to_string(list + 1) + "-" + std::to_string(index));
        }
        line->startObject = Handle<api::GameObject>(NewGameObject("Line Start"));
        line->endObject = Handle<api::GameObject>(NewGameObject("Line End"));
        line->secondStart = Handle<api::GameObject>(NewGameObject("Second Start"));
        line->secondEnd = Handle<api::GameObject>(NewGameObject("Second End"));
        return line;
    }

    std::optional<EngineMeshLibraries> libraries;
};

// A pond on the screen of 400 x 300 units, from the shore at x -170 to the far side at 170 (the board's
// wake), its surface at y 0 and its floor at -120, the scene clock moving on by each frame's 1/8 s. The
// scripted board at the origin has its three ramps, a hook (a dynamic body without gravity and a sphere of
// radius 3, tagged with the board, inactive until cast), the tension panel holding the bar (length 200) and
// the marker, a miss flash, a splash of the animation "Splash" and a rod line from (-180, 20) with rest angle
// 90, and the clips of their own loudness. The species table holds species 0 (speed 30, pull 75), 1 (on the
// bottom), 2 (speed 0, pull 40) and 5 (pull 20). Fish are made of a prefab: a body sprite of 20 x 10 with a
// renderer, its look sprite of 28 frames, its motion ramp, a lure sensor (a box trigger of side 60) and a
// bite sensor (a box trigger of side 8, centred 6 units ahead).
class FishingBoardTest : public FishingSceneTest
{
protected:
    static constexpr float kCatchLevel = 0.25f;
    static constexpr float kStrikeLevel = 0.35f;
    static constexpr float kSplashLevel = 0.45f;
    static constexpr float kFishMissLevel = 0.55f;
    static constexpr float kLandLevel = 0.65f;

    void SetUp() override
    {
        FishingSceneTest::SetUp();
        SeedGlobalRandomState(7);
        Morrowcart::GameStateStore::EntryIndex = 0;
        Morrowcart::FishSpeciesTable::InitializeStatics();
        GameObject* tableObject = NewGameObject("Species", false);
        table = GameBehaviour<Morrowcart::FishSpeciesTable>(tableObject, "FishSpeciesTable");
        table->species = Morrowcart::NewArray<Morrowcart::FishSpecies*>(4);
        (*table->species)[0] = NewSpecies("Perch", 0, 30.0f, 75.0f, false);
        (*table->species)[1] = NewSpecies("Loach", 1, 30.0f, 75.0f, true);
        (*table->species)[2] = NewSpecies("Boot", 2, 0.0f, 40.0f, false);
        (*table->species)[3] = NewSpecies("Pike", 5, 30.0f, 20.0f, false);
        tableObject->Activate();

        GameObject* boardObject = NewGameObject("Board", false);
        board = TestBehaviour<ScriptedFishingBoard>(boardObject, "ScriptedFishingBoard");
        board->entered = &entered;
        FitBoard(board);
        fishPrefab = NewFishPrefab();
        boardObject->Activate();
        RunFrame();
    }
    void TearDown() override
    {
        Morrowcart::FishSpeciesTable::InitializeStatics();
        FishingSceneTest::TearDown();
    }

    // The board's ramps, clips, pond, hook, tension panel, miss flash, splash and rod line, as the class
    // says.
    void FitBoard(Morrowcart::FishingGameBase* fitted)
    {
        fitted->power = NewFade("Power");
        fitted->cast = NewFade("Cast");
        fitted->markerSwing = NewFade("Marker Swing");
        fitted->catchClip = NewClip("Catch", kClipSeconds, kCatchLevel);
        fitted->strikeClip = NewClip("Strike", kClipSeconds, kStrikeLevel);
        fitted->splashClip = NewClip("Splash", kClipSeconds, kSplashLevel);
        fitted->missClip = NewClip("Fish Miss", kClipSeconds, kFishMissLevel);
        fitted->landClip = NewClip("Land", kClipSeconds, kLandLevel);
        fitted->leftX = -170.0f;
        fitted->surfaceY = 0.0f;
        fitted->bottomY = -120.0f;
        fitted->sinkSpeed = 40.0f;
        fitted->reelSpeed = 40.0f;
        fitted->reelRampTime = 1.0f;
        fitted->reelPull = 60.0f;
        fitted->climbSpeed = 60.0f;
        fitted->restAngle = 90.0f;
        fitted->barLossPerMiss = 30.0f;
        fitted->minimumBarLength = 50.0f;

        GameObject* hookObject = NewGameObject("Hook", false);
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetUseGravity(false);
        hookObject->AddComponentInternal(rigidbody);
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(3.0f);
        hookObject->AddComponentInternal(sphere);
        GameBehaviour<Morrowcart::HookTag>(hookObject, "HookTag")->board = fitted;
        fitted->hook = Handle<api::GameObject>(hookObject);

        GameObject* panelObject = NewGameObject("Tension Panel", false);
        fitted->tensionPanel = Handle<api::GameObject>(panelObject);
        fitted->tensionBar = Handle<api::GameObject>(NewChild(panelObject, "Tension Bar"));
        fitted->tensionBar->get_transform()->set_localScale({1.0f, 200.0f, 1.0f});
        fitted->marker = Handle<api::GameObject>(NewChild(panelObject, "Marker"));
        fitted->missFlash = Handle<api::GameObject>(NewGameObject("Miss Flash", false));
        GameObject* splashObject = NewGameObject("Splash", false);
        auto* splashSprite = NewSprite(splashObject, 1, 1);
        (*splashSprite->states)[0]->name = Morrowcart::NewString(Morrowcart::FishingTexts::kSplashAnim);
        splashObject->Activate();
        fitted->splash = Handle<api::GameObject>(splashObject);

        Morrowcart::GridAimLine* rod = NewGridAimLine("Rod Line");
        rod->startObject->get_transform()->set_position({-180.0f, 20.0f, 0.0f});
        rod->endObject->get_transform()->set_position({-180.0f, 119.0f, 0.0f});
        static_cast<GameObject*>(rod->get_gameObject()->GetCachedPtr())->Activate();
        fitted->rodLine = rod;
    }

    // One frame with the scene clock moved on by its length.
    void Step()
    {
        Morrowcart::SceneController::GameTime += static_cast<float>(PlayerLoopFrames::kFrameTime);
        RunFrame();
    }

    static Morrowcart::FishSpecies* NewSpecies(const char* name, int32_t id, float speed, float pull,
                                               bool bottom)
    {
        auto* species = script_runtime::New<Morrowcart::FishSpecies>();
        species->Construct();
        species->name = Morrowcart::NewString(name);
        species->id = id;
        species->speed = speed;
        species->pull = pull;
        species->liesOnBottom = bottom;
        return species;
    }
    Morrowcart::TimedFade* NewFade(const char* name)
    {
        GameObject* fadeObject = NewGameObject(name, false);
        auto* fade = GameBehaviour<Morrowcart::TimedFade>(fadeObject, "TimedFade");
        fade->Construct();
        fadeObject->Activate();
        return fade;
    }
    static GameObject* NewChild(GameObject* parent, const char* name)
    {
        GameObject* child = NewGameObject(name);
        child->GetTransformComponent()->SetParent(parent->GetTransformComponent(), false);
        return child;
    }
    static GameObject* NewTrigger(GameObject* parent, const char* name, float side, api::Vector3 centre)
    {
        GameObject* sensorObject = NewGameObject(name, false);
        auto* box = Produce<BoxCollider>();
        box->Reset();
        box->SetSize(Vector3f(side, side, side));
        box->SetCenter(Vector3f(centre.x, centre.y, centre.z));
        box->SetIsTrigger(true);
        sensorObject->AddComponentInternal(box);
        sensorObject->GetTransformComponent()->SetParent(parent->GetTransformComponent(), false);
        return sensorObject;
    }
    api::GameObject* NewFishPrefab()
    {
        GameObject* fishObject = NewPrefabObject("Fish");
        auto* body = NewSprite(fishObject, 1, 1);
        body->width = 20.0f;
        body->height = 10.0f;
        auto* fish = GameBehaviour<Morrowcart::PondFish>(fishObject, "PondFish");
        fish->turnMargin = 10.0f;
        GameObject* lookObject = NewChild(fishObject, "Look");
        fish->lookSprite = NewSprite(lookObject, 1, 28);
        GameObject* motionObject = NewChild(fishObject, "Motion");
        fish->motion = GameBehaviour<Morrowcart::TimedFade>(motionObject, "TimedFade");
        fish->motion->Construct();
        GameObject* lure = NewTrigger(fishObject, "Lure", 60.0f, {0.0f, 0.0f, 0.0f});
        GameBehaviour<Morrowcart::FishLureSensor>(lure, "FishLureSensor")->fish = fish;
        GameObject* bite = NewTrigger(fishObject, "Bite", 8.0f, {6.0f, 0.0f, 0.0f});
        GameBehaviour<Morrowcart::FishBiteSensor>(bite, "FishBiteSensor")->fish = fish;
        lure->Activate();
        bite->Activate();
        fishObject->Activate();
        return Handle<api::GameObject>(fishObject);
    }
    // A fish of the species made under the board, its look showing its animation, and set up by it; at the
    // place when one is given, then without a swimming speed.
    Morrowcart::PondFish* SpawnFish(int32_t id, std::optional<api::Vector3> at = std::nullopt)
    {
        auto* fishObject = api::CastTo<api::GameObject>(api::Object::Instantiate(fishPrefab));
        fishObject->get_transform()->set_parent(board->get_transform());
        auto* fish = fishObject->GetComponent<Morrowcart::PondFish>();
        fish->lookSprite->PlayAnimIndex(0);
        fish->board = board;
        fish->Init(id);
        if (at.has_value())
        {
            fishObject->get_transform()->set_position(*at);
            fish->speed = 0.0f;
        }
        return fish;
    }
    static api::Vector3 PlaceOf(api::GameObject* object) { return object->get_transform()->get_position(); }
    static api::Vector3 PlaceOf(api::Component* component)
    {
        return component->get_transform()->get_position();
    }
    void PutHook(api::Vector3 at)
    {
        board->hook->SetActive(true);
        board->hook->get_transform()->set_position(at);
    }
    float BarLength() { return board->tensionBar->get_transform()->get_localScale().y; }
    void SetMarkerY(float y) { board->marker->get_transform()->set_localPosition({0.0f, y, 0.0f}); }

    Morrowcart::FishSpeciesTable* table = nullptr;
    ScriptedFishingBoard* board = nullptr;
    api::GameObject* fishPrefab = nullptr;
    std::vector<int32_t> entered;
};
} // namespace fishing_test
