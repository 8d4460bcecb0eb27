#include "tools/datafolder/FishingScene.h"

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/shaders/materials/Material.h"
#include "game/MorrowcartImage.h"
#include "game/field/FishSensors.h"
#include "game/field/FishSpecies.h"
#include "game/field/FishingMainBoard.h"
#include "game/field/FishingPartnerBoard.h"
#include "game/field/FishingTexts.h"
#include "game/field/GridAimLine.h"
#include "game/field/HookTag.h"
#include "game/field/PondFish.h"
#include "game/screens/ClickRelay.h"
#include "game/screens/TimedFade.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SceneParts.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

// The pond's parts, in a namespace of their own: the data folder's files are compiled in batches.
namespace fishing_scene
{
namespace api = OxlenEngine;

struct SpeciesRow
{
    const char* name;
    int32_t sizeClass;
    float speed;
    float pull;
    bool liesOnBottom;
};

// The species book's order: the small fish, the middle ones, the large ones; 11 is a sunken strongbox.
constexpr SpeciesRow kPondSpecies[] = {
    {"Minnow", 0, 40.0f, 40.0f, false},
    {"Bluegill", 0, 35.0f, 55.0f, false},
    {"Perch", 0, 30.0f, 60.0f, false},
    {"Sunfish", 0, 35.0f, 50.0f, false},
    {"Crappie", 0, 30.0f, 60.0f, false},
    {"Shiner", 0, 45.0f, 40.0f, false},
    {"Rock Bass", 1, 30.0f, 75.0f, false},
    {"Yellow Bullhead", 1, 20.0f, 80.0f, true},
    {"Brook Trout", 1, 40.0f, 80.0f, false},
    {"Rainbow Trout", 1, 40.0f, 85.0f, false},
    {"Smallmouth Bass", 1, 35.0f, 90.0f, false},
    {"Strongbox", 2, 0.0f, 60.0f, true},
    {"Walleye", 1, 30.0f, 85.0f, false},
    {"Channel Catfish", 2, 20.0f, 110.0f, true},
    {"Largemouth Bass", 2, 30.0f, 100.0f, false},
    {"Northern Pike", 2, 45.0f, 110.0f, false},
    {"Carp", 2, 20.0f, 100.0f, true},
    {"Sturgeon", 2, 15.0f, 130.0f, true},
    {"Muskellunge", 2, 40.0f, 120.0f, false},
    {"Gar", 2, 35.0f, 105.0f, false},
    {"Blue Catfish", 2, 20.0f, 125.0f, true},
};
constexpr int32_t kSpeciesCount = static_cast<int32_t>(std::size(kPondSpecies));
// A fish's look: the species' frames, then the seven variants' finds.
constexpr int32_t kLookFrames = kSpeciesCount + 7;
constexpr int32_t kDecorationFrames = 12;

// The pond's fish by size class: their body's width and height.
constexpr Vector2f kFishSizes[] = {{32.0f, 16.0f}, {48.0f, 24.0f}, {64.0f, 32.0f}};
constexpr float kFishTurnMargin = 10.0f;
constexpr float kLureSide = 120.0f;
constexpr float kBiteSide = 12.0f;
constexpr float kEscapeSide = 8.0f;

// Where each board's rod stands on the shore, the swing of its power gauge and the bar's panel beside the
// pond, and the hook's sphere.
constexpr Vector3f kMainRodStart{-430.0f, 90.0f, 0.0f};
constexpr Vector3f kPartnerRodStart{-475.0f, 72.0f, 0.0f};
constexpr Vector3f kMainTensionPanel{620.0f, -130.0f, -10.0f};
constexpr Vector3f kPartnerTensionPanel{575.0f, -130.0f, -10.0f};
constexpr float kHookRadius = 3.0f;
constexpr float kHookSide = 8.0f;
constexpr float kBarWidth = 12.0f;
constexpr float kMarkerSide = 20.0f;
constexpr float kStartBarLength = 200.0f;
constexpr Vector2f kSplashSize{40.0f, 20.0f};
constexpr uint64_t kSplashFrames = 4;
constexpr float kSplashFrameRate = 8.0f;

// The texts and pieces over the pond and the species book's grid.
constexpr Vector3f kMessagePosition{-480.0f, 350.0f, -20.0f};
constexpr Vector3f kBadgePosition{-470.0f, 200.0f, -2.0f};
constexpr float kBadgeSide = 40.0f;
constexpr Vector2f kCastButtonSize{280.0f, 80.0f};
constexpr Vector3f kJoinHintPosition{-200.0f, 160.0f, -20.0f};
constexpr Vector3f kBarrenSignPosition{-200.0f, 120.0f, -20.0f};
constexpr Vector3f kBookCaptionPosition{-200.0f, 250.0f, -30.0f};
constexpr Vector3f kBookFirstEntry{-300.0f, 150.0f, -30.0f};
constexpr float kBookEntryStep = 100.0f;
constexpr int32_t kBookColumns = 7;
constexpr float kBookEntrySide = 64.0f;

// The generated tones of the boards' sounds and the match music.
constexpr double kCatchTone = 784.0;
constexpr double kStrikeTone = 1046.5;
constexpr double kSplashTone = 196.0;
constexpr double kMissTone = 110.0;
constexpr double kLandTone = 659.25;
constexpr double kBookTone = 880.0;
constexpr double kMusicTone = 261.63;

constexpr Vector3f kCameraPosition{0.0f, 0.0f, -50.0f};

// The boards' settings.
constexpr float kLeftX = -400.0f;
constexpr float kSurfaceY = 40.0f;
constexpr float kBottomY = -300.0f;
constexpr int32_t kInitialFish = 6;

template <typename T> T* Handle(Object& object)
{
    return static_cast<T*>(GetOrCreateScriptingWrapper(&object));
}

template <typename T>
T* PondBehaviour(DataFolderContent& content, GameObject& gameObject, const char* className)
{
    return static_cast<T*>(
        AddScriptBehaviour(content, gameObject, Morrowcart::kMorrowcartImageName, className));
}

// An active child at the local point, appended to the scene's objects.
GameObject& Piece(GameObject& parent, std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& piece = scene_parts::MakeChild(parent, name);
    piece.GetTransformComponent()->SetLocalPosition(at);
    piece.Activate();
    scene.push_back(&piece);
    return piece;
}

// An active root object at the point, appended to the scene's objects.
GameObject& RootPiece(std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& piece = scene_parts::MakeInactiveObject(name);
    piece.GetTransformComponent()->SetLocalPosition(at);
    piece.Activate();
    scene.push_back(&piece);
    return piece;
}

// One held animation (no frame rate) of the name whose frame i shows the kit sheet's cell (first + i) mod 4.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* CellLooks(const char* name, int32_t frames, int32_t first)
{
    SpriteUI::FrameAnimDef* animation =
        KitCellFrames(Morrowcart::NewString(name), static_cast<uint64_t>(frames), first);
    animation->framesPerSecond = 0.0f;
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*looks)[0] = animation;
    return looks;
}

// One held look of the name whose frame i shows vehicle i, the player's badge.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* VehicleLooks(const char* name)
{
    static_assert(Morrowcart::GameStateStore::kStoreIntACount == kKitVehiclePictureCount);
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*looks)[0] = scene_parts::VehicleFrames(name);
    return looks;
}

// The frame's texture rectangle set to the sheet's area.
void ShowSheetArea(SpriteUI::SpriteFrameObject& frame, KitSheetArea area)
{
    const KitPictureRect uvs = KitSheetUVs(area);
    frame.uvs = {uvs.x, uvs.y, uvs.width, uvs.height};
}

// A held look of the name showing the sheet's area.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* AreaLooks(const char* name, KitSheetArea area)
{
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks = CellLooks(name, 1, 0);
    ShowSheetArea(*(*(*looks)[0]->frameObjects)[0], area);
    return looks;
}

// A held look of the name showing the piece's picture.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* PieceLooks(const char* name, PropPicture picture)
{
    return AreaLooks(name, KitCellArea(KitPropPictureCorner(picture)));
}

// A held look of the name showing the sheet's transparent cell: the sprite a fish's behaviour needs under
// its picture, which the player does not see.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* ClearLook(const char* name)
{
    return AreaLooks(name, KitCellArea(kKitEmptyCorner));
}

// The pond bottom's decorations: held frames of the name showing stones and water weeds in turn.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* DecorationLooks(const char* name, int32_t frameCount)
{
    constexpr FieldPicture kDecorations[] = {FieldPicture::Rock, FieldPicture::Bush};
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks = CellLooks(name, frameCount, 0);
    for (int32_t frame = 0; frame < frameCount; ++frame)
        ShowSheetArea(*(*(*looks)[0]->frameObjects)[static_cast<uint64_t>(frame)],
                      KitCellArea(KitFieldPictureCorner(
                          kDecorations[static_cast<size_t>(frame) % std::size(kDecorations)])));
    return looks;
}

// Held looks of the name whose first kSpeciesCount frames show the species' fish pictures, each the band of
// its cell the rows from the top down, and whose last seven frames show the finds of the variants 1 to 7
// (weed, a tin of food, a boot, a coil of rope, a wheel rim, a pouch of coins, an empty crate), each the same
// band of its picture.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* SpeciesLooks(const char* name, int32_t frameCount, int32_t top,
                                                        int32_t rows)
{
    static_assert(kSpeciesCount == kKitFishPictureCount);
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks = CellLooks(name, frameCount, 0);
    ScriptingArrayOf<SpriteUI::SpriteFrameObject*>& frames = *(*looks)[0]->frameObjects;
    for (int32_t species = 0; species < kSpeciesCount; ++species)
    {
        const KitSheetTexel corner = KitFishPictureCorner(species);
        ShowSheetArea(*frames[static_cast<uint64_t>(species)],
                      {corner.x, corner.row + top, kKitSheetCellSide, rows});
    }
    const KitSheetTexel finds[] = {
        KitPropPictureCorner(PropPicture::Weed),     KitPropPictureCorner(PropPicture::FoodTin),
        KitPropPictureCorner(PropPicture::Boot),     KitPropPictureCorner(PropPicture::Rope),
        KitPropPictureCorner(PropPicture::WheelRim), KitPropPictureCorner(PropPicture::CoinPouch),
        KitFieldPictureCorner(FieldPicture::Crate)};
    for (size_t find = 0; find < std::size(finds); ++find)
        ShowSheetArea(*frames[frames.length - std::size(finds) + find],
                      {finds[find].x, finds[find].row + top, kKitSheetCellSide, rows});
    return looks;
}

// A fish's look: its species' frames the band of its fish picture that holds the fish (the fish are twice as
// wide as high), its variants' finds the cells in turn.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* FishLooks()
{
    constexpr int32_t kFishTop = 6;
    constexpr int32_t kFishRows = 20;
    return SpeciesLooks("Look", kLookFrames, kFishTop, kFishRows);
}

// A sheet sprite on the object showing its looks, the first from its start.
SpriteUI::StateSprite* LookSprite(DataFolderContent& content, GameObject& gameObject, Vector2f size,
                                  ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    SpriteUI::StateSprite* sprite = scene_parts::SheetSprite(content, gameObject, size.x, size.y);
    if (sprite != nullptr)
    {
        sprite->states = looks;
        sprite->playDefaultOnStart = true;
    }
    return sprite;
}

// A label object below the parent that wakes once it has the kit's font, showing the text.
SpriteUI::SpriteText* TextPiece(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                std::string_view text)
{
    GameObject& labelObject = scene_parts::MakeChild(parent, name);
    SpriteUI::SpriteText* label = scene_parts::KitLabel(content, labelObject, at);
    scene.push_back(&labelObject);
    if (label == nullptr)
        return nullptr;
    label->text = Morrowcart::NewString(text);
    content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    return label;
}

GameObject& BoxTrigger(GameObject& parent, std::vector<GameObject*>& scene, const char* name, float side,
                       Vector3f centre)
{
    GameObject& sensor = scene_parts::MakeChild(parent, name);
    AddComponentsByName(sensor, "BoxCollider", nullptr);
    auto* box = static_cast<BoxCollider*>(sensor.FindComponentExact(ClassID::BoxCollider));
    box->SetSize(Vector3f(side, side, side));
    box->SetCenter(centre);
    box->SetIsTrigger(true);
    sensor.Activate();
    scene.push_back(&sensor);
    return sensor;
}

// A fish of the size class below the prefab holder: its body sprite, its look of every species and variant
// in front of it, its motion ramp and its lure, bite and escape sensors (the mouth and the tail at its ends).
GameObject* MakeFishPrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                           int32_t sizeClass)
{
    const Vector2f size = kFishSizes[sizeClass];
    const std::string name = "Fish " + std::to_string(sizeClass);
    GameObject& fishObject = scene_parts::MakeChild(holder, name.c_str());
    SpriteUI::StateSprite* body = LookSprite(content, fishObject, size, ClearLook("Body"));
    auto* fish = PondBehaviour<Morrowcart::PondFish>(content, fishObject, "PondFish");
    GameObject& lookObject = Piece(fishObject, scene, "Look", {0.0f, 0.0f, -0.5f});
    SpriteUI::StateSprite* look =
        LookSprite(content, lookObject, {size.x * 0.8f, size.y * 0.8f}, FishLooks());
    GameObject& motionObject = scene_parts::MakeChild(fishObject, "Motion");
    auto* motion = PondBehaviour<Morrowcart::TimedFade>(content, motionObject, "TimedFade");
    motionObject.Activate();
    scene.push_back(&motionObject);
    GameObject& lure = BoxTrigger(fishObject, scene, "Lure", kLureSide, {});
    GameObject& bite = BoxTrigger(fishObject, scene, "Bite", kBiteSide, {size.x * 0.4f, 0.0f, 0.0f});
    GameObject& escape = BoxTrigger(fishObject, scene, "Escape", kEscapeSide, {-size.x * 0.4f, 0.0f, 0.0f});
    auto* lureSensor = PondBehaviour<Morrowcart::FishLureSensor>(content, lure, "FishLureSensor");
    auto* biteSensor = PondBehaviour<Morrowcart::FishBiteSensor>(content, bite, "FishBiteSensor");
    auto* escapeSensor = PondBehaviour<Morrowcart::FishEscapeSensor>(content, escape, "FishEscapeSensor");
    if (body == nullptr || fish == nullptr || look == nullptr || motion == nullptr || lureSensor == nullptr ||
        biteSensor == nullptr || escapeSensor == nullptr)
        return nullptr;
    motion->Construct();
    fish->turnMargin = kFishTurnMargin;
    fish->lookSprite = look;
    fish->motion = motion;
    lureSensor->fish = fish;
    biteSensor->fish = fish;
    escapeSensor->fish = fish;
    fishObject.Activate();
    scene.push_back(&fishObject);
    return &fishObject;
}

Morrowcart::TimedFade* MakeFade(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name)
{
    GameObject& fadeObject = scene_parts::MakeChild(parent, name);
    auto* fade = PondBehaviour<Morrowcart::TimedFade>(content, fadeObject, "TimedFade");
    if (fade != nullptr)
        fade->Construct();
    fadeObject.Activate();
    scene.push_back(&fadeObject);
    return fade;
}

// The rod: a grid aim line from its start on the shore, its segments the prefab's, drawn from the kit's
// sheet.
Morrowcart::GridAimLine* MakeRod(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, Vector3f start, GameObject& segmentPrefab)
{
    GameObject& rodObject = scene_parts::MakeChild(parent, "Rod Line");
    auto* rod = PondBehaviour<Morrowcart::GridAimLine>(content, rodObject, "GridAimLine");
    GameObject& startObject = Piece(parent, scene, "Rod Start", start);
    GameObject& endObject = Piece(parent, scene, "Rod Tip", start);
    GameObject& secondStart = Piece(parent, scene, "Line Start", start);
    GameObject& secondEnd = Piece(parent, scene, "Line End", start);
    if (rod == nullptr)
        return nullptr;
    rod->Construct();
    rod->segmentPrefab = Handle<api::GameObject>(segmentPrefab);
    rod->startObject = Handle<api::GameObject>(startObject);
    rod->endObject = Handle<api::GameObject>(endObject);
    rod->secondStart = Handle<api::GameObject>(secondStart);
    rod->secondEnd = Handle<api::GameObject>(secondEnd);
    content.kitAssetUsers.sheetMaterialUsers.push_back(
        [rod](Material& sheet)
        {
            api::Material* material = Handle<api::Material>(sheet);
            rod->headMaterial = material;
            rod->bodyMaterial = material;
            for (ScriptingArrayOf<api::Material*>** choices :
                 {&rod->choiceList1, &rod->choiceList2, &rod->choiceList3, &rod->choiceList4,
                  &rod->choiceList5, &rod->choiceList6})
            {
                *choices = Morrowcart::NewArray<api::Material*>(Morrowcart::GameStateStore::kStoreIntACount);
                for (int32_t i = 0; i < Morrowcart::GameStateStore::kStoreIntACount; ++i)
                    (**choices)[static_cast<uint64_t>(i)] = material;
            }
        });
    rodObject.Activate();
    scene.push_back(&rodObject);
    return rod;
}

// The splash's animation "Splash": a few frames once, then hidden.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* SplashLooks()
{
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks =
        CellLooks(std::string(Morrowcart::FishingTexts::kSplashAnim).c_str(), kSplashFrames, 2);
    SpriteUI::FrameAnimDef* splash = (*looks)[0];
    splash->framesPerSecond = kSplashFrameRate;
    splash->loopCount = 0;
    splash->endAction = SpriteUI::FrameAnimEnd::HideSprite;
    return looks;
}

// The tension marker's slider, the band of rows 10 to 22 of its picture.
constexpr KitSheetArea kMarkerBand{KitPropPictureCorner(PropPicture::TensionMarker).x,
                                   KitPropPictureCorner(PropPicture::TensionMarker).row + 10,
                                   kKitSheetCellSide, 12};

// What both boards hold below the parent: the ramps, the clips, the pond's settings, the hook (a dynamic body
// without gravity, its sphere and its tag, hidden until cast), the tension panel with its bar and marker, the
// miss flash over the panel, the splash and the rod.
bool FitBoard(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
              Morrowcart::FishingGameBase& board, Vector3f rodStart, Vector3f panelAt,
              GameObject& segmentPrefab, const std::string& soundPrefix)
{
    board.power = MakeFade(content, parent, scene, "Power");
    board.cast = MakeFade(content, parent, scene, "Cast");
    board.markerSwing = MakeFade(content, parent, scene, "Marker Swing");
    board.catchClip = scene_parts::GeneratedMusic(content, soundPrefix + " Catch", kCatchTone);
    board.strikeClip = scene_parts::GeneratedMusic(content, soundPrefix + " Strike", kStrikeTone);
    board.splashClip = scene_parts::GeneratedMusic(content, soundPrefix + " Splash", kSplashTone);
    board.missClip = scene_parts::GeneratedMusic(content, soundPrefix + " Miss", kMissTone);
    board.landClip = scene_parts::GeneratedMusic(content, soundPrefix + " Land", kLandTone);
    board.leftX = kLeftX;
    board.surfaceY = kSurfaceY;
    board.bottomY = kBottomY;
    board.sinkSpeed = 60.0f;
    board.reelSpeed = 60.0f;
    board.reelRampTime = 1.0f;
    board.reelPull = 90.0f;
    board.climbSpeed = 80.0f;
    board.restAngle = 90.0f;
    board.rodAngle = board.restAngle;
    board.barLossPerMiss = 30.0f;
    board.minimumBarLength = 50.0f;

    GameObject& hookObject = scene_parts::MakeChild(parent, "Hook");
    AddComponentsByName(hookObject, "Rigidbody", "SphereCollider", nullptr);
    static_cast<Rigidbody*>(hookObject.FindComponentExact(ClassID::Rigidbody))->SetUseGravity(false);
    static_cast<SphereCollider*>(hookObject.FindComponentExact(ClassID::SphereCollider))
        ->SetRadius(kHookRadius);
    auto* tag = PondBehaviour<Morrowcart::HookTag>(content, hookObject, "HookTag");
    SpriteUI::StateSprite* hookLook =
        LookSprite(content, hookObject, {kHookSide, kHookSide}, PieceLooks("Hook", PropPicture::Hook));
    scene.push_back(&hookObject);
    board.hook = Handle<api::GameObject>(hookObject);

    GameObject& panelObject = scene_parts::MakeChild(parent, "Tension Panel");
    panelObject.GetTransformComponent()->SetLocalPosition(panelAt);
    scene.push_back(&panelObject);
    GameObject& barObject = Piece(panelObject, scene, "Tension Bar", {});
    barObject.GetTransformComponent()->SetLocalScale(Vector3f(1.0f, kStartBarLength, 1.0f));
    SpriteUI::StateSprite* bar = LookSprite(content, barObject, {kBarWidth, 1.0f}, CellLooks("Bar", 1, 1));
    GameObject& markerObject = Piece(panelObject, scene, "Marker", {0.0f, 0.0f, -1.0f});
    SpriteUI::StateSprite* markerLook = LookSprite(content, markerObject, {kMarkerSide, kMarkerSide * 0.4f},
                                                   AreaLooks("Marker", kMarkerBand));
    board.tensionPanel = Handle<api::GameObject>(panelObject);
    board.tensionBar = Handle<api::GameObject>(barObject);
    board.marker = Handle<api::GameObject>(markerObject);

    GameObject& flashObject = scene_parts::MakeChild(parent, "Miss Flash");
    flashObject.GetTransformComponent()->SetLocalPosition(panelAt + Vector3f(0.0f, 0.0f, -2.0f));
    SpriteUI::StateSprite* flash = LookSprite(content, flashObject, {kMarkerSide * 2.0f, kMarkerSide * 2.0f},
                                              PieceLooks("Miss", PropPicture::MissFlash));
    scene.push_back(&flashObject);
    board.missFlash = Handle<api::GameObject>(flashObject);

    // Out of view until the first cast splashes.
    GameObject& splashObject = Piece(parent, scene, "Splash", {kLeftX, kSurfaceY - 1000.0f, -21.0f});
    SpriteUI::StateSprite* splash =
        scene_parts::SheetSprite(content, splashObject, kSplashSize.x, kSplashSize.y);
    if (splash != nullptr)
    {
        splash->states = SplashLooks();
        splash->hidden = true;
    }
    board.splash = Handle<api::GameObject>(splashObject);

    board.rodLine = MakeRod(content, parent, scene, rodStart, segmentPrefab);
    if (tag == nullptr || hookLook == nullptr || bar == nullptr || markerLook == nullptr ||
        flash == nullptr || splash == nullptr || board.rodLine == nullptr || board.power == nullptr ||
        board.cast == nullptr || board.markerSwing == nullptr)
        return false;
    tag->board = &board;
    return board.catchClip != nullptr && board.strikeClip != nullptr && board.splashClip != nullptr &&
           board.missClip != nullptr && board.landClip != nullptr;
}

// The main board's species book, written closed: its caption and one entry per species, each showing the
// species' look, in rows of kBookColumns.
bool AddSpeciesBook(DataFolderContent& content, std::vector<GameObject*>& scene,
                    Morrowcart::FishingMainBoard& board)
{
    GameObject& bookObject = scene_parts::MakeInactiveObject("Species Book");
    scene.push_back(&bookObject);
    board.bookPanel = Handle<api::GameObject>(bookObject);
    board.bookCaption = TextPiece(content, bookObject, scene, "Caption", kBookCaptionPosition, "");
    board.bookEntries = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(kSpeciesCount);
    bool made = board.bookCaption != nullptr;
    for (int32_t id = 0; id < kSpeciesCount; ++id)
    {
        const std::string name = "Entry " + std::to_string(id);
        const Vector3f at =
            kBookFirstEntry + Vector3f(kBookEntryStep * static_cast<float>(id % kBookColumns),
                                       -kBookEntryStep * static_cast<float>(id / kBookColumns), 0.0f);
        GameObject& entryObject = Piece(bookObject, scene, name.c_str(), at);
        SpriteUI::StateSprite* entry =
            LookSprite(content, entryObject, {kBookEntrySide, kBookEntrySide},
                       SpeciesLooks("Species", kSpeciesCount, 0, kKitSheetCellSide));
        made = made && entry != nullptr;
        (*board.bookEntries)[static_cast<uint64_t>(id)] = entry;
    }
    board.bookClip = scene_parts::GeneratedMusic(content, "Fishing Book", kBookTone);
    return made && board.bookClip != nullptr;
}

// The main board's own pieces: the badge, the barren sign (closed), the start hints (the cast button, which
// begins the charge and starts the music, and the second player's join hint), the message label, the fish and
// decoration prefabs below the inactive holder, the music and the species book.
bool FitMainBoard(DataFolderContent& content, std::vector<GameObject*>& scene,
                  Morrowcart::FishingMainBoard& board, GameObject& prefabs)
{
    board.initialFish = kInitialFish;
    GameObject& badgeObject = RootPiece(scene, "Badge", kBadgePosition);
    SpriteUI::StateSprite* badge =
        LookSprite(content, badgeObject, {kBadgeSide, kBadgeSide}, VehicleLooks("Badge"));
    board.playerBadge = badge;
    if (badge != nullptr)
        badge->hidden = true;

    GameObject& barrenObject = scene_parts::MakeInactiveObject("Barren Sign");
    scene.push_back(&barrenObject);
    board.barrenSign = Handle<api::GameObject>(barrenObject);
    SpriteUI::SpriteText* barrenText = TextPiece(content, barrenObject, scene, "Barren Text",
                                                 kBarrenSignPosition, "Nothing lives in this pond.");

    GameObject& hints = RootPiece(scene, "Start Hints", {});
    // The cast hint's tap begins the charge and starts the board's music, both by name.
    auto* castRelay = PondBehaviour<Morrowcart::ClickRelay>(content, hints, "ClickRelay");
    if (castRelay == nullptr)
        return false;
    castRelay->target = board.get_gameObject();
    castRelay->messages = Morrowcart::NewArray<ScriptingString*>(2);
    (*castRelay->messages)[0] = Morrowcart::NewString("BeginCharge");
    (*castRelay->messages)[1] = Morrowcart::NewString("StartMusic");
    SpriteUI::UIButton* cast =
        scene_parts::WordButton(content, hints, scene, "Cast", "Tap to cast", kFishingCastButton,
                                kCastButtonSize, castRelay, "Relay");
    SpriteUI::SpriteText* join = TextPiece(content, hints, scene, "Join Hint", kJoinHintPosition,
                                           "Player 2: press a button to fish along");
    if (cast != nullptr)
    {
        // The board takes player one's fire button itself: the menu navigator leaves the hint to touches.
        cast->navSelectable = false;
        board.startHintA = cast->get_gameObject();
    }
    if (join != nullptr)
        board.startHintB = join->get_gameObject();

    GameObject& messageHolder = RootPiece(scene, "Messages", {});
    board.messageLabel = TextPiece(content, messageHolder, scene, "Message", kMessagePosition, "");

    board.fishPrefabs = Morrowcart::NewArray<api::GameObject*>(std::size(kFishSizes));
    bool made = badge != nullptr && barrenText != nullptr && cast != nullptr && join != nullptr &&
                board.messageLabel != nullptr;
    for (int32_t sizeClass = 0; sizeClass < static_cast<int32_t>(std::size(kFishSizes)); ++sizeClass)
    {
        GameObject* fish = MakeFishPrefab(content, prefabs, scene, sizeClass);
        made = made && fish != nullptr;
        (*board.fishPrefabs)[static_cast<uint64_t>(sizeClass)] =
            fish != nullptr ? Handle<api::GameObject>(*fish) : nullptr;
    }
    GameObject& decoration = scene_parts::MakeChild(prefabs, "Decoration");
    SpriteUI::StateSprite* decorationLook =
        LookSprite(content, decoration, {24.0f, 24.0f}, DecorationLooks("Decoration", kDecorationFrames));
    decoration.Activate();
    scene.push_back(&decoration);
    board.decorationPrefab = Handle<api::GameObject>(decoration);
    board.music = scene_parts::GeneratedMusic(content, "Fishing Music", kMusicTone);
    return made && decorationLook != nullptr && board.music != nullptr &&
           AddSpeciesBook(content, scene, board);
}

// The pond's water and its shore behind everything.
bool AddPondView(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    constexpr float kWaterWidth = 1400.0f;
    const float waterHeight = kSurfaceY - kBottomY + 60.0f;
    GameObject& water =
        RootPiece(scene, "Water", {kLeftX + kWaterWidth / 2.0f, kSurfaceY - waterHeight / 2.0f, 20.0f});
    constexpr float kShoreWidth = 600.0f;
    constexpr float kShoreHeight = 400.0f;
    GameObject& shore =
        RootPiece(scene, "Shore", {kLeftX - kShoreWidth / 2.0f, kSurfaceY - kShoreHeight / 2.0f, 19.0f});
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* waterLooks = CellLooks("Water", 1, 0);
    ShowSheetArea(*(*(*waterLooks)[0]->frameObjects)[0],
                  KitCellArea(KitScenePictureCorner(ScenePicture::PondWater)));
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* shoreLooks = CellLooks("Shore", 1, 0);
    ShowSheetArea(*(*(*shoreLooks)[0]->frameObjects)[0],
                  KitCellArea(KitScenePictureCorner(ScenePicture::PondShore)));
    return LookSprite(content, water, {kWaterWidth, waterHeight}, waterLooks) != nullptr &&
           LookSprite(content, shore, {kShoreWidth, kShoreHeight}, shoreLooks) != nullptr;
}

Morrowcart::FishSpeciesTable* AddSpeciesTable(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& tableObject = scene_parts::MakeInactiveObject("Species Table");
    auto* table = PondBehaviour<Morrowcart::FishSpeciesTable>(content, tableObject, "FishSpeciesTable");
    if (table == nullptr)
        return nullptr;
    table->species = Morrowcart::NewArray<Morrowcart::FishSpecies*>(std::size(kPondSpecies));
    for (size_t id = 0; id < std::size(kPondSpecies); ++id)
    {
        const SpeciesRow& row = kPondSpecies[id];
        auto* species = script_runtime::New<Morrowcart::FishSpecies>();
        species->Construct();
        species->name = Morrowcart::NewString(row.name);
        species->id = static_cast<int32_t>(id);
        species->sizeClass = row.sizeClass;
        species->speed = row.speed;
        species->pull = row.pull;
        species->liesOnBottom = row.liesOnBottom;
        (*table->species)[id] = species;
    }
    tableObject.Activate();
    scene.push_back(&tableObject);
    return table;
}
} // namespace fishing_scene

bool AddFishingScene(DataFolderContent& content)
{
    using namespace fishing_scene;
    DataFolderScene fishing{"Assets/Scenes/" + std::string(kFishingSceneName) + ".scene", {}};
    std::vector<GameObject*>& scene = fishing.gameObjects;
    scene_parts::AddRunCamera(scene, "Fishing Camera");
    // Drawn after the kept boot camera, and set back far enough to show the splash in front of the pond.
    GameObject& cameraObject = *scene.back();
    cameraObject.GetTransformComponent()->SetPosition(kCameraPosition);
    if (auto* camera = static_cast<Camera*>(cameraObject.FindComponentExact(ClassID::Camera)))
        camera->SetDepth(1.0f);
    bool made = scene_parts::AddInputManager(content, scene);
    made = scene_parts::AddSoundPlayer(content, scene) && made;
    // The popup queue the platform services report an achievement to: a catch unlocks some.
    made = scene_parts::AddAvatarList(content, scene) && made;
    GameObject& touches = scene_parts::MakeInactiveObject("Touches");
    made = PondBehaviour<Morrowcart::TouchInput>(content, touches, "TouchInput") != nullptr && made;
    touches.Activate();
    scene.push_back(&touches);
    made = AddPondView(content, scene) && made;

    GameObject& prefabs = scene_parts::MakeInactiveObject("Fishing Prefabs");
    scene.push_back(&prefabs);
    // A unit square: the rods scale each segment to its grid cell.
    GameObject& segment = scene_parts::MakeChild(prefabs, "Rod Segment");
    made = LookSprite(content, segment, {1.0f, 1.0f}, PieceLooks("Segment", PropPicture::RodSegment)) !=
               nullptr &&
           made;
    segment.Activate();
    scene.push_back(&segment);

    // The partner's board is written closed, its pieces below it: it joins when player 2 presses a button.
    GameObject& partnerObject = scene_parts::MakeInactiveObject("Partner Board");
    scene.push_back(&partnerObject);
    auto* partner =
        PondBehaviour<Morrowcart::FishingPartnerBoard>(content, partnerObject, "FishingPartnerBoard");
    GameObject& mainObject = scene_parts::MakeInactiveObject("Main Board");
    auto* board = PondBehaviour<Morrowcart::FishingMainBoard>(content, mainObject, "FishingMainBoard");
    if (partner == nullptr || board == nullptr)
        return false;
    partner->Construct();
    board->Construct();
    made = FitBoard(content, partnerObject, scene, *partner, kPartnerRodStart, kPartnerTensionPanel, segment,
                    "Partner") &&
           made;
    GameObject& mainParts = RootPiece(scene, "Main Board Parts", {});
    made =
        FitBoard(content, mainParts, scene, *board, kMainRodStart, kMainTensionPanel, segment, "Fishing") &&
        made;
    board->partner = partner;
    made = FitMainBoard(content, scene, *board, prefabs) && made;
    // Before the board in the file, so that the table wakes first and the board's wake finds the species.
    made = AddSpeciesTable(content, scene) != nullptr && made;
    scene_parts::ActivateInWrittenSceneOnly(mainObject);
    scene.push_back(&mainObject);
    content.furtherScenes.push_back(fishing);
    return made;
}
