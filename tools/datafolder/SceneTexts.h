#pragma once
#include "Runtime/foundation/math/Vector3.h"

class GameObject;

// The texts of scene 0 before the main camera (at (0, 0, -10), looking along +z): the sign between the
// sprite at the origin and the title.
constexpr const char* kTitleObjectName = "Title";
constexpr const char* kTitleText = "Morrowcart";
constexpr const char* kSignObjectName = "Sign";
constexpr const char* kSignText = "Oxlen";
inline constexpr Vector3f kSignPosition{0.0f, 3.0f, 0.0f};

struct SceneTexts
{
    GameObject* title = nullptr;
    GameObject* sign = nullptr;
};

// Gives the main camera (which has its Camera, DefaultScene.h) a GUI layer and makes the scene's two texts:
// "Title", a GUI text of kTitleText at the viewport point (0.5, 0.9), centred on it (anchor 4, alignment 1)
// in the built-in font; and "Sign" at kSignPosition, a text mesh of kSignText centred on its object with a
// mesh renderer of one empty material slot, which takes the font's material when the scene loads.
SceneTexts AddSceneTexts(GameObject& mainCamera);
