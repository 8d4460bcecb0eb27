#pragma once

class GameObject;

// The texts of scene 0 around the main camera (at the origin, looking along +z).
constexpr const char* kTitleObjectName = "Title";
constexpr const char* kTitleText = "Morrowcart";
constexpr const char* kSignObjectName = "Sign";
constexpr const char* kSignText = "Oxlen";

struct SceneTexts
{
    GameObject* title = nullptr;
    GameObject* sign = nullptr;
};

// Gives the main camera a GUI layer (and a camera when it has none) and makes the scene's two texts: "Title",
// a GUI text of kTitleText at the viewport point (0.5, 0.9), centred on it (anchor 4, alignment 1) in the
// built-in font; and "Sign" at (0, -2, 10), a text mesh of kSignText centred on its object with a mesh
// renderer of one empty material slot, which takes the font's material when the scene loads.
SceneTexts AddSceneTexts(GameObject& mainCamera);
