// The run scene "Run" and its pieces: the events, the route's entries, the popups, the avatar list, the
// terrain strips, the route picks, the toggle list, the route screen and the member pick panel.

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
#include "game/field/ArcadeRunManager.h"
#include "game/field/NamedToggleList.h"
#include "game/field/ToggleTexts.h"
#include "game/flow/CategoryPicker.h"
#include "game/flow/GoalBanner.h"
#include "game/flow/KindDefinition.h"
#include "game/flow/MemberPickPanel.h"
#include "game/flow/MessagePopup.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/RunEventGenerator.h"
#include "game/flow/RunTexts.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/AvatarList.h"
#include "game/screens/EventPopup.h"
#include "game/screens/NameEntryTexts.h"
#include "game/screens/PauseMenuOpener.h"
#include "game/screens/RoutePath.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/ScrollingTileRow.h"
#include "game/screens/TravelScreen.h"
#include "game/services/AchievementRecord.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/AchievementWords.h"
#include "tools/datafolder/ControlWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/PanelBackdrop.h"
#include "tools/datafolder/RunPanels.h"
#include "tools/datafolder/RunSceneParts.h"
#include "tools/datafolder/RunWords.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/ScreenHelperPlacements.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
bool AddMemberPickPanel(DataFolderContent& content, std::vector<GameObject*>& scene);

template <typename Record> Record* NewRecord(const char* title, float weight)
{
    auto* record = script_runtime::New<Record>();
    record->Construct();
    record->title = NewString(title);
    record->weight = weight;
    return record;
}

template <typename Record> ScriptingList<Record*>* ListOf(std::initializer_list<Record*> records)
{
    auto* list = script_runtime::New<ScriptingList<Record*>>();
    for (Record* record : records)
        list->Add(record);
    return list;
}

// The run's event generator with records of every family; the weights of a level-2 run.
bool AddRunEvents(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& eventsObject = MakeInactiveObject("Run Events");
    auto* generator = GameBehaviour<RunEventGenerator>(content, eventsObject, "RunEventGenerator");
    if (generator != nullptr)
    {
        generator->weightNothing = 50.0f;
        generator->weightIncident = 10.0f;
        generator->weightMemberStatus = 10.0f;
        generator->weightChoiceThree = 5.0f;
        generator->weightTimedCondition = 5.0f;
        generator->weightChoiceFour = 5.0f;
        generator->weightItem = 5.0f;
        IncidentRecord* wheel = NewRecord<IncidentRecord>("A wheel works loose", 4.0f);
        wheel->supplyKind = 0;
        wheel->amountRange = {-2.0f, -1.0f};
        IncidentRecord* berries = NewRecord<IncidentRecord>("You find berries: {amount}", 3.0f);
        berries->supplyKind = 2;
        berries->amountRange = {5.0f, 15.0f};
        IncidentRecord* storm = NewRecord<IncidentRecord>("A storm batters the cart", 2.0f);
        storm->category = 2;
        storm->affectsCondition = true;
        storm->healthDelta = 5;
        // The set-up run's third scripted event is the first incident of this list with the status mark:
        // without one that turn had no event, so a turn without a message left the guided road for a next
        // turn, which never came once the road's water was gone. Of no weight: the road's own draws never
        // take it.
        IncidentRecord* fall = NewRecord<IncidentRecord>("{member} takes a bad fall", 0.0f);
        fall->supplyKind = 10;
        fall->healthDelta = 5;
        fall->statusMark = true;
        generator->incidentsA1 = ListOf<IncidentRecord>({wheel, berries, fall});
        generator->incidentsA2 = ListOf<IncidentRecord>({storm});
        generator->incidentsA3a = ListOf<IncidentRecord>({});
        generator->incidentsA3b = ListOf<IncidentRecord>({});
        MemberStatusRecord* fever = NewRecord<MemberStatusRecord>("Fever", 1.0f);
        fever->statusText = NewString("fever");
        fever->magnitude = 3;
        generator->memberStatuses = ListOf<MemberStatusRecord>({fever});
        // Two conditions of every region: while one of them holds, a draw still finds the other, so the
        // redraw never runs out.
        TimedConditionRecord* rain = NewRecord<TimedConditionRecord>("Heavy rain sets in", 1.0f);
        rain->conditionId = 3;
        rain->magnitude = 3;
        rain->region = 2;
        TimedConditionRecord* cold = NewRecord<TimedConditionRecord>("A cold snap sets in", 1.0f);
        cold->conditionId = 2;
        cold->magnitude = 2;
        cold->region = 2;
        generator->timedConditions = ListOf<TimedConditionRecord>({rain, cold});
        // A found item that ends no run (none of the run's item names): the levels a run's end loads are not
        // in the folder yet.
        auto* map = script_runtime::New<ItemRecord>();
        map->Construct();
        map->title = NewString("You find an old map");
        map->itemName = NewString("Torn Map");
        generator->items = ListOf<ItemRecord>({map});
    }
    eventsObject.Activate();
    scene.push_back(&eventsObject);
    return generator != nullptr;
}

RouteEntry* NewRouteEntry(const char* name, int32_t id, int32_t position, int32_t terrain,
                          std::initializer_list<LegTo> legs)
{
    auto* entry = script_runtime::New<RouteEntry>();
    entry->name = NewString(name);
    entry->id = id;
    entry->position = position;
    entry->terrainIndex = terrain;
    entry->legs = NewArray<RouteLeg*>(legs.size());
    size_t index = 0;
    for (const LegTo& to : legs)
    {
        auto* leg = script_runtime::New<RouteLeg>();
        leg->targetId = to.targetId;
        leg->baseLength = to.length;
        (*entry->legs)[index++] = leg;
    }
    return entry;
}

// A run popup's depths: its root lies in front of the travel and stop panels' words (z -4) and behind the
// in-game menu's backdrop (z -5.2), its own depths pressed to four tenths; it lies on a backdrop over the
// whole view that dims the screen below and takes its touches. False when the backdrop cannot be made.
bool LiftOntoBackdrop(DataFolderContent& content, GameObject& popup, std::vector<GameObject*>& scene)
{
    Transform& transform = *popup.GetTransformComponent();
    transform.SetLocalPosition({0.0f, 0.0f, kRunPopupDepth});
    transform.SetLocalScale({1.0f, 1.0f, kRunPopupDepthScale});
    return AddBackdropOver(content, popup, scene, kRunPopupBackdropDepth,
                           {-kBackdropWidth * 0.5f, -kBackdropHeight * 0.5f, kBackdropWidth * 0.5f,
                            kBackdropHeight * 0.5f, true});
}

// The run's popup prefabs below the inactive holder, self-active so that only their clones run, at the
// view's middle, each on its backdrop: the message popup an event popup whose label lies on its child "Text"
// and whose button "Close" closes it; the choice popup an ending popup with its label, the button "Accept"
// (its ending) and "Close" below it.
bool AddRunPopups(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                  RunController* controller)
{
    scene.push_back(&holder);
    GameObject& message = MakeChild(holder, "Message Popup");
    auto* messagePopup = GameBehaviour<EventPopup>(content, message, "EventPopup");
    SpriteUI::SpriteText* messageLabel = PopupMessage(content, message, scene, kPopupTextPosition);
    if (messagePopup != nullptr)
        messagePopup->messageText = messageLabel;
    const bool close =
        PopupButton(content, message, scene, "Close", kPopupFirstButton, messagePopup, "Close") != nullptr;
    message.Activate();
    scene.push_back(&message);
    const bool messageBackdrop = LiftOntoBackdrop(content, message, scene);

    GameObject& choice = MakeChild(holder, "Choice Popup");
    auto* choicePopup = GameBehaviour<EndingPopup>(content, choice, "EndingPopup");
    GameObject& choiceText = MakeChild(choice, std::string(RunTexts::kPopupTextChild).c_str());
    SpriteUI::SpriteText* choiceLabel = KitLabel(content, choiceText, kPopupTextPosition);
    WrapBeforeViewEdge(choiceLabel, kPopupTextPosition.x, kNarrowestViewHalfWidth);
    if (choicePopup != nullptr)
        choicePopup->messageText = choiceLabel;
    const bool accept =
        PopupButton(content, choice, scene, "Accept", kPopupFirstButton, choicePopup, "Confirm") != nullptr;
    const bool decline = PopupButton(content, choice, scene, "Close", kPopupSecondButton, choicePopup,
                                     "CloseAndResume") != nullptr;
    choiceText.Activate();
    choice.Activate();
    scene.insert(scene.end(), {&choice, &choiceText});
    const bool choiceBackdrop = LiftOntoBackdrop(content, choice, scene);
    if (controller != nullptr)
    {
        controller->messagePopupPrefab = Handle<api::GameObject>(message);
        controller->choicePopupPrefab = Handle<api::GameObject>(choice);
    }
    return messagePopup != nullptr && choicePopup != nullptr && messageLabel != nullptr &&
           choiceLabel != nullptr && close && accept && decline && messageBackdrop && choiceBackdrop;
}

// One still animation of every icon frame the avatar entries name, frame i showing achievement i's icon of
// the kit sheet.
SpriteUI::FrameAnimDef* IconFrames()
{
    static_assert(kAchievementCount == kKitAchievementIconCount);
    SpriteUI::FrameAnimDef* animation = KitCellFrames(NewString("Icons"), kAchievementCount, 0);
    for (int32_t key = 0; key < kAchievementCount; ++key)
    {
        const KitPictureRect uvs = KitSheetUVs(KitCellArea(KitAchievementIconCorner(key)));
        (*animation->frameObjects)[static_cast<size_t>(key)]->uvs = {uvs.x, uvs.y, uvs.width, uvs.height};
    }
    // Held on the frame a show sets.
    animation->framesPerSecond = 0.0f;
    return animation;
}

// An icon of the avatar popup: a sheet sprite of kAvatarIconSide showing the icon frames.
SpriteUI::StateSprite* AvatarIcon(DataFolderContent& content, GameObject& gameObject)
{
    SpriteUI::StateSprite* sprite = SheetSprite(content, gameObject, kAvatarIconSide, kAvatarIconSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = IconFrames();
    }
    return sprite;
}

// The run scene's popup queue: the avatar list with an entry per achievement (its words of
// kAchievementWords, icon frame the key) and its popup prefab below an inactive holder (self-active, so that
// only its clones run), which flies from above the view to kAvatarPopupShown; and the progress tracker it
// takes turns with, without goals.
constexpr double kGoalChimeTone = 880.0;

// The goal banner prefab, self-active in the shared assets: its label in the kit's font, sliding from above
// the view's top to kGoalBannerShown as it plays its generated chime; null when a behaviour cannot be made.
GameObject* MakeGoalBannerPrefab(DataFolderContent& content)
{
    GameObject& bannerObject = MakeInactiveObject("Goal Banner");
    bannerObject.GetTransformComponent()->SetPosition(kGoalBannerStart);
    auto* banner = GameBehaviour<GoalBanner>(content, bannerObject, "GoalBanner");
    GameObject& labelObject = MakeChild(bannerObject, "Goal Banner Text");
    SpriteUI::SpriteText* label = KitLabel(content, labelObject, {-200.0f, 12.0f, 0.0f});
    if (banner == nullptr || label == nullptr)
        return nullptr;
    banner->Construct();
    banner->label = label;
    banner->shownPosition = {kGoalBannerShown.x, kGoalBannerShown.y, kGoalBannerShown.z};
    // One chime for every scene's banner.
    constexpr const char* kChimeName = "Goal Banner Chime";
    for (const GeneratedClip& generated : content.generatedClips)
        if (std::string_view(generated.clip->GetName()) == kChimeName)
            banner->clip = Handle<api::AudioClip>(*generated.clip);
    if (banner->clip == nullptr)
        banner->clip = GeneratedMusic(content, kChimeName, kGoalChimeTone);
    // It wakes once it has the kit's font.
    content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    bannerObject.Activate();
    AddPrefab(content, bannerObject);
    return &bannerObject;
}

bool AddAvatarList(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& holder = MakeInactiveObject("Avatar Popups");
    GameObject& popupObject = MakeChild(holder, "Avatar Popup");
    popupObject.GetTransformComponent()->SetPosition(kAvatarPopupStart);
    auto* popup = GameBehaviour<MessagePopup>(content, popupObject, "MessagePopup");
    GameObject& title = MakeChild(popupObject, "Title");
    GameObject& message = MakeChild(popupObject, "Message");
    SpriteUI::SpriteText* titleText = KitLabel(content, title, {-100.0f, 40.0f, 0.0f});
    SpriteUI::SpriteText* messageText = KitLabel(content, message, {-100.0f, 0.0f, 0.0f});
    // The stage and store icons stay inactive until a show activates them; like an achievement's icon they
    // lie at the anchor, left of the lines.
    GameObject& stageIcon = MakeChild(popupObject, "Stage Icon");
    GameObject& storeIcon = MakeChild(popupObject, "Store Icon");
    stageIcon.GetTransformComponent()->SetLocalPosition(kAvatarIconAnchor);
    storeIcon.GetTransformComponent()->SetLocalPosition(kAvatarIconAnchor);
    SpriteUI::StateSprite* stageSprite = AvatarIcon(content, stageIcon);
    SpriteUI::StateSprite* storeSprite = AvatarIcon(content, storeIcon);
    GameObject& anchor = MakeChild(popupObject, "Icon Anchor");
    anchor.GetTransformComponent()->SetLocalPosition(kAvatarIconAnchor);
    GameObject& icon = MakeChild(holder, "Avatar Icon");
    SpriteUI::StateSprite* iconSprite = AvatarIcon(content, icon);
    bool made = popup != nullptr && titleText != nullptr && messageText != nullptr &&
                stageSprite != nullptr && storeSprite != nullptr && iconSprite != nullptr;
    if (made)
    {
        popup->iconPrefab = Handle<api::GameObject>(icon);
        popup->stageIcon = stageSprite;
        popup->storeIcon = storeSprite;
        popup->titleText = titleText;
        popup->messageText = messageText;
        popup->iconAnchor = Handle<api::GameObject>(anchor);
        // The written scene keeps no constructor values: the popup's are set as written.
        popup->targetPos = {kAvatarPopupShown.x, kAvatarPopupShown.y, kAvatarPopupShown.z};
        popup->flyInTime = 0.5f;
        popup->holdTime = 3.0f;
        popup->flyOutTime = 0.5f;
    }
    for (GameObject* part : {&title, &message, &anchor, &icon, &popupObject})
        part->Activate();
    scene.insert(scene.end(),
                 {&holder, &popupObject, &title, &message, &stageIcon, &storeIcon, &anchor, &icon});
    // It flies in over whatever screen shows, on a card of its own behind its icon and lines, so that the
    // screen's words below it do not show through its own.
    made = AddBackdropOver(content, popupObject, scene, kAvatarCardDepth, kAvatarCard) && made;

    GameObject& listObject = MakeInactiveObject("Avatar List");
    auto* list = GameBehaviour<AvatarList>(content, listObject, "AvatarList");
    GameObject& trackerObject = MakeInactiveObject("Progress");
    auto* tracker = GameBehaviour<ProgressTracker>(content, trackerObject, "ProgressTracker");
    GameObject* banner = MakeGoalBannerPrefab(content);
    made = made && list != nullptr && tracker != nullptr && banner != nullptr;
    if (made)
    {
        list->popupPrefab = Handle<api::GameObject>(popupObject);
        static_assert(std::size(kAchievementWords) == kAchievementCount);
        list->entries = NewArray<AvatarEntry*>(kAchievementCount);
        for (int32_t key = 0; key < kAchievementCount; ++key)
        {
            auto* entry = script_runtime::New<AvatarEntry>();
            entry->id = key;
            entry->iconFrame = key;
            const AchievementWord& words = kAchievementWords[static_cast<size_t>(key)];
            entry->title = NewString(std::string(words.name));
            entry->text = NewString(std::string(words.description));
            (*list->entries)[static_cast<size_t>(key)] = entry;
        }
        list->currentAchievement = AvatarList::kNoAchievement;
        list->currentStage = AvatarList::kNoStage;
        list->currentMilestone = AvatarList::kNoMilestone;
        tracker->goals = NewArray<ProgressGoal*>(0);
        tracker->bannerPrefab = Handle<api::GameObject>(*banner);
    }
    listObject.Activate();
    trackerObject.Activate();
    scene.insert(scene.end(), {&listObject, &trackerObject});
    return made;
}

// A terrain strip of the run scene: its look, its tile's size and its place below the view's middle.
struct TerrainStripLook
{
    const char* name;
    // The tiles of the ground or of the horizon.
    bool horizon;
    float tileWidth;
    float tileHeight;
    float offsetY;
    bool usesSecondCode;
    // Units a second at a day distance of 30.
    float speed;
};
// The ground's tiles at the view's foot; the horizon's above them, moving at a quarter of the ground's speed
// as far land does. A strip holds one tile more than span the view and each tile overlaps the next by a
// unit: so that the tiles still reach the view's left edge just before the right-most one wraps, the tile's
// width leaves room in the view's widths (1024 to 1366 units) and a tile wraps as soon as it has left the
// view. The horizon's foot reaches a unit below the ground's top edge, so that no band of the view's night
// blue shows between the two strips.
constexpr TerrainStripLook kGroundStrip{"Ground", false, 240.0f, 120.0f, -300.0f, false, 400.0f};
constexpr TerrainStripLook kHorizonStrip{"Horizon", true, 240.0f, 60.0f, -211.0f, true, 100.0f};

// A still frame of the terrain tile's area whose sides lie half a texel inside the area's: at the area's own
// edges the sheet's filtering blends in the neighbouring tile's first column, a seam a pixel wide where two
// tiles of a strip meet. Each tile joins its own copy seamlessly, so the strip shows no join.
SpriteUI::FrameAnimDef* TerrainTileFrame(ScriptingString* name, KitSheetArea area)
{
    SpriteUI::FrameAnimDef* animation = SheetAreaFrame(name, area);
    constexpr float kHalfTexel = 0.5f / static_cast<float>(kKitSheetSide);
    const KitPictureRect uvs = KitSheetUVs(area);
    (*animation->frameObjects)[0]->uvs = {uvs.x + kHalfTexel, uvs.y, uvs.width - 2.0f * kHalfTexel,
                                          uvs.height};
    return animation;
}

// One animation per terrain code, named by the terrain strips' names: a still frame of the kit sheet's
// ground or horizon tile of that terrain.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* TerrainAnimations(bool horizon)
{
    const size_t codes = ScreenTexts::kTerrainAnimNames.size();
    static_assert(ScreenTexts::kTerrainAnimNames.size() == kKitTerrainCount);
    auto* animations = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(codes);
    for (size_t code = 0; code < codes; ++code)
    {
        const auto terrain = static_cast<int32_t>(code);
        (*animations)[code] =
            TerrainTileFrame(NewString(ScreenTexts::kTerrainAnimNames[code]),
                             horizon ? KitHorizonTileArea(terrain) : KitGroundTileArea(terrain));
    }
    return animations;
}

// The strip with its tile prefab, self-active below the holder so that only its clones run; the strip moves
// at its look's speed, its tiles wrapping at the screen's edge. None
// when a behaviour cannot be made.
TerrainTileStrip* MakeTerrainStrip(DataFolderContent& content, GameObject& holder,
                                   std::vector<GameObject*>& scene, const TerrainStripLook& look)
{
    GameObject& tile = MakeChild(holder, (std::string(look.name) + " Tile").c_str());
    auto* sprite = SheetSprite(content, tile, look.tileWidth, look.tileHeight);
    GameObject& stripObject = MakeInactiveObject((std::string(look.name) + " Strip").c_str());
    auto* strip = GameBehaviour<TerrainTileStrip>(content, stripObject, "TerrainTileStrip");
    if (sprite != nullptr && strip != nullptr)
    {
        sprite->states = TerrainAnimations(look.horizon);
        // The written scene keeps no constructor values: the row's are set as written.
        strip->Speed = look.speed;
        strip->OverlapDivisor = 1.0f;
        strip->TilePrefab = Handle<api::GameObject>(tile);
        strip->WrapMargin = 0.0f;
        strip->OffsetY = look.offsetY;
        strip->UseSecondCode = look.usesSecondCode;
    }
    tile.Activate();
    stripObject.Activate();
    scene.insert(scene.end(), {&tile, &stripObject});
    return sprite != nullptr ? strip : nullptr;
}

// The ground and horizon strips, the run controller's strips A and B.
bool AddTerrainStrips(DataFolderContent& content, std::vector<GameObject*>& scene, RunController* controller)
{
    GameObject& holder = MakeInactiveObject("Terrain Tiles");
    scene.push_back(&holder);
    TerrainTileStrip* ground = MakeTerrainStrip(content, holder, scene, kGroundStrip);
    TerrainTileStrip* horizon = MakeTerrainStrip(content, holder, scene, kHorizonStrip);
    if (controller != nullptr)
    {
        controller->terrainStripA = ground;
        controller->terrainStripB = horizon;
    }
    return ground != nullptr && horizon != nullptr;
}
// The route map's stops: each entry's marker, in map units (the map content is drawn three times larger),
// and whether leaving it opens the departure scene (the ford's crossing). Entries 0 to 20 are the road's
// stops; the final stop follows entry 20, so that a run that reaches it has passed entry 20 last. Past
// "Hill Fort" the legs are short: a seeded run crosses the whole route within a test's frames.
// The generated music: each stop's arrival tone, C4 and the major scale's steps up from it by id (C4, E4,
// G4 for the first three), and each road's an octave below the arrival tone of where it leads; two seconds
// each at a fifth of full scale, looped by the music source.
double ArrivalTone(int32_t id)
{
    constexpr int32_t kScaleSteps[] = {0, 4, 7, 2, 5, 9, 11};
    const int32_t semitones = kScaleSteps[id % 7] + 12 * (id / 7 % 2);
    return 261.63 * std::pow(2.0, semitones / 12.0);
}
constexpr double kRoadToneFactor = 0.5;
constexpr float kMapScale = 3.0f;
// The chosen destination's name, its distance and picks in the line below, over the map's top left.
// Below the travel screen's status button, from its left edge.
constexpr Vector3f kDestinationNamePosition{-410.0f, 250.0f, 0.0f};
constexpr float kDotSide = 4.0f;
// A node's side in map units.
constexpr float kNodeSide = 8.0f;
// The sheet's picture of each dot look: 0 green, 1 blue, 2 (highlighted) gold, 3 red, each a disc of its
// colour in a dark rim.
constexpr ScreenPropPicture kDotPictures[] = {ScreenPropPicture::GreenPathDot, ScreenPropPicture::BluePathDot,
                                              ScreenPropPicture::GoldPathDot, ScreenPropPicture::RedPathDot};

// The path prefab with its four dot prefabs, self-active below the holder so that only their clones run.
GameObject* MakePathPrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene)
{
    GameObject& pathObject = MakeChild(holder, "Route Path");
    auto* path = GameBehaviour<RoutePath>(content, pathObject, "RoutePath");
    bool made = path != nullptr;
    for (size_t look = 0; look < std::size(kDotPictures); ++look)
    {
        GameObject& dot = MakeChild(holder, ("Route Dot " + std::to_string(look)).c_str());
        SpriteUI::StateSprite* sprite = SheetSprite(content, dot, kDotSide, kDotSide);
        made = made && sprite != nullptr;
        if (made)
        {
            sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
            (*sprite->states)[0] =
                SheetAreaFrame(NewString("Dot"), KitCellArea(KitScreenPropPictureCorner(kDotPictures[look])));
            sprite->playDefaultOnStart = true;
            sprite->defaultAnimIndex = 0;
            api::GameObject** prefabs[] = {&path->dotPrefab0, &path->dotPrefab1, &path->dotPrefab2,
                                           &path->dotPrefab3};
            *prefabs[look] = Handle<api::GameObject>(dot);
        }
        dot.Activate();
        scene.push_back(&dot);
    }
    if (made)
    {
        // The written scene keeps no constructor values: the path's are set as written.
        path->dotInterval = 0.02f;
        path->fraction = 1.0f;
        path->shown = true;
        path->highlighted = true;
        path->dashCounter = 1;
    }
    pathObject.Activate();
    scene.insert(scene.end(), {&holder, &pathObject});
    return made ? &pathObject : nullptr;
}

// The picks the route screen rolls for each leg: four categories of one entry each and three named flags.
bool AddRoutePicks(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& picksObject = MakeInactiveObject("Route Picks");
    auto* picker = GameBehaviour<CategoryPicker>(content, picksObject, "CategoryPicker");
    auto* flags = GameBehaviour<NamedFlagList>(content, picksObject, "NamedFlagList");
    if (picker != nullptr && flags != nullptr)
    {
        const char* categories[] = {"Salt", "Rope", "Lamp", "Flour"};
        picker->entries = NewArray<CategoryEntry*>(std::size(categories));
        for (size_t index = 0; index < std::size(categories); ++index)
        {
            auto* entry = script_runtime::New<CategoryEntry>();
            entry->category = static_cast<int32_t>(index);
            entry->name = NewString(categories[index]);
            entry->text = NewString(categories[index]);
            (*picker->entries)[index] = entry;
        }
        const char* flagNames[] = {"Bridges", "Wolves", "Fairs"};
        flags->entries = NewArray<NamedFlag*>(std::size(flagNames));
        for (size_t index = 0; index < std::size(flagNames); ++index)
        {
            auto* flag = script_runtime::New<NamedFlag>();
            flag->name = NewString(flagNames[index]);
            flag->displayText = NewString(flagNames[index]);
            (*flags->entries)[index] = flag;
        }
    }
    picksObject.Activate();
    scene.push_back(&picksObject);
    return picker != nullptr && flags != nullptr;
}

// The run's named toggles, all off: the endless mode's two event weights, the offers' short range, the
// event block and the turns' bonus; with the perks, also the endless start's three perks.
bool AddToggleList(DataFolderContent& content, std::vector<GameObject*>& scene, bool withPerks)
{
    GameObject& togglesObject = MakeInactiveObject("Toggles");
    auto* toggles = GameBehaviour<NamedToggleList>(content, togglesObject, "NamedToggleList");
    if (toggles != nullptr)
    {
        struct Toggle
        {
            std::string_view name;
            const char* label;
            float value;
            int32_t goalsNeeded;
        };
        const Toggle entries[] = {
            {ToggleTexts::kStormyToggle, "Stormy weather", 20.0f, 0},
            {ToggleTexts::kHardyToggle, "Hardy party", -10.0f, 2},
            {ToggleTexts::kShortLegsToggle, "Short legs", -15.0f, 4},
            {ToggleTexts::kNoDetoursToggle, "No detours", -5.0f, 6},
            {ToggleTexts::kRestBonusToggle, "Rest bonus", 10.0f, 8},
            {NameEntryTexts::kPerkMarkAll, "Marked party", 0.0f, 0},
            {NameEntryTexts::kPerkStoreFlag, "Hungry travellers", 0.0f, 0},
            {NameEntryTexts::kPerkLeaderOnly, "Travelling alone", 0.0f, 0},
        };
        const size_t count = withPerks ? std::size(entries) : std::size(entries) - 3;
        toggles->entries = NewArray<NamedToggleEntry*>(count);
        for (size_t index = 0; index < count; ++index)
        {
            auto* entry = script_runtime::New<NamedToggleEntry>();
            entry->name = NewString(entries[index].name);
            entry->label = NewString(entries[index].label);
            entry->value = entries[index].value;
            entry->goalsNeeded = entries[index].goalsNeeded;
            (*toggles->entries)[index] = entry;
        }
    }
    togglesObject.Activate();
    scene.push_back(&togglesObject);
    return toggles != nullptr;
}

// The route screen over the map of the controller's entries: each entry's node below the map content's
// node group "Stops", a button that selects the leg towards it, the path prefab, the destination labels, the
// endless offers below "Route Offers" and the leave panel of the first start switcher (the stop screens give
// the second: their own switcher's road panel); null when a behaviour cannot be made.
PlayScreen* AddRouteScreen(DataFolderContent& content, std::vector<GameObject*>& scene,
                           RunController* controller, ScreenSwitcher* switcherA)
{
    GameObject* pathPrefab = MakePathPrefab(content, MakeInactiveObject("Route Prefabs"), scene);
    GameObject& mapRoot = MakeInactiveObject("Route Map");
    GameObject& mapContent = MakeChild(mapRoot, "Map Content");
    GameObject& stops = MakeChild(mapContent, "Stops");
    GameObject& offersRoot = MakeInactiveObject("Route Offers");
    offersRoot.GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, kRouteOffersDepth});
    GameObject& nameLabel = MakeChild(mapRoot, "Destination Name");
    GameObject& infoLabel = MakeChild(mapRoot, "Destination Info");
    SpriteUI::SpriteText* nameText = KitLabel(content, nameLabel, OnNarrowestView(kDestinationNamePosition));
    SpriteUI::SpriteText* infoText =
        KitLabel(content, infoLabel,
                 OnNarrowestView({kDestinationNamePosition.x, kDestinationNamePosition.y - 32.0f, 0.0f}));
    // Empty until a leg ahead is chosen: the final stop has none, and there they stay empty.
    for (SpriteUI::SpriteText* label : {nameText, infoText})
        if (label != nullptr)
            label->text = NewString("");
    GameObject& screenObject = MakeInactiveObject("Route Screen");
    auto* screen = GameBehaviour<PlayScreen>(content, screenObject, "PlayScreen");
    auto* entries = ListOf<RouteEntry>({});
    bool nodes = true;
    for (const RouteStop& stop : kRouteStops)
    {
        RouteEntry* entry =
            NewRouteEntry(std::string(stop.name).c_str(), stop.id, stop.position, stop.terrain, stop.legs);
        entry->opensSceneOnLeave = stop.opensSceneOnLeave;
        entry->arrivalMusic =
            GeneratedMusic(content, std::string(stop.name) + " Arrival", ArrivalTone(stop.id));
        for (uint64_t index = 0; index < entry->legs->length; ++index)
        {
            RouteLeg* leg = (*entry->legs)[index];
            leg->music = GeneratedMusic(content, "Road to " + std::string(kRouteStops[leg->targetId].name),
                                        ArrivalTone(leg->targetId) * kRoadToneFactor);
        }
        // The entry's node, a button that selects the leg towards it.
        const std::string handler = "OnDestination" + std::to_string(stop.id);
        SpriteUI::UIButton* node =
            SizedButton(content, stops, scene, std::string(stop.name).c_str(), stop.mapPosition,
                        {kNodeSide, kNodeSide}, screen, handler.c_str());
        nodes = nodes && node != nullptr;
        if (node != nullptr)
        {
            // Every state of the node shows the map's stop.
            ScriptingArrayOf<SpriteUI::FrameAnimDef*>& states = *node->stateAnimations;
            for (uint64_t state = 0; state < states.length; ++state)
                if (states[state] != nullptr)
                    states[state] = PropFrame(states[state]->name, PropPicture::MapStop);
            entry->marker = node->get_gameObject();
        }
        entries->Add(entry);
    }
    // Scaled once its children are placed: a child parented with its world place kept would shrink back.
    // Its nodes stand kRouteMapDepth units deep, so that the path's dots, drawn a fixed depth in front of
    // their node, lie behind the run's popups and the stop's panels.
    mapContent.GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, kRouteMapDepth});
    mapContent.GetTransformComponent()->SetLocalScale(Vector3f(kMapScale, kMapScale, kMapScale));
    const bool made = nodes && pathPrefab != nullptr && nameText != nullptr && infoText != nullptr &&
                      ScaleWithScreenWidth(content, nameLabel) && ScaleWithScreenWidth(content, infoLabel) &&
                      screen != nullptr && controller != nullptr && switcherA != nullptr &&
                      AddRouteOffers(content, offersRoot, scene, *screen);
    if (made)
    {
        controller->routeEntries = entries;
        screen->firstPathPending = true;
        screen->mapRoot = Handle<api::GameObject>(mapRoot);
        screen->mapContent = Handle<api::GameObject>(mapContent);
        screen->offersRoot = Handle<api::GameObject>(offersRoot);
        screen->pathPrefab = Handle<api::GameObject>(*pathPrefab);
        screen->destinationNameLabel = nameText;
        screen->destinationInfoLabel = infoText;
        screen->stripA = controller->terrainStripA;
        screen->stripB = controller->terrainStripB;
        screen->firstSwitcher = switcherA;
        screen->firstLeavePanel = (*switcherA->entries)[1]->panelObject;
    }
    // The map stays inactive until the screen's start shows it: its labels wake only then, with the kit's
    // font, which the data folder gives them after this scene is built.
    for (GameObject* gameObject : {&stops, &mapContent, &nameLabel, &infoLabel, &offersRoot})
        gameObject->Activate();
    screenObject.Activate();
    scene.insert(scene.end(),
                 {&mapRoot, &mapContent, &stops, &nameLabel, &infoLabel, &offersRoot, &screenObject});
    return made ? screen : nullptr;
}

// The run scene: its camera, its sound player, the named toggles, the run controller over three route entries
// with the popup prefabs, the two start switchers and the terrain strips, the route screen and the event
// generator. Turns start once the travel view sets the run active.
bool AddRunScene(DataFolderContent& content)
{
    DataFolderScene run{ScenePath(RunTexts::kRunScene), {}};
    AddRunCamera(run.gameObjects);
    const bool sounds = AddSoundPlayer(content, run.gameObjects);
    const bool events = AddRunEvents(content, run.gameObjects);
    const bool picks = AddRoutePicks(content, run.gameObjects);
    const bool toggles = AddToggleList(content, run.gameObjects);
    const bool input = AddInputManager(content, run.gameObjects);
    const bool avatars = AddAvatarList(content, run.gameObjects);
    ScreenSwitcher* switcherA = MakeSwitcher(content, run.gameObjects, "Run Switcher A");
    ScreenSwitcher* switcherB = MakeSwitcher(content, run.gameObjects, "Run Switcher B");
    GameObject& runObject = MakeInactiveObject("Run");
    auto* controller = GameBehaviour<RunController>(content, runObject, "RunController");
    const bool popups = AddRunPopups(content, MakeChild(runObject, "Popups"), run.gameObjects, controller);
    const bool strips = AddTerrainStrips(content, run.gameObjects, controller);
    // After the controller in the scene: the screen's start finds the controller started.
    std::vector<GameObject*> routeScreen;
    PlayScreen* routeScreenBehaviour = AddRouteScreen(content, routeScreen, controller, switcherA);
    if (controller != nullptr && switcherA != nullptr && switcherB != nullptr)
    {
        controller->startSwitcherA = switcherA;
        controller->startPanelA = switcherA->defaultPanel;
        controller->startSwitcherB = switcherB;
        // The second start panel is the route screen, whose play screen the run controller asks to choose and
        // depart at the first entry. It is none of switcher B's panels: the switcher hides those as the party
        // leaves, and the screen stays in view on the road with the map's drawing coroutines running on it.
        if (routeScreenBehaviour != nullptr)
            controller->startPanelB = routeScreenBehaviour->get_gameObject();
    }
    TravelScreen* travel =
        switcherA != nullptr ? AddTravelScreen(content, run.gameObjects, *switcherA) : nullptr;
    const bool travelHelpers =
        travel != nullptr &&
        AddTravelScreenHelpers(content, run.gameObjects,
                               *static_cast<GameObject*>(travel->get_gameObject()->GetCachedPtr()));
    const bool trade = switcherA != nullptr && AddTradePanel(content, run.gameObjects, *switcherA);
    const bool status = AddStatusBoard(content, run.gameObjects);
    const bool stop = AddStopScreens(content, run.gameObjects, controller, routeScreenBehaviour);
    const bool pick = AddMemberPickPanel(content, run.gameObjects);
    const bool panels = routeScreenBehaviour != nullptr &&
                        AddRunPanels(content, run.gameObjects,
                                     {controller, switcherA, switcherB, routeScreenBehaviour->pathPrefab});
    const bool covered =
        stop && panels && travel != nullptr && CoverTheRoadUnderTheStop(content, run.gameObjects);
    if (controller != nullptr)
        controller->travelView = travel;
    GameObject& openerObject = MakeInactiveObject("Pause Opener");
    const bool opener = GameBehaviour<PauseMenuOpener>(content, openerObject, "PauseMenuOpener") != nullptr;
    openerObject.Activate();
    run.gameObjects.push_back(&openerObject);
    runObject.Activate();
    run.gameObjects.push_back(&runObject);
    run.gameObjects.insert(run.gameObjects.end(), routeScreen.begin(), routeScreen.end());
    const bool words = LabelControls(content, run.gameObjects, kRunWords);
    content.furtherScenes.push_back(run);
    return words && sounds && events && input && avatars && controller != nullptr && switcherA != nullptr &&
           switcherB != nullptr && popups && strips && picks && toggles && routeScreenBehaviour != nullptr &&
           opener && travelHelpers && trade && status && stop && pick && panels && covered;
}

// The run's member pick: "Member Pick Panel", written closed, with a name button per member, each picking its
// member for the last shot (a kind-2 record, which loads the launch scene).
bool AddMemberPickPanel(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& panelObject = MakeInactiveObject("Member Pick Panel");
    auto* panel = GameBehaviour<MemberPickPanel>(content, panelObject, "MemberPickPanel");
    if (panel == nullptr)
        return false;
    panel->nameButtons = NewArray<SpriteUI::UIButton*>(MemberPickPanel::kMembers);
    bool made = true;
    for (int32_t i = 0; i < MemberPickPanel::kMembers; ++i)
    {
        const std::string name = "Pick Member " + std::to_string(i);
        const std::string method = "PickMember" + std::to_string(i);
        SpriteUI::UIButton* button = PopupButton(content, panelObject, scene, name.c_str(),
                                                 kMemberPickButtons[i], panel, method.c_str());
        made = made && button != nullptr;
        (*panel->nameButtons)[static_cast<uint64_t>(i)] = button;
    }
    scene.push_back(&panelObject);
    return made;
}
} // namespace game_scenes
