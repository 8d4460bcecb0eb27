#pragma once
#include "Runtime/objects/gameobject/GameObject.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/FieldKindPictures.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/KitSheetPictures.h"

// The field scene's pieces that its three files share, each described where it is defined.
namespace game_scenes
{
// Built in FieldScene.cpp.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* FieldPictureLooks(const std::vector<std::string_view>& names,
                                                             FieldPicture picture);
ScriptingArrayOf<SpriteUI::FrameAnimDef*>* CellLooks(const std::vector<std::string_view>& names,
                                                     int32_t cell);
std::vector<std::string_view> RoleNames(std::initializer_list<FacingRole> roles);
FieldBody* AddWavePrefab(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                         const char* name, const char* className,
                         ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks);

// Built in FieldSceneActors.cpp.
GameObject& LookPiece(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
                      const char* name, Vector3f at, float side, SpriteUI::FrameAnimDef* look, bool active);
GameObject& CellPiece(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
                      const char* name, Vector3f at, float side, int32_t cell, bool active = true);
// A look of the frames over the field kinds' pictures side by side from the first, frame i showing picture
// first + i modulo the pictures; the kit's frame rate, played once.
SpriteUI::FrameAnimDef* KindFrames(std::string_view name, FieldKindPicture first, uint64_t frames,
                                   int32_t pictures);
// Looks of the names, each a still frame of its field kind's picture.
ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
KindLooks(const std::vector<std::pair<std::string_view, FieldKindPicture>>& looks);
// A still sprite of the field kind's picture, of the side, at the local point below the parent.
GameObject& KindPiece(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
                      const char* name, Vector3f at, float side, FieldKindPicture picture,
                      bool active = true);
GameObject* AddAimingActor(DataFolderContent& content, GameObject& fieldObject,
                           std::vector<GameObject*>& scene, bool& made,
                           ScriptingArrayOf<SpriteUI::StateSprite*>*& skinTemplates);
void AddActorBody(GameObject& actorObject, float forceFactor);
ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
CellLooks(const std::vector<std::pair<std::string_view, int32_t>>& looks);
GameObject* AddHelper(DataFolderContent& content, GameObject& fieldObject, std::vector<GameObject*>& scene,
                      bool& made);
GameObject* AddPartner(DataFolderContent& content, GameObject& fieldObject, std::vector<GameObject*>& scene,
                       bool& made, ScriptingArrayOf<SpriteUI::StateSprite*>* skins);
GameObject* AddPointerActor(DataFolderContent& content, GameObject& fieldObject,
                            std::vector<GameObject*>& scene, bool& made);
bool AddLivesHud(DataFolderContent& content, FieldController& controller, std::vector<GameObject*>& scene);
FieldHud* AddFieldHud(DataFolderContent& content, std::vector<GameObject*>& scene);
bool AddFieldGoalParts(DataFolderContent& content, GameObject& goal);

// Built in FieldSceneSets.cpp.
bool AddFieldKindSets(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                      std::vector<GameObject*>& scene);
bool AddKind19Set(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                  GameObject* pointerObject, std::vector<GameObject*>& scene);
bool AddKind20Set(DataFolderContent& content, FieldController& controller, GameObject& setPrefabs,
                  api::GameObject* shotPrefab, std::vector<GameObject*>& scene);
} // namespace game_scenes
