#pragma once
#include "Runtime/objects/gameobject/GameObject.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"

// The pieces that more than one of the game's scenes holds, each described where the file of the scene it
// first served defines it.
namespace game_scenes
{
// Built in RunScene.cpp.

// The popups' label and buttons, in world units from the popup's middle.
constexpr Vector3f kPopupTextPosition{-200.0f, 150.0f, -1.0f};
constexpr Vector3f kPopupFirstButton{0.0f, kPopupButtonY, -1.0f};
constexpr Vector3f kPopupSecondButton{0.0f, -160.0f, -1.0f};

SpriteUI::FrameAnimDef* IconFrames();
bool AddAvatarList(DataFolderContent& content, std::vector<GameObject*>& scene);
bool AddToggleList(DataFolderContent& content, std::vector<GameObject*>& scene, bool withPerks = false);

// Built in FieldScene.cpp.
SpriteUI::UISlider* FieldBar(DataFolderContent& content, GameObject& holder, std::vector<GameObject*>& scene,
                             const char* name, Vector3f at);
GameObject& FieldPiece(GameObject* parent, std::vector<GameObject*>& scene, const char* name,
                       Vector3f at = {});

// The field's shot: its trigger sphere's radius and its speed in units per second.
constexpr float kShotRadius = 6.0f;

ScriptingArrayOf<SpriteUI::FrameAnimDef*>*
CreatureLooks(const std::vector<std::pair<std::string_view, int32_t>>& looks);

// Built in TitleScene.cpp.
SpriteUI::UITextField* NameField(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at);
SpriteUI::SpriteText* PanelLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                 const char* text = "");
} // namespace game_scenes
