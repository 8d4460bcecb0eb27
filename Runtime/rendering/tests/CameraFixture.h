#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gtest/gtest.h>

// A shell whose display manager reports a number of displays.
class DisplayCountShell : public QuietShellBridge
{
public:
    int32_t DisplayCount() override { return displays; }

    int32_t displays = 1;
};

// Serialization and the object model started with the object model's classes and the camera, as the engine
// starts them; a shell with one display and the rendering seams' doubles installed.
class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSerialization();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
    }
    void TearDown() override
    {
        StopObjectModel();
        StopSerialization();
    }

    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterCameraClass();
    }

    // A new camera alone, its defaults set.
    static Camera* NewCamera() { return Produce<Camera>(); }

    // A camera on an active game object at the position, looking down -z unless rotated.
    Camera* NewCameraObject(const Vector3f& position = Vector3f(), uint32_t targetDisplay = 0)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        Camera* camera = NewCamera();
        camera->SetTargetDisplay(targetDisplay);
        gameObject->AddComponentInternal(camera);
        transform->SetPosition(position);
        gameObject->Activate();
        return camera;
    }

    DisplayCountShell shell;
    ScopedService<ShellBridge> installedShell{&shell};
    FakeShaderServices shaders;
    ScopedService<MaterialsAndShadersServices> installedShaders{&shaders};
    FakeTextureServices textures;
    ScopedService<TexturesAndImagesServices> installedTextures{&textures};
};
