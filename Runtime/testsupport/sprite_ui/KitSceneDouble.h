#pragma once
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/input/KitCameraQueries.h"
#include "sprite_ui/input/KitPhysicsQueries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

// Cameras and physics for the kit's tests and benchmark (the player never installs it). A camera is a
// component whose transform looks along +z, orthographic: a scale of world units per pixel (1 unless set),
// the screen's origin at the transform's position, so the ray through screen point (x, y) starts at position
// + scale × (x, y, 0) and runs along +z. A collider is a component with an axis-aligned trigger box in world
// space on a layer; a cast hits the nearest box the ray enters within its distance.
class KitSceneDouble : public SpriteUI::KitCameraQueries, public SpriteUI::KitPhysicsQueries
{
public:
    using Component = OxlenEngine::Component;
    using Vector3 = OxlenEngine::Vector3;

    struct Box
    {
        Component* collider;
        Vector3 min;
        Vector3 max;
        int32_t layer;
    };

    void SetMainCamera(Component* camera) { m_MainCamera = camera; }
    void SetPixelSize(Component* camera, int32_t width, int32_t height)
    {
        m_PixelSizes[camera] = {width, height};
    }
    void SetWorldUnitsPerPixel(Component* camera, float scale) { m_Scales[camera] = scale; }
    // A box centred at the point with the size.
    void AddBox(Component* collider, Vector3 centre, Vector3 size, int32_t layer = 0)
    {
        const Vector3 half{size.x / 2.0f, size.y / 2.0f, size.z / 2.0f};
        m_Boxes.push_back({collider,
                           {centre.x - half.x, centre.y - half.y, centre.z - half.z},
                           {centre.x + half.x, centre.y + half.y, centre.z + half.z},
                           layer});
    }
    int32_t CastCount() const { return m_CastCount; }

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

    bool Raycast(const OxlenEngine::Ray& ray, SpriteUI::KitRaycastHit& hit, float distance,
                 int32_t mask) override
    {
        ++m_CastCount;
        const Box* nearest = nullptr;
        float nearestDistance = distance;
        for (const Box& box : m_Boxes)
        {
            float entry = 0.0f;
            if (OnMask(box, mask) && Enters(ray, box, entry) && entry <= nearestDistance)
            {
                nearest = &box;
                nearestDistance = entry;
            }
        }
        if (nearest == nullptr)
            return false;
        hit = HitOn(ray, *nearest, nearestDistance);
        return true;
    }
    void RaycastAll(const OxlenEngine::Ray& ray, float distance, int32_t mask,
                    std::vector<SpriteUI::KitRaycastHit>& hits) override
    {
        ++m_CastCount;
        hits.clear();
        for (const Box& box : m_Boxes)
        {
            float entry = 0.0f;
            if (OnMask(box, mask) && Enters(ray, box, entry) && entry <= distance)
                hits.push_back(HitOn(ray, box, entry));
        }
    }
    Component* HitCollider(const SpriteUI::KitRaycastHit& hit) override { return hit.collider; }
    OxlenEngine::Transform* HitTransform(const SpriteUI::KitRaycastHit& hit) override
    {
        return hit.collider != nullptr ? hit.collider->get_transform() : nullptr;
    }
    float HitDistance(const SpriteUI::KitRaycastHit& hit) override { return hit.distance; }
    Vector3 HitPoint(const SpriteUI::KitRaycastHit& hit) override { return hit.point; }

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
    static bool OnMask(const Box& box, int32_t mask) { return (mask & (1 << box.layer)) != 0; }
    // The slab test: the distance at which the ray enters the box (0 when it starts inside).
    static bool Enters(const OxlenEngine::Ray& ray, const Box& box, float& entry)
    {
        float near = 0.0f;
        float far = std::numeric_limits<float>::infinity();
        const float origin[] = {ray.m_Origin.x, ray.m_Origin.y, ray.m_Origin.z};
        const float direction[] = {ray.m_Direction.x, ray.m_Direction.y, ray.m_Direction.z};
        const float low[] = {box.min.x, box.min.y, box.min.z};
        const float high[] = {box.max.x, box.max.y, box.max.z};
        for (int axis = 0; axis < 3; ++axis)
        {
            if (direction[axis] == 0.0f)
            {
                if (origin[axis] < low[axis] || origin[axis] > high[axis])
                    return false;
                continue;
            }
            float t0 = (low[axis] - origin[axis]) / direction[axis];
            float t1 = (high[axis] - origin[axis]) / direction[axis];
            if (t0 > t1)
                std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
            if (near > far)
                return false;
        }
        entry = near;
        return true;
    }
    static SpriteUI::KitRaycastHit HitOn(const OxlenEngine::Ray& ray, const Box& box, float distance)
    {
        SpriteUI::KitRaycastHit hit{};
        hit.point = {ray.m_Origin.x + ray.m_Direction.x * distance,
                     ray.m_Origin.y + ray.m_Direction.y * distance,
                     ray.m_Origin.z + ray.m_Direction.z * distance};
        hit.distance = distance;
        hit.collider = box.collider;
        return hit;
    }

    Component* m_MainCamera = nullptr;
    std::map<Component*, std::pair<int32_t, int32_t>> m_PixelSizes;
    std::map<Component*, float> m_Scales;
    std::vector<Box> m_Boxes;
    int32_t m_CastCount = 0;
};
