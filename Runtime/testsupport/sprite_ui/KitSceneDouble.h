#pragma once
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/sprite_ui/ColliderStandIn.h"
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
// space on a layer, or a box collider the double made (a ColliderStandIn of the test image: its centre and
// size through the object's transform, on the object's layer, never hit with no width or no height); a cast
// hits the nearest box the ray enters within its distance. A hit's texture coordinate is its place across the
// box's x and y extents. The torques added to a body are summed.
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

    bool Raycast(const OxlenEngine::Ray& ray, SpriteUI::KitRaycastHit& hit, float distance,
                 int32_t mask) override
    {
        ++m_CastCount;
        bool found = false;
        float nearestDistance = distance;
        ForEachBox(
            [&](const Box& box)
            {
                float entry = 0.0f;
                if (OnMask(box, mask) && Enters(ray, box, entry) && entry <= nearestDistance)
                {
                    hit = HitOn(ray, box, entry);
                    nearestDistance = entry;
                    found = true;
                }
            });
        return found;
    }
    void RaycastAll(const OxlenEngine::Ray& ray, float distance, int32_t mask,
                    std::vector<SpriteUI::KitRaycastHit>& hits) override
    {
        ++m_CastCount;
        hits.clear();
        ForEachBox(
            [&](const Box& box)
            {
                float entry = 0.0f;
                if (OnMask(box, mask) && Enters(ray, box, entry) && entry <= distance)
                    hits.push_back(HitOn(ray, box, entry));
            });
    }
    Component* HitCollider(const SpriteUI::KitRaycastHit& hit) override { return hit.collider; }
    OxlenEngine::Transform* HitTransform(const SpriteUI::KitRaycastHit& hit) override
    {
        return hit.collider != nullptr ? hit.collider->get_transform() : nullptr;
    }
    float HitDistance(const SpriteUI::KitRaycastHit& hit) override { return hit.distance; }
    Vector3 HitPoint(const SpriteUI::KitRaycastHit& hit) override { return hit.point; }
    // The hit point's place across the hit box's x and y extents, (0, 0) at its minimum corner.
    OxlenEngine::Vector2 HitTextureCoord(const SpriteUI::KitRaycastHit& hit) override
    {
        OxlenEngine::Vector2 coord{0.0f, 0.0f};
        ForEachBox(
            [&](const Box& box)
            {
                if (hit.collider != nullptr && box.collider == hit.collider)
                    coord = {(hit.point.x - box.min.x) / (box.max.x - box.min.x),
                             (hit.point.y - box.min.y) / (box.max.y - box.min.y)};
            });
        return coord;
    }
    bool ColliderRaycast(Component* collider, const OxlenEngine::Ray& ray, SpriteUI::KitRaycastHit& hit,
                         float distance) override
    {
        ++m_CastCount;
        bool found = false;
        ForEachBox(
            [&](const Box& box)
            {
                float entry = 0.0f;
                if (!found && box.collider == collider && Enters(ray, box, entry) && entry <= distance)
                {
                    hit = HitOn(ray, box, entry);
                    found = true;
                }
            });
        return found;
    }

    Component* GetCollider(OxlenEngine::GameObject* gameObject) override
    {
        if (script_runtime::ClassOf<ColliderStandIn>() == nullptr)
            return nullptr;
        return gameObject->GetComponent<ColliderStandIn>();
    }
    SpriteUI::ColliderKind KindOf(Component* collider) override
    {
        return static_cast<SpriteUI::ColliderKind>(StandIn(collider)->kind);
    }
    Component* AddBoxCollider(OxlenEngine::GameObject* gameObject) override
    {
        return AddCollider(gameObject, SpriteUI::ColliderKind::Box);
    }
    Component* AddColliderLike(OxlenEngine::GameObject* gameObject, Component* model) override
    {
        return AddCollider(gameObject, KindOf(model));
    }
    bool GetIsTrigger(Component* collider) override { return StandIn(collider)->isTrigger; }
    void SetIsTrigger(Component* collider, bool value) override { StandIn(collider)->isTrigger = value; }
    Vector3 GetCenter(Component* collider) override { return StandIn(collider)->center; }
    void SetCenter(Component* collider, Vector3 value) override { StandIn(collider)->center = value; }
    Vector3 GetBoxSize(Component* box) override { return StandIn(box)->size; }
    void SetBoxSize(Component* box, Vector3 value) override { StandIn(box)->size = value; }
    float GetRadius(Component* collider) override { return StandIn(collider)->radius; }
    void SetRadius(Component* collider, float value) override { StandIn(collider)->radius = value; }
    float GetCapsuleHeight(Component* capsule) override { return StandIn(capsule)->height; }
    void SetCapsuleHeight(Component* capsule, float value) override { StandIn(capsule)->height = value; }
    int32_t GetCapsuleDirection(Component* capsule) override { return StandIn(capsule)->direction; }
    void SetCapsuleDirection(Component* capsule, int32_t value) override
    {
        StandIn(capsule)->direction = value;
    }
    OxlenEngine::Object* GetMeshColliderMesh(Component* meshCollider) override
    {
        return StandIn(meshCollider)->sharedMesh;
    }
    void SetMeshColliderMesh(Component* meshCollider, OxlenEngine::Object* mesh) override
    {
        StandIn(meshCollider)->sharedMesh = mesh;
    }
    bool GetConvex(Component* meshCollider) override { return StandIn(meshCollider)->convex; }
    void SetConvex(Component* meshCollider, bool value) override { StandIn(meshCollider)->convex = value; }
    OxlenEngine::Bounds GetWorldBounds(Component* collider) override
    {
        const Box box = WorldBox(StandIn(collider));
        OxlenEngine::Bounds bounds;
        bounds.SetMinMax(box.min, box.max);
        return bounds;
    }

    // The torques added to each body, summed.
    void AddTorque(Component* body, Vector3 torque) override
    {
        Vector3& sum = m_Torques[body];
        sum = {sum.x + torque.x, sum.y + torque.y, sum.z + torque.z};
    }
    Vector3 TorqueOn(Component* body) const
    {
        const auto found = m_Torques.find(body);
        return found != m_Torques.end() ? found->second : Vector3{0.0f, 0.0f, 0.0f};
    }

    // A collider of the kind made on the object as a test's own (a user collider).
    ColliderStandIn* AddStandIn(OxlenEngine::GameObject* gameObject, SpriteUI::ColliderKind kind)
    {
        return StandIn(AddCollider(gameObject, kind));
    }

private:
    static ColliderStandIn* StandIn(Component* collider) { return static_cast<ColliderStandIn*>(collider); }
    Component* AddCollider(OxlenEngine::GameObject* gameObject, SpriteUI::ColliderKind kind)
    {
        auto* collider = gameObject->AddComponent<ColliderStandIn>();
        collider->kind = static_cast<int32_t>(kind);
        m_ColliderIDs.push_back(collider->GetInstanceID());
        return collider;
    }
    // The boxes added by hand, then the live box colliders the double made, each as its world bounds.
    template <typename Visit> void ForEachBox(Visit visit) const
    {
        for (const Box& box : m_Boxes)
            visit(box);
        for (int32_t instanceID : m_ColliderIDs)
        {
            auto* collider =
                static_cast<ColliderStandIn*>(GetOrCreateScriptingWrapper(DereferencePPtr(instanceID)));
            if (collider == nullptr || collider->kind != static_cast<int32_t>(SpriteUI::ColliderKind::Box) ||
                collider->size.x == 0.0f || collider->size.y == 0.0f ||
                !collider->get_gameObject()->get_activeInHierarchy())
                continue;
            visit(WorldBox(collider));
        }
    }
    static Box WorldBox(ColliderStandIn* collider)
    {
        OxlenEngine::Transform* transform = collider->get_transform();
        const float inf = std::numeric_limits<float>::infinity();
        Box box{collider, {inf, inf, inf}, {-inf, -inf, -inf}, collider->get_gameObject()->get_layer()};
        for (int corner = 0; corner < 8; ++corner)
        {
            const Vector3 local{collider->center.x + collider->size.x * ((corner & 1) != 0 ? 0.5f : -0.5f),
                                collider->center.y + collider->size.y * ((corner & 2) != 0 ? 0.5f : -0.5f),
                                collider->center.z + collider->size.z * ((corner & 4) != 0 ? 0.5f : -0.5f)};
            const Vector3 world = transform->TransformPoint(local);
            box.min = {std::min(box.min.x, world.x), std::min(box.min.y, world.y),
                       std::min(box.min.z, world.z)};
            box.max = {std::max(box.max.x, world.x), std::max(box.max.y, world.y),
                       std::max(box.max.z, world.z)};
        }
        return box;
    }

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
    std::vector<Box> m_Boxes;
    std::map<Component*, Vector3> m_Torques;
    std::vector<int32_t> m_ColliderIDs;
    int32_t m_CastCount = 0;
};
