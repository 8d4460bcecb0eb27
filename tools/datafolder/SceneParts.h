#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "tools/datafolder/MarkPictures.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct DataFolderContent;
class GameObject;
enum class KitPicture : int32_t;
struct KitSheetArea;

template <typename Element> struct ScriptingArrayOf;

namespace OxlenEngine
{
struct AudioClip;
struct GameObject;
struct MonoBehaviour;
} // namespace OxlenEngine

namespace Morrowcart
{
struct FieldBody;
}

namespace SpriteUI
{
struct FrameAnimDef;
struct SpriteText;
struct StateSprite;
struct UIButton;
} // namespace SpriteUI

// The builders the game's scenes are made with, for the scenes written in files of their own: objects, the
// view's camera, the scene's sound player and input manager, the kit sheet's sprites, labels and buttons, and
// generated tones.
namespace scene_parts
{
// An inactive game object, so that a behaviour added to it wakes only once its fields are set.
GameObject& MakeInactiveObject(const char* name);
// An inactive child of the parent.
GameObject& MakeChild(GameObject& parent, const char* name);
// Marks the object active in the written scene without waking it while the folder is made (a wake that
// belongs to the player only): it is activated below an inactive holder and taken out of it silently, which
// wakes nothing.
void ActivateInWrittenSceneOnly(GameObject& object);
// The game's orthographic camera of the run's view, tagged as the main camera, active.
void AddRunCamera(std::vector<GameObject*>& scene, const char* name);
// The scene's sound player with its music, effects and interface sources.
bool AddSoundPlayer(DataFolderContent& content, std::vector<GameObject*>& scene);
// The scene's popup queue (the avatar list), to which the platform services report an achievement.
bool AddAvatarList(DataFolderContent& content, std::vector<GameObject*>& scene);
// The scene's kit input manager, taking touches (the mouse where there are none) and the menu navigator's ray
// pointer.
bool AddInputManager(DataFolderContent& content, std::vector<GameObject*>& scene);
// An active child of the parent (a root object for none) at the local point, appended to the scene's.
GameObject& Piece(GameObject* parent, std::vector<GameObject*>& scene, const char* name, Vector3f at);
// The object draws the kit's sheet.
void DrawWithKitSheet(DataFolderContent& content, GameObject& gameObject);
// A still frame of the kit sheet's cell, under the name.
SpriteUI::FrameAnimDef* CellFrame(const char* name, int32_t cell);
// A still frame of the kit sheet's picture, under the name.
SpriteUI::FrameAnimDef* PictureFrame(const char* name, KitPicture picture);
// A still frame of the kit sheet's area, under the name.
SpriteUI::FrameAnimDef* AreaFrame(const char* name, KitSheetArea area);
// A still frame of the kit sheet's piece picture, under the name.
SpriteUI::FrameAnimDef* PropFrame(const char* name, PropPicture picture);
// A still frame of the kit sheet's screen mark, under the name.
SpriteUI::FrameAnimDef* MarkFrame(const char* name, MarkPicture mark);
// A held animation of a frame per vehicle, each the vehicle's picture, under the name.
SpriteUI::FrameAnimDef* VehicleFrames(const char* name);
// A label of the kit's font below the parent at the local point, active.
SpriteUI::SpriteText* ChildLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at);
// A white label in the kit's font from its object's local position rightwards and downwards.
SpriteUI::SpriteText* KitLabel(DataFolderContent& content, GameObject& gameObject, Vector3f position);
// A state sprite of the size around its object that draws the kit's sheet; its looks are set by the caller.
SpriteUI::StateSprite* SheetSprite(DataFolderContent& content, GameObject& gameObject, float width,
                                   float height);
// A kit button of the size at the local point below the parent, its word a kit label, invoking the target's
// method when tapped.
SpriteUI::UIButton* WordButton(DataFolderContent& content, GameObject& parent,
                               std::vector<GameObject*>& scene, const char* name, const char* word,
                               Vector3f at, Vector2f size, OxlenEngine::MonoBehaviour* target,
                               const char* method);
// A word button whose label is its text child: a behaviour that sets the control's text sets that label's
// words (no second label is made).
SpriteUI::UIButton* TextChildWordButton(DataFolderContent& content, GameObject& parent,
                                        std::vector<GameObject*>& scene, const char* name, const char* word,
                                        Vector3f at, Vector2f size, OxlenEngine::MonoBehaviour* target,
                                        const char* method);
// A behaviour of the game's class on the object, its script asset added; null, with a report, when the class
// gives none.
OxlenEngine::MonoBehaviour* GameBehaviour(DataFolderContent& content, GameObject& gameObject,
                                          const char* className);
// The script side of the object.
OxlenEngine::GameObject* ScriptObject(GameObject& gameObject);
// Still looks of the kit sheet's cells, each under its name.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
CellLooks(const std::vector<std::pair<std::string_view, int32_t>>& looks);
// A field body of the class below the holder as the field's wave runners are built: the looks on a rigid body
// without gravity that a fixed step's force moves by its step, its sphere and a hit box child with a box
// trigger; null when a behaviour cannot be made.
Morrowcart::FieldBody* FieldWavePrefab(DataFolderContent& content, GameObject& holder,
                                       std::vector<GameObject*>& scene, const char* name,
                                       const char* className,
                                       ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks);
// A generated clip of the name, two seconds of a tone at the frequency, among the shared assets.
OxlenEngine::AudioClip* GeneratedMusic(DataFolderContent& content, const std::string& name, double frequency);
} // namespace scene_parts
