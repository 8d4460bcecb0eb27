#pragma once
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/input/KeyNames.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/Physics2DInterface.h"
#include "Runtime/player/loop/RaycastInterface.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/startup/RenderingStartup.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/cameras/Camera.h"
#include "script_api/textures/Textures.h"
#include "support/EngineObjectFixture.h"

#include <optional>
#include <string>
#include <vector>

// A shell with one display, so that cameras aimed at display 0 stay enabled.
class OneDisplayShell : public QuietShellBridge
{
public:
    int32_t DisplayCount() override { return 1; }
};

// The transform (standing for the collider) of the first of the objects on a layer of the mask; null when
// none is.
inline Component* FirstOnLayers(const std::vector<GameObject*>& objects, uint32_t layerMask)
{
    for (GameObject* object : objects)
        if ((layerMask >> object->GetLayer() & 1u) != 0)
            return object->GetTransformComponent();
    return nullptr;
}

// The physics module's casts over the objects a test puts under the pointer: the first of them on a layer of
// the mask is hit. Every cast is counted and its arguments kept.
class TestRaycast final : public IRaycast
{
public:
    bool Raycast(const Ray& ray, float distance, uint32_t layerMask, int32_t triggerInteraction,
                 RaycastHit& hit) override
    {
        ++casts;
        lastRay = ray;
        lastDistance = distance;
        lastMask = layerMask;
        lastTriggerInteraction = triggerInteraction;
        hit.collider = FirstOnLayers(underPointer, layerMask);
        return hit.collider != nullptr;
    }
    GameObject* GetHitCollider(const RaycastHit& hit) override { return hit.collider->GetGameObject(); }
    // Not used by these tests.
    int32_t Intersect(const RaycastSegment*, int32_t, RaycastIntersection*, uint32_t, bool, int32_t) override
    {
        return 0;
    }
    void RaycastAll(const Ray&, float, uint32_t, int32_t, dynamic_array<RaycastHit>&) override {}

    std::vector<GameObject*> underPointer;
    int32_t casts = 0;
    Ray lastRay;
    float lastDistance = 0.0f;
    uint32_t lastMask = 0;
    int32_t lastTriggerInteraction = -1;
};

// The 2D manager's single-hit cast, the same way.
class TestPhysics2D final : public IPhysics2D
{
public:
    bool Raycast(const Ray&, uint32_t layerMask, RaycastHit2D& hit, float distance) override
    {
        ++casts;
        lastMask = layerMask;
        lastDistance = distance;
        hit.collider = FirstOnLayers(underPointer, layerMask);
        return hit.collider != nullptr;
    }
    GameObject* GetHitObject(const RaycastHit2D& hit) override { return hit.collider->GetGameObject(); }

    std::vector<GameObject*> underPointer;
    int32_t casts = 0;
    uint32_t lastMask = 0;
    float lastDistance = 0.0f;
};

// The script API over the rendering pipeline's start (the camera list), a 640 x 480 screen, a shell with one
// display, the texture double, an awake script manager and an input manager; the camera, render texture
// and player settings classes added.
class CameraScriptTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        StartRendering();
        EngineObjectTest::SetUp();
        screen.emplace();
        MakeAwakeScriptManager({});
        input = Produce<InputManager>();
        input->Reset();
        SetManagerInSlot(kInputManagerSlot, input);
    }
    void TearDown() override
    {
        EngineObjectTest::TearDown();
        screen.reset();
        StopRendering();
    }
    void RegisterFurtherClasses() override
    {
        RegisterCameraClass();
        RegisterInputManagerClass();
        RegisterPlayerSettingsClass();
        RegisterTextureClass();
        RegisterRenderTextureClass();
    }

    // An active game object with a transform, named, on the layer.
    static GameObject* NewObject(const char* name, uint32_t layer = 0)
    {
        GameObject* gameObject = NewInactiveObject(name, layer);
        gameObject->Activate();
        return gameObject;
    }

    // A camera on a new active game object at the origin, looking along +z; listed by its depth.
    static Camera* NewCamera(const char* name, float depth = 0.0f)
    {
        GameObject* gameObject = NewInactiveObject(name, 0);
        Camera* camera = Produce<Camera>();
        camera->SetDepth(depth);
        gameObject->AddComponentInternal(camera);
        gameObject->Activate();
        return camera;
    }

    template <typename Handle = OxlenEngine::Camera> static Handle* HandleOf(::Object* object)
    {
        return static_cast<Handle*>(GetOrCreateScriptingWrapper(object));
    }

private:
    static GameObject* NewInactiveObject(const char* name, uint32_t layer)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        gameObject->SetLayer(layer);
        return gameObject;
    }

protected:
    OneDisplayShell shell;
    ScopedService<ShellBridge> installedShell{&shell};
    FakeTextureServices textures;
    ScopedPipelineTextureServices installedTextures{&textures};
    std::optional<ScopedTestScreen> screen;
    InputManager* input = nullptr;
};
