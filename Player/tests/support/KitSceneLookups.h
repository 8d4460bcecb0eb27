#pragma once
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "script_api/cameras/Camera.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/KitScene.h"

// The behaviour of the class on the named game object of the running scene; null without the object.
template <typename T> T* SceneBehaviour(const char* objectName)
{
    GameObject* gameObject = FindSceneGameObject(objectName);
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<OxlenEngine::GameObject*>(GetOrCreateScriptingWrapper(gameObject))->GetComponent<T>();
}

// The scene's main camera framed for pixels: orthographic, one world unit a screen pixel, at the position
// looking along +z, so that the screen's centre casts at the position's x and y. Null without a main camera.
inline OxlenEngine::Camera* FramePixelMainCamera(Vector3f position)
{
    OxlenEngine::Camera* camera = OxlenEngine::Camera::get_main();
    if (camera == nullptr)
        return nullptr;
    camera->set_orthographic(true);
    camera->set_orthographicSize(static_cast<float>(IPhoneGetCurrentResolution().height) / 2.0f);
    camera->get_transform()->set_position({position.x, position.y, position.z});
    return camera;
}

// The view point (in the screen's points, y down) over the world point as the camera shows it.
inline CGPoint ViewPointOver(OxlenEngine::Camera* camera, Vector3f world)
{
    const OxlenEngine::Vector3 pixel = camera->WorldToScreenPoint({world.x, world.y, world.z});
    const CGSize screen = UIScreen::MainScreen()->Bounds().size;
    const double pointsPerPixel = screen.width / static_cast<double>(IPhoneGetCurrentResolution().width);
    return CGPoint{pixel.x * pointsPerPixel, screen.height - pixel.y * pointsPerPixel};
}
