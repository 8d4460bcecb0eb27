#pragma once
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/input/KitCameraQueries.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// Cameras for the kit's tests and benchmark (the player never installs it). A camera is a component whose
// transform looks along +z, orthographic: a scale of world units per pixel (1 unless set), the screen's
// origin at the transform's position, so the ray through screen point (x, y) starts at position + scale × (x,
// y, 0) and runs along +z. The rays meet the engine's real colliders.
class KitSceneDouble : public SpriteUI::KitCameraQueries
{
public:
    using Component = OxlenEngine::Component;
    using Vector3 = OxlenEngine::Vector3;

    void SetMainCamera(Component* camera) { m_MainCamera = camera; }
    void SetPixelSize(Component* camera, int32_t width, int32_t height)
    {
        m_PixelSizes[camera] = {width, height};
    }
    void SetWorldUnitsPerPixel(Component* camera, float scale) { m_Scales[camera] = scale; }

    Component* MainCamera() override { return m_MainCamera; }
    int32_t PixelWidth(Component* camera) override { return PixelSize(camera).first; }
    int32_t PixelHeight(Component* camera) override { return PixelSize(camera).second; }
    OxlenEngine::Ray ScreenPointToRay(Component* camera, Vector3 point) override
    {
        OxlenEngine::Ray ray;
        ray.m_Origin = ScreenToWorldPoint(camera, {point.x, point.y, 0.0f});
        ray.m_Direction = {0.0f, 0.0f, 1.0f};
        return ray;
    }
    Vector3 ScreenToWorldPoint(Component* camera, Vector3 point) override
    {
        const Vector3 origin = camera->get_transform()->get_position();
        const float scale = Scale(camera);
        return {origin.x + point.x * scale, origin.y + point.y * scale, origin.z + point.z};
    }
    Vector3 WorldToScreenPoint(Component* camera, Vector3 point) override
    {
        const Vector3 origin = camera->get_transform()->get_position();
        const float scale = Scale(camera);
        return {(point.x - origin.x) / scale, (point.y - origin.y) / scale, point.z - origin.z};
    }
    // Each camera's settings as set (size 0, mask -1 and black until then); the camera list is the main
    // camera and the cameras added.
    float GetOrthographicSize(Component* camera) override { return m_Settings[camera].orthographicSize; }
    void SetOrthographicSize(Component* camera, float size) override
    {
        m_Settings[camera].orthographicSize = size;
    }
    int32_t GetCullingMask(Component* camera) override { return m_Settings[camera].cullingMask; }
    void SetCullingMask(Component* camera, int32_t mask) override { m_Settings[camera].cullingMask = mask; }
    OxlenEngine::Color GetBackgroundColor(Component* camera) override
    {
        return m_Settings[camera].background;
    }
    void SetBackgroundColor(Component* camera, OxlenEngine::Color color) override
    {
        m_Settings[camera].background = color;
    }
    void AllCameras(std::vector<Component*>& cameras) override
    {
        cameras.clear();
        if (m_MainCamera != nullptr)
            cameras.push_back(m_MainCamera);
        cameras.insert(cameras.end(), m_OtherCameras.begin(), m_OtherCameras.end());
    }
    void AddCamera(Component* camera) { m_OtherCameras.push_back(camera); }

private:
    std::pair<int32_t, int32_t> PixelSize(Component* camera) const
    {
        auto found = m_PixelSizes.find(camera);
        return found != m_PixelSizes.end() ? found->second : std::pair<int32_t, int32_t>{0, 0};
    }
    float Scale(Component* camera) const
    {
        auto found = m_Scales.find(camera);
        return found != m_Scales.end() ? found->second : 1.0f;
    }
    struct CameraSettings
    {
        float orthographicSize = 0.0f;
        int32_t cullingMask = -1;
        OxlenEngine::Color background{0.0f, 0.0f, 0.0f, 1.0f};
    };

    Component* m_MainCamera = nullptr;
    std::vector<Component*> m_OtherCameras;
    std::map<Component*, CameraSettings> m_Settings;
    std::map<Component*, std::pair<int32_t, int32_t>> m_PixelSizes;
    std::map<Component*, float> m_Scales;
};
