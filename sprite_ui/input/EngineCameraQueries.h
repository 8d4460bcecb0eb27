#pragma once
#include "sprite_ui/input/KitCameraQueries.h"

namespace SpriteUI
{
// The kit's camera queries over the engine's cameras through the script API's Camera. A handle that names no
// live camera (null, destroyed, or a component of another class) answers zero and the zero ray, and its
// setters do nothing.
class EngineCameraQueries final : public KitCameraQueries
{
public:
    OxlenEngine::Component* MainCamera() override;
    int32_t PixelWidth(OxlenEngine::Component* camera) override;
    int32_t PixelHeight(OxlenEngine::Component* camera) override;
    OxlenEngine::Ray ScreenPointToRay(OxlenEngine::Component* camera, OxlenEngine::Vector3 point) override;
    OxlenEngine::Vector3 ScreenToWorldPoint(OxlenEngine::Component* camera,
                                            OxlenEngine::Vector3 point) override;
    OxlenEngine::Vector3 WorldToScreenPoint(OxlenEngine::Component* camera,
                                            OxlenEngine::Vector3 point) override;
    float GetOrthographicSize(OxlenEngine::Component* camera) override;
    void SetOrthographicSize(OxlenEngine::Component* camera, float size) override;
    int32_t GetCullingMask(OxlenEngine::Component* camera) override;
    void SetCullingMask(OxlenEngine::Component* camera, int32_t mask) override;
    OxlenEngine::Color GetBackgroundColor(OxlenEngine::Component* camera) override;
    void SetBackgroundColor(OxlenEngine::Component* camera, OxlenEngine::Color color) override;
    void AllCameras(std::vector<OxlenEngine::Component*>& cameras) override;
};

// Installs the engine's cameras as the kit's camera queries unless a service is installed already (the
// tests' scene double): the kit image's registration. Its release removes them again while they are the
// installed service.
void InstallEngineCameraQueries();
void RemoveEngineCameraQueries();
} // namespace SpriteUI
