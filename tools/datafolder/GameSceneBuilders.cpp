// The builders that the game's scenes share: objects and prefabs, the game's and the kit's behaviours, screen
// switchers, the run's camera, the sound player and generated music, the kit's input manager, and the kit
// sheet's frames, sprites, labels and buttons.

#include "tools/datafolder/GameSceneBuilders.h"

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
#include "game/flow/FlowTexts.h"
#include "game/flow/RunTexts.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/OptionsPanel.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/AudioScene.h"
#include "tools/datafolder/ControlWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/SceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
constexpr float kCameraDistance = 10.0f;

std::string ScenePath(std::string_view name)
{
    return "Assets/Scenes/" + std::string(name) + ".scene";
}

// An inactive game object, so that a behaviour added to it wakes only once its fields are set.
GameObject& MakeInactiveObject(const char* name)
{
    GameObject& gameObject = CreateGameObject(name, "Transform", nullptr);
    gameObject.Deactivate(kDeactivateNormal);
    return gameObject;
}

// An inactive child of the parent, at the parent's own place: its local position, rotation and scale are the
// identity, so what is placed under it is placed in the parent's frame, wherever the parent was put first.
GameObject& MakeChild(GameObject& parent, const char* name)
{
    GameObject& child = MakeInactiveObject(name);
    child.GetTransformComponent()->SetParent(parent.GetTransformComponent(), kLocalPositionStays);
    return child;
}

// The game object, its components and its children's, appended to the shared assets: a prefab there is an
// asset, which never runs; its clones do.
void AddPrefab(DataFolderContent& content, GameObject& prefab)
{
    content.sharedAssets.push_back(&prefab);
    for (size_t index = 0; index < prefab.GetComponentCount(); ++index)
        content.sharedAssets.push_back(&prefab.GetComponentAtIndex(index));
    Transform& transform = *prefab.GetTransformComponent();
    for (size_t index = 0; index < transform.GetChildCount(); ++index)
        AddPrefab(content, *transform.GetChild(index).GetGameObject());
}

// A switcher over the panels "MainPanel" and "OptionsPanel", each a kit panel deactivated when dismissed, the
// first the default; its objects are appended to the scene's. None when a behaviour cannot be made.
ScreenSwitcher* MakeSwitcherOver(DataFolderContent& content, std::vector<GameObject*>& scene,
                                 const char* name, std::initializer_list<std::string_view> panels)
{
    GameObject& switcherObject = MakeInactiveObject(name);
    auto* switcher = GameBehaviour<ScreenSwitcher>(content, switcherObject, "ScreenSwitcher");
    const std::vector<std::string_view> panelNames(panels);
    bool made = switcher != nullptr;
    if (made)
        switcher->entries = NewArray<PanelEntry*>(panelNames.size());
    for (size_t index = 0; index < panelNames.size(); ++index)
    {
        GameObject& panelObject = MakeInactiveObject(std::string(panelNames[index]).c_str());
        auto* panel = KitBehaviour<SpriteUI::UIPanel>(content, panelObject, "UIPanel");
        made = made && panel != nullptr;
        if (made)
        {
            panel->deactivateWhenDismissed = true;
            auto* entry = script_runtime::New<PanelEntry>();
            entry->panelObject = Handle<api::GameObject>(panelObject);
            entry->panel = panel;
            (*switcher->entries)[index] = entry;
        }
        panelObject.Activate();
        scene.push_back(&panelObject);
    }
    if (made)
        switcher->defaultPanel = (*switcher->entries)[0]->panelObject;
    switcherObject.Activate();
    scene.push_back(&switcherObject);
    return made ? switcher : nullptr;
}

ScreenSwitcher* MakeSwitcher(DataFolderContent& content, std::vector<GameObject*>& scene, const char* name)
{
    return MakeSwitcherOver(
        content, scene, name,
        {Morrowcart::SceneTexts::kFixedPanelName, Morrowcart::SceneTexts::kRestartPanelName});
}

// A child of the name with an audio source that waits to be told what to play (2D, no clip).
AudioSource& MakeSourceChild(GameObject& parent, const char* name)
{
    GameObject& child = MakeChild(parent, name);
    AddComponentsByName(child, "AudioSource", nullptr);
    auto* source = static_cast<AudioSource*>(child.FindComponentExact(ClassID::AudioSource));
    source->SetPlayOnAwake(false);
    return *source;
}

// The scene's sound player, its music, effects and interface sources on its children of those names, the
// music at full volume.
bool AddSoundPlayer(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& soundsObject = MakeInactiveObject("Sounds");
    auto* player = GameBehaviour<SoundPlayer>(content, soundsObject, "SoundPlayer");
    AudioSource& musicSource = MakeSourceChild(soundsObject, "Music");
    musicSource.SetLoop(true);
    AudioSource& effectsSource = MakeSourceChild(soundsObject, "Effects");
    AudioSource& interfaceSource = MakeSourceChild(soundsObject, "Interface");
    GameObject& music = *musicSource.GetGameObject();
    GameObject& effects = *effectsSource.GetGameObject();
    GameObject& interfaceSounds = *interfaceSource.GetGameObject();
    if (player != nullptr)
    {
        player->musicSource = Handle<api::AudioSource>(musicSource);
        player->effectsSource = Handle<api::AudioSource>(effectsSource);
        player->interfaceSource = Handle<api::AudioSource>(interfaceSource);
        player->musicVolume = 1.0f;
    }
    for (GameObject* source : {&music, &effects, &interfaceSounds})
        source->Activate();
    soundsObject.Activate();
    scene.insert(scene.end(), {&soundsObject, &music, &effects, &interfaceSounds});
    return player != nullptr;
}

// The object's mesh filter and renderer, which takes one of the kit's materials when the data folder makes
// it.
Renderer* AddKitRenderer(GameObject& gameObject)
{
    AddComponentsByName(gameObject, "MeshFilter", "MeshRenderer", nullptr);
    return static_cast<Renderer*>(gameObject.FindComponentDerived(ClassID::Renderer));
}

// The object draws the kit's sheet.
void DrawWithKitSheet(DataFolderContent& content, GameObject& gameObject)
{
    if (Renderer* renderer = AddKitRenderer(gameObject))
        content.kitAssetUsers.sheetRenderers.push_back(renderer);
}
// A white label in the kit's font, a line kLabelLineHeight high, from its object's position rightwards and
// downwards; null when a behaviour cannot be made.
SpriteUI::SpriteText* KitLabel(DataFolderContent& content, GameObject& gameObject, Vector3f position)
{
    gameObject.GetTransformComponent()->SetLocalPosition(position);
    Renderer* renderer = AddKitRenderer(gameObject);
    auto* label = KitBehaviour<SpriteUI::SpriteText>(content, gameObject, "SpriteText");
    if (label == nullptr || renderer == nullptr)
        return nullptr;
    label->anchor = SpriteUI::TextAnchorPoint::UpperLeft;
    label->characterSize = kLabelLineHeight;
    label->characterSpacing = 1.0f;
    label->lineSpacing = 1.1f;
    label->multiline = true;
    label->parseColorTags = true;
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    content.kitAssetUsers.labels.push_back({renderer, label});
    return label;
}

constexpr float kViewEdgeMargin = 24.0f;
void WrapBeforeViewEdge(SpriteUI::SpriteText* label, float x, float viewHalfWidth)
{
    if (label != nullptr)
        label->maxWidth = viewHalfWidth - kViewEdgeMargin - x;
}

// A still frame of the kit sheet's area, under the name.
SpriteUI::FrameAnimDef* SheetAreaFrame(ScriptingString* name, KitSheetArea area)
{
    auto* animation = script_runtime::New<SpriteUI::FrameAnimDef>();
    animation->ConstructWithName(name);
    animation->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(1);
    auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
    frame->ConstructDefault();
    const KitPictureRect uvs = KitSheetUVs(area);
    frame->uvs = {uvs.x, uvs.y, uvs.width, uvs.height};
    (*animation->frameObjects)[0] = frame;
    return animation;
}

// A still frame of the kit sheet's square of the side from the texel (rows counted from the sheet's top),
// under the name.
SpriteUI::FrameAnimDef* SheetSquareFrame(ScriptingString* name, KitSheetTexel corner, int32_t side)
{
    return SheetAreaFrame(name, {corner.x, corner.row, side, side});
}

// A still frame of the kit sheet's cell, under the name.
SpriteUI::FrameAnimDef* CellFrame(ScriptingString* name, int32_t cell)
{
    return SheetSquareFrame(name, {cell * kKitSheetCellSide, 0}, kKitSheetCellSide);
}

// A still frame of the kit sheet's picture, under the name.
SpriteUI::FrameAnimDef* PictureFrame(ScriptingString* name, KitPicture picture)
{
    return SheetSquareFrame(name, KitPictureCorner(picture), kKitSheetCellSide);
}

// A still frame of the kit sheet's piece picture, under the name.
SpriteUI::FrameAnimDef* PropFrame(ScriptingString* name, PropPicture picture)
{
    return SheetSquareFrame(name, KitPropPictureCorner(picture), kKitSheetCellSide);
}

// A held animation (no frame rate) of the name whose frame i shows vehicle i's picture, one frame per
// vehicle.
SpriteUI::FrameAnimDef* VehicleFrames(ScriptingString* name)
{
    SpriteUI::FrameAnimDef* animation = SheetAreaFrame(name, KitCellArea(KitVehiclePictureCorner(0)));
    animation->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(kKitVehiclePictureCount);
    for (int32_t vehicle = 0; vehicle < kKitVehiclePictureCount; ++vehicle)
        (*animation->frameObjects)[static_cast<uint64_t>(vehicle)] =
            (*SheetAreaFrame(name, KitCellArea(KitVehiclePictureCorner(vehicle)))->frameObjects)[0];
    animation->framesPerSecond = 0.0f;
    return animation;
}

// The slider's pieces in the sheet: the filled one the green cell, the empty one the frame's dark inside,
// the knob the yellow cell, white while it is held.
void ShowSliderCells(SpriteUI::UISlider& slider)
{
    constexpr KitSheetTexel kFrameInside{kKitSheetFrameBorder, kKitSheetCellSide + kKitSheetFrameBorder};
    constexpr KitSheetTexel kFrameCorner{0, kKitSheetCellSide};
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>& parts = *slider.stateAnimations;
    const auto name = [&parts](size_t part) { return parts[part]->name; };
    parts[0] = CellFrame(name(0), 1);
    parts[1] = SheetSquareFrame(name(1), kFrameInside, kKitSheetCellSide);
    parts[2] = CellFrame(name(2), 3);
    parts[3] = CellFrame(name(3), 3);
    parts[4] = SheetSquareFrame(name(4), kFrameCorner, kKitSheetFrameBorder);
}

// A state sprite of the size around its object that draws the kit's sheet; its looks are set by the caller.
SpriteUI::StateSprite* SheetSprite(DataFolderContent& content, GameObject& gameObject, float width,
                                   float height)
{
    DrawWithKitSheet(content, gameObject);
    auto* sprite = KitBehaviour<SpriteUI::StateSprite>(content, gameObject, "StateSprite");
    if (sprite != nullptr)
    {
        sprite->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        sprite->autoResize = false;
        sprite->pixelPerfect = false;
        sprite->width = width;
        sprite->height = height;
        sprite->texelInset = {0.5f, 0.5f};
    }
    return sprite;
}
// A kit button of the popups and lists: kPopupButtonWidth by kPopupButtonHeight around its object at the
// local point, each of its states drawing the kit sheet's cell of that state (KitButtonStateCorner: the
// normal blue, the over state lighter in a gold rim, pressed dark, disabled grey), invoking the target's
// method when tapped (a button without a target is given one by its owner); null when the behaviour cannot be
// made.
SpriteUI::UIButton* PopupButton(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                api::MonoBehaviour* target, const char* method)
{
    return SizedButton(content, parent, scene, name, at, {kPopupButtonWidth, kPopupButtonHeight}, target,
                       method);
}

// Each of a button's states shows its state's cell of the sheet.
void ShowButtonStateCells(ScriptingArrayOf<SpriteUI::FrameAnimDef*>& states)
{
    for (size_t state = 0; state < states.length && state < kKitButtonStateCount; ++state)
        if (states[state] != nullptr)
            states[state] = SheetSquareFrame(
                states[state]->name, KitButtonStateCorner(static_cast<int32_t>(state)), kKitSheetCellSide);
}

// A kit button as the popups' of the size.
SpriteUI::UIButton* SizedButton(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at, Vector2f size,
                                api::MonoBehaviour* target, const char* method)
{
    GameObject& buttonObject = MakeChild(parent, name);
    buttonObject.GetTransformComponent()->SetLocalPosition(at);
    DrawWithKitSheet(content, buttonObject);
    auto* button = KitBehaviour<SpriteUI::UIButton>(content, buttonObject, "UIButton");
    if (button != nullptr)
    {
        button->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        button->width = size.x;
        button->height = size.y;
        button->pixelPerfect = false;
        button->autoResize = false;
        ShowButtonStateCells(*button->stateAnimations);
        if (target != nullptr)
        {
            button->invokeTarget = target;
            button->invokeMethod = NewString(method);
        }
    }
    buttonObject.Activate();
    scene.push_back(&buttonObject);
    return button;
}

// The scene's kit input manager, taking touches (the mouse where there are none) and the menu navigator's ray
// pointer.
bool AddInputManager(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& managerObject = MakeInactiveObject("UI");
    auto* manager = KitBehaviour<SpriteUI::UIManager>(content, managerObject, "UIManager");
    if (manager != nullptr)
    {
        // The ray pointer is the menu navigator's: it stays off until the navigator presses a control. Its
        // press gives a text field the keyboard focus as a touch does, so that names are typed by keys alone.
        manager->pointerSource = SpriteUI::PointerSource::TouchAndRay;
        manager->rayPointerOn = false;
        manager->focusWithRay = true;
        content.kitAssetUsers.inputManagers.push_back(manager);
    }
    managerObject.Activate();
    scene.push_back(&managerObject);
    return manager != nullptr;
}

// The engine's built-in tag of the main camera, by which the kit finds the camera its sprites, texts and
// pointer rays use.
constexpr uint16_t kRunCameraMainTag = 5;

// Made active: the camera looks for its display as it is added, which only the main camera's view answers.
// Tagged as the main camera.
void AddRunCamera(std::vector<GameObject*>& scene, const char* name)
{
    GameObject& cameraObject = CreateGameObject(name, "Transform", nullptr);
    cameraObject.SetTag(kRunCameraMainTag);
    AddViewCamera(cameraObject);
    scene.push_back(&cameraObject);
}
constexpr int32_t kMusicFrames = 2 * kChimeRate;
constexpr double kMusicLevel = 0.2;

// A generated clip of the name playing a tone at the frequency, among the shared assets.
api::AudioClip* GeneratedMusic(DataFolderContent& content, const std::string& name, double frequency)
{
    AudioClip* clip = MakeContainerClip(name.c_str(), 0, kMusicFrames);
    if (clip == nullptr)
        return nullptr;
    content.generatedClips.push_back({clip, MakeToneWav(frequency, kMusicFrames, kMusicLevel)});
    content.sharedAssets.push_back(clip);
    return Handle<api::AudioClip>(*clip);
}

// A label of the kit's font below the parent at the local point, active; null when it cannot be made.
SpriteUI::SpriteText* ChildLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& object = MakeChild(parent, name);
    SpriteUI::SpriteText* text = KitLabel(content, object, at);
    object.Activate();
    scene.push_back(&object);
    return text;
}

// A plain object of the title scene at the place, active.
GameObject& TitlePiece(GameObject* parent, std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& piece = parent != nullptr ? MakeChild(*parent, name) : MakeInactiveObject(name);
    piece.GetTransformComponent()->SetLocalPosition(at);
    piece.Activate();
    scene.push_back(&piece);
    return piece;
}

// A state sprite of the kit sheet around its object at the local point with the looks.
SpriteUI::StateSprite* LooksSprite(DataFolderContent& content, GameObject& parent,
                                   std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                   Vector2f size, ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    GameObject& spriteObject = MakeChild(parent, name);
    spriteObject.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite = SheetSprite(content, spriteObject, size.x, size.y);
    if (sprite != nullptr)
        sprite->states = looks;
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    return sprite;
}

// A state sprite of the kit sheet around its object at the local point, one still animation per name, each
// showing the sheet's cell of its index modulo four.
SpriteUI::StateSprite* CellSprite(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                  Vector2f size, const std::vector<std::string>& looks)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    for (size_t index = 0; index < looks.size(); ++index)
        (*states)[index] = CellFrame(NewString(looks[index]), static_cast<int32_t>(index % 4));
    return LooksSprite(content, parent, scene, name, at, size, states);
}

// The same with the sheet's pictures of the cells at the corners in its first looks, one each, and the
// padlock, a locked choice's look, in the rest.
SpriteUI::StateSprite* PictureSprite(DataFolderContent& content, GameObject& parent,
                                     std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                     Vector2f size, const std::vector<std::string>& looks,
                                     const std::vector<KitSheetTexel>& pictures)
{
    auto* states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
    for (size_t index = 0; index < looks.size(); ++index)
        (*states)[index] = index < pictures.size()
                               ? SheetSquareFrame(NewString(looks[index]), pictures[index], kKitSheetCellSide)
                               : scene_parts::MarkFrame(looks[index].c_str(), MarkPicture::Lock);
    return LooksSprite(content, parent, scene, name, at, size, states);
}

// A kit progress bar of the size around its object at the local point, both its pieces a cell of the sheet.
SpriteUI::UIProgressBar* SetupBar(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& barObject = MakeChild(parent, name);
    barObject.GetTransformComponent()->SetLocalPosition(at);
    DrawWithKitSheet(content, barObject);
    auto* bar = KitBehaviour<SpriteUI::UIProgressBar>(content, barObject, "UIProgressBar");
    if (bar != nullptr)
    {
        bar->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        bar->width = 160.0f;
        bar->height = 16.0f;
        bar->pixelPerfect = false;
        bar->autoResize = false;
        for (size_t state = 0; state < bar->stateAnimations->length; ++state)
            (*bar->stateAnimations)[state] =
                CellFrame((*bar->stateAnimations)[state]->name, static_cast<int32_t>(state + 1));
        // A bar shows a value: the menu navigator never focuses it.
        bar->navSelectable = false;
    }
    barObject.Activate();
    scene.push_back(&barObject);
    return bar;
}

// A labelled button: its word a kit label centred in front of its cell, fitted to it.
SpriteUI::UIButton* WordButton(DataFolderContent& content, GameObject& parent,
                               std::vector<GameObject*>& scene, const char* name, const char* word,
                               Vector3f at, Vector2f size, api::MonoBehaviour* target, const char* method)
{
    SpriteUI::UIButton* button = SizedButton(content, parent, scene, name, at, size, target, method);
    if (button == nullptr)
        return nullptr;
    auto* buttonObject = static_cast<GameObject*>(button->get_gameObject()->GetCachedPtr());
    GameObject& labelObject = MakeChild(*buttonObject, "Label");
    SpriteUI::SpriteText* label = KitLabel(content, labelObject, {0.0f, 0.0f, -1.0f});
    scene.push_back(&labelObject);
    if (label == nullptr)
        return nullptr;
    FitWordToControl(*label, word, size.x, size.y);
    // It wakes once it has the kit's font.
    content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    return button;
}

// A label of the kit's font below the parent at the local point that wakes once it has the font: its parent
// is active while the scene is made. Null when it cannot be made.
SpriteUI::SpriteText* LateLabel(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& object = MakeChild(parent, name);
    SpriteUI::SpriteText* text = KitLabel(content, object, at);
    scene.push_back(&object);
    if (text != nullptr)
        content.kitAssetUsers.labels.back().activateWithFont = &object;
    return text;
}

SpriteUI::SpriteText* PopupMessage(DataFolderContent& content, GameObject& popup,
                                   std::vector<GameObject*>& scene, Vector3f at)
{
    // The holder has no area, so it draws nothing and takes no touch; it is not hidden, since a hidden
    // control hides its text child too and the message would never show.
    SpriteUI::UIButton* holder = SizedButton(
        content, popup, scene, std::string(RunTexts::kPopupTextChild).c_str(), {}, {0.0f, 0.0f}, nullptr, "");
    if (holder == nullptr)
        return nullptr;
    holder->navSelectable = false;
    SpriteUI::SpriteText* label = LateLabel(
        content, *static_cast<GameObject*>(holder->get_gameObject()->GetCachedPtr()), scene, "Label", at);
    holder->textChild = label;
    // The popup lies at the view's middle: a long message wraps before the edge of the narrowest view.
    WrapBeforeViewEdge(label, at.x, kNarrowestViewHalfWidth);
    return label;
}
} // namespace game_scenes
