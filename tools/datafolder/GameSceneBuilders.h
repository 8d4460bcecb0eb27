#pragma once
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
#include "game/MorrowcartImage.h"
#include "game/flow/ScreenSwitcher.h"
#include "script_api/cameras/Camera.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The builders that the game's scenes share, each described where GameSceneBuilders.cpp defines it, in the
// namespace of the game's scenes, which writes the game's names unqualified.
namespace game_scenes
{
namespace api = OxlenEngine;
using namespace Morrowcart;

// Scene paths, objects, behaviours, prefabs and screen switchers.
std::string ScenePath(std::string_view name);
GameObject& MakeInactiveObject(const char* name);
GameObject& MakeChild(GameObject& parent, const char* name);

template <typename T> T* Handle(Object& object)
{
    return static_cast<T*>(GetOrCreateScriptingWrapper(&object));
}

template <typename T>
T* GameBehaviour(DataFolderContent& content, GameObject& gameObject, const char* className)
{
    return static_cast<T*>(AddScriptBehaviour(content, gameObject, kMorrowcartImageName, className));
}

template <typename T>
T* KitBehaviour(DataFolderContent& content, GameObject& gameObject, const char* className)
{
    return static_cast<T*>(AddScriptBehaviour(content, gameObject, SpriteUI::kSpriteUIImageName, className));
}

void AddPrefab(DataFolderContent& content, GameObject& prefab);
ScreenSwitcher* MakeSwitcherOver(DataFolderContent& content, std::vector<GameObject*>& scene,
                                 const char* name, std::initializer_list<std::string_view> panels);
ScreenSwitcher* MakeSwitcher(DataFolderContent& content, std::vector<GameObject*>& scene, const char* name);

// The sound player and its sources.
AudioSource& MakeSourceChild(GameObject& parent, const char* name);
bool AddSoundPlayer(DataFolderContent& content, std::vector<GameObject*>& scene);

// The kit sheet's renderer, labels, frames and sprites.
void DrawWithKitSheet(DataFolderContent& content, GameObject& gameObject);

constexpr float kLabelLineHeight = 24.0f;

SpriteUI::SpriteText* KitLabel(DataFolderContent& content, GameObject& gameObject, Vector3f position);
// The label wraps its lines before the view's right edge at the widest screen shape the game takes (16:9),
// or at the one given (a view 1024 units wide at 4:3, the narrowest), less a margin: from its left edge at x,
// in the view's world units.
constexpr float kWidestViewHalfWidth = kRunViewHeight * 16.0f / 9.0f / 2.0f;
constexpr float kNarrowestViewHalfWidth = kRunViewHeight * 4.0f / 3.0f / 2.0f;
void WrapBeforeViewEdge(SpriteUI::SpriteText* label, float x, float viewHalfWidth = kWidestViewHalfWidth);
SpriteUI::FrameAnimDef* SheetAreaFrame(ScriptingString* name, KitSheetArea area);
SpriteUI::FrameAnimDef* SheetSquareFrame(ScriptingString* name, KitSheetTexel corner, int32_t side);
SpriteUI::FrameAnimDef* CellFrame(ScriptingString* name, int32_t cell);
SpriteUI::FrameAnimDef* PictureFrame(ScriptingString* name, KitPicture picture);
SpriteUI::FrameAnimDef* PropFrame(ScriptingString* name, PropPicture picture);
SpriteUI::FrameAnimDef* VehicleFrames(ScriptingString* name);
void ShowSliderCells(SpriteUI::UISlider& slider);
SpriteUI::StateSprite* SheetSprite(DataFolderContent& content, GameObject& gameObject, float width,
                                   float height);

// Buttons, the input manager, the run's camera and generated music.
constexpr float kPopupButtonWidth = 240.0f;
constexpr float kPopupButtonHeight = 80.0f;

SpriteUI::UIButton* PopupButton(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                api::MonoBehaviour* target, const char* method);
SpriteUI::UIButton* SizedButton(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at, Vector2f size,
                                api::MonoBehaviour* target, const char* method);
bool AddInputManager(DataFolderContent& content, std::vector<GameObject*>& scene);
// An orthographic camera of the run's view at (0, 0, -10), for the player's one display, reaching back to
// kViewCameraNear; null when none was added.
Camera* AddViewCamera(GameObject& cameraObject);
void AddRunCamera(std::vector<GameObject*>& scene, const char* name = "Run Camera");
api::AudioClip* GeneratedMusic(DataFolderContent& content, const std::string& name, double frequency);

// Labels, pieces, sprites, bars and buttons below a parent.
SpriteUI::SpriteText* ChildLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at);
GameObject& TitlePiece(GameObject* parent, std::vector<GameObject*>& scene, const char* name, Vector3f at);
SpriteUI::StateSprite* CellSprite(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                  Vector2f size, const std::vector<std::string>& looks);
SpriteUI::StateSprite* PictureSprite(DataFolderContent& content, GameObject& parent,
                                     std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                     Vector2f size, const std::vector<std::string>& looks,
                                     const std::vector<KitSheetTexel>& pictures);
SpriteUI::UIProgressBar* SetupBar(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at);
SpriteUI::UIButton* WordButton(DataFolderContent& content, GameObject& parent,
                               std::vector<GameObject*>& scene, const char* name, const char* word,
                               Vector3f at, Vector2f size, api::MonoBehaviour* target, const char* method);
// The button as its panel's back control, the one the back action (Escape) presses; false without one.
bool AsBackControl(SpriteUI::UIButton* button);
SpriteUI::SpriteText* LateLabel(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, Vector3f at);
// A popup's message: "Text", its first child, a kit control that is never drawn, pressed or reached by the
// keys, whose text child (its "Label", a kit label at the local point, wrapping before the narrowest view's
// edge) shows the message; a behaviour that
// writes the popup's first control or the label below "Text" writes the message there. Null when it cannot
// be made.
SpriteUI::SpriteText* PopupMessage(DataFolderContent& content, GameObject& popup,
                                   std::vector<GameObject*>& scene, Vector3f at);
} // namespace game_scenes
