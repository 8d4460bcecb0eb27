#pragma once
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/math/Geometry.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/physics/Physics.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/support/KitColliders.h"

#include <string>
#include <vector>

// A kit control that a player could press now: how it is pressed, its collider and the screen point (in the
// screen's points, y down) over its collider's middle, where the input manager's ray through the control's
// camera hits that collider first.
struct PressableControl
{
    enum class Kind
    {
        Tap,
        Text,
        Slide,
    };
    Kind kind;
    OxlenEngine::Collider* collider;
    CGPoint point;
    // The path of its game object from the scene's root, "/"-joined.
    std::string path;
    // The method a button invokes on its target; empty for another control.
    std::string method;
};

// The "/"-joined names from the scene's root down to the game object.
inline std::string GameObjectPath(OxlenEngine::GameObject* gameObject)
{
    std::string path;
    for (OxlenEngine::Transform* at = gameObject->get_transform(); at != nullptr; at = at->get_parent())
    {
        const std::string name = Morrowcart::Utf8(at->get_gameObject()->get_name());
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

// The screen point over the world point as the live camera shows it, when it lies on the screen and between
// the camera's clip planes (the game's orthographic views have their near plane behind the camera, so that
// a point behind the camera may still be shown and pressed).
inline bool ScreenPointOver(OxlenEngine::Camera* camera, OxlenEngine::Vector3 world,
                            OxlenEngine::Vector3& pixel)
{
    pixel = camera->WorldToScreenPoint(world);
    const ScreenResolution screen = IPhoneGetCurrentResolution();
    return pixel.z >= camera->get_nearClipPlane() && pixel.z <= camera->get_farClipPlane() &&
           pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x < static_cast<float>(screen.width) &&
           pixel.y < static_cast<float>(screen.height);
}

// Every control of the running scene that the kit's input manager would hand a press to now: an enabled
// control on an enabled collider of an active object, over which one of the manager's live input cameras
// (whose layers hold the control's) casts its ray onto that collider before any other. None while the scene
// has no input manager or the manager blocks its input.
inline std::vector<PressableControl> PressableControls()
{
    namespace api = OxlenEngine;
    std::vector<PressableControl> pressable;
    SpriteUI::UIManager* manager = SpriteUI::UIManager::get_Instance();
    if (manager == nullptr || !manager->get_isActiveAndEnabled() || manager->blockInput)
        return pressable;
    auto* colliders = static_cast<ScriptingArrayOf<api::Collider*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<api::Collider>()));
    if (colliders == nullptr)
        return pressable;
    const CGSize points = UIScreen::MainScreen()->Bounds().size;
    const double pointsPerPixel = points.width / static_cast<double>(IPhoneGetCurrentResolution().width);
    for (uint64_t index = 0; index < colliders->length; ++index)
    {
        api::Collider* collider = (*colliders)[index];
        if (collider == nullptr || !collider->get_enabled())
            continue;
        api::GameObject* gameObject = collider->get_gameObject();
        if (!gameObject->get_activeInHierarchy())
            continue;
        auto* control = gameObject->GetComponent<SpriteUI::IUIObject>();
        const SpriteUI::UIObjectCalls* calls =
            control != nullptr ? SpriteUI::UIObjectCallsOf(control) : nullptr;
        if (calls == nullptr || !calls->get_InputEnabled(control))
            continue;
        const int32_t layerBit = 1 << gameObject->get_layer();
        for (int32_t cameraIndex = 0; cameraIndex < manager->CameraCount(); ++cameraIndex)
        {
            SpriteUI::InputCamera* input = manager->CameraAt(cameraIndex);
            api::Camera* camera = SpriteUI::CameraOf(input->camera);
            if (camera == nullptr || !camera->get_gameObject()->get_activeInHierarchy() ||
                (input->mask & layerBit) == 0)
                continue;
            api::Vector3 pixel{};
            if (!ScreenPointOver(camera, collider->get_bounds().get_center(), pixel))
                continue;
            api::RaycastHit hit{};
            if (!api::Physics::Raycast(camera->ScreenPointToRay(pixel), hit, input->rayDepth, input->mask) ||
                SpriteUI::HitColliderOf(hit) != collider)
                continue;
            PressableControl::Kind kind = PressableControl::Kind::Tap;
            if (api::AsInstanceOf<SpriteUI::UITextField>(control) != nullptr)
                kind = PressableControl::Kind::Text;
            else if (api::AsInstanceOf<SpriteUI::UISlider>(control) != nullptr)
                kind = PressableControl::Kind::Slide;
            auto* button = api::AsInstanceOf<SpriteUI::UIButton>(control);
            pressable.push_back(
                {kind, collider, CGPoint{pixel.x * pointsPerPixel, points.height - pixel.y * pointsPerPixel},
                 GameObjectPath(gameObject),
                 button != nullptr && button->invokeMethod != nullptr ? Morrowcart::Utf8(button->invokeMethod)
                                                                      : std::string()});
            break;
        }
    }
    return pressable;
}

// The collider a press at the screen point (in the screen's points, y down) reaches first through the kit's
// input manager's live input cameras; null when it reaches none or the scene has no input manager.
inline OxlenEngine::Collider* ColliderUnder(CGPoint point)
{
    namespace api = OxlenEngine;
    SpriteUI::UIManager* manager = SpriteUI::UIManager::get_Instance();
    if (manager == nullptr || !manager->get_isActiveAndEnabled())
        return nullptr;
    const CGSize points = UIScreen::MainScreen()->Bounds().size;
    const double pixelsPerPoint = static_cast<double>(IPhoneGetCurrentResolution().width) / points.width;
    const api::Vector3 pixel{static_cast<float>(point.x * pixelsPerPoint),
                             static_cast<float>((points.height - point.y) * pixelsPerPoint), 0.0f};
    for (int32_t cameraIndex = 0; cameraIndex < manager->CameraCount(); ++cameraIndex)
    {
        SpriteUI::InputCamera* input = manager->CameraAt(cameraIndex);
        api::Camera* camera = SpriteUI::CameraOf(input->camera);
        if (camera == nullptr || !camera->get_gameObject()->get_activeInHierarchy())
            continue;
        api::RaycastHit hit{};
        if (api::Physics::Raycast(camera->ScreenPointToRay(pixel), hit, input->rayDepth, input->mask))
            return SpriteUI::HitColliderOf(hit);
    }
    return nullptr;
}
