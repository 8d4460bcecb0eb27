#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/startup/RenderingStartup.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "script_api/cameras/Camera.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "support/TestComponents.h"
#include "ui_package/UIPackageImage.h"

#include <string>
#include <vector>

// The engine's script side started as the player starts it (ScriptApiTest), with the package's image after
// the script API's and the test image ("UIPackageTests.dll", TestComponents.h) after it; an awake script
// manager over the three, and the camera class for the raycasters' event cameras. Components join game
// objects through their script assets, so the engine runs Awake and OnEnable as it does in the player.
class UIPackageTest : public ScriptApiTest
{
protected:
    static constexpr const char* kTestImageName = "UIPackageTests.dll";

    void SetUp() override
    {
        StartRendering();
        ScriptApiTest::SetUp();
        MakeAwakeScriptManager({UIPackage::kUIPackageImageName, kTestImageName});
        g_Trace.clear();
    }
    void TearDown() override
    {
        g_Trace.clear();
        ScriptApiTest::TearDown();
        StopRendering();
    }

    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{UIPackage::kUIPackageImageName, &UIPackage::RegisterUIPackageImage},
                {kTestImageName, &RegisterTestComponents}};
    }
    void RegisterFurtherClasses() override
    {
        RegisterScriptBehaviourClasses();
        RegisterCameraClass();
    }

    // A new game object with a Transform, active unless told otherwise, below the parent when one is given.
    static OxlenEngine::GameObject* NewObject(const char* name, OxlenEngine::GameObject* parent = nullptr,
                                              bool active = true)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (parent != nullptr)
            transform->SetParent(static_cast<GameObject*>(parent->GetCachedPtr())->GetTransformComponent(),
                                 kWorldPositionStays);
        if (active)
            gameObject->Activate();
        return HandleOf<OxlenEngine::GameObject>(gameObject);
    }

    // A component of the named class of the package's image (namespace "OxlenEngine.EventSystems" or
    // "OxlenEngine.UI") or of the test image (namespace "Tests") on the game object, with its script
    // instance.
    template <typename Handle> static Handle* Add(OxlenEngine::GameObject* gameObject, const char* className)
    {
        const char* packageNamespace = PackageClass(className) != nullptr ? UIPackage::kEventSystemsNamespace
                                       : PackageClass(className, UIPackage::kUINamespace) != nullptr
                                           ? UIPackage::kUINamespace
                                           : nullptr;
        MonoScript* script = Produce<MonoScript>();
        script->Init("", className, packageNamespace != nullptr ? packageNamespace : "Tests",
                     packageNamespace != nullptr ? UIPackage::kUIPackageImageName : kTestImageName, false);
        script->AwakeFromLoad(kAwakePlain);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        static_cast<GameObject*>(gameObject->GetCachedPtr())->AddComponentInternal(behaviour);
        return static_cast<Handle*>(behaviour->GetInstance());
    }

    // A camera of the depth on a new active game object.
    static OxlenEngine::Camera* NewCamera(const char* name, float depth)
    {
        OxlenEngine::GameObject* gameObject = NewObject(name, nullptr, false);
        ::Camera* camera = Produce<::Camera>();
        camera->SetDepth(depth);
        static_cast<GameObject*>(gameObject->GetCachedPtr())->AddComponentInternal(camera);
        static_cast<GameObject*>(gameObject->GetCachedPtr())->Activate();
        return HandleOf<OxlenEngine::Camera>(camera);
    }

    template <typename Handle> static Handle* HandleOf(::Object* object)
    {
        return static_cast<Handle*>(GetOrCreateScriptingWrapper(object));
    }

    static ScriptingClass* PackageClass(const char* name,
                                        const char* namespaceName = UIPackage::kEventSystemsNamespace)
    {
        return script_runtime::FindImage(UIPackage::kUIPackageImageName)->FindClass(namespaceName, name);
    }

    static std::string Name(OxlenEngine::Object* object) { return Text(object->get_name()); }
};
