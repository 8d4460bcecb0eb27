// The builders of SceneParts.h, for the scenes written in files of their own: each forwards to the game
// scenes' builder it names.

#include "tools/datafolder/SceneParts.h"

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
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/FieldSceneParts.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The builders below forward to the game scenes' builders by their qualified names.
namespace
{
using namespace game_scenes;
} // namespace

namespace scene_parts
{
GameObject& MakeInactiveObject(const char* name)
{
    // The leading :: is essential in these forwarders. An unqualified call would find the function
    // of the same name in scene_parts, here this very one, and call itself without end. The
    // qualified name reaches the game_scenes builder through the using directive in the unnamed
    // namespace above.
    return ::MakeInactiveObject(name);
}

GameObject& MakeChild(GameObject& parent, const char* name)
{
    // As with MakeInactiveObject, set the fields of added behaviours before activating the child;
    // activating the child is not enough while a parent above it is inactive.
    return ::MakeChild(parent, name);
}

void AddRunCamera(std::vector<GameObject*>& scene, const char* name)
{
    ::AddRunCamera(scene, name);
}

bool AddSoundPlayer(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    // The builder's result is passed on untouched, here as in AddAvatarList and AddInputManager;
    // nothing is reported at this level, so the caller has to check it.
    return ::AddSoundPlayer(content, scene);
}

bool AddAvatarList(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    return ::AddAvatarList(content, scene);
}

GameObject& Piece(GameObject* parent, std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    return ::TitlePiece(parent, scene, name, at);
}

void DrawWithKitSheet(DataFolderContent& content, GameObject& gameObject)
{
    ::DrawWithKitSheet(content, gameObject);
}

SpriteUI::FrameAnimDef* CellFrame(const char* name, int32_t cell)
{
    // The frame builders take a script string for the name, so the frame functions here convert
    // the plain one first.
    return ::CellFrame(NewString(name), cell);
}

SpriteUI::FrameAnimDef* PictureFrame(const char* name, KitPicture picture)
{
    return ::PictureFrame(NewString(name), picture);
}

SpriteUI::FrameAnimDef* AreaFrame(const char* name, KitSheetArea area)
{
    return ::SheetAreaFrame(NewString(name), area);
}

SpriteUI::FrameAnimDef* PropFrame(const char* name, PropPicture picture)
{
    return ::PropFrame(NewString(name), picture);
}

SpriteUI::FrameAnimDef* MarkFrame(const char* name, MarkPicture mark)
{
    // A mark has no builder of its own: its corner on the sheet is looked up and a square of one
    // cell's side is cut from there.
    return ::SheetSquareFrame(NewString(name), KitMarkPictureCorner(mark), kKitSheetCellSide);
}

SpriteUI::FrameAnimDef* VehicleFrames(const char* name)
{
    return ::VehicleFrames(NewString(name));
}

SpriteUI::SpriteText* ChildLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    return ::ChildLabel(content, parent, scene, name, at);
}

bool AddInputManager(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    return ::AddInputManager(content, scene);
}

// Call it last, once the object's behaviours have their fields. The object ends as a root, so one
// that had a parent loses it.
void ActivateInWrittenSceneOnly(GameObject& object)
{
    // An object is active in the scene only if all its ancestors are, so below this holder
    // Activate sets the object's own flag and nothing wakes.
    GameObject& holder = MakeInactiveObject("Waking Holder");
    Transform& transform = *object.GetTransformComponent();
    transform.SetParent(holder.GetTransformComponent(), kWorldPositionStays);
    object.Activate();
    // Leaving the holder makes the object truly active, which would normally wake it;
    // kSilentReparent holds that back. Keeping the world position in both moves leaves the object
    // where it was.
    transform.SetParent(nullptr, kWorldPositionStays | kSilentReparent);
}

SpriteUI::SpriteText* KitLabel(DataFolderContent& content, GameObject& gameObject, Vector3f position)
{
    return ::KitLabel(content, gameObject, position);
}

SpriteUI::StateSprite* SheetSprite(DataFolderContent& content, GameObject& gameObject, float width,
                                   float height)
{
    return ::SheetSprite(content, gameObject, width, height);
}

SpriteUI::UIButton* WordButton(DataFolderContent& content, GameObject& parent,
                               std::vector<GameObject*>& scene, const char* name, const char* word,
                               Vector3f at, Vector2f size, api::MonoBehaviour* target, const char* method)
{
    return ::WordButton(content, parent, scene, name, word, at, size, target, method);
}

SpriteUI::UIButton* TextChildWordButton(DataFolderContent& content, GameObject& parent,
                                        std::vector<GameObject*>& scene, const char* name, const char* word,
                                        Vector3f at, Vector2f size, api::MonoBehaviour* target,
                                        const char* method)
{
    SpriteUI::UIButton* button = ::WordButton(content, parent, scene, name, word, at, size, target, method);
    if (button != nullptr)
        button->textChild = content.kitAssetUsers.labels.back().label;
    return button;
}

api::AudioClip* GeneratedMusic(DataFolderContent& content, const std::string& name, double frequency)
{
    return ::GeneratedMusic(content, name, frequency);
}

api::MonoBehaviour* GameBehaviour(DataFolderContent& content, GameObject& gameObject, const char* className)
{
    // The template is used with the base type, whatever class the name selects, so a caller that
    // wants the class's own fields must cast the result.
    return ::GameBehaviour<api::MonoBehaviour>(content, gameObject, className);
}

api::GameObject* ScriptObject(GameObject& gameObject)
{
    // Two types share the name GameObject: the engine's object, taken here, and the script API's,
    // returned for fields and calls on the script side.
    return ::Handle<api::GameObject>(gameObject);
}

ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
CellLooks(const std::vector<std::pair<std::string_view, int32_t>>& looks)
{
    // Each pair is a look's name and its cell number on the kit sheet. The resulting array has the
    // type that FieldWavePrefab takes as its looks.
    return ::CreatureLooks(looks);
}

FieldBody* FieldWavePrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                           const char* name, const char* className,
                           ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
{
    // The class is chosen by name at run time, while the result is typed as FieldBody, so the name
    // must be that of a FieldBody class. Check for null before setting fields on it.
    return ::AddWavePrefab(content, holder, scene, name, className, looks);
}
} // namespace scene_parts
