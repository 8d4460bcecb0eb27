// The launch scene and its pieces: the launch base, the wheel event and the event dialog.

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
#include "game/field/CreatureTexts.h"
#include "game/field/FieldEventDialog.h"
#include "game/field/GridAimLine.h"
#include "game/field/WheelEvent.h"
#include "game/field/WheelTexts.h"
#include "game/flow/NamedFlagList.h"
#include "game/input/DialogInputAdapter.h"
#include "game/screens/LaunchResultScreens.h"
#include "game/screens/LaunchScreen.h"
#include "game/screens/LaunchTexts.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/SceneNames.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/ControlWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/LaunchWords.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
// The launch figures' looks: the kit sheet's traveller under each of the names.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* LaunchFigureLooks(std::initializer_list<std::string_view> names)
{
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(names.size());
    uint64_t index = 0;
    for (std::string_view name : names)
        (*looks)[index++] = PictureFrame(NewString(name), KitPicture::Traveller);
    return looks;
}

// The badge's one look: a frame per vehicle, the screen showing the chosen vehicle's.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* VehicleBadgeLooks()
{
    static_assert(GameStateStore::kStoreIntACount == kKitVehiclePictureCount);
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*looks)[0] = VehicleFrames(NewString("Badge"));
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
        LaunchSprite(content, screenObject, scene, "Badge", kLaunchBadgePosition, 64.0f, VehicleBadgeLooks());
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
// An animation of the name whose frame i shows the kit sheet's area i.
SpriteUI::FrameAnimDef* SheetAreaFrames(ScriptingString* name, const std::vector<KitSheetArea>& frames)
{
    SpriteUI::FrameAnimDef* animation = SheetAreaFrame(name, frames[0]);
    animation->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(frames.size());
    for (size_t frame = 0; frame < frames.size(); ++frame)
        (*animation->frameObjects)[frame] = (*SheetAreaFrame(name, frames[frame])->frameObjects)[0];
    return animation;
}

// The wheel's turning and stopping looks: for each of the 17 looks two animations of kWheelFrames frames
// (frame i the wheel of fortune turned to its segment i), looping at kWheelFrameRate.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* WheelLooks()
{
    static_assert(kWheelFrames == kKitFortuneWheelFrameCount);
    std::vector<KitSheetArea> frames;
    for (int32_t frame = 0; frame < kKitFortuneWheelFrameCount; ++frame)
        frames.push_back(KitFortuneWheelArea(frame));
    constexpr uint64_t kLooks = 17;
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2 * kLooks);
    for (uint64_t index = 0; index < 2 * kLooks; ++index)
    {
        SpriteUI::FrameAnimDef* animation =
            SheetAreaFrames(NewString("Wheel" + std::to_string(index)), frames);
        animation->framesPerSecond = kWheelFrameRate;
        animation->loopCount = -1;
        (*looks)[index] = animation;
    }
    return looks;
}

// The party's looks by the vehicle the set-up chose (the store's StoreIntA picks one): look i the picture of
// vehicle i.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* ChosenVehicleLooks()
{
    static_assert(GameStateStore::kStoreIntACount == kKitVehiclePictureCount);
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kKitVehiclePictureCount);
    for (int32_t look = 0; look < kKitVehiclePictureCount; ++look)
        (*looks)[static_cast<uint64_t>(look)] = SheetAreaFrame(NewString("Look" + std::to_string(look)),
                                                               KitCellArea(KitVehiclePictureCorner(look)));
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
    // The result shows the colour of the segment the turn stopped on (a poor turn's red, a lucky one's green,
    // a fair one's gold), then the member it touched; the second player's prompt a pointer beside a
    // traveller.
    const auto looks = [](std::initializer_list<std::pair<std::string_view, KitSheetArea>> named)
    {
        auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(named.size());
        uint64_t index = 0;
        for (const auto& [name, area] : named)
            (*states)[index++] = SheetAreaFrame(NewString(name), area);
        return states;
    };
    const auto prop = [](ScreenPropPicture picture)
    { return KitCellArea(KitScreenPropPictureCorner(picture)); };
    const KitSheetArea traveller = KitCellArea(KitPictureCorner(KitPicture::Traveller));
    wheel->resultSprite =
        sprite(eventObject, "Wheel Result", kWheelResultPosition, kWheelResultSide,
               looks({{WheelTexts::kGroupAnimations[0], prop(ScreenPropPicture::RedPathDot)},
                      {WheelTexts::kGroupAnimations[1], prop(ScreenPropPicture::GreenPathDot)},
                      {WheelTexts::kGroupAnimations[2], prop(ScreenPropPicture::GoldPathDot)},
                      {WheelTexts::kFinalAnimation, traveller}}));
    wheel->companionSprite = sprite(eventObject, "Wheel Companion", kWheelCompanionPosition, kWheelResultSide,
                                    ChosenVehicleLooks());
    wheel->promptSprite = sprite(
        eventObject, "Wheel Prompt", kWheelPromptPosition, kWheelPromptSide,
        looks({{WheelTexts::kPromptAnimation, KitCellArea(KitMarkPictureCorner(MarkPicture::Pointer))}}),
        false);
    wheel->promptPartnerSprite =
        sprite(eventObject, "Wheel Prompt Partner",
               {kWheelPromptPosition.x + kWheelPromptSide, kWheelPromptPosition.y, kWheelPromptPosition.z},
               kWheelPromptSide, looks({{WheelTexts::kPromptPartnerAnimation, traveller}}));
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

// A sheet sprite's looks: a still first look, then a looping run of frames, each showing the kit sheet's
// area given for it.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* StillThenRunning(std::string_view name, KitSheetArea still,
                                                            const std::vector<KitSheetArea>& frames,
                                                            float framesPerSecond)
{
    auto* looks = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2);
    (*looks)[0] = SheetAreaFrame(NewString(std::string(name) + " Still"), still);
    SpriteUI::FrameAnimDef* running = SheetAreaFrames(NewString(std::string(name) + " Running"), frames);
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
    // A won dialog stays done until its close: it then goes on to the run as a failed one does (a failed
    // dialog is closed and its timeline stopped already).
    AnimationEvent close;
    close.time = kEventCloseTime;
    close.functionName = "Close";
    clip->SetEvents({choose, fail, close});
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
    dialog->avatar = sprite("Dialog Avatar", kEventAvatarPosition, ChosenVehicleLooks(), true);
    // The event's animal on the road: variant A a fox running along, variant B a hare that sits, leaps and
    // lands again in each hop.
    const KitSheetArea fox = KitCellArea(KitFieldPictureCorner(FieldPicture::Fox));
    const KitSheetArea sitting = KitCellArea(KitScreenPropPictureCorner(ScreenPropPicture::HareSitting));
    const KitSheetArea leaping = KitCellArea(KitScreenPropPictureCorner(ScreenPropPicture::HareLeaping));
    static_assert(kEventVariantBFrames == 4);
    SpriteUI::StateSprite* variantA =
        sprite("Variant A", kEventVariantStart, StillThenRunning("Variant A", fox, {fox}, 0.0f), false);
    SpriteUI::StateSprite* variantB = sprite(
        "Variant B", kEventVariantStart,
        StillThenRunning("Variant B", sitting, {sitting, leaping, leaping, sitting}, kEventVariantBFrameRate),
        false);
    if (variantA == nullptr || variantB == nullptr || dialog->avatar == nullptr)
        return false;
    dialog->variantA = variantA->get_gameObject();
    dialog->variantB = variantB->get_gameObject();
    dialog->sprite = variantA;
    dialog->speed = kEventVariantSpeed;
    dialog->healthLoss = kEventHealthLoss;
    dialog->pressDelay = kEventPressDelay;
    // The dialog's close goes on to the run: closing it alone left the launch scene with nothing shown.
    dialog->followUpText = NewString(Morrowcart::SceneNames::kTravel);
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
    {
        shotLook->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*shotLook->states)[0] =
            SheetSquareFrame(NewString("Shot"), KitFieldPictureCorner(FieldPicture::Shot), kKitSheetCellSide);
    }
    made = GameBehaviour<LaunchShot>(content, shotObject, "LaunchShot") != nullptr && made &&
           shotLook != nullptr;
    made = GameBehaviour<ShotContactRelay>(content, shotObject, "ShotContactRelay") != nullptr && made;
    // A unit square: the aim line scales each segment to its grid cell.
    GameObject& segmentObject = MakeChild(prefabs, "Aim Segment");
    SpriteUI::StateSprite* segmentLook = SheetSprite(content, segmentObject, 1.0f, 1.0f);
    if (segmentLook != nullptr)
    {
        segmentLook->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*segmentLook->states)[0] = PropFrame(NewString("Marker"), PropPicture::AimDot);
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
                         LaunchFigureLooks(characterLooks));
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
                     LaunchFigureLooks({LaunchTexts::kDareOutcomeAnims[0], LaunchTexts::kDareOutcomeAnims[1],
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
} // namespace game_scenes
