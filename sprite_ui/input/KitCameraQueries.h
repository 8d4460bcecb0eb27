#pragma once
#include "script_api/math/Color.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace OxlenEngine
{
struct Component;
}

namespace SpriteUI
{
// What the kit and the game ask of cameras: a camera is a component handle. The kit image's registration
// installs the engine's cameras (EngineCameraQueries.h) unless a service (a test's double) is installed
// already; without one there is no main camera and every ray is the zero ray.
class KitCameraQueries
{
public:
    virtual ~KitCameraQueries() = default;

    // The camera tagged as main, null when none.
    virtual OxlenEngine::Component* MainCamera() = 0;
    virtual int32_t PixelWidth(OxlenEngine::Component* camera) = 0;
    virtual int32_t PixelHeight(OxlenEngine::Component* camera) = 0;
    // The ray from the camera through the screen point in pixels.
    virtual OxlenEngine::Ray ScreenPointToRay(OxlenEngine::Component* camera, OxlenEngine::Vector3 point) = 0;
    // The world point at screen x and y in pixels, z in front of the camera.
    virtual OxlenEngine::Vector3 ScreenToWorldPoint(OxlenEngine::Component* camera,
                                                    OxlenEngine::Vector3 point) = 0;
    // The screen point in pixels of a world point, z its distance from the camera.
    virtual OxlenEngine::Vector3 WorldToScreenPoint(OxlenEngine::Component* camera,
                                                    OxlenEngine::Vector3 point) = 0;

    // The game's scene controller: framing, layers, background and the engine's camera list.
    virtual float GetOrthographicSize(OxlenEngine::Component* camera) = 0;
    virtual void SetOrthographicSize(OxlenEngine::Component* camera, float size) = 0;
    virtual int32_t GetCullingMask(OxlenEngine::Component* camera) = 0;
    virtual void SetCullingMask(OxlenEngine::Component* camera, int32_t mask) = 0;
    virtual OxlenEngine::Color GetBackgroundColor(OxlenEngine::Component* camera) = 0;
    virtual void SetBackgroundColor(OxlenEngine::Component* camera, OxlenEngine::Color color) = 0;
    // Every enabled camera, written over the caller's list.
    virtual void AllCameras(std::vector<OxlenEngine::Component*>& cameras) = 0;
};

// The installed service's main camera; null without a service.
OxlenEngine::Component* KitMainCamera();
} // namespace SpriteUI
