#pragma once
#include "sprite_ui/input/UIManager.h"

struct DataFolderContent;

namespace SpriteUI
{
struct UIButton;
struct UITextField;
struct UIToggleButton;
} // namespace SpriteUI

// The kit's scene of the data folder, in world units around the origin: "Kit Ray Origin" (a Transform at
// (0, 0, -10) facing +z, from which a ray pointer can cast at the controls), "UI" with the kit's
// input manager, the buttons "A" at (0, 0) and "B" at (kKitControlSpacing, 0), and the toggle button "Toggle"
// at (-kKitControlSpacing, 0) with the states "A", "B" and "Disabled". Each control is kKitControlSide
// square, centred on its object, and every state definition holds one frame.
constexpr const char* kKitRayOriginName = "Kit Ray Origin";
constexpr float kKitControlSpacing = 100.0f;
constexpr float kKitControlSide = 40.0f;

struct KitSceneControls
{
    SpriteUI::UIButton* a = nullptr;
    SpriteUI::UIButton* b = nullptr;
    SpriteUI::UIToggleButton* toggle = nullptr;
};

// Adds the kit's scene to the content: its game objects to scene 0 and the script assets of the input
// manager, the button and the toggle button to the shared assets. The manager takes its pointers from the
// source. Each behaviour wakes as its object becomes active, its fields set. Needs the script runtime with
// the kit's image and an awake script manager that lists it. The controls made, so that a caller can wire
// them before the folder is written; all null, with a report, when a behaviour cannot be made.
KitSceneControls AddKitScene(DataFolderContent& content, SpriteUI::PointerSource pointerSource);

// Adds a button of the name to the kit's scene at (x, y), as "A" and "B" are made; null, with a report, when
// the behaviour cannot be made.
SpriteUI::UIButton* AddKitButton(DataFolderContent& content, const char* name, float x, float y);

// Adds a text field of the name to the kit's scene at (x, y): 200 × 40 centred on its object with margins
// (10, 5), a caret of 2 × 30 shown also on the phone platforms, its look and caret of one frame each; it
// wakes once its fields are set. Null, with a report, when the behaviour cannot be made.
SpriteUI::UITextField* AddKitTextField(DataFolderContent& content, const char* name, float x, float y);
