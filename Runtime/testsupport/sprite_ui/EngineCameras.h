#pragma once
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/startup/RenderingStartup.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/objects/ObjectWithTransform.h"
#include "script_api/cameras/Camera.h"

#include <map>
#include <optional>

// The engine's cameras for the kit's and the game's tests. For a test's length (a fixture member, so that it
// starts before the object model and stops after it): the rendering start's camera list, a screen of
// 640 × 480 pixels unless the test sets another, and a shell with one display, on which cameras stay enabled.
// The fixture registers the camera class (RegisterEngineCameraClasses).
//
// NewCamera puts a real Camera on a new active game object: orthographic, looking along +z from its near
// plane at the object's z, framed so that screen point (x, y) casts from screenOrigin + unitsPerPixel × (x,
// y, 0) and a world point z in front of the object is at depth z. The framing follows the screen and the
// camera's pixel size when a test changes them.
inline void RegisterEngineCameraClasses()
{
    RegisterCameraClass();
}

class OneDisplayTestShell : public QuietShellBridge
{
public:
    int32_t DisplayCount() override { return 1; }
};

class EngineCameras
{
public:
    // The built-in tag "MainCamera".
    static constexpr uint16_t kMainCameraTagNumber = 5;
    // The engine's default near plane distance.
    static constexpr float kPerspectiveNear = 0.3f;

    EngineCameras() { StartRendering(); }
    ~EngineCameras()
    {
        m_Screen.reset();
        StopRendering();
    }
    EngineCameras(const EngineCameras&) = delete;
    EngineCameras& operator=(const EngineCameras&) = delete;

    // Makes the screen; call once the object model runs (the fixture's SetUp).
    void Start() { m_Screen.emplace(); }

    OxlenEngine::Camera* NewCamera(const char* name, Vector3f screenOrigin, float unitsPerPixel = 1.0f,
                                   bool main = true)
    {
        GameObject* gameObject = NewInactiveObjectWithTransform(name);
        if (main)
            gameObject->SetTag(kMainCameraTagNumber);
        Camera* camera = Produce<Camera>();
        gameObject->AddComponentInternal(camera);
        gameObject->Activate();
        camera->SetOrthographic(true);
        camera->SetNear(0.0f);
        m_Framings[camera] = {screenOrigin, unitsPerPixel};
        Frame(*camera);
        return static_cast<OxlenEngine::Camera*>(GetOrCreateScriptingWrapper(camera));
    }

    // Makes the camera perspective with the field of view in degrees, its near plane at the engine's default
    // distance; its object stays where it is.
    void SetPerspective(OxlenEngine::Component* camera, float fieldOfView)
    {
        Camera& engine = EngineCamera(camera);
        engine.SetOrthographic(false);
        engine.SetNear(kPerspectiveNear);
        engine.SetFieldOfView(fieldOfView);
    }
    // The screen point (0, 0) casts from the origin now.
    void SetScreenOrigin(OxlenEngine::Component* camera, Vector3f screenOrigin)
    {
        Camera& engine = EngineCamera(camera);
        m_Framings[&engine].screenOrigin = screenOrigin;
        Frame(engine);
    }

    // Tags the camera's object as the main camera, or untags it.
    static void SetMain(OxlenEngine::Component* camera, bool main)
    {
        EngineCamera(camera).GetGameObject()->SetTag(main ? kMainCameraTagNumber : 0);
    }

    // The screen's pixel size; every camera made is framed again.
    void SetScreenSize(int32_t width, int32_t height)
    {
        m_Screen->Get().width = width;
        m_Screen->Get().height = height;
        for (auto& [camera, framing] : m_Framings)
            Frame(*camera);
    }
    // The camera's pixel size, from the screen's lower left corner (at most the screen's size).
    void SetPixelSize(OxlenEngine::Component* camera, int32_t width, int32_t height)
    {
        Camera& engine = EngineCamera(camera);
        engine.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, static_cast<float>(width) / m_Screen->Get().width,
                                               static_cast<float>(height) / m_Screen->Get().height));
        Frame(engine);
    }
    void SetWorldUnitsPerPixel(OxlenEngine::Component* camera, float unitsPerPixel)
    {
        Camera& engine = EngineCamera(camera);
        m_Framings[&engine].unitsPerPixel = unitsPerPixel;
        Frame(engine);
    }

    static Camera& EngineCamera(OxlenEngine::Component* camera)
    {
        return *static_cast<Camera*>(camera->GetCachedPtr());
    }

private:
    struct Framing
    {
        Vector3f screenOrigin;
        float unitsPerPixel;
    };

    void Frame(Camera& camera)
    {
        const Framing& framing = m_Framings[&camera];
        camera.ResetAspect();
        const Rectf pixels = camera.GetPixelRect();
        camera.SetOrthographicSize(framing.unitsPerPixel * pixels.height * 0.5f);
        camera.GetGameObject()->GetTransformComponent()->SetPosition(
            framing.screenOrigin +
            Vector3f(pixels.width * 0.5f, pixels.height * 0.5f, 0.0f) * framing.unitsPerPixel);
    }

    OneDisplayTestShell m_Shell;
    ScopedService<ShellBridge> m_InstalledShell{&m_Shell};
    std::optional<ScopedTestScreen> m_Screen;
    std::map<Camera*, Framing> m_Framings;
};
